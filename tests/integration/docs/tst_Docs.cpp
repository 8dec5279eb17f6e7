// The README and the pages under docs/ against the build: every option they tell a person to give
// the workbench or overview-server is one the program accepts (asked through its --help), and
// every file they link to exists.
#include "DocCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using doccheck::Program;

namespace {

// Maps each kind of use to the label that describe and the failure messages print; Unknown leaves
// the switch and falls through to "alone", so an option named on its own reads as "alone --x".
QString programName(Program program)
{
    switch (program) {
    case Program::Workbench: return QStringLiteral("workbench");
    case Program::Server: return QStringLiteral("server");
    case Program::Unknown: break;
    }
    return QStringLiteral("alone");
}

// Flattens each use to "program option @line", e.g. {Server, "--port", 1} becomes "server --port
// @1". One EXPECT_EQ on the lists then checks kind, option, line and order together.
QStringList describe(const QList<doccheck::OptionUse>& uses)
{
    QStringList out;
    for (const auto& use : uses)
        out << QStringLiteral("%1 %2 @%3").arg(programName(use.program), use.option).arg(use.line);
    return out;
}

// Gives a std::string, so gtest can print the whole list in one failure message.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" | ")).toStdString();
}

// Each case is a Markdown snippet and the exact uses OptionsNamed must find. The cases that expect
// nothing matter as much: cmake targets named overview-server or workbench, options in prose,
// other commands, and indented text under a list item must all yield no uses.
TEST(DocCheckReading, OptionsOfOurProgramsInCode)
{
    struct Case
    {
        const char* name;
        QString markdown;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"code span with a path", QStringLiteral("Run `build/bin/workbench --server a:1 --bogus=2` now."),
         {QStringLiteral("workbench --server @1"), QStringLiteral("workbench --bogus @1")}},
        {"bare name as the command", QStringLiteral("See `workbench --help` and `overview-server --port 0`."),
         {QStringLiteral("workbench --help @1"), QStringLiteral("server --port @1")}},
        {"scripts/run hands on to the workbench", QStringLiteral("text\n\n    scripts/run --select-node P001 --open-overview\n"),
         {QStringLiteral("workbench --select-node @3"), QStringLiteral("workbench --open-overview @3")}},
        {"build targets are no command",
         QStringLiteral("`cmake --build build --target overview-server workbench --parallel`"), {}},
        {"wrapper, variables and continued lines",
         QStringLiteral("x\n\n    OVERVIEW_PASSWORD='a b' xvfb-run -a build/bin/workbench --server s \\\n"
                        "        --ca-file f\n"),
         {QStringLiteral("workbench --server @3"), QStringLiteral("workbench --ca-file @3")}},
        {"two commands on one line",
         QStringLiteral("```sh\nbin/overview-server --data d & bin/workbench --root r | tee x --y\n```\n"),
         {QStringLiteral("server --data @2"), QStringLiteral("workbench --root @2")}},
        {"option named alone", QStringLiteral("Give `--tls-cert FILE`, or `--x=1`; not `-a`."),
         {QStringLiteral("alone --tls-cert @1"), QStringLiteral("alone --x @1")}},
        {"other commands and prose", QStringLiteral("Use --server in prose; `ctest -R x --output-on-failure`.\n"), {}},
        {"indented list text after a list item is no code",
         QStringLiteral("- item `a`\n    workbench --nothing here\n"), {}},
    };
    // The case name is streamed after the check so a failure says which snippet broke.
    for (const Case& c : cases)
        EXPECT_EQ(describe(doccheck::OptionsNamed(c.markdown)), c.expected) << c.name;
}

TEST(DocCheckReading, RelativeLinksAndPictures)
{
    struct Case
    {
        const char* name;
        QString markdown;
        QStringList expected;
    };
    // Only relative targets count, in page order. Any "#anchor" is cut off, reference definitions
    // count, and anything inside a code block or code span does not.
    const QList<Case> cases = {
        {"link and picture", QStringLiteral("See [a](docs/a.md) and ![p](docs/p.png \"title\")."),
         {QStringLiteral("docs/a.md"), QStringLiteral("docs/p.png")}},
        {"anchor part dropped", QStringLiteral("[tls](server/README.md#https)"), {QStringLiteral("server/README.md")}},
        {"web addresses and own anchors", QStringLiteral("[w](https://x.org/a) [m](mailto:a@b) [s](#setup)"), {}},
        {"reference definition", QStringLiteral("[bench]: bench/README.md\n"), {QStringLiteral("bench/README.md")}},
        {"code is no link", QStringLiteral("```\n[a](b.md)\n```\n`[c](d.md)`\n"), {}},
        {"parent folder", QStringLiteral("[up](../README.md)"), {QStringLiteral("../README.md")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doccheck::RelativeLinks(c.markdown), c.expected) << c.name;
}

// Only long options count. "-h" is skipped, "--no" is taken even inside parentheses before ';',
// and "--not" glued to a preceding word is not.
TEST(DocCheckReading, OptionsOfAHelpText)
{
    const QSet<QString> options = doccheck::OptionsInHelp(
        QStringLiteral("  -h, --help   this\n  --server <HOST:PORT>  x (not --no;)\n  --max-upload-mb N\nsome-word--not"));
    EXPECT_EQ(options, (QSet<QString>{QStringLiteral("--help"), QStringLiteral("--server"), QStringLiteral("--no"),
                                       QStringLiteral("--max-upload-mb")}));
}

// --help of a built program: what it prints on stdout and stderr.
QSet<QString> helpOptions(const QString& program)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets a Qt GUI program answer --help without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, {QStringLiteral("--help")});
    // After 60 s the process is killed and reaped, and an empty set is returned.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash or a non-zero exit also gives an empty set. EveryOptionNamedIsAccepted then stops at
    // its ASSERT on --server or --port rather than calling every option unknown.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    // Both streams are read, since a program may print its help on either.
    return doccheck::OptionsInHelp(QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError()));
}

