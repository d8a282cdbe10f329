#include "database/schema/declarations/StockAssemblyDeclaration.h"

#include <string_view>

namespace orvia::schema::declarations {

namespace {

constexpr int AssemblyObject = 2860;
constexpr int SplitObject = 2861;
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

DeclaredRow leg(const char* kind, int legNo, const char* lines, const char* billNo, const char* product, const char* quantity,
                const char* cost, int direction)
{
    const char* master = std::string_view(kind) == "TBC034" ? "TBC034" : "TBC036";
    return {"StockBillLeg",
            {{"BlKindNo", kind}, {"LegNo", legNo}, {"MasterTable", master}, {"LineTable", *lines ? Variant(lines) : Variant::null()},
             {"BillNoColumn", billNo}, {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", product},
             {"QuantityColumn", quantity}, {"CostColumn", *cost ? Variant(cost) : Variant::null()}, {"Direction", direction},
             {"ConditionColumn", Variant::null()}, {"ConditionValue", Variant::null()}},
            "BlKindNo,LegNo"};
}

// The assembled product comes in at the components' cost and the components
// go out; the split product goes out and what it gives comes in at its cost.
std::vector<DeclaredRow> rows()
{
    return {leg("TBC034", 1, "", "AssembleBN", "M.PrdWithinNo", "M.Num", "M.AssembleCost", 1),
            leg("TBC034", 2, "TBC035", "AssembleBN", "L.InclusivePrdNo", "L.ActualNum", "", -1),
            leg("TBC036", 1, "", "SplitBN", "M.SplitPrdNo", "M.Num", "", -1),
            leg("TBC036", 2, "TBC037", "SplitBN", "L.SplitIncomePrdNo", "L.SplitNum", "L.SplitCost", 1)};
}

std::vector<DeclaredRow> demoRows()
{
    return {{"TAF080", {{"OperationTypeNo", "TBC034_1"}, {"OperationTypeCode", "PTZZ"}, {"OperationTypeName", "普通组装"},
                        {"BlKindNo", "TBC034"}, {"StopUseState", 1}},
             "OperationTypeNo"},
            {"TAF080", {{"OperationTypeNo", "TBC036_1"}, {"OperationTypeCode", "PTCF"}, {"OperationTypeName", "普通拆分"},
                        {"BlKindNo", "TBC036"}, {"StopUseState", 1}},
             "OperationTypeNo"}};
}

} // namespace

const ModuleDeclaration& stockAssemblyDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "stock-assembly",
        .tables = {"TBC034", "TBC035", "TBC036", "TBC037"},
        .billKinds = {{.kind = "TBC034", .name = "组装单", .objectNo = AssemblyObject, .numberPrefix = "ZZ", .mainTable = "TBC034"},
                      {.kind = "TBC036", .name = "拆分单", .objectNo = SplitObject, .numberPrefix = "CF", .mainTable = "TBC036"}},
        .operations = {{AssemblyObject, "201", 10}, {AssemblyObject, "104", 20}, {AssemblyObject, "204", 30},
                       {AssemblyObject, "203", 40}, {AssemblyObject, "207", 70, true},
                       {SplitObject, "201", 10}, {SplitObject, "104", 20}, {SplitObject, "204", 30},
                       {SplitObject, "203", 40}, {SplitObject, "207", 70, true}},
        .menu = {.objects = {{AssemblyObject, GoodsSystem, 44}, {SplitObject, GoodsSystem, 45}},
                 .entries = {{StockCatalogue, "2860", 4}, {StockCatalogue, "2861", 5}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
