// A cash receipt of its own: the amount received and the base amount follow
// each other through the rate; a receipt of a contract stays within what the
// contract, or the plan row it is for, has not received yet and is linked to
// that row; its amount is shared over its department and employee, the
// shares follow a new amount and start again for a new employee; a deleted
// receipt leaves neither link nor share behind. The payer's open entries
// show below a receipt being entered: the ticked ones make its amount and
// are settled by it when it is saved. The contract picker offers the
// payer's sales contracts still to be received, and their plan rows. A
// receipt a payment made keeps the payment's payer and amount and is not
// deleted here. Saved receipts, the ticked ones or else the current one,
// take a new fund type, project or department and employee (their shares
// too) without being opened, and lose their shares on "取消分摊". While
// responsibility centres are kept, a receipt names one of its company's.
// Receipts taken over from outside software join the list, and a mapped one
// is synchronised and deleted through the outside driver.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TOutsideBillActions.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/apportion/TSplitSumCalc.h"
#include "modules/cash/apportion/TSumApportForm.h"
#include "modules/cash/dutycentre/TDutyCenterGJForm.h"
#include "modules/cash/stockgoods/TStockGoodsFund.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/cash/receipts/TReceiptEntries.h"
#include "modules/cash/receipts/TTBC046QueryDialog_SK.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/cash/receipts/TTCB001_CashRule.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/TickComboBox.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/forms/TvqDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Each test starts from the same small world. Contract HTA is for 1000 with 400 received by R1, so
// 600 are open. HTP is for 1000 in plan rows of 300 and 700, and R2 has received 100 on row 1, so
// 200 and 700 are open. The limits, totals and expected lists in the tests below are worked out
// from these figures, so a change here moves many of them.
class CashReceiptsTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be asked for here; otherwise the inserts below would run on a fixture that was
        // not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        // Both contracts are for 1000 and belong to company C9 and payer S1, the pair that
        // receive() types. Neither has a contract class yet; the picker test gives them one.
        direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ComNo, ExteriorUnitNo, ContractSum, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBC046_3', 'HTA', 'XS-A', 'C9', 'S1', 1000, 'REA', 'Active'), "
                              "('TBC046_3', 'HTP', 'XS-P', 'C9', 'S1', 1000, 'REA', 'Active')"));
        // Only HTP has plan rows, and the two add up to its whole sum, 300 + 700 = 1000. HTA has
        // none, so a receipt for it is measured against the contract as a whole.
        direct(QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, RowNo, RowMark, GathPayFundType, Sum, AuditState) VALUES "
                              "('TBC046_3', 'HTP', 1, 1, '首期', 300, 1), ('TBC046_3', 'HTP', 2, 2, '尾款', 700, 1)"));
        stored("R1", "HTA", "XS-A", "400");
        stored("R2", "HTP", "XS-P", "100");
        // stored() writes no link, so the one between R2 and plan row 1 is inserted on its own.
        // This row is what makes the 100 of R2 count against row 1 and brings its open amount down
        // from 300 to 200.
        direct(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind) VALUES ('R2', 'XS-P', 1, 'TCB001_1')"));
    }
    void TearDown() override
    {
        // A test that logged in as an ordinary operator leaves the administrator's login behind.
        if (dm && dm->LoginInfo.LoginID != 1) {
            // The login is held twice, by the connection and by the client's LoginInfo, and both
            // are put back before the base class tears down. dm is tested first because googletest
            // calls TearDown even after a SetUp that was skipped or failed.
            logIn(dm->DBConn, 1, seededPassword(1));
            dm->LoginInfo.LoginID = 1;
        }
        DeliveriesTest::TearDown();
    }
    void stored(const char* no, const char* contract, const char* contractNo, const char* sum)
    {
        // The row goes straight into the table, past the form and its rule, so it has no link, no
        // shares, no owner, no account and no days; a test that needs one of these adds it with an
        // UPDATE. The multi-string arg fills the placeholders in one pass, which puts the sum into
        // both %4 places, so the two amounts are equal. An empty contract is stored as an empty
        // string, not as NULL.
        direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, SquareSum, "
                              "ExteriorMoneySum, ContractBN, ContractNo, BlProcStateNo, BlActStateNo) VALUES ('%1', 'TCB001_1', 0, 'C9', 'WLDW', "
                              "'S1', '1', %4, %4, '%2', '%3', 'REA', 'Active')")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(contract), QString::fromLatin1(contractNo), QString::fromLatin1(sum)));
    }
    // A new receipt of S1 to C9, of department D9 and employee E9, for the contract and plan row given.
    QString receive(TTCB001_CashForm& form, const char* contract, const char* contractNo, int planRow, const char* sum)
    {
        // The form has to be in Append before anything is typed. A caller whose last receipt was
        // refused cancels first, because a refused save leaves the entry open.
        form.Action(QStringLiteral("actAppend"))->Execute();
        EXPECT_EQ(form.GetFormState(), FormStates::Append);
        // The order of the fields matters: the contract is typed after the payer, since a changed
        // payer clears the contract, its number and the department. An empty text is typed as
        // null, so a receipt without a contract bill carries NULL there and not an empty string.
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"},
                                   {"OperationDeptNo", "D9"}, {"OperationEmpNo", "E9"}, {"ContractBN", contract}, {"ContractNo", contractNo}})
            type(form, f, *v ? Variant(QString::fromLatin1(v)) : Variant::null());
        type(form, "ExteriorMoneySum", Variant(*Currency::parse(QString::fromLatin1(sum))));
        // The plan row is a value of the rule and not a field of the receipt, so it cannot be
        // typed. It is set after the payer, whose change puts it back to -1, and right before the
        // save that checks it and writes the link. -1 means no plan row.
        form.ReceiptRule()->PlanRow = planRow;
        return post(form);
    }
    // Receipts inserted by the tests have numbers that start with R, so leaving those out leaves
    // the ones the form numbered. The greatest is taken as the latest, which holds as long as the
    // form's numbers rise in text order and do not begin with R.
    QString newest() { return text(QStringLiteral("SELECT MAX(GathBN) FROM TCB001 WHERE GathBN NOT LIKE 'R%'")); }
    // Department, employee, per cent and cents of each share.
    QString shares(const QString& no)
    {
        // The amount is rounded to whole cents and cast to an integer, so both backends give the
        // same text: 60.01 reads as 6001. The order by ID is the order in which the shares were
        // stored, which matters because the last share takes the rounding difference.
        return rows(QStringLiteral("SELECT DeptNo, EmpNo, CAST(ApportScale AS INTEGER), CAST(ROUND(ApportSum * 100, 0) AS INTEGER) FROM "
                                   "TCB028 WHERE BlNo = '%1' ORDER BY ID")
                        .arg(no))
            .join(u',');
    }
};

TEST_P(CashReceiptsTest, TheAmountReceivedAndTheBaseAmountFollowEachOtherThroughTheRate)
{
    // Three values hang together, amount x rate = base amount. A typed amount or rate gives a new
    // base amount, while a typed base amount leaves the amount alone and gives a new rate. The
    // steps below build on each other, so the rate left by one step is the input of the next.
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    const auto base = [&] { return form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(); };
    const auto rateTyped = [&](const char* rate) {
        form->RateEdit()->setText(QString::fromLatin1(rate));
        // QLineEdit sends textEdited only for typing by the user, not for setText, so the signal
        // is sent by hand to reach the code that follows the rate.
        emit form->RateEdit()->textEdited(form->RateEdit()->text());
    };
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("1.0000")) << "a new receipt is in the base currency";
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(100)));
    EXPECT_EQ(base(), Currency::fromInt(100));
    rateTyped("6.8");
    EXPECT_EQ(base(), Currency::fromInt(680));
    // The amount is still 100 here, so a base amount of 700 means a rate of 700 / 100 = 7. The
    // next step uses that rate: 10 x 7 = 70.
    type(*form, "SquareSum", Variant(Currency::fromInt(700)));
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("7.0000"));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(10)));
    EXPECT_EQ(base(), Currency::fromInt(70)) << "the amount received at the rate";
    // With an amount of 0 there is nothing to divide the base amount of 50 by, so the rate falls
    // back to 1 instead of being derived.
    type(*form, "ExteriorMoneySum", Variant(Currency()));
    type(*form, "SquareSum", Variant(Currency::fromInt(50)));
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("1.0000")) << "nothing received: rate 1";
    rateTyped("");
    // setText does not end the editing, so editingFinished is sent as well; by then the emptied
    // box has to read 1.0000 again.
    emit form->RateEdit()->editingFinished();
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("1.0000")) << "an empty rate is 1";
    form->Action(QStringLiteral("actCancel"))->Execute();

    // The receipt keeps the rate it was received at, exactly.
    form->Action(QStringLiteral("actAppend"))->Execute();
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
        type(*form, f, QString::fromLatin1(v));
    // An amount this small shows the rounding: 0.03 x 6.8333 = 0.204999, which is 0.2050 at four
    // places. The product is not cut to cents, which would give 0.20 or 0.21.
    type(*form, "ExteriorMoneySum", Variant(*Currency::parse(QStringLiteral("0.03"))));
    rateTyped("6.8333");
    EXPECT_EQ(base(), *Currency::parse(QStringLiteral("0.205"))) << "0.03 x 6.8333, to four places";
    ASSERT_EQ(post(*form), QString());
    // The rate is compared as an integer of ten-thousandths, 6.8333 as 68333, so the text does not
    // depend on how a backend prints decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(Rate * 10000 AS INTEGER) FROM TCB001 WHERE GathBN = '%1'").arg(newest())), QStringLiteral("68333"));
    // The receipt is loaded again so that the rate box is filled from the stored row and not left
    // over from the typing above.
    ASSERT_TRUE(form->LoadBillByNumber(newest()));
    EXPECT_EQ(form->RateEdit()->text(), QStringLiteral("6.8333")) << "not 0.205 / 0.03";
}

