// Approval steps and actions on a seeded account set, on both backends.

#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;
using seed::seeded::OperatorEmpNo;
using seed::seeded::OperatorLoginId;
using seed::seeded::PurchaseReceipt;
using seed::seeded::PurchaseReceiptObject;
using seed::seeded::SuperUserEmpNo;

// Exercises the approval flow of a bill from building its steps to approving, disapproving and
// cancelling them, singly and in batches. A test first sets the levels its kind needs, then builds
// the steps, acts on them, and compares the step and log rows read back from the tables. Building
// again after an action works out the new bill state and keeps finished steps. The single actions
// return false for a refusal and let database errors through as exceptions, while the batches sort
// bills into done, refused and failed.
const QString kKind = QString::fromLatin1(PurchaseReceipt);
const QString kSuper = QString::fromLatin1(SuperUserEmpNo);
const QString kOperator = QString::fromLatin1(OperatorEmpNo);

// One step row as the tests compare it.
struct Step {
    // The approval operation of the step: "236" for the check, "223" for the audit, "2324" for the
    // second audit.
    QString handle;
    // Counts up from 1001 in the order the steps are taken.
    int sn;
    // 1 once the flow has come to the step, and it stays 1 after approval. The current step is
    // therefore the one with reached 1 and done 0.
    int reached;
    int done;
    // The states before and after the step. They form a chain: the after state of one step is the
    // former state of the next, and the last one ends in "REA".
    QString former;
    QString after;
    // Empty while the step is open; a null in the table is read as empty too.
    QString examiner;
    bool operator==(const Step&) const = default;
};
// Found by GoogleTest through the argument's namespace, so a failed comparison shows readable
// steps instead of raw bytes.
void PrintTo(const Step& s, std::ostream* os)
{
    *os << "{" << s.handle.toStdString() << "," << s.sn << "," << s.reached << "," << s.done << ","
        << s.former.toStdString() << "," << s.after.toStdString() << "," << s.examiner.toStdString() << "}";
}

// Tests call levels before build, because the levels decide which steps are made. The batch tests
// also need addBill, since batches write the state into the main table.
class ApprovalTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A skip or fatal failure in the base SetUp only sets a flag and returns here, so it has
        // to be checked before suite is used.
        if (IsSkipped() || HasFatalFailure()) return;
        sql = std::make_unique<procedures::ProcSql>(*suite);
        // A main table for the kind, so that batches can write the bill's state.
        suite->executeScript(QStringLiteral("CREATE TABLE TestBills (BlKindNo varchar(30), BlNo varchar(30), "
                                            "BlProcStateNo varchar(10))"));
        // Clears any row the kind already has, so that TestBills is the single table named for it.
        sql->execute(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = ?"), {kKind});
        sql->execute(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES (?, 'TestBills')"), {kKind});
    }

    // Inserts a row without replacing an earlier one, so call it once in a test.
    void levels(bool check, bool audit, bool audit2 = false, bool audit3 = false)
    {
        sql->execute(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, "
                                    "IfNeedClose) VALUES (?, ?, ?, ?, ?, 0)"),
                     {kKind, int(check), int(audit), int(audit2), int(audit3)});
    }
    // The ordinary operator approves the operation.
    void grant(const char* handle)
    {
        sql->execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                     {OperatorLoginId, PurchaseReceiptObject, QString::fromLatin1(handle)});
    }
    // Starts at "MAK", which building the steps does not change; any other value later on was
    // written by a batch.
    void addBill(const QString& bill)
    {
        sql->execute(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'MAK')"),
                     {kKind, bill});
    }
    // Serves for the first build and for the rebuild after an action. The returned state is
    // computed from the steps and is not written to TestBills here.
    QString build(const QString& bill)
    {
        QString state;
        CreateBillExamineFlow(QStringLiteral("P1"), kKind, bill, state, *suite);
        return state;
    }
    // Passes no login, so whether the operator is a super handler is looked up in TAQ005. False
    // means the action was refused.
    bool act(const QString& bill, const char* handle, const QString& who, bool agree)
    {
        return ExamineBill(QStringLiteral("P1"), kKind, bill, QString::fromLatin1(handle), who, QStringLiteral("ok"),
                           BusinessClock::now(), agree, *suite);
    }
    std::vector<Step> steps(const QString& bill)
    {
        // Sorted by ListNo, so the vector's index follows the order of the flow.
        auto rows = sql->open(QStringLiteral("SELECT HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark, "
                                             "PerformFormerStateNo, PerformAfterStateNo, ExamineManNo FROM TAW021 "
                                             "WHERE BlKindNo = ? AND BlNo = ? ORDER BY ListNo"),
                              {kKind, bill});
        std::vector<Step> out;
        while (rows->next())
            out.push_back({rows->getString(0), int(rows->getInt64(1)), int(rows->getInt64(2)), int(rows->getInt64(3)),
                           rows->getString(4), rows->getString(5), rows->isNull(6) ? QString() : rows->getString(6)});
        return out;
    }
    // Result and orientation of the approval-log rows of a bill, in order.
    QStringList log(const QString& bill)
    {
        // A row reads result/orientation/operator, with "-" for a null result. An approval starts
        // with "0/1/", a disapproval with "1/0/" and a cancel with "-/0/".
        auto rows = sql->open(QStringLiteral("SELECT ExamineResult, ExamineOrientation, AffirmManNo FROM TAW025 "
                                             "WHERE BlKindNo = ? AND BlNo = ? ORDER BY ID"),
                              {kKind, bill});
        QStringList out;
        while (rows->next())
            out << (rows->isNull(0) ? QStringLiteral("-") : rows->getString(0)) + u'/' + rows->getString(1) + u'/' +
                       rows->getString(2);
        return out;
    }
    QString billState(const QString& bill)
    {
        return scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = '%1'").arg(bill)).toString();
    }

    // Created in SetUp once the suite exists; null when the test is skipped.
    std::unique_ptr<procedures::ProcSql> sql;
};

