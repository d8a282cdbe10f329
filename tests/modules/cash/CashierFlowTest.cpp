// The demo's cashier finishes his own flow through the forms, with his rights
// and the demo's rows only: the demo's approved goods receipt of supplier
// 0011 paid from its payments tab in the bank payment form, the payment
// checked into effect, confirmed on the head office's bank account against
// its balance, and found confirmed in the bank payments' list; and the head
// office's cash paid into its bank account by a deposit whose two sides he
// confirms, both accounts' balances moving in the company-account window;
// and the head office's transfer to the branch, whose confirmation writes
// the branch's bank receipt, taken back with the cancellation; and the same
// receipt's open payable chosen in the bank payments' form and paid there.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqDialog.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/accounts/TTAC009Form.h"
#include "modules/cash/payments/TPaymentListFilter.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/pickers/TTCC010_SelectForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include <QTableWidget>
#include "modules/cash/tab/TTCB002DetailForm.h"
#include "modules/cash/transfers/TTCB007Dialogs.h"
#include "modules/cash/transfers/TTCB007Form.h"
#include "modules/stock-receipts/StockReceiptsModule.h"
#include "modules/stock-receipts/receipts/TReceiptBillTabs.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"

#include <QLineEdit>
#include <QToolButton>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Each test starts from the seeded demo data with the cashier logged in, drives the forms through
// their actions, and then reads the outcome back by SQL from TCB002, TCB001, TCB007 and TCC010, so
// a check sees what was stored and not what a form still shows. Modal windows are answered by
// hooks set beforehand (runConfirmDialog, runKindDialog, runPayablesPicker) and message boxes by
// boxes.answers. Most steps clear boxes.requests first, so that lastBox() in a failure message
// tells what this step said.
class CashierFlowTest : public DemoOperatorTest {
protected:
    // The qualified call runs the set-up of ModuleFormsTest itself, so an override in
    // DemoOperatorTest, which lies between, is bypassed. The order then matters: modules
    // registered, demo rows seeded, and the login last, because the cashier's login id is one the
    // seed defines.
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the parent's set-up only returns from that function.
        // Without this test the seed would go on to write through db although its preparation was
        // broken off.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        registerStockReceiptsModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::CashierLoginId);
    }
    // The columns text is an SQL expression, not just a name: several columns joined with || come
    // back as one string, such as END/GSYH01/ZP00012/0019, and one comparison checks them
    // together. In standard SQL one null makes the whole joined text null, so a column that may be
    // null needs COALESCE.
    QString payment(const QString& no, const char* columns)
    {
        return text(QStringLiteral("SELECT %1 FROM TCB002 WHERE PayBN = '%2'").arg(QString::fromLatin1(columns), no));
    }
};

