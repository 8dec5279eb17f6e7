// Takes the README's pictures from the running product: a seeded overview-server on a temporary
// folder, the real workbench and plug-in in this process, driven as a person would (tree, ribbon,
// the gallery's edit button). Run through scripts/screenshots, which starts it under Xvfb; ctest
// runs it off screen (docs.screenshots) so that the tool keeps working as the page changes.
//
//   readme_screenshots OUTPUT_DIR      writes OUTPUT_DIR/overview.png and OUTPUT_DIR/edit-window.png
#include "Automation.h"
#include "E2eHarness.h"
#include "MainWindow.h"
#include "OverviewServerProcess.h"
#include "Workbench.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>

#include <cstdio>
#include <exception>

namespace {

// Width of the pictures kept in the repository: readable text, small files.
constexpr int kPictureWidth = 1280;

int loadingImages(QQuickItem* item)
{
    if (!item)
        return 0;
    int loading = item->inherits("QQuickImageBase") && item->property("status").toInt() == 2 ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        loading += loadingImages(child);
    return loading;
}

// Distinct colours in the middle of a picture; a window that failed to draw is nearly flat there.
int coloursInMiddle(const QImage& image)
{
    QSet<QRgb> colours;
    const QRect area(image.width() / 8, image.height() / 8, image.width() * 3 / 4, image.height() * 3 / 4);
    for (int y = area.top(); y < area.bottom(); y += 2) {
        for (int x = area.left(); x < area.right(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

bool save(QImage image, const QString& path)
{
    if (image.isNull())
        return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() > kPictureWidth)
        image = image.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    // Quality 0 is PNG's strongest compression; the pixels stay the same.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG", 0))
        return false;
    // What was written must read back as a drawn window: text, borders and pictures.
    const QImage written(path);
    const int colours = written.isNull() ? 0 : coloursInMiddle(written);
    if (written.size() != image.size() || image.width() < 600 || colours < 100) {
        std::fprintf(stderr, "readme_screenshots: %s looks empty (%dx%d, %d colours)\n", qPrintable(path),
                     written.width(), written.height(), colours);
        return false;
    }
    std::printf("written %s (%dx%d, %d colours)\n", qPrintable(path), image.width(), image.height(), colours);
    return true;
}

int fail(const QString& why)
{
    std::fprintf(stderr, "readme_screenshots: %s\n", qPrintable(why));
    return 1;
}

int run(const QString& outputDir)
{
    if (!QDir().mkpath(outputDir))
        return fail(QStringLiteral("cannot make %1").arg(outputDir));
    overview::testing::OverviewServerProcess server;
    e2e::Responders responders;
    e2e::RunningWorkbench wb(server);
    if (!wb.Started())
        return fail(wb.Problem());

    // The project department with the seeded renderings, opened from the tree and the ribbon.
    const QString clicked = wb.ClickTreeNode(QStringLiteral("滨江花园住宅项目部"));
    if (!clicked.isEmpty())
        return fail(clicked);
    wb.PressRibbon();
    if (!wb.Page() || !WORKBENCH::WaitForOverviewLoaded(wb.Wb(), 30000))
        return fail(QStringLiteral("the overview page did not load"));
    if (!save(WORKBENCH::GrabWindow(wb.Wb().Window()), QDir(outputDir).filePath(QStringLiteral("overview.png"))))
        return fail(QStringLiteral("cannot write overview.png"));

    bool saved = false;
    const QString problem = wb.WithEditWindow([&](QQuickView* edit) {
        e2e::WaitUntil([edit] { return loadingImages(edit->contentItem()) == 0; }, 30000);
        e2e::WaitUntil([] { return false; }, 300);  // one more round of layout and painting
        QWidget* dialog = QApplication::activeModalWidget();
        saved = dialog && save(WORKBENCH::GrabWindow(dialog), QDir(outputDir).filePath(QStringLiteral("edit-window.png")));
    });
    if (!problem.isEmpty())
        return fail(problem);
    if (!saved)
        return fail(QStringLiteral("cannot write edit-window.png"));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WORKBENCH::ChooseQuickRenderer();
    if (argc != 2) {
        std::fprintf(stderr, "usage: readme_screenshots OUTPUT_DIR\n");
        return 2;
    }
    try {
        return run(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}
