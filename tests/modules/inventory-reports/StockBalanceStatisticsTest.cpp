// "存货统计报表" as a user runs it from its code: stock brought in and taken
// out by adjustments and lent out by a lend-out, each saved through its
// form, then the report's rows at a cut-off day against the movement lines
// and the lending lines the tables hold, its switches narrowing the rows
// shown without a new query.

#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/reports/ReportColumnCache.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/statistics/TReportCountStockForm_Ex.h"
#include "modules/inventory-reports/statistics/TStockDiffReportForm.h"
#include "modules/inventory-reports/statistics/TTBC003_07ReportForm.h"
#include "modules/inventory-reports/statistics/TViewDepotNoDayForm.h"
#include "modules/inventory-reports/statistics/TTBC017_02ReportFormEx.h"
#include "modules/inventory-reports/statistics/TTBC017_03ReportForm.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/lendout/TTBC009Form.h"
#include "modules/lending/returns/TTBC009_2Form.h"
#include "modules/lending/serials/TDepotListNoStockFrm.h"
#include "modules/lending/returns/TTBC009_2ImportDlg.h"
#include "modules/inventory-reports/statistics/TReportTBC009_3Form.h"
#include "modules/inventory-reports/statistics/TReportTBC005_3Form.h"
#include "modules/inventory-reports/statistics/TTBC009ReportFormEx.h"
#include "modules/sales-deliveries/SalesDeliveriesModule.h"
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"
#include "modules/sales-deliveries/deliveries/TTBC003_TBC009ImportDlg.h"
#include "modules/stock-receipts/borrowing/TTBC005Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "tests/support/LogIn.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TReportCountStockForm_Ex;

// Checks the stock, lending, borrowing and capital reports against bills saved through their own
// forms, on days counted back from the business clock. adjust, lendOut and giveBack build the
// history; a report is then opened by its code, run, and read from its result dataset, its grid or
// the sums at the root of its group tree. rows and saved write the same text from the grid and
// from the tables, so that the two can be compared. Bills must be saved before the run, because a
// report shows what its last query read.
class StockBalanceStatisticsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::inventory_reports::registerInventoryReportsModule();
        modules::lending::registerLendingModule();
        // Test mode moves the QStandardPaths locations away from the user's own files, and the
        // process id in the application name keeps runs side by side apart. Both are set before
        // the column cache file is asked for and removed, so that no column layout kept from
        // earlier shapes a test.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("stock-balance-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
        // The stock report refuses a company whose opening date is missing or later than the
        // cut-off day, so it is put far before the days the tests use.
        direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2020-01-01' WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                              "('K9', 'K9', '九号库', 'C9', 0, 1)"));
        // These are the types that adjust and lendOut type in. Tests that save returns, borrow-ins
        // or sales insert theirs themselves.
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TBC011_9', 'TZ9', '盘点调整', 'TBC011', 1), ('TBC009_9', 'JC', '普通借出', 'TBC009', 1)"));
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        PurchasingTest::TearDown();
    }
    // A stock adjustment of K9 saved through its form on the day: (kind "TJ"/"TZ", product, quantity, cost price).
    void adjust(const QDate& day, std::initializer_list<std::tuple<const char*, const char*, double, double>> lines)
    {
        // One bill takes all the lines of a call. TJ lines go to the first detail page and take
        // goods out; any other kind goes to the second and brings goods in. Quantities are given
        // as positive numbers for both.
        auto form = make<modules::lending::TTBC011Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"DepotNo", "K9"}, {"OperationTypeNo", "TBC011_9"}})
            type(*form, f, QString::fromLatin1(v));
        type(*form, "OperationDt", Variant(DateTime::fromQDate(day)));
        for (const auto& [kind, product, num, price] : lines) {
            TDataSet& page = QLatin1String(kind) == u"TJ" ? form->datasetDetail : form->datasetDetail2;
            page.Append();
            page.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
            page.FieldByName(QStringLiteral("AdjNum")).SetValue(Variant(num));
            // A price of 0 means that none is typed. The take-outs use this, and the tests that
            // need their cost read it back from the movement lines in TBC030.
            if (price) page.FieldByName(QStringLiteral("CostPrice")).SetValue(Variant(price));
            page.Post();
        }
        EXPECT_EQ(post(*form), QString());
    }
    // A lend-out of 9001 out of K9 to S1, typed by hand and saved.
    void lendOut(double num, const QDate& day = BusinessClock::currentDate())
    {
        auto form = make<modules::lending::TTBC009Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "OperationDt", Variant(DateTime::fromQDate(day)));
        type(*form, "DepotNo", QStringLiteral("K9"));
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_9"));
        // The price of 20 is relied on elsewhere: giveBack types its amounts as quantity times 20,
        // and the sale of 3 lent units is typed as 60.
        line(*form, "9001", {{"Num", Variant(num)}, {"Price", Variant(20)}});
        EXPECT_EQ(save(*form), QString());
    }
    // A return on the day of `num` from the approved lend-out, picked from it and saved.
    void giveBack(const QString& lendOut, double num, const QDate& day)
    {
        auto form = make<modules::lending::TTBC009_2Form>(1000, 700);
        // The user widens the days of the condition pop-up to the lend-outs' before it queries, then picks the lend-out.
        form->runPickDialog = [&](TvqDialog& shown) {
            // The cast to a reference throws if the form shows some other dialog, so a wrong
            // dialog cannot be clicked through unnoticed.
            auto& dlg = dynamic_cast<modules::lending::TTBC009_2ImportDlg&>(shown);
            // Cleared first, so that the result returned below is the import button's and not one
            // left from before.
            dlg.setModalResult(mrNone);
            // Queued before the dialog is shown, because the timer fires in the event loop, where
            // the pop-up can be reached while it is open. Thirty days back covers the loans, the
            // oldest of which is six days old.
            QTimer::singleShot(0, &dlg, [&dlg] {
                dlg.Conditions.from->setDate(BusinessClock::currentDate().addDays(-30));
                dlg.Conditions.to->setDate(BusinessClock::currentDate());
                if (TvqDialog* popup = dlg.ConditionPopup()) popup->setModalResult(mrOk);
            });
            dlg.show();
            QApplication::processEvents();
            while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
            EXPECT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(lendOut)));
            // The loop above has taken off the marks, so this toggle marks the wanted lend-out
            // alone; with a mark already on it, the toggle would take it off.
            dlg.ToggleCurrentMark();
            dlg.btnActionImport->click();
            const int result = dlg.ModalResult();
            dlg.hide();
            return result;
        };
        ASSERT_TRUE(form->AppendFromLendOuts());
        type(*form, "OperationTypeNo", QStringLiteral("TBC009_2_9"));
        type(*form, "OperationDt", Variant(DateTime::fromQDate(day)));
        form->datasetDetail.First();
        form->datasetDetail.Edit();
        type(form->datasetDetail, "Num", Variant(num));
        // The amount is typed to fit the changed quantity at the loan's price, so 2 units give 40.
        type(form->datasetDetail, "TxSum", Variant(Currency::fromDouble(num * 20)));
        form->datasetDetail.Post();
        EXPECT_EQ(save(*form), QString());
    }
    QString lastBoxText() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
    std::unique_ptr<QWidget> open(const QDate& cutOff)
    {
        std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("CHTJReport"), -1));
        auto* form = qobject_cast<TReportCountStockForm_Ex*>(opened.get());
        EXPECT_NE(form, nullptr);
        // ASSERT cannot be used in a function that returns a value. A wrong form is therefore
        // recorded as a failure and an empty pointer returned, at which the callers' own ASSERT_NE
        // stops the test.
        if (!form) return {};
        form->resize(1000, 700);
        form->show();
        form->DateTimePickerTo->setDate(cutOff);
        return opened;
    }
    // "product depot/lent/book" of the rows shown (the visible detail rows of the grid).
    static QStringList rows(TReportCountStockForm_Ex& form)
    {
        QStringList out;
        // The grid holds the rows that are shown, so the groups are opened to the last level
        // before it is read.
        form.ExpandDeepestLevel();
        TDataSet& grid = form.GridConnect;
        for (grid.First(); !grid.Eof(); grid.Next()) {
            const QString product = grid.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
            // Group rows carry no product and are passed over, which leaves the detail rows.
            if (product.isEmpty()) continue;
            out << QStringLiteral("%1 %2/%3/%4").arg(product, grid.FieldByName(QStringLiteral("DepotQieCunNum")).AsString(),
                                                    grid.FieldByName(QStringLiteral("ExteriorLenOutNum")).AsString(),
                                                    grid.FieldByName(QStringLiteral("QieCunNum")).AsString());
        }
        out.sort();
        return out;
    }
    // The same from the tables: what the movement lines booked and the lend-out lines hold by the day.
    QStringList saved(const QDate& cutOff)
    {
        // Bills can carry a time of day, so the cut-off day is taken whole by asking for less than
        // the start of the next day.
        const QString dayAfter = storedDay(DateTime::fromQDate(cutOff.addDays(1)));
        QStringList out;
        // Movement lines count with their sign in MIOMark, and those without a LegNo are left out.
        // The TBC010 quantities are added up whatever the kind of their bill, with nothing taken
        // off, so this fits a history without returns only.
        auto r = bills::openRows(dm->DBConn, QStringLiteral("SELECT P.PrdWithinNo, (SELECT COALESCE(SUM(MIOMark * Num), 0) FROM TBC030 T WHERE "
                                                            "T.PrdWithinNo = P.PrdWithinNo AND T.LegNo IS NOT NULL AND T.OperationDt < '%1') AS InDepot, "
                                                            "(SELECT COALESCE(SUM(L.Num), 0) FROM TBC010 L INNER JOIN TBC009 M ON M.BlKindNo = "
                                                            "L.BlKindNo AND M.BlNo = L.BlNo WHERE L.PrdWithinNo = P.PrdWithinNo AND M.OperationDt "
                                                            "< '%1') AS Lent FROM TAF068 P ORDER BY P.PrdWithinNo")
                                                 .arg(dayAfter));
        for (; !r->Eof(); r->Next()) {
            const double depot = r->Fields(1).AsFloat(), lent = r->Fields(2).AsFloat();
            // A product with neither depot nor lent stock is expected to have no row in the report
            // either. Otherwise the line gives depot, lent and their sum: 10 and 3 become 9001
            // 10/3/13.
            if (depot == 0 && lent == 0) continue;
            out << QStringLiteral("%1 %2/%3/%4").arg(r->Fields(0).AsString().trimmed()).arg(depot).arg(lent).arg(depot + lent);
        }
        out.sort();
        return out;
    }
};

