// The purchase and rebate reports over a seeded account set with bills of
// company C9 of their own: each report's rows, its sums and balances by the
// levels chosen, its conditions, and its empty opening run typed and empty.
#include "tests/modules/purchasing/PurchasingFixture.h"
#include "tests/rules/RuleFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/purchasing/PurchasingModule.h"
#include "modules/purchasing/reports/TTBA001ReportFormEx.h"
#include "modules/purchasing/reports/TTBA001_3ReportFrom.h"
#include "modules/purchasing/reports/TTBA003ReportForm.h"
#include "modules/purchasing/reports/TTBA004ReportForm.h"
#include "modules/purchasing/reports/TTBA004_02ReportForm.h"
#include "modules/purchasing/reports/TTBA006ReportFormEx.h"
#include "modules/purchasing/reports/TTBA006_01MoneyReportForm.h"
#include "modules/purchasing/reports/TTBA006_02ReportFromEx.h"
#include "modules/purchasing/reports/TTBA022ReportForm.h"
#include "modules/purchasing/reports/TTBA022_1ReportForm.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Runs the purchasing report forms against bills inserted straight into the tables and compares
// rows, running balances, sums and message texts with figures worked out by hand. A test seeds
// through invoiceBalances(), promises(), orders() or its own inserts, opens a form with report(),
// starts it with run(), and reads it back with column(), shownColumn(), valueOf() or shownRows().
// Those helpers look at two different things: column() reads the result dataset as fetched, while
// the others follow the active page's node tree and so react to filters applied without a new
// query. The seeded amounts are shared by several tests, so changing one moves expectations in
// more than one place.
constexpr int InvoiceBalanceReport = 2660;
constexpr int InvoiceStatisticsReport = 2661;
constexpr int InvoiceReport = 2662;
constexpr int OrderStatisticsReport = 2663;
constexpr int OrderLineReport = 2664;
constexpr int PromiseReport = 2665;
constexpr int PromiseLineReport = 2666;
constexpr int GrantedRebateReport = 2667;
constexpr int RebateBalanceReport = 2668;
constexpr int ReceiptRebateReport = 2669;

