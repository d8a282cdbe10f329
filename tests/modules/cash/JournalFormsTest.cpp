// The bank journal as the cashier opens it from "资金管理" on the demo account
// set: cancelling its first query closes it; a query stands on the last day
// with movements; a month of the day report shows the month and its footer
// sums it; a receipt made with "收款" appears unconfirmed and current; the
// cash journal offers the cash accounts, and a withdrawal opened from its row
// keeps that one bill.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "tests/forms/PdfText.h"
#include <QDir>
#include <set>
#include <QFile>
#include "modules/cash/bankrecords/TTAC012InputForm.h"
#include "modules/cash/bankrecords/TTCB013_BuildGetDialog.h"
#include "modules/cash/journals/TAccountBookExFrm.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "modules/cash/journals/TAccountBookEx_2Frm.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include "modules/cash/reconciliation/TBankReconciliation.h"
#include "modules/cash/reconciliation/TTCB014Form_2.h"
#include "modules/cash/reconciliation/TTCB014Unit_3Form.h"
#include "modules/cash/settlement/TTAF050Form.h"
#include "modules/cash/dutycentre/TDutyCenterGJForm.h"
#include "modules/cash/journals/FundBillDispatch.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/transfers/TTCB007Dialogs.h"
#include "modules/cash/transfers/TTCB007Form.h"
#include "modules/cash/transfers/TransferListPanel.h"
#include "framework/data/bills/BillSql.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QPointer>
#include <QSpinBox>
#include "database/schema/BankRecordGuard.h"

#include <QLabel>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Opens the journals and the windows reached from them on the demo's rows of December 2026, and
// compares what they show with the tables behind them. Modal windows are not clicked: each form
// has a run... or prepare... callback that the test fills before the action which would open the
// window, and the callback types the values and answers as a user would. In a journal the row of
// the day dataset decides which rows the detail dataset holds, so the tests choose a day row first
// and look for a bill afterwards.
class JournalFormsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this method, so it stops here
        // before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // The journal of the code from the menu, its first query answered by `query`.
    template <class Form>
    std::unique_ptr<Form> opened(const char* code, std::function<void(Form&)> query)
    {
        // The widget stays owned while its class is in doubt: if the cast fails it is destroyed
        // here and the caller gets an empty pointer. Only after the cast is it released and taken
        // over under its own type.
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<Form*>(widget.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return {};
        widget.release();
        std::unique_ptr<Form> owned(form);
        // Set before the form is shown, because the first query comes up with it. Zero is answered
        // in either case; what differs is whether the query has filled in the conditions and
        // pressed BitBtn2. The form owns this callback, so it captures a plain pointer to the
        // form, which cannot outlive it.
        owned->runQueryDialog = [f = owned.get(), query](TvqDialog&) {
            if (query) query(*f);
            return 0;
        };
        owned->resize(1200, 700);
        owned->show();
        // Lets the work that showing the form has posted, the first query among it, run before the
        // test looks at the rows.
        QApplication::processEvents();
        return owned;
    }
    // December 2026 of the demo's bank account, as typed into the query dialog.
    static void december(TAccountBookExFrm& form) { decemberOf(form, "GSYH01"); }
    // December 2026 of the demo's cash account.
    static void cashDecember(TAccountBookExFrm& form) { decemberOf(form, "GSXJ01"); }
    // Fills in company, account and days and presses BitBtn2 last, when they are complete. The
    // change signal is sent by hand after the company, as a user's choice would send it, and
    // before the account is set.
    static void decemberOf(TAccountBookExFrm& form, const char* account)
    {
        form.Com->SetValue(QStringLiteral("01"));
        emit form.Com->VQOnChange();
        form.Account->SetValue(QString::fromLatin1(account));
        form.DateTimeFrom->setDate(QDate(2026, 12, 1));
        form.DateTimeTo->setDate(QDate(2026, 12, 31));
        form.BitBtn2->Execute();
    }
    static QString footer(TDBGrid& grid, const char* field)
    {
        // A missing column answers a text of its own, so it cannot be taken for a footer that is
        // merely blank.
        TColumn* column = grid.Columns().FindColumnByField(QString::fromLatin1(field));
        return column ? grid.FooterText(*column) : QStringLiteral("(no column)");
    }
    // Empty when no box was shown, so it can also be used in the message of a failed check.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    // Reads the row on which the detail dataset stands, without moving it.
    static QString current(TAccountBookExFrm& form, const char* field)
    {
        return form.Books().DetailDtSet().FieldByName(QString::fromLatin1(field)).AsString();
    }
};

TEST_P(JournalFormsTest, TheFirstQueryCancelledClosesTheJournal)
{
    // With no query given, the dialog is answered without a condition typed or a button pressed,
    // which is what cancelling it comes to.
    auto form = opened<TAccountBookExFrm>("ZJRJZ", {});
    ASSERT_TRUE(form);
    // A closed module form frees itself.
    QPointer<QWidget> watched(form.release());
    // The form has left its unique_ptr because it deletes itself; otherwise it would be deleted
    // twice. Its deleteLater() is a posted event that processEvents() may leave lying without a
    // running event loop, so it is delivered by name.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
    // The QPointer turned null if the form is gone, and deleting null does nothing; a form that
    // was merely hidden is freed here.
    delete watched.data();
}

