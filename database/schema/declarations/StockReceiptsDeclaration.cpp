#include "database/schema/declarations/StockReceiptsDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

constexpr int GoodsReceiptObject = 2201;
constexpr int PurchaseReturnObject = 2211;
constexpr const char* PurchasingCatalogue = "22";

Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// Receipts come in at their amount without tax (unless they buy goods a
// borrow-in brought in already); purchase returns go out unless they wait for
// their refer (PutInMark 1).
std::vector<DeclaredRow> rows()
{
    const auto leg = [](const char* kind, int direction, const char* cost, const char* condition, const char* value) {
        return DeclaredRow{"StockBillLeg",
                           {{"BlKindNo", kind}, {"LegNo", 1}, {"MasterTable", "TBC001"}, {"LineTable", "TBC002"}, {"BillNoColumn", "BlNo"},
                            {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"},
                            {"QuantityColumn", "L.Num"}, {"CostColumn", *cost ? Variant(cost) : Variant::null()},
                            {"Direction", direction}, {"ConditionColumn", condition}, {"ConditionValue", value}},
                           "BlKindNo,LegNo"};
    };
    return {
        leg("TBC001", 1, "L.UnTxSum", "M.ShiftToBlKindNo", "!TBC005"),
        leg("TBC001_2", -1, "", "M.PutInMark", "!1"),
        // Negative stock only warns, the recent purchase price shows beside each line.
        {"TAS115", {{"FunctionNo", "39"}, {"FunctionName", "负库存控制"}, {"StopUseState", 1}, {"StartType", 1}, {"UserIfStart", 1}}},
        {"TAS115", {{"FunctionNo", "8"}, {"FunctionName", "最近进价及限价审批"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
    };
}

// Three receipts of supplier 0011 into the head depot: one approved and one
// submitted, both in stock, and one held for a price-limit approval, which
// books nothing.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC001_1"}, {"OperationTypeCode", "PT"}, {"OperationTypeName", "普通进货"},
                              {"BlKindNo", "TBC001"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    const struct {
        const char* no; const char* date; const char* state; const char* product; double num; int64_t price, sum, untaxed;
    } receipts[] = {{"JH2612050001", "2026-12-05", "REA", "5", 10, 12000, 120000, 106195},
                    {"JH2612060001", "2026-12-06", "STA", "6", 4, 4500, 18000, 15929},
                    {"JH2612070001", "2026-12-07", "MAK", "5", 2, 13000, 26000, 23009}};
    for (const auto& r : receipts) {
        out.push_back({"TBC001",
                       {{"BlKindNo", "TBC001"}, {"BlNo", r.no}, {"OperationDt", r.date}, {"BlDt", r.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0011"}, {"DepotNo", "1"}, {"RecManNo", "0003"},
                        {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", r.state}, {"BlActStateNo", "Active"},
                        {"OperationTypeNo", "TBC001_1"}, {"SquareStartDt", r.date}, {"AccountDt", 0}},
                       "BlKindNo,BlNo"});
        out.push_back({"TBC002",
                       {{"BlKindNo", "TBC001"}, {"BlNo", r.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", r.product},
                        {"MainMeasUnitNo", "2"}, {"Num", r.num}, {"Price", money(r.price)}, {"TxSum", money(r.sum)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(r.untaxed)}, {"Tax", money(r.sum - r.untaxed)},
                        {"AddupOutInNum", 0.0}, {"AddupTurnNum", 0.0}},
                       "BlKindNo,BlNo,RowMark"});
        if (std::string_view(r.state) == "MAK") continue;
        // What the receipt booked, and the stock it is all of.
        out.push_back({"StockLedger",
                       {{"BlKindNo", "TBC001"}, {"BlNo", r.no}, {"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", r.product},
                        {"Num", r.num}, {"Cost", money(r.untaxed)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
        out.push_back({"TBC017",
                       {{"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", r.product}, {"SepDepotStNum", r.num},
                        {"SepDepotStCost", money(r.untaxed)},
                        {"StCostPrice", Variant(Currency::fromScaled(r.untaxed * 100) / Currency::fromDouble(r.num))}},
                       "ComNo,DepotNo,PrdWithinNo"});
    }
    return out;
}

} // namespace

const ModuleDeclaration& stockReceiptsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "stock-receipts",
        .tables = {"TBC002"},
        .billKinds = {{.kind = "TBC001_2", .name = "进货退回单", .objectNo = PurchaseReturnObject, .numberPrefix = "JT",
                       .mainTable = "TBC001"}},
        .operations = {{PurchaseReturnObject, "201", 10}, {PurchaseReturnObject, "104", 20}, {PurchaseReturnObject, "204", 30},
                       {PurchaseReturnObject, "203", 40}, {PurchaseReturnObject, "207", 70, true}},
        .phrases = {{8147, "该单据已录入序列号，删除单据将同时删除这些序列号，确定要删除吗？"}},
        .menu = {.objects = {{GoodsReceiptObject, "2", 4}, {PurchaseReturnObject, "2", 5}},
                 .entries = {{PurchasingCatalogue, "2201", 4}, {PurchasingCatalogue, "2211", 5}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