// The payment moves through three states, read from TCB002 after each step: STA once saved, REA
// once checked, END once confirmed. The steps cannot be reordered, since the tab's confirmation is
// disabled at STA and the list hides the payment until the confirmed ones are chosen.
TEST_P(CashierFlowTest, TheCashierPaysASuppliersGoodsReceiptConfirmsItAndFindsItInThePaymentsList)
{
    const QString receipt = QStringLiteral("JD2612050001");
    auto receipts = opened<TTBC001Form>("TBC001");
    ASSERT_TRUE(receipts);
    receipts->Query(QStringLiteral("BlNo = '%1'").arg(receipt));
    ASSERT_TRUE(receipts->datasetResult.Locate(QStringLiteral("BlNo"), Variant(receipt))) << "he finds the receipt he pays";
    TReceiptBillTabs& tabs = receipts->BillTabs();
    tabs.Create();
    tabs.ShowListed(QStringLiteral("REA"), QStringLiteral("Active"));
    TTCB002DetailForm* tab = tabs.Payments();
    ASSERT_TRUE(tab);
    // Answers the question for the kind of payment with the bank. That choice is why the saved
    // payment has the kind TCB002_2 and a number beginning with YFK.
    tab->runKindDialog = [](TvqDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("rbBank"))->setChecked(true);
        return mrOk;
    };
    // The confirmation: the head office's bank account, today, the cheque's number.
    tab->preparePaymentForm = [](TTCB002Form& f) {
        // This inner hook is only stored here; it runs much later, when actCheck confirms the
        // payment. It posts the form itself before returning mrOk. The reference to the form stays
        // valid because the form owns the hook that holds it.
        f.runConfirmDialog = [&f](TForm&) {
            type(f, "AccountNo", QStringLiteral("GSYH01"));
            type(f, "SquareDt", Variant(BusinessClock::today()));
            type(f, "BankSquareNo", QStringLiteral("ZP00012"));
            f.Action(QStringLiteral("actPost"))->Execute();
            return mrOk;
        };
    };
    tab->ShowBillDetail(receipt);

    // "付款": the bank payment form, filled with what the receipt owes; he saves it.
    boxes.requests.clear();
    tabs.PayButton()->click();
    TTCB002Form* form = tab->PaymentForm();
    // When the payment is refused there is no form, or one that is not in Append, and the box text
    // then gives the reason.
    ASSERT_TRUE(form) << lastBox().toStdString();
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << lastBox().toStdString();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("0011"));
    // The amount comes from the receipt, nothing is typed: 1200 here, and 1200 again as the stored
    // SquareSum, so the two sums agree for this bill. The dollar payment further down has 100
    // against 680.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(1200));
    ASSERT_EQ(post(*form), QString());
    // The number is given on saving, so the new payment is found through the bill it was made
    // from.
    const QString paid = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE OriginBlNo = '%1'").arg(receipt));
    ASSERT_TRUE(paid.startsWith(QStringLiteral("YFK"))) << paid.toStdString();
    // The cast to an integer keeps decimals out of the joined text, so that the amount reads 1200
    // whatever number of places the column has.
    EXPECT_EQ(payment(paid, "BlKindNo || '/' || BlProcStateNo || '/' || ComNo || '/' || CAST(SquareSum AS INTEGER)"),
              QStringLiteral("TCB002_2/STA/01/1200"))
        << "a bank payment waits for its check";
    // The receipt's own entry in TCC010 now carries the payment's number, which is what marks the
    // payable as taken by this payment.
    EXPECT_EQ(text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'").arg(receipt)), paid);
    ASSERT_EQ(tab->datasetResult.RecordCount(), 1) << "the tab lists it";
    // Not in effect yet: nothing to confirm.
    tab->RefreshActions();
    // The payment stands at STA at this point. The same action is expected enabled below, once the
    // check has brought it to REA.
    EXPECT_FALSE(tab->actCheck->isEnabled());

    // The check in the bank payments' form puts it in effect.
    auto payments = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_TRUE(payments);
    ASSERT_TRUE(payments->LoadBillByNumber(paid));
    // The "审核" drop-down offers what is his to run on the bill.
    payments->UpdateDyOperateMenu();
    // The action is looked at after UpdateDyOperateMenu, as its visible and enabled states are
    // what that call sets for the loaded bill.
    TAction* check = payments->Action(QStringLiteral("actDyCheck"));
    ASSERT_TRUE(check && check->isVisible() && check->isEnabled()) << "the check is his";
    boxes.requests.clear();
    // The answers must be in place before Execute, because the boxes come up while it runs: OK,
    // Yes, OK.
    boxes.answers = {IDOK, IDYES, IDOK};
    check->Execute();
    ASSERT_EQ(payment(paid, "BlProcStateNo"), QStringLiteral("REA")) << lastBox().toStdString();

    // "付款确认" on the tab, through the payment's form: the account holds the money.
    tab->ShowBillDetail(receipt);
    tab->RefreshActions();
    // The check ran in another form, so the tab had to be filled again before its actions were
    // refreshed; its old row still said STA.
    ASSERT_TRUE(tab->actCheck->isEnabled());
    boxes.requests.clear();
    tab->actCheck->Execute();
    // The state, then the account and the cheque's number the hook typed, then 0019, the cashier's
    // own employee number, which the deposit below also carries as its recorder.
    EXPECT_EQ(payment(paid, "BlProcStateNo || '/' || AccountNo || '/' || BankSquareNo || '/' || AffirmManNo"),
              QStringLiteral("END/GSYH01/ZP00012/0019"))
        << lastBox().toStdString();
    // This is a second entry, under the payment's own kind TCB002_2, beside the receipt's entry of
    // kind TBC001 read earlier.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB002_2' AND BlNo = '%1'").arg(paid)), 1)
        << "the confirmed payment is in the pool";

    // The bank payments' list, as its bar opens on the unconfirmed ones, shows it once "已确认" is chosen.
    auto list = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_TRUE(list && list->ListFilter()->Bar());
    EXPECT_FALSE(list->datasetResult.Locate(QStringLiteral("PayBN"), Variant(paid)));
    // Changing the index is enough to list anew: the search that follows succeeds without a query
    // being run by hand.
    list->ListFilter()->BarConfirmState()->setCurrentIndex(1);
    ASSERT_TRUE(list->datasetResult.Locate(QStringLiteral("PayBN"), Variant(paid)));
    EXPECT_EQ(list->datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed(), QStringLiteral("END"));
}