// Two levels give two steps, and just the first is reached. The bill's state is the former state
// of that open step, here "STA".
TEST_P(ApprovalTest, CheckAndAuditWithoutFlowGiveTwoStepsAndStateSta)
{
    levels(true, true);
    EXPECT_EQ(build(QStringLiteral("B1")), QStringLiteral("STA"));
    const std::vector<Step> want = {{QStringLiteral("236"), 1001, 1, 0, QStringLiteral("STA"), QStringLiteral("INS"), {}},
                                    {QStringLiteral("223"), 1002, 0, 0, QStringLiteral("INS"), QStringLiteral("REA"), {}}};
    EXPECT_EQ(steps(QStringLiteral("B1")), want);
    QString code;
    // "1" stands for a bill whose steps are all still open; the kind without steps below gives
    // "3", the same as a fully approved bill.
    EXPECT_EQ(GetBillExamineState({}, kKind, QStringLiteral("B1"), code, *suite), QStringLiteral("1"));

    // A kind without any level gets no steps and "REA"; a second build changes nothing for it.
    sql->execute(QStringLiteral("DELETE FROM TAS033"));
    EXPECT_EQ(build(QStringLiteral("B2")), QStringLiteral("REA"));
    EXPECT_TRUE(steps(QStringLiteral("B2")).empty());
    EXPECT_EQ(GetBillExamineState({}, kKind, QStringLiteral("B2"), code, *suite), QStringLiteral("3"));
}

