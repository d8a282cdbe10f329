// The report engine from golden folders (tests/formula/engine/<case>/):
// shared.sql and the case's fixture.sql fill the account set, run.txt holds
// the run's arguments (and what the run counts), values.txt every record of
// the value set in order, "row|column|condition=figure", an error cell as
// "=!" and a part of its message. On both backends, through the data server.
#include "tests/support/AdoFixture.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "framework/data/formula/ReportEngine.h"

#include <QDir>
#include <QFile>

using namespace orvia;
using namespace orvia::formula;
using namespace orvia::testing;

namespace {

// A file that cannot be opened reads as empty text, so a missing fixture, run or values file
// counts as one without content.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Only a semicolon directly before a line feed ends a statement, so one in the middle of a line
// stays in its text. The last statement may end the file without a line feed and keeps its
// semicolon until it is chopped: "A;\nB;" gives A and B.
QStringList statementsOf(const QString& text)
{
    QStringList out;
    for (QString s : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        s = s.trimmed();
        if (s.endsWith(u';')) s.chop(1);
        if (!s.isEmpty()) out << s;
    }
    return out;
}

// The first equals sign divides key from value, so a value may contain more of them:
// "parameters=ComNo=01" gives ComNo=01 under parameters. Lines without a key are skipped, and a
// repeated key keeps its last value.
QHash<QString, QString> settingsOf(const QString& text)
{
    QHash<QString, QString> out;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0) out.insert(line.left(eq), line.mid(eq + 1));
    }
    return out;
}

class ReportEngineTest : public AdoTest {};

TEST_P(ReportEngineTest, GoldenCases)
{
    const QDir root(QStringLiteral(ORVIA_ENGINE_CASES));
    const QStringList cases = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Guards against a wrong or empty folder, with which the loop would run over nothing and the
    // test would pass.
    ASSERT_GE(cases.size(), 10);
    procedures::registerAccountSetProcedures();
    schema::installAccountSet(*db);
    auto conn = connect(Path::Remote);
    const QStringList shared = statementsOf(readText(root.filePath(QStringLiteral("shared.sql"))));
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        // The account set is installed once for the whole loop, so the rows of the previous case
        // have to go before the next one is filled.
        for (const char* t : {"TAF220", "TAF221", "TAF222", "TAF230", "TAF231", "TAF232", "TAF350", "TAF224", "TAF022", "TAF320", "TAC028"})
            direct(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        const QDir dir(root.filePath(name));
        // The shared rows go in first, so a case's own statements can build on them or change
        // them.
        for (const QString& s : shared + statementsOf(readText(dir.filePath(QStringLiteral("fixture.sql"))))) direct(s);
        const QHash<QString, QString> run = settingsOf(readText(dir.filePath(QStringLiteral("run.txt"))));
        RunArguments args;
        args.report = run.value(QStringLiteral("report"));
        // A date that is absent or not in ISO form becomes an invalid QDate, and an absent mode
        // below becomes 0.
        args.begin = QDate::fromString(run.value(QStringLiteral("begin")), Qt::ISODate);
        args.end = QDate::fromString(run.value(QStringLiteral("end")), Qt::ISODate);
        args.grouping = run.value(QStringLiteral("grouping"));
        args.parameters = run.value(QStringLiteral("parameters"));
        args.mode = RunMode(run.value(QStringLiteral("mode")).toInt());

        // Made anew for each case, so its counters and error list cover one run only.
        ReportCalculation calculation(*conn);
        std::shared_ptr<ReportValueSet> values;
        try {
            // A run expected to end in a cycle must throw, and one without that key must not: the
            // handler would then compare the message with an empty text and fail. After a cycle
            // there is no value set, so values.txt must hold no records.
            values = calculation.CalculateReportValues(args);
            EXPECT_FALSE(run.contains(QStringLiteral("cycle")));
        } catch (const ECellCycle& e) {
            EXPECT_EQ(e.message(), run.value(QStringLiteral("cycle")));
        }
        // The counts are compared only where run.txt names them.
        if (run.contains(QStringLiteral("taf350"))) EXPECT_EQ(count(QStringLiteral("TAF350")), run.value(QStringLiteral("taf350")).toInt());
        if (run.contains(QStringLiteral("reports"))) EXPECT_EQ(calculation.ReportsCalculated, run.value(QStringLiteral("reports")).toInt());
        if (run.contains(QStringLiteral("calls"))) EXPECT_EQ(calculation.ProcedureCalls, run.value(QStringLiteral("calls")).toInt());
        if (run.contains(QStringLiteral("fetches"))) EXPECT_EQ(calculation.ParameterFetches, run.value(QStringLiteral("fetches")).toInt());

        const QStringList expected = readText(dir.filePath(QStringLiteral("values.txt"))).split(u'\n', Qt::SkipEmptyParts);
        QStringList got;
        size_t errorCells = 0;
        if (values)
            for (const ReportValue& v : values->Records()) {
                const QString cell = v.row + u'|' + v.column + u'|' + v.names + u'=';
                // A cell without a figure ends at the equals sign; an error cell puts "!" and the
                // message there in place of the figure.
                got << cell + (v.error.isEmpty() ? (v.value ? v.value->toString() : QString()) : u'!' + v.error);
                if (!v.error.isEmpty()) ++errorCells;
            }
        // Equal sizes are asserted before the indexed loop, which reads both lists with one index.
        // A mismatch ends the whole test, and the cases after it do not run.
        ASSERT_EQ(got.size(), expected.size()) << got.join(u'\n').toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) {
            // An error record is compared from its start, so expected "...=!" followed by the
            // opening words of the message is enough; row, column and condition must still match
            // in full.
            if (expected[i].contains(QLatin1String("=!"))) EXPECT_TRUE(got[i].startsWith(expected[i])) << got[i].toStdString();
            else EXPECT_EQ(got[i], expected[i]);
        }
        // One list of the run names every error cell once.
        EXPECT_EQ(calculation.Errors.size(), errorCells);
    }
}

