/*
 * Gives rule tests a small bill to save: four test tables, a rule over them and the connections to
 * run it on. SetUp starts the in-process data engine, creates the tables and opens the data
 * module; TearDown undoes this in reverse. A test takes a connection from open() or connect(),
 * builds a TestBillRule on it, and fills its data sets with appendBill(), openEmpty() or
 * openBill() before saving.
 */
#include "tests/rules/RuleFixture.h"
#include "tests/support/QueryRows.h"

#include "database/procedures/AccountSetProcedures.h"
#include "framework/data/ado/DataRoute.h"
#include "services/dataserver/InProcessDataServer.h"
#include "platform/core/Exceptions.h"

namespace orvia::testing {

namespace {

// The description keeps a pointer to the data set, so the data set must live as long as the rule
// that uses it; here both are parts of the same TestBillRule. KeyField is fixed to ID, which each
// of the test tables has as its primary key.
TDatasetInfo description(TADODataSet& ds, uint8_t kind, const char* table, const char* numberField,
                         const char* fields)
{
    TDatasetInfo info;
    info.DataSet = &ds;
    info.Kind = kind;
    info.TableName = QString::fromLatin1(table);
    info.KeyField = QStringLiteral("ID");
    info.NumberField = QString::fromLatin1(numberField);
    info.FieldList = QString::fromLatin1(fields);
    info.SelectSQL = QStringLiteral("SELECT * FROM ") + info.TableName;
    return info;
}

void openOn(TADODataSet& ds, TADOConnection& conn, const QString& text)
{
    ds.Close();
    ds.SetConnection(&conn);
    // With batch locking, edits stay in the data set until they are sent as a batch, so a test can
    // change rows without touching the table before the save.
    ds.SetLockType(ltBatchOptimistic);
    ds.SetCommandText(text);
    ds.Open();
}

// The keys of the loaded rows, each followed by a comma, as the bill form keeps them.
void storeRowIds(TDataSet& ds)
{
    // Rows with the keys 7 and 9 give "7,9,". The Filter property only carries this text here and
    // is not meant as a condition on the rows.
    QString ids;
    for (ds.First(); !ds.Eof(); ds.Next()) ids += ds.FieldByName(QStringLiteral("ID")).AsString() + u',';
    ds.First();
    ds.SetFilter(ids);
}

} // namespace

// Data sets are registered under the keys 1 to 4. The plans are optional, and openEmpty() tells
// from the number of data sets whether they are there.
TestBillRule::TestBillRule(TADOConnection& connection, bool withPlans)
    : TRule(&connection, std::make_unique<TBillNumber>(&connection, TestKind, 0))
{
    master.SetName(QStringLiteral("datasetMaster"));
    lines.SetName(QStringLiteral("datasetDetail"));
    AddDataSet(1, description(master, DatasetKind::Master, "TestBill", "BlNo", "BlNo,BlProcStateNo,Memo"));
    AddDataSet(2, description(lines, DatasetKind::Detail, "TestBillRow", "BlNo", "BlNo,RowNo,ProdNo,Qty"));
    if (withPlans) {
        TDatasetInfo plan = description(plans, DatasetKind::Renumbered, "TestPlan", "PlanNo", "PlanNo,Memo");
        plan.NumberingKind = QStringLiteral("TST001P");
        AddDataSet(3, plan);
        TDatasetInfo line = description(planLines, DatasetKind::Linked, "TestPlanLine", "PlanNo", "PlanNo,Qty");
        // Ties the plan lines to the data set registered under key 3, the plans; the two numbers
        // have to change together.
        line.FollowedKey = 3;
        AddDataSet(4, line);
    }
}

// Throws only when the test has put this hook's name in failIn, which lets a test make the save
// fail at a chosen point.
void TestBillRule::fail(QStringView hook)
{
    if (failIn == hook) throw EDatabaseError(hook.toString() + QStringLiteral("：不允许保存"));
}

void RuleTest::SetUp()
{
    ServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The engine must be in place before the data module opens its connection further down.
    setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(serverConfig()));
    procedures::registerAccountSetProcedures();
    approval::registerApprovalEngineProcedures();
    // Each table is given twice, once per backend, and sql() picks the form. Both let the database
    // number the ID column itself.
    const char* tables[][2] = {
        {"CREATE TABLE TestBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), BlProcStateNo VARCHAR(10), Memo VARCHAR(40))",
         "CREATE TABLE TestBill (ID serial PRIMARY KEY, BlNo varchar(20), BlProcStateNo varchar(10), Memo varchar(40))"},
        {"CREATE TABLE TestBillRow (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20), Qty INTEGER)",
         "CREATE TABLE TestBillRow (ID serial PRIMARY KEY, BlNo varchar(20), RowNo integer, ProdNo varchar(20), Qty integer)"},
        {"CREATE TABLE TestPlan (ID INTEGER PRIMARY KEY, PlanNo VARCHAR(20), Memo VARCHAR(40))",
         "CREATE TABLE TestPlan (ID serial PRIMARY KEY, PlanNo varchar(20), Memo varchar(40))"},
        {"CREATE TABLE TestPlanLine (ID INTEGER PRIMARY KEY, PlanNo VARCHAR(20), Qty INTEGER)",
         "CREATE TABLE TestPlanLine (ID serial PRIMARY KEY, PlanNo varchar(20), Qty integer)"},
    };
    for (const auto& t : tables) direct(sql(t[0], t[1]));
    direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST001', 'TestBill')"));
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindCode, BlKindName, StopUseState, UserIdntNo, NowBNPType) "
                          "VALUES ('TST001', 'TST001', 'Test', 1, 'TS', 2), ('TST001P', 'TST001P', 'Plan', 1, 'PL', 2)"));
    dm = std::make_unique<TDM>();
    dm->DBConn.SetConnectionString(connectionString());
    dm->DBConn.ForceLocal = !dataModuleThroughServer();
    dm->DBConn.Open();
    // The login data is filled in by hand, as the data module does not log in here.
    dm->LoginInfo.LoginID = 1;
    dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
}