TEST_P(JournalFormsTest, AMonthOfTheDayReportShowsItsMovementsAndAReceiptMadeFromTheJournalIsCurrent)
{
    // The journal opens on the confirmed movements of the bank account; the unconfirmed ones come
    // with the button further down.
    auto form = opened<TAccountBookExFrm>("ZJRJZ", december);
    ASSERT_TRUE(form && form->isVisible());
    // References into the form, so later choices of a day show in them at once. Moving the day
    // dataset changes the rows of the other one.
    TClientDataSet& day = form->Books().DayDtSet();
    TClientDataSet& detail = form->Books().DetailDtSet();
    // The confirmed receipt of 5,000.00 on 16 December is the last day with movements.
    EXPECT_EQ(day.FieldByName(QStringLiteral("SquareDt")).AsString(), QStringLiteral("2026-12-16"));
    // The day chosen holds a single movement, the receipt, whose 5,000.00 is therefore the
    // footer's sum as well.
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(current(*form, "BlNo"), QStringLiteral("YSK2612170001"));
    EXPECT_EQ(footer(*form->GridDetail, "ReceiveSum"), QStringLiteral("5,000.00"));
    EXPECT_EQ(footer(*form->GridDetail, "SquareDt"), QStringLiteral("合计:"));
    // The opening row stands for no movement, but its detail is not empty: it shows itself, and
    // the kind checked below tells it from a bill.
    ASSERT_TRUE(day.Locate(QStringLiteral("TotType"), Variant(BookRowKinds::Opening)));
    EXPECT_EQ(detail.RecordCount(), 1) << "the opening alone";
    EXPECT_EQ(detail.FieldByName(QStringLiteral("TotType")).AsInteger(), BookRowKinds::Opening);

    // The unconfirmed ones, and a month of them.
    form->ViewUnAffirm->click();
    // The two views exclude each other; clicking one has to release the other.
    EXPECT_TRUE(form->ViewUnAffirm->isChecked());
    EXPECT_FALSE(form->ViewAffirm->isChecked());
    // On the month's total the detail holds the movements of the whole month. Four of the five
    // rows are receipts and make up the 7,900.00; the withdrawal stands in the paying column.
    ASSERT_TRUE(day.Locate(QStringLiteral("TotType"), Variant(BookRowKinds::MonthTotal)));
    EXPECT_EQ(detail.RecordCount(), 5) << "the month's unconfirmed receipts and the withdrawal, totals left out";
    EXPECT_EQ(footer(*form->GridDetail, "ReceiveSum"), QStringLiteral("7,900.00"));
    // Paying alone leaves the one withdrawal, and ticking receiving beside it widens the list
    // again instead of narrowing it to nothing.
    form->VeiwPay->setChecked(true);
    EXPECT_EQ(detail.RecordCount(), 1) << "the withdrawal pays out of the bank account";
    form->VeiwGath->setChecked(true);
    EXPECT_EQ(detail.RecordCount(), 5) << "both ticked: everything again";
    // Both are cleared so that neither tick has a say in which row is shown after the receipt is
    // made.
    form->VeiwPay->setChecked(false);
    form->VeiwGath->setChecked(false);

    // "收款" makes a bank receipt on the account; after its save it is the journal's current row, unconfirmed.
    form->ViewAffirm->click();
    // The hook leaves the bill's window as it is; the test takes that window from OpenBillForm()
    // after the action.
    form->prepareBillForm = [](QWidget&) {};
    ASSERT_TRUE(form->ActGath->Execute());
    auto* receipt = dynamic_cast<TvqBaseInputForm*>(form->OpenBillForm());
    ASSERT_NE(receipt, nullptr);
    ASSERT_EQ(receipt->GetFormState(), FormStates::Append);
    // The account comes over from the journal, so it is not typed with the other fields.
    EXPECT_EQ(receipt->datasetMaster.FieldByName(QStringLiteral("AccountNo")).AsString(), QStringLiteral("GSYH01"));
    // The fields a bank receipt needs besides account, day and amount; the counterparty's kind is
    // typed ahead of its number.
    for (const auto& [f, v] : {std::pair{"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"}})
        type(*receipt, f, QString::fromLatin1(v));
    type(*receipt, "SquareDt", Variant(DateTime::fromDate(2026, 12, 20)));
    type(*receipt, "ExteriorMoneySum", Variant(Currency::fromInt(123)));
    ASSERT_EQ(post(*receipt), QString());
    // The number is given on saving, so it is read back. MAX meets the new receipt as long as its
    // number sorts after the demo's.
    const QString made = text(QStringLiteral("SELECT MAX(GathBN) FROM TCB001"));
    // The confirmed view was chosen before, so it is the save that switched the journal over; the
    // new receipt would not be seen otherwise.
    EXPECT_TRUE(form->ViewUnAffirm->isChecked());
    EXPECT_EQ(current(*form, "BlNo"), made);
    // An unconfirmed row may be edited and has no confirmation to take back, and the two actions
    // follow that.
    EXPECT_EQ(current(*form, "AffState"), QStringLiteral("0"));
    EXPECT_TRUE(form->actEdit->isEnabled());
    EXPECT_FALSE(form->ActCancelAffirm->isEnabled());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("bank-journal")).isEmpty());

    // Printed as shown, with its record.
    const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("journal-%1.pdf").arg(QCoreApplication::applicationPid()));
    // The target is a global setting, so it is put back right after printing; a later print would
    // otherwise land in the same file. The process number in the name keeps test runs going on
    // side by side apart.
    SetPrintToPdf(pdf);
    EXPECT_TRUE(form->PrintBook());
    SetPrintToPdf(QString());
    // The text is taken out before the file is removed, so nothing is left in the temporary folder
    // even if the check fails.
    const QString printed = pdfText(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(printed.contains(made)) << printed.toStdString();
    // Printing also leaves a record under the journal's code, and a single print leaves a single
    // one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'ZJRJZ'")), 1);
}

// A double-click on the cash journal's withdrawal opens it on its own window for that one bill: choosing
// another page, account or day there does not read its list again, and the paying page shows its company.
TEST_P(JournalFormsTest, AWithdrawalOpenedFromTheCashJournalsRowStaysTheOneBillWhateverItsPagesChoose)
{
    // The withdrawal is seen here from the cash side, where it is still unconfirmed, hence the
    // other view and the month's total before it can be found.
    auto form = opened<TAccountBookEx_1Frm>("XJRJZ", cashDecember);
    ASSERT_TRUE(form && form->isVisible());
    form->ViewUnAffirm->click();
    ASSERT_TRUE(form->Books().DayDtSet().Locate(QStringLiteral("TotType"), Variant(BookRowKinds::MonthTotal)));
    const QString no = QStringLiteral("TX2612210001");
    ASSERT_TRUE(form->Books().DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(no)));
    form->prepareBillForm = [](QWidget&) {};
    // The row found is the grid's current one, so its index is enough and no mouse position has to
    // be worked out.
    emit form->GridDetail->doubleClicked(form->GridDetail->currentIndex());
    auto* bill = dynamic_cast<TTCB007Form*>(form->OpenBillForm());
    ASSERT_NE(bill, nullptr);
    // It opens as a window of its own and not as a part of the journal.
    EXPECT_TRUE(bill->isWindow());
    TTransferListPanel& pages = *bill->Pages();
    EXPECT_EQ(pages.Out.company->Value(), QStringLiteral("01"));
    // Carried out in this order, each on what the former one left: the receiving account is chosen
    // on the receiving page, and F12 comes after GSMY01 was set, so that it has a choice to keep.
    const std::pair<const char*, std::function<void()>> choices[] = {
        {"the receiving page", [&] { pages.PageControl->setCurrentIndex(1); }},
        {"a receiving account", [&] { pages.In.account->SetValue(QStringLiteral("GSBY01")); }},
        {"a later day", [&] { pages.In.from->setDate(QDate(2026, 12, 22)); }},
        {"the paying page", [&] { pages.PageControl->setCurrentIndex(0); }},
        {"another paying account", [&] { pages.Out.account->SetValue(QStringLiteral("GSMY01")); }},
        {"the accounts read again (F12)", [&] { QTest::keyClick(pages.Out.account, Qt::Key_F12); }}};
    // After each choice both datasets, the bill shown and the list behind it, must still stand on
    // the withdrawal. A list read again by its conditions could stand on another bill.
    for (const auto& [what, choose] : choices) {
        SCOPED_TRACE(what);
        choose();
        EXPECT_EQ(bill->datasetMaster.FieldByName(QStringLiteral("ConvAccountBlNo")).AsString().trimmed(), no);
        EXPECT_EQ(bill->datasetResult.FieldByName(QStringLiteral("ConvAccountBlNo")).AsString().trimmed(), no);
    }
    EXPECT_EQ(pages.Out.account->Value(), QStringLiteral("GSMY01")) << "F12 keeps the choice";
}