// The amount boxes take a money value of two places at most and no more
// than 100,000,000,000 as it is typed; what is left half-typed is cleared
// and the amount stays as it was.
TEST_P(CashReceiptsTest, TheAmountBoxesTakeOnlyAnAmountOfTwoPlaces)
{
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(7)));
    // The cases run in order on one open receipt, and the last one leans on the one before it:
    // "-." is no amount, so the 100000000000 stored just before stays. Keys are refused one by
    // one. In "12.345" the 5 would be a third decimal, in "1a2b" the letters fall out, and in
    // "1000000000001" the first twelve digits already make the limit, so the final 1 is dropped.
    const struct {
        const char *keys, *shown, *stored;
    } cases[] = {
        {"12.345", "12.34", "12.34"},
        {"1a2b", "12", "12"},
        {"-5", "-5", "-5"},
        {"100000000000", "100000000000", "100000000000"},
        {"1000000000001", "100000000000", "100000000000"},
        {"-.", "-.", "100000000000"}, // left half-typed: the amount stays
    };
    for (const char* f : {"ExteriorMoneySum", "SquareSum"}) {
        // The cast is asserted because the keys below need a real line edit; a null pointer would
        // crash in the first clear().
        auto* box = qobject_cast<QLineEdit*>(form->MasterControl(QString::fromLatin1(f)));
        ASSERT_NE(box, nullptr) << f;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f) + " " + c.keys);
            box->clear();
            // The characters are sent as single key events because the limits work while typing. A
            // setText would put the whole text in without asking a validator.
            QTest::keyClicks(box, QString::fromLatin1(c.keys));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
            // The value goes to the record when the box is left. The event is sent directly, so
            // the test does not depend on which window has the focus on the machine that runs it.
            QFocusEvent left(QEvent::FocusOut);
            QApplication::sendEvent(box, &left);
            EXPECT_NE(box->text(), QStringLiteral("-."));
            EXPECT_EQ(form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsCurrency(), *Currency::parse(QString::fromLatin1(c.stored)));
        }
    }
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(CashReceiptsTest, AContractReceiptStaysWithinWhatTheContractOrItsPlanRowHasNotReceived)
{
    auto form = make<TTCB001_CashForm>(1000, 700);
    // Each receipt saved uses up what is open for the next, so the amount a cent too large comes
    // first and the exact rest after it: HTA has 1000 - 400 = 600 open, row 1 of HTP 300 - 100 =
    // 200 and row 2 its full 700. The last case has a contract number but no contract bill, so
    // there is no sum to hold the 5000 against.
    const struct {
        const char *contract, *contractNo;
        int planRow;
        const char* sum;
        bool refused;
    } cases[] = {{"HTA", "XS-A", -1, "600.01", true}, {"HTA", "XS-A", -1, "600", false},   {"HTP", "XS-P", 1, "200.01", true},
                 {"HTP", "XS-P", 1, "200", false},    {"HTP", "XS-P", 2, "700", false},    {"", "XS-X", -1, "5000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2: %3").arg(QString::fromLatin1(c.contractNo)).arg(c.planRow).arg(QString::fromLatin1(c.sum)).toStdString());
        // The count is taken before the attempt so that a refusal can be shown to have written no
        // row, not only to have given a message.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCB001"));
        const QString said = receive(*form, c.contract, c.contractNo, c.planRow, c.sum);
        if (c.refused) {
            EXPECT_TRUE(said.contains(QStringLiteral("收款金额不能大于合同未收金额！"))) << said.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), before);
            // A refused receipt stays open with its values; it is cancelled so that the next case
            // can append.
            form->Action(QStringLiteral("actCancel"))->Execute();
            continue;
        }
        EXPECT_EQ(said, QString());
        const QString no = newest();
        // The link is read as one text of row, contract number and receipt kind. A receipt without
        // a plan row has to give an empty text, which means no row at all: a link with an empty
        // RowMark would still show its slashes and fail here.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(CAST(RowMark AS VARCHAR(4)), '') || '/' || ContractNo || '/' || PayBlKind FROM TCB019 WHERE "
                                      "PayBN = '%1'")
                           .arg(no)),
                  c.planRow > 0 ? QStringLiteral("%1/XS-P/TCB001_1").arg(c.planRow) : QString())
            << "a receipt for a plan row is linked to it";
    }
    // The two views work out the open amounts from the stored receipts, so both come to nothing
    // after the saves above: 300 - 100 - 200 for plan row 1 and 1000 - 400 - 600 for HTA.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(UnPaySum AS INTEGER) FROM VBF001 WHERE BlNo = 'HTP' AND RowMark = 1")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(UnGathSum AS INTEGER) FROM VBC046_6 WHERE BlNo = 'HTA'")), QStringLiteral("0"));
}

TEST_P(CashReceiptsTest, TheSharesFollowTheAmountStartAgainForANewEmployeeAndGoWithTheReceipt)
{
    auto form = make<TTCB001_CashForm>(1000, 700);
    ASSERT_EQ(receive(*form, "HTP", "XS-P", 2, "100"), QString());
    const QString no = newest();
    // The save itself made this share: no split was given, so the department and employee of the
    // receipt hold 100 per cent, 10000 cents.
    EXPECT_EQ(shares(no), QStringLiteral("D9 | E9 | 100 | 10000"));

    // Split 60/40 elsewhere; a new amount keeps the split, to the cent, the last share taking what is left.
    direct(QStringLiteral("UPDATE TCB028 SET ApportScale = 60, ApportSum = 60 WHERE BlNo = '%1'").arg(no));
    // The first statement cuts the existing share to 60 and this one adds a second of 40, so the
    // table holds a valid split that the form has not seen. The edit below therefore has to read
    // the shares from the table.
    direct(QStringLiteral("INSERT INTO TCB028 (BlKindNo, BlNo, DeptNo, EmpNo, ApportScale, ApportSum) VALUES ('TCB001_1', '%1', 'D8', 'E8', 40, 40)")
               .arg(no));
    // Each change is a full round of query, open, type one field and save, so every step starts
    // from what is stored. The query comes first because the receipt must be in the list before it
    // can be opened there.
    const auto edit = [&](const char* f, const Variant& v) {
        form->Query(QStringLiteral("GathBN = '%1'").arg(no));
        EXPECT_TRUE(editRow(*form, "GathBN", no.toLatin1().constData()));
        type(*form, f, v);
        return post(*form);
    };
    ASSERT_EQ(edit("ExteriorMoneySum", Variant(*Currency::parse(QStringLiteral("100.01")))), QString());
    // 60 per cent of 100.01 is 60.006, rounded to 60.01, and the last share gets 100.01 - 60.01 =
    // 40.00. Working the last share out as a remainder is what keeps the shares equal to the
    // amount.
    EXPECT_EQ(shares(no), QStringLiteral("D9 | E9 | 60 | 6001,D8 | E8 | 40 | 4000"));
    // The edit sets no plan row, so the save must keep the one it finds in the stored link.
    EXPECT_EQ(text(QStringLiteral("SELECT RowMark FROM TCB019 WHERE PayBN = '%1'").arg(no)), QStringLiteral("2")) << "the plan row stays";
    ASSERT_EQ(edit("OperationEmpNo", Variant(QStringLiteral("E8"))), QString());
    // A new employee throws the 60/40 split away, and one share of the whole 100.01 is left. The
    // department is still D9, as only the employee was typed.
    EXPECT_EQ(shares(no), QStringLiteral("D9 | E8 | 100 | 10001"));

    form->Query(QStringLiteral("GathBN = '%1'").arg(no));
    EXPECT_EQ(deleteRow(*form, "GathBN", no.toLatin1().constData()), QString());
    // The two counts are added into one check; as neither can be negative, the sum is 0 only when
    // shares and links are both gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB028 WHERE BlNo = '%1'").arg(no)) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TCB019 WHERE PayBN = '%1'").arg(no)),
              0);
}

TEST_P(CashReceiptsTest, TheTickedEntriesOfThePayerMakeTheReceiptAndAreSettledByItsSave)
{
    // Writes one sales bill. With a source given, the bill names that TBC003 bill as the one it
    // came from, which is how a return finds its delivery; without one, both source columns are
    // NULL and not empty text.
    const auto sale = [&](const char* kind, const char* no, const char* dept, const char* from) {
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, ShiftToBlKindNo, "
                              "ShiftToBN, BlProcStateNo, BlActStateNo) VALUES ('%1', '%2', '2026-12-01', 'C9', '%3', 'E9', 'S1', 'WLDW', %4, %5, "
                              "'REA', 'Active')")
                   .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(dept),
                        *from ? QStringLiteral("'TBC003'") : QStringLiteral("NULL"),
                        *from ? QStringLiteral("'%1'").arg(QString::fromLatin1(from)) : QStringLiteral("NULL")));
    };
    sale("TBC003", "XHA", "D9", "");
    // THA is the return of XHA and of the same department, so ticking the delivery has a return to
    // take along and a department both agree on. XHB is of D8 and stays unticked throughout.
    sale("TBC003_2", "THA", "D9", "XHA");
    sale("TBC003", "XHB", "D8", "");
    // V1 is a closed verification and V2 an open one. The entries of V1 are not offered, those of
    // V2 are.
    direct(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, ComNo, BlStateMark) VALUES ('V1', 'C9', 1), ('V2', 'C9', 0)"));
    // Each entry stands for one reason to be offered or left out. CA1 and CA3 are the delivery and
    // its return, CA2 is an open entry nobody ticks, CA4 has another current-account type, CA5 is
    // settled by another bill, CA6 and CA7 share the open verification, CA8 belongs to the closed
    // one, and CA9 is a purchase. The sum is stored positive and the sign apart, so the return of
    // 26 counts as -26.
    const struct {
        const char *key, *kind, *no, *type;
        int sign;
        int sum;
        const char *settledBy, *group;
    } entries[] = {{"CA1", "TBC003", "XHA", "1", 1, 226, nullptr, nullptr}, {"CA3", "TBC003_2", "THA", "1", -1, 26, nullptr, nullptr},
                   {"CA2", "TBC003", "XHB", "1", 1, 100, nullptr, nullptr}, {"CA4", "TBC003", "XHC", "2", 1, 50, nullptr, nullptr},
                   {"CA5", "TBC003", "XHD", "1", 1, 10, "OTHER", nullptr},  {"CA6", "TBC003", "XHE", "1", 1, 30, nullptr, "V2"},
                   {"CA7", "TBC003", "XHF", "1", 1, 20, nullptr, "V2"},     {"CA8", "TBC003", "XHG", "1", 1, 40, nullptr, "V1"},
                   {"CA9", "TBC001", "JHA", "1", 1, 60, nullptr, nullptr}};
    // The first arg fills %1 to %4 together and each later one the lowest number left. The sum
    // therefore lands in both %6 places, Sum and NoVerifySum, and each entry starts with its whole
    // amount still open.
    for (const auto& e : entries)
        direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, Orientation, Sum, "
                              "NoVerifySum, PayBN, MoneyVerifyNo, OperationDt) VALUES ('%1', '%2', '%3', 'C9', 'WLDW', 'S1', '%4', %5, %6, %6, %7, %8, "
                              "'2026-12-01')")
                   .arg(QString::fromLatin1(e.kind), QString::fromLatin1(e.no), QString::fromLatin1(e.key), QString::fromLatin1(e.type))
                   .arg(e.sign)
                   .arg(e.sum)
                   .arg(e.settledBy ? QStringLiteral("'%1'").arg(QString::fromLatin1(e.settledBy)) : QStringLiteral("NULL"),
                        e.group ? QStringLiteral("'%1'").arg(QString::fromLatin1(e.group)) : QStringLiteral("NULL")));

    auto form = make<TTCB001_CashForm>(1000, 700);
    TReceiptEntries& panel = *form->Entries();
    // Reads the rows by index, so the current row of the panel does not move. The keys are sorted
    // because the order of the list is not what is being tested.
    const auto listed = [&] {
        QStringList keys;
        for (int r = 0; r < panel.datasetWL.RecordCount(); ++r) keys << panel.datasetWL.ValueAt(r, panel.datasetWL.FieldByName(QStringLiteral("CANo")).Index()).toString();
        keys.sort();
        return keys.join(u',');
    };
    const auto ticked = [&] {
        QStringList keys = panel.Ticked();
        keys.sort();
        return keys.join(u',');
    };
    // The grid's click handler works on the current row, so the entry is located first and the
    // column of the tick is passed in. A failed ASSERT leaves only this lambda and not the test,
    // though the test still counts as failed.
    const auto click = [&](const char* key) {
        ASSERT_TRUE(panel.datasetWL.Locate(QStringLiteral("CANo"), Variant(QString::fromLatin1(key))));
        TColumn* check = panel.GridWL()->Columns().FindColumnByField(QStringLiteral("SelectMark"));
        ASSERT_NE(check, nullptr);
        panel.GridWL()->OnCellClick(*check);
    };
    const auto shown = [&](const char* f) { return form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };

    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}}) type(*form, f, QString::fromLatin1(v));
    // The entries appear once company, payer type and payer are known. No current-account type is
    // chosen yet, so CA4 is offered next to those of type 1; later, when the receipt has a type,
    // it is not.
    EXPECT_EQ(listed(), QStringLiteral("CA1,CA2,CA3,CA4,CA6,CA7")) << "not another bill's, a closed verification's or a purchase's";
    EXPECT_FALSE(panel.Panel2()->isHidden());

    // A delivery takes its return along: the receipt is the signed total, of the department both share.
    click("CA1");
    // CA3 was not clicked: it came along because its bill names the delivery of CA1 as its source.
    // The total is 226 - 26 = 200, and at a rate of 1 the base amount is the same.
    EXPECT_EQ(ticked(), QStringLiteral("CA1,CA3"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(200));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("SquareSum")).AsCurrency(), Currency::fromInt(200));
    EXPECT_EQ(shown("OperationDeptNo") + u'/' + shown("GathPayTypeNo"), QStringLiteral("D9/1"));
    // While the ticked entries agree on a department and give the amount, both are locked, because
    // a value typed over them would no longer match what the save settles.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("OperationDeptNo"))->isEnabled());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("SquareSum"))->isEnabled());

    // An entry of another current-account type is not settled with them.
    boxes.requests.clear();
    // The message list was emptied just before, so the one request counted here belongs to this
    // click. The caption ends in the number of the message, which is compared instead of its
    // wording. The refused tick must leave the earlier ones alone.
    click("CA4");
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.first().caption.endsWith(u"(7017)")) << boxes.requests.first().caption.toStdString();
    EXPECT_EQ(ticked(), QStringLiteral("CA1,CA3"));

    // A verification's entries go together; bills of two departments leave the department to the user.
    click("CA6");
    // CA7 comes with CA6 because both carry verification V2, so 30 + 20 are added to the 200 and
    // make 250. The four entries no longer agree on D9, so the department is emptied and unlocked.
    EXPECT_EQ(ticked(), QStringLiteral("CA1,CA3,CA6,CA7"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(250));
    EXPECT_EQ(shown("OperationDeptNo"), QString());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("OperationDeptNo"))->isEnabled());
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    // The settlement is kept on both sides: each entry carries the number of the receipt in PayBN,
    // and the receipt lists its entries, separated by commas, in RelevancyBlNo with RelevancyMark
    // set. Both have to name the same four.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE PayBN = '%1'").arg(no)), QStringLiteral("4"));
    EXPECT_EQ(text(QStringLiteral("SELECT RelevancyBlNo FROM TCB001 WHERE GathBN = '%1'").arg(no)).split(u',').size(), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(RelevancyMark AS INTEGER) FROM TCB001 WHERE GathBN = '%1'").arg(no)), QStringLiteral("1"));

    // Changed: its own entries show ticked beside the open ones of its type; an entry unticked is released by the save.
    form->Query(QStringLiteral("GathBN = '%1'").arg(no));
    ASSERT_TRUE(editRow(*form, "GathBN", no.toLatin1().constData()));
    EXPECT_EQ(ticked(), QStringLiteral("CA1,CA3,CA6,CA7"));
    // An open receipt lists its own entries although they are already settled, since PayBN names
    // this very receipt, and with them the open CA2 of the same type. CA4 has dropped out.
    EXPECT_EQ(listed(), QStringLiteral("CA1,CA2,CA3,CA6,CA7")) << "of the receipt's current-account type now";
    click("CA6");
    // Unticking follows the same grouping as ticking: one click on CA6 also takes CA7 away.
    EXPECT_EQ(ticked(), QStringLiteral("CA1,CA3"));
    ASSERT_EQ(post(*form), QString());
    // The save clears PayBN on the two entries that were unticked, so they are open again for
    // another receipt, and the receipt falls from 250 to 226 - 26 = 200.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE PayBN = '%1'").arg(no)), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareSum AS INTEGER) FROM TCB001 WHERE GathBN = '%1'").arg(no)), QStringLiteral("200"));
}

