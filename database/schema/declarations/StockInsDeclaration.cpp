/*
 * Builds, once, the record that describes the depot's stock-in bill: its tables, bill kind and
 * number prefix, the actions on it, its phrases, menu place and demo data. demoRows() turns a
 * small table of bills into plain rows, a header in TBC013 and a line in TBC014 for each bill, and
 * stockInsDeclaration() stores them in a static record handed out by reference. The demo bills
 * point at receipts and borrow-ins that StockReceiptsDeclaration.cpp writes, so bill numbers,
 * products and quantities have to agree between the two.
 */
#include "database/schema/declarations/StockInsDeclaration.h"

#include <string_view>

namespace orvia::schema::declarations {

namespace {

// The same number stands as text in the menu entry "3211" below, so the two change together.
constexpr int StockInObject = 3211;
constexpr const char* GoodsSystem = "1";
// The depots' bills have a catalogue of their own on the main menu bar.
constexpr const char* StockCatalogue = "2440";

// Demo stock-ins of the head depot: the approved receipt JD2612050001 (10 of
// product 5) stocked in and confirmed, the borrow-in JR2612110001 (3 of
// product 5) announced and waiting for the keeper, and an inspected stock-in
// of the borrow-in JR2612100001 whose check is complete.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // The demo's depots confirm their stock-ins by hand (keepers only).
    out.push_back({"TAS115", {{"FunctionNo", "55"}, {"FunctionName", "出入库确认"}, {"StopUseState", 1}, {"StartType", 0}, {"UserIfStart", 1}}});
    // Each demo header below names this type in its OperationTypeNo, so the number here and there
    // must stay the same.
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC013_1"}, {"OperationTypeCode", "PTRK"}, {"OperationTypeName", "普通入库"},
                              {"BlKindNo", "TBC013"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // Product and quantity repeat the source bill's line: 10 of product 5, 3 of product 5, 5 of
    // product 6. The source lines already count these amounts in AddupOutInNum, even for
    // RKD2612110001, which still waits for its keeper.
    const struct {
        const char* no; const char* date; const char* state; const char* sourceKind; const char* source; const char* product;
        double num; bool checked;
    } bills[] = {{"RKD2612050001", "2026-12-05", "END", "TBC001", "JD2612050001", "5", 10, false},
                 {"RKD2612110001", "2026-12-11", "REA", "TBC005", "JR2612110001", "5", 3, false},
                 {"RKD2612100001", "2026-12-10", "END", "TBC005", "JR2612100001", "6", 5, true}};
    for (const auto& b : bills) {
        // Compared through string_view because == on two const char* would compare addresses, not
        // text. Only "END" bills get a keeper and a time of confirmation; the "REA" one keeps both
        // null.
        const bool confirmed = std::string_view(b.state) == "END";
        out.push_back({"TBC013",
                       {{"BlKindNo", "TBC013"}, {"BlNo", b.no}, {"OperationDt", b.date}, {"BlDt", b.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", "0011"}, {"DepotNo", "1"},
                        {"RecManNo", "0003"}, {"BlProcStateNo", b.state}, {"BlActStateNo", "Active"}, {"OperationTypeNo", "TBC013_1"},
                        {"ShiftToBlKindNo", b.sourceKind}, {"ShiftToBN", b.source}, {"CheckupCompMark", b.checked ? 1 : 0},
                        {"CheckupManNo", b.checked ? Variant("0003") : Variant::null()},
                        {"CheckupCompTime", b.checked ? Variant(b.date) : Variant::null()},
                        {"AffirmManNo", confirmed ? Variant("0003") : Variant::null()},
                        {"AffirmTime", confirmed ? Variant(b.date) : Variant::null()}},
                       "BlKindNo,BlNo"});
        // A check that was not made leaves null, not zero, in the quality columns. For
        // RKD2612100001 the whole quantity passed: 5 eligible, 0 rejected, 0 uneligible.
        // ShiftToBlRowMark 1 points at the source bill's only line.
        out.push_back({"TBC014",
                       {{"BlKindNo", "TBC013"}, {"BlNo", b.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", b.product},
                        {"MainMeasUnitNo", "2"}, {"Num", b.num}, {"ShiftToBlKindNo", b.sourceKind}, {"ShiftToBN", b.source},
                        {"ShiftToBlRowMark", 1}, {"ExaQualityEligibleNum", b.checked ? Variant(b.num) : Variant::null()},
                        {"ExaQualityRejectNum", b.checked ? Variant(0.0) : Variant::null()},
                        {"ExaQualityUnEligibleNum", b.checked ? Variant(0.0) : Variant::null()},
                        {"ExaQualityManNo", b.checked ? Variant("0003") : Variant::null()},
                        {"ExaQualityTime", b.checked ? Variant(b.date) : Variant::null()}, {"AddupTurnEligibleNum", 0.0}},
                       "BlKindNo,BlNo,RowMark"});
    }
    return out;
}

} // namespace

const ModuleDeclaration& stockInsDeclaration()
{
    // Built on the first call and shared by later ones, so demoRows() runs once. The handles 2440
    // to 2444 also serve the operations of the stock-out and stock inspection declarations; the
    // catalogue "2440" is a separate use of the same digits.
    static const ModuleDeclaration declaration{
        .module = "stock-ins",
        .tables = {"TBC013", "TBC014"},
        .billKinds = {{.kind = "TBC013", .name = "入库单", .objectNo = StockInObject, .numberPrefix = "RKD", .mainTable = "TBC013"}},
        .handles = {{"2440", "出入库确认", "ActOutInDepotAffirm,actAffirm"},
                    {"2441", "取消出入库确认", "ActCancelOutInDepotAffirm,actCancelAffirm"},
                    {"2442", "入库检验", "ActInDepotCheck"},
                    {"2443", "检验完成", "ActCompleteCheck"},
                    {"2444", "重检", "ActUnCompleteCheck"}},
        .operations = {{StockInObject, "201", 10}, {StockInObject, "104", 20}, {StockInObject, "204", 30},
                       {StockInObject, "203", 40}, {StockInObject, "207", 70, true}, {StockInObject, "2440", 50},
                       {StockInObject, "2441", 55}, {StockInObject, "2442", 60}, {StockInObject, "2443", 62},
                       {StockInObject, "2444", 64}, {StockInObject, "251", 80}},
        .phrases = {{5241, "入库单"}, {6036, "供货单位不能是本公司！"}},
        .menu = {.objects = {{StockInObject, GoodsSystem, 40}},
                 .catalogues = {{StockCatalogue, "库存管理", "", 6}},
                 .entries = {{StockCatalogue, "3211", 1}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