TEST_P(JournalFormsTest, TheCashJournalCountsAMergedPaymentOnceAndTheJournalsReachOnlyFundBills)
{
    // Two cash payments merged into a third, all confirmed.
    for (const auto& [no, amount, mark, into] : {std::tuple{"XFK1", "20", "T", "'XFK3'"}, {"XFK2", "30", "T", "'XFK3'"}, {"XFK3", "50", "T", "NULL"}})
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, RecDt, SquareDt, SquareSum, ExteriorMoneySum, "
                              "BlProcStateNo, UniteSplitMark, UniteSplitBlNo) VALUES ('%1', 'TCB002_1', 0, '01', 'GSXJ01', '2026-12-18 10:00:00.000', "
                              "'2026-12-18 10:00:00.000', %2, %2, 'END', '%3', %4)")
                   .arg(QLatin1String(no), QLatin1String(amount), QLatin1String(mark), QLatin1String(into)));
    // Opened after the rows are in, so the first query already meets them. The two parts of 20 and
    // 30 name XFK3 as the bill they went into, while XFK3 carries the total of 50 and names none;
    // adding up all three would give 100.
    auto form = opened<TAccountBookEx_1Frm>("XJRJZ", cashDecember);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(form->Caption(), QStringLiteral("现金日记账"));
    TClientDataSet& day = form->Books().DayDtSet();
    ASSERT_TRUE(day.Locate(QStringLiteral("TotType"), Variant(BookRowKinds::MonthTotal)));
    // The first view shows confirmed movements, so the demo's unconfirmed cash payments are not in
    // the sum either.
    EXPECT_EQ(footer(*form->GridDetail, "PaySum"), QStringLiteral("50.00")) << "the merged payment once";
    EXPECT_EQ(footer(*form->GridDetail, "ReceiveSum"), QStringLiteral("1,500.00"));
    EXPECT_TRUE(form->Books().DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XFK3"))));
    // The mark for a merged bill is put on the number shown. BlNo itself stays plain, which is why
    // rows are looked for by BlNo.
    EXPECT_EQ(form->Books().DetailDtSet().FieldByName(QStringLiteral("ShowBlNo")).AsString(), QStringLiteral("XFK3(合)"));
    EXPECT_FALSE(form->Books().DetailDtSet().Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XFK1"))));

    // Only fund bills are reached by type; a type without its form is refused by name.
    EXPECT_EQ(GetFundBillType(QStringLiteral("TCB002_1")), std::optional<int>(FundBillTypes::CashPayment));
    // Two ways to say no: an unknown bill kind gives no type at all and leaves the decision to the
    // caller, while a type number without a form behind it throws.
    EXPECT_EQ(GetFundBillType(QStringLiteral("TBC001")), std::nullopt);
    EXPECT_THROW(CreateFundBillForm(9), Exception);
    EXPECT_TRUE(CreateFundBillForm(FundBillTypes::CashPayment) != nullptr);
}

TEST_P(JournalFormsTest, TheDetailJournalListsTheMovementsTheConditionsKeep)
{
    // Opened directly and not through opened(): the conditions stand on this form itself, and the
    // test starts the query with RunQuery().
    std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("SFMXZ"), -1));
    auto* form = qobject_cast<TAccountBookEx_2Frm*>(widget.get());
    ASSERT_NE(form, nullptr);
    form->resize(1100, 600);
    form->show();
    form->Com->SetValue(QStringLiteral("01"));
    emit form->Com->VQOnChange();
    // With -1 the query keeps to no single account; the bills expected below come from bank and
    // cash accounts alike.
    form->Account->SetValue(QStringLiteral("-1"));
    form->DateTimeFrom->setDate(QDate(2026, 12, 1));
    form->DateTimeTo->setDate(QDate(2026, 12, 31));
    // Types conditions, runs the query and joins the bill numbers. They are sorted, so the
    // expectation does not hang on the order of the rows, and doubles are kept: the withdrawal has
    // to show twice, once for each of its sides. The conditions stay on the form from one call to
    // the next.
    const auto listed = [form](std::function<void()> typed) {
        typed();
        form->RunQuery();
        QStringList out;
        for (form->Rows()->First(); !form->Rows()->Eof(); form->Rows()->Next()) out << form->Rows()->FieldByName(QStringLiteral("BlNo")).AsString();
        out.sort();
        return out.join(u',');
    };
    // Every movement of the company in December, bank and cash: the receipts, the cash payments, the bank
    // payments of the payment batches and the withdrawal on both its sides; a dollar account's in dollars.
    EXPECT_EQ(listed([] {}), QStringLiteral("TX2612210001,TX2612210001,XFK2612210001,XFK2612210002,XFK2612210003,XFK2612210004,XSK2612160001,"
                                            "XSK2612170001,XSK2612230001,YFK2612190001,YFK2612190002,YFK2612200001,YFK2612200002,YFK2612220001,"
                                            "YFK2612220002,YSK2612160001,YSK2612160002,YSK2612170001,YSK2612170002,YSK2612180001,YSK2612190001"));
    // An amount range and the way of selecting, with the bills expected. Empty limits mean no
    // limit on that end.
    struct Case {
        const char* from;
        const char* to;
        bool confirmed;
        const char* bills;
    };
    // The first two ranges also show that amounts are compared as numbers, with decimals, and that
    // the upper limit belongs to the range: the cash receipt XSK2612170001 of 1,500.00 is listed
    // for 1000 to 1500. The third case drops the limits and keeps the two bills selected by
    // confirmation.
    for (const Case& c : {Case{"1000", "1500", false, "XSK2612170001,YFK2612200002,YFK2612220001,YSK2612160002,YSK2612170002"},
                          Case{"10.5", "999.99", false,
                               "TX2612210001,TX2612210001,XFK2612210001,XFK2612210002,XFK2612210003,XFK2612210004,YFK2612190001,"
                               "YFK2612190002,YFK2612200001,YFK2612220002,YSK2612190001"},
                          Case{"", "", true, "XSK2612170001,YSK2612170001"}}) {
        // Both limits and the choice of date are set in each round, so nothing is left over from
        // the case before.
        EXPECT_EQ(listed([&] {
                      form->PayFrom->setText(QString::fromLatin1(c.from));
                      form->PayTo->setText(QString::fromLatin1(c.to));
                      (c.confirmed ? form->ByConfirmation : form->BySettlement)->setChecked(true);
                  }),
                  QString::fromLatin1(c.bills))
            << c.from << "-" << c.to;
    }
    // Amounts the wrong way round are refused.
    form->BySettlement->setChecked(true);
    form->PayFrom->setText(QStringLiteral("100"));
    form->PayTo->setText(QStringLiteral("50"));
    // Emptied so that the box read afterwards can only come from this query.
    boxes.requests.clear();
    form->RunQuery();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请输入正确的金额范围！"));
    // The limits would stay on the form and have the next query refused too.
    form->PayFrom->clear();
    form->PayTo->clear();
    // The withdrawal is a transfer and not a payment, so neither of its two rows may appear here.
    EXPECT_EQ(listed([form] { form->KindPayments->setChecked(true); }),
              QStringLiteral("XFK2612210001,XFK2612210002,XFK2612210003,XFK2612210004,YFK2612190001,YFK2612190002,YFK2612200001,"
                             "YFK2612200002,YFK2612220001,YFK2612220002"))
        << "December's payments: the cash ones of the withdrawal and the batches' bank payments";

    // New transfers out of the row's account: a bank account's to a bank or into cash, a cash box's
    // handed over or paid into the bank; the other kind of account is told it is not one.
    form->prepareBillForm = [](QWidget&) {};
    // A row to stand on, the transfer to start from it, and the refusal expected; an empty refusal
    // means that a new bill opens.
    struct Transfer {
        const char* bill;
        TAction* action;
        const char* refusal;
    };
    // XFK2612210001 was paid from a cash account and YFK2612190001 from a bank account. The four
    // transfers are tried on both: two of them must be refused on each row, and they are the
    // opposite two.
    for (const Transfer& t : {Transfer{"XFK2612210001", form->ActConvAccount, "该账户非银行账户！"}, {"XFK2612210001", form->ActBringCash, "该账户非银行账户！"},
                              {"XFK2612210001", form->ActConnect, ""}, {"XFK2612210001", form->ActPayFund, ""},
                              {"YFK2612190001", form->ActConnect, "该账户非现金账户！"}, {"YFK2612190001", form->ActPayFund, "该账户非现金账户！"},
                              {"YFK2612190001", form->ActConvAccount, ""}, {"YFK2612190001", form->ActBringCash, ""}}) {
        SCOPED_TRACE(t.bill + std::string(" ") + t.action->text().toStdString());
        // Found again for each case, as the transfer before may have moved the list.
        ASSERT_TRUE(form->Rows()->Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(t.bill))));
        boxes.requests.clear();
        t.action->Execute();
        // A refused transfer opens no bill, so there is nothing more to look at or to cancel.
        if (*t.refusal) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(t.refusal));
            continue;
        }
        // The text after << is put together only when the check fails, so last() is not called on
        // an empty list.
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.last().text.toStdString();
        auto* bill = dynamic_cast<TvqBaseInputForm*>(form->OpenBillForm());
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(bill->GetFormState(), FormStates::Append);
        // Taken from the row and not from the form's conditions, where the account is still -1.
        EXPECT_EQ(bill->datasetMaster.FieldByName(QStringLiteral("PayAccountNo")).AsString(), form->Rows()->FieldByName(QStringLiteral("AccountNo")).AsString());
        // The new bill is given up without saving, the question answered with yes, so the next
        // case does not meet a bill half typed.
        boxes.answers = {IDYES};
        bill->Action(QStringLiteral("actCancel"))->Execute();
    }
}

