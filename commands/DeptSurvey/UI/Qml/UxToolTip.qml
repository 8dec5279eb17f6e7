import QtQuick 2.15
import QtQuick.Controls 2.15

ToolTip {
    id: control
    property bool wrapText: false

    delay: 500
    implicitHeight: tipText.lineCount > 1 ? tipText.lineCount * 22 : 27

    contentItem: UxText {
        id: tipText
        text: control.text
        color: "black"
        verticalAlignment: Text.AlignVCenter
        wrapMode: control.wrapText ? Text.WrapAnywhere : Text.NoWrap
    }

    background: Item {
        Rectangle {
            x: 2
            y: 2
            width: parent.width
            height: parent.height
            color: control.palette.shadow
            opacity: 0.5
        }
        Rectangle {
            anchors.fill: parent
            color: control.palette.toolTipBase
            border.color: "#66000000"
        }
    }
}
