import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// One picture of a gallery list at full size: fit to the window or 1:1, wheel zoom around the
// cursor, drag to pan, arrows through the list. The picture is decoded no larger than it is
// shown while it fits, and at its own size only once zoomed in.
Rectangle {
    id: root
    objectName: "imageViewer"
    // The window's C++ side: pictureSize(url), saveCopy(url, name).
    property var backend: null
    property var images: null
    property int currentIndex: 0

    readonly property int count: images ? images.length : 0
    readonly property var current: images && currentIndex >= 0 && currentIndex < count ? images.at(currentIndex) : null
    readonly property url source: current ? current.img_Path : ""
    readonly property string name: current ? current.img_Name : ""

    // Pixel size of the picture file; zero while unknown.
    property size natural: Qt.size(0, 0)
    // Shown pixels per picture pixel, and the picture's top-left corner in the canvas.
    property real zoom: 1
    property real panX: 0
    property real panY: 0
    property bool fitted: true
    readonly property real fitZoom: natural.width > 0 && natural.height > 0 && canvas.width > 0 && canvas.height > 0
                                    ? Math.min(1, canvas.width / natural.width, canvas.height / natural.height) : 1
    readonly property real maxZoom: 8
    readonly property bool zoomedIn: zoom > fitZoom + 0.0001

    signal closeRequested()

    color: "#f2f2f2"
    focus: true

    function show(index) {
        if (index < 0 || index >= root.count)
            return
        root.currentIndex = index
    }
    function readNaturalSize() {
        var size = root.backend && root.current ? root.backend.pictureSize(root.source) : Qt.size(0, 0)
        root.natural = size && size.width > 0 ? size : Qt.size(0, 0)
        root.fitToWindow()
    }
    function fitToWindow() {
        root.fitted = true
        root.zoom = root.fitZoom
        root.clampPan()
    }
    function actualSize() {
        root.zoomAt(1 / root.zoom, canvas.width / 2, canvas.height / 2)
    }
    // Changes the zoom by factor and keeps the picture point under (x, y) where it is.
    function zoomAt(factor, x, y) {
        var z = Math.max(root.fitZoom, Math.min(root.maxZoom, root.zoom * factor))
        if (z <= root.fitZoom + 0.0001) {
            root.fitToWindow()
            return
        }
        var px = (x - root.panX) / root.zoom
        var py = (y - root.panY) / root.zoom
        root.fitted = false
        root.zoom = z
        root.panX = x - px * z
        root.panY = y - py * z
        root.clampPan()
    }
    function panBy(dx, dy) {
        root.panX += dx
        root.panY += dy
        root.clampPan()
    }
    // A picture smaller than the canvas is centred; a larger one never shows a gap at an edge.
    function clampPan() {
        var w = root.natural.width * root.zoom
        var h = root.natural.height * root.zoom
        root.panX = w <= canvas.width ? (canvas.width - w) / 2 : Math.min(0, Math.max(canvas.width - w, root.panX))
        root.panY = h <= canvas.height ? (canvas.height - h) / 2 : Math.min(0, Math.max(canvas.height - h, root.panY))
    }

    onSourceChanged: readNaturalSize()
    onBackendChanged: readNaturalSize()
    onFitZoomChanged: relayout()

    function relayout() {
        if (root.fitted)
            root.fitToWindow()
        else
            root.clampPan()
    }

    Keys.onLeftPressed: root.show(root.currentIndex - 1)
    Keys.onRightPressed: root.show(root.currentIndex + 1)
    Keys.onEscapePressed: root.closeRequested()
    Keys.onPressed: {
        if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
            root.zoomAt(1.25, canvas.width / 2, canvas.height / 2)
            event.accepted = true
        } else if (event.key === Qt.Key_Minus) {
            root.zoomAt(0.8, canvas.width / 2, canvas.height / 2)
            event.accepted = true
        } else if (event.key === Qt.Key_0) {
            root.fitToWindow()
            event.accepted = true
        } else if (event.key === Qt.Key_1) {
            root.actualSize()
            event.accepted = true
        }
    }

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        color: "#f1f1f1"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            spacing: 10

            UxText {
                objectName: "viewerTitle"
                Layout.fillWidth: true
                text: root.name + (root.count > 0 ? "    " + (root.currentIndex + 1) + "/" + root.count : "")
                elide: Text.ElideRight
            }
            UxText {
                objectName: "zoomText"
                text: Math.round(root.zoom * 100) + "%"
                color: "#515151"
            }
            UxButton {
                objectName: "fitButton"
                text: "适合窗口"
                focusPolicy: Qt.NoFocus
                onClicked: root.fitToWindow()
            }
            UxButton {
                objectName: "actualSizeButton"
                text: "1:1"
                focusPolicy: Qt.NoFocus
                onClicked: root.actualSize()
            }
            UxButton {
                objectName: "saveAsButton"
                text: "另存为…"
                focusPolicy: Qt.NoFocus
                enabled: root.current !== null && root.backend !== null
                onClicked: root.backend.saveCopy(root.source, root.name)
            }
            WindowToolBar {
                hasMaxButton: false
                onClose: root.closeRequested()
            }
        }
    }

    Item {
        id: canvas
        objectName: "viewerCanvas"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        clip: true

        onWidthChanged: root.relayout()
        onHeightChanged: root.relayout()

        Image {
            id: picture
            objectName: "viewerImage"
            x: root.panX
            y: root.panY
            width: root.natural.width * root.zoom
            height: root.natural.height * root.zoom
            source: root.source
            asynchronous: true
            cache: false
            smooth: true
            mipmap: false
            // Decoded at the fitted size, and at the picture's own size only when zoomed in.
            sourceSize: root.zoomedIn || root.natural.width <= 0
                        ? (root.natural.width > 0 ? root.natural : Qt.size(Math.max(1, canvas.width), Math.max(1, canvas.height)))
                        : Qt.size(Math.max(1, Math.ceil(root.natural.width * root.fitZoom * Screen.devicePixelRatio)),
                                  Math.max(1, Math.ceil(root.natural.height * root.fitZoom * Screen.devicePixelRatio)))
        }

        MouseArea {
            id: panArea
            anchors.fill: parent
            property real lastX: 0
            property real lastY: 0
            cursorShape: root.zoomedIn ? (pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor) : Qt.ArrowCursor
            onPressed: {
                lastX = mouse.x
                lastY = mouse.y
                root.forceActiveFocus()
            }
            onPositionChanged: {
                root.panBy(mouse.x - lastX, mouse.y - lastY)
                lastX = mouse.x
                lastY = mouse.y
            }
            onDoubleClicked: {
                if (root.zoomedIn)
                    root.fitToWindow()
                else
                    root.zoomAt(1 / root.zoom, mouse.x, mouse.y)
            }
            onWheel: {
                if (wheel.angleDelta.y !== 0)
                    root.zoomAt(wheel.angleDelta.y > 0 ? 1.25 : 0.8, wheel.x, wheel.y)
            }
        }

        Image {
            objectName: "viewerLeftArrow"
            width: 64
            height: 64
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            source: leftArea.containsMouse ? "qrc:/ui/images/left_arrow_black.png" : "qrc:/ui/images/left_arrow.png"
            visible: root.currentIndex > 0
            MouseArea {
                id: leftArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.show(root.currentIndex - 1)
            }
        }
        Image {
            objectName: "viewerRightArrow"
            width: 64
            height: 64
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            source: rightArea.containsMouse ? "qrc:/ui/images/right_arrow_black.png" : "qrc:/ui/images/right_arrow.png"
            visible: root.currentIndex < root.count - 1
            MouseArea {
                id: rightArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.show(root.currentIndex + 1)
            }
        }
    }
}
