// The approval engine called by a client on its connection, through the data
// server on loopback (remote path) and in process (local path), on both backends.

#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/bills/ApprovalClient.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/Examine.h"
#include "database/procedures/approval/DyOperate.h"
#include "database/procedures/approval/ExamineListFilters.h"
#include "database/procedures/approval/ExamineListRefresh.h"
#include "database/procedures/approval/ExamineReaders.h"
#include "platform/core/Exceptions.h"

namespace orvia::testing {
namespace {

using namespace orvia::approval;
using seed::seeded::OperatorEmpNo;
using seed::seeded::OperatorLoginId;
using seed::seeded::PurchaseReceipt;
using seed::seeded::PurchaseReceiptObject;
using seed::seeded::SuperUserEmpNo;
using seed::seeded::SuperUserLoginId;

// Drives the approval engines through a client's connection and checks what they leave in the
// tables. SetUp ties the document kind to a scratch table, levels, grantCheck and olderEngineOrder
// decide which steps it has and who may answer them, and savedBill has the client build a bill's
// steps from that. Most tests then act inside onBothPaths, on one logged-in connection per path,
// and read the outcome through suite, the connection the fixture itself holds. footprint condenses
// a bill's step marks, log count and state into one string, so a single comparison shows that an
// action did exactly what it should or nothing. The levels must be set before savedBill, because
// steps are built from them.
const QString kKind = QString::fromLatin1(PurchaseReceipt);
const QString kOperator = QString::fromLatin1(OperatorEmpNo);
const QString kState = QStringLiteral("BlProcStateNo");
const QString kKey = QStringLiteral("BlNo");

class ApprovalClientTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be asked for here before suite is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerApprovalEngineProcedures();
        // Registered under a name so that a row in TAW023 can tie it to the kind; until a test
        // adds that row, nothing here connects it to an approval.
        procedures::ProcedureRegistry::instance().registerProcedure(
            {QStringLiteral("TestRefuseReady"),
             {procedures::input("@BlKindNo", ftString, 30), procedures::input("@BlNo", ftString, 30)},
             // Refuses the bills whose number ends in "x".
             [](const procedures::ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                 // For example "R1x" throws and so fails the approval that called it, while "R1"
                 // passes and returns no result set.
                 if (procedures::textParam(call, "@BlNo").endsWith(u'x'))
                     throw EDatabaseError(QStringLiteral("单据不能审批完成"));
                 return nullptr;
             }});
        // BlActState defaults to 'Active', so the inserts in these tests can leave it out; only
        // the readers' test changes it, to 'Pause'.
        suite->executeScript(QStringLiteral("CREATE TABLE TestBills (BlKindNo varchar(30), BlNo varchar(30), "
                                            "BlProcStateNo varchar(10), BlActState varchar(10) DEFAULT 'Active')"));
        // Any table already recorded for the kind is removed first, so that the insert leaves
        // TestBills as its only one.
        run(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = ?"), {kKind});
        run(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES (?, 'TestBills')"), {kKind});
    }

    // Works on suite and not on the client's connection, so set-up is neither bound by the
    // client's login nor part of its transaction.
    void run(const QString& sql, std::initializer_list<Variant> args = {}) { procedures::ProcSql(*suite).execute(sql, args); }
    // Returns the first value of a query, trimmed so that padded columns compare equal. A missing
    // row and an empty value both give an empty string, which is why absence is checked with
    // COUNT(*) and "0".
    QString text(const QString& sql, std::initializer_list<Variant> args = {})
    {
        auto v = procedures::ProcSql(*suite).scalar(sql, args);
        return v && !v->isEmpty() ? v->toString().trimmed() : QString();
    }
    // Runs the body once per path, with a connection of that path logged in as
    // the operator (the ordinary one unless named) and a prefix for its bills.
    template <typename Body>
    void onBothPaths(Body body, int loginId = OperatorLoginId)
    {
        // Both passes work on the same database, and what the first wrote is still there in the
        // second. The prefix keeps their bills apart: p + '1' is "R1" on the remote path and "L1"
        // on the local one.
        for (Path path : BothPaths) {
            SCOPED_TRACE(pathName(path));
            auto conn = loggedIn(path, loginId);
            body(*conn, path == Path::Remote ? QStringLiteral("R") : QStringLiteral("L"));
        }
    }
    // The kind needs a check (step "236") and, with `audit`, an audit (step "223").
    void levels(bool audit)
    {
        // With audit the kind has two steps, so approving the check leaves the bill at INS;
        // without it the check is the only step and approving it leads straight to REA. This
        // inserts a row, so a test calls it once, outside the loop over the paths.
        run(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, "
                           "IfNeedClose) VALUES (?, 1, ?, 0, 0, 0)"),
            {kKind, int(audit)});
    }
    // The ordinary operator approves the check.
    void grantCheck()
    {
        // The right is recorded by login id, whereas approve() names the operator by employee
        // number; both constants belong to the same seeded operator.
        run(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, '236')"),
            {OperatorLoginId, PurchaseReceiptObject});
    }
    // A saved bill whose steps the client has built.
    void savedBill(TADOConnection& conn, const QString& bill)
    {
        // The row is written through suite, as if the bill had been saved already; only the
        // building of its steps below is the client's call.
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'STA')"), {kKind, bill});
        QString state;
        // The state comes back twice, as the return value and in the out parameter, and both must
        // agree. Call savedBill outside a transaction, since CreateBillExamineFlow throws inside
        // one.
        EXPECT_EQ(CreateBillExamineFlow(QStringLiteral("P1"), kKind, bill, state, conn), QStringLiteral("STA"));
        EXPECT_EQ(state, QStringLiteral("STA"));
    }
    // bills may be several numbers joined by commas, and who is an employee number. The report
    // keeps the outcome of the approval (actions) apart from that of the list refresh (refresh).
    ListActionReport approve(TADOConnection& conn, const QString& bills, const QString& who,
                             const QString& handle = QStringLiteral("236"))
    {
        return ExamineBillsAndRefresh(conn, QStringLiteral("P1"), kKind, true, QStringLiteral("同意"), kState, kKey, who,
                                      handle, bills);
    }
    // The older engine switched on for the kind, the ordinary operator its
    // approver on layer 1 and, unless he approves alone, "E2" on layer 2.
    void olderEngineOrder(bool alone = false)
    {
        grantCheck();
        run(QStringLiteral("INSERT INTO TAW011 (BlKindNo, IfStartExamineFlow) VALUES (?, 1)"), {kKind});
        // By default this writes two rows, the operator on layer 1 and "E2" on layer 2, so the
        // operator's agreement alone does not finish the bill. With alone set the second row is
        // left out and his answer is the last one needed.
        for (auto [man, lay] : {std::pair{kOperator, 1}, std::pair{QStringLiteral("E2"), 2}})
            if (lay == 1 || !alone)
                run(QStringLiteral("INSERT INTO TAW011_Order (BlKindNo, ExamineManNo, ExamineLayNo) VALUES (?, ?, ?)"),
                    {kKind, man, lay});
    }
    // The server's engine with the bill's order in place.
    TExamine olderEngineStarted(const QString& bill)
    {
        // Returned by value but holding a plain pointer to suite's connection, so it must not
        // outlive the fixture.
        TExamine examine;
        examine.Connection = suite.get();
        examine.SetBillKind(kKind);
        examine.BillNo = bill;
        EXPECT_EQ(examine.StartExamine(), ExamineUnanswered);
        return examine;
    }
    // Marks of the bill's steps ("handle:reached/done/examiner"), log rows and state.
    QString footprint(const QString& bill)
    {
        // After savedBill with both levels this reads "236:1/0/ 223:0/0/ log=0 state=STA": the
        // check is reached but not done, the audit is not yet reached, and neither has an
        // examiner. A bill without steps gives only the log and state parts.
        QStringList out;
        auto rows = procedures::ProcSql(*suite).open(
            QStringLiteral("SELECT HandleNo, DealWithExamineMark, AlreadyExamineMark, ExamineManNo FROM TAW021 "
                           "WHERE BlKindNo = ? AND BlNo = ? ORDER BY Sn"),
            {kKind, bill});
        while (rows->next())
            out << QStringLiteral("%1:%2/%3/%4")
                       .arg(rows->getString(0))
                       .arg(rows->getInt64(1))
                       .arg(rows->getInt64(2))
                       .arg(rows->isNull(3) ? QString() : rows->getString(3).trimmed());
        // Releases the cursor before text() runs further statements on the same connection.
        rows.reset();
        // The log and the state are looked up by bill number alone, so numbers must not repeat
        // within a test.
        out << QStringLiteral("log=") + text(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = ?"), {bill});
        out << QStringLiteral("state=") + text(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = ?"), {bill});
        return out.join(u' ');
    }
};

// A list approval with the approver's change list registers the changes of
// each bill and lists them in its opinion; the registrations are the engine's
// to write, never a client's own SQL.
class ApprovalChangeTest : public ApprovalClientTest {
protected:
    // The kind's change type "01" over the bills' values; the operator may register changes.
    void changeType()
    {
        // Stands in for the tables that hold a bill's current values; billValues adds one row per
        // bill.
        suite->executeScript(QStringLiteral("CREATE TABLE TestChangeValues (BlNo varchar(30), TxSum varchar(20), "
                                            "Memo varchar(40), Num varchar(20))"));
        // The text is stored as it stands, with %2 in the place of the bill's number. The view
        // name 'VChange' links the type to the captions that the loop below writes to TAS005.
        run(QStringLiteral("INSERT INTO TAW032 (BlKindNo, ExamineChangeTypeNo, ExamineChangeTypeName, ExamineChangePrimalSQL, "
                           "ExamineChangeFieldList, chsviewname) VALUES (?, '01', ?, 'SELECT TxSum, Memo, Num FROM "
                           "TestChangeValues WHERE BlNo = %2', 'TxSum,Memo,Num', 'VChange')"),
            {kKind, QStringLiteral("改金额")});
        for (auto [field, name] : {std::pair{"TxSum", "金额"}, std::pair{"Memo", "备注, 说明"}, std::pair{"Num", "数量"}})
            run(QStringLiteral("INSERT INTO TAS005 (ViewName, FieldName, FieldChsName) VALUES ('VChange', ?, ?)"),
                {QString::fromLatin1(field), QString::fromUtf8(name)});
        // This row is what lets the operator register changes; the second change test deletes it
        // to take that right away.
        run(QStringLiteral("INSERT INTO TAW035 (BlkindNo, ExamineManNo) VALUES (?, ?)"), {kKind, kOperator});
    }
    void billValues(const QString& bill)
    {
        // Memo is left null on purpose of the change test: an empty new value for it is then no
        // change.
        run(QStringLiteral("INSERT INTO TestChangeValues (BlNo, TxSum, Num) VALUES (?, '10', '1')"), {bill});
    }
};

TEST_P(ApprovalChangeTest, AListApprovalRegistersTheChangeListForEachBill)
{
    levels(true);
    grantCheck();
    changeType();
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString a = p + QStringLiteral("c1"), b = p + QStringLiteral("c2");
        savedBill(conn, a);
        savedBill(conn, b);
        billValues(a);
        billValues(b);
        // Each entry is field, caption, old value and new value. TxSum claims an old value of 999
        // though the table holds 10, Memo goes from empty to empty, and Num goes from 1 to 2.
        const ExamineChangeList changes{{QStringLiteral("TxSum"), QStringLiteral("金额"), QStringLiteral("999"), QStringLiteral("12")},
                                        {QStringLiteral("Memo"), QStringLiteral("备注, 说明"), QString(), QString()},
                                        {QStringLiteral("Num"), QStringLiteral("数量"), QStringLiteral("1"), QStringLiteral("2")}};
        const ListActionReport r =
            ExamineBillsAndRefresh(conn, QStringLiteral("P1"), kKind, true, QStringLiteral("同意"), kState, kKey, kOperator,
                                   QStringLiteral("236"), a + u',' + b, &changes, QStringLiteral("01"));
        EXPECT_EQ(r.actions.done, (QStringList{a, b})) << r.actions.failures.join(u';').toStdString();
        // Each bill gets a registration of its own with two lines, TxSum and Num. Memo was sent
        // too but has not changed, so it adds no third line.
        for (const QString& bill : {a, b}) {
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW033 WHERE BlNo = ? AND ExamineChangeTypeNo = '01'"), {bill}),
                      QStringLiteral("1"));
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW034 WHERE ExamineChangeRegNo IN "
                                          "(SELECT ExamineChangeRegNo FROM TAW033 WHERE BlNo = ?)"),
                           {bill}),
                      QStringLiteral("2"));
            EXPECT_TRUE(text(QStringLiteral("SELECT AffirmNotion FROM TAW025 WHERE BlNo = ?"), {bill})
                            .contains(QStringLiteral("【金额由10改为12】")))
                << "the current value is the server's, not the one the client sent";
        }
        // The same connection that has just registered changes through the engine may not touch
        // the table with its own statement: the delete must throw and both lines must still be
        // there.
        TADOCommand forged;
        forged.SetConnection(&conn);
        forged.SetCommandText(QStringLiteral("DELETE FROM TAW034"));
        EXPECT_THROW(forged.Execute(), Exception);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW034 WHERE ExamineChangeRegNo IN "
                                      "(SELECT ExamineChangeRegNo FROM TAW033 WHERE BlNo = ?)"),
                       {a}),
                  QStringLiteral("2"));
    });
}

