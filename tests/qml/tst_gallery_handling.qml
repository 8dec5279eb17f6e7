import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

// The galleries driven from the keyboard and the mouse, the clash dialog, the drop targets and the viewer.
TestCase {
    id: testCase
    name: "GalleryHandling"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    property QtObject viewModel: null
    property QtObject theModel: null

    Component {
        id: viewModelType
        StandInViewModel { }
    }
    Component {
        id: wndViewType
        DeptSurveyImgWndView {
            width: 700
            height: 700
        }
    }
    Component {
        id: editViewType
        DeptSurveyImgEditView {
            width: 1000
            height: 760
        }
    }
    Component {
        id: clashType
        DeptSurveyClashDialog {
            width: 560
            height: 420
        }
    }
    Component {
        id: viewerType
        DeptSurveyImgViewer {
            width: 1000
            height: 740
        }
    }
    // What the viewer's window gives it: the picture's size from its header, and saving a copy.
    Component {
        id: backendType
        QtObject {
            property size pictureSizeAnswer: Qt.size(4000, 3000)
            property var saved: []
            function pictureSize(url) { return pictureSizeAnswer }
            function saveCopy(url, name) {
                var s = saved.slice()
                s.push(String(url) + "|" + name)
                saved = s
                return true
            }
        }
    }
    Component {
        id: spyType
        SignalSpy { }
    }

    function init() {
        viewModel = createTemporaryObject(viewModelType, testCase)
        theModel = viewModel
    }

    function child(item, objectName) {
        var found = findChild(item, objectName)
        verify(found, objectName)
        return found
    }

    function fill(n) {
        viewModel.fillImages(n, function (i) { return "qrc:/ui/images/Empty.png?" + i },
                             function (i) { return "qrc:/ui/images/Empty.png" })
    }

    // --- page gallery ---

    function test_pageGalleryOpensTheViewerFromMouseAndKeys() {
        fill(3)
        viewModel.orgNodeType = 3
        var view = createTemporaryObject(wndViewType, testCase, { model: viewModel, orgModelEditor: true })
        var gallery = child(view, "mainGallery")
        mouseDoubleClickSequence(child(view, "bigImageArea"))
        compare(viewModel.calls, ["openImageViewer:img_list:0"])
        verify(gallery.activeFocus)

        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Right)
        compare(gallery.selImgIndex, 2)
        keyClick(Qt.Key_Left)
        compare(gallery.selImgIndex, 1)
        keyClick(Qt.Key_Return)
        compare(viewModel.calls, ["openImageViewer:img_list:0", "openImageViewer:img_list:1"])
    }

    function test_pageDropNeedsEditing_data() {
        return [
            { tag: "editable project", editor: true, nodeType: 3, allowed: true },
            { tag: "editable unit", editor: true, nodeType: 6, allowed: true },
            { tag: "not editable", editor: false, nodeType: 3, allowed: false },
            { tag: "other node type", editor: true, nodeType: 1, allowed: false },
        ]
    }
    function test_pageDropNeedsEditing(data) {
        viewModel.orgNodeType = data.nodeType
        var view = createTemporaryObject(wndViewType, testCase, { model: viewModel, orgModelEditor: data.editor })
        var drop = child(view, "galleryDropArea")
        compare(drop.allowed, data.allowed)
        verify(!child(view, "dropHint").visible)
        drop.filesDropped(["file:///tmp/a.png", "file:///tmp/b.txt"])
        compare(viewModel.calls, ["dropImageFiles:2"])
    }

    // --- edit window ---

    function test_editWindowKeys() {
        fill(3)
        viewModel.orgModelEditor = true
        var view = createTemporaryObject(editViewType, testCase)
        var closeSpy = createTemporaryObject(spyType, testCase, { target: view, signalName: "close" })
        child(view, "modeBox").currentIndex = 1
        view.forceActiveFocus()

        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (var i = 0; i < 3; ++i)
            verify(viewModel.img_form_list.at(i).selected, "row " + i)

        keyClick(Qt.Key_Delete)
        compare(viewModel.calls, ["removeCheckImgClicked:0"])

        keyClick(Qt.Key_F, Qt.ControlModifier)
        var search = child(view, "searchField")
        verify(search.activeFocus)
        // Inside the search field the editing keys stay with the field.
        search.text = "abc"
        search.cursorPosition = 0
        keyClick(Qt.Key_Delete)
        compare(search.text, "bc")
        compare(viewModel.calls, ["removeCheckImgClicked:0"])

        keyClick(Qt.Key_Escape)
        compare(closeSpy.count, 1)
    }

    function test_editWindowOpensTheViewerOnItsOwnList() {
        fill(2)
        var view = createTemporaryObject(editViewType, testCase)
        var gallery = child(view, "editGallery")
        gallery.selImgIndex = 1
        gallery.forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(viewModel.calls, ["openImageViewer:img_edit_list:1"])
    }

    function test_editWindowDropFollowsEditing() {
        var view = createTemporaryObject(editViewType, testCase)
        var drop = child(view, "editDropArea")
        viewModel.orgModelEditor = false
        verify(!drop.allowed)
        viewModel.orgModelEditor = true
        verify(drop.allowed)
        drop.filesDropped(["file:///tmp/a.png"])
        compare(viewModel.calls, ["dropImageFiles:1"])
    }

    // --- clash dialog ---

    function test_clashDialogCollectsChoices() {
        var dialog = createTemporaryObject(clashType, testCase, { names: ["a.png", "b.png", "c.png"] })
        var accepted = createTemporaryObject(spyType, testCase, { target: dialog, signalName: "accepted" })
        var rejected = createTemporaryObject(spyType, testCase, { target: dialog, signalName: "rejected" })
        compare(dialog.choices, [false, false, false])

        mouseClick(child(dialog, "overwriteAllButton"))
        compare(dialog.choices, [true, true, true])
        waitForRendering(dialog)
        var skips = []
        function walk(node) {
            if (node.objectName === "skipChoice")
                skips.push(node)
            for (var i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(dialog)
        compare(skips.length, 3)
        skips.sort(function (a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y })
        mouseClick(skips[1])
        compare(dialog.choices, [true, false, true])
        verify(skips[1].checked)

        mouseClick(child(dialog, "skipAllButton"))
        compare(dialog.choices, [false, false, false])
        mouseClick(child(dialog, "overwriteAllButton"))
        mouseClick(child(dialog, "confirmButton"))
        compare(accepted.count, 1)
        compare(dialog.choices, [true, true, true])

        mouseClick(child(dialog, "cancelButton"))
        compare(rejected.count, 1)
        dialog.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(rejected.count, 2)
    }

    // --- viewer ---

    function openViewer(n, index) {
        fill(n)
        var backend = createTemporaryObject(backendType, testCase)
        var viewer = createTemporaryObject(viewerType, testCase, { images: viewModel.img_list, currentIndex: index })
        viewer.backend = backend
        viewer.forceActiveFocus()
        return viewer
    }

    function test_viewerFitsAndDecodesNoMoreThanShown() {
        var viewer = openViewer(1, 0)
        var canvas = child(viewer, "viewerCanvas")
        var image = child(viewer, "viewerImage")
        verify(viewer.fitted)
        fuzzyCompare(viewer.zoom, Math.min(canvas.width / 4000, canvas.height / 3000), 1e-9)
        verify(image.width <= canvas.width + 0.5 && image.height <= canvas.height + 0.5)
        verify(image.sourceSize.width <= Math.ceil(canvas.width * Screen.devicePixelRatio))
        verify(image.sourceSize.height <= Math.ceil(canvas.height * Screen.devicePixelRatio))

        mouseClick(child(viewer, "actualSizeButton"))
        compare(viewer.zoom, 1)
        compare(image.sourceSize, Qt.size(4000, 3000))
        mouseClick(child(viewer, "fitButton"))
        verify(viewer.fitted)
        verify(image.sourceSize.width < 4000)
    }

    function test_viewerZoomKeepsThePointUnderTheCursor_data() {
        return [
            { tag: "in at a corner", factor: 2, x: 100, y: 80 },
            { tag: "in at the centre", factor: 3, x: 500, y: 350 },
            { tag: "in and back out", factor: 0.5, x: 300, y: 200, first: 4 },
        ]
    }
    function test_viewerZoomKeepsThePointUnderTheCursor(data) {
        var viewer = openViewer(1, 0)
        if (data.first)
            viewer.zoomAt(data.first, data.x, data.y)
        var before = { x: (data.x - viewer.panX) / viewer.zoom, y: (data.y - viewer.panY) / viewer.zoom }
        viewer.zoomAt(data.factor, data.x, data.y)
        verify(!viewer.fitted)
        fuzzyCompare((data.x - viewer.panX) / viewer.zoom, before.x, 0.01)
        fuzzyCompare((data.y - viewer.panY) / viewer.zoom, before.y, 0.01)
    }

    function test_viewerWheelAndDrag() {
        var viewer = openViewer(1, 0)
        var canvas = child(viewer, "viewerCanvas")
        mouseWheel(canvas, 200, 150, 0, 120)
        verify(viewer.zoom > viewer.fitZoom)
        var panX = viewer.panX
        var panY = viewer.panY
        mouseDrag(canvas, 400, 300, -100, -60)
        verify(viewer.panX < panX)
        verify(viewer.panY < panY)
        // Zooming out no further than fit.
        for (var i = 0; i < 20; ++i)
            mouseWheel(canvas, 200, 150, 0, -120)
        verify(viewer.fitted)
    }

    function test_viewerKeysAndSave() {
        var viewer = openViewer(3, 1)
        var closeSpy = createTemporaryObject(spyType, testCase, { target: viewer, signalName: "closeRequested" })
        compare(child(viewer, "viewerTitle").text, "效果图2.jpg    2/3")
        keyClick(Qt.Key_Right)
        compare(viewer.currentIndex, 2)
        keyClick(Qt.Key_Right)
        compare(viewer.currentIndex, 2)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(viewer.currentIndex, 0)

        mouseClick(child(viewer, "saveAsButton"))
        compare(viewer.backend.saved, ["qrc:/ui/images/Empty.png?0|效果图1.jpg"])

        keyClick(Qt.Key_Escape)
        compare(closeSpy.count, 1)
    }
}