// The reports run as they run for a user: through the data server on its socket,
// whose pooled connections must meet the temporary tables a report makes.
class PurchaseReportsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because it provides the data module and the database the
        // rest relies on.
        PurchasingTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Test cases run side by side: each process keeps a column cache of its own.
        QStandardPaths::setTestModeEnabled(true);
        // The process id makes the application name, and with it the cache location, differ
        // between processes running at once. The name must be set before ReportColumnCacheFile()
        // is called on the next line.
        QCoreApplication::setApplicationName(QStringLiteral("purchase-reports-%1").arg(QCoreApplication::applicationPid()));
        // Process ids are reused, so a cache left by an earlier process of the same number is
        // removed before a form can read it.
        QFile::remove(ReportColumnCacheFile());
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp as well; removing a file that
        // does not exist merely returns false.
        QFile::remove(ReportColumnCacheFile());
        PurchasingTest::TearDown();
    }
    // A receipt (or return) of company C9 with one line of the amount.
    void receipt(const char* kind, const char* no, const char* day, const char* supplier, const char* state, const char* amount,
                 const char* order = nullptr)
    {
        // The order number is wrapped in quotes when given and written as a bare NULL otherwise,
        // so both source columns are filled together or not at all. The kind decides the
        // direction: a TBC001_2 return is given a positive amount and the reports subtract it.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, SquareManTypeNo, BlProcStateNo, BlActStateNo, "
                              "ShiftToBlKindNo, ShiftToBN) VALUES ('%1', '%2', '%3', 'C9', '%4', 'WLDW', '%5', 'Active', %6, %7)")
                   .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(day), QString::fromLatin1(supplier),
                        QString::fromLatin1(state), order ? QStringLiteral("'TBA001'") : QStringLiteral("NULL"),
                        order ? QStringLiteral("'%1'").arg(QString::fromLatin1(order)) : QStringLiteral("NULL")));
        // One piece at the full amount with no tax, so TxSum and UnTxSum are equal and a test need
        // not care which of them a report adds up.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax) "
                              "VALUES ('%1', '%2', 1, 1, '9001', 1, %3, %3, %3, 0)")
                   .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(amount)));
    }
    void invoice(const char* no, const char* day, const char* supplier, const char* amount, const char* group = nullptr)
    {
        // The amount and the group go in without quotes, so they must read as SQL numbers. Without
        // a group InvVerifyNo is NULL, and the statistics then count the invoice as unpaid.
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, RecManNo, InvNo, InvSum, UnTxSum, Tax, InvTypeNo, "
                              "MakeOutDt, InvVerifyNo) VALUES ('%1', 'C9', 'WLDW', '%3', 'E9', 'No.%1', %4, %4, 0, '91', '%2', %5)")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(day), QString::fromLatin1(supplier), QString::fromLatin1(amount),
                        group ? QString::fromLatin1(group) : QStringLiteral("NULL")));
    }
    // S1 owes 700.00 of invoices on the first of March (an opening invoice of
    // 500.00 and February's receipt of 200.00), then receives 1130.00, returns
    // 130.00 and invoices 1000.00 (an approved group); S2 receives 300.00 and
    // invoices all of it. A receipt waiting for approval counts for nothing.
    void invoiceBalances()
    {
        direct(QStringLiteral("INSERT INTO TAS022 (InvTypeNo, InvTypeName, StopUseState) VALUES ('91', '专用发票', 1), ('92', '普通发票', 1)"));
        // These 500.00 enter the invoice balance only. The invoice report opens S1 at 200.00, from
        // RK0 alone.
        direct(QStringLiteral("INSERT INTO TBA005 (StartNo, ComNo, SquareManTypeNo, CAUnitNo, BlNo, Sum) VALUES ('Q9', 'C9', 'WLDW', 'S1', 'QC-9', 500)"));
        // Dated before March, so this receipt never appears as a row of its own in a March run; it
        // is carried inside the opening row.
        receipt("TBC001", "RK0", "2026-02-10", "S1", "REA", "200");
        receipt("TBC001", "RK1", "2026-03-05", "S1", "REA", "1130");
        receipt("TBC001_2", "RT1", "2026-03-10", "S1", "REA", "130");
        // STA is the state still waiting for approval. If this receipt were wrongly counted, S1
        // would be 999.00 too high.
        receipt("TBC001", "RK2", "2026-03-12", "S1", "STA", "999");
        receipt("TBC001", "RK3", "2026-03-15", "S2", "REA", "300");
        // BlStateMark 1 marks group 91 as approved. GP91 joins it through InvVerifyNo, which is
        // what separates it from GP92 in the payment states.
        direct(QStringLiteral("INSERT INTO TBA003 (InvVerifyNo, ComNo, SquareManTypeNo, CAUnitNo, BlStateMark) VALUES (91, 'C9', 'WLDW', 'S1', 1)"));
        invoice("GP91", "2026-03-20", "S1", "1000", "91");
        invoice("GP92", "2026-03-16", "S2", "300");
    }
    // Two promises of S1 in open verification 5, which received 1200.00 of
    // rebate bill FK1 (CN1 of 600.00 and 400.00 before CN2 of 500.00), a
    // promise of S2 in none, and one not yet approved.
    void promises()
    {
        // Two rebate kinds are needed because CN1 has a row of each: the line report splits the
        // payment between them, and choosing kind 94 must leave only the second row.
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindName, RtnKindCode, StopUseState, NoPath, InPMark, SellPMark, ListSn) VALUES "
                              "('93', '进货量返款', 'L', 1, '/93/', 1, 0, 1), ('94', '陈列返款', 'C', 1, '/94/', 1, 0, 2)"));
        // The verification is kept as text and inserted without quotes, so "5" becomes a number
        // and "NULL" a real SQL null.
        const struct { const char* no; const char* day; const char* supplier; const char* state; const char* verify; } bills[] = {
            {"CN1", "2026-03-02", "S1", "REA", "5"}, {"CN2", "2026-03-04", "S1", "REA", "5"}, {"CN3", "2026-03-06", "S2", "REA", "NULL"},
            {"CN4", "2026-03-06", "S2", "STA", "NULL"}};
        for (const auto& b : bills)
            direct(QStringLiteral("INSERT INTO TBA022 (BlKindNo, BlNo, ComNo, CAUnitNo, OperationDt, BlProcStateNo, BlActStateNo, RtnVerifyNo) "
                                  "VALUES ('TBA022', '%1', 'C9', '%2', '%3', '%4', 'Active', %5)")
                       .arg(QString::fromLatin1(b.no), QString::fromLatin1(b.supplier), QString::fromLatin1(b.day),
                            QString::fromLatin1(b.state), QString::fromLatin1(b.verify)));
        // The promises come to 1000.00 for CN1 (600.00 and 400.00), 500.00 for CN2, 200.00 for CN3
        // and 900.00 for the unapproved CN4.
        direct(QStringLiteral("INSERT INTO TBA023 (BlKindNo, BlNo, RowNo, RowMark, RtnKindNo, RtnAcceptanceSum, AscrpDeptNo, AscrpEmpNo) VALUES "
                              "('TBA022', 'CN1', 1, 1, '93', 600, 'D9', 'E9'), ('TBA022', 'CN1', 2, 2, '94', 400, 'D9', 'E9'), "
                              "('TBA022', 'CN2', 1, 1, '93', 500, 'D9', 'E9'), ('TBA022', 'CN3', 1, 1, '94', 200, 'D9', 'E9'), "
                              "('TBA022', 'CN4', 1, 1, '94', 900, 'D9', 'E9')"));
        // BlStateMark 0 leaves the verification open, so its promises are paid only as far as the
        // received rebates reach. A test sets it to 1 to finish it.
        direct(QStringLiteral("INSERT INTO TBA024 (RtnVerifyNo, ComNo, CAUnitNo, BlStateMark) VALUES (5, 'C9', 'S1', 0)"));
        direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo, RtnVerifyNo) VALUES "
                              "('TBA006', 'FK1', '2026-03-08', 'C9', 'S1', 'REA', 'Active', 5)"));
        // The 1200.00 cover CN1's 1000.00 and leave 200.00 for CN2. PDt lies in March and FDt in
        // April, so the granted-rebate report moves this bill to another month when the other day
        // is chosen.
        direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, PDt, FDt, BrdClsNo, DeptNo, OperationEmpNo) VALUES "
                              "('FK1', 1, 1, '93', 1200, '2026-03-10', '2026-04-02', 'B1', 'D9', 'E9')"));
    }
    // Order DD9 of S1 (two of 500.00, one received by RK7) from plan line CJ9_1
    // (five at 480.00); order DD8 of S2 (300.00) of no source, all received.
    void orders()
    {
        direct(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, SquareManTypeNo, BlProcStateNo, "
                              "BlActStateNo, OperationTypeNo, ShiftToBlKindNo, ShiftToBlNo) VALUES "
                              "('TBA001', 'DD9', '2026-03-03', 'C9', 'D9', 'E9', 'S1', 'WLDW', 'REA', 'Active', 'TBA001_9', 'TBA013', 'CJ9_1'), "
                              "('TBA001', 'DD8', '2026-03-04', 'C9', 'D9', 'E9', 'S2', 'WLDW', 'REA', 'Active', 'TBA001_9', NULL, NULL)"));
        // AddupTurnNum is the quantity already received: 1 of 2 for DD9 and 3 of 3 for DD8. DD8
        // has no receipt bill behind it, so it counts as fully received while its received amount
        // stays 0.
        direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax, AddupTurnNum) VALUES "
                              "('TBA001', 'DD9', 1, 1, '9001', 2, 500, 1000, 1000, 0, 1), ('TBA001', 'DD8', 1, 1, '9003', 3, 100, 300, 300, 0, 3)"));
        direct(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price) VALUES ('TBA013', 'CJ9_1', 1, 1, '9001', 5, 480)"));
        // Ties DD9's row to plan row 1. The planned 5 at 480.00 differ from the ordered 2 at
        // 500.00, so a report that mixed up the two lines would show it.
        direct(QStringLiteral("INSERT INTO TBA017 (PlanBN, PlanRowMark, StockBN, StockRowMark, StockNum) VALUES ('CJ9_1', 1, 'DD9', 1, 2)"));
        receipt("TBC001", "RK7", "2026-03-05", "S1", "REA", "500", "DD9");
    }
    template <class Form>
    std::unique_ptr<Form> report(int objectNo, QDate from = QDate(2026, 3, 1), QDate to = QDate(2026, 3, 31))
    {
        // The data module and ObjectNo are in place before Initialize(). By the time show() has
        // returned the form has made its opening run, which the tests find active and without
        // rows.
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = objectNo;
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        // The conditions are set after Initialize() so that they replace whatever the form chose
        // for itself. Forms without a start day leave this pointer null. The company is narrowed
        // to C9, which keeps other seeded bills out of the sums.
        if (form->DateTimePickerFrom) form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        form->qCom->SetValue(QStringLiteral("C9"));
        return form;
    }
    static bool run(TvqReportFormExtend& form)
    {
        // The spy has to be connected before the query starts. QSignalSpy::wait counts only
        // signals that arrive while it is waiting, so the report must finish through the event
        // loop; a run that never reports its end gives false after 20 seconds.
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    // The aggregate of the group reached through the group values (none: the grand total).
    static QString valueOf(TvqReportFormExtend& form, const char* field, const QStringList& path = {})
    {
        // Starts at the root, which is the grand total, and goes down one group level for each
        // value in the path. The path must therefore follow the report's own grouping order.
        TRecordNode* node = form.Pages->GetActiveNode()->Root();
        for (const QString& step : path) {
            TRecordNode* found = nullptr;
            // Groups are compared by the text of their key, and detail rows are passed over
            // because the cast gives null for them.
            for (int i = 0; i < node->ChildCount() && !found; ++i)
                if (auto* group = dynamic_cast<TGroupNode*>(node->Child(i)); group && TGroupNode::KeyText(group->Value) == step)
                    found = group;
            // A missing group gives a readable marker instead of a null node, so the failed
            // comparison names the step that was not found.
            if (!found) return QStringLiteral("(no group %1)").arg(step);
            node = found;
        }
        // Aggregates are stored by position in TotalItems, so the field has to be one of the
        // report's totals. They follow the rows shown: after a filter the same call returns the
        // smaller sum.
        return static_cast<TGroupNode*>(node)->GetValue(form.TotalItems.IndexOf(QString::fromLatin1(field))).toString();
    }
    // The values of a column down the result, in order.
    static QString column(TvqReportFormExtend& form, const char* field)
    {
        // Rows hidden on the page are included here, since only the dataset is read. An empty
        // value leaves nothing between two blanks, so "5 " means 5 and then an empty one; a single
        // row with an empty value reads the same as no rows.
        QStringList out;
        TDataSet& rows = form.ResultDataset;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString();
        return out.join(u' ');
    }
    // The values of a column down the rows as the report shows them, group by group.
    static void shown(TvqReportFormExtend& form, const TRecordNode& node, const QString& field, QStringList& out)
    {
        // A hidden node ends the walk for everything below it, so a hidden group removes its rows
        // even if they are visible themselves.
        if (!node.Visible) return;
        if (!node.IsGroup()) {
            // A leaf holds only a bookmark into the result, so reading it moves the dataset's
            // current row.
            form.ResultDataset.GotoBookmark(node.Bookmark);
            out << form.ResultDataset.FieldByName(field).AsString();
            return;
        }
        for (int i = 0; i < node.ChildCount(); ++i) shown(form, *node.Child(i), field, out);
    }
    static QString shownColumn(TvqReportFormExtend& form, const char* field)
    {
        QStringList out;
        shown(form, *form.Pages->GetActiveNode()->Root(), QString::fromLatin1(field), out);
        return out.join(u' ');
    }
    static int shownRows(const TRecordNode& node)
    {
        // Counts by the same rules as shown(), without moving the dataset: hidden branches give 0,
        // a leaf 1, and a group the sum of its children but nothing for itself.
        if (!node.Visible) return 0;
        if (!node.IsGroup()) return 1;
        int rows = 0;
        for (int i = 0; i < node.ChildCount(); ++i) rows += shownRows(*node.Child(i));
        return rows;
    }
    static int shownRows(TvqReportFormExtend& form) { return shownRows(*form.Pages->GetActiveNode()->Root()); }
};