TEST_P(JournalFormsTest, TheReconciliationOfAMonthIsMadeFromItsListAndShowsThereWithItsFigures)
{
    // The list is opened by code like the journals, but has no first query to answer; company,
    // account and year are set on it directly.
    std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCB014"), -1));
    auto* list = qobject_cast<TTCB014Unit_3Form*>(widget.get());
    ASSERT_NE(list, nullptr);
    list->resize(1000, 600);
    list->show();
    // Company, then account, each followed by its change signal sent by hand; the list is expected
    // to follow them and to be empty, as nothing has been reconciled yet.
    list->TreeView->SetValue(QStringLiteral("01"));
    emit list->TreeView->VQOnChange();
    list->FAccount->SetValue(QStringLiteral("GSYH01"));
    emit list->FAccount->VQOnChange();
    list->FYear->setValue(2026);
    EXPECT_TRUE(list->datasetResult.IsEmpty());
    // Plays the user in the reconciliation window. It is only stored here and runs when ActBalance
    // of the list is executed below, so the checks inside it come before those that follow that
    // call.
    list->runReconciliation = [this](TTCB014Form_2& form) {
        form.show();
        // Choosing the month is enough: period, bank records and booked movements are expected for
        // December without a further button.
        form.FMonth->setValue(12);
        EXPECT_EQ(form.Reconciliation().Period().yearMonth(), QStringLiteral("2026-12"));
        EXPECT_EQ(form.Reconciliation().BankRows().RecordCount(), 3);
        EXPECT_EQ(form.Reconciliation().SystemRows().RecordCount(), 1);
        // Balancing compares the two sides and marks what has no counterpart, but stores nothing;
        // the counter stays at zero until ActOk.
        form.ActBalance->Execute();
        EXPECT_EQ(form.SaveCounter(), 0);
        EXPECT_EQ(form.Reconciliation().BankMarks().size(), 3) << "no amount of the bank is booked";
        // The unmatched sums of the two sides. Since no amount was found on both, they are the
        // full 2,630.00 of the one and 5,000.00 of the other.
        EXPECT_EQ(form.JFSum->text(), QStringLiteral("2,630.00"));
        EXPECT_EQ(form.FJFSum->text(), QStringLiteral("5,000.00"));
        form.ShowDifferent->setChecked(true);
        EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("bank-reconciliation")).isEmpty());
        form.ActOk->Execute();
        // The counter rises by one for the one save, and the window is then closed by the
        // callback, as nobody else would do it.
        EXPECT_EQ(form.SaveCounter(), 1);
        form.close();
        return 0;
    };
    list->ActBalance->Execute();
    // Three bank records and one booked movement were open, 3 + 1 = 4 rows stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB015")), 4);
    // No query is asked for: the list reads itself again after the window is closed.
    ASSERT_EQ(list->datasetResult.RecordCount(), 1);
    EXPECT_EQ(list->datasetResult.FieldByName(QStringLiteral("YearMonth")).AsString(), QStringLiteral("2026-12"));
    EXPECT_EQ(list->DataSetSum.RecordCount(), 3);
    list->DataSetSum.Locate(QStringLiteral("Side"), Variant(QStringLiteral("差额")));
    // 2,630.00 - 5,000.00 = -2,370.00, so the sign tells that the booked side is the larger.
    EXPECT_EQ(list->DataSetSum.FieldByName(QStringLiteral("Debit")).AsString(), QStringLiteral("-2,370.00"));

    // The corner buttons: the list page leaves the area to the sums and comes back; the sums page folds to a line.
    QApplication::processEvents();
    // Taken once the layout has settled, as the same height has to come back after the list was
    // folded away.
    const int listHeight = list->PageList->height();
    // The one action folds and unfolds, and its hint changes with the state. While the list is
    // away the other corner button is disabled, so the two halves cannot both be hidden.
    list->actHideMastPan->Execute();
    EXPECT_FALSE(list->PageList->isVisible());
    EXPECT_EQ(list->actHideMastPan->toolTip(), QStringLiteral("显示主表列表"));
    EXPECT_FALSE(list->ActHideDetailPan->isEnabled());
    list->actHideMastPan->Execute();
    QApplication::processEvents();
    EXPECT_TRUE(list->PageList->isVisible());
    EXPECT_EQ(list->PageList->height(), listHeight);
    EXPECT_EQ(list->actHideMastPan->toolTip(), QStringLiteral("最大化明细列表"));
    // The same from the other side: the sums fold away, and now it is the list's button that is
    // disabled until they are back.
    list->ActHideDetailPan->Execute();
    EXPECT_FALSE(list->SumGrid->isVisible());
    EXPECT_EQ(list->ActHideDetailPan->toolTip(), QStringLiteral("还原主表显示"));
    EXPECT_FALSE(list->actHideMastPan->isEnabled());
    list->ActHideDetailPan->Execute();
    EXPECT_TRUE(list->SumGrid->isVisible());
    EXPECT_EQ(list->ActHideDetailPan->toolTip(), QStringLiteral("最大化主表"));
    EXPECT_TRUE(list->actHideMastPan->isEnabled());
}

