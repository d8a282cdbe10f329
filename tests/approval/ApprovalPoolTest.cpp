// The pool step of the bill states approval writes, on both backends: a bill of
// a kind that enters the pool at "REA" goes into it with its last approval and
// leaves it when that approval is taken back, all in the action's transaction.

#include "ApprovalFixture.h"
#include "database/procedures/approval/BillMainTable.h"
#include "database/procedures/approval/BillPoolHandOver.h"
#include "database/procedures/approval/ExamineListRefresh.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;

// Runs approval actions on one bill and compares the pool table with the bill's state. The tests
// start from bill P1 with two open steps; approve and cancel go through the batch actions, and the
// counting helpers then read steps, logs and pool rows straight from the tables. Two later groups
// of cases skip the actions and call BillPoolHandOver and BillMainTable directly. The steps have
// to be approved in the order "236", "223", because a handle that is not in turn is refused.
const QString kKind = QStringLiteral("TBC001");
const QString kSuper = QStringLiteral("0001");

class ApprovalPoolTest : public ApprovalBillsTest {
protected:
    void SetUp() override
    {
        // On false, sql has not been created, so going on would dereference a null pointer.
        if (!setUpBills(kKind, QStringLiteral("BlNo varchar(30), BlKindNo varchar(30), BlProcStateNo varchar(10)"))) return;
        // The row starts at "MAK" so that the "STA" the first test asserts can only come from the
        // refresh below.
        sql->execute(QStringLiteral("INSERT INTO TestBills (BlNo, BlKindNo, BlProcStateNo) VALUES ('P1', ?, 'MAK')"), {kKind});
        QString s;
        CreateBillExamineFlow({}, kKind, QStringLiteral("P1"), s, *suite);
        // Building the flow hands its state back in s but leaves the main table alone; this call
        // carries the state into TestBills.
        RefreshBillStatesFromExamine(*suite, {}, kKind, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"),
                                     QStringLiteral("P1"));
    }
    BillActionReport approve(const char* handle)
    {
        return ExamineBills(*suite, {}, kKind, QStringLiteral("P1"), QString::fromLatin1(handle), kSuper,
                            QStringLiteral("ok"), true, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"), &login);
    }
    // Always takes back "223", the last step, so it succeeds only after both approvals.
    BillActionReport cancel()
    {
        return CancelBillsExamine({}, kKind, QStringLiteral("P1"), *suite, QStringLiteral("no"), kSuper,
                                  QStringLiteral("223"), QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"), &login);
    }
    QString state() { return scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = 'P1'")).toString(); }
    int64_t count(const QString& text) { return scalar(text).toInt64(); }
    // Counts rows instead of asking whether one exists, so a bill entered twice shows up as 2. The
    // kind is spelled out here and has to follow kKind.
    int64_t inPool() { return count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'P1'")); }
    // Filters on the login instance as well, so a log row written without the caller's login
    // counts as missing.
    int64_t logged(const QString& operation)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE BlNo = 'P1' AND LoginInstanceId = 'LI-7' "
                                    "AND Operation = '%1'")
                         .arg(operation));
    }
    int64_t approvals() { return count(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = 'P1'")); }
    int64_t stepsDone() { return count(QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE BlNo = 'P1' AND AlreadyExamineMark = 1")); }

    // The instance "LI-7" is the one logged() searches for; change both together.
    ExamineLogin login{kSuper, 1, QStringLiteral("LI-7")};
};

// The path is "STA", then "INS" after "236", then "REA" after "223"; the pool count beside it goes
// 0, 1 and back to 0 when the cancel returns the bill to "INS".
TEST_P(ApprovalPoolTest, TheLastApprovalEntersThePoolAndItsCancelLeavesIt)
{
    ASSERT_EQ(state(), QStringLiteral("STA"));
    approve("236");
    EXPECT_EQ(state(), QStringLiteral("INS"));
    EXPECT_EQ(inPool(), 0);

    EXPECT_EQ(approve("223").done, QStringList{QStringLiteral("P1")});
    EXPECT_EQ(state(), QStringLiteral("REA"));
    EXPECT_EQ(inPool(), 1);
    EXPECT_EQ(logged(QStringLiteral("转入往来")), 1);

    EXPECT_EQ(cancel().done, QStringList{QStringLiteral("P1")});
    EXPECT_EQ(state(), QStringLiteral("INS"));
    EXPECT_EQ(inPool(), 0);
    EXPECT_EQ(logged(QStringLiteral("删除往来")), 1);
}

// Each case fails the approval at a different table. Since a failure must leave the bill as it
// was, both cases and the closing approval can use the same bill in turn.
TEST_P(ApprovalPoolTest, AFailingPoolStepUndoesTheApprovalWhole)
{
    approve("236");
    const int64_t approvalsBefore = approvals();
    struct Case {
        const char* table; // taken away for the approval
        const char* failure;
    } cases[] = {
        {"TCC010", ""}, // the pool procedure fails
        {"TAS060", "无法记录操作日志，请通知系统管理员。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        // The rename makes every statement on that table fail while keeping its rows for the way
        // back.
        suite->executeScript(QStringLiteral("ALTER TABLE %1 RENAME TO %1_off").arg(table));
        const BillActionReport r = approve("223");
        // Renamed back before the assertions: a failing ASSERT leaves the test at once, and
        // inPool() needs TCC010 to exist.
        suite->executeScript(QStringLiteral("ALTER TABLE %1_off RENAME TO %1").arg(table));
        ASSERT_EQ(r.failed, QStringList{QStringLiteral("P1")});
        EXPECT_TRUE(r.failures.at(0).contains(QString::fromUtf8(c.failure))) << r.failures.at(0).toStdString();
        // Neither the approval's log row, nor its step move, nor the state stayed.
        EXPECT_EQ(approvals(), approvalsBefore);
        // The one done step is "236", approved before the loop.
        EXPECT_EQ(stepsDone(), 1);
        EXPECT_EQ(state(), QStringLiteral("INS"));
        EXPECT_EQ(inPool(), 0);
    }
    // With both in place again the same approval goes through.
    EXPECT_EQ(approve("223").done, QStringList{QStringLiteral("P1")});
    EXPECT_EQ(inPool(), 1);
}

// The hand-over compares the old and new state with the kind's entry state. For "TBC001", which
// enters at "REA", "STA" to "REA" crosses upwards and adds a row, "END" to "INS" crosses downwards
// and removes it, and "REA" to "MID" crosses nothing.
TEST_P(ApprovalPoolTest, OnlyChangesAcrossTheKindsEntryStateMoveTheBill)
{
    // Cash bills enter at "END" when their collection type carries the pool mark.
    sql->execute(QStringLiteral("INSERT INTO tcb001 (GathBN, GathPayTypeNo) VALUES ('C1', 'MARKED'), ('C2', 'PLAIN')"));
    sql->execute(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, CAMark) VALUES ('MARKED', 1), ('PLAIN', 0)"));
    struct Case {
        const char* kind;
        const char* bill;
        const char* from;
        const char* to;
        bool inBefore;
        bool inAfter;
    } cases[] = {
        {"TBC001", "B1", "STA", "REA", false, true},
        {"TBC001", "B2", "REA", "MID", false, false}, // both at or above the entry state
        {"TBC001", "B3", "END", "INS", true, false},
        {"TBC001", "B4", "MAK", "xyz", false, false}, // equal order
        {"TBC005", "B5", "STA", "END", false, false}, // a kind that never enters
        {"TCB001_1", "C1", "INS", "END", false, true},
        {"TCB001_1", "C2", "INS", "END", false, false}, // no pool mark
        {"TCB001_1", "C2", "END", "REA", true, false},  // leaves whatever the mark says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.bill + " " + c.from + ">" + c.to);
        const QString kind = QString::fromLatin1(c.kind), bill = QString::fromLatin1(c.bill);
        // Bill C2 occurs in two cases and the count below looks at the bill number alone, so a row
        // left over would spoil the next result.
        sql->execute(QStringLiteral("DELETE FROM TCC010"));
        // The pool row is planted by hand, because the hand-over is called without any earlier
        // entry.
        if (c.inBefore)
            sql->execute(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo) VALUES (?, ?, 'CA1')"), {kind, bill});
        BillPoolHandOver(*suite, kind).apply(bill, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlNo = '%1'").arg(bill)), c.inAfter ? 1 : 0);
    }
}

// Zero rows and two rows are both errors, so a state cannot be lost silently or spread over
// several bills.
TEST_P(ApprovalPoolTest, AStateIsWrittenOnlyForABillWithOneRow)
{
    const BillMainTable table(*suite, kKind, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"));
    try {
        table.setState(QStringLiteral("P404"), QStringLiteral("REA"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("在“TestBills”中没有找到指定的单据“P404”"));
    }
    // SetUp already wrote P1, so this makes two rows with the same kind and number.
    sql->execute(QStringLiteral("INSERT INTO TestBills (BlNo, BlKindNo, BlProcStateNo) VALUES ('P1', ?, 'STA')"), {kKind});
    EXPECT_THROW(table.setState(QStringLiteral("P1"), QStringLiteral("REA")), EDatabaseError);
    EXPECT_EQ(inPool(), 0);
    // The refused write must not have stuck in either of the two rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TestBills WHERE BlProcStateNo = 'REA'")), 0);
}

// The refusal comes from the constructor, before any state can be written. The lower-case "taq001"
// checks that the spelling of the name does not get round it.
TEST_P(ApprovalPoolTest, NoStateIsWrittenIntoATableKeptForProcedures)
{
    // Clients may point a bill kind at any table; approval rows, rights and logs are no bill tables.
    for (const char* table : {"TAW021", "taq001", "TAS034"}) {
        sql->execute(QStringLiteral("UPDATE TAS003 SET TableName = ? WHERE BlKindNo = ?"), {QString::fromLatin1(table), kKind});
        try {
            BillMainTable(*suite, kKind, QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"));
            ADD_FAILURE() << table;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("受保护"))) << e.message().toStdString();
        }
    }
}

// TEST_P bodies run only for the parameters a suite is instantiated with, so this line has to stay
// for the tests above to run.
ORVIA_BOTH_BACKENDS(ApprovalPoolTest);

} // namespace
} // namespace orvia::testing
