// The approval desk over the test bill kind, its real widgets offscreen, on
// both backends: the operator's waiting bills and counts, a batch where one
// bill is no longer his, the answered list's whole days, and the read-only
// browse window's layout.

#include "tests/forms/FormsFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/dialogs/approval/TBillDataBrowseFrm.h"
#include "framework/forms/input/TAffirmNotion.h"
#include "framework/forms/input/TExamineChangeForm.h"
#include "modules/system/approval/TTAS034Form.h"
#include "modules/system/approval/desk/DeskLists.h"
#include "modules/system/approval/desk/TFullExamViewForm.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/TickComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <QLabel>
#include <QHeaderView>
#include <QTest>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Both numbers go into the SQL text between quotes as approver numbers: kOperator is the one who
// sits at the desk, kOther the approver whose steps and answers must stay out of his lists.
const QString kOperator = QString::fromLatin1(seed::seeded::OperatorEmpNo);
const QString kOther = QString::fromLatin1(seed::seeded::SuperUserEmpNo);

// Fixture of one bill kind, TST001, with its approval flow started and in force. A test adds
// waiting bills, opens the desk with desk() and reads its list with listed(). Bills added once the
// desk is open appear after a Refresh or a new load, so the order of these calls matters.
class ApprovalDeskTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // The base may have skipped the backend or failed to prepare it. SetUp then goes no
        // further, since everything below needs the database and dm.
        if (IsSkipped() || HasFatalFailure()) return;
        const int object = seed::seeded::PurchaseReceiptObject;
        // The registration below names BlActStateNo among the bill's fields and the tests' inserts
        // fill it, so the column has to exist first. The statement would fail if run a second time
        // on the same database.
        direct(QStringLiteral("ALTER TABLE TestBill ADD BlActStateNo VARCHAR(10)"));
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, "
                              "ListSn) VALUES ('SYSA', '采购管理', '', '/SYSA/', 'P1', 1, 1, 1)"));
        // The old system links of the object are removed first, so the kind hangs under SYSA alone
        // and is not reached through a second system.
        direct(QStringLiteral("DELETE FROM TAS067 WHERE ObjectNo = %1").arg(object));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, 'SYSA', 1)").arg(object));
        // The object is taken from whichever kind holds it before TST001 gets it. Without this
        // step two kinds would share one object number, and the kind grid could not be expected to
        // have a single cell.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = NULL WHERE ObjectNo = %1").arg(object));
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1, ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 "
                              "WHERE BlKindNo = 'TST001'")
                   .arg(object));
        // Rows left for the kind would compete with these three. Type 2 lists the fields of the
        // bill number and states, type 3 names the bill table, type 4 the columns the list shows:
        // Memo is visible there and ID is not.
        direct(QStringLiteral("DELETE FROM TAS089 WHERE BlKindNo = 'TST001'"));
        direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES "
                              "('TST001', 2, 'BlNo,BlProcStateNo,BlActStateNo'), ('TST001', 3, 'TestBill'), "
                              "('TST001', 4, 'blno,Memo')"));
        // Handle 900 is the step that waiting() gives its bills. Its name, 部门审批, is what the tests
        // expect in the state column, so a row already there is replaced.
        direct(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = '900'"));
        direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES ('900', '部门审批')"));
        // The desk works for the ordinary operator.
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(seed::seeded::OperatorLoginId)), 0);
        // logIn works on the connection; the program's own record of who is logged in is filled
        // here by hand. The name set last is the one the desk and the log show in AffirmMan.
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
        dm->LoginInfo.HandlerNo = kOperator;
        dm->LoginInfo.HandlerNm = QStringLiteral("采购员");
    }

    // A bill in approval whose one step waits for the approver.
    void waiting(const QString& bill, const QString& approver)
    {
        // Raised before use, so a test's first bill has ListNo 9001, the second 9002. The number
        // ties the step in TAW021 to its approver in TAW022, and the first test relies on it when
        // it passes D2's step on by ListNo 9002.
        ++m_step;
        // The one argument fills both places: for D2 the number is D2 and the memo mD2. The
        // quick-filter and change tests look for these memo values.
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, BlActStateNo, Memo) VALUES ('%1', 'STA', 'Active', 'm%1')")
                   .arg(bill));
        // DealWithExamineMark 1 with AlreadyExamineMark 0 is a step that has its turn and no
        // answer yet. As it is the bill's one step, agreeing to it finishes the approval.
        direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, "
                              "AlreadyExamineMark) VALUES (%1, 5, 'TST001', '%2', '900', 1, 1, 0)")
                   .arg(m_step)
                   .arg(bill));
        direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (%1, '%2')").arg(m_step).arg(approver));
    }
    QString state(const QString& bill)
    {
        // Trimmed, so that padding in the column cannot make the comparison differ between the
        // backends.
        return scalar(QStringLiteral("SELECT BlProcStateNo FROM TestBill WHERE BlNo = '%1'").arg(bill)).toString().trimmed();
    }
    std::unique_ptr<TFullExamViewForm> desk()
    {
        // The data module comes before show, and the opinion dialog is replaced by a callback that
        // answers 同意 and returns 1, so a batch runs without waiting for input. When desk()
        // returns, the kinds and the chosen kind's bills are loaded, and tests read them at once.
        auto form = std::make_unique<TFullExamViewForm>();
        form->setDataModule(dm.get());
        form->AskOpinion = [](const QStringList&, bool, desk::BatchAnswer& answer) {
            answer.opinion = QStringLiteral("同意");
            return 1;
        };
        form->show();
        return form;
    }
    static QStringList listed(TFullExamViewForm& form)
    {
        // Gives one "number|state name" per row, in the order of the list, and nothing for a
        // dataset that is not open. It leaves the cursor past the last row, so a test that needs a
        // current bill calls First() again.
        QStringList out;
        TDataSet& ds = form.datasetResult;
        if (!ds.Active()) return out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("BlNo")).AsString() + u'|' + ds.FieldByName(QStringLiteral("BlStateName")).AsString();
        return out;
    }
    // Starts at 9000; the bulk rows of the check-all test count from 20000, so the two number
    // ranges do not meet.
    int m_step = 9000;
};

