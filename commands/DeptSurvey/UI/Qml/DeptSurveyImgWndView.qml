import QtQuick 2.15
import QtQuick.Layouts 1.15

ColumnLayout {
    id: root
    property var model: null
    property bool orgModelEditor: false

    spacing: 0

    readonly property QtObject loadState: root.model && root.model.imagesLoad ? root.model.imagesLoad : null
    // A stored copy is for reading only, and a list that failed to load is no list to change.
    readonly property bool canChange: root.orgModelEditor && !!root.model
                                      && (root.model.orgNodeType === 3 || root.model.orgNodeType === 6)
                                      && !(root.loadState && (root.loadState.offline || root.loadState.failed))
    // A job of the gallery runs (the page lays the overlay over this view): no drop is taken.
    readonly property bool working: !!root.model && !!root.model.galleryBusy && root.model.galleryBusy.busy
    readonly property real statusLineHeight: statusLine.height

    UxStatusLine {
        id: statusLine
        objectName: "galleryStatusLine"
        Layout.fillWidth: true
        loadState: root.loadState
        onRetry: root.model.retryLoad()
    }

    Item {
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        Layout.fillWidth: true
        Layout.fillHeight: true

        DeptSurveyImgDetailView {
            objectName: "mainGallery"
            anchors.fill: parent
            model: root.model ? root.model.img_list : null
            showMenu: true
            loadFailed: !!root.loadState && root.loadState.failed
            orgModelEditor: root.canChange
            onEditImgClicked: root.model.editImgClicked()
            onUpLoadClick: root.model.onViewUpLoadClick()
            onViewImage: root.model.openImageViewer(root.model.img_list, index)
        }

        ImageDropArea {
            objectName: "galleryDropArea"
            anchors.fill: parent
            allowed: root.canChange && !root.working && (!root.loadState || root.loadState.editable)
            onFilesDropped: root.model.dropImageFiles(urls)
        }
    }
}
