// Internal settlements between the companies of the group as the demo's
// cashier makes them from "资金管理": his company pays another through the
// total account, the payment confirmed on the server against his company's
// balance there and the receipt by the receiving company's side, each step
// taken back in the reverse order; the server holds the states, the
// companies, the balance to the cent and the sums whatever the client sends,
// and hands a current-account kind's bill to the pool at the end.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/transfers/TTCB007Dialogs.h"
#include "modules/cash/internal/TInternalBankForms.h"
#include "modules/cash/internal/TTCB017Form.h"
#include "modules/cash/internal/TTCB017Rule.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "modules/cash/internal/TTCB017_ReportForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Drives internal settlement bills through the TCB017 window and, past it, through the stored
// procedure, on a freshly seeded demo account set. typed() saves a bill, last() finds its number,
// step() runs one state change and judges it by the state in the table, sent() puts the same
// change to the server with no window between. A bill goes from REA (waiting for payment) over MID
// (paid) to END (received) and back the same way. The expected sums rest on the seeded rows, and
// within a test each confirmed step changes the balance the next one meets, so the order of the
// steps matters.
class InternalSettlementsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A return or a fatal failure inside the base SetUp does not end this one, so it is asked
        // for here; going on would seed a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        // The bills, accounts and logins the tests name, such as NBJS2612220001, GSZH01 and the
        // cashier, come from this seed.
        seed::seedDemo(*db);
    }
    void TearDown() override
    {
        // Two tests work as the cashier, so login 1 is put back before the base class takes the
        // fixture down. dm is checked first because TearDown also runs after a SetUp that stopped
        // early.
        if (dm && dm->LoginInfo.LoginID != 1) logInAs(1);
        DemoOperatorTest::TearDown();
    }
    // A bill typed and saved from the bar's paying company: empty when saved, else the message.
    QString typed(TTCB017Form& form, const char* payee, const char* kind, const Currency& sum)
    {
        // EXPECT and not ASSERT: a fatal assertion returns nothing, which a method with a QString
        // result does not allow.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        // The paying company is not offered as the payee.
        EXPECT_EQ(qobject_cast<TvqDBLookUpComboBox2*>(form.MasterControl(QStringLiteral("GathComNo")))->Filter(),
                  QStringLiteral("ID <> '%1'").arg(form.PayComNo1->Value()));
        // The paying company is not typed here; it comes from the bar, so a test that wants
        // another payer sets PayComNo1 before it calls this.
        type(form, "GathComNo", QString::fromLatin1(payee));
        type(form, "GathPayTypeNo", QString::fromLatin1(kind));
        type(form, "Sum", Variant(sum));
        return post(form);
    }
    // MAX compares the numbers as text, and the demo's bills, numbered from NBJS2612, are left
    // out. Call it right after typed(): once a second bill is saved, the first one's number can no
    // longer be had this way.
    QString last() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCB017 WHERE BlNo NOT LIKE 'NBJS2612%'")); }
    // Reads the table and not the window's dataset, so a list that was not refreshed cannot hide
    // or fake a change of state.
    QString state(const QString& no) { return text(QStringLiteral("SELECT BlProcStateNo FROM TCB017 WHERE BlNo = '%1'").arg(no)); }
    // One step on the bill through the window, the question answered yes: the message shown, empty when it went through.
    QString step(TTCB017Form& form, const QString& no, const char* action)
    {
        // The bar's own list is tried first. A bill it does not hold, such as one paid by another
        // company than the bar's, is looked for once more among the rows of an open condition,
        // 1=1.
        form.RefreshList();
        if (!form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no))) {
            form.Query(QStringLiteral("1=1"));
            if (!form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no))) return QStringLiteral("(not listed)");
        }
        // The buttons are read further down, so the form is put into browsing on the row just
        // found before that.
        form.SetState(FormStates::Browse);
        // Emptied here so that afterwards the first box is this step's question and the last one
        // its outcome; the callers rely on both.
        boxes.requests.clear();
        boxes.answers = {IDYES, IDOK};
        // Success is measured by the state moving away from this value, not by the absence of a
        // message, since the question itself is already a box.
        const QString before = state(no);
        // The mode for the direct way is chosen by the action's name. The first three names are
        // compared; whatever else comes in counts as cancelling the receipt, so a misspelt name
        // would run that step.
        TAction* a = form.Action(QString::fromLatin1(action));
        // Past a disabled button the step goes as another client would send it.
        const int mode = QLatin1String(action) == QLatin1String("ActCheck")         ? InternalSettlementModes::ConfirmPay
                         : QLatin1String(action) == QLatin1String("ActCancelCheck") ? InternalSettlementModes::CancelPay
                         : QLatin1String(action) == QLatin1String("ActOk")          ? InternalSettlementModes::ConfirmReceipt
                                                                                    : InternalSettlementModes::CancelReceipt;
        // A disabled action would do nothing and show nothing. Through Affirm the refusal still
        // comes out: ActOk on a bill in REA is switched off, yet the tests read "只有收款公司员工可以收款！"
        // for it.
        if (a->isEnabled() && a->isVisible()) a->Execute();
        else form.Affirm(mode);
        if (state(no) != before) return {};
        // The text in brackets keeps a step that failed silently apart from one that went through,
        // which answers an empty string.
        return boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
    }
    // "company/bill/received/paid/balance after" of the report's rows, oldest first.
    static QStringList lines(TvqReportFormExtend& form)
    {
        // The rows are walked from the last to the first, which turns the report's order round.
        // Moving the cursor is a side effect: afterwards the dataset stands at its beginning. A
        // line looks like "01/<bill>/0/1200/<balance>", so section 0 is the company and section 4
        // the balance.
        QStringList out;
        TDataSet& r = form.ResultDataset;
        for (r.Last(); !r.Bof(); r.Prior())
            out << QStringList{r.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                               r.FieldByName(QStringLiteral("GathSum")).AsCurrency().toString(), r.FieldByName(QStringLiteral("PaySum")).AsCurrency().toString(),
                               r.FieldByName(QStringLiteral("SurplusSum")).AsCurrency().toString()}
                       .join(u'/');
        return out;
    }
    QString sent(const QString& no, int mode)
    {
        // The server's refusal arrives as an exception, and its text is handed back; an empty
        // string means the step was taken. No window is involved, so whatever is refused here is
        // refused by the procedure itself. The mode is a plain int so that a number which is no
        // step can be sent too.
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("ConfirmInternalSettlement;1"),
                                 {{QStringLiteral("@BlNo"), Variant(no)}, {QStringLiteral("@Mode"), Variant(mode)}, {QStringLiteral("@LoginInstanceId"), Variant(QString())}});
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
};

