// The fund structure ledger ("资产结构台账") as the cashier opens it from
// "资金管理", over a company of its own: the balances of its accounts up to and
// including the closing day, its open current accounts by item (the group's
// companies and suspended entries left out on demand), its stock; the panels
// summing the chosen companies and the footer every company; the group
// boxes; and the working-capital trend it hands its choice to, with its
// time condition and its 50-period limit.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/procedures/cash/WorkingCapitalProcedures.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/controls/TDatePickerBetween.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/journals/TAccountBookExRule.h"
#include "modules/cash/structure/TAccountManageFrm.h"
#include "modules/cash/structure/TAccountTrendDlg.h"
#include "modules/current/verification/TTCC010_ExRule.h"
#include "platform/core/BusinessClock.h"
#include "framework/forms/reports/TTrendChartWindow.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>

#include <iterator>
#include <utility>
#include <vector>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// The seed places rows on both sides of this day, some of them at its very edge. Moving it shifts
// nearly all the expected sums below, which are worked out by hand from the seed.
const QDate Closing(2026, 11, 30);

class FundStructureTest : public ModuleFormsTest {
protected:
    // Builds company 09 on top of whatever the base fixture's data holds. The order matters: the
    // module is registered and the declared rows are installed before the inserts, and the entries
    // refer by number to the accounts and verifications seeded beside them.
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function only, so
        // without this check the inserts below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
        // Company 09: a bank account of 1,000.00 and a cash box in another currency whose books start at its own start
        // (50.00), not at the start in the base currency (20.00), as its journal starts.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode, StopUseState) VALUES ('09', '09', '测试公司', 'CS', 1)"));
        // The two start columns of T9XJ differ on purpose. With 50 as its start the box closes at
        // 50 - 100 = -50; reading the 20 instead would give -80, and the funds label would miss
        // 1,450.00.
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState, AccountStartBalance, "
                              "BookMoneyStartBalance, MoneyKindNo) VALUES ('T9YH', 'T9YH', '测试银行', '09', 1, 1, 1000, NULL, 'RMB'), "
                              "('T9XJ', 'T9XJ', '测试现金', '09', 0, 1, 50, 20, 'HKD')"));
        // Receipts on the closing day (late in it) count; the next day's does not.
        direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES ('T9S1', 'TCB001_2', 1, '09', 'T9YH', '2026-11-30 23:59:59.500', 300, 300, 'END'), "
                              "('T9S2', 'TCB001_2', 1, '09', 'T9YH', '2026-12-01 00:00:00.000', 999, 999, 'END'), "
                              "('T9S3', 'TCB001_2', 1, '09', 'T9YH', '2026-10-15 00:00:00.000', 200, 200, 'END')"));
        // Takes the cash box below zero, so the tests also see a negative balance lowering the
        // funds total: 1,500 - 50 = 1,450.
        direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, SquareDt, SquareSum, ExteriorMoneySum, BlProcStateNo) "
                              "VALUES ('T9P1', 'TCB002_1', 0, '09', 'T9XJ', '2026-11-10 00:00:00.000', 100, 100, 'END')"));
        // Current accounts: a receivable, a payable, one of a group company and one suspended, and verifications: T9V1 settled 100
        // of the receivable in November; T9V2 settled two November entries only in December; T9V3 in November against a
        // receipt dated December (which the closing day did not know yet). Today's open amounts stand in NoVerifySum.
        direct(QStringLiteral("INSERT INTO TCC010 (CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, Orientation, Sum, NoVerifySum, "
                              "HangMark, MoneyVerifyNo) "
                              "VALUES ('T9C1', '09', 'WLDW', '0001', '1', '2026-11-01 00:00:00.000', 1, 600, 500, 0, 'T9V1'), "
                              "('T9C2', '09', 'WLDW', '0002', '1', '2026-11-02 00:00:00.000', -1, 200, 200, 0, NULL), "
                              "('T9C3', '09', 'GS', '01', '1', '2026-11-03 00:00:00.000', 1, 70, 70, 0, NULL), "
                              "('T9C4', '09', 'WLDW', '0001', '3', '2026-11-04 00:00:00.000', 1, 30, 30, 1, NULL), "
                              "('T9C5', '09', 'WLDW', '0001', '1', '2026-12-02 00:00:00.000', 1, 45, 45, 0, NULL), "
                              "('T9C6', '09', 'WLDW', '0003', '1', '2026-11-05 00:00:00.000', 1, 150, 0, 0, 'T9V2'), "
                              "('T9C7', '09', 'WLDW', '0003', '1', '2026-11-06 00:00:00.000', -1, 150, 0, 0, 'T9V2'), "
                              "('T9C8', '09', 'WLDW', '0001', '1', '2026-11-15 00:00:00.000', -1, 100, 0, 0, 'T9V1'), "
                              "('T9C9', '09', 'WLDW', '0004', '1', '2026-11-10 00:00:00.000', 1, 80, 0, 0, 'T9V3'), "
                              "('T9CA', '09', 'WLDW', '0004', '1', '2026-12-03 00:00:00.000', -1, 80, 0, 0, 'T9V3')"));
        // VerifyDt is what the ledger's closing day is held against. T9V1 leaves 600 - 100 = 500
        // open on its receivable, while the other two balance to nothing: 150 against 150, and 80
        // against 80.
        direct(QStringLiteral("INSERT INTO TCC009 (MoneyVerifyNo, VerifyDt, ComNo, BlStateMark, FinishState) "
                              "VALUES ('T9V1', '2026-11-16 10:00:00.000', '09', 0, 0), ('T9V2', '2026-12-05 10:00:00.000', '09', 1, 0), "
                              "('T9V3', '2026-11-28 10:00:00.000', '09', 1, 0)"));
        // Booked stock: 800.00 up to the closing day, and 50.00 of a confirmed receipt; a receipt taken back to making keeps
        // a line booked that no longer counts.
        direct(QStringLiteral("INSERT INTO TBC030 (ComNo, DepotNo, PrdWithinNo, OperationDt, MIOMark, Num, CostSum, LegNo) "
                              "VALUES ('09', 'D9', 'P9', '2026-11-20 00:00:00.000', 1, 10, 1000, 1), ('09', 'D9', 'P9', '2026-11-25 00:00:00.000', -1, 2, 200, 2), "
                              "('09', 'D9', 'P9', '2026-12-01 00:00:00.000', 1, 1, 111, 3)"));
        // T9R1 and T9R2 differ only in their state, so the stock sum shows which state counts: 850
        // with the first alone, 920 if the second were let in.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, BlProcStateNo) VALUES ('TBC001', 'T9R1', '09', 'REA'), ('TBC001', 'T9R2', '09', 'MAK')"));
        // These lines name their receipt, while the three booked above name none and still count
        // by date alone. At the closing day that gives 1000 - 200 + 50 = 850; the 111 of 1
        // December joins only at a later date.
        direct(QStringLiteral("INSERT INTO TBC030 (BlKindNo, BlNo, ComNo, DepotNo, PrdWithinNo, OperationDt, MIOMark, Num, CostSum, LegNo) "
                              "VALUES ('TBC001', 'T9R1', '09', 'D9', 'P9', '2026-11-21 00:00:00.000', 1, 1, 50, 1), "
                              "('TBC001', 'T9R2', '09', 'D9', 'P9', '2026-11-22 00:00:00.000', 1, 1, 70, 1)"));
    }

    // Opens the ledger by its object code, as the application does, and hands it to the caller
    // already refreshed at the closing day. Returns null after recording a failure if the code
    // leads to another form class, so callers assert the result before using it.
    std::unique_ptr<TAccountManageFrm> opened()
    {
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("YYZJCX"), -1));
        auto* form = qobject_cast<TAccountManageFrm*>(widget.get());
        EXPECT_NE(form, nullptr);
        if (!form) return {};
        // Ownership moves only after the cast has succeeded. On the early return above, the first
        // pointer still owns the widget and deletes it.
        widget.release();
        std::unique_ptr<TAccountManageFrm> owned(form);
        owned->resize(1200, 720);
        owned->show();
        QApplication::processEvents();
        // The date goes in before the refresh, since the refresh is what recalculates the ledger
        // for it. Each later change of date in these tests is followed by the same call.
        owned->wwDBDateTimePicker1->setDate(Closing);
        owned->RefreshByDate();
        return owned;
    }
    // Only company 09 chosen, as the cashier ticks it.
    static void onlyTest(TAccountManageFrm& form)
    {
        // ToggleCompany flips a choice rather than setting it. Clearing all first makes the flip
        // end in "chosen", whatever the form had ticked when it opened.
        form.ChooseAllCompanies(false);
        form.ToggleCompany(QStringLiteral("09"));
    }
    static QString label(TAccountManageFrm& form, TAccountManageFrm::Group g) { return form.PanelTotals[size_t(g)]->text(); }
    // Gives the text the grid would print under a field's column. A missing column yields a marker
    // text, so the comparison fails readably instead of going through a null pointer.
    static QString footer(TDBGrid& grid, const char* field)
    {
        TColumn* column = grid.Columns().FindColumnByField(QString::fromLatin1(field));
        return column ? grid.FooterText(*column) : QStringLiteral("(no column)");
    }
};

