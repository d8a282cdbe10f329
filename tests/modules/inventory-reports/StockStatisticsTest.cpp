// "商品入库统计表" and "商品出库统计表" as a user runs them from their codes:
// stock-ins saved through the stock-in form from an approved receipt (one
// confirmed on the server, one waiting, one into a virtual depot), then the
// report's lines and sums against the same condition over the bill tables.

#include "tests/modules/inventory-reports/StatisticsReports.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/inventory-reports/InventoryReportsModule.h"
#include "modules/inventory-reports/statistics/TStockInOutReportForms.h"
#include "modules/inventory-reports/statistics/TTBC007ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC011ReportForm.h"
#include "modules/inventory-reports/statistics/TTBC013_4ReportFrom.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "modules/stock-receipts/inspection/TTBC013_1Form.h"
#include "modules/stock-receipts/inspection/TTBC013_1InputRule.h"
#include "modules/stock-receipts/stockin/TTBC013Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "tests/support/LogIn.h"

#include <QCheckBox>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

namespace orvia::testing {

namespace {

using modules::inventory_reports::TReportTBC013FormEx;
using modules::inventory_reports::TStockInOutReportForm;

// Compares what the statistics reports show with what the bill tables hold. A test saves bills
// through their real forms, opens the report by its code or builds it by hand, sets the
// conditions, runs it and reads the result dataset, the group tree or the expanded grid. Expected
// lines come from SQL on the same tables and expected sums from the quantities saved, so a wrong
// condition and a wrong total show up separately. The tests build on the receipt, depots and
// confirmation setting written in SetUp, and the settings a test changes must be in place before
// the form that reads them is made.
class StockStatisticsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base does not stop this function by itself, and the
        // statements below need the connection the base prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        // The modules are registered before a test opens a report by its code.
        modules::inventory_reports::registerInventoryReportsModule();
        modules::lending::registerLendingModule();
        // Each test process keeps a column cache of its own.
        QStandardPaths::setTestModeEnabled(true);
        // QStandardPaths builds application folders from this name, so the process id keeps
        // parallel runs apart. The name has to be set before the cache path is asked for.
        QCoreApplication::setApplicationName(QStringLiteral("stock-statistics-%1").arg(QCoreApplication::applicationPid()));
        // Process ids come round again, so a file left by an earlier run could otherwise supply
        // its columns to this one.
        QFile::remove(ReportColumnCacheFile());
        // Both depots belong to C9. K9 has NULL as its virtual mark and not 0, so a condition for
        // real depots has to accept NULL too.
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState, InDepotCheckMark, "
                              "DummyDepotMark) VALUES ('K9', 'K9', '九号库', 'C9', 0, 1, 0, NULL), ('KV', 'KV', '虚拟库', 'C9', 0, 1, 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC013_9', 'RK', '普通入库', 'TBC013', 1)"));
        // Stock-ins wait for the depot's confirmation.
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '55'"));
        // The delete before it makes this the one row for function 55, whatever the seed held.
        // StopUseState 1 means in use here; a later test sets it to 0 to switch the confirmation
        // off.
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState, StartType) VALUES ('55', '出入库确认', 1, 0)"));
        // An approved receipt of 10 of 9001 and 4 of 9002.
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "SquareManTypeNo, BlProcStateNo, BlActStateNo, OperationTypeNo) VALUES ('TBC001', 'JH9', '%1', '%1', 'C9', "
                              "'D9', 'E9', 'S1', 'K9', 'E9', 'WLDW', 'REA', 'Active', 'TBC001_9')")
                   .arg(storedDay(BusinessClock::today())));
        // Stock-ins point at these lines by RowMark, 1 for 9001 and 2 for 9002. Nothing is taken
        // up yet, so the full 10 and 4 are open; the first test uses 6 + 1 + 2 = 9 of the 10 and
        // all of the 4.
        direct(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupOutInNum) VALUES "
                              "('TBC001', 'JH9', 1, 1, '9001', '71', 10, 0), ('TBC001', 'JH9', 2, 2, '9002', '71', 4, 0)"));
    }
    void TearDown() override
    {
        // The cache goes before the base is torn down, so no file named after this process stays
        // behind.
        QFile::remove(ReportColumnCacheFile());
        PurchasingTest::TearDown();
    }
    struct Line {
        const char* product;
        double num;
        // The RowMark of the receipt line this quantity is taken from, not an index into the list.
        int sourceRow;
    };
    // A stock-in of the receipt's lines into the depot, saved through the form; its number.
    QString stockIn(const char* depot, std::initializer_list<Line> lines)
    {
        auto form = make<modules::stock_receipts::TTBC013Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(*form, "DepotNo", QString::fromLatin1(depot));
        type(*form, "ShiftToBlKindNo", QStringLiteral("TBC001"));
        type(*form, "ShiftToBN", QStringLiteral("JH9"));
        for (const Line& l : lines) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "ShiftToBlKindNo", QStringLiteral("TBC001"));
            type(form->datasetDetail, "ShiftToBN", QStringLiteral("JH9"));
            // This links the line to its receipt line. Product and quantity are typed as well, so
            // the caller has to pair them correctly: 9001 with 1, 9002 with 2.
            type(form->datasetDetail, "ShiftToBlRowMark", Variant(l.sourceRow));
            type(form->datasetDetail, "PrdWithinNo", QString::fromLatin1(l.product));
            type(form->datasetDetail, "Num", Variant(l.num));
            form->datasetDetail.Post();
        }
        // post gives back an error text, and empty means saved. The check does not stop the
        // helper, so after a failed save the number below would be that of an older bill or empty.
        EXPECT_EQ(post(*form), QString());
        // The form's own number is not asked for; the highest one is taken as the bill just saved.
        // That holds as long as later bills get numbers that sort higher.
        return text(QStringLiteral("SELECT MAX(BlNo) FROM TBC013"));
    }
    // The keeper's confirmation on the server, as the stock-in list sends it.
    void confirm(const QString& no)
    {
        // The procedure is called inside the scope and the commit comes last, so an exception from
        // the call leaves the operation uncommitted.
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TBC013"), 2440, {no}));
        bills::callProcedure(dm->DBConn, QStringLiteral("AffirmStockBills;1"), {{QStringLiteral("@BlNoList"), no}, {QStringLiteral("@Affirm"), 1}});
        scope.commit();
    }
    template <class Form = TStockInOutReportForm>
    std::unique_ptr<QWidget> open(const char* code)
    {
        // The returned pointer owns the form. Tests cast it to a plain pointer and must keep the
        // owner alive for as long as they use that. A null result passes through here and is
        // stopped by the test's own assertion after the cast.
        auto opened = openStatistics<Form>(*dm, code, BusinessClock::currentDate());
        EXPECT_NE(opened, nullptr);
        return opened;
    }
    static bool run(TvqReportFormExtend& form) { return runStatistics(form); }
    static double total(TvqReportFormExtend& form, const char* field) { return statisticsTotal(form, field); }
    // "bill/product/quantity" of the result's lines, in order.
    static QStringList lines(TvqReportFormExtend& form)
    {
        QStringList out;
        // This is the form's own dataset and not a copy, so its cursor stands past the last row
        // afterwards.
        TDataSet& r = form.ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << QStringList{r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(),
                               r.FieldByName(QStringLiteral("Num")).AsString()}
                       .join(u'/');
        return out;
    }
    // Text that is no number turns into 0 without an error, so a query that finds nothing reads as
    // 0.
    double number(const QString& sql) { return text(sql).toDouble(); }
    // A stock adjustment of the company's depot saved through its form: lines of (kind "TJ"/"TZ", product, quantity, cost price).
    void adjust(std::initializer_list<std::tuple<const char*, const char*, double, double>> lines, const char* company = "C9",
                const char* depot = "K9")
    {
        // A test may call this several times, so the operation type is added just once.
        if (!count(QStringLiteral("SELECT COUNT(*) FROM TAF080 WHERE OperationTypeNo = 'TBC011_9'")))
            direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                                  "VALUES ('TBC011_9', 'TZ9', '盘点调整', 'TBC011', 1)"));
        auto form = make<modules::lending::TTBC011Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", company}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"DepotNo", depot}, {"OperationTypeNo", "TBC011_9"}})
            type(*form, f, QString::fromLatin1(v));
        for (const auto& [kind, product, num, price] : lines) {
            // The kind chooses the page: "TJ" goes to the first, anything else to the second.
            // Quantities are passed positive for both; the sign of a decrease appears in the
            // report.
            TDataSet& page = QLatin1String(kind) == u"TJ" ? form->datasetDetail : form->datasetDetail2;
            page.Append();
            page.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
            page.FieldByName(QStringLiteral("AdjNum")).SetValue(Variant(num));
            // A price of 0 means that none is entered. The decrease of 9001 is costed that way, at
            // the 8 held by the depot's stock row.
            if (price) page.FieldByName(QStringLiteral("CostPrice")).SetValue(Variant(price));
            page.Post();
        }
        EXPECT_EQ(post(*form), QString());
    }
    // The same lines from the bill tables, in the report's order.
    QStringList linesWhere(const QString& where)
    {
        QStringList out;
        // The condition goes into the statement as it stands and has to use the aliases M for the
        // bill and L for its line. The order matters, because callers compare whole lists in
        // sequence.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT M.BlNo, L.PrdWithinNo, L.Num FROM TBC014 L INNER JOIN TBC013 M ON "
                                                               "M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE %1 "
                                                               "ORDER BY M.OperationDt, M.BlNo, L.RowNo")
                                                    .arg(where));
        for (; !rows->Eof(); rows->Next())
            out << QStringList{rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString()}.join(u'/');
        return out;
    }
};

