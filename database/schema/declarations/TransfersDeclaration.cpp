#include "database/schema/declarations/TransfersDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int TransferObject = 2420;
constexpr int AdjustmentObject = 2421;
constexpr int SerialRegisterObject = 2422;
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

DeclaredRow leg(const char* kind, const char* master, const char* lines, const char* depot, const char* product,
                const char* quantity, const char* cost, int direction, int legNo = 1, const char* condition = "")
{
    return DeclaredRow{"StockBillLeg",
                       {{"BlKindNo", kind}, {"LegNo", legNo}, {"MasterTable", master}, {"LineTable", *lines ? Variant(lines) : Variant::null()},
                         {"BillNoColumn", "BlNo"}, {"ComColumn", "M.ComNo"}, {"DepotColumn", depot}, {"ProductColumn", product},
                        {"QuantityColumn", quantity}, {"CostColumn", *cost ? Variant(cost) : Variant::null()},
                        {"Direction", direction}, {"ConditionColumn", *condition ? Variant("L.AdjTypeNo") : Variant::null()},
                        {"ConditionValue", *condition ? Variant(condition) : Variant::null()}},
                       "BlKindNo,LegNo"};
}

// A transfer's goods leave its out-depot at the depot's cost price; its
// in-leg (booked in the ledger as "TBC007_1") brings them into the in-depot at
// exactly the cost the out-leg took. Function 25 (the receiving side confirms
// arrivals) is off at first: a transfer is confirmed as it is saved.
std::vector<DeclaredRow> rows()
{
    return {leg("TBC007", "TBC007", "TBC008", "M.OutDepotNo", "L.PrdWithinNo", "L.Num", "", -1),
            leg("TBC007_1", "VBC007_01", "", "M.InDepotNo", "M.PrdWithinNo", "M.Num", "M.Cost", 1),
            // An adjustment's decrease lines leave its depot at the depot's cost price; its increase lines come in at their cost.
            leg("TBC011", "TBC011", "TBC012", "M.DepotNo", "L.PrdWithinNo", "L.AdjNum", "", -1, 1, "TJ"),
            leg("TBC011", "TBC011", "TBC012", "M.DepotNo", "L.PrdWithinNo", "L.AdjNum", "L.CostSum", 1, 2, "TZ"),
            {"TAS024", {{"AdjTypeNo", "TJ"}, {"AdjTypeCode", "TJ"}, {"AdjTypeName", "调减"}, {"StopUseState", 1}}},
            {"TAS024", {{"AdjTypeNo", "TZ"}, {"AdjTypeCode", "TZ"}, {"AdjTypeName", "调增"}, {"StopUseState", 1}}},
            {"TAF080", {{"OperationTypeNo", "TBC011_1"}, {"OperationTypeCode", "PTTZ"}, {"OperationTypeName", "普通调整"},
                        {"BlKindNo", "TBC011"}, {"StopUseState", 1}},
             "OperationTypeNo"},
            {"TAS115", {{"FunctionNo", "25"}, {"FunctionName", "调拨单调入确认"}, {"StopUseState", 0}, {"StartType", 0}, {"UserIfStart", 1}}},
            {"TAF080", {{"OperationTypeNo", "TBC007_1"}, {"OperationTypeCode", "PTDB"}, {"OperationTypeName", "普通调拨"},
                        {"BlKindNo", "TBC007"}, {"StopUseState", 1}},
             "OperationTypeNo"}};
}

} // namespace

const ModuleDeclaration& transfersDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "transfers",
        .tables = {"TBC007", "TBC008", "TBC011", "TBC012", "TAS024"},
        .billKinds = {{.kind = "TBC007", .name = "调拨单", .objectNo = TransferObject, .numberPrefix = "DB", .mainTable = "TBC007"},
                      {.kind = "TBC011", .name = "库存调整单", .objectNo = AdjustmentObject, .numberPrefix = "KT", .mainTable = "TBC011"}},
        .objects = {{DeclaredObject::BaseData, "TBC026", "商品序列号一览表", SerialRegisterObject}},
        .handles = {{"249", "调入确认", "ActConfirmInDepot"}, {"250", "取消调入确认"}},
        .operations = {{TransferObject, "201", 10}, {TransferObject, "104", 20}, {TransferObject, "204", 30},
                       {TransferObject, "203", 40}, {TransferObject, "207", 70, true}, {TransferObject, "290", 50},
                       {TransferObject, "291", 55}, {TransferObject, "249", 60}, {TransferObject, "250", 65},
                       {AdjustmentObject, "201", 10}, {AdjustmentObject, "104", 20}, {AdjustmentObject, "204", 30},
                       {AdjustmentObject, "203", 40}, {AdjustmentObject, "207", 70, true}, {AdjustmentObject, "290", 50},
                       {AdjustmentObject, "291", 55}, {SerialRegisterObject, "201", 10}, {SerialRegisterObject, "104", 20},
                       {SerialRegisterObject, "207", 70, true}},
        .phrases = {{5331, "调拨单"}, {5361, "库存调整单"}},
        .menu = {.objects = {{TransferObject, GoodsSystem, 60}, {AdjustmentObject, GoodsSystem, 61}, {SerialRegisterObject, GoodsSystem, 62}},
                 .entries = {{StockCatalogue, "2420", 20}, {StockCatalogue, "2421", 21}, {StockCatalogue, "2422", 22}}},
        .rows = rows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
