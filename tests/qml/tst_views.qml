import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

TestCase {
    id: testCase
    name: "Views"
    width: 1200
    height: 800
    visible: true
    when: windowShown

    // The views read the context names "viewModel" and "theModel"; here they are this object's properties.
    property QtObject viewModel: null
    property QtObject theModel: null

    Component {
        id: viewModelType
        StandInViewModel { }
    }
    Component {
        id: mainViewType
        DeptSurveyView {
            width: 1200
            height: 800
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
        id: galleryType
        DeptSurveyImgDetailView {
            width: 600
            height: 600
        }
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
        viewModel.fillImages(n, function (i) { return "qrc:/ui/images/Empty.png" },
                             function (i) { return "qrc:/ui/images/Empty.png" })
    }

    function test_nodeTypeChoosesTheForm() {
        var view = createTemporaryObject(mainViewType, testCase)
        var dept = child(view, "deptSurveyForm")
        var unit = child(view, "unitSurveyForm")
        verify(dept.visible)
        verify(!unit.visible)
        viewModel.orgNodeType = 6
        verify(!dept.visible)
        verify(unit.visible)
        viewModel.orgNodeType = 1
        verify(!dept.visible)
        verify(unit.visible)
        viewModel.orgNodeType = 3
        verify(dept.visible)
        verify(!unit.visible)
    }

    function test_galleryButtonsCallTheViewModel() {
        var view = createTemporaryObject(mainViewType, testCase)
        var edit = child(view, "editImagesButton")
        var upload = child(view, "uploadImagesButton")
        viewModel.orgModelEditor = true
        viewModel.orgNodeType = 1
        verify(!edit.enabled)
        viewModel.orgNodeType = 3
        verify(edit.enabled)
        verify(upload.enabled)
        mouseClick(edit)
        mouseClick(upload)
        compare(viewModel.calls, ["editImgClicked", "onViewUpLoadClick"])
        viewModel.orgModelEditor = false
        verify(!edit.enabled)
        verify(!upload.enabled)
    }

    function test_emptyGalleryShowsThePlaceholderAndNoArrows() {
        var gallery = createTemporaryObject(galleryType, testCase, { model: viewModel.img_list })
        compare(String(child(gallery, "bigImage").source), "qrc:/ui/images/Empty.png")
        verify(!child(gallery, "leftArrow").visible)
        verify(!child(gallery, "rightArrow").visible)
    }

    function test_arrowsMoveWithinBounds() {
        viewModel.fillImages(3, function (i) { return "qrc:/ui/images/edit.png?" + i },
                             function (i) { return "qrc:/ui/images/edit.png" })
        var gallery = createTemporaryObject(galleryType, testCase, { model: viewModel.img_list })
        var left = child(gallery, "leftArrow")
        var right = child(gallery, "rightArrow")
        var big = child(gallery, "bigImage")
        compare(gallery.selImgIndex, 0)
        compare(String(big.source), "qrc:/ui/images/edit.png?0")
        verify(!left.visible)
        verify(right.visible)
        mousePress(right)
        mouseRelease(right)
        compare(gallery.selImgIndex, 1)
        compare(String(big.source), "qrc:/ui/images/edit.png?1")
        verify(left.visible)
        mousePress(right)
        mouseRelease(right)
        compare(gallery.selImgIndex, 2)
        verify(!right.visible)
        mousePress(left)
        mouseRelease(left)
        compare(gallery.selImgIndex, 1)
    }

    function test_countChangeStartsAtTheFirstPicture() {
        fill(3)
        var gallery = createTemporaryObject(galleryType, testCase, { model: viewModel.img_list })
        gallery.selImgIndex = 2
        fill(2)
        tryCompare(gallery, "selImgIndex", 0)
        fill(0)
        tryCompare(child(gallery, "bigImage"), "source", "qrc:/ui/images/Empty.png")
    }

    function test_bigPictureIsDecodedAtShownSize() {
        fill(1)
        var gallery = createTemporaryObject(galleryType, testCase, { model: viewModel.img_list })
        var big = child(gallery, "bigImage")
        verify(big.sourceSize.width > 0 && big.sourceSize.width <= Math.ceil(big.width * Screen.devicePixelRatio))
        verify(big.sourceSize.height > 0 && big.sourceSize.height <= Math.ceil(big.height * Screen.devicePixelRatio))
    }

    function test_editWindowModes() {
        fill(2)
        var view = createTemporaryObject(editViewType, testCase)
        var gallery = child(view, "editGallery")
        var table = child(view, "imageTable")
        var mode = child(view, "modeBox")
        verify(gallery.visible)
        verify(!table.visible)
        mode.currentIndex = 1
        compare(viewModel.combox_index, 1)
        verify(!gallery.visible)
        verify(table.visible)
        mode.currentIndex = 0
        compare(viewModel.combox_index, 0)
        verify(gallery.visible)
    }

    function test_editWindowTitleAndSearch() {
        viewModel.dept_name = "当前项目：一号工程"
        var view = createTemporaryObject(editViewType, testCase)
        compare(child(view, "titleBar").title, "效果图-当前项目：一号工程")
        var search = child(view, "searchField")
        search.insert(0, "效果")
        compare(viewModel.search_text, "效果")
    }

    function test_deleteInGalleryModeNamesTheShownPicture() {
        fill(3)
        var view = createTemporaryObject(editViewType, testCase)
        var gallery = child(view, "editGallery")
        gallery.selImgIndex = 1
        mouseClick(child(view, "deleteButton"))
        compare(viewModel.imgcurrent_Id, "id2")
        compare(viewModel.calls, ["removeCheckImgClicked:0"])
    }

    function test_uploadButtonRaisesTheSignal() {
        var view = createTemporaryObject(editViewType, testCase)
        var spy = createTemporaryObject(spyType, testCase, { target: view, signalName: "upLoadClick" })
        mouseClick(child(view, "uploadButton"))
        compare(spy.count, 1)
    }

    function test_coverColumnOnlyForProjects_data() {
        return [
            { tag: "project department", nodeType: 3, coverVisible: true, nameWidth: 235 },
            { tag: "unit project", nodeType: 6, coverVisible: false, nameWidth: 315 },
        ]
    }
    function test_coverColumnOnlyForProjects(data) {
        viewModel.orgNodeType = data.nodeType
        fill(2)
        var view = createTemporaryObject(editViewType, testCase)
        var table = child(view, "imageTable")
        compare(table.getColumn(2).title, "图片名称")
        compare(table.getColumn(2).width, data.nameWidth)
        compare(table.getColumn(6).title, "设为封面")
        compare(table.getColumn(6).visible, data.coverVisible)
    }

    function test_coverRadioCallsTheViewModel() {
        viewModel.orgNodeType = 3
        fill(3)
        var view = createTemporaryObject(editViewType, testCase)
        child(view, "modeBox").currentIndex = 1
        var table = child(view, "imageTable")
        waitForRendering(table)
        var radios = []
        function walk(node) {
            if (node.objectName === "coverButton")
                radios.push(node)
            for (var i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(table)
        compare(radios.length, 3)
        radios.sort(function (a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y })
        verify(radios[0].checked)
        mouseClick(radios[2])
        compare(viewModel.calls, ["setOrgEffectCover:id3"])
    }

    function test_tableFilledAfterOpeningShowsTheNames() {
        var view = createTemporaryObject(editViewType, testCase)
        child(view, "modeBox").currentIndex = 1
        var table = child(view, "imageTable")
        waitForRendering(table)
        fill(2)
        waitForRendering(table)
        var texts = []
        function walk(node) {
            if (node.text !== undefined && typeof node.text === "string" && node.visible)
                texts.push(node.text)
            for (var i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(table)
        verify(texts.indexOf("效果图1.jpg") >= 0, texts.join(","))
        verify(texts.indexOf("效果图2.jpg") >= 0)
        verify(texts.indexOf("张工") >= 0)
    }

    function test_titleBarSignalsArePassedOn() {
        var view = createTemporaryObject(editViewType, testCase)
        var spies = {}
        var names = ["toggleMaximized", "close"]
        for (var i = 0; i < names.length; ++i)
            spies[names[i]] = createTemporaryObject(spyType, testCase, { target: view, signalName: names[i] })
        mouseClick(child(view, "maxButton"))
        mouseClick(child(view, "closeButton"))
        compare(spies.toggleMaximized.count, 1)
        compare(spies.close.count, 1)
    }

    Component {
        id: spyType
        SignalSpy { }
    }
}