// A change list the server would not build itself changes nothing: a field
// outside the type, a number that is no plain decimal, or an operator who may
// not register changes.
TEST_P(ApprovalChangeTest, AChangeListOutsideTheTypeOrFromAnotherOperatorChangesNothing)
{
    levels(true);
    grantCheck();
    changeType();
    // The last row sends a field and a value that would pass for an operator with the right, so
    // only the missing right can cause its failure. The other rows keep the right and fail on the
    // field or on the number.
    const struct {
        const char* what;
        const char* field;
        const char* value;
        bool mayChange;
    } cases[] = {
        {"a field outside the type", "BlProcStateNo", "REA", true},
        {"an exponent", "TxSum", "1e3", true},
        {"an exponent in capitals", "TxSum", "1E3", true},
        {"an operator not allowed to change", "TxSum", "12", false},
    };
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        int n = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Clears what the previous case left, so that the right depends on this row's
            // mayChange alone.
            run(QStringLiteral("DELETE FROM TAW035"));
            if (c.mayChange) run(QStringLiteral("INSERT INTO TAW035 (BlkindNo, ExamineManNo) VALUES (?, ?)"), {kKind, kOperator});
            // arg() applies to the literal before the prefix is added, giving "Rx1" to "Rx4" on
            // the remote path; every case thus starts with a bill that has no history.
            const QString bill = p + QStringLiteral("x%1").arg(++n);
            savedBill(conn, bill);
            billValues(bill);
            const ExamineChangeList changes{{QString::fromLatin1(c.field), QString(), QString(), QString::fromLatin1(c.value)}};
            const ListActionReport r = ExamineBillsAndRefresh(conn, QStringLiteral("P1"), kKind, true, QStringLiteral("同意"),
                                                              kState, kKey, kOperator, QStringLiteral("236"), bill, &changes,
                                                              QStringLiteral("01"));
            // The bill counts as failed and its approval falls with the change list: no
            // registration, no log row, and the state is still STA.
            EXPECT_EQ(r.actions.failed, QStringList{bill});
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW033 WHERE BlNo = ?"), {bill}), QStringLiteral("0"));
            EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = ?"), {bill}), QStringLiteral("0"));
            EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = ?"), {bill}), QStringLiteral("STA"));
        }
    });
}

