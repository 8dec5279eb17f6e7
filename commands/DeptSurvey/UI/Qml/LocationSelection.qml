import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

TextField {
    id: root
    property var model: null
    property string locationValue: ""
    property bool visibleBt: true
    property int position: 0

    readOnly: true
    color: "#515151"
    font.family: UxStyle.fontFamily
    font.pixelSize: 13
    renderType: Text.NativeRendering
    rightPadding: visibleBt ? 30 : 6

    background: Rectangle {
        color: "white"
        border.width: 1
        border.color: "#aaa"
    }

    onLocationValueChanged: {
        text = locationValue
        popup.close()
    }

    function confirm() {
        var p = provinceBox.currentIndex
        var c = cityBox.currentIndex
        var k = countyBox.currentIndex
        if (p < 1 || c < 1 || k < 1)
            return
        if (root.model)
            root.model.setAddressDetails(p, c, k)
        var t = provinceBox.currentText
        if (cityBox.currentText !== "")
            t = provinceBox.currentText + "-" + cityBox.currentText
        if (countyBox.currentText !== "")
            t = provinceBox.currentText + "-" + cityBox.currentText + "-" + countyBox.currentText
        root.text = t
        popup.close()
    }

    UxIconButton {
        objectName: "locationButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 26
        leftPadding: 0
        rightPadding: 0
        icon.width: 18
        icon.height: 18
        icon.source: "qrc:/ui/images/edit.png"
        visible: root.visibleBt
        onClicked: {
            if (root.model)
                root.model.setProvince()
            popup.open()
        }
    }

    component PickerBox: UxComboBox {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: 30
        background: Rectangle {
            color: parent.enabled ? "white" : "#FAFAFA"
            border.width: 1
            border.color: "#D8D8D8"
        }
    }

    component PickerButton: Button {
        id: pickerButton
        Layout.fillWidth: true
        Layout.preferredHeight: 26
        font.family: UxStyle.fontFamily
        font.pixelSize: 12
        contentItem: Text {
            text: pickerButton.text
            font: pickerButton.font
            color: pickerButton.enabled ? "#1E1E1E" : "#C6C6C6"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            renderType: Text.NativeRendering
        }
        background: Rectangle {
            color: !pickerButton.enabled ? "#FAFAFA"
                 : pickerButton.pressed ? "#D8D8D8"
                 : pickerButton.hovered ? "#F8F8F8" : "#FFFFFF"
            border.width: 1
            border.color: "#D8D8D8"
        }
    }

    Popup {
        id: popup
        objectName: "locationPopup"
        y: root.position === 1 ? -225 : -10
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            implicitWidth: 320
            implicitHeight: 120
            color: "white"
            border.color: "#9C9C9C"
        }

        contentItem: ColumnLayout {
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.leftMargin: 6
                Layout.rightMargin: 6
                spacing: 4
                Repeater {
                    model: ["省/直辖市", "市/直辖市区", "区/县"]
                    UxText {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: modelData
                        color: "#696969"
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 6
                Layout.rightMargin: 6
                spacing: 4
                PickerBox {
                    id: provinceBox
                    objectName: "provinceBox"
                    model: root.model ? root.model.vctProvices : []
                    onCurrentIndexChanged: {
                        if (root.model)
                            root.model.setProviceIndex(currentIndex)
                    }
                }
                PickerBox {
                    id: cityBox
                    objectName: "cityBox"
                    model: root.model ? root.model.vctCitys : []
                    enabled: provinceBox.currentText !== ""
                    onCurrentIndexChanged: {
                        if (root.model)
                            root.model.setCityIndex(currentIndex)
                    }
                }
                PickerBox {
                    id: countyBox
                    objectName: "countyBox"
                    model: root.model ? root.model.vctCountys : []
                    enabled: provinceBox.currentText !== "" && cityBox.currentText !== ""
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 50
                Layout.rightMargin: 50
                Layout.bottomMargin: 8
                spacing: 30
                PickerButton {
                    objectName: "confirmButton"
                    text: "确认"
                    enabled: provinceBox.currentIndex > 0 && cityBox.currentIndex > 0 && countyBox.currentIndex > 0
                    onClicked: root.confirm()
                }
                PickerButton {
                    objectName: "cancelButton"
                    text: "取消"
                    onClicked: popup.close()
                }
            }
        }
    }
}
