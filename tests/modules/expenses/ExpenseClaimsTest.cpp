// Expense claims as a user enters them: the receipts make the claimed
// amount, the save writes the claim with its shares and hands it to the
// server's claim process, which holds it for a budget that does not carry
// it or puts it in force and into the current accounts. The process actions
// are the operator's only while he holds them, whichever way they are asked.
#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/FormRoutines.h"
#include "modules/current/CurrentModule.h"
#include "modules/current/query/TTCC010_5Form.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/claims/TClaimAdjustDialog.h"
#include "modules/expenses/claims/TTCA004_BillDetailForm.h"
#include "modules/expenses/claims/TTCA004_TCA027QueryForm.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/claims/TClaimControlDialog.h"
#include "modules/expenses/claims/TClaimQueryPanel.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/travel/TTCA024Form.h"
#include "modules/expenses/claims/TTCA004MyBillQueryFrm.h"
#include "modules/expenses/claims/TTCA004seleform.h"
#include "modules/expenses/claims/TTCA004Rule.h"
#include "modules/expenses/settings/TTAC026_1Form.h"
#include "modules/expenses/travel/TTCA005Form.h"
#include "platform/core/Currency.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "platform/ui/Edits.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/Screenshot.h"
#include "tests/support/LogIn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDate>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <functional>
#include <thread>
#include <tuple>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class ExpenseClaimsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'ZH9', '综合九部', '/D9/', '/综合九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1), "
                              "('E8', 'LS8', '李八', 1), ('E7', 'LS7', '李七', 1)"));
        // Office supplies lie under office costs, under the management costs.
        direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, ParentNo, Nopath, PayoutType, "
                              "BudgetContlMark, StopUseState) VALUES ('F1', '01', '管理费用', NULL, '/F1/', 'FYZC', 1, 1), "
                              "('F11', '0101', '办公费', 'F1', '/F1/F11/', 'FYZC', 1, 1), "
                              "('F111', '010101', '办公用品', 'F11', '/F1/F11/F111/', 'FYZC', 1, 1), "
                              "('F2', '02', '招待费', NULL, '/F2/', 'FYZC', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAC004 (BillTypeNo, BillTypeCode, BillTypeName, StopUseState) VALUES ('01', '01', '增值税发票', 1), "
                              "('02', '02', '普通发票', 1)"));
        // A budget of 1000 for the management costs and, deeper, 100 for office costs with a 20 adjustment in force.
        direct(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, ComNo, DeptNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('YS1', 'TCA002', '九部预算', 'C9', 'D9', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES "
                              "('YS1', 1, 1, 'F1', 1000, 0), ('YS1', 2, 2, 'F11', 100, 0)"));
        direct(QStringLiteral("INSERT INTO TCA010 (BlNo, BlKindNo, BlProcStateNo) VALUES ('TZ1', 'TCA010', 'REA'), ('TZ2', 'TCA010', 'STA')"));
        direct(QStringLiteral("INSERT INTO TCA011 (BlNo, ShiftToBN, PayOutChargeSubjectNo, AdjSum) VALUES ('TZ1', 'YS1', 'F11', 20), "
                              "('TZ2', 'YS1', 'F11', 500)"));
        // 30 of it spent by a claim in force; one not submitted does not count.
        direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                              "SquareManTypeNo, SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo) VALUES "
                              "('BX01', 'BX01', 'C9', 'D9', 'E8', 'YS1', 'TCA002', 'F111', 'YG', 'E8', 30, 'REA', 'Active'), "
                              "('BX02', 'BX02', 'C9', 'D9', 'E8', 'YS1', 'TCA002', 'F111', 'YG', 'E8', 500, 'MAK', 'Active')"));
    }
    void TearDown() override
    {
        if (dm && dm->LoginInfo.LoginID != 1) {
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        ModuleFormsTest::TearDown();
    }
    void switches(bool budget, const char* style, bool apportion = false)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('40', '84')"));
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('40', '报销预算控制', %1), ('84', '费用分摊', %2)")
                   .arg(budget ? 1 : 0)
                   .arg(apportion ? 1 : 0));
        direct(QStringLiteral("UPDATE TAS007 SET CfgText = '%1' WHERE CfgNo = 'TCA004_YS'").arg(QLatin1String(style)));
    }
    // A new claim of employee E9 of D9 in C9 on the subject, paid to him.
    static void start(TTCA004Form& form, const char* subject)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form.GetFormState(), FormStates::Append);
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"SquareManTypeNo", "YG"}, {"SquareManNo", "E9"},
                                   {"BudgetSubjectNo", subject}})
            type(form, f, QString::fromLatin1(v));
    }
    // Such a claim of 100 with 6 of input tax, for an asset or not.
    static void startTaxed(TTCA004Form& form, bool asset)
    {
        start(form, "F2");
        type(form, "ExpenseSum", Variant(Currency::fromScaled(1000000)));
        type(form, "StockTax", Variant(Currency::fromScaled(60000)));
        type(form, "PayoutType", Variant(asset));
    }
    // A new claim of employee E9 on the subject, its receipts typed line by line; saved as submitted or not.
    QString claim(TTCA004Form& form, const char* subject, std::initializer_list<const char*> receipts, bool submit,
                  const char* budget = nullptr, const char* tax = "0", const char* screenshot = nullptr)
    {
        start(form, subject);
        if (budget) {
            type(form, "BudgetBlNo", QString::fromLatin1(budget));
            type(form, "ShiftToBlKindNo", QStringLiteral("TCA002"));
        }
        const char* type_ = "01";
        for (const char* sum : receipts) {
            form.datasetDetail.Append();
            type(form.datasetDetail, "BillTypeNo", QString::fromLatin1(type_));
            type(form.datasetDetail, "Pages", Variant(1));
            type(form.datasetDetail, "Sum1", Variant(*Currency::parse(QString::fromLatin1(sum))));
            form.datasetDetail.Post();
            type_ = "02";
        }
        type(form, "StockTax", Variant(*Currency::parse(QString::fromLatin1(tax))));
        form.RefCheck()->setChecked(submit);
        if (screenshot) saveScreenshot(form.InputDialog() ? static_cast<QWidget*>(form.InputDialog()) : &form, QString::fromLatin1(screenshot));
        return post(form);
    }
    // The claim form as the menu makes it for the ordinary operator, holding these operations on the claims.
    std::unique_ptr<TTCA004Form> operatorForm(std::initializer_list<const char*> handles)
    {
        for (const char* handle : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '%1' FROM TAS030 WHERE BlKindNo = 'TCA004'")
                       .arg(QLatin1String(handle)));
        EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        dm->LoginInfo.HandlerNo = QStringLiteral("0002");
        std::unique_ptr<TTCA004Form> form(qobject_cast<TTCA004Form*>(CreateObjectForm(&TTCA004Form::staticMetaObject, QStringLiteral("TCA004"), ShowHidden)));
        if (!form) return form;
        form->resize(1000, 700);
        form->show();
        return form;
    }
    // A claim of 10 saved as made and one of 20 saved as submitted (in force: nothing holds it).
    std::pair<QString, QString> madeAndSubmitted(TTCA004Form& form)
    {
        if (claim(form, "F2", {"10"}, false) != QString()) return {};
        const QString made = newest();
        if (claim(form, "F2", {"20"}, true) != QString()) return {};
        return {made, newest()};
    }
    QString newest() { return text(QStringLiteral("SELECT MAX(ChargeExpenseNo) FROM TCA004 WHERE ChargeExpenseNo LIKE 'BX2%'")); }
    QString stateOf(const QString& no)
    {
        return rows(QStringLiteral("SELECT BlProcStateNo, COALESCE(ExpenseContlNo, 0), COALESCE(BudgetTransactExamineMan, '-') FROM TCA004 "
                                   "WHERE ChargeExpenseNo = '%1'")
                        .arg(no))
            .join(u',');
    }
    // Runs a process action on the listed claim, as the user picks it in the list.
    QString act(TTCA004Form& form, const QString& no, const char* action)
    {
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
        boxes.answers = {IDOK};
        form.Action(QString::fromLatin1(action))->Execute();
        return form.LastProcessMessage;
    }
};

TEST_P(ExpenseClaimsTest, AClaimsReceiptsMakeItsAmountItIsSavedAsMadeThenSubmittedIntoTheCurrentAccountsAndWithdrawn)
{
    switches(false, "1");
    auto form = make<TTCA004Form>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("支出报销"));
    EXPECT_EQ(claim(*form, "F2", {"80", "20"}, false, nullptr, "6", "expense-claim-input"), QString());
    const QString no = newest();
    ASSERT_TRUE(no.startsWith(QStringLiteral("BX"))) << no.toStdString();
    // 100 claimed, 94 without the tax; saved without submission it is only made, and shared to its own employee.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo, CAST(ExpenseSum AS INTEGER), CAST(BillSum AS INTEGER), CAST(UnTxSum AS INTEGER), BlProcStateNo "
                                  "FROM TCA004 WHERE ChargeExpenseNo = '%1'")
                       .arg(no))
                  .join(u','),
              no + QStringLiteral(" | 100 | 100 | 94 | MAK"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DeptNo, EmpNo, CAST(ApportScale AS INTEGER), CAST(ApportSum AS INTEGER) FROM TCA006 "
                                  "WHERE ChargeExpenseNo = '%1'").arg(no)).join(u','),
              QStringLiteral("D9 | E9 | 100 | 94"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA005 WHERE ChargeExpenseNo = '%1'").arg(no)), 2);
    // Amounts are kept to the cent as typed.
    ASSERT_EQ(claim(*form, "F2", {"12.345"}, false), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(ExpenseSum * 100 AS INTEGER), CAST(L.Sum1 * 100 AS INTEGER) FROM TCA004 M INNER JOIN TCA005 L "
                                  "ON L.ChargeExpenseNo = M.ChargeExpenseNo WHERE M.ChargeExpenseNo = '%1'").arg(newest())).join(u','),
              QStringLiteral("1235 | 1235"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)), 0);

    // Submitted from the list: nothing holds it, so it is in force and the company owes its employee 100.
    EXPECT_EQ(act(*form, no, "actRefer"), QStringLiteral("操作成功！"));
    EXPECT_EQ(stateOf(no), QStringLiteral("REA | 0 | -"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManTypeNo, SquareManNo, Orientation, CAST(Sum AS INTEGER) FROM TCC010 "
                                  "WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)).join(u','),
              QStringLiteral("YG | E9 | -1 | 100"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("PayOutStateNm")).AsString(), QStringLiteral("未付"));
    // In force it is no longer changed through the form.
    EXPECT_TRUE(editRow(*form, "ChargeExpenseNo", no.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("当前记录不允许修改！")));

    // Withdrawn, it is made again and owes nothing; paid, it could not have been.
    EXPECT_EQ(act(*form, no, "actCancelRefer"), QStringLiteral("操作成功！"));
    EXPECT_EQ(stateOf(no), QStringLiteral("MAK | 0 | -"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)), 0);
    act(*form, no, "actRefer");
    direct(QStringLiteral("UPDATE TCC010 SET PayBN = 'FK1' WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("PayOutStateNm")).AsString(), QStringLiteral("已付"));
    EXPECT_FALSE(form->Action(QStringLiteral("actCancelRefer"))->isEnabled());
    try {
        form->ClaimRule()->RunClaim(ClaimOperations::Withdraw, no);
        ADD_FAILURE() << "a paid claim was withdrawn";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("该单据已付款"))) << e.message().toStdString();
    }
    EXPECT_EQ(stateOf(no), QStringLiteral("REA | 0 | -"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)), 1);
}