TEST_P(CashReceiptsTest, TheContractPickerOffersWhatIsStillToBeReceivedAndSetsTheReceiptToIt)
{
    // Two contract classes: K1 is received by contract and K2 by plan row. The class decides
    // whether the picker takes the contract itself or asks for one of its rows.
    direct(QStringLiteral("INSERT INTO TBC044 (ContractClsNo, ContractClsCode, ContractClsName, GathBill, GathPlan, StopUseState) VALUES "
                          "('K1', 'K1', '收款', 1, 0, 1), ('K2', 'K2', '计划收款', 0, 1, 1)"));
    direct(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'K1' WHERE BlNo = 'HTA'"));
    direct(QStringLiteral("UPDATE TBC046 SET ContractClsNo = 'K2' WHERE BlNo = 'HTP'"));
    // Each added contract has one property to test. HTQ is received by plan but has no plan rows,
    // HTR gets received in full by R3 below, HTS belongs to payer S2, and HTT is in state STA and
    // not REA. Only HTQ may be offered.
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ContractNo, ContractClsNo, ComNo, ExteriorUnitNo, ContractSum, BlProcStateNo, "
                          "BlActStateNo) VALUES ('TBC046_3', 'HTQ', 'XS-Q', 'K2', 'C9', 'S1', 500, 'REA', 'Active'), "
                          "('TBC046_3', 'HTR', 'XS-R', 'K1', 'C9', 'S1', 400, 'REA', 'Active'), "
                          "('TBC046_3', 'HTS', 'XS-S', 'K1', 'C9', 'S2', 500, 'REA', 'Active'), "
                          "('TBC046_3', 'HTT', 'XS-T', 'K1', 'C9', 'S1', 500, 'STA', 'Active')"));
    stored("R3", "HTR", "XS-R", "400");
    // Row 2 of HTP loses its audit, so the picker has one row to refuse and one to accept under
    // the same contract.
    direct(QStringLiteral("UPDATE TBF001 SET AuditState = 0 WHERE BlNo = 'HTP' AND RowMark = 2"));
    // HTQ has invoices of 120.00 verified under it.
    direct(QStringLiteral("UPDATE TBC046 SET InvVerifyNo = 5 WHERE BlNo = 'HTQ'"));
    // The two invoices join the contract through InvVerifyNo 5 and add up to 100 + 20 = 120
    // invoiced, which leaves 500 - 120 = 380 to invoice.
    direct(QStringLiteral("INSERT INTO TBB004 (InvBookNo, RowNo, RowMark, InvNo, MakeOutSum, InvVerifyNo, InvStateNo) VALUES "
                          "('B1', 1, 1, 9001, 100, 5, 'YY'), ('B1', 2, 2, 9002, 20, 5, 'YY')"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);

    // Only an external unit's contracts, and only once the payer is known.
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "SquareManTypeNo", QStringLiteral("YG"));
    boxes.requests.clear();
    // runContractDialog is not set yet, so these two calls have to end in a message before a
    // dialog is opened: the first because the payer is not an external unit, the second because no
    // payer is typed.
    form->ChooseContract();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("收款单位为“外部单位”时,才能选择合同号！"));
    type(*form, "SquareManTypeNo", QStringLiteral("WLDW"));
    boxes.requests.clear();
    form->ChooseContract();
    EXPECT_EQ(boxes.requests.size(), 1) << "no payer yet";
    type(*form, "SquareManNo", QStringLiteral("S1"));

    QStringList offered, invoiced, narrowed;
    QStringList said;
    QString strip;
    // Takes the place of the modal run. It is called inside ChooseContract with the dialog already
    // filled, gathers what it sees in the lists declared above, and returns the dialog's result,
    // from which the form decides whether to take the contract. The checks follow after the call.
    form->runContractDialog = [&](TTBC046QueryDialog_SK& d) {
        for (d.DataSetResult.First(); !d.DataSetResult.Eof(); d.DataSetResult.Next()) {
            offered << d.DataSetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            invoiced << d.DataSetResult.FieldByName(QStringLiteral("MakeOutSum")).AsString() + u'/' +
                            d.DataSetResult.FieldByName(QStringLiteral("UnMakeOutSum")).AsString();
        }
        // The last part joins the enabled state of the two boxes into one digit, 0 when neither
        // can be changed.
        strip = d.FixedComNo->Value() + u'/' + d.FixedUnitNo->Value() + u'/' +
                QString::number(d.FixedComNo->isEnabled() || d.FixedUnitNo->isEnabled());
        // The filter bar narrows the list by a contract number ticked, and lets it go again.
        d.show();
        // Setting the ticks alone is not the user's whole action; closing the popup is what
        // applies them. If the box were not found, the narrowed list would stay empty and the
        // check after the dialog would fail instead of a crash here.
        auto* number = d.findChild<TTickComboBox*>(QStringLiteral("FContractNoTvqLookUpComboBox21"));
        if (number) {
            number->SetTickedValues({QStringLiteral("XS-Q")});
            number->hidePopup();
            for (d.DataSetResult.First(); !d.DataSetResult.Eof(); d.DataSetResult.Next())
                narrowed << d.DataSetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
            // The filter is lifted again because the picks below need HTP in the list, which it
            // had narrowed to HTQ.
            number->SetTickedValues({});
            number->hidePopup();
        }
        // Tries one choice and notes the message it got, or "-" when it was accepted. A refusal
        // keeps the dialog open, which is why three picks can follow each other in one run; the
        // accepted one has to be the last.
        const auto pick = [&](const char* contract, int row) {
            boxes.requests.clear();
            d.DataSetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(contract)));
            if (row > 0) d.DataSetDetail.Locate(QStringLiteral("RowMark"), Variant(row));
            d.Confirm();
            said << (boxes.requests.isEmpty() ? QStringLiteral("-") : boxes.requests.first().text);
        };
        pick("HTQ", 0);
        pick("HTP", 2);
        pick("HTP", 1);
        return d.ModalResult();
    };
    form->ChooseContract();
    EXPECT_EQ(offered.join(u','), QStringLiteral("HTA,HTP,HTQ")) << "received in full, another payer's and not in effect are not offered";
    EXPECT_EQ(strip, QStringLiteral("C9/S1/0")) << "the receipt's company and payer, read-only";
    EXPECT_EQ(narrowed, QStringList{QStringLiteral("HTQ")});
    // The last row offered is HTQ, as the list above shows, so these are the invoice amounts of
    // 100 + 20 and the rest of its 500.
    EXPECT_EQ(invoiced.last(), QStringLiteral("120/380")) << "the invoices verified under the contract";
    EXPECT_EQ(said.join(u'/'), QStringLiteral("不能选择无分期的合同！/不能选择未审定的分期记录！/-"));
    const auto shown = [&](const char* f) { return form->datasetMaster.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    EXPECT_EQ(shown("ContractBN") + u'/' + shown("ContractNo"), QStringLiteral("HTP/XS-P"));
    // The amount offered is what the chosen plan row has left, 300 - 100, and not the 900 open on
    // the whole contract.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExteriorMoneySum")).AsCurrency(), Currency::fromInt(200)) << "what row 1 has left";
    EXPECT_EQ(form->ReceiptRule()->PlanRow, 1);
    type(*form, "GathPayTypeNo", QStringLiteral("1"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath) VALUES ('D1', 'D1', '销售部', NULL, '/D1/')"));
    type(*form, "OperationDeptNo", QStringLiteral("D1"));
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    EXPECT_EQ(text(QStringLiteral("SELECT RowMark FROM TCB019 WHERE PayBN = '%1'").arg(no)), QStringLiteral("1"));

    // Another payer is not bound by S1's contract, nor by the department it was received for.
    ASSERT_TRUE(editRow(*form, "GathBN", no.toLatin1().constData()));
    // The new payer empties three fields and puts the plan row back to -1. Keeping them would
    // leave a receipt from S2 counted against a contract of S1.
    type(*form, "SquareManNo", QStringLiteral("S2"));
    EXPECT_EQ(shown("ContractBN") + u'/' + shown("ContractNo") + u'/' + shown("OperationDeptNo"), QStringLiteral("//"));
    EXPECT_EQ(form->ReceiptRule()->PlanRow, -1);
    EXPECT_TRUE(form->MasterControl(QStringLiteral("OperationDeptNo"))->isEnabled());
    ASSERT_EQ(post(*form), QString());
    // The COALESCE marks show that the cleared fields are stored as NULL; an empty string would
    // give nothing between the slashes. The save must also delete the old link, which would
    // otherwise go on using up plan row 1.
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManNo || '/' || COALESCE(ContractBN, '-') || '/' || COALESCE(OperationDeptNo, '-') FROM TCB001 "
                                  "WHERE GathBN = '%1'")
                       .arg(no)),
              QStringLiteral("S2/-/-"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB019 WHERE PayBN = '%1'").arg(no)), 0) << "nor by its plan row";
}

