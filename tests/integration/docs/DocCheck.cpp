/*
 * Pulls the code out of a Markdown page and reports the options that page names, the relative link
 * targets it holds, and the options a program's help text lists. codeOf turns the page into
 * CodeText snippets, each with its starting line. OptionsNamed splits every snippet into words and
 * walks them with a small state machine: it finds the command (workbench, overview-server or
 * scripts/run), attributes each later option to it, and resets at shell separators. RelativeLinks
 * reads the page on its own, skipping fenced blocks and code spans. OptionsInHelp is a plain regex
 * scan whose results are deduplicated in a set.
 */
#include "DocCheck.h"

#include <QRegularExpression>

namespace doccheck {
namespace {

// One code snippet, its continuation lines joined with spaces, and the 1-based page line where it
// starts.
struct CodeText
{
    QString text;
    int line = 0;
};

// A fence line, at any indentation, toggles the fenced state in both codeOf and RelativeLinks.
bool isFence(const QString& line)
{
    return line.trimmed().startsWith(QLatin1String("```"));
}

// Code of the page: fenced and indented blocks line by line (a trailing backslash joins the next
// line), and the code spans of the other lines.
QList<CodeText> codeOf(const QString& markdown)
{
    QList<CodeText> code;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    bool fenced = false;
    bool previousBlank = true;
    bool indentedBlock = false;
    CodeText pending;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        line.remove(QLatin1Char('\r'));
        if (isFence(line)) {
            fenced = !fenced;
            previousBlank = false;
            continue;
        }
        const bool blank = line.trimmed().isEmpty();
        // An indented block starts after a blank line and lasts while lines stay indented or blank.
        const bool indented = line.startsWith(QLatin1String("    ")) || line.startsWith(QLatin1Char('\t'));
        // Blank lines leave indentedBlock as it is, so a blank line inside an indented block does
        // not end it. Any non-indented line does end it.
        if (!blank)
            indentedBlock = indented && (indentedBlock || previousBlank);
        // A non-empty pending snippet means the previous line ended in a backslash, so this line
        // is taken as code even outside a block.
        if (fenced || (indentedBlock && !blank) || !pending.text.isEmpty()) {
            if (pending.text.isEmpty())
                pending.line = i + 1;
            QString text = line.trimmed();
            const bool continued = text.endsWith(QLatin1Char('\\'));
            if (continued)
                text.chop(1);
            // The trailing space keeps joined lines apart when the snippet is later split into
            // words: "workbench \" then "--user demo" gives "workbench --user demo ".
            pending.text += text + QLatin1Char(' ');
            if (!continued) {
                code << pending;
                pending = {};
            }
        } else if (!blank) {
            // Outside code, each backtick span becomes its own snippet on this line.
            auto it = span.globalMatch(line);
            while (it.hasNext())
                code << CodeText{it.next().captured(1), i + 1};
        }
        previousBlank = blank;
    }
    // A backslash on the page's last code line still yields its snippet.
    if (!pending.text.isEmpty())
        code << pending;
    return code;
}

QString unquoted(QString word)
{
    // Strips quotes and parentheses from both ends, so "'--user')" becomes "--user".
    while (!word.isEmpty() && (word.front() == QLatin1Char('\'') || word.front() == QLatin1Char('"') ||
                               word.front() == QLatin1Char('(')))
        word.remove(0, 1);
    while (!word.isEmpty() && (word.back() == QLatin1Char('\'') || word.back() == QLatin1Char('"') ||
                               word.back() == QLatin1Char(')')))
        word.chop(1);
    return word;
}

// The program a word starts, when it is one of ours. Bare names count only as the command
// itself, so that "--target workbench" of a build line is not taken for a command.
Program programOf(const QString& word, bool commandPosition)
{
    // "./build/workbench" is a path, so it counts anywhere. A bare "workbench" after "--target"
    // has commandPosition false and gives Unknown.
    const QString name = word.section(QLatin1Char('/'), -1);
    const bool path = word.contains(QLatin1Char('/'));
    if (!path && !commandPosition)
        return Program::Unknown;
    if (name == QLatin1String("workbench"))
        return Program::Workbench;
    if (name == QLatin1String("overview-server"))
        return Program::Server;
    if (word.endsWith(QLatin1String("scripts/run")))
        return Program::Workbench;
    return Program::Unknown;
}

bool endsCommand(const QString& word)
{
    // The test runs on the raw word, so "foo;" and "x&" end a command. A lone "&" matches the
    // list, and "#" starts a shell comment.
    static const QStringList separators = {QStringLiteral("|"), QStringLiteral("||"), QStringLiteral("&&"),
                                           QStringLiteral(";"), QStringLiteral("&"), QStringLiteral("#")};
    return separators.contains(word) || word.endsWith(QLatin1Char(';')) ||
           (word.endsWith(QLatin1Char('&')) && word.size() > 1);
}

// Words that come before the command without being it: variables and wrappers.
bool isPrefix(const QString& word)
{
    // Matches assignments such as FOO=bar placed before a command.
    static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
    static const QStringList wrappers = {QStringLiteral("xvfb-run"), QStringLiteral("env"), QStringLiteral("nice"),
                                         QStringLiteral("time"), QStringLiteral("exec")};
    return assignment.match(word).hasMatch() || wrappers.contains(word);
}

QString optionName(const QString& word)
{
    // Only the leading name is kept, so "--user=demo" gives "--user".
    static const QRegularExpression option(QStringLiteral("^--[A-Za-z0-9][A-Za-z0-9-]*"));
    const auto match = option.match(word);
    return match.hasMatch() ? match.captured(0) : QString();
}

}  // namespace

