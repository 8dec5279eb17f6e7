import QtQuick 2.15

// Takes files dragged in from the file manager while `allowed`, and shows that it will.
DropArea {
    id: root
    property bool allowed: false
    readonly property bool hovering: containsDrag && allowed

    // urls: a plain array of url texts.
    signal filesDropped(var urls)

    function deliver(urls) {
        root.filesDropped(urls)
    }

    onEntered: drag.accepted = root.allowed && drag.hasUrls
    onDropped: {
        if (!root.allowed || !drop.hasUrls)
            return
        drop.acceptProposedAction()
        // The event's list does not cross into C++ as a list; its texts do.
        var urls = []
        for (var i = 0; i < drop.urls.length; ++i)
            urls.push(String(drop.urls[i]))
        // The upload blocks; it starts once the drop has been answered, so the file manager
        // that sent it does not wait for it.
        Qt.callLater(root.deliver, urls)
    }

    Rectangle {
        objectName: "dropHint"
        anchors.fill: parent
        visible: root.hovering
        radius: 8
        color: "#1a2668c9"
        border.width: 2
        border.color: "#2668c9"

        UxText {
            anchors.centerIn: parent
            text: "松开鼠标即可上传图片"
            color: "#2668c9"
            font.pixelSize: 16
        }
    }
}