TEST_P(ApprovalDeskTest, TheOperatorsWaitingBillsAreCountedListedAndApprovedWhereTheStepIsStillHis)
{
    // These get the list numbers 9001, 9002 and 9003 in this order. D3 belongs to the other
    // approver and must be missing from the count in the kind's cell, from the list and from the
    // label: hence 2 in all three places.
    waiting(QStringLiteral("D1"), kOperator);
    waiting(QStringLiteral("D2"), kOperator);
    waiting(QStringLiteral("D3"), kOther);
    auto form = desk();
    EXPECT_EQ(form->CurrentKind(), QStringLiteral("TST001")) << "the kind with waiting bills is chosen";
    ASSERT_EQ(form->BlKindGrid->rowCount(), 1);
    EXPECT_EQ(form->BlKindGrid->item(0, 0)->text(), QStringLiteral("Test(2)"));
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("D1|部门审批"), QStringLiteral("D2|部门审批")}))
        << "another approver's bill is not his to wait for";
    EXPECT_EQ(form->LabelCount->text(), QStringLiteral("2"));
    EXPECT_EQ(form->AffirmMan->text(), QStringLiteral("采购员"));
    // A title click sorts the list by that column, a second one the other way.
    TColumn* number = form->Grid->Columns().FindColumnByField(QStringLiteral("BlNo"));
    ASSERT_NE(number, nullptr);
    // The header's signal is emitted directly, with the index the column has at that moment, so no
    // mouse position is involved. Two clicks bring D2 to the top, a third brings D1 back.
    const auto clickTitle = [&] { Q_EMIT form->Grid->horizontalHeader()->sectionClicked(form->Grid->Columns().IndexOf(number)); };
    clickTitle();
    clickTitle();
    form->datasetResult.First();
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("D2"));
    clickTitle();
    form->datasetResult.First();
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("D1"));
    EXPECT_FALSE(form->datasetResult.FieldByName(QStringLiteral("ID")).Visible()) << "only the registered columns show";
    EXPECT_TRUE(form->datasetResult.FieldByName(QStringLiteral("Memo")).Visible());
    // Which of the two actions shows depends on the list in view, so it is worked out anew before
    // the check: approving for waiting bills, taking back for answered ones.
    form->RefreshBillActions();
    EXPECT_TRUE(form->Action(QStringLiteral("ActSpOperation"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("ActSpCancelOperation"))->isVisible());

    // Nothing ticked: only the current bill.
    form->datasetResult.First();
    EXPECT_EQ(form->GetSelectedBills(), QStringList{QStringLiteral("D1")});
    // D2's step passes to another approver after the list was read: D1 is approved, D2 named.
    direct(QStringLiteral("UPDATE TAW022 SET ExamineManNo = '%1' WHERE ListNo = 9002").arg(kOther));
    // The list is deliberately not refreshed after D2's step has moved, so both keys can still be
    // ticked. The batch has to check each bill's approver in the database when it runs and go on
    // with D1 although D2 is refused.
    form->RowChoice()->SelectKeys({QStringLiteral("D1"), QStringLiteral("D2")});
    boxes.requests.clear();
    form->Action(QStringLiteral("ActSpOperation"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    // One box for the whole batch, with the refused numbers put in place of %s; D1 is not named in
    // it.
    EXPECT_EQ(boxes.requests[0].text, form->GetPhrase(2167).replace(QStringLiteral("%s"), QStringLiteral("D2")));
    // D1 had a single step, so the one agreement takes it from STA to REA. D2 keeps STA, and the
    // log gets one answer of the operator for D1.
    EXPECT_EQ(state(QStringLiteral("D1")), QStringLiteral("REA"));
    EXPECT_EQ(state(QStringLiteral("D2")), QStringLiteral("STA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = 'D1' AND AffirmManNo = '%1'").arg(kOperator)).toInt(), 1);
    EXPECT_TRUE(listed(*form).isEmpty()) << "refreshed: nothing waits for him any more";
    // A kind whose count falls to zero leaves the grid altogether instead of staying as "Test(0)".
    EXPECT_EQ(form->BlKindGrid->rowCount(), 0);

    // The answered list has D1; taking back D1 and D2 passes for D1 alone.
    form->RunQueryWindow = [] { return true; };
    // Switches the same window to the answered list. The query window is replaced above by one
    // that accepts at once, so the default conditions apply. D1 has no waiting step left and
    // therefore reads 审批完.
    form->ShowAnswered(true);
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("D1|审批完")});
    EXPECT_TRUE(form->btnQuery->isVisible());
    form->RefreshBillActions();
    EXPECT_TRUE(form->Action(QStringLiteral("ActSpCancelOperation"))->isVisible());
    // Keys are added rather than rows, so D2 can be among them though the answered list does not
    // hold it. It must come back as refused while D1 is taken back.
    form->RowChoice()->AddKeyList({QStringLiteral("D1"), QStringLiteral("D2")});
    boxes.requests.clear();
    form->Action(QStringLiteral("ActSpCancelOperation"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, form->GetPhrase(2168).replace(QStringLiteral("%s"), QStringLiteral("D2")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAW025 WHERE BlNo = 'D1' AND ExamineOrientation = '0'")).toInt(), 1)
        << "D1 is taken back";

    // A bill at another approver's step is neither approved nor taken back by him.
    for (bool takeBack : {false, true}) {
        // AnswerBills is called without the window, as a bill of another approver could not be
        // picked from the list. In both directions D3 must be reported as not done and keep its
        // state.
        const desk::BatchOutcome none = desk::AnswerBills(dm->DBConn, dm->MenuProductNo, QStringLiteral("TST001"),
                                                          desk::ReadDeskRegistration(dm->DBConn, QStringLiteral("TST001")),
                                                          {QStringLiteral("D3")}, kOperator, {takeBack, true, {}, {}, {}});
        EXPECT_EQ(none.notDone, QStringList{QStringLiteral("D3")}) << takeBack;
        EXPECT_TRUE(none.done.isEmpty());
    }
    EXPECT_EQ(state(QStringLiteral("D3")), QStringLiteral("STA"));
}

TEST_P(ApprovalDeskTest, ASuspendedKindIsNotApprovedAndCheckAllStopsAboveTwoHundred)
{
    waiting(QStringLiteral("S1"), kOperator);
    auto form = desk();
    // Suspended after the desk has loaded, so the window still lists S1 and offers the action. The
    // refusal can only come from reading the kind again when the action runs.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 0 WHERE BlKindNo = 'TST001'"));
    boxes.requests.clear();
    form->Action(QStringLiteral("ActSpOperation"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, form->GetPhrase(2137));
    EXPECT_EQ(state(QStringLiteral("S1")), QStringLiteral("STA"));
    // Put in force again, so the check-all cases below work with an ordinary kind.
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 1 WHERE BlKindNo = 'TST001'"));

    // checked is the state the box must have after the click, refused whether a message is
    // expected. The two cases sit on either side of the limit: exactly MaxCheckAll bills pass, one
    // more is refused.
    struct Case {
        int bills;
        bool checked;
        bool refused;
    } cases[] = {{TFullExamViewForm::MaxCheckAll, true, false}, {TFullExamViewForm::MaxCheckAll + 1, false, true}};
    // Starts at 1 because S1 is already waiting, and keeps its value between the cases. With a
    // limit of 200 the first case adds C1 to C199, which makes 200 with S1; the second adds just
    // C200 and reaches 201. The cases must stay in rising order, or the inserts would have no
    // rows.
    int made = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bills);
        QStringList bills, steps, approvers;
        for (; made < c.bills; ++made) {
            const int list = 20000 + made;
            bills << QStringLiteral("('C%1', 'STA', 'Active')").arg(made);
            steps << QStringLiteral("(%1, 5, 'TST001', 'C%2', '900', 1, 1, 0)").arg(list).arg(made);
            approvers << QStringLiteral("(%1, '%2')").arg(list).arg(kOperator);
        }
        // One insert per table for all the rows of a case, instead of three statements for each of
        // some two hundred bills.
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, BlActStateNo) VALUES ") + bills.join(u','));
        direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, "
                              "AlreadyExamineMark) VALUES ") + steps.join(u','));
        direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES ") + approvers.join(u','));
        form->Refresh();
        ASSERT_EQ(form->datasetResult.RecordCount(), c.bills);
        boxes.requests.clear();
        // A click toggles, so the second case counts on Refresh having cleared the tick of the
        // first; a box still ticked would just be unticked and give no message. A refusal unticks
        // the box again and selects nothing, not the first 200.
        form->IfCheckAll->click();
        EXPECT_EQ(form->IfCheckAll->isChecked(), c.checked);
        EXPECT_EQ(form->RowChoice()->SelectedCount(), c.checked ? c.bills : 0);
        EXPECT_EQ(boxes.requests.size(), c.refused ? 1 : 0);
        if (c.refused) EXPECT_EQ(boxes.requests[0].text, form->GetPhrase(8097));
    }
}

