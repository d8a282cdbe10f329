// The sales invoice verification's writes on the data server: a verification
// made of a party's sales and invoices, extended, emptied and undone; its
// state by the balance to four decimals; sales by kind and number; refusals
// that leave nothing written. And the link of invoices to one bill or
// contract, with the page operations the procedures check.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/data/bills/BillSql.h"
#include "platform/ui/Screenshot.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/invoices/TTBB004DetailForm.h"
#include "modules/sales/invoices/TTBB006Frm.h"
#include "modules/sales/invoices/TTBB006InputRule.h"
#include "modules/sales/invoices/TTBB006_2NewDialog.h"
#include "framework/forms/TVQTogetherPage.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QFocusEvent>
#include <QTest>
#include "platform/core/Currency.h"

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Sets up a small set of bills for the parties T9 and T8 and lets the tests verify them against
// invoices in three ways: through the input rule, through the link and release procedures, and
// through the two windows. The datasets header and invoices stand in for what a user would enter;
// SetUp builds them and choose refills the invoices before a save. Results are read back from the
// tables as short strings, so one comparison covers many rows. Expected amounts rest on the bills
// of SetUp, so changing one there shifts the sums in several tests.
class InvoiceVerificationTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // The base class may have skipped or failed the test. Its return does not stop this
        // function, and without the check the inserts below would run on a fixture that is not
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests name verifications by fixed numbers: the first one made is 1001 and the next
        // 1002.
        numberAbove({"TBB006"});
        // Party T9 of company 01: two deliveries (800 after a rebate of 100), a return of 50, a service bill of 70,
        // a delivery not in force, and an opening entry numbered like the first delivery; party T8 one delivery.
        const struct {
            const char *kind, *no, *party, *state, *lines, *rebate;
        } bills[] = {{"TBC003", "D1", "T9", "REA", "500", nullptr},   {"TBC003", "D2", "T9", "REA", "400", "100"},
                     {"TBC003_2", "R1", "T9", "REA", "50", nullptr},  {"TBC003_4", "S1", "T9", "REA", "70", nullptr},
                     {"TBC003", "D3", "T9", "STA", "999", nullptr},   {"TBC003", "E1", "T8", "REA", "10", nullptr}};
        // The amounts count as D1 500, D2 400 - 100 = 300, R1 -50 and S1 70, with E1 10 for T8. D3
        // has the state STA instead of REA and must stay out of the lists.
        for (const auto& b : bills) {
            // The fixed business day matters: the last test filters on 1 March and expects these
            // bills inside the range.
            direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                                  "VALUES ('%1', '%2', '2026-03-01 00:00:00.000', '01', 'WLDW', '%3', '%4', 'Active')")
                       .arg(QString::fromLatin1(b.kind), QString::fromLatin1(b.no), QString::fromLatin1(b.party), QString::fromLatin1(b.state)));
            // A service bill keeps its lines in a table of its own; the other kinds share TBC004.
            const char* lineTable = QLatin1String(b.kind) == u"TBC003_4" ? "TBC027" : "TBC004";
            direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('%2', '%3', 1, 1, %4)")
                       .arg(QString::fromLatin1(lineTable), QString::fromLatin1(b.kind), QString::fromLatin1(b.no), QString::fromLatin1(b.lines)));
            // A null rebate means no rebate row at all, not a row with 0.
            if (b.rebate)
                direct(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('%1', '%2', 1, 1, %3)")
                           .arg(QString::fromLatin1(b.kind), QString::fromLatin1(b.no), QString::fromLatin1(b.rebate)));
        }
        // Numbered D1 like the first delivery on purpose. Code that matched sales by number
        // without the kind would mix up its 200 with the delivery's 500.
        direct(QStringLiteral("INSERT INTO TBB005 (StartNo, ComNo, SquareManTypeNo, CAUnitNo, BlNo, Sum) VALUES ('D1', '01', 'WLDW', 'T9', 'X', 200)"));
        // A book of company 02 with an unused invoice.
        direct(QStringLiteral("INSERT INTO TBB003 (InvBookNo, ComNo, StartNo, InvPages, InvTypeNo) VALUES ('B09', '02', 30000001, 1, '01')"));
        // Unused, but of another company, so a refusal of 30000001 can only be about the company.
        direct(QStringLiteral("INSERT INTO TBB004 (InvBookNo, RowNo, RowMark, InvNo, InvStateNo) VALUES ('B09', 1, 1, 30000001, 'WY')"));
        // The fields have to be defined before the dataset is created. The single posted row
        // carries the day and memo that a save writes to the verification.
        header.FieldDefs().Add(QStringLiteral("OperationDt"), ftDateTime);
        header.FieldDefs().Add(QStringLiteral("Memo"), ftWideString, 500);
        header.CreateDataSet();
        header.Append();
        header.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 5))));
        header.FieldByName(QStringLiteral("Memo")).SetValue(Variant(QStringLiteral("三月核销")));
        header.Post();
        invoices.FieldDefs().Add(QStringLiteral("InvNo"), ftInteger);
        invoices.FieldDefs().Add(QStringLiteral("MakeOutSum"), ftCurrency);
        invoices.FieldDefs().Add(QStringLiteral("MakeOutDt"), ftDateTime);
        invoices.CreateDataSet();
        // Refusal texts quote a field by its label, so the labels must match the Chinese names
        // expected in the messages.
        invoices.FieldByName(QStringLiteral("InvNo")).SetDisplayLabel(QStringLiteral("发票号码"));
        invoices.FieldByName(QStringLiteral("MakeOutSum")).SetDisplayLabel(QStringLiteral("开票金额"));
        invoices.FieldByName(QStringLiteral("MakeOutDt")).SetDisplayLabel(QStringLiteral("开票日期"));
    }
    // The chosen invoices: "number:amount" each, dated 4 March; an empty amount stays null.
    void choose(const std::vector<std::pair<int, const char*>>& rows)
    {
        // Deletes the first row until none is left, so every call replaces the former choice
        // instead of adding to it.
        while (!invoices.IsEmpty()) {
            invoices.First();
            invoices.Delete();
        }
        for (const auto& [no, amount] : rows) {
            invoices.Append();
            invoices.FieldByName(QStringLiteral("InvNo")).SetValue(Variant(no));
            // A null pointer leaves the amount null, while the text 0 stores a real zero. The two
            // are refused with different messages.
            if (amount) invoices.FieldByName(QStringLiteral("MakeOutSum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(amount))));
            invoices.FieldByName(QStringLiteral("MakeOutDt")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 4))));
            invoices.Post();
        }
    }
    // "kind/number:verification" of the sales of T9 and T8, in order.
    QString stamps()
    {
        // Reads the view of verifiable sales, so a bill that is not in force does not appear at
        // all. A sale without a verification shows a dash, as in TBC003/D2:-.
        QStringList out;
        for (auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, InvVerifyNo FROM VBB006_2 WHERE CAUnitNo IN ('T9', 'T8') "
                                                                    "ORDER BY BlKindNo, BlNo"));
             !rows->Eof(); rows->Next())
            out << QStringLiteral("%1/%2:%3").arg(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(),
                                                  rows->Fields(2).IsNull() ? QStringLiteral("-") : rows->Fields(2).AsString());
        return out.join(u' ');
    }
    // Gives state, verification and amount of one invoice, with a dash for null: YY:1001:800 when
    // used, WY:-:- when untouched. The number has to exist in the table.
    QString invoice(int no)
    {
        auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT InvStateNo, InvVerifyNo, MakeOutSum FROM TBB004 WHERE InvNo = :N"),
                                   {{QStringLiteral("N"), Variant(no)}});
        return QStringLiteral("%1:%2:%3").arg(row->Fields(0).AsString().trimmed(), row->Fields(1).IsNull() ? QStringLiteral("-") : row->Fields(1).AsString(),
                                              row->Fields(2).IsNull() ? QStringLiteral("-") : row->Fields(2).AsCurrency().toString());
    }
    // The first row's columns joined by "/".
    QString columns(const QString& sqlText)
    {
        // Reads without moving the cursor, so the query has to return at least one row.
        auto row = bills::openRows(dm->DBConn, sqlText);
        QStringList out;
        for (int i = 0; i < row->FieldCount(); ++i) out << row->Fields(i).AsString().trimmed();
        return out.join(u'/');
    }
    // 1 means that sales and invoices balance, 0 that they do not. It reads a single value through
    // count, so it does not count rows.
    int state(int64_t n) { return count(QStringLiteral("SELECT BlState FROM TBB006 WHERE InvVerifyNo = %1").arg(n)); }
    // The refusal of a save, empty when it went through.
    QString refusal(const std::function<void()>& work)
    {
        // Turns an exception into text that can be compared. The message is decoded as UTF-8
        // because the refusals are Chinese.
        try {
            work();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // The rows go over as one text: a line per invoice with number, amount and date separated by
    // commas. With registerUnknown at its default of 0, a number that no book holds is refused.
    void link(TADOConnection& connection, const char* owner, const char* bill, const QString& rows, int registerUnknown = 0)
    {
        bills::callProcedure(connection, QStringLiteral("LinkSalesInvoices;1"),
                             {{QStringLiteral("@OwnerTable"), Variant(QString::fromLatin1(owner))},
                              {QStringLiteral("@BlNo"), Variant(QString::fromLatin1(bill))},
                              {QStringLiteral("@Rows"), Variant(rows)},
                              {QStringLiteral("@RegisterUnknown"), Variant(registerUnknown)}});
    }
    // Takes one invoice off a bill; the owner is named by its table and not by its bill kind.
    void release(TADOConnection& connection, const char* owner, const char* bill, int invoice)
    {
        bills::callProcedure(connection, QStringLiteral("ReleaseSalesInvoice;1"),
                             {{QStringLiteral("@OwnerTable"), Variant(QString::fromLatin1(owner))},
                              {QStringLiteral("@BlNo"), Variant(QString::fromLatin1(bill))},
                              {QStringLiteral("@InvNo"), Variant(invoice)}});
    }
    // Empty when the bill has no verification. It filters by the bill number alone, so the number
    // has to be unique within the table.
    QString verificationOf(const char* table, const char* bill)
    {
        return text(QStringLiteral("SELECT InvVerifyNo FROM %1 WHERE BlNo = '%2'").arg(QString::fromLatin1(table), QString::fromLatin1(bill)));
    }
    // The two dataset arguments of SaveVerification: header has one row for the verification,
    // invoices one row per chosen invoice.
    TDataSet header, invoices;
};

// Takes one verification through its whole life. A save hands over the complete set of sales and
// invoices, so whatever is left out is released, and a set left empty deletes the verification.
TEST_P(InvoiceVerificationTest, AVerificationIsMadeExtendedWeighedToFourDecimalsAndEmptiedAway)
{
    TTBB006InputRule rule(dm->DBConn);
    // New: the two deliveries (500 and 400 less its rebate of 100) against one invoice of 800.
    choose({{10000001, "800"}});
    // The verification "0" asks for a new one. The last member of each sale is the verification it
    // was listed under, 0 for none, which lets the server notice a change made meanwhile.
    const int64_t n = rule.SaveVerification({QStringLiteral("0")}, {{"TBC003", "D1", 0}, {"TBC003", "D2", 0}}, invoices, header);
    EXPECT_EQ(n, 1001);
    // Sales of 500 + 300 against an invoice of 800 balance, so the state is 1.
    EXPECT_EQ(state(n), 1);
    EXPECT_EQ(invoice(10000001), QStringLiteral("YY:1001:800"));
    EXPECT_EQ(stamps(), QStringLiteral("TBB005/D1:- TBC003/D1:1001 TBC003/D2:1001 TBC003/E1:- TBC003_2/R1:- TBC003_4/S1:-"))
        << "the delivery and the opening entry of one number stay apart; a bill not in force is not listed";
    // The delivery list shows each bill's invoice state from its verification: 0 invoiced, 1 partly, 2 not.
    const auto invoiceStates = [&] {
        // Kept as a lambda because the states are compared twice, once when both deliveries are
        // covered and again after D2 has left.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlNo, ReceiveTicktStateNo, ReceiveTicktStateName FROM VBC003 "
                                                               "WHERE BlNo IN ('D1', 'D2', 'E1') AND BlKindNo = 'TBC003' ORDER BY BlNo"));
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringList{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString(), rows->Fields(2).AsString()}.join(u'/');
        return out.join(u' ');
    };
    EXPECT_EQ(invoiceStates(), QStringLiteral("D1/0/已开票 D2/0/已开票 E1/2/未开票"));
    EXPECT_EQ(columns(QStringLiteral("SELECT ComNo, SquareManTypeNo, CAUnitNo, Memo FROM TBB006 WHERE InvVerifyNo = 1001")),
              QStringLiteral("01/WLDW/T9/三月核销"));
    // The recorder is not part of header; it comes from the login.
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TBB006 WHERE InvVerifyNo = 1001")), dm->LoginInfo.HandlerNo.trimmed());
    EXPECT_EQ(scalar(QStringLiteral("SELECT OperationDt FROM TBB006 WHERE InvVerifyNo = 1001")).toDateTime().toQDateTime(Qt::UTC).date(),
              QDate(2026, 3, 5));

    // Extended ("0" and 1001): the return (−50) and the opening entry (200) join; 950 to cover.
    const struct {
        const char* second;
        int finished;
    } weighings[] = {{"149.9999", 0}, {"150", 1}, {"150.0001", 0}};
    // The sales come to 500 + 300 - 50 + 200 = 950. The first invoice covers 800, so the second
    // must bring exactly 150: 149.9999 is too little and 150.0001 too much, and neither counts as
    // finished.
    for (const auto& w : weighings) {
        choose({{10000001, "800"}, {10000002, w.second}});
        // On the first pass the return and the opening entry are still unverified and are sent
        // with 0. From then on they belong to 1001 and must say so, or the save would be refused
        // as changed by someone else.
        const bool first = QLatin1String(w.second) == u"149.9999";
        // "0" together with one number extends that verification instead of making another, as the
        // count after the loop shows.
        EXPECT_EQ(rule.SaveVerification({QStringLiteral("0"), QStringLiteral("1001")},
                                        {{"TBC003", "D1", 1001}, {"TBC003", "D2", 1001}, {"TBC003_2", "R1", first ? 0 : 1001}, {"TBB005", "D1", first ? 0 : 1001}},
                                        invoices, header),
                  1001);
        EXPECT_EQ(state(1001), w.finished) << w.second;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = 1001")), 1);
    // Left out now: the second invoice is unused again, D2 leaves the verification.
    choose({{10000001, "750"}});
    // "0" is not ticked this time, so just the sales already in 1001 are sent, without D2.
    rule.SaveVerification({QStringLiteral("1001")}, {{"TBC003", "D1", 1001}, {"TBC003_2", "R1", 1001}, {"TBB005", "D1", 1001}}, invoices, header);
    EXPECT_EQ(invoice(10000002), QStringLiteral("WY:-:-"));
    EXPECT_EQ(invoice(10000001), QStringLiteral("YY:1001:750"));
    // 500 - 50 + 200 = 650, which the 750 invoiced exceeds.
    EXPECT_EQ(state(1001), 0) << "650 of sales against 750";
    EXPECT_EQ(invoiceStates(), QStringLiteral("D1/1/未开完 D2/2/未开票 E1/2/未开票"));
    EXPECT_EQ(stamps(), QStringLiteral("TBB005/D1:1001 TBC003/D1:1001 TBC003/D2:- TBC003/E1:- TBC003_2/R1:1001 TBC003_4/S1:-"));

    // Emptied: no sales and no invoices left, the verification goes.
    choose({});
    // With neither sales nor invoices there is nothing left to hold, so the row itself is deleted
    // and its sales and invoices are free.
    rule.SaveVerification({QStringLiteral("1001")}, {}, invoices, header);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = 1001")), 0);
    EXPECT_EQ(invoice(10000001), QStringLiteral("WY:-:-"));
    EXPECT_EQ(stamps(), QStringLiteral("TBB005/D1:- TBC003/D1:- TBC003/D2:- TBC003/E1:- TBC003_2/R1:- TBC003_4/S1:-"));

    // A delivery and its whole return with no invoice balance out: finished.
    choose({});
    // Raises the return to the full 500 of D1, so the sales add up to 0 and match the empty list
    // of invoices.
    direct(QStringLiteral("UPDATE TBC004 SET TxSum = 500 WHERE BlNo = 'R1'"));
    const int64_t m = rule.SaveVerification({QStringLiteral("0")}, {{"TBC003", "D1", 0}, {"TBC003_2", "R1", 0}}, invoices, header);
    EXPECT_EQ(state(m), 1);
    // Undone: skipped "0", then once more changes nothing.
    rule.UndoVerifications({QStringLiteral("0"), QString::number(m)});
    rule.UndoVerifications({QString::number(m)});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = %1").arg(m)), 0);
    EXPECT_EQ(stamps(), QStringLiteral("TBB005/D1:- TBC003/D1:- TBC003/D2:- TBC003/E1:- TBC003_2/R1:- TBC003_4/S1:-"));
}