TEST_P(CashReceiptsTest, AReceiptAPaymentMadeKeepsItsPayerAndAmountAndIsNotDeletedHere)
{
    // Payment FK1 is made by company C8 to C9, and R9 below is the same money seen from C9: payer
    // type GS, payer C8 and the same 80. RelevancyBlNo names the payment and RelevancyShiftToMark
    // is set.
    direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, ComNo, SquareManTypeNo, SquareManNo, SquareSum) VALUES "
                          "('FK1', 'TCB002_1', 'C8', 'GS', 'C9', 80)"));
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, SquareSum, "
                          "ExteriorMoneySum, RelevancyBlNo, RelevancyShiftToMark, BlProcStateNo, BlActStateNo, RecManNo, RecDt, SquareDt) VALUES "
                          "('R9', 'TCB001_1', 0, 'C9', 'GS', 'C8', '1', 80, 80, 'FK1', 1, 'REA', 'Active', 'E9', '2026-12-01', '2026-12-01')"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("GathBN = 'R9'"));
    boxes.requests.clear();
    ASSERT_TRUE(editRow(*form, "GathBN", "R9"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    // This message is a notice and not a refusal: the receipt opens all the same, with the fields
    // that come from the payment locked.
    EXPECT_TRUE(boxes.requests.first().caption.endsWith(u"(7266)")) << boxes.requests.first().caption.toStdString();
    for (const char* locked : {"SquareManTypeNo", "SquareManNo", "SquareSum", "ExteriorMoneySum"})
        EXPECT_FALSE(form->MasterControl(QString::fromLatin1(locked))->isEnabled()) << locked;
    EXPECT_FALSE(form->TypeCombo()->isEnabled()) << "a company's payment fixes the current-account type too";
    // The memo is not fixed by the payment, so it can be changed. The save must then leave
    // RelevancyBlNo as it is, or the receipt would lose its payment.
    type(*form, "Memo", QStringLiteral("调整备注"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT RelevancyBlNo || '/' || Memo FROM TCB001 WHERE GathBN = 'R9'")), QStringLiteral("FK1/调整备注"))
        << "it still names its payment";

    form->Query(QStringLiteral("GathBN = 'R9'"));
    boxes.requests.clear();
    deleteRow(*form, "GathBN", "R9");
    ASSERT_FALSE(boxes.requests.isEmpty());
    // The answer of deleteRow is not used; the number of the message and the row still being there
    // show that the delete was refused.
    EXPECT_TRUE(boxes.requests.first().caption.endsWith(u"(7265)")) << boxes.requests.first().caption.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE GathBN = 'R9'")), 1);

    // A contract number typed by hand names no contract bill.
    form->Action(QStringLiteral("actAppend"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    type(*form, "ContractBN", QStringLiteral("HTA"));
    type(*form, "ContractNo", QStringLiteral("XS-A"));
    QFocusEvent focus(QEvent::FocusIn);
    // Entering the number box is enough to drop the contract bill, before a key is pressed. From
    // then on the number is plain text, and a stale ContractBN would tie the receipt to HTA
    // whatever is typed.
    QApplication::sendEvent(form->MasterControl(QStringLiteral("ContractNo")), &focus);
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ContractBN")).IsNull());
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(CashReceiptsTest, TheTickedReceiptsTakeANewFundTypeOrOwnerWithoutBeingOpened)
{
    direct(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName, StopUseState) VALUES ('T1', 'T1', '销售收款', 1), ('T2', 'T2', '其他收款', 1)"));
    stored("R3", "HTA", "XS-A", "300");
    // R3 is confirmed and could not stand for an ordinary open receipt; it is here to show that
    // the adjustments reach confirmed receipts as well.
    direct(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = 'END' WHERE GathBN = 'R3'"));
    // R1 starts with two shares of 200 each, so the change of department and employee below has a
    // split to replace.
    direct(QStringLiteral("INSERT INTO TCB028 (BlKindNo, BlNo, DeptNo, EmpNo, ApportScale, ApportSum) VALUES ('TCB001_1', 'R1', 'D9', 'E9', 50, 200), "
                          "('TCB001_1', 'R1', 'D8', 'E8', 50, 200)"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 3);
    for (const char* no : {"R1", "R3"}) {
        // A tick is kept by the value of the key field, so the row is made current first and its
        // key is then handed to the selection.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QString::fromLatin1(no))));
        form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
    }
    QStringList adjusted = form->AdjustedReceipts();
    adjusted.sort();
    EXPECT_EQ(adjusted.join(u','), QStringLiteral("R1,R3"));

    QList<QStringList> answers;
    // Answers each adjustment dialog. The next list of values is taken from the queue, and its
    // values go into the lookup boxes in the order in which findChildren returns them: department
    // first, then employee. With the queue empty nothing is chosen.
    form->runAdjustDialog = [&](TvqDialog& d) {
        const QStringList values = answers.isEmpty() ? QStringList() : answers.takeFirst();
        const auto combos = d.ClientArea()->findChildren<TvqLookUpComboBox2*>();
        // First without a choice: the dialog says what is missing and stays.
        boxes.requests.clear();
        // OK is pressed with empty boxes first. That has to give one message and leave the dialog
        // open, because the same button is pressed again below once the boxes are filled.
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        EXPECT_EQ(boxes.requests.size(), 1);
        for (int i = 0; i < combos.size() && i < values.size(); ++i) combos[i]->SetValue(values[i]);
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    const auto typeOf = [&] { return rows(QStringLiteral("SELECT GathBN, COALESCE(MoneyGathPayTypeNo, '-') FROM TCB001 ORDER BY GathBN")).join(u','); };
    answers = {{QStringLiteral("T2")}};
    form->datasetResult.First();
    form->ActCheckMoneyPayTypeNo->Execute();
    EXPECT_EQ(typeOf(), QStringLiteral("R1 | T2,R2 | -,R3 | T2")) << "the ticked ones, a confirmed one too";
    // The list was read again: the two are ticked anew.
    for (const char* no : {"R1", "R3"}) {
        // Ticks do not survive the reading of the list that follows an adjustment. Without this
        // the next action would fall back on the current receipt alone.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QString::fromLatin1(no))));
        form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
    }

    answers = {{QStringLiteral("D9"), QStringLiteral("E9")}};
    form->ActDeptEmpEnd->Execute();
    EXPECT_EQ(rows(QStringLiteral("SELECT GathBN, OperationDeptNo, OperationEmpNo FROM TCB001 WHERE GathBN IN ('R1', 'R3') ORDER BY GathBN")).join(u','),
              QStringLiteral("R1 | D9 | E9,R3 | D9 | E9"));
    // The old 50/50 split of R1 is gone and R3, which had no share, has one now: each receipt
    // holds a single share of 100 per cent, 400 and 300.
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo, DeptNo, EmpNo, CAST(ApportScale AS INTEGER), CAST(ROUND(ApportSum, 0) AS INTEGER) FROM TCB028 "
                                  "ORDER BY BlNo")).join(u','),
              QStringLiteral("R1 | D9 | E9 | 100 | 400,R3 | D9 | E9 | 100 | 300")) << "one share each, of the whole amount";

    // Without a tick, the current receipt's shares go, at once.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QStringLiteral("R3"))));
    // The ticks are gone once more after the last adjustment, so the action takes the current row,
    // R3, and leaves the share of R1 alone.
    form->ActCanelApportSum->Execute();
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCB028")).join(u','), QStringLiteral("R1"));
}

// The adjustments are the operator's while he holds "调整收付类型"; the server asks for it again before it writes.
TEST_P(CashReceiptsTest, TheAdjustmentsFollowTheRightOfAdjustingTheFundTypeAndTheServerAsksForItToo)
{
    direct(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName, StopUseState) VALUES ('T2', 'T2', '其他收款', 1)"));
    direct(QStringLiteral("INSERT INTO TCB026 (DutyCenterNo, DutyCenterCode, DutyCenterName, StopUseState) VALUES ('Z1', '01', '华东中心', 1)"));
    direct(QStringLiteral("INSERT INTO TCB032 (DutyCenterNo, ComNo) VALUES ('Z1', 'C9')"));
    // The operator gets one right on the object, which is not the one for adjusting. That way the
    // form works for him and only the adjustments are held back; the missing right is granted
    // further down.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2980, '104')"));
    // Logs in as operator 2, on the connection and in LoginInfo alike, and gives back a form with
    // both receipts ticked. The checks inside are EXPECT and not ASSERT because a lambda that
    // returns a value cannot use the latter.
    const auto asOperator = [&] {
        EXPECT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
        dm->LoginInfo.LoginID = 2;
        // Made as the menu makes it: with the operator's rights on its object.
        std::unique_ptr<TTCB001_CashForm> form(
            qobject_cast<TTCB001_CashForm*>(CreateObjectForm(&TTCB001_CashForm::staticMetaObject, QStringLiteral("TCB001_1"), ShowHidden)));
        EXPECT_NE(form, nullptr);
        form->resize(1000, 700);
        form->show();
        form->Query(QStringLiteral("1=1"));
        for (const char* no : {"R1", "R2"}) {
            EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QString::fromLatin1(no))));
            form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
        }
        return form;
    };
    // Four actions hang on the right. The visibility of all four is checked, while the answers
    // below carry out three; ActProjectEnd is not executed here.
    const auto adjustments = [](TTCB001_CashForm& f) {
        return std::vector<TAction*>{f.ActCheckMoneyPayTypeNo, f.ActProjectEnd, f.ActDeptEmpEnd, f.ActDutyCenterGJ};
    };
    // The three columns the adjustments write, for both receipts in one text. Inside this test the
    // name hides the fixture's stored(), which inserts a receipt.
    const auto stored = [&] {
        return rows(QStringLiteral("SELECT GathBN, COALESCE(MoneyGathPayTypeNo, '-'), COALESCE(OperationDeptNo, '-'), COALESCE(DutyCenterNo, '-') "
                                   "FROM TCB001 ORDER BY GathBN"))
            .join(u',');
    };
    const QString before = stored();
    // The action is held as a pointer to a member because the table serves two forms, one made
    // without the right and one made with it.
    struct Answer {
        TAction* TTCB001_CashForm::*action;
        QStringList values;
    };
    const std::vector<Answer> answers{{&TTCB001_CashForm::ActCheckMoneyPayTypeNo, {QStringLiteral("T2")}},
                                      {&TTCB001_CashForm::ActDeptEmpEnd, {QStringLiteral("D9"), QStringLiteral("E9")}},
                                      {&TTCB001_CashForm::ActDutyCenterGJ, {QStringLiteral("Z1")}}};
    const auto answerWith = [&](TTCB001_CashForm& form, const QStringList& values, bool refused) {
        // The values are captured by copy: the function is kept in the form and runs later, when
        // answerWith has already returned.
        form.runAdjustDialog = [values](TvqDialog& d) {
            const auto combos = d.ClientArea()->findChildren<TvqLookUpComboBox2*>();
            for (int i = 0; i < combos.size() && i < values.size(); ++i) combos[i]->SetValue(values[i]);
            d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return d.ModalResult();
        };
        // The centre has its own dialog and its own hook. When the save should work, Post is
        // called directly and must succeed; when it should be refused, the button is pressed, so
        // that the message goes through the dialog the way a user meets it.
        form.runDutyCenterDialog = [values, refused](TDutyCenterGJForm& d) {
            d.BoxDutyCenterNo()->SetValue(values.first());
            if (!refused) EXPECT_TRUE(d.Post());
            // A refusal is shown and the dialog stays.
            else d.findChild<QPushButton*>(QStringLiteral("BtnPost"))->click();
            return d.ModalResult();
        };
    };
    {
        auto form = asOperator();
        for (TAction* a : adjustments(*form)) EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        // A client that shows them anyway: the server writes nothing.
        for (const Answer& answer : answers) {
            TAction* a = (*form).*answer.action;
            // The tag and the visibility are forced so that the action runs although the operator
            // lacks the right. What is tested is then the answer of the server and no longer the
            // hidden button.
            a->setTag(TagNoRightNeeded);
            a->setVisible(true);
            answerWith(*form, answer.values, true);
            boxes.requests.clear();
            a->Execute();
            ASSERT_FALSE(boxes.requests.isEmpty()) << a->objectName().toStdString();
            EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("调整收付类型权限"))) << boxes.requests.last().text.toStdString();
            // The snapshot from before is compared after each attempt, so a refusal that had
            // already written one of the columns would show up at once.
            EXPECT_EQ(stored(), before) << a->objectName().toStdString();
        }
    }
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2980, '%1')").arg(TTCB001_CashForm::AdjustHandle));
    // As the rights window does: the server reads the operator's rights again.
    direct(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = 'RightsVersion'"));
    // Together with the UPDATE before it this raises the counter or creates it: the INSERT writes
    // only when there was no row to update. In either case the version differs from the one the
    // server last saw.
    direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) SELECT 'RightsVersion', 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM NumberCounter WHERE CounterKey = 'RightsVersion')"));
    // A new form is made because the first one was created without the right.
    auto form = asOperator();
    for (TAction* a : adjustments(*form)) EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    for (const Answer& answer : answers) {
        answerWith(*form, answer.values, false);
        for (const char* no : {"R1", "R2"}) {
            // Both receipts are ticked anew for each answer, since an adjustment reads the list
            // again and drops the ticks.
            ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QString::fromLatin1(no))));
            form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
        }
        ((*form).*answer.action)->Execute();
    }
    EXPECT_EQ(stored(), QStringLiteral("R1 | T2 | D9 | Z1,R2 | T2 | D9 | Z1"));
}

