import QtQuick 2.15
import QtQuick.Controls 1.4 as C1

UxTableView {
    id: table
    property bool checkBoxVisible: true
    property int checkboxColumnWidth: checkBoxVisible ? 35 : 0
    property color headerColor: "#f1f1f1"
    property string checkStateRole: "selected"
    property int sortColumn: -1
    property bool sortASC: false
    // State of the select-all box in the header.
    property int selectAllState: Qt.Unchecked

    signal headerClicked(string title, int column)

    cellBorderColor: "#e6e6e6"
    frameVisible: true
    selectByMouse: true
    rowMouseSelectable: false

    style: UxTableViewStyle {
        frame: Rectangle {
            color: "transparent"
            border.color: "#c8c8c8"
        }
    }

    rowDelegate: Item {
        height: 32
    }

    headerDelegate: Rectangle {
        height: 32
        color: table.headerColor

        Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: "#c8c8c8" }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#c8c8c8" }
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: "#c8c8c8" }

        UxText {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            visible: styleData.column !== 0
            text: styleData.value
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        UxCheckBox {
            objectName: "selectAllCheckBox"
            anchors.centerIn: parent
            visible: styleData.column === 0 && table.checkBoxVisible
            tristate: true
            checkState: table.selectAllState
            // The table's header mouse area takes the clicks; see onSortIndicator*Changed.
            enabled: false
            indicatorColor: "#515151"
        }

        Image {
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            visible: table.sortColumn > 0 && styleData.column === table.sortColumn
            source: "qrc:/ui/Images/arrow.png"
            rotation: table.sortASC ? 0 : 180
        }
    }

    C1.TableViewColumn {
        role: table.checkStateRole
        title: "checkbox"
        movable: false
        resizable: false
        width: table.checkboxColumnWidth
        onWidthChanged: {
            if (table.checkboxColumnWidth !== width)
                table.checkboxColumnWidth = width
        }
        delegate: UxTableCell {
            borderColor: table.cellBorderColor
            UxCheckBox {
                property var rowItem: model ? model.item : null
                objectName: "rowCheckBox"
                anchors.centerIn: parent
                visible: table.checkBoxVisible
                checked: rowItem ? !!rowItem[table.checkStateRole] : false
                onToggled: {
                    if (rowItem)
                        rowItem[table.checkStateRole] = checked
                    table.refreshCheckState()
                }
            }
        }
    }

    function rowObject(row) {
        var m = table.model
        if (!m)
            return null
        if (typeof m.at === "function")
            return m.at(row)
        if (typeof m.get === "function")
            return m.get(row)
        return m[row]
    }

    // Rows in the model itself; the table's own row count follows only at its next layout.
    function modelCount() {
        var m = table.model
        if (!m)
            return 0
        if (typeof m.size === "function")
            return m.size()
        if (m.count !== undefined)
            return m.count
        return m.length !== undefined ? m.length : 0
    }

    function refreshCheckState() {
        var rows = modelCount()
        var ticked = 0
        for (var i = 0; i < rows; ++i) {
            var it = rowObject(i)
            if (it && it[checkStateRole])
                ++ticked
        }
        if (rows > 0 && ticked === rows)
            selectAllState = Qt.Checked
        else if (ticked === 0)
            selectAllState = Qt.Unchecked
        else
            selectAllState = Qt.PartiallyChecked
    }

    function selectAllClicked() {
        var rows = modelCount()
        var ticked = 0
        var i
        for (i = 0; i < rows; ++i) {
            var it = rowObject(i)
            if (it && it[checkStateRole])
                ++ticked
        }
        var value = ticked !== rows
        for (i = 0; i < rows; ++i) {
            var row = rowObject(i)
            if (row)
                row[checkStateRole] = value
        }
        refreshCheckState()
    }

    // A header click changes the sort column (another column) or flips the order (the same column),
    // so these two notifications are the header clicks.
    function __headerClick() {
        var column = sortIndicatorColumn
        if (column < 0 || column >= columnCount)
            return
        if (column === 0 && checkBoxVisible)
            selectAllClicked()
        headerClicked(getColumn(column).title, column)
    }
    onSortIndicatorColumnChanged: __headerClick()
    onSortIndicatorOrderChanged: __headerClick()

    onRowCountChanged: refreshCheckState()
    onModelChanged: refreshCheckState()

    Connections {
        // Only an item model (a QObject) has row signals; a script array has none.
        target: table.model && typeof table.model.objectName === "string" ? table.model : null
        ignoreUnknownSignals: true
        function onRowsInserted() { table.refreshCheckState() }
        function onRowsRemoved() { table.refreshCheckState() }
        function onModelReset() { table.refreshCheckState() }
    }
}
