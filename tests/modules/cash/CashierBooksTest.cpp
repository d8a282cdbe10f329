// The demo's cashier keeps his books through the forms, with his rights and
// the demo's rows only: the head office's bank journal of December from
// "资金管理", a receipt made on its account from the journal and confirmed
// there, the month reconciled from its list, and the fund structure ledger
// showing the account's balance as the journal's rule gives it; a payment
// deleted from the cash journal, the detail journal, a settlement method, the
// working-capital trend and the bank's records made into receipts.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/FormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/bankrecords/TTCB013_BuildGetDialog.h"
#include "modules/cash/journals/TAccountBookExFrm.h"
#include "modules/cash/journals/TAccountBookEx_2Frm.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "modules/cash/reconciliation/TBankReconciliation.h"
#include "modules/cash/reconciliation/TTCB014Form_2.h"
#include "modules/cash/reconciliation/TTCB014Unit_3Form.h"
#include "modules/cash/settlement/TTAF050Form.h"
#include "modules/cash/structure/TAccountManageFrm.h"
#include "modules/cash/structure/TAccountTrendDlg.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class CashierBooksTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::CashierLoginId);
    }
    // A window as the menu makes it, its first show still to come.
    template <class Form>
    static std::unique_ptr<Form> made(const char* code)
    {
        return std::unique_ptr<Form>(qobject_cast<Form*>(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(code), ShowHidden)));
    }
    static bool offered(const TAction* a) { return a && a->isVisible() && a->isEnabled(); }
    // A journal as the menu makes it, shown, its query dialog answered with the head office's account
    // and the demo's December.
    template <class Journal>
    static std::unique_ptr<Journal> shownJournal(const char* code, const char* account)
    {
        auto journal = made<Journal>(code);
        if (!journal) return journal;
        journal->runQueryDialog = [f = journal.get(), account](TvqDialog&) {
            f->Com->SetValue(QStringLiteral("01"));
            emit f->Com->VQOnChange();
            f->Account->SetValue(QString::fromLatin1(account));
            f->DateTimeFrom->setDate(QDate(2026, 12, 1));
            f->DateTimeTo->setDate(QDate(2026, 12, 31));
            f->BitBtn2->Execute();
            return 0;
        };
        journal->resize(1200, 700);
        journal->show();
        QApplication::processEvents();
        return journal;
    }
};

