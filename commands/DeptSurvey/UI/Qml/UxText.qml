import QtQuick 2.15
import "."

Text {
    font.family: UxStyle.fontFamily
    font.pixelSize: 13
    color: "#1a1a1a"
    renderType: Text.NativeRendering
}
