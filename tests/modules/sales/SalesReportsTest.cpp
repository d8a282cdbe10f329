// The sales reports over the demo account set: "服务销售订单统计表" lists the
// service lines of the orders and sums them by the levels chosen; its
// procedure reads the condition as terms and refuses anything else.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TrendSeries.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/forms/reports/TTrendChartWindow.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "tests/forms/PdfText.h"
#include "modules/sales/reports/TTBB001ReportFormEx.h"
#include "modules/sales/reports/TTBB001_4ReportForm.h"
#include "modules/sales/reports/TTBB001_05ReportForm.h"
#include "modules/sales/reports/TTBB001_6ReportForm.h"
#include "modules/sales/reports/TTBB001_7ReportForm.h"
#include "modules/sales/reports/TTBB003ReportForms.h"
#include "modules/sales/reports/TTBB007ReportForms.h"
#include "modules/sales/reports/TTBB017New_MoneyReportForm.h"
#include "modules/sales/reports/TTBB018ReportFrom.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QToolButton>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// These numbers go into a form's ObjectNo before Initialize, so each must stay paired with the
// form class its test opens.
constexpr int ServiceOrderReportObject = 2306;
constexpr int OrderLineReportObject = 2310;
constexpr int KitSalesReportObject = 2311;
constexpr int CollectionsReportObject = 2312;
constexpr int OrderReportObject = 2313;
constexpr int ProfitTransferReportObject = 2482;
constexpr int InvoiceStatisticsReportObject = 2721;
constexpr int InvoiceBalanceReportObject = 2722;
constexpr int RebateGrantedReportObject = 2724;
constexpr int RebateBalanceReportObject = 2725;
constexpr int PriceAdjustmentReportObject = 2800;

// The drill-down rule is the form's own; a test asks it directly.
struct PriceAdjustmentProbe : TTBB018ReportFrom {
    using TTBB018ReportFrom::CanLinkColumn;
};

// Opens report forms on the fixture's data module, runs their queries and reads the outcome from
// three places. ResultDataset holds the rows the query fetched, the active page's node tree holds
// the groups with their totals and visibility, and GridConnect holds the rows of the list as it is
// opened at the moment. A check must pick the right one, since narrowing the view changes the tree
// but not ResultDataset.
class SalesReportsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Test cases run side by side: each process keeps a column cache of its own.
        QStandardPaths::setTestModeEnabled(true);
        // The process id in the name keeps processes that run at the same time apart.
        QCoreApplication::setApplicationName(QStringLiteral("sales-reports-%1").arg(QCoreApplication::applicationPid()));
        // A process id can come round again, so a file left under the same name is removed before
        // the test starts.
        QFile::remove(ReportColumnCacheFile());
    }
    void TearDown() override
    {
        // Removed while the application name still carries this process's id, then the base
        // fixture is taken down.
        QFile::remove(ReportColumnCacheFile());
        SalesTest::TearDown();
    }
    // Opens the service order report on January 2026. The data module and object number are set
    // before Initialize, and the dates after show, so that nothing done on opening can replace
    // them. The caller owns the form and starts the query itself.
    std::unique_ptr<TTBB001_7ReportForm> serviceReport()
    {
        auto form = std::make_unique<TTBB001_7ReportForm>();
        form->setDataModule(dm.get());
        form->ObjectNo = ServiceOrderReportObject;
        form->resize(900, 700);
        form->Initialize();
        form->show();
        // The demo's service orders are of January 2026.
        form->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
        form->DateTimePickerTo->setDate(QDate(2026, 1, 31));
        return form;
    }
    // A report form over every order of the demo (2020 to 2030).
    template <class Form>
    std::unique_ptr<Form> report(int objectNo)
    {
        // Same order as in serviceReport: data module and object number, then Initialize and show,
        // then the dates.
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = objectNo;
        form->resize(900, 700);
        form->Initialize();
        form->show();
        // The start picker may be null, as a report can ask for a cut-off day alone. The end
        // picker is used without a check, so a form opened here must have one.
        if (form->DateTimePickerFrom) form->DateTimePickerFrom->setDate(QDate(2020, 1, 1));
        form->DateTimePickerTo->setDate(QDate(2030, 12, 31));
        return form;
    }
    // Starts the query and waits up to 20 seconds for it to finish. It returns false on a timeout,
    // so a query that is refused would cost the whole wait; tests of refusals call actQueryExecute
    // themselves and look at the message.
    static bool run(TvqReportFormExtend& form)
    {
        // The spy has to exist before the query starts. Its wait runs the event loop and counts a
        // signal that arrives during the wait, so this relies on the report finishing from the
        // event loop and not inside actQueryExecute.
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    // The aggregate of the group reached through the group values (none: the grand total).
    static QString valueOf(TvqReportFormExtend& form, const char* field, const QStringList& path = {})
    {
        // Begins at the root, whose values are the grand totals, and goes down one group level for
        // each step of the path. Steps are matched by KeyText among the direct children only, so a
        // path must name its levels from the outermost inwards without leaving one out.
        TRecordNode* node = form.Pages->GetActiveNode()->Root();
        for (const QString& step : path) {
            TRecordNode* found = nullptr;
            for (int i = 0; i < node->ChildCount() && !found; ++i)
                if (auto* group = dynamic_cast<TGroupNode*>(node->Child(i)); group && TGroupNode::KeyText(group->Value) == step)
                    found = group;
            // Returns a text naming the missing step, so a failed comparison of texts shows at
            // which level the search ended.
            if (!found) return QStringLiteral("(no group %1)").arg(step);
            node = found;
        }
        // The field's position in TotalItems is the index of its aggregate in the node. The cast
        // relies on the node being a group, which holds for the children found above through the
        // dynamic_cast.
        return static_cast<TGroupNode*>(node)->GetValue(form.TotalItems.IndexOf(QString::fromLatin1(field))).toString();
    }
    // The detail rows the group tree shows (after the refresh filters).
    static int shownRows(const TRecordNode& node)
    {
        // A hidden node counts as nothing together with all that lies below it, whatever the flags
        // of its children say.
        if (!node.Visible) return 0;
        // A visible detail counts as one row; groups add no row of their own, only those of their
        // children.
        if (!node.IsGroup()) return 1;
        int rows = 0;
        for (int i = 0; i < node.ChildCount(); ++i) rows += shownRows(*node.Child(i));
        return rows;
    }
    // A rebate bill of customer 0001 (300 arising on 2 March, put in on 20 March; 200 arising on 5 March, put in
    // in April), a delivery using 120 of the brand class's rebates on 10 March and a return giving 20 back.
    void addRebates()
    {
        // The brand class and rebate kind come first, as the bill rows and the usages below refer
        // to SB1 and SR1.
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('SB1', 'SB-1', '海光彩电', 1)"));
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, ParentNo, NoPath, NamePath, InPMark, SellPMark, ListSn, "
                                "StopUseState) VALUES ('SR1', 'XS', '销售返款', NULL, '/SR1/', '/销售返款/', 0, 1, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TBB007 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, CAUnitNo, RecManNo, BlProcStateNo, BlActStateNo) "
                                "VALUES ('TBB007', 'FK1', '2026-03-02 00:00:00.000', '2026-03-02 00:00:00.000', '01', '0001', '0003', 'REA', 'Active')"));
        // The two rows differ in which of their days falls in March. Both arise in March, giving
        // 500, but only the 300 is also put in then. The row number fills both RowNo and RowMark,
        // because arg replaces each %1 in the text.
        for (const auto& [row, sum, arose, put] : {std::tuple{1, 300, "2026-03-02", "2026-03-20"}, {2, 200, "2026-03-05", "2026-04-01"}})
            direct(QStringLiteral("INSERT INTO TBB008 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, PDt, FDt, BrdClsNo, DeptNo, OperationEmpNo) "
                                    "VALUES ('FK1', %1, %1, 'SR1', %2, '%3 00:00:00.000', '%4 00:00:00.000', 'SB1', '030101', '0003')")
                         .arg(row)
                         .arg(sum)
                         .arg(QString::fromLatin1(arose), QString::fromLatin1(put)));
        // The delivery and the return are told apart by their BlKindNo, and both store a positive
        // TxSum. The return's 20 therefore has to be subtracted by kind: up to 10 March 120 is
        // used, from 12 March on 120 - 20 = 100.
        for (const auto& [kind, no, day, sum] : {std::tuple{"TBC003", "DR1", "2026-03-10", 120}, {"TBC003_2", "RR1", "2026-03-12", 20}}) {
            direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                                    "VALUES ('%1', '%2', '%3 00:00:00.000', '01', 'WLDW', '0001', 'REA', 'Active')")
                         .arg(QString::fromLatin1(kind), QString::fromLatin1(no), QString::fromLatin1(day)));
            direct(QStringLiteral("INSERT INTO TBC022 (BlKindNo, BlNo, RowNo, RowMark, RtnKindNo, BrdClsNo, TxSum) VALUES ('%1', '%2', 1, 1, 'SR1', "
                                    "'SB1', %3)")
                         .arg(QString::fromLatin1(kind), QString::fromLatin1(no))
                         .arg(sum));
        }
    }
    // Counts what the query fetched, without regard to groups or to the filters of the refresh
    // panel; shownRows gives the count after those. It leaves the dataset's cursor at the end.
    static int detailRows(TvqReportFormExtend& form)
    {
        int rows = 0;
        TDataSet& result = form.ResultDataset;
        for (result.First(); !result.Eof(); result.Next()) ++rows;
        return rows;
    }
};