// "付外部单位应付账款" in the bank payments' form: the head office's open
// payables to units, the supplier's goods receipt among them, paid by one
// payment that settles its entry.
TEST_P(CashierFlowTest, TheCashierPaysASuppliersOpenPayableChosenInTheBankPaymentsForm)
{
    auto form = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_TRUE(form && form->ListFilter()->BarCompany());
    // The company is set before the action runs, and the payment that comes of it is stored under
    // the same company 01.
    form->ListFilter()->BarCompany()->SetValue(QStringLiteral("01"));
    TAction* pay = form->Action(QStringLiteral("ActFromCAUn"));
    ASSERT_TRUE(pay && pay->isVisible()) << "the choice is his";
    QStringList offered;
    // Notes the bill number of each row offered, from column 2, and ticks the box in column 0 of
    // the one receipt wanted. The whole list is kept so that a failure can print what was offered
    // instead. The captured locals are alive because the hook runs within pay->Execute().
    form->runPayablesPicker = [&](TTCC010_SelectForm& picker) {
        for (int r = 0; r < picker.Rows()->rowCount(); ++r) {
            offered << picker.Rows()->item(r, 2)->text();
            if (picker.Rows()->item(r, 2)->text() == u"JD2612050001") picker.Rows()->item(r, 0)->setCheckState(Qt::Checked);
        }
        return int(mrOk);
    };
    boxes.requests.clear();
    pay->Execute();
    EXPECT_TRUE(offered.contains(QStringLiteral("JD2612050001"))) << offered.join(u',').toStdString();
    ASSERT_EQ(form->GetFormState(), FormStates::Append) << lastBox().toStdString();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("0011"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(1200));
    ASSERT_EQ(post(*form), QString());
    // Found from the payable's side this time: the number is read out of the receipt's entry, so a
    // payment that did not settle that entry would already fail here.
    const QString paid = text(QStringLiteral("SELECT PayBN FROM TCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'JD2612050001'"));
    ASSERT_TRUE(paid.startsWith(QStringLiteral("YFK"))) << paid.toStdString();
    EXPECT_EQ(payment(paid, "BlKindNo || '/' || ComNo || '/' || CAST(SquareSum AS INTEGER) || '/' || CAST(ShiftToMark AS INTEGER)"),
              QStringLiteral("TCB002_2/01/1200/1"));

    // Deleted again by him, with his own rights: the payable is open again.
    boxes.requests.clear();
    boxes.answers = {IDOK};
    EXPECT_TRUE(form->DeleteBillByNumber(paid)) << lastBox().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(paid)), 0);
    // COALESCE lets a null and an empty number count alike as open.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(PayBN, '') FROM TCC010 WHERE BlKindNo = 'TBC001' AND BlNo = 'JD2612050001'")), QString());
}

