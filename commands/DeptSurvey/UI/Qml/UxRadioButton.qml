import QtQuick 2.15
import QtQuick.Controls 2.15

RadioButton {
    id: control
    x: parent ? parent.width / 2 - 8 : 0
    y: parent ? parent.height / 2 - 8 : 0
    padding: 0
    spacing: 0

    indicator: Rectangle {
        implicitWidth: 16
        implicitHeight: 16
        radius: 8
        color: "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: "#696969"

        Rectangle {
            anchors.fill: parent
            anchors.margins: 5
            radius: width / 2
            color: "#696969"
            visible: control.checked
        }
    }
    contentItem: Item { }
}