// One history serves three stages: the figures of a full run, the switches that narrow the rows
// already read, and the conditions that need a new run. The order matters, as the switches work on
// the rows of the run before them.
TEST_P(StockBalanceStatisticsTest, TheReportHoldsWhatTheBillsBookedAndLentUpToTheCutOffDay)
{
    const QDate today = BusinessClock::currentDate();
    // 10 of 9001 at 8 twenty days ago, 5 more at 11 five days ago; 2 taken out and 3 lent out today; 4 of 9002 at 4 today.
    adjust(today.addDays(-20), {{"TZ", "9001", 10, 8}});
    adjust(today.addDays(-5), {{"TZ", "9001", 5, 11}});
    adjust(today, {{"TJ", "9001", 2, 0}, {"TZ", "9002", 4, 4}});
    lendOut(3);

    auto opened = open(today);
    auto* form = qobject_cast<TReportCountStockForm_Ex*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("存货统计报表"));
    // The first show lays out the typed columns without rows.
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    // With no rows to judge by, the column types must come from the report's own layout.
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("QieCunNum")).DataType(), ftFloat);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("AverageDate")).DataType(), ftFloat);

    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(rows(*form), saved(today));
    // 15 came in, 2 were taken out and 3 lent, so the depot holds 10 and the books 13. The fixed
    // text backs up the comparison with saved, which would also pass if both sides were empty.
    EXPECT_EQ(rows(*form), (QStringList{QStringLiteral("9001 10/3/13"), QStringLiteral("9002 4/0/4")}));
    // The depot's cost is what the moves booked; the lent goods are worth the depot's cost price.
    const double depotCost9001 =
        text(QStringLiteral("SELECT SUM(MIOMark * CostSum) FROM TBC030 WHERE PrdWithinNo = '9001' AND LegNo IS NOT NULL")).toDouble();
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "DepotQieCunSum"), depotCost9001 + 16);
    // The 3 lent units are valued at the depot's unit cost, rounded to cents. With an average cost
    // of 9, the 90 in the depot gives 27 for them, and 90 + 16 + 27 = 133 in all, 16 being 9002's
    // 4 at 4. The tolerance leaves room for a cent of rounding.
    EXPECT_NEAR(statisticsTotal(*form, "QieCunSum"), depotCost9001 + 16 + std::round(depotCost9001 / 10 * 3 * 100) / 100, 0.011);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "QieCunNum"), 17);
    // 9001's 10 in the depot are the latest 5 (5 days) and 5 of the first 10 (20 days): 12.5 days; lent goods count when asked.
    TDataSet& r = form->ResultDataset;
    ASSERT_TRUE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("AverageDate")).AsFloat(), 12.5);
    form->ExteriorLen->setChecked(true);
    ASSERT_TRUE(runStatistics(*form));
    ASSERT_TRUE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    // With the 3 lent units counted, 13 have to be covered: 5 from the latest receipt and 8 from
    // the older one, so (25 + 160) / 13, about 14.2 days.
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("AverageDate")).AsFloat(), (5 * 5 + 8 * 20) / 13.0);
    // No query follows, so the rows that the switches below work on still carry the age of about
    // 14.2 days for 9001.
    form->ExteriorLen->setChecked(false);

    // The switches of the result panel narrow what is shown, and the sums follow.
    const struct {
        const char* name;
        std::function<void()> choose;
        QStringList shown;
        double depotSum;
    } switches[] = {
        {"no lend-outs hidden", [&] { form->WJZeroNoVisibe->setChecked(true); }, {QStringLiteral("9001 10/3/13")}, 10},
        {"negative book stock only", [&] { form->FinanceStockCheck->setChecked(true); }, {}, 0},
        {"older than 10 days", [&] { form->AverageFrom->setText(QStringLiteral("10")); }, {QStringLiteral("9001 10/3/13")}, 10},
        {"up to 10 days", [&] { form->AverageTo->setText(QStringLiteral("10")); }, {QStringLiteral("9002 4/0/4")}, 4},
    };
    // Each case starts with the switches off and the bounds empty, then one click on AverageFilter
    // applies what it chose. 9002 came in today and has an age of 0, which is why a bound of 10
    // days parts it from 9001.
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        for (QCheckBox* box : {form->WJZeroNoVisibe, form->FinanceStockCheck}) box->setChecked(false);
        form->AverageFrom->clear();
        form->AverageTo->clear();
        s.choose();
        form->AverageFilter->click();
        EXPECT_EQ(rows(*form), s.shown);
        if (!s.shown.isEmpty()) EXPECT_DOUBLE_EQ(statisticsTotal(*form, "DepotQieCunNum"), s.depotSum);
    }
    for (QCheckBox* box : {form->WJZeroNoVisibe, form->FinanceStockCheck}) box->setChecked(false);
    form->AverageFrom->clear();
    form->AverageTo->clear();

    // A negative bound is refused and set back to 0.
    form->AverageFrom->setText(QStringLiteral("-3"));
    // No button is clicked in between, so the refusal comes from the change of the text itself.
    EXPECT_EQ(form->AverageFrom->text(), QStringLiteral("0"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("库龄不能小于0！"));
    form->AverageFrom->clear();

    // Conditions of a new query: an earlier cut-off, a product.
    const struct {
        const char* name;
        std::function<void()> choose;
        QDate cutOff;
    } conditions[] = {
        {"ten days ago", [] {}, today.addDays(-10)},
        {"before any bill", [] {}, today.addDays(-30)},
        {"one product", [&] { form->qPrd->SetValue(QStringLiteral("9002")); }, today},
    };
    // The day and the product are conditions of the query, so each case runs the report again. Ten
    // days ago only the first bill counts, giving 9001 10/0/10, and thirty days ago none does.
    for (const auto& c : conditions) {
        SCOPED_TRACE(c.name);
        form->qPrd->SetValue(QString());
        form->DateTimePickerTo->setDate(c.cutOff);
        c.choose();
        ASSERT_TRUE(runStatistics(*form));
        QStringList expected = saved(c.cutOff);
        // saved knows no product condition, so its lines are cut down to 9002 when a product is
        // chosen.
        if (!form->qPrd->Value().isEmpty()) expected.removeIf([](const QString& l) { return !l.startsWith(u"9002"); });
        EXPECT_EQ(rows(*form), expected);
    }
}

