#pragma once
// A rule case kept as a folder under tests/rules/cases/<case>/:
//   fixture.sql    statements run before the case (one per line, "--" comments)
//   expected.rows  blocks of "> <query>" followed by its rows, one per line,
//                  values joined by " | " (NULL for null), in the query's order
//   expected.trace the steps of the rule's save, one per line (optional)
// The test names each case's action; the folder holds what goes in and what
// must come out, so a changed behaviour shows as a diff of text.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia::testing {

struct ExpectedRows {
    QString query;
    QStringList rows;
};

struct GoldenCase {
    QString name;
    QString folder;
    QStringList fixture;
    std::vector<ExpectedRows> expectedRows;
    QStringList expectedTrace;
    bool hasTrace = false;

    static GoldenCase load(const QString& folder);
    // The names of the case folders under `root`, sorted.
    static QStringList caseNames(const QString& root);
    static QString casesRoot();
};

// The rows of a query as the expected file writes them.
using RowReader = std::function<QStringList(const QString& query)>;

// Empty when every block matches; otherwise a readable difference.
QString compareRows(const GoldenCase& golden, const RowReader& read);
QString compareTrace(const GoldenCase& golden, const QStringList& trace);

} // namespace orvia::testing
