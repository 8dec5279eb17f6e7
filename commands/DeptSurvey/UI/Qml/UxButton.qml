import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

Button {
    id: control
    hoverEnabled: true
    font.family: UxStyle.fontFamily
    font.pixelSize: 12

    background: Rectangle {
        implicitWidth: 85
        implicitHeight: 25
        radius: 0
        border.width: control.visualFocus ? 2 : 1
        border.color: control.pressed ? "#204174" : control.hovered || control.visualFocus ? "#2b4e84" : "#c8c8c8"
        color: control.pressed ? "#cbddf5" : control.hovered ? "#d7e3f3" : "#fafafa"
    }
}