// S1's opening 700.00 is the 500.00 of TBA005 plus RK0's 200.00. Each row's closing balance is the
// next row's opening one, receipts adding and returns and invoices subtracting: 700 + 1130 = 1830,
// - 130 = 1700, - 1000 = 700.
TEST_P(PurchaseReportsTest, TheInvoiceBalanceCarriesEachPartysBalanceFromItsOpeningThroughItsBillsInDateOrder)
{
    invoiceBalances();
    auto form = report<TTBA003ReportForm>(InvoiceBalanceReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("CAUnitNm"));
    // 山河贸易 sorts before 海光电器厂; each party's rows in date order, its opening balance first.
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK3 GP92  RK1 RT1 GP91"));
    // split() keeps empty parts, so index 2 is S1's opening row, after S2's two bills. That row
    // has no bill number, which explains the double blank in the list above.
    EXPECT_EQ(shownColumn(*form, "BlKindName").split(u' ').at(2), QStringLiteral("期初余额"));
    EXPECT_EQ(shownColumn(*form, "BeginSum"), QStringLiteral("0 300 700 700 1830 1700"));
    EXPECT_EQ(shownColumn(*form, "EndSum"), QStringLiteral("300 0 700 1830 1700 700"));
    const QStringList s1{QStringLiteral("海光电器厂")}, s2{QStringLiteral("山河贸易")};
    EXPECT_EQ(valueOf(*form, "BeginSum", s1), QStringLiteral("700"));
    // Receipts less returns: 1130 - 130.
    EXPECT_EQ(valueOf(*form, "StockSum", s1), QStringLiteral("1000"));
    EXPECT_EQ(valueOf(*form, "GathSum", s1), QStringLiteral("1000"));
    EXPECT_EQ(valueOf(*form, "EndSum", s1), QStringLiteral("700"));
    EXPECT_EQ(valueOf(*form, "EndSum", s2), QStringLiteral("0"));
    EXPECT_EQ(shownRows(*form), 6);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("purchase-invoice-balance")).isEmpty());
    // Without zero balances the party that ends at 0 goes; the sums follow.
    form->IncludeRemainZero->click();
    // S2's two rows go and S1 keeps four: its opening, RK1, RT1 and GP91.
    EXPECT_EQ(shownRows(*form), 4);
    EXPECT_EQ(valueOf(*form, "StockSum", s1), QStringLiteral("1000"));
    EXPECT_EQ(valueOf(*form, "StockSum"), QStringLiteral("1000"));
    // A party chosen under "全部" is matched with its own type.
    form->qCust->SetValue(QStringLiteral("WLS2"));
    // Zero balances are switched on again before the run. S2 ends at 0, so the chosen party would
    // otherwise show no rows.
    form->IncludeRemainZero->click();
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK3 GP92"));
    // Companies as the parties: none of these bills.
    form->qCust->SetValue(QString());
    form->SquareManTypeNo->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(shownColumn(*form, "BlNo"), QString());
}

