/*
 * Modal log-in prompt for one server: the constructor builds a form with the given user name
 * prefilled and an optional reason line above it, and Ask runs it and copies the entries out only
 * when OK is pressed. Focus starts on the password when a name is given, otherwise on the name.
 */
#include "LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace WORKBENCH {

LoginDialog::LoginDialog(const QString& server, const QString& user, const QString& reason, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("登录 %1").arg(server));
    auto* layout = new QVBoxLayout(this);
    // An empty reason adds no label, so only the form is shown.
    if (!reason.isEmpty()) {
        auto* why = new QLabel(reason, this);
        why->setStyleSheet(QStringLiteral("color: #b00020;"));
        layout->addWidget(why);
    }
    auto* form = new QFormLayout;
    m_user = new QLineEdit(user, this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("用户名"), m_user);
    form->addRow(QStringLiteral("密码"), m_password);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    (user.isEmpty() ? m_user : m_password)->setFocus();
}

QString LoginDialog::User() const
{
    // Spaces around the name are dropped, unlike the password, which is returned exactly as typed.
    return m_user->text().trimmed();
}

QString LoginDialog::Password() const
{
    return m_password->text();
}

bool LoginDialog::Ask(const QString& server, QString& user, QString& password, const QString& reason, QWidget* parent)
{
    LoginDialog dialog(server, user, reason, parent);
    // On cancel, user and password keep the values the caller passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    user = dialog.User();
    password = dialog.Password();
    return true;
}

}  // namespace WORKBENCH
