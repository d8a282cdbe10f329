// The rule beyond the golden saves: the data rights stay one bracketed
// operand on every query path, the lines of a deleted bill go by their loaded
// keys as parameters, a failing follow-up step fails the whole save, the
// pool hand-over commits with the bill, saves nest in an enclosing
// transaction, the my-bill condition, and the small services (result-detail
// SQL, uniqueness).

#include "tests/rules/RuleFixture.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class RuleQueryTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* bill : {"('B1', 'REA', 'mine')", "('B2', 'REA', 'other')", "('B3', 'REA', 'other')"})
            direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ") + QString::fromLatin1(bill));
        SetPopeConditionBuilder([](const QString&, int) { return QStringLiteral("Memo = 'mine'"); });
    }
    void TearDown() override
    {
        SetPopeConditionBuilder({});
        RuleTest::TearDown();
    }

    static QStringList numbers(TDataSet& ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("BlNo")).AsString();
        out.sort();
        return out;
    }
};

// A rule with a list of bills.
class ListRule : public TestBillRule {
public:
    explicit ListRule(TADOConnection& c) : TestBillRule(c, false)
    {
        TDatasetInfo info;
        info.DataSet = &list;
        info.Kind = DatasetKind::List;
        info.SelectSQL = QStringLiteral("SELECT * FROM TestBill");
        info.FieldList = QStringLiteral("*");
        info.NumberField = QStringLiteral("BlNo");
        info.OrderField = QStringLiteral("BlNo");
        AddDataSet(9, info);
        list.SetConnection(&c);
    }
    TADODataSet list;
};

TEST_P(RuleQueryTest, AnOrInTheConditionNeverEscapesTheDataRights)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = open(path);
        ListRule rule(*conn);
        rule.Query(QStringLiteral("BlNo = 'B2' OR 1=1"), false, true);
        EXPECT_EQ(numbers(rule.list), QStringList{QStringLiteral("B1")});
        // Added to the current list: still only what the rights allow.
        rule.Query(QStringLiteral("BlNo = 'B3' OR 1=1"), true, true);
        EXPECT_EQ(numbers(rule.list), QStringList{QStringLiteral("B1")});
        EXPECT_TRUE(rule.GetCondition().startsWith(QStringLiteral("(Memo = 'mine') AND (")));
        // Refreshed with newly saved bills: the new ones are read under the rights too.
        TADODataSet target;
        target.SetConnection(conn.get());
        rule.RefreshQuery(QStringLiteral("BlNo = 'B2' OR 1=1"), target, false);
        EXPECT_EQ(numbers(target), QStringList{QStringLiteral("B1")});
        // Without rights the condition alone counts; an empty one reads everything.
        rule.Query(QString(), false, false);
        EXPECT_EQ(rule.GetCondition(), QStringLiteral(" 1=1 "));
        EXPECT_EQ(numbers(rule.list).size(), 3);
    }
}

TEST_P(RuleQueryTest, ATypedQueryKeepsItsValuesOutOfTheRightsAndThroughARefresh)
{
    // Operator 2 may read company 01's bills of the kind's object only.
    SetPopeConditionBuilder({});
    direct(sql("ALTER TABLE TestBill ADD COLUMN ComNo VARCHAR(20)", "ALTER TABLE TestBill ADD COLUMN ComNo varchar(20)"));
    direct(QStringLiteral("UPDATE TestBill SET ComNo = CASE WHEN BlNo = 'B1' THEN '01' ELSE '02' END"));
    direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = 2301 WHERE BlKindNo = 'TST001'"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) "
                          "VALUES (2, 2301, '01', '-1', '-1')"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0);
        ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        ListRule rule(*conn);
        ASSERT_TRUE(rule.GetPopeCondition().contains(QStringLiteral("ComNo"))) << rule.GetPopeCondition().toStdString();
        // The module's value names company 02: it must never stand in for the rights' 01.
        TSqlCondition typed;
        typed.sql(QStringLiteral("ComNo = ")).value(QStringLiteral("02"));
        rule.Query(typed, false, true);
        EXPECT_TRUE(numbers(rule.list).isEmpty()) << numbers(rule.list).join(u',').toStdString();
        TSqlCondition mine;
        mine.sql(QStringLiteral("BlNo = ")).value(QStringLiteral("B1"));
        rule.Query(mine, false, true);
        EXPECT_EQ(numbers(rule.list), QStringList{QStringLiteral("B1")});
        // Read again as a refresh, a delete or a save's re-read do: the typed value stays bound.
        rule.Query(rule.GetCondition(), false, false);
        EXPECT_EQ(numbers(rule.list), QStringList{QStringLiteral("B1")});
        // A new condition of its own drops the kept values.
        rule.Query(QStringLiteral("BlNo = 'B1'"), false, false);
        EXPECT_EQ(numbers(rule.list), QStringList{QStringLiteral("B1")});
        dm->LoginInfo.LoginID = 1;
    }
}