TEST_P(ApprovalClientTest, AnApproverApprovesTheFirstStepAndTheClientSeesIns)
{
    levels(true);
    grantCheck();
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        savedBill(conn, bill);
        EXPECT_EQ(footprint(bill), QStringLiteral("236:1/0/ 223:0/0/ log=0 state=STA"));

        const ListActionReport r = approve(conn, bill, kOperator);
        EXPECT_EQ(r.actions.done, QStringList{bill});
        EXPECT_TRUE(r.actions.refused.isEmpty() && r.actions.failed.isEmpty()) << r.actions.failures.join(u';').toStdString();
        EXPECT_EQ(r.refresh.refreshed, QStringList{bill});
        // The check is done and carries the operator's number, the audit is now reached, and one
        // log row exists. The state is INS and not REA because the audit is still open.
        EXPECT_EQ(footprint(bill), QStringLiteral("236:1/1/%1 223:1/0/ log=1 state=INS").arg(kOperator));
        EXPECT_EQ(text(QStringLiteral("SELECT AffirmManNo FROM TAW025 WHERE BlNo = ?"), {bill}), kOperator);

        // footprint reads through suite, so this query repeats the check on the client's own
        // connection, where the new state must be visible as well.
        TADOQuery seen;
        seen.SetConnection(&conn);
        seen.SetSQL(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = '%1'").arg(bill));
        seen.Open();
        EXPECT_EQ(seen.Fields(0).AsString().trimmed(), QStringLiteral("INS"));
    });
}