// Runs through one form from start to end, so the steps depend on each other: each block puts back
// the ticks, boxes or date it changed before the next one compares its sums. A new step in the
// middle has to do the same.
TEST_P(FundStructureTest, TheLedgerSumsEachGroupOfTheChosenCompaniesAtTheClosingDay)
{
    auto form = opened();
    ASSERT_TRUE(form);
    onlyTest(*form);
    using G = TAccountManageFrm::Group;
    // 1,000 + 200 + 300 (the closing day's, late) in the bank; 50 (the start) - 100 in cash.
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：1,450.00"));
    // 500 (100 settled in November) + 70 + 150 and 80 (settled only later) + 30, less 200 and 150 (settled later); December's 45 not yet.
    EXPECT_EQ(label(*form, G::Current), QStringLiteral("往来：480.00"));
    // 1000 - 200 from the lines without a receipt, plus 50 from T9R1. The 70 of T9R2 would make it
    // 920.
    EXPECT_EQ(label(*form, G::Stock), QStringLiteral("存货：850.00")) << "the receipt back in making does not count";
    EXPECT_EQ(label(*form, G::Assets), QStringLiteral("固定资产：0.00"));
    EXPECT_EQ(form->DataSetAccount.RecordCount(), 2) << "the chosen company's accounts only";
    // Each account's balance is the one its journal opens the next day with.
    for (const char* account : {"T9YH", "T9XJ"}) {
        // Asserted rather than expected, because without the row the next comparison would read
        // the balance of whichever account is current.
        ASSERT_TRUE(form->DataSetAccount.Locate(QStringLiteral("ID"), Variant(QString::fromLatin1(account)))) << account;
        // The opening balance of 1 December must equal the ledger's balance at the end of 30
        // November: 1,500 for the bank and -50 for the cash box. This ties the two calculations
        // together at the midnight edge, where T9S1 at 23:59:59.500 counts and T9S2 at 00:00 does
        // not.
        EXPECT_EQ(form->DataSetAccount.FieldByName(QStringLiteral("Sum")).AsCurrency(),
                  TAccountBookExRule::AccountOpening(dm->DBConn, QString::fromLatin1(account), DateTime::fromQDate(Closing.addDays(1)), 1))
            << account;
    }
    // The per-company rows behind the summaries: the chosen company's only, and never seen.
    EXPECT_TRUE(form->GridWL->isHidden() && form->GridCH->isHidden() && form->GridZC->isHidden());
    Currency details;
    // Adds up the hidden detail rows independently of the label, so a summary that drifted from
    // its details would show here even if its label were right.
    for (form->balanceMoneyProc.First(); !form->balanceMoneyProc.Eof(); form->balanceMoneyProc.Next()) {
        EXPECT_EQ(form->balanceMoneyProc.FieldByName(QStringLiteral("comno")).AsString(), QStringLiteral("09"));
        details += form->balanceMoneyProc.FieldByName(QStringLiteral("sum")).AsCurrency();
    }
    EXPECT_EQ(details, Currency::fromInt(480));
    ASSERT_EQ(form->StoredProcCHmoney.RecordCount(), 1);
    EXPECT_EQ(form->StoredProcCHmoney.FieldByName(QStringLiteral("ItemNo")).AsString(), QStringLiteral("1"));

    struct Kind {
        TAccountManageFrm::Kind kind;
        const char* funds;
        int accounts;
    };
    // The kind doubles as the button's id in the group. AllAccounts comes last so that the steps
    // after the loop start again with both accounts in the list.
    for (const Kind& k : {Kind{TAccountManageFrm::BankAccounts, "资金：1,500.00", 1}, {TAccountManageFrm::CashAccounts, "资金：-50.00", 1},
                          {TAccountManageFrm::AllAccounts, "资金：1,450.00", 2}}) {
        // click() goes through the button's clicked signal as a user's press does; setChecked()
        // would change the state without emitting it.
        form->RadioGroupNav->button(k.kind)->click();
        EXPECT_EQ(label(*form, G::Funds), QString::fromUtf8(k.funds));
        EXPECT_EQ(form->DataSetAccount.RecordCount(), k.accounts);
    }
    // Ticks in the check columns: the company off and on again, the stock item off and on.
    const auto tick = [](TDBGrid& grid, TClientDataSet& rows, const QString& key) {
        // OnCellClick receives only the column, so the row it acts on is the data set's current
        // one and has to be located first. A failed ASSERT in here leaves just the lambda; the
        // test itself goes on.
        ASSERT_TRUE(rows.Locate(QStringLiteral("ID"), Variant(key))) << key.toStdString();
        TColumn* check = grid.Columns().FindColumnByField(QStringLiteral("mark"));
        ASSERT_NE(check, nullptr);
        grid.OnCellClick(*check);
    };
    // Company 09 is the only one chosen, so this tick empties the choice and the funds fall to
    // 0.00 rather than to another company's sum.
    tick(*form->GridCom, form->datasetMaster, QStringLiteral("09"));
    EXPECT_EQ(form->ChosenCompanies(), QStringList());
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：0.00"));
    tick(*form->GridCom, form->datasetMaster, QStringLiteral("09"));
    EXPECT_EQ(form->ChosenCompanies(), QStringList{QStringLiteral("09")});
    // Located again so that the mark is read from company 09's row, wherever the recalculation
    // left the cursor.
    ASSERT_TRUE(form->datasetMaster.Locate(QStringLiteral("ID"), Variant(QStringLiteral("09"))));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("mark")).AsBoolean());
    // Item 1 carries the whole 850, so leaving it out brings the stock to zero. The mark is then
    // read without locating again, which relies on the tick leaving the cursor on that row.
    tick(*form->GridCH2, form->StoredProcCHmoney2, QStringLiteral("1"));
    EXPECT_EQ(label(*form, G::Stock), QStringLiteral("存货：0.00"));
    EXPECT_FALSE(form->StoredProcCHmoney2.FieldByName(QStringLiteral("mark")).AsBoolean());
    tick(*form->GridCH2, form->StoredProcCHmoney2, QStringLiteral("1"));
    EXPECT_EQ(label(*form, G::Stock), QStringLiteral("存货：850.00"));
    // Leaving out an account with a negative balance raises the total: 1,450 - (-50) = 1,500.
    tick(*form->GridAccount, form->DataSetAccount, QStringLiteral("T9XJ"));
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：1,500.00"));
    tick(*form->GridAccount, form->DataSetAccount, QStringLiteral("T9XJ"));
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：1,450.00"));

    // An account left out, and the stock panel's "全不选".
    form->ToggleAccount(QStringLiteral("T9XJ"));
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：1,500.00"));
    // The two buttons of a panel take turns: after "none" only "all" is on offer, which is what
    // the visibility checks below pin down.
    form->ChooseNoneButtons[G::Stock]->click();
    EXPECT_EQ(label(*form, G::Stock), QStringLiteral("存货：0.00"));
    EXPECT_TRUE(form->ChooseNoneButtons[G::Stock]->isHidden());
    EXPECT_FALSE(form->ChooseAllButtons[G::Stock]->isHidden());
    form->ChooseAllButtons[G::Stock]->click();
    // The second toggle brings the cash box back, so the funds stand at 1,450.00 again for what
    // follows.
    form->ToggleAccount(QStringLiteral("T9XJ"));

    // The group's companies and suspended entries left out read the items again.
    EXPECT_FALSE(form->NoHang->isHidden()) << "suspension is in use";
    // Drops the 70 owed by group company 01: 480 - 70 = 410.
    form->NoGLBox->click();
    EXPECT_EQ(label(*form, G::Current), QStringLiteral("往来：410.00"));
    // Comes on top of the box before it, so the suspended 30 goes as well: 410 - 30 = 380.
    form->NoHang->click();
    EXPECT_EQ(label(*form, G::Current), QStringLiteral("往来：380.00"));
    // Reads one line of the item summary, whose key is the item's displayed name. Payables carry a
    // minus sign there, so the lines add up directly to the panel's label.
    const auto item = [&form](const char* text) {
        EXPECT_TRUE(form->balanceMoneyProc2.Locate(QStringLiteral("ID"), Variant(QString::fromUtf8(text)))) << text;
        return form->balanceMoneyProc2.FieldByName(QStringLiteral("Sum")).AsCurrency();
    };
    // The 200 of T9C2 and the 150 of T9C7, whose verification came only in December. The 100 of
    // T9C8 is already settled. Against receivables of 500 + 150 + 80 = 730 this leaves the 380
    // above.
    EXPECT_EQ(item("应付账款"), -Currency::fromInt(350));
    // Both boxes are switched back off, since the December figures below include the group
    // company's 70 and the suspended 30 again.
    form->NoGLBox->click();
    form->NoHang->click();
    // After every verification the amounts are today's open amounts.
    form->wwDBDateTimePicker1->setDate(QDate(2026, 12, 10));
    form->RefreshByDate();
    // 615 receivable - 200 payable + the suspended 30, which stands under an item of its own and
    // so is missing from the 615.
    EXPECT_EQ(label(*form, G::Current), QStringLiteral("往来：445.00"));
    // 500 + 70 + the 45 of 2 December. The 150 and the 80 are gone, as their verifications are now
    // matched by entries on both sides.
    EXPECT_EQ(item("应收账款"), Currency::fromInt(615));
    EXPECT_EQ(item("应付账款"), -Currency::fromInt(200));
    // The 111 booked on 1 December joins the 850.
    EXPECT_EQ(label(*form, G::Stock), QStringLiteral("存货：961.00"));
    form->wwDBDateTimePicker1->setDate(Closing);
    form->RefreshByDate();

    // The panels sum the chosen companies, the footer every company: with all chosen they agree.
    form->ChooseAllCompanies(true);
    // Taken while all companies are chosen, which is the one state in which panels and footer must
    // agree. The same figures serve again below, after the choice has been emptied.
    const TAccountManageFrm::Totals all = form->ChosenTotals();
    // The English locale is fixed so that 1450 becomes "1,450.00" on any machine, the form in
    // which labels and footer write their amounts.
    const auto shown = [](Currency c) { return QLocale(QLocale::English).toString(c.toDouble(), 'f', 2); };
    EXPECT_EQ(footer(*form->GridCom, "AccountBal"), shown(all.funds));
    EXPECT_EQ(footer(*form->GridCom, "CABal"), shown(all.current));
    EXPECT_EQ(footer(*form->GridCom, "CHBal"), shown(all.stock));
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：") + shown(all.funds));
    EXPECT_EQ(footer(*form->GridCom, "ComNm"), QStringLiteral("合计"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("fund-structure-ledger")).isEmpty());

    // No company chosen: the grids empty, the labels 0.00, the footer still every company's.
    form->ChooseAllCompanies(false);
    // Only the panels follow the choice. The footer is held against the totals taken earlier, so
    // it would fail here if it started to follow the ticks.
    EXPECT_TRUE(form->DataSetAccount.IsEmpty());
    EXPECT_EQ(label(*form, G::Funds), QStringLiteral("资金：0.00"));
    EXPECT_EQ(label(*form, G::Current), QStringLiteral("往来：0.00"));
    EXPECT_EQ(footer(*form->GridCom, "AccountBal"), shown(all.funds));
}

