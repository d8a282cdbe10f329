// Purchase invoice verification: groups made of ticked bills, changed and
// dissolved on the data server in one transaction each; bills stamped by
// kind and number, of one company and party; the group's mark following its
// balance; and the window that ticks them, one party at a time.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/invoices/TTBA004Form.h"
#include "modules/purchasing/promises/TTBA022Form.h"
#include "modules/purchasing/verification/TTBA003_3Frm.h"
#include "modules/purchasing/verification/TTBA003_3Rule.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TVQTogetherPage.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/interfaces/Rights.h"
#include "platform/core/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Each test starts from the same few bills of company C9 and then drives the rule classes or the
// windows against a real connection. The helpers turn the stored state into one sorted string, so
// a single comparison shows both what was written and that nothing else was touched.
class InvoiceVerificationTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // looked at here; otherwise the inserts would run on a fixture that was not fully set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // S1 of C9: a receipt of 113 and one numbered N1, invoices of 100 and 13, an invoice numbered N1 too and an
        // opening invoice of 50; S2: an invoice of 7.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo, OperationDt) "
                              "VALUES ('TBC001', 'RK1', 'C9', 'WLDW', 'S1', 'REA', 'Active', '2026-12-01T00:00:00'), "
                              "('TBC001', 'N1', 'C9', 'WLDW', 'S1', 'REA', 'Active', '2026-12-02T00:00:00')"));
        // A receipt carries its amount on its lines, an invoice on its head. The amounts are
        // chosen for the balance: 113 equals the invoices 100 + 13 exactly, while 1000 misses the
        // invoice N1 of 999.99 by one cent.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum) VALUES "
                              "('TBC001', 'RK1', 1, 1, '9001', 1, 113), ('TBC001', 'N1', 1, 1, '9001', 1, 1000)"));
        // The invoice N1 shares its number with a receipt on purpose: a statement that looked for
        // the number without the kind would touch both bills. FP9 is the only bill of S2 and
        // serves the cases about a second party.
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, MakeOutDt) VALUES "
                              "('FP1', 'C9', 'WLDW', 'S1', 'F1', 100, '2026-12-05T00:00:00'), "
                              "('FP2', 'C9', 'WLDW', 'S1', 'F2', 13, '2026-12-05T00:00:00'), "
                              "('N1', 'C9', 'WLDW', 'S1', 'F3', 999.99, '2026-12-05T00:00:00'), "
                              "('FP9', 'C9', 'WLDW', 'S2', 'F9', 7, '2026-12-05T00:00:00')"));
        // The opening invoice is addressed by its StartNo, so the tests name it TBA005/QF1; the
        // BlNo QC-1 does not appear in any expected value.
        direct(QStringLiteral("INSERT INTO TBA005 (StartNo, ComNo, SquareManTypeNo, CAUnitNo, BlNo, Sum) VALUES "
                              "('QF1', 'C9', 'WLDW', 'S1', 'QC-1', 50)"));
    }
    // Received: FK1 100.00 and FK2 100.00 of S1, FK9 of S2, FK3 waiting for approval, FK7 of 1.00; promised: CN1 60.00,
    // CN2 40.00 and CN3 99.99 of S1, and a promise numbered FK7 too.
    void rebates()
    {
        // FK3 is the only one in state STA, the others are REA; it must neither be offered in the
        // window nor be accepted by the rule. FK7 exists here and among the promises, which again
        // tests that kind and number are used together.
        direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBA006', 'FK1', 'C9', 'S1', 'REA', 'Active'), ('TBA006', 'FK2', 'C9', 'S1', 'REA', 'Active'), "
                              "('TBA006', 'FK9', 'C9', 'S2', 'REA', 'Active'), ('TBA006', 'FK3', 'C9', 'S1', 'STA', 'Active'), "
                              "('TBA006', 'FK7', 'C9', 'S1', 'REA', 'Active')"));
        // The amounts stand on the lines, one line to a bill. FK1 and FK2 are both 100, so that
        // one can be balanced exactly and the other missed by a cent.
        direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnSum) VALUES ('FK1', 1, 1, 100), ('FK2', 1, 1, 100), ('FK9', 1, 1, 5), "
                              "('FK3', 1, 1, 5), ('FK7', 1, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TBA022 (BlKindNo, BlNo, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBA022', 'CN1', 'C9', 'S1', 'REA', 'Active'), ('TBA022', 'CN2', 'C9', 'S1', 'REA', 'Active'), "
                              "('TBA022', 'CN3', 'C9', 'S1', 'REA', 'Active'), ('TBA022', 'FK7', 'C9', 'S1', 'REA', 'Active')"));
        // CN1 and CN2 add up to the 100 of FK1 (60 + 40); CN3 with 99.99 leaves 0.01 open against
        // FK2.
        direct(QStringLiteral("INSERT INTO TBA023 (BlKindNo, BlNo, RowNo, RowMark, RtnKindNo, RtnAcceptanceSum) VALUES "
                              "('TBA022', 'CN1', 1, 1, 'K1', 60), ('TBA022', 'CN2', 1, 1, 'K1', 40), ('TBA022', 'CN3', 1, 1, 'K1', 99.99), "
                              "('TBA022', 'FK7', 1, 1, 'K1', 1)"));
    }
    // "kind/number=group" of every bill of S1 and S2, in order.
    QString groups()
    {
        QStringList out;
        // The view brings receipts, invoices and opening invoices together under one kind and
        // number. The fixed order makes the joined text comparable, whatever order the rows were
        // written in.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, InvVerifyNo FROM VBC004_06 ORDER BY BlKindNo, BlNo"));
        // Bills with group 0 are left out, so a bill that was freed simply disappears from the
        // text, and an empty string means that no bill is in a group.
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->Fields(2).AsInteger() != 0)
                out << rows->Fields(0).AsString().trimmed() + u'/' + rows->Fields(1).AsString().trimmed() + u'=' +
                           QString::number(rows->Fields(2).AsInteger());
        return out.join(u' ');
    }
    // Gives "number:mark company/party" for each group head, such as "1001:1 C9/S1". It reads the
    // head table itself and not the bills, so a head left behind without bills would still show
    // up.
    QString headers()
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT InvVerifyNo, BlStateMark, ComNo, CAUnitNo FROM TBA003 ORDER BY InvVerifyNo"));
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1:%2 %3/%4").arg(rows->Fields(0).AsString(), rows->Fields(1).AsString(), rows->Fields(2).AsString().trimmed(),
                                                     rows->Fields(3).AsString().trimmed());
        return out.join(u' ');
    }
    // Turns "TBA004/FP1" into the kind TBA004 and the number FP1. The split is made at the first
    // slash; whatever follows it belongs to the number, even further slashes.
    static std::vector<TVerifiedBill> billsOf(std::initializer_list<const char*> keys)
    {
        std::vector<TVerifiedBill> out;
        for (const char* key : keys) {
            const QString k = QString::fromLatin1(key);
            out.push_back({k.section(u'/', 0, 0), k.section(u'/', 1)});
        }
        return out;
    }
};