TEST_P(StockStatisticsTest, TheStockInReportCountsTheSavedLinesAsTheBillTablesHoldThemUnderEachCondition)
{
    const QString confirmed = stockIn("K9", {{"9001", 6, 1}, {"9002", 4, 2}});
    confirm(confirmed);
    const QString waiting = stockIn("K9", {{"9001", 1, 1}});
    const QString virtualDepot = stockIn("KV", {{"9001", 2, 1}});
    // The confirmed and waiting cases below rest on this state. Had the confirmation failed, they
    // would fail for a reason that has nothing to do with the report.
    ASSERT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC013 WHERE BlNo = '%1'").arg(confirmed)), QStringLiteral("END"));

    // Two classes whose numbers share a beginning: 9001 in 1, 9002 in 12.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, NoPath, LastClsMark, StopUseState) VALUES "
                          "('1', '1', '家电', '/1/', 1, 1), ('12', '12', '空调', '/12/', 1, 1)"));
    // A match on the first character alone would take class 12 along with class 1 and give 13
    // where 9 is expected.
    direct(QStringLiteral("UPDATE TAF068 SET PrdClsNo = CASE WHEN PrdWithinNo = '9001' THEN '1' ELSE '12' END WHERE PrdWithinNo IN ('9001', '9002')"));
    auto opened = open("TBC013Report");
    auto* form = qobject_cast<TReportTBC013FormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品入库统计表"));
    // The first show lays out the report's columns, typed, without rows.
    ASSERT_TRUE(form->ResultDataset.Active());
    // The form has been shown but not run, so the columns have to exist with their types while
    // there is no row to derive them from.
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    ASSERT_NE(form->ResultDataset.FindField(QStringLiteral("Num")), nullptr);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("Num")).DataType(), ftFloat);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("OperationDt")).DataType(), ftDateTime);

    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("PrdNm")) << "the product stays chosen";
    EXPECT_EQ(lines(*form), linesWhere(QStringLiteral("1=1")));
    // 6 + 4 from the confirmed bill, 1 from the waiting one and 2 from the virtual depot.
    EXPECT_DOUBLE_EQ(total(*form, "Num"), 13);

    // Each case changes one condition, and its SQL and sum describe the same lines in two ways.
    // Waiting gives 1 + 2 = 3, real depots 6 + 4 + 1 = 11, class 1 gives 6 + 1 + 2 = 9. The
    // supplier field takes WLS1 where the bill holds S1.
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* where;
        double sum;
    } cases[] = {
        {"confirmed only", [&] { form->GroupAffim->setItemIndex(1); }, "M.BlProcStateNo = 'END'", 10},
        {"waiting only", [&] { form->GroupAffim->setItemIndex(2); }, "M.BlProcStateNo = 'REA'", 3},
        {"real depots only", [&] { form->DummyDepotMark->setChecked(false); }, "M.DepotNo = 'K9'", 11},
        {"one depot", [&] { form->qDepot->SetValue(QStringLiteral("KV")); }, "M.DepotNo = 'KV'", 2},
        {"one product", [&] { form->qPrd->SetValue(QStringLiteral("9002")); }, "L.PrdWithinNo = '9002'", 4},
        {"class 1, not 12", [&] { form->PrdClassTree->SetCheckedIDs(QStringLiteral("1")); }, "L.PrdWithinNo = '9001'", 9},
        {"the receipt's supplier", [&] { form->qCust->SetValue(QStringLiteral("WLS1")); }, "M.CAUnitNo = 'S1'", 13},
        {"another supplier", [&] { form->qCust->SetValue(QStringLiteral("WLS2")); }, "M.CAUnitNo = 'S2'", 0},
        {"a later day", [&] { form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(1)); form->DateTimePickerTo->setDate(BusinessClock::currentDate().addDays(2)); }, "1=2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All conditions go back to their widest before the case sets its own. Otherwise they
        // would pile up: "one product" would still be limited to depot KV, where there is no 9002,
        // and give 0 instead of 4.
        form->GroupAffim->setItemIndex(0);
        form->DummyDepotMark->setChecked(true);
        form->qDepot->SetValue(QString());
        form->qPrd->SetValue(QString());
        form->qCust->SetValue(QString());
        form->PrdClassTree->ClearChecks();
        form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
        form->DateTimePickerTo->setDate(BusinessClock::currentDate());
        c.choose();
        ASSERT_TRUE(run(*form));
        // The list shows which lines were chosen, the sum whether the report adds them up rightly.
        // A wrong line with the same quantity would pass the sum alone.
        EXPECT_EQ(lines(*form), linesWhere(QString::fromLatin1(c.where)));
        EXPECT_DOUBLE_EQ(total(*form, "Num"), c.sum);
    }
    (void)waiting;
    (void)virtualDepot;

    // A bill number on a line opens its stock-in, the source number the receipt, each by its own kind.
    form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
    // The last case left both days in the future, which gives no lines; its other conditions are
    // already at their widest.
    form->DateTimePickerTo->setDate(BusinessClock::currentDate());
    ASSERT_TRUE(run(*form));
    // The search below walks the grid's rows, and the bill lines are there once the deepest level
    // is expanded.
    form->ExpandDeepestLevel();
    QStringList bills;
    // The handler notes the request, so the test learns kind and number without needing the bill
    // forms to open.
    form->OnOpenBill = [&bills](const QString& kind, const QString& no) { bills << kind + u'/' + no; };
    TDataSet& grid = form->GridConnect;
    // The search sits in the condition and the body stays empty. It stops on the first line of the
    // confirmed bill and leaves the cursor there, which is the row the two calls below read.
    for (grid.First(); !grid.Eof() && grid.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() != confirmed; grid.Next()) {}
    ASSERT_FALSE(grid.Eof());
    form->OpenSourceBill(QStringLiteral("BlNo"));
    form->OpenSourceBill(QStringLiteral("ShiftToBN"));
    EXPECT_EQ(bills, (QStringList{QStringLiteral("TBC013/") + confirmed, QStringLiteral("TBC001/JH9")}));
}