// A rule whose custom period condition tries to widen the list.
class PeriodRule : public ListRule {
public:
    using ListRule::ListRule;
    QString GetCustomCondition(const QString&) override { return QStringLiteral("BlNo <> 'B9' OR 1=1"); }
};

TEST_P(RuleQueryTest, TheMyBillConditionTakesTheOperatorsOpinionsOfThePeriod)
{
    // Opinions on B1 by 0001 in March, on B2 by 0001 in April, on B3 by 0002 in March.
    const struct {
        const char* bill;
        const char* man;
        int month;
    } opinions[] = {{"B1", "0001", 3}, {"B2", "0001", 4}, {"B3", "0002", 3}};
    for (const auto& o : opinions) {
        const std::vector<Variant> args{Variant(TestKind), Variant(QString::fromLatin1(o.bill)), Variant(QString::fromLatin1(o.man)),
                                        Variant(DateTime::fromQDateTime(QDateTime(QDate(2024, o.month, 10), QTime(9, 30))))};
        db->execute(isPg() ? QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, AffirmManNo, AffirmTime) VALUES ($1, $2, $3, $4)")
                           : QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, AffirmManNo, AffirmTime) VALUES (?, ?, ?, ?)"),
                    args);
    }
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = open(path);
        PeriodRule rule(*conn);
        TDataSet selections;
        LoadApplyRegList(TestKind, conn.get(), selections);
        const auto listOf = [&](const QString& periodList, const QString& man) {
            rule.Query(rule.GetPeriodCondition(TestKind, QStringLiteral("BlNo"), Variant(man), periodList, selections), false,
                       false);
            return numbers(rule.list);
        };
        const QString march = QStringLiteral("已审的,1,0,2024-03-01,2024-03-31");
        // The custom condition's OR stays inside its brackets.
        EXPECT_EQ(listOf(march, QStringLiteral("0001")), QStringList{QStringLiteral("B1")});
        EXPECT_EQ(listOf(march, QStringLiteral("0002")), QStringList{QStringLiteral("B3")});
        EXPECT_EQ(listOf(QStringLiteral("已审的,1,0,2024-03-01,2024-04-30"), QStringLiteral("0001")),
                  (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
        // An operator value is a value, never SQL.
        EXPECT_TRUE(listOf(march, QStringLiteral("0001' OR '1'='1")).isEmpty());
        // Four items or fewer: no period and no operator part.
        EXPECT_EQ(listOf(QStringLiteral("已审的,1,0,2024-03-01"), QStringLiteral("0001")).size(), 3);
    }
}

