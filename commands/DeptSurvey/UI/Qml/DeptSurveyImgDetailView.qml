import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

ColumnLayout {
    id: root
    property var model: null
    property bool orgModelEditor: true
    property bool showMenu: false
    // The list could not be loaded: "no pictures" would not be true, so nothing is shown.
    property bool loadFailed: false
    property alias selImgIndex: thumbList.currentIndex

    signal editImgClicked()
    signal upLoadClick()
    // Asks for the full-size viewer on the picture at index (double-click, Enter).
    signal viewImage(int index)

    readonly property int imageCount: thumbList.count
    readonly property bool hasImages: imageCount > 0

    spacing: 0

    Keys.onLeftPressed: {
        if (root.selImgIndex > 0)
            root.selImgIndex = root.selImgIndex - 1
    }
    Keys.onRightPressed: {
        if (root.selImgIndex < root.imageCount - 1)
            root.selImgIndex = root.selImgIndex + 1
    }
    Keys.onReturnPressed: openShown()
    Keys.onEnterPressed: openShown()

    function openShown() {
        if (root.hasImages && root.selImgIndex >= 0)
            root.viewImage(root.selImgIndex)
    }

    function itemAt(index) {
        if (!root.model || index < 0 || index >= thumbList.count)
            return null
        return root.model.at(index)
    }

    function updataselImg() {
        var it = thumbList.count > 0 ? itemAt(thumbList.currentIndex) : null
        bigImage.source = it ? it.img_Path : (root.loadFailed ? "" : "qrc:/ui/images/Empty.png")
    }
    onLoadFailedChanged: updataselImg()

    onModelChanged: {
        updataselImg()
        scrollTimer.restart()
    }
    onSelImgIndexChanged: updataselImg()
    Component.onCompleted: {
        // Tab reaches the gallery too (the layout type does not offer the property by name).
        root.activeFocusOnTab = true
        updataselImg()
        scrollTimer.restart()
    }

    // The two parts are placed by anchors: a layout share that depends on the view's own height
    // would make the enclosing layouts rearrange without end.
    Item {
        id: body
        Layout.fillWidth: true
        Layout.fillHeight: true

        Rectangle {
            id: picturePane
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: body.height * 2 / 3
            radius: 8
            color: "white"

            Rectangle {
                id: pictureFrame
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                anchors.topMargin: root.showMenu ? 10 : 30
                anchors.bottomMargin: root.showMenu ? 50 : 30
                radius: 8
                opacity: 0.8
                color: "transparent"
                // The gallery shows that the arrow keys and Enter go to it.
                border.width: root.activeFocus ? 2 : 1
                border.color: root.activeFocus ? "#2668c9" : "#d4d8dc"
            }

            Image {
                id: bigImage
                objectName: "bigImage"
                anchors.fill: pictureFrame
                anchors.margins: 1
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                // Decode no larger than the picture is shown: renderings can be very large.
                sourceSize.width: Math.max(1, Math.ceil(width * Screen.devicePixelRatio))
                sourceSize.height: Math.max(1, Math.ceil(height * Screen.devicePixelRatio))
            }

            MouseArea {
                objectName: "bigImageArea"
                anchors.fill: pictureFrame
                onPressed: root.forceActiveFocus()
                onDoubleClicked: root.openShown()
            }

            Image {
                objectName: "leftArrow"
                width: 64
                height: 64
                anchors.left: pictureFrame.left
                anchors.verticalCenter: pictureFrame.verticalCenter
                source: leftArea.containsMouse ? "qrc:/ui/images/left_arrow_black.png" : "qrc:/ui/images/left_arrow.png"
                visible: root.hasImages && root.selImgIndex !== 0
                MouseArea {
                    id: leftArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onPressed: {
                        if (root.selImgIndex > 0)
                            root.selImgIndex = root.selImgIndex - 1
                    }
                }
            }

            Image {
                objectName: "rightArrow"
                width: 64
                height: 64
                anchors.right: pictureFrame.right
                anchors.verticalCenter: pictureFrame.verticalCenter
                source: rightArea.containsMouse ? "qrc:/ui/images/right_arrow_black.png" : "qrc:/ui/images/right_arrow.png"
                visible: root.hasImages && root.selImgIndex !== root.imageCount - 1
                MouseArea {
                    id: rightArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onPressed: {
                        if (root.selImgIndex < root.imageCount - 1)
                            root.selImgIndex = root.selImgIndex + 1
                    }
                }
            }

            Row {
                anchors.right: pictureFrame.right
                anchors.rightMargin: 150
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 5
                spacing: 35
                visible: root.showMenu

                UxIconButton {
                    objectName: "editImagesButton"
                    width: 50
                    height: 30
                    leftPadding: 2
                    rightPadding: 2
                    spacing: 2
                    text: "编辑"
                    icon.width: 16
                    icon.height: 16
                    icon.source: "qrc:/ui/images/edit.png"
                    enabled: root.orgModelEditor
                    onClicked: root.editImgClicked()
                }
                UxIconButton {
                    objectName: "uploadImagesButton"
                    width: 50
                    height: 30
                    leftPadding: 2
                    rightPadding: 2
                    spacing: 2
                    text: "上传"
                    icon.width: 16
                    icon.height: 16
                    icon.source: "qrc:/ui/images/upload.png"
                    enabled: root.orgModelEditor
                    onClicked: root.upLoadClick()
                }
            }
        }

        Rectangle {
            id: strip
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: picturePane.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            radius: 8
            color: "white"

            Rectangle {
                anchors.fill: parent
                radius: 8
                opacity: 0.8
                color: "transparent"
                border.color: "#d4d8dc"
            }

            ListView {
                id: thumbList
                objectName: "thumbnailStrip"
                anchors.fill: parent
                anchors.leftMargin: 30
                anchors.rightMargin: 30
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                orientation: ListView.Horizontal
                spacing: 12
                clip: true
                keyNavigationEnabled: false
                model: root.model
                ScrollBar.horizontal: ScrollBar { }

                onCountChanged: {
                    currentIndex = -1
                    currentIndex = 0
                    scrollTimer.restart()
                }

                delegate: Item {
                    id: thumb
                    readonly property var imageItem: model.item
                    readonly property bool isCurrent: ListView.isCurrentItem
                    // Tile and its name line fit the strip's height.
                readonly property int side: Math.max(0, thumbList.height - 19)
                    width: side
                    height: thumbList.height

                    Rectangle {
                        id: tile
                        width: thumb.side
                        height: thumb.side
                        color: "#f2f2f2"

                        Rectangle {
                            id: tileFrame
                            anchors.fill: parent
                            anchors.margins: thumb.isCurrent ? 1 : 6
                            color: "transparent"
                            border.width: thumb.isCurrent ? 6 : 1
                            border.color: "#2668c9"
                        }

                        // Placeholder until the thumbnail is made.
                        UxText {
                            anchors.centerIn: parent
                            text: "…"
                            color: "#9aa3ad"
                            visible: !!thumb.imageItem && thumb.imageItem.minImg_Path.toString() === ""
                        }

                        Image {
                            anchors.fill: tileFrame
                            anchors.margins: tileFrame.border.width
                            fillMode: Image.PreserveAspectCrop
                            clip: true
                            asynchronous: true
                            source: thumb.imageItem ? thumb.imageItem.minImg_Path : ""
                            sourceSize.width: Math.max(1, Math.ceil(width))
                            sourceSize.height: Math.max(1, Math.ceil(height))
                        }
                    }

                    UxToolTipText {
                        anchors.top: tile.bottom
                        width: tile.width
                        height: 17
                        text: thumb.imageItem ? thumb.imageItem.img_Name : ""
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }

                    MouseArea {
                        anchors.fill: tile
                        onClicked: {
                            thumbList.currentIndex = index
                            root.forceActiveFocus()
                        }
                        onDoubleClicked: root.openShown()
                    }

                    // Pictures arrive after their rows: the large view follows its row.
                    Connections {
                        target: thumb.imageItem
                        function onImg_PathChanged() {
                            if (thumb.isCurrent)
                                root.updataselImg()
                        }
                    }
                }
            }
        }

    }

    Timer {
        id: scrollTimer
        interval: 100
        repeat: false
        onTriggered: thumbList.positionViewAtBeginning()
    }
}