// The cases form one story and can't be reordered or run singly: each starts from what the one
// before left in the database, and the expected texts describe the whole state after it, not just
// the change.
TEST_P(InvoiceVerificationTest, GroupsAreMadeChangedAndDissolvedWholeOnTheServer)
{
    // Numbering must be prepared before the first save, because the expected texts name the new
    // groups 1001 and 1002. The three refused saves between those two use up no number.
    numberAbove({"TBA003"});
    TTBA003_3Rule rule(dm->DBConn);
    // `groups` are the ticked group numbers, where "0" stands for the bills in no group, and
    // `bills` is the full membership wanted, not an addition. So 1001 saved with RK1, FP1 and FP2
    // drops QF1, and 1002 saved with no bills is dissolved. `refusal` is a part of the message
    // expected.
    const struct {
        const char* name;
        QStringList groups;
        std::vector<TVerifiedBill> bills;
        const char* refusal; // empty: written
        const char* groupsAfter;
        const char* headersAfter;
    } cases[] = {
        {"no group ticked", {}, billsOf({"TBC001/RK1"}), "至少勾选一条主表记录", "", ""},
        {"a new group without bills", {"0"}, {}, "在新增核销记录时,至少勾选一条细表记录", "", ""},
        {"a new group of a receipt and its two invoices, balanced", {"0"}, billsOf({"TBC001/RK1", "TBA004/FP1", "TBA004/FP2"}), "",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBC001/RK1=1001", "1001:1 C9/S1"},
        {"the opening invoice joins: no longer balanced", {"0", "1001"},
         billsOf({"TBC001/RK1", "TBA004/FP1", "TBA004/FP2", "TBA005/QF1"}), "",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA005/QF1=1001 TBC001/RK1=1001", "1001:0 C9/S1"},
        {"two parties in one group", {"0"}, billsOf({"TBC001/N1", "TBA004/FP9"}), "一个核销只能有一个公司和一个结算人的单据",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA005/QF1=1001 TBC001/RK1=1001", "1001:0 C9/S1"},
        {"a kind that is not verified", {"0"}, billsOf({"TBC001/N1", "TAS001/N1"}), "不能核销",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA005/QF1=1001 TBC001/RK1=1001", "1001:0 C9/S1"},
        {"a bill of another group", {"0"}, billsOf({"TBC001/N1", "TBA004/FP1"}), "已在核销“1001”中",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA005/QF1=1001 TBC001/RK1=1001", "1001:0 C9/S1"},
        {"one number in two kinds: the ticked kind alone, 1000.00 against 999.99", {"0"}, billsOf({"TBC001/N1"}), "",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA005/QF1=1001 TBC001/N1=1002 TBC001/RK1=1001", "1001:0 C9/S1 1002:0 C9/S1"},
        {"the invoice N1 joins: 1000.00 against 999.99 stays open", {"1002", "0"}, billsOf({"TBC001/N1", "TBA004/N1"}), "",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA004/N1=1002 TBA005/QF1=1001 TBC001/N1=1002 TBC001/RK1=1001",
         "1001:0 C9/S1 1002:0 C9/S1"},
        {"two verified groups", {"1001", "1002"}, billsOf({"TBC001/N1"}), "一次只能核销一个核销号的单据",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA004/N1=1002 TBA005/QF1=1001 TBC001/N1=1002 TBC001/RK1=1001",
         "1001:0 C9/S1 1002:0 C9/S1"},
        {"a bill that is not there, after one that is: nothing written", {"1001"}, billsOf({"TBC001/RK1", "TBA004/FP404"}), "FP404",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA004/N1=1002 TBA005/QF1=1001 TBC001/N1=1002 TBC001/RK1=1001",
         "1001:0 C9/S1 1002:0 C9/S1"},
        {"the opening invoice leaves again: balanced", {"1001"}, billsOf({"TBC001/RK1", "TBA004/FP1", "TBA004/FP2"}), "",
         "TBA004/FP1=1001 TBA004/FP2=1001 TBA004/N1=1002 TBC001/N1=1002 TBC001/RK1=1001", "1001:1 C9/S1 1002:0 C9/S1"},
        {"no bill left ticked: dissolved", {"1002"}, {}, "", "TBA004/FP1=1001 TBA004/FP2=1001 TBC001/RK1=1001", "1001:1 C9/S1"},
    };
    // Accepted and refused cases share one path: the call either returns or throws, and the stored
    // state is compared either way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The mark follows from the amounts: 113 against 100 + 13 leaves 0 and gives mark 1;
            // with the opening 50 added it falls back to 0, and it returns to 1 once QF1 leaves. A
            // difference of 0.01, as between 1000.00 and 999.99, is enough to keep it 0.
            rule.SaveVerification(c.groups, c.bills);
            // Reached only if nothing was thrown, so a case that expects a refusal fails here.
            EXPECT_EQ(*c.refusal, '\0') << "written";
        } catch (const Exception& e) {
            // An exception in a case without a refusal fails too, since the first half of the
            // condition is then false; the message is printed to tell which rule spoke.
            EXPECT_TRUE(*c.refusal && e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
        }
        // Checked after refusals as well. In the FP404 case RK1 does exist, so a save that stopped
        // halfway would show here, for example as FP1, FP2 and QF1 having lost their 1001.
        EXPECT_EQ(groups(), QString::fromLatin1(c.groupsAfter));
        EXPECT_EQ(headers(), QString::fromLatin1(c.headersAfter));
    }
    // The mark comes back as text, not as a number. Group 1001 is balanced again at this point
    // because the opening invoice has left it.
    EXPECT_EQ(rule.GetVerifyState(1001), QStringLiteral("1"));
    // Cancelling "0" changes nothing; cancelling the group frees its bills.
    rule.CancelVerifications({QStringLiteral("0")});
    EXPECT_EQ(headers(), QStringLiteral("1001:1 C9/S1"));
    // The "0" goes along with a real number here, as it does when the window passes on all its
    // ticked rows; it must neither stop the call nor keep 1001 from being dissolved.
    rule.CancelVerifications({QStringLiteral("0"), QStringLiteral("1001")});
    EXPECT_EQ(groups(), QString());
    EXPECT_EQ(headers(), QString());
}

// Goes through the window's whole cycle on one form: first load, a refused save, a good one,
// showing finished groups, and the check against two groups. The second form then shows a saved
// group alone, so it depends on the 1001 written before.
TEST_P(InvoiceVerificationTest, TheWindowTicksAPartysBillsIntoAGroupAndShowsOneGroupAlone)
{
    // The group saved below is expected as 1001, and the second form is opened with that number.
    numberAbove({"TBA003"});
    auto form = make<TTBA003_3Frm>(1100, 700);
    // The parties of C9: S1 and S2; S1 first, its bills of no group as group 0, ticked, no bill ticked.
    EXPECT_EQ(form->SquareDt.RecordCount(), 2);
    // Stops the test if the groups were not loaded, as the lines below read the current row.
    ASSERT_TRUE(form->Masterdataset.Active());
    EXPECT_EQ(form->Masterdataset.RecordCount(), 1);
    EXPECT_EQ(form->Masterdataset.FieldByName(QStringLiteral("InvVerifyMarkName")).AsString(), QStringLiteral("未核销"));
    EXPECT_EQ(form->TickedGroups(), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(form->TickedBills().isEmpty());
    // The six bills of S1: receipts RK1 and N1, invoices FP1, FP2 and N1, and the opening invoice
    // QF1. FP9 is missing because it belongs to S2.
    EXPECT_EQ(form->Detaildataset.RecordCount(), 6);
    EXPECT_EQ(form->OpeningTotal()->text(), QStringLiteral("50.00"));
    // Both receipts of S1, 113 + 1000, whether ticked or not; the sums of the ticked bills have
    // their own label further down.
    EXPECT_EQ(form->ReceiptTotal()->text(), QStringLiteral("1,113.00"));
    // "核销" without a bill is refused by the server, with nothing written.
    boxes.answers = {IDYES, IDOK};
    // Two boxes come up, in the order of the queued answers: the question whether to verify,
    // answered with yes, and then the refusal, which is only acknowledged.
    form->SaveVerification();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("至少勾选一条细表记录")));
    // The first letter picks the kind: RK1 is a receipt, FP1 and FP2 are invoices. The window
    // needs the kind as well, since a number alone, such as N1, can mean two bills.
    for (const char* bill : {"RK1", "FP1", "FP2"}) form->TickBill(bill[0] == 'R' ? QStringLiteral("TBC001") : QStringLiteral("TBA004"), QString::fromLatin1(bill), true);
    // 113 received less 100 + 13 invoiced leaves 0.00; this is the same balance that makes the
    // server set the mark to 1 just below.
    EXPECT_EQ(form->TickedSums()->text(), QStringLiteral("勾选合计: 进货:113.00元  发票:113.00元 差额:0.00元"));
    boxes.answers = {IDYES};
    form->SaveVerification();
    EXPECT_EQ(headers(), QStringLiteral("1001:1 C9/S1"));
    // Shown again: the "已完结" groups are not among the states ticked at first.
    EXPECT_EQ(form->Masterdataset.RecordCount(), 1);
    // Ticking a state does not load at once but starts the timer, so several quick changes end in
    // one load. That is why the next lines look at the timer before the record count.
    form->StateBox(0)->setChecked(true);
    // Once the change rests.
    EXPECT_TRUE(form->PartyTimer()->isActive());
    // qWait lets the event loop run, without which the timer could not fire. The loop ends as soon
    // as the timer has stopped and gives up after 100 rounds of 10 ms, about one second.
    for (int i = 0; i < 100 && form->PartyTimer()->isActive(); ++i) QTest::qWait(10);
    // Group 0 and the finished group 1001.
    EXPECT_EQ(form->Masterdataset.RecordCount(), 2);
    // Two verified groups are refused before anything is asked.
    direct(QStringLiteral("INSERT INTO TBA003 (InvVerifyNo, ComNo, SquareManTypeNo, CAUnitNo, BlStateMark) VALUES (7, 'C9', 'WLDW', 'S1', 0)"));
    // No condition is needed, because QF1 is the only row of the table. It gives group 7 a bill of
    // its own.
    direct(QStringLiteral("UPDATE TBA005 SET InvVerifyNo = 7"));
    // The group was written straight to the database, so the window has to load again before 7 can
    // be ticked.
    form->LoadVerifyGroups();
    form->TickGroup(QStringLiteral("1001"), true);
    form->TickGroup(QStringLiteral("7"), true);
    // Emptied so that the count below holds only the boxes of this save.
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->SaveVerification();
    // Exactly one box: the message itself. A second would mean that the question was asked before
    // the groups were checked.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("一次只能核销一个核销号的单据，请只勾选一条已核销的记录！"));

    // Opened on one number: that group alone, ticked, with its bills.
    auto one = make<TTBA003_3Frm>(1100, 700);
    // Uses the group saved by the first form; the new form switches to view mode by itself when it
    // is given a number.
    one->ShowBill(QStringLiteral("1001"));
    EXPECT_TRUE(one->ViewMode());
    EXPECT_EQ(one->Masterdataset.RecordCount(), 1);
    // RK1, FP1 and FP2, the bills stamped 1001. The free bills of the same party, such as N1, are
    // not listed here.
    EXPECT_EQ(one->Detaildataset.RecordCount(), 3);
    EXPECT_EQ(one->TickedGroups(), QStringList{QStringLiteral("1001")});
}

// The same interface as for invoices, on other tables: received rebates take the place of receipts
// and promises that of invoices. As in the invoice test, each case builds on the state left by the
// one before.
TEST_P(InvoiceVerificationTest, RebateVerificationsWeighReceivedRebatesAgainstPromisesTheSameWay)
{
    numberAbove({"TBA024"});
    rebates();
    TTBA024Rule rule(dm->DBConn);
    // Puts bills and heads into one text, the bills first, for example "TBA006/FK1=1001 1001:1". A
    // case then needs only one expected value, and a bill stamped without a head, or a head
    // without bills, is seen at once.
    const auto stamped = [this] {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, RtnVerifyNo FROM VBA024 WHERE RtnVerifyNo <> 0 "
                                                               "ORDER BY BlKindNo, BlNo"));
        for (rows->First(); !rows->Eof(); rows->Next())
            out << rows->Fields(0).AsString().trimmed() + u'/' + rows->Fields(1).AsString().trimmed() + u'=' + rows->Fields(2).AsString();
        // The heads are read from their own table; company and party are left out here and checked
        // in the window test instead.
        auto heads = bills::openRows(dm->DBConn, QStringLiteral("SELECT RtnVerifyNo, BlStateMark FROM TBA024 ORDER BY RtnVerifyNo"));
        for (heads->First(); !heads->Eof(); heads->Next()) out << heads->Fields(0).AsString() + u':' + heads->Fields(1).AsString();
        return out.join(u' ');
    };
    // The amounts by case: 100 against 60 + 40 gives mark 1; 100 against 99.99 gives 0; when CN2
    // leaves 1001, 100 stands against 60 and the mark falls from 1 to 0. The promise FK7 becomes
    // 1003 although two refusals lie between it and 1002, and the rebate bill of the same number
    // stays free.
    const struct {
        const char* name;
        QStringList groups;
        std::vector<TVerifiedBill> bills;
        const char* refusal;
        const char* after;
    } cases[] = {
        {"100.00 received against 60.00 and 40.00 promised: finished", {"0"}, billsOf({"TBA006/FK1", "TBA022/CN1", "TBA022/CN2"}), "",
         "TBA006/FK1=1001 TBA022/CN1=1001 TBA022/CN2=1001 1001:1"},
        {"100.00 against 99.99: not finished", {"0"}, billsOf({"TBA006/FK2", "TBA022/CN3"}), "",
         "TBA006/FK1=1001 TBA006/FK2=1002 TBA022/CN1=1001 TBA022/CN2=1001 TBA022/CN3=1002 1001:1 1002:0"},
        {"another supplier's rebate", {"0"}, billsOf({"TBA006/FK9", "TBA022/FK7"}), "一个核销只能有一个公司和一个结算人的单据",
         "TBA006/FK1=1001 TBA006/FK2=1002 TBA022/CN1=1001 TBA022/CN2=1001 TBA022/CN3=1002 1001:1 1002:0"},
        {"a rebate bill not yet approved", {"0"}, billsOf({"TBA006/FK3"}), "不能核销",
         "TBA006/FK1=1001 TBA006/FK2=1002 TBA022/CN1=1001 TBA022/CN2=1001 TBA022/CN3=1002 1001:1 1002:0"},
        {"one number in two kinds: the promise alone", {"0"}, billsOf({"TBA022/FK7"}), "",
         "TBA006/FK1=1001 TBA006/FK2=1002 TBA022/CN1=1001 TBA022/CN2=1001 TBA022/CN3=1002 TBA022/FK7=1003 1001:1 1002:0 1003:0"},
        {"a promise leaves a finished group", {"1001"}, billsOf({"TBA006/FK1", "TBA022/CN1"}), "",
         "TBA006/FK1=1001 TBA006/FK2=1002 TBA022/CN1=1001 TBA022/CN3=1002 TBA022/FK7=1003 1001:0 1002:0 1003:0"},
        {"a group without bills is dissolved", {"1002"}, {}, "",
         "TBA006/FK1=1001 TBA022/CN1=1001 TBA022/FK7=1003 1001:0 1003:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rule.SaveVerification(c.groups, c.bills);
            EXPECT_EQ(*c.refusal, '\0') << "written";
        } catch (const Exception& e) {
            // Only a part of the message is compared, and only where a refusal is expected; any
            // other exception of this type fails the case with its text.
            EXPECT_TRUE(*c.refusal && e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
        }
        EXPECT_EQ(stamped(), QString::fromLatin1(c.after));
    }
    // Group 1001 is open since CN2 left it, so the mark read back has to agree with the head in
    // the last expected text.
    EXPECT_EQ(rule.GetVerifyState(1001), QStringLiteral("0"));
    // A rebate bill or promise in a verification is not deleted, whatever the form says; one outside is.
    for (const auto& [kind, no, refused] : {std::tuple{"TBA006", "FK1", true}, {"TBA022", "FK7", true}, {"TBA006", "FK9", false}}) {
        SCOPED_TRACE(no);
        const QString billKind = QString::fromLatin1(kind), billNo = QString::fromLatin1(no);
        // Calls the server's procedure directly in DELETE mode, without a form in between. Of the
        // three bills only FK9 is in no group; the promise FK7 is still in 1003.
        const auto check = [&] {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckBillNotTaken;1"),
                                 {{QStringLiteral("@BlKindNo"), billKind}, {QStringLiteral("@BlNo"), billNo},
                                  {QStringLiteral("@Mode"), QStringLiteral("DELETE")}});
        };
        if (refused) EXPECT_THROW(check(), Exception);
        else EXPECT_NO_THROW(check());
    }
    // These are the two groups left after the cases, 1002 having been dissolved by the last one.
    // An empty text therefore proves that both the stamps and the heads are gone.
    rule.CancelVerifications({QStringLiteral("1001"), QStringLiteral("1003")});
    EXPECT_EQ(stamped(), QString());
}

// The ticks are set by TickBill and saved by a direct call, without first entering the mode that
// ticking in the grid requires; that mode has its own test below.
TEST_P(InvoiceVerificationTest, TheRebateWindowTicksASuppliersRebatesAndPromisesIntoAGroup)
{
    numberAbove({"TBA024"});
    rebates();
    auto form = make<TTBA024Form>(1100, 700);
    // Of C9: S1 (the approved rebates and the promises) and S2.
    EXPECT_EQ(form->SquareDt.RecordCount(), 2);
    EXPECT_EQ(form->TickedGroups(), QStringList{QStringLiteral("0")});
    // S1 has three approved rebate bills and four promises, 3 + 4 = 7. FK9 belongs to S2 and shows
    // up only as the second party.
    EXPECT_EQ(form->Detaildataset.RecordCount(), 7) << "FK1, FK2, FK7 and the four promises; FK3 waits for approval";
    for (const auto& [kind, no] : {std::pair{"TBA006", "FK1"}, {"TBA022", "CN1"}, {"TBA022", "CN2"}})
        form->TickBill(QString::fromLatin1(kind), QString::fromLatin1(no), true);
    boxes.answers = {IDYES};
    form->SaveVerification();
    // One text from one row: number, mark, company and party. Company and party were not entered
    // anywhere, so they must come from the party shown or its bills; the mark is 1 because 100
    // equals 60 + 40.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(RtnVerifyNo AS VARCHAR(10)) || ':' || CAST(BlStateMark AS VARCHAR(2)) || ' ' || ComNo || '/' || "
                                  "CAUnitNo FROM TBA024")),
              QStringLiteral("1001:1 C9/S1"));
    // Counts CN1 and CN2 only, as the rebate bill FK1 is stamped in its own table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA022 WHERE RtnVerifyNo = 1001")), 2);
}