// The answered list: whole days from the start date to the end date, the
// newest answer deciding agreed or disagreed, a typed number alone.
TEST_P(ApprovalDeskTest, TheAnsweredListTakesWholeDaysTheNewestAnswerAndATypedNumberAlone)
{
    // Finished bills without a waiting step. A_4 has an underscore because a LIKE pattern would
    // take it for any one character.
    for (const char* bill : {"A1", "A2", "A3", "A_4", "A5"})
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, BlActStateNo) VALUES ('%1', 'REA', 'Active')")
                   .arg(QString::fromLatin1(bill)));
    // Written as the engine writes them, the times bound.
    const auto answer = [&](const char* bill, DateTime time, const char* result, const char* orientation,
                            const QString& who = kOperator) {
        procedures::ProcSql(*db).execute(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, AffirmManNo, AffirmTime, "
                                                        "ExamineResult, ExamineOrientation) VALUES ('TST001', ?, '900', ?, ?, ?, ?)"),
                                         {QString::fromLatin1(bill), who, time, QString::fromLatin1(result), QString::fromLatin1(orientation)});
    };
    const auto at = [](int month, int day, int h, int m, int sec) { return DateTime::fromParts(2026, month, day, h, m, sec); };
    answer("A1", at(3, 1, 0, 0, 0), "0", "1");     // at the first moment of the start date
    answer("A2", at(3, 31, 23, 59, 59), "1", "0"); // disagreed, at the last second of the end date
    answer("A3", at(4, 1, 0, 0, 0), "0", "1");     // the day after
    answer("A_4", at(2, 28, 23, 59, 59), "1", "0"); // disagreed, then agreed in the range
    answer("A_4", at(3, 5, 10, 0, 0), "0", "1");
    answer("A5", at(3, 10, 10, 0, 0), "0", "1", kOther); // another approver's
    // Read from the rows SetUp wrote to TAS089. The list statement is built from it, so the cases
    // are pointless if it is not usable.
    const desk::DeskRegistration reg = desk::ReadDeskRegistration(dm->DBConn, QStringLiteral("TST001"));
    ASSERT_TRUE(reg.isUsable());
    // The range tests both edges. An end taken as 31 March 00:00 would lose A2, answered at
    // 23:59:59; one that includes midnight of 1 April would let in A3.
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    // The filter holds a number, the two days, then agreed and disagreed. A_4 was refused in
    // February and agreed to on 5 March, so it counts as agreed and is listed once even with an
    // open start. A typed number is trimmed and sets aside both the days and the result: A3 is
    // found with a one-day range and disagreed alone. A5 is in no result, its answer being another
    // approver's.
    const struct {
        const char* name;
        desk::DoneFilter filter;
        QStringList bills;
    } cases[] = {
        {"both results", {{}, from, to, true, true}, {"A1", "A2", "A_4"}},
        {"agreed", {{}, from, to, true, false}, {"A1", "A_4"}},
        {"disagreed", {{}, from, to, false, true}, {"A2"}},
        {"open start", {{}, {}, to, true, true}, {"A1", "A2", "A_4"}},
        {"typed number ignores the days", {QStringLiteral(" A3 "), from, from, false, true}, {"A3"}},
        {"an underscore is no wildcard", {QStringLiteral("A_"), {}, {}, true, true}, {"A_4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The desk's own statement is run without its window, so the condition is tested by
        // itself. The numbers are compared in the order the rows come.
        const SqlStatement s = desk::ListStatement(reg, desk::DoneCondition(reg, QStringLiteral("TST001"), kOperator, c.filter));
        auto rows = bills::openRows(dm->DBConn, s.text, s.args);
        QStringList got;
        for (rows->First(); !rows->Eof(); rows->Next()) got << rows->FieldByName(QStringLiteral("BlNo")).AsString();
        EXPECT_EQ(got, c.bills);
    }
}

// "修改且同意": offered to an operator the kind lets change bills, the new
// values plain amounts only.
TEST_P(ApprovalDeskTest, ChangeAndAgreeIsOfferedToTheKindsChangersWithPlainAmountsOnly)
{
    waiting(QStringLiteral("W1"), kOperator);
    // %2 is not filled here: it is stored as it stands, and the bill number takes its place when
    // the change rows are loaded. For W1 the query then gives mW1 as the old value.
    direct(QStringLiteral("INSERT INTO TAW032 (BlKindNo, ExamineChangeTypeNo, ExamineChangeTypeName, ExamineChangePrimalSQL, "
                          "ExamineChangeFieldList) VALUES ('TST001', '1', '备注', 'SELECT Memo FROM TestBill WHERE BlNo = %2', 'Memo')"));
    // Each call builds a new dialog, so the second one sees the changer added in between. The
    // dialog is not shown, which is why isHidden is asked: isVisible would be false for the button
    // in either case. An empty result means the button is hidden.
    const auto offered = [&] {
        TAffirmNotion dialog;
        dialog.SetAnswerMode(1);
        dialog.SetBills(QStringLiteral("TST001"), QStringLiteral("W1"));
        dialog.LoadChangeTypes(dm->DBConn, QStringLiteral("TST001"));
        return !dialog.EditAgreeButton()->isHidden() ? dialog.ChangeMenu()->actions().value(0)->objectName() : QString();
    };
    EXPECT_TRUE(offered().isEmpty()) << "he is not among the kind's changers";
    direct(QStringLiteral("INSERT INTO TAW035 (BlkindNo, ExamineManNo) VALUES ('TST001', '%1')").arg(kOperator));
    // The name of the menu entry is made of Affirm and the change type's number, here 1.
    EXPECT_EQ(offered(), QStringLiteral("Affirm1"));

    TExamineChangeForm window;
    window.setDataModule(dm.get());
    window.SetRows(approval::LoadExamineChangeRows(QStringLiteral("TST001"), QStringLiteral("W1"), QStringLiteral("1"), dm->DBConn));
    ASSERT_EQ(window.ChangeRows.RecordCount(), 1);
    EXPECT_EQ(window.ChangeRows.FieldByName(QStringLiteral("PrimalValue")).AsString(), QStringLiteral("mW1"));
    // An empty entry has a message of its own, other text the one about amounts. A sign and a
    // missing leading zero are still plain amounts, so -2.5 and .5 give no refusal.
    const struct {
        const char* entered;
        QString refusal;
    } cases[] = {{"", window.GetPhrase(6099)},
                 {"1e3", QStringLiteral("只能输入金额。")},
                 // The engine takes amounts written plainly only, so "1E3" is refused alike.
                 {"1E3", QStringLiteral("只能输入金额。")},
                 {"12 元", QStringLiteral("只能输入金额。")},
                 {"-2.5", {}},
                 {".5", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        // All cases write to the same single row, each replacing the value of the one before.
        window.ChangeRows.First();
        window.ChangeRows.Edit();
        window.ChangeRows.FieldByName(QStringLiteral("NewValue")).SetAsString(QString::fromUtf8(c.entered));
        EXPECT_EQ(window.EntryRefusal(), c.refusal);
    }

    // The change goes with the agreement the dialog ends with.
    TAffirmNotion dialog;
    dialog.SetAnswerMode(1);
    // Stands in for the change window: it hands back one changed field, from mW1 to 12, and
    // returns true as if the entry had been confirmed.
    dialog.EditChanges = [](const QString&, approval::ExamineChangeList& rows) {
        rows = {{QStringLiteral("Memo"), QStringLiteral("备注"), QStringLiteral("mW1"), QStringLiteral("12")}};
        return true;
    };
    // One call has to do both: take the changes and close the dialog as agreed. The checks below
    // make sure that neither the type number nor the new value is lost on the way.
    dialog.ChangeAndAgree(QStringLiteral("1"));
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_TRUE(dialog.Agree());
    EXPECT_EQ(dialog.ChangeTypeNo(), QStringLiteral("1"));
    ASSERT_EQ(dialog.Changes().size(), 1u);
    EXPECT_EQ(dialog.Changes().front().newValue, QStringLiteral("12"));
}

// The operator's approval log over whole days, per kind listed.
TEST_P(ApprovalDeskTest, TheApprovalLogListsTheOperatorsAnswersOfWholeDaysPerKind)
{
    // Every answer here is an agreement; kind, time and approver are what vary. No bills are
    // inserted for these numbers, so the log has to work from the answers alone.
    const auto answer = [&](const char* kind, const char* bill, DateTime time, const QString& who = kOperator) {
        procedures::ProcSql(*db).execute(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, AffirmManNo, AffirmTime, "
                                                        "ExamineResult, ExamineOrientation) VALUES (?, ?, '900', ?, ?, '0', '1')"),
                                         {QString::fromLatin1(kind), QString::fromLatin1(bill), who, time});
    };
    // L1 and L2 are at the first and last second of May, L4 at the first moment after it. L3 has
    // another kind and L5 another approver, so three of the five belong in the list.
    answer("TST001", "L1", DateTime::fromParts(2026, 5, 1, 0, 0, 0));
    answer("TST001", "L2", DateTime::fromParts(2026, 5, 31, 23, 59, 59));
    answer("TST001P", "L3", DateTime::fromParts(2026, 5, 10, 8, 0, 0));
    answer("TST001", "L4", DateTime::fromParts(2026, 6, 1, 0, 0, 0));
    answer("TST001", "L5", DateTime::fromParts(2026, 5, 10, 8, 0, 0), kOther);
    TTAS034Form log;
    log.setDataModule(dm.get());
    // The days are set before show, because the list is already expected to be filled for them
    // right after it.
    log.DtFrom->setDate(QDate(2026, 5, 1));
    log.DtTo->setDate(QDate(2026, 5, 31));
    log.show();
    const auto listed = [&] {
        QStringList out;
        for (log.DataSetLog.First(); !log.DataSetLog.Eof(); log.DataSetLog.Next())
            out << log.DataSetLog.FieldByName(QStringLiteral("BlNo")).AsString();
        return out;
    };
    // The order is by time across the kinds: 1 May, 10 May, 31 May. Neither the bill number nor
    // the kind would put L3 between L1 and L2.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("L1"), QStringLiteral("L3"), QStringLiteral("L2")}))
        << "from the first moment of the start date to the last of the end date, his own";
    EXPECT_EQ(log.AffirmMan->text(), QStringLiteral("采购员"));
    // The entry for all kinds, plus one for each of the two kinds that have answers in the range.
    ASSERT_EQ(log.DyBlKindNo->count(), 3);
    log.DyBlKindNo->setCurrentIndex(log.DyBlKindNo->findData(QStringLiteral("TST001P")));
    log.ChooseKind(QStringLiteral("TST001P"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("L3")});
    // A range without answers offers the whole list alone.
    log.DtFrom->setDate(QDate(2026, 7, 1));
    log.DtTo->setDate(QDate(2026, 7, 31));
    // New dates take effect with ViewLog. It also rebuilds the kinds on offer, so the earlier
    // choice of TST001P gives way to the entry for all kinds.
    log.ViewLog();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(log.DyBlKindNo->count(), 1);
    EXPECT_EQ(log.DyBlKindNo->currentData().toString(), TTAS034Form::AllKinds);
}

// The quick-filter bar filters the listed kind's bills in memory with the
// fields the operator keeps for the kind; it stays when he comes back to the
// waiting bills and is made anew when the kind's list is loaded again.
TEST_P(ApprovalDeskTest, TheQuickFilterBarOfTheKindFiltersItsListAndStaysWhenTheWaitingBillsComeBack)
{
    waiting(QStringLiteral("D1"), kOperator);
    waiting(QStringLiteral("D2"), kOperator);
    auto form = desk();
    ASSERT_NE(form->FilterBar(), nullptr);
    EXPECT_TRUE(form->Action(QStringLiteral("Actfilter"))->isVisible());
    // Saved first and loaded after: the bar is built from the stored fields when the kind's list
    // loads. The name is in capitals although the column is Memo, so case must not matter in
    // finding it.
    form->FilterBar()->SetFields(QStringLiteral("MEMO"));
    form->FilterBar()->SaveFilterFields();
    form->LoadBillList(QStringLiteral("TST001"), kOperator);
    auto* memo = form->VQPanQueryClient->findChild<TTickComboBox*>();
    ASSERT_NE(memo, nullptr) << "the kind's stored field on its bar";
    memo->SetTickedValues({QStringLiteral("mD2")});
    // Emitted in place of the user closing the drop-down, which is when the ticked values are
    // applied to the list.
    Q_EMIT memo->ClosedUp();
    ASSERT_EQ(listed(*form), QStringList{QStringLiteral("D2|部门审批")});
    form->ShowAnswered(false);
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("D2|部门审批")}) << "the bar and its value stay";

    // Unlike ShowAnswered(false), this builds a new bar, so the memo box found above must not be
    // used from here on. The stored field is kept, the ticked value is not, and both bills are
    // back.
    form->LoadBillList(QStringLiteral("TST001"), kOperator);
    EXPECT_EQ(listed(*form).size(), 2) << "a new bar starts without values";
    EXPECT_EQ(form->FilterBar()->FieldList(), QStringLiteral("MEMO"));
}

