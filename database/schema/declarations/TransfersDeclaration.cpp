#include "database/schema/declarations/TransfersDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int TransferObject = 2420;
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

DeclaredRow leg(const char* kind, const char* master, const char* lines, const char* depot, const char* product,
                const char* quantity, const char* cost, int direction)
{
    return DeclaredRow{"StockBillLeg",
                       {{"BlKindNo", kind}, {"LegNo", 1}, {"MasterTable", master}, {"LineTable", *lines ? Variant(lines) : Variant::null()},
                        {"BillNoColumn", "BlNo"}, {"ComColumn", "M.ComNo"}, {"DepotColumn", depot}, {"ProductColumn", product},
                        {"QuantityColumn", quantity}, {"CostColumn", *cost ? Variant(cost) : Variant::null()},
                        {"Direction", direction}, {"ConditionColumn", Variant::null()}, {"ConditionValue", Variant::null()}},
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
        .tables = {"TBC007", "TBC008"},
        .billKinds = {{.kind = "TBC007", .name = "调拨单", .objectNo = TransferObject, .numberPrefix = "DB", .mainTable = "TBC007"}},
        .handles = {{"249", "调入确认", "ActConfirmInDepot"}, {"250", "取消调入确认"}},
        .operations = {{TransferObject, "201", 10}, {TransferObject, "104", 20}, {TransferObject, "204", 30},
                       {TransferObject, "203", 40}, {TransferObject, "207", 70, true}, {TransferObject, "290", 50},
                       {TransferObject, "291", 55}, {TransferObject, "249", 60}, {TransferObject, "250", 65}},
        .phrases = {{5331, "调拨单"}},
        .menu = {.objects = {{TransferObject, GoodsSystem, 60}}, .entries = {{StockCatalogue, "2420", 20}}},
        .rows = rows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