TEST_P(JournalFormsTest, ASettlementMethodIsStoredTrimmedUniqueAndKeepsItsCodeWhilePaymentsUseIt)
{
    // A payment still waiting that names method 02, which makes 02 a used method for the cases
    // below. Waiting is enough; it need not be confirmed.
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareTypeNo, BlProcStateNo) VALUES ('YFK9', 'TCB002_2', '01', '02', 'REA')"));
    auto form = make<TTAF050Form>(900, 600);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("BankCashMark")).AsBoolean()) << "a new method settles through the bank";
    // Typed with blanks on both sides. The query below asks for exactly '04', so it finds a row
    // only if the code was stored without them.
    type(*form, "SquareTypeNo", QStringLiteral("  04 "));
    type(*form, "SquareTypeName", QStringLiteral(" 汇票 "));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT SquareTypeNo || '/' || SquareTypeName FROM TAF050 WHERE SquareTypeNo = '04'")), QStringLiteral("04/汇票"));

    // The row to edit, the code and name typed into it, and the refusal expected.
    struct Case {
        const char* row;
        const char* code;
        const char* name;
        const char* refusal; // empty: saved
    };
    // Run one after another on the same table. Method 03 may take neither a code nor a name that
    // is there already; the used 02 keeps its code but may be renamed; 01, which no payment of
    // this test names, may move to 11.
    for (const Case& c : {Case{"03", "01", "现金", "结算方式编码不允许重复！"}, Case{"03", "03", "支票", "结算方式名称不允许重复！"},
                          Case{"02", "22", "转账", "该结算方式已被付款单使用，不能修改编码！"}, Case{"02", "02", "银行转账", ""},
                          Case{"01", "11", "支票", ""}}) {
        ASSERT_TRUE(editRow(*form, "SquareTypeNo", c.row)) << c.row;
        type(*form, "SquareTypeNo", QString::fromLatin1(c.code));
        type(*form, "SquareTypeName", QString::fromUtf8(c.name));
        const QString message = post(*form);
        // Only the end of the message is compared, as text may stand before the reason.
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.row << " -> " << c.code;
    }
    // The rename went through although the method is in use; it is the code that is held, since
    // that is what the payment stores.
    EXPECT_EQ(text(QStringLiteral("SELECT SquareTypeName FROM TAF050 WHERE SquareTypeNo = '02'")), QStringLiteral("银行转账"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF050 WHERE SquareTypeNo = '11'")), 1);
    // The server refuses the new code of a used method whatever the client checked.
    const QString used = text(QStringLiteral("SELECT ID FROM TAF050 WHERE SquareTypeNo = '02'"));
    // Sent without the form, by the row's ID and with the free code 22. No other method has that
    // code, so the refusal can come only from the payment that names 02.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckSettlementMethod;1"),
                                      {{QStringLiteral("@ID"), Variant(used.toInt())}, {QStringLiteral("@SquareTypeNo"), Variant("22")}}),
                 Exception);
}

