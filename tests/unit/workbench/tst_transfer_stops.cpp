// Workbench transfers against a server that stalls in the middle: the progress dialog's
// "取消" and a quitting application end them at once, with nothing left at the target.
#include "WorkbenchTestSupport.h"

#include "Watchdog.h"

#include "basecore/BaseCoreData.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basepackage/VelFileUploadMgr.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <httplib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

using namespace BASECORE;

namespace {

// A file store that, for the key "00ff", sends the headers of a large file and its first bytes
// and then sends nothing more, and that sits on every upload without answering, as a slow or
// stuck server does; both until it is destroyed. The key "0100" is answered whole. When a
// transfer has reached the stall, atStall runs on the UI thread.
class StallingFileServer
{
public:
    static constexpr const char* kWhole = "all of it";

    StallingFileServer()
    {
        m_server.Get("/rs/files/00ff", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(std::size_t(64) << 20, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("first bytes", 11);
                                         stall();
                                         return false;
                                     });
        });
        m_server.Get("/rs/files/0100", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kWhole, "application/octet-stream");
        });
        m_server.Post("/rs/files", [this](const httplib::Request&, httplib::Response& res) {
            stall();
            res.status = 503;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~StallingFileServer()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_cv.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

    std::function<void()> atStall;

private:
    void stall()
    {
        // Through an object of the server's own: a call still pending when it goes is dropped.
        QMetaObject::invokeMethod(
            &m_uiSide,
            [this] {
                if (atStall)
                    atStall();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_released; });
    }

    QObject m_uiSide;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
};

// What the log got since it was made.
class LogTail
{
public:
    LogTail() : m_path(QString::fromStdWString(BASETOOLS::CLogMsg::GetLogFilePath())), m_from(QFile(m_path).size()) {}
    QString Text() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_from))
            return {};
        return QString::fromUtf8(file.readAll());
    }

private:
    QString m_path;
    qint64 m_from;
};

// Runs call from the application's own loop, as the workbench runs everything, and returns
// when the loop is over: the call ends it, or a quit asked for during the call does. Running
// the loop to its end also clears the quit for the cases after this one.
void runInApplicationLoop(const std::function<void()>& call)
{
    QTimer::singleShot(0, qApp, [call] {
        call();
        QCoreApplication::exit(0);
    });
    QApplication::exec();
}

QProgressDialog* modalProgress()
{
    return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
}

// A click as Qt delivers it to a widget, past the window system's own modality check.
void pressAndRelease(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void clickCancel()
{
    QProgressDialog* dialog = modalProgress();
    ASSERT_NE(dialog, nullptr) << "no modal progress dialog during the transfer";
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("取消") && button->isVisible()) {
            button->click();
            return;
        }
    }
    FAIL() << "the progress dialog has no visible 取消";
}