TEST_P(SalesReportsTest, TheServiceOrderReportSumsTheServiceLinesAndPricesAGroupByItsAmountOverItsQuantity)
{
    // A line of no quantity: its item's group shows a price of 0.
    direct(QStringLiteral("INSERT INTO TBB025 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, Num, Price, TxSum, UnTxSum, Tax) "
                          "VALUES ('TBB001', 'XD2602210001', 2, 2, '6', 0, 0, 0, 0, 0)"));
    auto form = serviceReport();
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("ComNm,ServiceChargeName"));
    // Three service lines of the demo and the one inserted above. The added line has a quantity
    // and amount of 0, so it shows in this count but not in the totals.
    EXPECT_EQ(detailRows(*form), 4);
    EXPECT_EQ(valueOf(*form, "Num"), QStringLiteral("48"));
    EXPECT_EQ(valueOf(*form, "TxSum"), QStringLiteral("2671.2"));
    // The group's price is worked out from its totals, 2671.2 / 48 = 55.65. Adding or averaging
    // the prices of the lines would give something else.
    EXPECT_EQ(valueOf(*form, "Price"), QStringLiteral("55.65"));
    const QString company01 = scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = '01'")).toString();
    const QString company02 = scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = '02'")).toString();
    EXPECT_EQ(valueOf(*form, "Price", {company01, QStringLiteral("空调安装费")}), QStringLiteral("53"));
    // The inserted line is the one behind this group's figures: 0 for the amount and 0 for the
    // quantity. The price must come out as 0 and not as a failed division.
    EXPECT_EQ(valueOf(*form, "Price", {company02, QStringLiteral("冰箱安装费")}), QStringLiteral("0"));
    EXPECT_EQ(form->ReportList->Columns().FindColumnByField(QStringLiteral("ServerNum"))->Title(), QStringLiteral("已执行数量"));
    // A start after the end stops the query with its message.
    form->DateTimePickerFrom->setDate(QDate(2026, 2, 1));
    // The end day is still 31 January from serviceReport, so the new start of 1 February lies
    // after it. Clearing the requests makes the last one belong to this query.
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // The refusal comes before a query is started, so nothing is left running.
    EXPECT_FALSE(form->ReportRunning());
}

TEST_P(SalesReportsTest, TheServiceOrderReportsConditionsChooseOrdersAndLines)
{
    direct(QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, NoPath, NamePath, StopUseState) "
                          "VALUES ('9', '空类', 'KL', '/9/', '/空类/', 1)"));
    // The classes split the demo's three lines without overlap: two lines with a quantity of 36
    // and one with 12 make the 48 of the first case. Where rows is 0 the quantity isn't compared,
    // as an empty result has no total to check.
    const struct {
        const char* name;
        const char* serviceClasses; // checked service classes
        const char* company;
        int partyType;              // 0 全部, 1 客户, 2 公司
        const char* customerClasses;
        int rows;
        const char* num;
    } cases[] = {
        {"everything", "", "", 0, "", 3, "48"},
        // An order with a line of the class keeps its other lines.
        {"install services", "2", "", 0, "", 2, "36"},
        {"factory repairs", "12", "", 0, "", 1, "12"},
        {"a class without items selects nothing", "9", "", 0, "", 0, "0"},
        {"company 02", "", "02", 0, "", 1, "12"},
        // Under "全部" the customer-class tree is off and its checks count for nothing.
        {"classes ignored for every party", "", "", 0, "1", 3, "48"},
        {"companies as parties", "", "", 2, "", 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so conditions set by one case can't reach the next.
        auto form = serviceReport();
        form->QServiceChargeClsNo->SetCheckedIDs(QString::fromLatin1(c.serviceClasses));
        if (*c.company) form->qCom->SetValue(QString::fromLatin1(c.company));
        if (*c.customerClasses) form->CustClassTree->SetCheckedIDs(QString::fromLatin1(c.customerClasses));
        // Set after the class checks on purpose: the checks are already there when the party type
        // decides whether they count.
        form->SquareManTypeNo->setItemIndex(c.partyType);
        // The customer class tree belongs to party type 1 alone; under 0 and 2 it has to be off.
        EXPECT_EQ(form->CustClassTree->isEnabled(), c.partyType == 1);
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(detailRows(*form), c.rows);
        if (c.rows) EXPECT_EQ(valueOf(*form, "Num"), QString::fromLatin1(c.num));
    }
    // A class without items leaves the service chooser unfiltered; a class with items offers them.
    auto form = serviceReport();
    form->QServiceChargeClsNo->SetCheckedIDs(QStringLiteral("9"));
    // Called directly in place of the focus entering the chooser, which is when the filter is
    // rebuilt from the checked classes.
    form->qServiceChargeNoEnter();
    EXPECT_FALSE(form->qServiceChargeNo->Filtered());
    form->QServiceChargeClsNo->SetCheckedIDs(QStringLiteral("12"));
    form->qServiceChargeNoEnter();
    // Class 12 offers the items 3 and 4, each becoming one comparison joined by "or".
    EXPECT_EQ(form->qServiceChargeNo->Filter(), QStringLiteral("ID = '3' or ID = '4'"));
}

TEST_P(SalesReportsTest, TheServiceOrderReportsCustomerClassLevelsFollowThePartyType)
{
    // K11 lies below K1, and its paths list both classes from the top. The report cuts its levels
    // from such paths, so /K1/K11/ gives K1 at the first level and K11 at the second.
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, CustClsCode, ClsNoPath, ClsNamePath, StopUseState) VALUES "
                          "('K1', '重点客户', 'K1', '/K1/', '/重点客户/', 1), ('K11', '华东重点', 'K11', '/K1/K11/', '/重点客户/华东重点/', 1)"));
    direct(QStringLiteral("UPDATE TAD011 SET ParentClsNo = 'K1' WHERE CustClsNo = 'K11'"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('K1-0001', '0001', 'K11')"));
    auto form = serviceReport();
    // Collects the captions of the group items whose field begins with "Cust". It reads GroupItems
    // afresh on each call, so the same lambda shows the items coming and going with the party
    // type.
    const auto customerItems = [&form] {
        QStringList out;
        for (int i = 0; i < form->GroupItems.Count(); ++i)
            if (form->GroupItems.Item(i).FieldName.startsWith(u"Cust")) out << form->GroupItems.Item(i).Caption;
        return out;
    };
    // The form opens with the party type "全部", under which the customer class levels are not
    // offered.
    EXPECT_TRUE(customerItems().isEmpty());
    form->SquareManTypeNo->setItemIndex(1);
    ASSERT_TRUE(customerItems().contains(QStringLiteral("重点客户")));
    // cls points into the form's GroupItems. It must not be used once the party type is switched
    // back at the end, since that takes the customer items out of the list.
    TSelectItem* cls = nullptr;
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"重点客户") cls = &form->GroupItems.Item(i);
    ASSERT_TRUE(cls);
    // Periods count from 0, so 1 is the class's second level. The same digit is put behind
    // NameField in the check of the group fields below.
    cls->SetPeriodChecked(1, true);
    cls->SetSelected(true);
    // Checks the lower class alone; customer 0001 is linked to K11 and not directly to K1.
    form->CustClassTree->SetCheckedIDs(QStringLiteral("K11"));
    ASSERT_TRUE(run(*form));
    // Only customer 0001 is of the class; its lines group under the class's second level.
    EXPECT_EQ(detailRows(*form), 2);
    EXPECT_TRUE(form->Pages->GroupFieldList.contains(cls->NameField + u'1'));
    // Going back to "全部" must take the customer levels away again, including the one that was just
    // selected.
    form->SquareManTypeNo->setItemIndex(0);
    EXPECT_TRUE(customerItems().isEmpty());
}

TEST_P(SalesReportsTest, TheOrderLineReportSumsTheGoodsLinesOfProductsAndPricesAGroupByItsAmountOverItsQuantity)
{
    // A line of a product typed by name only is no goods line of the report.
    const QString order = text(QStringLiteral("SELECT MIN(BlNo) FROM TBB002 WHERE PrdWithinNo IS NOT NULL"));
    // PrdWithinNo is left out and stays NULL, so the report must skip this line. Its 50 would
    // otherwise show in the amount and its 5 in the quantity. The row number 99 keeps it clear of
    // the order's own rows.
    direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdTempName, MainNum, Price, TxSum, UnTxSum, Tax) "
                          "VALUES ('TBB001', '%1', 99, 99, '临时商品', 5, 10, 50, 44.25, 5.75)")
               .arg(order));
    auto form = report<TTBB001ReportFormEx>(OrderLineReportObject);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("ComNm,PrdNm"));
    // The orders in the states the report counts.
    const QString lines = QStringLiteral("FROM VBB001_01 WHERE PrdWithinNo IS NOT NULL AND PrdWithinNo <> '' AND ") +
                          form->GetBillStateCondition(QStringLiteral("TBB001"));
    // The expected figures come from the report's view with the form's own state condition, so the
    // test does not depend on the exact number of orders in the demo.
    const int expected = count(QStringLiteral("SELECT COUNT(*) ") + lines);
    // Without lines the comparisons would prove nothing, and the price check would divide by a
    // quantity of 0.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(detailRows(*form), expected);
    const double amount = number(QStringLiteral("SELECT SUM(TxSum1) ") + lines);
    const double quantity = number(QStringLiteral("SELECT SUM(MainNum) ") + lines);
    EXPECT_DOUBLE_EQ(valueOf(*form, "TxSum1").toDouble(), amount);
    EXPECT_DOUBLE_EQ(valueOf(*form, "MainNum").toDouble(), quantity);
    // The tolerance of half a hundredth leaves room for a price rounded to two decimals.
    EXPECT_NEAR(valueOf(*form, "Price").toDouble(), amount / quantity, 0.005) << "the amount over the quantity, not a sum of prices";
    EXPECT_EQ(form->ReportList->Columns().FindColumnByField(QStringLiteral("TxSum1"))->Title(), QStringLiteral("含税金额"));
    // The product chooser narrows the lines to that product.
    const QString product = text(QStringLiteral("SELECT MIN(PrdWithinNo) ") + lines);
    // Set on the form that already ran, so this also checks that a second query replaces the rows
    // of the first.
    form->qPrd->SetValue(product);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(detailRows(*form), count(QStringLiteral("SELECT COUNT(*) ") + lines + QStringLiteral(" AND PrdWithinNo = '%1'").arg(product)));
}

