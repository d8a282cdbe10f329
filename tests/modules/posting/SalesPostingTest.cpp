// Sales bills posted to a voucher as an accountant does it: the bills in
// force and not posted are listed, ticked with their sums (a return taken
// off, the same by clicks and by choosing all), made into a voucher by the
// sales template (the receivable merged per customer, a return on the other
// side) and saved in the voucher entry form with its bill links; the
// posted bills leave the list and come back when the voucher is deleted.
// A bill is posted once even when two vouchers are made of it at once.
#include "tests/modules/posting/PostingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"
#include "modules/ledger/posting/TVoucherQueryDlg.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class SalesPostingTest : public PostingTest {};

TEST_P(SalesPostingTest, TickedBillsBecomeOneVoucherAndDeletingItFreesThem)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 150, 20}, {"P2", 50, 6}});
    sale("TBC003_2", "XT1", {{"P1", 100, 13}});
    sale("TBC003", "XS3", {{"P1", 10, 1}}, "C1", "MAK"); // not in force yet
    sale("TBC003", "XS9", {{"P1", 10, 1}}, "C2");        // another company's

    auto form = posting<TTCC007_3Form>();
    EXPECT_EQ(listed(*form), (QStringList{"TBC003 XS1", "TBC003 XS2", "TBC003_2 XT1"}));
    // Sums by click equal sums by choosing all; ticking and unticking the return leaves them.
    for (const char* no : {"XS1", "XS2"}) ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QString::fromLatin1(no)));
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003_2"), QStringLiteral("XT1")));
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003_2"), QStringLiteral("XT1"), false));
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003_2"), QStringLiteral("XT1")));
    const Currency byClicks = form->TickedSum();
    EXPECT_EQ(byClicks, Currency::fromInt(113 + 226 - 113));
    form->SelectAll(false);
    EXPECT_EQ(form->TickedCount(), 0);
    form->SelectAll(true);
    EXPECT_EQ(form->TickedCount(), 3);
    EXPECT_EQ(form->TickedSum(), byClicks);

    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    EXPECT_TRUE(form->PostVoucher());
    EXPECT_EQ(message, QString());
    // The automatic type numbers it; the receivable of both deliveries is one row, the return's on the credit side.
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherTypeNo, VoucherSn, BlNum, ShiftToType, ComNo FROM TCC001")),
              (QStringList{QStringLiteral("11000 | 1 | 3 | 2 | C1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, JDOrientation, Sum, SquareManTypeNo, SquareManNo, ShiftToMark FROM TCC002 ORDER BY RowMark")),
              (QStringList{QStringLiteral("S1122 | 1 | 339 | WLDW | U1 | 1"), QStringLiteral("S6001 | -1 | 100 | NULL | NULL | 1"),
                           QStringLiteral("S2221 | -1 | 13 | NULL | NULL | 1"), QStringLiteral("S6001 | -1 | 200 | NULL | NULL | 1"),
                           QStringLiteral("S2221 | -1 | 26 | NULL | NULL | 1"), QStringLiteral("S1122 | -1 | 113 | WLDW | U1 | 1"),
                           QStringLiteral("S6001 | 1 | 100 | NULL | NULL | 1"), QStringLiteral("S2221 | 1 | 13 | NULL | NULL | 1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, BlNo, Sum, OutAccountTypeNo FROM TCC007 ORDER BY BlNo")),
              (QStringList{QStringLiteral("TBC003 | XS1 | 113 | 2"), QStringLiteral("TBC003 | XS2 | 226 | 2"), QStringLiteral("TBC003_2 | XT1 | 113 | 2")}));
    // Every bill line is linked to the row it fed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC022 L INNER JOIN TCC002 R ON R.VoucherID = L.VoucherID AND R.RowMark = L.RowMark")), 4);
    EXPECT_TRUE(listed(*form).isEmpty());
    ASSERT_EQ(form->Vouchers.RecordCount(), 1);
    // The cost the voucher posted, per subject its lines fed (by bill: the first row), the return taken off.
    direct(QStringLiteral("UPDATE TBC004 SET SaleCost = UnTxSum / 2"));
    form->QueryCostBySubject(QStringLiteral("C1"), GetServerDateTime(&dm->DBConn).date());
    QStringList costs;
    for (form->CostRows.First(); !form->CostRows.Eof(); form->CostRows.Next())
        costs << form->CostRows.FieldByName(QStringLiteral("SubjectNo")).AsString() + u' ' + form->CostRows.FieldByName(QStringLiteral("SaleCost")).AsString() +
                     u' ' + form->CostRows.FieldByName(QStringLiteral("UnTxSum")).AsString();
    EXPECT_EQ(costs, (QStringList{QStringLiteral("S1122 100 200")}));

    boxes.answers = {IDOK, IDYES, IDOK};
    EXPECT_TRUE(form->DeleteVoucher(form->Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC007")) + count(QStringLiteral("SELECT COUNT(*) FROM TCC022")), 0);
    EXPECT_EQ(listed(*form).size(), 3);
}

// "新增" opens the selection-condition window: cancelled, the window browses
// again; on "确定" the bills it names are listed for a new voucher. With
// "连续输入" a saved voucher leaves the bills left listed and the next one is
// dated as the last; without it the choice ends. A generated voucher holding
// bills is edited in its own company, and "取消" ends the choice.
TEST_P(SalesPostingTest, ANewVoucherIsChosenThroughTheSelectionWindowAndContinuousInputGoesOnWithTheNext)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    sale("TBC003", "YS3", {{"P1", 300, 39}});
    auto form = make<TTCC007_3Form>(1100, 700);
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("C1")));
    const auto button = [](QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); };
    const auto choosing = [&] {
        return std::vector<bool>{!form->AppendPanel->isHidden(), button(*form, "BtnPost")->isEnabled(), button(*form, "BtnAppend")->isEnabled(),
                                 button(*form, "BtnEditVoucher")->isEnabled()};
    };
    // Browsing with no voucher listed there is none to edit.
    const std::vector<bool> browsing{false, false, true, true}, newVoucher{true, true, false, false}, browsingNone{false, false, true, false};
    EXPECT_EQ(form->FormState(), TTCC007Form::Browsing);
    EXPECT_EQ(choosing(), browsingNone);
    EXPECT_EQ(form->FilterWindow->windowTitle(), QStringLiteral("销售出账 查询窗"));

    QString typedNo;
    bool cancel = true;
    form->runFilterWindow = [&](QDialog& window) {
        window.findChild<QDateEdit*>(QStringLiteral("BeginDt"))->setDate(QDate(2026, 3, 1));
        window.findChild<QDateEdit*>(QStringLiteral("EndDt"))->setDate(QDate(2026, 3, 31));
        window.findChild<QLineEdit*>(QStringLiteral("BillNoEdit"))->setText(typedNo);
        button(window, cancel ? "BtnFilterCancel" : "BtnQuery")->click();
    };
    button(*form, "BtnAppend")->click();
    EXPECT_EQ(form->FormState(), TTCC007Form::Browsing);
    EXPECT_EQ(choosing(), browsingNone);
    cancel = false;
    typedNo = QStringLiteral("XS");
    button(*form, "BtnAppend")->click();
    EXPECT_EQ(form->FormState(), TTCC007Form::NewVoucher);
    EXPECT_EQ(choosing(), newVoucher);
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS1"), QStringLiteral("TBC003 XS2")}));
    // Another company drops the bills listed for this one; "查询" lists them again.
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS1")));
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("C2")));
    EXPECT_TRUE(listed(*form).isEmpty());
    EXPECT_EQ(form->TickedCount(), 0);
    EXPECT_EQ(form->TickedSum(), Currency());
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("C1")));
    button(*form, "BtnReQuery")->click();
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS1"), QStringLiteral("TBC003 XS2")}));
    EXPECT_FALSE(form->ContAppendBox->isChecked());

    // Continuous input: the first voucher dated by hand, the next proposed on that day.
    form->ContAppendBox->click();
    QString message = QStringLiteral("(not shown)");
    QString proposed;
    int made = 0;
    form->runVoucherForm = [&](TTCC001Form& entry) {
        proposed = entry.datasetMaster.FieldByName(QStringLiteral("VoucherDt")).AsDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        if (made++ == 0) type(entry, "VoucherDt", Variant(DateTime::fromQDate(QDate(2026, 3, 20))));
        message = post(entry);
    };
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS1")));
    button(*form, "BtnPost")->click();
    ASSERT_EQ(message, QString());
    EXPECT_EQ(form->FormState(), TTCC007Form::NewVoucher);
    EXPECT_TRUE(form->ContAppendBox->isChecked());
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS2")}));
    EXPECT_EQ(form->TickedCount(), 0);
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS2")));
    message = QStringLiteral("(not shown)");
    button(*form, "BtnPost")->click();
    ASSERT_EQ(message, QString());
    EXPECT_EQ(proposed, QStringLiteral("2026-03-20"));
    EXPECT_EQ(form->FormState(), TTCC007Form::NewVoucher);

    // Without it, "查询" chooses again and the saved voucher ends the choice.
    form->ContAppendBox->click();
    typedNo.clear();
    button(*form, "BtnReQuery")->click();
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 YS3")}));
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("YS3")));
    message = QStringLiteral("(not shown)");
    button(*form, "BtnPost")->click();
    ASSERT_EQ(message, QString());
    EXPECT_EQ(form->FormState(), TTCC007Form::Browsing);
    EXPECT_EQ(choosing(), browsing);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 3);

    // A voucher with bills keeps its company while edited; "取消" browses again.
    ASSERT_FALSE(form->Vouchers.IsEmpty());
    button(*form, "BtnEditVoucher")->click();
    EXPECT_EQ(form->FormState(), TTCC007Form::EditingVoucher);
    EXPECT_EQ(choosing(), newVoucher);
    EXPECT_FALSE(form->ComNo->isEnabled());
    EXPECT_FALSE(form->ContAppendBox->isEnabled());
    button(*form, "BtnCancel")->click();
    EXPECT_EQ(form->FormState(), TTCC007Form::Browsing);
    EXPECT_TRUE(form->ComNo->isEnabled());
    EXPECT_EQ(form->EditedVoucher(), 0);

    // A checked voucher is neither rebuilt nor deleted here; it is still previewed.
    direct(QStringLiteral("UPDATE TCC001 SET CheckManNo = 'E1'"));
    form->QueryVouchers();
    EXPECT_FALSE(button(*form, "BtnEditVoucher")->isEnabled());
    EXPECT_FALSE(button(*form, "BtnDeleteVoucher")->isEnabled());
    EXPECT_TRUE(button(*form, "BtnPreviewVoucher")->isEnabled());
    // A double click on it shows it in the entry form, to be looked at only.
    int viewed = 0;
    uint8_t viewedState = 0;
    form->runViewedVoucher = [&](TTCC001Form& entry) {
        viewed = entry.datasetMaster.FieldByName(QStringLiteral("VoucherID")).AsInteger();
        viewedState = entry.GetFormState();
    };
    TDBGrid& grid = *form->VoucherGrid;
    int column = 0;
    while (column < grid.model()->columnCount() && grid.isColumnHidden(column)) ++column;
    // The row the cursor is on.
    const QModelIndex first = grid.model()->index(form->Vouchers.RecNo() - 1, column);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(first).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(first).center());
    EXPECT_EQ(viewed, form->Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
    EXPECT_NE(viewed, 0);
    EXPECT_EQ(viewedState, FormStates::ViewOnly);
}

