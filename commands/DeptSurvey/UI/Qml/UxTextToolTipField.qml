import QtQuick 2.15

UxTextField {
    id: control

    // Long organisation names do not fit the cell: hovering shows the whole text.
    MouseArea {
        id: hoverArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.IBeamCursor
    }

    UxToolTip {
        objectName: "fieldToolTip"
        text: control.text
        visible: hoverArea.containsMouse && control.text !== ""
    }
}
