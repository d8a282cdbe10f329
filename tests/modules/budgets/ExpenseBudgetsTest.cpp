// Expense budgets as a user enters and runs them: the save drops the lines
// left without amounts and numbers the rest, the server refuses a change
// that leaves a line, the bill or a sub-budget's top budget below what was
// used, and approval, close and reopen go through its state procedure for
// the operator holding them, whichever way they are asked.
#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TGridResultSortForm.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/applications/TTCB020Form.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/budgets/TOverBudgetSumDlg.h"
#include "modules/expenses/budgets/TTAC003Form.h"
#include "modules/expenses/budgets/TTCA002Form.h"
#include "platform/ui/Edits.h"
#include "modules/expenses/budgets/TTCA002Rule.h"
#include "modules/expenses/budgets/TTCA002SplitForm.h"
#include "modules/expenses/budgets/split/TTCA002AutoSplitDlg.h"
#include "modules/expenses/budgets/split/TTCA002CloseSumDlg.h"
#include "modules/expenses/budgets/split/TTCA002_CancelSplitDlg.h"
#include "modules/expenses/budgets/split/TTCA002_SetSplitYMForm.h"
#include "modules/expenses/budgets/TTCA002_TCA004DetailForm.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/budgets/TTCA010Form.h"
#include "modules/expenses/budgets/adjustments/TTCA010ImportDialog.h"
#include "modules/expenses/budgets/links/TBudgetLinkForms.h"
#include "modules/expenses/budgets/subjects/TMultiSubjectSelForm.h"
#include "modules/expenses/budgets/subjects/TTCA002CheckFiliationForm.h"
#include "modules/expenses/budgets/subjects/TTAC003SetRelevancySubjectDlg.h"
#include "platform/core/Currency.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"
#include "tests/support/LogIn.h"
#include "tests/modules/production/ImportSteps.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QCheckBox>
#include <QSpinBox>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

using namespace orvia;
using namespace orvia::modules::budgets;
using namespace orvia::testing;

namespace {

// Base of the budget tests. Budgets are entered through the form, as a user would, while claims
// are written straight to the table; the results are read back by SQL. The helpers return the
// refusal as text and an empty text for success, so a test can compare the message and then check
// that the stored rows did not move.
class ExpenseBudgetsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that call; going on without a
        // database would break the inserts below.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::expenses::registerExpensesModule();
        // The paths here and in the subjects below hold keys between slashes and end in one. That
        // makes a prefix test exact: /F1/F11/F111/ lies under /F1/, while /12/ does not begin with
        // /1/. The tests on related subjects rest on this.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'ZH9', '综合九部', '/D9/', '/综合九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1)"));
        // Office supplies lie under office costs, under the management costs; "1" and "12" are siblings.
        direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, "
                              "BudgetContlMark, StopUseState) VALUES ('F1', '01', '管理费用', NULL, '/F1/', 'FYZC', 1, 1), "
                              "('F11', '0101', '办公费', 'F1', '/F1/F11/', 'FYZC', 1, 1), "
                              "('F111', '010101', '办公用品', 'F11', '/F1/F11/F111/', 'FYZC', 1, 1), "
                              "('1', '1', '差旅费', NULL, '/1/', 'FYZC', 1, 1), ('12', '12', '招待费', NULL, '/12/', 'FYZC', 1, 1)"));
        // K1 is the kind that the entered budgets use. It starts without any linked subjects, so a
        // test that needs links inserts or sets them itself.
        direct(QStringLiteral("INSERT INTO TAC003 (BudgetKindNo, BudgetName, StopUseState) VALUES ('K1', '费用预算', 1)"));
        direct(QStringLiteral("INSERT INTO TAC004 (BillTypeNo, BillTypeCode, BillTypeName, StopUseState) VALUES ('01', '01', '增值税发票', 1)"));
    }
    void TearDown() override
    {
        // operatorForm leaves the session logged in as operator 2. The super user is put back
        // before the base class tears down. dm is tested first because a skipped SetUp may have
        // created none.
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        ModuleFormsTest::TearDown();
    }
    // The result of the parse is dereferenced without a test, so only well-formed amounts may be
    // passed.
    static Variant money(const char* amount) { return Variant(*Currency::parse(QString::fromLatin1(amount))); }
    // One budget line as typed. The amounts stay text until money() parses them, so fractions such
    // as 700.5 never pass through a floating point number. The allowance is zero unless a test
    // names one.
    struct Line {
        const char* subject;
        const char* sum;
        const char* allowance = "0";
    };
    // A new budget of D9 prepared by E9 for 2027, its lines typed one by one; empty when saved, else the message.
    QString enter(TTCA002Form& form, std::initializer_list<Line> lines, bool executable = true, const char* parent = nullptr,
                  const char* screenshot = nullptr)
    {
        // The entry always starts from a new bill. A caller whose save was refused may call again,
        // as the table of refused entries does.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "BudgetName", QStringLiteral("九部预算"));
        type(form, "BudgetKindNo", QStringLiteral("K1"));
        type(form, "DeptNo", QStringLiteral("D9"));
        type(form, "BudgetWorkoutManNo", QStringLiteral("E9"));
        type(form, "IfAdmissPerform", Variant(executable));
        if (parent) type(form, "ParentBudgetNo", QString::fromLatin1(parent));
        // With a parent the budget is for January 2027, without one for the whole of 2027. Tests
        // that need a quarter or another month change the stored dates afterwards.
        form.ApplyPeriod(parent ? BudgetPeriod::Month : BudgetPeriod::Year, 2027, parent ? 1 : 0);
        // Each line is posted before the next is appended, so the form sees them one at a time,
        // including lines of zero that the save is expected to drop.
        for (const Line& l : lines) {
            form.datasetDetail.Append();
            type(form.datasetDetail, "BudgetSubjectNo", QString::fromLatin1(l.subject));
            type(form.datasetDetail, "BudgetSum", money(l.sum));
            type(form.datasetDetail, "AdjSum", money(l.allowance));
            form.datasetDetail.Post();
        }
        if (form.InputDialog()) form.InputDialog()->ContinueBox->setChecked(false);
        // The picture is of the input dialog when the form enters through one, else of the form
        // itself. It is taken before the save, while the typed lines are still there.
        if (screenshot) saveScreenshot(form.InputDialog() ? static_cast<QWidget*>(form.InputDialog()) : &form, QString::fromLatin1(screenshot));
        return post(form);
    }
    // Relies on later budgets getting numbers that sort higher as text. After a refused save it
    // still returns the previous budget, which is how the tests see that nothing was written.
    QString newest() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCA002")); }
    QString linesOf(const QString& no)
    {
        // Amounts are given in cents to keep the comparison whole: 700.5 reads as 70050. Each line
        // reads as number, subject, amount and allowance, and the lines are joined by commas in
        // the order of their numbers.
        return rows(QStringLiteral("SELECT RowNo, BudgetSubjectNo, CAST(BudgetSum * 100 AS INTEGER), CAST(AdjSum * 100 AS INTEGER) FROM TCA003 "
                                   "WHERE BlNo = '%1' ORDER BY RowNo").arg(no)).join(u',');
    }
    // A claim in force of `amount` on the subject, charged to the budget.
    void spend(const QString& budget, const char* subject, const char* amount)
    {
        // Static, so it keeps counting over all tests of the run and no claim number is given
        // twice.
        static int n = 0;
        // Written past the claims form, already approved and active, so it counts at once and is
        // not held to what the budget has left. The subject may lie below that of the budget's
        // line: a claim on F111 counts against F11. The number fills %1 first, and the three texts
        // then fill %2 to %4.
        direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                              "SquareManTypeNo, SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo) VALUES "
                              "('BXT%1', 'BXT%1', 'D9', 'E9', '%2', 'TCA002', '%3', 'YG', 'E9', %4, 'REA', 'Active')")
                   .arg(++n).arg(budget, QLatin1String(subject), QLatin1String(amount)));
    }
    // Edits the listed budget's line of the subject to these amounts; empty when saved, else the message.
    QString change(TTCA002Form& form, const QString& no, const char* subject, const char* sum, const char* allowance = nullptr)
    {
        // The list is read again first, so the edit starts from the stored amounts and not from
        // those of an earlier attempt that was refused.
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(editRow(form, "BlNo", no.toLatin1().constData()));
        EXPECT_TRUE(form.datasetDetail.Locate(QStringLiteral("BudgetSubjectNo"), Variant(QString::fromLatin1(subject))));
        type(form.datasetDetail, "BudgetSum", money(sum));
        // Without an allowance argument the stored one stays, and the server judges the new amount
        // together with it.
        if (allowance) type(form.datasetDetail, "AdjSum", money(allowance));
        form.datasetDetail.Post();
        return post(form);
    }
    QString act(TTCA002Form& form, const QString& no, const char* action)
    {
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.answers = {IDOK};
        // Cleared before the action runs; otherwise the refusal of an earlier call could be read
        // as the answer to this one. An empty result means that no refusal was recorded, so the
        // callers also check the stored states.
        form.LastStateMessage.clear();
        TAction* a = form.Action(QString::fromLatin1(action));
        // Execute may be called on an action that is hidden or disabled, so its being offered is
        // checked apart from what it does.
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << action << " is offered for the listed budget";
        a->Execute();
        return form.LastStateMessage;
    }
    // Gives the approval state and the open state, such as "STA | Pause". The two move
    // independently: a budget can be closed without ever having been approved.
    QString statesOf(const QString& no) { return rows(QStringLiteral("SELECT BlProcStateNo, BlActStateNo FROM TCA002 WHERE BlNo = '%1'").arg(no)).join(u','); }
    std::unique_ptr<TTCA002Form> operatorForm(std::initializer_list<const char*> handles)
    {
        // The rights are written before the login and the form comes last, so that it is built for
        // an operator who already holds exactly the handles named by the test.
        for (const char* handle : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '%1' FROM TAS030 WHERE BlKindNo = 'TCA002'")
                       .arg(QLatin1String(handle)));
        EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        // LoginInfo is set by hand beside the login of the connection: the connection decides what
        // the server allows, LoginInfo what the client takes the operator to be. The employee 0002
        // is also the approver used in the test of the approval flow.
        dm->LoginInfo.HandlerNo = QStringLiteral("0002");
        std::unique_ptr<TTCA002Form> form(qobject_cast<TTCA002Form*>(CreateObjectForm(&TTCA002Form::staticMetaObject, QStringLiteral("TCA002"), ShowHidden)));
        // A null form is handed back as it is, so the calling test stops at its own ASSERT.
        if (!form) return form;
        form->resize(1000, 700);
        form->show();
        return form;
    }
};

TEST_P(ExpenseBudgetsTest, ABudgetIsSavedWithoutItsEmptyLinesNumberedAndSummedAwaitingApproval)
{
    auto form = make<TTCA002Form>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("支出预算"));
    // Of the four lines two have neither amount nor allowance and are dropped. The others are
    // numbered 1 and 2 without a gap, although they were typed second and fourth.
    ASSERT_EQ(enter(*form, {{"F11", "0"}, {"1", "300", "20"}, {"12", "0", "0"}, {"F111", "700.5"}}, true, nullptr, "expense-budget-input"),
              QString());
    const QString no = newest();
    ASSERT_TRUE(no.startsWith(QStringLiteral("YS"))) << no.toStdString();
    EXPECT_EQ(linesOf(no), QStringLiteral("1 | 1 | 30000 | 2000,2 | F111 | 70050 | 0"));
    // The total is 300 + 700.5 = 1000.5, that is 100050 cents; the allowance of 20 is not part of
    // it. A new budget waits for approval (STA) but is already open.
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(BudgetTatalSum * 100 AS INTEGER), BlProcStateNo, BlActStateNo, AreaCourseTypeNo, "
                                  "BudgetStartDt, BudgetCloseDt FROM TCA002 WHERE BlNo = '%1'").arg(no)).join(u','),
              QStringLiteral("100050 | STA | Active | 0 | 2027-01-01 | 2027-12-31"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlProcStateName")).AsString(), QStringLiteral("未审批"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BudgetKindName")).AsString(), QStringLiteral("费用预算"));
    saveScreenshot(form.get(), QStringLiteral("expense-budget-list"));

    // Not executed, a budget carries no allowance on any line.
    ASSERT_EQ(enter(*form, {{"1", "100", "10"}, {"12", "50", "5"}}, false), QString());
    EXPECT_EQ(linesOf(newest()), QStringLiteral("1 | 1 | 10000 | 0,2 | 12 | 5000 | 0"));

    // An entry without any line is refused, and so is a negative allowance even when another line
    // has a proper amount. In the last entry F1 and F111 are two levels apart: /F1/F11/F111/
    // begins with /F1/, so the rule covers every ancestor and not just the direct parent.
    const struct {
        std::initializer_list<Line> lines;
        const char* refusal;
    } refused[] = {
        {{}, "预算细表没有数据，不能保存！"},
        {{{"1", "0"}, {"12", "0", "-1"}, {"F1", "5"}}, "预算明细的金额不能全部为零！"},
        {{{"1", "10"}, {"12", "0", "-1"}}, "预算金额、可超额度不能为负数！"},
        // A subject and one of its descendants, by whole path segments.
        {{{"F1", "10"}, {"F111", "10"}}, "不能保存数据，明细记录中科目存在上下级关系！"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        // The same newest number before and after shows that the refused entry left no bill
        // behind.
        const QString before = newest();
        EXPECT_TRUE(enter(*form, c.lines).contains(QString::fromUtf8(c.refusal)));
        EXPECT_EQ(newest(), before);
    }
    // Lines A, C, D re-chosen as A, B, C: D goes, B comes after C, and they are numbered as they stand.
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [subject, sum] : {std::pair{"F11", "10"}, {"12", "20"}, {"F1", "30"}}) {
        form->datasetDetail.Append();
        type(form->datasetDetail, "BudgetSubjectNo", QString::fromLatin1(subject));
        type(form->datasetDetail, "BudgetSum", money(sum));
        form->datasetDetail.Post();
    }
    // The list replaces the choice but keeps what it can: F11 and 12 stay with their amounts, F1
    // goes, and the missing 1 is appended. The order of the list itself does not reorder the lines
    // that were there.
    form->ApplySubjectList({QStringLiteral("F11"), QStringLiteral("1"), QStringLiteral("12")});
    QStringList numbered;
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        numbered << form->datasetDetail.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString() + u' ' +
                        form->datasetDetail.FieldByName(QStringLiteral("RowNo")).AsString();
    EXPECT_EQ(numbered.join(u','), QStringLiteral("F11 1,12 2,1 3"));
    // The total was 10 + 20 + 30 = 60. Without F1 it is 30, as the added line has no amount yet.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetTatalSum")).AsCurrency(), Currency::fromInt(30));
    // Cancelling an entry that has changes is given an OK and a Yes. The bill was never saved, so
    // nothing of it remains.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    // "/1/" does not lie under "/12/", and a zero line beside its ancestor is no line at all.
    EXPECT_EQ(enter(*form, {{"1", "10"}, {"12", "10"}, {"F1", "10"}, {"F11", "0"}}), QString());
}

// Budget 1000 with allowance 100 and 1050 used by claims, a top and end budget: its
// executable value counts both, so the line may go down to exactly what was used.
TEST_P(ExpenseBudgetsTest, ALineIsNotLoweredBelowWhatWasUsedAndTheWholeBillNeither)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000", "100"}, {"1", "500"}}), QString());
    const QString no = newest();
    // 1050 is more than the amount of 1000 but within 1000 + 100, so the line starts with 50 to
    // spare.
    spend(no, "F111", "1050");
    const struct {
        const char* sum;
        const char* allowance;
        const char* refusal; // empty: saved
    } cases[] = {
        {"949", nullptr, "办公费科目的可执行值不能小于已执行值！"},
        {"950", nullptr, ""},
        {"1000", "50", ""},
        {"999.9999", "50", "办公费科目的可执行值不能小于已执行值！"},
        {"2000", "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sum) + " " + (c.allowance ? c.allowance : "-"));
        // Taken anew for each case, because a refusal must leave the lines of the last saved case
        // and not those of the beginning.
        const QString before = linesOf(no);
        const QString answer = change(*form, no, "F11", c.sum, c.allowance);
        if (*c.refusal) {
            EXPECT_TRUE(answer.contains(QString::fromUtf8(c.refusal))) << answer.toStdString();
            EXPECT_EQ(linesOf(no), before);
        } else {
            EXPECT_EQ(answer, QString());
        }
    }
    // A line dropped is a line lowered to nothing; the claims still need it.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("BudgetSubjectNo"), Variant(QStringLiteral("F11"))));
    // By now the line stands at 2000 without allowance. Deleting it leaves nothing to cover the
    // 1050 used, so the save is refused with the same message as a lowered amount.
    form->datasetDetail.Delete();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("办公费科目的可执行值不能小于已执行值！")));
    // Nor is a budget in use deleted.
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", no.toLatin1().constData()).contains(QStringLiteral("该预算已被报销单使用，不能删除！")));
    // Both lines are still there: neither the refused save nor the refused delete took any.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA003 WHERE BlNo = '%1'").arg(no)), 2);
}

