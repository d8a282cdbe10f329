/*
 * Describes the assembling and splitting of goods as data: two bill kinds, their operations and
 * menu places, how each bill moves stock, and a worked demo. The stock movements are told as legs,
 * each naming the columns that hold product, quantity and cost and whether goods come in or go
 * out. The demo's bills, ledger rows and stock rows are written out separately but describe the
 * same movements, so their quantities and costs must be changed together. stockAssemblyDeclaration
 * puts it all into one object on its first call.
 */
#include "database/schema/declarations/StockAssemblyDeclaration.h"

#include "platform/core/Currency.h"

#include <cstdint>
#include <string_view>

namespace orvia::schema::declarations {

namespace {

// Both object numbers appear again as the strings "2860" and "2861" in the menu entries below and
// have to be changed there too.
constexpr int AssemblyObject = 2860;
constexpr int SplitObject = 2861;
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

// Builds one stock movement of a bill kind. Columns start with M. when they are read from the
// bill's head and with L. when they are read from its lines; direction is 1 for goods coming in
// and -1 for goods going out. An empty lines or cost is stored as null, but neither pointer may be
// null, as the first character is read.
DeclaredRow leg(const char* kind, int legNo, const char* lines, const char* billNo, const char* product, const char* quantity,
                const char* cost, int direction)
{
    // The string_view makes this compare the text and not the pointers. Any kind other than TBC034
    // gets TBC036 as its head table, so a third bill kind needs its own case here.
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
    // Each kind has one leg from its head and one from its lines, in opposite directions. Both
    // incoming legs name a cost column, and both outgoing legs leave it empty.
    return {leg("TBC034", 1, "", "AssembleBN", "M.PrdWithinNo", "M.Num", "M.AssembleCost", 1),
            leg("TBC034", 2, "TBC035", "AssembleBN", "L.InclusivePrdNo", "L.ActualNum", "", -1),
            leg("TBC036", 1, "", "SplitBN", "M.SplitPrdNo", "M.Num", "", -1),
            leg("TBC036", 2, "TBC037", "SplitBN", "L.SplitIncomePrdNo", "L.SplitNum", "L.SplitCost", 1)};
}

// Currency counts in ten-thousandths here, so money(40) is 400000 scaled units. Widening to
// int64_t before multiplying matters: as an int the product would overflow from 214749 yuan
// upwards.
Variant money(int yuan) { return Variant(Currency::fromScaled(int64_t(yuan) * 10000)); }

// In the south China depot (company 02, depot 3): 2 of product 9 assembled from
// 4 of product 7 (at 5) and 2 of product 8 (at 10), released; 1 of product 11
// (at 20) split into 2 of product 12 priced 11.3 with tax, released and gone
// in and out of stock. The stock rows hold what the booked bills left.
std::vector<DeclaredRow> demoRows()
{
    // The assembly's date; the split and its stock bills are dated a day later, on 2026-12-16.
    // Line quantities are ration times head quantity: 2 x 2 gives 4 of product 7, 1 x 2 gives 2 of
    // product 8. Their costs, 20 each, make the 40 on the head. For the split, 11.3 with 13% tax
    // is 10 without, and 2 x 10 equals the 20 that product 11 cost.
    const char* day = "2026-12-15";
    std::vector<DeclaredRow> out{
        {"TAF080", {{"OperationTypeNo", "TBC034_1"}, {"OperationTypeCode", "PTZZ"}, {"OperationTypeName", "普通组装"},
                    {"BlKindNo", "TBC034"}, {"StopUseState", 1}},
         "OperationTypeNo"},
        {"TAF080", {{"OperationTypeNo", "TBC036_1"}, {"OperationTypeCode", "PTCF"}, {"OperationTypeName", "普通拆分"},
                    {"BlKindNo", "TBC036"}, {"StopUseState", 1}},
         "OperationTypeNo"},
        {"TBC034", {{"BlKindNo", "TBC034"}, {"AssembleBN", "ZZ2612150001"}, {"ComNo", "02"}, {"DeptNo", "030101"}, {"OperationEmpNo", "0003"},
                    {"PrdWithinNo", "9"}, {"Num", 2}, {"DepotNo", "3"}, {"RecManNo", "0003"}, {"RecDt", day}, {"BlProcStateNo", "REA"},
                    {"BlActStateNo", "Active"}, {"AssembleCost", money(40)}, {"OperationDt", day}, {"OperationTypeNo", "TBC034_1"},
                    {"Memo", "主机组装"}},
         "AssembleBN"},
        {"TBC035", {{"AssembleBN", "ZZ2612150001"}, {"RowNo", 1}, {"RowMark", 1}, {"InclusivePrdNo", "7"}, {"PrdRation", 2}, {"ActualNum", 4},
                    {"PrdCost", money(20)}},
         "AssembleBN,RowMark"},
        {"TBC035", {{"AssembleBN", "ZZ2612150001"}, {"RowNo", 2}, {"RowMark", 2}, {"InclusivePrdNo", "8"}, {"PrdRation", 1}, {"ActualNum", 2},
                    {"PrdCost", money(20)}},
         "AssembleBN,RowMark"},
        {"TBC036", {{"BlKindNo", "TBC036"}, {"SplitBN", "CF2612160001"}, {"ComNo", "02"}, {"DeptNo", "030101"}, {"OperationEmpNo", "0003"},
                    {"SplitPrdNo", "11"}, {"Num", 1}, {"DepotNo", "3"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-16"}, {"BlProcStateNo", "REA"},
                    {"BlActStateNo", "Active"}, {"PrdCost", money(20)}, {"OperationDt", "2026-12-16"}, {"OperationTypeNo", "TBC036_1"}},
         "SplitBN"},
        {"TBC037", {{"SplitBN", "CF2612160001"}, {"RowNo", "1"}, {"RowMark", 1}, {"SplitIncomePrdNo", "12"}, {"MainMeasUnitNo", "2"},
                    {"PrdRation", 2}, {"SplitNum", 2}, {"TxSplitPrice", Variant(Currency::fromScaled(113000))}, {"Taxrate", 0.13},
                    {"UnTxSplitPrice", money(10)}, {"SplitCost", money(20)}},
         "SplitBN,RowMark"},
        // The split went in and out of stock: its stock-in and stock-out wait for the keeper.
        {"TBC013", {{"BlKindNo", "TBC013"}, {"BlNo", "RKD2612169001"}, {"OperationDt", "2026-12-16"}, {"BlDt", "2026-12-16"}, {"ComNo", "02"},
                    {"DepotNo", "3"}, {"RecManNo", "0003"}, {"ShiftToBlKindNo", "TBC036"}, {"ShiftToBN", "CF2612160001"},
                    {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"OperationTypeNo", "TBC013_1"}},
         "BlKindNo,BlNo"},
        {"TBC014", {{"BlKindNo", "TBC013"}, {"BlNo", "RKD2612169001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "12"}, {"Num", 2},
                    {"ShiftToBlKindNo", "TBC036"}, {"ShiftToBN", "CF2612160001"}, {"ShiftToBlRowMark", 1}},
         "BlKindNo,BlNo,RowMark"},
        {"TBC015", {{"BlKindNo", "TBC015"}, {"BlNo", "CKD2612169001"}, {"OperationDt", "2026-12-16"}, {"ComNo", "02"}, {"DepotNo", "3"},
                    {"ShiftToBlKindNo", "TBC036"}, {"ShiftToBN", "CF2612160001"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
         "BlKindNo,BlNo"},
        {"TBC016", {{"BlKindNo", "TBC015"}, {"BlNo", "CKD2612169001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "11"}, {"Num", 1},
                    {"ShiftToBlKindNo", "TBC036"}, {"ShiftToBN", "CF2612160001"}, {"ShiftToBlRowMark", 1}},
         "BlKindNo,BlNo,RowMark"},
    };
    // Signs follow the legs in rows(): what goes out is negative in both quantity and cost. Each
    // bill's costs cancel out, -20 - 20 + 40 for the assembly and -20 + 20 for the split, because
    // these bills only turn goods into others. The key allows one row for each product of a bill.
    const struct { const char* kind; const char* no; const char* product; double num; int cost; } booked[] = {
        {"TBC034", "ZZ2612150001", "7", -4, -20}, {"TBC034", "ZZ2612150001", "8", -2, -20}, {"TBC034", "ZZ2612150001", "9", 2, 40},
        {"TBC036", "CF2612160001", "11", -1, -20}, {"TBC036", "CF2612160001", "12", 2, 20}};
    for (const auto& b : booked)
        out.push_back({"StockLedger", {{"BlKindNo", b.kind}, {"BlNo", b.no}, {"ComNo", "02"}, {"DepotNo", "3"}, {"PrdWithinNo", b.product},
                                       {"Num", b.num}, {"Cost", money(b.cost)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
    // Cost is quantity times price in every row, for example 6 x 5 = 30 for product 7. These are
    // the amounts after both bills: product 7 stood at 10 before 4 were used, while products 9 and
    // 12 consist wholly of the 2 pieces the bills brought in.
    const struct { const char* product; double num; int cost, price; } stock[] = {
        {"7", 6, 30, 5}, {"8", 4, 40, 10}, {"9", 2, 40, 20}, {"11", 3, 60, 20}, {"12", 2, 20, 10}};
    for (const auto& r : stock)
        out.push_back({"TBC017", {{"ComNo", "02"}, {"DepotNo", "3"}, {"PrdWithinNo", r.product}, {"SepDepotStNum", r.num},
                                  {"SepDepotStCost", money(r.cost)}, {"StCostPrice", money(r.price)}},
                       "ComNo,DepotNo,PrdWithinNo"});
    return out;
}

} // namespace

// Returns the same object on every call, valid until the program ends.
const ModuleDeclaration& stockAssemblyDeclaration()
{
    // Filled once, on the first call, together with rows() and demoRows(). Both kinds offer the
    // same five operations in the same order. The prefixes ZZ and CF also begin the demo's bill
    // numbers, ZZ2612150001 and CF2612160001, where the bill's date follows as year, month and
    // day.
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