// Reaches the same age in two ways: as the AverageDate of the report's row, and as the sums of the
// detail window's rows, 125 weighted days over 10 units, which is 12.5.
TEST_P(StockBalanceStatisticsTest, TheStockAgeDetailListsTheReceiptsWhoseWeightsMakeUpTheReportsAge)
{
    const QDate today = BusinessClock::currentDate();
    adjust(today.addDays(-20), {{"TZ", "9001", 10, 8}});
    adjust(today.addDays(-5), {{"TZ", "9001", 5, 11}});
    adjust(today, {{"TJ", "9001", 5, 0}});
    auto opened = open(today);
    auto* report = qobject_cast<TReportCountStockForm_Ex*>(opened.get());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(runStatistics(*report));
    ASSERT_TRUE(report->ResultDataset.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    const double age = report->ResultDataset.FieldByName(QStringLiteral("AverageDate")).AsFloat();

    // Made as a report row makes it: the row's company, depot, product, cut-off day and stock.
    modules::inventory_reports::TViewDepotNoDayForm detail;
    detail.setDataModule(dm.get());
    detail.ComNo = QStringLiteral("C9");
    detail.DepotNo = QStringLiteral("K9");
    detail.PrdWithinNo = QStringLiteral("9001");
    detail.UpperDate = DateTime::fromQDate(today);
    // This is the stock to be explained by receipts, taken from the latest backwards: 5 units from
    // the newer one, then 5 of the older one's 10.
    detail.SepDepotStNum = 10;
    detail.show();
    TDataSet& rows = detail.ResultProc;
    ASSERT_TRUE(rows.Active());
    // Hidden, yet kept in the rows, because opening a bill takes its kind as well as its number.
    EXPECT_FALSE(rows.FieldByName(QStringLiteral("BlKindNo")).Visible());
    EXPECT_EQ(rows.FieldByName(QStringLiteral("AverageDate")).DisplayLabel(), QStringLiteral("库龄积数"));
    // The three adjustments were saved in turn with rising numbers, so the lowest is the first
    // receipt and the second highest the later one; the highest is the take-out.
    const QString older = text(QStringLiteral("SELECT MIN(BlNo) FROM TBC011")), newer = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC011 "
                                                                                                          "WHERE BlNo < (SELECT MAX(BlNo) FROM TBC011)"));
    // Latest receipt first, as kind, number, units, days and units times days: 5 * 5 = 25 and 5 *
    // 20 = 100.
    EXPECT_EQ(listOf(rows, {"BlKindNo", "BlNo", "InDepotNum", "InDepotDate", "AverageDate"}),
              (QStringList{QStringLiteral("TBC011/%1/5/5/25").arg(newer), QStringLiteral("TBC011/%1/5/20/100").arg(older)}));
    double num = 0, weight = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        num += rows.FieldByName(QStringLiteral("InDepotNum")).AsFloat();
        weight += rows.FieldByName(QStringLiteral("AverageDate")).AsFloat();
    }
    EXPECT_DOUBLE_EQ(weight / num, age);

    // A bill number opens its bill by its kind.
    QStringList opens;
    detail.OnOpenBill = [&opens](const QString& kind, const QString& no) { opens << kind + u'/' + no; };
    rows.Last();
    detail.OpenCurrentBill();
    EXPECT_EQ(opens, QStringList{QStringLiteral("TBC011/") + older});
}