// The parties of the listed bills, each by type and number: ticking parties
// shows only their bills, a bill no longer shown is no longer chosen (nor
// counted in the sums), a unit and an employee of one number are two parties,
// and "<全部结算人>" shows every bill again.
TEST_P(SalesPostingTest, TickedPartiesNarrowTheBillsToTheirOwn)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    sale("TBC003", "XS3", {{"P1", 300, 39}});
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U2' WHERE BlNo = 'XS2'"));
    direct(QStringLiteral("UPDATE TBC003 SET SquareManTypeNo = 'YG' WHERE BlNo = 'XS3'"));
    auto form = posting<TTCC007_3Form>();
    QListWidget& parties = *form->PartyList;
    ASSERT_EQ(parties.count(), 4);
    EXPECT_EQ(parties.item(0)->text(), QStringLiteral("<全部结算人>"));
    QStringList keys;
    for (int i = 1; i < parties.count(); ++i) keys << parties.item(i)->data(Qt::UserRole).toString();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("WLDW|U1"), QStringLiteral("WLDW|U2"), QStringLiteral("YG|U1")}));
    const auto tick = [&](const QString& key, bool on) {
        for (int i = 0; i < parties.count(); ++i)
            if ((i == 0 && key.isEmpty()) || (i > 0 && parties.item(i)->data(Qt::UserRole).toString() == key))
                parties.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    const auto shown = [&] {
        QStringList out;
        for (form->Bills.First(); !form->Bills.Eof(); form->Bills.Next()) out << form->Bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    };
    form->SelectAll(true);
    EXPECT_EQ(form->TickedSum(), Currency::fromInt(113 + 226 + 339));
    tick(QStringLiteral("YG|U1"), true);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS3")}));
    EXPECT_EQ(form->TickedCount(), 1);
    EXPECT_EQ(form->TickedSum(), Currency::fromInt(339));
    tick(QStringLiteral("WLDW|U1"), true);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS1"), QStringLiteral("XS3")}));
    tick(QStringLiteral("YG|U1"), false);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS1")}));
    EXPECT_EQ(form->TickedCount(), 0);
    EXPECT_EQ(form->TickedSum(), Currency());
    tick(QString(), true);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS1"), QStringLiteral("XS2"), QStringLiteral("XS3")}));
    tick(QString(), false);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS1")}));
    form->SelectAll(true);
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    ASSERT_TRUE(form->PostVoucher());
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCC007")), (QStringList{QStringLiteral("XS1")}));
    // The list read again shows every party's bills left, no party ticked.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS2"), QStringLiteral("XS3")}));
    EXPECT_TRUE(form->TickedParties().isEmpty());
}

