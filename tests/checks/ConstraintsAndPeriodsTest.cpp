// Field constraints of an operator, month-end and closing-time checks, the
// permitted date range and the imported-bill check, over a real account set.

#include "tests/support/AdoFixture.h"

#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/CheckNotice.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/data/checks/FieldConstraints.h"
#include "framework/data/checks/PeriodChecks.h"
#include "framework/data/datamodules/Permission.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::checks;
using namespace orvia::testing;

namespace {

// The constraint rows as the data module reads them.
struct Constraints {
    TDataSet ds;
    Constraints()
    {
        // Every column is text, ObjectNo and HandleNo included, so add() can fill a row from plain
        // strings although the check is asked with the numbers 2201 and 104.
        for (const char* f : {"ObjectNo", "HandleNo", "BlFieldEnName", "FieldDisplayName", "FieldType", "LogicOpr",
                              "CondAreaValue", "ChsExp", "RelevancyTableName", "RelevancyField", "ListField",
                              "RelevancyFieldNoPath"})
            ds.FieldDefs().Add(QString::fromLatin1(f), ftString, 60);
        ds.CreateDataSet();
    }
    // Adds one rule for object 2201 and operation 104. The type decides how the value is read: "R"
    // rules take department codes, "N" a number to compare and "B" a 0 or 1. Leaving out table and
    // path gives a rule that refers to no code table.
    void add(const char* field, const char* label, const char* type, const char* op, const char* value,
             const char* words, const char* table = "", const char* path = "")
    {
        ds.Append();
        // The key and name columns are filled only when a table is given, since *table is the
        // terminating zero for the default "". A path column turns the rule into a tree rule;
        // without one the value is a flat list of codes.
        const std::pair<const char*, const char*> values[] = {
            {"ObjectNo", "2201"}, {"HandleNo", "104"},  {"BlFieldEnName", field}, {"FieldDisplayName", label},
            {"FieldType", type},  {"LogicOpr", op},     {"CondAreaValue", value}, {"ChsExp", words},
            {"RelevancyTableName", table}, {"RelevancyField", *table ? "DeptNo" : ""},
            {"ListField", *table ? "DeptNm" : ""},  {"RelevancyFieldNoPath", path}};
        // The labels and words are Chinese literals, so they are decoded as UTF-8; Latin-1 would
        // garble them in the expected messages.
        for (const auto& [name, v] : values) ds.FieldByName(name).SetAsString(QString::fromUtf8(v));
        ds.Post();
    }
};

struct Record {
    TDataSet ds;
    Record()
    {
        ds.FieldDefs().Add("DeptNo", ftString, 20);
        ds.FieldDefs().Add("SumMoney", ftFloat);
        ds.FieldDefs().Add("IfGift", ftBoolean);
        ds.CreateDataSet();
    }
    // Keeps the record at a single row: the first call appends it and later calls edit it, so a
    // test can change the values and judge the same dataset again.
    void set(const char* dept, double sum, bool gift)
    {
        if (ds.IsEmpty()) ds.Append(); else ds.Edit();
        ds.FieldByName("DeptNo").SetAsString(QString::fromLatin1(dept));
        ds.FieldByName("SumMoney").SetAsFloat(sum);
        ds.FieldByName("IfGift").SetAsBoolean(gift);
        ds.Post();
    }
};

class ConstraintsAndPeriods : public AdoTest {};

TEST_P(ConstraintsAndPeriods, FieldConstraintsOfTheOperatorJudgeTheRecord)
{
    direct("DELETE FROM TAF066");
    // The paths carry the tree: "/1/15/" starts with "/1/" and so lies below department 1. "/12/"
    // does not, although the code 12 starts with 1, which is what separates a path match from a
    // match on the bare number.
    for (auto [no, name, path] : {std::tuple{"1", "总部", "/1/"}, std::tuple{"12", "十二部", "/12/"},
                                  std::tuple{"15", "销售部", "/1/15/"}, std::tuple{"2", "分部", "/2/"}})
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm, NoPath) VALUES ('%1', '%2', '%3')")
                   .arg(QLatin1String(no), QString::fromUtf8(name), QLatin1String(path)));
    // The rows are inserted once, outside the loop, so both connection paths must give the same
    // answers over the same data.
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        struct Case {
            const char* dept;
            double sum;
            bool gift;
            const char16_t* message; // empty: passes
        };
        {
            // A tree constraint allowing department 1 allows what lies below it, not "12".
            Constraints c;
            c.add("DeptNo", "部门", "R", "", "1", "", "TAF066", "NoPath");
            c.add("SumMoney", "金额", "N", "<=", "1000", "小于等于");
            c.add("IfGift", "赠品", "B", "=", "0", "等于");
            // The record has no such field. The first case still passes with this rule present, so
            // a rule on an absent field is skipped and does not refuse.
            c.add("NoSuchField", "x", "N", "=", "1", "");
            // 1000 meets "<=" exactly and passes, while 1000.5 is refused. Each refusal breaks one
            // rule only, so the message does not depend on the order of the rules. The department
            // message lists the names of all allowed departments, 1 and 15 here, and the gift
            // message shows the stored 0 as 假.
            const Case cases[] = {
                {"15", 1000, false, u""},
                {"12", 10, false, u"部门不符合约束，你可以操作的部门是：总部,销售部"},
                {"1", 1000.5, false, u"金额不符合约束，你可以操作的是：金额小于等于1000"},
                {"1", 5, true, u"赠品不符合约束，你可以操作的是：赠品等于假"},
            };
            for (const Case& k : cases) {
                Record r;
                r.set(k.dept, k.sum, k.gift);
                QString m;
                const bool ok = CheckFieldConstraints(c.ds, 2201, 104, r.ds, m, conn.get());
                // An empty expected message doubles as the expected verdict, so a pass must also
                // leave no text behind.
                EXPECT_EQ(ok, QString::fromUtf16(k.message).isEmpty()) << k.dept;
                EXPECT_EQ(m, QString::fromUtf16(k.message));
            }
            Record r;
            // Department 2 is outside the tree of department 1 and would be refused under
            // operation 104, so the pass below can only come from the operation number not
            // matching.
            r.set("2", 1, false);
            QString m;
            // Rows of another object or operation do not apply.
            EXPECT_TRUE(CheckFieldConstraints(c.ds, 2201, 105, r.ds, m, conn.get()));
        }
        {
            // A flat code table names the allowed codes; an unknown operator never passes.
            Constraints c;
            // With no path column, the value is split at commas and compared as whole codes: "12"
            // passes and "1" fails, though "1" is a part of "12".
            c.add("DeptNo", "部门", "R", "", "2,12", "", "TAF066");
            Record r;
            r.set("12", 0, false);
            QString m;
            EXPECT_TRUE(CheckFieldConstraints(c.ds, 2201, 104, r.ds, m, conn.get()));
            r.set("1", 0, false);
            EXPECT_FALSE(CheckFieldConstraints(c.ds, 2201, 104, r.ds, m, conn.get()));
            // The names come with 12 before 2, although the rule lists "2,12": their order does
            // not follow the rule's value.
            EXPECT_EQ(m, QStringLiteral("部门不符合约束，你可以操作的部门是：十二部,分部"));
            Constraints bad;
            // Refusing on an operator it does not know keeps a mistyped rule from letting every
            // record through.
            bad.add("SumMoney", "金额", "N", "LIKE", "1", "像");
            EXPECT_FALSE(CheckFieldConstraints(bad.ds, 2201, 104, r.ds, m, conn.get()));
        }
    }
}

