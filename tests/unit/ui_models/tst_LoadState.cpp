/*
 * Checks LoadState, the status a view shows for a loaded node. Each failure kind turns into its
 * Chinese status line and leaves the state failed, retryable, without data and not editable. Only
 * a live load for the same node counts as loaded and editable. An offline snapshot keeps data but
 * is read-only and shows its time, and a failed save leaves the node editable until the next
 * setLoaded clears the text.
 */
#include "LoadState.h"

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using VERIZIRERUV::FailureKind;
using VERIZIRERUV::StFailure;

TEST(LoadState, StatusLineTextsForEveryFailure)
{
    struct Case
    {
        StFailure failure;
        QString line;
    };
    // FailureKind::None is expected to read like NoConnection. A Refused message has its newline
    // and tab turned into single spaces, an empty one falls back to a generic text, and one of 500
    // characters is cut to 80 after the prefix.
    const Case cases[] = {
        {{FailureKind::NoConnection, 0, L""}, "加载失败：无法连接服务器"},
        {{FailureKind::None, 0, L""}, "加载失败：无法连接服务器"},
        {{FailureKind::ServerError, 500, L""}, "加载失败：服务器返回错误 (500)"},
        {{FailureKind::ServerError, 404, L""}, "加载失败：服务器返回错误 (404)"},
        {{FailureKind::LoginExpired, 0, L""}, "加载失败：登录已失效"},
        {{FailureKind::Refused, 0, L"项目不存在"}, "加载失败：项目不存在"},
        {{FailureKind::Refused, 0, L"多行\n消息\t文本"}, "加载失败：多行 消息 文本"},
        {{FailureKind::Refused, 0, L""}, "加载失败：服务器拒绝了请求"},
        {{FailureKind::Refused, 0, std::wstring(500, L'长')}, "加载失败：" + QString(80, QChar(L'长'))},
        {{FailureKind::BrokenAnswer, 0, L""}, "加载失败：服务器应答无法识别"},
        {{FailureKind::Canceled, 0, L""}, "加载失败：已取消"},
    };
    for (const Case& c : cases) {
        LoadState state;
        state.setFailed(c.failure);
        EXPECT_EQ(state.statusText(), c.line);
        EXPECT_TRUE(state.failed());
        EXPECT_TRUE(state.canRetry());
        EXPECT_FALSE(state.hasData());
        EXPECT_FALSE(state.editable());
    }
}

TEST(LoadState, OnlyLiveDataForTheSameNodeIsEditable)
{
    LoadState state;
    // setLoaded, setOffline and setFailed each emit changed once, so three emissions are expected
    // by the end.
    QSignalSpy changed(&state, &LoadState::changed);
    EXPECT_FALSE(state.isLoadedFor(L""));

    state.setLoaded(L"P1");
    EXPECT_TRUE(state.isLoadedFor(L"P1"));
    EXPECT_FALSE(state.isLoadedFor(L"P2"));
    EXPECT_TRUE(state.editable());
    EXPECT_EQ(state.statusText(), QString());

    // The time is built in local time and passed as seconds since the epoch, so the status line
    // shows it back as year-month-day hour:minute in the same zone.
    const qint64 when = QDateTime(QDate(2026, 3, 4), QTime(5, 6)).toSecsSinceEpoch();
    state.setOffline(L"P1", when);
    EXPECT_FALSE(state.isLoadedFor(L"P1"));
    EXPECT_FALSE(state.editable());
    EXPECT_TRUE(state.hasData());
    EXPECT_EQ(state.statusText(), "离线数据，更新于 2026-03-04 05:06");

    state.setFailed({FailureKind::NoConnection, 0, L""});
    EXPECT_FALSE(state.isLoadedFor(L"P1"));
    EXPECT_EQ(changed.count(), 3);
}

TEST(LoadState, AFailedSaveKeepsTheDataEditableUntilTheNextLoad)
{
    LoadState state;
    state.setLoaded(L"P1");
    state.setSaveFailed({FailureKind::ServerError, 500, L""});
    EXPECT_TRUE(state.isLoadedFor(L"P1"));
    EXPECT_EQ(state.statusText(), "保存失败：服务器返回错误 (500)");
    state.setLoaded(L"P1");
    EXPECT_EQ(state.statusText(), QString());
}

}  // namespace
