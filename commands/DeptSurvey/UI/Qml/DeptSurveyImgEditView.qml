import QtQuick 2.15
import QtQuick.Controls 1.4 as C1
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

Rectangle {
    id: root
    property var model: theModel

    signal toggleMaximized()
    signal close()
    signal titlebarPressed()
    signal titlebarPositionChanged()
    signal titlebarDbClick()
    signal upLoadClick()
    signal delImgClick()

    readonly property int nodeType: model ? model.orgNodeType : 0
    // A job of the edit window runs: its body takes no input; the title bar (close) stays usable.
    readonly property QtObject busy: model && model.editBusy ? model.editBusy : null
    readonly property bool working: !!busy && busy.busy

    border.width: 1
    border.color: "#BFBFBF"

    function applyMode(index) {
        if (!root.model)
            return
        if (index === 0) {
            root.model.combox_index = 0
            gallery.visible = true
            table.visible = false
        } else if (index === 1) {
            root.model.combox_index = 1
            gallery.visible = false
            table.visible = true
        }
    }

    function deleteImages() {
        if (!root.model)
            return
        if (modeBox.currentIndex === 0) {
            var shown = gallery.itemAt(gallery.selImgIndex)
            root.model.imgcurrent_Id = shown ? shown.img_Id : ""
        }
        var rows = []
        table.selection.forEach(function (row) {
            var it = table.rowObject(row)
            if (it)
                rows.push(it)
        })
        root.model.removeCheckImgClicked(rows)
        table.refreshCheckState()
        root.delImgClick()
    }

    // A cell's value by its role, or straight from the row's item when the list had no rows to
    // name its roles after when the table first looked.
    function cellValue(rowModel, styleData) {
        if (styleData.value !== undefined)
            return styleData.value
        var it = rowModel ? rowModel.item : null
        return it ? it[styleData.role] : undefined
    }

    function cellText(rowModel, styleData) {
        var v = cellValue(rowModel, styleData)
        return v === undefined || v === null ? "" : String(v)
    }

    // Ticks every row of the table, as the select-all box does.
    function checkAllRows() {
        var list = root.model ? root.model.img_form_list : null
        if (!list)
            return
        for (var i = 0; i < list.length; ++i) {
            var it = list.at(i)
            if (it)
                it.selected = true
        }
        table.refreshCheckState()
    }

    function openViewer(index) {
        if (root.model && index >= 0)
            root.model.openImageViewer(root.model.img_edit_list, index)
    }

    Component.onCompleted: applyMode(modeBox.currentIndex)

    // Keys of the window; a focused text field keeps its own editing keys. Closing stays possible
    // while a job runs, the rest waits for it.
    Shortcut {
        sequence: "Delete"
        enabled: !root.working
        onActivated: root.deleteImages()
    }
    Shortcut {
        sequence: "Ctrl+A"
        enabled: !root.working
        onActivated: root.checkAllRows()
    }
    Shortcut {
        sequence: "Esc"
        onActivated: root.close()
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: !root.working
        onActivated: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        WindowTitleBar {
            id: titleBar
            objectName: "titleBar"
            Layout.fillWidth: true
            title: "效果图-" + (root.model ? root.model.dept_name : "")
            onToggleMaximized: root.toggleMaximized()
            onClose: root.close()
            onTitlebarPressed: root.titlebarPressed()
            onTitlebarPositionChanged: root.titlebarPositionChanged()
            onTitlebarDbClick: root.titlebarDbClick()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 10

            UxButton {
                objectName: "uploadButton"
                text: "上传"
                onClicked: {
                    root.upLoadClick()
                    table.refreshCheckState()
                }
            }
            UxButton {
                objectName: "deleteButton"
                text: "删除"
                onClicked: root.deleteImages()
            }
            Item {
                Layout.fillWidth: true
            }
            UxComboBox {
                id: modeBox
                objectName: "modeBox"
                Layout.preferredWidth: 120
                model: ["图片预览", "详细信息"]
                currentIndex: 0
                onCurrentIndexChanged: root.applyMode(currentIndex)
            }
            UxTextField {
                id: searchField
                objectName: "searchField"
                Layout.preferredWidth: 200
                placeholderText: "输入效果图名称"
                text: root.model ? root.model.search_text : ""
                onTextChanged: {
                    if (root.model && root.model.search_text !== text)
                        root.model.search_text = text
                }
            }
        }

        DeptSurveyImgDetailView {
            id: gallery
            objectName: "editGallery"
            Layout.topMargin: 10
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.model ? root.model.img_edit_list : null
            showMenu: false
            visible: false
            onViewImage: root.openViewer(index)
        }

        UxCheckBoxTableView {
            id: table
            objectName: "imageTable"
            Layout.topMargin: 10
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.model ? root.model.img_form_list : null
            visible: false
            onDoubleClicked: root.openViewer(row)

            rowDelegate: Rectangle {
                readonly property var rowItem: model ? model.item : null
                height: 30
                color: rowItem && rowItem.selected ? "#ededed"
                     : styleData.row === table.currentRow ? "#f2f2f2" : "transparent"
            }

            C1.TableViewColumn {
                role: "item"
                title: "序号"
                width: 45
                movable: false
                delegate: UxTableCell {
                    borderColor: table.cellBorderColor
                    UxText {
                        anchors.fill: parent
                        text: styleData.row + 1
                        color: "black"
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            C1.TableViewColumn {
                role: "img_name"
                title: "图片名称"
                width: root.nodeType === 3 ? 235 : 315
                movable: false
                delegate: UxTableCell {
                    borderColor: table.cellBorderColor
                    UxToolTipText {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        text: root.cellText(model, styleData)
                        color: "black"
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            C1.TableViewColumn {
                role: "upload_time"
                title: "上传时间"
                width: 120
                movable: false
                delegate: UxTableCell {
                    borderColor: table.cellBorderColor
                    UxText {
                        anchors.fill: parent
                        text: root.cellText(model, styleData)
                        color: "black"
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            C1.TableViewColumn {
                role: "upload_user"
                title: "上传人"
                width: 120
                movable: false
                delegate: UxTableCell {
                    borderColor: table.cellBorderColor
                    UxText {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        text: root.cellText(model, styleData)
                        color: "black"
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            C1.TableViewColumn {
                role: "img_size"
                title: "图片大小"
                width: 120
                movable: false
                delegate: UxTableCell {
                    borderColor: table.cellBorderColor
                    UxText {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        text: root.cellText(model, styleData)
                        color: "black"
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            C1.TableViewColumn {
                role: "img_Def"
                title: "设为封面"
                width: 80
                movable: false
                visible: root.nodeType === 3
                delegate: UxTableCell {
                    borderColor: table.cellBorderColor
                    UxRadioButton {
                        objectName: "coverButton"
                        ButtonGroup.group: coverGroup
                        checked: !!root.cellValue(model, styleData)
                        enabled: root.nodeType === 3
                        onClicked: {
                            var list = root.model ? root.model.img_edit_list : null
                            var shown = list ? list.at(styleData.row) : null
                            if (shown)
                                root.model.setOrgEffectCover(shown.img_Id)
                        }
                    }
                }
            }
        }
    }

    ButtonGroup {
        id: coverGroup
        exclusive: true
    }

    ImageDropArea {
        objectName: "editDropArea"
        anchors.fill: parent
        allowed: !!root.model && root.model.orgModelEditor && !root.working
                 && (!root.model.imagesLoad || root.model.imagesLoad.editable)
        onFilesDropped: {
            root.model.dropImageFiles(urls)
            table.refreshCheckState()
        }
    }

    UxBusyOverlay {
        objectName: "editBusyOverlay"
        anchors.fill: body
        anchors.topMargin: titleBar.height
        busy: root.busy
        target: root
        exempt: [titleBar]
    }
}