// Guards the rule that an entry counts as settled from the day it joined its group, not from the
// group's first or latest verification. The entries are built through the real saving rule,
// because the joining days come from its records.
TEST_P(FundStructureTest, AGroupVerifiedAgainLaterSettlesEachEntryByTheDayItJoined)
{
    // Party 0005: a receivable of 120.00 and a payable of 100.00 verified together on 10 November (20.00 left open), and a
    // payable of 20.00 of 20 November added to the group on 5 December, through the verification's own rule.
    direct(QStringLiteral("INSERT INTO TCC010 (CANo, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, OperationDt, Orientation, Sum, NoVerifySum, HangMark) "
                          "VALUES ('T9G1', '09', 'WLDW', '0005', '1', '2026-11-03 00:00:00.000', 1, 120, 120, 0), "
                          "('T9G2', '09', 'WLDW', '0005', '1', '2026-11-04 00:00:00.000', -1, 100, 100, 0), "
                          "('T9G3', '09', 'WLDW', '0005', '1', '2026-11-20 00:00:00.000', -1, 20, 20, 0)"));
    // The saving rule takes the rows' database ids, which are not known before the insert, so they
    // are looked up by entry number.
    const auto id = [this](const char* caNo) {
        return qint64(scalar(QStringLiteral("SELECT ID FROM TCC010 WHERE CANo = '%1'").arg(QLatin1String(caNo))).toInt64());
    };
    modules::current::TTCC010_ExRule verification(dm->DBConn);
    QString group;
    {
        // The save dates itself by the business clock, so the clock is set to 10 November for this
        // block only and released at its closing brace, before the second save sets its own day.
        const ScopedTestClock clock(DateTime::fromQDateTime(QDateTime(QDate(2026, 11, 10), QTime(9, 0))));
        // An empty number asks for a new group, and the save returns the number it gave it. The
        // second save passes that number back in and must get the same one.
        group = verification.SaveVerify(QString(), {id("T9G1"), id("T9G2")});
    }
    // With an empty number the second save would start another group instead of extending this
    // one, and the days compared below would mean nothing.
    ASSERT_FALSE(group.isEmpty());
    {
        const ScopedTestClock clock(DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 5), QTime(9, 0))));
        // The whole group is passed again, the two entries already settled included, not just the
        // one that joins.
        EXPECT_EQ(verification.SaveVerify(group, {id("T9G1"), id("T9G2"), id("T9G3")}), group);
    }
    auto form = opened();
    ASSERT_TRUE(form);
    onlyTest(*form);
    const auto item = [&form](const char* text) {
        EXPECT_TRUE(form->balanceMoneyProc2.Locate(QStringLiteral("ID"), Variant(QString::fromUtf8(text)))) << text;
        return form->balanceMoneyProc2.FieldByName(QStringLiteral("Sum")).AsCurrency();
    };
    // Each day against the same day's items without party 0005's entries (read with the group released first).
    struct Case {
        const char* why;
        QDate day;
        int receivable, payable;
    };
    // On 5 November the 20 of T9G3 is not yet dated, so it appears in no sum. From 10 November 120
    // - 100 leaves 20 receivable; on 20 November the payable of 20 appears, and on 5 December the
    // two cancel out.
    const Case cases[] = {
        {"before the verification: both whole", QDate(2026, 11, 5), 120, -100},
        {"the first save settled its two, 20.00 left on the receivable", QDate(2026, 11, 15), 20, 0},
        {"the entry of 20 November open until it joined", QDate(2026, 11, 30), 20, -20},
        {"after the second save the group is balanced", QDate(2026, 12, 10), 0, 0},
    };
    // Holds one receivable and payable pair per case, in the order of the cases; the second loop
    // matches them by index.
    std::vector<std::pair<Currency, Currency>> withGroup;
    for (const Case& c : cases) {
        form->wwDBDateTimePicker1->setDate(c.day);
        form->RefreshByDate();
        withGroup.emplace_back(item("应收账款"), item("应付账款"));
    }
    // Deleted only after the first pass. What company 09 has of its own appears in both passes and
    // cancels out: on 30 November the receivables are 820 with the group and 800 without, leaving
    // 20, and the payables -370 and -350, leaving -20.
    direct(QStringLiteral("DELETE FROM TCC010 WHERE CANo IN ('T9G1', 'T9G2', 'T9G3')"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        form->wwDBDateTimePicker1->setDate(cases[i].day);
        form->RefreshByDate();
        EXPECT_EQ(withGroup[i].first - item("应收账款"), Currency::fromInt(cases[i].receivable)) << cases[i].why;
        EXPECT_EQ(withGroup[i].second - item("应付账款"), Currency::fromInt(cases[i].payable)) << cases[i].why;
    }
}