// Covers the conditions the form checks before it queries. The refused runs call actQueryExecute()
// directly, since run() would wait for an end that does not come.
TEST_P(PurchaseReportsTest, TheInvoiceBalanceRefusesMissingOrReversedDaysAndOpensEmptyButTyped)
{
    invoiceBalances();
    auto form = report<TTBA003ReportForm>(InvoiceBalanceReport);
    // The opening run: no rows, every column typed.
    EXPECT_EQ(column(*form, "BlNo"), QString());
    ASSERT_TRUE(form->ResultDataset.Active());
    // The types are checked on a result without rows, so they cannot have been guessed from
    // values.
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("EndSum")).DataType(), ftCurrency);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("OperationDt")).DataType(), ftDateTime);
    const struct {
        const char* name;
        QDate from, to;
        const char* message;
    } cases[] = {
        {"no start", QDate(), QDate(2026, 3, 31), "日期不能为空！"},
        {"reversed", QDate(2026, 4, 1), QDate(2026, 3, 31), "结束日期不能小于起始日期，请您重选(输)日期。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An invalid date in the table means an emptied picker, which is a different call from
        // setting a day.
        if (c.from.isValid()) form->DateTimePickerFrom->setDate(c.from);
        else form->DateTimePickerFrom->clearDate();
        form->DateTimePickerTo->setDate(c.to);
        // Cleared for each case, so that last() cannot pick up the message of the case before.
        boxes.requests.clear();
        form->actQueryExecute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.message));
        // The refusal must come before the query starts; a message with the report running behind
        // it would fail here.
        EXPECT_FALSE(form->ReportRunning());
    }
    // The company chooser never stays empty.
    form->qCom->SetValue(QString());
    // SetValue() alone leaves the chooser empty; the exit handler, called by hand here, is what
    // puts a company back.
    form->qComExit();
    EXPECT_FALSE(form->qCom->Value().isEmpty());
}