TEST_P(JournalFormsTest, TickedMoneyInRecordsBecomeReceiptsOfTheChosenKind)
{
    // The dialog is built directly, without a journal around it; company and account are chosen on
    // it before the query.
    TTCB013_BuildGetDialog dialog(*dm);
    dialog.show();
    dialog.FCom->SetValue(QStringLiteral("01"));
    emit dialog.FCom->VQOnChange();
    dialog.FAccount->SetValue(QStringLiteral("GSYH01"));
    dialog.Query();
    ASSERT_EQ(dialog.Records.RecordCount(), 2) << "the demo's records not made into receipts";
    boxes.requests.clear();
    // With no record ticked nothing is converted, and the message says what is missing.
    dialog.BuildReceipts();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择收款记录。"));
    // The second record's counterparty account is no party's: ticking it registers the account for the unit typed.
    boxes.answers = {IDYES};
    // Answers the registration of the account. The number comes from the record and is locked, so
    // that the account stored is the one the record names; just the unit and the bank are typed.
    dialog.runAccountInput = [](TTAC012InputForm& input) {
        EXPECT_EQ(input.wwDBEdit4->text(), QStringLiteral("6228480000000003"));
        EXPECT_FALSE(input.wwDBEdit4->isEnabled());
        input.vqDBLookUpComboBox22->SetValue(QStringLiteral("0002"));
        input.wwDBEdit1->insert(QStringLiteral("农业银行北京分行"));
        return input.Accept() ? int(mrOk) : int(mrCancel);
    };
    // The IDs are gathered before the first tick. Ticking can change the records and move the
    // cursor, and a walk through the same dataset meanwhile could lose its place.
    const auto ids = [&dialog] {
        std::vector<int64_t> out;
        for (dialog.Records.First(); !dialog.Records.Eof(); dialog.Records.Next()) out.push_back(dialog.Records.FieldByName(QStringLiteral("ID")).AsLargeInt());
        return out;
    };
    for (const int64_t id : ids()) dialog.Toggle(id);
    // The unit, the bank typed and the running number 1, given on saving.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo || '/' || OpenAccountBankName || '/' || AccountSn FROM TAC012 WHERE Accounts = '6228480000000003'")),
              QStringLiteral("0002/农业银行北京分行/1"));
    // The registration also reaches back to the record, which now carries the party of the
    // account.
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManTypeNo || '/' || SquareManNo FROM TCB013 WHERE BankSquareNo = 'JS20261221001'")), QStringLiteral("WLDW/0002"));
    // First accepted with the kind left blank, which must be refused, then with kind 1. For that
    // kind the field for another class of receipt is disabled.
    dialog.runTypeDialog = [this](TTCB013_SelGetTypeDlg& types) {
        boxes.requests.clear();
        EXPECT_FALSE(types.Accept());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("付款种类不能为空！"));
        types.GathPayTypeNo->SetValue(QStringLiteral("1"));
        emit types.GathPayTypeNo->VQOnChange();
        EXPECT_FALSE(types.OtherGathPayClsNo->isEnabled());
        return types.Accept() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_EQ(dialog.BuildReceipts(), QStringLiteral("操作成功！"));
    // The list holds records not yet made into receipts, so after the conversion it is empty.
    EXPECT_TRUE(dialog.Records.IsEmpty());
    // The receipts are found through the number the records now carry, which proves the link
    // between them as well as kind and account.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE BankShiftToMark = 1 AND GathPayTypeNo = '1' AND AccountNo = 'GSYH01' "
                                   "AND GathBN IN (SELECT BlNo FROM TCB013 WHERE BankSquareNo IN ('JS20261220001', 'JS20261221001'))")),
              2);
    // The party registered a moment ago is on the receipt, so it was taken from the record as it
    // stood after ticking.
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(SquareManNo) FROM TCB001 WHERE GathBN = (SELECT BlNo FROM TCB013 WHERE BankSquareNo = 'JS20261221001')")),
              QStringLiteral("0002"));
}

// A conversion the receipts refuse (their month closed) converts nothing and says so.
TEST_P(JournalFormsTest, AConversionThatFailsLeavesEveryRecordWaiting)
{
    // December 2026 is closed for company 01 before the dialog is opened, so the failure comes
    // while the receipts are being made and not when the records are listed or ticked.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('01', 2026, 12, 1)"));
    TTCB013_BuildGetDialog dialog(*dm);
    dialog.show();
    dialog.FCom->SetValue(QStringLiteral("01"));
    emit dialog.FCom->VQOnChange();
    dialog.FAccount->SetValue(QStringLiteral("GSYH01"));
    dialog.Query();
    // One record of the two is ticked, the one whose counterparty is known, so no registration of
    // an account comes in between.
    ASSERT_TRUE(dialog.Records.Locate(QStringLiteral("BankSquareNo"), Variant(QStringLiteral("JS20261220001"))));
    dialog.Toggle(dialog.Records.FieldByName(QStringLiteral("ID")).AsLargeInt());
    dialog.runTypeDialog = [](TTCB013_SelGetTypeDlg& types) {
        types.GathPayTypeNo->SetValue(QStringLiteral("1"));
        emit types.GathPayTypeNo->VQOnChange();
        return types.Accept() ? int(mrOk) : int(mrCancel);
    };
    // Compared by its beginning, since the reason may follow the general sentence.
    const QString said = dialog.BuildReceipts();
    EXPECT_TRUE(said.startsWith(QStringLiteral("生成收款单失败，请重新操作！"))) << said.toStdString();
    // The record has no receipt number, so it can be converted again once the month is open.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE BankSquareNo = 'JS20261220001' AND BlNo IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE GathBN IN (SELECT BlNo FROM TCB013 WHERE BankSquareNo = 'JS20261220001')")), 0);
    // Both records are still offered, the ticked one and the other.
    EXPECT_EQ(dialog.Records.RecordCount(), 2);
}

