import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Lists the fields another user changed while this user changed them too, with both values, and
// collects per field whether to take the other user's value. Saving stays with the caller; this
// only fills `takeTheirs` and says accepted or rejected (rejected: nothing is saved).
Rectangle {
    id: root
    // [{label, theirs, mine}]
    property var rows: []
    // One flag per row: true takes the other user's value. Everything starts as keep mine.
    property var takeTheirs: []

    signal accepted()
    signal rejected()

    implicitWidth: 640
    implicitHeight: 440
    border.width: 1
    border.color: "#BFBFBF"
    focus: true

    onRowsChanged: setAll(false)

    function setAll(theirs) {
        var c = []
        for (var i = 0; i < (root.rows ? root.rows.length : 0); ++i)
            c.push(theirs)
        root.takeTheirs = c
    }
    function setChoice(index, theirs) {
        var c = root.takeTheirs.slice()
        c[index] = theirs
        root.takeTheirs = c
    }
    function shown(text) {
        return text === "" ? "（空）" : text
    }

    Keys.onEscapePressed: root.rejected()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        WindowTitleBar {
            Layout.fillWidth: true
            title: "保存冲突"
            hasMaxButton: false
            onClose: root.rejected()
        }

        UxText {
            objectName: "conflictHeading"
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            text: "其他用户已修改以下内容"
            wrapMode: Text.Wrap
        }

        // Column heads
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.leftMargin: 21
            Layout.rightMargin: 21
            spacing: 0
            UxText { Layout.preferredWidth: 120; text: "内容"; font.pixelSize: 12; color: "#8c8c8c" }
            UxText { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "对方的值"; font.pixelSize: 12; color: "#8c8c8c" }
            UxText { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "我的值"; font.pixelSize: 12; color: "#8c8c8c" }
            UxText { Layout.preferredWidth: 190; text: ""; font.pixelSize: 12 }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            border.width: 1
            border.color: "#d4d8dc"

            ListView {
                id: rowList
                objectName: "conflictList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: root.rows
                ScrollBar.vertical: ScrollBar { }

                delegate: Rectangle {
                    id: row
                    readonly property int rowNumber: index
                    readonly property bool theirs: !!root.takeTheirs[index]
                    width: rowList.width
                    height: 32
                    color: index % 2 === 0 ? "white" : "#f7f7f7"

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 0

                        UxToolTipText {
                            objectName: "conflictLabel"
                            Layout.preferredWidth: 110
                            text: modelData.label
                            color: "#515151"
                            font.pixelSize: 12
                        }
                        UxToolTipText {
                            objectName: "theirValue"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: root.shown(modelData.theirs)
                            color: row.theirs ? "#1f1f1f" : "#8c8c8c"
                            font.pixelSize: 12
                        }
                        UxToolTipText {
                            objectName: "myValue"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: root.shown(modelData.mine)
                            color: row.theirs ? "#8c8c8c" : "#1f1f1f"
                            font.pixelSize: 12
                        }
                        Row {
                            Layout.preferredWidth: 190
                            spacing: 4
                            Item {
                                width: 20
                                height: 20
                                UxRadioButton {
                                    objectName: "keepMineChoice"
                                    checkable: false
                                    checked: !row.theirs
                                    onClicked: root.setChoice(row.rowNumber, false)
                                }
                            }
                            UxText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "保留我的"
                                font.pixelSize: 12
                                color: "#515151"
                            }
                            Item {
                                width: 10
                                height: 20
                            }
                            Item {
                                width: 20
                                height: 20
                                UxRadioButton {
                                    objectName: "takeTheirsChoice"
                                    checkable: false
                                    checked: row.theirs
                                    onClicked: root.setChoice(row.rowNumber, true)
                                }
                            }
                            UxText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "采用对方的"
                                font.pixelSize: 12
                                color: "#515151"
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 10

            UxButton {
                objectName: "keepAllMineButton"
                text: "全部保留我的"
                onClicked: root.setAll(false)
            }
            UxButton {
                objectName: "takeAllTheirsButton"
                text: "全部采用对方的"
                onClicked: root.setAll(true)
            }
            Item {
                Layout.fillWidth: true
            }
            UxButton {
                objectName: "confirmButton"
                text: "保存"
                onClicked: root.accepted()
            }
            UxButton {
                objectName: "cancelButton"
                text: "取消"
                onClicked: root.rejected()
            }
        }
    }
}