// grantCheck is left out here, so the kind has a check step but the ordinary operator holds no
// right to it.
TEST_P(ApprovalClientTest, AnOperatorWhoIsNoApproverIsRefusedAndNothingIsWritten)
{
    levels(true);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        savedBill(conn, bill);
        const QString before = footprint(bill);
        for (const QString& who : {kOperator, QStringLiteral("9999")}) {
            const ListActionReport r = approve(conn, bill, who);
            EXPECT_EQ(r.actions.refused, QStringList{bill}) << who.toStdString();
            EXPECT_TRUE(r.actions.done.isEmpty());
            EXPECT_EQ(footprint(bill), before) << who.toStdString();
            // Taking an approval back is refused in the same way as giving one, and leaves the
            // same footprint.
            const ListActionReport c = CancelBillsExamineAndRefresh(conn, QStringLiteral("P1"), kKind, QStringLiteral("x"),
                                                                    kState, kKey, who, QStringLiteral("236"), bill);
            EXPECT_EQ(c.actions.refused, QStringList{bill});
            EXPECT_EQ(footprint(bill), before);
        }
        // Nor can he make himself an approver of the step, or write the log or the marks past the engine.
        const QString listNo = text(QStringLiteral("SELECT ListNo FROM TAW021 WHERE BlNo = ? AND HandleNo = '236'"), {bill});
        // The three statements would add an approver to the open step, add a log row, and mark the
        // step as done. The step's real ListNo is used, so the first one would hit the right step
        // if it were let through.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (%1, '%2')").arg(listNo, kOperator),
              QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo) VALUES ('%1', '%2', '236')").arg(kKind, bill),
              QStringLiteral("UPDATE TAW021 SET AlreadyExamineMark = 1 WHERE BlNo = '%1'").arg(bill)}) {
            TADOCommand forged;
            forged.SetConnection(&conn);
            forged.SetCommandText(sql);
            EXPECT_THROW(forged.Execute(), Exception) << sql.toStdString();
        }
        // Asked again after the direct statements: had the added approver been stored, the
        // operator would no longer be refused here.
        EXPECT_EQ(approve(conn, bill, kOperator).actions.refused, QStringList{bill});
        EXPECT_EQ(footprint(bill), before);
    }, SuperUserLoginId); // who may act for others: the engine still finds them no approvers
}

TEST_P(ApprovalClientTest, AFailingKindProcedureRollsTheWholeActionBack)
{
    levels(false); // one step: approving it makes the bill ready
    // Ties TestRefuseReady to the kind, so that it runs when an approval completes the bill.
    run(QStringLiteral("INSERT INTO TAW023 (BlKindNo, FunctionType, StorageProcName) VALUES (?, '2', 'TestRefuseReady')"),
        {kKind});
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        // The trailing "x" is what the procedure refuses, so "R1x" fails and "R1" does not.
        const QString refused = bill + u'x';
        savedBill(conn, refused);
        savedBill(conn, bill);
        const QString before = footprint(refused);

        // The refused bill is rolled back whole; the batch goes on and the next bill is done.
        const ListActionReport r = approve(conn, refused + u',' + bill, QString::fromLatin1(SuperUserEmpNo));
        EXPECT_EQ(r.actions.failed, QStringList{refused});
        // An assertion, since the next line reads element 0.
        ASSERT_EQ(r.actions.failures.size(), 1);
        EXPECT_TRUE(r.actions.failures[0].contains(QStringLiteral("单据不能审批完成"))) << r.actions.failures[0].toStdString();
        EXPECT_EQ(r.actions.done, QStringList{bill});
        // The step marks, the log row and the state must all be as before, although the procedure
        // throws in the middle of the approval.
        EXPECT_EQ(footprint(refused), before);
        // With one step there is no audit to wait for, so the bill goes directly to REA. The super
        // user is recorded as the examiner although this test grants no right to anyone.
        EXPECT_EQ(footprint(bill), QStringLiteral("236:1/1/%1 log=1 state=REA").arg(QString::fromLatin1(SuperUserEmpNo)));
    }, SuperUserLoginId);
}

TEST_P(ApprovalClientTest, ABillWhoseRefreshFailsIsReportedAndTheCommittedBillsStand)
{
    levels(true);
    grantCheck();
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        const QString unsaved = p + QStringLiteral("gone"); // no row in the main table
        savedBill(conn, bill);

        // Declared outside the assertion because the macro runs its statement in a block of its
        // own, and the report is needed afterwards.
        ListActionReport r;
        ASSERT_NO_THROW(r = approve(conn, bill + u',' + unsaved, kOperator));
        EXPECT_EQ(r.actions.done, QStringList{bill});
        // The unsaved bill appears in both halves of the report, once for the approval and once
        // for the refresh, while the saved one is done and refreshed. One bad number thus does not
        // hide what was committed for the other.
        EXPECT_EQ(r.actions.failed, QStringList{unsaved});
        EXPECT_EQ(r.refresh.refreshed, QStringList{bill});
        EXPECT_EQ(r.refresh.failed, QStringList{unsaved});
        ASSERT_EQ(r.refresh.failures.size(), 1);
        EXPECT_FALSE(r.refresh.failures[0].isEmpty());
        EXPECT_EQ(footprint(bill), QStringLiteral("236:1/1/%1 223:1/0/ log=1 state=INS").arg(kOperator));
        // The failed approval must not leave steps behind for a bill that has no row.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE BlNo = ?"), {unsaved}), QStringLiteral("0"));
    });
}