// A rebuild must not recreate steps that are done, or their examiner and list number would be
// lost.
TEST_P(ApprovalTest, ApprovalThenRebuildKeepsTheDoneStepAndGivesIns)
{
    levels(true, true);
    const QString bill = QStringLiteral("B1");
    ASSERT_EQ(build(bill), QStringLiteral("STA"));
    // Remembered to show after the rebuild that the first step is still the same row, not a new
    // one with equal contents.
    const QVariant firstListNo = scalar(QStringLiteral("SELECT MIN(ListNo) FROM TAW021")).toString();

    ASSERT_TRUE(act(bill, "236", kSuper, true));
    // With "236" done, the open step is "223", whose former state "INS" becomes the bill's state.
    EXPECT_EQ(build(bill), QStringLiteral("INS"));
    const std::vector<Step> want = {{QStringLiteral("236"), 1001, 1, 1, QStringLiteral("STA"), QStringLiteral("INS"), kSuper},
                                    {QStringLiteral("223"), 1002, 1, 0, QStringLiteral("INS"), QStringLiteral("REA"), {}}};
    EXPECT_EQ(steps(bill), want);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(ListNo) FROM TAW021")).toString(), firstListNo.toString());
    EXPECT_EQ(log(bill), QStringList{QStringLiteral("0/1/") + kSuper});
    EXPECT_EQ(GetCurrentExamineStep({}, kKind, bill, *suite).handleNo, QStringLiteral("223"));
    EXPECT_EQ(GetLastDoneExamineStep({}, kKind, bill, *suite).sn, 1001);

    // The last step approved and rebuilt: nothing left to add, the bill is ready.
    ASSERT_TRUE(act(bill, "223", kSuper, true));
    // No open step is left, so the state is the after state of the last one.
    EXPECT_EQ(build(bill), QStringLiteral("REA"));
    QString code;
    EXPECT_EQ(GetBillExamineState({}, kKind, bill, code, *suite), QStringLiteral("3"));
}

// A disapproval does not go back by one step: it clears the done marks and examiners of the
// earlier steps too, and the bill waits at "236" again.
TEST_P(ApprovalTest, DisapprovingTheThirdOfThreeStepsStartsTheFlowAgain)
{
    levels(true, true, true);
    const QString bill = QStringLiteral("B1");
    ASSERT_EQ(build(bill), QStringLiteral("STA"));
    ASSERT_TRUE(act(bill, "236", kSuper, true));
    ASSERT_TRUE(act(bill, "223", kSuper, true));
    ASSERT_TRUE(act(bill, "2324", kSuper, false));

    // "223" leads to "INS" here, not to "REA" as in the flow of two steps, because only the last
    // step makes the bill ready.
    const std::vector<Step> want = {{QStringLiteral("236"), 1001, 1, 0, QStringLiteral("STA"), QStringLiteral("INS"), {}},
                                    {QStringLiteral("223"), 1002, 0, 0, QStringLiteral("INS"), QStringLiteral("INS"), {}},
                                    {QStringLiteral("2324"), 1003, 0, 0, QStringLiteral("INS"), QStringLiteral("REA"), {}}};
    EXPECT_EQ(steps(bill), want);
    // The log keeps the two approvals although their steps were reset; the disapproval is added as
    // a third row.
    EXPECT_EQ(log(bill), (QStringList{QStringLiteral("0/1/") + kSuper, QStringLiteral("0/1/") + kSuper,
                                      QStringLiteral("1/0/") + kSuper}));
    EXPECT_EQ(build(bill), QStringLiteral("STA"));
}