TEST_P(PurchaseReportsTest, TheInvoiceStatisticsSumTheInvoicesOfTheDaysAndNarrowThemByPaymentState)
{
    invoiceBalances();
    // Dated after the end of March, so it stays out of every run until the last case moves the end
    // day to 30 April.
    invoice("GP93", "2026-04-02", "S2", "50");
    auto form = report<TTBA004_02ReportForm>(InvoiceStatisticsReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("GP92 GP91"));
    EXPECT_EQ(column(*form, "CAIGOUBLKINDNO"), QStringLiteral("TBA003 TBA003"));
    EXPECT_EQ(column(*form, "CAUnitCode"), QStringLiteral("S2 S1"));
    EXPECT_EQ(valueOf(*form, "InvSum"), QStringLiteral("1300"));
    // On the rows shown: the unpaid one, then the paid one.
    form->qVerifyStateNo->setItemIndex(3);
    // The choice takes effect on the fetched rows without another run. GP92 belongs to no group
    // and remains with its 300.00.
    EXPECT_EQ(shownRows(*form), 1);
    EXPECT_EQ(valueOf(*form, "InvSum"), QStringLiteral("300"));
    form->qVerifyStateNo->setItemIndex(1);
    EXPECT_EQ(valueOf(*form, "InvSum"), QStringLiteral("1000"));
    // And in the query.
    ASSERT_TRUE(run(*form));
    // The state chosen above now goes into the query itself, so the dataset holds GP91 alone and
    // not just the page.
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("GP91"));
    // The lambdas hold the form variable by reference, so choose() acts on the form created in
    // that turn of the loop and not on the one that was there when the table was built.
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* bills;
    } cases[] = {
        {"a party", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "GP92"},
        {"another invoice type", [&] { form->qInvType->SetValue(QStringLiteral("92")); }, ""},
        {"a maker", [&] { form->qRecMan->SetValue(QStringLiteral("E9")); }, "GP92 GP91"},
        {"into April", [&] { form->DateTimePickerTo->setDate(QDate(2026, 4, 30)); }, "GP92 GP91 GP93"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case brings the conditions back to their defaults; on a shared form
        // the choices of earlier cases would add up. The old one is destroyed before its successor
        // is built.
        form.reset();
        form = report<TTBA004_02ReportForm>(InvoiceStatisticsReport);
        c.choose();
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(column(*form, "BlNo"), QString::fromLatin1(c.bills));
    }
}

// Forms are created by their code through the class registry and Qt's meta-object, then opened
// without a run() call, so what is examined is the result of the opening run alone.
TEST_P(PurchaseReportsTest, EveryReportCodeOpensItsReportAndItsOpeningRunIsEmptyButTyped)
{
    // The registry has to be filled before the codes are looked up.
    modules::purchasing::registerPurchasingModule();
    const struct {
        const char* code;
        int object;
        const char* title;
        const char* money; // a money column of its rows
    } reports[] = {
        {"TBA003Report", InvoiceBalanceReport, "采购发票结存表", "EndSum"},
        {"TBA004_02Report", InvoiceStatisticsReport, "采购发票统计表", "InvSum"},
        {"TBA004Report", InvoiceReport, "采购发票报表", "EndMoney"},
        {"TBA001_3Report", OrderStatisticsReport, "采购订单统计表", "StockTxSum"},
        {"TBA001Report", OrderLineReport, "采购订单商品统计表", "Srcprice"},
        {"TBA022Report", PromiseReport, "采购返款承诺统计表", "PaySum"},
        {"TBA022_1Report", PromiseLineReport, "采购返款承诺明细统计表", "PaySum"},
        {"TBA006_01Report", GrantedRebateReport, "采购返款产生统计表", "RtnSum"},
        {"TBA006Report", RebateBalanceReport, "采购返款结存表", "EndMoney"},
        {"TBA006_02Report", ReceiptRebateReport, "进货返款结存统计表", "BlanceEnd"},
    };
    // Bills are present before the forms open, so an empty result of the invoice and promise
    // reports is not simply owed to empty tables.
    invoiceBalances();
    promises();
    for (const auto& r : reports) {
        SCOPED_TRACE(r.code);
        // The entry is looked for first, so an unregistered code arrives at the assertion below as
        // null and never reaches GetBillClass().
        const QMetaObject* cls = FindBillClassEntry(QString::fromLatin1(r.code)) ? GetBillClass(QString::fromLatin1(r.code)) : nullptr;
        ASSERT_NE(cls, nullptr);
        // newInstance() finds only constructors marked Q_INVOKABLE and returns null if none takes
        // a QWidget pointer. With no parent given, the unique_ptr is the sole owner.
        std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TvqReportFormExtend*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->ObjectNo = r.object;
        form->Initialize();
        form->show();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(r.title));
        // The window title and the report's name in TAS051 are kept in two places and have to
        // agree.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ReportKindName FROM TAS051 WHERE ReportKindNo = '%1'").arg(QString::fromLatin1(r.code))).toString(),
                  QString::fromUtf8(r.title));
        ASSERT_TRUE(form->ResultDataset.Active());
        EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
        TField* money = form->ResultDataset.FindField(QString::fromLatin1(r.money));
        ASSERT_NE(money, nullptr);
        // Currency or either decimal type will do; the number of the type found is printed on
        // failure.
        EXPECT_TRUE(money->DataType() == ftCurrency || money->DataType() == ftBCD || money->DataType() == ftFMTBcd) << int(money->DataType());
        EXPECT_FALSE(form->ResultDataset.FindField(QStringLiteral("YearMonth")) == nullptr);
        // Its condition rows a line of the font high at least (a row's small buttons are no rows).
        QCoreApplication::processEvents();
        const int line = form->TabSheet1->fontMetrics().height();
        for (QWidget* w : form->TabSheet1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !qobject_cast<QToolButton*>(w))
                EXPECT_GE(w->height(), line) << w->objectName().toStdString() << " " << w->metaObject()->className();
    }
}