// Follows the boxes through one form, each click building on the state left by the one before. The
// order therefore cannot be changed without working out the expectations anew.
TEST_P(FundStructureTest, TheGroupBoxesShowAtLeastOneGroupAndWorkingCapitalLeavesOutFixedAssets)
{
    auto form = opened();
    ASSERT_TRUE(form);
    using G = TAccountManageFrm::Group;
    TField& sum = form->datasetMaster.FieldByName(QStringLiteral("Sum"));
    // All four boxes start ticked, so these three clicks leave fixed assets as the only group
    // shown.
    for (QCheckBox* box : {form->CheckBoxZJ, form->CheckBoxWL, form->CheckBoxCH}) box->click();
    EXPECT_TRUE(form->GroupShown(G::Assets));
    EXPECT_FALSE(form->GroupShown(G::Funds));
    EXPECT_FALSE(sum.Visible()) << "one group left: no total column";
    // Unticking the last group does not leave an empty ledger: the form shows all four again, and
    // with them the total column.
    form->CheckBoxZC->click();
    for (G g : {G::Funds, G::Current, G::Stock, G::Assets}) EXPECT_TRUE(form->GroupShown(g)) << "none left: all four again";
    EXPECT_TRUE(sum.Visible());

    // The two preset boxes exclude each other. This one takes fixed assets out and hides their box
    // too; ticking the other one below brings the group back and clears this one.
    form->CheckBoxYYZJ->click();
    EXPECT_FALSE(form->GroupShown(G::Assets));
    EXPECT_TRUE(form->CheckBoxZC->isHidden());
    EXPECT_FALSE(form->CheckBoxQBZC->isChecked());
    form->CheckBoxQBZC->click();
    EXPECT_TRUE(form->GroupShown(G::Assets));
    EXPECT_FALSE(form->CheckBoxYYZJ->isChecked());
    form->CheckBoxWL->click();
    EXPECT_TRUE(form->NoGLBox->isHidden()) << "the current-account boxes go with their group";
}