// Follows two bills at once: one of 1,200.00 that the cashier's company 01 pays to 02, and a
// seeded one of 300.00 that 02 has already paid to 01. Both are taken forward, back and forward
// again, because the report at the end needs the first one paid and the second one received.
TEST_P(InternalSettlementsTest, TheCashierPaysTheBranchAndTakesInWhatTheBranchPaidHim)
{
    // The login comes before the window is opened, as the bar is expected to stand on this
    // operator's own company.
    logInAs(seed::seeded::CashierLoginId);
    auto form = opened<TTCB017Form>("TCB017");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->OperatorComNo(), QStringLiteral("01"));
    EXPECT_EQ(form->PayComNo1->Value(), QStringLiteral("01")) << "the bar opens on his own company's payments";

    // A bill of his company to the branch.
    ASSERT_EQ(typed(*form, "02", "4", Currency::fromInt(1200)), QString());
    // Kept for the whole test: each later step finds the bill by this number, and the report's
    // last row has to carry it.
    const QString no = last();
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT PayComNo || '/' || GathComNo || '/' || BlProcStateNo || '/' || RecManNo FROM TCB017 WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("01/02/REA/0019"))
        << "without an approval flow a saved bill waits for its payment";
    // No refresh is asked for between saving and looking, so the save has to bring the bill into
    // the bar's list.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no))) << "the bar lists it";

    // He belongs to the paying company 01, while the receipt of this bill is the business of 02.
    EXPECT_EQ(step(*form, no, "ActOk"), QStringLiteral("只有收款公司员工可以收款！"));
    // step() may have replaced the list and moved its cursor, so the row is found again before its
    // buttons are read.
    form->RefreshList();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->SetState(FormStates::Browse);
    // One digit per button in the order pay, cancel payment, receive, cancel receipt. "1000"
    // therefore means that the first is offered and the other three are not.
    QString offered;
    for (const char* a : {"ActCheck", "ActCancelCheck", "ActOk", "ActCancelOk"}) offered += his(*form, a) ? u'1' : u'0';
    EXPECT_EQ(offered, QStringLiteral("1000")) << "a bill waiting for its payment offers the payment alone";
    EXPECT_EQ(step(*form, no, "ActCheck"), QString());
    // The question is the first box of the step and names the payee by its name, not by its number
    // 02.
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("您确实要付款给华东分公司吗？"));
    // State and confirming employee are joined into one text, so a state that moved without its
    // employee, or the other way round, fails the comparison.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || PayAffirmManNo FROM TCB017 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MID/0019"));
    EXPECT_EQ(step(*form, no, "ActOk"), QStringLiteral("只有收款公司员工可以收款！")) << "the branch's staff take it in";
    boxes.requests.clear();
    // The refusal may show in two ways, editRow answering false or the form not going into
    // editing, and either is accepted. The message checked next tells the reason.
    EXPECT_FALSE(editRow(*form, "BlNo", no.toLatin1().constData()) && form->GetFormState() == FormStates::Edit);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("不能修改数据\n\r当前单据(%1)已付款确认").arg(no)) << "a paid bill is not changed";
    // deleteRow answers an empty string here although the bill stays, so the box and the state
    // read afterwards are what prove the refusal.
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toLatin1().constData(), {IDOK}), QString());
    EXPECT_EQ(lastBox(), QStringLiteral("不能删除数据\n\r当前单据(%1)已付款确认").arg(no));
    EXPECT_EQ(state(no), QStringLiteral("MID")) << "nor deleted";

    // What the branch paid back waits for his receipt: he confirms it, and the deposit's kind puts it into the pool.
    const QString back = QStringLiteral("NBJS2612220001");
    // The branch is the payer of this bill, so it is not one of his own company's payments, and
    // step() can fall back on its wider query to reach it.
    EXPECT_EQ(step(*form, back, "ActOk"), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || GathAffirmManNo FROM TCB017 WHERE BlNo = '%1'").arg(back)), QStringLiteral("END/0019"));
    // A pool row is known by the bill kind together with the number, which is why the queries on
    // TCC010 name both.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB017' AND BlNo = '%1'").arg(back)), 1);
    // Verified in the current accounts, the receipt stays.
    direct(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, ComNo, FinishState) VALUES ('HX-NB1', '01', 1)"));
    // The verification is written straight into the tables: its head in TCC009 and its number on
    // the bill's pool row. The refusal quotes HX-NB1, so it was found through that pool row.
    direct(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = 'HX-NB1' WHERE BlKindNo = 'TCB017' AND BlNo = '%1'").arg(back));
    EXPECT_TRUE(step(*form, back, "ActCancelOk").contains(QStringLiteral("该内部结算单已被单据“HX-NB1”核销，不能取消收款！")));
    EXPECT_EQ(state(back), QStringLiteral("END"));
    // With the number taken off again the same cancellation has to pass, which shows that the
    // verification alone was holding it back.
    direct(QStringLiteral("UPDATE TCC010 SET MoneyVerifyNo = NULL WHERE BlKindNo = 'TCB017' AND BlNo = '%1'").arg(back));
    EXPECT_EQ(step(*form, back, "ActCancelOk"), QString());
    EXPECT_EQ(state(back), QStringLiteral("MID"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB017' AND BlNo = '%1'").arg(back)), 0) << "out of the pool on cancel";
    // Received once more, as the report below expects the 300.00 among the movements of company
    // 01.
    EXPECT_EQ(step(*form, back, "ActOk"), QString());

    // His own payment taken back.
    EXPECT_EQ(step(*form, no, "ActCancelCheck"), QString());
    // PayAffirmManNo is NULL after the cancellation, and joining NULL with || would make the whole
    // text NULL; COALESCE turns it into "-", so the state stays readable beside it.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo || '/' || COALESCE(PayAffirmManNo, '-') FROM TCB017 WHERE BlNo = '%1'").arg(no)), QStringLiteral("REA/-"));
    // Paid again for the report, which has to end on this payment.
    EXPECT_EQ(step(*form, no, "ActCheck"), QString());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("internal-settlements")).isEmpty());

    // The internal bank report shows both of today's movements of his company, its balance run on from the opening.
    auto report = opened<TTCB017_ReportForm>("TCB017Report");
    ASSERT_TRUE(report);
    // Thirty days back up to the business day, so that today's two movements fall into the period
    // together with earlier ones.
    report->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
    report->DateTimePickerTo->setDate(BusinessClock::currentDate());
    EXPECT_EQ(report->windowTitle(), QStringLiteral("内部银行统计表"));
    EXPECT_TRUE(report->Keeper()) << "he keeps the total account";
    ASSERT_TRUE(report->Action(QStringLiteral("actQuery"))->isEnabled());
    boxes.requests.clear();
    ASSERT_TRUE(runStatistics(*report)) << lastBox().toStdString();
    const QStringList got = lines(*report);
    QStringList head;
    // The slash belongs to the prefix: without it a company whose number merely begins with 01
    // would be taken along.
    for (const QString& line : got)
        if (line.startsWith(QStringLiteral("01/"))) head << line;
    ASSERT_FALSE(head.isEmpty()) << got.join(u' ').toStdString();
    // The newest row of company 01 is the payment, nothing received and 1,200 paid. The closing
    // slash keeps 1200 from matching a longer amount such as 12000.
    EXPECT_TRUE(head.last().startsWith(QStringLiteral("01/%1/0/1200/").arg(no))) << head.join(u' ').toStdString();
    EXPECT_TRUE(head.join(u' ').contains(QStringLiteral("01/%1/300/0/").arg(back)));
    // Section 4 is the balance after the last movement, compared with the balance the payment
    // check uses. By the 2,500.00 the demo starts with, it comes to 2,500.00 - 1,200.00 + 300.00 =
    // 1,600.00.
    EXPECT_EQ(head.last().section(u'/', 4), GetComInternalBalance(QStringLiteral("01")).toString()) << "the closing balance is the company's balance";
    EXPECT_TRUE(report->SumPanel->isVisible());
    EXPECT_FALSE(report->EndSum->text().isEmpty());

    // No longer a keeper of the total account, he reads the rows without their totals, the server giving him none.
    direct(QStringLiteral("DELETE FROM TAC010 WHERE AccountNo = 'GSZH01' AND EmpNo = '0019'"));
    {
        // A second window is opened because the first one was built while he still kept the
        // account. The first one stays open and is used again below.
        auto plain = opened<TTCB017_ReportForm>("TCB017Report");
        ASSERT_TRUE(plain);
        EXPECT_FALSE(plain->Keeper());
        ASSERT_TRUE(runStatistics(*plain));
        EXPECT_GT(plain->ResultDataset.RecordCount(), 0);
        EXPECT_FALSE(plain->SumPanel->isVisible());
        // The procedure for the totals is called directly, with the flag a tampering or outdated
        // client might send.
        TADOStoredProc totals;
        totals.SetConnection(&dm->DBConn);
        totals.SetProcedureName(QStringLiteral("RCB017_Sum;1"));
        // The parameter list is filled for the procedure just named; the lookups by name that
        // follow need it.
        totals.Parameters().Refresh();
        totals.Parameters().ParamByName(QStringLiteral("@DateFrom")).SetValue(Variant(DateTime::fromQDate(BusinessClock::currentDate().addDays(-30))));
        totals.Parameters().ParamByName(QStringLiteral("@DateTo")).SetValue(Variant(BusinessClock::today()));
        // The list covers all companies of TAF022, so an empty result cannot come from a selection
        // that is too narrow.
        totals.Parameters().ParamByName(QStringLiteral("@ComNoList")).SetValue(QStringLiteral("SELECT ComNo FROM TAF022"));
        totals.Parameters().ParamByName(QStringLiteral("@Keeper")).SetValue(true);
        totals.Open();
        EXPECT_TRUE(totals.IsEmpty()) << "a keeper's flag sent by the client is not taken";
    }
    // Limited to the branch he reads the branch alone; limited to no company of the group, nothing, whatever the window sends.
    const int object = count(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = 'TCB017Report'"));
    // Pairs of the company allowed and the companies expected in the rows. 99 is no company of the
    // group, hence the empty text: joining no company at all gives just that.
    for (const auto& [allowed, rows] : {std::pair{"02", "02"}, {"99", ""}}) {
        SCOPED_TRACE(allowed);
        // The former right goes first, so that in the second round 99 replaces 02 and does not
        // stand beside it.
        direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = %1 AND ObjectNo = %2").arg(seed::seeded::CashierLoginId).arg(object));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (%1, %2, '%3', '-1', '-1')")
                   .arg(seed::seeded::CashierLoginId)
                   .arg(object)
                   .arg(QLatin1String(allowed)));
        // This is the window opened while he was a keeper, run again without being rebuilt, so the
        // narrower rows have to come from the rights just written.
        ASSERT_TRUE(runStatistics(*report)) << lastBox().toStdString();
        QStringList companies;
        for (const QString& line : lines(*report))
            if (!companies.contains(line.section(u'/', 0, 0))) companies << line.section(u'/', 0, 0);
        EXPECT_EQ(companies.join(u','), QString::fromLatin1(rows));
    }
}