TEST_P(ApprovalClientTest, ListRefreshBuildsTheBillsInApprovalOnly)
{
    levels(true);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString inApproval = p + QStringLiteral("1"), ready = p + QStringLiteral("2");
        // Inserted at INS without any steps, unlike savedBill, which starts at STA and builds
        // them.
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'INS')"), {kKind, inApproval});
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'REA')"), {kKind, ready});
        QString notStarted, started;
        // The out parameters come in the order not started, then started; each is a string of bill
        // numbers and not a list.
        CreateExamineFlowForBills(conn, QStringLiteral("P1"), kKind, notStarted, started, kState, kKey,
                                  inApproval + u',' + ready);
        EXPECT_EQ(started, inApproval);
        EXPECT_EQ(notStarted, ready);
        // Building the steps puts the bill back from INS to STA, as none of the new steps is done
        // yet. The REA bill gets no steps and keeps its state.
        EXPECT_EQ(footprint(inApproval), QStringLiteral("236:1/0/ 223:0/0/ log=0 state=STA"));
        EXPECT_EQ(footprint(ready), QStringLiteral("log=0 state=REA"));

        // Putting the flow in force builds the waiting bills that have no steps yet.
        const QString waiting = p + QStringLiteral("3");
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'INS')"), {kKind, waiting});
        StartExamineForPendingBills(kKind, QStringLiteral("P1"), conn);
        EXPECT_EQ(footprint(waiting), QStringLiteral("236:1/0/ 223:0/0/ log=0 state=STA"));
        // The bill that is already REA must be passed over by this wider call as well.
        EXPECT_EQ(footprint(ready), QStringLiteral("log=0 state=REA"));
    });
}

TEST_P(ApprovalClientTest, ChecksAreLoggedWithTheClientsTransactionAndAnsweringCallsRefuseOne)
{
    levels(true);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        savedBill(conn, bill);
        // Reads through suite, outside the client's transaction, so it counts only rows that have
        // been committed.
        auto logged = [&] { return text(QStringLiteral("SELECT COUNT(*) FROM TAS034 WHERE BlNo = ?"), {bill}); };
        // Bound to the client's connection, which is what makes its log rows part of the
        // transaction opened below.
        TDyOperateClient dy(conn);

        // The log row and the step marks wait for the client's commit, or go with its rollback.
        for (bool commit : {false, true}) {
            conn.BeginTrans();
            dy.LogCheck(kKind, bill, QStringLiteral("INS"), kOperator, QStringLiteral("复核"));
            AfterDynamicOperation(QStringLiteral("P1"), kKind, bill, conn, kOperator);
            EXPECT_EQ(logged(), QStringLiteral("0"));
            QString state;
            // This call has to give an answer at once and so refuses an open transaction. The
            // refusal leaves the transaction usable: on the second pass the commit below still
            // keeps the log row and the marks.
            EXPECT_THROW(CreateBillExamineFlow(QStringLiteral("P1"), kKind, bill, state, conn), EDatabaseError);
            if (commit) conn.CommitTrans();
            else conn.RollbackTrans();
        }
        EXPECT_EQ(logged(), QStringLiteral("1"));
        // The check is done, the audit is reached, and both steps carry the operator's number. The
        // approval log and the bill's state are untouched, because this path moves only the step
        // marks.
        EXPECT_EQ(footprint(bill), QStringLiteral("236:1/1/%1 223:1/0/%1 log=0 state=STA").arg(kOperator));

        // Called with no transaction open, it takes effect at once. The marks go back to the
        // start, but the operator's number stays on both steps.
        AfterDynamicCancel(QStringLiteral("P1"), kKind, bill, conn, kOperator);
        EXPECT_EQ(footprint(bill), QStringLiteral("236:1/0/%1 223:0/0/%1 log=0 state=STA").arg(kOperator));

        // Only check and audit operations go into that log; the engine's message comes back.
        try {
            dy.WriteExamineLog(kKind, bill, QStringLiteral("INS"), kOperator, QStringLiteral("1"), QString());
            ADD_FAILURE() << "a handle that is no check or audit was logged";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("不是复核或审核操作"))) << e.message().toStdString();
        }
        // The refused write must not have added a row to the one committed above.
        EXPECT_EQ(logged(), QStringLiteral("1"));
    });
}

TEST_P(ApprovalClientTest, TakingOverAndDeletingABillGoWithTheClientsTransaction)
{
    levels(true);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        savedBill(conn, bill);
        // Kept as the reference for both directions: the steps must still look like this before a
        // commit, and again after the final call with true.
        const QString built = footprint(bill);
        for (bool commit : {false, true}) {
            conn.BeginTrans();
            // With false the first step loses its reached mark, from 236:1/0 to 236:0/0. Nothing
            // changes for suite until the client commits, so the footprint read inside the
            // transaction is still the old one.
            SetCurrentExamineStep({}, kKind, bill, conn, false);
            EXPECT_EQ(footprint(bill), built);
            if (commit) conn.CommitTrans();
            else conn.RollbackTrans();
        }
        EXPECT_EQ(footprint(bill), QStringLiteral("236:0/0/ 223:0/0/ log=0 state=STA"));
        SetCurrentExamineStep({}, kKind, bill, conn, true);
        EXPECT_EQ(footprint(bill), built);

        // The bill's delete removes its steps and check log in the same transaction.
        TDyOperateClient(conn).LogCheck(kKind, bill, QStringLiteral("INS"), kOperator, QString());
        // The log row above was written before this point and is already stored, so its removal at
        // the end is the work of the delete and not of a rollback.
        conn.BeginTrans();
        TADOCommand del;
        del.SetConnection(&conn);
        del.SetCommandText(QStringLiteral("DELETE FROM TestBills WHERE BlNo = '%1'").arg(bill));
        del.Execute();
        // Runs on the same connection after the bill's own row is deleted and before the commit,
        // so row, steps and check log disappear together.
        EXPECT_TRUE(DeleteBillExamineFlow({}, kKind, bill, conn));
        conn.CommitTrans();
        // No step parts are left, and the state is empty because the row in TestBills is gone.
        EXPECT_EQ(footprint(bill), QStringLiteral("log=0 state="));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAS034 WHERE BlNo = ?"), {bill}), QStringLiteral("0"));
        // Approver rows hang on their step by ListNo, so none may remain whose step no longer
        // exists.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW022 WHERE ListNo NOT IN (SELECT ListNo FROM TAW021)")),
                  QStringLiteral("0"));
    }, SuperUserLoginId); // deleting the bill's row is an operation of its kind, which the operator does not hold
}