TEST(TransferStops, CancelAndQuitEndATransferThatStalls)
{
    enum class Kind { Download, Upload };
    enum class When { AtStall, BeforeTheCall };
    struct Case
    {
        const char* what;
        Kind kind;
        When when;
        bool cancelResponder;  // the progress-cancel responder answers instead of the button
        std::function<void()> stop;
        const char* logged;
    };
    const auto quit = [] { QCoreApplication::quit(); };
    const auto exitWith3 = [] { QCoreApplication::exit(3); };
    const Case cases[] = {
        {"download, 取消 clicked", Kind::Download, When::AtStall, false, clickCancel, "download of 00ff cancelled"},
        {"download, the responder cancels", Kind::Download, When::AtStall, true, {}, "download of 00ff cancelled"},
        {"download, quit while it stalls", Kind::Download, When::AtStall, false, quit,
         "download of 00ff stopped, the application is quitting"},
        {"download, exit asked for while it stalls", Kind::Download, When::AtStall, false, exitWith3,
         "download of 00ff stopped, the application is quitting"},
        {"download, quit posted before the call", Kind::Download, When::BeforeTheCall, false, quit,
         "download of 00ff stopped, the application is quitting"},
        {"upload, 取消 clicked", Kind::Upload, When::AtStall, false, clickCancel, "picture.png cancelled"},
        {"upload, quit while the server sits on it", Kind::Upload, When::AtStall, false, quit,
         "picture.png stopped, the application is quitting"},
    };
    // Far below the transfer's own 60 s timeout, so that a transfer that was not stopped fails
    // here rather than passing by timing out.
    faulttest::Watchdog watchdog(std::chrono::seconds(20));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StallingFileServer files;
        wbtest::StartedWorkbench wb(files.address());
        ASSERT_TRUE(wb.started);
        auto* download = FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
        auto* upload = FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
        const QString folder = wb.root.filePath(QStringLiteral("downloads"));
        const QString target = folder + QStringLiteral("/stalled.bin");
        const QString source = wb.root.filePath(QStringLiteral("picture.png"));
        {
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("a picture");
        }
        const std::wstring shownText = c.kind == Kind::Download ? L"正在下载文件..." : L"正在上传文件...";

        // Another window: while the call waits, clicks on it must not start anything, neither
        // while the dialog shows nor once a cancel has hidden it.
        QPushButton other(QStringLiteral("其他"));
        other.setAttribute(Qt::WA_QuitOnClose, false);
        other.show();
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });

        bool stalled = false;
        QString labelAtStall;
        files.atStall = [&] {
            stalled = true;
            if (QProgressDialog* dialog = modalProgress())
                labelAtStall = dialog->labelText();
            pressAndRelease(&other);
            if (c.when == When::AtStall && c.stop)
                c.stop();
            pressAndRelease(&other);
        };
        BASEUI::ProgressCancelResponder previous;
        if (c.cancelResponder) {
            previous = BASEUI::SetProgressCancelResponder(
                [&](const BASEUI::DialogRecord& shown) { return stalled && shown.text == shownText; });
        }
        BASEUI::ClearDialogRecords();
        const LogTail log;

        bool result = true;
        BASEPACKAGE::StFileUploadRequest request;
        request.localPath = source.toStdWString();
        watchdog.arm(c.what);
        runInApplicationLoop([&] {
            if (c.when == When::BeforeTheCall)
                QTimer::singleShot(0, qApp, c.stop);
            result = c.kind == Kind::Download
                         ? download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, L"00ff", target.toStdWString(), 0)
                         : upload->UploadFile(request);
        });
        watchdog.disarm();
        files.atStall = {};
        if (c.cancelResponder)
            BASEUI::SetProgressCancelResponder(std::move(previous));

        EXPECT_FALSE(result);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << "something was written beside the target";
        if (c.kind == Kind::Upload)
            EXPECT_TRUE(request.fileKey.empty());
        // The page asks whether a person ended the download, to end the rest of its load too.
        if (c.kind == Kind::Download)
            EXPECT_EQ(download->LastDownloadCanceled(), QString::fromUtf8(c.logged).contains(QStringLiteral("cancelled")));
        EXPECT_TRUE(log.Text().contains(QString::fromUtf8(c.logged))) << log.Text().toStdString();
        if (c.when == When::AtStall) {
            EXPECT_TRUE(stalled);
            EXPECT_EQ(labelAtStall, QString::fromStdWString(shownText)) << "the transfer's dialog was not modal";
        }
        // Only a cancel is recorded as one; the dialog is gone either way.
        int canceled = 0;
        for (const BASEUI::DialogRecord& r : BASEUI::GetDialogRecords()) {
            if (r.kind == BASEUI::DialogKind::ProgressCanceled) {
                ++canceled;
                EXPECT_EQ(r.text, shownText);
            }
        }
        EXPECT_EQ(canceled, QString::fromUtf8(c.logged).contains(QStringLiteral("cancelled")) ? 1 : 0);
        EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(otherClicks, 0) << "input reached another window during the wait";
        pressAndRelease(&other);
        EXPECT_EQ(otherClicks, 1) << "the click does not reach the window at all";
    }

    // Nothing of a stop or a quit stays behind: the next transfer runs to its end.
    StallingFileServer files;
    wbtest::StartedWorkbench wb(files.address());
    ASSERT_TRUE(wb.started);
    auto* download = FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
    const QString target = wb.root.filePath(QStringLiteral("whole.bin"));
    bool result = false;
    watchdog.arm("a whole download after the stops");
    runInApplicationLoop([&] {
        result = download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, L"0100", target.toStdWString(), 0);
    });
    watchdog.disarm();
    EXPECT_TRUE(result);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(StallingFileServer::kWhole));
}

}  // namespace