TEST_P(CashReceiptsTest, WhileCentresAreKeptAReceiptNamesOneOfItsCompanys)
{
    // The codes run against the numbers on purpose. By code the stopped Z3 (00) would come first,
    // then Z2 (01), Z1 (02) and Z4 (03). The first centre in use of C9 is therefore Z2: Z3 is
    // stopped, and Z4 belongs to C8.
    direct(QStringLiteral("INSERT INTO TCB026 (DutyCenterNo, DutyCenterCode, DutyCenterName, StopUseState) VALUES "
                          "('Z1', '02', '华东中心', 1), ('Z2', '01', '华南中心', 1), ('Z3', '00', '停用中心', 0), ('Z4', '03', '他司中心', 1)"));
    direct(QStringLiteral("INSERT INTO TCB032 (DutyCenterNo, ComNo) VALUES ('Z1', 'C9'), ('Z2', 'C9'), ('Z3', 'C9'), ('Z4', 'C8')"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    const auto centre = [&] { return form->datasetMaster.FieldByName(QStringLiteral("DutyCenterNo")).AsString(); };
    auto* centres = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("DutyCenterNo")));
    ASSERT_NE(centres, nullptr);

    // Fills a receipt up to the point of saving but sets no centre, so what the centre field shows
    // afterwards comes from the company typed.
    const auto enter = [&](const char* company) {
        form->Action(QStringLiteral("actAppend"))->Execute();
        for (const auto& [f, v] : {std::pair{"ComNo", company}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
            type(*form, f, Variant(QString::fromLatin1(v)));
        type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(50)));
    };
    // A new receipt of C9 takes C9's first centre in use; the combo offers C9's.
    enter("C9");
    EXPECT_EQ(centre(), QStringLiteral("Z2"));
    EXPECT_TRUE(centres->Filtered());
    // The filter follows the company of the receipt being entered, so another company's centre,
    // such as Z4, is not offered.
    EXPECT_EQ(centres->Filter(), QStringLiteral("ComNo = 'C9'"));
    // The default is removed by hand; the save must then refuse instead of putting it back without
    // a word.
    type(*form, "DutyCenterNo", Variant::null());
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM TCB001"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写"))) << "no centre, no receipt";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001")), before);
    enter("C9");
    type(*form, "DutyCenterNo", Variant(QStringLiteral("Z1")));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT DutyCenterNo FROM TCB001 WHERE GathBN = '%1'").arg(newest())), QStringLiteral("Z1"));
    EXPECT_FALSE(centres->Filtered()) << "the list shows every centre";

    // A stored receipt without a centre takes its company's first on edit; the list names it.
    direct(QStringLiteral("UPDATE TCB001 SET SquareDt = '2026-12-20', RecDt = '2026-12-20', RecManNo = 'E9' WHERE GathBN = 'R1'"));
    form->Query(QStringLiteral("GathBN = 'R1'"));
    ASSERT_TRUE(editRow(*form, "GathBN", "R1"));
    EXPECT_EQ(centre(), QStringLiteral("Z2"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT DutyCenterName FROM VCB001 WHERE GathBN = 'R1'")), QStringLiteral("华南中心"));

    // A receipt made from a source bill was answered there.
    form->ReceiptRule()->FromSource = true;
    enter("C7");
    EXPECT_EQ(centre(), QString()) << "C7 has no centre";
    EXPECT_EQ(post(*form), QString());
}

// The split of a total over rows of amount and per cent: a new row takes what is left, a
// per cent gives the amount and an amount its per cent, a half to the even neighbour.
TEST(SplitSumCalc, TheSplitOfATotalFollowsEachRowAndRefusesWhatGoesPastIt)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("ApportSum"), ftCurrency);
    rows.FieldDefs().Add(QStringLiteral("ApportScale"), ftFloat);
    rows.CreateDataSet();
    // The calculator is tied to the data set, so the rows are changed by plain Append, Edit and
    // Post below and the other column follows. There is no call to recalculate.
    TSplitSumCalc split(rows, Currency::fromInt(1000), QStringLiteral("ApportSum"), QStringLiteral("ApportScale"));
    QStringList refused;
    // Refusals come through this function instead of a message box, so the test can collect their
    // texts without a form.
    split.Refuse = [&](const QString& m) { refused << m; };
    const auto amount = [&] { return rows.FieldByName(QStringLiteral("ApportSum")).AsCurrency(); };
    const auto ratio = [&] { return rows.FieldByName(QStringLiteral("ApportScale")).AsFloat(); };
    const auto setRow = [&](const char* f, const Variant& v) {
        rows.Edit();
        rows.FieldByName(QString::fromLatin1(f)).SetValue(v);
        rows.Post();
    };
    rows.Append();
    // A new row is filled with what the others leave open. With no other row that is the whole
    // 1000 at 100 per cent; the third row below gets 1000 - 600 - 300 = 100 at 10 per cent.
    EXPECT_EQ(amount(), Currency::fromInt(1000)) << "the first row takes the whole";
    EXPECT_DOUBLE_EQ(ratio(), 100);
    setRow("ApportScale", Variant(60.0));
    EXPECT_EQ(amount(), Currency::fromInt(600));
    rows.Append();
    // The row came with the remaining 400. Typing 300 gives 300 / 1000 = 30 per cent and leaves
    // 100 for the next row.
    setRow("ApportSum", Variant(Currency::fromInt(300)));
    EXPECT_DOUBLE_EQ(ratio(), 30);
    rows.Append();
    EXPECT_EQ(amount(), Currency::fromInt(100));
    EXPECT_DOUBLE_EQ(ratio(), 10);
    rows.Post();
    // 60 + 30 + 50 would make 140 per cent, so the change is refused and the row goes back to 10.
    // The check on amounts below works the same way: 600 + 300 + 101 is one more than the total of
    // 1000.
    setRow("ApportScale", Variant(50.0));
    EXPECT_EQ(refused, QStringList{QStringLiteral("比例合计不能大于100％")});
    EXPECT_DOUBLE_EQ(ratio(), 10) << "the old per cent is back";
    setRow("ApportSum", Variant(Currency::fromInt(101)));
    EXPECT_EQ(refused.last(), QStringLiteral("金额合计不能大于总金额"));
    EXPECT_EQ(amount(), Currency::fromInt(100));

    // One row per case, for the rounding. 100 of 300 is 33.333, kept as 33.33 per cent. 12.345 and
    // 12.355 per cent of 100 lie halfway between two cents and go to the even one, 12.34 and
    // 12.36. With a total of 0 no per cent can be worked out, so the 10 set before stays.
    const struct {
        int64_t total;
        const char* field;
        double value;
        double ratio;
        const char* amount;
    } cases[] = {{300, "ApportSum", 100, 33.33, "100"}, {100, "ApportScale", 12.345, 12.345, "12.34"}, {100, "ApportScale", 12.355, 12.355, "12.36"},
                 {0, "ApportSum", 5, 10, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        rows.EmptyDataSet();
        // The same calculator serves each case; only its total and the rows are replaced, so it
        // has to read Total anew whenever it calculates.
        split.Total = Currency::fromInt(c.total);
        rows.Append();
        // The row is given 10 per cent first, so that the case with a total of 0 has a value to
        // keep.
        rows.FieldByName(QStringLiteral("ApportScale")).SetValue(Variant(10.0));
        rows.Post();
        setRow(c.field, std::string_view(c.field) == "ApportSum" ? Variant(Currency::fromDouble(c.value)) : Variant(c.value));
        EXPECT_DOUBLE_EQ(ratio(), c.ratio) << "a total of 0 leaves the per cent";
        // The amount is checked only when there is a total to take a per cent of.
        if (c.total != 0) {
            EXPECT_EQ(amount(), *Currency::parse(QString::fromLatin1(c.amount)));
        }
    }
}