void RuleTest::TearDown()
{
    // The data module goes first, while the engine its connection may use is still there.
    dm.reset();
    setLocalDataEngine({});
    ServerTest::TearDown();
}

std::unique_ptr<TADOConnection> RuleTest::connect(Path path)
{
    auto conn = std::make_unique<TADOConnection>(QStringLiteral("DBConn"));
    conn->SetConnectionString(connectionString());
    conn->ForceLocal = path == Path::Local;
    conn->Open();
    return conn;
}

std::unique_ptr<TADOConnection> RuleTest::open(Path path)
{
    auto conn = connect(path);
    // The function returns a value, so a fatal ASSERT cannot be used; after a failed login the
    // test is marked failed but still gets the connection.
    EXPECT_EQ(logIn(*conn, 1, seededPassword(1)), 0);
    return conn;
}

void RuleTest::clearTables()
{
    // The number counter is emptied along with the bills, while the bill kinds inserted by SetUp
    // stay.
    for (const char* t : {"TestBill", "TestBillRow", "TestPlan", "TestPlanLine", "TAF342", "TAS060", "TAW021",
                          "TAW022", "TCC010", "TAF208", "NumberCounter"})
        direct(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
}

void RuleTest::openEmpty(TestBillRule& rule)
{
    // The condition 1=2 is never true, so the data sets get their columns but no rows.
    TADOConnection& conn = *rule.Connection();
    openOn(rule.master, conn, QStringLiteral("SELECT * FROM TestBill WHERE 1=2"));
    openOn(rule.lines, conn, QStringLiteral("SELECT * FROM TestBillRow WHERE 1=2"));
    if (rule.DataSetCount() > 2) {
        openOn(rule.plans, conn, QStringLiteral("SELECT * FROM TestPlan WHERE 1=2"));
        openOn(rule.planLines, conn, QStringLiteral("SELECT * FROM TestPlanLine WHERE 1=2"));
    }
}

void RuleTest::openBill(TestBillRule& rule, const QString& billNo)
{
    TADOConnection& conn = *rule.Connection();
    const QString quoted = u'\'' + billNo + u'\'';
    openOn(rule.master, conn, QStringLiteral("SELECT * FROM TestBill WHERE BlNo = ") + quoted);
    openOn(rule.lines, conn, QStringLiteral("SELECT * FROM TestBillRow WHERE BlNo = %1 ORDER BY RowNo").arg(quoted));
    // Has to come after the lines are opened and before the test changes them, so that the keys
    // are those of the rows as loaded.
    storeRowIds(rule.lines);
}

// Saves a new bill and returns the number it has afterwards; none is set here. With lineCount 2
// the lines are P1 with quantity 10 and P2 with 20, and with 0 the bill has no lines.
QString RuleTest::appendBill(TestBillRule& rule, const QString& memo, int lineCount, const QString& state)
{
    openEmpty(rule);
    rule.master.Append();
    rule.master.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(state);
    rule.master.FieldByName(QStringLiteral("Memo")).SetValue(memo);
    rule.master.Post();
    for (int i = 1; i <= lineCount; ++i) {
        rule.lines.Append();
        rule.lines.FieldByName(QStringLiteral("RowNo")).SetValue(i);
        rule.lines.FieldByName(QStringLiteral("ProdNo")).SetValue(QStringLiteral("P%1").arg(i));
        rule.lines.FieldByName(QStringLiteral("Qty")).SetValue(i * 10);
        rule.lines.Post();
    }
    rule.SaveBill(SaveModes::Append);
    return rule.GetBillNo().toString();
}

QStringList RuleTest::rows(const QString& query) { return queryRows(*db, query); }

} // namespace orvia::testing