TEST_P(SalesReportsTest, TheKitReportCostsEachKitRowByItsPartsAtTheUnitCostOfTheOrdersDeliveries)
{
    // Rows with WholeMark = 1 are the kits. The order and mark of the first one are kept, because
    // both are needed to find it again in the report.
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlNo, RowMark FROM TBB009 WHERE WholeMark = 1 ORDER BY BlNo, RowMark"));
    ASSERT_FALSE(rows->Eof()) << "the demo has kit orders";
    const QString order = rows->Fields(0).AsString().trimmed();
    const int mark = rows->Fields(1).AsInteger();
    // The parts of a kit are lines of TBB002 whose WholeRowMark equals the kit row's RowMark. Any
    // one of them will do, and MIN makes the choice the same on each run.
    const QString part = text(QStringLiteral("SELECT MIN(PrdWithinNo) FROM TBB002 WHERE BlNo = '%1' AND WholeRowMark = %2").arg(order).arg(mark));
    // The order's deliveries: 2 of the part at a cost of 30 (15 each); nothing else went out.
    direct(QStringLiteral("DELETE FROM TBC004 WHERE ShiftToBN = '%1'").arg(order));
    // After the delete this is the order's only delivery line, so the unit cost is 30 / 2 = 15 for
    // this part and there is no cost to take for the others.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, SaleCost, ShiftToBlKindNo, ShiftToBN) "
                          "VALUES ('TBC003', 'XH-KIT-1', 1, 1, '%1', 2, 30, 'TBB001', '%2')")
               .arg(part, order));
    // The quantity is summed because a part may stand on several lines of the same kit.
    const double partQuantity =
        number(QStringLiteral("SELECT SUM(MainNum) FROM TBB002 WHERE BlNo = '%1' AND WholeRowMark = %2 AND PrdWithinNo = '%3'").arg(order).arg(mark).arg(part));
    auto form = report<TTBB001_05ReportForm>(KitSalesReportObject);
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("ComNm,PrdNm"));
    const int all = detailRows(*form);
    // One report row for each kit row of the view: the costing must neither drop a kit without
    // deliveries nor repeat one for its parts.
    EXPECT_EQ(all, count(QStringLiteral("SELECT COUNT(*) FROM VBB001_02 WHERE ") + form->GetBillStateCondition(QStringLiteral("TBB001"))));
    bool seen = false;
    for (form->ResultDataset.First(); !form->ResultDataset.Eof(); form->ResultDataset.Next()) {
        TDataSet& r = form->ResultDataset;
        // The order number alone isn't enough, as an order can hold several kits; the row mark
        // picks the one that was prepared.
        if (r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() != order || r.FieldByName(QStringLiteral("RowMark")).AsInteger() != mark) continue;
        seen = true;
        // The kit's cost follows the quantity ordered, not the quantity delivered. A kit asking
        // for 4 of the part would cost 4 * 15 = 60, although 2 went out for 30.
        EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("SaleCost")).AsFloat(), partQuantity * 15);
    }
    // Without this the loop would pass even if the prepared kit were missing from the report.
    EXPECT_TRUE(seen);
    // Each kit is in one shipment state: the three states part the rows.
    int parted = 0;
    // Index 0 leaves the state open, as in the first run. A kit belonging to no state would make
    // the sum fall short, and one listed under two states would make it too large.
    for (int state = 1; state <= 3; ++state) {
        form->GathTypeNo->setItemIndex(state);
        ASSERT_TRUE(run(*form));
        parted += detailRows(*form);
    }
    EXPECT_EQ(parted, all);
}

TEST_P(SalesReportsTest, TheCollectionsReportListsThePlanRowsDueByTheCutOffDayByContractOrByParty)
{
    auto form = report<TTBB001_6ReportForm>(CollectionsReportObject);
    const QString plans = QStringLiteral("FROM VBB001_06 WHERE ") + form->GetBillStateCondition(QStringLiteral("TBB001"));
    ASSERT_GT(count(QStringLiteral("SELECT COUNT(*) ") + plans), 0) << "the demo's instalments";
    // Keeps the first ten characters, the date without its time, so that it can be read back as an
    // ISO date.
    const QString firstDue = text(QStringLiteral("SELECT MIN(ReturnFundCalcDt) ") + plans).left(10);
    // The cut-off day counts in full. The query for the first day due therefore asks for times
    // before the next midnight: a first day of 2026-01-10 becomes < '2026-01-11'. A cut-off one
    // day earlier must list nothing, for which 1=2 stands as an empty set.
    const struct {
        const char* name;
        int matching; // 0 by contract, 1 by party
        QString cutOff;
        QString rows; // the plan rows it lists
    } cases[] = {
        {"by party, everything due", 1, QStringLiteral("2030-12-31"), plans},
        {"by contract: orders with one", 0, QStringLiteral("2030-12-31"), plans + QStringLiteral(" AND ContractNo IS NOT NULL AND ContractNo <> ''")},
        {"the first day due", 1, firstDue, plans + QStringLiteral(" AND ReturnFundCalcDt < '%1'").arg(QDate::fromString(firstDue, Qt::ISODate).addDays(1).toString(Qt::ISODate))},
        {"before anything is due", 1, QDate::fromString(firstDue, Qt::ISODate).addDays(-1).toString(Qt::ISODate), QStringLiteral("FROM VBB001_06 WHERE 1=2")},
    };
    // One form serves all the cases, so both the matching type and the cut-off day are set each
    // time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->MatchingType->setItemIndex(c.matching);
        form->DateTimePickerTo->setDate(QDate::fromString(c.cutOff, Qt::ISODate));
        ASSERT_TRUE(run(*form));
        const int rows = count(QStringLiteral("SELECT COUNT(*) ") + c.rows);
        EXPECT_EQ(detailRows(*form), rows);
        // With no rows there are no sums to compare.
        if (rows == 0) continue;
        const double planned = number(QStringLiteral("SELECT SUM(FutureReturnFundSum) ") + c.rows);
        EXPECT_DOUBLE_EQ(valueOf(*form, "FutureReturnFundSum").toDouble(), planned);
        EXPECT_DOUBLE_EQ(valueOf(*form, "NoReturnFundSum").toDouble(), planned) << "nothing collected yet";
    }
    // The cut-off day is required.
    form->DateTimePickerTo->clearDate();
    boxes.requests.clear();
    // With the only day of this report cleared, the query must stop at the message and not fall
    // back on an open end.
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("截止日期不能为空！"));
    EXPECT_FALSE(form->ReportRunning());
}

TEST_P(SalesReportsTest, TheOrderReportTakesWhatTheDeliveriesSoldLessReturnsAndNarrowsTheRowsShownWithoutANewQuery)
{
    auto form = report<TTBB001_4ReportForm>(OrderReportObject);
    const QString orders = QStringLiteral("FROM VBB001_04 WHERE ") + form->GetBillStateCondition(QStringLiteral("TBB001"));
    // The first order listed delivered 113 (100 + 13 tax, cost 60) and took 11.3 back (cost 6): it sold 90 without tax at a cost of 54.
    const QString order = text(QStringLiteral("SELECT MIN(BlNo) ") + orders);
    // The old returns are reached in two steps, from the order to its deliveries and from these to
    // the returns that name them. Only lines are deleted; the bill headers stay, which is why the
    // deliveries can still be found by the next statement.
    direct(QStringLiteral("DELETE FROM TBC004 WHERE BlNo IN (SELECT R.BlNo FROM TBC003 R INNER JOIN TBC003 D ON D.BlNo = R.ShiftToBN "
                          "WHERE D.ShiftToBN = '%1')").arg(order));
    direct(QStringLiteral("DELETE FROM TBC004 WHERE BlNo IN (SELECT BlNo FROM TBC003 WHERE ShiftToBN = '%1')").arg(order));
    // The return names the delivery XH-STAT-1 in ShiftToBN, not the order. The report must follow
    // both links to set the return against the order.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo) "
                          "VALUES ('TBC003', 'XH-STAT-1', '01', 'TBB001', '%1', 'REA'), ('TBC003_2', 'XT-STAT-1', '01', 'TBC003', 'XH-STAT-1', 'REA')")
               .arg(order));
    // The return's figures are stored as positive numbers, so the report has to tell it from the
    // delivery by its kind and subtract it.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, Num, TxSum, UnTxSum, Tax, SaleCost) "
                          "VALUES ('TBC003', 'XH-STAT-1', 1, 1, 10, 113, 100, 13, 60), ('TBC003_2', 'XT-STAT-1', 1, 1, 1, 11.3, 10, 1.3, 6)"));
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("ActSumUnfinished"))->isHidden()) << "no open-sum calculation installed";
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->Pages->GroupFieldList, QStringLiteral("ComNm,CAUnitNm"));
    const int all = count(QStringLiteral("SELECT COUNT(*) ") + orders);
    // More than one order is needed, as the prepared one shows a rate of 40% and another must show
    // the rate of an order that sold nothing.
    ASSERT_GT(all, 1);
    EXPECT_EQ(detailRows(*form), all);
    bool seen = false;
    for (form->ResultDataset.First(); !form->ResultDataset.Eof(); form->ResultDataset.Next()) {
        TDataSet& r = form->ResultDataset;
        if (r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() != order) continue;
        seen = true;
        // Shortens the reading of a field of the current record; it holds a reference to r and
        // follows the cursor.
        const auto value = [&r](const char* f) { return r.FieldByName(QString::fromLatin1(f)).AsFloat(); };
        // 113 - 11.3 = 101.7 with tax, 100 - 10 = 90 without, 13 - 1.3 = 11.7 of tax and 60 - 6 =
        // 54 of cost. The gross profit is 90 - 54 = 36, and its rate is 36 / 90 = 0.4.
        EXPECT_DOUBLE_EQ(value("SaleTxSum"), 101.7);
        EXPECT_DOUBLE_EQ(value("SaleUnTxSum"), 90);
        EXPECT_DOUBLE_EQ(value("SaleTax"), 11.7);
        EXPECT_DOUBLE_EQ(value("SaleCost"), 54);
        EXPECT_DOUBLE_EQ(value("GrossPro"), 36);
        EXPECT_NEAR(value("GrossProRate"), 0.4, 1e-9);
        EXPECT_DOUBLE_EQ(value("InvoiceUnSum"), 101.7) << "nothing invoiced";
    }
    EXPECT_TRUE(seen);
    EXPECT_DOUBLE_EQ(valueOf(*form, "TxSum").toDouble(), number(QStringLiteral("SELECT SUM(TxSum) ") + orders));
    // The rate is shown in percent, 0.00% where nothing was sold; a customer's group carries its code.
    bool zeroShown = false, rateShown = false;
    TReportRecordNode& tree = *form->Pages->GetActiveNode();
    // Opens the tree down to its deepest level; without this the rows of single orders would not
    // be in GridConnect.
    tree.PressLevel(tree.LevelCount());
    for (form->GridConnect.First(); !form->GridConnect.Eof(); form->GridConnect.Next()) {
        // DisplayText gives what the cell shows, while the stored value stays a fraction: 0.4
        // appears as 40.00%.
        const QString rate = form->GridConnect.FieldByName(QStringLiteral("GrossProRate")).DisplayText();
        EXPECT_TRUE(rate.endsWith(u'%')) << rate.toStdString();
        if (form->GridConnect.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == order) rateShown = rate == u"40.00%";
        // Keeps what an earlier row already found, since several rows may have sold nothing and
        // one correct one is enough.
        if (form->GridConnect.FieldByName(QStringLiteral("SaleUnTxSum")).AsFloat() == 0) zeroShown = zeroShown || rate == u"0.00%";
    }
    EXPECT_TRUE(rateShown);
    EXPECT_TRUE(zeroShown);
    const QString company = scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = '01'")).toString();
    const QString customer = scalar(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'")).toString();
    // The path follows the report's two groups, company and then customer. The code is a text,
    // carried through the same lookup as the sums.
    EXPECT_EQ(valueOf(*form, "SquareManCode", {company, customer}), scalar(QStringLiteral("SELECT CAUnitCode FROM TAF071 WHERE CAUnitNo = '0001'")).toString());

    // The refresh panel narrows what is shown and what the totals add up, without a new query.
    const struct {
        const char* name;
        int shipment, invoice;
        QString rows;
    } cases[] = {
        {"goods all delivered", 1, 0, orders + QStringLiteral(" AND LeaveNum IS NULL")},
        {"goods left to deliver", 2, 0, orders + QStringLiteral(" AND LeaveNum IS NOT NULL")},
        {"left to deliver and to invoice", 2, 2, orders + QStringLiteral(" AND LeaveNum IS NOT NULL AND InvoiceUnSum <> 0")},
        {"invoices settled", 0, 1, orders + QStringLiteral(" AND InvoiceUnSum = 0")},
        {"everything", 0, 0, orders},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 sets no filter, while 1 and 2 choose the settled and the open side. LeaveNum is
        // NULL where nothing is left to deliver, but the invoice side is judged by InvoiceUnSum
        // being 0 or not. Used together, the two filters must both hold.
        form->ShipmentState->setItemIndex(c.shipment);
        form->InvoiceState->setItemIndex(c.invoice);
        const int rows = count(QStringLiteral("SELECT COUNT(*) ") + c.rows);
        EXPECT_EQ(shownRows(*form->Pages->GetActiveNode()->Root()), rows);
        // The fetched rows stay as they were, which shows that the tree was filtered and the query
        // was not run again.
        EXPECT_EQ(detailRows(*form), all) << "no new query";
        // SUM over no rows gives NULL in SQL, so an empty case is expected to total 0 without
        // asking the database.
        EXPECT_DOUBLE_EQ(valueOf(*form, "TxSum").toDouble(), rows ? number(QStringLiteral("SELECT SUM(TxSum) ") + c.rows) : 0);
    }

    // The receipt states: "全部" alone asks nothing; all three ask all three and check "全部" again.
    EXPECT_FALSE(form->ConditionText().contains(u"BlState"));
    form->HXState1->click();
    // Choosing a single state must clear "全部", and the condition text starts to name BlState.
    EXPECT_FALSE(form->HXStateAll->isChecked());
    EXPECT_TRUE(form->ConditionText().contains(u"BlState"));
    // With the second and third state added, all three are on, and the form ticks "全部" by itself.
    form->HXState2->click();
    form->HXState3->click();
    EXPECT_TRUE(form->HXStateAll->isChecked());
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(detailRows(*form), all) << "every order is in one of the three states";
    // Clicking "全部" clears the single states again, so the boxes never show both choices at once.
    form->HXStateAll->click();
    EXPECT_FALSE(form->HXState1->isChecked() || form->HXState2->isChecked() || form->HXState3->isChecked());
    // The two ways of taking open amounts exclude each other.
    form->CheckApport->click();
    // Ticking CheckApport must leave CheckVerifySum unticked; the new query then still has to list
    // each order once.
    EXPECT_FALSE(form->CheckVerifySum->isChecked());
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(detailRows(*form), all);
}