TEST_P(ConstraintsAndPeriods, MonthEndAndClosingTimeChecks)
{
    direct("DELETE FROM TAS030");
    // TAS030 ties each bill kind to the table holding its bills. Clearing it first limits the
    // month-end check to the two kinds set up here.
    direct("INSERT INTO TAS030 (BlKindNo, BlKindName, TableName) VALUES ('TBC001', '进货单', 'TBC001')");
    direct("INSERT INTO TAS030 (BlKindNo, BlKindName, TableName) VALUES ('TBC007', '调拨单', 'TBC007')");
    for (const char* t : {"TBC001", "TBC007"})
        direct(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (BlKindNo varchar(30), BlNo varchar(30), ComNo varchar(30), "
                              "OperationDt %2, BlProcStateNo varchar(10))")
                   .arg(QLatin1String(t), sql("DATETEXT", "timestamp(3)")));
    // One hour before the month ends. Together with bill B at midnight on 1 March it pins the
    // upper bound: February takes times up to, but not including, the first instant of March.
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo) VALUES ('TBC001', 'A', 'C1', '2024-02-29 23:00:00.000', 'STA')");
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo) VALUES ('TBC001', 'B', 'C1', '2024-03-01 00:00:00.000', 'STA')"); // next month (as the drivers write times)
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo) VALUES ('TBC001', 'C', 'C1', '2024-02-10 00:00:00.000', 'REA')"); // done
    direct("INSERT INTO TBC007 (BlKindNo, BlNo, ComNo, OperationDt, BlProcStateNo) VALUES ('TBC007', 'T', 'C2', '2024-02-10 00:00:00.000', 'REA')"); // transfers wait in REA too
    direct("DELETE FROM TCC010");
    direct("INSERT INTO TCC010 (BlKindNo, BlNo, PayBN) VALUES ('TBC001', 'A', 'P7')");
    // The same bill number B under kind TBC001_2. A payment lookup by number alone would wrongly
    // report TBC001's B as paid.
    direct("INSERT INTO TCC010 (BlKindNo, BlNo, PayBN) VALUES ('TBC001_2', 'B', 'P8')");
    direct("CREATE TABLE IF NOT EXISTS TBC014 (BlNo varchar(30), DepositaryNo varchar(30), PrdWithinNo varchar(30), Num float)");
    direct("CREATE TABLE IF NOT EXISTS TBC016 (BlNo varchar(30), DepositaryNo varchar(30), PrdWithinNo varchar(30), Num float)");
    direct("CREATE TABLE IF NOT EXISTS TBA016 (BlNo varchar(30), MoveOutDepositaryNo varchar(30), MoveInDepositaryNo "
           "varchar(30), PrdWithInNo varchar(30), Num float)");
    // TBC014 and TBC016 hold opposite movements of place S1, 5 against 5. A check on the balance
    // would call S1 unused; the check has to look at the movements themselves.
    direct("INSERT INTO TBC014 (BlNo, DepositaryNo, PrdWithinNo, Num) VALUES ('I1', 'S1', 'P1', 5)");
    direct("INSERT INTO TBC016 (BlNo, DepositaryNo, PrdWithinNo, Num) VALUES ('O1', 'S1', 'P1', 5)"); // nets to zero: still used
    // A movement of quantity 0 does not count as use, so S3 stays unused although a row names it.
    direct("INSERT INTO TBC014 (BlNo, DepositaryNo, PrdWithinNo, Num) VALUES ('I2', 'S3', 'P1', 0)");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        TADODataSet pending;
        // Any day may stand for the month, here the 15th. The empty company number applies no
        // company filter, so A of C1 and T of C2 are both found; false means bills are still
        // pending.
        EXPECT_FALSE(CheckPendingBillsOfMonth("JXC", pending, QString(), DateTime::fromDate(2024, 2, 15), conn.get()));
        QStringList open;
        for (pending.First(); !pending.Eof(); pending.Next()) open << pending.FieldByName("BlNo").AsString();
        // Sorted because the comparison below should not depend on the order in which the bills
        // were returned.
        open.sort();
        EXPECT_EQ(open, (QStringList{"A", "T"}));
        // The module name is matched without regard to case. Nothing is pending for C2 in March: T
        // belongs to February, so earlier months are not carried along, and B, which is dated in
        // March, belongs to C1.
        EXPECT_TRUE(CheckPendingBillsOfMonth("jxc", pending, "C2", DateTime::fromDate(2024, 3, 15), conn.get()));
        TADODataSet untouched;
        // False does not always come with a list of bills. For ZCFY the dataset is left closed, so
        // a caller must test Active before reading it.
        EXPECT_FALSE(CheckPendingBillsOfMonth("ZCFY", untouched, QString(), DateTime::fromDate(2024, 2, 15), conn.get()));
        EXPECT_FALSE(untouched.Active());

        QStringList shown;
        // Replaces the message window with a recorder that answers OK, so the test can read the
        // notice and does not wait for a click.
        SetNoticePresenter([&](const QString& text, const QString&, unsigned) {
            shown << text;
            return IdOk;
        });
        // One paid bill is enough to refuse the whole list, and the notice names A alone, with its
        // payment number P7.
        EXPECT_FALSE(CheckBillsNotPaid("TBC001", {"A", "B"}, conn.get()));
        EXPECT_EQ(shown, QStringList{QStringLiteral("单号为:A的单据已执行过付款操作，生成的付款单号为:P7")});
        EXPECT_TRUE(CheckBillsNotPaid("TBC001", {"B"}, conn.get())); // B's payment is of another kind's B
        // The recorder holds a reference to shown, which ends with this pass of the loop, so it
        // has to be removed before then.
        SetNoticePresenter(nullptr);

        EXPECT_FALSE(IsDepositaryUnused("S1", conn.get()));
        EXPECT_TRUE(IsDepositaryUnused("S3", conn.get()));
        // The quote in the number must reach the database as data. Pasted unescaped into the SQL
        // text it would end the literal early and the query would fail.
        EXPECT_TRUE(IsDepositaryUnused("S'9", conn.get()));
    }
}