TEST_P(RuleQueryTest, TheLinesOfADeletedBillGoByTheirLoadedKeysAsParameters)
{
    auto conn = open(Path::Remote);
    TestBillRule rule(*conn, false);
    direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('B1', 1, 'P1', 1), ('B1', 2, 'P2', 2), "
                          "('B2', 1, 'P3', 3)"));
    rule.lines.SetConnection(conn.get());
    rule.lines.SetCommandText(QStringLiteral("SELECT * FROM TestBillRow WHERE BlNo = 'B1'"));
    rule.lines.Open();
    struct Case {
        const char* filter;
        bool raises;
        int remaining;
    } cases[] = {
        {"", false, 3},                 // no lines loaded: no statement at all
        {"1) OR (1=1", true, 3},        // not a key: refused before anything is deleted
        {"0,", false, 3},               // a key that is no row of the bill
    };
    struct Exposed : TestBillRule {
        using TestBillRule::DeleteRowsByKeys;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        if (c.raises)
            EXPECT_ANY_THROW(static_cast<Exposed&>(rule).DeleteRowsByKeys(*rule.DataSetInfo(2), QString::fromLatin1(c.filter)));
        else
            static_cast<Exposed&>(rule).DeleteRowsByKeys(*rule.DataSetInfo(2), QString::fromLatin1(c.filter));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), c.remaining);
    }
    // Text keys with a quote in them are values, never SQL.
    direct(QStringLiteral("CREATE TABLE TestTextRow (Code VARCHAR(20), BlNo VARCHAR(20))"));
    direct(QStringLiteral("INSERT INTO TestTextRow (Code, BlNo) VALUES ('a''b', 'B1'), ('c', 'B1'), ('x', 'B2')"));
    TADODataSet textRows;
    textRows.SetConnection(conn.get());
    textRows.SetCommandText(QStringLiteral("SELECT * FROM TestTextRow WHERE BlNo = 'B1'"));
    textRows.Open();
    TDatasetInfo info;
    info.DataSet = &textRows;
    info.TableName = QStringLiteral("TestTextRow");
    info.KeyField = QStringLiteral("Code");
    static_cast<Exposed&>(rule).DeleteRowsByKeys(info, QStringLiteral("a'b,c,"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestTextRow")).toInt(), 1);
}

TEST_P(RuleTest, AFailingFollowUpStepFailsTheWholeSaveAndARetryStoresItOnce)
{
    // The kind's main table is unknown or not named at all: the state step cannot find the bill.
    const char* faults[] = {"UPDATE TAS003 SET TableName = 'NoSuchTable' WHERE BlKindNo = 'TST001'",
                            "DELETE FROM TAS003 WHERE BlKindNo = 'TST001'"};
    for (Path path : BothPaths)
        for (const char* fault : faults) {
            SCOPED_TRACE(::testing::Message() << pathName(path) << ": " << fault);
            clearTables();
            auto conn = open(path);
            direct(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = 'TST001'"));
            direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST001', 'TestBill')"));
            direct(QString::fromLatin1(fault));
            TestBillRule rule(*conn, false);
            EXPECT_THROW(appendBill(rule, QStringLiteral("整体"), 2), Exception);
            EXPECT_FALSE(conn->InTransaction());
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow")).toInt(), 0);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF342")).toInt(), 0);
            direct(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = 'TST001'"));
            direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TST001', 'TestBill')"));
            TestBillRule again(*conn, false);
            const QString number = appendBill(again, QStringLiteral("整体"), 2);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBillRow WHERE BlNo = '%1'").arg(number)).toInt(), 2);
        }
}

// A rule whose bills enter the pool when saved: the state the save reads
// (a new bill read as REA counts as STA).
class PoolRule : public TestBillRule {
public:
    using TestBillRule::TestBillRule;
    bool CanPutToPool(const QString&, const QString& state) override { return state == u"STA"; }
};

TEST_P(RuleTest, TheBillEntersThePoolInTheSameTransaction)
{
    auto conn = open(Path::Remote);
    PoolRule rule(*conn, false);
    const QString number = appendBill(rule, QStringLiteral("入往来"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TST001' AND BlNo = '%1'").arg(number)).toInt(), 1);
    // A second save of the bill updates the entry instead of adding one.
    openBill(rule, number);
    rule.master.Edit();
    rule.master.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("改"));
    rule.master.Post();
    rule.SaveBill(SaveModes::Modify);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo = '%1'").arg(number)).toInt(), 1);
    // Deleting the bill takes it out of the pool.
    openBill(rule, number);
    rule.SaveBill(SaveModes::Delete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0);
}

// The older engine's switch of the kind, read with the approval steps' first
// read when a save builds the steps and on its own when it does not (a
// limited edit): a switch of 1 starts the engine (its approvers' rows, the
// bill waits as STA), no row, 0 or null leave the bill ready.
TEST_P(RuleTest, TheOlderEnginesSwitchOfTheKindDecidesWhetherASaveStartsIt)
{
    const struct {
        const char* switchRow; // TAW011's value for the kind; null: no row
        bool starts;
    } cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"NULL", false}};
    for (Path path : BothPaths)
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << pathName(path) << " switch " << (c.switchRow ? c.switchRow : "none"));
            clearTables();
            for (const char* t : {"TAW011", "TAW011_Order", "TAW003", "TAW004"})
                direct(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
            direct(QStringLiteral("INSERT INTO TAW011_Order (BlKindNo, ExamineManNo, ExamineLayNo) VALUES ('TST001', 'A', 1)"));
            if (c.switchRow)
                direct(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES ('TST001', %1)")
                           .arg(QString::fromLatin1(c.switchRow)));
            const auto approverRows = [&](const QString& bill) {
                return scalar(QStringLiteral("SELECT COUNT(*) FROM TAW004 WHERE BlTypeNo = 'TST001' AND BlNo = '%1'").arg(bill))
                    .toInt();
            };
            auto conn = open(path);
            TestBillRule rule(*conn, false);
            const QString number = appendBill(rule, QStringLiteral("旧审批"), 1);
            EXPECT_EQ(rows(QStringLiteral("SELECT BlProcStateNo FROM TestBill")),
                      QStringList{QString::fromLatin1(c.starts ? "STA" : "REA")});
            EXPECT_EQ(approverRows(number), c.starts ? 1 : 0);

            // A limited edit of a waiting bill builds no steps: the switch is read alone.
            direct(QStringLiteral("UPDATE TestBill SET BlProcStateNo = 'STA'"));
            direct(QStringLiteral("DELETE FROM TAW003"));
            direct(QStringLiteral("DELETE FROM TAW004"));
            TestBillRule edit(*conn, false);
            edit.LimitedEdit = true;
            openBill(edit, number);
            edit.master.Edit();
            edit.master.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("改"));
            edit.master.Post();
            edit.SaveBill(SaveModes::Modify);
            EXPECT_EQ(approverRows(number), c.starts ? 1 : 0);
        }
}

