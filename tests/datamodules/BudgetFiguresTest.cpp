// Budget execution figures from golden folders (tests/datamodules/budget/<case>/):
// fixture.sql fills the account set (after the shared subjects.sql); every
// exec-<budget>.txt holds the expected rows of BuildBudgetExecDataSet for that
// budget and every balance-<budget>-<claim>.txt those of BuildBudgetBalanceDataSet.
// One row per line, fields joined with "|", money with two decimals.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/BudgetFigures.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace orvia;
using namespace orvia::testing;

namespace {

// A file that cannot be opened reads as empty text, the same as an empty file.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// A statement ends at a semicolon followed by a line feed, so one inside a line does not split it.
// The pattern drops the semicolon of a last statement without a line end: "a;\nb;" gives "a" and
// "b".
QStringList statementsOf(const QString& text)
{
    QStringList out;
    for (const QString& s : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) out << s.trimmed().remove(QRegularExpression(QStringLiteral(";$")));
    return out;
}

// Leaves the cursor at the end. Each row ends with a line feed, the last one too, and no rows give
// an empty string, which equals an empty golden file.
QString rowsOf(TDataSet& ds)
{
    QStringList lines;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList fields;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField& f = ds.Fields(i);
            // Fixed decimals keep the golden text stable: an amount of 5 is written as 5.00.
            fields << (f.DataType() == ftCurrency ? QString::number(f.AsCurrency().toDouble(), 'f', 2) : f.AsString());
        }
        lines << fields.join(u'|');
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

class BudgetFiguresTest : public AdoTest {};

TEST_P(BudgetFiguresTest, GoldenCases)
{
    const QDir root(QStringLiteral(ORVIA_BUDGET_CASES));
    const QStringList cases = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // A wrong path lists no folders, and the loop would then pass without checking anything.
    ASSERT_GE(cases.size(), 2);
    schema::installAccountSet(*db);
    const QStringList shared = statementsOf(readText(root.filePath(QStringLiteral("subjects.sql"))));
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        // The schema is installed once for all cases, so the rows of the case before have to go
        // first.
        for (const char* table : {"TAC001", "TAC003", "TAC002", "TCA002", "TCA003", "TCA004", "TCA010", "TCA011"})
            direct(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        auto conn = connect(Path::Remote);
        const QDir dir(root.filePath(name));
        for (const QString& s : shared + statementsOf(readText(dir.filePath(QStringLiteral("fixture.sql"))))) direct(s);
        const QStringList expected = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(expected.isEmpty());
        for (const QString& file : expected) {
            SCOPED_TRACE(file.toStdString());
            // The cut takes off ".txt", and "-" separates the parts, so no budget or claim number
            // in a file name may contain one. "balance-B1-C1.txt" gives balance, B1 and C1.
            const QStringList parts = file.chopped(4).split(u'-');
            TClientDataSet figures;
            if (parts.at(0) == u"exec") {
                BuildBudgetExecDataSet(figures, parts.at(1), conn.get());
                EXPECT_EQ(figures.FieldCount(), 13);
            } else {
                ASSERT_EQ(parts.size(), 3);
                BuildBudgetBalanceDataSet(figures, parts.at(1), parts.at(2), conn.get());
                EXPECT_EQ(figures.FieldCount(), 9);
            }
            // The whole text is compared, so row order and field order count as well as the
            // values.
            EXPECT_EQ(rowsOf(figures).toStdString(), readText(dir.filePath(file)).toStdString());
        }
    }
}

ORVIA_BOTH_BACKENDS(BudgetFiguresTest);

} // namespace
