// The demo's claims clerk finishes his flow through the claim window with his
// own rights, over the demo rows only: he enters a claim of his department
// against its budget with two receipts, shares it between himself and a
// colleague and submits it; the budget line does not carry it, so it waits,
// and he cannot approve it himself. The chief accountant approves it over the
// budget, and the company owes the clerk the claim in the current accounts.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/claims/TTCA004seleform.h"
#include "platform/core/Currency.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

#include <tuple>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class ClaimsClerkFlowTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        seed::seedDemo(*db);
    }
    QString stateOf(const QString& no)
    {
        return rows(QStringLiteral("SELECT BlProcStateNo, COALESCE(ExpenseContlNo, 0), COALESCE(BudgetTransactExamineMan, '-') FROM TCA004 "
                                   "WHERE ChargeExpenseNo = '%1'")
                        .arg(no))
            .join(u',');
    }
    static void line(TDataSet& rows, std::initializer_list<std::pair<const char*, Variant>> values)
    {
        rows.Append();
        for (const auto& [field, value] : values) type(rows, field, value);
        rows.Post();
    }
    static Variant money(const char* typed) { return Variant(*Currency::parse(QString::fromLatin1(typed))); }
};

TEST_P(ClaimsClerkFlowTest, TheClerkClaimsOverTheBudgetTheChiefAccountantApprovesAndTheCompanyOwesHim)
{
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    const QString clerk = dm->LoginInfo.HandlerNo.trimmed();
    auto claims = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(claims);
    ASSERT_TRUE(his(*claims, "actAppend"));
    for (const char* manager : {"ActOverBudget_2", "ActBudgetCut", "actOutExpense_2", "ActCollocate"})
        EXPECT_FALSE(claims->Action(QString::fromLatin1(manager))->isVisible()) << manager;
    ASSERT_TRUE(claims->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    // He claims for himself, in his department.
    EXPECT_EQ(claims->datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString(), clerk);
    EXPECT_EQ(claims->datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString(), QStringLiteral("030101"));
    type(*claims, "ComNo", QStringLiteral("01"));
    // 选择预算: the office supplies under the office line of his department's budget.
    claims->runBudgetPicker = [](TTCA004seleform& picker) {
        for (picker.Lines.First(); !picker.Lines.Eof(); picker.Lines.Next())
            if (picker.Lines.FieldByName(QStringLiteral("ChildSubjectNo")).AsString() == u"FY010101" &&
                picker.Lines.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString() == u"FY0101")
                break;
        EXPECT_FALSE(picker.Lines.Eof()) << "the office line is offered";
        picker.ActionOK->trigger();
        return picker.ModalResult();
    };
    claims->Action(QStringLiteral("ActSelectBudget"))->Execute();
    EXPECT_EQ(claims->datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString(), QStringLiteral("FY010101"));
    const QString budget = claims->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString();
    ASSERT_FALSE(budget.isEmpty()) << lastBox().toStdString();
    // The subject brings a line for each of its bill types; he fills in two of them.
    EXPECT_EQ(claims->datasetDetail.RecordCount(), 2);
    for (const auto& [billType, pages, sum] : {std::tuple{"01", 1, "800"}, {"02", 2, "400.50"}}) {
        ASSERT_TRUE(claims->datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QString::fromLatin1(billType))));
        type(claims->datasetDetail, "Pages", Variant(pages));
        type(claims->datasetDetail, "Sum1", money(sum));
        claims->datasetDetail.Post();
    }
    EXPECT_EQ(claims->datasetMaster.FieldByName(QStringLiteral("ExpenseSum")).AsCurrency(), *Currency::parse(QStringLiteral("1200.50")));
    // The whole claim is first his own share; he keeps 700.50 of it and a colleague takes the rest.
    ASSERT_EQ(claims->datasetDetail2.RecordCount(), 1);
    EXPECT_EQ(claims->datasetDetail2.FieldByName(QStringLiteral("EmpNo")).AsString(), clerk);
    type(claims->datasetDetail2, "ApportSum", money("700.50"));
    claims->datasetDetail2.Post();
    claims->datasetDetail2.Append();
    EXPECT_EQ(claims->datasetDetail2.FieldByName(QStringLiteral("ApportSum")).AsCurrency(), Currency::fromInt(500));
    type(claims->datasetDetail2, "EmpNo", QStringLiteral("0003"));
    claims->datasetDetail2.Post();
    type(*claims, "Memo", QStringLiteral("购买打印机耗材"));
    ASSERT_TRUE(claims->RefCheck()->isChecked()) << "a new claim is saved as submitted";
    ASSERT_EQ(post(*claims), QString());
    const QString no = text(QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 WHERE Memo = '购买打印机耗材'"));
    ASSERT_TRUE(no.startsWith(QStringLiteral("BX"))) << no.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT EmpNo, CAST(ApportSum * 100 AS INTEGER) FROM TCA006 WHERE ChargeExpenseNo = '%1' ORDER BY RowNo").arg(no))
                  .join(u','),
              clerk + QStringLiteral(" | 70050,0003 | 50000"));
    // The office line holds 1000: the claim waits for a budget decision, out of the current accounts.
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)), 0);
    // "待审报销" on the list's foot bar: his claims waiting, this one among them; not among those he has still to submit.
    const auto pending = [&](const char* action) {
        auto* button = claims->findChild<QToolButton*>(QString::fromLatin1(action) + QStringLiteral("Button"));
        if (button) button->click();
        return button != nullptr;
    };
    ASSERT_TRUE(pending("ActWatiSP"));
    EXPECT_TRUE(claims->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    ASSERT_TRUE(pending("ActWaitTJ"));
    EXPECT_FALSE(claims->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    claims.reset();

    logInAs(seed::seeded::ChiefAccountantLoginId);
    const QString chief = dm->LoginInfo.HandlerNo.trimmed();
    auto approvals = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(approvals);
    EXPECT_FALSE(his(*approvals, "actAppend")) << "he approves, he does not enter";
    // He finds it by its number in the query.
    approvals->QChargeExpenseNo()->setText(no);
    approvals->Query(QString());
    EXPECT_EQ(approvals->datasetResult.RecordCount(), 1);
    approvals->QChargeExpenseNo()->clear();
    approvals->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(approvals->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    ASSERT_TRUE(his(*approvals, "ActOverBudget_2"));
    // The over-budget pair's place on the bar shows the approval, which he clicks.
    auto* overBudget = approvals->findChild<QStackedWidget*>(QStringLiteral("PanOverBudget"));
    ASSERT_NE(overBudget, nullptr);
    ASSERT_EQ(overBudget->currentWidget()->objectName(), QStringLiteral("BtOverBudget"));
    boxes.answers = {IDOK};
    static_cast<QToolButton*>(overBudget->currentWidget())->click();
    EXPECT_EQ(approvals->LastProcessMessage, QStringLiteral("操作成功！"));
    EXPECT_EQ(stateOf(no), QStringLiteral("REA | 4 | ") + chief);
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManTypeNo, SquareManNo, Orientation, CAST(Sum * 100 AS INTEGER) FROM TCC010 "
                                  "WHERE BlKindNo = 'TCA004' AND BlNo = '%1'")
                       .arg(no))
                  .join(u','),
              QStringLiteral("YG | ") + clerk + QStringLiteral(" | -1 | 120050"));
    ASSERT_TRUE(approvals->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    EXPECT_EQ(approvals->datasetResult.FieldByName(QStringLiteral("PayOutStateNm")).AsString(), QStringLiteral("未付"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ClaimsClerkFlowTest);