// With no party ticked, the party the cursor rests on narrows the bills once
// the user stops moving through the list; "<全部结算人>" shows them all again.
TEST_P(SalesPostingTest, ThePartyUnderTheCursorNarrowsTheBillsOnceTheUserStops)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U2' WHERE BlNo = 'XS2'"));
    auto form = posting<TTCC007_3Form>();
    QListWidget& parties = *form->PartyList;
    ASSERT_EQ(parties.count(), 3);
    const auto shown = [&] {
        QStringList out;
        for (form->Bills.First(); !form->Bills.Eof(); form->Bills.Next()) out << form->Bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    };
    const auto rowOf = [&](const QString& key) {
        for (int i = 1; i < parties.count(); ++i)
            if (parties.item(i)->data(Qt::UserRole).toString() == key) return i;
        return -1;
    };
    parties.setFocus();
    parties.setCurrentRow(0);
    QTest::keyClick(&parties, Qt::Key_Down);
    QTest::keyClick(&parties, Qt::Key_Down);
    ASSERT_EQ(parties.currentRow(), 2);
    // Rows passed on the way are not filtered by; nothing changes until the user rests.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("XS1"), QStringLiteral("XS2")}));
    const QString rested = parties.item(2)->data(Qt::UserRole).toString();
    const QString expected = rested == u"WLDW|U2" ? QStringLiteral("XS2") : QStringLiteral("XS1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QStringList{expected}; }, 2000));
    form->SelectAll(true);
    EXPECT_EQ(form->TickedCount(), 1);
    // Back on "<全部结算人>": every bill, the ticked one still ticked.
    parties.setCurrentRow(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().size() == 2; }, 2000));
    EXPECT_EQ(form->TickedCount(), 1);
    // A ticked party outweighs the cursor.
    parties.setCurrentRow(2);
    parties.item(rowOf(rested == u"WLDW|U2" ? QStringLiteral("WLDW|U1") : QStringLiteral("WLDW|U2")))->setCheckState(Qt::Checked);
    QTest::qWait(300);
    EXPECT_EQ(shown(), (QStringList{expected == u"XS1" ? QStringLiteral("XS2") : QStringLiteral("XS1")}));
}

// "余额为零的结算人": only the parties whose open receipts of the sales pay
// type equal their listed bills' amount (returns taken off), with only their bills.
TEST_P(SalesPostingTest, ZeroBalancePartiesAreThoseWhoseReceiptsEqualTheirBills)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    sale("TBC003_2", "XT1", {{"P1", 100, 13}});
    sale("TBC003", "XS3", {{"P1", 300, 39}});
    sale("TBC003", "XS4", {{"P1", 50, 0}});
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U2' WHERE BlNo = 'XS3'"));
    direct(QStringLiteral("UPDATE TBC003 SET CAUnitNo = 'U3' WHERE BlNo = 'XS4'"));
    // U1 has received what it owes (113 + 226 - 113), U2 less than it owes, U3 its 50 but of another pay type.
    for (const char* values : {"'SK1', 'TCB001_1', 226, 'U1', '1'", "'SK2', 'TCB001_1', 300, 'U2', '1'", "'SK3', 'TCB001_1', 50, 'U3', '2'"})
        direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, SquareSum, SquareManNo, GathPayTypeNo, ComNo, BlProcStateNo, SquareDt, SquareManTypeNo, "
                              "BankCashMark) VALUES (%1, 'C1', 'END', '2026-03-12 00:00:00.000', 'WLDW', 0)")
                       .arg(QString::fromLatin1(values)));
    auto form = posting<TTCC007_3Form>();
    const auto shown = [&] {
        QStringList out;
        for (form->Bills.First(); !form->Bills.Eof(); form->Bills.Next()) out << form->Bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        out.sort();
        return out;
    };
    // The sales bills and the receipts of the sales pay type.
    EXPECT_EQ(shown().size(), 7);
    ASSERT_FALSE(form->ZeroBalanceBox->isHidden());
    form->ZeroBalanceBox->setChecked(true);
    form->QueryBills();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("SK1"), QStringLiteral("XS1"), QStringLiteral("XS2"), QStringLiteral("XT1")}));
    ASSERT_EQ(form->PartyList->count(), 2);
    EXPECT_EQ(form->PartyList->item(1)->data(Qt::UserRole).toString(), QStringLiteral("WLDW|U1"));
    form->SelectAll(true);
    EXPECT_EQ(form->Sums().taxed, Currency::fromInt(226));
    EXPECT_EQ(form->Sums().receipts, Currency::fromInt(226));
    form->ZeroBalanceBox->setChecked(false);
    form->QueryBills();
    EXPECT_EQ(shown().size(), 7);
    auto funds = posting<TTCC007_4Form>();
    EXPECT_TRUE(funds->ZeroBalanceBox->isHidden()) << "fund bills have no zero-balance list";
}