// A planning budget of 5000 in force with one open month budget of 4000 and 900 spent
// beside it: its month budgets may take 100 more; closed, a month counts what it used.
TEST_P(ExpenseBudgetsTest, ASubBudgetStaysWithinItsTopBudgetAndTheStatesMoveOnlyForTheOperatorHoldingThem)
{
    auto form = make<TTCA002Form>(1000, 700);
    // The top budget is for planning: it is not executable itself, and month budgets are made
    // below it. It has to be approved before the first of them is entered.
    ASSERT_EQ(enter(*form, {{"F11", "5000"}}, false), QString());
    const QString top = newest();
    EXPECT_EQ(act(*form, top, "actBudgetExamine"), QString());
    EXPECT_EQ(statesOf(top), QStringLiteral("REA | Active"));
    ASSERT_EQ(enter(*form, {{"F11", "4000"}}, true, top.toLatin1().constData()), QString());
    const QString month = newest();
    // Charged to the top budget itself, this takes room away from its months: 5000 - 4000 - 900
    // leaves 100.
    spend(top, "F111", "900");
    EXPECT_EQ(rows(QStringLiteral("SELECT ParentBudgetNo, BudgetStartDt, TimeTypeBudgetDt FROM TCA002 "
                                  "WHERE BlNo = '%1'").arg(month)).join(u','),
              top + QStringLiteral(" | 2027-01-01 | 2027-01-01"));
    // 4100.01 + 900 would pass 5000 by one cent; the 4100 tried next fills the budget exactly.
    EXPECT_TRUE(change(*form, month, "F11", "4100.01").contains(QStringLiteral("修改子预算时，父预算金额不合法")));
    EXPECT_EQ(change(*form, month, "F11", "4100"), QString());
    // A new month budget's lines are raised from nothing.
    EXPECT_TRUE(enter(*form, {{"F11", "1"}}, true, top.toLatin1().constData()).contains(QStringLiteral("修改子预算时，父预算金额不合法")));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(top)));
    // The executed value of the top budget takes its open month at its full 4100 and adds the 900
    // claimed directly, which makes 5000.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DoSum")).AsCurrency(), Currency::fromInt(5000));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("IsParent")).AsString(), QStringLiteral("1"));

    // The top budget closes only after its month budget.
    EXPECT_TRUE(act(*form, top, "ActDyPauseBill").contains(QStringLiteral("必须先关闭下级预算，才能关闭此预算！")));
    EXPECT_EQ(statesOf(top), QStringLiteral("REA | Active"));
    spend(month, "F111", "300");
    EXPECT_EQ(act(*form, month, "ActDyPauseBill"), QString());
    // The month was never approved, and closing it does not approve it: STA stays beside Pause.
    EXPECT_EQ(statesOf(month), QStringLiteral("STA | Pause"));
    // Closed, the month counts its 300: the top has room for another 3800 month.
    ASSERT_EQ(enter(*form, {{"F11", "3800"}}, true, top.toLatin1().constData()), QString());
    // Reopened, the first month would take its 4100 again: refused, it stays closed.
    EXPECT_TRUE(act(*form, month, "ActDyActiveBill").contains(QStringLiteral("该单据不能取消关闭！取消关闭后父预算的可执行值将小于已执行值")));
    EXPECT_EQ(statesOf(month), QStringLiteral("STA | Pause"));

    // An operator who may see budgets but not close them: not through the action, nor by
    // calling the state procedure himself, nor by writing the close state.
    {
        // The operator is given three handles, none of which lets him close, so the close action
        // is hidden from him.
        auto mine = operatorForm({"104", "201", "203"});
        ASSERT_NE(mine, nullptr);
        mine->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(mine->datasetResult.Locate(QStringLiteral("BlNo"), Variant(top)));
        EXPECT_FALSE(mine->Action(QStringLiteral("ActDyPauseBill"))->isVisible());
        // Executes the hidden action all the same; the state checked at the end of the test shows
        // that it had no effect.
        mine->Action(QStringLiteral("ActDyPauseBill"))->Execute();
        // The same wish without the form: the procedure must judge the operator of the session by
        // itself, and so must the plain UPDATE that follows.
        EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("BudgetStateChange;1"),
                                          {{QStringLiteral("@BlNoList"), Variant(top)}, {QStringLiteral("@Action"), Variant(QStringLiteral("close"))}}),
                     Exception);
        EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Pause' WHERE BlNo = :No"), {{QStringLiteral("No"), Variant(top)}}),
                     Exception);
    }
    // Read once after the three attempts, so it holds for every one of them.
    EXPECT_EQ(statesOf(top), QStringLiteral("REA | Active"));
}

// Budget 1000 on office costs, in force, with 950 used: an adjustment counts
// as it is saved, and what it takes away (or a change or delete takes back)
// must leave what was used covered.
TEST_P(ExpenseBudgetsTest, AnAdjustmentInForceCountsInTheBudgetAndMayNotTakeAwayWhatWasUsed)
{
    auto budgets = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*budgets, {{"F11", "1000"}}), QString());
    const QString budget = newest();
    EXPECT_EQ(act(*budgets, budget, "actBudgetExamine"), QString());
    // 950 of the 1000 are used, which leaves 50 that an adjustment may take away.
    spend(budget, "F111", "950");
    auto form = make<TTCA010Form>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("支出预算调整"));
    // Enters an adjustment for a budget. The amounts are signed, a negative one lowering the
    // subject, and the result is the refusal or an empty text.
    const auto adjust = [&](const char* of, std::initializer_list<std::pair<const char*, const char*>> lines, const char* screenshot = nullptr) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        if (form->InputDialog()) form->InputDialog()->ContinueBox->setChecked(false);
        type(*form, "ShiftToBN", QString::fromLatin1(of));
        for (const auto& [subject, amount] : lines) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "PayOutChargeSubjectNo", QString::fromLatin1(subject));
            type(form->datasetDetail, "AdjSum", money(amount));
            form->datasetDetail.Post();
        }
        if (screenshot) saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(), QString::fromLatin1(screenshot));
        return post(*form);
    };
    const auto newestAdjustment = [&] { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCA010")); };
    const auto edit = [&](const QString& no, const char* amount) {
        form->Query(QStringLiteral("1=1"));
        // Changes the first line of a stored adjustment, which in both uses here is the one on
        // F11.
        EXPECT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
        form->datasetDetail.First();
        type(form->datasetDetail, "AdjSum", money(amount));
        form->datasetDetail.Post();
        return post(*form);
    };
    const QByteArray b = budget.toLatin1();
    // 1000 - 100 = 900 would not cover the 950 used.
    EXPECT_TRUE(adjust(b.constData(), {{"F11", "-100"}}).contains(QStringLiteral("细表科目办公费调整后，可执行值将小于已执行值！")));
    // −50 leaves 950, a line without change goes, and a subject the budget lacks joins it with no amount.
    ASSERT_EQ(adjust(b.constData(), {{"F11", "-50"}, {"1", "0"}, {"12", "30"}}, "expense-budget-adjustment"), QString());
    const QString first = newestAdjustment();
    EXPECT_EQ(rows(QStringLiteral("SELECT RowNo, PayOutChargeSubjectNo, CAST(AdjSum AS INTEGER), ShiftToBN FROM TCA011 WHERE BlNo = '%1' ORDER BY RowNo")
                       .arg(first)).join(u','),
              QStringLiteral("1 | F11 | -50 | %1,2 | 12 | 30 | %1").arg(budget));
    // The adjustment is approved by being saved, and AdjSn counts the adjustments of its budget
    // from 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlProcStateNo, AdjSn FROM TCA010 WHERE BlNo = '%1'").arg(first)).join(u','), QStringLiteral("REA | 1"));
    // The budget's own line keeps its 1000; the change lives in the adjustment and is added when
    // values are computed. Subject 12 was missing and gets a line of 0, so that the budget has a
    // place for it.
    EXPECT_EQ(linesOf(budget), QStringLiteral("1 | F11 | 100000 | 0,2 | 12 | 0 | 0"));
    // Its own −50 is counted once: −40 passes, −60 does not.
    EXPECT_EQ(edit(first, "-40"), QString());
    EXPECT_TRUE(edit(first, "-60").contains(QStringLiteral("调整后，可执行值将小于已执行值！")));
    // A raise in force carries more claims; turning it down or deleting it is checked as well.
    ASSERT_EQ(adjust(b.constData(), {{"F11", "200"}}), QString());
    const QString raise = newestAdjustment();
    EXPECT_EQ(text(QStringLiteral("SELECT AdjSn FROM TCA010 WHERE BlNo = '%1'").arg(raise)), QStringLiteral("2"));
    // Claims rise to 950 + 150 = 1100. Turning the raise down to 50 would leave 1010, and deleting
    // it 960; both fall short and are refused.
    spend(budget, "F111", "150");
    EXPECT_TRUE(edit(raise, "50").contains(QStringLiteral("调整后，可执行值将小于已执行值！")));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", raise.toLatin1().constData()).contains(QStringLiteral("删除后，可执行值将小于已执行值！")));
    // -40, 30 and 200 make 190, so the refused edits and the refused delete left all the stored
    // amounts alone.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(AdjSum) AS INTEGER) FROM TCA011 WHERE ShiftToBN = '%1'").arg(budget)), QStringLiteral("190"));

    // Only a top budget in force and open is adjusted.
    ASSERT_EQ(enter(*budgets, {{"F11", "10"}}, true, b.constData()), QString());
    const QString month = newest();
    // Approved on purpose: the one thing that bars this budget from adjustment is then its having
    // a parent. The other one is a top budget that merely lacks approval, so each refusal has a
    // single cause.
    EXPECT_EQ(act(*budgets, month, "actBudgetExamine"), QString());
    ASSERT_EQ(enter(*budgets, {{"F11", "10"}}), QString());
    const QString waiting = newest();
    const struct {
        QString budget;
        const char* refusal;
    } refused[] = {{month, "只能对顶级预算单进行调整！"}, {waiting, "只能对已生效的预算单进行调整！"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        EXPECT_TRUE(adjust(c.budget.toLatin1().constData(), {{"F11", "5"}}).contains(QString::fromUtf8(c.refusal)));
        // From the budget form the same refusal comes before any adjustment is started.
        budgets->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(budgets->datasetResult.Locate(QStringLiteral("BlNo"), Variant(c.budget)));
        // Emptied before the action, so the last box found afterwards was raised by this action
        // and not by the save just refused.
        boxes.requests.clear();
        boxes.answers = {IDOK};
        budgets->Action(QStringLiteral("ActAdj"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.refusal));
    }
    // A top budget in force starts an adjustment with a line per subject of the budget.
    budgets->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(budgets->datasetResult.Locate(QStringLiteral("BlNo"), Variant(budget)));
    // The new adjustment is only started, not saved. It holds a line for 12 as well, because the
    // first adjustment gave the budget that subject.
    TTCA010Form* started = budgets->AdjustBudget();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), budget);
    QStringList subjects;
    for (started->datasetDetail.First(); !started->datasetDetail.Eof(); started->datasetDetail.Next())
        subjects << started->datasetDetail.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).AsString();
    EXPECT_EQ(subjects.join(u','), QStringLiteral("F11,12"));
    // The started adjustment is given up, so it does not stay behind as an open entry.
    boxes.answers = {IDOK, IDYES};
    started->Action(QStringLiteral("actCancel"))->Execute();
}

// A new adjustment may not bring in a subject above or below one its budget
// holds (its lines or earlier adjustments): the pairs are shown and nothing is saved.
TEST_P(ExpenseBudgetsTest, ANewAdjustmentShowsTheSubjectPairsThatOverlapItsBudgetAndIsNotSaved)
{
    auto budgets = make<TTCA002Form>(1000, 700);
    // The budget holds F11 and 1. F11 has both an ancestor, F1, and a descendant, F111, so both
    // directions of the rule can be tried against it.
    ASSERT_EQ(enter(*budgets, {{"F11", "1000"}, {"1", "100"}}), QString());
    const QString budget = newest();
    EXPECT_EQ(act(*budgets, budget, "actBudgetExamine"), QString());
    auto form = make<TTCA010Form>(1000, 700);
    QString shown;
    // Takes the place of the window. The cells read are the code of the upper subject, the code of
    // the lower one and the full name path of the lower one, always in that order, whichever of
    // the two the budget holds.
    form->runFiliationWindow = [&](TTCA002CheckFiliationForm& w) {
        QStringList pairs;
        for (int r = 0; r < w.gridResult()->rowCount(); ++r)
            pairs << w.gridResult()->item(r, 0)->text() + u'>' + w.gridResult()->item(r, 3)->text() + u' ' + w.gridResult()->item(r, 5)->text();
        shown = w.lbInfo()->text() + u'|' + pairs.join(u',');
        return mrOk;
    };
    const QString info = QStringLiteral("当前细表的科目与预算单明细科目存在上下级关系！请重新选择调整科目。");
    struct Case {
        std::initializer_list<const char*> subjects;
        QString pairs; // empty when saved
    };
    // F111 lies below the budget's F11 and F1 above it, so both are shown. F11 itself is neither
    // above nor below and may be adjusted again, so the third case is saved. In the last one F111
    // is typed twice but its pair is shown once.
    for (const Case& c : {Case{{"F111"}, info + QStringLiteral("|0101>010101 管理费用/办公费/办公用品")},
                          Case{{"12", "F1"}, info + QStringLiteral("|01>0101 管理费用/办公费")},
                          Case{{"12", "F11"}, QString()},
                          Case{{"F111", "F111"}, info + QStringLiteral("|0101>010101 管理费用/办公费/办公用品")}}) {
        // Cleared for each case, so an empty text means that the window did not open for this one.
        shown.clear();
        const qsizetype before = count(QStringLiteral("SELECT COUNT(*) FROM TCA010"));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        if (form->InputDialog()) form->InputDialog()->ContinueBox->setChecked(false);
        type(*form, "ShiftToBN", budget);
        for (const char* subject : c.subjects) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "PayOutChargeSubjectNo", QString::fromLatin1(subject));
            type(form->datasetDetail, "AdjSum", money("10"));
            form->datasetDetail.Post();
        }
        const QString result = post(*form);
        EXPECT_EQ(shown, c.pairs) << *c.subjects.begin();
        // The count must grow by one where no pair was shown and stay where one was. The third
        // case is saved, so the last one is judged against a budget that already has an
        // adjustment.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA010")), before + (c.pairs.isEmpty() ? 1 : 0)) << result.toStdString();
    }
}