// Runs the depot report on one history with rows per depot and their age, opens the detail behind
// an age cell, then sets the depots side by side. Last, the age detail report is held against the
// same receipts.
TEST_P(StockBalanceStatisticsTest, TheDepotStockReportsAgeCellOpensTheReceiptsThatMakeItUp)
{
    const QDate today = BusinessClock::currentDate();
    adjust(today.addDays(-20), {{"TZ", "9001", 10, 8}});
    adjust(today.addDays(-5), {{"TZ", "9001", 5, 11}, {"TZ", "9002", 4, 4}});
    adjust(today, {{"TJ", "9001", 5, 0}});
    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC017_02Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TTBC017_02ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("仓库存货统计表"));
    form->CheckCalcDepotAge->setChecked(true);
    // The depot item is found by its caption, not by its position. If no item had this caption,
    // nothing would be chosen and nothing reported at this point.
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"仓库") form->GroupItems.Item(i).SetSelected(true);
    ASSERT_TRUE(runStatistics(*form)) << lastBoxText().toStdString();
    // Per depot and product, the depot stock the moves booked.
    QStringList rows;
    TDataSet& r = form->ResultDataset;
    for (r.First(); !r.Eof(); r.Next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(r.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                                  r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                                                  r.FieldByName(QStringLiteral("DepotQieCunNum")).AsString(), r.FieldByName(QStringLiteral("AverageDays")).AsString());
    rows.sort();
    // 9001 keeps 10 of its 15 units, 5 of them 5 days old and 5 of them 20, so 12.5 on average;
    // the 4 of 9002 are all 5 days old.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("K9 9001 10 12.5"), QStringLiteral("K9 9002 4 5")}));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "DepotQieCunNum"),
                     text(QStringLiteral("SELECT SUM(MIOMark * Num) FROM TBC030 WHERE LegNo IS NOT NULL")).toDouble());

    // 9001's age cell opens the receipts its 10 are taken from; their weights over their quantity are its age.
    form->ExpandDeepestLevel();
    TDataSet& grid = form->GridConnect;
    // The click is given a row number, so the rows are counted up to 9001. Reaching the end would
    // leave a number past the last row, hence the ASSERT after the loop.
    int row = 0;
    for (grid.First(); !grid.Eof() && grid.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() != u"9001"; grid.Next()) ++row;
    ASSERT_FALSE(grid.Eof());
    QStringList detail;
    double num = 0, weight = 0;
    // The hook is handed the detail window in place of a user looking at it, and sums the rows
    // while it has the window at hand. The list also shows that it was called just once.
    form->runAgeDetail = [&](modules::inventory_reports::TViewDepotNoDayForm& shown) {
        detail << shown.ComNo + u'/' + shown.DepotNo + u'/' + shown.PrdWithinNo;
        TDataSet& lines = shown.ResultProc;
        for (lines.First(); !lines.Eof(); lines.Next()) {
            num += lines.FieldByName(QStringLiteral("InDepotNum")).AsFloat();
            weight += lines.FieldByName(QStringLiteral("AverageDate")).AsFloat();
        }
    };
    form->ReportListCellClick(row, QStringLiteral("AverageDays"));
    EXPECT_EQ(detail, QStringList{QStringLiteral("C9/K9/9001")});
    EXPECT_DOUBLE_EQ(num, 10);
    EXPECT_DOUBLE_EQ(weight / num, 12.5);

    // Depots side by side: the depot item leaves the groups, no age, each product's row with a column per depot under the depot's name,
    // its cost what the moves booked (9001: 80 + 55 in, 45 out at the average).
    form->Horizontal->click();
    // An age per row and depots as columns exclude each other, so the box must be unticked as well
    // as disabled; a tick left on would still ask for the age in the next run.
    EXPECT_FALSE(form->CheckCalcDepotAge->isChecked());
    EXPECT_FALSE(form->CheckCalcDepotAge->isEnabled());
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"仓库") EXPECT_FALSE(form->GroupItems.Item(i).Selected());
    ASSERT_TRUE(runStatistics(*form)) << lastBoxText().toStdString();
    EXPECT_EQ(r.FindField(QStringLiteral("AverageDays")), nullptr);
    QStringList sideBySide;
    for (r.First(); !r.Eof(); r.Next())
        sideBySide << QStringLiteral("%1 %2 %3").arg(r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                                                    r.FieldByName(QStringLiteral("DepotNoQieCunNumK9")).AsString(),
                                                    r.FieldByName(QStringLiteral("DepotNoQieCunSumK9")).AsString());
    sideBySide.sort();
    EXPECT_EQ(sideBySide, (QStringList{QStringLiteral("9001 10 90"), QStringLiteral("9002 4 16")}));
    EXPECT_EQ(form->GridConnect.FieldByName(QStringLiteral("DepotNoQieCunNumK9")).DisplayLabel(), QStringLiteral("九号库|数量"));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "DepotNoQieCunNumK9"), 14);
    // Unticked, the age can be asked for again.
    form->Horizontal->click();
    EXPECT_TRUE(form->CheckCalcDepotAge->isEnabled());

    // 库龄明细统计表: the same receipts for every product, with their share of the receipt's cost; a group's days are weighted.
    std::unique_ptr<QWidget> agesOpened(OpenObjectFormByCode(*dm, QStringLiteral("TBC017_03Report"), -1));
    auto* ages = qobject_cast<modules::inventory_reports::TTBC017_03ReportForm*>(agesOpened.get());
    ASSERT_NE(ages, nullptr);
    ages->resize(1000, 700);
    ages->show();
    EXPECT_EQ(ages->windowTitle(), QStringLiteral("库龄明细统计表"));
    ASSERT_TRUE(runStatistics(*ages)) << lastBoxText().toStdString();
    QStringList shares;
    TDataSet& a = ages->ResultDataset;
    for (a.First(); !a.Eof(); a.Next())
        shares << QStringLiteral("%1 %2 %3 %4").arg(a.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(), a.FieldByName(QStringLiteral("Num")).AsString(),
                                                    a.FieldByName(QStringLiteral("InDepotDate")).AsString(), a.FieldByName(QStringLiteral("CostSum")).AsString());
    shares.sort();
    // The cost is the receipt's own share, not the average: 5 of the 10 that came in for 80 give
    // 40, and the later 5 give 55. That makes 95 for 9001, where the depot report shows 90.
    EXPECT_EQ(shares, (QStringList{QStringLiteral("9001 5 20 40"), QStringLiteral("9001 5 5 55"), QStringLiteral("9002 4 5 16")}));
    EXPECT_DOUBLE_EQ(statisticsTotal(*ages, "Num"), 14);
    // 100 + 25 + 20 weighted days over 14 units is about 10.4; adding up the days of the three
    // rows would give 30.
    EXPECT_DOUBLE_EQ(statisticsTotal(*ages, "InDepotDate"), (5 * 20 + 5 * 5 + 4 * 5) / 14.0);
}