TEST(ApprovalDeskKindGrid, NineKindsFillFourFourAndOneInTheOrderGiven)
{
    std::vector<desk::KindCount> counts;
    // Counted down from K9 to K1, so sorting by name would show up. Four cells to a row give K9 to
    // K6, K5 to K2, then K1 with three empty cells. The first member is the text shown; the
    // lower-case third one does not appear.
    for (int i = 9; i >= 1; --i) counts.push_back({QStringLiteral("K%1").arg(i), i * 10, QStringLiteral("k%1").arg(i)});
    const auto rows = desk::KindGridRows(counts);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], QStringLiteral("K9(90)"));
    EXPECT_EQ(rows[1][3], QStringLiteral("K2(20)"));
    EXPECT_EQ(rows[2][0], QStringLiteral("K1(10)"));
    EXPECT_TRUE(rows[2][1].isEmpty() && rows[2][3].isEmpty());
    // Just the last pair of brackets is the count; a name with brackets of its own keeps them.
    EXPECT_EQ(desk::KindNameOfCell(QStringLiteral("采购(入库)(12)")), QStringLiteral("采购(入库)"));
    // No cached step name, or 复核, both read as finished; any real step name passes through
    // unchanged.
    for (const auto& [cached, shown] : {std::pair{"", "审批完"}, std::pair{"复核", "审批完"}, std::pair{"部门审批", "部门审批"}})
        EXPECT_EQ(desk::BillStateName(QString::fromUtf8(cached)), QString::fromUtf8(shown));
}