TEST_P(SalesReportsTest, TheProfitTransferReportSplitsEachTransferIntoWhatOnePartyGaveAndTheOtherTookIn)
{
    // The demo's three transfers of 2026, approved: 1000 expense to profit, 2500.5 expense to expense, 800 profit to profit.
    // A fourth, not approved, is left out.
    direct(QStringLiteral("UPDATE TBB017 SET BlProcStateNo = 'REA'"));
    // Inserted after the update, which approves every transfer in the table; in the other order
    // this one would be approved as well. Its state STA keeps its 99 out of all the figures below.
    direct(QStringLiteral("INSERT INTO TBB017 (BlNo, BlKindNo, SquareKindNo, AscrpYearMonth, ExComNo, MovOutDeptNo, MovOutEmpNo, ExType, "
                          "ProfitMovSum, ImComNo, MovInDeptNo, MovInEmpNo, ImType, RecDt, RecManNo, BlProcStateNo, BlActStateNo) VALUES "
                          "('LR9', 'TBB017', '01', '2026-03-01 00:00:00.000', '01', '030101', '0003', 1, 99, '02', '030102', '0006', 2, "
                          "'2026-03-01 00:00:00.000', '0003', 'STA', 'Active')"));
    auto form = report<TTBB017New_MoneyReportForm>(ProfitTransferReportObject);
    // Each transfer gives two rows, one for either party, so three make six. All three are given
    // out: 1000 + 2500.5 + 800 = 4300.5. Taken in, they add up to 1000 - 2500.5 - 800 = -2300.5.
    // Company 02 is on three of the rows: it took in 1000 - 2500.5 = -1500.5 and gave 800.
    const struct {
        const char* name;
        std::function<void()> choose;
        int rows;
        const char *in, *out;
    } cases[] = {
        {"every transfer, both parties", [] {}, 6, "-2300.5", "4300.5"},
        {"company 02", [&] { form->qCom->SetValue(QStringLiteral("02")); }, 3, "-1500.5", "800"},
        {"a settlement kind", [&] { form->QSquareKind->SetValue(QStringLiteral("02")); }, 2, "-2500.5", "2500.5"},
        {"March, to its last day", [&] { form->DateTimePickerFrom->setDate(QDate(2026, 3, 1)); form->DateTimePickerTo->setDate(QDate(2026, 3, 15)); },
         2, "-2500.5", "2500.5"},
        {"nothing", [&] { form->DateTimePickerFrom->setDate(QDate(2025, 1, 1)); form->DateTimePickerTo->setDate(QDate(2025, 12, 31)); }, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back what the case before chose, then lets this case set its own condition on top
        // of the wide range of days.
        form->qCom->SetValue(QString());
        form->QSquareKind->SetValue(QString());
        form->DateTimePickerFrom->setDate(QDate(2020, 1, 1));
        form->DateTimePickerTo->setDate(QDate(2030, 12, 31));
        c.choose();
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(detailRows(*form), c.rows);
        // The case without rows has empty expectations, which aren't compared.
        if (c.rows == 0) continue;
        EXPECT_DOUBLE_EQ(valueOf(*form, "InMovSum").toDouble(), QString::fromLatin1(c.in).toDouble());
        EXPECT_DOUBLE_EQ(valueOf(*form, "OutMovSum").toDouble(), QString::fromLatin1(c.out).toDouble());
    }
    // A to-day before the from-day is told of and asks nothing.
    form->DateTimePickerFrom->setDate(QDate(2026, 5, 1));
    // The two days are now a month apart in the wrong order.
    form->DateTimePickerTo->setDate(QDate(2026, 4, 1));
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    EXPECT_FALSE(form->ReportRunning());
}

TEST_P(SalesReportsTest, TheInvoiceStatisticsListTheInvoicesIssuedByTheirConditions)
{
    auto form = report<TTBB003_01ReportForm>(InvoiceStatisticsReportObject);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售发票统计表"));
    // Opened, the first company of the list (not its "<全  部>"); without a day nothing is asked.
    EXPECT_EQ(form->qCom->Value(), scalar(QStringLiteral("SELECT ComNo FROM TAF022 ORDER BY ComCode, ComNm")).toString().trimmed());
    // One missing day is enough for the refusal; the start day of 2020 is still in place.
    form->DateTimePickerTo->clearDate();
    boxes.requests.clear();
    form->actQueryExecute();
    // value(0) returns an empty request when there is none, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("日期不能为空！"));
    EXPECT_FALSE(form->ReportRunning());
    // The demo's used invoices: two of 10 February 2026, 1130 each, one of company 01 (verification 1, party 0001) and
    // one of 02; and 6000 of 20 January on the sales contract of party 0001 (verification 2).
    const struct {
        const char* name;
        std::function<void()> choose;
        int rows;
        const char* sum;
    } cases[] = {
        {"every invoice", [] {}, 3, "8260"},
        {"company 02", [&] { form->qCom->SetValue(QStringLiteral("02")); }, 1, "1130"},
        {"not collected", [&] { form->QGathStateNo->setItemIndex(2); }, 3, "8260"},
        {"collected", [&] { form->QGathStateNo->setItemIndex(1); }, 0, ""},
        {"the party 0001", [&] { form->SquareManTypeNo->setItemIndex(1); form->qCust->SetValue(QStringLiteral("WL0001")); }, 2, "7130"},
        {"used", [&] { form->qInvStateNo->SetValue(QStringLiteral("YY")); }, 3, "8260"},
        {"the day after", [&] { form->DateTimePickerFrom->setDate(QDate(2026, 2, 11)); }, 0, ""},
        {"to the day", [&] { form->DateTimePickerFrom->setDate(QDate(2026, 2, 10)); form->DateTimePickerTo->setDate(QDate(2026, 2, 10)); }, 2, "2260"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // qCust is not cleared here. The "used" case follows the party case and still expects
        // three invoices, so setting the party type back to 0 must be enough to drop the chosen
        // party.
        form->qCom->SetValue(QString());
        form->qInvStateNo->SetValue(QString());
        form->QGathStateNo->setItemIndex(0);
        form->SquareManTypeNo->setItemIndex(0);
        form->DateTimePickerFrom->setDate(QDate(2020, 1, 1));
        form->DateTimePickerTo->setDate(QDate(2030, 12, 31));
        c.choose();
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(detailRows(*form), c.rows);
        if (c.rows) EXPECT_DOUBLE_EQ(valueOf(*form, "MakeOutSum").toDouble(), QString::fromLatin1(c.sum).toDouble());
    }
}

TEST_P(SalesReportsTest, TheInvoiceBalanceCarriesEachPartysSalesLeftToInvoiceAndHidesThePartiesLeftWithNothing)
{
    // Party Z1 of company 01: a delivery of 100 on 5 February, invoiced in full on 20 February.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, SquareManTypeNo, CAUnitNo, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TBC003', 'Z1D', '2026-02-05 00:00:00.000', '01', 'WLDW', 'Z1', 'REA', 'Active')"));
    // The delivery's single line carries the 100 that the invoice must match; with anything else
    // Z1 would not end at 0.
    direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, TxSum) VALUES ('TBC003', 'Z1D', 1, 1, 100)"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('Z1', 'Z1', '清账客户', 1, 1)"));
    // Links the invoice through the stored procedure instead of direct inserts. The row text holds
    // the invoice number, the amount and the day, separated by commas.
    bills::callProcedure(dm->DBConn, QStringLiteral("LinkSalesInvoices;1"),
                         {{QStringLiteral("@OwnerTable"), Variant(QStringLiteral("TBC003"))}, {QStringLiteral("@BlNo"), Variant(QStringLiteral("Z1D"))},
                          {QStringLiteral("@Rows"), Variant(QStringLiteral("10000001,100,2026-02-20"))}, {QStringLiteral("@RegisterUnknown"), Variant(0)}});
    auto form = report<TTBB003ReportForm>(InvoiceBalanceReportObject);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售发票结存表"));
    form->qCom->SetValue(QStringLiteral("01"));
    // The period holds both Z1's delivery of the 5th and its invoice of the 20th, so both show as
    // movements of February and cancel out at its end.
    form->DateTimePickerFrom->setDate(QDate(2026, 2, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 2, 28));
    ASSERT_TRUE(run(*form));
    // Party 0001's opening: its sales before February less its invoices then; then the month's sales and invoices.
    const QString party = scalar(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'")).toString();
    // A sale without a day counts as earlier than the period, so it belongs to the opening sum and
    // not to the month's sales.
    const double before = number(QStringLiteral("SELECT SUM(TxSum) FROM VBB006_2 WHERE ComNo = '01' AND CAUnitNo = '0001' AND "
                                                "(OperationDt IS NULL OR OperationDt < '2026-02-01')"));
    // The end is open: everything before 1 March counts, so sales late on 28 February are
    // included.
    const double sold = number(QStringLiteral("SELECT SUM(TxSum) FROM VBB006_2 WHERE ComNo = '01' AND CAUnitNo = '0001' AND "
                                              "OperationDt >= '2026-02-01' AND OperationDt < '2026-03-01'"));
    EXPECT_DOUBLE_EQ(valueOf(*form, "BeginSum", {party}).toDouble(), before);
    EXPECT_DOUBLE_EQ(valueOf(*form, "SaleSum", {party}).toDouble(), sold);
    EXPECT_DOUBLE_EQ(valueOf(*form, "InvoiceSum", {party}).toDouble(), 1130) << "invoice 10000004";
    // The columns must balance for each party: what was open, plus what was sold, less what was
    // invoiced.
    EXPECT_DOUBLE_EQ(valueOf(*form, "EndSum", {party}).toDouble(), before + sold - 1130);
    EXPECT_DOUBLE_EQ(valueOf(*form, "EndSum", {QStringLiteral("清账客户")}).toDouble(), 0);
    // Taken while parties with nothing left are still shown, as the count to compare both switches
    // with.
    const int shown = shownRows(*form->Pages->GetActiveNode()->Root());
    // Unticked, Z1 (nothing left) is hidden without a new query; ticked again, it is back.
    form->IncludeRemainZero->setChecked(false);
    // Hiding Z1 takes two detail rows out of the tree. No query runs here, so the switch has to
    // act on the rows already fetched.
    EXPECT_EQ(shownRows(*form->Pages->GetActiveNode()->Root()), shown - 2);
    form->IncludeRemainZero->setChecked(true);
    EXPECT_EQ(shownRows(*form->Pages->GetActiveNode()->Root()), shown);
    // No company chosen, or "<全  部>": the first of the list.
    for (const QString& none : {QString(), QStringLiteral("-1")}) {
        form->qCom->SetValue(none);
        ASSERT_TRUE(run(*form));
        // The company the form falls back on is written into the chooser, so the user sees whose
        // balance is shown.
        EXPECT_FALSE(form->qCom->Value().trimmed().isEmpty());
        EXPECT_NE(form->qCom->Value(), QStringLiteral("-1"));
    }
}

