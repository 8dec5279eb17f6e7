// Loads every QML file of the module with stand-ins for its C++ objects, and renders the main scenes
// into PNG files for a person to look at.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QLinearGradient>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <tuple>

#include "qmlwarnings.h"
#include "standins/standincollection.h"

namespace {

// Prefix that load() puts before each file name; qmlFiles() lists the same folder through the ":/"
// form of the resource path.
const QString kQmlRoot = QStringLiteral("qrc:/commands/DeptSurvey/UI/Qml/");

// A scene: one engine, the view-model stand-in published as "viewModel" and "theModel", one window.
struct Scene
{
    // Declared before window, so window is destroyed first, while the engine it was built on still
    // exists.
    QQmlEngine engine;
    // Parented to the engine once created, so the engine deletes it; it stays null when the QML
    // file fails to build, with the reason left in error.
    QObject *viewModel = nullptr;
    std::unique_ptr<QQuickView> window;
    QObject *root = nullptr;
    QString error;

    // On failure the constructor returns early, leaving error set and no context properties, which
    // is why every test checks viewModel right after construction.
    Scene()
    {
        // STANDIN_DIR is a string macro joined to the file name at compile time.
        QQmlComponent standIn(&engine, QUrl::fromLocalFile(QStringLiteral(STANDIN_DIR "/StandInViewModel.qml")));
        viewModel = standIn.create();
        if (!viewModel) {
            error = standIn.errorString();
            return;
        }
        viewModel->setParent(&engine);
        // Both names refer to the same object, so QML that uses either one resolves.
        engine.rootContext()->setContextProperty(QStringLiteral("viewModel"), viewModel);
        engine.rootContext()->setContextProperty(QStringLiteral("theModel"), viewModel);
    }