// "新增" of an adjustment picks a top budget in force and ticks its subjects and
// those its kind links; a ticked subject above one the budget holds stops the import.
TEST_P(ExpenseBudgetsTest, ANewAdjustmentTakesItsBudgetAndSubjectsFromTheBudgetList)
{
    auto budgets = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*budgets, {{"F11", "1000"}, {"1", "100"}}), QString());
    const QString budget = newest();
    ASSERT_EQ(enter(*budgets, {{"F11", "500"}}), QString());
    const QString waiting = newest();
    EXPECT_EQ(act(*budgets, budget, "actBudgetExamine"), QString());
    // The kind brings two subjects beyond those of the budget: 12, unrelated to its lines, and F1,
    // which stands above F11.
    direct(QStringLiteral("INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo, ListSn) VALUES ('K1', '12', 1), ('K1', 'F1', 2)"));
    auto form = make<TTCA010Form>(1000, 700);
    QString pairs;
    // Counts only the pairs; what the rows of this window hold is checked in the test before.
    form->runFiliationWindow = [&](TTCA002CheckFiliationForm& w) {
        pairs = QString::number(w.gridResult()->rowCount());
        return int(mrOk);
    };
    QStringList offered, listed;
    const auto import = [&](bool withParent) {
        form->runImportDialog = asUser<TTCA010ImportDialog>([&](TTCA010ImportDialog& dlg) {
            // With the number emptied the dialog lists the budgets that may be chosen, and the
            // unapproved one must not be among them.
            dlg.QBlNo->setText(QString());
            query(dlg);
            listed.clear();
            for (dlg.ImportMaster.First(); !dlg.ImportMaster.Eof(); dlg.ImportMaster.Next())
                listed << dlg.ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), Variant(budget)));
            // A yearly budget shows its period as the year of its start followed by 年.
            EXPECT_EQ(dlg.ImportMaster.FieldByName(QStringLiteral("TimeTypeBudgetDtStr")).AsString().trimmed(),
                      QString::number(dlg.ImportMaster.FieldByName(QStringLiteral("BudgetStartDt")).AsDateTime().toQDateTime().date().year()) + u'年');
            // The second query narrows to the one budget, which makes its subjects the rows below.
            dlg.QBlNo->setText(budget);
            query(dlg);
            offered.clear();
            for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next()) {
                const QString subject = dlg.ImportDetailEx.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed();
                offered << subject;
                // The rows come ticked, so a toggle leaves F1 out. With F1 left in, the import has
                // to stop.
                if (subject == u"F1" && !withParent) dlg.ToggleCurrentRow();
            }
            boxes.requests.clear();
            boxes.answers = {IDOK};
            dlg.btnActionImport->click();
        });
        return form->AppendFromBudgetList();
    };
    // F1 over F11 is the single pair. The import returns false, and the adjustment begun for it
    // does not stay open.
    EXPECT_FALSE(import(true));
    EXPECT_EQ(pairs, QStringLiteral("1")) << "the kind's 管理费用 stands above the budget's 办公费";
    EXPECT_EQ(listed, QStringList{budget}) << "only top budgets in force";
    // The budget's own subjects come first in the order of its lines, then those of the kind in
    // the order of their links.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("F11"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("F1")}));
    EXPECT_NE(form->GetFormState(), FormStates::Append) << "the new adjustment goes with the dialog";
    pairs.clear();
    ASSERT_TRUE(import(false));
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), budget);
    QStringList lines;
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        lines << form->datasetDetail.FieldByName(QStringLiteral("RowNo")).AsString() + u':' +
                     form->datasetDetail.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).AsString();
    // Each ticked subject became a line, numbered from 1 in the order of the dialog.
    EXPECT_EQ(lines.join(u','), QStringLiteral("1:F11,2:1,3:12"));
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("PayOutChargeSubjectNo"), Variant(QStringLiteral("12"))));
    type(form->datasetDetail, "AdjSum", money("30"));
    form->datasetDetail.Post();
    // "选择调整科目": the same subjects change nothing; dropping one drops its row only.
    const auto rechoose = [&](const QStringList& ids) {
        form->runSubjectChooser = [&](TMultiSubjectSelForm& chooser) {
            // Holds in both calls, because the first one confirms the same three subjects and
            // changes nothing.
            EXPECT_EQ(chooser.GetSelectedIds(), (QStringList{QStringLiteral("F11"), QStringLiteral("1"), QStringLiteral("12")}));
            chooser.SetSelectedIds(ids);
            EXPECT_EQ(chooser.Confirm(), QString());
            return chooser.ModalResult();
        };
        form->Action(QStringLiteral("actSelSubjects"))->Execute();
        QStringList out;
        for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
            out << form->datasetDetail.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).AsString() + u'=' +
                       form->datasetDetail.FieldByName(QStringLiteral("AdjSum")).AsCurrency().toString();
        return out.join(u',');
    };
    // The amount of 30 typed on 12 survives, so lines whose subject stays are kept and not built
    // again.
    EXPECT_EQ(rechoose({QStringLiteral("F11"), QStringLiteral("1"), QStringLiteral("12")}), QStringLiteral("F11=0,1=0,12=30"));
    EXPECT_EQ(rechoose({QStringLiteral("F11"), QStringLiteral("12")}), QStringLiteral("F11=0,12=30"));
    if (form->InputDialog()) form->InputDialog()->ContinueBox->setChecked(false);
    EXPECT_EQ(post(*form), QString());
    // The stored adjustment adds up to the 30 of subject 12; F11 had no amount.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(AdjSum) AS INTEGER) FROM TCA011 WHERE ShiftToBN = '%1'").arg(budget)), QStringLiteral("30"));
    Q_UNUSED(waiting);
}

// "查看调整" lists one top budget's adjustments in a window of their own, where
// "新增" adjusts that budget; a sub-budget has none, and read-only a budget
// without adjustments shows no window.
TEST_P(ExpenseBudgetsTest, TheAdjustmentsOfABudgetAreShownInAWindowOfTheirOwn)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString adjusted = newest();
    ASSERT_EQ(enter(*form, {{"F11", "500"}}), QString());
    const QString plain = newest();
    for (const QString& no : {adjusted, plain}) EXPECT_EQ(act(*form, no, "actBudgetExamine"), QString());
    // A month budget under the first one. It is approved like the others, so its being a
    // sub-budget is what denies it adjustments.
    ASSERT_EQ(enter(*form, {{"F11", "100"}}, true, adjusted.toLatin1().constData()), QString());
    const QString child = newest();
    EXPECT_EQ(act(*form, child, "actBudgetExamine"), QString());
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(adjusted)));
    TTCA010Form* adjustment = form->AdjustBudget();
    ASSERT_NE(adjustment, nullptr);
    // The budget has a single subject, so the adjustment starts with one line, and the amount goes
    // straight into it.
    type(adjustment->datasetDetail, "AdjSum", money("50"));
    adjustment->datasetDetail.Post();
    if (adjustment->InputDialog()) adjustment->InputDialog()->ContinueBox->setChecked(false);
    ASSERT_EQ(post(*adjustment), QString());

    const auto shown = [&](const QString& no) {
        // Stands for a window that never opened. An empty list gives an empty text instead, so the
        // two outcomes can be told apart.
        QString listed = QStringLiteral("(no window)");
        form->runAdjustmentsWindow = [&](TTCA010Form& w) {
            QStringList budgets;
            for (w.datasetResult.First(); !w.datasetResult.Eof(); w.datasetResult.Next())
                budgets << w.datasetResult.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
            listed = budgets.join(u',');
            // "新增" here adjusts the listed budget.
            w.Action(QStringLiteral("ActFromTCA002"))->Execute();
            EXPECT_EQ(w.datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), no);
            boxes.answers = {IDOK, IDYES};
            w.Action(QStringLiteral("actCancel"))->Execute();
            // Cancelling raises boxes of its own. They are dropped here, as any box left over
            // would be returned below as the refusal to show the window.
            boxes.requests.clear();
            return int(mrOk);
        };
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.requests.clear();
        form->Action(QStringLiteral("ActBrowseAdj"))->Execute();
        // A box after the action means it was refused, and its text is the result; otherwise it is
        // what the window listed.
        return boxes.requests.isEmpty() ? listed : boxes.requests.last().text;
    };
    // One adjustment is listed, so its budget's number appears once.
    EXPECT_EQ(shown(adjusted), adjusted);
    EXPECT_EQ(shown(plain), QString()) << "managing, an empty list is shown";
    EXPECT_EQ(shown(child), QStringLiteral("该单据为分解预算，无对应的调整单据！"));
    auto readOnly = make<TTCA010Form>(1000, 700);
    // In this mode a budget without adjustments gives a message, where the managing form above
    // shows an empty list from which one can be added.
    readOnly->BudgetAdjustmentMode = 0;
    EXPECT_EQ(readOnly->ShowBudgetAdjustments(plain), QStringLiteral("该单据无对应的调整单据！"));
}

// A yearly planning budget of 12000 office costs and 1200 travel, in force, split
// evenly into its twelve months; the months then carry claims and close.
TEST_P(ExpenseBudgetsTest, APlanningBudgetIsSplitIntoMonthBudgetsThatTheServerChecksAndCancelsOnlyWhileUnused)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "12000"}, {"1", "1200"}}, false), QString());
    const QString year = newest();
    // Not yet in force it is not split.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(year)));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("ActSplitBudget"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("只能对已生效的预算单进行分解！"));
    EXPECT_EQ(act(*form, year, "actBudgetExamine"), QString());

    // Opens the split window of the yearly budget and runs the given work in it. Each call opens a
    // new window, so what it shows was read from the stored month budgets.
    const auto split = [&](const std::function<void(TTCA002SplitForm&)>& work) {
        form->runSplitWindow = [&](TTCA002SplitForm& window) {
            work(window);
            return 0;
        };
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(year)));
        form->Action(QStringLiteral("ActSplitBudget"))->Execute();
    };
    // Two columns stand before the months, so month 0 is column 2. Row 0 is office costs and row 1
    // travel, as in the budget's lines.
    const auto cell = [](TTCA002SplitForm& w, int row, int month) { return w.Grid()->item(row, 2 + month); };
    split([&](TTCA002SplitForm& w) {
        ASSERT_EQ(w.Months().size(), 12u);
        // All twelve months are marked, so 12000 / 12 = 1000 and 1200 / 12 = 100 fill every cell
        // of the two rows.
        for (const QDate& m : w.Months()) w.ToggleMark(m);
        EXPECT_EQ(w.AutoSplit(1), QString());
        EXPECT_EQ(cell(w, 0, 0)->text(), QStringLiteral("1000"));
        EXPECT_EQ(cell(w, 1, 11)->text(), QStringLiteral("100"));
        // A month more than the budget still has is refused and nothing is written.
        cell(w, 0, 0)->setText(QStringLiteral("1000.01"));
        EXPECT_EQ(w.Save(), QStringLiteral("被分解预算科目“办公费”的已执行值大于可执行值！"));
        cell(w, 0, 0)->setText(QStringLiteral("1000"));
        EXPECT_EQ(w.Save(), QString());
    });
    // Twelve months of 1100 make 13200. They are created already approved, so claims can be
    // charged to them without a further step.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), CAST(SUM(BudgetTatalSum) AS INTEGER), MIN(AreaCourseTypeNo), MIN(BlProcStateNo) FROM TCA002 "
                                  "WHERE ParentBudgetNo = '%1'").arg(year)).join(u','),
              QStringLiteral("12 | 13200 | 2 | REA"));
    // The %20 at the head of the LIKE pattern would also read as a place marker to QString::arg.
    // arg fills the lowest marker, here %1, so one call leaves the pattern whole; a second call on
    // the same text would not. The 年 before 1月 keeps November out.
    const QString january = text(QStringLiteral("SELECT BlNo FROM TCA002 WHERE ParentBudgetNo = '%1' AND BudgetName LIKE '%2027年1月分解预算'").arg(year));
    const QString february = text(QStringLiteral("SELECT BlNo FROM TCA002 WHERE ParentBudgetNo = '%1' AND BudgetName LIKE '%2027年2月分解预算'").arg(year));
    ASSERT_FALSE(january.isEmpty());
    EXPECT_EQ(linesOf(january), QStringLiteral("1 | F11 | 100000 | 0,2 | 1 | 10000 | 0"));
    // January is used and February closed, the two reasons for which a month may not be cancelled.
    spend(january, "F111", "600");
    EXPECT_EQ(act(*form, february, "ActDyPauseBill"), QString());

    split([&](TTCA002SplitForm& w) {
        const std::vector<QDate>& months = w.Months();
        EXPECT_TRUE(w.IsUsed(months[0]));
        EXPECT_TRUE(w.IsClosed(months[1]));
        EXPECT_FALSE(cell(w, 0, 1)->flags() & Qt::ItemIsEditable);
        saveScreenshot(&w, QStringLiteral("expense-budget-split"));
        // A month's subject does not go below what its claims used.
        cell(w, 0, 0)->setText(QStringLiteral("599"));
        EXPECT_EQ(w.Save(), QStringLiteral("“2027年1月”月预算的“办公费”科目的已执行值大于可执行值！"));
        cell(w, 0, 0)->setText(QStringLiteral("1000"));
        // Used and closed months stay; the others go, once.
        for (int m : {0, 1, 2}) w.ToggleMark(months[size_t(m)]);
        const QString answer = w.CancelMarked();
        EXPECT_TRUE(answer.contains(QStringLiteral("2027年1月：已报销、付款，不能被取消分解"))) << answer.toStdString();
        EXPECT_TRUE(answer.contains(QStringLiteral("2027年2月：已关闭，不能被取消分解"))) << answer.toStdString();
        EXPECT_TRUE(w.Saved);
        // Starts at -1 so that the 0 read below must have been written by the call. March was
        // cancelled a moment ago, so there is nothing left to take away.
        int done = -1;
        EXPECT_EQ(form->BudgetRule()->CancelSplit(year, {QStringLiteral("2027-03-01")}, &done), QStringLiteral("2027年3月：尚无分解预算"));
        EXPECT_EQ(done, 0);
    });
    // Twelve less March.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA002 WHERE ParentBudgetNo = '%1'").arg(year)), 11);
}