// A deposit is confirmed in two halves, and the balances are read between them. With P in the cash
// box and R in the bank, the paying side's confirmation gives P - 300 and R with the bill at MID,
// and the receiving side's gives P - 300 and R + 300 with the bill at END.
TEST_P(CashierFlowTest, TheCashierDepositsCashInTheBankConfirmsBothSidesAndSeesBothBalancesMove)
{
    auto accounts = opened<TTAC009Form>("TAC009");
    ASSERT_TRUE(accounts);
    // Queries anew on each call, since the rows already loaded keep the figures from before the
    // confirmation. It uses EXPECT because GoogleTest's ASSERT needs a function without a return
    // value.
    const auto balance = [&](const char* account) {
        accounts->QueryAccounts();
        EXPECT_TRUE(accounts->datasetResult.Locate(QStringLiteral("AccountNo"), Variant(QString::fromLatin1(account)))) << account;
        return accounts->datasetResult.FieldByName(QStringLiteral("AccountEndBalance")).AsCurrency();
    };
    // The starting balances are remembered and later checks compare differences, so the test does
    // not depend on the amounts seeded, only on there being at least 300 in the cash box.
    const Currency paying = balance("GSXJ01"), receiving = balance("GSYH01");
    ASSERT_GE(paying, Currency::fromInt(300)) << "the cash box holds the money";

    auto form = opened<TTCB007XJQKForm>("TCB007_4");
    ASSERT_TRUE(form);
    ASSERT_TRUE(his(*form, "actAppend"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    type(*form, "ComNo", QStringLiteral("01"));
    type(*form, "PayAccountNo", QStringLiteral("GSXJ01"));
    type(*form, "GathAccountNo", QStringLiteral("GSYH01"));
    type(*form, "SquareSum", Variant(Currency::fromInt(300)));
    ASSERT_EQ(post(*form), QString());
    // The kind and the recorder 0019 narrow the search to his own deposits, and the highest number
    // is then the one just saved.
    const QString no = text(QStringLiteral("SELECT MAX(ConvAccountBlNo) FROM TCB007 WHERE BlKindNo = 'TCB007_4' AND RecManNo = '0019'"));
    ASSERT_FALSE(no.isEmpty());
    const auto transfer = [&](const char* columns) {
        return text(QStringLiteral("SELECT %1 FROM TCB007 WHERE ConvAccountBlNo = '%2'").arg(QString::fromLatin1(columns), no));
    };
    // Unlike the bank payments, which are saved at STA and need a check, this bill is at REA
    // directly after saving.
    EXPECT_EQ(transfer("BlProcStateNo"), QStringLiteral("REA"));

    // Each side's confirmation asks for the day, the bank's side for its settlement number too.
    form->runConfirmDialog = [](TTCB007_ONEDialog& d) {
        // One hook serves both sides, so the settlement number is filled in for the cash side as
        // well. Accept decides the result: if the dialog refuses its input, mrCancel goes back and
        // the state checked afterwards shows it.
        d.Day()->setValue(Variant(BusinessClock::today()));
        d.SquareNo()->setText(QStringLiteral("JS0301"));
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    // Runs one side's confirmation from a fresh list with the bill as the current row, since the
    // action works on that row. A failed ASSERT leaves only this lambda, so the checks after the
    // call still run and fail in their turn.
    const auto side = [&](const char* action) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(no)));
        form->SetState(FormStates::Browse);
        ASSERT_TRUE(his(*form, action)) << action;
        boxes.requests.clear();
        boxes.answers = {IDOK};
        form->Action(QString::fromLatin1(action))->Execute();
    };
    side("ActCheck");
    EXPECT_EQ(transfer("BlProcStateNo || '/' || PayAffirmManNo"), QStringLiteral("MID/0019")) << lastBox().toStdString();
    EXPECT_EQ(balance("GSXJ01"), paying - Currency::fromInt(300)) << "the money has left the cash box";
    EXPECT_EQ(balance("GSYH01"), receiving) << "and not arrived yet";
    side("actOK");
    EXPECT_EQ(transfer("BlProcStateNo || '/' || GathAffirmManNo"), QStringLiteral("END/0019")) << lastBox().toStdString();
    EXPECT_EQ(balance("GSXJ01"), paying - Currency::fromInt(300));
    EXPECT_EQ(balance("GSYH01"), receiving + Currency::fromInt(300));
}