// The deepest line of the budget at or above the claim's subject decides: office costs, 100 with the
// adjustment in force of 20, less the 30 spent, carry 90 more; the management costs' 1000 does not help.
TEST_P(ExpenseClaimsTest, TheDeepestBudgetLineDecidesAClaimAtItsBalancePassesAndACentMoreIsRefusedOrHeldByTheStyle)
{
    const struct {
        const char* style;
        const char* subject;
        const char* amount;
        const char* budget;
        const char* refusal; // empty: saved
        const char* stored;  // "state | budget code | processed by"
    } cases[] = {
        {"0", "F111", "90", "YS1", "", "REA | 2 | -"},
        {"0", "F111", "90.01", "YS1", "报销金额已超过预算金额,不能保存数据！\r预算不够,预算处理不通过!", ""},
        {"0", "F11", "90.01", "YS1", "报销金额已超过预算金额,不能保存数据！\r预算不够,预算处理不通过!", ""},
        {"1", "F111", "90.01", "YS1", "", "UBD | 0 | -"},
        // A subject the budget has no line for is held too; one without control needs no budget.
        {"1", "F2", "5", "YS1", "", "UBD | 0 | -"},
        {"0", "F2", "5000", nullptr, "", "REA | 0 | -"},
        {"0", "F111", "5", nullptr, "无关联预算单,预算科目受控,预算处理不通过!", ""},
    };
    auto form = make<TTCA004Form>(1000, 700);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.subject + " " + c.amount);
        switches(true, c.style);
        const QString before = newest();
        const QString answer = claim(*form, c.subject, {c.amount}, true, c.budget);
        if (*c.refusal) {
            EXPECT_TRUE(answer.contains(QString::fromUtf8(c.refusal))) << answer.toStdString();
            EXPECT_EQ(newest(), before) << "nothing of a refused save stays";
            continue;
        }
        EXPECT_EQ(answer, QString());
        const QString no = newest();
        EXPECT_EQ(stateOf(no), QString::fromLatin1(c.stored));
        // A claim in force spends the budget: take it back for the next case.
        direct(QStringLiteral("DELETE FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no));
        direct(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'MAK' WHERE ChargeExpenseNo = '%1'").arg(no));
    }
}

// Two claims submitted at once on one budget line that carries only one of them: the second waits for
// the first and is refused, so the line is never overrun.
TEST_P(ExpenseClaimsTest, TwoClaimsSubmittedAtOnceCannotBothTakeTheLastOfABudgetLine)
{
    switches(true, "0");
    auto form = make<TTCA004Form>(1000, 700);
    QStringList made;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(claim(*form, "F111", {"60"}, false, "YS1"), QString());
        made << newest();
    }
    auto first = open(Path::Remote), second = open(Path::Remote);
    QStringList results(2);
    const auto submit = [&](TADOConnection& conn, const QString& no) -> QString {
        try {
            bills::callProcedure(conn, QStringLiteral("ProcessClaim;1"),
                                 {{QStringLiteral("@Operation"), Variant(ClaimOperations::Submit)}, {QStringLiteral("@ClaimNo"), Variant(no)},
                                  {QStringLiteral("@FromSave"), Variant(0)}});
            return {};
        } catch (const Exception& e) {
            return e.message();
        }
    };
    std::thread a([&] { results[0] = submit(*first, made[0]); });
    std::thread b([&] { results[1] = submit(*second, made[1]); });
    a.join();
    b.join();
    results.sort();
    EXPECT_EQ(results[0], QString());
    EXPECT_TRUE(results[1].contains(QStringLiteral("报销金额已超过预算金额,不能提交！"))) << results[1].toStdString();
    QStringList states{stateOf(made[0]), stateOf(made[1])};
    states.sort();
    EXPECT_EQ(states, (QStringList{QStringLiteral("MAK | 0 | -"), QStringLiteral("REA | 2 | -")}));
}

// A claim held over budget goes on by budget processing once the budget carries it, or by the
// over-budget approval, which records who gave it; each is the holder's of its operation only.
TEST_P(ExpenseClaimsTest, AClaimHeldOverBudgetGoesOnThroughTheApprovalOnlyForTheOperatorHoldingIt)
{
    switches(true, "1");
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F111", {"150"}, true, "YS1"), QString());
    const QString no = newest();
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    // Budget processing checks again: still short, it stays.
    EXPECT_TRUE(act(*form, no, "ActBudgetCut").contains(QStringLiteral("预算不够"))) << form->LastProcessMessage.toStdString();
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));

    // The operator may see and submit claims, not approve them over budget: not through the action,
    // nor by calling the process himself, nor by writing the claim's code.
    {
        auto mine = operatorForm({"104", "201", "203", "290"});
        ASSERT_NE(mine, nullptr);
        mine->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(mine->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
        EXPECT_FALSE(mine->Action(QStringLiteral("ActOverBudget_2"))->isVisible());
        mine->Action(QStringLiteral("ActOverBudget_2"))->Execute();
        EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("ProcessClaim;1"),
                                          {{QStringLiteral("@Operation"), Variant(ClaimOperations::OverBudget)},
                                           {QStringLiteral("@ClaimNo"), Variant(no)}, {QStringLiteral("@FromSave"), Variant(0)}}),
                     Exception);
    }
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '3715' FROM TAS030 WHERE BlKindNo = 'TCA004'"));
    {
        auto mine = operatorForm({});
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(act(*mine, no, "ActOverBudget_2"), QStringLiteral("操作成功！"));
    }
    EXPECT_EQ(stateOf(no), QStringLiteral("REA | 4 | 0002"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;
    // The approval taken back, the claim waits again, out of the current accounts.
    EXPECT_FALSE(act(*form, no, "ActCancelOverBudget_2").isEmpty());
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)), 0);
}

// Where a claim stands in its process is the process's to write: an operator who may change his claim
// changes its remark, not its state, code, mark or who approved it, by statement or by saving it.
TEST_P(ExpenseClaimsTest, AnOperatorChangingHisClaimCannotWriteWhereItStandsInItsProcess)
{
    switches(true, "1");
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F111", {"150"}, true, "YS1"), QString());
    const QString no = newest();
    ASSERT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    auto mine = operatorForm({"104", "201", "203", "290"});
    ASSERT_NE(mine, nullptr);
    const auto inOperation = [&](const QString& sql) {
        try {
            TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TCA004"), 203, {no}, QStringLiteral("ChargeExpenseNo")));
            bills::execute(dm->DBConn, sql, {});
            scope.commit();
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    const char* crafted[] = {
        "UPDATE TCA004 SET BlProcStateNo = 'REA' WHERE ChargeExpenseNo = '%1'",
        "UPDATE TCA004 SET ExpenseContlNo = 4 WHERE ChargeExpenseNo = '%1'",
        "UPDATE TCA004 SET Memo = '改', BudgetTransactExamineMan = '0002' WHERE ChargeExpenseNo = '%1'",
        "UPDATE TCA004 SET OverStandardExamineMark = 2, OverStandardExamineTime = NULL WHERE ChargeExpenseNo = '%1'",
    };
    for (const char* sql : crafted) {
        SCOPED_TRACE(sql);
        const QString refusal = inOperation(QString::fromUtf8(sql).arg(no));
        EXPECT_TRUE(refusal.contains(QStringLiteral("不允许直接修改表"))) << refusal.toStdString();
    }
    EXPECT_EQ(inOperation(QStringLiteral("UPDATE TCA004 SET Memo = '改' WHERE ChargeExpenseNo = '%1'").arg(no)), QString());
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    // His form saves the claim again as made; the process, not the form, moved it.
    mine->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*mine, "ChargeExpenseNo", no.toLatin1().constData()));
    type(*mine, "Memo", QStringLiteral("再改"));
    mine->RefCheck()->setChecked(false);
    EXPECT_EQ(post(*mine), QString());
    EXPECT_EQ(stateOf(no), QStringLiteral("MAK | 0 | -"));
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)), QStringLiteral("再改"));
}

// A claim is changed or deleted only as far as its process allows, and the user is told why not in the
// operation's words: approved over its standard, handled by its budget, paid, or in approval.
TEST_P(ExpenseClaimsTest, AClaimIsChangedOrDeletedOnlyAsItsProcessAllowsAndTheUserIsToldWhy)
{
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                          "SquareManTypeNo, SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo, ExpenseContlNo, OverStandardExamineMark) VALUES "
                          "('G1', 'G1', 'C9', 'D9', 'E9', 'YS1', 'TCA002', 'F111', 'YG', 'E9', 10, 'UBD', 'Active', 0, 2), "
                          "('G2', 'G2', 'C9', 'D9', 'E9', 'YS1', 'TCA002', 'F111', 'YG', 'E9', 10, 'STA', 'Active', 4, 0), "
                          "('G3', 'G3', 'C9', 'D9', 'E9', NULL, NULL, 'F111', 'YG', 'E9', 10, 'STA', 'Active', 2, 0), "
                          "('G4', 'G4', 'C9', 'D9', 'E9', NULL, NULL, 'F2', 'YG', 'E9', 10, 'REA', 'Active', 0, 0), "
                          "('G5', 'G5', 'C9', 'D9', 'E9', NULL, NULL, 'F2', 'YG', 'E9', 10, 'INS', 'Active', 0, 0), "
                          "('G6', 'G6', 'C9', 'D9', 'E9', NULL, NULL, 'F2', 'YG', 'E9', 10, 'UBD', 'Active', 0, 0), "
                          "('G7', 'G7', 'C9', 'D9', 'E9', NULL, NULL, 'F2', 'YG', 'E9', 10, 'STA', 'Active', 0, 0)"));
    // G7's steps, left from an approval once started: the first answered, the second in turn.
    direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, AlreadyExamineMark) VALUES "
                          "(9701, -1, 'TCA004', 'G7', '236', 1001, 0, 1), (9702, -1, 'TCA004', 'G7', '223', 1002, 1, 0)"));
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, NoVerifySum, PayBN) VALUES "
                          "('TCA004', 'G4', 'C9', 'YG', 'E9', -1, 10, 0, 'FK9')"));
    auto form = make<TTCA004Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    const struct Case {
        const char* claim;
        const char* action;
        const char* told; // empty: the change starts
    } cases[] = {
        {"G1", "actEdit", "当前单据已超标审批,不能修改！"},
        {"G2", "actEdit", "当前单据已预算处理,不能修改！"},
        {"G3", "actDelete", "当前单据已预算处理,不能删除！"},
        {"G4", "actEdit", "已付款不能修改！"},
        {"G5", "actDelete", "审批中，不能删除！"},
        {"G6", "actEdit", ""},
        {"G7", "actEdit", "审批中，不能修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claim);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(QString::fromLatin1(c.claim))));
        boxes.requests.clear();
        boxes.answers = {IDOK, IDNO};
        form->Action(QString::fromLatin1(c.action))->Execute();
        QStringList shown;
        for (const auto& request : boxes.requests) shown << request.text;
        if (*c.told) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.told))) << shown.join(u'|').toStdString();
            EXPECT_EQ(form->GetFormState(), FormStates::Browse);
        } else {
            EXPECT_EQ(form->GetFormState(), FormStates::Edit) << shown.join(u'|').toStdString();
            boxes.answers = {IDOK, IDYES};
            form->Action(QStringLiteral("actCancel"))->Execute();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA004 WHERE ChargeExpenseNo LIKE 'G%'")), 7);
}

// With claimable subjects per employee in use, an operator's subject box offers only his own; with none it
// says so, and he sets them from the claim in their window when he holds the subjects' settings.
TEST_P(ExpenseClaimsTest, AnOperatorClaimsOnlyHisClaimableSubjectsAndSetsThemFromTheClaim)
{
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '77'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('77', '可报科目', 1)"));
    direct(QStringLiteral("INSERT INTO TAC026 (EmpNo, ChargeSubjectNo) VALUES ('0002', 'F2'), ('E9', 'F111')"));
    const auto offered = [](TTCA004Form& form) {
        auto* box = qobject_cast<TvqDBLookUpComboBox2*>(form.MasterControl(QStringLiteral("BudgetSubjectNo")));
        if (!box) return QStringLiteral("(no box)");
        box->EnsureItems();
        return box->Items().join(u'|');
    };
    {
        auto mine = operatorForm({"104", "201", "203"});
        ASSERT_NE(mine, nullptr);
        // Without the subjects' settings he may not set them.
        EXPECT_FALSE(mine->Action(QStringLiteral("ActSetSubject"))->isVisible());
        ASSERT_TRUE(mine->Action(QStringLiteral("actAppend"))->Execute());
        const QString items = offered(*mine);
        EXPECT_TRUE(items.contains(QStringLiteral("招待费"))) << items.toStdString();
        EXPECT_FALSE(items.contains(QStringLiteral("办公用品"))) << items.toStdString();
        boxes.answers = {IDOK, IDYES};
        mine->Action(QStringLiteral("actCancel"))->Execute();
    }
    direct(QStringLiteral("DELETE FROM TAC026 WHERE EmpNo = '0002'"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2118, '101')"));
    auto mine = operatorForm({});
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->Action(QStringLiteral("ActSetSubject"))->isVisible());
    ASSERT_TRUE(mine->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(offered(*mine), QString());
    auto* box = qobject_cast<TvqDBLookUpComboBox2*>(mine->MasterControl(QStringLiteral("BudgetSubjectNo")));
    ASSERT_NE(box, nullptr);
    boxes.requests.clear();
    boxes.answers = {IDOK};
    box->DropDown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.requests.isEmpty(); }, 5000));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您没有可报销的支出科目，请先设置可报科目！"));
    box->CloseUp(false);
    // His settings window shows him alone; what he sets there the box then offers.
    int listed = -1;
    mine->runSubjectSettings = [&](QWidget& window) {
        auto& settings = static_cast<settings::TTAC026_1Form&>(window);
        listed = settings.datasetResult.RecordCount();
        direct(QStringLiteral("INSERT INTO TAC026 (EmpNo, ChargeSubjectNo) VALUES ('0002', 'F2')"));
        return int(mrOk);
    };
    ASSERT_TRUE(mine->Action(QStringLiteral("ActSetSubject"))->Execute());
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(offered(*mine).contains(QStringLiteral("招待费")));
    boxes.answers = {IDOK, IDYES};
    mine->Action(QStringLiteral("actCancel"))->Execute();
}