// Covers what surrounds the lists: the panels, the dialog that narrows the parties, and how its
// choices reach the main window. Nothing is saved, so no numbering is prepared.
TEST_P(InvoiceVerificationTest, TheQueryDialogNarrowsThePartiesAndHandsItsStatesAndCompanyToTheWindow)
{
    // C8 comes after C9 by its code: the window starts on C9.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'Z8', '华南八公司', 1)"));
    auto form = make<TTBA003_3Frm>(1100, 700);
    EXPECT_EQ(form->Company()->Value(), QStringLiteral("C9"));
    // The totals, counts and panels around the lists.
    EXPECT_EQ(form->GroupPage()->PageControlTable1()->tabText(0), QStringLiteral("记录数: 1"));
    // The button is a toggle whose caption names the next step: once the party list is hidden it
    // offers to show it. The second click has to bring the list back, because the following checks
    // use the same form.
    form->PartyPanelButton()->click();
    EXPECT_FALSE(form->PartyPanel()->isVisible());
    EXPECT_EQ(form->PartyPanelButton()->text(), QStringLiteral("显示结算人列表"));
    form->PartyPanelButton()->click();
    EXPECT_TRUE(form->PartyPanel()->isVisible());
    form->DataAreaButton()->click();
    EXPECT_FALSE(form->DataArea()->isVisible());
    form->DataAreaButton()->click();
    // Expected counts with their bills: only QF1 of S1 is an opening invoice, and S2 has only FP9.
    // No seeded bill has a memo, and all are of the party type WLDW, so neither the memo nor
    // companies as parties find anything.
    const struct {
        const char* name;
        std::function<void()> fill;
        int parties;
        int bills;
    } cases[] = {
        {"opening invoices only", [&] { form->QueryKind()->setCurrentIndex(1); }, 1, 1},
        {"the party chosen", [&] { form->QueryParty()->SetValue(QStringLiteral("S2")); }, 1, 1},
        {"a memo no bill has", [&] { form->QueryMemo()->setText(QStringLiteral("50%")); }, 0, 0},
        {"companies as parties", [&] { form->QueryByCompany()->click(); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for running the dialog modally, which would wait for a user. It fills the
        // fields, triggers the query and hands back the dialog's result, just where the action
        // expects the dialog to have run.
        form->runQueryDialog = [&](TvqDialog& dialog) {
            dialog.show();
            // The dialog keeps its entries from one opening to the next, so kind, memo and party
            // type are put back before each case sets its own.
            form->QueryKind()->setCurrentIndex(0);
            form->QueryMemo()->clear();
            form->QueryBySupplier()->click();
            c.fill();
            form->actQuery->Execute();
            return dialog.ModalResult();
        };
        form->ActQueryDlg->Execute();
        // Nothing in the handler closes the dialog; executing the query has to do that.
        EXPECT_FALSE(form->QueryDialog()->isVisible());
        EXPECT_EQ(form->SquareDt.RecordCount(), c.parties);
        // Where no party is left, the bill list may not be open at all; that counts as 0 instead
        // of asking a closed dataset for its records.
        EXPECT_EQ(form->Detaildataset.Active() ? form->Detaildataset.RecordCount() : 0, c.bills);
    }
    // The number's caption follows the kind; the dialog's states and company go to the window.
    form->QueryKind()->setCurrentIndex(3);
    EXPECT_EQ(form->QueryBlNoLabel()->text(), QStringLiteral("发票号码:"));
    form->runQueryDialog = [&](TvqDialog&) {
        form->QueryKind()->setCurrentIndex(0);
        form->QueryBySupplier()->click();
        // The boxes in the dialog are separate from those in the window. One is switched on and
        // another off, so that both directions of the copy are seen.
        form->QueryStateBox(0)->setChecked(true);
        form->QueryStateBox(2)->setChecked(false);
        form->QueryCompany()->SetValue(QStringLiteral("C8"));
        form->actQuery->Execute();
        return int(mrOk);
    };
    form->ActQueryDlg->Execute();
    EXPECT_TRUE(form->StateBox(0)->isChecked());
    EXPECT_FALSE(form->StateBox(2)->isChecked());
    EXPECT_EQ(form->Company()->Value(), QStringLiteral("C8"));
    // C8 has no bills, hence no parties. This also shows that the company from the dialog was used
    // for the load and not just displayed.
    EXPECT_EQ(form->SquareDt.RecordCount(), 0);
    EXPECT_FALSE(form->PartyTimer()->isActive()) << "the copied states load nothing again";
}

// Follows the edit mode of the rebate window from browsing through ticking and a declined cancel
// to saving. Groups 7 and 8 are put in by hand, so the numbers stay clear of the one given out by
// the server.
TEST_P(InvoiceVerificationTest, TheRebateWindowTicksBillsOnlyWhileVerifyingAndKeepsOneVerificationBesidesTheOpenBills)
{
    numberAbove({"TBA024"});
    rebates();
    // Both heads have mark 0, so they are listed without a change to the state boxes. The two
    // updates then give each of them one bill: FK2 to 7 and CN3 to 8.
    direct(QStringLiteral("INSERT INTO TBA024 (RtnVerifyNo, ComNo, CAUnitNo, BlStateMark) VALUES (7, 'C9', 'S1', 0), (8, 'C9', 'S1', 0)"));
    direct(QStringLiteral("UPDATE TBA006 SET RtnVerifyNo = 7 WHERE BlNo = 'FK2'"));
    direct(QStringLiteral("UPDATE TBA022 SET RtnVerifyNo = 8 WHERE BlNo = 'CN3'"));
    auto form = make<TTBA024Form>(1100, 700);
    // Group 0 for the free bills, then 7 and 8. This window words the caption differently from the
    // invoice window.
    EXPECT_EQ(form->GroupPage()->PageControlTable1()->tabText(0), QStringLiteral("核销号: 3条"));
    EXPECT_FALSE(form->ActDelete->isVisible());
    EXPECT_FALSE(form->Verifying());
    EXPECT_FALSE(form->BillPage()->Selection()->Checkable) << "browsing: bills are shown, not ticked";
    form->actAppend->Execute();
    EXPECT_TRUE(form->Verifying());
    EXPECT_TRUE(form->BillPage()->Selection()->Checkable);
    // While verifying, the action that starts the mode is switched off and saving is switched on;
    // the two must not be available together.
    EXPECT_FALSE(form->actAppend->isEnabled());
    EXPECT_TRUE(form->SaveAction->isEnabled());
    // Besides the open bills, one verification: a second one is refused and its tick taken back.
    TDBGrid* groups = form->GroupPage()->grid();
    TColumn* hook = groups->Columns().FindColumnByField(QStringLiteral("Hook"));
    ASSERT_TRUE(hook);
    for (const int number : {7, 8}) {
        // The dataset calls the number InvVerifyNo here too, although the column in TBA024 is
        // RtnVerifyNo. The row must be made current first, because the click handler is given only
        // the column and works on the current row.
        ASSERT_TRUE(form->Masterdataset.Locate(QStringLiteral("InvVerifyNo"), Variant(number)));
        // Emptied in each pass, so after the loop it holds only what the click on 8 brought up.
        // The click on 7 is accepted beside the "0" that is ticked already.
        boxes.requests.clear();
        boxes.answers = {IDOK};
        groups->OnCellClick(*hook);
    }
    // Checks the refusal by its result: 8 was clicked but is not among the ticked groups.
    EXPECT_EQ(form->TickedGroups(), (QStringList{QStringLiteral("0"), QStringLiteral("7")}));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("在编辑状态只能钩选一条有核销号的记录"));
    // "取消" answered with Cancel keeps the ticks and the mode.
    boxes.answers = {IDCANCEL};
    form->CancleAction->Execute();
    EXPECT_TRUE(form->Verifying());
    // The ticks are compared as well as the mode, since the steps below go on from exactly this
    // selection.
    EXPECT_EQ(form->TickedGroups(), (QStringList{QStringLiteral("0"), QStringLiteral("7")}));
    // FK1 joins verification 7 with CN1; "保存" writes it and the window browses again.
    for (const auto& [kind, no] : {std::pair{"TBA006", "FK1"}, {"TBA022", "CN1"}})
        form->TickBill(QString::fromLatin1(kind), QString::fromLatin1(no), true);
    // 200 is FK1 plus FK2: FK2 was ticked along with its group 7 and only FK1 was added by hand.
    // On the other side stands CN1 with 60.
    EXPECT_TRUE(form->TickedSums()->text().startsWith(QStringLiteral("勾选合计：返款金额: 200.00元 承诺金额: 60.00元")))
        << form->TickedSums()->text().toStdString();
    form->SaveAction->Execute();
    EXPECT_FALSE(form->Verifying());
    // FK2, which was there before, and the new FK1 and CN1. Losing FK2 would mean that the save
    // replaced the group's bills with the newly ticked ones.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBA024 WHERE RtnVerifyNo = 7")), 3);
}

// Builds both windows anew for each set of rights and checks which actions are shown. Only
// visibility is tested; nothing is executed.
TEST_P(InvoiceVerificationTest, TheWindowsOfferTheOperatorOnlyTheActionsOfHisHandles)
{
    // He may query; "核销" (2206) only where `verifies`.
    struct Handles : IRights {
        bool verifies;
        explicit Handles(bool v) : verifies(v) {}
        // Every other tag is denied, so an action that asked for a right not listed here would
        // stay hidden in both passes.
        bool hasRight(int tag) const override { return tag == 104 || (verifies && tag == 2206); }
    };
    for (const bool verifies : {false, true}) {
        SCOPED_TRACE(verifies);
        auto invoices = make<TTBA003_3Frm>(1100, 700);
        // The local name hides the fixture's rebates() in this block. Its rows are not needed, as
        // the visibility of the actions is all that is looked at.
        auto rebates = make<TTBA024Form>(1100, 700);
        // The rebate window derives from the invoice window, so one loop can serve both. The cast
        // is needed because a braced list must have a single element type.
        for (TTBA003_3Frm* form : {invoices.get(), static_cast<TTBA003_3Frm*>(rebates.get())}) {
            // Each window has its own object number; it is set before SetPope applies the rights.
            form->ObjectNo = form == invoices.get() ? 2122 : 2125;
            // The window takes over the rights object, so each gets a new one instead of sharing.
            form->TakeRights(std::make_unique<Handles>(verifies));
            form->SetPope();
            EXPECT_EQ(form->actAppend->isVisible(), verifies);
            EXPECT_FALSE(form->ActDelete->isVisible());
            EXPECT_TRUE(form->ActQueryDlg->isVisible());
        }
        // The windows differ here: the rebate window saves through its own action, which follows
        // the same right, whereas the invoice window keeps that action hidden even with the right.
        EXPECT_EQ(rebates->SaveAction->isVisible(), verifies) << "保存 goes with 核销";
        EXPECT_FALSE(invoices->SaveAction->isVisible());
    }
}

// The refused case comes first so that the final counts can prove it left nothing behind. The
// second goes through the same steps with an amount and is saved.
TEST_P(InvoiceVerificationTest, APromiseIsSavedWithItsLinesAmountsAndTheirKind)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                          "('TBA022_9', 'CN', '年度承诺', 'TBA022', 1)"));
    // The line's rebate kind K1 must exist before it can be chosen on a line.
    direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, StopUseState, InPMark) VALUES "
                          "('K1', 'K1', '年终返利', '/K1/', 1, 1)"));
    auto form = make<TTBA022Form>(1000, 700);
    const struct {
        const char* name;
        Variant amount;
        bool saved;
    } cases[] = {{"a line without its amount", Variant::null(), false}, {"a promised amount", Variant(Currency::fromInt(80)), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The test does not enter a business type; the new promise has to come with the only one
        // set up for its kind.
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBA022_9"));
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "CAUnitNo", QStringLiteral("S1"));
        form->datasetDetail.Append();
        form->datasetDetail.FieldByName(QStringLiteral("RtnKindNo")).SetValue(QStringLiteral("K1"));
        form->datasetDetail.FieldByName(QStringLiteral("RtnAcceptanceSum")).SetValue(c.amount);
        // Post only completes the line in the dataset. The missing amount is not refused here but
        // when the whole bill is saved.
        form->datasetDetail.Post();
        const QString shown = save(*form);
        // save returns the text that was shown, so an empty text means the bill was saved without
        // complaint.
        EXPECT_EQ(shown.isEmpty(), c.saved) << shown.toStdString();
        // After a refusal the form is still entering the bill; it has to be cancelled before the
        // next pass can begin a new one.
        if (!c.saved) form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // No step above sets the kind on the line, so this shows that it was filled in on the way to
    // the database.
    EXPECT_EQ(text(QStringLiteral("SELECT L.BlKindNo FROM TBA023 L JOIN TBA022 P ON P.BlNo = L.BlNo")), QStringLiteral("TBA022"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT RtnAcceptanceSum FROM TBA023")).toDouble(), 80.0);
    // One bill, from the second case alone; its 80 is likewise the only line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA022")), 1);
}

// Runs the query panel over three promises chosen so that each condition selects a different set,
// then looks at the names in the list and the editors of the line grid.
TEST_P(InvoiceVerificationTest, ThePromiseQueryTakesANumberAloneOrEveryFilledConditionAndAKindWithTheKindsBelowIt)
{
    departmentStaff();
    // Two business types, so that CN1 and CN12 can be told apart from CN2 by type.
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                          "('TBA022_9', 'CN', '年度承诺', 'TBA022', 1), ('TBA022_8', 'JD', '季度承诺', 'TBA022', 1)"));
    // K1 "年终返利" with K2 below it; K3 apart.
    direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, ParentNo, NoPath, StopUseState, InPMark, ListSn) VALUES "
                          "('K1', 'K1', '年终返利', NULL, '/K1/', 1, 1, 1), ('K2', 'K2', '台阶返利', 'K1', '/K1/K2/', 1, 1, 1), "
                          "('K3', 'K3', '陈列返利', NULL, '/K3/', 1, 1, 2)"));
    // CN1: S1, yearly, made by E9 today, memo "O'Brien", a line of K2 for D8's E8; CN2: S2, quarterly, made by E8
    // three days ago (its business day today), a line of K3; CN12 of S1.
    const QDate today = BusinessClock::currentDate();
    // Business days are stored at midnight, while the early making time is 10:00. A query from and
    // to that same day must therefore cover the whole day, or CN2 would be missed.
    const QString day = today.toString(QStringLiteral("yyyy-MM-ddT00:00:00")),
                  madeBefore = today.addDays(-3).toString(QStringLiteral("yyyy-MM-ddT10:00:00"));
    // The memos hold a quote and a percent sign, the two characters that would upset a condition
    // put together as text. The number CN12 begins with CN1 to show how a number is matched.
    direct(QStringLiteral("INSERT INTO TBA022 (BlKindNo, BlNo, ComNo, CAUnitNo, OperationTypeNo, OperationDt, RecManNo, RecDt, BlProcStateNo, "
                          "BlActStateNo, Memo) VALUES ('TBA022', 'CN1', 'C9', 'S1', 'TBA022_9', '%1', 'E9', '%1', 'STA', 'Active', 'O''Brien'), "
                          "('TBA022', 'CN2', 'C9', 'S2', 'TBA022_8', '%1', 'E8', '%2', 'STA', 'Active', '50%'), "
                          "('TBA022', 'CN12', 'C9', 'S1', 'TBA022_9', '%1', 'E9', '%1', 'STA', 'Active', NULL)")
               .arg(day, madeBefore));
    direct(QStringLiteral("INSERT INTO TBA023 (BlKindNo, BlNo, RowNo, RowMark, RtnKindNo, RtnAcceptanceSum, AscrpDeptNo, AscrpEmpNo) VALUES "
                          "('TBA022', 'CN1', 1, 1, 'K2', 60, 'D8', 'E8'), ('TBA022', 'CN2', 1, 1, 'K3', 40, NULL, NULL), "
                          "('TBA022', 'CN12', 1, 1, 'K3', 5, NULL, NULL)"));
    auto form = make<TTBA022Form>(1000, 700);
    // Brings the panel to a known start before each case. The range is today on business days, and
    // all three promises have that day, so a case sees only the effect of its own condition.
    const auto cleared = [&] {
        form->ByBillDay()->click();
        form->DateFrom()->setDate(today);
        form->DateTo()->setDate(today);
        form->QueryBlNo()->clear();
        form->QueryMemo()->clear();
        for (TvqLookUpComboBox2* choice : {form->QueryCompany(), form->QuerySupplier(), form->QueryOperationType(), form->QueryMaker()})
            choice->SetValue(QString());
        form->QueryRebateKinds()->ClearChecks();
    };
    // Ticks by the name shown, since the position of a node in the tree is not fixed here. Nodes
    // without a record are passed over.
    const auto tickKind = [&](const char* name) {
        TSigleNaviTreeView& tree = *form->QueryRebateKinds();
        for (int n = 0; n < tree.treeModel()->nodes().Count(); ++n)
            if (tree.Record(n) && tree.Record(n)->Name == QString::fromUtf8(name)) tree.SetNodeChecked(n, true);
    };
    // Results are in text order, which puts CN12 before CN2. A number matches in part and sets the
    // other conditions aside: CN1 also finds CN12, though S2 is filled in as supplier. Ticking K1
    // finds CN1 through its line of K2, whose path /K1/K2/ lies below /K1/.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing filled", [] {}, "CN1,CN12,CN2"},
        {"a number alone, whatever else", [&] {
             form->QueryBlNo()->setText(QStringLiteral("CN1"));
             form->QuerySupplier()->SetValue(QStringLiteral("S2"));
         }, "CN1,CN12"},
        {"supplier", [&] { form->QuerySupplier()->SetValue(QStringLiteral("S2")); }, "CN2"},
        {"business type", [&] { form->QueryOperationType()->SetValue(QStringLiteral("TBA022_9")); }, "CN1,CN12"},
        {"a kind node takes the kinds below it", [&] { tickKind("年终返利"); }, "CN1"},
        {"another kind", [&] { tickKind("陈列返利"); }, "CN12,CN2"},
        {"maker", [&] { form->QueryMaker()->SetValue(QStringLiteral("E8")); }, "CN2"},
        {"memo with a quote", [&] { form->QueryMemo()->setText(QStringLiteral("O'Brien")); }, "CN1"},
        {"memo with a percent sign", [&] { form->QueryMemo()->setText(QStringLiteral("50%")); }, "CN2"},
        {"making days, business days cleared", [&] {
             form->ByMakingDay()->click();
             form->MadeFrom()->setDate(today.addDays(-3));
             form->MadeTo()->setDate(today.addDays(-3));
         }, "CN2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        c.fill();
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.expected));
    }
    cleared();
    // The last case had switched to making days; after the reset those fields must be locked
    // again.
    EXPECT_FALSE(form->MadeFrom()->isEnabled());
    // The range ends a day before it starts. Building the condition has to throw, so that no query
    // is sent with it.
    form->DateFrom()->setDate(today);
    form->DateTo()->setDate(today.addDays(-1));
    EXPECT_THROW(form->GetStartCondition(), EDatabaseError);

    // The list's lines name their kind and ascription; a line's kind is picked in the tree of purchase rebate kinds.
    cleared();
    // Queried again with the cleared panel, because the result list has to contain CN1 for the
    // lookup on the next line.
    queriedBills(*form);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("CN1"))));
    // Moving to the row is not relied on to fetch its lines; they are loaded explicitly before
    // being compared.
    form->ReloadCurrentBill();
    EXPECT_EQ(listOf(form->dataSetResultDetail, {"RtnKindName", "AscrpDeptName", "AscrpEmpName"}), QStringList{"台阶返利/采购八组/李八"});
    TColumn* kind = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("RtnKindNo"));
    ASSERT_TRUE(kind && kind->Editor());
    // Creates the editor as the grid would. The grid is its parent, but the pointer is declared
    // after the form and so deletes it first; Qt then takes it off the parent's list, and it is
    // not deleted twice.
    std::unique_ptr<QWidget> editor(kind->Editor()->Create(form->DetailGrid(), form->DetailGrid()->DataSource(), QStringLiteral("RtnKindNo")));
    auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor.get());
    ASSERT_TRUE(combo);
    // The kind is picked in a tree, and the dispatch code decides which list of kinds fills it.
    EXPECT_TRUE(combo->IfDisplayTree);
    EXPECT_EQ(combo->DispatchCode(), QStringLiteral("TAF108_05"));

    // A line's employees are those of its department; another department clears its employee.
    editBill(*form, QStringLiteral("CN1"));
    form->datasetDetail.First();
    TColumn* staff = form->DetailGrid()->Columns().FindColumnByField(QStringLiteral("AscrpEmpNo"));
    ASSERT_TRUE(staff && staff->Editor());
    // The filter is read from an editor made while the line of CN1 is current. Its department is
    // D8, so E8 must be in the filter and E9 must not.
    std::unique_ptr<QWidget> staffEditor(staff->Editor()->Create(form->DetailGrid(), form->DetailGrid()->DataSource(), QStringLiteral("AscrpEmpNo")));
    auto* employees = qobject_cast<TvqDBLookUpComboBox2*>(staffEditor.get());
    ASSERT_TRUE(employees);
    EXPECT_TRUE(employees->Filtered());
    EXPECT_TRUE(employees->Filter().contains(QStringLiteral("E8")) && !employees->Filter().contains(QStringLiteral("E9")))
        << employees->Filter().toStdString();
    // Entered through the helper as a user would, so the reaction to a changed department runs. E8
    // belongs to the former department and may not remain.
    type(form->datasetDetail, "AscrpDeptNo", QStringLiteral("D7"));
    EXPECT_TRUE(form->datasetDetail.FieldByName(QStringLiteral("AscrpEmpNo")).IsNull());
    form->Cancel(false);
}

