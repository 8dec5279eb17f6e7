import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQml 2.15

Rectangle {
    id: root
    property bool hasMaxButton: true
    property bool hasCloseButton: true
    property string title: ""
    property Component toolBar: WindowToolBar { }

    signal closing()
    signal toggleMaximized()
    signal close()
    signal titlebarPressed()
    signal titlebarPositionChanged()
    signal titlebarDbClick()

    implicitHeight: 30
    height: 30
    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    Layout.preferredHeight: 30
    color: "#f1f1f1"

    MouseArea {
        anchors.fill: parent
        onPressed: root.titlebarPressed()
        onPositionChanged: root.titlebarPositionChanged()
        onDoubleClicked: root.titlebarDbClick()
    }

    UxText {
        anchors.left: parent.left
        anchors.right: toolBarLoader.left
        anchors.verticalCenter: parent.verticalCenter
        text: "  " + root.title
        elide: Text.ElideRight
    }

    Loader {
        id: toolBarLoader
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.toolBar
    }

    Binding {
        target: toolBarLoader.item
        when: toolBarLoader.status === Loader.Ready
        property: "hasMaxButton"
        value: root.hasMaxButton
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: toolBarLoader.item
        when: toolBarLoader.status === Loader.Ready
        property: "hasCloseButton"
        value: root.hasCloseButton
        restoreMode: Binding.RestoreNone
    }

    Connections {
        target: toolBarLoader.item
        ignoreUnknownSignals: true
        function onToggleMaximized() { root.toggleMaximized() }
        function onClose() {
            root.closing()
            root.close()
        }
    }
}
