/*
 * Sets up a copied account set for bill tests and adds two tables to it, GoodsBill and GoodsRows,
 * which start out empty. SetUp leaves the open connection in suite, and the query helpers run
 * their SQL on it through the account-set translator, so they need a SetUp that got to its end.
 * Results come back as plain text, which lets a test compare a whole table with a list of strings.
 */
#include "tests/bills/BillDatabase.h"
#include "tests/support/AccountSetTemplate.h"

#include "database/procedures/BillProcedures.h"
#include "platform/db/drivers/SqlRunner.h"

namespace orvia::testing {

namespace {

auto translator() { return procedures::accountSetTranslator(); }

} // namespace

void BillDatabase::SetUp()
{
    BackendTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    becomeCopyOf(installedAccountSetKey(), installAccountSetInto);
    if (HasFatalFailure()) return;
    db.reset();
    suite = openCopiedAccountSet(settings());
    procedures::registerBillProcedures();
    suite->executeScript(QStringLiteral(
        "CREATE TABLE GoodsBill (BlKindNo varchar(30), BlNo varchar(30), BlProcStateNo varchar(10), ComNo varchar(30),"
        " PutInMark integer);"
        "CREATE TABLE GoodsRows (ID integer, BlKindNo varchar(30), BlNo varchar(30), RowMark integer,"
        " DepotNo varchar(30), PrdWithinNo varchar(30), Num numeric(18,4), TxSum numeric(18,4),"
        " AddupTurnNum numeric(18,4), AddupTurnTxSum numeric(18,4))"));
}

void BillDatabase::run(const QString& text, std::vector<Variant> args)
{
    db::SqlRunner(*suite, translator()).execute(text, args);
}

Variant BillDatabase::scalar(const QString& text, std::vector<Variant> args)
{
    auto c = db::SqlRunner(*suite, translator()).open(text, args);
    return c->next() ? c->value(0) : Variant();
}

QStringList BillDatabase::rows(const QString& text, std::vector<Variant> args)
{
    auto c = db::SqlRunner(*suite, translator()).open(text, args);
    QStringList out;
    while (c->next()) {
        QStringList cells;
        for (int i = 0; i < c->columnCount(); ++i) {
            const Variant v = c->value(i);
            cells << (v.isNumeric() ? quantityText(v) : v.isEmpty() ? QStringLiteral("null") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Twelve significant digits in 'g' form drop trailing zeros, so 8.0000 from a numeric(18,4) column
// reads "8" and 2.5000 reads "2.5".
QString quantityText(const Variant& v) { return v.isEmpty() ? QStringLiteral("null") : QString::number(v.toDouble(), 'g', 12); }

} // namespace orvia::testing