// The browse window of a bill from the kind's layout rows.
TEST_P(ApprovalDeskTest, TheBrowseWindowIsLaidOutFromTheKindsLayoutRows)
{
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, BlActStateNo, Memo) VALUES ('B1', 'INS', 'Active', '第一行\n第二行')"));
    direct(QStringLiteral("INSERT INTO TestBillRow (BlNo, RowNo, ProdNo, Qty) VALUES ('B1', 1, 'P1', 3), ('B1', 2, 'P2', 4)"));
    direct(QStringLiteral("INSERT INTO TAS090 (BlKindNo, AskSentence, BlNoFieldName) VALUES ('TST001', 'SELECT * FROM TestBill', 'BlNo')"));
    direct(QStringLiteral("INSERT INTO TAS092 (BlKindNo, AskSentence, ListFieldList, BlNoFieldName, ParticularTableName, ListSn) "
                          "VALUES ('TST001', 'SELECT * FROM TestBillRow', 'BlNo,RowNo,ProdNo,Qty', 'BlNo', '明细', 1)"));
    // Puts a field into an area at a column and row, both counted from 1. The window reads these
    // rows in Load, so each change of layout below is followed by a new window.
    const auto place = [&](const char* field, const char* area, int col, int row) {
        direct(QStringLiteral("INSERT INTO TAS091 (BlKindNo, FieldName, AreaNo, ColNo, RowNo) VALUES ('TST001', '%1', '%2', %3, %4)")
                   .arg(QString::fromLatin1(field), QString::fromLatin1(area))
                   .arg(col)
                   .arg(row));
    };
    place("BlNo", "1", 1, 1);
    place("NoSuchField", "1", 1, 2);
    place("Memo", "2", 1, 1);
    {
        TBillDataBrowseFrm browse(dm->DBConn);
        browse.Load(QStringLiteral("TST001"), QStringLiteral("B1"));
        EXPECT_EQ(browse.width(), TBillDataBrowseFrm::MinWidth) << "one column is 308, widened to 340";
        ASSERT_NE(browse.FieldEdit(QStringLiteral("BlNo")), nullptr);
        EXPECT_EQ(browse.FieldEdit(QStringLiteral("BlNo"))->text(), QStringLiteral("B1"));
        EXPECT_EQ(browse.FieldEdit(QStringLiteral("NoSuchField")), nullptr) << "a field the query lacks gets no edit";
        // A column is 290 wide and a row 26 high: the edit at column 1, row 1 starts at 108, 12
        // and is 180 by 22.
        EXPECT_EQ(browse.FieldEdit(QStringLiteral("BlNo"))->geometry(), QRect(290 - 182, 26 - 14, 180, 22));
        ASSERT_EQ(browse.tsDetails->count(), 1);
        EXPECT_EQ(browse.tsDetails->tabText(0), QStringLiteral("明细"));
        EXPECT_EQ(browse.Details().front().rows->RecordCount(), 2);
        // Comes to 74. Row 2 holds just the field the query lacks, yet it keeps its space.
        EXPECT_EQ(browse.pnlMaster->height(), 2 * 26 + 22) << "the rows of the layout, shown or not";
        // A text with a line break opens the long-text window.
        QTimer::singleShot(0, [&browse] {
            // Runs inside the event loop of the long-text window, which ShowLongText waits on.
            // Without it the call below would not return and the test would hang.
            if (browse.LongTextWindow()) browse.LongTextWindow()->reject();
        });
        browse.ShowLongText(browse.FieldEdit(QStringLiteral("Memo")));
        ASSERT_NE(browse.LongTextWindow(), nullptr);
        EXPECT_EQ(browse.Memo->toPlainText(), QStringLiteral("第一行\n第二行"));
    }
    // Memo moves the highest column to 3. Column 2 stays empty but still counts, so the width is 3
    // * 290 + 18 = 888, well above the minimum.
    place("Memo", "1", 3, 2);
    {
        TBillDataBrowseFrm browse(dm->DBConn);
        browse.Load(QStringLiteral("TST001"), QStringLiteral("B1"));
        EXPECT_EQ(browse.width(), 3 * 290 + 18);
    }
    // Another bill has no lines: no tab, and the master area fills the window.
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo) VALUES ('B2', 'INS')"));
    {
        TBillDataBrowseFrm browse(dm->DBConn);
        browse.Load(QStringLiteral("TST001"), QStringLiteral("B2"));
        EXPECT_EQ(browse.tsDetails->count(), 0);
        EXPECT_TRUE(browse.pnlRight->isHidden());
    }
    // Two master layouts: nothing to show in the areas.
    direct(QStringLiteral("INSERT INTO TAS090 (BlKindNo, AskSentence, BlNoFieldName) VALUES ('TST001', 'SELECT * FROM TestBill', 'BlNo')"));
    {
        TBillDataBrowseFrm browse(dm->DBConn);
        browse.Load(QStringLiteral("TST001"), QStringLiteral("B1"));
        // With two master rows for the kind there is no single layout to choose, so no edits are
        // made. The detail tabs come from TAS092 and are not affected.
        EXPECT_EQ(browse.FieldEdit(QStringLiteral("BlNo")), nullptr);
        EXPECT_EQ(browse.tsDetails->count(), 1) << "the details follow their own rows";
    }
}