// Drives the ledger and its trend dialog together: the choice goes from the form to the dialog,
// the time condition is asked, then the result is shown. Two counters tell a fresh calculation
// from a mere showing again.
TEST_P(FundStructureTest, TheChartChartsTheChosenBalancesPeriodByPeriodAndAsksAgainOnlyWhenTheChoiceChanged)
{
    auto form = opened();
    ASSERT_TRUE(form);
    onlyTest(*form);
    int asked = 0, shown = 0;
    QString refusal;
    // Both modal steps are replaced by functions that return at once, since a real dialog would
    // wait for a user and hang the test. The hook is set before the first ShowChart.
    form->prepareTrend = [&](TAccountTrendDlg& trend) {
        trend.runTimeCondition = [&](TvqRootForm&) {
            ++asked;
            // These two checks run at both askings. The first asking leaves 1 September in the
            // From picker, so the second passes only if the dialog proposes the year up to the
            // closing day afresh.
            EXPECT_EQ(trend.ToDateTime1->date(), Closing);
            EXPECT_EQ(trend.FromDateTime1->date(), QDate(2025, 11, 30));
            // 51 days refused; three months accepted.
            trend.RadioGroup2->button(0)->setChecked(true);
            // Both ends count: 11 October to 30 November is 21 + 30 = 51 days, one above the
            // limit. A start 49 days back gives exactly 50 and passes.
            trend.FromDateTime1->setDate(Closing.addDays(-50));
            // Emptied so that the last request afterwards can only be the refusal's own message.
            // The read below checks for an empty list first, as last() needs an element.
            boxes.requests.clear();
            EXPECT_FALSE(trend.CheckTimeRange(trend.FromDateTime1, trend.ToDateTime1, trend.RadioGroup2));
            refusal = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            trend.FromDateTime1->setDate(Closing.addDays(-49));
            EXPECT_TRUE(trend.CheckTimeRange(trend.FromDateTime1, trend.ToDateTime1, trend.RadioGroup2)) << "exactly 50 days";
            // Switches to months, so that 1 September to 30 November makes three periods.
            trend.RadioGroup2->button(3)->setChecked(true);
            trend.FromDateTime1->setDate(QDate(2026, 9, 1));
            return int(mrOk);
        };
        trend.runTrend = [&](TAccountTrendDlg& t) {
            ++shown;
            t.resize(900, 600);
            t.show();
            QApplication::processEvents();
            return int(mrOk);
        };
    };
    EXPECT_EQ(form->ShowChart(), mrOk);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("按时间单位分割时间范围，产生的区间数不能大于50个。"))) << refusal.toStdString();
    TAccountTrendDlg* trend = form->TrendDialog();
    ASSERT_NE(trend, nullptr);
    // The title begins with "CS", the ChsCode of the one chosen company.
    EXPECT_EQ(trend->Title(), QStringLiteral("CS营运资金趋势分析"));
    // Four series and their total, over September, October and November.
    ASSERT_EQ(trend->RowCount(), 6);
    // A column of titles and one for each of the three months. The six rows are made up likewise:
    // the headings, four series and the total.
    ASSERT_EQ(trend->ColumnCount(), 4);
    EXPECT_EQ(trend->Matrix[0][1].toString(), QStringLiteral("2026-09"));
    EXPECT_EQ(trend->Matrix[0][3].toString(), QStringLiteral("2026-11"));
    EXPECT_EQ(trend->Matrix[1][0].toString(), QStringLiteral("账户余额"));
    // 1,000 + 50. October adds the receipt of 200 for 1,250; November adds 300 and takes off 100
    // for 1,450.
    EXPECT_EQ(trend->Matrix[1][1].toCurrency(), Currency::fromInt(1050)) << "the starts alone in September";
    EXPECT_EQ(trend->Matrix[1][2].toCurrency(), Currency::fromInt(1250));
    EXPECT_EQ(trend->Matrix[1][3].toCurrency(), Currency::fromInt(1450)) << "as the ledger's funds at the closing day";
    EXPECT_EQ(trend->Matrix[2][2].toCurrency(), Currency()) << "nothing booked by October";
    EXPECT_EQ(trend->Matrix[2][3].toCurrency(), Currency::fromInt(480));
    EXPECT_EQ(trend->Matrix[3][3].toCurrency(), Currency::fromInt(850));
    EXPECT_EQ(trend->Matrix[5][0].toString(), QStringLiteral("合计"));
    // 1,450 + 480 + 850, with nothing from fixed assets.
    EXPECT_EQ(trend->Matrix[5][3].toCurrency(), Currency::fromInt(2780));
    EXPECT_FALSE(saveScreenshot(trend, QStringLiteral("working-capital-trend")).isEmpty());
    trend->BitBtnVisPic->click();
    ASSERT_NE(trend->ChartWindow(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(trend->ChartWindow(), QStringLiteral("working-capital-trend-chart")).isEmpty());
    trend->ChartWindow()->close();

    // Nothing changed: shown as it stands. An account left out: the time condition first, and one series fewer with the group off.
    EXPECT_EQ(form->ShowChart(), mrOk);
    // The second call raises only the shown count. The time condition stays at one asking because
    // neither accounts nor groups have changed since.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, 2);
    // Two changes before one call, and the condition is asked just once more. Without the cash box
    // November's funds are 1,500; without the stock group the rows are the headings, three series
    // and the total, five in all.
    form->ToggleAccount(QStringLiteral("T9XJ"));
    form->CheckBoxCH->click();
    EXPECT_EQ(form->ShowChart(), mrOk);
    EXPECT_EQ(asked, 2);
    // The pointer taken after the first call is still used here, so the form has to keep one
    // dialog and recalculate it rather than build a new one.
    EXPECT_EQ(trend->RowCount(), 5);
    EXPECT_EQ(trend->Matrix[1][3].toCurrency(), Currency::fromInt(1500));
}