// A permission object whose permitted times are set by the test.
class Times : public IPermission {
public:
    // Empty strings stand for no limit on that side. The overrides ignore the object and operation
    // numbers, so the 1, 1 passed by the tests has no meaning.
    QString start, end;
    bool GetObjectList(TDataSet&) override { return false; }
    bool GetOperateList(int, TDataSet&) override { return false; }
    bool GetComList(int, int, TDataSet&) override { return false; }
    QString GetComListText(int, int) override { return {}; }
    bool GetDeptList(int, int, TDataSet&) override { return false; }
    QString GetDeptListText(int, int) override { return {}; }
    bool GetEmptList(int, int, TDataSet&) override { return false; }
    QString GetEmptListText(int, int) override { return {}; }
    bool GetCustList(int, int, TDataSet&) override { return false; }
    bool GetOperTypeList(int, int, TDataSet&) override { return false; }
    QString GetOperTypeListText(int, int) override { return {}; }
    Variant GetMoneyList(int, int) override { return {}; }
    // These two supply the range under test; the other overrides return false, zero, null or empty
    // values just to complete the interface.
    QString GetEndTimeList(int, int) override { return end; }
    QString GetStartTimeList(int, int) override { return start; }
    int Login(int, const QString&) override { return 0; }
    int LoginVerify(int, const QString&) override { return 0; }
    TPermission* GetPermissionObject() override { return nullptr; }
    TLoginInfo* GetLoginInfo() override { return nullptr; }
};