TEST_P(CashierBooksTest, TheCashierKeepsTheBankJournalReconcilesItsMonthAndSeesTheBalanceInTheFundStructure)
{
    auto journal = shownJournal<TAccountBookExFrm>("ZJRJZ", "GSYH01");
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->isVisible());

    // "收款" on the account, saved, then confirmed from the journal's row.
    journal->ViewUnAffirm->click();
    journal->prepareBillForm = [](QWidget&) {};
    ASSERT_TRUE(offered(journal->ActGath));
    ASSERT_TRUE(journal->ActGath->Execute());
    auto* receipt = dynamic_cast<TvqBaseInputForm*>(journal->OpenBillForm());
    ASSERT_NE(receipt, nullptr);
    for (const auto& [f, v] : {std::pair{"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"}})
        type(*receipt, f, QString::fromLatin1(v));
    type(*receipt, "SquareDt", Variant(DateTime::fromDate(2026, 12, 22)));
    type(*receipt, "ExteriorMoneySum", Variant(Currency::fromInt(321)));
    ASSERT_EQ(post(*receipt), QString());
    const QString receiptNo = text(QStringLiteral("SELECT MAX(GathBN) FROM TCB001 WHERE RecManNo = '0019'"));
    ASSERT_FALSE(receiptNo.isEmpty());
    // The receipt's window ends itself after the save; the journal lets it go.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(journal->OpenBillForm(), nullptr);
    EXPECT_EQ(journal->Books().DetailDtSet().FieldByName(QStringLiteral("BlNo")).AsString(), receiptNo);
    // The confirmation asks the settlement day in the receipt's own window.
    journal->prepareBillForm = [](QWidget& w) {
        auto* form = dynamic_cast<TTCB001_CashForm*>(&w);
        ASSERT_NE(form, nullptr);
        form->runConfirmDialog = [form](TForm&) {
            type(*form, "SquareDt", Variant(DateTime::fromDate(2026, 12, 22)));
            form->Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
    };
    for (TAction* a : {journal->ActPay, journal->ActAffirm, journal->ActGathPayAffirm}) EXPECT_TRUE(offered(a)) << a->objectName().toStdString();
    EXPECT_TRUE(journal->ActAffirm->Execute()) << lastBox().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || AffirmManNo FROM TCB001 WHERE GathBN = '%1'").arg(receiptNo)), QStringLiteral("END/0019"));

    // "提现" starts a withdrawal out of the journal's account; a bank journal hands over no cash.
    journal->prepareBillForm = [](QWidget&) {};
    EXPECT_FALSE(offered(journal->ActConnect) || offered(journal->ActPayFund));
    ASSERT_TRUE(offered(journal->ActBringCash) && offered(journal->ActConvAccount));
    ASSERT_TRUE(journal->ActBringCash->Execute());
    auto* withdrawal = dynamic_cast<TvqBaseInputForm*>(journal->OpenBillForm());
    ASSERT_NE(withdrawal, nullptr);
    EXPECT_EQ(withdrawal->GetFormState(), FormStates::Append);
    EXPECT_EQ(withdrawal->datasetMaster.FieldByName(QStringLiteral("PayAccountNo")).AsString(), QStringLiteral("GSYH01"));
    boxes.answers = {IDOK, IDYES};
    withdrawal->Action(QStringLiteral("actCancel"))->Execute();

    // December reconciled from the list: every mark saved as the month's one reconciliation.
    auto list = made<TTCB014Unit_3Form>("TCB014");
    ASSERT_TRUE(list);
    list->resize(1000, 600);
    list->show();
    QApplication::processEvents();
    list->TreeView->SetValue(QStringLiteral("01"));
    emit list->TreeView->VQOnChange();
    list->FAccount->SetValue(QStringLiteral("GSYH01"));
    emit list->FAccount->VQOnChange();
    list->FYear->setValue(2026);
    list->runReconciliation = [this](TTCB014Form_2& form) {
        form.show();
        form.FMonth->setValue(12);
        EXPECT_EQ(form.Reconciliation().BankRows().RecordCount(), 3) << lastBox().toStdString();
        form.ActBalance->Execute();
        EXPECT_EQ(form.SaveCounter(), 0) << lastBox().toStdString();
        form.ActOk->Execute();
        EXPECT_EQ(form.SaveCounter(), 1) << lastBox().toStdString();
        form.close();
        return 0;
    };
    ASSERT_TRUE(offered(list->ActBalance));
    list->ActBalance->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB014 WHERE AccountNo = 'GSYH01' AND YearMonth = '2026-12'")), 1);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TCB015 WHERE BalanceAccountNo = (SELECT BalanceAccountNo FROM TCB014 WHERE "
                                   "AccountNo = 'GSYH01' AND YearMonth = '2026-12')")),
              0);
    EXPECT_EQ(list->datasetResult.RecordCount(), 2) << "December beside the demo's reconciled November";

    // The fund structure at the year's end: the head office chosen, the account's balance as the journal opens the next day.
    auto ledger = made<TAccountManageFrm>("YYZJCX");
    ASSERT_TRUE(ledger);
    ledger->resize(1200, 700);
    ledger->show();
    QApplication::processEvents();
    ledger->wwDBDateTimePicker1->setDate(QDate(2026, 12, 31));
    ledger->RefreshByDate();
    EXPECT_EQ(ledger->ChosenCompanies(), QStringList{QStringLiteral("01")});
    ASSERT_TRUE(ledger->DataSetAccount.Locate(QStringLiteral("ID"), Variant(QStringLiteral("GSYH01"))));
    EXPECT_EQ(ledger->DataSetAccount.FieldByName(QStringLiteral("sum")).AsCurrency(),
              TAccountBookExRule::AccountOpening(dm->DBConn, QStringLiteral("GSYH01"), DateTime::fromDate(2027, 1, 1), -1));
    EXPECT_TRUE(offered(ledger->CurrentExamineAction));
}

