#pragma once

// Reads what a Markdown page tells a person to type: the options given to the workbench and to
// overview-server, and the files it links to, so that both can be checked against the build.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace doccheck {

enum class Program { Workbench, Server, Unknown };

struct OptionUse
{
    Program program = Program::Unknown;  // Unknown: an option named on its own, e.g. `--server`
    QString option;                      // "--server", without "=value"
    int line = 0;                        // 1-based line of the page
};

// Options in code: a command line (code block or code span) whose command is the workbench,
// overview-server or scripts/run (which hands its options to the workbench), and code spans
// that start with an option.
QList<OptionUse> OptionsNamed(const QString& markdown);

// Targets of links and pictures that are neither web addresses nor anchors of the same page,
// without their "#anchor" part, in order.
QStringList RelativeLinks(const QString& markdown);

// The long options a --help text lists.
QSet<QString> OptionsInHelp(const QString& helpText);

}  // namespace doccheck