TEST_P(StockStatisticsTest, WithoutTheDepotsConfirmationTheChoiceIsHiddenAndEveryStockInCounts)
{
    // Switched off before the stock-in is saved and before the report is made, so both work under
    // the same setting.
    direct(QStringLiteral("UPDATE TAS115 SET StopUseState = 0 WHERE FunctionNo = '55'"));
    stockIn("K9", {{"9001", 6, 1}});
    auto opened = open("TBC013Report");
    auto* form = qobject_cast<TReportTBC013FormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->GroupAffim->isVisible());
    // A choice left over from elsewhere does not narrow what cannot be chosen.
    form->GroupAffim->setItemIndex(2);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(lines(*form), linesWhere(QStringLiteral("1=1")));
    // The 6 is counted although confirm was not called for the bill.
    EXPECT_DOUBLE_EQ(total(*form, "Num"), 6);
}

TEST_P(StockStatisticsTest, GroupRowsSumTheirLinesAndShowTheProductCodeOnlyUnderAProduct)
{
    stockIn("K9", {{"9001", 6, 1}, {"9002", 4, 2}});
    stockIn("KV", {{"9001", 2, 1}});
    auto opened = open("TBC013Report");
    auto* form = qobject_cast<TReportTBC013FormEx*>(opened.get());
    ASSERT_NE(form, nullptr);
    // The depot group is added by its caption. The product group is chosen already, so the
    // expected field list has both, with the depot outside.
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"仓库") form->GroupItems.Item(i).SetSelected(true);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("DepotName,PrdNm"));
    TRecordNode* root = form->Pages->GetActiveNode()->Root();
    ASSERT_EQ(root->ChildCount(), 2);
    // GetValue takes a position in the total items. Looking it up by name keeps the test
    // independent of the order of the columns.
    const int num = form->TotalItems.IndexOf(QStringLiteral("Num")), code = form->TotalItems.IndexOf(QStringLiteral("PrdCode"));
    QStringList depots;
    for (int i = 0; i < root->ChildCount(); ++i) {
        // A child that is a plain line and no group gives null here, so the assertion also proves
        // that the depot level exists.
        auto* depot = dynamic_cast<TGroupNode*>(root->Child(i));
        ASSERT_NE(depot, nullptr);
        // K9 adds 6 and 4 to 10, KV has its single 2.
        depots << TGroupNode::KeyText(depot->Value) + u'=' + QString::number(depot->GetValue(num).toDouble());
        auto* product = dynamic_cast<TGroupNode*>(depot->Child(0));
        ASSERT_NE(product, nullptr);
        EXPECT_FALSE(product->GetValue(code).toString().isEmpty()) << "a product's group shows its code";
        EXPECT_TRUE(depot->GetValue(code).toString().isEmpty()) << "a depot's group shows none";
    }
    // Sorted because the order of the depots in the tree is not what is tested.
    depots.sort();
    EXPECT_EQ(depots, (QStringList{QStringLiteral("九号库=10"), QStringLiteral("虚拟库=2")}));
}