// The split tools over a quarter: months chosen, split evenly or by percentages of
// the whole or of what is left (with a closed month's balance or without), that
// balance carried into an open month, and months cancelled in the cancel dialog.
TEST_P(ExpenseBudgetsTest, TheSplitToolsChooseMonthsDivideCarryOverAndCancelThem)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}, {"1", "300"}}, false), QString());
    const QString quarter = newest();
    // enter() makes a yearly budget, so the stored type and dates are turned into the first
    // quarter directly, before the budget is approved and split.
    direct(QStringLiteral("UPDATE TCA002 SET AreaCourseTypeNo = '1', BudgetStartDt = '2027-01-01', BudgetCloseDt = '2027-03-31' WHERE BlNo = '%1'").arg(quarter));
    EXPECT_EQ(act(*form, quarter, "actBudgetExamine"), QString());
    const QDate jan(2027, 1, 1), feb(2027, 2, 1), mar(2027, 3, 1);
    const auto split = [&](const std::function<void(TTCA002SplitForm&)>& work) {
        form->runSplitWindow = [&](TTCA002SplitForm& window) {
            work(window);
            return 0;
        };
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(quarter)));
        form->Action(QStringLiteral("ActSplitBudget"))->Execute();
    };
    // Reads one month as "office costs/travel". The column is found by the month's place in the
    // window's list, so the result does not depend on which months are shown.
    const auto cells = [](TTCA002SplitForm& w, const QDate& month) -> QString {
        const int column = 2 + int(std::find(w.Months().begin(), w.Months().end(), month) - w.Months().begin());
        return w.Grid()->item(0, column)->text() + u'/' + w.Grid()->item(1, column)->text();
    };
    // Unchecks everything before checking the wanted months, as boxes may come checked for months
    // that are already split. The captured list only refers to the caller's dates, so the chooser
    // has to run within this call, which ChooseMonths does.
    const auto choose = [](TTCA002SplitForm& w, std::initializer_list<QDate> months) {
        w.runMonthChooser = [months](TTCA002_SetSplitYMForm& chooser) {
            chooser.CheckAll(false);
            for (QCheckBox* box : chooser.Boxes()) box->setChecked(std::find(months.begin(), months.end(), TTCA002_SetSplitYMForm::MonthOf(*box)) != months.end());
            return int(mrOk);
        };
        w.ChooseMonths();
    };
    // Runs the automatic split with one way of dividing. include decides whether the unused money
    // of closed months is divided too. For the ways by percentage the first Confirm leads to the
    // page of percentages, and the callback fills and confirms that one.
    const auto autoSplit = [](TTCA002SplitForm& w, int way, bool include, std::function<void(TTCA002AutoSplitDlg&)> percents = {}) {
        w.runAutoSplitDialog = [&](TTCA002AutoSplitDlg& d) {
            d.ChooseWay(way);
            d.IncludeBox()->setChecked(include);
            EXPECT_EQ(d.Confirm(), QString());
            if (percents) percents(d);
            return d.ModalResult();
        };
        return w.RunAutoSplit();
    };
    split([&](TTCA002SplitForm& w) {
        // Nothing is split yet, so the whole quarter shows; once a month has a budget, the window
        // opens with the split months only.
        ASSERT_EQ(w.VisibleMonthCount(), 3);
        choose(w, {jan});
        EXPECT_EQ(w.VisibleMonthCount(), 1);
        // Choosing a month makes it visible but does not mark it, and the automatic split works on
        // marked months.
        EXPECT_EQ(w.RunAutoSplit(), QStringLiteral("请勾选需要自动分解的月份！"));
        const int column = 2;
        w.Grid()->item(0, column)->setText(QStringLiteral("600"));
        w.Grid()->item(1, column)->setText(QStringLiteral("100"));
        EXPECT_EQ(w.Save(), QString());
    });
    const QString january = text(QStringLiteral("SELECT BlNo FROM TCA002 WHERE ParentBudgetNo = '%1'").arg(quarter));
    ASSERT_FALSE(january.isEmpty());
    // 510 of January's 600 are used, so closing it leaves 90 on office costs and the full 100 on
    // travel. The figures below rest on these balances.
    spend(january, "F11", "510");
    EXPECT_EQ(act(*form, january, "ActDyPauseBill"), QString());

    split([&](TTCA002SplitForm& w) {
        EXPECT_EQ(w.VisibleMonthCount(), 1) << "only the split months show";
        choose(w, {jan, feb, mar});
        ASSERT_EQ(w.VisibleMonthCount(), 3);
        // A typed month is checked at once: February may take what closed January did not use of the quarter, no more.
        w.Grid()->item(0, 3)->setText(QStringLiteral("491"));
        EXPECT_EQ(w.CheckTypedCell(0, 3), QStringLiteral("被分解预算科目“办公费”的已执行值大于可执行值！"));
        w.Grid()->item(0, 3)->setText(QStringLiteral("490"));
        EXPECT_EQ(w.CheckTypedCell(0, 3), QString());
        w.ToggleMark(jan);
        // A single closed month among the marked ones stops the whole split, and the message names
        // it. It is unmarked before the split is tried again.
        EXPECT_EQ(w.RunAutoSplit(), QStringLiteral("2027年1月\r\n已关闭，不能执行当前操作！"));
        w.ToggleMark(jan);
        w.ToggleMark(feb);
        w.ToggleMark(mar);
        // What is left over the two unsplit months, then with January's unused 90 and 100.
        EXPECT_EQ(autoSplit(w, TTCA002AutoSplitDlg::RestEven, false), QString());
        EXPECT_EQ(cells(w, feb), QStringLiteral("200/100"));
        // With the balance January counts at what it used: (1000 - 510) / 2 = 245 and (300 - 0) /
        // 2 = 150.
        EXPECT_EQ(autoSplit(w, TTCA002AutoSplitDlg::RestEven, true), QString());
        EXPECT_EQ(cells(w, mar), QStringLiteral("245/150"));
        // This way divides the whole budget by the three months of the quarter, whatever January
        // has taken: 1000 / 3 is cut to 333, and 300 / 3 is 100.
        EXPECT_EQ(autoSplit(w, TTCA002AutoSplitDlg::AllEven, false), QString());
        EXPECT_EQ(cells(w, feb), QStringLiteral("333/100"));
        // Percents above 100 in all are refused; filled down from the first row they pass.
        EXPECT_EQ(autoSplit(w, TTCA002AutoSplitDlg::RestByPercent, false,
                            [](TTCA002AutoSplitDlg& d) {
                                ASSERT_TRUE(d.OnPercentPage());
                                ASSERT_EQ(d.PercentGrid()->rowCount(), 2);
                                d.PercentGrid()->item(0, 1)->setText(QStringLiteral("50"));
                                d.PercentGrid()->item(1, 1)->setText(QStringLiteral("60"));
                                EXPECT_EQ(d.Confirm(), QStringLiteral("比例值合计不能超过100%"));
                                d.FillDown(0);
                                EXPECT_EQ(d.PercentGrid()->item(1, 1)->text(), QStringLiteral("50"));
                                EXPECT_EQ(d.Confirm(), QString());
                            }),
                  QString());
        EXPECT_EQ(cells(w, mar), QStringLiteral("200/100"));
        // The carry-over needs a reusable budget, one open month ticked and a closed month chosen.
        EXPECT_EQ(w.AddCloseSum(), QStringLiteral("被分解预算的关闭结余金额不可重用,不能进行当前操作！"));
    });
    // Allows the unused money of closed months to be used again. The window opened next reads the
    // budget anew and so finds it allowed.
    direct(QStringLiteral("UPDATE TCA002 SET IfRepeatUsed = 1 WHERE BlNo = '%1'").arg(quarter));
    split([&](TTCA002SplitForm& w) {
        choose(w, {jan, feb, mar});
        w.ToggleMark(feb);
        w.ToggleMark(mar);
        EXPECT_EQ(autoSplit(w, TTCA002AutoSplitDlg::RestEven, false), QString());
        // February and March are both marked, but the balance can go into one month only. March is
        // unmarked, though it keeps its divided 200 and 100.
        EXPECT_EQ(w.AddCloseSum(), QStringLiteral("只能勾选一个继承月份！"));
        w.ToggleMark(mar);
        // Without a month ticked the window does not confirm. January offers 600 - 510 = 90 on
        // office costs and 100 - 0 = 100 on travel.
        w.runBalanceWindow = [](TTCA002CloseSumDlg& d) {
            EXPECT_EQ(d.Confirm(), QStringLiteral("请勾选结余月份！"));
            d.ToggleMark(QDate(2027, 1, 1));
            EXPECT_EQ(d.Selected(0), Currency::fromInt(90));
            EXPECT_EQ(d.Selected(1), Currency::fromInt(100));
            EXPECT_EQ(d.Confirm(), QString());
            return d.ModalResult();
        };
        EXPECT_EQ(w.AddCloseSum(), QString());
        // The balance is added to what February had: 200 + 90 = 290 and 100 + 100 = 200. With
        // January's 510 used and March's 200 this fills the 1000 exactly.
        EXPECT_EQ(cells(w, feb), QStringLiteral("290/200"));
        // Saved, the window asks whether to go on splitting; "否" closes it.
        boxes.requests.clear();
        // The No answers the question whether to go on, not whether to save: the amounts are
        // stored by then, and the window ends with mrOk.
        boxes.answers = {IDNO};
        w.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存成功！您是否继续进行预算分解？"));
        EXPECT_EQ(w.ModalResult(), int(mrOk));
        EXPECT_TRUE(w.Saved);
    });
    // January from before, and February and March just saved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA002 WHERE ParentBudgetNo = '%1'").arg(quarter)), 3);

    // A month whose approval has a record stays.
    const QString march = text(QStringLiteral("SELECT BlNo FROM TCA002 WHERE ParentBudgetNo = '%1' AND BudgetName LIKE '%2027年3月%'").arg(quarter));
    // An approval record in this table is enough to keep the month, even with no claim on it. It
    // is deleted again below so that March can be cancelled in the dialog.
    direct(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, HandleNo, BlProcStateNo) VALUES ('TCA002', '%1', '3720', 'REA')").arg(march));
    int done = -1;
    EXPECT_EQ(form->BudgetRule()->CancelSplit(quarter, {QStringLiteral("2027-03-01")}, &done), QStringLiteral("2027年3月：已审批，不能被取消分解"));
    EXPECT_EQ(done, 0);
    direct(QStringLiteral("DELETE FROM TAW025 WHERE BlNo = '%1'").arg(march));
    split([&](TTCA002SplitForm& w) {
        ASSERT_EQ(w.VisibleMonthCount(), 3);
        w.ToggleMark(jan);
        // A marked month that cannot go is refused before the dialog opens, which is why January
        // is unmarked first.
        EXPECT_EQ(w.RunCancelSplit(), QStringLiteral("2027年1月\r\n已关闭或已报销、付款，不能被取消分解！"));
        w.ToggleMark(jan);
        w.runCancelDialog = [&](TTCA002_CancelSplitDlg& d) {
            EXPECT_EQ(d.lbUnselect->count(), 3);
            // January and March are selected and February left. Moving them over takes March and
            // refuses January with a message, so one month that must stay does not hold back the
            // other.
            for (int i = 0; i < d.lbUnselect->count(); ++i) d.lbUnselect->item(i)->setSelected(d.lbUnselect->item(i)->text() != u"2027年2月");
            d.actToChosen->trigger();
            EXPECT_EQ(d.LastRefusal, QStringLiteral("以下月份已关闭或已报销、付款，不能被取消分解：\r\n2027年1月"));
            EXPECT_EQ(d.ChosenMonths(), QList<QDate>{QDate(2027, 3, 1)});
            // Turning down the question keeps the dialog open with its choice, so the same months
            // can be confirmed right after.
            boxes.answers = {IDCANCEL};
            EXPECT_FALSE(d.Confirm());
            boxes.answers = {IDOK};
            EXPECT_TRUE(d.Confirm());
            return d.ModalResult();
        };
        EXPECT_EQ(w.RunCancelSplit(), QString());
        EXPECT_TRUE(w.Saved);
        // March has gone from the open window as well as from the table.
        EXPECT_EQ(w.VisibleMonthCount(), 2);
    });
    EXPECT_EQ(rows(QStringLiteral("SELECT BudgetName FROM TCA002 WHERE ParentBudgetNo = '%1' ORDER BY TimeTypeBudgetDt").arg(quarter)).join(u','),
              QStringLiteral("九部预算2027年1月分解预算,九部预算2027年2月分解预算"));
    // "查看分解" lists the month budgets in a browsing budget form; a month budget has none.
    QStringList browsed;
    // The browser is a second budget form limited to the months of this budget. Everything that
    // would change them is hidden, and the amount column gets a caption of its own.
    form->runSplitBrowser = [&](TTCA002Form& browser) {
        EXPECT_FALSE(browser.Action(QStringLiteral("actAppend"))->isVisible());
        EXPECT_EQ(browser.windowTitle(), QStringLiteral("分解预算浏览窗"));
        EXPECT_TRUE(browser.SplitHead() && browser.SplitHead()->text().contains(QStringLiteral("父预算单号:") + quarter));
        EXPECT_FALSE(browser.datasetResult.FieldByName(QStringLiteral("BudgetName")).Visible());
        EXPECT_EQ(browser.datasetResult.FieldByName(QStringLiteral("TrueBudgetTatalSum")).DisplayLabel(), QStringLiteral("分解金额"));
        for (browser.datasetResult.First(); !browser.datasetResult.Eof(); browser.datasetResult.Next())
            browsed << browser.datasetResult.FieldByName(QStringLiteral("BudgetName")).AsString().trimmed();
        // In front the split month by month, read only; the month budgets wait behind "查看分解明细".
        EXPECT_EQ(browser.ModePages()->currentWidget(), browser.SubjectModePage());
        TTCA002SplitForm* split = browser.BrowsedSplit();
        EXPECT_TRUE(split && split->Grid()->editTriggers() == QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(split && (split->IsClosed(jan) || split->IsUsed(jan))) << "January, closed or used, is marked";
        EXPECT_TRUE(split && split->findChild<QPushButton*>(QStringLiteral("btnSave"))->isHidden());
        EXPECT_FALSE(browser.Action(QStringLiteral("ActSplitBudget"))->isVisible());
        EXPECT_TRUE(browser.ToolBar()->isHidden());
        bool detailShown = false;
        browser.runSplitDetailWindow = [&](QDialog& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("分解明细浏览窗"));
            // The list of month budgets is lent to the detail window while that is open.
            // Afterwards it must be back on its own page, with the split by months still in front.
            detailShown = window.isAncestorOf(browser.ResultGrid());
            return int(mrOk);
        };
        if (split) split->findChild<QPushButton*>(QStringLiteral("btnViewSplitDetial"))->click();
        EXPECT_TRUE(detailShown);
        EXPECT_TRUE(browser.BillModePage()->isAncestorOf(browser.ResultGrid()));
        EXPECT_EQ(browser.ModePages()->currentWidget(), browser.SubjectModePage());
        return int(mrOk);
    };
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(quarter)));
    EXPECT_EQ(form->BrowseSplit(), QString());
    // Sorted here, so the test does not depend on the order of the list.
    browsed.sort();
    EXPECT_EQ(browsed.join(u','), QStringLiteral("九部预算2027年1月分解预算,九部预算2027年2月分解预算"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(january)));
    EXPECT_EQ(form->BrowseSplit(), QStringLiteral("该预算为月预算，不存在分解预算！"));
    // The chooser offers the months whose day of the start lies in the period.
    TTCA002_SetSplitYMForm chooser(dm->DBConn);
    // The later date is passed first. The period starts on a 15th, so the 15th of January,
    // February and March lie in it, but the 15th of April comes after its last day, the 14th. The
    // label below still names April, as it shows the months of the two dates.
    chooser.ListPeriodMonths(QDate(2024, 4, 14), QDate(2024, 1, 15));
    EXPECT_EQ(chooser.Boxes().size(), 3);
    chooser.ShowBudgetPeriod(QDate(2024, 4, 14), QDate(2024, 1, 15));
    EXPECT_EQ(chooser.PeriodLabel()->text(), QStringLiteral("从 2024年1月 到 2024年4月"));
}

TEST_P(ExpenseBudgetsTest, EveryEntryOfTheBudgetMenuOpensItsForm)
{
    // The menu is found by its name, and its entries are then read in their stored order, which
    // the final comparison relies on.
    const QString catalog = text(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogName = '预算管理'"));
    ASSERT_FALSE(catalog.isEmpty()) << "the menu is declared";
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, V.BlKindNo FROM TAF227 E "
                                                              "INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = E.SysObjectMark "
                                                              "WHERE E.CatalogNo = :Cat ORDER BY E.ListSn"),
                                   {{QStringLiteral("Cat"), Variant(catalog)}});
    QStringList codes;
    for (; !entries->Eof(); entries->Next()) {
        const QString code = entries->Fields(1).AsString().trimmed();
        codes << code;
        SCOPED_TRACE(code.toStdString());
        // The form is opened by its code, as the menu would open it, and is owned here, so every
        // form is gone before the next entry is tried.
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, code, -1));
        auto* form = qobject_cast<TvqBaseInputForm*>(widget.get());
        ASSERT_NE(form, nullptr);
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
        // The form must belong to the very object its entry names, not merely open without an
        // error.
        EXPECT_EQ(dm->GetObjectNoOfBillKind(form->GetBlKindNo()), entries->Fields(0).AsString().toInt());
        form->close();
    }
    // Compares the whole list in order. It also shows that the loop ran, as a menu without entries
    // would pass everything inside it.
    EXPECT_EQ(codes, (QStringList{"TCA002", "TCA010", "TAC003", "TAC002_1", "TAC005", "TAC007"}));
}