// Needs no database, hence a plain TEST. The limits are set step by step on one object, so the
// order of the assignments matters to the expectations after them.
TEST(PermittedDates, StartByMonthEndByTimeAndYearConditions)
{
    Times t;
    // With no limits the year condition is empty, while the month condition is the always true "
    // 1=1 ". A caller joining the year condition with "and" has to test for the empty string
    // first.
    EXPECT_EQ(BuildPopeYearWhere(t, 1, 1), QString());
    EXPECT_EQ(BuildPopeMonthWhere(t, 1, 1), QStringLiteral(" 1=1 "));
    EXPECT_TRUE(IsDateInPopeRange(t, 1, 1, DateTime::fromDate(1990, 1, 1)));
    t.end = "2024-06-30 18:00:00";
    EXPECT_EQ(BuildPopeYearWhere(t, 1, 1), QStringLiteral(" ID<='2024'"));
    t.start = "2023-03-20";
    EXPECT_EQ(BuildPopeYearWhere(t, 1, 1), QStringLiteral(" ID>='2023' and  ID<='2024'"));
    // Year and month are folded into one running month number, so a range across years needs only
    // two comparisons. March 2023 gives 2023 * 12 + 2 = 24278 and June 2024 gives 2024 * 12 + 5 =
    // 24293.
    EXPECT_EQ(BuildPopeMonthWhere(t, 1, 1), QStringLiteral(" 1=1  and (YearFen * 12 + MonthFen - 1) >= %1 and "
                                                           "(YearFen * 12 + MonthFen - 1) <= %2")
                                                .arg(2023 * 12 + 2)
                                                .arg(2024 * 12 + 5));
    EXPECT_TRUE(IsDateInPopeRange(t, 1, 1, DateTime::fromDate(2023, 3, 1)));   // the start works by month
    EXPECT_FALSE(IsDateInPopeRange(t, 1, 1, DateTime::fromDate(2023, 2, 28)));
    // The end is inclusive to the second: 18:00:00 passes and one second later fails, whereas the
    // start of 20 March already admits 1 March.
    EXPECT_TRUE(IsDateInPopeRange(t, 1, 1, DateTime::fromParts(2024, 6, 30, 18, 0, 0)));
    EXPECT_FALSE(IsDateInPopeRange(t, 1, 1, DateTime::fromParts(2024, 6, 30, 18, 0, 1))); // the end by the time
    // Text that is no date raises no error; the start comes back as an empty DateTime.
    t.start = "not a date";
    DateTime s, e;
    GetPopeDateRange(t, 1, 1, s, e);
    EXPECT_EQ(s, DateTime());
}