TEST_P(StockStatisticsTest, TheStockOutReportOpensFromItsCodeWithItsColumnsAndCountsTheSavedStockOuts)
{
    auto opened = open("TBC015Report");
    auto* form = qobject_cast<TStockInOutReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品出库统计表"));
    ASSERT_TRUE(form->ResultDataset.Active());
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("Num")).DataType(), ftFloat);
    ASSERT_TRUE(run(*form));
    // The expected count is read from the table and not fixed, so it holds for whatever stock-outs
    // the database has.
    EXPECT_EQ(form->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*) FROM TBC016")));
}

TEST_P(StockStatisticsTest, TheAdjustmentReportCountsADecreaseAsNegativeAndPricesEachGroupsSums)
{
    // 20 pieces at a total of 160 give the cost of 8 that the decrease takes, and leave enough
    // stock for it.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('C9', 'K9', '9001', 20, 160, 8)"));
    // One bill takes 2 of 9001 out at the depot's cost of 8 and brings 3 of 9002 in at 4, another brings 5 of 9001 in at 9.
    adjust({{"TJ", "9001", 2, 0}, {"TZ", "9002", 3, 4}});
    adjust({{"TZ", "9001", 5, 9}});

    auto opened = open<modules::inventory_reports::TTBC011ReportForm>("TBC011Report");
    auto* form = qobject_cast<modules::inventory_reports::TTBC011ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("AdjNum")).DataType(), ftFloat);
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"商品") form->GroupItems.Item(i).SetSelected(true);
    ASSERT_TRUE(run(*form));
    // The lines as the tables hold them, a decrease negative.
    QStringList saved;
    // The table holds the quantity of a decrease as a positive number, so the sign is put on by
    // its kind before comparing.
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT L.PrdWithinNo, CASE WHEN L.AdjTypeNo = 'TJ' THEN -L.AdjNum ELSE L.AdjNum END "
                                                           "FROM TBC012 L INNER JOIN TBC011 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                                           "ORDER BY M.OperationDt, M.BlNo, L.RowNo"));
    // Both sides go through QString::number, so the backends' different ways of writing a number
    // cannot make equal quantities differ.
    for (; !rows->Eof(); rows->Next()) saved << rows->Fields(0).AsString().trimmed() + u'/' + QString::number(rows->Fields(1).AsFloat());
    QStringList listed;
    TDataSet& r = form->ResultDataset;
    for (r.First(); !r.Eof(); r.Next())
        listed << r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() + u'/' + QString::number(r.FieldByName(QStringLiteral("AdjNum")).AsFloat());
    EXPECT_EQ(listed, saved);
    // -2 + 3 + 5.
    EXPECT_DOUBLE_EQ(total(*form, "AdjNum"), 6);
    // The decrease takes 2 at 8, the increases bring 3 at 4 and 5 at 9, which makes 41.
    EXPECT_DOUBLE_EQ(total(*form, "CostSum"), -16 + 12 + 45);
    // 9001's group: 3 more at 29, a cost price of 29 / 3.
    TRecordNode* root = form->Pages->GetActiveNode()->Root();
    const int num = form->TotalItems.IndexOf(QStringLiteral("AdjNum")), cost = form->TotalItems.IndexOf(QStringLiteral("CostSum")),
              price = form->TotalItems.IndexOf(QStringLiteral("CostPrice"));
    QStringList groups;
    for (int i = 0; i < root->ChildCount(); ++i) {
        auto* g = dynamic_cast<TGroupNode*>(root->Child(i));
        ASSERT_NE(g, nullptr);
        // The group's price has to be its cost over its quantity. For 9001 that is (45 - 16) / (5
        // - 2) = 9.6667; adding the line prices would give 17 and averaging them 8.5.
        groups << QStringLiteral("%1 %2 %3 %4").arg(TGroupNode::KeyText(g->Value)).arg(g->GetValue(num).toDouble()).arg(g->GetValue(cost).toDouble())
                      .arg(g->GetValue(price).toDouble(), 0, 'f', 4);
    }
    groups.sort();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("双门冰箱 3 29 9.6667"), QStringLiteral("挂式空调 3 12 4.0000")}));

    // The decreases alone.
    form->qadjt->setItemIndex(1);
    ASSERT_TRUE(run(*form));
    EXPECT_DOUBLE_EQ(total(*form, "AdjNum"), -2);
    EXPECT_DOUBLE_EQ(total(*form, "CostSum"), -16);
}