// With 连续录入 the next claim starts with the saved one's company, parties, source and subject; without it
// only the company is carried over.
TEST_P(ExpenseClaimsTest, ContinuousInputStartsTheNextClaimWhereTheLastLeftOff)
{
    switches(false, "1");
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F2");
    type(*form, "BudgetBlNo", QStringLiteral("YS1"));
    type(*form, "ShiftToBlKindNo", QStringLiteral("TCA002"));
    form->datasetDetail.Append();
    type(form->datasetDetail, "BillTypeNo", QStringLiteral("01"));
    type(form->datasetDetail, "Sum1", Variant(Currency::fromScaled(100000)));
    form->datasetDetail.Post();
    form->RefCheck()->setChecked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->InputDialog() != nullptr; }, 5000));
    form->InputDialog()->ContinueBox->setChecked(true);
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    const auto master = [&] {
        QStringList values;
        for (const char* f : {"ComNo", "DeptNo", "EmpNo", "SquareManTypeNo", "SquareManNo", "BudgetBlNo", "ShiftToBlKindNo", "BudgetSubjectNo"})
            values << form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
        return values.join(u',');
    };
    EXPECT_EQ(master(), QStringLiteral("C9,D9,E9,YG,E9,YS1,TCA002,F2"));
    EXPECT_TRUE(form->CheckBudget()->isChecked());
    form->InputDialog()->ContinueBox->setChecked(false);
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(master(), QStringLiteral("C9,,,YG,,,,"));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// The columns the operator hid in the listed claim's shares stay hidden when he opens the claims again.
TEST_P(ExpenseClaimsTest, TheSharesGridKeepsTheOperatorsLayout)
{
    direct(QStringLiteral("INSERT INTO TCA006 (ChargeExpenseNo, RowNo, DeptNo, EmpNo, ApportScale, ApportSum) VALUES ('BX01', 1, 'D9', 'E8', 100, 30)"));
    // The operator's layouts are read as after his login.
    {
        TGetDataThread loader(*dm);
        loader.WaitFor();
        ASSERT_EQ(loader.Error(), QString());
    }
    const auto shareColumn = [](TTCA004Form& form) -> TColumn* {
        form.Query(QStringLiteral("1=1"));
        form.datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(QStringLiteral("BX01")));
        auto* grid = form.findChild<TDBGrid*>(QStringLiteral("GridVCA006"));
        return grid ? grid->Columns().FindColumnByField(QStringLiteral("ApportSum")) : nullptr;
    };
    {
        auto form = make<TTCA004Form>(1000, 700);
        TColumn* column = shareColumn(*form);
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(column->Visible());
        column->SetVisible(false);
        form->close();
    }
    auto form = make<TTCA004Form>(1000, 700);
    TColumn* column = shareColumn(*form);
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(column->Visible());
}

// With the claims' approval flow started, a claim submitted from the list goes through the approval engine,
// which builds its steps; with none set up for it, it is in force at once and owed to its employee.
TEST_P(ExpenseClaimsTest, AClaimSubmittedFromTheListGoesThroughItsApproval)
{
    switches(false, "1");
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1 WHERE BlKindNo = 'TCA004'"));
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F2", {"20"}, false), QString());
    const QString listed = newest();
    EXPECT_EQ(act(*form, listed, "actRefer"), QStringLiteral("操作成功！"));
    EXPECT_EQ(stateOf(listed), QStringLiteral("REA | 0 | -"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManNo, CAST(Sum AS INTEGER) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(listed)).join(u','),
              QStringLiteral("E9 | 20"));
}

// With the claims' approval started and checked and audited, a claim submitted at its save or from the
// list waits for its first approver with its steps built, out of the current accounts. It is taken back
// only while nobody has answered it; once the check is given, it is neither taken back nor changed.
TEST_P(ExpenseClaimsTest, ASubmittedClaimWaitsForItsApproversAndIsTakenBackOnlyBeforeTheFirstAnswers)
{
    switches(false, "1");
    direct(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfStart = 1, ExamineFlowIfInure = 1 WHERE BlKindNo = 'TCA004'"));
    direct(QStringLiteral("UPDATE TAS033 SET IFNeedCheck = 1, IFNeedAudit = 1 WHERE BlKindNo = 'TCA004'"));
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F2", {"20"}, true), QString());
    const QString saved = newest();
    ASSERT_EQ(claim(*form, "F2", {"30"}, false), QString());
    const QString listed = newest();
    EXPECT_EQ(act(*form, listed, "actRefer"), QStringLiteral("操作成功！"));
    const auto steps = [&](const QString& no) {
        return rows(QStringLiteral("SELECT HandleNo, DealWithExamineMark, AlreadyExamineMark FROM TAW021 WHERE BlKindNo = 'TCA004' AND BlNo = '%1' "
                                   "ORDER BY Sn").arg(no)).join(u',');
    };
    for (const QString& no : {saved, listed}) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_EQ(stateOf(no), QStringLiteral("STA | 0 | -"));
        EXPECT_EQ(steps(no), QStringLiteral("236 | 1 | 0,223 | 0 | 0")) << "the check in turn, then the audit";
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no)), QStringLiteral("0"));
    }
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(saved)));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancelRefer"))->isEnabled()) << "nobody has answered it";
    // The checker gives his check: the claim is under way in its approval.
    const approval::ListActionReport check =
        approval::ExamineBillsAndRefresh(dm->DBConn, dm->ProductNoList, QStringLiteral("TCA004"), true, QStringLiteral("同意"), QStringLiteral("BlProcStateNo"),
                                         QStringLiteral("ChargeExpenseNo"), QString::fromLatin1(seed::seeded::SuperUserEmpNo), QStringLiteral("236"), saved);
    ASSERT_EQ(check.actions.done, QStringList{saved}) << check.actions.failures.join(u';').toStdString();
    EXPECT_EQ(steps(saved), QStringLiteral("236 | 1 | 1,223 | 1 | 0"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(saved)));
    EXPECT_FALSE(form->Action(QStringLiteral("actCancelRefer"))->isEnabled());
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_FALSE(boxes.requests.empty());
    // Ticked, it may be asked: the process refuses it and takes back the other.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(listed)));
    form->Marks().Select()->Select(Variant(listed));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(saved)));
    form->Marks().Select()->Select(Variant(saved));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancelRefer"))->isEnabled()) << "the process decides per claim";
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancelRefer"))->Execute();
    EXPECT_TRUE(form->LastProcessMessage.contains(saved)) << form->LastProcessMessage.toStdString();
    EXPECT_EQ(stateOf(listed), QStringLiteral("MAK | 0 | -"));
    EXPECT_EQ(stateOf(saved), QStringLiteral("INS | 0 | -"));
    // The auditor's approval puts it in force: it is owed to its employee.
    const approval::ListActionReport audit =
        approval::ExamineBillsAndRefresh(dm->DBConn, dm->ProductNoList, QStringLiteral("TCA004"), true, QStringLiteral("同意"), QStringLiteral("BlProcStateNo"),
                                         QStringLiteral("ChargeExpenseNo"), QString::fromLatin1(seed::seeded::SuperUserEmpNo), QStringLiteral("223"), saved);
    ASSERT_EQ(audit.actions.done, QStringList{saved}) << audit.actions.failures.join(u';').toStdString();
    EXPECT_EQ(stateOf(saved), QStringLiteral("REA | 0 | -"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SquareManNo, CAST(Sum AS INTEGER) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(saved)).join(u','),
              QStringLiteral("E9 | 20"));
}

// "查看往来" is there with the current-account query, which it opens on the companies and employees the
// list is queried by.
TEST_P(ExpenseClaimsTest, TheCurrentAccountsAreViewedForTheQueriedCompaniesAndEmployees)
{
    modules::current::registerCurrentModule();
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("ActViewAccount"))->isVisible());
    form->QueryPanel().Company->SetValue(QStringLiteral("C9"));
    form->QueryPanel().Employee->SetValue(QStringLiteral("E9"));
    QString employees, shown;
    form->runAccountQuery = [&](QWidget& window) {
        auto& query = static_cast<modules::current::TTCC010_5Form&>(window);
        employees = query.QEmpNo->text();
        shown = query.windowTitle();
        return int(mrOk);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActViewAccount"))->Execute());
    EXPECT_EQ(employees, QStringLiteral("E9"));
    EXPECT_FALSE(shown.isEmpty());
}

// A process action reads the list again under the query it was made by, not every claim.
TEST_P(ExpenseClaimsTest, AProcessActionKeepsTheListsQuery)
{
    switches(false, "1");
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F2", {"10"}, false), QString());
    const QString no = newest();
    form->QueryPanel().Number->setText(no);
    form->Query(QString());
    ASSERT_EQ(form->datasetResult.RecordCount(), 1);
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actRefer"))->Execute();
    EXPECT_EQ(form->LastProcessMessage, QStringLiteral("操作成功！"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("REA"));
    EXPECT_TRUE(form->Action(QStringLiteral("actCancelRefer"))->isEnabled());
}

// A closed budget is neither cut nor approved over: the claim waits as it was, whichever way it is asked.
TEST_P(ExpenseClaimsTest, AClosedBudgetIsNeitherCutNorApprovedOver)
{
    switches(true, "1");
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F111", {"150"}, true, "YS1"), QString());
    const QString no = newest();
    ASSERT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    direct(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Pause' WHERE BlNo = 'YS1'"));
    for (const auto& [action, message] : {std::pair{"ActOverBudget_2", "预算单已关闭，不能执行超预算审批操作！"},
                                          {"ActBudgetCut", "预算单已关闭，不能执行冲减预算操作！"}}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(act(*form, no, action).contains(QString::fromUtf8(message))) << form->LastProcessMessage.toStdString();
        EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    }
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("ProcessClaim;1"),
                                      {{QStringLiteral("@Operation"), Variant(ClaimOperations::OverBudget)},
                                       {QStringLiteral("@ClaimNo"), Variant(no)}, {QStringLiteral("@FromSave"), Variant(0)}}),
                 Exception);
    EXPECT_EQ(stateOf(no), QStringLiteral("UBD | 0 | -"));
    // Open again, the approval goes through.
    direct(QStringLiteral("UPDATE TCA002 SET BlActStateNo = 'Active' WHERE BlNo = 'YS1'"));
    EXPECT_EQ(act(*form, no, "ActOverBudget_2"), QStringLiteral("操作成功！"));
    EXPECT_EQ(stateOf(no).left(5), QStringLiteral("REA |"));
}

// The budget's refresh takes the chosen claims waiting for their budget through its check again: one the
// budget now carries goes into force, one it still does not carry waits.
TEST_P(ExpenseClaimsTest, TheBudgetRefreshPutsInForceTheWaitingClaimsTheBudgetNowCarries)
{
    switches(true, "1");
    auto form = make<TTCA004Form>(1000, 700);
    EXPECT_TRUE(form->Action(QStringLiteral("actBudgetTransactRefresh"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actOverStandardRefresh"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actAllRefresh"))->isVisible());
    ASSERT_EQ(claim(*form, "F111", {"150"}, true, "YS1"), QString());
    const QString first = newest();
    ASSERT_EQ(claim(*form, "F111", {"500"}, true, "YS1"), QString());
    const QString second = newest();
    ASSERT_EQ(stateOf(first), QStringLiteral("UBD | 0 | -"));
    ASSERT_EQ(stateOf(second), QStringLiteral("UBD | 0 | -"));
    // Office costs raised to 250: 270 with the adjustment, less the 30 spent, carry the 150, not both.
    direct(QStringLiteral("UPDATE TCA003 SET BudgetSum = 250 WHERE BlNo = 'YS1' AND BudgetSubjectNo = 'F11'"));
    form->Query(QStringLiteral("1=1"));
    // All ticked: only the waiting ones go through.
    form->IfCheckAll()->click();
    ASSERT_TRUE(form->Action(QStringLiteral("actBudgetTransactRefresh"))->Execute());
    EXPECT_EQ(stateOf(first).left(5), QStringLiteral("REA |"));
    EXPECT_EQ(stateOf(second), QStringLiteral("UBD | 0 | -"));
}

// A claim's subject that no line of its budget carries, nor an ancestor or descendant of one, becomes a
// line with no amounts of the budget and of the budgets split from it, once.
TEST_P(ExpenseClaimsTest, AClaimsSubjectNoLineCarriesBecomesALineOfItsBudgetAndItsSplits)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, BudgetName, ComNo, DeptNo, ParentBudgetNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('YS1A', 'TCA002', '九部一月', 'C9', 'D9', 'YS1', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum, AdjSum) VALUES ('YS1A', 1, 1, 'F11', 50, 0)"));
    auto form = make<TTCA004Form>(1000, 700);
    const auto lines = [&] {
        return rows(QStringLiteral("SELECT BlNo, RowNo, BudgetSubjectNo, CAST(BudgetSum AS INTEGER) FROM TCA003 WHERE BlNo IN ('YS1', 'YS1A') "
                                   "ORDER BY BlNo, RowNo"));
    };
    const QStringList before = lines();
    // Office supplies lie under office costs: nothing is added.
    ASSERT_EQ(claim(*form, "F111", {"10"}, false, "YS1"), QString());
    EXPECT_EQ(lines(), before);
    // The entertainment costs are no line's: each budget gets one, numbered after its own, however often claimed.
    ASSERT_EQ(claim(*form, "F2", {"10"}, false, "YS1"), QString());
    ASSERT_EQ(claim(*form, "F2", {"20"}, true, "YS1"), QString());
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("YS1 | 1 | F1 | 1000"), QStringLiteral("YS1 | 2 | F11 | 100"), QStringLiteral("YS1 | 3 | F2 | 0"),
                                    QStringLiteral("YS1A | 1 | F11 | 50"), QStringLiteral("YS1A | 2 | F2 | 0")}));
}