TEST_P(SalesReportsTest, TheRebateReportsListTheRebatesGrantedAndCarryWhatIsLeftOfThemByCustomerAndBrandClass)
{
    // Needed before the first report opens, as every figure of this test comes from these few
    // bills.
    addRebates();
    auto granted = report<TTBB007_MoneyReportFormEx>(RebateGrantedReportObject);
    EXPECT_EQ(granted->windowTitle(), QStringLiteral("销售返款产生统计表"));
    // The first show chooses the first company of the list (not its "<全  部>"); the rebates here are 01's.
    EXPECT_EQ(granted->qCom->Value(), scalar(QStringLiteral("SELECT ComNo FROM TAF022 ORDER BY ComCode, ComNm")).toString().trimmed());
    // Set explicitly, so the figures don't depend on which company happens to be first in the
    // list.
    granted->qCom->SetValue(QStringLiteral("01"));
    // By the day of arising, March has 300 + 200 = 500; by the day of putting in it has the 300
    // alone, and the 200 falls on 1 April. That case uses the same day for both ends, so the last
    // day must count. From the 3rd to the 4th nothing arose, since the rebates are of the 2nd and
    // the 5th.
    const struct {
        int day; // 0 arising, 1 put in
        QDate from, to;
        int rows;
        double sum;
    } cases[] = {{0, QDate(2026, 3, 1), QDate(2026, 3, 31), 2, 500}, {1, QDate(2026, 3, 1), QDate(2026, 3, 31), 1, 300},
                 {1, QDate(2026, 4, 1), QDate(2026, 4, 1), 1, 200}, {0, QDate(2026, 3, 3), QDate(2026, 3, 4), 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        granted->DateGroup->setItemIndex(c.day);
        granted->DateTimePickerFrom->setDate(c.from);
        granted->DateTimePickerTo->setDate(c.to);
        ASSERT_TRUE(run(*granted));
        EXPECT_EQ(detailRows(*granted), c.rows);
        if (c.rows) EXPECT_DOUBLE_EQ(valueOf(*granted, "RtnSum").toDouble(), c.sum);
    }
    // Without days: every day's rebates.
    granted->DateTimePickerFrom->clearDate();
    granted->DateTimePickerTo->clearDate();
    ASSERT_TRUE(run(*granted));
    // Without days the report must agree with the whole view for company 01, so no hidden default
    // range may remain.
    EXPECT_EQ(detailRows(*granted), int(number(QStringLiteral("SELECT COUNT(*) FROM VBB007_1 WHERE ComNo = '01'"))));
    // A customer class: a group item of its own, its levels cut from the class paths, and a tree choosing its customers.
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, CustClsCode, ClsNoPath, ClsNamePath, StopUseState) VALUES "
                          "('K1', '返款客户', 'K1', '/K1/', '/返款客户/', 1), ('K11', '华北返款', 'K11', '/K1/K11/', '/返款客户/华北返款/', 1)"));
    direct(QStringLiteral("UPDATE TAD011 SET ParentClsNo = 'K1' WHERE CustClsNo = 'K11'"));
    // Puts customer 0001 into the lower class K11, so checking K11 alone must still find both
    // rebates.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('K1-0001', '0001', 'K11')"));
    granted.reset(); // one window of a report at a time: its temporary table is the window class's
    auto classed = report<TTBB007_MoneyReportFormEx>(RebateGrantedReportObject);
    // -1 is the value of the "<全  部>" entry, so here the customer class and the days alone do the
    // narrowing.
    classed->qCom->SetValue(QStringLiteral("-1"));
    // Found by its caption, the name of the top class. The item is in the list because the class
    // was inserted before this form was opened.
    TSelectItem* cls = nullptr;
    for (int i = 0; i < classed->GroupItems.Count(); ++i)
        if (classed->GroupItems.Item(i).Caption == u"返款客户") cls = &classed->GroupItems.Item(i);
    ASSERT_TRUE(cls);
    cls->SetPeriodChecked(1, true);
    cls->SetSelected(true);
    classed->CustClassTree->SetCheckedIDs(QStringLiteral("K11"));
    classed->DateTimePickerFrom->setDate(QDate(2026, 3, 1));
    classed->DateTimePickerTo->setDate(QDate(2026, 3, 31));
    ASSERT_TRUE(run(*classed));
    EXPECT_EQ(detailRows(*classed), 2) << "customer 0001's two rebates of March";
    EXPECT_TRUE(classed->Pages->GroupFieldList.contains(cls->NameField + u'1'));
    // The path has one step, so the class level has to be the outermost group of the report.
    EXPECT_DOUBLE_EQ(valueOf(*classed, "RtnSum", {QStringLiteral("华北返款")}).toDouble(), 500);

    auto balance = report<TTBB001_2ReportFormEx>(RebateBalanceReportObject);
    EXPECT_EQ(balance->windowTitle(), QStringLiteral("销售返款结存表"));
    balance->qCom->SetValue(QStringLiteral("01"));
    // This report's chooser takes the bare customer number, unlike the party chooser of the
    // invoice statistics with its WL0001.
    balance->qCust->SetValue(QStringLiteral("0001"));
    // Unticked, the company, customer and brand-class levels are ticked again by the query.
    for (int i = 0; i < balance->GroupItems.Count(); ++i) balance->GroupItems.Item(i).SetSelected(false);
    // valueOf can follow this path only if the query has put company, customer and brand class
    // back as levels, in this order.
    const QStringList path{scalar(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = '01'")).toString(),
                           scalar(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '0001'")).toString(), QStringLiteral("海光彩电")};
    // March: 0 + 500 - (120 - 20) = 400, which April opens with. Up to 10 March the return of the
    // 12th is not yet in, so 120 is used and 380 is left. April grants nothing although the 200 is
    // put in on the 1st, so the balance goes by the day a rebate arises.
    const struct {
        QDate from, to;
        double start, granted, used, end;
    } periods[] = {{QDate(2026, 3, 1), QDate(2026, 3, 31), 0, 500, 100, 400}, {QDate(2026, 4, 1), QDate(2026, 4, 30), 400, 0, 0, 400},
                   {QDate(2026, 3, 1), QDate(2026, 3, 10), 0, 500, 120, 380}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.to.toString(Qt::ISODate).toStdString());
        balance->DateTimePickerFrom->setDate(p.from);
        balance->DateTimePickerTo->setDate(p.to);
        ASSERT_TRUE(run(*balance));
        EXPECT_DOUBLE_EQ(valueOf(*balance, "StartMoney", path).toDouble(), p.start);
        EXPECT_DOUBLE_EQ(valueOf(*balance, "BrMoney", path).toDouble(), p.granted);
        EXPECT_DOUBLE_EQ(valueOf(*balance, "RtMoney", path).toDouble(), p.used);
        EXPECT_DOUBLE_EQ(valueOf(*balance, "EndMoney", path).toDouble(), p.end);
    }
    // Both days are needed, in order.
    balance->DateTimePickerFrom->setDate(QDate(2026, 5, 1));
    balance->DateTimePickerTo->setDate(QDate(2026, 4, 1));
    boxes.requests.clear();
    balance->actQueryExecute();
    // The wording differs from that of the other reports tested here, so the message can't be
    // shared with them.
    EXPECT_EQ(boxes.requests.value(0).text, QStringLiteral("汇总区间的起始日期不能大于结束日期。"));
}

TEST_P(SalesReportsTest, TheServiceOrderReportsProcedureReadsItsConditionAsTermsOnly)
{
    // Runs the procedure and turns its outcome into a text: empty if it accepted the call, the
    // exception's message if it refused. This lets accepted and refused cases stand in one table.
    const auto refusal = [this](const QString& where, const QString& view) {
        try {
            bills::callProcedure(dm->ReportConnection(), QStringLiteral("RBB001_07;1"),
                                 {{QStringLiteral("@Where"), Variant(where)}, {QStringLiteral("@ViewName"), Variant(view)}});
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The name has the form the procedure accepts: a temporary table's #, the prefix Z_ and 32
    // hexadecimal digits, with small and capital letters both allowed.
    const QString temp = QStringLiteral("#Z_0123456789abcdef0123456789ABCDEF");
    // A temporary table of the report connection's session, as a report form makes it.
    for (const QString& text : {QStringLiteral("SELECT * INTO %1 FROM VBB001_07").arg(temp)}) {
        TADOQuery command;
        // Set before the text, so that the query doesn't look for parameters in the statement.
        command.ParamCheck = false;
        // This must be the connection the procedure is called on. A table whose name begins with #
        // belongs to the session that made it, and another session would not find it.
        command.SetConnection(&dm->ReportConnection());
        command.SetSQL(text);
        command.ExecSQL();
    }
    // A condition is an operator, a field and, if it needs one, a value, divided by tabs. Field
    // names are compared with the report's own columns, so "ServiceChargeNo IS NULL OR 1" is no
    // field. A view that exists, VBB001_07, is refused too, as it isn't a temporary table, and
    // month 13 fails as a day.
    const struct {
        const char* where;
        const char* view;
        const char* refused; // a part of the refusal; empty: accepted
    } cases[] = {
        {"in\tComNo\t01", "", ""},
        {"filled\tServiceChargeNo", "", ""},
        {"filled\tServiceChargeNo IS NULL OR 1", "", "不在报表的数据中"},
        {"in\tComNo\t01", "VBB001_07", "报表的临时表名不对"},
        {"1=1", "", "无法识别的查询条件"},
        {"=\tComNo = ComNo OR 1\t1", "", "不在报表的数据中"},
        {"in\t(SELECT 1)\t1", "", "不在报表的数据中"},
        {">=day\tOperationDt\t2026-13-01", "", "日期不对"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // An empty view in the table stands for the temporary table made above; the one case that
        // names a view is about that name.
        const QString got = refusal(QString::fromUtf8(c.where), *c.view ? QString::fromLatin1(c.view) : temp);
        if (*c.refused) EXPECT_TRUE(got.contains(QString::fromUtf8(c.refused))) << got.toStdString();
        else EXPECT_TRUE(got.isEmpty()) << got.toStdString();
    }
}

// January 2027 in depot 1 of company 01: product 7 planned at 120 untaxed from the 1st to the 31st (cost 100, 10 held);
// product 8 at 300 from the 10th (cost 250, 4 held), followed by 320 from the 20th (nothing held). The movements:
// 10 of product 7 bought for 1050 on the 5th, 5 sold on the 8th, 1 returned on the 9th; one bought on 5 February
// (after the price's end), one sold from depot 2 (not the bill's); of product 8, 2 sold on the 15th, 1 on the 22nd.
TEST_P(SalesReportsTest, ThePriceAdjustmentReportCarriesThePlannedPricesResultOnTheStockAndItsMovements)
{
    for (const auto& [no, product, from, to, untaxed, cost, stock] :
         {std::tuple{"TJ1", "7", "2027-01-01", "2027-01-31", "120", "100", "10"}, {"TJ2", "8", "2027-01-10", "", "300", "250", "4"},
          {"TJ3", "8", "2027-01-20", "", "320", "0", "0"}}) {
        // The start day fills both RecDt and ChangePriceDt, as %2 stands there twice. The closing
        // day is put in with its quotes or as NULL, so an open price has no end instead of an
        // empty text.
        direct(QStringLiteral("INSERT INTO TBB018 (BlNo, RecDt, RecManNo, ChangePriceDt, AdjCloseDt, BlKindNo, BlProcStateNo, BlActStateNo, "
                              "OperationTypeNo, PALDeptNo, PALEmpNo, DepotNo, ComNo, Memo) VALUES ('%1', '%2 00:00:00.000', '0003', "
                              "'%2 00:00:00.000', %3, 'TBB018', 'REA', 'Active', 'TBB018_1', '030101', '0003', '1', '01', '年初调价')")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(from),
                        *to ? QStringLiteral("'%1 00:00:00.000'").arg(QString::fromLatin1(to)) : QStringLiteral("NULL")));
        // The taxed price is worked out in the statement from the untaxed one: 120 * 1.13 = 135.6.
        // Each bill has a single line.
        direct(QStringLiteral("INSERT INTO TBB019 (BlNo, RowNo, RowMark, PrdWithinNo, TxPlanPrice, UnTxPlanPrice, BlKindNo, CostPrice, StockNum) "
                              "VALUES ('%1', 1, 1, '%2', %3 * 1.13, %3, 'TBB018', %4, %5)")
                   .arg(QString::fromLatin1(no), QString::fromLatin1(product), QString::fromLatin1(untaxed), QString::fromLatin1(cost),
                        QString::fromLatin1(stock)));
    }
    // PJ2 and PX3 are there to be left out, the first for its day and the second for its depot.
    // The rest belong to a price by product and day: PX4 of the 15th to TJ2, and PX5 of the 22nd
    // to TJ3, which has replaced it by then.
    const struct {
        const char *master, *lines, *kind, *no, *day, *depot, *product;
        int num;
        const char* cost;
    } moves[] = {{"TBC001", "TBC002", "TBC001", "PJ1", "2027-01-05", "1", "7", 10, "1050"},
                 {"TBC003", "TBC004", "TBC003", "PX1", "2027-01-08", "1", "7", 5, "500"},
                 {"TBC003", "TBC004", "TBC003_2", "PX2", "2027-01-09", "1", "7", 1, "100"},
                 {"TBC001", "TBC002", "TBC001", "PJ2", "2027-02-05", "1", "7", 3, "300"},
                 {"TBC003", "TBC004", "TBC003", "PX3", "2027-01-12", "2", "7", 1, "100"},
                 {"TBC003", "TBC004", "TBC003", "PX4", "2027-01-15", "1", "8", 2, "500"},
                 {"TBC003", "TBC004", "TBC003", "PX5", "2027-01-22", "1", "8", 1, "250"}};
    for (const auto& m : moves) {
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo, BlActStateNo) VALUES ('%2', '%3', "
                              "'%4 00:00:00.000', '01', '%5', 'REA', 'Active')")
                   .arg(QString::fromLatin1(m.master), QString::fromLatin1(m.kind), QString::fromLatin1(m.no), QString::fromLatin1(m.day),
                        QString::fromLatin1(m.depot)));
        // The amount goes into a different column by kind: purchases keep it in UnTxSum, sales and
        // returns in SaleCost. Of the tables used here, TBC001 is the purchase side.
        direct(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, %2) VALUES ('%3', '%4', 1, 1, '%5', %6, %7)")
                   .arg(QString::fromLatin1(m.lines), QString::fromLatin1(std::string_view(m.master) == "TBC001" ? "UnTxSum" : "SaleCost"),
                        QString::fromLatin1(m.kind), QString::fromLatin1(m.no), QString::fromLatin1(m.product))
                   .arg(m.num)
                   .arg(QString::fromLatin1(m.cost)));
    }
    // Opened through the probe, so that the same form can be asked for its drill-down rule at the
    // end.
    auto form = report<PriceAdjustmentProbe>(PriceAdjustmentReportObject);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品调价损益表"));
    form->DateTimePickerFrom->setDate(QDate(2027, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2027, 2, 28));
    TSelectItem* product = nullptr;
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"商品") product = &form->GroupItems.Item(i);
    ASSERT_TRUE(product);
    // The product must be a level, because the figures below are read from one group for each
    // product. The path to them has one step, so nothing else may be grouped above it.
    product->SetSelected(true);
    ASSERT_TRUE(run(*form));
    const QString seven = scalar(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '7'")).toString();
    const QString eight = scalar(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '8'")).toString();
    // Product 7: its bill row and three movements (the one after the price's end and the other depot's left out).
    // Bought 10: 1200 at the planned price less 1050; held 20 carrying 350, 5 sold take 87.5, 1 back brings 17.5.
    const struct {
        const char* field;
        double seven, eight;
    } expected[] = {{"QCCHNum", 10, 4},      {"JHNum", 10, 0},       {"XHNum", 4, 3},          {"QMCHNum", 16, 1},
                    {"TJCSSumYi", 200, 200}, {"JHCSSumYi", 150, 0},  {"XSZCSumYi", 70, 420},   {"SumYiJC", 280, -220},
                    {"QTZRSumYi", 0, 0},     {"QTZCSumYi", 0, 0}};
    // Product 8: 200 on the 4 held, 2 of them sold take 100; the 22nd's sale is under the next price with nothing
    // held, so it takes that bill's difference (320).
    for (const auto& e : expected) {
        SCOPED_TRACE(e.field);
        EXPECT_DOUBLE_EQ(valueOf(*form, e.field, {seven}).toDouble(), e.seven);
        EXPECT_DOUBLE_EQ(valueOf(*form, e.field, {eight}).toDouble(), e.eight);
    }
    // A bill row and its movements for each price: TJ1 with three movements, TJ2 with PX4, TJ3
    // with PX5.
    EXPECT_EQ(detailRows(*form), 4 + 2 + 2);
    // The bill's own rows are tagged 0, the movements 1; a bill row gets the bill's number, a movement its own.
    QStringList billRows;
    TDataSet& rows = form->ResultDataset;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("Tag")).AsInteger() == 0) billRows << rows.FieldByName(QStringLiteral("BlNo")).AsString();
    // The order of the rows is not what is checked here, so the numbers are sorted before the
    // comparison.
    billRows.sort();
    EXPECT_EQ(billRows, (QStringList{QStringLiteral("TJ1"), QStringLiteral("TJ2"), QStringLiteral("TJ3")}));
    // In the list the bills' own rows stand out from their movements (ungrouped, every row is shown).
    product->SetSelected(false);
    ASSERT_TRUE(run(*form));
    int billRowsPainted = 0, movementRowsPainted = 0;
    TDataSet& shown = form->GridConnect;
    // Reads the values by row number without moving the grid's cursor.
    for (int row = 0; row < shown.RecordCount(); ++row) {
        // Rows whose flag isn't 100 are passed over; the detail rows are the ones whose colour
        // matters. A missing flag reads as 0 and is passed over as well.
        if (shown.ValueAt(row, shown.FieldByName(QStringLiteral("RcdFlg")).Index()).toIntOr(0) != 100) continue;
        TCellParams cell;
        cell.row = row;
        // Asks for the cell's look directly, as the grid does when it paints, so the test needs no
        // picture of the window.
        form->ReportList->OnGetCellParams(cell);
        // A missing tag reads as -1 and not as 0, so such a row can't be taken for a bill's own.
        const bool own = shown.ValueAt(row, shown.FieldByName(QStringLiteral("Tag")).Index()).toIntOr(-1) == 0;
        (own ? billRowsPainted : movementRowsPainted) += cell.background == QColor(162, 196, 221);
    }
    EXPECT_EQ(billRowsPainted, 3);
    EXPECT_EQ(movementRowsPainted, 0);
    // Ticked again, as the level was only taken off for the check of the colours.
    product->SetSelected(true);

    // The conditions narrow the bills and, through them, the movements.
    const struct {
        const char* name;
        std::function<void()> choose;
        int rows;
    } cases[] = {
        {"a bill number typed with blanks around it", [&] { form->TJNo->setText(QStringLiteral("  TJ2 ")); }, 2},
        {"a product", [&] { form->qPrd->SetValue(QStringLiteral("7")); }, 4},
        {"another depot", [&] { form->qDepot->SetValue(QStringLiteral("2")); }, 0},
        {"days before the bills", [&] { form->DateTimePickerTo->setDate(QDate(2026, 12, 31)); form->DateTimePickerFrom->setDate(QDate(2026, 12, 1)); }, 0},
        // The movements stop at the report's last day: product 8's second price ends the run on the 16th.
        {"to the 16th", [&] { form->DateTimePickerTo->setDate(QDate(2027, 1, 16)); }, 4 + 2},
    };
    // The row counts follow from the first run. TJ2 has itself and PX4, which makes 2, and product
    // 7 has its 4 rows. Up to 16 January TJ1 and TJ2 give 4 + 2, while TJ3, starting on the 20th,
    // stays out with its sale. Since the form is reused, the conditions are reset before each
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->TJNo->clear();
        form->qPrd->SetValue(QString());
        form->qDepot->SetValue(QString());
        form->DateTimePickerFrom->setDate(QDate(2027, 1, 1));
        form->DateTimePickerTo->setDate(QDate(2027, 2, 28));
        c.choose();
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(detailRows(*form), c.rows);
    }

    // A product's code is carried to a group of one product only.
    TDownVariant code(QStringLiteral("PrdCode"), QString(), false);
    code.EffectField = QStringLiteral("PrdCode");
    // include starts as true, so a false result can only come from CanLinkColumn itself. The
    // lambda reads the form's levels as they are at the moment of the call.
    const auto linked = [&] {
        bool include = true;
        form->CanLinkColumn(code, include);
        return include;
    };
    // Takes every level off first, so the three questions go from no group to company and depot
    // and then to the product.
    for (int i = 0; i < form->GroupItems.Count(); ++i) form->GroupItems.Item(i).SetSelected(false);
    EXPECT_FALSE(linked()) << "no groups";
    // A group of a company and depot may hold several products, so there is no single code to hand
    // on.
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).Caption == u"公司" || form->GroupItems.Item(i).Caption == u"仓库") form->GroupItems.Item(i).SetSelected(true);
    EXPECT_FALSE(linked()) << "company and depot";
    product->SetSelected(true);
    EXPECT_TRUE(linked()) << "down to the product";

    // A to-day before the from-day is told of and asks nothing.
    form->DateTimePickerFrom->setDate(QDate(2027, 2, 1));
    form->DateTimePickerTo->setDate(QDate(2027, 1, 1));
    // The start is now 1 February and the end 1 January of 2027; older messages are dropped so the
    // last one is this refusal.
    boxes.requests.clear();
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    EXPECT_FALSE(form->ReportRunning());
}

