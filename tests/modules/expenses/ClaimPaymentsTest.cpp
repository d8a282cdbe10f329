// Claims in force are paid by one cash payment: the claims clerk enters and
// submits two claims of his own, and the cashier ticks both in the claim
// list and pays them with "付款". The payment form opens with their total for
// the clerk, and its save settles both pool entries; claims that are paid
// already, not in force or of different parties are refused before any form
// opens, and a second payment of the same claims made meanwhile in another
// window is refused by the server and writes nothing.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/cash/CashModule.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/pickers/CurrentAccountPicker.h"
#include "modules/cash/pickers/TTCC010_SelectForm.h"
#include "modules/cash/tab/TTCB002DetailForm.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/payments/TTCA004CANoForm.h"
#include "modules/expenses/payments/TViewPayBillForm.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/approval/TBillDataBrowseFrm.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/Currency.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <tuple>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class ClaimPaymentsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        modules::cash::registerCashModule();
        seed::seedDemo(*db);
    }
    static Variant money(const char* typed) { return Variant(*Currency::parse(QString::fromLatin1(typed))); }
    // The footer text under a field's column.
    static QString footer(TDBGrid& grid, const char* field)
    {
        TColumn* column = grid.Columns().FindColumnByField(QString::fromLatin1(field));
        return column ? grid.FooterText(*column) : QStringLiteral("<no column>");
    }
    // A double click, as the mouse gives it, on the first row's cell of a field.
    static void doubleClickCell(TDBGrid& grid, const char* field)
    {
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (grid.gridModel()->column(c)->FieldName() == QLatin1String(field)) {
                const QPoint at = grid.visualRect(grid.model()->index(0, c)).center();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
                return;
            }
        ADD_FAILURE() << "no column " << field;
    }
    // The clerk's claim for entertainment (a subject without budget control), submitted; its number.
    QString claim(TTCA004Form& claims, const char* sum, const char* memo)
    {
        boxes.requests.clear();
        EXPECT_TRUE(claims.Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
        type(claims, "ComNo", QStringLiteral("01"));
        type(claims, "BudgetSubjectNo", QStringLiteral("FY0103"));
        EXPECT_TRUE(claims.datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("02")))) << "the subject's bill type";
        type(claims.datasetDetail, "Pages", Variant(1));
        type(claims.datasetDetail, "Sum1", money(sum));
        claims.datasetDetail.Post();
        type(claims, "Memo", QString::fromUtf8(memo));
        EXPECT_TRUE(claims.RefCheck()->isChecked());
        EXPECT_EQ(post(claims), QString());
        return text(QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 WHERE Memo = '%1'").arg(QString::fromUtf8(memo)));
    }
    // "付款" on the ticked claims of the list; the payment form it left open, if any.
    modules::cash::TTCB002Form* pay(TTCA004Form& list, const QStringList& ticked)
    {
        list.Query(QStringLiteral("1=1"));
        list.Marks().Select()->UnselectAll();
        for (const QString& no : ticked) list.Marks().Select()->Select(Variant(no));
        boxes.requests.clear();
        list.RefreshActionStates();
        EXPECT_TRUE(his(list, "BitBtn4"));
        list.Action(QStringLiteral("BitBtn4"))->Execute();
        return qobject_cast<modules::cash::TTCB002Form*>(list.PaymentForm());
    }
    int payments() { return count(QStringLiteral("SELECT COUNT(*) FROM TCB002")); }
};

