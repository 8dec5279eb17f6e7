import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// "导出" beside a form's edit and save buttons: the shown node as a PDF report or on paper, and
// its renderings copied into a folder. The actions are the page view model's ("viewModel") unless
// target names another object with the same three functions.
// While an export runs (target.exportBusy) the button takes no input; after a moment it dims and
// a small tip below it shows a spinner, the step and "取消".
UxIconButton {
    id: control
    property var target: typeof viewModel !== "undefined" ? viewModel : null

    readonly property QtObject busy: control.target && control.target.exportBusy ? control.target.exportBusy : null
    readonly property bool working: !!busy && busy.busy
    readonly property bool busyShown: working && busy.shown

    objectName: "exportButton"
    text: "导出"
    display: AbstractButton.TextOnly
    font.pixelSize: 14
    // Not "enabled": the forms decide that, and a disabled button would turn grey at once.
    opacity: busyShown ? 0.4 : 1
    onClicked: menu.open()
    Keys.onPressed: event.accepted = control.working && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
    Keys.onReleased: event.accepted = control.working

    MouseArea {
        objectName: "exportInputCatcher"
        anchors.fill: parent
        visible: control.working
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel.accepted = true
    }

    Popup {
        objectName: "exportBusyTip"
        y: control.height + 2
        visible: control.busyShown
        closePolicy: Popup.NoAutoClose
        padding: 6

        background: Rectangle {
            color: "white"
            border.color: "#66000000"
        }

        contentItem: Row {
            spacing: 8

            UxSpinner {
                objectName: "busySpinner"
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
            }
            UxText {
                objectName: "busyText"
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                text: control.busy ? control.busy.text : ""
                color: "#515151"
            }
            UxButton {
                objectName: "busyCancel"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 56
                implicitHeight: 22
                text: "取消"
                onClicked: {
                    if (control.busy)
                        control.busy.cancel()
                }
            }
        }
    }

    Menu {
        id: menu
        objectName: "exportMenu"
        y: control.height

        MenuItem {
            objectName: "exportPdfItem"
            text: "导出PDF…"
            enabled: !!control.target
            onTriggered: control.target.exportPdf()
        }
        MenuItem {
            objectName: "printItem"
            text: "打印…"
            enabled: !!control.target
            onTriggered: control.target.printReport()
        }
        MenuItem {
            objectName: "exportRenderingsItem"
            text: "导出效果图…"
            // Nothing to export without renderings in the gallery.
            enabled: !!control.target && (!control.target.img_list || control.target.img_list.length > 0)
            onTriggered: control.target.exportRenderings()
        }
    }
}