// Lines of 100.10 and 200 given 12.5 per cent, then a fixed 30, through the dialog.
TEST_P(ExpenseBudgetsTest, TheAllowanceOfEveryLineIsSetAtOnceByAPercentageOrAFixedAmount)
{
    auto form = make<TTCA002Form>(1000, 700);
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [subject, sum] : {std::pair{"1", "100.10"}, {"12", "200"}}) {
        form->datasetDetail.Append();
        type(form->datasetDetail, "BudgetSubjectNo", QString::fromLatin1(subject));
        type(form->datasetDetail, "BudgetSum", money(sum));
        form->datasetDetail.Post();
    }
    // 12.5 per cent of 100.10 is 12.5125, read below as 1251 cents, and of 200 it is 25. The minus
    // sign typed before 12.5 has no effect on the result. The fixed amount replaces the former
    // allowances and does not add to them.
    const struct {
        TOverBudgetSumDlg::Way way;
        const char* typed;
        const char* refusal;
        const char* allowances; // of the two lines, in cents
    } cases[] = {
        {TOverBudgetSumDlg::ByPercent, "", "请输入金额比例值。", nullptr},
        {TOverBudgetSumDlg::ByAmount, "", "请输入固定金额值。", nullptr},
        {TOverBudgetSumDlg::ByPercent, "-12.5", "", "1251,2500"},
        {TOverBudgetSumDlg::ByAmount, "30", "", "3000,3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form->runOverBudgetDialog = [&](TOverBudgetSumDlg& dialog) {
            dialog.ChooseWay(c.way);
            QLineEdit* edit = c.way == TOverBudgetSumDlg::ByPercent ? dialog.PercentEdit() : dialog.AmountEdit();
            edit->clear();
            // Typed key by key and not set as text, since a QLineEdit applies its validator to
            // keys but not to setText.
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            const QString refusal = dialog.Confirm();
            EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
            return refusal.isEmpty() ? mrOk : mrCancel;
        };
        form->Action(QStringLiteral("ActBachSetOverSum"))->Execute();
        // A refused dialog has nothing to compare.
        if (!c.allowances) continue;
        QStringList cents;
        for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
            cents << QString::number(form->datasetDetail.FieldByName(QStringLiteral("AdjSum")).AsCurrency().scaled() / 100);
        EXPECT_EQ(cents.join(u','), QString::fromLatin1(c.allowances));
    }
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ExpenseBudgetsTest, ABudgetKindLinksItsSubjectsDepartmentsAndPreparersAndTakesThemAlongWhenDeleted)
{
    auto form = make<TTAC003Form>(900, 600);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("预算种类设置"));
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BudgetName", QStringLiteral("差旅预算"));
    type(*form, "BudgetKindCode", QStringLiteral("CL"));
    ASSERT_EQ(post(*form), QString());
    const QString kind = text(QStringLiteral("SELECT BudgetKindNo FROM TAC003 WHERE BudgetName = '差旅预算'"));
    ASSERT_FALSE(kind.isEmpty());
    // The box is named after the budget name, yet the text is the kind's code: the new kind,
    // called 差旅预算, has to be found by it.
    form->QBudgetName->setText(QStringLiteral("CL"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BudgetKindNo"), Variant(kind)));
    const auto subjects = [&] {
        return rows(QStringLiteral("SELECT BudgetSubjectNo, ListSn FROM TAC002 WHERE BudgetKindNo = '%1' ORDER BY ListSn").arg(kind)).join(u',');
    };
    // The return value tells whether anything was written. The order of the list becomes ListSn,
    // counted from 1.
    EXPECT_TRUE(form->SetSubjects({QStringLiteral("F11"), QStringLiteral("1")}));
    EXPECT_EQ(subjects(), QStringLiteral("F11 | 1,1 | 2"));
    // The same list writes nothing; another rewrites the kind's subjects in its order.
    const QString ids = rows(QStringLiteral("SELECT ID FROM TAC002 WHERE BudgetKindNo = '%1' ORDER BY ID").arg(kind)).join(u',');
    EXPECT_FALSE(form->SetSubjects({QStringLiteral("F11"), QStringLiteral("1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM TAC002 WHERE BudgetKindNo = '%1' ORDER BY ID").arg(kind)).join(u','), ids);
    EXPECT_TRUE(form->SetSubjects({QStringLiteral("12"), QStringLiteral("F11")}));
    EXPECT_EQ(subjects(), QStringLiteral("12 | 1,F11 | 2"));
    // "排序": the second subject dragged to the top comes first.
    form->runSortDialog = [](TGridResultSortForm& d) {
        // Row 2 goes to place 1, which turns 12, F11 into F11, 12. OK is pressed by a real click,
        // so the button's own handler stores the order.
        d.MoveRow(2, 1);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtnOK")), Qt::LeftButton);
        return d.ModalResult();
    };
    form->Action(QStringLiteral("actSortSubjects"))->Execute();
    EXPECT_EQ(subjects(), QStringLiteral("F11 | 1,12 | 2"));
    // Put back to 12, F11, the order that the copy below has to carry over.
    EXPECT_TRUE(form->SetSubjects({QStringLiteral("12"), QStringLiteral("F11")}));

    const auto links = [&](const QString& of) {
        // A department has a row of its own without a preparer, shown as "-", and one more row for
        // each preparer.
        return rows(QStringLiteral("SELECT DeptNo, COALESCE(WorkoutManNo, '-') FROM TAC073 WHERE BudgetKindNo = '%1' ORDER BY DeptNo, COALESCE(WorkoutManNo, '-')").arg(of)).join(u',');
    };
    EXPECT_TRUE(form->SetDepartments({QStringLiteral("D9")}));
    EXPECT_TRUE(form->SetPreparers(QStringLiteral("D9"), {QStringLiteral("E9")}));
    EXPECT_FALSE(form->SetPreparers(QStringLiteral("D9"), {QStringLiteral("E9")}));
    EXPECT_EQ(links(kind), QStringLiteral("D9 | -,D9 | E9"));
    // A copy gives the target the same links.
    form->CopyTo(QStringLiteral("K1"));
    EXPECT_EQ(links(QStringLiteral("K1")), QStringLiteral("D9 | -,D9 | E9"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BudgetSubjectNo FROM TAC002 WHERE BudgetKindNo = 'K1' ORDER BY ListSn")).join(u','), QStringLiteral("12,F11"));
    // A department taken away takes its preparers along.
    EXPECT_TRUE(form->SetDepartments({}));
    EXPECT_EQ(links(kind), QString());
    // Leaves the listed kind with one known subject, so that the deletion of K1 below can be shown
    // not to reach it.
    EXPECT_TRUE(form->SetSubjects({QStringLiteral("1")}));

    // The text in the box belongs to the other kind, so it is cleared before K1 is looked for in
    // the list.
    form->QBudgetName->clear();
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BudgetKindNo", "K1"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC003 WHERE BudgetKindNo = 'K1'")), 0);
    // The links of subjects and of departments must both go with the kind; the sum is zero only if
    // each count is.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC002 WHERE BudgetKindNo = 'K1'")) + count(QStringLiteral("SELECT COUNT(*) FROM TAC073 WHERE BudgetKindNo = 'K1'")), 0);
    EXPECT_EQ(subjects(), QStringLiteral("1 | 1")) << "the other kind keeps its own";
}

namespace {

// Presses a button by its object name with a mouse event, so its being disabled would count as it
// does for a user.
void click(QWidget& dialog, const char* button) { QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton); }

// Puts the candidate of the id under the cursor, as a click on its row does.
void pointAt(SubjectChoiceLists& lists, const char* id)
{
    // Column 0 holds the subject's ID. The grid is searched as it is shown, so a subject filtered
    // out or already chosen is reported as a failure and the cursor stays where it was.
    for (int r = 0; r < lists.UnSelGrid()->rowCount(); ++r)
        if (lists.UnSelGrid()->item(r, 0)->text() == QLatin1String(id)) return lists.UnSelGrid()->setCurrentCell(r, 1);
    ADD_FAILURE() << id << " is not among the shown candidates";
}

// For comparisons in which the order of the candidates does not matter.
QString sorted(QStringList ids)
{
    ids.sort();
    return ids.join(u',');
}

} // namespace

// "选择预算科目" while entering: the kind's subjects are offered, the lines'
// subjects come pre-chosen, and the lines follow what is confirmed.
TEST_P(ExpenseBudgetsTest, TheLinesOfABudgetFollowTheSubjectsChosenFromItsKind)
{
    direct(QStringLiteral("INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo, ListSn, PayoutType) VALUES ('K1', 'F11', 1, 0), ('K1', '1', 2, 0), ('K1', '12', 3, 0)"));
    auto form = make<TTCA002Form>(1000, 700);
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BudgetKindNo", QStringLiteral("K1"));
    // Two of the kind's three subjects are made lines, and one of them gets an amount, so that
    // keeping a line can be told from making it anew.
    form->ApplySubjectList({QStringLiteral("F11"), QStringLiteral("12")});
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("BudgetSubjectNo"), Variant(QStringLiteral("12"))));
    type(form->datasetDetail, "BudgetSum", money("20"));
    form->datasetDetail.Post();
    bool ran = false;
    form->runSubjectChooser = [&](TMultiSubjectSelForm& chooser) {
        ran = true;
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("选择预算科目"));
        // The kind is fixed by the bill being entered, so the chooser must not let it be changed.
        EXPECT_FALSE(chooser.BudgetKindNo()->isEnabled());
        // What is chosen comes from the lines and what is offered from the kind less the lines, so
        // only 1 is left to offer.
        EXPECT_EQ(chooser.GetSelectedIds().join(u','), QStringLiteral("F11,12"));
        EXPECT_EQ(chooser.Lists().ShownCandidates(), QStringList{QStringLiteral("1")});
        chooser.Lists().Remove(QStringLiteral("F11"));
        chooser.Lists().Add(QStringLiteral("1"));
        EXPECT_EQ(chooser.Confirm(), QString());
        return chooser.ModalResult();
    };
    form->Action(QStringLiteral("actAddReleSubjects"))->Execute();
    ASSERT_TRUE(ran);
    QStringList numbered;
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        numbered << form->datasetDetail.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString() + u' ' +
                        form->datasetDetail.FieldByName(QStringLiteral("RowNo")).AsString();
    // The line of 12 stays and moves up to number 1, the line of 1 comes after it, and F11 is
    // gone.
    EXPECT_EQ(numbered.join(u','), QStringLiteral("12 1,1 2"));
    // The 20 typed on 12 are still there, and the new line adds nothing.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetTatalSum")).AsCurrency(), Currency::fromInt(20));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Kinds are found by a subject they hold, a department in a branch, or a preparer.
TEST_P(ExpenseBudgetsTest, BudgetKindsAreFoundByTheirSubjectsDepartmentsAndPreparers)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES "
                          "('D91', 'ZH91', '综合九一部', 'D9', '/D9/D91/', '/综合九部/综合九一部/', 1)"));
    direct(QStringLiteral("INSERT INTO TAC003 (BudgetKindNo, BudgetName, StopUseState) VALUES ('K2', '差旅预算', 1)"));
    auto form = make<TTAC003Form>(900, 600);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BudgetKindNo"), Variant(QStringLiteral("K1"))));
    // K1 gets a subject deep in the tree, the lower department and a preparer; K2 gets two
    // subjects and the upper department, but no preparer. Every query below is decided by these
    // differences.
    form->SetSubjects({QStringLiteral("F111")});
    form->SetDepartments({QStringLiteral("D91")});
    form->SetPreparers(QStringLiteral("D91"), {QStringLiteral("E9")});
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BudgetKindNo"), Variant(QStringLiteral("K2"))));
    form->SetSubjects({QStringLiteral("12"), QStringLiteral("1")});
    form->SetDepartments({QStringLiteral("D9")});
    struct Case {
        const char *subjects, *dept, *preparers, *found;
    };
    // Subjects are compared whole, so "1" finds K2 and not the kind holding F111. Several subjects
    // are alternatives. D9 covers its branch and so finds K1 through D91, while D91 does not look
    // upward. Different boxes must all hold: K2 has 12 and D9 but no preparer, so the last but one
    // finds nothing.
    for (const Case& c : {Case{"F111", "", "", "K1"}, Case{"1", "", "", "K2"}, Case{"1,F111", "", "", "K1,K2"}, Case{"", "D9", "", "K1,K2"}, Case{"", "D91", "", "K1"},
                          Case{"", "", "E9", "K1"}, Case{"12", "D9", "E9", ""}, Case{"", "", "", "K1,K2"}}) {
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            form->QSubject->SetValues(QString::fromLatin1(c.subjects));
            form->QDept->SetValues(QString::fromLatin1(c.dept));
            form->QPreparer->SetValues(QString::fromLatin1(c.preparers));
            form->Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // The query goes on after the call returns. Reading the list before the form has left the
        // query state could find the rows of the former case.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        QStringList found;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("BudgetKindNo")).AsString();
        found.sort();
        EXPECT_EQ(found.join(u','), QString::fromLatin1(c.found)) << c.subjects << "|" << c.dept << "|" << c.preparers;
    }
}

// "设置支出科目": the tree narrows the candidates to a branch, choosing a kind
// shows its stored subjects, and what is chosen is stored for that kind in order.
TEST_P(ExpenseBudgetsTest, TheKindSubjectDialogNarrowsToABranchLoadsAKindsSubjectsAndStoresTheChosenOrder)
{
    direct(QStringLiteral("INSERT INTO TAC003 (BudgetKindNo, BudgetName, StopUseState) VALUES ('K2', '差旅预算', 1)"));
    // K2 stores 12 before 1. The order is not that of the keys, so loading it by ListSn can be
    // told from loading it sorted.
    direct(QStringLiteral("INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo, ListSn, PayoutType) VALUES ('K2', '12', 1, 0), ('K2', '1', 2, 0)"));
    auto form = make<TTAC003Form>(900, 600);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BudgetKindNo"), Variant(QStringLiteral("K1"))));
    bool ran = false;
    form->runSubjectDialog = [&](TTAC003SetRelevancySubjectDlg& d) {
        ran = true;
        SubjectChoiceLists& lists = d.Lists();
        EXPECT_EQ(d.BudgetKind(), QStringLiteral("K1"));
        EXPECT_EQ(lists.GetSelectedIds(), QStringList());
        // This node shows all five subjects. The path chosen next adds the payout type in front of
        // the subject's own path and narrows them to F11 and what lies below it.
        EXPECT_TRUE(d.SelectNode(QStringLiteral("/0A1/")));
        EXPECT_EQ(sorted(lists.ShownCandidates()), QStringLiteral("1,12,F1,F11,F111"));
        EXPECT_TRUE(d.SelectNode(QStringLiteral("/FYZC/F1/F11/")));
        EXPECT_EQ(sorted(lists.ShownCandidates()), QStringLiteral("F11,F111"));
        pointAt(lists, "F111");
        click(d, "btnAdd");
        EXPECT_EQ(lists.ShownCandidates(), QStringList{QStringLiteral("F11")}) << "a chosen subject leaves the candidates";
        EXPECT_EQ(d.SelTitle()->text(), QStringLiteral("已选:1"));

        // Another kind brings its own subjects in their stored order; without a kind OK is refused.
        d.BudgetKindNo()->setCurrentIndex(d.BudgetKindNo()->findData(QStringLiteral("K2")));
        EXPECT_EQ(lists.GetSelectedIds().join(u','), QStringLiteral("12,1"));
        d.BudgetKindNo()->setCurrentIndex(0);
        // Emptied so that the box read afterwards comes from this press of OK. The dialog stays
        // open, since its result must not be mrOk.
        boxes.requests.clear();
        click(d, "btnOK");
        EXPECT_FALSE(boxes.requests.isEmpty() || boxes.requests.last().text != QStringLiteral("预算种类不能为空！"));
        EXPECT_NE(d.ModalResult(), mrOk);

        // Returning to K2 loads its subjects again; F111 is then added behind them and becomes
        // number 3 when stored.
        d.BudgetKindNo()->setCurrentIndex(d.BudgetKindNo()->findData(QStringLiteral("K2")));
        EXPECT_TRUE(d.SelectNode(QStringLiteral("/0A1/")));
        pointAt(lists, "F111");
        click(d, "btnAdd");
        click(d, "btnOK");
        return d.ModalResult();
    };
    form->Action(QStringLiteral("ActSetSubject"))->Execute();
    ASSERT_TRUE(ran);
    EXPECT_EQ(rows(QStringLiteral("SELECT BudgetSubjectNo, ListSn FROM TAC002 WHERE BudgetKindNo = 'K2' ORDER BY ListSn")).join(u','),
              QStringLiteral("12 | 1,1 | 2,F111 | 3"));
    // F111 had been chosen for K1 before the kind was changed, but only the kind shown at OK is
    // written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC002 WHERE BudgetKindNo = 'K1'")), 0) << "the listed kind was left as it was";
}

// The choice of several subjects of a kind: found by code or name in any case,
// never an ancestor with its descendant, locked ones kept, and further subjects
// linked to the kind on the way.
TEST_P(ExpenseBudgetsTest, SeveralSubjectsOfAKindAreChosenWithoutAnAncestorAndItsDescendant)
{
    // The code has one capital and one small letter, so a filter that respects case would miss it
    // for both spellings tried below.
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, StopUseState) "
                          "VALUES ('G1', 'Gw', '公务用车', NULL, '/G1/', 'FYZC', 1)"));
    direct(QStringLiteral("INSERT INTO TAC002 (BudgetKindNo, BudgetSubjectNo, ListSn, PayoutType) VALUES "
                          "('K1', 'F1', 1, 0), ('K1', 'F11', 2, 0), ('K1', 'F111', 3, 0), ('K1', '12', 4, 0), ('K1', '1', 5, 0)"));
    TMultiSubjectSelForm d(dm->DBConn);
    d.SetKindMode(1);
    d.BudgetKindNo()->setCurrentIndex(d.BudgetKindNo()->findData(QStringLiteral("K1")));
    SubjectChoiceLists& lists = d.Lists();
    EXPECT_EQ(lists.ShownCandidates().join(u','), QStringLiteral("F1,F11,F111,12,1"));

    struct Case {
        QStringList chosen;
        const char* refusal;
    };
    // In the third case the ancestor comes last and stands two levels above F111, so neither the
    // order of the choice nor the distance matters. The last case has related codes but no related
    // paths and passes.
    for (const Case& c : {Case{{}, "至少选择一个科目后再确定。"},
                          Case{{QStringLiteral("F1"), QStringLiteral("F11")}, "不能选择科目，已选科目中存在上下级关系！"},
                          Case{{QStringLiteral("F111"), QStringLiteral("12"), QStringLiteral("F1")}, "不能选择科目，已选科目中存在上下级关系！"},
                          Case{{QStringLiteral("F11"), QStringLiteral("12"), QStringLiteral("1")}, ""}}) {
        // Replaces the former choice, so every case is judged by itself.
        d.SetSelectedIds(c.chosen);
        EXPECT_EQ(d.Confirm(), QString::fromUtf8(c.refusal)) << c.chosen.join(u',').toStdString();
    }
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_EQ(d.LabelSelCount()->text(), QStringLiteral("3"));

    // A locked subject stays chosen through "全删" and "删除".
    d.SetLockedIds({QStringLiteral("12")});
    click(d, "btnDelAll");
    EXPECT_EQ(d.GetSelectedIds(), QStringList{QStringLiteral("12")});
    EXPECT_FALSE(lists.Remove(QStringLiteral("12")));
    EXPECT_FALSE(lists.Add(QStringLiteral("12")));

    // The kind lacks 公务用车: "添加种类科目" offers only what it lacks, links the chosen one after its others and keeps the choice.
    bool ran = false;
    d.runSubjectDialog = [&](TTAC003SetRelevancySubjectDlg& add) {
        ran = true;
        EXPECT_EQ(add.BudgetKind(), QStringLiteral("K1"));
        // G1 is the one subject that the kind does not yet hold, so it is the only one offered.
        EXPECT_EQ(add.Lists().ShownCandidates(), QStringList{QStringLiteral("G1")});
        pointAt(add.Lists(), "G1");
        click(add, "btnAdd");
        click(add, "btnOK");
        return add.ModalResult();
    };
    EXPECT_EQ(d.AddKindSubjects(), QString());
    ASSERT_TRUE(ran);
    EXPECT_EQ(rows(QStringLiteral("SELECT BudgetSubjectNo FROM TAC002 WHERE BudgetKindNo = 'K1' ORDER BY ListSn")).join(u','), QStringLiteral("F1,F11,F111,12,1,G1"));
    // The new subject is linked to the kind but not chosen. The choice made before is kept.
    EXPECT_EQ(d.GetSelectedIds(), QStringList{QStringLiteral("12")});
    // The filter finds codes and names whatever the case typed.
    for (const char* typed : {"gW", "GW", "公务"}) {
        d.EditFilter()->setText(QString::fromUtf8(typed));
        EXPECT_EQ(lists.ShownCandidates(), QStringList{QStringLiteral("G1")}) << typed;
    }
    // With the filter emptied all candidates return, so F111 can be pointed at again.
    d.EditFilter()->clear();
    // With the box checked the name column shows the whole path of names, which tells apart
    // subjects of the same name in different branches.
    d.CKNamePath()->setChecked(true);
    pointAt(lists, "F111");
    EXPECT_EQ(lists.UnSelGrid()->item(lists.UnSelGrid()->currentRow(), 2)->text(), QStringLiteral("管理费用/办公费/办公用品"));
}