// The rest of the cashier's books: a cash payment deleted from the cash journal, the month's movements of the
// detail journal, a settlement method added, the working-capital trend from the fund structure, and the bank's
// credit records turned into receipts.
TEST_P(CashierBooksTest, TheCashierKeepsTheCashAndDetailJournalsTheMethodsTheTrendAndTheBankRecords)
{
    auto cash = shownJournal<TAccountBookEx_1Frm>("XJRJZ", "GSXJ01");
    ASSERT_TRUE(cash);
    ASSERT_TRUE(cash->isVisible());
    cash->ViewUnAffirm->click();
    ASSERT_TRUE(cash->Books().DayDtSet().Locate(QStringLiteral("TotType"), Variant(BookRowKinds::MonthTotal)));
    ASSERT_TRUE(cash->Books().DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XFK2612210001"))));
    cash->prepareBillForm = [](QWidget&) {};
    ASSERT_TRUE(offered(cash->actDelete));
    EXPECT_TRUE(offered(cash->ActConnect) && offered(cash->ActPayFund));
    EXPECT_FALSE(offered(cash->ActBringCash) || offered(cash->ActConvAccount));
    boxes.requests.clear();
    boxes.answers = {IDOK, IDOK};
    cash->actDelete->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB002 WHERE PayBN = 'XFK2612210001'")), 0) << lastBox().toStdString();
    EXPECT_FALSE(cash->Books().DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XFK2612210001"))));

    auto detail = made<TAccountBookEx_2Frm>("SFMXZ");
    ASSERT_TRUE(detail);
    detail->resize(1100, 600);
    detail->show();
    detail->Com->SetValue(QStringLiteral("01"));
    emit detail->Com->VQOnChange();
    detail->Account->SetValue(QStringLiteral("GSXJ01"));
    detail->DateTimeFrom->setDate(QDate(2026, 12, 1));
    detail->DateTimeTo->setDate(QDate(2026, 12, 31));
    detail->KindPayments->setChecked(true);
    detail->RunQuery();
    QStringList payments;
    for (detail->Rows()->First(); !detail->Rows()->Eof(); detail->Rows()->Next()) payments << detail->Rows()->FieldByName(QStringLiteral("BlNo")).AsString();
    payments.sort();
    EXPECT_EQ(payments.join(u','), QStringLiteral("XFK2612210002,XFK2612210003,XFK2612210004"));

    auto methods = made<TTAF050Form>("TAF050");
    ASSERT_TRUE(methods);
    methods->resize(900, 600);
    methods->show();
    ASSERT_TRUE(methods->Action(QStringLiteral("actAppend"))->Execute());
    type(*methods, "SquareTypeNo", QStringLiteral("04"));
    type(*methods, "SquareTypeName", QStringLiteral("汇票"));
    EXPECT_EQ(post(*methods), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT SquareTypeName FROM TAF050 WHERE SquareTypeNo = '04'")), QStringLiteral("汇票"));

    // The trend of the chosen companies' balances from the ledger, month by month over the demo's autumn.
    auto ledger = made<TAccountManageFrm>("YYZJCX");
    ASSERT_TRUE(ledger);
    ledger->resize(1200, 700);
    ledger->show();
    QApplication::processEvents();
    ledger->wwDBDateTimePicker1->setDate(QDate(2026, 12, 31));
    ledger->RefreshByDate();
    ledger->prepareTrend = [](TAccountTrendDlg& trend) {
        trend.runTimeCondition = [&trend](TvqRootForm&) {
            trend.RadioGroup2->button(3)->setChecked(true);
            trend.FromDateTime1->setDate(QDate(2026, 10, 1));
            return int(mrOk);
        };
        trend.runTrend = [](TAccountTrendDlg&) { return int(mrOk); };
    };
    EXPECT_EQ(ledger->ShowChart(), mrOk) << lastBox().toStdString();
    TAccountTrendDlg* trend = ledger->TrendDialog();
    ASSERT_NE(trend, nullptr);
    ASSERT_EQ(trend->ColumnCount(), 4);
    EXPECT_EQ(trend->Matrix[0][3].toString(), QStringLiteral("2026-12"));
    EXPECT_EQ(trend->Matrix[1][0].toString(), QStringLiteral("账户余额"));
    EXPECT_EQ(trend->Matrix[1][3].toCurrency(), ledger->ChosenTotals().funds) << "December's balances are the ledger's at its closing day";

    // The money-in records not yet received, the two of December and November's second 100.00: the known
    // counterparty's alone becomes a receipt.
    TTCB013_BuildGetDialog records(*dm);
    records.show();
    records.FCom->SetValue(QStringLiteral("01"));
    emit records.FCom->VQOnChange();
    records.FAccount->SetValue(QStringLiteral("GSYH01"));
    records.Query();
    ASSERT_EQ(records.Records.RecordCount(), 3);
    ASSERT_TRUE(records.Records.Locate(QStringLiteral("BankSquareNo"), Variant(QStringLiteral("JS20261220001"))));
    records.Toggle(records.Records.FieldByName(QStringLiteral("ID")).AsLargeInt());
    records.runTypeDialog = [](TTCB013_SelGetTypeDlg& types) {
        types.GathPayTypeNo->SetValue(QStringLiteral("1"));
        emit types.GathPayTypeNo->VQOnChange();
        return types.Accept() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_EQ(records.BuildReceipts(), QStringLiteral("操作成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT R.SquareManNo || '/' || R.AccountNo FROM TCB001 R JOIN TCB013 B ON B.BlNo = R.GathBN "
                                  "WHERE B.BankSquareNo = 'JS20261220001'")),
              QStringLiteral("0001/GSYH01"));
    EXPECT_EQ(records.Records.RecordCount(), 2);
}

// The journal's confirmation is the bill kind's step: its right taken from the cashier while the receipt's
// window stands, the server refuses it and the receipt stays unconfirmed.
TEST_P(CashierBooksTest, AConfirmationThroughTheJournalWithoutTheKindsRightIsRefusedByTheServer)
{
    auto journal = shownJournal<TAccountBookExFrm>("ZJRJZ", "GSYH01");
    ASSERT_TRUE(journal);
    journal->ViewUnAffirm->click();
    ASSERT_TRUE(journal->Books().DayDtSet().Locate(QStringLiteral("TotType"), Variant(BookRowKinds::MonthTotal)));
    ASSERT_TRUE(journal->Books().DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("YSK2612160001"))));
    journal->prepareBillForm = [this](QWidget& w) {
        auto* form = dynamic_cast<TTCB001_CashForm*>(&w);
        ASSERT_NE(form, nullptr);
        form->runConfirmDialog = [form](TForm&) {
            type(*form, "SquareDt", Variant(DateTime::fromDate(2026, 12, 22)));
            form->Action(QStringLiteral("actPost"))->Execute();
            return int(mrOk);
        };
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = 2981 AND HandleNo = '210'").arg(seed::seeded::CashierLoginId));
    };
    boxes.requests.clear();
    EXPECT_FALSE(journal->ConfirmCurrentBill(true));
    QStringList shown;
    for (const auto& r : boxes.requests) shown << r.text;
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("没有“银行收款单”的收款确认权限"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB001 WHERE GathBN = 'YSK2612160001'")), QStringLiteral("REA"));
}

ORVIA_BOTH_BACKENDS(CashierBooksTest);

} // namespace