// A counterparty account no party carries: declining, or a registration that finds no party, leaves the record
// unticked; a number some party holds already adds no account, and every record naming it gets that party.
TEST_P(JournalFormsTest, ACounterpartyAccountIsRegisteredOnceAndGivesEveryRecordOfItItsParty)
{
    // Two downloaded records naming one account: the guard of downloaded records steps aside for the arrangement.
    const bool pg = GetParam() == db::Backend::PostgreSQL;
    // The statement differs between the backends: PostgreSQL wants the table named along with the
    // trigger, the other one does not take it.
    direct(pg ? QStringLiteral("DROP TRIGGER IF EXISTS tcb013_fixed ON TCB013") : QStringLiteral("DROP TRIGGER IF EXISTS tcb013_fixed"));
    // Party and party account are emptied and both records get the same account number, so one
    // registration has to serve the two.
    direct(QStringLiteral("UPDATE TCB013 SET SquareManTypeNo = NULL, SquareManNo = NULL, SquareManAccountNo = NULL, "
                          "SquareManTempAccounts = '6222020000000001' WHERE BankSquareNo IN ('JS20261220001', 'JS20261221001')"));
    // The guard is put back before the dialog is opened, so what the dialog writes to the records
    // has to get past it as in normal work.
    for (const QString& ddl : schema::bankRecordGuardDdl(GetParam())) direct(ddl);
    TTCB013_BuildGetDialog dialog(*dm);
    dialog.show();
    dialog.FCom->SetValue(QStringLiteral("01"));
    emit dialog.FCom->VQOnChange();
    dialog.FAccount->SetValue(QStringLiteral("GSYH01"));
    dialog.Query();
    ASSERT_EQ(dialog.Records.RecordCount(), 2);
    // The ID is kept and not the position, as the list may be read again while the record is
    // ticked.
    const int64_t first = dialog.Records.FieldByName(QStringLiteral("ID")).AsLargeInt();
    // Counted beforehand to show later that a number known already adds no second account.
    const int accounts = count(QStringLiteral("SELECT COUNT(*) FROM TAC012"));

    // Counts how often the registration is opened: not at all after a no, once after a yes.
    int inputs = 0;
    dialog.runAccountInput = [&inputs](TTAC012InputForm& input) {
        ++inputs;
        // Checked in order: the bank is named first when only the unit is there.
        input.vqDBLookUpComboBox22->SetValue(QStringLiteral("0003"));
        // The unit is there and the bank is not, so the first attempt fails on the bank. The
        // second has both and goes on to the check of the number.
        EXPECT_FALSE(input.Accept());
        input.wwDBEdit1->insert(QStringLiteral("任意银行"));
        return input.Accept() ? int(mrOk) : int(mrCancel);
    };
    // Declined: the question appears, the registration does not, and the record stays unticked.
    boxes.answers = {IDNO};
    boxes.requests.clear();
    dialog.Toggle(first);
    EXPECT_EQ(inputs, 0);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该单位未注册账户信息，是否现在新增？"));
    // Passes when the record is not listed or is listed without its tick; what must not be is a
    // ticked record without a party.
    EXPECT_FALSE(dialog.Records.Locate(QStringLiteral("ID"), Variant(first)) && dialog.Records.FieldByName(QStringLiteral("mark")).AsBoolean());

    // One yes for the question and two OKs for the messages to come, the missing bank and the
    // number that exists already.
    boxes.answers = {IDYES, IDOK, IDOK};
    boxes.requests.clear();
    dialog.Toggle(first);
    EXPECT_EQ(inputs, 1);
    QStringList shown;
    // All texts are collected, since two messages are shown during one tick and lastBox() would
    // give just the later one.
    for (const auto& r : boxes.requests) shown << r.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("开户银行不能为空！"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("该账号已存在!"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC012")), accounts) << "the number is unit 0001's already";
    // One record was ticked, yet both carry unit 0001 and its account WLDW1: the party goes to the
    // records by their account number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB013 WHERE SquareManTempAccounts = '6222020000000001' AND SquareManNo = '0001' "
                                   "AND SquareManAccountNo = 'WLDW1'")),
              2)
        << "both records of the account";
    // The record is looked for again by its ID; this time it is ticked, although the registration
    // itself added nothing.
    ASSERT_TRUE(dialog.Records.Locate(QStringLiteral("ID"), Variant(first)));
    EXPECT_TRUE(dialog.Records.FieldByName(QStringLiteral("mark")).AsBoolean());
    EXPECT_EQ(dialog.Records.FieldByName(QStringLiteral("SquareManNo")).AsString(), QStringLiteral("0001"));
}

// "归集" gives the ticked movements of the journal a responsibility centre and clears the ticks; the day
// report folds away and comes back.
TEST_P(JournalFormsTest, TheTickedMovementsOfTheJournalTakeAResponsibilityCentreAndTheDayReportFolds)
{
    // The centre and, below, its link to company 01 are written directly; the demo's own rows are
    // not relied on for them.
    direct(QStringLiteral("INSERT INTO TCB026 (DutyCenterNo, DutyCenterCode, DutyCenterName, StopUseState) VALUES ('Z1', '01', '总部中心', 1)"));
    direct(QStringLiteral("INSERT INTO TCB032 (DutyCenterNo, ComNo) VALUES ('Z1', '01')"));
    // The rows were inserted past the code tables held in memory, so this one is read again before
    // a lookup box wants to offer Z1.
    dm->CodeTableDispatch.RefreshCodeDataSet(QStringLiteral("TCB026_2"));
    auto form = opened<TAccountBookExFrm>("ZJRJZ", december);
    ASSERT_TRUE(form && form->isVisible());
    form->ViewUnAffirm->click();
    ASSERT_TRUE(form->Books().DayDtSet().Locate(QStringLiteral("TotType"), Variant(BookRowKinds::MonthTotal)));
    TClientDataSet& rows = form->Books().DetailDtSet();
    // Two receipts, ticked one by one. The row is made current first, because the click is handed
    // over as a column alone and acts on the row the dataset stands on.
    for (const char* no : {"YSK2612160001", "YSK2612180001"}) {
        ASSERT_TRUE(rows.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
        TColumn* mark = form->GridDetail->Columns().FindColumnByField(QStringLiteral("mark"));
        ASSERT_NE(mark, nullptr);
        form->GridDetail->OnCellClick(*mark);
    }
    EXPECT_TRUE(form->ActBuildRelation->isVisible() && form->ActDutyCenterGJ->isVisible());
    EXPECT_EQ(form->ActBuildRelation->toolTip(), QStringLiteral("责任中心归集"));
    // Chooses the centre and posts; it has to be in place before the action is executed, which
    // asks for it.
    form->runDutyCenterDialog = [](TDutyCenterGJForm& d) {
        d.BoxDutyCenterNo()->SetValue(QStringLiteral("Z1"));
        return d.Post() ? int(mrOk) : int(mrCancel);
    };
    EXPECT_TRUE(form->ActBuildRelation->Execute());
    // A count of two together with the smallest and largest number fixes exactly which receipts
    // got the centre: the two ticked and no other.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE DutyCenterNo = 'Z1'")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(GathBN) || ',' || MAX(GathBN) FROM TCB001 WHERE DutyCenterNo = 'Z1'")),
              QStringLiteral("YSK2612160001,YSK2612180001"));
    bool ticked = false;
    // The whole list is walked, not just the two rows, as a tick left anywhere would be taken
    // along by the next assignment.
    for (rows.First(); !rows.Eof(); rows.Next()) ticked = ticked || rows.FieldByName(QStringLiteral("mark")).AsBoolean();
    EXPECT_FALSE(ticked) << "the ticks cleared";

    // The two buttons take turns: the one that brings the report back is visible only while the
    // report is folded away.
    form->HideDayBtn->click();
    EXPECT_FALSE(form->GridDay->isVisible());
    EXPECT_TRUE(form->ShowDayBtn->isVisible());
    form->ShowDayBtn->click();
    EXPECT_TRUE(form->GridDay->isVisible());
    EXPECT_FALSE(form->ShowDayBtn->isVisible());
}