// The link tables: a budget kind's subject, an expense subject's accounting
// subjects and a subject's bill types, each pair that must be unique refused
// when another row holds it, a row being no duplicate of itself.
TEST_P(ExpenseBudgetsTest, TheLinkTablesRefuseAPairAnotherRowHoldsAndAFieldLeftEmpty)
{
    direct(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath) VALUES ('SB1', '6602', '管理费用', '/SB1/'), "
                          "('SB2', '2241', '其他应付款', '/SB2/')"));
    direct(QStringLiteral("INSERT INTO TAC004 (BillTypeNo, BillTypeCode, BillTypeName, StopUseState) VALUES ('02', '02', '普通发票', 1)"));
    struct Entry {
        std::initializer_list<std::pair<const char*, const char*>> typed;
        const char* refusal; // "" saved
    };
    const auto enterAll = [&](TBudgetLinkForm& form, std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) {
            EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
            for (const auto& [field, value] : e.typed) type(form, field, QString::fromUtf8(value));
            const QString result = post(form);
            // An empty refusal asks for an empty result. It has to be tested apart, because every
            // text contains the empty one.
            EXPECT_TRUE(QString::fromUtf8(e.refusal).isEmpty() ? result.isEmpty() : result.contains(QString::fromUtf8(e.refusal)))
                << e.typed.begin()->second << ": " << result.toStdString();
        }
    };
    auto kinds = make<TTAC002Form>(900, 600);
    EXPECT_EQ(kinds->windowTitle(), QStringLiteral("预算种类预算科目关联设置"));
    // K1 is linked twice and F11 tried twice, but only the pair of both is refused. The last entry
    // lacks its subject and is refused for the empty field; the message names the field before
    // this common ending, so only the ending is compared.
    enterAll(*kinds, {{{{"BudgetKindNo", "K1"}, {"BudgetSubjectNo", "F11"}}, ""},
                      {{{"BudgetKindNo", "K1"}, {"BudgetSubjectNo", "12"}}, ""},
                      {{{"BudgetKindNo", "K1"}, {"BudgetSubjectNo", "F11"}}, "该关联已经存在。"},
                      {{{"BudgetKindNo", "K1"}}, " 没有填写！"}});
    EXPECT_EQ(rows(QStringLiteral("SELECT BudgetSubjectNo FROM TAC002 WHERE BudgetKindNo = 'K1' ORDER BY BudgetSubjectNo")).join(u','), QStringLiteral("12,F11"));
    const QString f11 = text(QStringLiteral("SELECT ID FROM TAC002 WHERE BudgetSubjectNo = 'F11'"));
    kinds->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*kinds, "ID", f11.toLatin1().constData()));
    // Saved without a change: the search for a duplicate has to leave out the row being edited, or
    // no link could ever be saved again.
    EXPECT_EQ(post(*kinds), QString()) << "a link is no duplicate of itself";
    ASSERT_TRUE(editRow(*kinds, "ID", f11.toLatin1().constData()));
    // Turned into K1 with 12, the row meets the other link, so the rule holds for edits as well as
    // for new rows.
    type(*kinds, "BudgetSubjectNo", QStringLiteral("12"));
    EXPECT_TRUE(post(*kinds).contains(QStringLiteral("该关联已经存在。")));
    // A stopped subject's link is listed with the stopped ones only.
    direct(QStringLiteral("UPDATE TAC001 SET StopUseState = 0 WHERE ChargeSubjectNo = '12'"));
    const auto listed = [&] {
        QStringList subjects;
        for (kinds->datasetResult.First(); !kinds->datasetResult.Eof(); kinds->datasetResult.Next())
            subjects << kinds->datasetResult.FieldByName(QStringLiteral("BudgetSubjectName")).AsString();
        return subjects.join(u',');
    };
    kinds->Query(QStringLiteral("1=1"));
    kinds->Action(QStringLiteral("actSX"))->Execute();
    EXPECT_EQ(listed(), QStringLiteral("办公费"));
    kinds->Action(QStringLiteral("actNX"))->Execute();
    EXPECT_EQ(listed(), QStringLiteral("招待费"));

    auto accounts = make<TTAC005Form>(900, 600);
    // One expense subject may have several accounting subjects. The second entry leaves
    // HandSubjectNo empty, which is allowed and shows as "-".
    enterAll(*accounts, {{{{"BudgetSubjectNo", "F11"}, {"ChargeSubjectNo", "SB1"}, {"HandSubjectNo", "SB2"}}, ""},
                         {{{"BudgetSubjectNo", "F11"}, {"ChargeSubjectNo", "SB2"}}, ""}});
    EXPECT_EQ(rows(QStringLiteral("SELECT ChargeSubjectName, COALESCE(HandSubjectName, '-') FROM VAC005 WHERE BudgetSubjectName = '办公费' ORDER BY ID")).join(u','),
              QStringLiteral("管理费用 | 其他应付款,其他应付款 | -"));

    auto bills = make<TTAC007Form>(900, 600);
    // One expense subject takes both bill types; the repeated pair is refused as in the first
    // table, and so is an entry without its subject.
    enterAll(*bills, {{{{"ChargeSubjectNo", "F11"}, {"BillTypeNo", "01"}}, ""},
                      {{{"ChargeSubjectNo", "F11"}, {"BillTypeNo", "02"}}, ""},
                      {{{"ChargeSubjectNo", "F11"}, {"BillTypeNo", "01"}}, "该关联已经存在。"},
                      {{{"BillTypeNo", "01"}}, " 没有填写！"}});
    EXPECT_EQ(rows(QStringLiteral("SELECT BillTypeName FROM VAC007 WHERE ChargeSubjectNo = 'F11' ORDER BY BillTypeNo")).join(u','), QStringLiteral("增值税发票,普通发票"));
}

// The claims page of the listed budget: a claim is started from a budget that is
// executable, in force and open, charged to it, and then listed on the page.
TEST_P(ExpenseBudgetsTest, TheClaimsPageStartsAClaimOnlyFromAnExecutableBudgetInForceAndOpen)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString budget = newest();
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}, false), QString());
    const QString planning = newest();
    for (const QString& no : {budget, planning}) EXPECT_EQ(act(*form, no, "actBudgetExamine"), QString());
    TTCA002_TCA004DetailForm* page = form->Claims();
    ASSERT_NE(page, nullptr);
    // The page follows the current row of the list, so the row is chosen first and the action is
    // read afterwards.
    const auto offered = [&](const QString& no) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        return page->Action(QStringLiteral("ActNew"))->isEnabled();
    };
    EXPECT_FALSE(offered(planning)) << "not executable";
    // Asked last on purpose: it leaves the executable budget as the current row, and the claim
    // below is started from that row.
    ASSERT_TRUE(offered(budget));
    modules::expenses::TTCA004Form* claim = page->AppendClaim();
    ASSERT_NE(claim, nullptr);
    // Budget and department come over from the budget, so the claim is typed without either.
    EXPECT_EQ(claim->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString(), budget);
    EXPECT_EQ(claim->datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString(), QStringLiteral("D9"));
    // The claim names F111, which the budget covers through its line on F11.
    for (const auto& [f, v] : {std::pair{"EmpNo", "E9"}, {"SquareManTypeNo", "YG"}, {"SquareManNo", "E9"}, {"BudgetSubjectNo", "F111"}})
        type(*claim, f, QString::fromLatin1(v));
    claim->datasetDetail.Append();
    type(claim->datasetDetail, "BillTypeNo", QStringLiteral("01"));
    type(claim->datasetDetail, "Sum1", money("120"));
    claim->datasetDetail.Post();
    claim->RefCheck()->setChecked(false);
    EXPECT_EQ(post(*claim), QString());
    EXPECT_TRUE(offered(budget));
    EXPECT_EQ(page->datasetResult.RecordCount(), 1);
    // The claim's amount comes from its line of 120, as none was typed in its head.
    EXPECT_EQ(page->datasetResult.FieldByName(QStringLiteral("ExpenseSum")).AsCurrency(), Currency::fromInt(120));
    // Closed, it keeps its claims and starts none.
    EXPECT_EQ(act(*form, budget, "ActDyPauseBill"), QString());
    EXPECT_FALSE(offered(budget));
    EXPECT_EQ(page->datasetResult.RecordCount(), 1);
}

// The payments page lists the payments charged to the listed budget and starts
// one from it, in its department, only while it is executable, in force and open.
TEST_P(ExpenseBudgetsTest, ThePaymentsPageStartsAPaymentChargedToAnExecutableBudgetInForceAndOpen)
{
    // The payment form belongs to the cash module, which is registered before the budget form is
    // made.
    modules::cash::registerCashModule();
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString budget = newest();
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString waiting = newest();
    EXPECT_EQ(act(*form, budget, "actBudgetExamine"), QString());
    TTCA002_TCB002DetailForm* page = form->Payments();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Action(QStringLiteral("ActNew"))->text(), QStringLiteral("付款"));
    const auto offered = [&](const QString& no) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        return page->Action(QStringLiteral("ActNew"))->isEnabled();
    };
    EXPECT_FALSE(offered(waiting)) << "not yet in force";
    // The unapproved budget is still the current row here. Asked directly, past the disabled
    // action, the page refuses all the same.
    EXPECT_EQ(page->AppendPayment(), nullptr);
    // The budget form's shortcuts say why they do nothing.
    for (const auto& [action, refusal] : {std::pair{"ActPay", "您暂时不能执行付款操作！"}, {"ActAppendTCA004", "您暂时不能使用报销操作！"}}) {
        boxes.requests.clear();
        form->Action(QString::fromLatin1(action))->Execute();
        EXPECT_TRUE(!boxes.requests.isEmpty() && boxes.requests.last().text == QString::fromUtf8(refusal)) << action;
    }
    ASSERT_TRUE(offered(budget));
    TvqBaseInputForm* payment = page->AppendPayment();
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString(), budget);
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString(), QStringLiteral("D9"));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'ZX9', '九公司', 1)"));
    // Cleared first, since a payment type may already exist under this key and the insert below
    // would then fail.
    direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo = '9'"));
    direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('9', 'FY', '费用', 0, 9)"));
    for (const auto& [f, v] : {std::pair{"ComNo", QStringLiteral("C9")}, {"GathPayTypeNo", QStringLiteral("9")}, {"SquareManTypeNo", QStringLiteral("YG")}, {"SquareManNo", QStringLiteral("E9")}})
        type(*payment, f, v);
    type(*payment, "ExteriorMoneySum", money("80"));
    ASSERT_EQ(post(*payment), QString());
    EXPECT_TRUE(offered(budget));
    // The new payment appears after the list has been read again, and it is the only one on the
    // page.
    ASSERT_EQ(page->datasetResult.RecordCount(), 1);
    EXPECT_EQ(page->datasetResult.FieldByName(QStringLiteral("BudgetBlNo")).AsString(), budget);
    // Closed, it keeps its payments and starts none.
    EXPECT_EQ(act(*form, budget, "ActDyPauseBill"), QString());
    EXPECT_FALSE(offered(budget));
    EXPECT_EQ(page->datasetResult.RecordCount(), 1);
}

