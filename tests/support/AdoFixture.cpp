/*
 * Runs the ADO components over a remote and a local path against the same test tables and records
 * what they send. SetUp registers the test procedures, installs the in-process engine and a
 * request observer, then creates the tables. A test opens connections with connect, works through
 * data sets, and compares sent and allTookPath with what it expects. Meanwhile direct and scalar
 * use the fixture's own database connection, so they check results without passing through the
 * components.
 */
#include "tests/support/AdoFixture.h"
#include "database/procedures/ProcedureRegistry.h"
#include "services/dataserver/InProcessDataServer.h"

namespace orvia::testing {

using procedures::ProcedureCall;
using procedures::ProcedureDefinition;
using procedures::ProcedureRegistry;

namespace {

void registerTestProcedures()
{
    // SetUp runs for each test, but the registry is a single shared instance; the static
    // initialiser registers the procedures on the first call and later calls do nothing.
    static const bool once = [] {
        // Takes stock: an increment with its limit check in the same statement;
        // refuses when the stock is short, which fails the whole batch.
        ProcedureDefinition take;
        take.name = QStringLiteral("TestTakeStock;1");
        take.parameters = {{QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}},
                           {QStringLiteral("@ProdNo"), ftString, pdInput, 20, {}},
                           {QStringLiteral("@Qty"), ftInteger, pdInput, 0, {}}};
        take.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            const Variant qty = call.param(QStringLiteral("@Qty")).value;
            const Variant prod = call.param(QStringLiteral("@ProdNo")).value;
            const bool pg = call.connection().backend() == db::Backend::PostgreSQL;
            // The quantity is passed twice because the ? placeholders are bound by position: once
            // for the subtraction and once for the limit.
            const Variant args[] = {qty, prod, qty};
            // Check and subtraction are one statement, so no other writer can take the stock
            // between them. With 5 in stock, taking 3 changes one row and leaves 2; taking 3 again
            // matches no row and n is 0.
            const int64_t n = call.connection().execute(
                pg ? QStringLiteral("UPDATE TStock SET Qty = Qty - $1 WHERE ProdNo = $2 AND Qty >= $3")
                   : QStringLiteral("UPDATE TStock SET Qty = Qty - ? WHERE ProdNo = ? AND Qty >= ?"),
                args);
            // An unknown product also changes no row, so it raises this same error as a shortage
            // does.
            if (n != 1) throw EDatabaseError(QStringLiteral("库存不足：") + prod.toString());
            call.setReturnValue(Variant(0));
            return nullptr;
        };
        ProcedureRegistry::instance().registerProcedure(std::move(take));

        // A procedure with an output that is not answered at once.
        ProcedureDefinition calc;
        calc.name = QStringLiteral("TestCalculate;1");
        calc.parameters = {{QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}},
                           {QStringLiteral("@A"), ftInteger, pdInput, 0, {}},
                           {QStringLiteral("@Result"), ftInteger, pdOutput, 0, {}}};
        calc.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            // The output is written back into the call's own parameter: 21 in @A gives 42 in
            // @Result.
            call.param(QStringLiteral("@Result")).value = Variant(call.param(QStringLiteral("@A")).value.toInt() * 2);
            return nullptr;
        };
        ProcedureRegistry::instance().registerProcedure(std::move(calc));

        // Stands in for the numbering procedure when the account set's own is not linked.
        ProcedureDefinition billNo;
        billNo.name = QStringLiteral("GetBillNoForSave");
        billNo.parameters = {{QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}},
                             {QStringLiteral("@BlKindNo"), ftString, pdInput, 20, {}},
                             {QStringLiteral("@BlNo"), ftString, pdOutput, 30, {}}};
        billNo.body = [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            // The number is fixed for each kind: "AB" gives "AB-0001" on every call. TBill.BlNo is
            // unique, so a second bill of the same kind cannot be stored under it until the first
            // is gone.
            call.param(QStringLiteral("@BlNo")).value =
                Variant(call.param(QStringLiteral("@BlKindNo")).value.toString() + QStringLiteral("-0001"));
            return nullptr;
        };
        ProcedureRegistry::instance().registerProcedure(std::move(billNo));
        return true;
    }();
    (void)once;
}

} // namespace

void AdoTest::SetUp()
{
    ServerTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before anything uses the server or database.
    if (IsSkipped() || HasFatalFailure()) return;
    registerTestProcedures();
    setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(serverConfig()));
    // The observer captures its own shared pointer rather than the fixture, so the list stays
    // valid for as long as the observer does.
    auto seen = m_seen;
    setRequestObserver([seen](const QString& command, bool remote) { seen->push_back({command, remote}); });
    direct(sql("CREATE TABLE TBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20) NOT NULL UNIQUE, Memo VARCHAR(40))",
               "CREATE TABLE TBill (ID integer PRIMARY KEY, BlNo varchar(20) NOT NULL UNIQUE, Memo varchar(40))"));
    direct(sql("CREATE TABLE TBillRow (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), "
               "Qty INTEGER)",
               "CREATE TABLE TBillRow (ID integer PRIMARY KEY, BlNo varchar(20), RowNo integer, ProdNo varchar(20), "
               "Qty integer)"));
    direct(QStringLiteral("CREATE TABLE TStock (ProdNo VARCHAR(20) PRIMARY KEY, Qty INTEGER)"));
}

void AdoTest::TearDown()
{
    // The observer and engine are set outside the fixture object and would outlast it, so both are
    // removed before the base takes down the server.
    setRequestObserver({});
    setLocalDataEngine({});
    ServerTest::TearDown();
}

std::unique_ptr<TADOConnection> AdoTest::connect(Path path, const QString& name)
{
    auto conn = std::make_unique<TADOConnection>(name);
    conn->SetConnectionString(connectionString());
    // The path has to be chosen before Open, so that the connection does not open on the other
    // one.
    conn->ForceLocal = path == Path::Local;
    conn->Open();
    return conn;
}

void AdoTest::reset()
{
    direct(QStringLiteral("DELETE FROM TBill"));
    direct(QStringLiteral("DELETE FROM TBillRow"));
    direct(QStringLiteral("DELETE FROM TStock"));
    // The list is emptied in place because the observer holds the same vector; assigning a new one
    // to m_seen would leave requests going to the old one.
    m_seen->clear();
}

QStringList AdoTest::sent() const
{
    QStringList out;
    for (const Seen& s : *m_seen) out << s.command;
    return out;
}

bool AdoTest::allTookPath(Path path) const
{
    // An empty list passes, so a test that must prove a path was used should also check that
    // something was sent.
    for (const Seen& s : *m_seen)
        if (s.remote != (path == Path::Remote)) return false;
    return true;
}

void AdoTest::direct(const QString& sqlText) { db->execute(sqlText); }

Variant AdoTest::scalar(const QString& sqlText)
{
    auto c = db->query(sqlText);
    // Only the first column of the first row is read; a query without rows gives an empty Variant.
    return c->next() ? c->value(0) : Variant();
}

std::unique_ptr<TADODataSet> AdoTest::dataSet(TADOConnection& conn, const QString& text, TLockType lock)
{
    auto ds = std::make_unique<TADODataSet>();
    ds->SetName(QStringLiteral("dsTest"));
    ds->SetConnection(&conn);
    ds->SetCommandText(text);
    ds->SetLockType(lock);
    return ds;
}

} // namespace orvia::testing