TEST_P(ApprovalClientTest, ReadersAnswerOnTheClientAsTheEngineDoesOnTheDatabase)
{
    // An approval layer (operation 900) the operator approves, then a check.
    levels(false);
    const QString layer = QStringLiteral("900");
    // The layers of TAW031 are added on top of levels(), which leaves just the check; a bill
    // therefore passes 900 first and 236 afterwards.
    run(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = ?"), {kKind});
    run(QStringLiteral("INSERT INTO TAW031 (BlKindNo, LayNo, ListSn, StopUseState) VALUES (?, 900, 5, 1)"), {kKind});
    run(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, '900')"),
        {OperatorLoginId, PurchaseReceiptObject});
    // The names and types written here are what the action lists below must return. 237 is tied to
    // 236 by its last column. Rows under the same numbers are deleted first, so the expected names
    // do not depend on what was there.
    for (auto [no, name, type, rel] : {std::tuple{"900", "部门审批", 2, ""}, std::tuple{"236", "复核", 2, ""},
                                       std::tuple{"237", "取消复核", 3, "236"}}) {
        run(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = ?"), {QString::fromLatin1(no)});
        run(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, HandleType, RelevancyHandleNo) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(no), QString::fromUtf8(name), type, QString::fromLatin1(rel)});
    }
    const QString super = QString::fromLatin1(SuperUserEmpNo);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString current = p + u'1', done = p + u'2', paused = p + u'3';
        for (const QString& b : {current, done, paused}) savedBill(conn, b);
        // Changed after the steps were built, so the paused bill differs from the current one only
        // in its BlActState.
        run(QStringLiteral("UPDATE TestBills SET BlActState = 'Pause' WHERE BlNo = ?"), {paused});
        // Moves this bill past layer 900 to the check. An assertion, because the answers expected
        // below rest on it.
        ASSERT_EQ(approve(conn, done, kOperator, layer).actions.done, QStringList{done});
        const QString list = QStringList{current, done, paused}.join(u',');

        // An approver, the super user and a number that is given no rights here: for each of them
        // the client's answer must equal the one the engine gives directly on suite.
        for (const QString& who : {kOperator, super, QStringLiteral("9999")}) {
            SCOPED_TRACE(who.toStdString());
            for (const QString& bill : {current, done}) {
                EXPECT_EQ(GetExamineActions({}, kKind, bill, conn, who), GetExamineActions({}, kKind, bill, *suite, who));
                EXPECT_EQ(GetDynamicOperationActions({}, kKind, bill, conn, who),
                          GetDynamicOperationActions({}, kKind, bill, *suite, who));
            }
            for (bool cancel : {false, true}) {
                // The call fills refused before allowed, so the pairs have to be passed in that
                // order on both sides.
                QString refused, allowed, wantRefused, wantAllowed;
                FilterBillsForApprovalAction(conn, {}, kKind, refused, allowed, cancel, QStringLiteral("BlActState"), who,
                                             layer, kKey, list);
                FilterBillsForApprovalAction(*suite, {}, kKind, wantRefused, wantAllowed, cancel,
                                             QStringLiteral("BlActState"), who, layer, kKey, list);
                EXPECT_EQ(allowed, wantAllowed) << cancel;
                EXPECT_EQ(refused, wantRefused) << cancel;
            }
        }
        // Equal answers could still be equally wrong, so this one case is also compared with fixed
        // values: the current bill is allowed, the other two are refused in the order of the list,
        // such as "R2,R3".
        QString allowed, refused;
        FilterBillsForApprovalAction(conn, {}, kKind, refused, allowed, false, QStringLiteral("BlActState"), kOperator,
                                     layer, kKey, list);
        EXPECT_EQ(allowed, current);
        EXPECT_EQ(refused, done + u',' + paused);
        // The current bill waits at layer 900 and offers that action; the done bill has passed it
        // and offers the check as a dynamic operation instead.
        EXPECT_EQ(GetExamineActions({}, kKind, current, conn, kOperator),
                  (ExamineActionList{{layer, QStringLiteral("部门审批"), 2}}));
        EXPECT_EQ(GetDynamicOperationActions({}, kKind, done, conn, kOperator),
                  (ExamineActionList{{QStringLiteral("236"), QStringLiteral("复核"), 2}}));

        EXPECT_EQ(GetExamineHistoryText(kKind, done, conn), GetExamineHistoryText(kKind, done, *suite));
        // Without this the comparison above would also hold for two empty texts.
        EXPECT_FALSE(GetExamineHistoryText(kKind, done, conn).isEmpty());

        TDyOperateClient dy(conn);
        TDyOperate engine(*suite);
        for (const QString& state : {QStringLiteral("STA"), QStringLiteral("INS"), QStringLiteral("REA")})
            EXPECT_EQ(dy.GetAllowedOperations(kKind, done, state), engine.GetAllowedOperations(kKind, done, state, true))
                << state.toStdString();
        // Exactly the check and no other flag, since the kind has no audit.
        EXPECT_EQ(dy.GetAllowedOperations(kKind, done, QStringLiteral("STA")), int(DyOpCheck));

        // Suspended while the set-up changes, then in force again.
        for (int inForce : {0, 1}) {
            run(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = ? WHERE BlKindNo = ?"), {inForce, kKind});
            EXPECT_EQ(IsExamineFlowInForce(kKind, conn), bool(inForce));
        }
    }, SuperUserLoginId); // he may ask about every operator
}

