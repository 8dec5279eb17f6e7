import QtQuick 2.15

// A table cell with the grid lines on its right and bottom edge; content goes inside.
Item {
    property color borderColor: "#e6e6e6"

    Rectangle {
        z: 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: parent.borderColor
    }
    Rectangle {
        z: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: parent.borderColor
    }
}