TEST_P(FundStructureTest, BeforeItsFirstCalculationTheTrendTurnsItsTitlesAndEachPairOfPickersTakesARange)
{
    TAccountTrendDlg trend(*dm);
    // A cell that was never filled has no item at all, so null is read as empty text and the
    // comparisons can treat both alike.
    const auto text = [&trend](int row, int column) {
        const QTableWidgetItem* item = trend.Grid->item(row, column);
        return item ? item->text() : QString();
    };
    // The button swaps rows and columns, so a title at row 0, column 1 moves to row 1, column 0,
    // and a second click brings it back. No calculation has run yet, so only the titles can move.
    trend.btnCirc->click();
    EXPECT_EQ(text(1, 0), QStringLiteral("账户余额")) << "titles down the first column";
    EXPECT_EQ(text(5, 0), QStringLiteral("合计"));
    EXPECT_EQ(text(0, 1), QString());
    trend.btnCirc->click();
    EXPECT_EQ(text(0, 1), QStringLiteral("账户余额")) << "and across the first row again";
    EXPECT_EQ(text(1, 0), QString());

    // "上年" of the time condition's pair, counted from the server's date; the trend's own pair stays.
    const QDate today = GetServerDateTime(&dm->DBConn).date();
    // Index 1 is the pair behind FromDateTime1 and ToDateTime1. The order of the dialog's children
    // decides this; the count is asserted first, so a pair added to the dialog stops the test
    // here.
    const auto pairs = trend.findChildren<TDatePickerBetween*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(pairs.size(), 2);
    QAction* lastYear = nullptr;
    for (QAction* a : pairs[1]->PeriodMenu()->actions())
        if (a->text() == QStringLiteral("上年")) lastYear = a;
    ASSERT_NE(lastYear, nullptr);
    lastYear->trigger();
    // The whole calendar year before the server's date, not the twelve months leading up to it: on
    // any day of 2026 it runs from 1 January to 31 December 2025.
    EXPECT_EQ(trend.FromDateTime1->date(), QDate(today.year() - 1, 1, 1));
    EXPECT_EQ(trend.ToDateTime1->date(), QDate(today.year() - 1, 12, 31));
    EXPECT_EQ(trend.ToDateTime->date(), today);
}