// The input tax is a taxed subject's: its fields show for one, and another subject without tax takes the
// tax away; a claim stored with tax still shows it.
TEST_P(ExpenseClaimsTest, TheTaxFieldsAreATaxedSubjectsAndAnUntaxedSubjectTakesTheTaxAway)
{
    switches(false, "1");
    direct(QStringLiteral("UPDATE TAC001 SET TxMark = 1 WHERE ChargeSubjectNo = 'F2'"));
    auto form = make<TTCA004Form>(1000, 700);
    const auto shown = [&] { return !form->MasterControl(QStringLiteral("StockTax"))->isHidden(); };
    start(*form, "F111");
    ASSERT_NE(form->MasterControl(QStringLiteral("StockTax")), nullptr);
    EXPECT_FALSE(shown());
    type(*form, "BudgetSubjectNo", QStringLiteral("F2"));
    EXPECT_TRUE(shown());
    type(*form, "ExpenseSum", Variant(Currency::fromInt(100)));
    type(*form, "StockTax", Variant(Currency::fromInt(6)));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("UnTxSum")).AsCurrency(), Currency::fromInt(94));
    type(*form, "BudgetSubjectNo", QStringLiteral("F111"));
    EXPECT_FALSE(shown());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StockTax")).AsCurrency(), Currency());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("UnTxSum")).AsCurrency(), Currency::fromInt(100));
    form->Action(QStringLiteral("actCancel"))->Execute();
    // Stored with tax on a subject since untaxed, it shows its tax.
    direct(QStringLiteral("UPDATE TCA004 SET StockTax = 3 WHERE ChargeExpenseNo = 'BX02'"));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ChargeExpenseNo", "BX02"));
    EXPECT_TRUE(shown());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StockTax")).AsCurrency(), Currency::fromInt(3));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// The pending lists are the operator's own claims: not submitted, waiting, or in force and unpaid.
TEST_P(ExpenseClaimsTest, ThePendingListsAreTheOperatorsOwnClaimsNotSubmittedWaitingOrUnpaid)
{
    auto form = make<TTCA004Form>(1000, 700);
    const QString self = dm->LoginInfo.HandlerNo.trimmed();
    ASSERT_FALSE(self.isEmpty());
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetSubjectNo, SquareManTypeNo, SquareManNo, "
                          "ExpenseSum, BlProcStateNo, BlActStateNo) VALUES "
                          "('P1', 'P1', 'C9', 'D9', '%1', 'F2', 'YG', '%1', 10, 'MAK', 'Active'), "
                          "('P2', 'P2', 'C9', 'D9', '%1', 'F2', 'YG', '%1', 20, 'UBD', 'Active'), "
                          "('P3', 'P3', 'C9', 'D9', '%1', 'F2', 'YG', '%1', 30, 'STA', 'Active'), "
                          "('P4', 'P4', 'C9', 'D9', '%1', 'F2', 'YG', '%1', 40, 'REA', 'Active'), "
                          "('P5', 'P5', 'C9', 'D9', '%1', 'F2', 'YG', '%1', 50, 'REA', 'Active')")
               .arg(self));
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, NoVerifySum, PayBN) VALUES "
                          "('TCA004', 'P5', 'C9', 'YG', '%1', -1, 50, 0, 'FK5')")
               .arg(self));
    const struct {
        const char* action;
        const char* found;
    } lists[] = {{"ActWaitTJ", "P1"}, {"ActWatiSP", "P2,P3"}, {"ActWaitPay", "P4"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.action);
        // Each pending list has its panel under the query, with the operator's name and its button.
        auto* button = form->findChild<QToolButton*>(QString::fromLatin1(l.action) + QStringLiteral("Button"));
        ASSERT_NE(button, nullptr);
        auto* who = qobject_cast<QLineEdit*>(button->parentWidget()->findChild<QLineEdit*>());
        ASSERT_NE(who, nullptr);
        EXPECT_EQ(who->text(), dm->LoginInfo.HandlerNm.trimmed());
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList found;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString();
        found.sort();
        EXPECT_EQ(found.join(u','), QString::fromLatin1(l.found));
    }
    saveScreenshot(form.get(), QStringLiteral("expense-claim-list"));
}

// A claim charged to an expense application takes, when submitted, no more than the submitted claims
// on it leave; one from an expense contract, saved at all, no more than the contract's amount less the
// other claims on it.
TEST_P(ExpenseClaimsTest, AClaimTakesNoMoreThanItsApplicationOrContractLeaves)
{
    switches(true, "0");
    direct(QStringLiteral("INSERT INTO TCA027 (BlKindNo, BlNo, DeptNo, EmpNo, ApplySum, PayoutSubjectNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TCA027', 'SQ1', 'D9', 'E9', 100, 'F2', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractSum) VALUES ('TBC046_2', 'HT1', 200)"));
    // Applied for by receipts: 100 of ordinary invoices, 30 of them claimed already.
    direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType) VALUES ('F2', '02', 'FYZC')"));
    direct(QStringLiteral("INSERT INTO TCA028 (BlKindNo, BlNo, RowNo, RowMark, BillTypeNo, Sum) VALUES ('TCA027', 'SQ1', 1, 1, '02', 100)"));
    direct(QStringLiteral("INSERT INTO TCA005 (ChargeExpenseNo, RowNo, RowMark, BillTypeNo, Pages, Sum1) VALUES ('BX03', 1, 1, '02', 1, 30)"));
    // 30 of the application used by a claim in force, 150 of the contract by one only made.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                          "SquareManTypeNo, SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo) VALUES "
                          "('BX03', 'BX03', 'C9', 'D9', 'E8', 'SQ1', 'TCA027', 'F2', 'YG', 'E8', 30, 'REA', 'Active'), "
                          "('BX04', 'BX04', 'C9', 'D9', 'E8', 'HT1', 'TBC046_2', 'F2', 'YG', 'E8', 150, 'MAK', 'Active')"));
    auto form = make<TTCA004Form>(1000, 700);
    const auto charged = [&](const char* source, const char* kind, const char* amount, bool submit) -> QString {
        start(*form, "F2");
        type(*form, "BudgetBlNo", QString::fromLatin1(source));
        type(*form, "ShiftToBlKindNo", QString::fromLatin1(kind));
        if (!form->datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("02")))) return QStringLiteral("(the subject brought no line)");
        type(form->datasetDetail, "Sum1", Variant(*Currency::parse(QString::fromLatin1(amount))));
        form->datasetDetail.Post();
        form->RefCheck()->setChecked(submit);
        return post(*form);
    };
    // "选择申请" offers the employee's applications in force with what they have left, and charges the claim to the one picked.
    QStringList offered;
    form->runApplicationPicker = [&](TTCA004_TCA027QueryForm& picker) {
        offered.clear();
        for (picker.Applications.First(); !picker.Applications.Eof(); picker.Applications.Next())
            offered << picker.Applications.FieldByName(QStringLiteral("BlNo")).AsString() + u'/' +
                           QString::number(picker.Applications.FieldByName(QStringLiteral("RealRemainBudgetSum")).AsCurrency().toDouble());
        picker.Applications.First();
        picker.ActionOK->trigger();
        return picker.ModalResult();
    };
    start(*form, "F111");
    type(*form, "EmpNo", QStringLiteral("E7"));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("ActSelectRequire"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该员工没有对应的支出申请。"));
    type(*form, "EmpNo", QStringLiteral("E9"));
    form->Action(QStringLiteral("ActSelectRequire"))->Execute();
    EXPECT_EQ(offered, QStringList{QStringLiteral("SQ1/70")});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString() + u'/' +
                  form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString() + u'/' +
                  form->datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString(),
              QStringLiteral("SQ1/TCA027/F2"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Pages")).AsInteger(), 1);
    EXPECT_EQ(moneyOf(form->datasetMaster, "ExpenseSum"), Currency::fromInt(70)) << "what the application's receipts have left";
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();

    EXPECT_TRUE(charged("SQ1", "TCA027", "70.01", true).contains(QStringLiteral("报销金额已超过申请余额,不能保存数据！")));
    ASSERT_EQ(charged("SQ1", "TCA027", "80", false), QString()) << "only made, it takes nothing yet";
    const QString made = newest();
    ASSERT_EQ(charged("SQ1", "TCA027", "70", true), QString());
    EXPECT_EQ(stateOf(newest()), QStringLiteral("REA | 0 | -"));
    EXPECT_TRUE(act(*form, made, "actRefer").contains(QStringLiteral("报销金额已超过申请余额,不能提交！"))) << form->LastProcessMessage.toStdString();
    EXPECT_EQ(stateOf(made), QStringLiteral("MAK | 0 | -"));

    EXPECT_TRUE(charged("HT1", "TBC046_2", "50.01", false).contains(QStringLiteral("报销金额不可以大于合同金额")));
    EXPECT_EQ(charged("HT1", "TBC046_2", "50", false), QString());
}

// A subject under quota control: what an employee claims on it in the period of the claim's day (its
// month, quarter or year) stays within his quota in force that day, his other submitted claims counted.
TEST_P(ExpenseClaimsTest, AQuotaSubjectsClaimsStayWithinTheEmployeesQuotaOfTheMonthQuarterOrYear)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, SectionRationMark, "
                          "StopUseState) VALUES ('F3', '03', '通讯费', '/F3/', 'FYZC', 1, 1)"));
    auto form = make<TTCA004Form>(1000, 700);
    // The day a new claim is dated, as the form starts it.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    const QDate day = form->datasetMaster.FieldByName(QStringLiteral("pDt")).AsDateTime().toQDateTime().date();
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(day.isValid());
    const int m = day.month();
    const QDate otherMonth(day.year(), (m - 1) % 3 == 0 ? m + 1 : m - 1, 1);
    const QDate otherQuarter(day.year(), m <= 3 ? m + 3 : m - 3, 1);
    // 100 in force; a stopped quota and one from tomorrow on do not count.
    direct(QStringLiteral("INSERT INTO TCA029 (RationNo, SubjectNo, EmpNo, StandardSum, StartDt, StopUseMark) VALUES "
                          "('1', 'F3', 'E9', 100, '2000-01-01 00:00:00.000', 1), ('2', 'F3', 'E9', 5000, '2001-01-01 00:00:00.000', 0), "
                          "('3', 'F3', 'E9', 1000, '%1 00:00:00.000', 1)")
               .arg(day.addDays(1).toString(Qt::ISODate)));
    // 60 of his claimed on it before, in force.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetSubjectNo, SquareManTypeNo, SquareManNo, ExpenseSum, "
                          "BlProcStateNo, BlActStateNo) VALUES ('BX05', 'BX05', 'C9', 'D9', 'E9', 'F3', 'YG', 'E9', 60, 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TCA006 (ChargeExpenseNo, RowNo, RowMark, DeptNo, EmpNo, ApportScale, ApportSum) VALUES ('BX05', 1, 1, 'D9', 'E9', 100, 60)"));
    const struct {
        int period; // 0 month, 1 quarter, 2 year
        QDate before;
        const char* amount;
        bool refused;
    } cases[] = {
        {0, otherMonth, "100", false},   {1, otherMonth, "40", false},    {1, otherMonth, "40.01", true},
        {1, otherQuarter, "100", false}, {2, otherQuarter, "40.01", true}, {2, otherQuarter, "40", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " " + c.before.toString(Qt::ISODate).toStdString() + " " + c.amount);
        direct(QStringLiteral("UPDATE TAC001 SET SectionRationContlType = %1 WHERE ChargeSubjectNo = 'F3'").arg(c.period));
        direct(QStringLiteral("UPDATE TCA004 SET pDt = '%1 00:00:00.000' WHERE ChargeExpenseNo = 'BX05'").arg(c.before.toString(Qt::ISODate)));
        const QString before = newest();
        const QString answer = claim(*form, "F3", {c.amount}, true);
        if (c.refused) {
            EXPECT_TRUE(answer.contains(QStringLiteral("已超定额,不能保存数据！"))) << answer.toStdString();
            EXPECT_TRUE(answer.contains(QStringLiteral("李九"))) << answer.toStdString();
            EXPECT_EQ(newest(), before);
            continue;
        }
        ASSERT_EQ(answer, QString());
        const QString no = newest();
        EXPECT_EQ(stateOf(no), QStringLiteral("REA | 0 | -"));
        direct(QStringLiteral("DELETE FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(no));
        direct(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'MAK' WHERE ChargeExpenseNo = '%1'").arg(no));
    }
}

// A travel subject's stays (legs of the claim's itinerary in one city) may cost the standard of the
// employee's level in a city of that level for each day: above it the claim waits for the over-standard
// approval, or is refused under the style that allows none; an exempt employee is not held.
TEST_P(ExpenseClaimsTest, AStayAboveTheTravelStandardWaitsForTheOverStandardApprovalOrIsRefused)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('41', '报销差旅标准控制', 1)"));
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, TravelMark, StopUseState) "
                          "VALUES ('F4', '04', '差旅费', '/F4/', 'FYZC', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType, ContlMark) VALUES ('F4', '01', 'FYZC', 2)"));
    direct(QStringLiteral("INSERT INTO TCA019 (ExpenseLeveledNo, ExpenseLeveledName) VALUES ('L1', '一般员工')"));
    direct(QStringLiteral("INSERT INTO TCA020 (EmpNo, ExpenseLeveledNo) VALUES ('E9', 'L1')"));
    direct(QStringLiteral("INSERT INTO TCA017 (CityLeveledNo, CityLeveledName) VALUES ('C1', '一类城市')"));
    direct(QStringLiteral("INSERT INTO TCA018 (AdminAreaNo, CityLeveledNo) VALUES ('SH', 'C1')"));
    direct(QStringLiteral("INSERT INTO TCA021 (ExpenseLeveledNo, BillNo, CityLeveledNo, StandardSum) VALUES ('L1', '01', 'C1', 200)"));
    // Three days in Shanghai, and the journey home, which no standard holds.
    direct(QStringLiteral("INSERT INTO TCA024 (TravelNo, EmpNo) VALUES ('XC1', 'E9')"));
    direct(QStringLiteral("INSERT INTO TCA025 (AscrpTravelNo, TravelPathNo, StartCity, EndCity, ListSn) VALUES ('XC1', 'XC1-1', 'SH', NULL, 1), "
                          "('XC1', 'XC1-2', 'SH', 'BJ', 2)"));
    auto form = make<TTCA004Form>(1000, 700);
    const auto trip = [&](const char* style, const char* stay) {
        direct(QStringLiteral("UPDATE TAS007 SET CfgText = '%1' WHERE CfgNo = 'TCA004_CL'").arg(QLatin1String(style)));
        start(*form, "F4");
        type(*form, "TravelNo", QStringLiteral("XC1"));
        const Currency lodging = *Currency::parse(QString::fromLatin1(stay));
        form->datasetDetail.Append();
        type(form->datasetDetail, "BillTypeNo", QStringLiteral("01"));
        type(form->datasetDetail, "Pages", Variant(2));
        type(form->datasetDetail, "Sum1", Variant(lodging + Currency::fromInt(1000)));
        form->datasetDetail.Post();
        for (const auto& [path, sum, days] : {std::tuple{"XC1-1", lodging, 3.0}, {"XC1-2", Currency::fromInt(1000), 1.0}}) {
            form->datasetReceipts.Append();
            type(form->datasetReceipts, "BillTypeNo", QStringLiteral("01"));
            type(form->datasetReceipts, "Pages", Variant(1));
            type(form->datasetReceipts, "Sum", Variant(sum));
            type(form->datasetReceipts, "TravelPathNo", QString::fromLatin1(path));
            type(form->datasetReceipts, "DayNum", Variant(days));
            form->datasetReceipts.Post();
        }
        form->RefCheck()->setChecked(true);
        return post(*form);
    };
    const auto held = [&](const QString& no) -> QString {
        return stateOf(no) + QStringLiteral(" | ") + text(QStringLiteral("SELECT CAST(OverStandardExamineMark AS VARCHAR(5)) FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no));
    };
    ASSERT_EQ(trip("1", "600"), QString());
    EXPECT_EQ(held(newest()), QStringLiteral("REA | 0 | - | 0")) << "600 for three days at 200";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA026 WHERE ChargeExpenseNo = '%1'").arg(newest())), 2);
    EXPECT_TRUE(trip("0", "600.01").contains(QStringLiteral("报销金额已超过差旅标准,不能保存数据！")));
    ASSERT_EQ(trip("1", "600.01"), QString());
    const QString over = newest();
    EXPECT_EQ(held(over), QStringLiteral("UBD | 0 | - | 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(over)), 0);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(over)));
    EXPECT_TRUE(form->Action(QStringLiteral("ActOverStand_2"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("ActBudgetCut"))->isEnabled()) << "the standard first";
    // The over-standard pair's place on the bar shows the one that may run.
    const auto inFront = [&] {
        auto* panel = form->findChild<QStackedWidget*>(QStringLiteral("PanOverStand"));
        return panel && panel->currentWidget() ? panel->currentWidget()->objectName() : QString();
    };
    EXPECT_EQ(inFront(), QStringLiteral("BtOverStand"));
    // Approved over the standard it goes on into force; taken back, it waits again.
    EXPECT_EQ(act(*form, over, "ActOverStand_2"), QStringLiteral("操作成功！"));
    EXPECT_EQ(held(over), QStringLiteral("REA | 0 | - | 2"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(over)));
    EXPECT_EQ(inFront(), QStringLiteral("BtCancelOverStand"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(over)), 1);
    EXPECT_EQ(act(*form, over, "ActCancelOverStand_2"), QStringLiteral("操作成功！"));
    EXPECT_EQ(held(over), QStringLiteral("UBD | 0 | - | 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(over)), 0);
    // A bill type nobody marked (0) or marked "不受控" (1) is not held; "自动计算" (3) is held like "标准控制".
    for (const auto& [mark, passes] : {std::pair{0, true}, {1, true}, {3, false}}) {
        direct(QStringLiteral("UPDATE TAC007 SET ContlMark = %1 WHERE ChargeSubjectNo = 'F4'").arg(mark));
        EXPECT_EQ(trip("0", "900").isEmpty(), passes) << "mark " << mark;
    }
    direct(QStringLiteral("UPDATE TAC007 SET ContlMark = 2 WHERE ChargeSubjectNo = 'F4'"));
    // An employee the standards do not hold goes straight on.
    direct(QStringLiteral("INSERT INTO TCA023 (EmpNo) VALUES ('E9')"));
    ASSERT_EQ(trip("0", "900"), QString());
    EXPECT_EQ(held(newest()), QStringLiteral("REA | 0 | - | 0"));
    // Held where the standards lack something, the list's over-standard refresh says what they lack first.
    direct(QStringLiteral("DELETE FROM TCA023 WHERE EmpNo = 'E9'"));
    ASSERT_EQ(trip("1", "700"), QString());
    const QString lacking = newest();
    ASSERT_EQ(held(lacking), QStringLiteral("UBD | 0 | - | 1"));
    const struct {
        const char* setUp;
        const char* told;
    } gaps[] = {{"DELETE FROM TCA021", "票据类型“增值税发票”在城市级别“一类城市”、费用级别“一般员工”下没有报销标准！"},
                {"DELETE FROM TCA018", "城市“SH”没有设置城市级别！"},
                {"DELETE FROM TCA020", "员工“李九”没有设置费用级别！"}};
    for (const auto& g : gaps) {
        SCOPED_TRACE(g.told);
        direct(QString::fromLatin1(g.setUp));
        EXPECT_EQ(act(*form, lacking, "actOverStandardRefresh"), lacking + QStringLiteral("：报销金额已超过差旅标准：") + QString::fromUtf8(g.told));
        EXPECT_EQ(held(lacking), QStringLiteral("UBD | 0 | - | 1"));
    }
}

// A travel claim takes an itinerary and its receipts leg by leg: each leg shows what its receipts come
// to, the receipt lines follow with the receipts' memos and amounts, and another itinerary drops them.
// "选择差旅" opens the itinerary form to pick for the claim's employee; the
// claim takes the itinerary picked and shows its legs.
TEST_P(ExpenseClaimsTest, ChoosingATravelItineraryOpensTheItineraryFormToPickForTheClaim)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, TravelMark, StopUseState) "
                          "VALUES ('F4', '04', '差旅费', '/F4/', 'FYZC', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TCA024 (TravelNo, EmpNo) VALUES ('XC1', 'E9')"));
    direct(QStringLiteral("INSERT INTO TCA025 (AscrpTravelNo, TravelPathNo, StartCity, EndCity, ListSn) VALUES ('XC1', 'XC1-1', 'SH', 'BJ', 1), "
                          "('XC1', 'XC1-2', 'BJ', NULL, 2)"));
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F4");
    int opened = 0;
    form->runItineraryPicker = [&](TTCA024Form& picker) {
        ++opened;
        EXPECT_EQ(picker.OpenMode, 1);
        EXPECT_EQ(picker.TravelManNos, form->datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
        picker.SelectedTravelNo = QStringLiteral("XC1");
        return int(mrOk);
    };
    form->Action(QStringLiteral("ActSelPath"))->Execute();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("TravelNo")).AsString().trimmed(), QStringLiteral("XC1"));
    EXPECT_EQ(form->TCA025DataSetEx.RecordCount(), 2);
}

// "差旅报销": ticked while a claim is entered, the claim takes the travel
// subject; unticked, the travel subject goes; a claim being looked at is not changed.
TEST_P(ExpenseClaimsTest, TheTravelBoxGivesTheClaimTheTravelSubjectAndTakesItBack)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, TravelMark, StopUseState) "
                          "VALUES ('F4', '04', '差旅费', '/F4/', 'FYZC', 1, 1)"));
    const QString travel = QStringLiteral("F4");
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F1");
    ASSERT_TRUE(form->TravelExpenseBox()->isEnabled());
    form->TravelExpenseBox()->click();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed(), travel);
    form->TravelExpenseBox()->click();
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).IsNull());
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_FALSE(form->TravelExpenseBox()->isEnabled());
}