TEST_P(SalesPostingTest, AGeneratedVoucherIsRebuiltFromTheBillsChosenAgain)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    auto form = posting<TTCC007_3Form>();
    form->SelectAll(true);
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    ASSERT_TRUE(form->PostVoucher());
    sale("TBC003", "XS3", {{"P1", 300, 39}});
    bill("TBC003", "TBC004", "TBC003", "XS4", {{"P1", 10, 1}}, "C1", "REA", "2026-02-10"); // before the days chosen
    form->QueryBills();
    // Posted bills are listed only for the voucher being edited, ticked; so are
    // the company's unposted bills since its accounts began.
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS3")}));
    form->EditVoucher(form->Vouchers.FieldByName(QStringLiteral("VoucherID")).AsInteger());
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS4"), QStringLiteral("TBC003 XS1"), QStringLiteral("TBC003 XS2"), QStringLiteral("TBC003 XS3")}));
    EXPECT_EQ(form->TickedCount(), 2);
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS2"), false));
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS3")));
    message = QStringLiteral("(not shown)");
    EXPECT_TRUE(form->PostVoucher());
    EXPECT_EQ(message, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherSn, BlNum FROM TCC001")), (QStringList{QStringLiteral("1 | 2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo FROM TCC007 ORDER BY BlNo")), (QStringList{QStringLiteral("XS1"), QStringLiteral("XS3")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, JDOrientation, Sum FROM TCC002 WHERE SubjectNo = 'S1122'")), (QStringList{QStringLiteral("S1122 | 1 | 452")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT ShiftToBN FROM TCC022 ORDER BY ShiftToBN")), (QStringList{QStringLiteral("XS1"), QStringLiteral("XS3")}));
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS4"), QStringLiteral("TBC003 XS2")}));
}

TEST_P(SalesPostingTest, ABillIsPostedOnceWhenTwoVouchersAreMadeOfIt)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    auto first = posting<TTCC007_3Form>();
    auto second = posting<TTCC007_3Form>();
    for (auto* form : {first.get(), second.get()}) ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS1")));
    // The second builds its voucher before the first is saved, and is refused at its save.
    QString firstMessage, secondMessage;
    second->runVoucherForm = [&](TTCC001Form& entry) {
        first->runVoucherForm = confirm(firstMessage);
        EXPECT_TRUE(first->PostVoucher());
        secondMessage = post(entry);
    };
    EXPECT_TRUE(second->PostVoucher()); // the bill is posted: by the first
    EXPECT_EQ(firstMessage, QString());
    EXPECT_TRUE(secondMessage.contains(QStringLiteral("单据TBC003 XS1已经生成过凭证，不能重复出账。"))) << secondMessage.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC007")), 1);
}

TEST_P(SalesPostingTest, AVoucherIsNotMadeWithoutItsTemplateOrOnAStoppedSubject)
{
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    bill("TBC001", "TBC002", "TBC001", "JH1", {{"P1", 100, 13}});
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<bool()> post;
        QString message;
    };
    QString ignored; // the entry form's refusal
    auto postSale = [&] {
        auto form = posting<TTCC007_3Form>();
        form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS1"));
        form->runVoucherForm = confirm(ignored);
        return form->PostVoucher();
    };
    const Case cases[] = {
        {"no template", [] {}, postSale, QStringLiteral("单据种类“销货单”还没有设置出账模板。")},
        {"a stopped subject", [&] { ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S6602", "TxSum"}, {2, -1, "S6001", "TxSum"}}), QString()); }, postSale,
         QStringLiteral("出账模板")},
        {"purchases without their template",
         [] {},
         [&] {
             auto form = posting<TTCC007_1Form>();
             form->Tick(QStringLiteral("TBC001"), QStringLiteral("JH1"));
             form->runVoucherForm = confirm(ignored);
             return form->PostVoucher();
         },
         QStringLiteral("还没有设置出账模板")},
        {"a voucher in a closed month of the general ledger",
         [&] {
             direct(QStringLiteral("DELETE FROM TAC032"));
             direct(QStringLiteral("DELETE FROM TAC031"));
             ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S1122", "TxSum"}, {2, -1, "S6001", "TxSum"}}), QString());
             const QDate today = GetServerDateTime(&dm->DBConn).date();
             direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, TotalCheckoutState) VALUES ('C1', %1, %2, 1)")
                        .arg(today.year())
                        .arg(today.month()));
         },
         postSale, QStringLiteral("结账")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        boxes.requests.clear();
        ignored.clear();
        EXPECT_FALSE(c.post());
        // Refused before the entry form opens, or at its save.
        ASSERT_FALSE(boxes.requests.isEmpty());
        const QString shown = ignored.isEmpty() ? boxes.requests.last().text : ignored;
        EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 0);
    }
}