// The cases share one bill and depend on their order: the super handler's approval of "236" in the
// fourth makes "223" current, which the sixth needs.
TEST_P(ApprovalTest, OnlyTheStepsApproversAndSuperHandlersMayAct)
{
    levels(true, true);
    grant("223"); // the operator approves the audit, not the check
    const QString bill = QStringLiteral("B1");
    ASSERT_EQ(build(bill), QStringLiteral("STA"));
    // A step may have no approvers at all; a super handler can still act on it, as the fourth case
    // shows.
    EXPECT_EQ(GetCurrentExamineStep({}, kKind, bill, *suite).approvers, QString());

    struct Case { const char* what; const char* handle; QString who; bool agree; bool cancel; bool allowed; };
    const Case cases[] = {
        {"not an approver of the check", "236", kOperator, true, false, false},
        {"not an approver, disapproving", "236", kOperator, false, false, false},
        {"handle not in turn", "223", kSuper, true, false, false},
        {"super handler on a step without approvers", "236", kSuper, true, false, true},
        {"cancel of another handle", "223", kSuper, false, true, false},
        {"approver of the audit", "223", kOperator, true, false, true},
        {"cancel by an operator who is no approver of the check", "236", QStringLiteral("9999"), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each case, since the allowed ones move the bill on.
        const auto before = steps(bill);
        const auto logBefore = log(bill);
        const bool done =
            c.cancel ? CancelBillExamine({}, kKind, bill, *suite, BusinessClock::now(), QStringLiteral("x"), c.who,
                                         QString::fromLatin1(c.handle))
                     : act(bill, c.handle, c.who, c.agree);
        EXPECT_EQ(done, c.allowed);
        if (!c.allowed) {
            // A refusal must leave no trace, neither a changed step nor a log row.
            EXPECT_EQ(steps(bill), before);
            EXPECT_EQ(log(bill), logBefore);
        }
        // Holds for the fourth case alone, and rebuilds the bill with the check done and the audit
        // next.
        if (c.allowed && QString::fromLatin1(c.handle) == QStringLiteral("236")) build(bill);
    }
    // The grant on "223" gives the operator both the right to approve that step and the right to
    // cancel it.
    EXPECT_EQ(GetLastDoneExamineStep({}, kKind, bill, *suite).approver, kOperator);
    EXPECT_EQ(GetLastDoneExamineStep({}, kKind, bill, *suite).cancelApprovers, kOperator);
}

// The login decides only when its number is the operator asked about; then login id 1 means super
// and any other id does not. In the remaining cases handler type 1 in TAQ005 decides.
TEST_P(ApprovalTest, TheLoggedInOperatorIsASuperHandlerByHisLoginIdAlone)
{
    // Seeded: 0001 has handler type 1 in TAQ005, 0002 type 3.
    const ExamineLogin superLogin{kOperator, 1, {}};  // 0002 logged in with login id 1
    // The reverse of the login above: TAQ005 would call 0001 super, but the login id 2 overrules
    // it.
    const ExamineLogin plainLogin{kSuper, 2, {}};     // 0001 logged in with another login id
    // Without a number the login matches no operator, so its login id 1 has no effect and TAQ005
    // answers for 0002.
    const ExamineLogin noNumber{QString(), 1, {}};
    struct Case {
        const char* what;
        QString who;
        const ExamineLogin* login;
        bool super;
    } cases[] = {
        {"no login: 0001 by TAQ005", kSuper, nullptr, true},
        {"no login: 0002 by TAQ005", kOperator, nullptr, false},
        {"own number, login id 1", kOperator, &superLogin, true},
        {"own number, other login id", kSuper, &plainLogin, false},
        {"another number: TAQ005", kSuper, &superLogin, true},
        {"another number: TAQ005, not super", kOperator, &plainLogin, false},
        {"no TAQ005 row", QStringLiteral("9999"), &plainLogin, false},
        {"login without a number: TAQ005", kOperator, &noNumber, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsSuperHandler(*suite, c.who, c.login), c.super);
    }

    // The logged-in operator's own answer needs no TAQ005, and the actions follow it.
    levels(true, true);
    const QString bill = QStringLiteral("B1");
    build(bill);
    // With the table gone, a lookup in it would fail, so the answers below can come only from the
    // login.
    suite->executeScript(QStringLiteral("ALTER TABLE TAQ005 RENAME TO TAQ005_off"));
    EXPECT_TRUE(IsSuperHandler(*suite, kOperator, &superLogin));
    // 0001 is refused despite handler type 1, because the login passed carries his number with id
    // 2.
    EXPECT_FALSE(ExamineBill({}, kKind, bill, QStringLiteral("236"), kSuper, QStringLiteral("ok"), BusinessClock::now(), true,
                             *suite, nullptr, {}, &plainLogin));
    // This test grants 0002 nothing, so the approval rests on the login alone.
    EXPECT_TRUE(ExamineBill({}, kKind, bill, QStringLiteral("236"), kOperator, QStringLiteral("ok"), BusinessClock::now(), true,
                            *suite, nullptr, {}, &superLogin));
    EXPECT_TRUE(CancelBillExamine({}, kKind, bill, *suite, BusinessClock::now(), QStringLiteral("no"), kOperator,
                                  QStringLiteral("236"), &superLogin));
    suite->executeScript(QStringLiteral("ALTER TABLE TAQ005_off RENAME TO TAQ005"));
}

// The approval left the marks at 1/1 and 1/0 (reached/done). The cancel turns them into 1/0 and
// 0/0, just as after the first build.
TEST_P(ApprovalTest, CancelMakesTheDoneStepCurrentAgain)
{
    levels(true, true);
    const QString bill = QStringLiteral("B1");
    build(bill);
    ASSERT_TRUE(act(bill, "236", kSuper, true));
    // The handle names the step to take back, which here is the last one done.
    ASSERT_TRUE(CancelBillExamine({}, kKind, bill, *suite, BusinessClock::now(), QStringLiteral("back"), kSuper,
                                  QStringLiteral("236")));
    const auto now = steps(bill);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ((std::pair{now[0].reached, now[0].done}), (std::pair{1, 0}));
    EXPECT_EQ((std::pair{now[1].reached, now[1].done}), (std::pair{0, 0}));
    // The cancel adds its own log row with a null result; the approval's row is not rewritten.
    EXPECT_EQ(log(bill).last(), QStringLiteral("-/0/") + kSuper);
    EXPECT_EQ(build(bill), QStringLiteral("STA"));
}

// The same error reaches the caller in two ways: the single cancel throws it, and the batch
// catches it and reports the bill as failed with the message.
TEST_P(ApprovalTest, ACancelTheDatabaseRefusesFailsWithItsTextAndChangesNothing)
{
    levels(true, true);
    const QString bill = QStringLiteral("B1");
    addBill(bill);
    build(bill);
    ASSERT_TRUE(act(bill, "236", kSuper, true));
    const auto before = steps(bill);
    const auto logBefore = log(bill);
    // The log of the cancel cannot be written.
    suite->executeScript(QStringLiteral("ALTER TABLE TAW025 RENAME TO TAW025_off"));
    // The step must be unchanged after this throw, or the batch call below would find nothing to
    // cancel and refuse the bill instead of failing.
    EXPECT_THROW(CancelBillExamine({}, kKind, bill, *suite, DateTime::now(), QStringLiteral("back"), kSuper,
                                   QStringLiteral("236")),
                 EDatabaseError);
    const BillActionReport r = CancelBillsExamine({}, kKind, bill, *suite, QStringLiteral("back"), kSuper,
                                                  QStringLiteral("236"), QStringLiteral("BlProcStateNo"), QStringLiteral("BlNo"));
    // Put back before log() is called, which reads this very table.
    suite->executeScript(QStringLiteral("ALTER TABLE TAW025_off RENAME TO TAW025"));
    EXPECT_EQ(r.failed, QStringList{bill});
    // Refused is kept for bills the rules do not let move; a database error belongs in failed.
    EXPECT_TRUE(r.refused.isEmpty());
    // Compared without regard to case, as the two backends may write the table name differently in
    // their messages.
    EXPECT_TRUE(r.failures.value(0).contains(QStringLiteral("TAW025"), Qt::CaseInsensitive)) << r.failures.value(0).toStdString();
    EXPECT_EQ(steps(bill), before);
    EXPECT_EQ(log(bill), logBefore);
}

// One bill that cannot move must neither stop the batch nor undo the bills before it.
TEST_P(ApprovalTest, BatchGoesOnPastATakenBackBillAndWritesEachState)
{
    levels(true, true);
    QStringList bills;
    for (int i = 1; i <= 5; ++i) {
        bills << QStringLiteral("L%1").arg(i);
        addBill(bills.last());
        build(bills.last());
    }
    // The third bill's step is taken over by a later business action.
    SetCurrentExamineStep({}, kKind, QStringLiteral("L3"), *suite, false);
    // Checked first, so that the refusal of L3 further down is known to come from this state.
    EXPECT_FALSE(IsExamineFlowMovable(kKind, QStringLiteral("L3"), *suite));

    // The batch takes the bill numbers as one comma-separated text. The column names are left to
    // their defaults, which fit TestBills.
    const BillActionReport r = ExamineBills(*suite, {}, kKind, bills.join(u','), QStringLiteral("236"), kSuper,
                                            QStringLiteral("ok"), true);
    // The report keeps the order of the input, with L3 left out.
    EXPECT_EQ(r.done, (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L4"), QStringLiteral("L5")}));
    EXPECT_EQ(r.refused, QStringList{QStringLiteral("L3")});
    EXPECT_TRUE(r.failed.isEmpty());
    // Read from the main table, where addBill had put "MAK", so the batch itself must have written
    // "INS" for each bill.
    for (const QString& b : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L4"), QStringLiteral("L5")})
        EXPECT_EQ(billState(b), QStringLiteral("INS")) << b.toStdString();
}

// The action on a bill succeeds here and the rebuild after it fails, so the bill's transaction has
// to cover both.
TEST_P(ApprovalTest, BatchRollsBackAFailingBillWhole)
{
    levels(true, true);
    addBill(QStringLiteral("F1"));
    addBill(QStringLiteral("F2"));
    build(QStringLiteral("F1"));
    build(QStringLiteral("F2"));
    // A level procedure that fails makes the rebuild of every bill fail after its action.
    sql->execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = ?"), {kKind});
    // Registered after both bills were built, since those builds would fail on the missing
    // procedure as well.
    sql->execute(QStringLiteral("INSERT INTO TAW023 (BlKindNo, FunctionType, StorageProcName) VALUES (?, '1', 'NoSuchLevels')"),
                 {kKind});
    const BillActionReport r = ExamineBills(*suite, {}, kKind, QStringLiteral("F1,F2"), QStringLiteral("236"), kSuper,
                                            QStringLiteral("ok"), true);
    // F2 is listed too, so the batch went on after F1 had failed.
    EXPECT_EQ(r.failed, (QStringList{QStringLiteral("F1"), QStringLiteral("F2")}));
    EXPECT_TRUE(r.failures.value(0).contains(QStringLiteral("NoSuchLevels")));
    // Neither the step move nor the log row of the action stayed.
    EXPECT_TRUE(log(QStringLiteral("F1")).isEmpty());
    // The first step was approved inside the transaction and is open again after the rollback.
    EXPECT_EQ(steps(QStringLiteral("F1")).at(0).done, 0);
    EXPECT_EQ(billState(QStringLiteral("F1")), QStringLiteral("MAK"));
}

// The switches in TAS114 apply on top of the marks of a kind. While both are off the kind counts
// as having no flow, whatever TAS030 and TAS033 hold.
TEST_P(ApprovalTest, StartSwitchesThatAreOffHideTheKindsMarksWithoutChangingThem)
{
    levels(true, true);
    sql->execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 0 WHERE BlKindNo = ?"),
                 {kKind});
    // Deletes before inserting, so it works whether or not the switch already has a row.
    const auto setSwitch = [this](const char* cfgNo, const char* value) {
        sql->execute(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = ?"), {QString::fromLatin1(cfgNo)});
        sql->execute(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue) VALUES (?, ?)"),
                     {QString::fromLatin1(cfgNo), QString::fromLatin1(value)});
    };
    EXPECT_TRUE(IsExamineFlowStarted(*suite, kKind));
    // Started and in force are separate marks in TAS030; this kind has the first set and the
    // second cleared.
    EXPECT_FALSE(IsExamineFlowInForce(kKind, *suite));

    setSwitch("IFSTARTExamine", "0");
    setSwitch("IFSTARTAudit", "0");
    EXPECT_FALSE(IsExamineFlowStarted(*suite, kKind));
    // A kind without a started flow counts as in force.
    EXPECT_TRUE(IsExamineFlowInForce(kKind, *suite));
    // Check and audit are both asked for by levels, yet the bill is ready at once and gets no
    // steps.
    EXPECT_EQ(build(QStringLiteral("B1")), QStringLiteral("REA"));
    EXPECT_TRUE(steps(QStringLiteral("B1")).empty());

    // The kind's own marks were kept: switched on again, they hold once more.
    setSwitch("IFSTARTAudit", "1");
    // One switch is enough: "IFSTARTExamine" is still "0" here, and the bill gets both steps, the
    // check included.
    EXPECT_EQ(build(QStringLiteral("B2")), QStringLiteral("STA"));
    EXPECT_EQ(steps(QStringLiteral("B2")).size(), 2u);
    sql->execute(QStringLiteral("DELETE FROM TAS114 WHERE CfgNo = 'IFSTARTExamine'"));
    EXPECT_TRUE(IsExamineFlowStarted(*suite, kKind));
    // Shows that the switches hid the level marks without clearing them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS033 WHERE IFNeedCheck = 1 AND IfNeedAudit = 1")).toInt(), 1);
}

// Runs each test above once per backend, so the SQL in the helpers has to be valid on both.
ORVIA_BOTH_BACKENDS(ApprovalTest);

} // namespace
} // namespace orvia::testing
