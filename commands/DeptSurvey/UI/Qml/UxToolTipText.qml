import QtQuick 2.15

UxText {
    id: root
    property string toolTipText: text
    property alias hovered: hoverArea.containsMouse
    property bool tooltipVisible: truncated && text !== ""

    elide: Text.ElideRight

    MouseArea {
        id: hoverArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: {
            if (root.tooltipVisible)
                tip.open()
        }
        onExited: tip.close()
    }

    UxToolTip {
        id: tip
        text: root.toolTipText
    }
}