TEST_P(StockStatisticsTest, TheTransferReportShowsWhatLeftWhatArrivedAndWhatIsOnTheWay)
{
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                          "VALUES ('TBC007_9', 'DB9', '普通调拨', 'TBC007', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                          "('K2', 'K2', '二号库', 'C9', 0, 1)"));
    // The stock both transfers draw on; its cost of 8 is what every cost checked below is built
    // from.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum, SepDepotStCost, StCostPrice) "
                          "VALUES ('C9', 'K9', '9001', 20, 160, 8)"));
    // The in-depot confirms arrivals: the first transfer is confirmed, the second still on the way.
    direct(QStringLiteral("UPDATE TAS115 SET StopUseState = 1 WHERE FunctionNo = '25'"));
    // Closed so that rows fetched before the update cannot hide the new setting from whoever reads
    // it next.
    dm->DataSetTAS115.Close();
    // Returns the form together with its saved bill: the first transfer is confirmed through it,
    // the second one's form is simply dropped.
    const auto transfer = [this](double num) {
        auto form = make<modules::lending::TTBC007Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"DeptNo", "D9"}, {"EmpNo", "E9"}, {"OutDepotNo", "K9"}, {"InDepotNo", "K2"},
                                   {"OperationTypeNo", "TBC007_9"}})
            type(*form, f, QString::fromLatin1(v));
        line(*form, "9001", {{"Num", Variant(num)}});
        EXPECT_EQ(post(*form), QString());
        return form;
    };
    auto arrived = transfer(5);
    // Read before the second transfer is saved, since the highest number would then be that of the
    // other bill.
    const QString first = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC007"));
    arrived->Query(QStringLiteral("1=1"));
    // The confirmation works on the listed bill under the cursor, so the list is filled and the
    // first transfer located before it is called.
    ASSERT_TRUE(arrived->datasetResult.Locate(QStringLiteral("BlNo"), Variant(first)));
    // Brings the actions in line with the located row, as no event loop runs between the two steps
    // to do it.
    arrived->ActionList()->UpdateActions();
    // Stands in for the question about the date and accepts the date offered, so no dialog waits
    // for a user.
    arrived->askConfirmDate = [](QDate&) { return true; };
    ASSERT_TRUE(arrived->ConfirmListedBill());
    transfer(2);

    auto opened = open<modules::inventory_reports::TTBC007ReportForm>("TBC007Report");
    auto* form = qobject_cast<modules::inventory_reports::TTBC007ReportForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("ZTNum")).DataType(), ftFloat);
    ASSERT_TRUE(run(*form));
    // One result row for each transfer line, the confirmed and the open one alike.
    EXPECT_EQ(form->ResultDataset.RecordCount(), count(QStringLiteral("SELECT COUNT(*) FROM TBC008")));
    // Out 7 at 8, in the 5 confirmed, 2 on the way; the costs are the cost taken out.
    const struct {
        const char* field;
        double value;
    } sums[] = {{"DCNum", 7}, {"DRNum", 5}, {"ZTNum", 2}, {"OutMovCost", 56}, {"InMovCost", 40}, {"ZTMovCost", 16}, {"CBDJ", 8}};
    // Quantities: 5 + 2 = 7 out, 5 in, 7 - 5 = 2 on the way. Costs at 8 each: 56, 40 and 16. The
    // last total is a price and must be 56 / 7 = 8; a plain sum of the two lines' prices would
    // give 16.
    for (const auto& s : sums) EXPECT_DOUBLE_EQ(total(*form, s.field), s.value) << s.field;
    // The same cost from the table, so the figure rests on what was booked and not just on the
    // arithmetic above.
    EXPECT_DOUBLE_EQ(total(*form, "OutMovCost"), number(QStringLiteral("SELECT SUM(MovCost) FROM TBC008")));

    // Another depot's transfers only: none.
    form->qDepot->SetValue(QStringLiteral("K2"));
    // K2 is where both transfers go, and still no row comes back: the depot condition is held
    // against the depot the goods leave.
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
}

