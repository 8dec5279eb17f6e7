// The full-size viewer opened from the galleries: keys, zoom around the cursor, the decoded size,
// and saving a copy of the shown original.

#include "PageTestSupport.h"

#include "DeptSurveyImgViewer.h"
#include "DeptSurveyViewModel.h"

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace pagetest;

namespace {

class ImageViewer : public PageFixture
{
protected:
    ImageViewer()
    {
        mgr.depts[L"P1"] = StDeptDetailData();
        vm = std::make_unique<DeptSurveyViewModel>();
    }
    // Hands back previousPaths, the responder that was in place before a test installed its own;
    // in tests that install none it is still default-constructed.
    ~ImageViewer() override { BASEUI::SetPathDialogResponder(previousPaths); }

    // Selects P1 in the fake left pane as a type 3 node and waits for the page to settle, so the
    // gallery list is filled before any viewer is opened.
    void selectProject()
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{L"P1", L"一号项目", 3});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }

    // Opens the viewer on the given row of the main gallery and returns the newest
    // DeptSurveyImgViewer child of the view model. It returns null when none was made, which is
    // the case when openImageViewer is handed a list that is not one of its own. Using last()
    // picks the one just opened even if an earlier viewer is still a child.
    DeptSurveyImgViewer* open(int index)
    {
        vm->openImageViewer(vm->imgList(), index);
        const auto viewers = vm->findChildren<DeptSurveyImgViewer*>();
        return viewers.isEmpty() ? nullptr : viewers.last();
    }
    // Null when either the viewer or its QQuickView is missing, so callers can ASSERT_NE on the
    // result instead of dereferencing.
    static QQuickItem* rootOf(DeptSurveyImgViewer* viewer)
    {
        return viewer && viewer->view() ? viewer->view()->rootObject() : nullptr;
    }
    static QQuickItem* picture(QQuickItem* root) { return root->findChild<QQuickItem*>(QStringLiteral("viewerImage")); }

    // Runs the event loop (bounded) until the picture is loaded at a size that satisfies done.
    static bool waitForDecoded(QQuickItem* image, const std::function<bool(QSizeF)>& done)
    {
        // qWaitFor polls the lambda while processing events and gives up after 10000 ms. A status
        // of 1 is Image.Ready in Qt Quick, and the implicit size read here is the size the picture
        // was actually decoded at, which done then judges.
        return QTest::qWaitFor(
            [&] {
                constexpr int kReady = 1;
                return image->property("status").toInt() == kReady &&
                       done(QSizeF(image->implicitWidth(), image->implicitHeight()));
            },
            10000);
    }

    // The picture pixel shown at canvas point p.
    static QPointF pictureAt(QQuickItem* root, QPointF p)
    {
        // Inverts the viewer's mapping canvas = pan + zoom * picture. For example, with zoom 2,
        // panX 100 and canvas x 300, the picture x is (300 - 100) / 2 = 100.
        const qreal zoom = root->property("zoom").toReal();
        return QPointF((p.x() - root->property("panX").toReal()) / zoom, (p.y() - root->property("panY").toReal()) / zoom);
    }

    std::unique_ptr<DeptSurveyViewModel> vm;
    // Set by a test's SetPathDialogResponder call and put back by the destructor, so one test's
    // responder never leaks into the next.
    BASEUI::PathDialogResponder previousPaths;
};

