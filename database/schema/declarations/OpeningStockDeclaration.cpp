/*
 * Builds the constant declaration of the opening-stock module and hands it out by reference. Two
 * object numbers tie its parts together: the bill kind or base-data object, the operations and the
 * menu places all refer to them. rows() supplies the rule by which bill lines reach the stock, and
 * demoRows() supplies bills with the ledger and stock rows that fit that rule, so a change to the
 * one has to be followed in the other.
 */
#include "database/schema/declarations/OpeningStockDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

// The menu entries below repeat this number and the next as text, "2842" and "2843", so a change
// here has to be made there too.
constexpr int OpeningBillObject = 2842;
constexpr int OpeningEntryObject = 2843;
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

Variant money(int64_t units) { return Variant(Currency::fromInt(units)); }

// An audited bill books real-time stock with the audit, and takes it out with its cancel.
std::vector<DeclaredRow> rows()
{
    // The prefixes M. and L. match MasterTable and LineTable: the demo sets ComNo and DepotNo on
    // TBC023 rows, product and quantity on TBC024 rows.
    return {{"StockBillLeg",
             {{"BlKindNo", "TBC023"}, {"LegNo", 1}, {"MasterTable", "TBC023"}, {"LineTable", "TBC024"}, {"BillNoColumn", "BlNo"},
              {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"},
              {"QuantityColumn", "L.SepDepotStNum"}, {"CostColumn", "L.SepDepotStCost"}, {"Direction", 1},
              {"ConditionColumn", "M.AuditMark"}, {"ConditionValue", "1"}},
             "BlKindNo,LegNo"}};
}

// Per company an audited bill (in stock and in the ledger) and one waiting for
// its audit; entries of one product in two depots of the head company.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    const struct {
        const char* no; const char* com; const char* depot; bool audited; const char* product; double num; int64_t cost;
    } bills[] = {{"1", "01", "1", true, "21", 20, 2000}, {"2", "01", "1", false, "22", 8, 640},
                 {"3", "02", "3", true, "21", 6, 600}, {"4", "02", "3", false, "23", 4, 10}};
    for (const auto& b : bills) {
        out.push_back({"TBC023",
                       {{"BlKindNo", "TBC023"}, {"BlNo", b.no}, {"ComNo", b.com}, {"DepotNo", b.depot}, {"RecDt", "2026-01-01 09:00:00"},
                        {"RecEmpNo", "0003"}, {"AuditMark", b.audited ? 1 : 0}},
                       "BlKindNo,BlNo"});
        out.push_back({"TBC024",
                       {{"BlKindNo", "TBC023"}, {"BlNo", b.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", b.product},
                        {"MainMeasUnitNo", "2"}, {"SepDepotStNum", b.num}, {"SepDepotStCost", money(b.cost)},
                        {"InStDt", "2026-01-01"}},
                       "BlNo,PrdWithinNo"});
        // Bills 2 and 4 stop here, so they leave no ledger or stock row.
        if (!b.audited) continue;
        out.push_back({"StockLedger",
                       {{"BlKindNo", "TBC023"}, {"BlNo", b.no}, {"ComNo", b.com}, {"DepotNo", b.depot}, {"PrdWithinNo", b.product},
                        {"Num", b.num}, {"Cost", money(b.cost)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
        // The row is written outright, not added up: two audited bills for one company, depot and
        // product would share this key. The unit price is cost over quantity, 2000 / 20 and 600 /
        // 6 both giving 100, so an audited bill needs a quantity other than 0.
        out.push_back({"TBC017",
                       {{"ComNo", b.com}, {"DepotNo", b.depot}, {"PrdWithinNo", b.product}, {"SepDepotStNum", b.num},
                        {"SepDepotStCost", money(b.cost)}, {"StCostPrice", Variant(Currency::fromInt(b.cost) / Currency::fromDouble(b.num))}},
                       "ComNo,DepotNo,PrdWithinNo"});
    }
    // The total of 40 must stay the sum of the 10 and 30 that the next loop puts in depots 1 and
    // 2. Only this row carries the cost.
    out.push_back({"TBC020", {{"ComNo", "01"}, {"PrdWithinNo", "24"}, {"Dt", "2025-12-31"}, {"StNum", 40.0}, {"StCost", money(600)}},
                   "ComNo,PrdWithinNo,Dt"});
    for (const auto& [depot, num] : {std::pair{"1", 10.0}, std::pair{"2", 30.0}})
        out.push_back({"TBC019", {{"ComNo", "01"}, {"DepotNo", depot}, {"PrdWithinNo", "24"}, {"Dt", "2025-12-31"}, {"SepDepotStNum", num}},
                       "ComNo,DepotNo,PrdWithinNo,Dt"});
    return out;
}

} // namespace

const ModuleDeclaration& openingStockDeclaration()
{
    // Built on the first call, which is when rows() and demoRows() run. The members have to be
    // named in the order the struct declares them.
    static const ModuleDeclaration declaration{
        .module = "opening-stock",
        .tables = {"TBC023", "TBC024", "TBC019", "TBC020"},
        .billKinds = {{.kind = "TBC023", .name = "期初存货录入单", .objectNo = OpeningBillObject, .needsNumber = false,
                       .mainTable = "TBC023"}},
        .objects = {{DeclaredObject::BaseData, "TBC019", "期初存货录入", OpeningEntryObject}},
        .handles = {{"2840", "审核", "ActCheck"}, {"2841", "取消审核", "actCancelnotarize"}},
        .operations = {{OpeningBillObject, "201", 10}, {OpeningBillObject, "203", 20}, {OpeningBillObject, "204", 30},
                       {OpeningBillObject, "2840", 40}, {OpeningBillObject, "2841", 50}, {OpeningBillObject, "251", 60},
                       {OpeningBillObject, "252", 65}, {OpeningEntryObject, "201", 10},
                       {OpeningEntryObject, "203", 20}, {OpeningEntryObject, "204", 30}},
        .menu = {.objects = {{OpeningBillObject, GoodsSystem, 41}, {OpeningEntryObject, GoodsSystem, 42}},
                 .entries = {{StockCatalogue, "2842", 2}, {StockCatalogue, "2843", 3}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