// A verification's received sum is handed out to its promises by date: of 1200.00 CN1 takes its
// full 1000.00, CN2 gets the remaining 200.00 and still lacks 300.00. CN3 is in no verification
// and gets nothing.
TEST_P(PurchaseReportsTest, ThePromisesArePaidInDateOrderFromTheirVerificationsReceivedRebatesAndChosenByState)
{
    promises();
    auto form = report<TTBA022ReportForm>(PromiseReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("CN1 CN2 CN3"));
    EXPECT_EQ(column(*form, "RtnSum"), QStringLiteral("1000 500 200"));
    EXPECT_EQ(column(*form, "PaySum"), QStringLiteral("1000 200 0"));
    EXPECT_EQ(column(*form, "UnPaySum"), QStringLiteral("0 300 200"));
    EXPECT_EQ(column(*form, "VerifyMarkName"), QStringLiteral("未完结 未完结 未核销"));
    EXPECT_EQ(valueOf(*form, "UnPaySum"), QStringLiteral("500"));
    const struct {
        const char* name;
        bool finished, open, none;
        const char* bills;
    } cases[] = {
        {"every state: none checked", false, false, false, "CN1 CN2 CN3"},
        {"in a verification", true, true, false, "CN1 CN2"},
        {"finished only", true, false, false, ""},
        {"in none", false, false, true, "CN3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three boxes are set in each case, so nothing is left over from the case before.
        // "Finished only" finds nothing because verification 5 is still open.
        form->State1->setChecked(c.finished);
        form->State2->setChecked(c.open);
        form->State3->setChecked(c.none);
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(column(*form, "BlNo"), QString::fromLatin1(c.bills));
    }
    // A finished verification pays its promises in full.
    form->State1->setChecked(true);
    // The third box is still checked from the last case, so all three states are now chosen and
    // CN3 stays in the result.
    form->State2->setChecked(true);
    direct(QStringLiteral("UPDATE TBA024 SET BlStateMark = 1 WHERE RtnVerifyNo = 5"));
    ASSERT_TRUE(run(*form));
    // CN2 now shows 500 although only 1200.00 came in for promises of 1500.00: finishing the
    // verification overrides the sharing out.
    EXPECT_EQ(column(*form, "PaySum"), QStringLiteral("1000 500 0"));

    // The promised rebates: a promise's paid amount goes to its rows in row order.
    direct(QStringLiteral("UPDATE TBA024 SET BlStateMark = 0 WHERE RtnVerifyNo = 5"));
    auto lines = report<TTBA022_1ReportForm>(PromiseLineReport);
    EXPECT_FALSE(lines->State1->isChecked());
    ASSERT_TRUE(run(*lines));
    // CN1's 1000.00 fill its rows of 600.00 and 400.00, and CN2's single row gets the 200.00 left.
    EXPECT_EQ(column(*lines, "BlNo"), QStringLiteral("CN1 CN1 CN2 CN3"));
    EXPECT_EQ(column(*lines, "PaySum"), QStringLiteral("600 400 200 0"));
    lines->qRtnKind->SetValue(QStringLiteral("94"));
    ASSERT_TRUE(run(*lines));
    // Kind 94 is on CN1's second row and on CN3, so the choice works on rows and not on whole
    // promises.
    EXPECT_EQ(column(*lines, "BlNo"), QStringLiteral("CN1 CN3"));
    lines->qRtnKind->SetValue(QString());
    lines->ReportDeptNo->SetCheckedIDs(QStringLiteral("D9"));
    ASSERT_TRUE(run(*lines));
    EXPECT_EQ(column(*lines, "RtnAcceptanceSum"), QStringLiteral("600 400 500 200"));
}

// FK1 and FK2 have their two days in opposite months, so each choice of day finds exactly one of
// them in March. YearMonth follows the day chosen, not the bill's own date.
TEST_P(PurchaseReportsTest, GrantedRebatesAreCountedByTheDayChosenToTheEndOfTheLastDay)
{
    promises();
    direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBA006', 'FK2', '2026-03-09', 'C9', 'S2', 'REA', 'Active')"));
    // FDt is half an hour before midnight on the last day. A comparison with 31 March at 00:00
    // would lose this row.
    direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, PDt, FDt) VALUES "
                          "('FK2', 1, 1, '94', 300, '2026-04-05', '2026-03-31 23:30:00')"));
    auto form = report<TTBA006_01MoneyReportForm>(GrantedRebateReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("FK1"));
    EXPECT_EQ(column(*form, "YearMonth"), QStringLiteral("202603"));
    form->DateGroup->setItemIndex(1);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("FK2"));
    EXPECT_EQ(column(*form, "YearMonth"), QStringLiteral("202603"));
    // The rebate-kind tree takes the kinds it checks.
    form->DateTimePickerTo->setDate(QDate(2026, 4, 30));
    // By FDt both bills now fall into the period, so it is the kind alone that removes FK2. FK1
    // moves to 202604 because its FDt is 2 April.
    form->vqLookUpComboBox24->SetCheckedIDs(QStringLiteral("93"));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("FK1"));
    EXPECT_EQ(column(*form, "YearMonth"), QStringLiteral("202604"));
}