// Pictures: the verification window with S1's group 0 and some of its bills ticked, the rebate verification
// window, and the invoice list with a new invoice being entered.
TEST_P(InvoiceVerificationTest, Screenshots)
{
    rebates();
    auto verification = make<TTBA003_3Frm>(1100, 700);
    for (const auto& [kind, no] : {std::pair{"TBC001", "RK1"}, {"TBA004", "FP1"}, {"TBA004", "FP2"}})
        verification->TickBill(QString::fromLatin1(kind), QString::fromLatin1(no), true);
    // saveScreenshot gives back an empty text if no picture was written, so this checks the file
    // and not its content.
    EXPECT_FALSE(saveScreenshot(verification.get(), QStringLiteral("invoice-verification")).isEmpty());
    auto rebateVerification = make<TTBA024Form>(1100, 700);
    EXPECT_FALSE(saveScreenshot(rebateVerification.get(), QStringLiteral("rebate-verification")).isEmpty());
    auto invoices = make<TTBA004Form>(1100, 700);
    // A condition that is true for each row, to fill the list behind the new entry.
    invoices->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(invoices->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_FALSE(saveScreenshot(invoices.get(), QStringLiteral("purchase-invoices-entry")).isEmpty());
    // Cancelling the new invoice brings up boxes; the answers are queued beforehand so that the
    // test does not wait for a user.
    boxes.answers = {IDOK, IDYES};
    invoices->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

// Runs each test of the suite once for each of the two database backends, so the statements
// written out above have to work on both.
ORVIA_BOTH_BACKENDS(InvoiceVerificationTest);