TEST_P(ApprovalClientTest, TheEngineRunsForTheLoggedInOperatorOnly)
{
    levels(true);
    grantCheck();
    const QString super = QString::fromLatin1(SuperUserEmpNo);
    // Turns the expected exception into its message. A call that does not throw gives an empty
    // string, which then fails the check for the expected words; other exceptions are not caught.
    const auto refusal = [](auto&& call) {
        try {
            call();
        } catch (const EDatabaseError& e) {
            return e.message();
        }
        return QString();
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        const QString bill = path == Path::Remote ? QStringLiteral("R1") : QStringLiteral("L1");
        // Connected but not logged in, which is why this test does not use onBothPaths. The first
        // group of calls must be refused for the missing login, even though the bill does not
        // exist yet.
        auto conn = connect(path);
        TDyOperateClient dy(*conn);
        QString state;
        for (const QString& refused :
             {refusal([&] { CreateBillExamineFlow(QStringLiteral("P1"), kKind, bill, state, *conn); }),
              refusal([&] { approve(*conn, bill, kOperator); }),
              refusal([&] { dy.LogCheck(kKind, bill, QStringLiteral("INS"), kOperator, QString()); })})
            EXPECT_TRUE(refused.contains(QStringLiteral("尚未登录"))) << refused.toStdString();

        // The ordinary operator acts, logs and asks as himself only.
        ASSERT_EQ(logIn(*conn, OperatorLoginId, seededPassword(OperatorLoginId)), 0);
        savedBill(*conn, bill);
        const QString before = footprint(bill);
        // The operator is logged in as himself but names the super user. Approving, logging,
        // marking and even asking for another's actions must all be refused, with that other
        // number in the message.
        for (const QString& refused :
             {refusal([&] { approve(*conn, bill, super); }),
              refusal([&] { dy.LogCheck(kKind, bill, QStringLiteral("INS"), super, QString()); }),
              refusal([&] { AfterDynamicOperation(QStringLiteral("P1"), kKind, bill, *conn, super); }),
              refusal([&] { GetExamineActions({}, kKind, bill, *conn, super); })})
            EXPECT_TRUE(refused.contains(QStringLiteral("不能代替操作员") + super)) << refused.toStdString();
        // Compared after all the refused calls, so a refusal that came only after a write would
        // show up here or in the log count below.
        EXPECT_EQ(footprint(bill), before);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAS034 WHERE BlNo = ?"), {bill}), QStringLiteral("0"));
        // The same approval under his own number goes through, so it was the name and not the bill
        // that caused the refusals.
        EXPECT_EQ(approve(*conn, bill, kOperator).actions.done, QStringList{bill});
    }
}

TEST_P(ApprovalClientTest, TheLoggedInSuperUserIsASuperHandlerWhateverHisOperatorRowSays)
{
    levels(true);
    // Changes the operator row so that the row by itself no longer makes him a super handler.
    run(QStringLiteral("UPDATE TAQ005 SET HandlerTypeNo = 3 WHERE LoginID = ?"), {SuperUserLoginId});
    const QString super = QString::fromLatin1(SuperUserEmpNo);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        savedBill(conn, bill);
        // No check right is granted in this test, so the approval rests on the login as super
        // user.
        EXPECT_EQ(approve(conn, bill, super).actions.done, QStringList{bill});
        // Asked on suite, where nobody's login counts, the same number must be turned down.
        EXPECT_FALSE(IsSuperHandler(*suite, super)) << "his row alone makes him none";
    }, SuperUserLoginId);
}

// The older engine's answers a client may give are those of the operator
// its process logged in as: the approver of the bill's open layer may agree
// or disagree, after his answer disagree or take it back; someone else none.
TEST_P(ApprovalClientTest, TheOlderEnginesAnswersAreThoseOfTheLoggedInOperator)
{
    olderEngineOrder();
    // Writes the three rights as three characters: "AD-" means he may agree or disagree but has
    // nothing to take back.
    const auto rights = [](TADOConnection& conn, const QString& bill) -> QString {
        const ExamineRights r = GetExamineRights(kKind, bill, conn);
        return QString::fromLatin1(r.mayAgree ? "A" : "-") + QString::fromLatin1(r.mayDisagree ? "D" : "-") +
               QString::fromLatin1(r.mayCancel ? "C" : "-");
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        const QString bill = path == Path::Remote ? QStringLiteral("R1") : QStringLiteral("L1");
        TExamine examine = olderEngineStarted(bill);
        {
            // The inner block ends the approver's connection before the super user logs in on the
            // same path.
            auto approver = loggedIn(path, OperatorLoginId);
            EXPECT_EQ(rights(*approver, bill), QStringLiteral("AD-"));
            EXPECT_EQ(rights(*approver, QStringLiteral("none")), QStringLiteral("---")) << "a bill without an order";
            QString state;
            // The answer is given by the engine on suite; the client's rights are then asked again
            // on its own connection and must already reflect it. The state is INS, not REA, since
            // "E2" on layer 2 has yet to answer.
            examine.Agree(kOperator, state);
            ASSERT_EQ(state, QStringLiteral("INS"));
            EXPECT_EQ(rights(*approver, bill), QStringLiteral("-DC"));
        }
        // The process logged in again as the super user, who is no approver of the bill.
        auto super = loggedIn(path, SuperUserLoginId);
        EXPECT_EQ(rights(*super, bill), QStringLiteral("---"));
    }
}

