/*
 * Loads a rule case from its text files and compares the expected rows and trace with what a test
 * produced. load() reads each file through lines(), and the two compare functions pass expected
 * and actual lists to diff(), whose empty answer means a match. Running the fixture statements and
 * the queries is left to the caller.
 */
#include "tests/rules/GoldenCase.h"

#include <QDir>
#include <QFile>

namespace orvia::testing {

namespace {

// A file that cannot be opened gives an empty list, just as an empty file does; `found` lets the
// caller tell a missing file apart.
QStringList lines(const QString& path, bool* found = nullptr)
{
    QFile file(path);
    if (found) *found = file.exists();
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList out;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")) || line.startsWith(u'#')) continue;
        out << line;
    }
    return out;
}

QString diff(const QString& what, const QStringList& expected, const QStringList& actual)
{
    if (expected == actual) return {};
    return QStringLiteral("%1\n  expected:\n    %2\n  actual:\n    %3\n")
        .arg(what, expected.join(QStringLiteral("\n    ")), actual.join(QStringLiteral("\n    ")));
}

} // namespace

QString GoldenCase::casesRoot() { return QStringLiteral(ORVIA_RULE_CASES); }

QStringList GoldenCase::caseNames(const QString& root)
{
    QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

GoldenCase GoldenCase::load(const QString& folder)
{
    GoldenCase c;
    c.folder = folder;
    c.name = QDir(folder).dirName();
    c.fixture = lines(folder + QStringLiteral("/fixture.sql"));
    for (const QString& line : lines(folder + QStringLiteral("/expected.rows"))) {
        // Rows that stand before the first '>' line belong to no query and are dropped.
        if (line.startsWith(u'>')) c.expectedRows.push_back({line.mid(1).trimmed(), {}});
        else if (!c.expectedRows.empty()) c.expectedRows.back().rows << line;
    }
    c.expectedTrace = lines(folder + QStringLiteral("/expected.trace"), &c.hasTrace);
    return c;
}

QString compareRows(const GoldenCase& golden, const RowReader& read)
{
    QString out;
    for (const ExpectedRows& block : golden.expectedRows) out += diff(block.query, block.rows, read(block.query));
    return out;
}

QString compareTrace(const GoldenCase& golden, const QStringList& trace)
{
    // Without a trace file any trace passes, while an empty file demands that there are no steps.
    return golden.hasTrace ? diff(QStringLiteral("trace"), golden.expectedTrace, trace) : QString();
}

} // namespace orvia::testing