// The procedure reads the level texts' level lines only, and its conditions as terms.
TEST_P(SalesReportsTest, ThePriceAdjustmentProcedureCutsTheLevelsItIsAskedForAndRunsNothingItIsSent)
{
    // Kept outside the lambda, because the rows of the accepted call are read from it after the
    // lambda has returned.
    TADOStoredProc proc;
    const auto call = [&](const QString& deptLevels, const QString& where) {
        try {
            // Prepared anew for each call, so no value set for one case is left over for the next.
            // The values then go in by position from 1 to 6, so a changed parameter order in the
            // procedure would break this lambda.
            proc.Prepare(dm->ReportConnection(), QStringLiteral("RBB018;1"));
            proc.Parameters().Items(1).SetValue(Variant(DateTime::fromDate(2026, 1, 1)));
            proc.Parameters().Items(2).SetValue(deptLevels);
            proc.Parameters().Items(3).SetValue(QString());
            proc.Parameters().Items(4).SetValue(QString());
            proc.Parameters().Items(5).SetValue(where);
            proc.Parameters().Items(6).SetValue(QString());
            proc.Open();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The demo's two bills of 2026 (three product rows, besides their movements), their department cut to its first level.
    ASSERT_EQ(call(QStringLiteral("select b.DeptNo as DeptNo_2,b.DeptNm as DeptNm_2\r\n,dbo.GetSubPathEx(Dept.DeptNoPath, 1) as DeptNo0\r\n"
                                  ",dbo.GetSubPathEx(Dept.DeptNamePath, 1) as DeptNm0\r\nfrom TAF066 as b\r\n"),
                   QStringLiteral(">=day\tOperationDt\t2026-01-01")),
              QString());
    // Adds the comparison's result, 1 for a bill's own row and 0 for a movement. The movements are
    // in the result as well, so the plain row count would be too high.
    int billRows = 0;
    for (proc.First(); !proc.Eof(); proc.Next()) billRows += proc.FieldByName(QStringLiteral("Tag")).AsInteger() == 0;
    EXPECT_EQ(billRows, 3);
    // The level column exists in the result only because the text passed in asked for it; stop
    // here if it is missing.
    ASSERT_TRUE(proc.FindField(QStringLiteral("DeptNm0")));
    proc.First();
    // A path begins with a slash, so empty parts are skipped before the first one is taken:
    // /K1/K11/ would give K1. That must equal what the procedure cuts for level 1, for the name
    // here and for the number below.
    const QString path = scalar(QStringLiteral("SELECT NamePath FROM TAF066 WHERE DeptNo = '030101'")).toString();
    EXPECT_EQ(proc.FieldByName(QStringLiteral("DeptNm0")).AsString(), path.split(u'/', Qt::SkipEmptyParts).value(0));
    EXPECT_EQ(proc.FieldByName(QStringLiteral("DeptNo0")).AsString(),
              scalar(QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = '030101'")).toString().split(u'/', Qt::SkipEmptyParts).value(0));
    // A text that isn't a level line is passed over and not run, so the first case is accepted. A
    // level line must take a known path column and give it a level's name: Dept.Memo fails on the
    // first point and ComNm on the second.
    const struct {
        const char* levels;
        const char* where;
        const char* refused; // empty: accepted
    } cases[] = {
        {"; DELETE FROM TBB018\r\n", ">=day\tOperationDt\t2026-01-01", ""},
        {",dbo.GetSubPathEx(Dept.Memo, 1) as DeptNo0", "", "分级列不对"},
        {",dbo.GetSubPathEx(Dept.DeptNoPath, 1) as ComNm", "", "分级列不对"},
        {"", "in\t(SELECT 1)\t1", "不在报表的数据中"},
        {"", "1=1", "无法识别的查询条件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        const QString got = call(QString::fromUtf8(c.levels), QString::fromUtf8(c.where));
        if (*c.refused) EXPECT_TRUE(got.contains(QString::fromUtf8(c.refused))) << got.toStdString();
        else EXPECT_TRUE(got.isEmpty()) << got.toStdString();
    }
    // The demo's two bills are still there, so the DELETE in the first case was not carried out.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM TBB018")), 2);
}

// A report's temporary rows and the procedure that reads them meet on one
// database connection, and are gone once read: the client lets its idle
// connections go after seconds and the server then ends the process's sessions;
// the report made again afterwards reads its rows as before.
TEST_P(SalesReportsTest, AReportMadeAgainAfterItsSessionsEndedReadsItsRows)
{
    auto form = report<TTBB003_01ReportForm>(InvoiceStatisticsReportObject);
    // Without a company the report covers them all, to match the counts taken from the whole view.
    form->qCom->SetValue(QString());
    const int invoices = count(QStringLiteral("SELECT COUNT(*) FROM VBB003_02"));
    const double issued = number(QStringLiteral("SELECT SUM(MakeOutSum) FROM VBB003_02"));
    // The first pass makes the report with fresh sessions; the second makes it again after they
    // have ended, on the same form.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        boxes.requests.clear();
        ASSERT_TRUE(run(*form));
        // A failed read would show as a message, so the first one's text is printed if there is
        // any.
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
        EXPECT_EQ(detailRows(*form), invoices);
        EXPECT_DOUBLE_EQ(valueOf(*form, "MakeOutSum").toDouble(), issued);
        // Drops the connections at once, so the test needn't wait for them to become idle.
        DisconnectDataClients();
        // Waits until the server has ended its sessions too. If the next pass began earlier, it
        // might still find the old session and prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server().sessionCount() == 0; }, 5000));
    }
}

// The order line report made through the data server and what a user does
// with it next: the trend of its total row with the chart, the order behind a
// line opened from its number, and the report printed through the template
// made from its grid, every column title on the page and none of the
// window's buttons among its conditions.
TEST_P(SalesReportsTest, AMadeReportTrendsChartsOpensTheBillBehindALineAndPrintsItsColumns)
{
    auto form = report<TTBB001ReportFormEx>(OrderLineReportObject);
    ASSERT_TRUE(run(*form));
    TReportRecordNode* node = form->Pages->GetActiveNode();
    // Opens the tree to its details, so that GridConnect holds both the total row and the order
    // lines needed below.
    node->PressLevel(node->LevelCount());
    TDataSet& grid = form->GridConnect;
    // Moves the grid to the first row with the given flag and leaves it there. The actions that
    // follow work on the current record, so nothing may move the cursor in between.
    const auto goTo = [&grid](int flag) {
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName(QStringLiteral("RcdFlg")).AsInteger() == flag) return true;
        return false;
    };

    // The total row's trend: each product of each company once, their sum the report's total.
    ASSERT_TRUE(goTo(1));
    int shown = 0;
    bool charted = false;
    // Takes the place of the window's modal run, which would otherwise wait for a user. It shows
    // the trend, opens the chart, notes whether it is visible and closes both again. The final
    // expression counts the call and returns 0.
    form->RunTrendWindow = [&](TForm& window) {
        auto& trend = static_cast<TvqTrendDialog&>(window);
        trend.show();
        trend.ChartClick();
        charted = trend.ChartWindow() && trend.ChartWindow()->isVisible();
        if (trend.ChartWindow()) trend.ChartWindow()->close();
        trend.hide();
        return ++shown, 0;
    };
    boxes.requests.clear();
    form->actCheckDirectionExecute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(charted) << "the trend's chart opens";
    ASSERT_TRUE(form->ReportTrendDialog);
    ASSERT_FALSE(form->ShownStatColumns.isEmpty());
    // The trend shows the first of the chosen sum columns, so its name is kept for reading the
    // same total from the report.
    const QString charted0 = form->ShownStatColumns[0];
    double inTrend = 0;
    const auto& matrix = form->ReportTrendDialog->Matrix;
    // Starts at 1 in both directions, so that the first row and column are not added. Empty cells
    // are skipped, as a product need not have a figure in each of them.
    for (size_t r = 1; r < matrix.size(); ++r)
        for (size_t c = 1; c < matrix[r].size(); ++c)
            if (!matrix[r][c].isNull()) inTrend += matrix[r][c].toDouble();
    EXPECT_NEAR(inTrend, valueOf(*form, charted0.toLatin1().constData()).toDouble(), 0.005) << charted0.toStdString();

    // A line's order number opens that order in its own form, through the registry.
    ASSERT_TRUE(goTo(TRecordNode::DetailLevel));
    const QString orderNo = grid.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_FALSE(orderNo.isEmpty());
    QString opened;
    // The click below doesn't return until the order's window is closed. The timer fires inside
    // that window's own event loop, reads the order and closes it, so it has to be started before
    // the click.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The order shows in its form's bill window, run modally: read, then closed as the user closes it.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<TForm*>(w);
            // Passes over the report itself and other windows that aren't running modally.
            if (!shown || !shown->isModalRunning()) continue;
            // Goes up through the parents, since the modal window may sit inside the bill's form
            // and not be the form itself.
            for (QWidget* up = w; up; up = up->parentWidget())
                if (auto* bill = qobject_cast<TvqBaseInputForm*>(up)) {
                    opened = bill->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
                    break;
                }
            // Done for any modal window, even if no bill form was found above it. Otherwise a
            // wrong window would keep the click from ever returning, while this way the number
            // check fails.
            shown->setModalResult(mrCancel);
        }
    });
    watch.start();
    boxes.requests.clear();
    // RecNo counts from 1 and the grid's rows from 0, so the third record is row 2.
    form->ReportListCellClick(grid.RecNo() - 1, QStringLiteral("BlNo"));
    watch.stop();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(opened, orderNo);

    // Printed: the template the print design starts from is the grid's and the query page's.
    node->PressLevel(1);
    // Replaces the designer's modal run: the template it starts with is saved under a name,
    // unchanged, for the print below to pick.
    TvqPrintDesignForm::SetRunner([](TvqPrintDesignForm& designer) {
        designer.Template()->SaveToTable(QStringLiteral("订单明细"));
        return 0;
    });
    form->PrintDesign();
    // The runner is shared by all print designers and not tied to this form, so it is taken off
    // again before other code opens one. The print dialog's runner and the PDF target are reset in
    // the same way.
    TvqPrintDesignForm::SetRunner({});
    // The folder and the PDF in it are deleted with this object, so it has to live until the text
    // has been read.
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("report.pdf"));
    SetPrintToPdf(pdf);
    // Answers the print dialog: chooses the template saved above by its name and accepts.
    TvqPrintDialog::SetRunner([](TvqPrintDialog& dialog) {
        dialog.TemplateBox()->setCurrentText(QStringLiteral("订单明细"));
        return int(QDialog::Accepted);
    });
    form->PrintReport();
    TvqPrintDialog::SetRunner({});
    SetPrintToPdf(QString());
    // Makes the page's text comparable: compatibility forms of characters become the plain ones
    // and all white space goes, so a title broken over two lines still matches.
    const auto plain = [](const QString& t) { return QString(t).normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s"))); };
    // Pages are divided by form feeds; only the first one is checked, where each title has to
    // appear.
    const QString page1 = plain(pdfText(pdf).section(u'\f', 0, 0));
    ASSERT_FALSE(page1.isEmpty());
    const TDBGridColumns& columns = form->ReportList->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (const TColumn& column = columns[i]; column.Visible()) {
            // A title may hold several levels divided by "|", and the last part is the column's
            // own. Hidden columns are not expected on the page.
            EXPECT_TRUE(page1.contains(plain(column.Title().section(u'|', -1)))) << column.Title().toStdString() << "\n" << page1.toStdString();
        }
    EXPECT_TRUE(page1.contains(plain(form->Caption())));
    EXPECT_TRUE(page1.contains(plain(QStringLiteral("含税金额")))) << page1.toStdString();
    // These are button captions of the window, which must not be printed as if they were
    // conditions.
    for (const char* button : {"隐藏条件", "显示条件", "选择报表"})
        EXPECT_FALSE(page1.contains(QString::fromUtf8(button))) << button;
}

