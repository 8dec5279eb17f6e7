import QtQuick 2.15
import QtQuick.Layouts 1.15

// Value cell of a form row; its control fills it, and it overlaps the label cell's border.
Rectangle {
    property int rowHeight: 36

    Layout.fillWidth: true
    Layout.preferredHeight: rowHeight
    Layout.leftMargin: -1
    border.width: 1
    border.color: "#d4d8dc"
}
