/*
 * Builds the one declaration for sales returns, inter-company returns and service income,
 * including how returned goods are booked on stock. rows() gives the booking legs, while
 * demoRows() writes a delivery with its returns and then calls serviceIncome() to append the
 * service bills to the same list. The demo rows are a finished set of books: quantities, rebates,
 * ledger entries and the closing stock are written separately and have to agree. A change to one
 * demo return therefore reaches into the delivery's accumulated columns, the ledger and the stock
 * row.
 */
#include "database/schema/declarations/SalesReturnsDeclaration.h"

#include "platform/core/Currency.h"

#include <cmath>
#include <string_view>

namespace orvia::schema::declarations {

namespace {

// The menu entries repeat the numbers of the four objects in the menu as strings, "2900", "2901",
// "2902" and "2904", so each pair must change together.
constexpr int SalesReturnObject = 2900;
constexpr int SalesReturnImportObject = 2901;
// Two bill kinds share this object, the inter-company return TBC003_5 and its paired purchase
// return TBC001_4, so the operations listed for it serve both.
constexpr int LinkedReturnObject = 2902;
// Used only to declare the kind TBC003_3; it gets no operations and no menu place in this
// declaration.
constexpr int LinkedSaleObject = 2905;
constexpr int ServiceIncomeObject = 2904; // TBB025's and TAF328-TAF330's writer
constexpr int DemoOperatorLoginId = 2;
constexpr const char* SalesSystem = "3";
constexpr const char* SalesCatalogue = "23";

// Takes whole cents and multiplies by 100 for the scale of fromScaled(): money(15000) stands for
// 150.00. Sums stay in int64_t cents until this call, so the subtractions that give the tax are
// exact.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// A return's goods come back into its depot at their cost (a line's SaleCost
// is its whole cost), an inter-company return's likewise; the buying company's
// paired purchase return takes them out of its depot.
std::vector<DeclaredRow> rows()
{
    // An empty cost string becomes a null CostColumn, as in the delivery's leg; it must be "" and
    // not a null pointer, because the first character is read. Both condition columns are null, so
    // these legs book without regard to where a bill was pulled from.
    const auto leg = [](const char* kind, const char* master, const char* lines, int direction, const char* cost) {
        return DeclaredRow{"StockBillLeg",
                           {{"BlKindNo", kind}, {"LegNo", 1}, {"MasterTable", master}, {"LineTable", lines}, {"BillNoColumn", "BlNo"},
                            {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"},
                            {"QuantityColumn", "L.Num"}, {"CostColumn", *cost ? Variant(cost) : Variant::null()}, {"Direction", direction},
                            {"ConditionColumn", Variant::null()}, {"ConditionValue", Variant::null()}},
                           "BlKindNo,LegNo"};
    };
    // Direction 1 brings goods in and -1 takes them out. Service income has no leg, since its
    // lines name a ServiceChargeNo instead of a product and its head names no depot.
    return {leg("TBC003_2", "TBC003", "TBC004", 1, "L.SaleCost"), leg("TBC003_5", "TBC003", "TBC004", 1, "L.SaleCost"),
            leg("TBC001_4", "TBC001", "TBC002", -1, "")};
}

// Service income of customer 0008, typed in: a bill made periodic month by
// month from November 2026 to January 2027, the bills of its first two months
// made from it, and a bill of its own.
void serviceIncome(std::vector<DeclaredRow>& out)
{
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC003_4_1"}, {"OperationTypeCode", "FW"}, {"OperationTypeName", "服务收入"},
                              {"BlKindNo", "TBC003_4"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // The first entry is the periodic bill, the next two are the bills made from it and the last
    // stands alone. The numbers are used again in the TAF329 and TAF330 rows below, so a
    // renumbered bill must be changed there too.
    const struct { const char* no; const char* date; const char* item; int64_t sum; } bills[] = {
        {"FW2611010001", "2026-11-01", "1", 53000}, {"FW2611020001", "2026-11-02", "1", 53000},
        {"FW2612010001", "2026-12-01", "1", 53000}, {"FW2612150001", "2026-12-15", "5", 40000}};
    for (const auto& b : bills) {
        out.push_back({"TBC003",
                       {{"BlKindNo", "TBC003_4"}, {"BlNo", b.no}, {"OperationDt", b.date}, {"BlDt", b.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0008"}, {"SquareManTypeNo", "WLDW"}, {"RecManNo", "0003"},
                        {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"OperationTypeNo", "TBC003_4_1"}, {"AccountDt", 0},
                        {"SquareDtStartDt", b.date}},
                       "BlKindNo,BlNo"});
        // The sum includes 6% tax, so dividing by 1.06 gives the net, rounded to the cent: 530.00
        // gives 500.00, and 400.00 gives 377.36. The tax is then the remainder, 22.64 for the
        // latter, so that both parts always add up to the sum.
        const int64_t net = std::llround(double(b.sum) / 1.06);
        out.push_back({"TBC027",
                       {{"BlKindNo", "TBC003_4"}, {"BlNo", b.no}, {"RowNo", 1}, {"RowMark", 1}, {"ServiceChargeNo", b.item},
                        {"MainMeasUnitNo", "1"}, {"Num", 1.0}, {"Price", money(b.sum)}, {"TxSum", money(b.sum)}, {"Taxrate", 0.06},
                        {"UnTxSum", money(net)}, {"Tax", money(b.sum - net)}},
                       "BlKindNo,BlNo,RowMark"});
    }
    // The period runs over three months, while the rows below record bills for November and
    // December only, which leaves January 2027 still to be made.
    out.push_back({"TAF329",
                   {{"BlKindNo", "TBC003_4"}, {"BlNo", "FW2611010001"}, {"MeasType", "3"}, {"StartDt", "2026-11-01"}, {"EndDt", "2027-01-31"}},
                   "BlKindNo,BlNo"});
    // OperationDt is the day of the period and not the date of the bill made for it: the November
    // row holds 2026-11-01, though its bill FW2611020001 is dated the 2nd. With the day in the
    // key, each period of a bill can be recorded once.
    for (const auto& [day, made] : {std::pair{"2026-11-01", "FW2611020001"}, std::pair{"2026-12-01", "FW2612010001"}})
        out.push_back({"TAF330", {{"BlKindNo", "TBC003_4"}, {"BlNo", "FW2611010001"}, {"OperationDt", day}, {"ParticularBlNo", made}},
                       "BlKindNo,BlNo,OperationDt"});
    // The service lines of the second demo sales contract, open to "从合同转入": a yearly fee charged by
    // amount and four visits at 500.00.
    const struct { int row; const char* item; double num; int64_t price, sum; const char* due; } contractLines[] = {
        {1, "1", 1, 300000, 300000, "2027-01-10"}, {2, "5", 4, 50000, 200000, nullptr}};
    // The contract is named by its kind and number alone, so both must match the demo contract the
    // lines belong to. A null due date is stored as null, as for the visits.
    for (const auto& l : contractLines) {
        // Net and tax are split as for the bills above: 3000.00 gives 2830.19 and 169.81, and
        // 2000.00 gives 1886.79 and 113.21.
        const int64_t net = std::llround(double(l.sum) / 1.06);
        out.push_back({"TBC049",
                       {{"BlKindNo", "TBC046_3"}, {"BlNo", "HT2601200001"}, {"RowNo", l.row}, {"RowMark", l.row}, {"ServiceChargeNo", l.item},
                        {"MeasUnitNo", "1"}, {"Num", l.num}, {"Price", money(l.price)}, {"TxSum", money(l.sum)}, {"Taxrate", 0.06},
                        {"UnTxSum", money(net)}, {"Tax", money(l.sum - net)}, {"OperationDt", l.due ? Variant(l.due) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
    }
}

// An approved delivery of 10 of product 7 (cost 150.00 each) with a rebate
// line of 100.00; a return pulled of 4 of it giving back 40.00 of the rebate,
// and its last return of 6, which gives back the other 60.00; and a return of
// one typed in by hand. The ordinary operator may enter returns but not delete them.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // Only the returns' type is added here. The delivery below uses TBC003_1, which the demo rows
    // of SalesDeliveriesDeclaration.cpp supply.
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC003_2_1"}, {"OperationTypeCode", "TH"}, {"OperationTypeName", "普通销售退货"},
                              {"BlKindNo", "TBC003_2"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // Writes a head for the delivery and the returns alike. An empty source leaves both ShiftTo
    // columns null, marking a bill that was not pulled from another; any other source is taken to
    // be a TBC003 bill. The kind is compared through string_view because == on two char pointers
    // would compare addresses instead of text.
    const auto head = [&](const char* kind, const char* no, const char* date, const char* state, const char* source) {
        out.push_back({"TBC003",
                       {{"BlKindNo", kind}, {"BlNo", no}, {"OperationDt", date}, {"BlDt", date}, {"ComNo", "01"}, {"DeptNo", "030101"},
                        {"EmpNo", "0003"}, {"CAUnitNo", "0001"}, {"DepotNo", "1"}, {"RecManNo", "0003"}, {"SquareManTypeNo", "WLDW"},
                        {"BlProcStateNo", state}, {"BlActStateNo", "Active"},
                        {"OperationTypeNo", std::string_view(kind) == "TBC003" ? "TBC003_1" : "TBC003_2_1"},
                        {"ShiftToBlKindNo", *source ? Variant("TBC003") : Variant::null()},
                        {"ShiftToBN", *source ? Variant(source) : Variant::null()}, {"PutInMark", 0}, {"AccountDt", 0},
                        {"SquareDtStartDt", date}},
                       "BlKindNo,BlNo"});
    };
    const char* const delivery = "XH2612220001";
    head("TBC003", delivery, "2026-12-22", "REA", "");
    // AddupTurnNum and AddupTurnTxSum already contain what the two pulled returns take: 4 + 6 = 10
    // pieces and 800.00 + 1200.00 = 2000.00. The line is thus fully returned, and the return typed
    // in by hand is not counted. SaleCost is the cost of the whole line, 10 x 150.00.
    out.push_back({"TBC004",
                   {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "7"}, {"MainMeasUnitNo", "2"},
                    {"Num", 10.0}, {"Price", money(20000)}, {"TxSum", money(200000)}, {"Taxrate", 0.13}, {"UnTxSum", money(176991)},
                    {"Tax", money(23009)}, {"SaleCost", money(150000)}, {"AddupOutInNum", 0.0}, {"AddupTurnNum", 10.0},
                    {"AddupTurnTxSum", money(200000)}},
                   "BlKindNo,BlNo,RowMark"});
    // AddupUntreadSum equals the rebate of 100.00, because the returns below give back 40.00 and
    // 60.00. It must follow their rebate figures.
    out.push_back({"TBC022",
                   {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"RowNo", 1}, {"RowMark", 1}, {"BrdClsNo", "7"}, {"TxSum", money(10000)},
                    {"Taxrate", 0.13}, {"UnTxSum", money(8850)}, {"Tax", money(1150)}, {"AddupUntreadSum", money(10000)}},
                   "BlKindNo,BlNo,RowMark"});
    // Quantity and cost are both negative for goods going out, and the cost is the line's SaleCost
    // with its sign turned.
    out.push_back({"StockLedger",
                   {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", "7"}, {"Num", -10.0},
                    {"Cost", money(-150000)}},
                   "BlKindNo,BlNo,PrdWithinNo"});
    // Each sum is num x 200.00, and each rebate is the returned share of the delivery's 100.00, so
    // 4 of 10 gives 40.00. The last entry has neither source nor rebate.
    const struct { const char* no; const char* date; const char* source; double num; int64_t sum, rebate; } returns[] = {
        {"XT2612230001", "2026-12-23", delivery, 4, 80000, 4000},
        {"XT2612240001", "2026-12-24", delivery, 6, 120000, 6000},
        {"XT2612250001", "2026-12-25", "", 1, 20000, 0}};
    for (const auto& r : returns) {
        head("TBC003_2", r.no, r.date, "STA", r.source);
        // Rounding each return by itself still meets the delivery's figures: 707.96 + 1061.95 =
        // 1769.91 untaxed. Other quantities may miss by a cent, so check this sum when changing
        // them.
        const int64_t untaxed = std::llround(double(r.sum) / 1.13);
        // The cast drops any fraction of num, so the cost is right only for whole quantities. A
        // pulled line points to the delivery's line by its RowMark 1, while one typed in by hand
        // has all three ShiftTo columns null.
        out.push_back({"TBC004",
                       {{"BlKindNo", "TBC003_2"}, {"BlNo", r.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "7"},
                        {"MainMeasUnitNo", "2"}, {"Num", r.num}, {"Price", money(20000)}, {"TxSum", money(r.sum)}, {"Taxrate", 0.13},
                        {"UnTxSum", money(untaxed)}, {"Tax", money(r.sum - untaxed)}, {"SaleCost", money(int64_t(r.num) * 15000)},
                        {"AddupOutInNum", 0.0}, {"AddupTurnNum", 0.0},
                        {"ShiftToBlKindNo", *r.source ? Variant("TBC003") : Variant::null()},
                        {"ShiftToBN", *r.source ? Variant(r.source) : Variant::null()},
                        {"ShiftToBlRowMark", *r.source ? Variant(1) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
        // A zero rebate writes no TBC022 row. The row links to the delivery directly and not to
        // r.source, so an entry with a rebate must have that delivery as its source. The bill
        // number column is ShiftToBlNo here, but ShiftToBN in TBC003 and TBC004.
        if (r.rebate) {
            const int64_t net = std::llround(double(r.rebate) / 1.13);
            out.push_back({"TBC022",
                           {{"BlKindNo", "TBC003_2"}, {"BlNo", r.no}, {"RowNo", 1}, {"RowMark", 1}, {"BrdClsNo", "7"},
                            {"TxSum", money(r.rebate)}, {"Taxrate", 0.13}, {"UnTxSum", money(net)}, {"Tax", money(r.rebate - net)},
                            {"ShiftToBlKindNo", "TBC003"}, {"ShiftToBlNo", delivery}, {"ShiftToBlRowMark", 1}},
                           "BlKindNo,BlNo,RowMark"});
        }
        // Returned goods enter with a positive quantity and cost. Over all four bills the ledger
        // comes to -10 + 4 + 6 + 1 = 1 piece and -1500.00 + 600.00 + 900.00 + 150.00 = 150.00,
        // which the stock row below must show.
        out.push_back({"StockLedger",
                       {{"BlKindNo", "TBC003_2"}, {"BlNo", r.no}, {"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", "7"}, {"Num", r.num},
                        {"Cost", money(int64_t(r.num) * 15000)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
    }
    // Out 10, back 4 + 6 + 1: one at 150.00 is left.
    out.push_back({"TBC017",
                   {{"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", "7"}, {"SepDepotStNum", 1.0}, {"SepDepotStCost", money(15000)},
                    {"StCostPrice", money(15000)}},
                   "ComNo,DepotNo,PrdWithinNo"});
    // Of the operations declared for the return, 204, 251 and 252 get no row here, and that is
    // what limits this login.
    for (const char* handle : {"104", "201", "203", "207"})
        out.push_back({"TAQ001", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", SalesReturnObject}, {"HandleNo", handle}},
                       "LoginID,ObjectNo,HandleNo"});
    serviceIncome(out);
    return out;
}

} // namespace

// The first call builds the local static and with it both row lists; later calls return the same
// object, so callers may keep the reference.
const ModuleDeclaration& salesReturnsDeclaration()
{
    // Five bill kinds are declared, but only TBC003_2, TBC003_5 and TBC003_4 have their objects in
    // the menu. Handles 2910 to 2912 are introduced here and attached to service income alone. In
    // phrase 6037 the %1 is the place for the row number and must survive any rewording.
    static const ModuleDeclaration declaration{
        .module = "sales-returns",
        .tables = {"TAF328", "TAF329", "TAF330", "TBC049"},
        .billKinds = {{.kind = "TBC003_2", .name = "销货退回单", .objectNo = SalesReturnObject, .numberPrefix = "XT", .mainTable = "TBC003"},
                      {.kind = "TBC003_5", .name = "关联销售退回单", .objectNo = LinkedReturnObject, .numberPrefix = "GXT", .mainTable = "TBC003"},
                      // Written only by the inter-company return it pairs, under the return's object (whose right
                      // numbers and writes it, and whose form shows it): in no menu of its own.
                      {.kind = "TBC001_4", .name = "关联进货退回单", .objectNo = LinkedReturnObject, .numberPrefix = "GJT",
                       .mainTable = "TBC001", .inMenu = false},
                      // The linked sale an inter-company return gives back (its form is the lending module's); the
                      // kind is what a return's write-back into its lines is checked against.
                      {.kind = "TBC003_3", .name = "关联销货单", .objectNo = LinkedSaleObject, .numberPrefix = "GXS",
                       .mainTable = "TBC003"},
                      {.kind = "TBC003_4", .name = "服务收入单", .objectNo = ServiceIncomeObject, .numberPrefix = "FW", .mainTable = "TBC003"}},
        .objects = {{DeclaredObject::BaseData, "TBC003_2Ex", "销货退回导入", SalesReturnImportObject}},
        .handles = {{"2910", "设置周期单据", "VQ_2_ActSeaSonSet"},
                    {"2911", "周期单据查询", "VQ_2_ActSeaSonQuery"},
                    {"2912", "周期单据列表", "VQ_2_ActSeaSonQueryEx"}},
        .operations = {{SalesReturnObject, "201", 10}, {SalesReturnObject, "104", 20}, {SalesReturnObject, "204", 30},
                       {SalesReturnObject, "203", 40}, {SalesReturnObject, "207", 70, true},
                       {SalesReturnObject, "251", 80}, {SalesReturnObject, "252", 85},
                       {SalesReturnImportObject, "104", 20}, {SalesReturnImportObject, "207", 70, true},
                       {LinkedReturnObject, "201", 10}, {LinkedReturnObject, "104", 20}, {LinkedReturnObject, "204", 30},
                       {LinkedReturnObject, "203", 40}, {LinkedReturnObject, "207", 70, true},
                       {ServiceIncomeObject, "201", 10}, {ServiceIncomeObject, "104", 20}, {ServiceIncomeObject, "204", 30},
                       {ServiceIncomeObject, "203", 40}, {ServiceIncomeObject, "207", 70, true}, {ServiceIncomeObject, "2910", 80},
                       {ServiceIncomeObject, "2911", 81}, {ServiceIncomeObject, "2912", 82}},
        .phrases = {{5541, "销货退回单"},
                    {5546, "销货单"},
                    {5547, "销货单明细"},
                    {8019, "最后一条明细不能删除！"},
                    {8031, "已入库数量"},
                    {8032, "销货单号"},
                    {6037, "第%1行的数量超出了来源单据的剩余数量！"}},
        .menu = {.objects = {{SalesReturnObject, SalesSystem, 12}, {SalesReturnImportObject, SalesSystem, 13},
                             {LinkedReturnObject, SalesSystem, 14}, {ServiceIncomeObject, SalesSystem, 15}},
                 .entries = {{SalesCatalogue, "2900", 32}, {SalesCatalogue, "2901", 33}, {SalesCatalogue, "2902", 34},
                             {SalesCatalogue, "2904", 35}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