// The first run lists the signed quantities, 10 + 4 - 2 - 3 = 9. The negative switch must then set
// aside the day and product conditions but not the operator's company limit, which the last part
// checks with the switch on and off.
TEST_P(StockBalanceStatisticsTest, TheDifferenceReportListsWhatTheBooksHoldAndTheDepotsNotYetAndTheNegativeSwitchKeepsTheLimits)
{
    const QDate today = BusinessClock::currentDate();
    adjust(today, {{"TZ", "9001", 10, 8}, {"TZ", "9002", 4, 4}});
    adjust(today, {{"TJ", "9001", 2, 0}});
    lendOut(3);
    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("KCCYReport"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TStockDiffReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("库存差异统计表"));
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("DiffSum")).DataType(), ftFloat);
    const auto listed = [form] {
        QStringList out;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                               r.FieldByName(QStringLiteral("UnReferNum")).AsString(), r.FieldByName(QStringLiteral("UnAuditNum")).AsString(),
                               r.FieldByName(QStringLiteral("DiffSum")).AsString()}
                       .join(u'/');
        out.sort();
        return out;
    };
    // Each booked line not yet taken in or out, signed as it moves the books: an approved bill's as not referred, another's as not audited.
    const auto split = [this](const char* table, const char* kind, const char* quantity) {
        // Whether saving has already approved a bill is read from its table instead of being
        // assumed. MAX gives one state for the whole kind, so this holds while the bills of a kind
        // in this test share their state.
        const bool approved = text(QStringLiteral("SELECT MAX(BlProcStateNo) FROM %1 WHERE BlKindNo = '%2'").arg(QLatin1String(table), QLatin1String(kind)))
                                  .contains(QRegularExpression(QStringLiteral("^(REA|END)$")));
        return std::pair{approved ? QString::fromLatin1(quantity) : QStringLiteral("0"), approved ? QStringLiteral("0") : QString::fromLatin1(quantity)};
    };
    const auto row = [&split](const char* table, const char* kind, const char* product, const char* quantity) {
        // For 10 units of an approved bill this gives TBC011/9001/10/0/10, and for one not
        // approved TBC011/9001/0/10/10.
        const auto [refer, audit] = split(table, kind, quantity);
        return QStringList{QString::fromLatin1(kind), QString::fromLatin1(product), refer, audit, QString::fromLatin1(quantity)}.join(u'/');
    };
    ASSERT_TRUE(runStatistics(*form));
    QStringList expected{row("TBC011", "TBC011", "9001", "10"), row("TBC011", "TBC011", "9002", "4"), row("TBC011", "TBC011", "9001", "-2"),
                         row("TBC009", "TBC009", "9001", "-3")};
    expected.sort();
    EXPECT_EQ(listed(), expected);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "DiffSum"), 9);

    // Products with negative depot stock alone, whatever the days and the product chosen.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = -1 WHERE PrdWithinNo = '9002'"));
    // Days from tomorrow on and the product 9001 would each rule out 9002's line. It is listed all
    // the same, which shows that both conditions were set aside.
    form->DateTimePickerFrom->setDate(today.addDays(1));
    form->DateTimePickerTo->setDate(today.addDays(2));
    form->qPrd->SetValue(QStringLiteral("9001"));
    form->CheckSepDepotStNum->setChecked(true);
    EXPECT_FALSE(form->DateTimePickerFrom->isEnabled());
    EXPECT_TRUE(form->qPrd->Value().isEmpty());
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(listed(), QStringList{row("TBC011", "TBC011", "9002", "4")});

    // An operator whose rights show another company sees none of it, the switch on or off.
    constexpr int Report = 2985;
    // The bills belong to C9, so an operator whose list holds C8 alone must find no rows.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, %1, 'C8')").arg(Report));
    for (const char* handle : {"28", "29", "30", "301"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(Report).arg(QLatin1String(handle)));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    for (bool negative : {true, false}) {
        SCOPED_TRACE(negative);
        form->CheckSepDepotStNum->setChecked(negative);
        // These days take in the bills, so an empty result comes from the company limit and not
        // from the dates.
        form->DateTimePickerFrom->setDate(today.addDays(-1));
        form->DateTimePickerTo->setDate(today);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    }
    dm->LoginInfo.LoginID = 1;
}

TEST_P(StockBalanceStatisticsTest, TheLendingReportCountsTheDaysLentToTheLatestReturnOrToTodayWhileGoodsAreOut)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC009_2_9', 'HR', '普通还入', 'TBC009_2', 1)"));
    const QDate today = BusinessClock::currentDate();
    // The stock comes in before the first loan, so that K9 has goods to lend on both of the later
    // days.
    adjust(today.addDays(-10), {{"TZ", "9001", 20, 8}});
    // 5 lent six days ago, back in two returns (2 three days ago, 3 yesterday); 2 lent four days ago, still out.
    lendOut(5, today.addDays(-6));
    // Read before the next lend-out is saved, while the highest number is still this one's.
    const QString returned = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009'"));
    lendOut(2, today.addDays(-4));
    const QString out = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009'"));
    // Approved, so that their lines are offered for return.
    direct(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC009'"));
    // The loan of 5 comes back in two bills, 2 and then 3, so the days lent have to run to the
    // later of them.
    giveBack(returned, 2, today.addDays(-3));
    giveBack(returned, 3, today.addDays(-1));

    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC009_03Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TReportTBC009_3Form*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("借出报表"));
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("JCDays")).DataType(), ftInteger);
    form->DateTimePickerFrom->setDate(today.addDays(-30));
    form->DateTimePickerTo->setDate(today);
    ASSERT_TRUE(runStatistics(*form));
    // The list is not sorted here, so the order of the report's rows is checked along with their
    // figures.
    const auto listed = [form] {
        QStringList out;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("Num")).AsString(),
                               r.FieldByName(QStringLiteral("AddupTurnNum")).AsString(), r.FieldByName(QStringLiteral("NoReturnNum")).AsString(),
                               r.FieldByName(QStringLiteral("JCDays")).AsString()}
                       .join(u'/');
        return out;
    };
    // Bill, lent, returned, still out and days. From six days ago to the last return yesterday is
    // 5 days; from four days ago to today, with the goods still out, is 4.
    EXPECT_EQ(listed(), (QStringList{returned + QStringLiteral("/5/5/0/5"), out + QStringLiteral("/2/0/2/4")}));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "NoReturnNum"), 2);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "NoReturnNum"),
                     text(QStringLiteral("SELECT SUM(Num - AddupTurnNum) FROM TBC010 WHERE BlKindNo = 'TBC009'")).toDouble());

    // Lines returned in full are left out on request, and the sums follow.
    form->WHZeroNoVisibe->click();
    // The switch works on the rows shown, so the grid is read here and not the result dataset.
    // Rows without a bill number are passed over as group rows.
    form->ExpandDeepestLevel();
    QStringList shown;
    TDataSet& grid = form->GridConnect;
    for (grid.First(); !grid.Eof(); grid.Next())
        if (const QString no = grid.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(); !no.isEmpty()) shown << no;
    shown.removeDuplicates();
    EXPECT_EQ(shown, QStringList{out});
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Num"), 2);

    // The returns' report lists the two returns.
    std::unique_ptr<QWidget> returnsOpened(OpenObjectFormByCode(*dm, QStringLiteral("TBC009_03ExReport"), -1));
    auto* returns = qobject_cast<modules::inventory_reports::TReportTBC009_3FormEx*>(returnsOpened.get());
    ASSERT_NE(returns, nullptr);
    returns->resize(1000, 700);
    returns->show();
    EXPECT_EQ(returns->windowTitle(), QStringLiteral("商品还入统计表"));
    returns->DateTimePickerFrom->setDate(today.addDays(-30));
    returns->DateTimePickerTo->setDate(today);
    ASSERT_TRUE(runStatistics(*returns));
    // Return lines are kept in TBC010 next to the lend-out lines and are told apart by their kind
    // TBC009_2.
    EXPECT_EQ(returns->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*) FROM TBC010 WHERE BlKindNo = 'TBC009_2'")));
    EXPECT_DOUBLE_EQ(statisticsTotal(*returns, "Num"), 5);
}