// Spends the branch's balance to the last cent, then sends steps twice and out of order. Working
// as the super user keeps the rule about the company's own staff out of the way, so the refusals
// come from the balance, the state, the sums and the closed month.
TEST_P(InternalSettlementsTest, TheServerHoldsTheBalanceTheOrderOfTheStepsAndTheSums)
{
    // The super user takes either side's step of any company.
    auto form = opened<TTCB017Form>("TCB017");
    ASSERT_TRUE(form);
    // typed() takes the payer from the bar, so from here on each bill it saves is paid by 02.
    form->PayComNo1->SetValue(QStringLiteral("02"));
    // Read before a bill is tried, as the two bills below are measured against it: 5,000.00 +
    // 500.00 - 4,000.00 - 300.00 = 1,200.00.
    const Currency balance = GetComInternalBalance(QStringLiteral("02"));
    EXPECT_EQ(balance, Currency::fromInt(1200)) << "remitted 5,000.00, received 500.00, paid 4,000.00 and 300.00";

    // One bill that must not be saved: why names the case in a failure, payee and sum are typed,
    // message is the refusal expected.
    struct Refused {
        const char* why;
        const char* payee;
        Currency sum;
        const char* message;
    };
    // Each row breaks a single rule. The first has a proper payee and a sum of zero, the second a
    // proper sum and the bar's own company as payee, typed although the list does not offer it.
    for (const Refused& r : {Refused{"nothing to pay", "03", Currency(), "金额必须大于零！"},
                             {"paid to itself", "02", Currency::fromInt(10), "付款公司和收款公司不能相同！"}}) {
        SCOPED_TRACE(r.why);
        EXPECT_TRUE(typed(*form, r.payee, "4", r.sum).contains(QString::fromUtf8(r.message)));
    }
    // Both refusals have to leave the table as it was; a message alone would not show that.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB017 WHERE PayComNo = '02'")), 2) << "only the demo's bills";

    // One cent above the balance is refused, the balance itself passes.
    ASSERT_EQ(typed(*form, "03", "4", balance + *Currency::parse(QStringLiteral("0.01"))), QString());
    // A bill above the balance can be saved. The balance is asked for when the payment is
    // confirmed: 1,200.01 against 1,200.00.
    const QString over = last();
    EXPECT_EQ(step(*form, over, "ActCheck"), QStringLiteral("当前公司在总账户的余额不足,不能进行付款确认!"));
    EXPECT_TRUE(sent(over, InternalSettlementModes::ConfirmPay).contains(QStringLiteral("当前公司在总账户的余额不足"))) << "past the window too";
    EXPECT_EQ(state(over), QStringLiteral("REA"));
    ASSERT_EQ(typed(*form, "03", "4", balance), QString());
    // Its number sorts after the former one, so MAX now answers this bill.
    const QString whole = last();
    EXPECT_EQ(step(*form, whole, "ActCheck"), QString());
    // The payment counts against the payer as soon as it is confirmed; the receiving company has
    // not taken it in yet.
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("02")), Currency()) << "the branch spent all it had";
    // Paying one bill leaves the other where it was, still waiting, though there is no money left
    // for it.
    EXPECT_EQ(state(over), QStringLiteral("REA"));

    // A second client sending the step the first one took finds the bill moved on; the steps keep their order.
    EXPECT_TRUE(sent(whole, InternalSettlementModes::ConfirmPay).contains(QStringLiteral("状态已改变")));
    // The bill stands in MID. Cancelling a receipt needs one that was received, so this is refused
    // as well; the receipt sent next is the step that fits.
    EXPECT_TRUE(sent(whole, InternalSettlementModes::CancelReceipt).contains(QStringLiteral("状态已改变")));
    EXPECT_EQ(sent(whole, InternalSettlementModes::ConfirmReceipt), QString());
    EXPECT_TRUE(sent(whole, InternalSettlementModes::ConfirmReceipt).contains(QStringLiteral("状态已改变")));
    // Not a matter of the bill's state: this number is turned down as a step that cannot be
    // carried out, with a message of its own.
    EXPECT_TRUE(sent(whole, 1).contains(QStringLiteral("不能执行")));
    EXPECT_EQ(state(whole), QStringLiteral("END"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCB017' AND BlNo = '%1'").arg(whole)), 0)
        << "a kind without current accounts stays out of the pool";

    // Without a total account there is no internal bank to report on.
    direct(QStringLiteral("UPDATE TAC009 SET TotalAccountMark = 0 WHERE AccountNo = 'GSZH01'"));
    {
        auto report = opened<TTCB017_ReportForm>("TCB017Report");
        ASSERT_TRUE(report);
        boxes.requests.clear();
        // The query is called as a method and not through its action, so the message is asked for
        // whether the button is enabled or not.
        report->actQueryExecute();
        EXPECT_EQ(lastBox(), QStringLiteral("没有设置总账户，无法制表！"));
        // A closed dataset and an open one without rows both count as no report.
        EXPECT_FALSE(report->ResultDataset.Active() && report->ResultDataset.RecordCount() > 0);
    }
    // The mark is put back so that the refusals below come from the closed month and not from the
    // lack of a total account.
    direct(QStringLiteral("UPDATE TAC009 SET TotalAccountMark = 1 WHERE AccountNo = 'GSZH01'"));

    // The head office's fund month of today closed: its payment is neither confirmed nor taken back.
    const QDate today = BusinessClock::currentDate();
    // The day is taken once and used for this row as well as for the message expected, so the two
    // cannot fall into different months.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, MoneyCheckoutState) VALUES ('01', %1, %2, 1)").arg(today.year()).arg(today.month()));
    // One bill still waits for its payment and the other is already paid, so both directions of
    // the paying step are tried against the closed month.
    for (const auto& [no, mode] : {std::pair{QStringLiteral("NBJS2612200001"), InternalSettlementModes::ConfirmPay},
                                   {QStringLiteral("NBJS2612150001"), InternalSettlementModes::CancelPay}}) {
        SCOPED_TRACE(no.toStdString());
        const QString before = state(no);
        EXPECT_TRUE(sent(no, mode).contains(QStringLiteral("已资金结账（该公司最后结账月份：%1年%2月）").arg(today.year()).arg(today.month())));
        EXPECT_EQ(state(no), before);
    }
}

// Money comes into the total account GSZH01 by a transfer of the head office and goes out to the
// branch by an allocation. GetComInternalBalance is read before and after each, so a bill that is
// confirmed but not counted, or counted too early, shows.
TEST_P(InternalSettlementsTest, TheInternalBankTakesInTheHeadOfficesMoneyAndAllocatesNoMoreThanACompanyHasThere)
{
    logInAs(seed::seeded::CashierLoginId);
    // Kept for the comparison after the transfer: 4,000.00 - 500.00 - 1,000.00 = 2,500.00.
    const Currency head = GetComInternalBalance(QStringLiteral("01"));
    EXPECT_EQ(head, Currency::fromInt(2500)) << "received 4,000.00, paid 500.00 and 1,000.00";

    // A transfer of the head office from its bank account: the total account receives it as soon as the paying account is chosen.
    auto transfers = opened<TTCB007_5Form>("TCB007_5");
    ASSERT_TRUE(transfers);
    EXPECT_EQ(transfers->TotalAccountNo(), QStringLiteral("GSZH01"));
    // The list opens on the total account's company.
    const auto* company = transfers->findChild<TvqLookUpComboBox2*>(QStringLiteral("QComNo1"));
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->Value(), QStringLiteral("01"));
    // An empty list would let the next check pass for the wrong reason, so it is excluded first.
    EXPECT_FALSE(transfers->datasetResult.IsEmpty());
    EXPECT_FALSE(transfers->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("02")))) << "the branch's transfers stay out";
    ASSERT_TRUE(transfers->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(transfers->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("01"));
    // Reads the filter anew at each call, because it changes with the paying account chosen.
    const auto offered = [&transfers] { return qobject_cast<TvqDBLookUpComboBox2*>(transfers->MasterControl(QStringLiteral("GathAccountNo")))->Filter(); };
    EXPECT_EQ(offered(), QStringLiteral("ComNo = '01' AND BankCashMark = 1 AND ID <> 'GSZH01'")) << "from the total account: its company's other bank accounts";
    // The transfer may not run between two accounts neither of which is the total account: with
    // GSYH01 paying, GSZH01 is filled in as the receiver.
    type(*transfers, "PayAccountNo", QStringLiteral("GSYH01"));
    EXPECT_EQ(transfers->datasetMaster.FieldByName(QStringLiteral("GathAccountNo")).AsString().trimmed(), QStringLiteral("GSZH01"));
    EXPECT_EQ(offered(), QStringLiteral("ID = 'GSZH01'")) << "from another account: the total account alone";
    type(*transfers, "SquareSum", Variant(Currency::fromInt(2000)));
    ASSERT_EQ(post(*transfers), QString());
    // Narrowed to this kind of transfer, to the cashier's own and past the numbers from NBZH2611,
    // so that MAX meets the one just saved.
    const QString moved = text(QStringLiteral("SELECT MAX(ConvAccountBlNo) FROM TCB007 WHERE BlKindNo = 'TCB007_5' AND RecManNo = '0019' AND ConvAccountBlNo NOT LIKE 'NBZH2611%'"));
    EXPECT_EQ(text(QStringLiteral("SELECT ConvAccountTypeNo FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(moved)), QStringLiteral("5"));
    // Stands in for the confirmation window: it types the day and the number and goes through
    // Accept, so the window's own checks still decide between OK and cancel.
    transfers->runConfirmDialog = [](TTCB007_ONEDialog& d) {
        d.Day()->setValue(Variant(BusinessClock::today()));
        d.SquareNo()->setText(QStringLiteral("NB-1"));
        return d.Accept() ? int(mrOk) : int(mrCancel);
    };
    boxes.answers = {IDOK, IDOK};
    // The paying side comes first, then the receiving one. The list is queried before each, since
    // the row found has to carry the state the former confirmation left.
    for (const bool pay : {true, false}) {
        transfers->Query(QStringLiteral("1=1"));
        ASSERT_TRUE(transfers->datasetResult.Locate(QStringLiteral("ConvAccountBlNo"), Variant(moved)));
        EXPECT_TRUE(transfers->ConfirmSide(pay, true)) << lastBox().toStdString();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB007 WHERE ConvAccountBlNo = '%1'").arg(moved)), QStringLiteral("END"));
    // With both sides confirmed the whole sum is in: 2,500.00 + 2,000.00 = 4,500.00.
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("01")), head + Currency::fromInt(2000));

    // An allocation from the total account to the branch: one cent above its balance there is refused, past the window too.
    logInAs(1);
    auto payments = opened<TTCB002Form_4>("TCB002_4");
    ASSERT_TRUE(payments);
    // Nothing above touched the branch, so this is its seeded balance, the measure for both
    // allocations.
    const Currency branch = GetComInternalBalance(QStringLiteral("02"));
    // Types an allocation of company 01 to the branch, saves it and answers its number. Nothing is
    // confirmed here, so the balance stays as it was.
    const auto allocated = [&](const Currency& sum) {
        EXPECT_TRUE(payments->Action(QStringLiteral("actAppend"))->Execute());
        type(*payments, "ComNo", QStringLiteral("01"));
        EXPECT_EQ(payments->Label38->text(), QStringLiteral("_下拨"));
        EXPECT_EQ(payments->datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed(), QStringLiteral("GS"));
        // The payee's account is chosen among the payee company's accounts, the total account alone for the total-account company.
        auto* payeeAccounts = qobject_cast<TvqDBLookUpComboBox2*>(payments->MasterControl(QStringLiteral("SquareManAccountNo")));
        // The control is tested for null together with its other properties, and again before each
        // later use, because a failed EXPECT does not stop the lambda.
        EXPECT_TRUE(payeeAccounts && payeeAccounts->DispatchCode() == u"JSRAccountGS_NF" && payeeAccounts->isVisibleTo(payments.get()));
        // The total account's own company is chosen first and the branch after it, so that the
        // change of payee has to replace both the account and the filter.
        type(*payments, "SquareManNo", QStringLiteral("01"));
        EXPECT_EQ(payments->datasetMaster.FieldByName(QStringLiteral("SquareManAccountNo")).AsString(), QStringLiteral("GSZH01"));
        if (payeeAccounts) EXPECT_EQ(payeeAccounts->Filter(), QStringLiteral("ID = 'GSZH01'"));
        type(*payments, "SquareManNo", QStringLiteral("02"));
        EXPECT_EQ(payments->datasetMaster.FieldByName(QStringLiteral("SquareManAccountNo")).AsString(), QStringLiteral("GSMY02"))
            << "the branch's first account offered";
        if (payeeAccounts) {
            EXPECT_EQ(payeeAccounts->Filter(), QStringLiteral("SquareManNo = '02'"));
            // A name is found for GSYH02, so the account typed next is one the list knows and not
            // merely a value put into the field.
            EXPECT_EQ(payeeAccounts->GetNameOfValue(QStringLiteral("GSYH02")).isEmpty(), false);
        }
        type(*payments, "SquareManAccountNo", QStringLiteral("GSYH02"));
        type(*payments, "ExteriorMoneySum", Variant(sum));
        EXPECT_EQ(post(*payments), QString());
        return text(QStringLiteral("SELECT MAX(PayBN) FROM TCB002 WHERE BlKindNo = 'TCB002_4'"));
    };
    // Answers the confirmation by typing account, day and number and pressing save. It gives mrOk
    // whatever the save did, so the outcome is read from ConfirmBillByNumber and the state in the
    // table.
    payments->runConfirmDialog = [&payments](TForm&) {
        type(*payments, "AccountNo", QStringLiteral("GSZH01"));
        type(*payments, "SquareDt", Variant(BusinessClock::today()));
        type(*payments, "BankSquareNo", QStringLiteral("XB-1"));
        payments->Action(QStringLiteral("actPost"))->Execute();
        return mrOk;
    };
    // With the branch at 1,200.00 this asks for 1,200.01.
    const QString over = allocated(branch + *Currency::parse(QStringLiteral("0.01")));
    boxes.requests.clear();
    EXPECT_FALSE(payments->ConfirmBillByNumber(over, true));
    EXPECT_EQ(lastBox(), QStringLiteral("当前公司在总账户的余额不足,不能进行付款确认!"));
    // Past the window the server refuses it alike.
    {
        // The bill is loaded and filled in as the window would do it, but then goes to the server
        // through the rule's SaveBill, which leaves out the question the window asks beforehand.
        TTCB002Rule* rule = payments->PaymentRule();
        ASSERT_TRUE(payments->LoadBillByNumber(over));
        payments->datasetMaster.Edit();
        type(*payments, "AccountNo", QStringLiteral("GSZH01"));
        type(*payments, "SquareDt", Variant(BusinessClock::today()));
        payments->datasetMaster.Post();
        QString refused;
        // If nothing is thrown, the text stays empty and the check below fails.
        try {
            rule->SaveBill(PaymentModes::Confirm);
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(refused.contains(QStringLiteral("当前公司在总账户的余额不足"))) << refused.toStdString();
    }
    // Neither of the two attempts may leave a trace on the bill.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TCB002 WHERE PayBN = '%1'").arg(over)), QStringLiteral("REA"));
    // The refused bill is still there unconfirmed. That the full balance can be drawn all the same
    // shows that a waiting bill reserves nothing.
    const QString whole = allocated(branch);
    EXPECT_TRUE(payments->ConfirmBillByNumber(whole, true)) << lastBox().toStdString();
    EXPECT_EQ(GetComInternalBalance(QStringLiteral("02")), Currency()) << "the branch drew all it had";

    // A remittance of the branch goes to the total account, its payee locked.
    ASSERT_TRUE(payments->Action(QStringLiteral("actAppend"))->Execute());
    // The paying company decides the direction: 01 makes an allocation, another company of the
    // group a remittance.
    type(*payments, "ComNo", QStringLiteral("02"));
    EXPECT_EQ(payments->Label38->text(), QStringLiteral("_汇缴"));
    EXPECT_EQ(payments->datasetMaster.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(payments->datasetMaster.FieldByName(QStringLiteral("SquareManAccountNo")).AsString().trimmed(), QStringLiteral("GSZH01"));
    EXPECT_FALSE(payments->MasterControl(QStringLiteral("SquareManNo"))->isEnabled());
    // The new record was opened just to look at what is filled in, so it is given up before the
    // form goes away.
    boxes.answers = {IDOK, IDYES};
    payments->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

// TEST_P only describes the tests; they run through this instantiation, once for each backend.
ORVIA_BOTH_BACKENDS(InternalSettlementsTest);
