import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// "导出" beside a form's edit and save buttons: the shown node as a PDF report or on paper, and
// its renderings copied into a folder. The actions are the page view model's ("viewModel") unless
// target names another object with the same three functions.
UxIconButton {
    id: control
    property var target: typeof viewModel !== "undefined" ? viewModel : null

    objectName: "exportButton"
    text: "导出"
    display: AbstractButton.TextOnly
    font.pixelSize: 14
    onClicked: menu.open()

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
            enabled: !!control.target
            onTriggered: control.target.exportRenderings()
        }
    }
}
