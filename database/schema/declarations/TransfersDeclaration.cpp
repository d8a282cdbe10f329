/*
 * Builds the module's declaration once and hands out a reference to it: bill kinds, objects,
 * operations, menu places, and two sets of rows. The rows from rows() describe how the bills move
 * stock, each leg naming the tables and columns to read and a direction of -1 or 1. The rows from
 * demoRows() are sample bills written in those same tables, so their type codes, depots and costs
 * have to fit the legs. Seeding asks for declared rows twice, first without the demo flag and
 * then, for a demo set, with it.
 */
#include "database/schema/declarations/TransfersDeclaration.h"

#include "platform/core/Currency.h"

#include <string_view>

namespace orvia::schema::declarations {

namespace {

// The menu entries at the end of the declaration spell these three numbers again as text ("2420",
// "2421", "2422"), so a number changed here has to be changed there as well.
constexpr int TransferObject = 2420;
constexpr int AdjustmentObject = 2421;
constexpr int SerialRegisterObject = 2422;
// The account set seed selects the stock keeper's objects with SysNo '1' written out in its query,
// so this value and that query have to stay in step.
constexpr const char* GoodsSystem = "1";
constexpr const char* StockCatalogue = "2440";

// Builds one StockBillLeg row. The text arguments are dereferenced to test for emptiness, so pass
// "" and not a null pointer for a part that does not apply. Column names carry the prefix M. for
// the master table or L. for the line table; a leg with no line table can therefore use M. columns
// only.
DeclaredRow leg(const char* kind, const char* master, const char* lines, const char* depot, const char* product,
                const char* quantity, const char* cost, int direction, int legNo = 1, const char* condition = "")
{
    // Empty lines, cost and condition are stored as null instead of empty text. The condition
    // column and its value are set together or not at all: "TJ" gives L.AdjTypeNo with TJ, while
    // "" leaves both null and the leg unconditional.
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
    // The in-leg reads everything from VBC007_01, hence its empty line table. The two TBC011 legs
    // share a kind number, so they need leg numbers 1 and 2 to stay distinct under
    // "BlKindNo,LegNo"; their conditions TJ and TZ must match the AdjTypeNo values of the TAS024
    // rows below.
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

// Dividing by 100.0 rather than 100 keeps the cents: 12345 becomes 123.45, where integer division
// would give 123.
Variant money(int cents) { return Variant(Currency::fromDouble(cents / 100.0)); }

// The demo's stock moves of company 01, made by its stock keeper (0016): three
// of the serial-managed product 4 opened into the head depot with their
// numbers; a transfer confirmed as it was saved (function 25 is off) taking
// one of them, by its number, into the virtual depot; one held for a shortage
// ("MAK") waiting for "提交出货"; an adjustment of both pages and one that
// only decreases.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    constexpr const char* Keeper = "0016";
    // The opening bill's kind and number, TBC023 and 5, are repeated in its line and in its serial
    // rows; all of them must change together.
    out.push_back({"TBC023",
                   {{"BlKindNo", "TBC023"}, {"BlNo", "5"}, {"ComNo", "01"}, {"DepotNo", "1"}, {"RecDt", "2026-01-01 09:00:00"},
                    {"RecEmpNo", Keeper}, {"AuditMark", 1}},
                   "BlKindNo,BlNo"});
    // Three units for 1200.00 make 400.00 each, which is the cost the confirmed transfer below
    // carries for its one unit.
    out.push_back({"TBC024",
                   {{"BlKindNo", "TBC023"}, {"BlNo", "5"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "4"}, {"MainMeasUnitNo", "2"},
                    {"SepDepotStNum", 3.0}, {"SepDepotStCost", money(120000)}, {"InStDt", "2026-01-01"}},
                   "BlNo,PrdWithinNo"});
    // Product 4's group numbers each unit by its serial number and its IMEI.
    for (const char* serial : {"1:SN-4-0001,2:860040001", "1:SN-4-0002,2:860040002", "1:SN-4-0003,2:860040003"})
        out.push_back({"TBC025", {{"BlKindNo", "TBC023"}, {"BlNo", "5"}, {"RowMark", 1}, {"PrdWithinNo", "4"}, {"ListNo", serial}, {"OutInMark", 1}},
                       "BlKindNo,BlNo,ListNo"});
    // A bill number is the kind's prefix, the date as six digits and a four-digit counter: DB,
    // 261218 and 0001 for 2026-12-18. The costs are in cents.
    const struct {
        const char* no; const char* date; const char* state; int putIn; const char* product; double num; int cost;
    } transfers[] = {{"DB2612180001", "2026-12-18", "END", 0, "4", 1, 40000}, {"DB2612270001", "2026-12-27", "MAK", 1, "1", 30, 0}};
    for (const auto& t : transfers) {
        // The state is a plain char pointer, so it is wrapped in a string_view to compare the
        // text; == on the pointers would compare addresses.
        const bool confirmed = std::string_view(t.state) == "END";
        // Only the END transfer gets an arrival date and a confirming person, both taken from the
        // bill itself; the MAK one keeps both null.
        out.push_back({"TBC007",
                       {{"BlKindNo", "TBC007"}, {"BlNo", t.no}, {"OperationDt", t.date}, {"BlDt", t.date}, {"ComNo", "01"}, {"DeptNo", "01"},
                        {"EmpNo", Keeper}, {"RecManNo", Keeper}, {"BlProcStateNo", t.state}, {"BlActStateNo", "Active"}, {"OutDepotNo", "1"},
                        {"InDepotNo", "2"}, {"OperationTypeNo", "TBC007_1"}, {"PutInMark", t.putIn},
                        {"InAffirmDt", confirmed ? Variant(t.date) : Variant::null()},
                        {"InAffirmManNo", confirmed ? Variant(Keeper) : Variant::null()}},
                       "BlKindNo,BlNo"});
        // Each transfer has a single line, so row number and row mark are fixed at 1. The
        // unconfirmed transfer stores a cost of 0.00, not null.
        out.push_back({"TBC008",
                       {{"BlKindNo", "TBC007"}, {"BlNo", t.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", t.product}, {"MainMeasUnitNo", "2"},
                        {"Num", t.num}, {"MovCost", money(t.cost)}},
                       "BlKindNo,BlNo,RowMark"});
    }
    // The confirmed transfer's number leaves the head depot and arrives in the virtual one.
    for (int mark : {-1, 1})
        out.push_back({"TBC025",
                       {{"OriginBlKindNo", "TBC007"}, {"OriginBlNo", "DB2612180001"}, {"OriginRowMark", 1}, {"PrdWithinNo", "4"},
                        {"ListNo", "1:SN-4-0003,2:860040003"}, {"OutInMark", mark}},
                       "OriginBlKindNo,OriginBlNo,ListNo,OutInMark"});
    const struct {
        const char* no; const char* date; const char* memo;
    } adjustments[] = {{"KT2612200001", "2026-12-20", "盘点调整：冰箱换包装"}, {"KT2612280001", "2026-12-28", "盘亏"}};
    for (const auto& a : adjustments)
        out.push_back({"TBC011",
                       {{"BlKindNo", "TBC011"}, {"BlNo", a.no}, {"OperationDt", a.date}, {"BlDt", a.date}, {"ComNo", "01"}, {"DeptNo", "01"},
                        {"EmpNo", Keeper}, {"RecManNo", Keeper}, {"DepotNo", "1"}, {"OperationTypeNo", "TBC011_1"}, {"Memo", a.memo},
                        {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"CostEqualMark", 0}, {"PutInMark", 0}},
                       "BlKindNo,BlNo"});
    // The type picks the ledger leg: TJ lines decrease and carry no price, TZ lines increase and
    // need one, since their leg reads L.CostSum.
    const struct {
        const char* no; int mark; const char* type; const char* product; double num; int price;
    } lines[] = {{"KT2612200001", 1, "TJ", "1", 1, 0}, {"KT2612200001", 2, "TZ", "2", 1, 15000}, {"KT2612280001", 1, "TJ", "2", 1, 0}};
    // A price of 0 means none and leaves both cost columns null. Otherwise the same figure fills
    // unit price and sum, 15000 giving 150.00 in each; that holds because the quantity is 1, and a
    // line of 2 would need a sum of its own.
    for (const auto& l : lines)
        out.push_back({"TBC012",
                       {{"BlKindNo", "TBC011"}, {"BlNo", l.no}, {"RowNo", l.mark}, {"RowMark", l.mark}, {"PrdWithinNo", l.product},
                        {"MainMeasUnitNo", "2"}, {"AdjTypeNo", l.type}, {"AdjNum", l.num},
                        {"CostPrice", l.price ? Variant(l.price / 100.0) : Variant::null()},
                        {"CostSum", l.price ? money(l.price) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
    return out;
}

} // namespace

// The static is built on the first call, rows and demo rows included, and later calls return the
// same object, so the reference stays valid until the program ends.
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
                       {TransferObject, "251", 80}, {TransferObject, "252", 85},
                       {AdjustmentObject, "201", 10}, {AdjustmentObject, "104", 20}, {AdjustmentObject, "204", 30},
                       {AdjustmentObject, "203", 40}, {AdjustmentObject, "207", 70, true}, {AdjustmentObject, "290", 50},
                       {AdjustmentObject, "291", 55}, {SerialRegisterObject, "201", 10}, {SerialRegisterObject, "104", 20},
                       {SerialRegisterObject, "207", 70, true}},
        .phrases = {{5331, "调拨单"}, {5361, "库存调整单"}},
        .menu = {.objects = {{TransferObject, GoodsSystem, 60}, {AdjustmentObject, GoodsSystem, 61}, {SerialRegisterObject, GoodsSystem, 62}},
                 .entries = {{StockCatalogue, "2420", 20}, {StockCatalogue, "2421", 21}, {StockCatalogue, "2422", 22}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
