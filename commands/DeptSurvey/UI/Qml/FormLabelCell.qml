import QtQuick 2.15
import QtQuick.Layouts 1.15

// Label cell of a form row.
Rectangle {
    id: cell
    property alias text: label.text
    property alias textColor: label.color
    property int maxWidth: 150
    property int rowHeight: 36
    property int textLeftMargin: 10
    property bool markVisible: false

    Layout.preferredWidth: maxWidth
    Layout.maximumWidth: maxWidth
    Layout.preferredHeight: rowHeight
    border.width: 1
    border.color: "#d4d8dc"

    UxText {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: cell.textLeftMargin
        anchors.right: mark.left
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    UxText {
        id: mark
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        text: "*"
        color: "red"
        visible: cell.markVisible
    }
}