// Each case breaks a single rule and is checked twice: by its message, and by comparing the state
// of sales and invoices with the state before.
TEST_P(InvoiceVerificationTest, ARefusedSaveWritesNothingAndNamesWhatIsWrong)
{
    TTBB006InputRule rule(dm->DBConn);
    choose({{10000001, "500"}});
    // Verification 1001 holds D1 and invoice 10000001. The cases about a used invoice and about a
    // changed sale depend on it.
    const int64_t n = rule.SaveVerification({QStringLiteral("0")}, {{"TBC003", "D1", 0}}, invoices, header);
    // One string for the sales and the three invoices that the cases touch, so a partly written
    // save shows up in one comparison.
    const QString before = stamps() + u'|' + invoice(10000001) + u'|' + invoice(10000002) + u'|' + invoice(30000001);
    // A case lists the ticked verifications, the sales with the verification they were listed
    // under, the invoices, and a piece of the expected message. One number beside "0" is an
    // extension; two numbers are refused.
    const struct {
        QStringList verifications;
        std::vector<TVerifiedSale> sales;
        std::vector<std::pair<int, const char*>> rows;
        const char* refusal;
    } cases[] = {
        {{}, {{"TBC003", "D2", 0}}, {}, "至少勾选一条主表记录"},
        {{"0"}, {}, {}, "在新增核销记录时,至少勾选一条细表记录"},
        {{"0", "1001", "7"}, {{"TBC003", "D2", 0}}, {}, "一次只能核销一个核销号的单据"},
        // Listed unverified, verified meanwhile; and the other way round.
        {{"0"}, {{"TBC003", "D1", 0}}, {}, "单据“D1”的核销已被他人改动"},
        {{"0"}, {{"TBC003", "D2", 1001}}, {}, "单据“D2”的核销已被他人改动"},
        {{"0"}, {{"TBC003", "D2", 0}, {"TBC003", "E1", 0}}, {}, "一个核销只能有一个公司和一个结算人的单据"},
        {{"0"}, {{"TBC003", "D3", 0}}, {}, "单据“D3”不能核销"},
        {{"0"}, {{"TBC046_3", "D2", 0}}, {}, "单据种类“TBC046_3”的单据不能核销"},
        // The invoices: another company's, void, used by another verification, unknown, zero, twice; the first row
        // of each is taken before the second fails, and goes back with the rest.
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, "100"}, {30000001, "100"}}, "您输入的发票号“30000001”不属于对应的公司"},
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, "100"}, {10000005, "100"}}, "你输入的发票“10000005”已作废"},
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, "100"}, {10000001, "100"}}, "你输入的发票“10000001”已使用"},
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, "100"}, {99999999, "100"}}, "未能查找到输入的发票号“99999999”"},
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, "0"}}, "发票金额不能为零"},
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, nullptr}}, "属性“开票金额”，不能为空"},
        {{"0"}, {{"TBC003", "D2", 0}}, {{10000002, "1"}, {10000002, "2"}}, "发票号重复"},
    };
    for (const auto& c : cases) {
        choose(c.rows);
        // The message is searched and not compared whole, since a refusal by the server comes with
        // the write error text in front.
        const QString message = refusal([&] { rule.SaveVerification(c.verifications, c.sales, invoices, header); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << c.refusal << " / " << message.toStdString();
        // Compared with the same starting state after every case, so a leftover cannot hide behind
        // the next one.
        EXPECT_EQ(stamps() + u'|' + invoice(10000001) + u'|' + invoice(10000002) + u'|' + invoice(30000001), before) << c.refusal;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE CAUnitNo = 'T9'")), 1) << "only verification " << n;
    // The server's refusal reaches the window under the write error.
    EXPECT_TRUE(refusal([&] { rule.SaveVerification({QStringLiteral("0")}, {{"TBC003", "D1", 0}}, invoices, header); })
                    .startsWith(TTBB006InputRule::WriteErrorText()));

    // The choice window's row check, by the fields' labels.
    choose({{10000002, "0"}});
    // This check runs on the dataset alone, so the text is compared whole, without the write error
    // prefix.
    EXPECT_EQ(refusal([&] { TTBB006InputRule::CheckInvoiceRows(invoices); }), QStringLiteral("发票金额不能为零！"));
    choose({{10000002, "10"}});
    // choose fills in a date for every row, so the date has to be cleared afterwards to reach this
    // message.
    invoices.Edit();
    invoices.FieldByName(QStringLiteral("MakeOutDt")).Clear();
    invoices.Post();
    EXPECT_EQ(refusal([&] { TTBB006InputRule::CheckInvoiceRows(invoices); }), QStringLiteral("属性“开票日期”，不能为空。"));
    // An empty choice passes, as sales may be verified without an invoice.
    choose({});
    EXPECT_EQ(refusal([&] { TTBB006InputRule::CheckInvoiceRows(invoices); }), QString());

    // The demo operator holds neither "核销" nor "取消核销" on the verification.
    auto op = connect(Path::Remote);
    ASSERT_EQ(logIn(*op, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    // The rule works through the connection it is given, so this one acts with the operator's
    // rights.
    TTBB006InputRule his(*op);
    // No invoices are chosen, so the refusal cannot come from an invoice check.
    choose({});
    EXPECT_FALSE(refusal([&] { his.SaveVerification({QStringLiteral("0")}, {{"TBC003", "D2", 0}}, invoices, header); }).isEmpty());
    const QString undo = refusal([&] { his.UndoVerifications({QString::number(n)}); });
    EXPECT_TRUE(undo.startsWith(TTBB006InputRule::WriteErrorText())) << "an undo failure is shown: " << undo.toStdString();
    // The refused undo must leave the verification in place.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = %1").arg(n)), 1);
}

// Here invoices are tied to one bill directly, and the verification is made, reused and deleted
// behind the scenes. Each link or release compares the bill's amount with its invoices again.
TEST_P(InvoiceVerificationTest, InvoicesLinkedToABillOrContractWeighItsVerificationAndTheLastOneTakesItAway)
{
    // 500 + 300 against D2's 300, 1000 (D1 with 700 more), 700: finished only when equal.
    direct(QStringLiteral("UPDATE TBC004 SET TxSum = 900 WHERE BlNo = 'D2'"));
    link(dm->DBConn, "TBC003", "D2", QStringLiteral("10000001,500,2026-03-04\n10000002,300,2026-03-04"));
    // The caller gets no number back from the link, so it is read from the bill.
    const QString n = verificationOf("TBC003", "D2");
    ASSERT_FALSE(n.isEmpty());
    EXPECT_EQ(invoice(10000001), QStringLiteral("YY:%1:500").arg(n));
    EXPECT_EQ(state(n.toLongLong()), 1) << "900 less 100 of rebate: 800";
    EXPECT_EQ(columns(QStringLiteral("SELECT SquareManTypeNo, CAUnitNo FROM TBB006 WHERE InvVerifyNo = %1").arg(n)), QStringLiteral("WLDW/T9"));
    for (const auto& [lines, finished] : {std::pair{"1100", 0}, {"600", 0}, {"900", 1}}) {
        // Changing the line directly does not weigh the verification. Linking 10000003 and
        // releasing it again does, and leaves 500 + 300 = 800 invoiced: 1100 - 100 is too much,
        // 600 - 100 too little, 900 - 100 equal.
        direct(QStringLiteral("UPDATE TBC004 SET TxSum = %1 WHERE BlNo = 'D2'").arg(QString::fromLatin1(lines)));
        // Linked again: the bill's verification is reused and weighed anew.
        link(dm->DBConn, "TBC003", "D2", QStringLiteral("10000003,100,2026-03-04"));
        release(dm->DBConn, "TBC003", "D2", 10000003);
        // Two invoices remain after the release, so the verification survives and keeps its
        // number.
        EXPECT_EQ(verificationOf("TBC003", "D2"), n);
        EXPECT_EQ(state(n.toLongLong()), finished) << lines;
    }

    // A typed number that no book holds: refused, or registered in book "-1" when the books are not in use.
    EXPECT_THROW(link(dm->DBConn, "TBC003", "D1", QStringLiteral("40000001,10,2026-03-04")), std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB004 WHERE InvNo = 40000001")), 0);
    link(dm->DBConn, "TBC003", "D1", QStringLiteral("40000001,10,2026-03-04"), 1);
    // A number registered this way lands in book "-1" and is used at once, as it was entered to be
    // linked.
    EXPECT_EQ(text(QStringLiteral("SELECT InvBookNo FROM TBB004 WHERE InvNo = 40000001")), QStringLiteral("-1"));
    EXPECT_EQ(text(QStringLiteral("SELECT InvStateNo FROM TBB004 WHERE InvNo = 40000001")), QStringLiteral("YY"));
    // Book "-1" serves every company; another company's book does not, nor an invoice another bill holds.
    const struct {
        const char* rows;
        const char* refusal;
    } refusals[] = {{"30000001,10,2026-03-04", "不属于对应的公司"},
                    {"10000001,10,2026-03-04", "已使用"},
                    {"10000003,0,2026-03-04", "发票金额不能为零"},
                    {"10000003,10,2026-03-04\n10000003,5,2026-03-04", "发票号重复"},
                    {"", "发票号不能为空"}};
    for (const auto& r : refusals)
        EXPECT_TRUE(refusal([&] { link(dm->DBConn, "TBC003", "E1", QString::fromLatin1(r.rows)); }).contains(QString::fromUtf8(r.refusal))) << r.refusal;
    EXPECT_TRUE(verificationOf("TBC003", "E1").isEmpty()) << "a refused link makes no verification";
    // Frees the invoice and moves book "-1" to company 02. The bill E1 of company 01 may still
    // take it, unlike 30000001 from the ordinary book of company 02.
    direct(QStringLiteral("UPDATE TBB004 SET InvStateNo = 'WY', InvVerifyNo = NULL WHERE InvNo = 40000001"));
    direct(QStringLiteral("UPDATE TBB003 SET ComNo = '02' WHERE InvBookNo = '-1'"));
    link(dm->DBConn, "TBC003", "E1", QStringLiteral("40000001,10,2026-03-04"));
    // E1 is a bill of 10 and the invoice is 10, so it is finished.
    EXPECT_EQ(state(verificationOf("TBC003", "E1").toLongLong()), 1);

    // A contract of 1000 with 600 invoiced: 400.01 more is refused, 400 taken.
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ComNo, ExteriorUnitNo, ContractSum, SaleInv, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TBC046_3', 'HT1', '01', 'T9', 1000, 1, 'REA', 'Active')"));
    link(dm->DBConn, "TBC046", "HT1", QStringLiteral("10000003,600,2026-03-04"));
    // The amount is too high as well, but the used state of 10000004 is what the message reports.
    EXPECT_TRUE(refusal([&] { link(dm->DBConn, "TBC046", "HT1", QStringLiteral("10000004,1000.01,2026-03-04")); }).contains(u"已使用"));
    // A fresh unused invoice, so that the amount is the one thing left to refuse in the next call.
    direct(QStringLiteral("INSERT INTO TBB004 (InvBookNo, RowNo, RowMark, InvNo, InvStateNo) VALUES ('B01', 9, 9, 10000009, 'WY')"));
    // 600 + 400.01 would pass 1000. The message names what is left, 400.
    EXPECT_TRUE(refusal([&] { link(dm->DBConn, "TBC046", "HT1", QStringLiteral("10000009,400.01,2026-03-04")); }).contains(u"最大开票金额为400"));
    // Exactly the rest is accepted, and 600 + 400 = 1000 makes the contract finished.
    link(dm->DBConn, "TBC046", "HT1", QStringLiteral("10000009,400,2026-03-04"));
    const QString contract = verificationOf("TBC046", "HT1");
    EXPECT_EQ(state(contract.toLongLong()), 1);
    // The contract row was inserted without a party type, so the link fills in WLDW itself.
    EXPECT_EQ(text(QStringLiteral("SELECT SquareManTypeNo FROM TBB006 WHERE InvVerifyNo = %1").arg(contract)), QStringLiteral("WLDW"));
    // The tab's list: the invoices under each bill of their verification.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB004_1 WHERE BlKindNo = 'TBC046_3' AND BlNo = 'HT1'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB004_1 WHERE BlKindNo = 'TBC003' AND BlNo = 'D2'")), 2);

    // Releasing: one of two weighs again; the last frees the contract and deletes the verification.
    release(dm->DBConn, "TBC046", "HT1", 10000009);
    // A release leaves the amount on the invoice, whereas a save that drops an invoice clears it
    // to null.
    EXPECT_EQ(invoice(10000009), QStringLiteral("WY:-:400")) << "its amount stays";
    // 600 remain against 1000.
    EXPECT_EQ(state(contract.toLongLong()), 0);
    // 10000001 hangs on delivery D2. Releasing it through the contract must fail, or the wrong
    // bill would lose its invoice.
    EXPECT_THROW(release(dm->DBConn, "TBC046", "HT1", 10000001), std::exception) << "not the contract's invoice";
    release(dm->DBConn, "TBC046", "HT1", 10000003);
    EXPECT_TRUE(verificationOf("TBC046", "HT1").isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo = %1").arg(contract)), 0);

    // The page operations: the demo operator adds invoices on a delivery's tab but may not release them.
    auto op = connect(Path::Remote);
    ASSERT_EQ(logIn(*op, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    // The operator can link on this page, so the refusal below is about the release operation and
    // not about the page as a whole.
    link(*op, "TBC003", "D1", QStringLiteral("10000003,5,2026-03-04"));
    EXPECT_EQ(invoice(10000003), QStringLiteral("YY:%1:5").arg(verificationOf("TBC003", "D1")));
    EXPECT_TRUE(refusal([&] { release(*op, "TBC003", "D1", 10000003); }).contains(u"当前操作员没有“XSFP”页的“删除发票”权限"));
    // The refused release leaves the invoice used on the same verification.
    EXPECT_EQ(invoice(10000003), QStringLiteral("YY:%1:5").arg(verificationOf("TBC003", "D1")));
}

// The invoices tab in an owner of its own, over the fixture's bills.
TEST_P(InvoiceVerificationTest, TheInvoicesTabLinksThroughItsWindowOnlyForAnOpenBillInForce)
{
    direct(QStringLiteral("UPDATE TBC004 SET TxSum = 900 WHERE BlNo = 'D2'"));
    QWidget owner;
    // The owner widget is the tab's parent and deletes it, so the test holds a plain pointer.
    auto* tab = new TTBB004DetailForm(&owner);
    // The tab is first tied to a data module and bill kind, then told about the owner's bill, and
    // last asked to show a number. The states passed by SetOwnerBill decide later whether a window
    // may open.
    tab->InitDetail(dm.get(), QStringLiteral("TBC003"), QStringLiteral("XSFP"), 1, &owner);
    int ownerTold = 0;
    tab->OnSaved = [&](TVQDetailForm&) { ++ownerTold; };
    tab->SetOwnerBill(QStringLiteral("TBC003"), QStringLiteral("01"), QStringLiteral("T9"), QStringLiteral("Active"), QStringLiteral("REA"));
    tab->ShowBillDetail(QStringLiteral("D2"));
    EXPECT_EQ(tab->datasetResult.RecordCount(), 0);
    // With no invoice listed there is nothing to release.
    EXPECT_FALSE(tab->Action(QStringLiteral("ActDelete"))->isEnabled());
    EXPECT_EQ(tab->Action(QStringLiteral("ActNew"))->text(), QStringLiteral("新增发票"));

    // The window: a typed number is checked at once; the saved rows show in the tab.
    int windows = 0;
    QString refusedText;
    // Runs in place of the modal window: it works on the form as a user would and returns the
    // result code the window would have closed with.
    tab->runRelateWindow = [&](TTBB004RelateForm& w) {
        ++windows;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("销售发票关联窗"));
        EXPECT_TRUE(w.ActNew->isVisible());
        // Adds one row the way a user types it. Setting the number already runs the check, so a
        // refused number throws before amount and date are filled in.
        const auto typeRow = [&](int no, const char* amount) {
            w.ActNew->Execute();
            boxes.requests.clear();
            try {
                w.DataSetTBB004.FieldByName(QStringLiteral("InvNo")).SetValue(Variant(no));
            } catch (const std::exception&) {
                refusedText = boxes.requests.isEmpty() ? QStringLiteral("(no box)") : boxes.requests.last().text;
                // The new row is still being edited when the check throws. Cancelling it keeps the
                // empty row out of the dataset, which the count below relies on.
                w.DataSetTBB004.Cancel();
                return;
            }
            if (amount) w.DataSetTBB004.FieldByName(QStringLiteral("MakeOutSum")).SetValue(Variant(*Currency::parse(QString::fromLatin1(amount))));
            w.DataSetTBB004.FieldByName(QStringLiteral("MakeOutDt")).SetValue(Variant(DateTime::fromQDate(QDate(2026, 3, 6))));
            w.DataSetTBB004.Post();
        };
        // An invoice of company 02 and then a void one are tried; each is refused with its own
        // text.
        typeRow(30000001, "10");
        EXPECT_EQ(refusedText, QStringLiteral("您输入的发票号不属于对应的公司！"));
        typeRow(10000005, "10");
        EXPECT_EQ(refusedText, QStringLiteral("你输入的发票已作废！！"));
        EXPECT_EQ(w.DataSetTBB004.RecordCount(), 0) << "a refused number is not taken";
        // Twice the same number is refused on OK before anything is written.
        typeRow(10000001, "500");
        // The check on the field looks at one number and lets the repeat through; just the save
        // compares the rows with each other.
        typeRow(10000001, "300");
        boxes.requests.clear();
        EXPECT_FALSE(w.SaveLinks());
        // value(0) gives an empty request when no box was shown, so the comparison fails without
        // reading past the end.
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("发票号重复!"));
        EXPECT_EQ(invoice(10000001), QStringLiteral("WY:-:-"));
        // Drops the repeated row and keeps the 500, so that with the 300 below the bill is
        // covered.
        w.DataSetTBB004.Last();
        w.DataSetTBB004.Delete();
        typeRow(10000002, "300");
        w.resize(520, 320);
        w.show();
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("sales-invoice-link-window")).isEmpty());
        w.hide();
        // As with the real OK button, the window reports mrOk only when the links were saved.
        return w.SaveLinks() ? int(mrOk) : int(mrCancel);
    };
    tab->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(tab->datasetResult.RecordCount(), 2);
    // Written as at least one, since the number of notices per save is not the point here.
    EXPECT_GE(ownerTold, 1);
    EXPECT_TRUE(tab->Action(QStringLiteral("ActDelete"))->isEnabled());
    EXPECT_EQ(state(verificationOf("TBC003", "D2").toLongLong()), 1) << "500 and 300 cover 900 less the rebate of 100";

    // An unknown number while the books are not in use: a cancelled window leaves nothing.
    tab->runRelateWindow = [&](TTBB004RelateForm& w) {
        w.ActNew->Execute();
        w.DataSetTBB004.FieldByName(QStringLiteral("InvNo")).SetValue(Variant(50000001));
        EXPECT_EQ(w.DataSetTBB004.FieldByName(QStringLiteral("InvStateNo")).AsString(), QStringLiteral("WY"));
        w.DataSetTBB004.Post();
        return int(mrCancel);
    };
    tab->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB004 WHERE InvNo = 50000001")), 0);
    // While they are, it is refused.
    dm->EnabledObjects += QStringLiteral(",'3103'");
    // The list of enabled objects now contains 3103, so the invoice books count as in use and the
    // same number is refused as soon as it is typed.
    tab->runRelateWindow = [&](TTBB004RelateForm& w) {
        w.ActNew->Execute();
        boxes.requests.clear();
        EXPECT_THROW(w.DataSetTBB004.FieldByName(QStringLiteral("InvNo")).SetValue(Variant(50000001)), std::exception);
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("未能查找到输入的发票号！"));
        w.DataSetTBB004.Cancel();
        return int(mrCancel);
    };
    tab->Action(QStringLiteral("ActNew"))->Execute();

    // Releasing the chosen invoice after the question; the last one frees the bill.
    ASSERT_TRUE(tab->datasetResult.Locate(QStringLiteral("InvNo"), Variant(10000002)));
    // The no comes first: the action has to ask, and both invoices must still be listed.
    boxes.answers = {IDNO};
    tab->Action(QStringLiteral("ActDelete"))->Execute();
    EXPECT_EQ(tab->datasetResult.RecordCount(), 2);
    boxes.answers = {IDYES};
    tab->Action(QStringLiteral("ActDelete"))->Execute();
    EXPECT_EQ(tab->datasetResult.RecordCount(), 1);
    // Without the 300 there are 500 against 800, so the verification is open again.
    EXPECT_EQ(state(verificationOf("TBC003", "D2").toLongLong()), 0);
    boxes.answers = {IDYES};
    tab->Action(QStringLiteral("ActDelete"))->Execute();
    EXPECT_EQ(tab->datasetResult.RecordCount(), 0);
    // The second release took the last invoice, so the bill carries no verification number any
    // more.
    EXPECT_TRUE(verificationOf("TBC003", "D2").isEmpty());

    // A closed bill or one not in force: no window.
    windows = 0;
    // The window would only be counted and cancelled here; the count must stay 0 through both
    // cases.
    tab->runRelateWindow = [&](TTBB004RelateForm&) { return ++windows, int(mrCancel); };
    // The first case is in force but closed, the second is open but not in force, so each shows
    // its own message.
    const struct {
        const char *action, *process, *message;
    } refusals[] = {{"Close", "REA", "单据已关闭，不能新增发票！"}, {"Active", "STA", "单据未生效，不能新增发票！"}};
    for (const auto& r : refusals) {
        tab->SetOwnerBill(QStringLiteral("TBC003"), QStringLiteral("01"), QStringLiteral("T9"), QString::fromLatin1(r.action),
                          QString::fromLatin1(r.process));
        boxes.requests.clear();
        tab->Action(QStringLiteral("ActNew"))->Execute();
        EXPECT_EQ(boxes.requests.value(0).text, QString::fromUtf8(r.message));
    }
    EXPECT_EQ(windows, 0);

    // A contract of 10 000: with 6 000 invoiced the window opens on 4 000; with 4 000 more, no more.
    direct(QStringLiteral("INSERT INTO TBC046 (BlKindNo, BlNo, ComNo, ExteriorUnitNo, ContractSum, SaleInv, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TBC046_3', 'HT2', '01', 'T9', 10000, 1, 'REA', 'Active')"));
    // Linked before the tab is made, so the tab starts with one invoice of 6000.
    link(dm->DBConn, "TBC046", "HT2", QStringLiteral("10000001,6000,2026-03-04"));
    QWidget contractOwner;
    auto* contractTab = new TTBB004DetailForm(&contractOwner);
    contractTab->InitDetail(dm.get(), QStringLiteral("TBC046_3"), QStringLiteral("XSFP"), 1, &contractOwner);
    // For a contract the two names differ: the tab is set up with the bill kind TBC046_3, but the
    // owner is passed as the table TBC046.
    contractTab->SetOwnerBill(QStringLiteral("TBC046"), QStringLiteral("01"), QStringLiteral("T9"), QStringLiteral("Active"),
                              QStringLiteral("REA"));
    contractTab->ShowBillDetail(QStringLiteral("HT2"));
    EXPECT_EQ(contractTab->datasetResult.RecordCount(), 1);
    Currency offered;
    contractTab->runRelateWindow = [&](TTBB004RelateForm& w) {
        // The window receives the rest that may still be invoiced, 10000 - 6000 = 4000.
        offered = w.Params().maximum;
        return int(mrCancel);
    };
    contractTab->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(offered, Currency::fromInt(4000));
    // This link goes past the tab, which the test does not reload, so the rest has to be worked
    // out anew when the action runs.
    link(dm->DBConn, "TBC046", "HT2", QStringLiteral("10000002,4000,2026-03-04"));
    // Reset, so that the 4000 of the former window cannot pass for a new one; still zero at the
    // end means that no window opened.
    offered = Currency();
    boxes.requests.clear();
    contractTab->Action(QStringLiteral("ActNew"))->Execute();
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("当前合同已全部开票！"));
    EXPECT_EQ(offered, Currency());
}

// Goes through the verification form from the party list to the saved invoices. The hooks for the
// windows hold the checks that belong inside them, and the counters prove that the hooks ran.
TEST_P(InvoiceVerificationTest, TheVerificationFormTicksAPartysSalesAndSavesTheInvoicesChosenForThem)
{
    // T9 has a verification of its service bill already (70, one invoice of 70).
    TTBB006InputRule rule(dm->DBConn);
    choose({{10000003, "70"}});
    // 70 against 70 is finished at once. That takes S1 out of the unverified sales and keeps 1001
    // off the default list.
    ASSERT_EQ(rule.SaveVerification({QStringLiteral("0")}, {{"TBC003_4", "S1", 0}}, invoices, header), 1001);

    auto form = make<TTBB006Frm>(1100, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售发票核销"));
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB006")), &TTBB006Frm::staticMetaObject);
    ASSERT_TRUE(form->SquareDt.Active());
    form->QComNo()->SetValue(QStringLiteral("01"));
    // The order matters: the query fills the party list, the cursor goes to T9, and the load then
    // reads the verifications of that party.
    form->RunQuery();
    ASSERT_TRUE(form->SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("T9"))));
    form->LoadVerifications();
    // Row 0 ("未核销") ticked after the load, its sales not; 1001 is finished, which the top strip leaves out.
    EXPECT_EQ(form->TickedVerifications(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(form->Masterdataset.RecordCount(), 1);
    EXPECT_EQ(form->Masterdataset.FieldByName(QStringLiteral("BlStateName")).AsString(), QStringLiteral("未核销"));
    // S1 is missing from this sum because its 70 already belong to 1001.
    EXPECT_EQ(form->Masterdataset.FieldByName(QStringLiteral("TxSum")).AsCurrency(), Currency::fromInt(500 + 300 - 50 + 200));
    EXPECT_EQ(form->datasetXH.RecordCount(), 4) << "D1, D2, R1 and the opening entry D1";
    EXPECT_TRUE(form->TickedSales().isEmpty());
    // The line adds up what is ticked and not what is listed, so it shows zero although four sales
    // are below.
    EXPECT_EQ(form->SumLine()->text(), QStringLiteral("勾选合计:销售:0.00元 发票:0.00元  差额:0.00元"));
    // "已勾记录" with nothing ticked: no sales shown; "全部记录" brings them back.
    form->ActBtFilterRecord->Execute();
    EXPECT_EQ(form->datasetXH.RecordCount(), 0);
    EXPECT_EQ(form->BtFilter()->text(), QStringLiteral("全部记录"));
    form->ActBtFilterRecord->Execute();
    EXPECT_EQ(form->datasetXH.RecordCount(), 4);

    // A double click on a sale's number opens its bill, by its kind.
    QStringList opened;
    // Collects kind and number instead of opening a bill window.
    form->openBill = [&](const QString& kind, const QString& no) { opened << kind + u'/' + no; };
    TDBGrid* sales = form->SalesPage()->grid();
    const TColumn* number = sales->Columns().FindColumnByField(QStringLiteral("BlNo"));
    ASSERT_TRUE(number);
    const QModelIndex cell = sales->model()->index(0, sales->gridModel()->modelColumnOf(number));
    // Sent to the viewport, since that is where an item view receives its mouse events; the point
    // is the middle of the number cell in the first row.
    QTest::mouseDClick(sales->viewport(), Qt::LeftButton, {}, sales->visualRect(cell).center());
    // The click was on row 0, so the expected kind and number are read from the first record.
    form->datasetXH.First();
    EXPECT_EQ(opened, QStringList{form->datasetXH.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() + u'/' +
                                  form->datasetXH.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()});
    // "字段" on the sales grid: its amounts are offered as a group, and after OK the tick column leads again.
    QFocusEvent focus(QEvent::FocusIn);
    // The event is sent by hand so that it does not depend on an active window. It marks the sales
    // grid as the one the column dialog works on.
    QCoreApplication::sendEvent(sales, &focus);
    TDBGridColumns& columns = sales->Columns();
    // Pushes the tick column off the front, so that finding it at index 0 after the dialog proves
    // that it was moved back.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].FieldName() == u"Hook") columns[i].SetIndex(2);
    int dialogs = 0;
    form->runColumnDialog = [&](TDialogFilterColumn& dialog) {
        ++dialogs;
        EXPECT_EQ(dialog.UseGroupBox->text(), QStringLiteral("金额字段"));
        EXPECT_FALSE(dialog.UseGroupBox->isHidden());
        EXPECT_TRUE(TTBB006Frm::GetMoneyFields(form->datasetXH).contains(QStringLiteral("TxSum"), Qt::CaseInsensitive));
        return int(mrOk);
    };
    form->actViewCol->Execute();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(columns[0].FieldName(), QStringLiteral("Hook"));
    // The party list and the data area hide and come back; the buttons offered follow what is shown.
    const auto offered = [&] {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            if (!form->PanelButton(i)->isHidden()) out << form->PanelButton(i)->objectName();
        return out.join(u',');
    };
    EXPECT_EQ(offered(), QStringLiteral("SBtnSquareClose,SBtnClose"));
    // The buttons work as pairs: 0 hides the party list and 1 brings it back, 2 hides the data
    // area and 3 brings it back. While one part is hidden, the button that restores it is the only
    // one offered, so both can never be hidden at once.
    form->PanelButton(0)->click();
    EXPECT_TRUE(form->PartyPanel()->isHidden());
    EXPECT_EQ(offered(), QStringLiteral("SBtnSquareOpen"));
    form->PanelButton(1)->click();
    form->PanelButton(2)->click();
    EXPECT_FALSE(form->PartyPanel()->isHidden());
    EXPECT_TRUE(form->DataArea()->isHidden());
    EXPECT_EQ(offered(), QStringLiteral("SBtnOpen"));
    form->PanelButton(3)->click();
    EXPECT_EQ(offered(), QStringLiteral("SBtnSquareClose,SBtnClose"));

    // Nothing ticked below: no window.
    boxes.requests.clear();
    int windows = 0;
    // Would count a window that opens although no sale is ticked.
    form->runChoice = [&](TTBB006_2NewDialog&) { return ++windows, int(mrCancel); };
    form->actAppend->Execute();
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("请勾选明细记录！"));
    EXPECT_EQ(windows, 0);

    // The two deliveries: 800 to cover; the window proposes it once.
    form->TickSale(QStringLiteral("TBC003"), QStringLiteral("D1"), true);
    form->TickSale(QStringLiteral("TBC003"), QStringLiteral("D2"), true);
    EXPECT_EQ(form->TickedSalesTotal(), Currency::fromInt(800));
    // The choice window from empty to accepted: filter, proposal, two refused choices, and one
    // invoice left that covers the 800.
    form->runChoice = [&](TTBB006_2NewDialog& w) {
        ++windows;
        EXPECT_EQ(w.VerifyNo(), QStringLiteral("0"));
        EXPECT_EQ(w.DataSetSel.RecordCount(), 0);
        EXPECT_FALSE(w.DataSetMaster.FieldByName(QStringLiteral("OperationDt")).IsNull()) << "today";
        EXPECT_EQ(w.DataSetBook.FieldByName(QStringLiteral("InvBookNo")).AsString().trimmed(), QStringLiteral("全部"));
        // Part of a number narrows the books and the candidates.
        w.QInvNo()->setText(QStringLiteral("00002"));
        w.FilterTyped();
        EXPECT_EQ(w.DataSetUnSel.RecordCount(), 1);
        EXPECT_EQ(w.DataSetBook.RecordCount(), 2) << "全部 and B01";
        // The filter is taken off again, or 10000001 would not be among the candidates to locate.
        w.QInvNo()->clear();
        w.FilterTyped();
        EXPECT_TRUE(w.DataSetUnSel.Locate(QStringLiteral("InvNo"), Variant(10000001)));
        // Taking a candidate proposes what is still uncovered, here the whole 800, and the
        // difference drops to 0.
        w.SelectOne();
        EXPECT_EQ(w.DataSetSel.FieldByName(QStringLiteral("MakeOutSum")).AsCurrency(), Currency::fromInt(800));
        EXPECT_TRUE(w.LabelSelSum()->text().contains(QStringLiteral("差额:0.00元")));
        // The second invoice gets no amount because nothing is left to cover. The empty amount
        // then blocks the choice until it is filled in or the row is removed.
        w.SelectOne();
        EXPECT_TRUE(w.DataSetSel.FieldByName(QStringLiteral("MakeOutSum")).IsNull()) << "nothing left to propose";
        boxes.requests.clear();
        EXPECT_FALSE(w.CheckChoice());
        EXPECT_TRUE(boxes.requests.value(0).text.contains(QStringLiteral("不能为空")));
        w.DataSetSel.Edit();
        // 800 + 1 = 801 is above the 800 of the ticked sales, which the window refuses, although a
        // save through the rule alone would accept it as unfinished.
        w.DataSetSel.FieldByName(QStringLiteral("MakeOutSum")).SetValue(Variant(Currency::fromInt(1)));
        w.DataSetSel.Post();
        boxes.requests.clear();
        EXPECT_FALSE(w.CheckChoice());
        EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("销售发票金额不能大于销售金额"));
        // Removes the invoice with the 1 again, so the one with 800 remains and the final check
        // passes.
        w.DeleteOne();
        EXPECT_EQ(w.DataSetSel.RecordCount(), 1);
        w.show();
        EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("sales-invoice-choice-window")).isEmpty());
        w.hide();
        return w.CheckChoice() ? int(mrOk) : int(mrCancel);
    };
    form->actAppend->Execute();
    EXPECT_EQ(windows, 1);
    // The saved one stays listed and ticked although "已完结" is not shown.
    EXPECT_EQ(form->TickedVerifications(), QStringList{QStringLiteral("1002")});
    EXPECT_TRUE(form->Masterdataset.Locate(QStringLiteral("InvVerifyNo"), Variant(1002)));
    EXPECT_EQ(form->Masterdataset.FieldByName(QStringLiteral("BlStateName")).AsString(), QStringLiteral("已完结"));
    EXPECT_EQ(invoice(10000001), QStringLiteral("YY:1002:800"));
    // D1 and D2 now belong to 1002 and are ticked with it.
    EXPECT_EQ(form->TickedSales().size(), 2);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("sales-invoice-verification")).isEmpty());

    // Editing: its invoice shows in the window, numbered from 1.
    form->State(0)->setChecked(true);
    form->RunQuery();
    ASSERT_TRUE(form->SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("T9"))));
    // Passing a number loads the list with that verification ticked instead of row 0.
    form->LoadVerifications(QStringLiteral("1002"));
    form->runChoice = [&](TTBB006_2NewDialog& w) {
        EXPECT_EQ(w.VerifyNo(), QStringLiteral("1002"));
        EXPECT_EQ(w.DataSetSel.RecordCount(), 1);
        EXPECT_EQ(w.DataSetSel.FieldByName(QStringLiteral("RowNo")).AsInteger(), 1);
        EXPECT_EQ(w.DataSetSel.FieldByName(QStringLiteral("InvNo")).AsInteger(), 10000001);
        // The memo was left empty in the window above, so it comes back empty and not with the
        // text of the fixture's header.
        EXPECT_EQ(w.DataSetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QString());
        return int(mrCancel);
    };
    form->actAppend->Execute();
    // Two verifications ticked: phrase 7055.
    form->TickVerification(QStringLiteral("1001"), true);
    EXPECT_EQ(form->TickedVerifications().size(), 2);
    boxes.requests.clear();
    form->actAppend->Execute();
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("一次只能核销一个核销号的单据，请只勾选一条已核销的记录！"));

    // Undo of the two after the question.
    boxes.answers = {IDYES};
    form->ActDelete->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB006 WHERE InvVerifyNo IN (1001, 1002)")), 0);
    // With both gone the form falls back to the unverified row.
    EXPECT_EQ(form->TickedVerifications(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(invoice(10000001), QStringLiteral("WY:-:-"));

    // Business days: the end day counts in both lists; opening entries have none.
    form->SalesFrom()->setDate(QDate(2026, 3, 1));
    form->SalesTo()->setDate(QDate(2026, 3, 1));
    boxes.requests.clear();
    form->RunQuery();
    ASSERT_TRUE(form->SquareDt.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("T9"))))
        << form->SquareDt.RecordCount();
    form->LoadVerifications();
    // The undo has freed S1, so its 70 count now, while the opening entry with its 200 drops out
    // for having no business day.
    EXPECT_EQ(form->Masterdataset.FieldByName(QStringLiteral("TxSum")).AsCurrency(), Currency::fromInt(500 + 300 - 50 + 70));
    EXPECT_EQ(form->datasetXH.RecordCount(), 4) << "D1, D2, R1 and S1 of 1 March";

    // Opened on one verification: that one alone, ticked.
    choose({{10000002, "70"}});
    // The number is kept in a variable, as two verifications have been made and undone before it.
    const int64_t single = rule.SaveVerification({QStringLiteral("0")}, {{"TBC003_4", "S1", 0}}, invoices, header);
    auto one = make<TTBB006Frm>(1100, 700);
    // Needs no query or party first: the number alone loads the verification, ticks it and shows
    // its invoice.
    one->ShowBill(QString::number(single));
    EXPECT_TRUE(one->SingleMode());
    EXPECT_EQ(one->Masterdataset.RecordCount(), 1);
    EXPECT_EQ(one->TickedVerifications(), QStringList{QString::number(single)});
    EXPECT_EQ(one->Detaildataset.RecordCount(), 1);
}

} // namespace

// Without this instantiation the TEST_P cases of the fixture would have no parameters to run with.
ORVIA_BOTH_BACKENDS(InvoiceVerificationTest);