// Confirming a payment to the branch also writes a receipt in TCB001 that names the payment in
// RelevancyBlNo; taking the confirmation back removes it. Both calls go through
// ConfirmBillByNumber, with true to confirm and false to take back.
TEST_P(CashierFlowTest, TheCashierPaysTheBranchAndItsReceiptComesAndGoesWithTheConfirmation)
{
    auto form = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // Only the first pair is spelled out: its type, a pair of two char pointers, becomes that of
    // the whole braced list. The amount is typed separately because it goes in as a Currency and
    // not as text.
    for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"SquareManTypeNo", "GS"}, {"SquareManNo", "02"}, {"GathPayTypeNo", "1"},
                               {"SquareManAccountNo", "GSYH02"}, {"Memo", "拨付分公司"}})
        type(*form, f, QString::fromUtf8(v));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(150)));
    ASSERT_EQ(post(*form), QString());
    const QString paid = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE Memo = '拨付分公司'"));
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_TRUE(form->LoadBillByNumber(paid));
    form->UpdateDyOperateMenu();
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDyCheck"))->Execute();
    ASSERT_EQ(payment(paid, "BlProcStateNo"), QStringLiteral("REA")) << lastBox().toStdString();

    form->runConfirmDialog = [&form](TForm&) {
        type(*form, "AccountNo", QStringLiteral("GSYH01"));
        type(*form, "SquareDt", Variant(BusinessClock::today()));
        form->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    ASSERT_TRUE(form->ConfirmBillByNumber(paid, true)) << lastBox().toStdString();
    // The receipt mirrors the payment. Company 01 paid 150 to 02 on account GSYH02, so the receipt
    // belongs to company 02, names GSYH02 as its account and 01 as the other party, and carries
    // GathPayTypeNo 2 where the payment had 1. It stands at REA, not yet confirmed.
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || ComNo || '/' || AccountNo || '/' || GathPayTypeNo || '/' || SquareManNo || '/' || "
                                  "CAST(SquareSum AS INTEGER) || '/' || BlProcStateNo FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(paid)),
              QStringLiteral("TCB001_2/02/GSYH02/2/01/150/REA"))
        << "the branch's receipt waits for its own cashier";
    ASSERT_TRUE(form->ConfirmBillByNumber(paid, false)) << lastBox().toStdString();
    EXPECT_EQ(payment(paid, "BlProcStateNo"), QStringLiteral("REA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE RelevancyBlNo = '%1'").arg(paid)), 0);
}

