/*
 * Describes the stock costing tools, the cost adjustment bill and the stock reports as one
 * constant block of data: objects, operations, menu places and starting rows. The object numbers
 * below hold it together, since the operation and menu lists refer to an object by the number its
 * object row declares. The catalogue entries repeat those numbers as text, so a renumbering has to
 * change both the constant and the string. Nothing here touches a database: the accessor builds
 * the block on its first call and hands the same instance to later callers. Rows that others refer
 * to stand first, the operation type before the demo bills and each bill's header before its line.
 */
#include "database/schema/declarations/InventoryReportsDeclaration.h"

#include <iterator>

namespace orvia::schema::declarations {

namespace {

// The monthly costing run and the cost settings of the companies.
constexpr int CostingObject = 2960;
// Its number follows the tools but its place comes before them: the entry stands at 60 in the
// stock catalogue, the costing run at 61. It takes the handles 201, 203 and 204 and not the tools'
// "2960". Its demo rows in TBC047 are keyed by ComNo, so each company has a single row there.
constexpr int CostSettingsObject = 2964;
// The rebuilds of derived stock data (the costing and the first two open by the main window's special codes).
constexpr int BookRefreshObject = 2961;
// Shares the handle "2960" with the costing, the book refresh and the stock adjustment. That
// handle is a text of its own which merely equals the costing's object number, so changing
// CostingObject does not change it.
constexpr int PlaceRefreshObject = 2962;
// Has an object row and the "2960" operation but stands in neither menu list, so this declaration
// gives it no place in the menu. A menu place would need both a system position and a catalogue
// entry "2963".
constexpr int StockAdjustObject = 2963;
// The stock cost adjustment bill.
constexpr int CostAdjustmentObject = 2965;
// The report of the stock cost adjustments' lines.
constexpr int CostAdjustmentReportObject = 2966;
// The stock statistics reports.
constexpr int StockInReportObject = 2967;
// The reports from 2967 to the last constant follow one pattern: the nth takes position 65 + n in
// the system and 10 × n in the reports catalogue. This is the second, so it has 67 and 20; the
// last, the 27th, has 92 and 270.
constexpr int StockOutReportObject = 2968;
// Not the report of the cost adjustment bill: this one is TBC011Report, while 2966 is
// TBC041Report. The two also differ in operations, as 2966 has no "301".
constexpr int AdjustmentReportObject = 2969;
constexpr int TransferReportObject = 2970;
constexpr int RequisitionReportObject = 2971;
// A variant of the requisition report by its code, TBC028_02Report beside TBC028Report, but an
// object in its own right. Operations given to 2971 therefore do not reach it and are listed
// again.
constexpr int MaterialRequisitionReportObject = 2972;
// Its title, 商品进货统计表, differs from that of 2956, 进货统计表, only by the leading 商品. Check the number
// or the code, TBC001Report against TBC001_3Report, before changing either.
constexpr int PurchaseLinesReportObject = 2973;
// Shares the stem TBC001 with the other purchase reports, so only the suffix _4 in its code tells
// it from them.
constexpr int PurchaseReturnsReportObject = 2974;
constexpr int SalesLinesReportObject = 2975;
// Pairs with 2975 as 2954 does with 2955, but the codes are not formed alike: here the suffix is
// _1, there it is Ex.
constexpr int AccountedSalesLinesReportObject = 2976;
// The purchase side of a pair with 2978. The codes show the side by their stem, TBC001_7Report
// here and TBC003_8Report for sales, and the suffixes do not match.
constexpr int PurchaseRebatesReportObject = 2977;
constexpr int SalesRebatesReportObject = 2978;
// After this number the constants jump to 2985, while the menu goes on without a gap: 78 then 79
// in the system, 130 then 140 in the catalogue. Positions follow the order of the lists and cannot
// be worked out from the object number.
constexpr int StockBalanceReportObject = 2979;
constexpr int StockDifferenceReportObject = 2985;
// Has the same title as 2995, 借出报表. Only the number and the code, TBC009_03Report here and
// TBC009Report there, keep the two apart.
constexpr int LendOutReportObject = 2986;
// Its code, TBC009_03ExReport, is the lend-out report's with Ex put in before Report, so a search
// for the stem TBC009_03 finds both.
constexpr int LendReturnReportObject = 2987;
// Stands in the menu twice, at 170 among the reports and at 66 directly under the stock catalogue.
// Both entries carry the text "2988" and have to change together, though the system list names the
// object once.
constexpr int DepotStockReportObject = 2988;
// Also entered twice, at 180 among the reports and at 67 under the stock catalogue, right after
// the depot stock report.
constexpr int StockAgeReportObject = 2989;
constexpr int BorrowInReportObject = 2990;
constexpr int LendOutMonthlyReportObject = 2995;
// This report and the next take their codes from the stock-in report's stem, TBC013, with _04 here
// and _03 for 2999. The suffixes run against the order of the numbers.
constexpr int InspectionReportObject = 2998;
constexpr int DepotBalanceReportObject = 2999;
// From here the numbers run downwards, 2958 to 2954, while the positions keep rising, 88 to 92 and
// 230 to 270. Sorting these lists by number would put the last five reports ahead of the first.
constexpr int EstimatedStockReportObject = 2958;
// Its title speaks of purchasing funds, yet its code, TBC003_07Report, has the stem of the sales
// reports, so it is not found among the TBC001 codes.
constexpr int CapitalOccupancyReportObject = 2957;
constexpr int PurchaseBillsReportObject = 2956;
constexpr int SalesBillsReportObject = 2955;
// The code is that of 2955 with Ex before Report. A further report needs a row in four lists: the
// objects, the operations 28, 29, 30 and 301, the system positions, and the catalogue entries with
// the number as text.
constexpr int AccountedSalesBillsReportObject = 2954;
// The system under which each object of the menu list is placed, with positions 60 to 92. These
// are counted apart from the catalogue positions, so the costing has 60 here and 61 in its
// catalogue.
constexpr const char* GoodsSystem = "1";
// Holds the costing tools, the bill and its report directly at 60 to 65, two reports at 66 and 67,
// and the reports catalogue at 90. This declaration refers to it but does not create it.
constexpr const char* StockCatalogue = "2440";
// Takes a single entry from here, the function ActSetStoreHint at 20. That entry names a function
// and not an object number, so its text has to match the name in the functions list.
constexpr const char* ToolsCatalogue = "10";
// The one catalogue created here, as a child of the stock catalogue. Its number has to stay the
// same in the catalogue row and in the report entries, or the entries would point to a catalogue
// this declaration does not create.
constexpr const char* StockReportsCatalogue = "2449";

} // namespace

// The text keys have to agree across the lists as well. The kind "TBC041" ties the bill kind, its
// operation type and the demo bills together, and both demo bills use the operation type TBC041_1
// from the rows. A demo bill's number is the prefix, the date and a serial: CBTZ, 260110 and 0001
// give CBTZ2601100001 for 2026-01-10. A line finds its header by BlKindNo and BlNo, so a changed
// number has to be changed in both rows.
const ModuleDeclaration& inventoryReportsDeclaration()
{
    // A local static is built once, when control first gets here, and the language makes this hold
    // for simultaneous first calls too. The named members have to stay in the order the struct
    // declares them, or the code does not compile; a member left out, such as the catalogue texts,
    // keeps its default. The last text of each row names its key columns: a company's settings go
    // by ComNo, a bill's line by BlKindNo, BlNo and RowMark.
    static const ModuleDeclaration declaration{
        .module = "inventory-reports",
        .tables = {"StockCosting", "TBC043", "TBC032", "TBC041", "TBC042"},
        .billKinds = {{.kind = "TBC041", .name = "库存成本调整单", .objectNo = CostAdjustmentObject, .numberPrefix = "CBTZ", .mainTable = "TBC041"}},
        .objects = {{DeclaredObject::BaseData, "P1", "成本计算", CostingObject},
                    {DeclaredObject::BaseData, "TBC047", "成本计算设置", CostSettingsObject},
                    {DeclaredObject::BaseData, "P2", "账面实时结存数量刷新", BookRefreshObject},
                    {DeclaredObject::BaseData, "P3", "商品库位关联刷新", PlaceRefreshObject},
                    {DeclaredObject::BaseData, "TDialogadjustTime", "实时存货调整", StockAdjustObject},
                    {DeclaredObject::Report, "TBC041Report", "库存成本调整统计表", CostAdjustmentReportObject},
                    {DeclaredObject::Report, "TBC013Report", "商品入库统计表", StockInReportObject},
                    {DeclaredObject::Report, "TBC015Report", "商品出库统计表", StockOutReportObject},
                    {DeclaredObject::Report, "TBC011Report", "库存调整报表", AdjustmentReportObject},
                    {DeclaredObject::Report, "TBC007Report", "商品调拨统计表", TransferReportObject},
                    {DeclaredObject::Report, "TBC028Report", "商品领用统计表", RequisitionReportObject},
                    {DeclaredObject::Report, "TBC028_02Report", "辅助材料领用统计表", MaterialRequisitionReportObject},
                    {DeclaredObject::Report, "TBC001Report", "商品进货统计表", PurchaseLinesReportObject},
                    {DeclaredObject::Report, "TBC001_4Report", "进货退回报表", PurchaseReturnsReportObject},
                    {DeclaredObject::Report, "TBC003Report", "销售明细表", SalesLinesReportObject},
                    {DeclaredObject::Report, "TBC003_1Report", "核算商品销售统计表", AccountedSalesLinesReportObject},
                    {DeclaredObject::Report, "TBC001_7Report", "采购返款返还统计表", PurchaseRebatesReportObject},
                    {DeclaredObject::Report, "TBC003_8Report", "销售返款返还统计表", SalesRebatesReportObject},
                    {DeclaredObject::Report, "CHTJReport", "存货统计报表", StockBalanceReportObject},
                    {DeclaredObject::Report, "KCCYReport", "库存差异统计表", StockDifferenceReportObject},
                    {DeclaredObject::Report, "TBC009_03Report", "借出报表", LendOutReportObject},
                    {DeclaredObject::Report, "TBC009_03ExReport", "商品还入统计表", LendReturnReportObject},
                    {DeclaredObject::Report, "TBC017_02Report", "仓库存货统计表", DepotStockReportObject},
                    {DeclaredObject::Report, "TBC017_03Report", "库龄明细统计表", StockAgeReportObject},
                    {DeclaredObject::Report, "TBC005_03Report", "借入报表", BorrowInReportObject},
                    {DeclaredObject::Report, "TBC009Report", "借出报表", LendOutMonthlyReportObject},
                    {DeclaredObject::Report, "TBC013_04Report", "入库质检报表", InspectionReportObject},
                    {DeclaredObject::Report, "TBC013_03Report", "仓库商品结存表", DepotBalanceReportObject},
                    {DeclaredObject::Report, "TBC017_01Report", "预估存量统计表", EstimatedStockReportObject},
                    {DeclaredObject::Report, "TBC003_07Report", "采购资金占用表", CapitalOccupancyReportObject},
                    {DeclaredObject::Report, "TBC001_3Report", "进货统计表", PurchaseBillsReportObject},
                    {DeclaredObject::Report, "TBC003_05Report", "销售统计表", SalesBillsReportObject},
                    {DeclaredObject::Report, "TBC003_05ExReport", "核算销售统计表", AccountedSalesBillsReportObject}},
        .handles = {{"2960", "执行", "BitBtn1"}},
        .operations = {{CostingObject, "2960", 10}, {BookRefreshObject, "2960", 10}, {PlaceRefreshObject, "2960", 10},
                       {StockAdjustObject, "2960", 10}, {CostSettingsObject, "201", 10}, {CostSettingsObject, "203", 20},
                       {CostSettingsObject, "204", 30}, {CostAdjustmentObject, "201", 10}, {CostAdjustmentObject, "104", 20},
                       {CostAdjustmentObject, "204", 30}, {CostAdjustmentObject, "203", 40}, {CostAdjustmentObject, "207", 70, true},
                       {CostAdjustmentObject, "290", 50}, {CostAdjustmentObject, "291", 55},
                       {CostAdjustmentReportObject, "28", 10}, {CostAdjustmentReportObject, "29", 20}, {CostAdjustmentReportObject, "30", 30},
                       {StockInReportObject, "28", 10}, {StockInReportObject, "29", 20}, {StockInReportObject, "30", 30}, {StockInReportObject, "301", 40},
                       {StockOutReportObject, "28", 10}, {StockOutReportObject, "29", 20}, {StockOutReportObject, "30", 30}, {StockOutReportObject, "301", 40},
                       {AdjustmentReportObject, "28", 10}, {AdjustmentReportObject, "29", 20}, {AdjustmentReportObject, "30", 30}, {AdjustmentReportObject, "301", 40},
                       {TransferReportObject, "28", 10}, {TransferReportObject, "29", 20}, {TransferReportObject, "30", 30}, {TransferReportObject, "301", 40},
                       {RequisitionReportObject, "28", 10}, {RequisitionReportObject, "29", 20}, {RequisitionReportObject, "30", 30}, {RequisitionReportObject, "301", 40},
                       {MaterialRequisitionReportObject, "28", 10}, {MaterialRequisitionReportObject, "29", 20},
                       {MaterialRequisitionReportObject, "30", 30}, {MaterialRequisitionReportObject, "301", 40},
                       {PurchaseLinesReportObject, "28", 10}, {PurchaseLinesReportObject, "29", 20},
                       {PurchaseLinesReportObject, "30", 30}, {PurchaseLinesReportObject, "301", 40},
                       {PurchaseReturnsReportObject, "28", 10}, {PurchaseReturnsReportObject, "29", 20},
                       {PurchaseReturnsReportObject, "30", 30}, {PurchaseReturnsReportObject, "301", 40},
                       {SalesLinesReportObject, "28", 10}, {SalesLinesReportObject, "29", 20},
                       {SalesLinesReportObject, "30", 30}, {SalesLinesReportObject, "301", 40},
                       {AccountedSalesLinesReportObject, "28", 10}, {AccountedSalesLinesReportObject, "29", 20},
                       {AccountedSalesLinesReportObject, "30", 30}, {AccountedSalesLinesReportObject, "301", 40},
                       {PurchaseRebatesReportObject, "28", 10}, {PurchaseRebatesReportObject, "29", 20},
                       {PurchaseRebatesReportObject, "30", 30}, {PurchaseRebatesReportObject, "301", 40},
                       {SalesRebatesReportObject, "28", 10}, {SalesRebatesReportObject, "29", 20},
                       {SalesRebatesReportObject, "30", 30}, {SalesRebatesReportObject, "301", 40},
                       {StockBalanceReportObject, "28", 10}, {StockBalanceReportObject, "29", 20},
                       {StockBalanceReportObject, "30", 30}, {StockBalanceReportObject, "301", 40},
                       {StockDifferenceReportObject, "28", 10}, {StockDifferenceReportObject, "29", 20},
                       {StockDifferenceReportObject, "30", 30}, {StockDifferenceReportObject, "301", 40},
                       {LendOutReportObject, "28", 10}, {LendOutReportObject, "29", 20},
                       {LendOutReportObject, "30", 30}, {LendOutReportObject, "301", 40},
                       {LendReturnReportObject, "28", 10}, {LendReturnReportObject, "29", 20},
                       {LendReturnReportObject, "30", 30}, {LendReturnReportObject, "301", 40},
                       {DepotStockReportObject, "28", 10}, {DepotStockReportObject, "29", 20},
                       {DepotStockReportObject, "30", 30}, {DepotStockReportObject, "301", 40},
                       {StockAgeReportObject, "28", 10}, {StockAgeReportObject, "29", 20},
                       {StockAgeReportObject, "30", 30}, {StockAgeReportObject, "301", 40},
                       {BorrowInReportObject, "28", 10}, {BorrowInReportObject, "29", 20},
                        {BorrowInReportObject, "30", 30}, {BorrowInReportObject, "301", 40},
                        {LendOutMonthlyReportObject, "28", 10}, {LendOutMonthlyReportObject, "29", 20},
                        {LendOutMonthlyReportObject, "30", 30}, {LendOutMonthlyReportObject, "301", 40},
                        {InspectionReportObject, "28", 10}, {InspectionReportObject, "29", 20},
                        {InspectionReportObject, "30", 30}, {InspectionReportObject, "301", 40},
                        {DepotBalanceReportObject, "28", 10}, {DepotBalanceReportObject, "29", 20},
                        {DepotBalanceReportObject, "30", 30}, {DepotBalanceReportObject, "301", 40},
                        {EstimatedStockReportObject, "28", 10}, {EstimatedStockReportObject, "29", 20},
                        {EstimatedStockReportObject, "30", 30}, {EstimatedStockReportObject, "301", 40},
                        {CapitalOccupancyReportObject, "28", 10}, {CapitalOccupancyReportObject, "29", 20},
                        {CapitalOccupancyReportObject, "30", 30}, {CapitalOccupancyReportObject, "301", 40},
                        {PurchaseBillsReportObject, "28", 10}, {PurchaseBillsReportObject, "29", 20},
                        {PurchaseBillsReportObject, "30", 30}, {PurchaseBillsReportObject, "301", 40},
                        {SalesBillsReportObject, "28", 10}, {SalesBillsReportObject, "29", 20},
                        {SalesBillsReportObject, "30", 30}, {SalesBillsReportObject, "301", 40},
                        {AccountedSalesBillsReportObject, "28", 10}, {AccountedSalesBillsReportObject, "29", 20},
                        {AccountedSalesBillsReportObject, "30", 30}, {AccountedSalesBillsReportObject, "301", 40}},
        .phrases = {std::begin(CostAdjustedTwicePhrases), std::end(CostAdjustedTwicePhrases)},
        // Under "库存管理"; the stock-prompt setting is the main window's own function.
        .menu = {.objects = {{CostingObject, GoodsSystem, 60}, {BookRefreshObject, GoodsSystem, 61}, {PlaceRefreshObject, GoodsSystem, 62},
                             {CostSettingsObject, GoodsSystem, 63}, {CostAdjustmentObject, GoodsSystem, 64},
                             {CostAdjustmentReportObject, GoodsSystem, 65}, {StockInReportObject, GoodsSystem, 66},
                             {StockOutReportObject, GoodsSystem, 67}, {AdjustmentReportObject, GoodsSystem, 68},
                             {TransferReportObject, GoodsSystem, 69}, {RequisitionReportObject, GoodsSystem, 70},
                             {MaterialRequisitionReportObject, GoodsSystem, 71}, {PurchaseLinesReportObject, GoodsSystem, 72},
                             {PurchaseReturnsReportObject, GoodsSystem, 73},
                             {SalesLinesReportObject, GoodsSystem, 74},
                             {AccountedSalesLinesReportObject, GoodsSystem, 75},
                             {PurchaseRebatesReportObject, GoodsSystem, 76},
                             {SalesRebatesReportObject, GoodsSystem, 77},
                             {StockBalanceReportObject, GoodsSystem, 78},
                             {StockDifferenceReportObject, GoodsSystem, 79},
                             {LendOutReportObject, GoodsSystem, 80},
                             {LendReturnReportObject, GoodsSystem, 81},
                             {DepotStockReportObject, GoodsSystem, 82},
                             {StockAgeReportObject, GoodsSystem, 83},
                             {BorrowInReportObject, GoodsSystem, 84},
                             {LendOutMonthlyReportObject, GoodsSystem, 85},
                             {InspectionReportObject, GoodsSystem, 86},
                             {DepotBalanceReportObject, GoodsSystem, 87},
                             {EstimatedStockReportObject, GoodsSystem, 88},
                             {CapitalOccupancyReportObject, GoodsSystem, 89},
                             {PurchaseBillsReportObject, GoodsSystem, 90},
                             {SalesBillsReportObject, GoodsSystem, 91},
                             {AccountedSalesBillsReportObject, GoodsSystem, 92}},
                 .functions = {{"ActSetStoreHint", "设置存量提示", false, "STOREHINT"}},
                 .catalogues = {{StockReportsCatalogue, "库存报表", StockCatalogue, 90}},
                 .entries = {{StockCatalogue, "2964", 60}, {StockCatalogue, "2960", 61}, {StockCatalogue, "2961", 62}, {StockCatalogue, "2962", 63},
                             {StockCatalogue, "2965", 64}, {StockCatalogue, "2966", 65},
                             {ToolsCatalogue, "ActSetStoreHint", 20}, {StockReportsCatalogue, "2967", 10}, {StockReportsCatalogue, "2968", 20},
                             {StockReportsCatalogue, "2969", 30}, {StockReportsCatalogue, "2970", 40},
                             {StockReportsCatalogue, "2971", 50}, {StockReportsCatalogue, "2972", 60},
                             {StockReportsCatalogue, "2973", 70}, {StockReportsCatalogue, "2974", 80},
                             {StockReportsCatalogue, "2975", 90},
                             {StockReportsCatalogue, "2976", 100},
                             {StockReportsCatalogue, "2977", 110},
                             {StockReportsCatalogue, "2978", 120},
                             {StockReportsCatalogue, "2979", 130},
                             {StockReportsCatalogue, "2985", 140},
                             {StockReportsCatalogue, "2986", 150},
                             {StockReportsCatalogue, "2987", 160},
                             {StockReportsCatalogue, "2988", 170},
                             {StockReportsCatalogue, "2989", 180},
                             {StockReportsCatalogue, "2990", 190},
                             {StockReportsCatalogue, "2995", 200},
                             {StockReportsCatalogue, "2998", 210},
                             {StockReportsCatalogue, "2999", 220},
                             {StockReportsCatalogue, "2958", 230},
                             {StockReportsCatalogue, "2957", 240},
                             {StockReportsCatalogue, "2956", 250},
                             {StockReportsCatalogue, "2955", 260},
                             {StockReportsCatalogue, "2954", 270},
                             // The depot stock statistics also under the stock system's own catalogue.
                             {StockCatalogue, "2988", 66}, {StockCatalogue, "2989", 67}}},
        .rows = {{"TAF080", {{"OperationTypeNo", "TBC041_1"}, {"OperationTypeCode", "PTCBTZ"}, {"OperationTypeName", "普通成本调整"},
                             {"BlKindNo", "TBC041"}, {"StopUseState", 1}},
                  "OperationTypeNo"}},
        // The demo's companies cost their stock: the head office by the moving average per depot, the branch by the monthly weighted average.
        .demoRows = {{"TBC047", {{"ID", 1}, {"ComNo", "01"}, {"CostCalcMeans", "YDJQ"}, {"DepotCalcMark", 1}, {"AdjCostCalcMark", 0}}, "ComNo"},
                     {"TBC047", {{"ID", 2}, {"ComNo", "02"}, {"CostCalcMeans", "YJQ"}, {"DepotCalcMark", 0}, {"AdjCostCalcMark", 0}}, "ComNo"},
                     // A cost adjustment of each type: the branch's stock held of a product at a new price from the tenth of its
                     // first month, the head office's planned cost of a product of its main depot for its open month.
                     {"TBC041", {{"BlKindNo", "TBC041"}, {"BlNo", "CBTZ2601100001"}, {"OperationDt", "2026-01-10"}, {"RecDt", "2026-01-10"},
                                 {"RecManNo", "0034"}, {"ComNo", "02"}, {"DeptNo", "030102"}, {"EmpNo", "0006"}, {"OperationTypeNo", "TBC041_1"},
                                 {"AdjPlanCostMark", 0}, {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"}, {"Memo", "笔具调价"}},
                      "BlKindNo,BlNo"},
                     {"TBC042", {{"BlKindNo", "TBC041"}, {"BlNo", "CBTZ2601100001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "8"},
                                 {"MainMeasUnitNo", "2"}, {"AdjCostPrice", 11}},
                      "BlKindNo,BlNo,RowMark"},
                     {"TBC041", {{"BlKindNo", "TBC041"}, {"BlNo", "CBTZ2602010001"}, {"OperationDt", "2026-02-01"}, {"CloseDt", "2026-02-28 23:59:59"},
                                 {"RecDt", "2026-02-01"}, {"RecManNo", "0034"}, {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0001"},
                                 {"OperationTypeNo", "TBC041_1"}, {"DepotNo", "1"}, {"AdjPlanCostMark", 1}, {"BlProcStateNo", "STA"},
                                 {"BlActStateNo", "Active"}, {"Memo", "空调计划成本"}},
                      "BlKindNo,BlNo"},
                     {"TBC042", {{"BlKindNo", "TBC041"}, {"BlNo", "CBTZ2602010001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "4"},
                                 {"MainMeasUnitNo", "2"}, {"AdjCostPrice", 420}},
                      "BlKindNo,BlNo,RowMark"}},
    };
    // The reference stays valid until the static is destroyed at program exit, so callers may keep
    // it without copying. Being const and shared, it cannot be adjusted for a single caller.
    return declaration;
}

} // namespace orvia::schema::declarations