TEST_P(ClaimPaymentsTest, TheCashierPaysTheClerksTwoClaimsInOneCashPaymentThatSettlesBothEntriesOnce)
{
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    const QString clerk = dm->LoginInfo.HandlerNo.trimmed();
    QStringList mine;
    {
        auto claims = opened<TTCA004Form>("TCA004");
        ASSERT_TRUE(claims);
        mine << claim(*claims, "120.50", "招待客户午餐") << claim(*claims, "79.50", "招待客户茶点");
    }
    for (const QString& no : mine) {
        ASSERT_FALSE(no.isEmpty());
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCA004 WHERE ChargeExpenseNo = '%1'").arg(no)), QStringLiteral("REA"))
            << "a claim outside budget control is in force once submitted";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1' AND PayBN IS NULL").arg(no)), 1);
    }

    logInAs(seed::seeded::CashierLoginId);
    auto list = opened<TTCA004Form>("TCA004");
    auto window = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(list && window);
    const int before = payments();

    // Refusals before any form: the demo's paid claim with one in force, claims of two parties.
    const struct {
        QStringList ticked;
        const char* says;
    } refused[] = {
        {{QStringLiteral("BX2612100004"), QStringLiteral("BX2612100001")}, "单号为:BX2612100004单据已经付款\n单号为:BX2612100001的单据未生效"},
        {{mine[0], QStringLiteral("BX2612100003")}, "结算人不唯一，不能付款!"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(pay(*list, r.ticked), nullptr);
        EXPECT_EQ(lastBox(), QString::fromUtf8(r.says));
    }

    // Both of the clerk's claims: one cash payment of their total, for him; another window starts the same.
    modules::cash::TTCB002Form* payment = pay(*list, mine);
    ASSERT_TRUE(payment) << lastBox().toStdString();
    modules::cash::TTCB002Form* meanwhile = pay(*window, mine);
    ASSERT_TRUE(meanwhile) << lastBox().toStdString();
    ASSERT_EQ(payment->GetFormState(), FormStates::Append);
    EXPECT_EQ(payment->Descriptor().BillKind, QStringLiteral("TCB002_1"));
    const TDataSet& m = payment->datasetMaster;
    EXPECT_EQ(m.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), *Currency::parse(QStringLiteral("200.00")));
    EXPECT_EQ(m.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'/' + m.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed() +
                  u'/' + m.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(),
              QStringLiteral("YG/") + clerk + QStringLiteral("/01"));
    // He names the payment's type and saves it; the form ends with the save.
    type(*payment, "OtherGathPayClsNo", QStringLiteral("BXK"));
    QPointer<QWidget> made(payment);
    ASSERT_EQ(post(*payment), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return made.isNull(); }, 5000));
    const QString paid = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE SquareManNo = '%1'").arg(clerk));
    ASSERT_FALSE(paid.isEmpty());
    EXPECT_EQ(payments(), before + 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo, PayBN FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo IN ('%1', '%2') ORDER BY BlNo").arg(mine[0], mine[1])),
              (QStringList{mine[0] + QStringLiteral(" | ") + paid, mine[1] + QStringLiteral(" | ") + paid}));

    // The payment the other window started cannot take the entries again.
    type(*meanwhile, "OtherGathPayClsNo", QStringLiteral("BXK"));
    EXPECT_NE(post(*meanwhile), QString());
    EXPECT_EQ(payments(), before + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND PayBN = '%1'").arg(paid)), 2);

    // "查看付款" of either claim lists the one payment with both claims it pays, and its claims are both listed.
    list->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(mine[1])));
    dm->LoadUserData(); // the operator's grid layouts, as after the login
    int windows = 0;
    list->runPaymentsWindow = [&](TViewPayBillForm& w) {
        ++windows;
        EXPECT_EQ(w.DataSetResult.RecordCount(), 1);
        EXPECT_EQ(w.DataSetResult.FieldByName(QStringLiteral("PayBN")).AsString().trimmed(), paid);
        EXPECT_EQ(w.RelatedText(paid), mine[0] + QStringLiteral("(120.50);") + mine[1] + QStringLiteral("(79.50)"));
        EXPECT_EQ(w.DataSetResult.FieldByName(QStringLiteral("OriginBlNo")).AsString(), w.RelatedText(paid)) << "its own column";
        int claimLists = 0;
        w.runClaims = [&](TViewChargeExpenseForm& claims) {
            ++claimLists;
            EXPECT_EQ(claims.DataSetResult.RecordCount(), 2);
            EXPECT_EQ(footer(*claims.Grid(), "ExpenseSum"), QStringLiteral("200.00"));
            return int(mrCancel);
        };
        w.ViewExpense();
        EXPECT_EQ(claimLists, 1);
        // The footer sums what is listed; a double click on the number opens the payment to read, not its claims.
        EXPECT_EQ(footer(*w.Grid(), "PayBN"), QStringLiteral(" 合计:"));
        EXPECT_EQ(footer(*w.Grid(), "SquareSum"), QStringLiteral("200.00"));
        w.resize(900, 420);
        w.show();
        QApplication::processEvents();
        QString browsed;
        w.runBrowse = [&](TBillDataBrowseFrm& bill) {
            QLineEdit* number = bill.FieldEdit(QStringLiteral("PayBN"));
            browsed = bill.windowTitle() + u'|' + (number ? number->text().trimmed() : QStringLiteral("<no number>"));
            return int(mrCancel);
        };
        doubleClickCell(*w.Grid(), "PayBN");
        EXPECT_EQ(browsed, QStringLiteral("现金付款单|") + paid);
        EXPECT_EQ(claimLists, 1);
        // "字段": the memo put aside stays aside for this operator.
        w.runColumns = [&](TDialogFilterColumn& chooser) {
            for (int i = 0; i < chooser.lbUnselect->count(); ++i)
                chooser.lbUnselect->item(i)->setSelected(chooser.lbUnselect->item(i)->text() == QStringLiteral("备注"));
            chooser.actSelect->trigger();
            return int(mrOk);
        };
        w.ChooseColumns();
        EXPECT_FALSE(w.Grid()->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible());
        w.hide();
        return int(mrCancel);
    };
    list->Action(QStringLiteral("ActViewRelationBill"))->Execute();
    EXPECT_EQ(windows, 1);
    dm->SaveUserData();
    dm->LoadUserData();
    list->runPaymentsWindow = [&](TViewPayBillForm& w) {
        ++windows;
        w.show();
        QApplication::processEvents();
        EXPECT_FALSE(w.Grid()->Columns().FindColumnByField(QStringLiteral("Memo"))->Visible()) << "the saved layout";
        EXPECT_TRUE(w.Grid()->Columns().FindColumnByField(QStringLiteral("SquareSum"))->Visible());
        w.hide();
        return int(mrCancel);
    };
    list->Action(QStringLiteral("ActViewRelationBill"))->Execute();
    EXPECT_EQ(windows, 2);

    // Paid now, the claims are refused.
    EXPECT_EQ(pay(*list, mine), nullptr);
    EXPECT_TRUE(lastBox().contains(QStringLiteral("单据已经付款"))) << lastBox().toStdString();

    // The clerk's "查看个人付款" shows the payment of his claims, unpaid until it is confirmed; the demo's
    // payment of another employee's claim is not his.
    list.reset();
    window.reset();
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    auto own = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(own);
    windows = 0;
    own->runPaymentsWindow = [&](TViewPayBillForm& w) {
        ++windows;
        EXPECT_EQ(w.DataSetResult.RecordCount(), 1);
        EXPECT_EQ(w.DataSetResult.FieldByName(QStringLiteral("PayBN")).AsString().trimmed(), paid);
        const struct {
            const char* state;
            int rows;
        } states[] = {{"1", 0}, {"0", 1}, {"", 1}};
        for (const auto& c : states) {
            w.SetStateFilter(QString::fromLatin1(c.state));
            EXPECT_EQ(w.DataSetResult.RecordCount(), c.rows) << c.state;
        }
        EXPECT_EQ(w.DataSetResult.FieldByName(QStringLiteral("Memo")).DisplayText(), mine[0] + u',' + mine[1]) << "the claims it pays";
        // The company that paid him and he himself are chosen, and the lists hold no other; the state filters too.
        EXPECT_EQ(w.CompanyFilter()->Value(), QStringLiteral("01"));
        EXPECT_EQ(w.EmployeeFilter()->Value(), clerk);
        EXPECT_FALSE(w.CompanyFilter()->IsInLimitIDs(QStringLiteral("02")));
        EXPECT_FALSE(w.EmployeeFilter()->IsInLimitIDs(QStringLiteral("0003")));
        w.CompanyFilter()->setLimitIDs(QStringLiteral("01,02"));
        w.EmployeeFilter()->setLimitIDs(clerk + QStringLiteral(",0003"));
        for (const auto& [company, employee, shown] : {std::tuple{"02", "", 0}, {"01", "0003", 0}, {"01", "", 1}}) {
            w.CompanyFilter()->SetValue(QString::fromLatin1(company));
            w.EmployeeFilter()->SetValue(*employee ? QString::fromLatin1(employee) : clerk);
            w.ApplyFilters();
            EXPECT_EQ(w.DataSetResult.RecordCount(), shown) << company << "/" << employee;
        }
        for (const auto& [state, shown] : {std::pair{"1", 0}, {"0", 1}, {"", 1}}) {
            w.StateFilter()->SetValue(QString::fromLatin1(state));
            w.ApplyFilters();
            EXPECT_EQ(w.DataSetResult.RecordCount(), shown) << state;
        }
        // "字段" offers the columns; "导出" writes the list under the caption and the day.
        int chooser = 0;
        w.runColumns = [&](TDialogFilterColumn&) { return ++chooser, int(mrCancel); };
        w.ChooseColumns();
        EXPECT_EQ(chooser, 1);
        QString exported;
        w.runExport = [&](TDBGrid& grid, const QString& name) {
            exported = name;
            const QString file = QDir::temp().filePath(QStringLiteral("orvia-personal-payments.xls"));
            WriteGridToSylk(grid, file, -1);
            QFile written(file);
            EXPECT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(paid));
            written.remove();
            return true;
        };
        w.ExportList();
        EXPECT_TRUE(exported.startsWith(w.LabelCaption()->text())) << exported.toStdString();
        EXPECT_EQ(exported.size(), w.LabelCaption()->text().size() + 6);
        return int(mrCancel);
    };
    own->Action(QStringLiteral("ActViewEMPPayBil"))->Execute();
    EXPECT_EQ(windows, 1);
}