// An answer of the older engine is the logged-in operator's: it moves the
// bill's state in its table; one the engine refuses changes nothing.
TEST_P(ApprovalClientTest, AnOlderEngineAnswerOfTheLoggedInOperatorMovesTheBillsState)
{
    olderEngineOrder();
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        const QString bill = path == Path::Remote ? QStringLiteral("R1") : QStringLiteral("L1");
        // Inserted directly and not with savedBill: the older engine works from its own order, and
        // only the state column of this row is to move.
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'STA')"), {kKind, bill});
        TExamine examine = olderEngineStarted(bill);
        const auto stored = [&] { return text(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = ?"), {bill}); };
        {
            auto approver = loggedIn(path, OperatorLoginId);
            const struct {
                int answer;
                // The sequence depends on its order. The first 0 moves STA to INS; a second 0 is
                // refused, seen by an empty reply and an unchanged INS; 2 takes the answer back to
                // STA; 1 can then be given and leads to INS again.
                const char *told, *stored;
            } steps[] = {{0, "INS", "INS"}, {0, "", "INS"}, {2, "STA", "STA"}, {1, "INS", "INS"}};
            for (const auto& s : steps) {
                SCOPED_TRACE(s.answer);
                EXPECT_EQ(AnswerOlderExamine(kKind, bill, s.answer, kState, kKey, *approver), QString::fromLatin1(s.told));
                EXPECT_EQ(stored(), QString::fromLatin1(s.stored));
            }
        }
        auto super = loggedIn(path, SuperUserLoginId);
        EXPECT_EQ(AnswerOlderExamine(kKind, bill, 0, kState, kKey, *super), QString()) << "no approver of the bill";
        EXPECT_EQ(stored(), QStringLiteral("INS"));
        // After four calls by the approver and one by the super user just one answer is stored:
        // the one taken back no longer counts and the refused ones never did.
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW004 WHERE BlNo = ? AND ExamineResultNo IS NOT NULL"), {bill}),
                  QStringLiteral("1"));
    }
}

// The kind enters the pool at "REA": the answer that reaches it hands the
// bill to the pool, taking it back takes the bill out again.
TEST_P(ApprovalClientTest, AnOlderEngineAnswerReachingReaHandsTheBillToThePoolAndItsTakingBackTakesItOut)
{
    // One layer only, so a single agreement reaches REA. With "E2" on layer 2 it would stop at INS
    // and the bill would not enter the pool.
    olderEngineOrder(true);
    onBothPaths([&](TADOConnection& conn, const QString& p) {
        const QString bill = p + u'1';
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'STA')"), {kKind, bill});
        // The returned engine is not needed; what counts is the order it has stored for the bill.
        olderEngineStarted(bill);
        const auto inPool = [&]() -> QString {
            return text(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {kKind, bill});
        };
        EXPECT_EQ(AnswerOlderExamine(kKind, bill, 0, kState, kKey, conn), QStringLiteral("REA"));
        EXPECT_EQ(inPool(), QStringLiteral("1"));
        // Taking back the only answer returns the bill from REA to STA, and its pool row must go
        // in the same call.
        EXPECT_EQ(AnswerOlderExamine(kKind, bill, 2, kState, kKey, conn), QStringLiteral("STA"));
        EXPECT_EQ(inPool(), QStringLiteral("0"));
    });
}


TEST_P(ApprovalClientTest, ASuspendedKindHoldsItsSavedBillsAndRefusesApprovalUntilItIsInForceAgain)
{
    levels(false);
    grantCheck();
    const auto steps = [this](const QString& bill) {
        return text(QStringLiteral("SELECT COUNT(*) FROM TAW021 WHERE BlKindNo = ? AND BlNo = ?"), {kKind, bill});
    };
    onBothPaths([&](TADOConnection& conn, const QString& prefix) {
        // Set inside the loop, so each path begins with a kind that is started and in force, as
        // the first bill needs its steps built before the suspension.
        run(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = ?"), {kKind});
        const QString ready = prefix + QStringLiteral("S1"), held = prefix + QStringLiteral("S2");
        savedBill(conn, ready);
        // Suspended (a started kind never put in force is too): a save builds no steps and keeps STA.
        run(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = ?"), {kKind});
        // Written by hand because savedBill belongs to the normal case; here the client's call
        // must succeed, report STA and yet build nothing.
        run(QStringLiteral("INSERT INTO TestBills (BlKindNo, BlNo, BlProcStateNo) VALUES (?, ?, 'STA')"), {kKind, held});
        QString state;
        EXPECT_EQ(CreateBillExamineFlow(QStringLiteral("P1"), kKind, held, state, conn), QStringLiteral("STA"));
        EXPECT_EQ(steps(held), QStringLiteral("0"));
        // The expected refusal text is read from the phrase table. It must not be empty, because
        // every message contains an empty string and the check below would then prove nothing.
        const QString phrase = text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 2137"));
        ASSERT_FALSE(phrase.isEmpty());
        for (bool cancel : {false, true}) {
            SCOPED_TRACE(cancel ? "take-back" : "approve");
            try {
                // Both directions are tried on the bill that has its steps, so the refusal can
                // come only from the suspension. The suspended kind makes the call throw, in
                // contrast to a missing right, which is reported per bill.
                if (cancel)
                    CancelBillsExamineAndRefresh(conn, QStringLiteral("P1"), kKind, QStringLiteral("x"), kState, kKey,
                                                 kOperator, QStringLiteral("236"), ready);
                else
                    approve(conn, ready, kOperator);
                ADD_FAILURE() << "not refused";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(phrase)) << e.what();
            }
        }
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = ?"), {ready}), QStringLiteral("0"));
        // In force again: the held bill gets its steps even when the others are not rebuilt.
        run(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 1 WHERE BlKindNo = ?"), {kKind});
        // Picks up the bill saved during the suspension. It gets one step, the check, as
        // levels(false) asks for no audit, and its state stays STA.
        StartExamineForHeldBills(kKind, QStringLiteral("P1"), conn);
        EXPECT_EQ(steps(held), QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TestBills WHERE BlNo = ?"), {held}), QStringLiteral("STA"));
        // The bill whose steps were built before the suspension can be approved again without
        // being rebuilt.
        const ListActionReport r = approve(conn, ready, kOperator);
        EXPECT_EQ(r.actions.done, QStringList{ready});
    });
}

} // namespace

// Parameterised tests run only for a fixture that is instantiated. ApprovalChangeTest has tests of
// its own under its own name, so it needs the second line even though it derives from
// ApprovalClientTest.
ORVIA_BOTH_BACKENDS(ApprovalClientTest);
ORVIA_BOTH_BACKENDS(ApprovalChangeTest);

} // namespace orvia::testing