// The lines go out as a workbook and come back into another budget's lines by
// their subjects; a row of a subject the lines lack changes nothing.
TEST_P(ExpenseBudgetsTest, TheLinesAreExportedAndImportedByTheirSubjects)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}, {"1", "100.5"}}), QString());
    const QString first = newest();
    ASSERT_EQ(enter(*form, {{"12", "50"}}), QString());
    const QString other = newest();
    QTemporaryDir dir;
    // The lines are exported while the budget is being edited, and the edit is then cancelled, so
    // exporting leaves the bill as it was. The file is named after the budget's number.
    const auto exported = [&](const QString& no) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(editRow(*form, "BlNo", no.toLatin1().constData()));
        const QString path = dir.filePath(no + QStringLiteral(".xlsx"));
        form->ExportLines(path);
        boxes.answers = {IDOK, IDYES};
        form->Action(QStringLiteral("actCancel"))->Execute();
        return path;
    };
    const QString ours = exported(first), theirs = exported(other);
    // The form is only listing at this point, so there are no lines to import into.
    EXPECT_EQ(form->ImportLines(ours), QStringLiteral("请先新增或修改预算单。"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BudgetName", QStringLiteral("导入预算"));
    type(*form, "BudgetKindNo", QStringLiteral("K1"));
    type(*form, "DeptNo", QStringLiteral("D9"));
    type(*form, "BudgetWorkoutManNo", QStringLiteral("E9"));
    form->ApplyPeriod(BudgetPeriod::Year, 2027, 0);
    // The subjects are entered in the opposite order to that of the exported file, each with 1. If
    // the rows were matched by place, the two amounts would end up exchanged.
    for (const char* subject : {"1", "F11"}) {
        form->datasetDetail.Append();
        type(form->datasetDetail, "BudgetSubjectNo", QString::fromLatin1(subject));
        type(form->datasetDetail, "BudgetSum", money("1"));
        type(form->datasetDetail, "AdjSum", money("0"));
        form->datasetDetail.Post();
    }
    // The other budget's file holds subject 12, which these lines lack.
    EXPECT_NE(form->ImportLines(theirs).indexOf(QStringLiteral("以下科目不是预算细表的科目")), -1);
    // Only the first four characters are compared, as the reason that follows them may differ.
    EXPECT_EQ(form->ImportLines(dir.filePath(QStringLiteral("none.xlsx"))).left(4), QStringLiteral("导入失败"));
    EXPECT_EQ(form->ImportLines(ours), QString());
    if (form->InputDialog()) form->InputDialog()->ContinueBox->setChecked(false);
    ASSERT_EQ(post(*form), QString());
    // The lines keep their own order and numbers and take the amounts by subject: 100.5 for 1 and
    // 1000 for F11, both in place of the 1 typed before.
    EXPECT_EQ(linesOf(newest()), QStringLiteral("1 | 1 | 10050 | 0,2 | F11 | 100000 | 0"));
}

// The list's query: a budget is found when its period meets the queried
// quarters and is of the period type; the remark is found on a line too; a
// range that ends before it starts is refused.
TEST_P(ExpenseBudgetsTest, TheListFindsBudgetsByPeriodTypeAndRangeAndByARemarkOfALine)
{
    auto form = make<TTCA002Form>(1000, 700);
    QStringList budgets;
    // The three budgets are the year, its third quarter and its first quarter. enter() makes them
    // all yearly, so type and dates are written afterwards.
    for (const char* period : {"0|2027-01-01|2027-12-31", "1|2027-07-01|2027-09-30", "1|2027-01-01|2027-03-31"}) {
        ASSERT_EQ(enter(*form, {{"F11", "100"}}), QString());
        budgets << newest();
        const QStringList p = QString::fromLatin1(period).split(u'|');
        direct(QStringLiteral("UPDATE TCA002 SET AreaCourseTypeNo = '%1', BudgetStartDt = '%2', BudgetCloseDt = '%3' WHERE BlNo = '%4'")
                   .arg(p[0], p[1], p[2], budgets.last()));
    }
    // The remark stands on a line and not on the bill, so a search of the heads alone would miss
    // it.
    direct(QStringLiteral("UPDATE TCA003 SET Memo = '年中会议' WHERE BlNo = '%1'").arg(budgets[2]));
    TBudgetQueryPanel& q = form->QueryPanel();
    std::function<void()> typeQuery;
    const auto listed = [&] {
        boxes.requests.clear();
        form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
            typeQuery();
            form->Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // The rows arrive after the call returns, so the list is read only once the form has left
        // the query state.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out.join(u',');
    };
    typeQuery = [&] {
        q.PeriodType->button(TBudgetQueryPanel::Quarters)->click();
        q.YearFrom->setValue(2027);
        q.QuarterFrom->setValue(2);
        q.YearTo->setValue(2027);
        q.QuarterTo->setValue(3);
        EXPECT_EQ(q.PeriodBounds(), (std::pair{QDate(2027, 4, 1), QDate(2027, 9, 30)}));
    };
    // The second to third quarter runs from April to September. The third quarter lies in it; the
    // year also meets it but is not of the type asked for.
    EXPECT_EQ(listed(), budgets[1]) << "the first quarter lies outside, the year is of another type";
    typeQuery = [&] {
        q.PeriodType->button(TBudgetQueryPanel::AllPeriods)->click();
        q.DayFrom->setDate(QDate(2027, 3, 15));
        q.DayTo->setDate(QDate(2027, 4, 15));
    };
    // From 15 March to 15 April meets the year and the end of the first quarter on 31 March. The
    // third quarter begins in July. Overlapping is enough; no budget has to lie within the range.
    EXPECT_EQ(listed(), QStringList({budgets[0], budgets[2]}).join(u','));
    typeQuery = [&] {
        q.DayFrom->clearDate();
        q.DayTo->clearDate();
        q.Memo->setText(QStringLiteral("会议"));
    };
    EXPECT_EQ(listed(), budgets[2]);
    typeQuery = [&] {
        q.Memo->clear();
        q.PeriodType->button(TBudgetQueryPanel::Years)->click();
        // The end year still holds 2027 from the first query, so the range now runs backwards and
        // is refused.
        q.YearFrom->setValue(2028);
    };
    EXPECT_EQ(listed(), budgets[2]) << "the former list stays";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束年度不能小于开始年度，请您重选(输)年度。"));
}

// A payment application asks for what an executable budget in force and open has
// left; the server keeps the applications not yet paid within that.
TEST_P(ExpenseBudgetsTest, APaymentApplicationAsksForWhatTheBudgetHasLeftAndNoMore)
{
    modules::cash::registerCashModule();
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'ZX9', '九公司', 1)"));
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString budget = newest();
    ASSERT_EQ(enter(*form, {{"F11", "500"}}, false), QString());
    const QString planning = newest();
    // Asks for an application that must not be started and returns the reason shown. The boxes are
    // emptied first, so the text belongs to this attempt.
    const auto refusal = [&](const QString& no) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.requests.clear();
        EXPECT_EQ(form->ApplyPay(), nullptr);
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    EXPECT_EQ(refusal(budget), QStringLiteral("只能对已生效的预算单进行付款申请！"));
    // Both are approved, so the planning budget can now fail only for not being executable.
    for (const QString& no : {budget, planning}) EXPECT_EQ(act(*form, no, "actBudgetExamine"), QString());
    EXPECT_EQ(refusal(planning), QStringLiteral("只能对可执行的预算单进行付款申请！"));
    spend(budget, "F11", "300");
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(budget)));
    modules::cash::TTCB020Form* application = form->ApplyPay();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString(), budget);
    EXPECT_EQ(application->datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString(), QStringLiteral("D9"));
    // 1000 less the claim of 300 is suggested as the amount.
    EXPECT_EQ(application->datasetMaster.FieldByName(QStringLiteral("ApplyPaySum")).AsCurrency(), Currency::fromInt(700));
    const auto fill = [&](const char* amount) {
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "YG"}, {"SquareManNo", "E9"}}) type(*application, f, QString::fromLatin1(v));
        if (amount) type(*application, "ApplyPaySum", money(amount));
    };
    // More than is left is refused by the server, all of it passes.
    fill("700.01");
    EXPECT_NE(post(*application).indexOf(QStringLiteral("可申请付款金额")), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB020 WHERE BudgetBlNo = '%1'").arg(budget)), 0);
    // The test goes on with the pointer from the first call, so the second call has to start the
    // application in the same form.
    ASSERT_NE(form->ApplyPay(), nullptr);
    fill(nullptr);
    ASSERT_EQ(post(*application), QString());
    // The application is saved but not yet paid, and it already takes up the 700: 1000 - 300 - 700
    // leaves nothing.
    EXPECT_EQ(form->GetBudgetPayableSum(budget), Currency());
    EXPECT_EQ(refusal(budget), QStringLiteral("该预算单的可申请付款金额为0，不能进行付款申请操作！"));
    // An application typed straight into the application form is held to the same amount.
    ASSERT_TRUE(application->Action(QStringLiteral("actAppend"))->Execute());
    // Here the budget is typed by hand and not brought over. Even 1 is too much by now, so the
    // server's answer does not depend on how the application was begun.
    fill("1");
    type(*application, "BudgetBlNo", budget);
    EXPECT_NE(post(*application).indexOf(QStringLiteral("可申请付款金额")), -1);
    EXPECT_EQ(act(*form, budget, "ActDyPauseBill"), QString());
    // Nothing is left in the budget either, but the message speaks of the closing, so the state is
    // tested before the amount.
    EXPECT_EQ(refusal(budget), QStringLiteral("只能对未关闭的预算单进行付款申请！"));
}

// "选择预算单" finds a budget by its number alone, else by its entry dates (this
// month at first), preparer and kind; the rows narrow to the subjects whose code
// and name hold the typed texts, yet every ticked subject comes over. "新增"
// stands in the bar for the framework's own append.
TEST_P(ExpenseBudgetsTest, TheBudgetChoiceOfANewAdjustmentQueriesByDatesPreparerAndNumberAndFiltersItsSubjects)
{
    auto budgets = make<TTCA002Form>(1000, 700);
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(enter(*budgets, {{"F11", "1000"}, {"1", "100"}, {"12", "50"}}), QString());
        made << newest();
        EXPECT_EQ(act(*budgets, made.last(), "actBudgetExamine"), QString());
    }
    // The second budget gets an old entry date and the third another preparer. The queries below
    // show the hits as places in this list, so "02" means the first and the third.
    direct(QStringLiteral("UPDATE TCA002 SET RecDt = '2025-06-01' WHERE BlNo = '%1'").arg(made[1]));
    direct(QStringLiteral("UPDATE TCA002 SET BudgetWorkoutManNo = '0003' WHERE BlNo = '%1'").arg(made[2]));
    spend(made[0], "F111", "120");
    std::unique_ptr<TTCA010Form> form(qobject_cast<TTCA010Form*>(CreateObjectForm(&TTCA010Form::staticMetaObject, QStringLiteral("TCA010"), ShowHidden)));
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_FALSE(form->Action(QStringLiteral("actAppend"))->isVisible());
    EXPECT_TRUE(form->Action(QStringLiteral("ActFromTCA002"))->isVisible());
    EXPECT_TRUE(form->Action(QStringLiteral("actAppendButton"))->isVisible());
    EXPECT_TRUE(form->NewMenu()->actions().contains(form->Action(QStringLiteral("ActFromTCA002"))));
    QStringList seen;
    // The dialog is driven from inside its modal run: it is queried several times, then filtered,
    // and closed by its import button at the end.
    form->runImportDialog = asUser<TTCA010ImportDialog>([&](TTCA010ImportDialog& dlg) {
        const auto listed = [&](const std::function<void()>& typeQuery) {
            typeQuery();
            query(dlg);
            QStringList out;
            for (dlg.ImportMaster.First(); !dlg.ImportMaster.Eof(); dlg.ImportMaster.Next())
                out << QString::number(made.indexOf(dlg.ImportMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()));
            out.sort();
            return out.join(QString());
        };
        EXPECT_EQ(listed([] {}), QStringLiteral("02")) << "entered this month";
        EXPECT_EQ(listed([&] { dlg.QBudgetWorkoutManNo->SetValues(QStringLiteral("E9")); }), QStringLiteral("0"));
        // The dates still cover only this month, and the budget was entered in 2025, so they are
        // left out of account once a number is given.
        EXPECT_EQ(listed([&] { dlg.QBlNo->setText(made[1]); }), QStringLiteral("1")) << "the number alone decides";
        boxes.requests.clear();
        EXPECT_EQ(listed([&] {
                      dlg.QBlNo->clear();
                      dlg.QRecDtFrom->setDate(QDate(2027, 2, 1));
                      dlg.QRecDtTo->setDate(QDate(2027, 1, 1));
                  }),
                  QStringLiteral("1"))
            << "the former list stays";
        // The backward range was refused with a message, and the list still shows the result of
        // the query by number.
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        listed([&] { dlg.QBlNo->setText(made[0]); });
        const auto rowsShown = [&] {
            QStringList out;
            for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next())
                out << dlg.ImportDetailEx.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed();
            return out.join(u',');
        };
        EXPECT_EQ(rowsShown(), QStringLiteral("F11,1,12"));
        // Each subject with its figures: amount in force, the bill's amount, adjustments, allowance, claims.
        ASSERT_TRUE(dlg.ImportDetailEx.Locate(QStringLiteral("BudgetSubjectNo"), Variant(QStringLiteral("F11"))));
        QStringList figures;
        for (const char* field : {"BudgetSum", "BudgetBlSum", "AdjSum", "OverBudgetSum", "ExpensedSum"})
            figures << dlg.ImportDetailEx.FieldByName(QString::fromLatin1(field)).DisplayLabel() + u'=' +
                           dlg.ImportDetailEx.FieldByName(QString::fromLatin1(field)).AsCurrency().toString();
        // The claim of 120 was charged to F111 and counts for F11 above it. Without an adjustment
        // the amount in force equals that of the bill.
        EXPECT_EQ(figures.join(u','), QStringLiteral("预算金额=1000,预算单金额=1000,调整金额=0,可超金额=0,已报销金额=120"));
        const struct {
            // The filters look for the text anywhere in the code: "1" is in 0101, 1 and 12, while
            // "01" is only in 0101. When both are typed both must hold, so "1" with 差旅 leaves
            // subject 1.
            const char *code, *name, *shown;
        } filters[] = {{"1", "", "F11,1,12"}, {"01", "", "F11"}, {"", "招待", "12"}, {"1", "差旅", "1"}, {"9", "", ""}};
        for (const auto& f : filters) {
            dlg.SubjectCodeFilter->setText(QString::fromUtf8(f.code));
            dlg.SubjectNameFilter->setText(QString::fromUtf8(f.name));
            EXPECT_EQ(rowsShown(), QString::fromLatin1(f.shown)) << f.code << "/" << f.name;
        }
        // The filter is left on during the import, so that one row shows while three are ticked.
        dlg.SubjectCodeFilter->setText(QStringLiteral("01"));
        seen << rowsShown();
        boxes.answers = {IDOK};
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->Action(QStringLiteral("ActFromTCA002"))->Execute());
    EXPECT_EQ(seen, QStringList{QStringLiteral("F11")});
    QStringList lines;
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        lines << form->datasetDetail.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).AsString();
    EXPECT_EQ(lines.join(u','), QStringLiteral("F11,1,12")) << "every ticked subject, shown or not";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), made[0]);
    // The budget box's "选择预算单" exchanges the budget: the former budget's rows go.
    form->runImportDialog = asUser<TTCA010ImportDialog>([&](TTCA010ImportDialog& dlg) {
        dlg.QBlNo->setText(made[2]);
        query(dlg);
        ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), Variant(made[2])));
        // The first row is F11, and the toggle takes its tick away.
        dlg.ImportDetailEx.First();
        dlg.ToggleCurrentRow();
        boxes.answers = {IDOK};
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(form->Action(QStringLiteral("BudgetBlNoCustomDlg"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString(), made[2]);
    lines.clear();
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        lines << form->datasetDetail.FieldByName(QStringLiteral("RowNo")).AsString() + u':' +
                     form->datasetDetail.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).AsString() + u'@' +
                     QString::number(made.indexOf(form->datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed()));
    EXPECT_EQ(lines.join(u','), QStringLiteral("1:1@2,2:12@2")) << "F11 left unticked";
}

// "超预算额度设置" edits only the allowances of one open, executable budget in
// force: its amounts stay, the server refuses an allowance lowered below what was
// used past them, and the mode ends with the edit.
TEST_P(ExpenseBudgetsTest, TheAllowancesOfABudgetInForceAreSetWithoutTouchingItsAmounts)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString no = newest();
    const auto refusal = [&] {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        // An empty answer means that the mode has begun, so a call that is not refused leaves the
        // form in editing.
        return form->SetOverBudgetAllowances();
    };
    EXPECT_EQ(refusal(), QStringLiteral("只能对已生效的预算单设置可超金额！"));
    EXPECT_EQ(act(*form, no, "actBudgetExamine"), QString());
    // Written straight to the table, so the claims may pass the amount: 50 of the 1050 are not
    // covered until an allowance is set.
    spend(no, "F111", "1050");
    const auto allow = [&](const char* amount) {
        EXPECT_EQ(refusal(), QString());
        EXPECT_TRUE(form->OverBudgetSetMode());
        EXPECT_EQ(form->GetFormState(), FormStates::Edit);
        EXPECT_TRUE(form->datasetDetail.FieldByName(QStringLiteral("BudgetSum")).ReadOnly());
        EXPECT_FALSE(form->Action(QStringLiteral("actAddReleSubjects"))->isVisible());
        // The dialog shows the lines alone, the subject columns held in view.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->InputDialog() && form->InputDialog()->isVisible(); }, 10000));
        if (form->InputDialog()) EXPECT_TRUE(form->InputDialog()->panTitle->isHidden());
        EXPECT_TRUE(form->panSingleTable()->isHidden());
        EXPECT_TRUE(form->panSingleTable2()->isHidden());
        EXPECT_FALSE(form->Action(QStringLiteral("ActHideInputPan"))->isEnabled());
        EXPECT_EQ(form->DetailGrid()->FrozenCols(), 4);
        type(form->datasetDetail, "AdjSum", money(amount));
        form->datasetDetail.Post();
        if (form->InputDialog()) form->InputDialog()->ContinueBox->setChecked(false);
        return post(*form);
    };
    EXPECT_EQ(allow("100"), QString());
    EXPECT_EQ(linesOf(no), QStringLiteral("1 | F11 | 100000 | 10000"));
    // 1000 + 49.99 = 1049.99 is one cent short. The refused save leaves the form in editing, so
    // the edit has to be cancelled before the next attempt.
    EXPECT_NE(allow("49.99"), QString()) << "1000 and 49.99 do not cover the 1050 used";
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_FALSE(form->OverBudgetSetMode());
    // 1000 + 50 meets the 1050 exactly and is accepted, though it lowers the allowance of 100
    // stored before.
    EXPECT_EQ(allow("50"), QString());
    EXPECT_FALSE(form->OverBudgetSetMode());
    // Whatever the mode has hidden, locked or frozen must be as before once the edit has ended, or
    // the next ordinary edit would find the amounts locked.
    EXPECT_FALSE(form->datasetDetail.FieldByName(QStringLiteral("BudgetSum")).ReadOnly());
    EXPECT_FALSE(form->panSingleTable()->isHidden());
    EXPECT_TRUE(form->Action(QStringLiteral("ActHideInputPan"))->isEnabled());
    EXPECT_NE(form->DetailGrid()->FrozenCols(), 4);
    EXPECT_EQ(linesOf(no), QStringLiteral("1 | F11 | 100000 | 5000"));
    EXPECT_EQ(statesOf(no), QStringLiteral("REA | Active"));
    EXPECT_EQ(act(*form, no, "ActDyPauseBill"), QString());
    // The budget was closed just before. It is still approved and executable, so the closing is
    // the one thing left to refuse it.
    EXPECT_EQ(refusal(), QStringLiteral("只能对未关闭的预算单设置可超金额！"));
    // The setting is found under "其它".
    ASSERT_TRUE(form->Action(QStringLiteral("ActOther"))->Execute());
    EXPECT_TRUE(form->PopupMenuOther()->isVisible());
    EXPECT_TRUE(form->PopupMenuOther()->actions().contains(form->Action(QStringLiteral("ActOutBudgetSet"))));
    QStringList items;
    // Separators carry no text of their own and are passed over, so the last entry is the last
    // real item.
    for (const QAction* item : form->PopupMenuOther()->actions())
        if (!item->isSeparator()) items << item->text();
    EXPECT_EQ(items.last(), QStringLiteral("权限"));
    form->PopupMenuOther()->hide();
}