// The payments page of a claim in force pays its pool entry through the
// payment form; once paid, "付款" asks to take the payment back, which the
// payment's own form deletes, and the entry is open again.
// "付款" through the current accounts: claims of two parties are refused
// before anything opens; the clerk's claim opens the picker on his open
// entries with the claim's ticked, and its OK leaves a payment of the entry
// in the payment's form.
TEST_P(ClaimPaymentsTest, TheCurrentAccountPickerPaysTheTickedClaimsOfOneParty)
{
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    const QString clerk = dm->LoginInfo.HandlerNo.trimmed();
    QString mine;
    {
        auto claims = opened<TTCA004Form>("TCA004");
        ASSERT_TRUE(claims);
        mine = claim(*claims, "88.00", "招待供应商晚餐");
    }
    ASSERT_FALSE(mine.isEmpty());
    logInAs(seed::seeded::CashierLoginId);
    auto list = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(list);
    int pickers = 0;
    QStringList ticked;
    list->preparePicker = [&](modules::cash::TCurrentAccountPickerHooks& hooks) {
        hooks.runPicker = [&](modules::cash::TTCC010_SelectForm& picker) {
            ++pickers;
            ticked.clear();
            for (int r = 0; r < picker.Rows()->rowCount(); ++r)
                if (picker.Rows()->item(r, 0)->checkState() == Qt::Checked) ticked << picker.Rows()->item(r, 2)->text();
            return int(mrOk);
        };
        hooks.askMedium = [](TvqDialog&) { return int(mrOk); };
    };
    const auto payTicked = [&](const QStringList& claims) {
        list->Query(QStringLiteral("1=1"));
        list->Marks().Select()->UnselectAll();
        for (const QString& no : claims) list->Marks().Select()->Select(Variant(no));
        boxes.requests.clear();
        list->Action(QStringLiteral("ActPayforAccount"))->Execute();
    };
    payTicked({mine, QStringLiteral("BX2612100003")});
    EXPECT_EQ(pickers, 0);
    EXPECT_EQ(lastBox(), QStringLiteral("结算人不唯一，不能付款!"));

    payTicked({mine});
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(ticked, QStringList{mine});
    auto* payment = qobject_cast<modules::cash::TTCB002Form*>(list->PaymentForm());
    ASSERT_TRUE(payment) << lastBox().toStdString();
    EXPECT_EQ(payment->GetFormState(), FormStates::Append);
    const TDataSet& m = payment->datasetMaster;
    EXPECT_EQ(m.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), *Currency::parse(QStringLiteral("88.00")));
    EXPECT_EQ(m.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), clerk);
    payment->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ClaimPaymentsTest, ThePaymentsPageOfAPaidClaimAsksToTakeThePaymentBack)
{
    auto list = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(list);
    list->Query(QStringLiteral("1=1"));
    const QString claim = QStringLiteral("BX2612100003");
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(claim)));
    modules::cash::TTCB002DetailForm* tab = list->PaymentsTab();
    ASSERT_TRUE(tab);
    tab->runKindDialog = [](TvqDialog&) { return int(mrOk); };
    boxes.requests.clear();
    list->Action(QStringLiteral("ActPay"))->Execute();
    modules::cash::TTCB002Form* payment = tab->PaymentForm();
    ASSERT_TRUE(payment && payment->GetFormState() == FormStates::Append) << lastBox().toStdString();
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(580));
    EXPECT_EQ(payment->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() +
                  payment->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(),
              QStringLiteral("YG0003"));
    type(*payment, "OtherGathPayClsNo", QStringLiteral("BXK"));
    ASSERT_EQ(post(*payment), QString());
    const QString paid = text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1'").arg(claim));
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->datasetResult.Active() && tab->datasetResult.RecordCount() == 1; }, 5000)) << "the page lists it";
    saveScreenshot(list.get(), QStringLiteral("claim-payments-tab"));

    // Paid: "付款" asks to take it back, and the payment goes through its own form.
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK, IDYES, IDOK};
    list->Action(QStringLiteral("ActPay"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("当前单据已付款，是否取消付款？"));
    QStringList shown;
    for (const auto& r : boxes.requests) shown << r.text;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(paid)), 0) << shown.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = '%1' AND PayBN IS NULL").arg(claim)), 1);
}