TEST_P(SalesPostingTest, TheServerRefusesTheBillsAVoucherMayNotTakeWhateverTheClientSends)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 100, 13}});
    sale("TBC003", "XS3", {{"P1", 10, 1}}, "C1", "MAK");
    sale("TBC003", "XS9", {{"P1", 10, 1}}, "C2");
    auto form = posting<TTCC007_3Form>();
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), QStringLiteral("XS1")));
    QString message;
    form->runVoucherForm = confirm(message);
    ASSERT_TRUE(form->PostVoucher());
    const QString voucher = text(QStringLiteral("SELECT VoucherID FROM TCC001"));
    // The check a voucher's save queues, asked directly as a request would.
    const struct {
        const char* bill;
        const char* refusal;
    } cases[] = {{"XS2", ""}, {"XS1", ""}, {"XS3", "不是可以出账的状态"}, {"XS9", "不属于凭证的公司"}, {"XS8", "不存在"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bill);
        QString refusal;
        try {
            bills::callProcedure(dm->DBConn, QStringLiteral("CheckVoucherBills;1"),
                                 {{QStringLiteral("@VoucherID"), Variant(voucher)}, {QStringLiteral("@Bills"), Variant(QStringLiteral("TBC003\t") + QString::fromLatin1(c.bill))}});
        } catch (const Exception& e) {
            refusal = e.message();
        }
        EXPECT_TRUE(*c.refusal ? refusal.contains(QString::fromUtf8(c.refusal)) : refusal.isEmpty()) << refusal.toStdString();
    }
    // Another voucher may not take a bill this one holds.
    direct(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt, VoucherYM, VoucherTypeNo, VoucherSn) VALUES (9999, 'C1', '2026-03-01', 202603, 'J', 9)"));
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckVoucherBills;1"),
                                      {{QStringLiteral("@VoucherID"), Variant(QStringLiteral("9999"))}, {QStringLiteral("@Bills"), Variant(QStringLiteral("TBC003\tXS1"))}}),
                 Exception);
    EXPECT_ANY_THROW(direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('9999', 'TBC003', 'XS1')")));
}