TEST_P(RuleTest, ASaveNestsInAnEnclosingTransactionAndItsFailureFailsThatToo)
{
    auto conn = open(Path::Remote);
    {
        TADOTransaction outer(*conn);
        TestBillRule ok(*conn, false);
        appendBill(ok, QStringLiteral("外层一"), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0); // not sent yet
        TestBillRule failing(*conn, false);
        failing.failIn = QStringLiteral("AfterAppendPost");
        EXPECT_THROW(appendBill(failing, QStringLiteral("外层二"), 1), EDatabaseError);
        EXPECT_TRUE(conn->InTransaction());
        EXPECT_THROW(outer.commit(), EDatabaseError);
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill")).toInt(), 0);
    // Another mode writes nothing, commits its empty transaction and still logs.
    TestBillRule rule(*conn, false);
    openEmpty(rule);
    direct(QStringLiteral("DELETE FROM TAS060"));
    rule.SaveBill(9);
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 1);
}

TEST_P(RuleTest, UniqueFieldsCompareTheValueAsALiteral)
{
    auto conn = open(Path::Remote);
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('B1', 'REA', 'O''Neil')"));
    TestBillRule rule(*conn, false);
    openEmpty(rule);
    rule.master.FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));
    rule.master.Append();
    rule.master.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("O'Neil"));
    rule.master.Post();
    try {
        rule.CheckUniqueFields(QStringLiteral("Memo"));
        ADD_FAILURE() << "a duplicate passed";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("摘要字段值不允许重复！"));
    }
    rule.master.Edit();
    rule.master.FieldByName(QStringLiteral("Memo")).SetValue(QStringLiteral("O'Neil' OR '1'='1"));
    rule.master.Post();
    EXPECT_NO_THROW(rule.CheckUniqueFields(QStringLiteral("Memo")));
}

TEST(ResultDetailSql, TemplatesBecomeStatementsOrThePlainKeyRead)
{
    TDataSet fields;
    fields.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 20);
    fields.FieldDefs().Add(QStringLiteral("BillTypeNo"), ftString, 10);
    fields.FieldDefs().Add(QStringLiteral("Pages"), ftInteger);
    fields.FieldDefs().Add(QStringLiteral("Sum1"), ftCurrency);
    fields.FieldDefs().Add(QStringLiteral("Paid"), ftBoolean);
    fields.CreateDataSet();
    TDatasetInfo d;
    d.DataSet = reinterpret_cast<TADODataSet*>(&fields); // read for its fields only
    d.SelectSQL = QStringLiteral("SELECT * FROM VCE001");
    d.NumberField = QStringLiteral("BlNo");
    struct Case {
        const char* templ;
        const char* expected;
    } cases[] = {
        {"SELECT * FROM X WHERE BlNo IN (%s)", "SELECT * FROM X WHERE BlNo IN (%s)"},
        {"NULL", "NULL"},
        {"SUM(Pages);SUM(Sum1)", "NULL"},
        {"SUM(Pages);SUM(Sum1);GROUP BY (BillTypeNo)",
         " SELECT BILLTYPENO,SUM(PAGES) AS PAGES,SUM(SUM1) AS SUM1,MAX(BLNO) AS BLNO,CONVERT(Bit,0) AS PAID FROM "
         "(SELECT * FROM VCE001) AS VIEW_TEMP WHERE  BlNo IN (%s) GROUP BY BILLTYPENO "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRule::BuildResultDetailSQL(d, QString::fromLatin1(c.templ), nullptr), QString::fromLatin1(c.expected))
            << c.templ;
}

ORVIA_BOTH_BACKENDS(RuleTest);
ORVIA_BOTH_BACKENDS(RuleQueryTest);

} // namespace
