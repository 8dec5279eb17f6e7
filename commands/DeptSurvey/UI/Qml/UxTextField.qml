import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

TextField {
    id: control
    selectByMouse: true
    implicitWidth: 200
    implicitHeight: 24
    padding: 4
    font.family: UxStyle.fontFamily
    font.pixelSize: 13
    color: "#515151"
    renderType: Text.NativeRendering

    background: Rectangle {
        color: "white"
        border.width: 1
        border.color: control.activeFocus ? "#aaa" : "#d4d8dc"
    }
}