// "往来余额" shows the claim party's entries with the company, signed, with
// what is not verified; it is offered while the party's balance is above
// zero, and its box hides the entries verified to the end, the sums following.
TEST_P(ClaimPaymentsTest, ThePartysBalanceWindowListsItsEntriesAndItsBoxHidesTheVerifiedOnes)
{
    auto list = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(list);
    list->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("ChargeExpenseNo"), Variant(QStringLiteral("BX2612100003"))));
    list->RefreshActionStates();
    EXPECT_FALSE(list->Action(QStringLiteral("actCANo"))->isEnabled()) << "the company owes him: his balance is below zero";

    // He borrowed twice from the company; the first loan is verified to the end.
    for (const auto& [no, sum, open] : {std::tuple{"YFK9001", 1000, 0}, {"YFK9002", 1500, 1500}})
        direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, Orientation, Sum, "
                              "NoVerifySum) VALUES ('TCB002_1', '%1', 'CA%1', '01', 'YG', '0003', '2', '2026-12-01', 1, %2, %3)")
                   .arg(QLatin1String(no))
                   .arg(sum)
                   .arg(open));
    list->RefreshActionStates();
    ASSERT_TRUE(his(*list, "actCANo"));
    int shown = 0;
    list->runBalanceForm = [&](TTCA004CANoForm& w) {
        ++shown;
        EXPECT_EQ(w.LBComNm()->text(), QStringLiteral("公司：") + list->datasetResult.FieldByName(QStringLiteral("ComNm")).AsString().trimmed());
        const struct {
            bool ticked;
            int rows;
            int balance, open;
        } views[] = {{false, 4, -580 - 260 + 1000 + 1500, 580 + 260 + 1500}, {true, 3, -580 - 260 + 1500, 580 + 260 + 1500}, {false, 4, 1660, 2340}};
        for (const auto& v : views) {
            w.NoVerifyMoney()->setChecked(v.ticked);
            EXPECT_EQ(w.datasetResult.RecordCount(), v.rows) << v.ticked;
            EXPECT_EQ(w.BalanceSum(), Currency::fromInt(v.balance)) << v.ticked;
            EXPECT_EQ(w.NoVerifySum(), Currency::fromInt(v.open)) << v.ticked;
        }
        return int(mrCancel);
    };
    list->Action(QStringLiteral("actCANo"))->Execute();
    EXPECT_EQ(shown, 1);
    // Opened again, the box starts unticked.
    list->runBalanceForm = [&](TTCA004CANoForm& w) {
        EXPECT_FALSE(w.NoVerifyMoney()->isChecked());
        EXPECT_EQ(w.datasetResult.RecordCount(), 4);
        return int(mrCancel);
    };
    list->Action(QStringLiteral("actCANo"))->Execute();
}

} // namespace

ORVIA_BOTH_BACKENDS(ClaimPaymentsTest);
