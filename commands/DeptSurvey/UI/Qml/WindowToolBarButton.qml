import QtQuick 2.15
import QtQuick.Controls 2.15

Button {
    id: control
    hoverEnabled: true
    padding: 0
    display: AbstractButton.IconOnly
    icon.width: 30
    icon.height: 30
    // The window icons carry their own colours.
    icon.color: "transparent"

    background: Rectangle {
        implicitWidth: 30
        implicitHeight: 30
        color: control.pressed ? "#c9ddfc" : control.hovered ? "#d6e5fc" : "transparent"
    }
}