// Each fund bill reached by its type from a journal's row shows, confirms on the row's side and prints in its own
// form; a type the journals do not know is refused.
TEST_P(JournalFormsTest, EachFundBillTypeShowsConfirmsOnItsRowsSideAndPrintsItsBill)
{
    // The settlement day and number typed into whichever confirmation the bill's form asks.
    const FundBillPrepare answer = [](QWidget& w) {
        // One hook serves the receipt, payment and transfer forms. It finds out which it was given
        // by dynamic_cast and fills that form's own confirmation callback. The day is copied into
        // the callbacks because they run after this function has returned.
        const Variant day(DateTime::fromDate(2026, 12, 22));
        if (auto* receipt = dynamic_cast<TTCB001_CashForm*>(&w))
            receipt->runConfirmDialog = [receipt, day](TForm&) {
                type(*receipt, "SquareDt", day);
                // The shop's cash receipt came without its cash box.
                if (receipt->datasetMaster.FieldByName(QStringLiteral("AccountNo")).AsString().isEmpty()) type(*receipt, "AccountNo", QStringLiteral("GSXJ01"));
                // Receipts and payments are confirmed by typing into the bill itself and saving
                // it. mrOk is answered regardless of how the save went, so the result and the
                // state are checked by the caller.
                receipt->Action(QStringLiteral("actPost"))->Execute();
                return int(mrOk);
            };
        else if (auto* payment = dynamic_cast<TTCB002Form*>(&w))
            payment->runConfirmDialog = [payment, day](TForm&) {
                type(*payment, "SquareDt", day);
                payment->Action(QStringLiteral("actPost"))->Execute();
                return int(mrOk);
            };
        else if (auto* transfer = dynamic_cast<TTCB007Form*>(&w))
            transfer->runConfirmDialog = [day](TTCB007_ONEDialog& d) {
                // A transfer asks in a window with its own day and number, and that window's
                // Accept decides.
                d.Day()->setValue(day);
                d.SquareNo()->setText(QStringLiteral("JS1222"));
                return d.Accept() ? int(mrOk) : int(mrCancel);
            };
    };
    // A bill, the side of the row it is confirmed from, whether that must succeed, and the state
    // it is left in.
    struct Case {
        int type;
        const char* no;
        bool paySide;
        bool done;
        const char* state; // afterwards
    };
    // The number does not say which table holds the bill, so the three are asked in turn and the
    // first that knows it answers; an empty text means that none does.
    const auto stateOf = [this](const Case& c) {
        for (const auto& [table, key] : {std::pair{"TCB001", "GathBN"}, {"TCB002", "PayBN"}, {"TCB007", "ConvAccountBlNo"}})
            if (const QString s = text(QStringLiteral("SELECT BlProcStateNo FROM %1 WHERE %2 = '%3'").arg(QLatin1String(table), QLatin1String(key),
                                                                                                          QLatin1String(c.no)));
                !s.isEmpty())
                return s;
        return QString();
    };
    // The withdrawal comes three times in the list below but is printed in its first round alone.
    std::set<QString> printedOnce;
    // The last three are one bill and depend on their order: receiving is refused while the bank
    // has not paid and leaves REA, paying gives MID, and receiving then gives END.
    for (const Case& c : {Case{FundBillTypes::BankReceipt, "YSK2612160001", false, true, "END"},
                          Case{FundBillTypes::CashReceipt, "XSK2612230001", false, true, "END"},
                          Case{FundBillTypes::CashPayment, "XFK2612210002", true, true, "END"},
                          // The cash journal's row of a withdrawal receives: its side waits for the bank's.
                          Case{FundBillTypes::Withdrawal, "TX2612210001", false, false, "REA"},
                          Case{FundBillTypes::Withdrawal, "TX2612210001", true, true, "MID"},
                          Case{FundBillTypes::Withdrawal, "TX2612210001", false, true, "END"}}) {
        SCOPED_TRACE(c.no);
        // Owns the window that is opened for browsing; the call below puts it in here.
        std::unique_ptr<QWidget> keep;
        BrowseFundBillByType(keep, c.type, QString::fromLatin1(c.no), QStringLiteral(",actPrinter,"), {}, answer);
        auto* opened = dynamic_cast<TvqBaseInputForm*>(keep.get());
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->datasetResult.FieldByName(opened->GetBlNoFieldName()).AsString().trimmed(), QString::fromLatin1(c.no));
        // Just the print action was named in the call, so editing must not be offered.
        EXPECT_FALSE(opened->Action(QStringLiteral("actEdit"))->isVisible());
        // The browsing window is closed before the confirmation, which is given type and number
        // and has to reach the bill without it.
        keep.reset();
        boxes.requests.clear();
        boxes.answers = {IDOK, IDOK, IDOK};
        EXPECT_EQ(ConfirmFundBillByType(c.paySide, true, c.type, QString::fromLatin1(c.no), answer), c.done) << lastBox().toStdString();
        EXPECT_EQ(stateOf(c), QString::fromLatin1(c.state)) << lastBox().toStdString();
        if (!c.done) EXPECT_EQ(lastBox(), QStringLiteral("当前记录尚未进行付款确认，不能执行确认操作！"));

        // Each prints its bill, a transfer too; once (a printed bill waits for a permit to print again).
        if (!printedOnce.insert(QString::fromLatin1(c.no)).second) continue;
        // The kind's first print: its plain layout kept as the kind's template, then chosen.
        const auto withTemplate = [](QWidget& w) {
            // Runs on the bill's form before it prints. The kind has no template of its own yet,
            // so its plain layout is stored under a name that the print dialog can then choose.
            auto* form = dynamic_cast<TvqBaseInputForm*>(&w);
            ASSERT_NE(form, nullptr);
            form->CreatePrintTemplate()->SaveToTable(QStringLiteral("资金单据"));
        };
        const QString pdf = QDir(QDir::tempPath()).filePath(QStringLiteral("fund-bill-%1.pdf").arg(QCoreApplication::applicationPid()));
        SetPrintToPdf(pdf);
        // Answers the print dialog by choosing the template that the hook has stored. Like the PDF
        // target this is a global setting, and both are taken back right after the print.
        TvqPrintDialog::SetRunner([](TvqPrintDialog& dialog) {
            dialog.TemplateBox()->setCurrentText(QStringLiteral("资金单据"));
            return int(QDialog::Accepted);
        });
        PrintFundBillByType(c.type, QString::fromLatin1(c.no), 1, withTemplate);
        TvqPrintDialog::SetRunner({});
        SetPrintToPdf(QString());
        // The bill's number in the PDF shows that the right bill was printed and not an empty page
        // or its neighbour.
        const QString printed = pdfText(pdf);
        QFile::remove(pdf);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.no))) << lastBox().toStdString() << "|" << printed.toStdString();
    }
    // Neither 8 nor -1 is a type of a fund bill. The call throws before it touches anything, so
    // the receipt named is still waiting afterwards.
    EXPECT_THROW(ConfirmFundBillByType(false, true, 8, QStringLiteral("YSK2612180001")), Exception);
    EXPECT_THROW(PrintFundBillByType(-1, QStringLiteral("YSK2612180001"), 1), Exception);
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB001 WHERE GathBN = 'YSK2612180001'")), QStringLiteral("REA"));
}

// Has the tests above run, once for each backend; GetParam() tells a test which one it is on.
ORVIA_BOTH_BACKENDS(JournalFormsTest);

} // namespace