TEST_P(StockBalanceStatisticsTest, TheBorrowingReportListsTheBorrowInLinesWithWhatIsStillHeld)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC005_9', 'JR', '普通借入', 'TBC005', 1)"));
    const QDate today = BusinessClock::currentDate();
    adjust(today.addDays(-10), {{"TZ", "9001", 20, 8}});
    // Two borrow-ins typed by hand: 4 at 10 and 3 at 12.
    for (const auto& [num, price] : {std::pair{4, 10}, {3, 12}}) {
        auto form = make<modules::stock_receipts::TTBC005Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "DepotNo", QStringLiteral("K9"));
        form->datasetDetail.Append();
        type(form->datasetDetail, "PrdWithinNo", QStringLiteral("9001"));
        type(form->datasetDetail, "Num", Variant(num));
        type(form->datasetDetail, "Price", Variant(Currency::fromInt(price)));
        form->datasetDetail.Post();
        EXPECT_EQ(save(*form), QString());
    }
    // A lend-out in the same days is no borrow-in.
    lendOut(2);

    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC005_03Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TReportTBC005_3Form*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("借入报表"));
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("UnTurnNum")).DataType(), ftFloat);
    form->DateTimePickerFrom->setDate(today.addDays(-30));
    form->DateTimePickerTo->setDate(today);
    ASSERT_TRUE(runStatistics(*form));
    QStringList listed;
    TDataSet& r = form->ResultDataset;
    for (r.First(); !r.Eof(); r.Next())
        listed << QStringList{r.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("Num")).AsString(),
                              r.FieldByName(QStringLiteral("TxSum")).AsString(), r.FieldByName(QStringLiteral("UnTurnNum")).AsString()}
                      .join(u'/');
    listed.sort();
    // Kind, quantity, amount and what is still held: 3 * 12 = 36 and 4 * 10 = 40. Nothing has been
    // given back, so the whole quantity is held.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("TBC005/3/36/3"), QStringLiteral("TBC005/4/40/4")}));
    // These sums are compared with the saved lines, so the test need not repeat how the bill form
    // works out the cost.
    for (const char* column : {"Num", "TxSum", "BorrowCost"}) {
        SCOPED_TRACE(column);
        EXPECT_NEAR(statisticsTotal(*form, column),
                    scalar(QStringLiteral("SELECT SUM(%1) FROM TBC006 WHERE BlKindNo = 'TBC005'").arg(QLatin1String(column))).toDouble(), 1e-6);
    }
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "UnTurnNum"), 7);

    // Another party type than the suppliers': none of the borrow-ins.
    form->SquareManTypeNo->setItemIndex(2);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
}

// The first loan is used up partly by a return and partly by a sale, in different quantities, so a
// report that took one for the other would show it. The second loan stays whole and must show
// zeros for both.
TEST_P(StockBalanceStatisticsTest, TheMonthlyLendingReportTellsWhatCameBackFromWhatWasSoldOutOfTheLoan)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                          "('TBC009_2_9', 'HR', '普通还入', 'TBC009_2', 1), ('TBC003_9', 'XS', '普通销售', 'TBC003', 1)"));
    const QDate today = BusinessClock::currentDate();
    adjust(today.addDays(-10), {{"TZ", "9001", 20, 8}});
    // 6 lent five days ago: 2 given back, 3 sold to the borrower out of the loan, 1 still out; 2 lent yesterday, all out.
    lendOut(6, today.addDays(-5));
    const QString lent = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009'"));
    lendOut(2, today.addDays(-1));
    const QString out = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009'"));
    // Done once both loans are saved, so that it reaches the two of them, and before the return
    // and the sale pick from the first.
    direct(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC009'"));
    giveBack(lent, 2, today.addDays(-2));
    // SetUp registers just the report and lending modules, so the module of the sale form is
    // registered here before the form is made.
    modules::sales_deliveries::registerSalesDeliveriesModule();
    auto sale = make<modules::sales_deliveries::TTBC003Form>(1000, 700);
    // Acts for the user in the picker. The source kind, company and days are set before the pop-up
    // is confirmed and the query started; the marks are then taken off, so that the one toggled
    // afterwards imports this loan alone.
    sale->runPickDialog = asUser<modules::sales_deliveries::TTBC003_TBC009ImportDlg>([&](modules::sales_deliveries::TTBC003_TBC009ImportDlg& dlg) {
        dlg.ChooseSourceKind(QStringLiteral("TBC009"));
        dlg.Conditions.company->SetValue(QStringLiteral("C9"));
        dlg.Conditions.from->setDate(today.addDays(-30));
        dlg.Conditions.to->setDate(today);
        confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
        ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(lent)));
        dlg.ToggleCurrentMark();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(sale->AppendFromLendOuts());
    type(*sale, "OperationTypeNo", QStringLiteral("TBC003_9"));
    sale->datasetDetail.First();
    sale->datasetDetail.Edit();
    // 3 of the 4 units left after the return, at the loan's price of 20, which is the 60 typed
    // below.
    type(sale->datasetDetail, "Num", Variant(3));
    type(sale->datasetDetail, "TxSum", Variant(Currency::fromInt(60)));
    sale->datasetDetail.Post();
    ASSERT_EQ(save(*sale), QString());

    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC009Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TTBC009ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("借出报表"));
    for (const char* column : {"ConverNum", "ReturnTax", "Tax"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(form->ResultDataset.FieldByName(QString::fromLatin1(column)).DataType(), ftFloat);
    }
    form->DateTimePickerFrom->setDate(today.addDays(-30));
    form->DateTimePickerTo->setDate(today);
    ASSERT_TRUE(runStatistics(*form));
    QStringList listed;
    TDataSet& r = form->ResultDataset;
    // Bill, lent, returned, sold, still out and sold amount. For the first loan 6 - 2 - 3 = 1 is
    // still out and 3 * 20 = 60 was sold. The rows are compared in the report's own order.
    for (r.First(); !r.Eof(); r.Next())
        listed << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("Num")).AsString(),
                              r.FieldByName(QStringLiteral("ReturnNum")).AsString(), r.FieldByName(QStringLiteral("ConverNum")).AsString(),
                              r.FieldByName(QStringLiteral("NoReturnNum")).AsString(), r.FieldByName(QStringLiteral("ConverTxSum")).AsString()}
                      .join(u'/');
    // The lend-returns themselves, the paper one included, are no rows.
    EXPECT_EQ(listed, (QStringList{lent + QStringLiteral("/6/2/3/1/60"), out + QStringLiteral("/2/0/0/2/0")}));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ReturnTxSum"), 40);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "NoReturnNum"), 3);
    // The amounts must be those of the loans alone. The return lines lie in the same table, so the
    // check narrows it to the kind TBC009.
    for (const char* column : {"TxSum", "Tax", "UnTxSum"}) {
        SCOPED_TRACE(column);
        EXPECT_NEAR(statisticsTotal(*form, column),
                    scalar(QStringLiteral("SELECT SUM(%1) FROM TBC010 WHERE BlKindNo = 'TBC009'").arg(QLatin1String(column))).toDouble(), 1e-6);
    }

    // The borrowers of no other party type: none of the lines.
    form->SquareManTypeNo->setItemIndex(2);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
}