// The demo's receipt under way, on the desk of its first level's approver:
// listed at the level the demo's flow names (部门审批), not at an operation's name.
class ApprovalDemoDeskTest : public ProgramPath<FormsTest> {
protected:
    // Uses the demo data instead of the test kind, so none of the other fixture's rows are made.
    // The operator is logged in on the connection and in LoginInfo alike, as the desk lists bills
    // by his number.
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(seed::seeded::OperatorLoginId)), 0);
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
        dm->LoginInfo.HandlerNo = kOperator;
    }
};

TEST_P(ApprovalDemoDeskTest, TheDemosWaitingReceiptIsOnItsApproversDeskAtItsLevelsName)
{
    // Without any receipt in approval MIN gives null, which becomes an empty text and stops the
    // test at the next check instead of failing later on the list.
    const QString waiting = scalar(QStringLiteral("SELECT MIN(BlNo) FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlProcStateNo = 'STA'"))
                                .toStringOr(QString())
                                .trimmed();
    ASSERT_FALSE(waiting.isEmpty());
    TFullExamViewForm form;
    form.setDataModule(dm.get());
    form.show();
    form.ChooseKind(QStringLiteral("TBC001"));
    QStringList listed;
    TDataSet& ds = form.datasetResult;
    ASSERT_TRUE(ds.Active());
    for (ds.First(); !ds.Eof(); ds.Next())
        listed << ds.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u'|' + ds.FieldByName(QStringLiteral("BlStateName")).AsString();
    // Other demo bills may wait on the same desk, so the receipt is looked for among them rather
    // than compared with the whole list.
    EXPECT_TRUE(listed.contains(waiting + QStringLiteral("|部门审批"))) << listed.join(u',').toStdString();
}

} // namespace

// Each fixture needs its own line to run on both backends. The kind-grid test uses no database, is
// a plain TEST and runs once.
ORVIA_BOTH_BACKENDS(ApprovalDeskTest);
ORVIA_BOTH_BACKENDS(ApprovalDemoDeskTest);
