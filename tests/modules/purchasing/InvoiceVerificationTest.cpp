// Purchase invoice verification: groups made of ticked bills, changed and
// dissolved on the data server in one transaction each; bills stamped by
// kind and number, of one company and party; the group's mark following its
// balance; and the window that ticks them, one party at a time.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/promises/TTBA022Form.h"
#include "modules/purchasing/verification/TTBA003_3Frm.h"
#include "modules/purchasing/verification/TTBA003_3Rule.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class InvoiceVerificationTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // S1 of C9: a receipt of 113 and one numbered N1, invoices of 100 and 13, an invoice numbered N1 too and an
        // opening invoice of 50; S2: an invoice of 7.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo, OperationDt) "
                              "VALUES ('TBC001', 'RK1', 'C9', 'WLDW', 'S1', 'REA', 'Active', '2026-12-01T00:00:00'), "
                              "('TBC001', 'N1', 'C9', 'WLDW', 'S1', 'REA', 'Active', '2026-12-02T00:00:00')"));
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, TxSum) VALUES "
                              "('TBC001', 'RK1', 1, 1, '9001', 1, 113), ('TBC001', 'N1', 1, 1, '9001', 1, 1000)"));
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, MakeOutDt) VALUES "
                              "('FP1', 'C9', 'WLDW', 'S1', 'F1', 100, '2026-12-05T00:00:00'), "
                              "('FP2', 'C9', 'WLDW', 'S1', 'F2', 13, '2026-12-05T00:00:00'), "
                              "('N1', 'C9', 'WLDW', 'S1', 'F3', 999.99, '2026-12-05T00:00:00'), "
                              "('FP9', 'C9', 'WLDW', 'S2', 'F9', 7, '2026-12-05T00:00:00')"));
        direct(QStringLiteral("INSERT INTO TBA005 (StartNo, ComNo, SquareManTypeNo, CAUnitNo, BlNo, Sum) VALUES "
                              "('QF1', 'C9', 'WLDW', 'S1', 'QC-1', 50)"));
    }
    // Received: FK1 100.00 and FK2 100.00 of S1, FK9 of S2, FK3 waiting for approval, FK7 of 1.00; promised: CN1 60.00,
    // CN2 40.00 and CN3 99.99 of S1, and a promise numbered FK7 too.
    void rebates()
    {
        direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBA006', 'FK1', 'C9', 'S1', 'REA', 'Active'), ('TBA006', 'FK2', 'C9', 'S1', 'REA', 'Active'), "
                              "('TBA006', 'FK9', 'C9', 'S2', 'REA', 'Active'), ('TBA006', 'FK3', 'C9', 'S1', 'STA', 'Active'), "
                              "('TBA006', 'FK7', 'C9', 'S1', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnSum) VALUES ('FK1', 1, 1, 100), ('FK2', 1, 1, 100), ('FK9', 1, 1, 5), "
                              "('FK3', 1, 1, 5), ('FK7', 1, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TBA022 (BlKindNo, BlNo, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBA022', 'CN1', 'C9', 'S1', 'REA', 'Active'), ('TBA022', 'CN2', 'C9', 'S1', 'REA', 'Active'), "
                              "('TBA022', 'CN3', 'C9', 'S1', 'REA', 'Active'), ('TBA022', 'FK7', 'C9', 'S1', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBA023 (BlKindNo, BlNo, RowNo, RowMark, RtnKindNo, RtnAcceptanceSum) VALUES "
                              "('TBA022', 'CN1', 1, 1, 'K1', 60), ('TBA022', 'CN2', 1, 1, 'K1', 40), ('TBA022', 'CN3', 1, 1, 'K1', 99.99), "
                              "('TBA022', 'FK7', 1, 1, 'K1', 1)"));
    }
    // "kind/number=group" of every bill of S1 and S2, in order.
    QString groups()
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, InvVerifyNo FROM VBC004_06 ORDER BY BlKindNo, BlNo"));
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->Fields(2).AsInteger() != 0)
                out << rows->Fields(0).AsString().trimmed() + u'/' + rows->Fields(1).AsString().trimmed() + u'=' +
                           QString::number(rows->Fields(2).AsInteger());
        return out.join(u' ');
    }
    QString headers()
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT InvVerifyNo, BlStateMark, ComNo, CAUnitNo FROM TBA003 ORDER BY InvVerifyNo"));
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1:%2 %3/%4").arg(rows->Fields(0).AsString(), rows->Fields(1).AsString(), rows->Fields(2).AsString().trimmed(),
                                                     rows->Fields(3).AsString().trimmed());
        return out.join(u' ');
    }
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