TEST_P(ExpenseClaimsTest, ATravelClaimsReceiptsAreEnteredPerLegAndAnotherItineraryDropsThem)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath, PayoutType, TravelMark, StopUseState) "
                          "VALUES ('F4', '04', '差旅费', '/F4/', 'FYZC', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType, ContlMark) VALUES ('F4', '01', 'FYZC', 0), ('F4', '02', 'FYZC', 0)"));
    direct(QStringLiteral("INSERT INTO TCA024 (TravelNo, EmpNo) VALUES ('XC1', 'E9'), ('XC2', 'E9')"));
    direct(QStringLiteral("INSERT INTO TCA025 (AscrpTravelNo, TravelPathNo, StartCity, EndCity, ListSn) VALUES ('XC1', 'XC1-1', 'SH', 'BJ', 1), "
                          "('XC1', 'XC1-2', 'BJ', NULL, 2), ('XC2', 'XC2-1', 'BJ', 'SH', 1)"));
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F4");
    ASSERT_EQ(form->datasetDetail.RecordCount(), 2) << "the subject's bill types";
    form->SelectItinerary(QStringLiteral("XC1"));
    ASSERT_EQ(form->TCA025DataSetEx.RecordCount(), 2);
    // Each leg's window gets a row typed on a bill type; a row without sheets is not kept.
    const auto leg = [&](int sn, std::initializer_list<std::tuple<const char*, int, const char*, const char*>> typed) {
        ASSERT_TRUE(form->TCA025DataSetEx.Locate(QStringLiteral("ListSn"), Variant(sn)));
        int mode = 0;
        form->runLegReceipts = [&](TTCA005Form& w) {
            mode = w.Mode();
            for (const auto& [typeNo, pages, sum, memo] : typed) {
                EXPECT_TRUE(w.datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QString::fromLatin1(typeNo))));
                type(w.datasetDetail, "Pages", Variant(pages));
                type(w.datasetDetail, "Sum", Variant(*Currency::parse(QString::fromLatin1(sum))));
                type(w.datasetDetail, "Memo", QString::fromLatin1(memo));
                w.datasetDetail.Post();
            }
            w.Confirm();
            return w.ModalResult();
        };
        form->EnterLegReceipts();
        EXPECT_EQ(mode, 2);
    };
    leg(1, {{"01", 1, "10", "a"}, {"02", 0, "5", "x"}});
    leg(2, {{"01", 1, "20", "b"}, {"02", 2, "40", ""}});
    const auto legSums = [&] {
        QStringList out;
        TDataSet walk;
        walk.Clone(form->TCA025DataSetEx);
        for (walk.First(); !walk.Eof(); walk.Next()) out << moneyOf(walk, "Sum").toString();
        return out.join(u',');
    };
    const auto lines = [&] {
        QStringList out;
        TDataSet walk;
        walk.Clone(form->datasetDetail);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << textOf(walk, "BillTypeNo") + u' ' + QString::number(walk.FieldByName(QStringLiteral("Pages")).AsInteger()) + u' ' +
                       moneyOf(walk, "Sum1").toString() + u' ' + textOf(walk, "Memo");
        out.sort();
        return out.join(u',');
    };
    EXPECT_EQ(legSums(), QStringLiteral("10,60"));
    EXPECT_EQ(lines(), QStringLiteral("01 2 30 a(10);b(20);,02 2 40 "));
    EXPECT_EQ(moneyOf(form->datasetMaster, "ExpenseSum"), Currency::fromInt(70));
    // The same itinerary again keeps them; another drops them all.
    form->SelectItinerary(QStringLiteral("XC1"));
    EXPECT_EQ(form->datasetReceipts.RecordCount(), 3);
    form->SelectItinerary(QStringLiteral("XC2"));
    EXPECT_EQ(form->datasetReceipts.RecordCount(), 0);
    EXPECT_EQ(legSums(), QStringLiteral("0"));
    EXPECT_EQ(lines(), QStringLiteral("01 0 0 ,02 0 0 "));
    form->SelectItinerary(QStringLiteral("XC1"));
    leg(1, {{"01", 1, "10", "a"}});
    leg(2, {{"02", 2, "40", ""}});
    form->RefCheck()->setChecked(false);
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    EXPECT_EQ(rows(QStringLiteral("SELECT TravelPathNo, BillTypeNo, Pages, CAST(Sum AS INTEGER) FROM TCA026 WHERE ChargeExpenseNo = '%1' ORDER BY TravelPathNo").arg(no))
                  .join(u','),
              QStringLiteral("XC1-1 | 01 | 1 | 10,XC1-2 | 02 | 2 | 40"));
    EXPECT_EQ(text(QStringLiteral("SELECT TravelNo FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)), QStringLiteral("XC1"));
    // Listed, the claim shows its legs' sums and a leg's window only shows its receipts.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
    EXPECT_EQ(legSums(), QStringLiteral("10,40"));
    int mode = 0;
    form->runLegReceipts = [&](TTCA005Form& w) {
        mode = w.Mode();
        w.Confirm();
        return w.ModalResult();
    };
    form->EnterLegReceipts();
    EXPECT_EQ(mode, 1);
}

// With foreign currencies in use every receipt is in the claim's currency unless it allows several; a
// receipt's home amount is its foreign amount at its rate, and the claim shows what they come to.
TEST_P(ExpenseClaimsTest, ReceiptsInAnotherCurrencyThanTheClaimsRefuseTheSaveUnlessItAllowsSeveral)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('1', '外币核算', 1)"));
    direct(QStringLiteral("INSERT INTO TAC062 (MoneyKindNo, MoneyKindCode, MoneyKindName, MoneyKindOpr) VALUES ('USD', 'USD', '美元', '*')"));
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F2");
    EXPECT_EQ(form->MoneyKind()->currentData().toString(), QStringLiteral("RMB")) << "a new claim is in the home currency";
    form->MoneyKind()->setCurrentIndex(form->MoneyKind()->findData(QStringLiteral("USD")));
    form->datasetDetail.Append();
    type(form->datasetDetail, "BillTypeNo", QStringLiteral("02"));
    type(form->datasetDetail, "Sum1", Variant(Currency::fromInt(1000)));
    form->datasetDetail.Post();
    for (const auto& [kind, foreign, rate] : {std::tuple{"USD", 100, 7.0}, {"RMB", 300, 1.0}}) {
        form->datasetReceipts.Append();
        type(form->datasetReceipts, "BillTypeNo", QStringLiteral("02"));
        type(form->datasetReceipts, "MoneyKindNo", QString::fromLatin1(kind));
        type(form->datasetReceipts, "ExteriorMoneySum", Variant(Currency::fromInt(foreign)));
        type(form->datasetReceipts, "ExchangeRate", Variant(rate));
        form->datasetReceipts.Post();
    }
    form->datasetReceipts.First();
    EXPECT_EQ(form->datasetReceipts.FieldByName(QStringLiteral("Sum")).AsCurrency(), Currency::fromInt(700));
    form->UpdateCurrencyRate();
    EXPECT_EQ(form->ExteriorMoneySum()->text(), QStringLiteral("400.00"));
    EXPECT_EQ(form->ExchangeRate()->text(), QStringLiteral("2.5000"));
    boxes.requests.clear();
    EXPECT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("普通发票存在币种不等于美元的票据！"))) << boxes.requests.last().text.toStdString();
    EXPECT_NE(form->GetFormState(), FormStates::Browse);
    form->MoneyKind()->setCurrentIndex(form->MoneyKind()->findData(QStringLiteral("-1")));
    form->RefCheck()->setChecked(false);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT MoneyKindNo, CAST(ExteriorMoneySum AS INTEGER), CAST(Sum AS INTEGER) FROM TCA026 WHERE ChargeExpenseNo = '%1' "
                                  "ORDER BY ID").arg(newest())).join(u','),
              QStringLiteral("USD | 100 | 700,RMB | 300 | 300"));
}