TEST_P(SalesPostingTest, AVoucherTakesAHundredBillsAtMostInListOrder)
{
    salesTemplate();
    for (int i = 1; i <= 101; ++i) sale("TBC003", QStringLiteral("XS%1").arg(i, 3, 10, QChar(u'0')).toLatin1().constData(), {{"P1", 10, 1}});
    auto form = posting<TTCC007_3Form>();
    form->SelectAll(true);
    ASSERT_EQ(form->TickedCount(), 101);
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    // Asked first; cancelled, nothing is made.
    boxes.answers = {IDCANCEL};
    EXPECT_FALSE(form->PostVoucher());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC001")), 0);
    boxes.answers = {IDOK};
    EXPECT_TRUE(form->PostVoucher());
    EXPECT_EQ(message, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherSn, BlNum FROM TCC001")), (QStringList{QStringLiteral("1 | 100")}));
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TBC003 XS101")}));
    // The next voucher of the type takes the next number.
    form->SelectAll(true);
    EXPECT_TRUE(form->PostVoucher());
    EXPECT_EQ(rows(QStringLiteral("SELECT VoucherSn, BlNum FROM TCC001 ORDER BY VoucherSn")), (QStringList{QStringLiteral("1 | 100"), QStringLiteral("2 | 1")}));
}

TEST_P(SalesPostingTest, EachFamilyListsItsOwnBillsAndATypedNumberMatchesAsItStands)
{
    sale("TBC003", "X%1", {{"P1", 100, 13}});
    sale("TBC003", "XA1", {{"P1", 100, 13}});
    bill("TBC001", "TBC002", "TBC001", "X%2", {{"P1", 100, 13}});
    direct(QStringLiteral("INSERT INTO TCB001 (BlKindNo, GathBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, BlProcStateNo) VALUES "
                          "('TCB001_1', 'SK1', 'C1', '2026-03-12 00:00:00.000', 500, 'WLDW', 'U1', 'END'), "
                          "('TCB001_1', 'SK2', 'C1', '2026-03-12 00:00:00.000', 80, 'WLDW', 'U1', 'MID')"));
    auto sales = posting<TTCC007_3Form>();
    sales->BillNoEdit->setText(QStringLiteral("X%"));
    sales->QueryBills();
    EXPECT_EQ(listed(*sales), (QStringList{QStringLiteral("TBC003 X%1")}));
    EXPECT_EQ(listed(*posting<TTCC007_1Form>()), (QStringList{QStringLiteral("TBC001 X%2")}));

    // A cash receipt in force posts by its kind's template, the party kept on the receivable.
    ASSERT_EQ(keepTemplate("TCB001_1", {{1, 1, "S1405", "SquareSum"}, {2, -1, "S1122", "SquareSum", false, "收款"}}), QString());
    auto funds = posting<TTCC007_4Form>();
    EXPECT_EQ(listed(*funds), (QStringList{QStringLiteral("TCB001_1 SK1")}));
    ASSERT_TRUE(funds->Tick(QStringLiteral("TCB001_1"), QStringLiteral("SK1")));
    EXPECT_EQ(funds->TickedSum(), Currency::fromInt(500));
    QString message = QStringLiteral("(not shown)");
    funds->runVoucherForm = confirm(message);
    EXPECT_TRUE(funds->PostVoucher());
    EXPECT_EQ(message, QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, JDOrientation, Sum, SquareManNo FROM TCC002 ORDER BY RowMark")),
              (QStringList{QStringLiteral("S1405 | 1 | 500 | NULL"), QStringLiteral("S1122 | -1 | 500 | U1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT BlKindNo, BlNo, OutAccountTypeNo FROM TCC007")), (QStringList{QStringLiteral("TCB001_1 | SK1 | 4")}));
    EXPECT_TRUE(listed(*funds).isEmpty());
}

TEST_P(SalesPostingTest, TheVoucherQueryListsTheGeneratedVouchersOfWhatWasTyped)
{
    salesTemplate();
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    sale("TBC003_2", "XT1", {{"P1", 100, 13}});
    auto form = posting<TTCC007_3Form>();
    QString message;
    form->runVoucherForm = confirm(message);
    for (auto [kind, no] : {std::pair{"TBC003", "XS1"}, {"TBC003", "XS2"}, {"TBC003_2", "XT1"}}) {
        ASSERT_TRUE(form->Tick(QString::fromLatin1(kind), QString::fromLatin1(no)));
        ASSERT_TRUE(form->PostVoucher()) << message.toStdString();
    }
    ASSERT_EQ(form->Vouchers.RecordCount(), 3);
    const struct {
        const char* what;
        std::function<void(TVoucherQueryDlg&)> type;
        int listed;
    } cases[] = {
        {"a bill number alone decides", [](TVoucherQueryDlg& d) { d.QBlNo->setText(QStringLiteral("S2")); d.SumFrom->setText(QStringLiteral("1000")); }, 1},
        {"a typed \"%\" matches as it stands", [](TVoucherQueryDlg& d) { d.QBlNo->setText(QStringLiteral("%")); }, 0},
        {"amounts from", [](TVoucherQueryDlg& d) { d.SumFrom->setText(QStringLiteral("200")); }, 1},
        {"amounts up to", [](TVoucherQueryDlg& d) { d.SumTo->setText(QStringLiteral("150")); }, 2},
        {"a kind", [](TVoucherQueryDlg& d) {
             for (int i = 0; i < d.QBlKindNo->count(); ++i)
                 if (d.QBlKindNo->item(i)->data(Qt::UserRole).toString() == QStringLiteral("TBC003_2")) d.QBlKindNo->item(i)->setCheckState(Qt::Checked);
         }, 1},
        {"a party", [](TVoucherQueryDlg& d) {
             d.QSquareManTypeNo->setCurrentIndex(d.QSquareManTypeNo->findData(QStringLiteral("WLDW")));
             d.QSquareManNo->setCurrentIndex(d.QSquareManNo->findData(QStringLiteral("U1")));
         }, 3},
        {"days without vouchers", [](TVoucherQueryDlg& d) {
             d.QDates->setChecked(true);
             d.QFrom->setDate(QDate(2001, 1, 1));
             d.QTo->setDate(QDate(2001, 1, 31));
         }, 0},
        {"nothing typed", [](TVoucherQueryDlg&) {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->Query = {};
        form->runQueryDialog = [&c](TVoucherQueryDlg& d) {
            c.type(d);
            return true;
        };
        form->QueryVoucherList();
        EXPECT_EQ(form->Vouchers.RecordCount(), c.listed);
    }
    // An amount that is no number is refused; the list stays.
    boxes.requests.clear();
    form->runQueryDialog = [](TVoucherQueryDlg& d) {
        d.SumFrom->setText(QStringLiteral("abc"));
        return true;
    };
    form->QueryVoucherList();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请输入数字"));
    EXPECT_EQ(form->Vouchers.RecordCount(), 3);
}

ORVIA_BOTH_BACKENDS(SalesPostingTest);

} // namespace

// The selection-condition window narrows the bills by ticked kinds, the
// party type and the makers, each through the window as the user fills it; a
// typed number sets the others aside and finds a bill of any day.
TEST_P(SalesPostingTest, TheConditionWindowNarrowsByKindsPartyTypeAndMakers)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'E1', '甲', 1), ('E2', 'E2', '乙', 1)"));
    sale("TBC003", "XS1", {{"P1", 100, 13}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    sale("TBC003_2", "TH1", {{"P1", 50, 0}});
    bill("TBC003", "TBC004", "TBC003", "XS9", {{"P1", 10, 0}}, "C1", "REA", "2026-01-05");
    direct(QStringLiteral("UPDATE TBC003 SET RecManNo = 'E1'"));
    direct(QStringLiteral("UPDATE TBC003 SET RecManNo = 'E2', SquareManTypeNo = 'YG' WHERE BlNo = 'XS2'"));
    auto form = posting<TTCC007_3Form>();
    const auto tickAll = [](QListWidget& list, QStringList keys) {
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(keys.contains(list.item(i)->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    };
    struct Case {
        const char* name;
        QStringList kinds, makers;
        QString partyType, typed;
        QStringList listed;
    };
    const std::vector<Case> cases{
        {"nothing narrowed", {}, {}, {}, {}, {"TBC003 XS1", "TBC003 XS2", "TBC003_2 TH1"}},
        {"one kind", {"TBC003"}, {}, {}, {}, {"TBC003 XS1", "TBC003 XS2"}},
        {"party type", {}, {}, "YG", {}, {"TBC003 XS2"}},
        {"maker", {}, {"E1"}, {}, {}, {"TBC003 XS1", "TBC003_2 TH1"}},
        {"kind and maker", {"TBC003_2"}, {"E1"}, {}, {}, {"TBC003_2 TH1"}},
        {"typed number of another month", {"TBC003_2"}, {"E2"}, "YG", "XS9", {"TBC003 XS9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->runFilterWindow = [&](QDialog& window) {
            window.findChild<QLineEdit*>(QStringLiteral("BillNoEdit"))->setText(c.typed);
            tickAll(*window.findChild<QListWidget*>(QStringLiteral("KindList")), c.kinds);
            tickAll(*window.findChild<QListWidget*>(QStringLiteral("MakerList")), c.makers);
            auto* types = window.findChild<QComboBox*>(QStringLiteral("PartyTypeBox"));
            types->setCurrentIndex(types->findData(c.partyType));
            EXPECT_EQ(form->KindList->isEnabled(), c.typed.isEmpty());
            EXPECT_EQ(form->BeginDt->isEnabled(), c.typed.isEmpty());
            window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
        };
        ASSERT_TRUE(form->Append());
        EXPECT_EQ(listed(*form), c.listed);
        form->Cancel();
    }
    // The linked kinds are offered to narrow by only while function "22" is in use; unticked, their bills are still listed.
    QStringList offered;
    for (int i = 0; i < form->KindList->count(); ++i) offered << form->KindList->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(offered.contains(QStringLiteral("TBC003_5")), IsFunctionInUse(QStringLiteral("22"), &form->DataModule()->DBConn));
    EXPECT_TRUE(offered.contains(QStringLiteral("TBC003_2")));

    // The party panel hides and shows again by its buttons.
    form->runFilterWindow = [](QDialog& window) { window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click(); };
    ASSERT_TRUE(form->Append());
    EXPECT_FALSE(form->PartyList->isHidden() || !form->PartyList->isVisibleTo(form.get()));
    form->SpeedBtnHide->click();
    EXPECT_FALSE(form->PartyList->isVisibleTo(form.get()));
    EXPECT_TRUE(form->SpeedBtnVisible->isVisibleTo(form.get()));
    form->SpeedBtnVisible->click();
    EXPECT_TRUE(form->PartyList->isVisibleTo(form.get()));
    EXPECT_FALSE(form->SpeedBtnVisible->isVisibleTo(form.get()));
    // The bills are chosen in the selection dialog beside the window; closing it drops the choice.
    EXPECT_TRUE(form->SelectionDialog->isVisible());
    EXPECT_EQ(form->SelectionDialog->windowTitle(), QStringLiteral("销售出账 新增"));
    EXPECT_EQ(form->SelectionDialog->size(), QSize(800, 600));
    form->SelectionDialog->reject();
    EXPECT_EQ(form->FormState(), TTCC007Form::Browsing);
    EXPECT_FALSE(form->SelectionDialog->isVisible());
}

// The fund window's bill class: receipts and payments, or transfers (no
// party type to narrow by); a payment merged into a bank batch is not
// offered for a new voucher but stays listed while its voucher is edited.
TEST_P(SalesPostingTest, TheFundWindowListsItsBillClassAndLeavesMergedBankPaymentsOut)
{
    ASSERT_EQ(keepTemplate("TCB002_1", {{1, 1, "S2202", "SquareSum"}, {2, -1, "S1405", "SquareSum"}}), QString());
    direct(QStringLiteral("INSERT INTO TCB002 (BlKindNo, PayBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, BlProcStateNo, NetBankUniteMark) "
                          "VALUES ('TCB002_1', 'FK1', 'C1', '2026-03-13 00:00:00.000', 100, 'WLDW', 'U1', 'END', 0), "
                          "('TCB002_1', 'FK2', 'C1', '2026-03-13 00:00:00.000', 40, 'WLDW', 'U1', 'END', 1)"));
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, BlKindNo, ComNo, SquareDt, SquareSum, BlProcStateNo) "
                          "VALUES ('ZH1', 'TCB007_1', 'C1', '2026-03-16 00:00:00.000', 300, 'END')"));
    auto form = posting<TTCC007_4Form>();
    ASSERT_NE(form->BillClassBox, nullptr);
    const auto choose = [&](const char* billClass) {
        form->runFilterWindow = [&](QDialog& window) {
            auto* box = window.findChild<QComboBox*>(QStringLiteral("BillClassBox"));
            box->setCurrentIndex(box->findData(QString::fromLatin1(billClass)));
            window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
        };
        return form->Append();
    };
    ASSERT_TRUE(choose("transfers"));
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TCB007_1 ZH1")}));
    EXPECT_FALSE(form->PartyTypeBox->isEnabled());
    form->Cancel();
    ASSERT_TRUE(choose("funds"));
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("TCB002_1 FK1")}));
    EXPECT_TRUE(form->PartyTypeBox->isEnabled());

    // Posted together with the merged one (as the bank batch would be), its voucher edited lists both.
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    ASSERT_TRUE(form->Tick(QStringLiteral("TCB002_1"), QStringLiteral("FK1")));
    ASSERT_TRUE(form->PostVoucher());
    ASSERT_EQ(message, QString());
    const int voucher = count(QStringLiteral("SELECT VoucherID FROM TCC007"));
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo, Sum, OutAccountTypeNo) VALUES (%1, 'TCB002_1', 'FK2', 40, '4')").arg(voucher));
    form->EditVoucher(voucher);
    QStringList edited = listed(*form);
    edited.sort();
    EXPECT_EQ(edited, (QStringList{QStringLiteral("TCB002_1 FK1"), QStringLiteral("TCB002_1 FK2")}));
}