TEST_P(ConstraintsAndPeriods, ImportedBillsNameTheirSources)
{
    direct("DELETE FROM TAS003");
    // TAS003 leads from a bill kind to its table. A kind missing here, such as TBX999 below, gives
    // a plain false and no error.
    direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC013', 'TBC013')");
    direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBX011', 'TBX011')");
    direct("CREATE TABLE IF NOT EXISTS TBC013 (BlKindNo varchar(30), BlNo varchar(30), ShiftToBN varchar(30))");
    direct("CREATE TABLE IF NOT EXISTS TBX011 (BlKindNo varchar(30), BlNo varchar(30), ShiftToBN varchar(30))");
    // IN1 names a source in two places: G1 in its own ShiftToBN column and L1 in the TBC039 link
    // row. Both must appear in the message, the link row's first.
    direct("INSERT INTO TBC013 (BlKindNo, BlNo, ShiftToBN) VALUES ('TBC013', 'IN1', 'G1')");
    direct("INSERT INTO TBX011 (BlKindNo, BlNo, ShiftToBN) VALUES ('TBX011', 'ADJ', 'SRC')");
    // Stored in the table of TBX011 but under kind TBX011_1, so finding the bill takes the kind as
    // well as the number.
    direct("INSERT INTO TBX011 (BlKindNo, BlNo, ShiftToBN) VALUES ('TBX011_1', 'ADJ2', 'SRC2')");
    direct("DELETE FROM TBC039");
    direct("INSERT INTO TBC039 (BlKindNo, BlNo, ShiftToBlKindNo, ShiftToBlNo) VALUES ('TBC013', 'IN1', 'TBC009', 'L1')");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m;
        EXPECT_TRUE(CheckBillShifted("TBC013", "IN1", m, "ShiftToBN", conn.get()));
        EXPECT_EQ(m, QStringLiteral("已从其它单据导入（来源单号：L1,G1）"));
        EXPECT_TRUE(CheckBillShifted("TBX011", "ADJ", m, "ShiftToBN", conn.get()));
        EXPECT_EQ(m, QStringLiteral("已从其它单据导入（来源单号：SRC）"));
        m = QStringLiteral("untouched");
        EXPECT_FALSE(CheckBillShifted("TBX011", "ADJ2", m, "ShiftToBN", conn.get())); // another kind's bill
        EXPECT_FALSE(CheckBillShifted("TBX999", "ADJ", m, "ShiftToBN", conn.get()));
        // The last name argument is a column name. Text that is more than a name ends in an
        // exception, not in false, and like the two false answers it leaves the message as it was.
        EXPECT_THROW(CheckBillShifted("TBX011", "ADJ", m, "ShiftToBN; DROP TABLE TBX011", conn.get()), Exception);
        EXPECT_EQ(m, QStringLiteral("untouched"));
    }
}