TEST_P(StockStatisticsTest, TheInspectionReportSetsEachStockInLinesResultsAgainstItsQuantityWithinTheInspectionConditions)
{
    // 9001 is inspected, 9002 exempt; the stock-in of both confirmed, its 9001 line inspected today.
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1 WHERE PrdWithinNo = '9001'"));
    // The marks are set before the stock-in is saved, so its lines are made from products already
    // marked.
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 0 WHERE PrdWithinNo = '9002'"));
    const QString no = stockIn("K9", {{"9001", 10, 1}, {"9002", 4, 2}});
    confirm(no);
    // The rights for login 1 are in place before the inspection form is made.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (1, 3247, 2442), (1, 3247, 2443), (1, 3247, 2444)"));
    {
        auto inspection = make<modules::stock_receipts::TTBC013_1Form>(1000, 700);
        auto& rule = *dynamic_cast<modules::stock_receipts::TTBC013_1InputRule*>(inspection->GetRule());
        TADODataSet rows;
        rows.SetConnection(&dm->DBConn);
        // With batch locking Post keeps the change in the dataset, and SaveCheckInfo is what has
        // to bring it to the server.
        rows.SetLockType(ltBatchOptimistic);
        rows.SetCommandText(QStringLiteral("SELECT * FROM TBC014 WHERE BlNo = '%1' AND PrdWithinNo = '9001'").arg(no));
        rows.Open();
        rows.Edit();
        // 8 of the 10 are eligible and 1 is rejected; the one left over is not entered anywhere
        // here.
        for (const auto& [field, value] : {std::pair{"ExaQualityEligibleNum", Variant(8)}, {"ExaQualityRejectNum", Variant(1)},
                                           {"ExaQualityDeptNo", Variant(QStringLiteral("D9"))}, {"ExaQualityManNo", Variant(QStringLiteral("E9"))},
                                           {"ExaQualityTime", Variant(DateTime::fromQDate(BusinessClock::currentDate()))}})
            rows.FieldByName(QString::fromLatin1(field)).SetValue(value);
        rows.Post();
        rule.SaveCheckInfo(rows);
        ASSERT_EQ(rule.ResultMessage, QStringLiteral("保存成功!"));
    }

    auto opened = open<modules::inventory_reports::TTBC013_4ReportFrom>("TBC013_04Report");
    auto* form = qobject_cast<modules::inventory_reports::TTBC013_4ReportFrom*>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("入库质检报表"));
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("ExaQualityEligibleRate")).DataType(), ftFloat);
    const QDate today = BusinessClock::currentDate();
    // The 9002 line has no results and no inspection day, so the exempt choice alone decides about
    // it. Asked for tomorrow, the 9001 line inspected today drops out while the exempt one stays.
    // Both belong to a confirmed stock-in, so the waiting choice leaves nothing.
    const struct {
        const char* name;
        int confirmation; // 全部, 已确认, 未确认
        bool exempt;      // 包括免检产品
        QDate inspectedFrom;
        QStringList lines; // product/quantity/eligible/rejected
    } cases[] = {
        {"both lines, the exempt one too", 0, true, today, {"9001/10/8/1", "9002/4/0/0"}},
        {"the inspected line alone", 0, false, today, {"9001/10/8/1"}},
        {"inspected on no day asked: the exempt line alone", 1, true, today.addDays(1), {"9002/4/0/0"}},
        {"the waiting stock-ins: none, whatever the inspection", 2, false, today.addDays(1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->GroupAffim->setItemIndex(c.confirmation);
        // A click runs the handler a user would set off, but it toggles, so it is made just where
        // the state differs. The confirmation is chosen first, because it decides whether the box
        // is enabled; a disabled box keeps its state.
        if (form->QExamine->isEnabled() && form->QExamine->isChecked() != c.exempt) form->QExamine->click();
        form->ExaQualityTimeFrom->setDate(c.inspectedFrom);
        // The same day at both ends asks for exactly one day.
        form->ExaQualityTimeTo->setDate(c.inspectedFrom);
        EXPECT_EQ(form->QExamine->isEnabled(), c.confirmation != 2);
        ASSERT_TRUE(run(*form));
        QStringList listed;
        TDataSet& r = form->ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            listed << QStringList{r.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(), r.FieldByName(QStringLiteral("Num")).AsString(),
                                  r.FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsString(),
                                  r.FieldByName(QStringLiteral("ExaQualityRejectNum")).AsString()}
                          .join(u'/');
        // Sorted because the expected lists are written by product and the report's order is not
        // tested here.
        listed.sort();
        EXPECT_EQ(listed, c.lines);
    }
    // The rates of the inspected line: its results over its quantity, shown in per cent.
    form->GroupAffim->setItemIndex(0);
    // The last case left tomorrow as the day and the waiting choice, which together give no rows.
    form->ExaQualityTimeFrom->setDate(today);
    form->ExaQualityTimeTo->setDate(today);
    ASSERT_TRUE(run(*form));
    EXPECT_DOUBLE_EQ(total(*form, "ExaQualityEligibleNum"), 8);
    // This quantity was not entered above, so the expected value is read from the saved line.
    EXPECT_DOUBLE_EQ(total(*form, "ExaQualityUnEligibleNum"),
                     number(QStringLiteral("SELECT ExaQualityUnEligibleNum FROM TBC014 WHERE BlNo = '%1' AND PrdWithinNo = '9001'").arg(no)));
    form->ExpandDeepestLevel();
    QStringList shownRates;
    TDataSet& grid = form->GridConnect;
    // Group rows may stand in the expanded grid beside the lines, so the rates of all rows of 9001
    // are collected and one of them has to match.
    for (grid.First(); !grid.Eof(); grid.Next())
        if (grid.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() == u"9001")
            shownRates << grid.FieldByName(QStringLiteral("ExaQualityEligibleRate")).DisplayText();
    // 8 / 10, checked through DisplayText and so including the formatting a user sees.
    EXPECT_TRUE(shownRates.contains(QStringLiteral("80.00%"))) << shownRates.join(u' ').toStdString();

    // Inspection days in the wrong order refuse the run.
    form->ExaQualityTimeFrom->setDate(today.addDays(1));
    // The first day is now tomorrow while the last is still today.
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
}

TEST_P(StockStatisticsTest, AnOperatorLimitedToACompanySeesOnlyItsLinesEvenWhenTheFormAsksForAnother)
{
    // A second company with a depot of its own, so that there are lines the operator must not see.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) VALUES "
                          "('K8', 'K8', '八公司库', 'C8', 0, 1)"));
    adjust({{"TZ", "9001", 5, 9}});
    // Both adjustments are saved before the login changes. The quantities differ, but the test
    // goes by the company on the lines.
    adjust({{"TZ", "9002", 7, 3}}, "C8", "K8");
    // The ordinary operator may run the report and see company C9 only.
    constexpr int Report = 2969;
    // The limit is stored for this login on this report's object, and so are the rights below.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (2, %1, 'C9')").arg(Report));
    for (const char* handle : {"28", "29", "30", "301"})
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(Report).arg(QLatin1String(handle)));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The connection and the data module each hold a login. Both have to name operator 2, or the
    // form would work with one user's rights and the server with another's.
    dm->LoginInfo.LoginID = 2;

    // Made as the menu makes it: on its object, with the operator's rights there.
    auto form = std::make_unique<modules::inventory_reports::TTBC011ReportForm>();
    // The order matters: the data module comes before Initialize, and the rights and object number
    // are in place before SetPope and the first show.
    form->setDataModule(dm.get());
    form->Initialize();
    form->Permission = dm->Permission;
    form->TakeRights(dm->Permission->RightsOn(Report));
    form->ObjectNo = Report;
    form->SetPope();
    form->resize(1000, 700);
    form->show();
    form->DateTimePickerFrom->setDate(BusinessClock::currentDate().addDays(-30));
    form->DateTimePickerTo->setDate(BusinessClock::currentDate());
    // Reads the companies from the rows of the latest run. It holds a plain pointer to the form,
    // which outlives it in this test.
    const auto companies = [f = form.get()] {
        QStringList out;
        TDataSet& r = f->ResultDataset;
        for (r.First(); !r.Eof(); r.Next()) out << r.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        out.removeDuplicates();
        return out;
    };
    form->qCom->SetValue(QString());
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(companies(), QStringList{QStringLiteral("C9")}) << "nothing chosen: his companies";
    // A client that forgets his limits and asks for the other company gets nothing of it.
    form->qCom->setLimitIDs(QString());
    form->qCom->SetValue(QStringLiteral("C8"));
    ASSERT_TRUE(run(*form));
    // Nothing at all comes back. The C9 line appearing here would mean that the company asked for
    // was quietly replaced.
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    // The data module goes back to login 1 before the fixture is torn down.
    dm->LoginInfo.LoginID = 1;
}

} // namespace

// Gives the suite its parameters. It may stand outside the unnamed namespace, since the class
// stays visible to the end of this source.
ORVIA_BOTH_BACKENDS(StockStatisticsTest);

} // namespace orvia::testing