// The balance is the opening plus rebates granted less rebates taken by receipts: 100 + 1200 - 200
// = 1100. FK0 from February forms the opening, and RK1's 200.00 come from its TBC021 row, not from
// the receipt's own amount.
TEST_P(PurchaseReportsTest, TheSupplierRebateBalanceIsAlwaysKeptByCompanySupplierAndBrandClass)
{
    promises();
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName) VALUES ('B1', 'B1', '冰箱类')"));
    direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('TBA006', 'FK0', '2026-02-01', 'C9', 'S1', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, BrdClsNo) VALUES ('FK0', 1, 1, '93', 100, 'B1')"));
    receipt("TBC001", "RK1", "2026-03-05", "S1", "REA", "1130");
    // An unapproved receipt with 50.00 of rebate; counting it would bring the balance down to
    // 1050.
    receipt("TBC001", "RK2", "2026-03-06", "S1", "STA", "1130");
    direct(QStringLiteral("INSERT INTO TBC021 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum, UnTxSum, Tax) VALUES "
                          "('TBC001', 'RK1', 1, 1, 'B1', 200, 177, 23), ('TBC001', 'RK2', 1, 1, 'B1', 50, 44, 6)"));
    auto form = report<TTBA006ReportFormEx>(RebateBalanceReport);
    // Even with none of them chosen.
    for (const char* name : {"ComNm", "CAUnitNm", "BrdClsName"})
        if (TSelectItem* item = form->GroupItems.FindByName(QString::fromLatin1(name))) item->SetSelected(false);
    ASSERT_TRUE(run(*form));
    // The three levels were deselected above and must be back after the run, since the opening and
    // closing amounts are kept for each combination of them.
    for (const char* name : {"ComNm", "CAUnitNm", "BrdClsName"}) EXPECT_TRUE(form->Pages->GroupFieldList.contains(QString::fromLatin1(name))) << name;
    // A receipt waiting for approval takes nothing.
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral(" RK1 FK1"));
    EXPECT_EQ(valueOf(*form, "StartMoney"), QStringLiteral("100"));
    EXPECT_EQ(valueOf(*form, "BrMoney"), QStringLiteral("1200"));
    EXPECT_EQ(valueOf(*form, "RtMoney"), QStringLiteral("200"));
    EXPECT_EQ(valueOf(*form, "EndMoney"), QStringLiteral("1100"));
    form->DateTimePickerFrom->clearDate();
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("汇总区间的起始日期及结束日期不能为空。"));
}

// RK1 brings 200.00 with tax or 177.00 without, and ZC9 uses up 117.00 or 100.00. The balance is
// thus 200 - 117 = 83 with tax and 177 - 100 = 77 without.
TEST_P(PurchaseReportsTest, TheReceiptRebateBalanceRunsForOneCompanyUntaxedOrWithTax)
{
    receipt("TBC001", "RK1", "2026-03-05", "S1", "REA", "1130");
    direct(QStringLiteral("INSERT INTO TBC021 (BlKindNo, BlNo, RowNo, RowMark, TxSum, UnTxSum, Tax) VALUES ('TBC001', 'RK1', 1, 1, 200, 177, 23)"));
    // This bill is in state STA and still counts, unlike a receipt in that state.
    direct(QStringLiteral("INSERT INTO TBA009 (BlNo, BlKindNo, BlProcStateNo, BlActStateNo, OperationDt, YearMonth, ComNo, TxSum, Taxrate, UnTxSum, Tax) "
                          "VALUES ('ZC9', 'TBA009', 'STA', 'Active', '2026-03-31', '202603', 'C9', 117, 0.17, 100, 17)"));
    auto form = report<TTBA006_02ReportFromEx>(ReceiptRebateReport);
    EXPECT_EQ(form->wwRadioGroup1->ItemIndex(), 1);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK1 ZC9"));
    EXPECT_EQ(shownColumn(*form, "BlanceEnd"), QStringLiteral("200 83"));
    // The total of a running balance is its last value; adding up the rows would give 283.
    EXPECT_EQ(valueOf(*form, "BlanceEnd"), QStringLiteral("83"));
    form->wwRadioGroup1->setItemIndex(0);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(valueOf(*form, "InSum"), QStringLiteral("177"));
    EXPECT_EQ(valueOf(*form, "BlanceEnd"), QStringLiteral("77"));
    // April starts from March's balance.
    form->DateTimePickerFrom->setDate(QDate(2026, 4, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 4, 30));
    ASSERT_TRUE(run(*form));
    // The untaxed choice is still set, so the opening is 77 and not 83.
    EXPECT_EQ(valueOf(*form, "BlanceStart"), QStringLiteral("77"));
    form->qCom->SetValue(QString());
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择公司！"));
}

// DD9 is worth 1000.00, of which RK7 brought 500.00. DD8 shows 0 received because no receipt bill
// refers to it, even though its quantity is marked as all received.
TEST_P(PurchaseReportsTest, TheOrderStatisticsShowWhatTheReceiptsBroughtAndNarrowByPaymentGoodsAndSource)
{
    orders();
    auto form = report<TTBA001_3ReportFrom>(OrderStatisticsReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("DD9 DD8"));
    EXPECT_EQ(column(*form, "StockTxSum"), QStringLiteral("500 0"));
    EXPECT_EQ(column(*form, "NoVerifySum"), QStringLiteral("500 0"));
    EXPECT_EQ(column(*form, "UnRecinvoiceSum"), QStringLiteral("500 0"));
    EXPECT_EQ(valueOf(*form, "TxSum"), QStringLiteral("1300"));
    // Goods: DD8 is all received.
    form->ShipmentState->setItemIndex(1);
    // Filtered on the page without a new run: DD8 remains because its received quantity equals the
    // ordered 3.
    EXPECT_EQ(shownRows(*form), 1);
    EXPECT_EQ(valueOf(*form, "TxSum"), QStringLiteral("300"));
    // Put back before the next runs, which would otherwise still be narrowed to DD8.
    form->ShipmentState->setItemIndex(0);
    // Payment-state boxes: "全部" against the three.
    form->PaymentStates.State3->click();
    EXPECT_FALSE(form->PaymentStates.All->isChecked());
    ASSERT_TRUE(run(*form));
    // Neither order is in the third payment state, so choosing it alone empties the result.
    EXPECT_EQ(column(*form, "BlNo"), QString());
    // With the other two clicked as well, all three are chosen, and the "全部" box checks itself
    // again.
    for (QCheckBox* box : {form->PaymentStates.State1, form->PaymentStates.State2}) box->click();
    EXPECT_TRUE(form->PaymentStates.All->isChecked());
    form->PaymentStates.All->click();
    // After this click the single state is off, and the runs below find DD9 again, so the payment
    // state no longer narrows them.
    EXPECT_FALSE(form->PaymentStates.State1->isChecked());
    // The source number is matched as text, its wildcards too.
    const struct {
        const char* text;
        const char* bills;
    } sources[] = {{"9_1", "DD9"}, {"9%", ""}, {"CJ", "DD9"}};
    // "9%" is the case that tells: as a pattern it would match CJ9_1, as plain text it matches
    // nothing. "9_1" would be found either way. DD8 has no source number and never matches.
    for (const auto& c : sources) {
        SCOPED_TRACE(c.text);
        form->QShiftToBlNo->setText(QString::fromLatin1(c.text));
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(column(*form, "BlNo"), QString::fromLatin1(c.bills));
    }
    // The way open amounts are worked out: one of the two.
    form->CheckApport->click();
    EXPECT_FALSE(form->CheckVerifySum->isChecked());
}