// A subject brings a receipt line for each of its bill types; lines left empty are dropped at the save
// however many there are, and a bill type has one line.
TEST_P(ExpenseClaimsTest, ASubjectsBillTypesBringLinesEmptyOnesAreDroppedAndATypeHasOneLine)
{
    switches(false, "1");
    direct(QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType) VALUES ('F2', '01', 'FYZC'), ('F2', '02', 'FYZC')"));
    auto form = make<TTCA004Form>(1000, 700);
    const auto typed = [&](std::initializer_list<std::pair<const char*, int>> lines) {
        start(*form, "F2");
        EXPECT_EQ(form->datasetDetail.RecordCount(), 2) << "a line for each of the subject's bill types";
        for (const auto& [billType, sum] : lines) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "BillTypeNo", QString::fromLatin1(billType));
            type(form->datasetDetail, "Pages", Variant(1));
            type(form->datasetDetail, "Sum1", Variant(Currency::fromInt(sum)));
            form->datasetDetail.Post();
        }
        form->RefCheck()->setChecked(false);
        return post(*form);
    };
    ASSERT_EQ(typed({{"01", 10}, {"02", 20}}), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT BillTypeNo, CAST(Sum1 AS INTEGER) FROM TCA005 WHERE ChargeExpenseNo = '%1' ORDER BY BillTypeNo").arg(newest()))
                  .join(u','),
              QStringLiteral("01 | 10,02 | 20"));
    EXPECT_TRUE(typed({{"01", 10}, {"01", 5}}).contains(QStringLiteral("票据类型“01”已有一行票据明细，不能重复录入！")));
}

// The receipts behind a receipt line are entered one by one in their window: sheets times the unit price
// make a receipt's amount, blank rows are left out, and on "确定" they make the line's sheets, amount and
// memo; a receipt dated before the claim's day is not taken.
TEST_P(ExpenseClaimsTest, TheReceiptsOfABillTypeAreEnteredOneByOneAndMakeItsLine)
{
    switches(false, "1");
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F2");
    form->datasetDetail.Append();
    type(form->datasetDetail, "BillTypeNo", QStringLiteral("02"));
    form->datasetDetail.Post();
    int loaded = -1;
    form->runBillDetail = [&](TTCA004_BillDetailForm& w) {
        TDataSet& rows = w.datasetBillDetail;
        loaded = rows.RecordCount();
        if (loaded == 0) {
            rows.Append();
            type(rows, "Price", Variant(Currency::fromInt(50)));
            type(rows, "PageCount", Variant(2));
            type(rows, "Memo", QStringLiteral("打车"));
            rows.Post();
            EXPECT_EQ(moneyOf(rows, "ExteriorMoneySum"), Currency::fromInt(100));
            rows.Append();
            type(rows, "ExteriorMoneySum", Variant(Currency::fromInt(30)));
            type(rows, "Memo", QStringLiteral("停车"));
            rows.Post();
            rows.Append();
            rows.Post();
            w.resize(640, 360);
            w.show();
            saveScreenshot(&w, QStringLiteral("expense-claim-receipts"));
        } else {
            rows.First();
            type(rows, "BillDt", Variant(DateTime::fromQDate(QDate(2000, 1, 1))));
            rows.Post();
        }
        boxes.requests.clear();
        boxes.answers = {IDOK};
        w.Confirm();
        return w.ModalResult();
    };
    form->Action(QStringLiteral("ActBillDetail"))->Execute();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Pages")).AsInteger(), 3);
    EXPECT_EQ(moneyOf(form->datasetDetail, "Sum1"), Currency::fromInt(130));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("打车,停车"));
    EXPECT_EQ(moneyOf(form->datasetMaster, "ExpenseSum"), Currency::fromInt(130));
    // Opened again it shows them; one dated before the claim is refused and nothing changes.
    form->Action(QStringLiteral("ActBillDetail"))->Execute();
    EXPECT_EQ(loaded, 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("第1行的票据日期不能早于"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(form->datasetReceipts.RecordCount(), 2);
    form->RefCheck()->setChecked(false);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT BillTypeNo, Pages, CAST(Sum AS INTEGER), Memo FROM TCA026 WHERE ChargeExpenseNo = '%1' ORDER BY ID").arg(newest()))
                  .join(u','),
              QStringLiteral("02 | 2 | 100 | 打车,02 | 1 | 30 | 停车"));
}

// With apportionment in use the shares are the user's and total the amount without tax; an asset
// payout has none.
TEST_P(ExpenseClaimsTest, SharesTotalTheAmountWithoutTaxAndAnAssetPayoutHasNone)
{
    switches(false, "1", true);
    auto form = make<TTCA004Form>(1000, 700);
    const struct {
        std::vector<std::pair<const char*, const char*>> shares; // employee, amount
        bool asset;
        const char* refusal;
    } cases[] = {
        {{}, false, "费用分摊不能为空！"},
        {{{"E9", "40"}, {"E8", "30"}, {"E7", "20"}}, false, "分摊金额与未税金额不一致"},
        {{{"E9", "40"}, {"", "54"}}, false, "费用分摊的员工不能为空！"},
        {{{"E9", "40"}, {"E8", "30"}, {"E7", "24"}}, false, ""},
        {{}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        startTaxed(*form, c.asset);
        for (const auto& [emp, sum] : c.shares) {
            form->datasetDetail2.Append();
            type(form->datasetDetail2, "DeptNo", QStringLiteral("D9"));
            if (*emp) type(form->datasetDetail2, "EmpNo", QString::fromLatin1(emp));
            type(form->datasetDetail2, "ApportSum", Variant(*Currency::parse(QString::fromLatin1(sum))));
            form->datasetDetail2.Post();
        }
        form->RefCheck()->setChecked(false);
        const QString answer = post(*form);
        if (*c.refusal) {
            EXPECT_TRUE(answer.contains(QString::fromUtf8(c.refusal))) << answer.toStdString();
            continue;
        }
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(rows(QStringLiteral("SELECT EmpNo, CAST(ApportSum AS INTEGER) FROM TCA006 WHERE ChargeExpenseNo = '%1' ORDER BY RowNo")
                           .arg(newest()))
                      .join(u','),
                  c.asset ? QString() : QStringLiteral("E9 | 40,E8 | 30,E7 | 24"));
    }
}

// Each new share takes what the others leave of the amount without tax, a share past it is refused as it
// is typed, and when the tax changes the shares keep their per cent with the last taking the remainder,
// so that they still add up to the cent.
TEST_P(ExpenseClaimsTest, NewSharesTakeTheRemainderAndTheLastKeepsTheSharesWholeWhenTheTaxChanges)
{
    switches(false, "1", true);
    auto form = make<TTCA004Form>(1000, 700);
    start(*form, "F2");
    form->datasetDetail.Append();
    type(form->datasetDetail, "BillTypeNo", QStringLiteral("01"));
    type(form->datasetDetail, "Sum1", Variant(Currency::fromInt(100)));
    form->datasetDetail.Post();
    TADODataSet& shares = form->datasetDetail2;
    const auto listed = [&] {
        QStringList out;
        for (shares.First(); !shares.Eof(); shares.Next())
            out << QStringLiteral("%1/%2/%3").arg(shares.FieldByName(QStringLiteral("DeptNo")).AsString(), shares.FieldByName(QStringLiteral("EmpNo")).AsString(),
                                                  QString::number(shares.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble(), 'f', 2));
        return out;
    };
    EXPECT_EQ(listed(), QStringList{QStringLiteral("D9/E9/100.00")}) << "the claim's own share, all of it";
    shares.First();
    type(shares, "ApportScale", Variant(33.33));
    shares.Post();
    for (const char* emp : {"E8", "E7"}) {
        shares.Append();
        type(shares, "EmpNo", QString::fromLatin1(emp));
        if (QLatin1String(emp) == u"E8") type(shares, "ApportScale", Variant(33.33));
        shares.Post();
    }
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("D9/E9/33.33"), QStringLiteral("D9/E8/33.33"), QStringLiteral("D9/E7/33.34")}));
    const struct {
        const char* field;
        double typed;
        int phrase;
    } refused[] = {{"ApportSum", 40, 7105}, {"ApportScale", 50, 7105}, {"ApportSum", -1, 7104}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.field);
        shares.Last();
        boxes.requests.clear();
        boxes.answers = {IDOK};
        type(shares, r.field, Variant(r.typed));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, form->GetPhrase(r.phrase));
        EXPECT_EQ(shares.FieldByName(QStringLiteral("ApportSum")).AsCurrency(), *Currency::parse(QStringLiteral("33.34")));
        shares.Post();
    }
    type(*form, "StockTax", Variant(Currency::fromInt(6)));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("D9/E9/31.33"), QStringLiteral("D9/E8/31.33"), QStringLiteral("D9/E7/31.34")}));
    form->RefCheck()->setChecked(false);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT EmpNo, CAST(ApportSum * 100 AS INTEGER) FROM TCA006 WHERE ChargeExpenseNo = '%1' ORDER BY RowNo").arg(newest()))
                  .join(u','),
              QStringLiteral("E9 | 3133,E8 | 3133,E7 | 3134"));
}