TEST_F(ImageViewer, KeysMoveThroughTheNodesPicturesAndEscapeCloses)
{
    mgr.addImages(L"P1", 3, true, 64, 48);
    selectProject();
    ASSERT_EQ(vm->imgList()->size(), 3);

    // A QPointer reads null once the viewer is deleted, which the Escape check at the end relies
    // on.
    QPointer<DeptSurveyImgViewer> viewer = open(1);
    QQuickItem* root = rootOf(viewer);
    ASSERT_NE(root, nullptr);
    QQuickView* window = viewer->view();
    EXPECT_TRUE(window->flags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(root->property("currentIndex").toInt(), 1);
    // The root needs active focus for the key clicks below to reach its handlers.
    EXPECT_TRUE(root->hasActiveFocus());

    struct Step
    {
        Qt::Key key;
        int index;
    };
    // Starting at 1, Right reaches 2 and a second Right stays there: the index clamps at the last
    // picture and does not wrap. Two Lefts go down to 0, and a third stays at 0. Each step also
    // checks that the shown source is that row's imgPath.
    for (const Step& step : {Step{Qt::Key_Right, 2}, Step{Qt::Key_Right, 2}, Step{Qt::Key_Left, 1},
                             Step{Qt::Key_Left, 0}, Step{Qt::Key_Left, 0}}) {
        QTest::keyClick(window, step.key);
        EXPECT_EQ(root->property("currentIndex").toInt(), step.index);
        const auto* item = qobject_cast<DeptSurveyImgModel*>(vm->imgList()->at(step.index).value<QObject*>());
        EXPECT_EQ(root->property("source").toUrl(), item->imgPath());
    }

    QTest::keyPress(window, Qt::Key_Escape);  // the window is gone before a release could reach it
    // Flushing posted DeferredDelete events runs any pending deleteLater, so the QPointer can only
    // be null here if Escape really deleted the viewer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

TEST_F(ImageViewer, OpensFromTheEditWindowAboveIt)
{
    mgr.addImages(L"P1", 2, true, 64, 48);
    selectProject();
    bool checked = false;
    // The callback runs once the edit window is filled; editImgClicked below is what opens that
    // window. On failure it closes the active modal widget so the test does not stay inside it.
    pagetest::whenEditWindowFilled(
        [&] {
            QWidget* dialog = vm->editWindow();
            QQuickItem* edit = vm->editView() ? vm->editView()->rootObject() : nullptr;
            if (!dialog || !edit) {
                ADD_FAILURE() << "no edit window";
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            // What a double-click on the second row does.
            QMetaObject::invokeMethod(edit, "openViewer", Q_ARG(QVariant, 1));
            const auto viewers = vm->findChildren<DeptSurveyImgViewer*>();
            EXPECT_EQ(viewers.size(), 1);
            if (!viewers.isEmpty()) {
                checked = true;
                QQuickItem* root = rootOf(viewers.front());
                ASSERT_NE(root, nullptr);
                // A viewer opened from the edit window shows the edit list (imgEditList), not the
                // main gallery. Its window is transient for the edit dialog and application-modal,
                // so it stays above that dialog.
                EXPECT_EQ(root->property("images").value<QObject*>(), vm->imgEditList());
                EXPECT_EQ(root->property("currentIndex").toInt(), 1);
                EXPECT_EQ(viewers.front()->view()->transientParent(), dialog->windowHandle());
                EXPECT_EQ(viewers.front()->view()->modality(), Qt::ApplicationModal);
                viewers.front()->close();
            }
            QMetaObject::invokeMethod(edit, "close");
        });
    vm->editImgClicked();
    pagetest::settle(vm.get());
    EXPECT_TRUE(checked);
}

TEST_F(ImageViewer, OnlyTheViewModelsOwnListsAreShown)
{
    mgr.addImages(L"P1", 1, true, 64, 48);
    selectProject();
    // A bare QObject is none of the view model's lists, so openImageViewer must create no viewer
    // for it.
    QObject other;  // not one of its lists
    vm->openImageViewer(&other, 0);
    EXPECT_TRUE(vm->findChildren<DeptSurveyImgViewer*>().isEmpty());
}

TEST_F(ImageViewer, LargePictureIsDecodedAtTheWindowSizeUntilZoomedAndZoomKeepsThePointUnderTheCursor)
{
    // At 4000x3000 the picture is far larger than the canvas, so the fitted view should decode it
    // smaller than its natural size.
    mgr.addImages(L"P1", 1, true, 4000, 3000);
    selectProject();
    QPointer<DeptSurveyImgViewer> viewer = open(0);
    QQuickItem* root = rootOf(viewer);
    ASSERT_NE(root, nullptr);
    QQuickView* window = viewer->view();
    QQuickItem* image = picture(root);
    ASSERT_NE(image, nullptr);
    auto* canvas = root->findChild<QQuickItem*>(QStringLiteral("viewerCanvas"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(root->property("natural").toSizeF(), QSizeF(4000, 3000));

    // Decoded sizes are in device pixels, so the canvas size is scaled by devicePixelRatio. ceil
    // plus one pixel allows for rounding of the fitted size, and width > 0 rejects the empty size
    // seen before any decode.
    const qreal ratio = window->devicePixelRatio();
    auto heldAtWindowSize = [&](QSizeF decoded) {
        return decoded.width() * 1.0 <= std::ceil(canvas->width() * ratio) + 1 &&
               decoded.height() <= std::ceil(canvas->height() * ratio) + 1 && decoded.width() > 0;
    };
    EXPECT_TRUE(waitForDecoded(image, heldAtWindowSize))
        << "decoded " << image->implicitWidth() << "x" << image->implicitHeight() << ", canvas " << canvas->width()
        << "x" << canvas->height();

    // Wheel up at a point of the canvas: the picture pixel under it stays under it.
    const QPointF cursor(canvas->width() * 0.3, canvas->height() * 0.6);
    const QPointF before = pictureAt(root, cursor);
    // Wheel events go to the window in scene coordinates. Each carries an angleDelta of 120, which
    // is one standard notch, so three notches are sent.
    const QPointF inWindow = canvas->mapToScene(cursor);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(inWindow, window->mapToGlobal(inWindow.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
    }
    const qreal zoomed = root->property("zoom").toReal();
    // After zooming in past fitZoom, the picture point under the cursor must move by less than
    // half a picture pixel on either axis.
    EXPECT_GT(zoomed, root->property("fitZoom").toReal());
    const QPointF after = pictureAt(root, cursor);
    EXPECT_NEAR(after.x(), before.x(), 0.5);
    EXPECT_NEAR(after.y(), before.y(), 0.5);

    // Zoomed in, the picture is decoded at its own size.
    EXPECT_TRUE(waitForDecoded(image, [](QSizeF decoded) { return decoded == QSizeF(4000, 3000); }))
        << "decoded " << image->implicitWidth() << "x" << image->implicitHeight();

    // Back to fit: held at the window's size again.
    QTest::keyClick(window, Qt::Key_0);
    // Key 0 returns to the fitted zoom, and the decode drops back to about the window's size.
    EXPECT_TRUE(root->property("fitted").toBool());
    EXPECT_TRUE(waitForDecoded(image, heldAtWindowSize));
    viewer->close();
}

TEST_F(ImageViewer, SaveAsProposesAPlainFileNameWhateverTheServerCallsThePicture)
{
    // Each pair is a file name as the server gives it and the name the save dialog must propose.
    // The proposal contains no path separator, and a name without separators passes unchanged.
    const std::vector<std::pair<std::wstring, std::wstring>> names{
        {L"../../.bashrc", L"_.._.bashrc"},
        {L"/etc/cron.d/job.png", L"_etc_cron.d_job.png"},
        {L"鸟瞰图.png", L"鸟瞰图.png"},
    };
    std::wstring offered;
    // Records the proposed path and cancels, so these rounds never write a file.
    previousPaths = BASEUI::SetPathDialogResponder([&](const BASEUI::DialogRecord&, std::wstring& path) {
        offered = path;
        return BASEUI::IDCANCEL;
    });
    for (const auto& [name, proposed] : names) {
        // Resets P1's image records so each round has exactly one picture, carrying the name under
        // test.
        mgr.imagesByOrg.clear();
        mgr.addImages(L"P1", 1, true, 64, 48);
        mgr.imagesByOrg[L"P1"][0].fileName = name;
        selectProject();
        offered.clear();
        QPointer<DeptSurveyImgViewer> viewer = open(0);
        QQuickItem* root = rootOf(viewer);
        ASSERT_NE(root, nullptr);
        QMetaObject::invokeMethod(root->findChild<QObject*>(QStringLiteral("saveAsButton")), "clicked");
        EXPECT_EQ(offered, proposed) << QString::fromStdWString(name).toStdString();
        viewer->close();
        // Deletes the closed viewer before the next round, so open() finds only the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ImageViewer, SaveAsWritesAByteIdenticalCopy)
{
    mgr.addImages(L"P1", 2, true, 320, 200);
    selectProject();
    // The record is copied so its fileName and fileUuid can be compared with the proposal and the
    // saved bytes.
    const StEffectImageData record = mgr.imagesByOrg[L"P1"][1];
    const QString target = root.path() + QStringLiteral("/saved/copy.png");
    QDir().mkpath(root.path() + QStringLiteral("/saved"));
    {
        // An existing file at the target shows both sides: a cancel leaves it as it is, and an OK
        // replaces it.
        QFile stale(target);  // an older file there is replaced
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old");
    }
    std::vector<std::wstring> proposals;
    bool answer = false;
    // Checks that a save-file dialog is asked for, records the proposal, redirects the path to
    // target, and answers OK or Cancel according to the answer flag.
    previousPaths = BASEUI::SetPathDialogResponder([&](const BASEUI::DialogRecord& request, std::wstring& path) {
        EXPECT_EQ(request.kind, BASEUI::DialogKind::SaveFile);
        proposals.push_back(path);
        path = target.toStdWString();
        return answer ? BASEUI::IDOK : BASEUI::IDCANCEL;
    });

    QPointer<DeptSurveyImgViewer> viewer = open(1);
    QQuickItem* root = rootOf(viewer);
    ASSERT_NE(root, nullptr);
    auto* saveAs = root->findChild<QObject*>(QStringLiteral("saveAsButton"));
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->property("text").toString(), QStringLiteral("另存为…"));

    QMetaObject::invokeMethod(saveAs, "clicked");  // cancelled: nothing written
    {
        QFile unchanged(target);
        ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
        EXPECT_EQ(unchanged.readAll(), QByteArray("old"));
    }

    answer = true;
    QMetaObject::invokeMethod(saveAs, "clicked");
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[1], record.fileName);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The saved bytes equal the server's stored bytes for this record's uuid, so what is written
    // is the original file and not the decoded picture.
    EXPECT_EQ(copy.readAll(), mgr.fileStore[record.fileUuid]);
    viewer->close();
}

}  // namespace
