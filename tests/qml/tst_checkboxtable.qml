import QtQuick 2.15
import QtTest 1.15
import DeptSurvey.Test 1.0
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

TestCase {
    id: testCase
    name: "CheckBoxTable"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: rowType
        StandInImageRow { }
    }
    Component {
        id: listType
        StandInCollection { }
    }
    Component {
        id: tableType
        UxCheckBoxTableView {
            width: 500
            height: 300
        }
    }

    function makeTable(ticks) {
        var list = createTemporaryObject(listType, testCase)
        for (var i = 0; i < ticks.length; ++i)
            list.append(rowType.createObject(list, { img_name: "p" + i, selected: ticks[i] }))
        var table = createTemporaryObject(tableType, testCase, { model: list })
        waitForRendering(table)
        return { table: table, list: list }
    }

    function ticks(list) {
        var t = []
        for (var i = 0; i < list.size(); ++i)
            t.push(list.at(i).selected)
        return t
    }

    function clickSelectAll(table) {
        // The select-all box sits in the middle of the first header cell.
        mouseClick(table, table.checkboxColumnWidth / 2, 16)
    }

    function test_selectAll_data() {
        return [
            { tag: "empty list", start: [], state: Qt.Unchecked, after: [], afterState: Qt.Unchecked },
            { tag: "none ticked", start: [false, false, false], state: Qt.Unchecked,
              after: [true, true, true], afterState: Qt.Checked },
            { tag: "two of three", start: [true, false, true], state: Qt.PartiallyChecked,
              after: [true, true, true], afterState: Qt.Checked },
            { tag: "all ticked", start: [true, true, true], state: Qt.Checked,
              after: [false, false, false], afterState: Qt.Unchecked },
        ]
    }

    function test_selectAll(data) {
        var t = makeTable(data.start)
        compare(t.table.selectAllState, data.state)
        var clicks = signalSpyOn(t.table, "headerClicked")
        clickSelectAll(t.table)
        compare(ticks(t.list), data.after)
        compare(t.table.selectAllState, data.afterState)
        compare(clicks.count, 1)
        compare(clicks.signalArguments[0][1], 0)
    }

    function test_selectAllTwiceTogglesBack() {
        var t = makeTable([true, true, false])
        clickSelectAll(t.table)
        compare(ticks(t.list), [true, true, true])
        clickSelectAll(t.table)
        compare(ticks(t.list), [false, false, false])
        compare(t.table.selectAllState, Qt.Unchecked)
    }

    function test_rowCheckBoxWritesRoleAndRefreshes() {
        var t = makeTable([false, false])
        var boxes = findAll(t.table, "rowCheckBox")
        verify(boxes.length >= 2)
        mouseClick(boxes[0])
        compare(ticks(t.list), [true, false])
        compare(t.table.selectAllState, Qt.PartiallyChecked)
        mouseClick(boxes[1])
        compare(t.table.selectAllState, Qt.Checked)
    }

    function test_modelChangesRefreshTheHeader() {
        var t = makeTable([true])
        compare(t.table.selectAllState, Qt.Checked)
        t.list.append(rowType.createObject(t.list, { selected: false }))
        compare(t.table.selectAllState, Qt.PartiallyChecked)
        t.list.clear()
        compare(t.table.selectAllState, Qt.Unchecked)
    }

    function test_otherHeaderCellsReportTitleAndColumn() {
        var list = createTemporaryObject(listType, testCase)
        var table = createTemporaryObject(namedColumnTable, testCase, { model: list })
        waitForRendering(table)
        var clicks = signalSpyOn(table, "headerClicked")
        mouseClick(table, table.checkboxColumnWidth + 50, 16)
        compare(clicks.count, 1)
        compare(clicks.signalArguments[0][0], "名称")
        compare(clicks.signalArguments[0][1], 1)
    }

    Component {
        id: namedColumnTable
        UxCheckBoxTableView {
            width: 500
            height: 300
            TableViewColumnStandIn { }
        }
    }

    Component {
        id: spyType
        SignalSpy { }
    }

    function signalSpyOn(target, signalName) {
        return createTemporaryObject(spyType, testCase, { target: target, signalName: signalName })
    }

    function findAll(item, objectName) {
        var found = []
        function walk(node) {
            if (node.objectName === objectName && node.visible)
                found.push(node)
            var kids = node.children
            for (var i = 0; i < kids.length; ++i)
                walk(kids[i])
        }
        walk(item)
        found.sort(function (a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y })
        return found
    }
}
