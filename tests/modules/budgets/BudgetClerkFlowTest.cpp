// The demo's claims clerk keeps his department's budget through the budget
// window with his own rights, over the demo rows: he enters a budget of the
// office and travel costs, approves it, raises its travel costs by an
// adjustment, sees a claim charged to it on its claims page and closes it.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/cash/CashModule.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/budgets/TTCA002Form.h"
#include "modules/expenses/budgets/TTCA002SplitForm.h"
#include "platform/ui/Screenshot.h"
#include "modules/expenses/budgets/TTCA002_TCA004DetailForm.h"
#include "modules/expenses/budgets/TTCA010Form.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/core/Currency.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::budgets;
using namespace orvia::testing;

namespace {

class BudgetClerkFlowTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::expenses::registerExpensesModule();
        modules::cash::registerCashModule();
        seed::seedDemo(*db);
    }
    // The result of the parse is dereferenced at once, so the text handed in has to be a
    // well-formed amount.
    static Variant money(const char* typed) { return Variant(*Currency::parse(QString::fromLatin1(typed))); }
    // Gives the budget as one text, for example "REA | Active | 8500 | 1200 | 7300": approval
    // state, open state, total with adjustments, claims and what remains. The casts to INTEGER
    // drop cents, so the tests use whole amounts.
    QString figures(const QString& no)
    {
        return rows(QStringLiteral("SELECT BlProcStateNo, BlActStateNo, CAST(TrueBudgetTatalSum AS INTEGER), CAST(ExpenseSum AS INTEGER), "
                                   "CAST(RemainSum AS INTEGER) FROM VCA002 WHERE BlNo = '%1'")
                        .arg(no))
            .join(u',');
    }
};

TEST_P(BudgetClerkFlowTest, TheClerkEntersApprovesAdjustsAndClosesHisDepartmentsBudget)
{
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    auto form = opened<TTCA002Form>("TCA002");
    ASSERT_TRUE(form);
    ASSERT_TRUE(his(*form, "actAppend"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    type(*form, "BudgetName", QStringLiteral("综合部2027年二季度预算"));
    type(*form, "BudgetKindNo", QStringLiteral("01"));
    type(*form, "DeptNo", QStringLiteral("030101"));
    type(*form, "BudgetWorkoutManNo", dm->LoginInfo.HandlerNo.trimmed());
    // Quarter 2 of 2027 runs from 2027-04-01 to 2027-06-30. The two lines entered next, 5000 and
    // 3000, make the 8000 that the view shows after saving.
    form->ApplyPeriod(BudgetPeriod::Quarter, 2027, 2);
    for (const auto& [subject, sum] : {std::pair{"FY0101", "5000"}, {"FY0102", "3000"}}) {
        form->datasetDetail.Append();
        type(form->datasetDetail, "BudgetSubjectNo", QString::fromLatin1(subject));
        type(form->datasetDetail, "BudgetSum", money(sum));
        type(form->datasetDetail, "AdjSum", money("0"));
        form->datasetDetail.Post();
    }
    if (form->InputDialog()) form->InputDialog()->ContinueBox->setChecked(false);
    ASSERT_EQ(post(*form), QString());
    // The number is given on saving, so the budget is found again by its name; everything that
    // follows refers to it by this number.
    const QString budget = text(QStringLiteral("SELECT BlNo FROM TCA002 WHERE BudgetName = '综合部2027年二季度预算'"));
    ASSERT_FALSE(budget.isEmpty());
    EXPECT_EQ(figures(budget), QStringLiteral("STA | Active | 8000 | 0 | 8000"));

    // 审批 puts it in force.
    form->Query(QStringLiteral("1=1"));
    // The action works on the current row of the list. The list is queried anew and the cursor put
    // on the budget before each step, since saving or changing a state leaves no promise about
    // where it stands.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(budget)));
    ASSERT_TRUE(his(*form, "actBudgetExamine"));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actBudgetExamine"))->Execute();
    // Approval moves the first state from STA to REA and leaves the money and the open state
    // untouched.
    EXPECT_EQ(figures(budget), QStringLiteral("REA | Active | 8000 | 0 | 8000")) << form->LastStateMessage.toStdString();

    // 预算调整: 500 more for travel, in force as it is saved.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(budget)));
    TTCA010Form* adjustment = form->AdjustBudget();
    ASSERT_NE(adjustment, nullptr) << lastBox().toStdString();
    // The adjustment was started with a line for each subject of the budget, so the travel line is
    // looked up and not appended.
    ASSERT_TRUE(adjustment->datasetDetail.Locate(QStringLiteral("PayOutChargeSubjectNo"), Variant(QStringLiteral("FY0102"))));
    type(adjustment->datasetDetail, "AdjSum", money("500"));
    adjustment->datasetDetail.Post();
    if (adjustment->InputDialog()) adjustment->InputDialog()->ContinueBox->setChecked(false);
    ASSERT_EQ(post(*adjustment), QString());
    // 8000 + 500 = 8500 as soon as the adjustment is saved; no approval step stands between.
    EXPECT_EQ(figures(budget), QStringLiteral("REA | Active | 8500 | 0 | 8500"));

    // A claim in force charged to it shows on its claims page and in what it has left.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, SquareManTypeNo, "
                          "SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo) VALUES ('BX9', 'BX9', '030101', '%1', '%2', 'TCA002', 'FY0102', "
                          "'YG', '%1', 1200, 'REA', 'Active')")
               .arg(dm->LoginInfo.HandlerNo.trimmed(), budget));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(budget)));
    TTCA002_TCA004DetailForm* claims = form->Claims();
    ASSERT_NE(claims, nullptr);
    EXPECT_EQ(claims->datasetResult.RecordCount(), 1);
    // The claim of 1200 was written straight to the table as approved and active, so it counts at
    // once: 8500 - 1200 = 7300.
    EXPECT_EQ(figures(budget), QStringLiteral("REA | Active | 8500 | 1200 | 7300"));

    // 关闭: the budget takes no more claims.
    ASSERT_TRUE(his(*form, "ActDyPauseBill"));
    // Closing is given two answers where the approval above was given one.
    boxes.answers = {IDOK, IDOK};
    form->Action(QStringLiteral("ActDyPauseBill"))->Execute();
    // Closing changes Active to Pause and nothing else: the budget stays approved and keeps its
    // total, its claim and its remainder.
    EXPECT_EQ(figures(budget), QStringLiteral("REA | Pause | 8500 | 1200 | 7300")) << form->LastStateMessage.toStdString();
}

