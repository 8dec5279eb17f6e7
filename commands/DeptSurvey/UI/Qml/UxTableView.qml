import QtQuick 2.15
import QtQuick.Controls 1.4 as C1
import QtQml 2.15

UxBasicTableView {
    id: table
    property bool rowMouseSelectable: true
    property bool selectByMouse: false

    style: UxTableViewStyle { }
    selectionMode: rowMouseSelectable ? C1.SelectionMode.SingleSelection : C1.SelectionMode.NoSelection

    // The table's own mouse handling is what changes the selection; without selectByMouse it stays out of the way.
    Binding {
        target: table.__mouseArea
        property: "enabled"
        value: table.selectByMouse
        restoreMode: Binding.RestoreNone
    }
}