// README.md and every docs/*.md, as path relative to the repository and text.
QList<QPair<QString, QString>> pages()
{
    // SOURCE_DIR, WORKBENCH_EXECUTABLE and SERVER_EXECUTABLE are macros given to this file as
    // string literals.
    const QDir root(QStringLiteral(SOURCE_DIR));
    QStringList names = {QStringLiteral("README.md")};
    // Only the files directly in docs/, sorted by name. Subfolders are not entered.
    for (const QString& name : QDir(root.filePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        names << QStringLiteral("docs/") + name;
    QList<QPair<QString, QString>> out;
    for (const QString& name : names) {
        QFile file(root.filePath(name));
        // An unreadable page records a failure but leaves the other pages checked.
        if (file.open(QIODevice::ReadOnly))
            out.append({name, QString::fromUtf8(file.readAll())});
        else
            ADD_FAILURE() << "cannot read " << name.toStdString();
    }
    return out;
}

TEST(Docs, EveryOptionNamedIsAccepted)
{
    // Both programs are asked once for the whole test.
    const QSet<QString> workbench = helpOptions(QStringLiteral(WORKBENCH_EXECUTABLE));
    const QSet<QString> server = helpOptions(QStringLiteral(SERVER_EXECUTABLE));
    ASSERT_TRUE(workbench.contains(QStringLiteral("--server"))) << "workbench --help did not answer";
    ASSERT_TRUE(server.contains(QStringLiteral("--port"))) << "overview-server --help did not answer";

    // The scripts' own options (scripts/test --sanitize) are named where the script is shown.
    QString scripts;
    // The scripts' source text is read as if it were a help text, so any --word written anywhere
    // in a script counts as an option of its own.
    for (const QFileInfo& script : QDir(QStringLiteral(SOURCE_DIR "/scripts")).entryInfoList(QDir::Files)) {
        QFile file(script.filePath());
        if (file.open(QIODevice::ReadOnly))
            scripts += QString::fromUtf8(file.readAll());
    }
    const QSet<QString> scriptOptions = doccheck::OptionsInHelp(scripts);

    QStringList unknown;
    int forWorkbench = 0;
    int forServer = 0;
    for (const auto& page : pages()) {
        for (const doccheck::OptionUse& use : doccheck::OptionsNamed(page.second)) {
            bool known = false;
            // A use tied to a program must be in that program's help. An option named alone passes
            // if the workbench, the server or any script knows it.
            switch (use.program) {
            case Program::Workbench: known = workbench.contains(use.option); ++forWorkbench; break;
            case Program::Server: known = server.contains(use.option); ++forServer; break;
            case Program::Unknown:
                known = workbench.contains(use.option) || server.contains(use.option) || scriptOptions.contains(use.option);
                break;
            }
            // Reported as "page:line: program option", e.g. "docs/x.md:12: workbench --bogus".
            if (!known)
                unknown << QStringLiteral("%1:%2: %3 %4").arg(page.first).arg(use.line).arg(programName(use.program), use.option);
        }
    }
    EXPECT_TRUE(unknown.isEmpty()) << "options the programs do not accept: " << joined(unknown);
    // A reader that finds no command at all would let every page pass.
    EXPECT_GT(forWorkbench, 0);
    EXPECT_GT(forServer, 0);
}

TEST(Docs, EveryLinkedFileExists)
{
    QStringList missing;
    int links = 0;
    for (const auto& page : pages()) {
        // Targets resolve from the page's own folder. From docs/a.md, "../README.md" reaches the
        // README at the root.
        const QDir base = QFileInfo(QDir(QStringLiteral(SOURCE_DIR)).filePath(page.first)).dir();
        for (const QString& target : doccheck::RelativeLinks(page.second)) {
            ++links;
            // QFileInfo::exists is also true for a folder, so links to folders pass.
            if (!QFileInfo::exists(base.filePath(target)))
                missing << page.first + QStringLiteral(" -> ") + target;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "links to files that do not exist: " << joined(missing);
    // Zero links would mean the reader found none, not that every link is good.
    EXPECT_GT(links, 0);
}

}  // namespace
