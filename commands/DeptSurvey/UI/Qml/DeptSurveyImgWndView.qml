import QtQuick 2.15
import QtQuick.Layouts 1.15

ColumnLayout {
    id: root
    property var model: null
    property bool orgModelEditor: false

    spacing: 0

    readonly property QtObject loadState: root.model && root.model.imagesLoad ? root.model.imagesLoad : null

    UxStatusLine {
        objectName: "galleryStatusLine"
        Layout.fillWidth: true
        loadState: root.loadState
        onRetry: root.model.retryLoad()
    }

    DeptSurveyImgDetailView {
        objectName: "mainGallery"
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: root.model ? root.model.img_list : null
        showMenu: true
        // A stored copy is for reading only.
        orgModelEditor: root.orgModelEditor && !!root.model
                        && (root.model.orgNodeType === 3 || root.model.orgNodeType === 6)
                        && !(root.loadState && root.loadState.offline)
        onEditImgClicked: root.model.editImgClicked()
        onUpLoadClick: root.model.onViewUpLoadClick()
    }
}