// One receipt goes from unconfirmed to confirmed and back, and after each step three things must
// agree: the stored state, its entry in TCC010, and the list under the chosen filter.
TEST_P(CashierFlowTest, TheCashierTakesACustomersCashConfirmsItAndTakesTheConfirmationBack)
{
    auto form = opened<TTCB001_CashForm>("TCB001_1");
    ASSERT_TRUE(form);
    ASSERT_TRUE(his(*form, "actAppend"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"},
                               {"MoneyGathPayTypeNo", "01"}, {"Memo", "门市现金货款"}})
        type(*form, f, QString::fromUtf8(v));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(800)));
    ASSERT_EQ(post(*form), QString()) << lastBox().toStdString();
    const QString no = text(QStringLiteral("SELECT GathBN FROM TCB001 WHERE Memo = '门市现金货款'"));
    ASSERT_TRUE(no.startsWith(QStringLiteral("XSK"))) << no.toStdString();
    // A missing account shows as a dash, which keeps the joined text from becoming null.
    const auto stored = [&] {
        return text(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(AccountNo, '-') || '/' || CAST(SquareSum AS INTEGER) FROM TCB001 "
                                   "WHERE GathBN = '%1'")
                        .arg(no));
    };
    const auto pooled = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB001_1' AND BlNo = '%1'").arg(no)); };
    EXPECT_EQ(stored(), QStringLiteral("REA/-/800")) << "saved, it waits for its confirmation";

    // A list that is not open counts as not listing the receipt. A successful Locate also makes
    // the receipt the current row, so the calls to listed() below are needed before the actions
    // and the button are looked at, which follow that row.
    const auto listed = [&] { return form->datasetResult.Active() && form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(no)); };
    auto* state = form->QueryBar()->findChild<QComboBox*>(QStringLiteral("RadioGroup1"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->currentText(), QStringLiteral("未确认"));

    // "收款确认" on the receipt in the list: the head office's cash box, today.
    ASSERT_TRUE(listed()) << "the list of unconfirmed receipts shows it";
    const auto offered = [&](TAction* a) { return a->isVisible() && a->isEnabled(); };
    // The two actions exclude each other: an unconfirmed receipt can only be confirmed, a
    // confirmed one only taken back.
    ASSERT_TRUE(offered(form->ActOk));
    EXPECT_FALSE(offered(form->ActCancelOk));
    form->runConfirmDialog = [&](TForm&) {
        type(*form, "AccountNo", QStringLiteral("GSXJ01"));
        type(*form, "SquareDt", Variant(BusinessClock::today()));
        form->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    // One button serves both directions. Its caption and what a click does follow the state of the
    // current receipt.
    QToolButton* bar = form->ConfirmButton();
    ASSERT_TRUE(bar && bar->isVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("收款确认"));
    boxes.requests.clear();
    bar->click();
    EXPECT_EQ(stored(), QStringLiteral("END/GSXJ01/800")) << lastBox().toStdString();
    EXPECT_EQ(pooled(), 1) << "confirmed, it is in the current accounts";
    EXPECT_FALSE(listed()) << "confirmed, it leaves the unconfirmed ones";

    // "取消收款" on it among the confirmed ones takes it back out of the current accounts.
    state->setCurrentIndex(1);
    ASSERT_TRUE(listed()) << "the confirmed ones show it";
    ASSERT_TRUE(offered(form->ActCancelOk));
    EXPECT_FALSE(offered(form->ActOk)) << "confirmed once";
    EXPECT_EQ(bar->text(), QStringLiteral("取消收款")) << "the bar's button now takes it back";
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    bar->click();
    // The state falls back to REA but the account typed for the confirmation stays: before it the
    // text was REA/-/800, now it is REA/GSXJ01/800.
    EXPECT_EQ(stored(), QStringLiteral("REA/GSXJ01/800")) << lastBox().toStdString();
    EXPECT_EQ(pooled(), 0);
    EXPECT_FALSE(listed()) << "no longer among the confirmed ones";
    state->setCurrentIndex(2);
    ASSERT_TRUE(listed());
    EXPECT_TRUE(offered(form->ActOk)) << "it can be confirmed again";
    EXPECT_EQ(bar->text(), QStringLiteral("收款确认"));
}

// His cash payments are his to take back while nothing confirmed them: the one
// he has just made and one of the head office's that waits in the cash box.
TEST_P(CashierFlowTest, TheCashierDeletesCashPaymentsThatWaitForTheirConfirmation)
{
    auto form = opened<TTCB002Form>("TCB002_1");
    ASSERT_TRUE(form);
    ASSERT_TRUE(his(*form, "actAppend"));
    form->Action(QStringLiteral("actAppend"))->Execute();
    for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0011"}, {"GathPayTypeNo", "1"},
                               {"Memo", "差旅借支"}})
        type(*form, f, QString::fromUtf8(v));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(120)));
    ASSERT_EQ(post(*form), QString()) << lastBox().toStdString();
    const QString made = text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE Memo = '差旅借支'"));
    ASSERT_TRUE(made.startsWith(QStringLiteral("XFK"))) << made.toStdString();
    // The first number was just saved here, the second comes with the demo's rows. Each deletion
    // gets its own OK.
    for (const QString& no : {made, QStringLiteral("XFK2612210001")}) {
        boxes.requests.clear();
        boxes.answers = {IDOK};
        EXPECT_TRUE(form->DeleteBillByNumber(no)) << no.toStdString() << ": " << lastBox().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = '%1'").arg(no)), 0) << no.toStdString();
    }
}

