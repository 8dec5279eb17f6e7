import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
import "."

Button {
    id: control
    property color pressedColor: "#335191ce"
    property color hoveredColor: "#335191ce"
    property color disabledColor: "#e6e6e6"
    property string tooltipText: ""

    hoverEnabled: true
    spacing: 5
    padding: 0
    leftPadding: 5
    rightPadding: 5
    font.family: UxStyle.fontFamily
    font.pixelSize: 12
    icon.width: 32
    icon.height: 32
    icon.color: !control.enabled ? control.disabledColor : control.pressed ? "#366898" : "#528fce"

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: !control.enabled ? control.disabledColor : "#515151"
    }

    background: Rectangle {
        implicitWidth: 32
        color: control.pressed ? control.pressedColor : control.hovered ? control.hoveredColor : "transparent"
        border.width: control.hovered || control.visualFocus ? 1 : 0
        border.color: "#1464b4"
    }

    UxToolTip {
        delay: 500
        text: control.tooltipText
        visible: control.hovered && control.tooltipText !== ""
    }
}