TEST_P(ConstraintsAndPeriods, ApprovalRecordsOfAnEffectiveBill)
{
    direct("DELETE FROM TAS003");
    direct("DELETE FROM TAS003 WHERE BlKindNo = 'TBC001'");
    direct("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC001', 'TBC001')");
    direct("CREATE TABLE IF NOT EXISTS TBC001 (BlKindNo varchar(30), BlNo varchar(30), BlProcStateNo varchar(10))");
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC001', 'K1', 'REA')"); // checked once
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC001', 'K2', 'REA')"); // checked and unchecked
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC001', 'K3', 'REA')"); // approved
    direct("INSERT INTO TBC001 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC001_2', 'K1', 'MAK')"); // another kind's K1
    direct("DELETE FROM TAS032");
    // The list shows names, not codes: TAS032 turns REA into 已生效 and TAF074 turns E1 into 张三.
    direct("INSERT INTO TAS032 (BlProcStateNo, BlProcStateName) VALUES ('REA', '已生效')");
    direct("DELETE FROM TAF074");
    direct("INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('E1', '张三')");
    direct("INSERT INTO TAS034 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime) VALUES "
           "('TBC001', 'K1', '236', 'REA', 'E1', '2024-01-02 10:00:00.000')");
    // K2 gets a record for handle 236 and one for 237, the check and its withdrawal. The pair
    // cancels out, so K2 counts as having no approval although two rows exist.
    for (const char* h : {"236", "237"})
        direct(QStringLiteral("INSERT INTO TAS034 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime) "
                              "VALUES ('TBC001', 'K2', '%1', 'REA', 'E1', '2024-01-02 10:00:00.000')")
                   .arg(QLatin1String(h)));
    // K3 has its record in TAW025 and none in TAS034, so this table alone must be enough for a
    // yes.
    direct("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, BlProcStateNo, AffirmManNo, AffirmTime) VALUES "
           "('TBC001', 'K3', '236', 'REA', 'E1', '2024-01-03 10:00:00.000')");
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        QString m;
        EXPECT_TRUE(HasApprovalRecords("TBC001", "K1", "BlNo", "BlProcStateNo", m, conn.get()));
        // Only the start and the end of the text are compared; the time and the padding between
        // them are left open.
        EXPECT_TRUE(m.startsWith(QStringLiteral("审批流程列表：\r\n审批人        审批时间            审批状态\r\n张三    ")))
            << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("已生效")));
        m = QStringLiteral("untouched");
        EXPECT_FALSE(HasApprovalRecords("TBC001", "K2", "BlNo", "BlProcStateNo", m, conn.get()));
        // The records of K1 belong to kind TBC001, so the bill with the same number under TBC001_2
        // must not pick them up.
        EXPECT_FALSE(HasApprovalRecords("TBC001_2", "K1", "BlNo", "BlProcStateNo", m, conn.get()));
        EXPECT_EQ(m, QStringLiteral("untouched"));
        EXPECT_TRUE(HasApprovalRecords("TBC001", "K3", "BlNo", "BlProcStateNo", m, conn.get()));
        // K3's list ends with 待审批, not with the state name that closes K1's.
        EXPECT_TRUE(m.endsWith(QStringLiteral("待审批"))) << m.toStdString();
    }
}