TEST_P(InvoiceVerificationTest, GroupsAreMadeChangedAndDissolvedWholeOnTheServer)
{
    numberAbove({"TBA003"});
    TTBA003_3Rule rule(dm->DBConn);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rule.SaveVerification(c.groups, c.bills);
            EXPECT_EQ(*c.refusal, '\0') << "written";
        } catch (const Exception& e) {
            EXPECT_TRUE(*c.refusal && e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
        }
        EXPECT_EQ(groups(), QString::fromLatin1(c.groupsAfter));
        EXPECT_EQ(headers(), QString::fromLatin1(c.headersAfter));
    }
    EXPECT_EQ(rule.GetVerifyState(1001), QStringLiteral("1"));
    // Cancelling "0" changes nothing; cancelling the group frees its bills.
    rule.CancelVerifications({QStringLiteral("0")});
    EXPECT_EQ(headers(), QStringLiteral("1001:1 C9/S1"));
    rule.CancelVerifications({QStringLiteral("0"), QStringLiteral("1001")});
    EXPECT_EQ(groups(), QString());
    EXPECT_EQ(headers(), QString());
}

TEST_P(InvoiceVerificationTest, TheWindowTicksAPartysBillsIntoAGroupAndShowsOneGroupAlone)
{
    numberAbove({"TBA003"});
    auto form = make<TTBA003_3Frm>(1100, 700);
    // The parties of C9: S1 and S2; S1 first, its bills of no group as group 0, ticked, no bill ticked.
    EXPECT_EQ(form->SquareDt.RecordCount(), 2);
    ASSERT_TRUE(form->Masterdataset.Active());
    EXPECT_EQ(form->Masterdataset.RecordCount(), 1);
    EXPECT_EQ(form->Masterdataset.FieldByName(QStringLiteral("InvVerifyMarkName")).AsString(), QStringLiteral("未核销"));
    EXPECT_EQ(form->TickedGroups(), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(form->TickedBills().isEmpty());
    EXPECT_EQ(form->Detaildataset.RecordCount(), 6);
    EXPECT_EQ(form->OpeningTotal()->text(), QStringLiteral("50.00"));
    EXPECT_EQ(form->ReceiptTotal()->text(), QStringLiteral("1,113.00"));
    // "核销" without a bill is refused by the server, with nothing written.
    boxes.answers = {IDYES, IDOK};
    form->SaveVerification();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("至少勾选一条细表记录")));
    for (const char* bill : {"RK1", "FP1", "FP2"}) form->TickBill(bill[0] == 'R' ? QStringLiteral("TBC001") : QStringLiteral("TBA004"), QString::fromLatin1(bill), true);
    EXPECT_EQ(form->TickedSums()->text(), QStringLiteral("勾选合计: 进货:113.00元  发票:113.00元 差额:0.00元"));
    boxes.answers = {IDYES};
    form->SaveVerification();
    EXPECT_EQ(headers(), QStringLiteral("1001:1 C9/S1"));
    // Shown again: the "已完结" groups are not among the states ticked at first.
    EXPECT_EQ(form->Masterdataset.RecordCount(), 1);
    form->StateBox(0)->setChecked(true);
    EXPECT_EQ(form->Masterdataset.RecordCount(), 2);
    // Two verified groups are refused before anything is asked.
    direct(QStringLiteral("INSERT INTO TBA003 (InvVerifyNo, ComNo, SquareManTypeNo, CAUnitNo, BlStateMark) VALUES (7, 'C9', 'WLDW', 'S1', 0)"));
    direct(QStringLiteral("UPDATE TBA005 SET InvVerifyNo = 7"));
    form->LoadVerifyGroups();
    form->TickGroup(QStringLiteral("1001"), true);
    form->TickGroup(QStringLiteral("7"), true);
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->SaveVerification();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("一次只能核销一个核销号的单据，请只勾选一条已核销的记录！"));

    // Opened on one number: that group alone, ticked, with its bills.
    auto one = make<TTBA003_3Frm>(1100, 700);
    one->ShowBill(QStringLiteral("1001"));
    EXPECT_TRUE(one->ViewMode());
    EXPECT_EQ(one->Masterdataset.RecordCount(), 1);
    EXPECT_EQ(one->Detaildataset.RecordCount(), 3);
    EXPECT_EQ(one->TickedGroups(), QStringList{QStringLiteral("1001")});
}