// With foreign money in use the fund window shows what each bill took in and
// paid out (a transfer both, its receipt in the receiving account's money)
// in place of the one amount.
TEST_P(SalesPostingTest, WithForeignMoneyTheFundWindowShowsReceiptsAndPaymentsApart)
{
    direct(QStringLiteral("INSERT INTO TCB001 (BlKindNo, GathBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, BlProcStateNo) "
                          "VALUES ('TCB001_1', 'SK1', 'C1', '2026-03-12 00:00:00.000', 100, 'WLDW', 'U1', '1', 'END')"));
    direct(QStringLiteral("INSERT INTO TCB002 (BlKindNo, PayBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, BlProcStateNo) "
                          "VALUES ('TCB002_1', 'FK1', 'C1', '2026-03-13 00:00:00.000', 40, 'WLDW', 'U1', '1', 'END')"));
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, BlKindNo, ComNo, SquareDt, SquareSum, GathSum, BlProcStateNo) "
                          "VALUES ('ZH1', 'TCB007_1', 'C1', '2026-03-16 00:00:00.000', 710, 100, 'END')"));
    const auto columns = [](TTCC007Form& form) {
        QStringList out;
        for (int i = 0; i < form.BillGrid->Columns().Count(); ++i)
            if (form.BillGrid->Columns()[i].Visible()) out << form.BillGrid->Columns()[i].Title();
        return out;
    };
    const auto sums = [](TTCC007Form& form) {
        QStringList out;
        TDataSet rows;
        rows.Clone(form.Bills);
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u' ' + rows.FieldByName(QStringLiteral("GathSum")).AsString() + u'/' +
                       rows.FieldByName(QStringLiteral("PaySum")).AsString();
        return out;
    };
    {
        auto form = posting<TTCC007_4Form>();
        EXPECT_TRUE(columns(*form).contains(QStringLiteral("金额")));
        EXPECT_FALSE(columns(*form).contains(QStringLiteral("收款金额")));
    }
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('60', '外币', 1)"));
    direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountName, ComNo, MoneyKindNo) VALUES ('FXA', '美元户', 'C1', 'USD')"));
    dm->DataSetTAS115.Close();
    auto form = posting<TTCC007_4Form>();
    const QStringList shown = columns(*form);
    EXPECT_TRUE(shown.contains(QStringLiteral("收款金额")) && shown.contains(QStringLiteral("付款金额"))) << shown.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("金额")));
    form->runFilterWindow = [](QDialog& window) {
        auto* box = window.findChild<QComboBox*>(QStringLiteral("BillClassBox"));
        box->setCurrentIndex(box->findData(QStringLiteral("funds")));
        window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
    };
    ASSERT_TRUE(form->Append());
    EXPECT_EQ(sums(*form), (QStringList{QStringLiteral("SK1 100/"), QStringLiteral("FK1 /40")}));
    form->Cancel();
    form->runFilterWindow = [](QDialog& window) {
        auto* box = window.findChild<QComboBox*>(QStringLiteral("BillClassBox"));
        box->setCurrentIndex(box->findData(QStringLiteral("transfers")));
        window.findChild<QPushButton*>(QStringLiteral("BtnQuery"))->click();
    };
    ASSERT_TRUE(form->Append());
    EXPECT_EQ(sums(*form), (QStringList{QStringLiteral("ZH1 100/710")}));
    form->Cancel();

    // The voucher query narrows by what a linked receipt took in; a payment took in nothing.
    ASSERT_EQ(keepTemplate("TCB001_1", {{1, 1, "S1405", "SquareSum"}, {2, -1, "S1122", "SquareSum"}}), QString());
    ASSERT_EQ(keepTemplate("TCB002_1", {{1, 1, "S2202", "SquareSum"}, {2, -1, "S1405", "SquareSum"}}), QString());
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    form->BillClassBox->setCurrentIndex(form->BillClassBox->findData(QStringLiteral("funds")));
    form->QueryBills();
    for (auto [kind, no] : {std::pair{"TCB001_1", "SK1"}, {"TCB002_1", "FK1"}}) {
        ASSERT_TRUE(form->Tick(QString::fromLatin1(kind), QString::fromLatin1(no)));
        ASSERT_TRUE(form->PostVoucher()) << message.toStdString();
    }
    ASSERT_EQ(form->Vouchers.RecordCount(), 2);
    const auto gathered = [&](const char* from, const char* to) {
        form->runQueryDialog = [&](TVoucherQueryDlg& dialog) {
            EXPECT_NE(dialog.GathFrom, nullptr);
            if (!dialog.GathFrom) return false;
            dialog.GathFrom->setText(QString::fromLatin1(from));
            dialog.GathTo->setText(QString::fromLatin1(to));
            return true;
        };
        form->QueryVoucherList();
        return form->Vouchers.RecordCount();
    };
    EXPECT_EQ(gathered("100", "100"), 1);
    EXPECT_EQ(gathered("", "99"), 0);
    EXPECT_EQ(gathered("", ""), 2);
    auto sales = posting<TTCC007_3Form>();
    sales->runQueryDialog = [](TVoucherQueryDlg& dialog) {
        EXPECT_EQ(dialog.GathFrom, nullptr) << "only the fund window asks what was taken in";
        return false;
    };
    sales->QueryVoucherList();
}