// How many columns may be grouped depends on what the depot split has done before, so the limit,
// its messages and the hint are followed from the first opening through the split going on, off
// and on again.
TEST_P(StockBalanceStatisticsTest, TheStockReportGroupsByThreeColumnsAtMostAndLendsItsStockQueryToTheBar)
{
    // With brands in use the report offers five group items.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '50'"));
    // Written before the form is opened, so that the report finds brands in use when it sets up
    // its group items. The old row is deleted first, which leaves a single row for the function.
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('50', '品牌管理', 1, 0)"));
    auto opened = open(BusinessClock::currentDate());
    auto* form = qobject_cast<TReportCountStockForm_Ex*>(opened.get());
    ASSERT_NE(form, nullptr);
    TFrameSelectBox& chooser = *form->frmSelectBox;
    // Each field not chosen yet moved across, one after the other.
    const auto chooseAll = [&chooser] {
        chooser.RefreshLists();
        // Counts the fields offered at the start and does not wait for an empty list: a refused
        // field stays on the left, and a loop until the list is empty would never end.
        for (int left = chooser.lbUnselect->count(); left > 0; --left) {
            // The selection is cleared so that one field moves at a time and the limit is met
            // field by field.
            chooser.lbUnselect->clearSelection();
            chooser.lbUnselect->item(0)->setSelected(true);
            chooser.actRightExecute();
        }
    };
    chooseAll();
    EXPECT_EQ(form->GroupItems.SelectedColumnCount(), 3);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("只允许同时汇总3级"));
    // The depot split on and off again: four columns may be chosen then, and the split is refused over four.
    form->DistDepot->click();
    EXPECT_EQ(form->DistDepotHint->text(), QStringLiteral("默认按 仓库 + 选择字段 汇总"));
    form->DistDepot->click();
    EXPECT_EQ(form->DistDepotHint->text(), QString());
    chooseAll();
    ASSERT_EQ(form->GroupItems.SelectedColumnCount(), 4);
    form->DistDepot->click();
    // The refusal also takes the tick back, so the box agrees with the grouping that stays in
    // force.
    EXPECT_FALSE(form->DistDepot->isChecked());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("已经有4个汇总字段，不能再分仓汇总！"));
    // The main window's preview button carries the stock query by this name.
    auto* query = form->findChild<QAction*>(QStringLiteral("ActQueryPrdList"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->text(), QStringLiteral("存货查询"));
}

TEST_P(StockBalanceStatisticsTest, TheDepotStockReportShowsTheBalanceGroupsChosenLeavesOutTheLendingNothingIsInAndOpensTheSerials)
{
    const QDate today = BusinessClock::currentDate();
    adjust(today.addDays(-5), {{"TZ", "9001", 10, 8}});
    lendOut(2, today.addDays(-1));
    // The loan is saved and approved before serial numbers are switched on, as its line is typed
    // without any.
    direct(QStringLiteral("UPDATE TBC009 SET BlProcStateNo = 'REA' WHERE BlKindNo = 'TBC009'"));
    // Serial numbers in use from now on, 9001 managed by them.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '44'"));
    direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('44', '序列号管理', 1, 0)"));
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1 WHERE PrdWithinNo = '9001'"));
    // The switches are read again, as at the next log-in.
    dm->DataSetTAS115.Close();
    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(*dm, QStringLiteral("TBC017_02Report"), -1));
    auto* form = qobject_cast<modules::inventory_reports::TTBC017_02ReportFormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(runStatistics(*form)) << lastBoxText().toStdString();

    // The book stock cell of 9001 shows the serial numbers its depot holds.
    form->ExpandDeepestLevel();
    TDataSet& grid = form->GridConnect;
    int row = 0;
    for (grid.First(); !grid.Eof() && grid.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() != u"9001"; grid.Next()) ++row;
    ASSERT_FALSE(grid.Eof());
    int serialWindows = 0;
    // The hook is static and keeps the serial window from waiting for a user. It refers to a local
    // counter, so it has to be set back to nullptr before the test returns; no ASSERT may stand in
    // between.
    modules::lending::TDepotListNoStockFrm::RunWindow = [&serialWindows](modules::lending::TDepotListNoStockFrm&) {
        ++serialWindows;
        return int(mrOk);
    };
    form->ReportListCellClick(row, QStringLiteral("DepotQieCunNum"));
    EXPECT_EQ(serialWindows, 0) << "the depot's own column is no book stock";
    form->ReportListCellClick(row, QStringLiteral("QieCunNum"));
    EXPECT_EQ(serialWindows, 1);
    modules::lending::TDepotListNoStockFrm::RunWindow = nullptr;

    const auto shown = [form](const char* field) {
        // A hidden column and one that does not exist both give false, so a misspelt name would
        // pass the checks for hidden columns. Names are compared without regard to case.
        TDBGridColumns& columns = form->ReportList->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return columns[i].Visible();
        return false;
    };
    // Goods are lent out; nothing is borrowed in or lent inside or to a linked company.
    for (const auto& [field, visible] : {std::pair{"DepotQieCunNum", true}, {"QieCunSum", true}, {"ExteriorLenOutNum", true},
                                         {"ExteriorLenOutSum", true}, {"LenInNum", false}, {"EntrailsLenOutPrice", false}, {"LinkLenOutSum", false}}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(shown(field), visible);
    }
    // The user leaves out the depot's and the lent-out balance.
    form->CheckBoxCK->click();
    form->CheckBoxWJ->click();
    // A box hides the columns of its balance together, quantity, price and sum, while the book
    // stock stays in view.
    for (const char* field : {"DepotQieCunNum", "DepotQieCunPrice", "ExteriorLenOutNum", "ExteriorLenOutSum"}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(shown(field));
    }
    EXPECT_TRUE(shown("QieCunNum"));
    form->CheckBoxWJ->click();
    EXPECT_TRUE(shown("ExteriorLenOutNum"));
    // Without the lending the group boxes are not offered.
    EXPECT_FALSE(form->CheckBoxJR->isHidden());
    form->CheckJRBox->click();
    EXPECT_TRUE(form->CheckBoxJR->isHidden());
}

