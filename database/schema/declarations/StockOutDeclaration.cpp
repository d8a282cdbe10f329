/*
 * Describes two bills by which goods leave a depot, the stock-out and the requisition, in one
 * static record built on the first call. rows() gives the rule by which a requisition takes goods
 * out of stock, while demoRows() writes sample bills that refer to one another. The demo tells one
 * story: a requisition of 4, a confirmed stock-out of 3 of them with three serial numbers, and a
 * return of 1. Its quantities are held both in the running totals of the requisition's line and in
 * the bills that follow it, so a change to one has to be carried through to the others.
 */
#include "database/schema/declarations/StockOutDeclaration.h"

#include "platform/core/Currency.h"

#include <string_view>

namespace orvia::schema::declarations {

namespace {

// Appears again as the text "3212" in the menu entries, as the requisition's number does as
// "2920"; object and entry have to name the same number.
constexpr int StockOutObject = 3212;
constexpr int RequisitionObject = 2920;
constexpr const char* GoodsSystem = "1";
// The depots' catalogue of the main menu bar (the stock-ins brought it).
constexpr const char* StockCatalogue = "2440";

// Takes whole cents, so money(40000) is 400.00. The divisor is 100.0 because an integer division
// would drop the cents of an amount such as 1250.
Variant money(int cents) { return Variant(Currency::fromDouble(cents / 100.0)); }

std::vector<DeclaredRow> rows()
{
    // The prefix M. marks a column of MasterTable and L. one of LineTable. Direction -1 makes the
    // quantity an issue, and the leading "!" turns the condition round: the leg applies unless
    // ShiftToBlKindNo is one of the two kinds listed.
    return {
        // A requisition takes its goods out of its depot at the depot's cost; one made from lend-outs moves nothing.
        {"StockBillLeg",
         {{"BlKindNo", "TBC028"}, {"LegNo", 1}, {"MasterTable", "TBC028"}, {"LineTable", "TBC029"}, {"BillNoColumn", "BlNo"},
          {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"}, {"QuantityColumn", "L.Num"},
          {"CostColumn", "L.CostSum"}, {"Direction", -1}, {"ConditionColumn", "M.ShiftToBlKindNo"}, {"ConditionValue", "!TBC009,TBC009_3"}},
         "BlKindNo,LegNo"},
    };
}

// The demo's stock-outs and requisitions of the head depot (kept by 0002):
// a requisition by hand, issued in part by a confirmed stock-out with its
// serial numbers; one held for a shortage ("MAK") waiting for its refer, one
// referred; and a stock-out that waits for its keeper.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    out.push_back({"TAS115", {{"FunctionNo", "44"}, {"FunctionName", "序列号管理"}, {"StopUseState", 1}, {"StartType", 1}, {"UserIfStart", 1}}});
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC015_1"}, {"OperationTypeCode", "PTCK"}, {"OperationTypeName", "普通出库"},
                              {"BlKindNo", "TBC015"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC028_1"}, {"OperationTypeCode", "RCLY"}, {"OperationTypeName", "日常领用"},
                              {"BlKindNo", "TBC028"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // The cost is in cents and covers the whole line, not one piece: 4 pieces at 100.00 make
    // 40000. The 3 issued of LY2612150001 must match the stock-out CKD2612160001 and its three
    // serial numbers below. putIn goes into PutInMark: 1 on the bill held in "MAK", 2 on the one
    // already referred, 0 on the one made by hand.
    const struct {
        const char* no; const char* date; const char* state; int putIn; const char* product; double num; double issued; int cost;
    } requisitions[] = {{"LY2612150001", "2026-12-15", "STA", 0, "5", 4, 3, 40000},
                        {"LY2612220001", "2026-12-22", "MAK", 1, "6", 2, 0, 24000},
                        {"LY2612240001", "2026-12-24", "STA", 2, "6", 1, 0, 12000}};
    for (const auto& r : requisitions) {
        out.push_back({"TBC028",
                       {{"BlKindNo", "TBC028"}, {"BlNo", r.no}, {"OperationTypeNo", "TBC028_1"}, {"OperationDt", r.date}, {"RecDt", r.date},
                        {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"RecManNo", "0003"}, {"BlProcStateNo", r.state},
                        {"BlActStateNo", "Active"}, {"DepotNo", "1"}, {"ChargeMark", 1}, {"PutInMark", r.putIn}},
                       "BlKindNo,BlNo"});
        // The tax is worked out in whole cents, multiplying before dividing: 40000 * 13 / 100
        // gives 5200, where 13 / 100 on its own would be 0. AddupUntreadNum is 1 just for
        // LY2612150001, since the return TL2612260001 below brings one piece of it back.
        out.push_back({"TBC029",
                       {{"BlKindNo", "TBC028"}, {"BlNo", r.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", r.product}, {"MainMeasUnitNo", "2"},
                        {"Num", r.num}, {"Taxrate", 0.13}, {"CostSum", money(r.cost)}, {"Tax", money(r.cost * 13 / 100)},
                        {"AddupOutInNum", r.issued}, {"AddupUntreadNum", std::string_view(r.no) == "LY2612150001" ? 1.0 : 0.0}},
                       "BlKindNo,BlNo,RowMark"});
    }
    // A quantity of 0 is no real amount but marks a stock-out without a requisition behind it; its
    // line is then written with 1 piece of product 6.
    const struct {
        const char* no; const char* date; const char* state; double num;
    } stockOuts[] = {{"CKD2612160001", "2026-12-16", "END", 3}, {"CKD2612230001", "2026-12-23", "REA", 0}};
    for (const auto& s : stockOuts) {
        const bool confirmed = std::string_view(s.state) == "END";
        // Decides the source columns in both header and line, so the two either name LY2612150001
        // together or are null together. The product follows as well: 5 for the requisition's
        // goods, 6 otherwise.
        const bool fromRequisition = s.num > 0;
        out.push_back({"TBC015",
                       {{"BlKindNo", "TBC015"}, {"BlNo", s.no}, {"OperationDt", s.date}, {"BlDt", s.date}, {"ComNo", "01"}, {"DeptNo", "030101"},
                        {"EmpNo", "0003"}, {"SquareManTypeNo", "WLDW"}, {"DepotNo", "1"}, {"RecManNo", "0003"}, {"BlProcStateNo", s.state},
                        {"BlActStateNo", "Active"}, {"OperationTypeNo", "TBC015_1"},
                        {"ShiftToBlKindNo", fromRequisition ? Variant("TBC028") : Variant::null()},
                        {"ShiftToBN", fromRequisition ? Variant("LY2612150001") : Variant::null()},
                        {"AffirmManNo", confirmed ? Variant("0002") : Variant::null()},
                        {"AffirmTime", confirmed ? Variant(s.date) : Variant::null()}},
                       "BlKindNo,BlNo"});
        out.push_back({"TBC016",
                       {{"BlKindNo", "TBC015"}, {"BlNo", s.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", fromRequisition ? "5" : "6"},
                        {"MainMeasUnitNo", "2"}, {"Num", fromRequisition ? s.num : 1.0},
                        {"ShiftToBlKindNo", fromRequisition ? Variant("TBC028") : Variant::null()},
                        {"ShiftToBN", fromRequisition ? Variant("LY2612150001") : Variant::null()},
                        {"ShiftToBlRowMark", fromRequisition ? Variant(1) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
    }
    // One of the requisition's goods comes back, into the depot at the cost it went out at.
    out.push_back({"TBC028",
                   {{"BlKindNo", "TBC028_1"}, {"BlNo", "TL2612260001"}, {"OperationTypeNo", "TBC028_1_1"}, {"OperationDt", "2026-12-26"},
                    {"RecDt", "2026-12-26"}, {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"RecManNo", "0003"},
                    {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"DepotNo", "1"}, {"ChargeMark", 1}, {"PutInMark", 0},
                    {"ShiftToBlKindNo", "TBC028"}, {"ShiftToBlNo", "LY2612150001"}},
                   "BlKindNo,BlNo"});
    out.push_back({"TBC029",
                   {{"BlKindNo", "TBC028_1"}, {"BlNo", "TL2612260001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "5"}, {"MainMeasUnitNo", "2"},
                    {"Num", 1.0}, {"Taxrate", 0.13}, {"CostSum", money(10000)}, {"Tax", money(1300)}, {"ShiftToBlRowMark", 1}},
                   "BlKindNo,BlNo,RowMark"});
    // The note hangs on the stock-out that still waits for its keeper, and asks for delivery to
    // building two before three in the afternoon.
    out.push_back({"TAF311", {{"BlKindNo", "TBC015"}, {"BlNo", "CKD2612230001"}, {"ClsNo", "1"}, {"AddMessage", "下午三点前送到二号楼"}},
                   "BlKindNo,BlNo,ClsNo"});
    // The confirmed stock-out of the requisition names the serial numbers of what it issued.
    for (const char* serial : {"SN-5-0001", "SN-5-0002", "SN-5-0003"})
        out.push_back({"TBC025",
                       {{"BlKindNo", "TBC015"}, {"BlNo", "CKD2612160001"}, {"RowMark", 1}, {"PrdWithinNo", "5"}, {"ListNo", serial},
                        {"OutInMark", -1}},
                       "BlKindNo,BlNo,ListNo"});
    return out;
}

} // namespace

const ModuleDeclaration& stockOutDeclaration()
{
    // Initialised once, so rows() and demoRows() each run a single time and callers share one
    // object. The stock-out uses the confirmation handles 2440 and 2441 that the stock-in
    // declaration brings, and the requisition uses 290 and 291 from the receipts' declaration;
    // renumbering them there means changing them here. The stock rule goes into rows and the
    // sample bills into demoRows, which keeps the demo apart from what the module itself needs.
    static const ModuleDeclaration declaration{
        .module = "stock-out",
        .tables = {"TBC015", "TBC016", "TBC028", "TBC029"},
        .billKinds = {{.kind = "TBC015", .name = "出库单", .objectNo = StockOutObject, .numberPrefix = "CKD", .mainTable = "TBC015"},
                      {.kind = "TBC028", .name = "领用单", .objectNo = RequisitionObject, .numberPrefix = "LY", .mainTable = "TBC028"}},
        .operations = {{StockOutObject, "201", 10}, {StockOutObject, "104", 20}, {StockOutObject, "204", 30},
                       {StockOutObject, "203", 40}, {StockOutObject, "207", 70, true}, {StockOutObject, "2440", 50},
                       {StockOutObject, "2441", 55}, {StockOutObject, "251", 80}, {RequisitionObject, "201", 10}, {RequisitionObject, "104", 20},
                       {RequisitionObject, "204", 30}, {RequisitionObject, "203", 40}, {RequisitionObject, "207", 70, true},
                       {RequisitionObject, "290", 50}, {RequisitionObject, "291", 55}},
        .phrases = {{5211, "出库单"}, {7016, "该商品在当前仓库没有库存！"}},
        .menu = {.objects = {{StockOutObject, GoodsSystem, 41}, {RequisitionObject, GoodsSystem, 42}},
                 .entries = {{StockCatalogue, "3212", 2}, {StockCatalogue, "2920", 3}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