// The source columns come from the plan line linked in TBA017, so DD9 shows the planned 5 at 480
// beside its own 2 at 500. DD8 has no source: its quantity stays empty while its price reads 0.
TEST_P(PurchaseReportsTest, TheOrderLinesShowTheQuantityAndPriceOfTheLineTheyCameFrom)
{
    orders();
    auto form = report<TTBA001ReportFormEx>(OrderLineReport);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("DD9 DD8"));
    EXPECT_EQ(column(*form, "SrcMainNum"), QStringLiteral("5 "));
    EXPECT_EQ(column(*form, "Srcprice"), QStringLiteral("480 0"));
    // The ordered quantities 2 and 3 added up; that this equals the planned 5 is a coincidence of
    // the data.
    EXPECT_EQ(valueOf(*form, "Num"), QStringLiteral("5"));
    // The order states of the fixture are in use: their columns are shown.
    EXPECT_TRUE(form->OrderStatesInUse());
    form->qPrd->SetValue(QStringLiteral("9003"));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column(*form, "BlNo"), QStringLiteral("DD8"));
}

// Follows money owed on receipts and returns, so the invoices GP91 and GP92 are no rows here. S1
// ends at 200 + 1130 - 130 = 1200, and S2 at 0 once its 300.00 are paid.
TEST_P(PurchaseReportsTest, TheInvoiceReportCarriesWhatEachPartyIsOwedAndKeepsTheBillsOfOneState)
{
    invoiceBalances();
    // S2's receipt is paid.
    direct(QStringLiteral("INSERT INTO TCC010 (BlKindNo, BlNo, ComNo, SquareManTypeNo, SquareManNo, Sum, NoVerifySum, MoneyVerifyNo) VALUES "
                          "('TBC001', 'RK3', 'C9', 'WLDW', 'S2', 300, 0, 'HX1')"));
    auto form = report<TTBA004ReportForm>(InvoiceReport, QDate(), QDate(2026, 3, 31));
    // An empty start was passed in, yet the picker shows the first day of March, the month of the
    // end day.
    EXPECT_EQ(form->DateTimePickerFrom->date(), QDate(2026, 3, 1));
    form->SquareManTypeNo->setItemIndex(0);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK3  RK1 RT1"));
    // Each bill's own amount, summed by party; shown as the party's balance after it.
    EXPECT_EQ(shownColumn(*form, "EndMoney"), QStringLiteral("0 200 1130 -130"));
    QStringList balances;
    // Reads the grid's own dataset, whose group rows carry formatted text: 0.00 for S2, 1,200.00
    // for S1 and the same again for both together.
    TDataSet& grid = form->GridConnect;
    for (grid.First(); !grid.Eof(); grid.Next())
        balances << grid.FieldByName(QStringLiteral("EndMoney")).DisplayText();
    // The group rows of the grid show their sums: what each party is owed at the end.
    EXPECT_EQ(balances.join(u' '), QStringLiteral("0.00 1,200.00 1,200.00"));
    // The rows' states in the order shown: S2's paid receipt is 4, S1's opening 0, and S1's unpaid
    // receipt and return 1.
    EXPECT_EQ(shownColumn(*form, "typefield"), QStringLiteral("4 0 1 1"));
    const QStringList s1{QStringLiteral("海光电器厂")}, s2{QStringLiteral("山河贸易")};
    EXPECT_EQ(valueOf(*form, "EndMoney", s1), QStringLiteral("1200"));
    EXPECT_EQ(valueOf(*form, "RtMoney", s2), QStringLiteral("300"));
    // "款已结 且 票未结": S2's paid receipt and S1's opening.
    form->wwRadioGroup1->setItemIndex(4);
    // The trailing blank belongs to S1's opening row, which has no bill number and stays under
    // this choice.
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral("RK3 "));
    // The state filter is taken off first, so the next check sees the effect of the zero-balance
    // box alone.
    form->wwRadioGroup1->setItemIndex(0);
    // Without zero balances S2 goes.
    form->wwCheckBox1->click();
    EXPECT_EQ(shownColumn(*form, "BlNo"), QStringLiteral(" RK1 RT1"));
    // An emptied company comes back with its phrase.
    boxes.requests.clear();
    form->qCom->SetValue(QString());
    // The change handler is called by hand; it must both show a message and put a company back,
    // and the two checks below cover one each.
    form->qComChange();
    EXPECT_FALSE(boxes.requests.isEmpty());
    EXPECT_FALSE(form->qCom->Value().isEmpty());
}

} // namespace

// TEST_P bodies run only through an instantiation of their suite, so without this line the tests
// above would be compiled but not run.
ORVIA_BOTH_BACKENDS(PurchaseReportsTest);
