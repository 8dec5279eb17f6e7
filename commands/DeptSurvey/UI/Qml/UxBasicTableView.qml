import QtQuick 2.15
import QtQuick.Controls 1.4 as C1

// Controls 1 table whose every cell is drawn with grid lines in cellBorderColor.
C1.TableView {
    id: table
    property color cellBorderColor: "#e6e6e6"

    style: UxBasicTableViewStyle { }

    itemDelegate: UxTableCell {
        borderColor: table.cellBorderColor
        UxText {
            anchors.fill: parent
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            text: styleData.value === undefined || styleData.value === null || typeof styleData.value === "object"
                  ? "" : styleData.value
            color: styleData.textColor
            elide: styleData.elideMode
            horizontalAlignment: styleData.textAlignment
            verticalAlignment: Text.AlignVCenter
        }
    }
}