// The bank batch's merged payment of the employee's two expense payments is
// confirmed by him like any payment: the two payments it pays take its
// account, day and settlement number; taken back, they wait again.
TEST_P(CashierFlowTest, TheCashierConfirmsTheBankBatchsMergedPaymentAndItsPaymentsFollow)
{
    const QString merged = QStringLiteral("YFK2611250003");
    auto form = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_TRUE(form);
    form->runConfirmDialog = [&form](TForm&) {
        type(*form, "AccountNo", QStringLiteral("GSYH01"));
        type(*form, "SquareDt", Variant(BusinessClock::today()));
        type(*form, "BankSquareNo", QStringLiteral("PL-1125"));
        form->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    // The payments merged into this one name it in UniteSplitBlNo. Ordering by number gives the
    // comparison a fixed sequence.
    const auto sources = [&] {
        return rows(QStringLiteral("SELECT PayBN, BlProcStateNo, COALESCE(BankSquareNo, '-') FROM TCB002 WHERE UniteSplitBlNo = '%1' ORDER BY PayBN")
                        .arg(merged));
    };
    boxes.requests.clear();
    ASSERT_TRUE(form->ConfirmBillByNumber(merged, true)) << lastBox().toStdString();
    EXPECT_EQ(payment(merged, "BlProcStateNo || '/' || AccountNo || '/' || BankSquareNo"), QStringLiteral("END/GSYH01/PL-1125"));
    EXPECT_EQ(sources(), (QStringList{"YFK2611250001 | END | PL-1125", "YFK2611250002 | END | PL-1125"}));
    boxes.requests.clear();
    ASSERT_TRUE(form->ConfirmBillByNumber(merged, false)) << lastBox().toStdString();
    EXPECT_EQ(payment(merged, "BlProcStateNo"), QStringLiteral("REA"));
    // Only the last column differs from the check above: the sources read END both times, while
    // their settlement number goes from PL-1125 back to nothing.
    EXPECT_EQ(sources(), (QStringList{"YFK2611250001 | END | -", "YFK2611250002 | END | -"}));
}

// The branch's dollar payment cannot be confirmed on its dollar account,
// which holds nothing and may not go negative: refused, it stays in effect.
TEST_P(CashierFlowTest, TheCashierCannotPayTheBranchsDollarPaymentFromAnEmptyAccount)
{
    const QString dollars = QStringLiteral("YFK2612160002");
    auto form = opened<TTCB002Form_1>("TCB002_2");
    ASSERT_TRUE(form);
    form->runConfirmDialog = [&form](TForm&) {
        type(*form, "AccountNo", QStringLiteral("GSMY02"));
        type(*form, "SquareDt", Variant(BusinessClock::today()));
        form->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    boxes.requests.clear();
    EXPECT_FALSE(form->ConfirmBillByNumber(dollars, true));
    EXPECT_TRUE(lastBox().contains(QStringLiteral("账户余额不足"))) << lastBox().toStdString();
    // Nothing was written by the refused confirmation. The 100 is the amount in dollars and 680
    // the settled sum, a rate of 6.8.
    EXPECT_EQ(payment(dollars, "BlProcStateNo || '/' || CAST(ExteriorMoneySum AS INTEGER) || '/' || CAST(SquareSum AS INTEGER)"),
              QStringLiteral("REA/100/680"));
}

} // namespace

// GoogleTest runs a parameterized test only when its suite is instantiated; this line does so for
// the two database backends, so each flow above has to hold on both.
ORVIA_BOTH_BACKENDS(CashierFlowTest);