TEST_P(InvoiceVerificationTest, RebateVerificationsWeighReceivedRebatesAgainstPromisesTheSameWay)
{
    numberAbove({"TBA024"});
    rebates();
    TTBA024Rule rule(dm->DBConn);
    const auto stamped = [this] {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindNo, BlNo, RtnVerifyNo FROM VBA024 WHERE RtnVerifyNo <> 0 "
                                                               "ORDER BY BlKindNo, BlNo"));
        for (rows->First(); !rows->Eof(); rows->Next())
            out << rows->Fields(0).AsString().trimmed() + u'/' + rows->Fields(1).AsString().trimmed() + u'=' + rows->Fields(2).AsString();
        auto heads = bills::openRows(dm->DBConn, QStringLiteral("SELECT RtnVerifyNo, BlStateMark FROM TBA024 ORDER BY RtnVerifyNo"));
        for (heads->First(); !heads->Eof(); heads->Next()) out << heads->Fields(0).AsString() + u':' + heads->Fields(1).AsString();
        return out.join(u' ');
    };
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
            EXPECT_TRUE(*c.refusal && e.message().contains(QString::fromUtf8(c.refusal))) << e.message().toStdString();
        }
        EXPECT_EQ(stamped(), QString::fromLatin1(c.after));
    }
    EXPECT_EQ(rule.GetVerifyState(1001), QStringLiteral("0"));
    // A rebate bill or promise in a verification is not deleted, whatever the form says; one outside is.
    for (const auto& [kind, no, refused] : {std::tuple{"TBA006", "FK1", true}, {"TBA022", "FK7", true}, {"TBA006", "FK9", false}}) {
        SCOPED_TRACE(no);
        const QString billKind = QString::fromLatin1(kind), billNo = QString::fromLatin1(no);
        const auto check = [&] {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckBillNotTaken;1"),
                                 {{QStringLiteral("@BlKindNo"), billKind}, {QStringLiteral("@BlNo"), billNo},
                                  {QStringLiteral("@Mode"), QStringLiteral("DELETE")}});
        };
        if (refused) EXPECT_THROW(check(), Exception);
        else EXPECT_NO_THROW(check());
    }
    rule.CancelVerifications({QStringLiteral("1001"), QStringLiteral("1003")});
    EXPECT_EQ(stamped(), QString());
}

TEST_P(InvoiceVerificationTest, TheRebateWindowTicksASuppliersRebatesAndPromisesIntoAGroup)
{
    numberAbove({"TBA024"});
    rebates();
    auto form = make<TTBA024Form>(1100, 700);
    // Of C9: S1 (the approved rebates and the promises) and S2.
    EXPECT_EQ(form->SquareDt.RecordCount(), 2);
    EXPECT_EQ(form->TickedGroups(), QStringList{QStringLiteral("0")});
    EXPECT_EQ(form->Detaildataset.RecordCount(), 7) << "FK1, FK2, FK7 and the four promises; FK3 waits for approval";
    for (const auto& [kind, no] : {std::pair{"TBA006", "FK1"}, {"TBA022", "CN1"}, {"TBA022", "CN2"}})
        form->TickBill(QString::fromLatin1(kind), QString::fromLatin1(no), true);
    boxes.answers = {IDYES};
    form->SaveVerification();
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(RtnVerifyNo AS VARCHAR(10)) || ':' || CAST(BlStateMark AS VARCHAR(2)) || ' ' || ComNo || '/' || "
                                  "CAUnitNo FROM TBA024")),
              QStringLiteral("1001:1 C9/S1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA022 WHERE RtnVerifyNo = 1001")), 2);
}

TEST_P(InvoiceVerificationTest, APromiseIsSavedWithItsLinesAmountsAndTheirKind)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                          "('TBA022_9', 'CN', '年度承诺', 'TBA022', 1)"));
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
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBA022_9"));
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "CAUnitNo", QStringLiteral("S1"));
        form->datasetDetail.Append();
        form->datasetDetail.FieldByName(QStringLiteral("RtnKindNo")).SetValue(QStringLiteral("K1"));
        form->datasetDetail.FieldByName(QStringLiteral("RtnAcceptanceSum")).SetValue(c.amount);
        form->datasetDetail.Post();
        const QString shown = save(*form);
        EXPECT_EQ(shown.isEmpty(), c.saved) << shown.toStdString();
        if (!c.saved) form->Action(QStringLiteral("actCancel"))->Execute();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT L.BlKindNo FROM TBA023 L JOIN TBA022 P ON P.BlNo = L.BlNo")), QStringLiteral("TBA022"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT RtnAcceptanceSum FROM TBA023")).toDouble(), 80.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA022")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(InvoiceVerificationTest);