QList<OptionUse> OptionsNamed(const QString& markdown)
{
    QList<OptionUse> uses;
    for (const CodeText& code : codeOf(markdown)) {
        const QStringList words = code.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A snippet that opens with an option, such as a prose span `--root`, is recorded with no
        // program.
        if (!words.isEmpty() && words.first().startsWith(QLatin1String("--"))) {
            const QString option = optionName(words.first());
            if (!option.isEmpty())
                uses << OptionUse{Program::Unknown, option, code.line};
            continue;
        }
        Program program = Program::Unknown;
        bool commandPosition = true;
        bool afterWrapper = false;
        for (const QString& raw : words) {
            const QString word = unquoted(raw);
            if (endsCommand(raw)) {
                program = Program::Unknown;
                commandPosition = true;
                afterWrapper = false;
                continue;
            }
            // Once a program is known, every later word that is an option belongs to it until a
            // separator.
            if (program != Program::Unknown) {
                const QString option = optionName(word);
                if (!option.isEmpty())
                    uses << OptionUse{program, option, code.line};
                continue;
            }
            // Trace for "xvfb-run -a ./workbench --user demo | grep x": xvfb-run is a prefix; "-a"
            // keeps the command position; ./workbench starts Workbench; "--user" is recorded; "|"
            // resets the state; grep closes the command position.
            const Program started = programOf(word, commandPosition);
            if (started != Program::Unknown) {
                program = started;
                continue;
            }
            if (isPrefix(word)) {
                // Only wrappers set afterWrapper; assignments leave it unchanged.
                afterWrapper = afterWrapper || !word.contains(QLatin1Char('='));
                continue;
            }
            // A wrapper's own options ("xvfb-run -a") keep the command position open.
            commandPosition = afterWrapper && word.startsWith(QLatin1Char('-'));
        }
    }
    return uses;
}

QStringList RelativeLinks(const QString& markdown)
{
    QStringList targets;
    // Matches inline links and images, allowing angle brackets and an optional quoted title.
    static const QRegularExpression inlineLink(QStringLiteral("!?\\[[^\\]]*\\]\\(\\s*<?([^)\\s>]+)>?(?:\\s+\"[^\"]*\")?\\s*\\)"));
    // Reference definitions may be indented by up to three spaces.
    static const QRegularExpression reference(QStringLiteral("^\\s{0,3}\\[[^\\]]+\\]:\\s*<?([^\\s>]+)>?"));
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // Pure anchors and targets with a scheme (http:, mailto:) are dropped, and a fragment is cut:
    // "guide.md#setup" becomes "guide.md".
    const auto keep = [&](QString target) {
        if (target.startsWith(QLatin1Char('#')) || scheme.match(target).hasMatch())
            return;
        target = target.section(QLatin1Char('#'), 0, 0);
        if (!target.isEmpty())
            targets << target;
    };
    bool fenced = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (isFence(line)) {
            fenced = !fenced;
            continue;
        }
        if (fenced)
            continue;
        // Code spans show text, not links.
        QString text = line;
        text.remove(QRegularExpression(QStringLiteral("`[^`]*`")));
        const auto ref = reference.match(text);
        // A reference definition line is not also searched for inline links.
        if (ref.hasMatch()) {
            keep(ref.captured(1));
            continue;
        }
        auto it = inlineLink.globalMatch(text);
        while (it.hasNext())
            keep(it.next().captured(1));
    }
    return targets;
}

QSet<QString> OptionsInHelp(const QString& helpText)
{
    QSet<QString> options;
    // The lookbehind skips dashes inside words, so "foo--bar" yields nothing. The set keeps one
    // entry per option.
    static const QRegularExpression option(QStringLiteral("(?<![A-Za-z0-9-])--[A-Za-z0-9][A-Za-z0-9-]*"));
    auto it = option.globalMatch(helpText);
    while (it.hasNext())
        options.insert(it.next().captured(0));
    return options;
}

}  // namespace doccheck
