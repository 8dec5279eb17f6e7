import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// Collects, for each clashing picture name, whether to overwrite it. The decision of what is
// uploaded stays with the caller; this only fills `choices` and says accepted or rejected.
Rectangle {
    id: root
    property var names: []
    // One flag per name: true overwrites, false skips. Everything starts as skip.
    property var choices: []

    signal accepted()
    signal rejected()

    implicitWidth: 560
    implicitHeight: 420
    border.width: 1
    border.color: "#BFBFBF"
    focus: true

    onNamesChanged: setAll(false)

    function setAll(overwrite) {
        var c = []
        for (var i = 0; i < (root.names ? root.names.length : 0); ++i)
            c.push(overwrite)
        root.choices = c
    }
    function setChoice(index, overwrite) {
        var c = root.choices.slice()
        c[index] = overwrite
        root.choices = c
    }

    Keys.onEscapePressed: root.rejected()
    Keys.onReturnPressed: root.accepted()
    Keys.onEnterPressed: root.accepted()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        WindowTitleBar {
            Layout.fillWidth: true
            title: "文件已存在"
            hasMaxButton: false
            onClose: root.rejected()
        }

        UxText {
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            text: "以下 " + (root.names ? root.names.length : 0) + " 个文件已包含，请选择覆盖或跳过："
            wrapMode: Text.Wrap
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 10
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            border.width: 1
            border.color: "#d4d8dc"

            ListView {
                id: nameList
                objectName: "clashList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: root.names
                ScrollBar.vertical: ScrollBar { }

                delegate: Rectangle {
                    id: row
                    readonly property int rowNumber: index
                    readonly property bool overwrite: !!root.choices[index]
                    width: nameList.width
                    height: 30
                    color: index % 2 === 0 ? "white" : "#f7f7f7"

                    UxToolTipText {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.right: choiceRow.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        color: "#515151"
                        font.pixelSize: 12
                    }

                    Row {
                        id: choiceRow
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4

                        Item {
                            width: 20
                            height: 20
                            UxRadioButton {
                                objectName: "overwriteChoice"
                                checkable: false
                                checked: row.overwrite
                                onClicked: root.setChoice(row.rowNumber, true)
                            }
                        }
                        UxText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "覆盖"
                            font.pixelSize: 12
                            color: "#515151"
                        }
                        Item {
                            width: 20
                            height: 20
                        }
                        Item {
                            width: 20
                            height: 20
                            UxRadioButton {
                                objectName: "skipChoice"
                                checkable: false
                                checked: !row.overwrite
                                onClicked: root.setChoice(row.rowNumber, false)
                            }
                        }
                        UxText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "跳过"
                            font.pixelSize: 12
                            color: "#515151"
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
                objectName: "overwriteAllButton"
                text: "全部覆盖"
                onClicked: root.setAll(true)
            }
            UxButton {
                objectName: "skipAllButton"
                text: "全部跳过"
                onClicked: root.setAll(false)
            }
            Item {
                Layout.fillWidth: true
            }
            UxButton {
                objectName: "confirmButton"
                text: "确定"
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