// The demo's yearly budget opens in the split window with its months marked:
// January used by a claim, February closed and not to be typed in.
TEST_P(BudgetClerkFlowTest, TheSplitWindowOfTheDemoYearMarksItsUsedAndClosedMonths)
{
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, SquareManTypeNo, "
                          "SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo) VALUES ('BX8', 'BX8', '030101', '0022', 'YS2701010002', 'TCA002', "
                          "'FY0101', 'YG', '0022', 300, 'REA', 'Active')"));
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    auto form = opened<TTCA002Form>("TCA002");
    ASSERT_TRUE(form);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("YS2701010001"))));
    bool opened = false;
    // Takes the place of the window's modal run. The flag set inside is checked at the end,
    // because a window that never opened would otherwise let every expectation in here pass
    // unseen.
    form->runSplitWindow = [&](TTCA002SplitForm& w) {
        opened = true;
        const QDate jan(2027, 1, 1), feb(2027, 2, 1);
        EXPECT_EQ(w.Months().size(), 12u);
        EXPECT_TRUE(w.IsUsed(jan));
        EXPECT_FALSE(w.IsClosed(jan));
        EXPECT_TRUE(w.IsClosed(feb));
        // Twelve months belong to the year, but the grid begins with only the two that already
        // have budgets of their own.
        EXPECT_EQ(w.VisibleMonthCount(), 2) << "the split months show";
        // The months start at column 2, so column 2 is January and column 3 is February.
        EXPECT_FALSE(w.Grid()->item(0, 3)->flags() & Qt::ItemIsEditable) << "a closed month is not typed in";
        EXPECT_EQ(w.Grid()->item(0, 2)->text(), QStringLiteral("1000"));
        EXPECT_EQ(w.Head()->text(), QStringLiteral("预算种类:费用预算    父预算单号:YS2701010001    预算部门:%1    预算类型:年度")
                                        .arg(text(QStringLiteral("SELECT DeptNm FROM TAF066 WHERE DeptNo = '030101'"))));
        saveScreenshot(&w, QStringLiteral("expense-budget-split-demo"));
        return 0;
    };
    ASSERT_TRUE(his(*form, "ActSplitBudget"));
    form->Action(QStringLiteral("ActSplitBudget"))->Execute();
    EXPECT_TRUE(opened) << lastBox().toStdString();
}

ORVIA_BOTH_BACKENDS(BudgetClerkFlowTest);

} // namespace
