#pragma once

#include "Workbench.h"
#include "WorkbenchOptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace wbtest {

// A started workbench on a temporary data root, talking to server (empty: offline), with the
// password handed over in a file as scripts/run does. No plug-in unless one is named.
struct StartedWorkbench
{
    QTemporaryDir root;
    std::unique_ptr<WORKBENCH::Workbench> workbench;

    explicit StartedWorkbench(const std::string& server = {}, const std::string& password = {},
                              const QString& plugin = QStringLiteral("/nonexistent/libVeriZireruv.so"),
                              const QString& caFile = {})
    {
        WORKBENCH::WorkbenchOptions options;
        options.caFile = caFile;
        options.root = root.path();
        options.plugin = plugin;
        options.server = QString::fromStdString(server);
        options.user = QStringLiteral("demo");
        if (!password.empty()) {
            options.passwordFile = root.filePath(QStringLiteral("password"));
            QFile file(options.passwordFile);
            file.open(QIODevice::WriteOnly);
            // Before the password is in it: the workbench refuses one others may read.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            file.write(QByteArray::fromStdString(password) + '\n');
        }
        workbench = std::make_unique<WORKBENCH::Workbench>(options);
        QString message;
        started = workbench->Start(&message);
        startMessage = message;
    }

    WORKBENCH::Workbench* operator->() const { return workbench.get(); }

    bool started = false;
    QString startMessage;
};

}  // namespace wbtest