// Under the list, a budget's lines show what the claims charged at or under their
// subjects; a line whose claims went past its amount shows them in red.
TEST_P(ExpenseBudgetsTest, TheLinesUnderTheListShowTheirClaimsInRedOncePastTheirAmount)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}, {"1", "100"}, {"12", "50"}}), QString());
    const QString no = newest();
    // 1200 on F111 is charged under the line of F11 and passes its 1000. The 50 on subject 12
    // meets its amount exactly, and subject 1 has no claims.
    spend(no, "F111", "1200");
    spend(no, "12", "50");
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    TDataSet& lines = form->dataSetResultDetail;
    // The lines under the list are loaded after the row is chosen, so the test waits until all
    // three are there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.Active() && lines.RecordCount() == 3; }, 30000));
    TDBGrid* grid = form->GridDetail();
    ASSERT_NE(grid, nullptr);
    const TColumn* spent = grid->Columns().FindColumnByField(QStringLiteral("ExpenseSum"));
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("ExpenseSum")).DisplayLabel(), QStringLiteral("报销金额"));
    QStringList shown;
    for (int row = 0; row < lines.RecordCount(); ++row) {
        // Asks the grid for the look of one cell as it would when painting, so the colour can be
        // checked without reading pixels.
        TCellParams cell;
        cell.column = spent;
        cell.row = row;
        grid->OnGetCellParams(cell);
        // Reads the row by its number, so the cursor of the lines does not move while the cells
        // are asked for.
        shown << lines.ValueAt(row, lines.FieldByName(QStringLiteral("BudgetSubjectNo")).Index()).toString().trimmed() + u'=' +
                     lines.ValueAt(row, lines.FieldByName(QStringLiteral("ExpenseSum")).Index()).toCurrency().toString() +
                     (cell.textColor == QColor(Qt::red) ? QStringLiteral(" red") : QString());
    }
    shown.sort();
    // Reaching the amount is not passing it: 50 of 50 stays in the normal colour, and only 1200 of
    // 1000 turns red.
    EXPECT_EQ(shown.join(u','), QStringLiteral("12=50,1=0,F11=1200 red"));
}

// An operation switched off for the product takes its actions out of the budget
// form: a stopped adjustment both adjust actions and the adjusted amounts of the
// list, a stopped split both split actions.
TEST_P(ExpenseBudgetsTest, TheOperationsSwitchedOffForTheProductLeaveTheBudgetForm)
{
    auto budgets = make<TTCA002Form>(1000, 700);
    // A budget is made first, so that the list has a row and an action is not missing merely for
    // want of one.
    ASSERT_EQ(enter(*budgets, {{"F11", "1000"}}), QString());
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TCA002"));
    // The adjustment is known by its button's mark.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('3799', '预算调整', 'ActAdj')"));
    direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (%1, '3799', '预算调整')").arg(object));
    const struct {
        bool adjust, split;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    // The third case switches nothing off and shows that the actions are there by default.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.adjust) + std::to_string(c.split));
        direct(QStringLiteral("DELETE FROM TAS179"));
        for (const auto& [handle, off] : {std::pair{"3799", c.adjust}, {"3723", c.split}})
            if (off)
                direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo) VALUES ('%1', %2, '%3')")
                           .arg(dm->MenuProductNo)
                           .arg(object)
                           .arg(QLatin1String(handle)));
        // A new form for each case, created after the rows are written, so each one is built from
        // the settings of its own case.
        std::unique_ptr<TTCA002Form> form(qobject_cast<TTCA002Form*>(CreateObjectForm(&TTCA002Form::staticMetaObject, QStringLiteral("TCA002"), ShowHidden)));
        ASSERT_NE(form, nullptr);
        form->resize(1000, 700);
        form->show();
        form->Query(QStringLiteral("1=1"));
        for (const char* name : {"ActAdj", "ActBrowseAdj"}) EXPECT_EQ(form->Action(QString::fromLatin1(name))->isVisible(), !c.adjust) << name;
        for (const char* name : {"ActSplitBudget", "actBrowseSplit"}) EXPECT_EQ(form->Action(QString::fromLatin1(name))->isVisible(), !c.split) << name;
        // The adjusted amounts and the bill's own total go with the adjustment, since without it
        // they add nothing to the true total, which stays visible in all cases.
        for (const char* field : {"AdjSum", "BudgetTatalSum"})
            EXPECT_EQ(form->datasetResult.FieldByName(QString::fromLatin1(field)).Visible(), !c.adjust) << field;
        EXPECT_TRUE(form->datasetResult.FieldByName(QStringLiteral("TrueBudgetTatalSum")).Visible());
    }
}

// Once the budgets' approval flow is started, "审批" agrees on the budget's current
// step through the approval engine, as its approver; the state procedure no longer
// puts a budget in force past the flow, however it is called.
TEST_P(ExpenseBudgetsTest, WithTheApprovalFlowStartedABudgetIsApprovedThroughItsSteps)
{
    auto form = make<TTCA002Form>(1000, 700);
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString mine = newest();
    ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
    const QString theirs = newest();
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = 'TCA002'"));
    // Each budget gets one step with one approver: the first is for 0002, the employee
    // operatorForm works as, and the other for somebody else.
    const struct {
        const QString& bill;
        int list;
        QString approver;
    } steps[] = {{mine, 9101, QStringLiteral("0002")}, {theirs, 9102, QStringLiteral("E9")}};
    for (const auto& step : steps) {
        direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark) "
                              "VALUES (%1, 5, 'TCA002', '%2', '3720', 1, 1, 0)").arg(step.list).arg(step.bill));
        direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (%1, '%2')").arg(step.list).arg(step.approver));
    }
    QString refusal;
    try {
        // The super user asks for the approval by way of the state procedure and is refused as
        // well: with the flow started, it does not depend on who asks.
        form->BudgetRule()->ChangeStates(QStringLiteral("approve"), {theirs});
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    EXPECT_NE(refusal.indexOf(QStringLiteral("请通过审批流程审批")), -1) << refusal.toStdString();
    EXPECT_EQ(statesOf(theirs), QStringLiteral("STA | Active"));
    // An ordinary operator holding the approval, the approver of one step.
    auto approver = operatorForm({"104", "201", "3720"});
    ASSERT_NE(approver, nullptr);
    boxes.requests.clear();
    act(*approver, mine, "actBudgetExamine");
    // Any box here would be a refusal or a question, so each one is reported with its text.
    for (const auto& r : boxes.requests) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(statesOf(mine), QStringLiteral("REA | Active"));
    // The step leaves a record naming the approver and the operation, which shows that the
    // approval went through the flow.
    EXPECT_EQ(rows(QStringLiteral("SELECT AffirmManNo, HandleNo FROM TAW025 WHERE BlKindNo = 'TCA002' AND BlNo = '%1'").arg(mine)).join(u','),
              QStringLiteral("0002 | 3720"));
    // Budgets put in force by audit are not approved from the list at all.
    direct(QStringLiteral("UPDATE TAS030 SET AuditMark = 1 WHERE BlKindNo = 'TCA002'"));
    // A new form is made after the mark is set. The old one was built before it.
    auto audited = make<TTCA002Form>(1000, 700);
    audited->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(audited->datasetResult.Locate(QStringLiteral("BlNo"), Variant(theirs)));
    EXPECT_FALSE(audited->Action(QStringLiteral("actBudgetExamine"))->isEnabled());
    boxes.requests.clear();
    // Called past the disabled action, the form still refuses, with its own phrase and without
    // touching the state.
    audited->ChangeStates(QStringLiteral("approve"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, audited->GetPhrase(7103));
    EXPECT_EQ(statesOf(theirs), QStringLiteral("STA | Active"));
}

// The list shows how much of each budget was executed; its quick filters keep
// the budgets with or without claims and payments, approved or not; the query
// finds a budget by the operator who entered it.
TEST_P(ExpenseBudgetsTest, TheListShowsTheShareExecutedAndNarrowsByPaymentApprovalAndWhoEnteredIt)
{
    auto form = make<TTCA002Form>(1000, 700);
    QStringList budgets;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(enter(*form, {{"F11", "1000"}}), QString());
        budgets << newest();
    }
    // The first two are approved, the first also gets a claim, and the third stays unapproved, so
    // every filter value has something to keep and something to drop.
    for (int i : {0, 1}) EXPECT_EQ(act(*form, budgets[i], "actBudgetExamine"), QString());
    spend(budgets[0], "F11", "250");
    direct(QStringLiteral("UPDATE TCA002 SET RecManNo = 'E9' WHERE BlNo = '%1'").arg(budgets[2]));
    form->Query(QStringLiteral("1=1"));
    const auto rate = [&](const QString& no) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        return form->datasetResult.FieldByName(QStringLiteral("DoRate")).DisplayText();
    };
    // 250 of 1000 is 25 per cent. An approved budget without claims shows 0.00% and not an empty
    // cell.
    EXPECT_EQ(rate(budgets[0]), QStringLiteral("25.00%"));
    EXPECT_EQ(rate(budgets[1]), QStringLiteral("0.00%"));
    const auto shown = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << QString::number(budgets.indexOf(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()));
        out.sort();
        return out.join(QString());
    };
    // Each figure is a place in the list of budgets. In either group 0 keeps everything, 1 those
    // with claims or those approved, and 2 the rest. The last case sets both: without claims are
    // the second and the third, approved of these is the second.
    const struct {
        int payout, approval;
        const char* shown;
    } cases[] = {{0, 0, "012"}, {1, 0, "0"}, {2, 0, "12"}, {0, 1, "01"}, {0, 2, "2"}, {2, 1, "1"}};
    for (const auto& c : cases) {
        form->FQpayoutState()->button(c.payout)->click();
        form->FQRadioGroupState()->button(c.approval)->click();
        EXPECT_EQ(shown(), QString::fromLatin1(c.shown)) << c.payout << "/" << c.approval;
    }
    // The last case still shows approved budgets only. The budget looked for next is the
    // unapproved one, so both groups are set back first.
    form->FQpayoutState()->button(0)->click();
    form->FQRadioGroupState()->button(0)->click();
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        // The third budget's entry was ascribed to E9 above; the others keep the operator who made
        // them.
        form->QueryPanel().Maker->SetValues(QStringLiteral("E9"));
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    form->QueryExecute(form->Action(QStringLiteral("actQuery")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
    EXPECT_EQ(shown(), QStringLiteral("2"));
}

// Functions 71 and 72 put the claims and payments pages in use: the pay
// shortcut, the page rights and the printed pages follow them; the settings
// button pops up the front page's menu as the pointer comes over it.
TEST_P(ExpenseBudgetsTest, ThePagesInUseDecideThePayShortcutThePageRightsAndWhatIsPrinted)
{
    const struct {
        bool claims, payments;
        const char* pages;
    } cases[] = {{true, true, "BXD,FKD"}, {true, false, "BXD"}, {false, true, "FKD"}, {false, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        // Both columns of the function's row get the same value: the first marker stands twice in
        // the statement and one call fills both places.
        for (const auto& [no, on] : {std::pair{"71", c.claims}, {"72", c.payments}})
            direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1, UserIfStart = %1 WHERE FunctionNo = '%2'").arg(on ? 1 : 0).arg(QLatin1String(no)));
        // The settings are held by the data module. They are closed so that the next form reads
        // the rows just changed.
        dm->DataSetTAS115.Close();
        auto form = make<TTCA002Form>(1000, 700);
        form->Query(QStringLiteral("1=1"));
        EXPECT_EQ(form->Action(QStringLiteral("ActPay"))->isVisible(), c.payments);
        EXPECT_EQ(form->Action(QStringLiteral("actDetailPope"))->isVisible(), c.claims || c.payments);
        // The codes come in a fixed order and only for the pages in use, so a product with neither
        // gets an empty text.
        EXPECT_EQ(form->DetailPageCodes(), QString::fromLatin1(c.pages));
        EXPECT_EQ(form->Claims() != nullptr, c.claims);
        EXPECT_EQ(form->Payments() != nullptr, c.payments);
        auto laidOut = form->CreatePrintTemplate();
        form->FillPrintTemplate(*laidOut);
        QStringList tables;
        print::TDesignSwitchElement* area = laidOut->GetDetailArea();
        ASSERT_NE(area, nullptr);
        // The detail area holds elements of other kinds too, and the cast picks out the data
        // tables. Each is named by its view and the field that ties it to the budget.
        for (int i = 0; i < area->ChildCount(); ++i)
            if (auto* table = dynamic_cast<print::TDataTableElement*>(area->Child(i))) tables << table->ViewName + u'/' + table->FKName;
        EXPECT_EQ(tables.contains(QStringLiteral("VCA004/BudgetBlNo")), c.claims) << tables.join(u' ').toStdString();
        EXPECT_EQ(tables.contains(QStringLiteral("VCA002_Payments/BudgetBlNo")), c.payments) << tables.join(u' ').toStdString();
        // The button is tried on the claims page, so the cases without that page end here.
        if (!c.claims) continue;
        QTabWidget* pages = form->PageControl1();
        pages->setCurrentIndex(pages->indexOf(form->Claims()->parentWidget()));
        form->PlaceOperateButton();
        QToolButton* operate = form->VQ_2_OperateBtn();
        ASSERT_NE(operate->menu(), nullptr);
        // The event is sent by hand, as no real pointer moves over the button. Its handler opens
        // the menu without a click.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(operate, &enter);
        EXPECT_TRUE(operate->menu()->isVisible());
        operate->menu()->hide();
    }
}

TEST_P(ExpenseBudgetsTest, APeriodGivesItsFirstAndLastDay)
{
    const QDate today(2027, 1, 15);
    const struct {
        BudgetPeriod type;
        int year, n;
        bool child;
        const char *from, *to;
    } cases[] = {
        {BudgetPeriod::Quarter, 2010, 4, false, "2010-10-01", "2010-12-31"},
        {BudgetPeriod::Month, 2012, 2, false, "2012-02-01", "2012-02-29"},
        {BudgetPeriod::Year, 2011, 5, true, "2011-05-01", "2011-05-31"},
        {BudgetPeriod::Year, 2011, 0, false, "2011-01-01", "2011-12-31"},
        {BudgetPeriod::Other, 2011, 0, false, "2027-01-01", "2027-01-31"},
        {BudgetPeriod::Month, 2012, 0, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from));
        const auto [from, to] = TTCA002Form::PeriodRange(c.type, c.year, c.n, c.child, today);
        EXPECT_EQ(from.toString(Qt::ISODate), QString::fromLatin1(c.from));
        EXPECT_EQ(to.toString(Qt::ISODate), QString::fromLatin1(c.to));
    }
    // Every calendar month the range touches counts, so January to April make four, though the
    // range is only three months long. The chooser tested above offers three for the same dates.
    EXPECT_EQ(TTCA002SplitForm::SplitMonths(QDate(2024, 1, 15), QDate(2024, 4, 14)).size(), 4u);
    EXPECT_EQ(TTCA002SplitForm::SplitMonths(QDate(2024, 2, 1), QDate(2025, 1, 31)).size(), 12u);
    // Whole units cut toward zero; no month to divide by, no amount.
    const Currency thousand = Currency::fromInt(1000), none;
    // 1000 / 12 = 83.33 is cut to 83.
    EXPECT_EQ(TTCA002SplitForm::MonthAmount(1, thousand, none, none, 12, 12), Currency::fromInt(83));
    // The second way divides what is left by the months still open: (1000 + 200 - 500) / 7 = 100.
    EXPECT_EQ(TTCA002SplitForm::MonthAmount(2, thousand, Currency::fromInt(200), Currency::fromInt(500), 12, 7), Currency::fromInt(100));
    // More is taken than the budget has, which would give a negative share; the result is zero
    // instead.
    EXPECT_EQ(TTCA002SplitForm::MonthAmount(2, thousand, none, Currency::fromInt(1500), 12, 2), none);
    // No result at all, and not zero: a caller can tell "nothing to divide by" from "nothing left
    // to divide".
    EXPECT_EQ(TTCA002SplitForm::MonthAmount(1, thousand, none, none, 0, 0), std::nullopt);
}

ORVIA_BOTH_BACKENDS(ExpenseBudgetsTest);

} // namespace