// A plain test without the fixture, as both functions work on dates alone and need no database. It
// keeps the count used for the 50-period limit in step with the periods actually calculated.
TEST(WorkingCapitalPeriodsTest, ThePeriodsOfEachUnitAgreeWithTheirCount)
{
    struct Case {
        const char* why;
        QDate from, to;
        int unit; // 0 day … 4 year
        int periods;
    };
    // The worked edges: 31 + 19 = 50 days; the Saturdays 9 and 16 January 2027, then the 18th as a
    // part week; thirds of a month cut after the 10th and 20th, so 5 to 15 January touches two;
    // and 48 months from January 2023 through December 2026 plus two in 2027.
    const Case cases[] = {
        {"days, both counted", QDate(2026, 1, 1), QDate(2026, 2, 19), 0, 50},
        {"a range ending on Saturday: its Saturdays", QDate(2027, 1, 4), QDate(2027, 1, 16), 1, 2},
        {"ending on another day: one more", QDate(2027, 1, 4), QDate(2027, 1, 18), 1, 3},
        {"a Saturday alone", QDate(2027, 1, 2), QDate(2027, 1, 2), 1, 1},
        {"1 to 10 January", QDate(2026, 1, 1), QDate(2026, 1, 10), 2, 1},
        {"5 to 15 January", QDate(2026, 1, 5), QDate(2026, 1, 15), 2, 2},
        {"25 January to 5 February", QDate(2026, 1, 25), QDate(2026, 2, 5), 2, 2},
        {"31 December into January", QDate(2026, 12, 31), QDate(2027, 1, 1), 3, 2},
        {"fifty months", QDate(2023, 1, 15), QDate(2027, 2, 1), 3, 50},
        {"years", QDate(2020, 6, 1), QDate(2026, 1, 1), 4, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TAccountTrendDlg::CountIntervals(c.from, c.to, c.unit), c.periods) << c.why;
        // This function numbers the units from 1 while the dialog's buttons count from 0, hence
        // the added one.
        const auto periods = procedures::workingCapitalPeriods(c.from, c.to, c.unit + 1);
        // Asserted because back() on the next line needs at least one period.
        ASSERT_EQ(int(periods.size()), c.periods) << c.why;
        // The last period is cut at the end of the range even when its unit runs on: the case of
        // years ends on 1 January 2026, not on 31 December.
        EXPECT_EQ(periods.back().second, c.to) << c.why;
    }
}

// Tests written with TEST_P run only where their fixture is instantiated; the plain TEST above
// needs no such line.
ORVIA_BOTH_BACKENDS(FundStructureTest);

} // namespace