// A claim saved, even in force, gets its shares and its day corrected with a remark: the shares must still
// add up to what the claim shares, one employee at most once; nothing of a refused correction stays, and
// a posted claim or one of a month closed for expenses is not corrected.
TEST_P(ExpenseClaimsTest, ASavedClaimsSharesAndDayAreCorrectedWithARemarkUnlessPostedOrClosed)
{
    switches(false, "1", true);
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F2", {"100"}, true), QString());
    const QString no = newest();
    ASSERT_EQ(stateOf(no), QStringLiteral("REA | 0 | -"));
    const auto shares = [&] {
        return rows(QStringLiteral("SELECT EmpNo, CAST(ApportSum AS INTEGER) FROM TCA006 WHERE ChargeExpenseNo = '%1' ORDER BY RowNo").arg(no)).join(u',');
    };
    const auto remarks = [&] {
        return rows(QStringLiteral("SELECT BlMemo, RecordManNo FROM TAF208 WHERE BlKindNo = 'TCA004' AND BlNo = '%1' ORDER BY ID").arg(no)).join(u',');
    };
    const auto adjust = [&](std::vector<std::pair<const char*, int>> typed, const char* remark) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
        form->runAdjustDialog = [&](TClaimAdjustDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("调整分摊明细"));
            TDataSet& rows = form->AdjustedShares;
            while (!rows.IsEmpty()) {
                rows.First();
                rows.Delete();
            }
            for (const auto& [emp, sum] : typed) {
                rows.Append();
                type(rows, "DeptNo", QStringLiteral("D9"));
                type(rows, "EmpNo", QString::fromLatin1(emp));
                type(rows, "ApportSum", Variant(Currency::fromInt(sum)));
                rows.Post();
            }
            d.PostilEdit()->setText(QString::fromUtf8(remark));
            boxes.answers = {IDOK};
            d.Confirm();
            return d.ModalResult();
        };
        boxes.requests.clear();
        form->Action(QStringLiteral("ActApport"))->Execute();
        return form->LastProcessMessage;
    };
    const struct {
        std::vector<std::pair<const char*, int>> typed;
        const char* remark;
        int phrase; // 0: stored
    } cases[] = {
        {{{"E9", 60}, {"E8", 40}}, "", 7112},
        {{{"E9", 60}, {"E8", 30}}, "改分摊", 7114},
        {{{"E9", 60}, {"E8", 50}}, "改分摊", 7113},
        {{{"E9", 60}, {"E9", 40}}, "改分摊", 7111},
        {{{"E9", 60}, {"E8", 40}}, "改分摊", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const QString answer = adjust(c.typed, c.remark);
        if (c.phrase) {
            EXPECT_EQ(answer, form->GetPhrase(c.phrase));
            EXPECT_EQ(shares(), QStringLiteral("E9 | 100"));
            EXPECT_EQ(remarks(), QString());
            continue;
        }
        EXPECT_EQ(answer, QStringLiteral("操作成功！"));
        EXPECT_EQ(shares(), QStringLiteral("E9 | 60,E8 | 40"));
        EXPECT_EQ(remarks(), QStringLiteral("改分摊 | 0001"));
    }
    EXPECT_EQ(stateOf(no), QStringLiteral("REA | 0 | -")) << "the claim stays in force";

    // The day: not after the reporting day; a day before it is stored with its remark.
    const QDate day = QDate::fromString(text(QStringLiteral("SELECT pDt FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)).left(10), Qt::ISODate);
    ASSERT_TRUE(day.isValid());
    QDate stored = day;
    const auto redate = [&](const QDate& to) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(no)));
        form->runAdjustDialog = [&](TClaimAdjustDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("调整发生日期"));
            EXPECT_EQ(d.OldDate()->date(), stored);
            d.NewDate()->setDate(to);
            d.PostilEdit()->setText(QStringLiteral("改日期"));
            boxes.answers = {IDOK};
            d.Confirm();
            return d.ModalResult();
        };
        form->Action(QStringLiteral("ActApportDate"))->Execute();
        return form->LastProcessMessage;
    };
    EXPECT_EQ(redate(day.addDays(1)), form->GetPhrase(7631));
    EXPECT_EQ(redate(day.addDays(-1)), QStringLiteral("操作成功！"));
    stored = day.addDays(-1);
    EXPECT_EQ(text(QStringLiteral("SELECT pDt FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)).left(10), day.addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(remarks(), QStringLiteral("改分摊 | 0001,改日期 | 0001"));

    // Posted, or in a closed expense month, it stays as it is.
    const struct {
        QString made, message;
    } frozen[] = {
        {QStringLiteral("INSERT INTO TCC007 (BlKindNo, BlNo, VoucherID) VALUES ('TCA004', '%1', '1')").arg(no), QStringLiteral("该单据已出账，不能调整！")},
        {QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ChargeCheckoutState) VALUES ('C9', %1, %2, 1)").arg(day.year()).arg(day.month()),
         QStringLiteral("该单据的报账日期所在月份已进行支出结账，不能调整！")},
    };
    for (const auto& f : frozen) {
        SCOPED_TRACE(f.message.toStdString());
        direct(QStringLiteral("DELETE FROM TCC007"));
        direct(f.made);
        EXPECT_EQ(adjust({{"E9", 100}}, "再改"), f.message);
        EXPECT_EQ(redate(day.addDays(-2)), f.message);
        EXPECT_EQ(shares(), QStringLiteral("E9 | 60,E8 | 40"));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT pDt FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)).left(10), day.addDays(-1).toString(Qt::ISODate));
}

