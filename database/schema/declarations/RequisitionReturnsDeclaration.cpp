/*
 * Declares the bill by which requisitioned goods return to a depot: its kind, operations, menu
 * place, stock movement and a sample operation type. The kind "TBC028_1" ties the bill, its stock
 * leg and the sample row together.
 */
#include "database/schema/declarations/RequisitionReturnsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The menu entry repeats this number as the text "2862"; change both together.
constexpr int ReturnObject = 2862;

} // namespace

const ModuleDeclaration& requisitionReturnsDeclaration()
{
    // In the stock leg, "M." marks columns of the master table TBC028 and "L." those of the line
    // table TBC029. Both condition fields are null, so the leg names no condition.
    static const ModuleDeclaration declaration{
        .module = "requisition-returns",
        .billKinds = {{.kind = "TBC028_1", .name = "领用退回单", .objectNo = ReturnObject, .numberPrefix = "TL", .mainTable = "TBC028"}},
        .operations = {{ReturnObject, "201", 10}, {ReturnObject, "104", 20}, {ReturnObject, "204", 30}, {ReturnObject, "203", 40},
                       {ReturnObject, "207", 70, true}},
        .menu = {.objects = {{ReturnObject, "1", 46}}, .entries = {{"2440", "2862", 6}}},
        // What comes back goes into the depot at its cost.
        .rows = {{"StockBillLeg",
                  {{"BlKindNo", "TBC028_1"}, {"LegNo", 1}, {"MasterTable", "TBC028"}, {"LineTable", "TBC029"}, {"BillNoColumn", "BlNo"},
                   {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"}, {"QuantityColumn", "L.Num"},
                   {"CostColumn", "L.CostSum"}, {"Direction", 1}, {"ConditionColumn", Variant::null()}, {"ConditionValue", Variant::null()}},
                  "BlKindNo,LegNo"}},
        .demoRows = {{"TAF080", {{"OperationTypeNo", "TBC028_1_1"}, {"OperationTypeCode", "PTTH"}, {"OperationTypeName", "领用退回"},
                                 {"BlKindNo", "TBC028_1"}, {"StopUseState", 1}},
                      "OperationTypeNo"}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