TEST_P(ConstraintsAndPeriods, DefaultPlacesAndDefaultContactsAreKeptOncePerOwner)
{
    direct("CREATE TABLE CkRows (ID integer PRIMARY KEY, PrdWithinNo varchar(30), DepositaryNo varchar(30))");
    for (const char* row : {"1, 'P1', 'S1'", "2, 'P2', 'S1'", "3, 'P4', 'S4'"})
        direct(QStringLiteral("INSERT INTO CkRows VALUES (%1)").arg(QLatin1String(row)));
    // TBC038 keeps one default place for each company, depot and product. P4's place S9 differs on
    // purpose from the S4 in its detail row, to show whether an unchanged row is written.
    direct("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES ('C1', 'D1', 'P1', 'S1')");
    direct("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES ('C1', 'D1', 'P2', 'S1')");
    direct("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES ('C1', 'D1', 'P4', 'S9')");
    direct("CREATE TABLE IF NOT EXISTS TBD030 (ExteriorUnitNo varchar(30), ExteriorUnitAddressNo varchar(30), "
           "IfReceiveInvAddress integer, IfReceiveGoodsAddress integer, ContactMark integer)");
    // A1 and A2 share the owner U1, and A3 belongs to U2. All flags of A2 and A3 start at 1, so
    // any flag cleared by mistake shows up.
    for (const char* row : {"'U1', 'A1', 1, 0, 1", "'U1', 'A2', 1, 1, 1", "'U2', 'A3', 1, 1, 1"})
        direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, IfReceiveInvAddress, "
                              "IfReceiveGoodsAddress, ContactMark) VALUES (%1)")
                   .arg(QLatin1String(row)));
    auto conn = connect(Path::Remote);
    // Batch mode holds the edits in the dataset, so changed and new rows can still be told from
    // those left as loaded. That difference decides which places are saved.
    auto rows = dataSet(*conn, "SELECT * FROM CkRows ORDER BY ID", ltBatchOptimistic);
    rows->Open();
    rows->First();                                                   // P1 stays at S1: nothing to do
    rows->Next();
    rows->Edit();
    rows->FieldByName("DepositaryNo").SetAsString("S2");            // P2 moves to S2
    rows->Post();
    rows->Append();
    rows->FieldByName("ID").SetAsInteger(4);
    rows->FieldByName("PrdWithinNo").SetAsString("P3");             // a new row: P3 gets its place
    rows->FieldByName("DepositaryNo").SetAsString("S3");
    rows->Post();
    // Puts the cursor on a known row, so the RecNo check after the save can tell whether the call
    // restored the position after walking through the detail.
    rows->First();
    SaveProductDepositary("C1", "D1", "DepositaryNo", "PrdWithinNo", *rows, conn.get());
    EXPECT_EQ(rows->RecNo(), 1); // the detail did not move
    // Reads the place straight from TBC038, so the expectations test what was stored and not what
    // the dataset holds.
    auto place = [this](const char* prd) {
        return scalar(QStringLiteral("SELECT DepositaryNo FROM TBC038 WHERE ComNo = 'C1' AND DepotNo = 'D1' AND "
                                     "PrdWithinNo = '%1'").arg(QLatin1String(prd)))
            .toString();
    };
    EXPECT_EQ(place("P1"), "S1");
    EXPECT_EQ(place("P2"), "S2");
    EXPECT_EQ(place("P3"), "S3");
    EXPECT_EQ(place("P4"), "S9"); // its row did not change since loading
    // Three seeded rows plus the new P3 make four: P2's move updated its row and added no second
    // one. The count relies on TBC038 being empty when the test starts.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBC038").toInt(), 4);

    auto saved = dataSet(*conn, "SELECT * FROM TBD030 WHERE ExteriorUnitAddressNo = 'A1'");
    saved->Open();
    // A1 holds the invoice address and contact flags but not the goods flag. A2 therefore goes
    // from 1/1/1 to 0/1/0 and keeps its goods flag, since A1 does not claim it.
    ResetOtherDefaultContacts("TBD030", *saved);
    EXPECT_EQ(scalar("SELECT IfReceiveInvAddress || '/' || IfReceiveGoodsAddress || '/' || ContactMark FROM TBD030 "
                     "WHERE ExteriorUnitAddressNo = 'A2'").toString(),
              "0/1/0"); // only the flags A1 holds are cleared, only for U1
    EXPECT_EQ(scalar("SELECT IfReceiveInvAddress || '/' || IfReceiveGoodsAddress || '/' || ContactMark FROM TBD030 "
                     "WHERE ExteriorUnitAddressNo = 'A3'").toString(),
              "1/1/1");
}

// Runs the TEST_P cases of this fixture on each backend; a new parameterised fixture needs its own
// such line. The PermittedDates test is not covered by it and runs once.
ORVIA_BOTH_BACKENDS(ConstraintsAndPeriods);

} // namespace