// Switching budget control off waits until no claim waits for it, and a refusal leaves the style as it
// was; switched off, no claim is held for its budget. Only an operator holding "配置" switches it.
TEST_P(ExpenseClaimsTest, BudgetControlIsSwitchedOffOnlyWhileNoClaimWaitsAndOnlyByTheOperatorHoldingTheSettings)
{
    switches(true, "1");
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_EQ(claim(*form, "F111", {"150"}, true, "YS1"), QString());
    const QString held = newest();
    const auto switchOff = [&](bool refuse) {
        form->runControlDialog = [refuse](TClaimControlDialog& d) {
            EXPECT_TRUE(d.Budget().on->isChecked());
            EXPECT_FALSE(d.Budget().off->isEnabled()) << "read-only until 设置";
            d.Budget().edit->click();
            d.Budget().off->setChecked(true);
            (refuse ? d.Budget().refuse : d.Budget().approve)->setChecked(true);
            d.Budget().save->click();
            return 0;
        };
        boxes.answers = {IDOK};
        form->Action(QStringLiteral("ActCollocate"))->Execute();
        return form->ControlDialog()->LastMessage;
    };
    const auto stored = [&]() -> QString {
        return text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TCA004_YS'")) + u'/' +
               QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TAS088")));
    };
    EXPECT_EQ(switchOff(true), QStringLiteral("存在待预算单据，不能停用预算控制!"));
    EXPECT_EQ(stored(), QStringLiteral("1/0"));
    EXPECT_TRUE(form->ControlDialog()->Budget().on->isChecked()) << "the window shows what is stored";

    // Nobody but the holder of "配置" switches it, however he asks.
    EXPECT_EQ(deleteRow(*form, "ChargeExpenseNo", held.toLatin1().constData()), QString());
    for (const char* handle : {"104", "201", "203"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '%1' FROM TAS030 WHERE BlKindNo = 'TCA004'")
                   .arg(QLatin1String(handle)));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    EXPECT_THROW(form->ClaimRule()->SetClaimControl(QStringLiteral("YS"), false, 0), Exception);
    EXPECT_EQ(stored(), QStringLiteral("1/0"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;

    EXPECT_EQ(switchOff(true), QStringLiteral("设置成功！"));
    EXPECT_EQ(stored(), QStringLiteral("0/2"));
    ASSERT_EQ(claim(*form, "F111", {"150"}, true, "YS1"), QString());
    EXPECT_EQ(stateOf(newest()), QStringLiteral("REA | 2 | -")) << "with the control off the budget holds nothing";
    form->runControlDialog = [](TClaimControlDialog& d) {
        EXPECT_TRUE(d.Budget().off->isChecked());
        EXPECT_TRUE(d.Budget().refuse->isChecked());
        d.show();
        saveScreenshot(&d, QStringLiteral("expense-claim-settings"));
        return 0;
    };
    form->Action(QStringLiteral("ActCollocate"))->Execute();
}

// A claim whose reporting month is closed for expenses is neither submitted nor withdrawn, however asked.
TEST_P(ExpenseClaimsTest, AClaimOfAClosedExpenseMonthIsNeitherSubmittedNorWithdrawn)
{
    switches(false, "1");
    auto form = make<TTCA004Form>(1000, 700);
    const auto [made, submitted] = madeAndSubmitted(*form);
    ASSERT_FALSE(made.isEmpty() || submitted.isEmpty());
    const QDate today = QDate::fromString(text(QStringLiteral("SELECT RenderAccountDt FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(made)).left(10),
                                          Qt::ISODate);
    ASSERT_TRUE(today.isValid());
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, ChargeCheckoutState) VALUES ('C9', %1, %2, 1)")
               .arg(today.year())
               .arg(today.month()));
    EXPECT_TRUE(act(*form, made, "actRefer").contains(QStringLiteral("该单据的报账日期所在月份已进行支出结账，不能执行“提交”操作！")))
        << form->LastProcessMessage.toStdString();
    EXPECT_TRUE(act(*form, submitted, "actCancelRefer").contains(QStringLiteral("不能执行“取消提交”操作！")))
        << form->LastProcessMessage.toStdString();
    EXPECT_TRUE(claim(*form, "F2", {"30"}, true).contains(QStringLiteral("已进行支出结账"))) << "nor saved as submitted";
    // Held for its budget, a claim of the month is neither changed nor deleted; one only made still is.
    direct(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'UBD' WHERE ChargeExpenseNo = '%1'").arg(submitted));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ChargeExpenseNo", submitted.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("改"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("不能执行“修改”操作！")));
    EXPECT_TRUE(deleteRow(*form, "ChargeExpenseNo", submitted.toLatin1().constData()).contains(QStringLiteral("不能执行“删除”操作！")));
    EXPECT_EQ(deleteRow(*form, "ChargeExpenseNo", made.toLatin1().constData()), QString());
    EXPECT_EQ(stateOf(made), QString());
    EXPECT_EQ(stateOf(submitted), QStringLiteral("UBD | 0 | -"));
    // Nor are its check and audit taken back.
    for (const auto& [audit, refusal] : {std::pair{false, "不能执行“取消复核”操作！"}, {true, "不能执行“取消审核”操作！"}}) {
        try {
            audit ? form->CanDyCancelAudit(submitted) : form->CanDyCancelCheck(submitted);
            ADD_FAILURE() << refusal;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(refusal))) << e.message().toStdString();
        }
    }
}

// "我的单据" lists the claims the operator made, narrowed by their submission.
TEST_P(ExpenseClaimsTest, MyBillsAreTheOperatorsClaimsNarrowedByTheirSubmission)
{
    switches(false, "1");
    auto form = make<TTCA004Form>(1000, 700);
    const auto [made, submitted] = madeAndSubmitted(*form);
    ASSERT_FALSE(made.isEmpty() || submitted.isEmpty());
    const struct {
        int submission;
        QStringList listed;
    } cases[] = {{0, {made, submitted}}, {1, {submitted}}, {2, {made}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.submission);
        form->runMyBillWindow = [&](TVQMyBillQueryFrm& w) {
            auto* mine = dynamic_cast<TTCA004MyBillQueryFrm*>(&w);
            EXPECT_NE(mine, nullptr);
            if (mine) mine->QRefRadioGroup()->setCurrentIndex(c.submission);
            return int(mrOk);
        };
        form->MyBillQuery();
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            listed << form->datasetResult.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString();
        listed.sort();
        EXPECT_EQ(listed, c.listed);
    }
}

// "选择预算" offers the budgets of the claim's department (and those above it) with the leaf subjects
// under each line and what the other claims spent of it; the pick charges the claim to it.
TEST_P(ExpenseClaimsTest, TheBudgetPickerOffersTheDepartmentsBudgetsAndThePickChargesTheClaim)
{
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES "
                          "('D8', 'ZH8', '综合八组', 'D9', '/D9/D8/', '/综合九部/综合八组/', 1), ('D7', 'ZH7', '七部', NULL, '/D7/', '/七部/', 1)"));
    auto form = make<TTCA004Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    QStringList offered;
    form->runBudgetPicker = [&](TTCA004seleform& picker) {
        offered.clear();
        for (picker.Lines.First(); !picker.Lines.Eof(); picker.Lines.Next())
            offered << QStringLiteral("%1/%2/%3").arg(picker.Lines.FieldByName(QStringLiteral("ChildSubjectNo")).AsString(),
                                                     picker.Lines.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString(),
                                                     picker.Lines.FieldByName(QStringLiteral("ExpensedSum")).AsString());
        picker.Lines.Last();
        picker.ActionOK->trigger();
        return picker.ModalResult();
    };
    const struct {
        const char* dept; // empty: none typed
        const char* message;
    } refusals[] = {{"", "请录入部门"}, {"D7", "该部门无对应的预算单"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.dept);
        type(*form, "DeptNo", *r.dept ? Variant(QString::fromLatin1(r.dept)) : Variant::null());
        boxes.requests.clear();
        boxes.answers = {IDOK};
        form->Action(QStringLiteral("ActSelectBudget"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(r.message));
        EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).IsNull());
    }
    // A group of the department that holds the budget is offered it too.
    type(*form, "DeptNo", QStringLiteral("D8"));
    form->Action(QStringLiteral("ActSelectBudget"))->Execute();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("F111/F1/30"), QStringLiteral("F111/F11/30")}));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString(), QStringLiteral("YS1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TCA002"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString(), QStringLiteral("F111"));
    EXPECT_TRUE(form->CheckBudget()->isChecked());
    // The subject box then offers only the subjects of the budget's lines.
    const auto subjects = [&] {
        auto* box = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("BudgetSubjectNo")));
        if (!box) return QStringLiteral("(no box)");
        box->EnsureItems();
        return box->Items().join(u'|');
    };
    EXPECT_TRUE(subjects().contains(QStringLiteral("办公用品"))) << subjects().toStdString();
    EXPECT_FALSE(subjects().contains(QStringLiteral("招待费"))) << subjects().toStdString();
    form->Action(QStringLiteral("actCancel"))->Execute();

    // A claim by budget starts ticked so; ticking "申请报销" instead takes the budget away.
    ASSERT_TRUE(form->Action(QStringLiteral("AppendByBudget"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_TRUE(form->CheckBudget()->isChecked());
    EXPECT_FALSE(form->CheckRequire()->isChecked());
    type(*form, "DeptNo", QStringLiteral("D8"));
    form->Action(QStringLiteral("ActSelectBudget"))->Execute();
    ASSERT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).AsString(), QStringLiteral("YS1"));
    form->CheckRequire()->click();
    EXPECT_FALSE(form->CheckBudget()->isChecked());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).IsNull());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).IsNull());
    EXPECT_TRUE(subjects().contains(QStringLiteral("招待费"))) << "no budget, every subject";
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// The list's query: a typed claim number alone decides, else a typed source number; else the chosen day
// range (whole days), the amounts, parties, remarks of the claim or its receipts and the states narrow it.
TEST_P(ExpenseClaimsTest, TheListIsQueriedByNumberSourceDaysAmountsPartiesRemarksAndStates)
{
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, ComNo, DeptNo, EmpNo, BudgetBlNo, ShiftToBlKindNo, BudgetSubjectNo, "
                          "SquareManTypeNo, SquareManNo, ExpenseSum, BlProcStateNo, BlActStateNo, RecDt, pDt, RenderAccountDt, Memo) VALUES "
                          "('Q1', 'Q1', 'C9', 'D9', 'E9', 'YS1', 'TCA002', 'F2', 'YG', 'E9', 100, 'MAK', 'Active', '2026-03-05 00:00:00', "
                          "'2026-02-20 00:00:00', '2026-03-10 15:30:00', NULL), "
                          "('Q2', 'Q2', 'C9', 'D9', 'E8', NULL, NULL, 'F2', 'GS', 'C9', 250, 'REA', 'Active', '2026-03-10 00:00:00', "
                          "'2026-03-10 00:00:00', '2026-04-01 00:00:00', '招待客户')"));
    // Q1's taxi receipt carries the remark; its share is another employee's. Q2 is handed to a payment.
    direct(QStringLiteral("INSERT INTO TCA005 (ChargeExpenseNo, RowNo, BillTypeNo, Sum1, Memo) VALUES ('Q1', 1, '01', 100, '出租车票')"));
    direct(QStringLiteral("INSERT INTO TCA006 (ChargeExpenseNo, RowNo, DeptNo, EmpNo, ApportScale, ApportSum) VALUES ('Q1', 1, 'D9', 'E7', 100, 100), "
                          "('Q2', 1, 'D9', 'E8', 100, 250)"));
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, Orientation, Sum, NoVerifySum, PayBN) VALUES "
                          "('TCA004', 'Q2', 'C9', 'GS', 'C9', -1, 250, 0, 'FK9')"));
    auto form = make<TTCA004Form>(1000, 700);
    TClaimQueryPanel& q = form->QueryPanel();
    // The accounting days are chosen at the start, from the first of the month to today.
    ASSERT_TRUE(q.DayChoice[TClaimQueryPanel::Accounted]->isChecked());
    EXPECT_FALSE(q.DayFrom[TClaimQueryPanel::Made]->isEnabled());
    EXPECT_EQ(q.DayFrom[TClaimQueryPanel::Accounted]->date().day(), 1);
    const auto days = [&](TClaimQueryPanel::Day day, const char* from, const char* to) {
        q.DayChoice[day]->click();
        q.DayFrom[day]->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        q.DayTo[day]->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
    };
    const auto listed = [&] {
        form->Query(QString());
        QStringList found;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString();
        found.sort();
        return found.join(u',');
    };
    const auto reset = [&] {
        for (QLineEdit* e : {q.Number, q.Source, q.SumFrom, q.SumTo, q.Memo}) e->clear();
        for (QButtonGroup* g : {q.PartyKind, q.Approved, q.Submitted, q.Paid}) g->button(0)->click();
        q.Party->SetValue(QString());
        q.SharedToOthers->setChecked(false);
        q.HandedToPayment->setChecked(false);
        days(TClaimQueryPanel::Accounted, "2026-01-01", "2026-12-31");
    };
    const struct Case {
        const char* what;
        std::function<void()> set;
        const char* found;
    } cases[] = {
        {"number over days", [&] { q.Number->setText(QStringLiteral("q1")); days(TClaimQueryPanel::Accounted, "2025-01-01", "2025-01-31"); }, "Q1"},
        {"number over source", [&] { q.Number->setText(QStringLiteral("Q2")); q.Source->setText(QStringLiteral("YS1")); }, "Q2"},
        {"source", [&] { q.Source->setText(QStringLiteral("YS")); }, "BX01,BX02,Q1"},
        {"accounting day, whole", [&] { days(TClaimQueryPanel::Accounted, "2026-03-10", "2026-03-10"); }, "Q1"},
        {"spending days", [&] { days(TClaimQueryPanel::Spent, "2026-03-01", "2026-03-31"); }, "Q2"},
        {"making days", [&] { days(TClaimQueryPanel::Made, "2026-03-01", "2026-03-31"); }, "Q1,Q2"},
        {"amounts", [&] { q.SumFrom->setText(QStringLiteral("100")); q.SumTo->setText(QStringLiteral("249.99")); }, "Q1"},
        {"remark of a receipt", [&] { q.Memo->setText(QStringLiteral("出租车")); }, "Q1"},
        {"remark of the claim", [&] { q.Memo->setText(QStringLiteral("客户")); }, "Q2"},
        {"remark as typed", [&] { q.Memo->setText(QStringLiteral("客%")); }, ""},
        {"party kind", [&] { q.PartyKind->button(2)->click(); }, "Q1"},
        {"party", [&] { q.PartyKind->button(3)->click(); q.Party->SetValue(QStringLiteral("GSC9")); }, "Q2"},
        {"approved", [&] { q.Approved->button(1)->click(); }, "Q2"},
        {"to submit", [&] { q.Submitted->button(2)->click(); }, "Q1"},
        {"paid", [&] { q.Paid->button(1)->click(); }, "Q2"},
        {"unpaid", [&] { q.Paid->button(2)->click(); }, "Q1"},
        {"shared to another employee", [&] { q.SharedToOthers->setChecked(true); }, "Q1"},
        {"handed to a payment", [&] { q.HandedToPayment->setChecked(true); }, "Q2"},
        {"typed quote", [&] { q.Number->setText(QStringLiteral("Q' OR '1'='1")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        c.set();
        EXPECT_EQ(listed(), QString::fromLatin1(c.found));
    }
    // The list tells the states it is queried by.
    direct(QStringLiteral("INSERT INTO TCC007 (BlKindNo, BlNo, VoucherID) VALUES ('TCA004', 'Q2', '1')"));
    reset();
    ASSERT_EQ(listed(), QStringLiteral("Q1,Q2"));
    QStringList states;
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next()) {
        QStringList row;
        for (const char* f : {"ChargeExpenseNo", "EmpDiff", "IfPayState", "SPState", "TJState", "OverStandardName", "BlActStateName", "ReferState",
                              "AccountStateName"})
            row << form->datasetResult.FieldByName(QString::fromLatin1(f)).AsString();
        row << form->datasetResult.FieldByName(QStringLiteral("NeedPayMoney")).AsCurrency().toString();
        states << row.join(u' ');
    }
    states.sort();
    EXPECT_EQ(states, (QStringList{QStringLiteral("Q1 1 0 0 0 未超标 激活 未提交 未出账 100"), QStringLiteral("Q2 0 1 1 1 未超标 激活 已提交 已出账 250")}));

    // Another settlement kind empties the parties chosen; with all kinds none is chosen.
    reset();
    EXPECT_FALSE(q.Party->isEnabled());
    q.PartyKind->button(3)->click();
    q.Party->SetValue(QStringLiteral("GSC9"));
    q.PartyKind->button(2)->click();
    EXPECT_TRUE(q.Party->Value().isEmpty());
    // Another range chosen empties the one chosen before.
    q.DayChoice[TClaimQueryPanel::Made]->click();
    EXPECT_TRUE(q.DayFrom[TClaimQueryPanel::Accounted]->isEmpty());
    EXPECT_FALSE(q.DayTo[TClaimQueryPanel::Accounted]->isEnabled());

    // Run from the query window, a range ending before it starts is refused with its words; the list stays.
    reset();
    EXPECT_EQ(listed(), QStringLiteral("Q1,Q2"));
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        dialog.show();
        saveScreenshot(&dialog, QStringLiteral("expense-claim-query"));
        dialog.hide();
        days(TClaimQueryPanel::Spent, "2026-03-31", "2026-03-01");
        return int(mrOk);
    };
    boxes.requests.clear();
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("发生结束日期不能小于起始日期，请您重选(输)日期。"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

// An asset claim lists what it bought: each line a quantity above zero, together the amount without tax;
// the list shows each line's unit price.
TEST_P(ExpenseClaimsTest, AnAssetClaimsLinesHaveQuantitiesAndTotalItsAmountWithoutTax)
{
    switches(false, "1", true);
    direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark, EquipmentMark, StopUseState) VALUES "
                          "('A1', 'A1', '打印机', 1, 1, 1)"));
    auto form = make<TTCA004Form>(1000, 700);
    const struct {
        const char* num;
        const char* sum;
        const char* refusal;
    } cases[] = {
        {"0", "94", "报销明细录入数量必须大于零!"},
        {"2", "90", "报销明细录入金额与未税金额不相等!"},
        {"2", "94", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " " + c.sum);
        startTaxed(*form, true);
        form->datasetDetail4.Append();
        type(form->datasetDetail4, "BankrollNo", QStringLiteral("A1"));
        type(form->datasetDetail4, "Num", Variant(QString::fromLatin1(c.num).toDouble()));
        type(form->datasetDetail4, "Sum", Variant(*Currency::parse(QString::fromLatin1(c.sum))));
        form->datasetDetail4.Post();
        form->RefCheck()->setChecked(false);
        const QString answer = post(*form);
        if (*c.refusal) {
            EXPECT_TRUE(answer.contains(QString::fromUtf8(c.refusal))) << answer.toStdString();
            continue;
        }
        EXPECT_EQ(answer, QString());
        form->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(newest())));
        ASSERT_FALSE(form->DataSetVCA009.IsEmpty());
        EXPECT_EQ(rows(QStringLiteral("SELECT BankrollNo, EquipmentName, CAST(Price AS INTEGER), CAST(Sum AS INTEGER) FROM VCA009 WHERE "
                                      "ChargeExpenseNo = '%1'").arg(newest())).join(u','),
                  QStringLiteral("A1 | 打印机 | 47 | 94"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA006 WHERE ChargeExpenseNo = '%1'").arg(newest())), 0) << "an asset payout has no shares";
    }
}

// The ordinary operator enters, submits and changes his claims while he holds those operations.
TEST_P(ExpenseClaimsTest, AnOperatorEntersAndSubmitsClaimsOnlyWithTheirOperations)
{
    switches(false, "1");
    auto mine = operatorForm({"104", "201", "290"});
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(claim(*mine, "F2", {"10"}, false), QString());
    const QString no = newest();
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)), QStringLiteral("0002"));
    EXPECT_EQ(act(*mine, no, "actRefer"), QStringLiteral("操作成功！"));
    EXPECT_EQ(stateOf(no), QStringLiteral("REA | 0 | -"));
    // The approval pairs he holds neither of take no place on his bar.
    for (const char* pair : {"PanOverStandItem", "PanOverBudgetItem", "PanOutExpenseItem"}) {
        SCOPED_TRACE(pair);
        QAction* place = mine->findChild<QAction*>(QString::fromLatin1(pair));
        ASSERT_NE(place, nullptr);
        EXPECT_FALSE(place->isVisible());
    }
    // Without the right of changing, neither the form nor a crafted save changes a claim of his.
    EXPECT_FALSE(mine->Action(QStringLiteral("actEdit"))->isVisible());
    EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TCA004 SET Memo = 'x' WHERE ChargeExpenseNo = :No"), {{QStringLiteral("No"), Variant(no)}}),
                 Exception);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Memo, '-') FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)), QStringLiteral("-"));
    // Nor does he correct its day.
    EXPECT_FALSE(mine->Action(QStringLiteral("ActApportDate"))->isVisible());
    EXPECT_THROW(mine->ClaimRule()->AdjustOccurrenceDate(no, Variant(DateTime::fromQDate(QDate(2020, 1, 1))), QStringLiteral("改")), Exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA004 WHERE ChargeExpenseNo = '%1' AND pDt < '2021-01-01'").arg(no)), 0);
}

ORVIA_BOTH_BACKENDS(ExpenseClaimsTest);

} // namespace