// Capital is weighted by the days it was held, the first and the last day included. The cost of
// the units taken out is read back from the movements, so the test does not fix how the posting
// costs them.
TEST_P(StockBalanceStatisticsTest, TheCapitalOccupancyWeighsTheStocksValueByItsDaysAndRunsOnlyForACompany)
{
    const QDate today = BusinessClock::currentDate();
    // 9001: 10 at 8 before the days, 5 at 11 on their sixth day from the end, 2 taken out on the last; 9002: 4 at 4 on the last day.
    adjust(today.addDays(-20), {{"TZ", "9001", 10, 8}});
    adjust(today.addDays(-5), {{"TZ", "9001", 5, 11}});
    adjust(today, {{"TJ", "9001", 2, 0}, {"TZ", "9002", 4, 4}});
    // 135 is what 9001 cost to bring in, 80 + 55. Less what the movements still book, this leaves
    // the cost of the 2 taken out, 18 at an average of 9.
    const double takenOut =
        135 - text(QStringLiteral("SELECT SUM(MIOMark * CostSum) FROM TBC030 WHERE PrdWithinNo = '9001' AND LegNo IS NOT NULL")).toDouble();

    using modules::inventory_reports::TTBC003_07ReportForm;
    auto opened = openStatistics<TTBC003_07ReportForm>(*dm, "TBC003_07Report", today);
    auto* form = qobject_cast<TTBC003_07ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("采购资金占用表"));
    // The first show chooses a company and lays out the typed columns without rows.
    EXPECT_FALSE(form->qCom->Value().trimmed().isEmpty());
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("ContriAmass")).DataType(), ftFloat);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("Sum")).DataType(), ftCurrency);

    form->qCom->SetValue(QStringLiteral("C9"));
    // Ten days back up to today makes 11 days. The first receipt lies before them and so counts
    // from the first day on.
    form->DateTimePickerFrom->setDate(today.addDays(-10));
    ASSERT_TRUE(runStatistics(*form));
    TDataSet& r = form->ResultDataset;
    EXPECT_EQ(r.RecordCount(), 2);
    // 9001: 80 held all 11 days, 55 for the last 6, what went out gone for the last one; the capital put in 80 + 55.
    const double capitalDays9001 = 80 * 11 + 55 * 6 - takenOut;
    ASSERT_TRUE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    // Goods taken out do not lower the capital put in, which stays at 80 + 55.
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("Sum")).AsFloat(), 135);
    EXPECT_NEAR(r.FieldByName(QStringLiteral("ContriAmass")).AsFloat(), capitalDays9001, 0.001);
    EXPECT_NEAR(r.FieldByName(QStringLiteral("DATENum")).AsFloat(), capitalDays9001 / 135, 0.0001);
    ASSERT_TRUE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9002"))));
    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("DATENum")).AsFloat(), 1);
    // The whole: the capital-days over the capital, not the days added up.
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "Sum"), 151);
    // In the same example (1192 + 16) / 151 is 8 days, whereas the days of the two rows added up
    // would be 9.83.
    EXPECT_NEAR(statisticsTotal(*form, "DATENum"), (capitalDays9001 + 16) / 151, 0.0001);

    // A product chosen, only its row; another company's, none.
    form->qPrd->SetValue(QStringLiteral("9002"));
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(r.RecordCount(), 1);
    EXPECT_FALSE(r.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    // Cleared without a new run, so the single row of 9002 stays in the result. The cases below
    // count on finding exactly this one row.
    form->qPrd->SetValue(QString());

    // Without a company, or with the days reversed, no query runs and the rows stay.
    const struct {
        const char* name;
        std::function<void()> choose;
        QString refusal;
    } refusals[] = {
        {"no company", [&] { form->qCom->SetValue(QString()); }, QStringLiteral("必须选择一个公司")},
        {"days reversed", [&] { form->DateTimePickerFrom->setDate(today.addDays(1)); }, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。")},
    };
    // Each case first puts back a valid company and period, so that one condition alone is wrong
    // when the query is asked for.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        form->qCom->SetValue(QStringLiteral("C9"));
        form->DateTimePickerFrom->setDate(today.addDays(-10));
        c.choose();
        boxes.requests.clear();
        // Called directly, since runStatistics would wait up to 20 seconds for a finished signal
        // that a refused query does not send.
        form->actQueryExecute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, c.refusal);
        EXPECT_EQ(r.RecordCount(), 1);
    }
}

TEST_P(StockBalanceStatisticsTest, NoQueryRunsWithoutACutOffDayOrForACompanyNotYetOpenedOnIt)
{
    // Gives the report something to show, so the 0 rows at the end of each case mean that no query
    // ran.
    adjust(BusinessClock::currentDate(), {{"TZ", "9001", 1, 8}});
    auto opened = open(BusinessClock::currentDate());
    auto* form = qobject_cast<TReportCountStockForm_Ex*>(opened.get());
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        const char* opening;
        bool emptyDay;
        QString refusal;
    } cases[] = {
        {"no cut-off day", "'2020-01-01'", true, QStringLiteral("截止日期不能为空，请您重选(输)日期。")},
        {"no opening date", "NULL", false, QStringLiteral("华东九公司 的开账日期为空，请录入开账日期后再制表。")},
        {"opened after the day", "'2099-03-01'", false, QStringLiteral("华东九公司(2099-03-01)\n 的开账日期大于起止日期。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening goes into the statement as it stands, so a date brings its own quotes and
        // NULL can be written as well.
        direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = %1 WHERE ComNo = 'C9'").arg(QLatin1String(c.opening)));
        // The day is emptied in one case alone; the others need a valid day, so that the refusal
        // is about the opening date.
        if (c.emptyDay) form->DateTimePickerTo->clearDate();
        else form->DateTimePickerTo->setDate(BusinessClock::currentDate());
        // Emptied, so that a message left from the case before cannot be taken for this one's.
        boxes.requests.clear();
        form->actQueryExecute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, c.refusal);
        EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(StockBalanceStatisticsTest);

} // namespace orvia::testing