    // Loads the file the way the module's windows do: a QQuickView that sizes the root item to itself.
    // A pop-up root (a tool tip) goes into an empty item of its own.
    bool load(const QString &file, const QSize &size)
    {
        // The object is created before any window exists, so its first bindings run while it has
        // no window.
        QQmlComponent component(&engine, QUrl(kQmlRoot + file));
        QObject *object = component.create();
        if (!object) {
            error = component.errorString();
            return false;
        }
        root = object;
        // The view is built on this scene's engine, so the loaded files see the context properties
        // set in the constructor.
        window = std::make_unique<QQuickView>(&engine, nullptr);
        window->setResizeMode(QQuickView::SizeRootObjectToView);
        window->resize(size);
        // An Item root becomes the view's content together with its component. Any other root,
        // such as a pop-up, is hung under an empty QQuickItem through both its QObject parent and
        // its QML "parent" property, then made visible so that it draws.
        if (qobject_cast<QQuickItem *>(object)) {
            window->setContent(component.url(), &component, object);
        } else {
            auto *holder = new QQuickItem;
            window->setContent(QUrl(), nullptr, holder);
            object->setParent(holder);
            object->setProperty("parent", QVariant::fromValue(holder));
            object->setProperty("visible", true);
        }
        window->show();
        // Waits up to 10 s for exposure, processing events in 50 ms slices; load still returns
        // true when the deadline passes, so only a failed create gives false.
        QDeadlineTimer deadline(10000);
        while (!window->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return true;
    }

    // Renders once, lets pictures finish loading (bounded), and renders the final frame.
    QImage render()
    {
        // Without a successful load there is no window, and the caller gets a null QImage, which
        // the tests assert against.
        if (!window)
            return {};
        // This first grab forces a frame so image items start loading; its result is discarded.
        window->grabWindow();
        QDeadlineTimer deadline(10000);
        // Polls for at most 10 s while any image item reports loading, then runs one more event
        // pass so finished images reach the final frame.
        while (!deadline.hasExpired() && loadingImages() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    // Walks the visual tree: delegates of views are items there without being QObject children.
    static int loadingImages(QQuickItem *item)
    {
        // Status 2 is Image.Loading in Qt Quick; the count covers this item and, through
        // recursion, every item beneath it.
        int loading = item->inherits("QQuickImageBase") && item->property("status").toInt() == 2 ? 1 : 0;
        const auto children = item->childItems();
        for (QQuickItem *child : children)
            loading += loadingImages(child);
        return loading;
    }

    // Starts from the view's contentItem, so items under a pop-up holder are counted too; it needs
    // a window, which render() checks before calling.
    int loadingImages() const { return loadingImages(window->contentItem()); }

    QObject *find(const QString &objectName) const
    {
        // Recursive search by objectName among the QObject children of the loaded root, null
        // before a load; the tests call through the result without checking it, so each name they
        // ask for must exist.
        return root ? root->findChild<QObject *>(objectName) : nullptr;
    }
};

QStringList qmlFiles()
{
    // Bare file names of plain .qml files directly in the folder, which load() later joins to
    // kQmlRoot.
    QStringList files = QDir(QStringLiteral(":/commands/DeptSurvey/UI/Qml")).entryList({QStringLiteral("*.qml")}, QDir::Files);
    // A singleton is only ever created by the engine, never as a component of its own.
    files.removeAll(QStringLiteral("UxStyle.qml"));
    // Styles live only inside the control they style; the tables load them.
    files = files.filter(QRegularExpression(QStringLiteral("^(?!.*Style\\.qml$)")));
    return files;
}

// Pictures for the galleries: a few plain drawings written to a temporary folder.
class Pictures
{
public:
    // Draws five 1600 × 1000 pictures, each with a gradient in its own colour, two light blocks
    // and a 5 × 4 grid of dark windows shifted by the index. Picture 2's first block, for example,
    // starts at x = 300 + 2 × 40 = 380. The files live in a QTemporaryDir that is removed with
    // this object, so a Pictures must outlive every render that loads its URLs.
    Pictures()
    {
        const QColor colours[] = {QColor("#6a8caf"), QColor("#a3b86c"), QColor("#d9a05b"), QColor("#9b6fb0"), QColor("#4fa3a5")};
        for (int i = 0; i < 5; ++i) {
            QImage image(1600, 1000, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient sky(0, 0, 0, 1000);
            sky.setColorAt(0, colours[i].lighter(160));
            sky.setColorAt(1, colours[i]);
            painter.fillRect(image.rect(), sky);
            // This light colour is the one the Viewer test measures with share().
            painter.setBrush(QColor("#f4f1ea"));
            painter.setPen(Qt::NoPen);
            painter.drawRect(300 + i * 40, 350, 500, 500);
            painter.drawRect(900, 250 - i * 20, 350, 600);
            painter.setBrush(QColor("#3d4b5c"));
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 4; ++col)
                    painter.drawRect(340 + i * 40 + col * 110, 390 + row * 90, 60, 50);
            painter.end();
            // Files are named picture0.png through picture4.png.
            const QString path = m_dir.filePath(QStringLiteral("picture%1.png").arg(i));
            image.save(path);
            m_urls.append(QUrl::fromLocalFile(path));
        }
    }
    QVariantList urls() const
    {
        // Each QUrl is wrapped in a QVariant so the list converts into a JS array of URLs.
        QVariantList list;
        for (const QUrl &url : m_urls)
            list.append(url);
        return list;
    }

private:
    QTemporaryDir m_dir;
    QList<QUrl> m_urls;
};

// Hands the view model a JS function that maps any index onto the five pictures cyclically, so
// index 7 gives urls[7 % 5], which is picture2.
void fillImages(QObject *viewModel, const Pictures &pictures, int count)
{
    // Values must belong to the engine that owns viewModel; qjsEngine finds that engine, so
    // viewModel has to have been created by a QML engine.
    QJSEngine *js = qjsEngine(viewModel);
    const QVariantList urls = pictures.urls();
    QJSValue list = js->toScriptValue(urls);
    // Calling this outer function with the list returns a closure that keeps the list, so the C++
    // side never has to build a callable itself.
    QJSValue pick = js->evaluate(QStringLiteral("(function (urls) { return function (i) { return urls[i % urls.length] } })"));
    QJSValue pathOf = pick.call({list});
    // The call goes through the meta-object by name, so it needs a QML function called fillImages
    // taking three variant arguments; the same picker serves as both of the last two arguments.
    QMetaObject::invokeMethod(viewModel, "fillImages", Q_ARG(QVariant, count),
                              Q_ARG(QVariant, QVariant::fromValue(pathOf)), Q_ARG(QVariant, QVariant::fromValue(pathOf)));
}

// setProperty with a name the object lacks adds a dynamic property instead of failing, so a
// renamed form property does not stop this fill.
void fillDeptForm(QObject *form)
{
    const QList<QPair<const char *, QVariant>> values = {
        {"proj_Name", QStringLiteral("城东安置房建设项目")}, {"proj_Manager", QStringLiteral("王建国")},
        {"phone_Number", QStringLiteral("13812345678")}, {"proj_BeginData", QStringLiteral("2024-03-01")},
        {"proj_EndData", QStringLiteral("2026-06-30")}, {"_address", QStringLiteral("广东省-深圳市-南山区")},
        {"building_Surface", QStringLiteral("52300.00")}, {"_meleage", QStringLiteral("K12+300")},
        {"contract_Type_Int", 2}, {"_status", 1}, {"building_Company", QStringLiteral("深圳市城东建设投资有限公司")},
        {"design_Company", QStringLiteral("华南建筑设计研究院")}, {"construction_Company", QStringLiteral("中建某局第三工程有限公司")},
        {"proj_Type", 1}, {"proj_Attribute", 2}, {"pro_total", QStringLiteral("86,500.00")}, {"pro_taxCategory", 1},
        {"_remark", QStringLiteral("一期工程")}};
    for (const auto &value : values)
        form->setProperty(value.first, value.second);
}

// Same pattern as fillDeptForm, using the unit form's property names; every value here is a
// string.
void fillUnitForm(QObject *form)
{
    const QList<QPair<const char *, QVariant>> values = {
        {"projectNo", QStringLiteral("GC-2024-017")}, {"contractNo", QStringLiteral("HT-0912")},
        {"projectName", QStringLiteral("1号住宅楼")}, {"compilinger", QStringLiteral("李明")},
        {"editDate", QStringLiteral("2024-02-29")}, {"engineeringCost", QStringLiteral("12,800,000.00")},
        {"capitalization", QStringLiteral("壹仟贰佰捌拾万元整")}, {"target", QStringLiteral("2560.00")},
        {"profesType", QStringLiteral("1")}, {"structureType", QStringLiteral("6")}, {"basicsType", QStringLiteral("5")},
        {"buildArea", QStringLiteral("5000.00")}, {"floors", QStringLiteral("18")},
        {"projBeginData", QStringLiteral("2024-03-01")}, {"projEndData", QStringLiteral("2025-12-31")}};
    for (const auto &value : values)
        form->setProperty(value.first, value.second);
}

// mkpath also succeeds when the folder already exists; the image format follows the suffix of
// name.
void save(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    image.save(QStringLiteral(SCREENSHOT_DIR "/") + name);
}

// The share of pixels of one colour: enough to tell that a part of the scene was drawn.
double share(const QImage &image, QRgb colour)
{
    // Only the low 24 bits are compared, so alpha is ignored. The result is a fraction from 0 to
    // 1: in a 1200 × 800 image, 9600 matching pixels give 0.01.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 hits = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            hits += (line[x] & 0xffffff) == (colour & 0xffffff);
    }
    return double(hits) / (double(img.width()) * img.height());
}

// Pixels that are clearly red (antialiased text keeps few pure ones).
int reddish(const QImage &image)
{
    // A pixel such as (230, 40, 40) counts, while a pinkish (230, 120, 120) does not, which leaves
    // out the light edges of antialiased text.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int hits = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            hits += qRed(line[x]) > 200 && qGreen(line[x]) < 90 && qBlue(line[x]) < 90;
    }
    return hits;
}

} // namespace

// Each file gets a fresh Scene and engine, so nothing carries over from the previous file.
// Requiring at least 30 files makes an empty or wrong resource listing fail the test instead of
// passing with nothing checked.
TEST(QmlLoad, EveryFileLoadsAndRendersWithoutWarnings)
{
    const QStringList files = qmlFiles();
    ASSERT_GE(files.size(), 30);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        Scene scene;
        ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
        const bool loaded = scene.load(file, QSize(1200, 800));
        EXPECT_TRUE(loaded) << scene.error.toStdString();
        if (loaded)
            scene.render();
        // Warnings are checked after every file, so SCOPED_TRACE ties any failure to the file that
        // caused it.
        const QStringList warnings = QmlWarnings::take();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}

TEST(QmlLoad, ViewsStayQuietWithDataAndNodeChanges)
{
    Pictures pictures;
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyView.qml"), QSize(1400, 860))) << scene.error.toStdString();
    // Node type goes 3, 6, 1 and back to 3, with 2 pictures for type 6 and 5 otherwise, and a
    // render after each step so the bindings react to every change; the list is then emptied for
    // one more render.
    for (int type : {3, 6, 1, 3}) {
        scene.viewModel->setProperty("orgNodeType", type);
        fillImages(scene.viewModel, pictures, type == 6 ? 2 : 5);
        scene.render();
    }
    fillImages(scene.viewModel, pictures, 0);
    scene.render();
    const QStringList warnings = QmlWarnings::take();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST(QmlScreenshots, ProjectDepartment)
{
    Pictures pictures;
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    // Form values and the editor flag are set before load, so the view's first bindings already
    // see them; the node type and pictures come after load, as changes.
    fillDeptForm(scene.viewModel->property("deptSurveyForm").value<QObject *>());
    scene.viewModel->setProperty("orgModelEditor", true);
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyView.qml"), QSize(1400, 860))) << scene.error.toStdString();
    scene.viewModel->setProperty("orgNodeType", 3);
    fillImages(scene.viewModel, pictures, 5);
    const QImage image = scene.render();
    ASSERT_FALSE(image.isNull());
    save(image, QStringLiteral("dept-survey-project.png"));
    EXPECT_TRUE(scene.find(QStringLiteral("deptSurveyForm"))->property("visible").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("unitSurveyForm"))->property("visible").toBool());
    EXPECT_GT(share(image, qRgb(0xf2, 0xf2, 0xf2)), 0.001);  // thumbnail tiles
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

// The form is filled and then two fields are emptied, so the expected hint and disabled save
// button come from those empty fields. readOnly is turned off only after load.
TEST(QmlScreenshots, ProjectFormBeingEdited)
{
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    QObject *form = scene.viewModel->property("deptSurveyForm").value<QObject *>();
    fillDeptForm(form);
    form->setProperty("proj_Name", QString());
    form->setProperty("_address", QString());
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyView.qml"), QSize(1400, 860))) << scene.error.toStdString();
    scene.viewModel->setProperty("orgNodeType", 3);
    form->setProperty("readOnly", false);
    const QImage image = scene.render();
    ASSERT_FALSE(image.isNull());
    save(image, QStringLiteral("dept-survey-project-editing.png"));
    EXPECT_TRUE(scene.find(QStringLiteral("requiredHint"))->property("visible").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("saveButton"))->property("enabled").toBool());
    // The threshold counts pixels that pass reddish() in the whole grab.
    EXPECT_GT(reddish(image), 200);  // required marks and hints in red
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

TEST(QmlScreenshots, UnitProject)
{
    Pictures pictures;
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    fillUnitForm(scene.viewModel->property("unitSurveyForm").value<QObject *>());
    scene.viewModel->setProperty("orgModelEditor", true);
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyView.qml"), QSize(1400, 860))) << scene.error.toStdString();
    scene.viewModel->setProperty("orgNodeType", 6);
    // A count of 0 leaves the picture list empty.
    fillImages(scene.viewModel, pictures, 0);
    const QImage image = scene.render();
    ASSERT_FALSE(image.isNull());
    save(image, QStringLiteral("dept-survey-unit.png"));
    EXPECT_FALSE(scene.find(QStringLiteral("deptSurveyForm"))->property("visible").toBool());
    EXPECT_TRUE(scene.find(QStringLiteral("unitSurveyForm"))->property("visible").toBool());
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

TEST(QmlScreenshots, EditWindowInBothModes)
{
    Pictures pictures;
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    // The view-model state is prepared before loading the edit window, so the window starts in its
    // gallery mode with five pictures.
    scene.viewModel->setProperty("orgNodeType", 3);
    scene.viewModel->setProperty("dept_name", QStringLiteral("当前项目：城东安置房建设项目"));
    fillImages(scene.viewModel, pictures, 5);
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyImgEditView.qml"), QSize(1000, 800))) << scene.error.toStdString();

    const QImage gallery = scene.render();
    ASSERT_FALSE(gallery.isNull());
    save(gallery, QStringLiteral("edit-window-gallery.png"));
    EXPECT_TRUE(scene.find(QStringLiteral("editGallery"))->property("visible").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("imageTable"))->property("visible").toBool());

    // Switching the combo box to index 1 is expected both to write 1 back to combox_index on the
    // view model and to swap the gallery for the table.
    scene.find(QStringLiteral("modeBox"))->setProperty("currentIndex", 1);
    const QImage table = scene.render();
    save(table, QStringLiteral("edit-window-table.png"));
    EXPECT_EQ(scene.viewModel->property("combox_index").toInt(), 1);
    EXPECT_FALSE(scene.find(QStringLiteral("editGallery"))->property("visible").toBool());
    EXPECT_TRUE(scene.find(QStringLiteral("imageTable"))->property("visible").toBool());
    EXPECT_GT(share(table, qRgb(0xf1, 0xf1, 0xf1)), 0.01);  // title bar and table header
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

TEST(QmlScreenshots, ClashDialog)
{
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyClashDialog.qml"), QSize(560, 420))) << scene.error.toStdString();
    // Names are set after load, and setChoice(1, true) ticks the second of the four, giving the
    // expected choices [false, true, false, false].
    scene.root->setProperty("names", QStringList{QStringLiteral("一号楼南立面.jpg"), QStringLiteral("鸟瞰图-夜景.png"),
                                                 QStringLiteral("沿街透视.jpg"), QStringLiteral("入口广场.jpeg")});
    QMetaObject::invokeMethod(scene.root, "setChoice", Q_ARG(QVariant, 1), Q_ARG(QVariant, true));
    const QImage image = scene.render();
    ASSERT_FALSE(image.isNull());
    save(image, QStringLiteral("clash-dialog.png"));
    EXPECT_EQ(scene.root->property("choices").toList(),
              (QVariantList{false, true, false, false}));
    EXPECT_GT(share(image, qRgb(0xf1, 0xf1, 0xf1)), 0.01);  // title bar
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

TEST(QmlScreenshots, ConflictDialog)
{
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyConflictDialog.qml"), QSize(640, 440))) << scene.error.toStdString();
    QVariantList rows;
    // The first tuple fixes the element type of the braced list; the narrow literals are read as
    // UTF-8 because they hold non-ASCII text.
    for (const auto& [label, theirs, mine] :
         {std::tuple<const char*, const char*, const char*>{"手机号码", "13911112222", "13733334444"},
          {"所在地", "北京市-市辖区-东城区", "天津市-市辖区-和平区"},
          {"备注", "", "我写的备注"}}) {
        rows << QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                            {QStringLiteral("theirs"), QString::fromUtf8(theirs)},
                            {QStringLiteral("mine"), QString::fromUtf8(mine)}};
    }
    // The third row has an empty "theirs" value, so the dialog is rendered with one side blank.
    scene.root->setProperty("rows", rows);
    // Picks the second row, giving takeTheirs [false, true, false].
    QMetaObject::invokeMethod(scene.root, "setChoice", Q_ARG(QVariant, 1), Q_ARG(QVariant, true));
    const QImage image = scene.render();
    ASSERT_FALSE(image.isNull());
    save(image, QStringLiteral("conflict-dialog.png"));
    EXPECT_EQ(scene.root->property("takeTheirs").toList(), (QVariantList{false, true, false}));
    EXPECT_GT(share(image, qRgb(0xf1, 0xf1, 0xf1)), 0.01);  // title bar
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

// A job of the project form: for a moment nothing on the page changes, then the form alone is veiled.
TEST(QmlScreenshots, BusyFormShowsNothingAtFirstThenItsVeil)
{
    Pictures pictures;
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    fillDeptForm(scene.viewModel->property("deptSurveyForm").value<QObject *>());
    scene.viewModel->setProperty("orgModelEditor", true);
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyView.qml"), QSize(1400, 860))) << scene.error.toStdString();
    scene.viewModel->setProperty("orgNodeType", 3);
    fillImages(scene.viewModel, pictures, 5);
    const QImage idle = scene.render();
    ASSERT_FALSE(idle.isNull());

    QObject *busy = scene.viewModel->property("deptBusy").value<QObject *>();
    ASSERT_NE(busy, nullptr);
    busy->setProperty("text", QStringLiteral("正在加载，请稍候…"));
    busy->setProperty("busy", true);
    EXPECT_EQ(scene.render(), idle);

    busy->setProperty("shown", true);
    const QImage veiled = scene.render();
    save(veiled, QStringLiteral("dept-survey-busy.png"));
    // The form (left half) is veiled; the gallery (right half) is drawn as before.
    const QRect formPart(0, 0, idle.width() / 2, idle.height());
    const QRect galleryPart(idle.width() / 2 + 20, 0, idle.width() / 2 - 20, idle.height());
    EXPECT_NE(veiled.copy(formPart), idle.copy(formPart));
    EXPECT_EQ(veiled.copy(galleryPart), idle.copy(galleryPart));
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

TEST(QmlScreenshots, Viewer)
{
    Pictures pictures;
    Scene scene;
    ASSERT_TRUE(scene.viewModel) << scene.error.toStdString();
    fillImages(scene.viewModel, pictures, 5);
    ASSERT_TRUE(scene.load(QStringLiteral("DeptSurveyImgViewer.qml"), QSize(1400, 860))) << scene.error.toStdString();
    // The window's side of the viewer: the pictures here are all 1600 x 1000.
    QQmlComponent backendType(&scene.engine);
    backendType.setData("import QtQuick 2.15\nQtObject {\n"
                        "  function pictureSize(url) { return Qt.size(1600, 1000) }\n"
                        "  function saveCopy(url, name) { return false }\n}\n",
                        QUrl());
    QObject *backend = backendType.create();
    ASSERT_NE(backend, nullptr) << backendType.errorString().toStdString();
    // Parented to the root, so the backend is deleted along with it.
    backend->setParent(scene.root);
    // The viewer gets the same list the view model filled, opened at the second picture, and is
    // expected to report itself fitted.
    scene.root->setProperty("images", scene.viewModel->property("img_list"));
    scene.root->setProperty("currentIndex", 1);
    scene.root->setProperty("backend", QVariant::fromValue(backend));
    const QImage image = scene.render();
    ASSERT_FALSE(image.isNull());
    save(image, QStringLiteral("viewer.png"));
    EXPECT_TRUE(scene.root->property("fitted").toBool());
    EXPECT_GT(share(image, qRgb(0xf4, 0xf1, 0xea)), 0.01);  // the drawn buildings
    EXPECT_TRUE(QmlWarnings::take().isEmpty());
}

int main(int argc, char **argv)
{
    // The application must exist before any engine or view. The test type is registered before any
    // Scene loads, and the collecting handler lets tests read warnings through take() instead of
    // ending the run.
    QGuiApplication app(argc, argv);
    qmlRegisterType<StandInCollection>("DeptSurvey.Test", 1, 0, "StandInCollection");
    QmlWarnings::installCollecting();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