// Beside their business bills the purchase, sales and expense windows list
// the receipts and payments of their current-account type; the expense
// window never offers a payment merged into a bank's batch.
TEST_P(SalesPostingTest, EachWindowListsTheReceiptsAndPaymentsOfItsCurrentAccountType)
{
    direct(QStringLiteral("INSERT INTO TCB001 (BlKindNo, GathBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, BlProcStateNo) VALUES "
                          "('TCB001_1', 'SK1', 'C1', '2026-03-12 00:00:00.000', 100, 'WLDW', 'U1', '1', 'END'), "
                          "('TCB001_1', 'SK2', 'C1', '2026-03-12 00:00:00.000', 100, 'WLDW', 'U1', '2', 'END')"));
    direct(QStringLiteral("INSERT INTO TCB002 (BlKindNo, PayBN, ComNo, SquareDt, SquareSum, SquareManTypeNo, SquareManNo, GathPayTypeNo, BlProcStateNo, "
                          "NetBankUniteMark) VALUES "
                          "('TCB002_1', 'FK1', 'C1', '2026-03-13 00:00:00.000', 60, 'WLDW', 'U1', '2', 'END', 1), "
                          "('TCB002_1', 'FK2', 'C1', '2026-03-13 00:00:00.000', 70, 'YG', 'E1', '3', 'END', 0), "
                          "('TCB002_1', 'FK3', 'C1', '2026-03-13 00:00:00.000', 80, 'YG', 'E1', '3', 'END', 1)"));
    EXPECT_EQ(listed(*posting<TTCC007_3Form>()), (QStringList{QStringLiteral("TCB001_1 SK1")}));
    EXPECT_EQ(listed(*posting<TTCC007_1Form>()), (QStringList{QStringLiteral("TCB001_1 SK2"), QStringLiteral("TCB002_1 FK1")}));
    auto expenses = posting<TTCC007_2Form>();
    EXPECT_EQ(listed(*expenses), (QStringList{QStringLiteral("TCB002_1 FK2")}));
    ASSERT_TRUE(expenses->Tick(QStringLiteral("TCB002_1"), QStringLiteral("FK2")));
    EXPECT_EQ(expenses->Sums().payments, Currency::fromInt(70));
    EXPECT_EQ(expenses->Sums().taxed, Currency());
}