TEST_P(CashReceiptsTest, TheApportionmentWindowStoresSharesThatAddUpToTheReceipt)
{
    direct(QStringLiteral("UPDATE TCB001 SET OperationDeptNo = 'D9', OperationEmpNo = 'E9' WHERE GathBN = 'R1'"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QStringLiteral("R1"))));
    std::function<void(TSumApportForm&)> steps;
    // The hook calls whatever steps holds at that moment. Each part of the test assigns its own
    // steps before it executes an action, and they run inside that action while the window exists.
    form->runApportWindow = [&](TSumApportForm& w) {
        steps(w);
        return w.ModalResult();
    };
    const auto shown = [](TSumApportForm& w) {
        QStringList out;
        auto& rows = w.DataSetSumApport;
        // The loop leaves the cursor past the last row. Whoever edits after it has to go to First
        // or Last before calling set.
        for (rows.First(); !rows.Eof(); rows.Next())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(rows.FieldByName(QStringLiteral("DeptNo")).AsString(), rows.FieldByName(QStringLiteral("EmpNo")).AsString())
                       .arg(rows.FieldByName(QStringLiteral("ApportScale")).AsFloat())
                       .arg(rows.FieldByName(QStringLiteral("ApportSum")).AsCurrency().toDouble());
        return out.join(u',');
    };
    const auto set = [](TSumApportForm& w, const char* f, const Variant& v) {
        w.DataSetSumApport.Edit();
        w.DataSetSumApport.FieldByName(QString::fromLatin1(f)).SetValue(v);
        w.DataSetSumApport.Post();
    };

    // Looked at without stored shares: the receipt's owner over the whole, stored only on "确定".
    steps = [&](TSumApportForm& w) {
        EXPECT_EQ(w.Mode(), ApportModes::View);
        EXPECT_EQ(shown(w), QStringLiteral("D9/E9/100/400"));
        // isVisibleTo asks whether the button would show if the window did, so the answer does not
        // depend on the window being on the screen.
        EXPECT_FALSE(w.btnOk()->isVisibleTo(&w));
        EXPECT_FALSE(w.PanMain()->isEnabled());
        w.btnCancel()->click();
    };
    form->ActViewApportSum->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB028")), 0);

    // Set: a faulty row keeps the window editable and stores nothing; shares adding up are stored.
    steps = [&](TSumApportForm& w) {
        EXPECT_EQ(w.Mode(), ApportModes::Set);
        w.DataSetSumApport.First();
        set(w, "ApportSum", Variant(Currency::fromInt(100)));
        // 100 of 400 is 25 per cent. That leaves 300 for a second row, which Append fills in at 75
        // per cent with department and employee still blank.
        EXPECT_EQ(shown(w), QStringLiteral("D9/E9/25/100"));
        w.Append();
        EXPECT_EQ(shown(w), QStringLiteral("D9/E9/25/100,//75/300")) << "the new row takes the rest";
        const struct {
            const char* dept;
            const char* emp;
            double ratio;
            const char* message;
        } faults[] = {{"D8", "", 75, "员工字段不能为空！"}, {"", "E8", 75, "部门字段不能为空！"}, {"D8", "E8", 0.5, "分摊比例不能为零！"}};
        // Each round sets all three fields, so it also repairs the fault of the round before and
        // only one thing is wrong at a time. The last case shows that a share of 0.5 per cent is
        // already refused as zero.
        for (const auto& f : faults) {
            w.DataSetSumApport.Last();
            set(w, "DeptNo", *f.dept ? Variant(QString::fromLatin1(f.dept)) : Variant::null());
            set(w, "EmpNo", *f.emp ? Variant(QString::fromLatin1(f.emp)) : Variant::null());
            set(w, "ApportScale", Variant(f.ratio));
            boxes.requests.clear();
            EXPECT_FALSE(w.Ok());
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(f.message));
            EXPECT_EQ(w.Mode(), ApportModes::Set);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB028")), 0);
        // 70 per cent of 400 is 280, and with the first row's 100 that makes 380. The rows have no
        // fault of their own any more, so the check of the total is reached and refuses.
        w.DataSetSumApport.Last();
        set(w, "ApportScale", Variant(70.0));
        boxes.requests.clear();
        EXPECT_FALSE(w.Ok()) << "280 of 400 left out 20";
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("分摊金额合计必须等于结算金额!"));
        // Typing 300 brings the sum back to 100 + 300 = 400. Ok then stores the shares and puts
        // the window into View, where dropping them becomes possible.
        w.DataSetSumApport.Last();
        set(w, "ApportSum", Variant(Currency::fromInt(300)));
        EXPECT_TRUE(w.Ok());
        EXPECT_EQ(w.Mode(), ApportModes::View);
        EXPECT_TRUE(w.btnCancelApp()->isEnabled());
        w.btnCancel()->click();
    };
    form->ActSetApportSum->Execute();
    EXPECT_EQ(rows(QStringLiteral("SELECT DeptNo, EmpNo, CAST(ApportScale AS INTEGER), CAST(ApportSum AS INTEGER) FROM TCB028 "
                                  "WHERE BlNo = 'R1' ORDER BY ApportSum")).join(u','),
              QStringLiteral("D9 | E9 | 25 | 100,D8 | E8 | 75 | 300"));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(OperationDeptNo, '-') || COALESCE(OperationEmpNo, '-') FROM TCB001 WHERE GathBN = 'R1'")),
              QStringLiteral("--")) << "two shares leave the receipt without an owner";

    // "调整部门员工" on one receipt shows its shares; "取消分摊" there drops them.
    steps = [&](TSumApportForm& w) {
        EXPECT_EQ(w.Mode(), ApportModes::View);
        EXPECT_EQ(w.DataSetSumApport.RecordCount(), 2);
        w.btnCancelApp()->click();
        // The stored shares are deleted, and the window falls back to the proposal it shows for a
        // receipt without any: a single row. The count after the action shows that this row was
        // not written.
        EXPECT_EQ(w.DataSetSumApport.RecordCount(), 1) << "the default row, not stored";
        w.btnCancel()->click();
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QStringLiteral("R1"))));
    // For one receipt that already has shares this action opens the apportionment window and not
    // the small dialog for several receipts, which is why runAdjustDialog is not set in this test.
    form->ActDeptEmpEnd->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB028")), 0);
}

TEST_P(CashReceiptsTest, TheChosenReceiptsOfOneCompanyTakeOneCentreTogether)
{
    direct(QStringLiteral("INSERT INTO TCB026 (DutyCenterNo, DutyCenterCode, DutyCenterName, StopUseState) VALUES ('Z1', '01', '华东中心', 1)"));
    direct(QStringLiteral("INSERT INTO TCB032 (DutyCenterNo, ComNo) VALUES ('Z1', 'C9')"));
    stored("R4", "", "", "70");
    // R4 moves to another company, so that together with R1 it makes a choice no single centre can
    // fit.
    direct(QStringLiteral("UPDATE TCB001 SET ComNo = 'C8' WHERE GathBN = 'R4'"));
    // A transfer bill among the rows is named, not changed.
    stored("R5", "", "", "10");
    direct(QStringLiteral("UPDATE TCB001 SET BlKindNo = 'TCB007_1' WHERE GathBN = 'R5'"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // Earlier ticks are dropped first, so each part works on just the receipts it names.
    const auto tick = [&](std::initializer_list<const char*> nos) {
        form->RowSelect()->UnselectAll();
        for (const char* no : nos) {
            ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QString::fromLatin1(no))));
            form->RowSelect()->Select(form->datasetResult.FieldByName(form->RowSelect()->KeyField()).Value());
        }
    };
    const auto centres = [&] { return rows(QStringLiteral("SELECT GathBN, COALESCE(DutyCenterNo, '-') FROM TCB001 ORDER BY GathBN")).join(u','); };
    int shown = 0;
    std::function<void(TDutyCenterGJForm&)> answer;
    form->runDutyCenterDialog = [&](TDutyCenterGJForm& d) {
        ++shown;
        answer(d);
        return d.ModalResult();
    };

    tick({"R1", "R4"});
    boxes.requests.clear();
    form->ActDutyCenterGJ->Execute();
    // The counter shows that the check on the companies comes before the dialog: the action ends
    // in a message and the dialog is not run.
    EXPECT_EQ(shown, 0) << "two companies";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("所选收款单不属于同一公司，不能同时设置责任中心！"));

    tick({"R5"});
    answer = [&](TDutyCenterGJForm& d) {
        boxes.requests.clear();
        // With nothing but the transfer bill chosen there is no receipt to change, so the dialog
        // opens but its Post refuses.
        EXPECT_FALSE(d.Post());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("提现单不能设置责任中心"));
    };
    form->ActDutyCenterGJ->Execute();

    tick({"R1", "R2", "R5"});
    answer = [&](TDutyCenterGJForm& d) {
        EXPECT_EQ(d.BoxDutyCenterNo()->Value(), QStringLiteral("Z1")) << "C9's first centre";
        // The proposed centre is emptied first, to show that Post refuses an empty choice and the
        // dialog can still be used: the same dialog posts once Z1 is back.
        d.BoxDutyCenterNo()->SetValue(QString());
        boxes.requests.clear();
        EXPECT_FALSE(d.Post());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择责任中心！"));
        d.BoxDutyCenterNo()->SetValue(QStringLiteral("Z1"));
        EXPECT_TRUE(d.Post());
    };
    form->ActDutyCenterGJ->Execute();
    // R5 was ticked as well and stays without a centre while R1 and R2 get theirs, so one transfer
    // bill does not stop the others. R4 was not ticked.
    EXPECT_EQ(centres(), QStringLiteral("R1 | Z1,R2 | Z1,R4 | -,R5 | -"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("GathBN"), Variant(QStringLiteral("R2"))));
    // The name is read from the list as it stands, without a query by the test, so the action
    // itself has to bring the list up to date. It also leaves nothing ticked.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DutyCenterName")).AsString(), QStringLiteral("华东中心")) << "the list shows it";
    QStringList ticked;
    form->RowSelect()->GetSelectedList(ticked);
    EXPECT_TRUE(ticked.isEmpty());
}

// The profit rate of a stock-goods type is the latest of its rate type started by the day; typed over, a new
// choice brings it back.
TEST_P(CashReceiptsTest, TheStockGoodsDialogOffersTheProfitRateOfItsTypeAndDay)
{
    direct(QStringLiteral("INSERT INTO TCB023 (StockGoodsTypeNo, StockGoodsTypeCode, StockGoodsTypeName, StopUseState) VALUES "
                          "('1', '01', '存款', 1), ('2', '02', '贷款', 1), ('5', '05', '其他', 1)"));
    // L1 and L2 are rates of one type that follow each other, L9 is of another type and starts
    // later than both. Each row holds two rates; goods type 1 takes the first and type 2 the
    // second.
    direct(QStringLiteral("INSERT INTO TCB024 (ProfitRateNo, StartDt, Type, FundProfitRate, GoodsFundProfitRate) VALUES "
                          "('L1', '%1', '1', 0.035, 0.043), ('L2', '%2', '1', 0.0325, 0.041), ('L9', '%3', '2', 0.09, 0.09)")
               .arg(storedDay(DateTime::fromDate(2026, 1, 1)), storedDay(DateTime::fromDate(2026, 7, 1)), storedDay(DateTime::fromDate(2026, 9, 1))));
    TTCB022DlgForm dialog(*dm);
    // On 1 October goods type 2 gets 0.041 from L2, although L9 started later, because L9 is of
    // the other rate type. A rate counts from its first day on, so 1 July already has that of L2,
    // and a day before the first rate gives 0.
    const struct {
        const char *type, *rate;
        QDate day;
    } cases[] = {
        {"1", "0.035", QDate(2026, 3, 1)},
        {"1", "0.0325", QDate(2026, 7, 1)}, // from its first day, and not the other rate type's later row
        {"2", "0.041", QDate(2026, 10, 1)},
        {"5", "0", QDate(2026, 10, 1)},     // no rate for other goods types
        {"2", "0", QDate(2025, 12, 31)},    // before any rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.type);
        dialog.ProfitRate()->setText(QStringLiteral("9.99"));
        // The type is emptied before it is set. Two cases in a row use the same type, and setting
        // an unchanged value would be no new choice that could bring the rate back over the 9.99
        // typed in.
        dialog.GoodsType()->SetValue(QString());
        dialog.StartDt()->setDate(c.day);
        dialog.GoodsType()->SetValue(QString::fromLatin1(c.type));
        EXPECT_EQ(dialog.ProfitRate()->text(), QString::fromLatin1(c.rate));
    }
}

TEST_P(CashReceiptsTest, AStockGoodsFundSettingAskedForWhileEnteringIsWrittenWithTheSaveAndGoesWithTheReceipt)
{
    // The setting is written before the form is made, and the action for the stock-goods setting
    // is visible under it.
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('ZJ_Use_CD', '1')"));
    direct(QStringLiteral("INSERT INTO TCB023 (StockGoodsTypeNo, StockGoodsTypeCode, StockGoodsTypeName, StopUseState) VALUES ('G1', '01', '钢材', 1)"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_FALSE(form->ActStockGoodsSet->isEnabled()) << "only while a receipt is entered";
    // The dialog hook captures this variable by reference, so each part of the test sets the rate
    // it wants before it opens the dialog.
    const char* rate = "";
    form->runStockGoodsDialog = [&](TTCB022DlgForm& d) {
        d.GoodsType()->SetValue(QStringLiteral("G1"));
        d.StartDt()->setValue(Variant(DateTime::fromDate(2026, 12, 1)));
        // The end lies a month before the start, so the first OK is refused with one message and
        // the dialog stays; the second OK comes with a valid end.
        d.EndDt()->setValue(Variant(DateTime::fromDate(2026, 11, 1)));
        d.ProfitRate()->setText(QString::fromLatin1(rate));
        d.Memo()->setText(QStringLiteral("备货"));
        boxes.requests.clear();
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        EXPECT_EQ(boxes.requests.size(), 1) << "the span ends before it starts";
        d.EndDt()->setValue(Variant(DateTime::fromDate(2027, 3, 31)));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.ModalResult();
    };
    const auto stored = [&] {
        // The rate is read in whole per cent, 0.05 as 5, so both backends give the same text.
        return rows(QStringLiteral("SELECT BlNo, StockGoodsTypeNo, CAST(ProfitRate * 100 AS INTEGER), Memo FROM TCB022 ORDER BY BlNo")).join(u',');
    };
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_TRUE(form->ActStockGoodsSet->isVisible());
    EXPECT_TRUE(form->ActStockGoodsSet->isEnabled());
    for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "1"}})
        type(*form, f, Variant(QString::fromLatin1(v)));
    type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(50)));
    rate = "0.05";
    form->ActStockGoodsSet->Execute();
    // The dialog was confirmed, but the new receipt is not stored yet, so there is nothing the
    // setting could belong to. It waits with the form until the save writes both.
    EXPECT_EQ(stored(), QString()) << "written with the save";
    ASSERT_EQ(post(*form), QString());
    const QString no = newest();
    EXPECT_EQ(stored(), no + QStringLiteral(" | G1 | 5 | 备货"));

    form->Query(QStringLiteral("GathBN = '%1'").arg(no));
    ASSERT_TRUE(editRow(*form, "GathBN", no.toLatin1().constData()));
    rate = "0.08";
    form->ActStockGoodsSet->Execute();
    type(*form, "Memo", Variant(QStringLiteral("改")));
    ASSERT_EQ(post(*form), QString());
    // The second setting replaces the row of the receipt, 8 instead of 5, and does not add
    // another. Deleting the receipt then takes the row with it.
    EXPECT_EQ(stored(), no + QStringLiteral(" | G1 | 8 | 备货")) << "one row per receipt";

    form->Query(QStringLiteral("GathBN = '%1'").arg(no));
    EXPECT_EQ(deleteRow(*form, "GathBN", no.toLatin1().constData()), QString());
    EXPECT_EQ(stored(), QString());
}

