/*
 * Three dock widgets. LogPanel tails the host log on a 500 ms timer, starting at the file's size
 * when it is built and taking only whole lines. NodePropertiesPanel and ConnectionBar hold
 * pointers to managers they do not own and redraw every field in Refresh, which their signal
 * connections call.
 */
#include "Panels.h"

#include "CurProjectMgr.h"
#include "LeftPaneMgr.h"
#include "WebServiceMgr.h"

#include "basetools/BaseTools.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace WORKBENCH {

LogPanel::LogPanel(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("logPanel"));
    setReadOnly(true);
    // Older lines drop off once 2000 are held.
    setMaximumBlockCount(2000);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    m_hostLogPath = QString::fromStdWString(BASETOOLS::CLogMsg::GetLogFilePath());
    // A missing file gives size 0, so its first lines are shown once it appears.
    m_hostLogPos = QFileInfo(m_hostLogPath).size();
    connect(&m_poll, &QTimer::timeout, this, &LogPanel::PollHostLog);
    m_poll.start(500);
}

void LogPanel::AppendFunctionUse(const QString& line)
{
    appendPlainText(QStringLiteral("[功能] ") + line);
}

void LogPanel::PollHostLog()
{
    const QString path = QString::fromStdWString(BASETOOLS::CLogMsg::GetLogFilePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The panel shows what is written from now on, not the history of earlier runs.
    if (path != m_hostLogPath || m_hostLogPos < 0 || m_hostLogPos > file.size()) {
        m_hostLogPath = path;
        m_hostLogPos = file.size();
        return;
    }
    file.seek(m_hostLogPos);
    const QByteArray fresh = file.readAll();
    // Only complete lines are taken, and a partial last line is read again next time. Example:
    // fresh is "a\nb\nc", lastBreak is 3, the position grows by 4, "a" and "b" are shown and "c"
    // waits.
    const int lastBreak = fresh.lastIndexOf('\n');
    if (lastBreak < 0)
        return;
    m_hostLogPos += lastBreak + 1;
    for (const QByteArray& line : fresh.left(lastBreak).split('\n'))
        appendPlainText(QString::fromUtf8(line));
}

NodePropertiesPanel::NodePropertiesPanel(CLeftPaneMgr* leftPane, CCurProjectMgr* project, QWidget* parent)
    : QWidget(parent), m_leftPane(leftPane), m_project(project)
{
    setObjectName(QStringLiteral("nodeProperties"));
    auto* form = new QFormLayout(this);
    m_name = new QLabel(this);
    m_id = new QLabel(this);
    m_type = new QLabel(this);
    m_dept = new QLabel(this);
    m_current = new QLabel(this);
    for (QLabel* label : {m_name, m_id, m_type, m_dept, m_current})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("名称"), m_name);
    form->addRow(QStringLiteral("标识"), m_id);
    form->addRow(QStringLiteral("类型"), m_type);
    form->addRow(QStringLiteral("所属项目部"), m_dept);
    form->addRow(QStringLiteral("当前项目"), m_current);
    connect(leftPane, &CLeftPaneMgr::selectionChanged, this, &NodePropertiesPanel::Refresh);
    connect(leftPane, &CLeftPaneMgr::treeLoaded, this, &NodePropertiesPanel::Refresh);
    connect(project, &CCurProjectMgr::currentProjectChanged, this, &NodePropertiesPanel::Refresh);
    Refresh();
}

void NodePropertiesPanel::Refresh()
{
    const auto node = m_leftPane->GetSelectedNode();
    const auto owner = m_leftPane->GetSelectedNodeOwner();
    m_name->setText(QString::fromStdWString(node.name));
    m_id->setText(QString::fromStdWString(node.id));
    // With no node selected the id is empty, and the type is left blank instead of naming type 0.
    m_type->setText(node.id.empty() ? QString() : NodeTypeName(node.type));
    m_dept->setText(QString::fromStdWString(owner.deptName));
    // The current project is looked up in the loaded tree, so an id outside the tree shows
    // nothing.
    const OrgNode* current = m_leftPane->Tree().Find(m_project->GetCurProjectId());
    m_current->setText(current ? QString::fromStdWString(current->name) : QString());
}

ConnectionBar::ConnectionBar(CWebServiceMgr* web, CLeftPaneMgr* leftPane, QWidget* parent)
    : QWidget(parent), m_web(web), m_leftPane(leftPane)
{
    setObjectName(QStringLiteral("connectionBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    m_text = new QLabel(this);
    m_login = new QPushButton(QStringLiteral("重新登录"), this);
    m_reload = new QPushButton(QStringLiteral("刷新组织树"), this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_login);
    layout->addWidget(m_reload);
    connect(m_login, &QPushButton::clicked, this, [this] {
        m_web->Relogin();
        // Refreshed straight after Relogin returns, as well as through the sessionChanged
        // connection below.
        Refresh();
    });
    connect(m_reload, &QPushButton::clicked, this, [this] { m_leftPane->Reload(); });
    connect(web, &CWebServiceMgr::sessionChanged, this, &ConnectionBar::Refresh);
    Refresh();
}

void ConnectionBar::Refresh()
{
    const QString server = m_web->ServerAddress().isEmpty() ? QStringLiteral("（未配置）") : m_web->ServerAddress();
    m_text->setText(QStringLiteral("服务器：%1    用户：%2    状态：%3")
                        .arg(server, m_web->UserName().isEmpty() ? QStringLiteral("—") : m_web->UserName(),
                             m_web->IsLoggedIn() ? QStringLiteral("已登录") : QStringLiteral("未登录")));
    // Log-in needs a configured server address, and a tree reload needs a session.
    m_login->setEnabled(!m_web->ServerAddress().isEmpty());
    m_reload->setEnabled(m_web->IsLoggedIn());
}

}  // namespace WORKBENCH
