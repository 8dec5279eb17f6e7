#pragma once

#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace WORKBENCH {

class CLeftPaneMgr;
class CCurProjectMgr;
class CWebServiceMgr;

// Bottom dock: the function-use log and the lines of the host log as they are written.
class LogPanel : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit LogPanel(QWidget* parent = nullptr);
    void AppendFunctionUse(const QString& line);
    // Reads what the host log gained since the last call.
    void PollHostLog();

private:
    QTimer m_poll;
    QString m_hostLogPath;
    qint64 m_hostLogPos = -1;
};

// Right dock: the selected org node and the project it belongs to.
class NodePropertiesPanel : public QWidget
{
    Q_OBJECT
public:
    NodePropertiesPanel(CLeftPaneMgr* leftPane, CCurProjectMgr* project, QWidget* parent = nullptr);
    void Refresh();

private:
    CLeftPaneMgr* m_leftPane;
    CCurProjectMgr* m_project;
    QLabel* m_name;
    QLabel* m_id;
    QLabel* m_type;
    QLabel* m_dept;
    QLabel* m_current;
};

// Top dock: the server, the user and the session, with log-in and tree reload buttons.
class ConnectionBar : public QWidget
{
    Q_OBJECT
public:
    ConnectionBar(CWebServiceMgr* web, CLeftPaneMgr* leftPane, QWidget* parent = nullptr);
    void Refresh();

private:
    CWebServiceMgr* m_web;
    CLeftPaneMgr* m_leftPane;
    QLabel* m_text;
    QPushButton* m_login;
    QPushButton* m_reload;
};

}  // namespace WORKBENCH