TEST_P(CashReceiptsTest, TheQueryPanelListsTheReceiptsOfItsConditions)
{
    stored("R3", "", "", "300");
    stored("R4", "", "", "50");
    // The four receipts are made to differ in each condition. R3 is confirmed and paid by an
    // employee, and R4 has no current-account type, which keeps it out of a list that asks for no
    // number. The amounts are 400, 100, 300 and 50.
    direct(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = 'END', SquareManTypeNo = 'YG', SquareManNo = 'E9' WHERE GathBN = 'R3'"));
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = NULL WHERE GathBN = 'R4'"));
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark) VALUES ('A1', 'A1', '现金', 'C9', 0)"));
    // The memo has a quote and a per cent sign, which have a meaning of their own in SQL text and
    // in LIKE. The time of 15:30 is there because a last day compared as midnight would lose this
    // receipt.
    direct(QStringLiteral("UPDATE TCB001 SET AccountNo = 'A1', Memo = 'O''Brien 50%', RecDt = '2026-12-20 15:30:00' WHERE GathBN = 'R1'"));
    // A department below another, and a current-account class below another of kind 3.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath) VALUES ('D0', 'D0', '总部', NULL, '/D0/'), "
                          "('D1', 'D1', '销售部', 'D0', '/D0/D1/')"));
    direct(QStringLiteral("UPDATE TCB001 SET OperationDeptNo = 'D1' WHERE GathBN = 'R1'"));
    direct(QStringLiteral("INSERT INTO TAC008 (GathPayTypeNo, GathPayTypeCode, GathPayTypeName, ParentNo, NoPath, ListSn) VALUES "
                          "('K1', 'K1', '其他应收', NULL, '/K1/', 1), ('K2', 'K2', '押金', 'K1', '/K1/K2/', 2)"));
    direct(QStringLiteral("UPDATE TCB001 SET GathPayTypeNo = '3', OtherGathPayClsNo = 'K2' WHERE GathBN = 'R3'"));
    // Kinds 1 and 3 are removed before they are inserted, so the rows are the same whatever was
    // seeded and no key is there twice.
    direct(QStringLiteral("DELETE FROM TAS025 WHERE GathPayKindNo IN ('1', '3')"));
    direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, CAMark, ListSn) VALUES ('1', 'WL', '往来', 1, 1), "
                          "('3', 'QT', '其它应收应付', 1, 3)"));
    // A fund type below another; R3 has none.
    direct(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName, StopUseState, ParentNo, NoPath) VALUES "
                          "('T0', 'T0', '经营收款', 1, NULL, '/T0/'), ('T1', 'T1', '销售收款', 1, 'T0', '/T0/T1/'), ('T2', 'T2', '其他收款', 1, NULL, '/T2/')"));
    // R1 gets T1, which lies below T0, and R2 gets T2, which lies below nothing. R3 and R4 stay
    // without a fund type.
    direct(QStringLiteral("UPDATE TCB001 SET MoneyGathPayTypeNo = CASE GathBN WHEN 'R1' THEN 'T1' WHEN 'R2' THEN 'T2' ELSE NULL END"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    const auto edit = [&](const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    const auto combo = [&](const char* name) { return form->findChild<TvqLookUpComboBox2*>(QString::fromLatin1(name)); };
    const auto choice = [&](const char* name) { return form->findChild<QComboBox*>(QString::fromLatin1(name)); };
    // Puts each condition that the cases touch back to empty. A case that uses a further field
    // needs that field added here, or it would narrow the cases after it.
    const auto clear = [&] {
        for (const char* e : {"wwDBEdit1", "QSquareSum", "QSquareSum2", "QMemo"}) edit(e)->clear();
        combo("QAccountNo")->SetValue(QString());
        for (const char* c : {"RadioGroup2", "QSquareManTypeNo"}) choice(c)->setCurrentIndex(0);
        for (const char* d : {"RecDtFrom", "RecDtTo"}) form->findChild<TDateEdit*>(QString::fromLatin1(d))->clearDate();
        for (const char* t : {"QOperationDeptNo", "ReportGathPayTypeNo", "MoneyTypeNo"}) form->findChild<TvqLookUpTreeView*>(QString::fromLatin1(t))->ClearChecks();
    };
    const auto listed = [&] {
        // The panel is turned into a condition and queried by hand, so only the condition is
        // tested and not the buttons around it.
        form->Query(form->GetDefaultCondition());
        QStringList out;
        for (int r = 0; r < form->datasetResult.RecordCount(); ++r)
            out << form->datasetResult.ValueAt(r, form->datasetResult.FieldByName(QStringLiteral("GathBN")).Index()).toString();
        out.sort();
        return out.join(u',');
    };
    // A bill number overrides the other conditions, even the one on the current-account kinds, so
    // R4 appears. "-2" asks for receipts without an account and "-1" for those without a fund
    // type, alone or beside a real one. "5_%" has to find nothing: read as a pattern it would
    // match the "50%" in the memo of R1. "F3" is a kind and "K2" a class in the same tree.
    const struct {
        const char* what;
        std::function<void()> set;
        const char* receipts;
    } cases[] = {
        {"nothing: the current-account kinds only", [] {}, "R1,R2,R3"},
        {"a bill number alone", [&] { edit("wwDBEdit1")->setText(QStringLiteral("R")); }, "R1,R2,R3,R4"},
        {"confirmed", [&] { choice("RadioGroup2")->setCurrentIndex(1); }, "R3"},
        {"unconfirmed", [&] { choice("RadioGroup2")->setCurrentIndex(2); }, "R1,R2"},
        {"an employee pays", [&] { choice("QSquareManTypeNo")->setCurrentIndex(2); }, "R3"},
        {"from 200", [&] { edit("QSquareSum")->setText(QStringLiteral("200")); }, "R1,R3"},
        {"up to 200", [&] { edit("QSquareSum2")->setText(QStringLiteral("200")); }, "R2"},
        {"no account", [&] { combo("QAccountNo")->SetValue(QStringLiteral("-2")); }, "R2,R3"},
        {"account A1", [&] { combo("QAccountNo")->SetValue(QStringLiteral("A1")); }, "R1"},
        {"a memo with a quote", [&] { edit("QMemo")->setText(QStringLiteral("O'Brien")); }, "R1"},
        {"a literal per cent", [&] { edit("QMemo")->setText(QStringLiteral("50%")); }, "R1"},
        {"a literal underscore", [&] { edit("QMemo")->setText(QStringLiteral("5_%")); }, ""},
        {"a department and the departments below it",
         [&] { form->findChild<TvqLookUpTreeView*>(QStringLiteral("QOperationDeptNo"))->SetCheckedIDs(QStringLiteral("D0")); }, "R1"},
        {"a current-account kind", [&] { form->findChild<TvqLookUpTreeView*>(QStringLiteral("ReportGathPayTypeNo"))->SetCheckedIDs(QStringLiteral("F3")); },
         "R3"},
        {"a current-account class", [&] { form->findChild<TvqLookUpTreeView*>(QStringLiteral("ReportGathPayTypeNo"))->SetCheckedIDs(QStringLiteral("K2")); },
         "R3"},
        {"a fund type and the types below it", [&] { form->findChild<TvqLookUpTreeView*>(QStringLiteral("MoneyTypeNo"))->SetCheckedIDs(QStringLiteral("T0")); },
         "R1"},
        {"unassigned fund type", [&] { form->findChild<TvqLookUpTreeView*>(QStringLiteral("MoneyTypeNo"))->SetCheckedIDs(QStringLiteral("-1")); }, "R3"},
        {"a fund type or none", [&] { form->findChild<TvqLookUpTreeView*>(QStringLiteral("MoneyTypeNo"))->SetCheckedIDs(QStringLiteral("T2,-1")); },
         "R2,R3"},
        {"the whole last day",
         [&] {
             // Both ends are the same day, so R1 is found only if the range runs to the end of
             // that day and takes in 15:30.
             form->findChild<TDateEdit*>(QStringLiteral("RecDtFrom"))->setDate(QDate(2026, 12, 20));
             form->findChild<TDateEdit*>(QStringLiteral("RecDtTo"))->setDate(QDate(2026, 12, 20));
         },
         "R1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        c.set();
        EXPECT_EQ(listed(), QString::fromLatin1(c.receipts));
    }
}

// Above the list: the receiving company and account, the confirmation and the making days. An unconfirmed list
// takes the days only with "按日期".
TEST_P(CashReceiptsTest, TheQueryBarListsTheReceiptsOfItsCompanyAccountConfirmationAndDays)
{
    // The days are counted back from the business clock, which the bar takes its own default days
    // from; fixed dates would fall out of its range as time goes on.
    const QDate today = BusinessClock::currentDate();
    const auto day = [&](int back) { return today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd")); };
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark) VALUES ('A1', 'A1', '现金', 'C9', 0)"));
    stored("R3", "", "", "300");
    stored("R4", "", "", "50");
    // R1 and R3 were made within the last month, R2 and R4 60 and 90 days ago. R3 and R4 are
    // confirmed, and only R1 has an account. Any mix of day, confirmation and account in the cases
    // therefore gives its own list.
    direct(QStringLiteral("UPDATE TCB001 SET AccountNo = 'A1', RecDt = '%1' WHERE GathBN = 'R1'").arg(day(3)));
    direct(QStringLiteral("UPDATE TCB001 SET RecDt = '%1' WHERE GathBN = 'R2'").arg(day(60)));
    direct(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = 'END', RecDt = '%1' WHERE GathBN = 'R3'").arg(day(2)));
    direct(QStringLiteral("UPDATE TCB001 SET BlProcStateNo = 'END', RecDt = '%1' WHERE GathBN = 'R4'").arg(day(90)));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('CX', 'ZX8', '另一公司', 1)"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    QWidget* bar = form->QueryBar();
    ASSERT_NE(bar, nullptr);
    auto* company = bar->findChild<TvqLookUpComboBox2*>(QStringLiteral("FComNo1"));
    auto* account = bar->findChild<TvqLookUpComboBox2*>(QStringLiteral("FAccountNo"));
    auto* state = bar->findChild<QComboBox*>(QStringLiteral("RadioGroup1"));
    auto* from = bar->findChild<TDateEdit*>(QStringLiteral("wwDBDateTimePicker1"));
    auto* to = bar->findChild<TDateEdit*>(QStringLiteral("wwDBDateTimePicker4"));
    auto* noDate = bar->findChild<QRadioButton*>(QStringLiteral("NotCheckDT"));
    auto* byDate = bar->findChild<QRadioButton*>(QStringLiteral("CheckDT"));
    ASSERT_TRUE(company && account && state && from && to && noDate && byDate);
    // Only reads what the list holds and starts no query, because a change in the bar has to
    // refresh the list by itself.
    const auto listed = [&] {
        QStringList out;
        for (int r = 0; r < form->datasetResult.RecordCount(); ++r)
            out << form->datasetResult.ValueAt(r, form->datasetResult.FieldByName(QStringLiteral("GathBN")).Index()).toString();
        out.sort();
        return out.join(u',');
    };
    // The first show lists the unconfirmed receipts of every day; the count is the form's label.
    EXPECT_EQ(listed(), QStringLiteral("R1,R2"));
    EXPECT_EQ(state->currentText(), QStringLiteral("未确认"));
    // The start day is already a month back although it is not used yet. It is disabled because an
    // unconfirmed list does not go by days at first.
    EXPECT_EQ(from->date(), today.addMonths(-1));
    EXPECT_FALSE(from->isEnabled());
    EXPECT_TRUE(form->LabCount()->text().contains(u'2')) << form->LabCount()->text().toStdString();

    // Each case starts from the unconfirmed list without days. Going over to confirmed or all
    // brings the days in although "NotCheckDT" was chosen, which is why R4, 90 days old, is
    // missing until the start is moved 100 days back. The date boxes take effect at
    // editingFinished, so that signal is sent after setDate.
    const struct {
        const char* what;
        std::function<void()> set;
        const char* receipts;
    } cases[] = {
        {"unconfirmed, by day", [&] { byDate->setChecked(true); }, "R1"},
        {"confirmed, this month", [&] { state->setCurrentIndex(1); }, "R3"},
        {"all, this month", [&] { state->setCurrentIndex(0); }, "R1,R3"},
        {"all, without an account", [&] { state->setCurrentIndex(0), account->SetValue(QStringLiteral("-2")); }, "R3"},
        {"all, of account A1", [&] { state->setCurrentIndex(0), account->SetValue(QStringLiteral("A1")); }, "R1"},
        {"all of another company", [&] { state->setCurrentIndex(0), company->SetValue(QStringLiteral("CX")); }, ""},
        {"all, the last quarter", [&] { state->setCurrentIndex(0), from->setDate(today.addDays(-100)), Q_EMIT from->editingFinished(); }, "R1,R2,R3,R4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the company and account boxes "-1" stands for any, while "-2" in the account box asks
        // for receipts without one.
        company->SetValue(QStringLiteral("-1"));
        account->SetValue(QStringLiteral("-1"));
        from->setDate(today.addMonths(-1));
        state->setCurrentIndex(2);
        noDate->setChecked(true);
        c.set();
        EXPECT_EQ(listed(), QString::fromLatin1(c.receipts));
    }

    // An unchanged bar reads once; "刷新" always reads; an end before the start reads nothing.
    int reads = 0;
    // Each reading of the list opens the data set once, so counting AfterOpen counts the readings.
    auto counted = form->datasetResult.AfterOpen.connect([&](TDataSet&) { ++reads; });
    form->RefreshList();
    form->RefreshList();
    // The bar has not changed since the last case was listed, so neither call needs to read. The
    // refresh action does not ask for a change and reads once.
    EXPECT_EQ(reads, 0);
    form->Action(QStringLiteral("ActRefresh"))->Execute();
    EXPECT_EQ(reads, 1);
    boxes.requests.clear();
    // The start is still 100 days back from the last case, so an end 200 days back lies before it.
    // The message has to come instead of a reading, which leaves the count at 1.
    to->setDate(today.addDays(-200));
    Q_EMIT to->editingFinished();
    EXPECT_EQ(reads, 1);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().caption.endsWith(QStringLiteral("(7084)"))) << boxes.requests.last().caption.toStdString();
}

// The query panel opens on the bar's values and gives its own back on "确定"; a number found there moves the bar to
// its receipt.
TEST_P(CashReceiptsTest, TheBarAndTheQueryPanelTakeEachOthersValues)
{
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark) VALUES ('A1', 'A1', '现金', 'C9', 0)"));
    // R1 becomes a confirmed receipt of today with an account, so the values given in the panel
    // find it and R2 fits neither of them.
    direct(QStringLiteral("UPDATE TCB001 SET AccountNo = 'A1', BlProcStateNo = 'END', RecDt = '%1' WHERE GathBN = 'R1'")
               .arg(BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    auto form = make<TTCB001_CashForm>(1000, 700);
    QWidget* bar = form->QueryBar();
    auto* barAccount = bar->findChild<TvqLookUpComboBox2*>(QStringLiteral("FAccountNo"));
    auto* barState = bar->findChild<QComboBox*>(QStringLiteral("RadioGroup1"));
    auto* barCompany = bar->findChild<TvqLookUpComboBox2*>(QStringLiteral("FComNo1"));
    barCompany->SetValue(QStringLiteral("C9"));
    barState->setCurrentIndex(0);
    const auto panel = [&](const char* name) { return form->panCondition()->findChild<QWidget*>(QString::fromLatin1(name)); };
    int asked = 0;
    std::function<void()> answer;
    // Called in place of the modal query dialog. It counts the call, lets the current answer fill
    // the panel, and confirms through actPost, as the user would with "确定".
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        ++asked;
        answer();
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    const auto query = [&] {
        const int before = asked;
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // The dialog may run after QueryExecute has returned, so the test waits for two things:
        // that it was asked once more, and that the form has left QueryInput. Reading the bar
        // earlier could show its old values.
        return QTest::qWaitFor([&] { return asked == before + 1 && form->GetFormState() != FormStates::QueryInput; }, 30000);
    };
    answer = [&] {
        // These checks run while the panel is open and before anything in it is changed, so they
        // see what the bar handed over.
        EXPECT_EQ(qobject_cast<TvqLookUpComboBox2*>(panel("QComNo"))->Value(), QStringLiteral("C9"));
        EXPECT_EQ(qobject_cast<QComboBox*>(panel("RadioGroup2"))->currentIndex(), 0);
        EXPECT_EQ(qobject_cast<TDateEdit*>(panel("RecDtFrom"))->date(), BusinessClock::currentDate().addMonths(-1)) << "the bar's days";
        // Back into the bar: the account and "已确认".
        qobject_cast<TvqLookUpComboBox2*>(panel("QAccountNo"))->SetValue(QStringLiteral("A1"));
        qobject_cast<QComboBox*>(panel("RadioGroup2"))->setCurrentIndex(1);
    };
    ASSERT_TRUE(query());
    EXPECT_EQ(barAccount->Value(), QStringLiteral("A1"));
    EXPECT_EQ(barState->currentIndex(), 1);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);

    answer = [&] { qobject_cast<QLineEdit*>(panel("wwDBEdit1"))->setText(QStringLiteral("R2")); };
    ASSERT_TRUE(query());
    // Nothing but the number was given; the bar took the rest from the receipt found. With the old
    // values, account A1 and confirmed, R2 would not fit its own bar.
    EXPECT_EQ(barAccount->Value(), QStringLiteral("-2")) << "R2 has no account";
    EXPECT_EQ(barState->currentText(), QStringLiteral("未确认"));
    // The number is used once and then cleared, or it would go on overriding the conditions of the
    // next query.
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel("wwDBEdit1"))->text(), QString());
}

// What the stand-in outside driver does; the test sets it.
struct OutsideDriver {
    // Called with the list of numbers to fill, so an import can add receipts to the tables and
    // report which ones it made.
    std::function<void(QStringList&)> import;
    QStringList deleted;
};
// The methods below are registered once and outlive the test, so they reach the driver of the
// running test through this pointer. It is null outside that test, and the methods that use it ask
// for that first.
OutsideDriver* outsideDriver = nullptr;

TEST_P(CashReceiptsTest, ReceiptsFromOutsideJoinTheListAndAMappedOneGoesThroughTheDriver)
{
    // A static initialiser runs once in the process. The test itself runs once for each backend,
    // and this keeps it from registering the methods again.
    static const bool registered = [] {
        TVQMethodRegist::RegisterMethod<outside::ImportOutsideBills>(outside::ImportOutsideBillsName,
                                                                     [](TRule&, const QString& kind, QStringList& nos, QStringList&) {
                                                                         if (outsideDriver && kind == u"TCB001_1") outsideDriver->import(nos);
                                                                     });
        TVQMethodRegist::RegisterMethod<outside::ResyncOutsideBills>(outside::ResyncOutsideBillsName,
                                                                     [](TRule&, const QString&, const QString&, QStringList&) {});
        TVQMethodRegist::RegisterMethod<outside::DeleteOutsideBills>(outside::DeleteOutsideBillsName,
                                                                     [](TRule&, const QString&, const QStringList& nos) {
                                                                         // The numbers are only noted, and an empty text is
                                                                         // returned, which stands for success. The receipt
                                                                         // stays in the table, which shows later that the
                                                                         // form handed the delete over and did not do it
                                                                         // itself.
                                                                         if (outsideDriver) outsideDriver->deleted << nos;
                                                                         return QString();
                                                                     });
        return true;
    }();
    (void)registered;
    OutsideDriver driver;
    // The driver is in place before the form is made, so whatever the form asks of the outside
    // methods finds it.
    outsideDriver = &driver;
    driver.import = [&](QStringList& nos) {
        stored("RW1", "", "", "80");
        // This row ties the outside number W1 to our RW1. It is what makes RW1 a mapped receipt,
        // open to synchronising and to a delete through the driver; R1 and R2 have no such row.
        direct(QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, DataOriginNo) VALUES ('TCB001_1', 'W1', 'RW1', '1')"));
        nos << QStringLiteral("RW1");
    };
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_NE(form->OutsideBills(), nullptr);
    EXPECT_TRUE(form->OutsideBills()->ImportAction()->isVisible());
    EXPECT_FALSE(form->OutsideBills()->ResyncAction()->isEnabled()) << "R2 is typed here";
    ASSERT_TRUE(form->OutsideBills()->ImportForNew());
    // The list was read before the import, so the form has to read it again: R1, R2 and now RW1,
    // with the cursor on the new one.
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("GathBN")).AsString(), QStringLiteral("RW1"));
    // Whether a receipt can be synchronised depends on the current row, so the actions are brought
    // up to date now that the cursor is on RW1.
    form->OutsideBills()->Refresh();
    EXPECT_TRUE(form->OutsideBills()->ResyncAction()->isEnabled());
    // The delete asks first, and IDOK is the answer given to that question.
    deleteRow(*form, "GathBN", "RW1", {IDOK});
    EXPECT_EQ(driver.deleted, QStringList{QStringLiteral("RW1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE GathBN = 'RW1'")), 1) << "the stand-in deletes nothing";
    EXPECT_EQ(deleteRow(*form, "GathBN", "R1"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB001 WHERE GathBN = 'R1'")), 0) << "our own receipt is the form's to delete";
    // The driver is a local of this test, so the pointer is cleared before it goes out of scope;
    // the registered methods stay and would otherwise reach into a dead object.
    outsideDriver = nullptr;
}

} // namespace

// Runs the suite on each of the two backends. Googletest joins tests and instantiations when the
// program starts, so the TEST_P that follows is included as well.
ORVIA_BOTH_BACKENDS(CashReceiptsTest);

// The save's checks set the receipt's settled bills; an edit saved without a
// change typed still saves.
TEST_P(CashReceiptsTest, AnEditSavedWithoutAChangeTypedSaves)
{
    // The receipt gets days, maker and a memo before it is opened, since the row inserted by the
    // fixture has none of them.
    direct(QStringLiteral("UPDATE TCB001 SET SquareDt = '2026-12-01', RecManNo = 'E9', RecDt = '2026-12-01', Memo = '原备注' WHERE GathBN = 'R1'"));
    auto form = make<TTCB001_CashForm>(1000, 700);
    form->Query(QStringLiteral("GathBN = 'R1'"));
    ASSERT_TRUE(editRow(*form, "GathBN", "R1"));
    // Nothing is typed between the opening and the save. The save has to go through and leave the
    // form in Browse, with memo and amount as they were.
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_EQ(text(QStringLiteral("SELECT Memo || '/' || CAST(ExteriorMoneySum AS INTEGER) FROM TCB001 WHERE GathBN = 'R1'")),
              QStringLiteral("原备注/400"));
}