// Each heir's condition rows stand at least a line of the font high, the
// query page as high as its rows ask.
TEST_P(SalesReportsTest, TheConditionRowsOfEveryReportAreAtLeastALineOfTheFontHigh)
{
    std::vector<std::unique_ptr<TvqReportFormExtend>> forms;
    forms.push_back(report<TTBB003_01ReportForm>(InvoiceStatisticsReportObject));
    forms.push_back(report<TTBB001ReportFormEx>(OrderLineReportObject));
    forms.push_back(report<TTBB001_7ReportForm>(ServiceOrderReportObject));
    forms.push_back(report<TTBB003ReportForm>(InvoiceBalanceReportObject));
    for (const auto& form : forms) {
        SCOPED_TRACE(form->objectName().toStdString());
        // Lets pending layout work finish, as the heights are not final before it.
        QCoreApplication::processEvents();
        const int line = form->TabSheet1->fontMetrics().height();
        // Takes the direct children of the query page alone, as these are the rows; what lies
        // inside a row may be lower than a line.
        for (QWidget* w : form->TabSheet1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            // The small buttons beside a row are no rows.
            if (w->isVisible() && !qobject_cast<QToolButton*>(w))
                EXPECT_GE(w->height(), line) << w->objectName().toStdString() << " " << w->metaObject()->className();
        // The page must be at least as high as its layout asks, or its last rows would be cut off.
        EXPECT_GE(form->TabSheet1->height(), form->TabSheet1->layout()->sizeHint().height());
    }
}

// With one database connection in the account set's pool, twenty made reports
// leave it free for the save of a bill: no report keeps it while it is read.
class SalesReportsOnOneConnectionTest : public SalesReportsTest {
protected:
    // Leaves a single connection and lets a request wait 3 seconds for it. If a report still held
    // the connection, the next request would fail after that time instead of hanging the test.
    void adjustServerConfig(dataserver::DataServerConfig& c) const override
    {
        c.limits.poolSize = 1;
        c.limits.poolWaitMs = 3000;
    }
};

TEST_P(SalesReportsOnOneConnectionTest, TwentyMadeReportsLeaveTheConnectionToABillsSave)
{
    // Holds all the reports until the end of the test, so they are still open while the bill is
    // saved.
    std::vector<std::unique_ptr<TvqReportFormExtend>> reports;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<TvqReportFormExtend> form;
        // Takes three kinds of report in turn, so the result doesn't rest on how one of them reads
        // its rows: seven invoice statistics, seven order line reports and six service order
        // reports.
        if (i % 3 == 0)
            form = report<TTBB003_01ReportForm>(InvoiceStatisticsReportObject);
        else if (i % 3 == 1)
            form = report<TTBB001ReportFormEx>(OrderLineReportObject);
        else
            form = report<TTBB001_7ReportForm>(ServiceOrderReportObject);
        boxes.requests.clear();
        ASSERT_TRUE(run(*form));
        // Stops at the first report that shows a message, since this is where a connection kept by
        // an earlier one would be noticed.
        ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
        reports.push_back(std::move(form));
    }
    auto orders = make<TTBB001FormEx>();
    // Asks for the orders without a real condition; the first one listed is the one edited.
    orders->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    ASSERT_GT(orders->datasetResult.RecordCount(), 0);
    const QString billNo = orders->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
    ASSERT_TRUE(orders->Action(QStringLiteral("actEdit"))->Execute());
    type(*orders, "Memo", Variant(QStringLiteral("报表打开时保存")));
    EXPECT_EQ(post(*orders), QString());
    // Read back from the table, so the text is known to have been stored and not just kept in the
    // form.
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBB001 WHERE BlNo = '%1'").arg(billNo)), QStringLiteral("报表打开时保存"));
}

ORVIA_BOTH_BACKENDS(SalesReportsTest);
// The derived fixture needs an instantiation of its own. It runs the tests written for it, and
// those of its base class are not repeated on the single connection.
ORVIA_BOTH_BACKENDS(SalesReportsOnOneConnectionTest);

} // namespace