ORVIA_BOTH_BACKENDS(ReportEngineTest);

} // namespace

namespace {

class DemoReportTest : public AdoTest {};

// The demo budget report as a user first runs it: figures entered by hand,
// the ledger's amounts beside them, their running total, the differences and
// the sums of three levels.
TEST_P(DemoReportTest, TheDemoBudgetReportCalculates)
{
    procedures::registerAccountSetProcedures();
    schema::installAccountSet(*db);
    // The report comes from the declared rows, so a count of zero means there is nothing to
    // calculate and the test stops here.
    ASSERT_GT(schema::installDeclaredRows(*db, {&schema::declarations::reportsDeclaration()}, true), 0);
    // The run below is limited to ComNo=01, so that company has to exist.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'A', '总公司')"));
    auto conn = connect(Path::Remote);
    ReportCalculation calculation(*conn);
    const auto values = calculation.CalculateReportValues(
        {QStringLiteral("YS001"), QDate(2026, 1, 1), QDate(2026, 2, 28), QStringLiteral("JQ_1"), QStringLiteral("ComNo=01"), RunMode::None});
    EXPECT_TRUE(calculation.Errors.empty()) << (calculation.Errors.empty() ? std::string() : calculation.Errors.front().message.toStdString());
    // The January cells of RN3112 fit together: 3000 in COL3120 less 2800 in COL3121 gives the 200
    // of COL3123. COL3122 accumulates, so its 2800 in January and 5900 in February mean that
    // February alone adds 3100.
    const struct {
        const char* row; const char* column; const char* month; const char* value;
    } cells[] = {
        {"RN3112", "COL3120", "2026年01月", "3000"}, {"RN3112", "COL3121", "2026年01月", "2800"},
        {"RN3112", "COL3123", "2026年01月", "200"},  {"RN3111", "COL3120", "2026年01月", "8000"},
        {"RN3110", "COL3121", "2026年01月", "15400"}, {"RN3115", "COL3121", "2026年01月", "1540"},
        {"RN3112", "COL3122", "2026年01月", "2800"}, {"RN3112", "COL3122", "2026年02月", "5900"},
        {"RN3110", "COL3120", "2026年02月", "16200"},
    };
    for (const auto& c : cells) {
        const ReportValue* v = values->Find(QString::fromLatin1(c.row), QString::fromLatin1(c.column), QString::fromUtf8(c.month));
        // Stops before the pointer is read when the cell is not in the set, and names the row and
        // column that are missing.
        ASSERT_TRUE(v) << c.row << c.column;
        // A cell without a figure is compared as zero, so it shows up as a wrong value and not as
        // a read of an empty optional.
        EXPECT_EQ(v->value.value_or(Currency()).toString(), QString::fromLatin1(c.value)) << c.row << " " << c.column << " " << c.month;
    }
}

ORVIA_BOTH_BACKENDS(DemoReportTest);

} // namespace
