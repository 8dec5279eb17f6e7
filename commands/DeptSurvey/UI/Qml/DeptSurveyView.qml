import QtQuick 2.15
import QtQuick.Layouts 1.15

// The window replaces its view model at every opening, so "viewModel" may be briefly null.
// Each panel has its own busy overlay: while a job runs for one, the others stay usable.
RowLayout {
    id: root
    spacing: 0

    Rectangle {
        Layout.leftMargin: 5
        Layout.rightMargin: 5
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        Layout.preferredWidth: Math.max(0, root.width / 2 - 50)
        Layout.fillHeight: true
        border.width: 1
        border.color: "#d4d8dc"

        DeptSurveyForm {
            id: deptForm
            objectName: "deptSurveyForm"
            anchors.fill: parent
            model: viewModel ? viewModel.deptSurveyForm : null
            nodeType: viewModel ? viewModel.orgNodeType : 0
            loadState: viewModel && viewModel.deptLoad ? viewModel.deptLoad : null
            onRetryClicked: viewModel.retryLoad()
            visible: true
        }

        UnitSurveyForm {
            id: unitForm
            objectName: "unitSurveyForm"
            anchors.fill: parent
            model: viewModel ? viewModel.unitSurveyForm : null
            nodeType: viewModel ? viewModel.orgNodeType : 0
            loadState: viewModel && viewModel.unitLoad ? viewModel.unitLoad : null
            onRetryClicked: viewModel.retryLoad()
            visible: false
        }

        UxBusyOverlay {
            objectName: "deptBusyOverlay"
            anchors.fill: deptForm
            busy: viewModel && viewModel.deptBusy ? viewModel.deptBusy : null
            target: deptForm
            veilTopMargin: deptForm.statusLineHeight
        }

        UxBusyOverlay {
            objectName: "unitBusyOverlay"
            anchors.fill: unitForm
            busy: viewModel && viewModel.unitBusy ? viewModel.unitBusy : null
            target: unitForm
            veilTopMargin: unitForm.statusLineHeight
        }
    }

    Rectangle {
        Layout.leftMargin: 20
        Layout.rightMargin: 50
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        // The rest of the row, about half of it: a preferred width tied to the row's own width
        // would make the layout rearrange itself without end.
        Layout.fillWidth: true
        Layout.fillHeight: true
        border.width: 1
        border.color: "#d4d8dc"

        DeptSurveyImgWndView {
            id: gallery
            anchors.fill: parent
            anchors.bottomMargin: 2
            model: viewModel
            orgModelEditor: viewModel ? viewModel.orgModelEditor : false
        }

        UxBusyOverlay {
            objectName: "galleryBusyOverlay"
            anchors.fill: gallery
            busy: viewModel && viewModel.galleryBusy ? viewModel.galleryBusy : null
            target: gallery
            veilTopMargin: gallery.statusLineHeight
        }
    }

    // Other node types keep whichever form was shown.
    Connections {
        target: viewModel
        function onOrgNodeTypeChanged() {
            if (!viewModel)
                return
            if (viewModel.orgNodeType === 3) {
                deptForm.visible = true
                unitForm.visible = false
            } else if (viewModel.orgNodeType === 6) {
                deptForm.visible = false
                unitForm.visible = true
            }
        }
    }
}
