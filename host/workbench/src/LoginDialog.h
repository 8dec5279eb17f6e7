#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace WORKBENCH {

// Asks for the user name and password of the server.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    LoginDialog(const QString& server, const QString& user, const QString& reason, QWidget* parent = nullptr);
    QString User() const;
    QString Password() const;

    // Runs the dialog; false when cancelled.
    static bool Ask(const QString& server, QString& user, QString& password, const QString& reason, QWidget* parent);

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};

}  // namespace WORKBENCH
