import QtQuick 2.15
import "."

// Hint shown inside an empty text field without focus.
Text {
    padding: 3
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    color: "#808080"
    font.family: UxStyle.fontFamily
    font.pixelSize: 12
    elide: Text.ElideRight
    renderType: Text.NativeRendering
    // A field whose owner has nothing to offer (a failed load) shows no hint either.
    property bool shown: true
    visible: shown && (parent ? !parent.activeFocus && parent.text === "" : false)
}
