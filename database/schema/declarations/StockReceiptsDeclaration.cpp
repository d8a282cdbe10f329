/*
 * Describes the bills that bring purchased and borrowed goods into a depot and send them back,
 * with their stock rules, actions, phrases and menu places. rows() holds the rules that say how a
 * bill kind moves stock, and demoRows() writes sample bills together with the ledger and stock
 * balances those bills lead to. To do that it plays the bills through in order, keeping a running
 * quantity and cost per product, so the order of the blocks decides the figures. Stock-ins
 * elsewhere in the demo refer to these bills by number. stockReceiptsDeclaration() gathers it all
 * in one static record on its first call.
 */
#include "database/schema/declarations/StockReceiptsDeclaration.h"

#include "platform/core/Currency.h"

#include <cmath>
#include <map>
#include <string>

namespace orvia::schema::declarations {

namespace {

// The receipt gets a menu place and the payment operation 2760 in this declaration. The five
// object numbers are repeated as text in the menu entries, so a change has to be made in both
// places.
constexpr int GoodsReceiptObject = 2201;
constexpr int PurchaseReturnObject = 2211;
constexpr int BorrowInObject = 2221;
constexpr int BorrowReturnObject = 2222;
constexpr int RelatedReceiptObject = 2231;
constexpr const char* PurchasingCatalogue = "22";

// Cents become Currency's own units, a hundred to the cent, without passing through floating
// point: 12000 cents are 1200000 units, which is 120.00.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// Receipts come in at their amount without tax (unless they buy goods a
// borrow-in brought in already); purchase returns go out unless they wait for
// their refer (PutInMark 1).
std::vector<DeclaredRow> rows()
{
    // Builds the one stock leg of a bill kind; LegNo is fixed at 1, so a second leg for the same
    // kind would collide on "BlKindNo,LegNo". An empty cost becomes a null CostColumn, whereas an
    // empty condition is stored as an empty text. Pass "" and not a null pointer, because *cost is
    // read. Without the last two arguments the leg works on the receipt tables TBC001 and TBC002.
    const auto leg = [](const char* kind, int direction, const char* cost, const char* condition, const char* value,
                        const char* master = "TBC001", const char* lines = "TBC002") {
        return DeclaredRow{"StockBillLeg",
                           {{"BlKindNo", kind}, {"LegNo", 1}, {"MasterTable", master}, {"LineTable", lines}, {"BillNoColumn", "BlNo"},
                            {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"},
                            {"QuantityColumn", "L.Num"}, {"CostColumn", *cost ? Variant(cost) : Variant::null()},
                            {"Direction", direction}, {"ConditionColumn", condition}, {"ConditionValue", value}},
                           "BlKindNo,LegNo"};
    };
    // A leading "!" reverses a condition. "!TBC005" keeps a receipt made from a borrow-in out of
    // stock, such as JD2612130001 in the demo, whose goods came in with the borrow-in; "!1" holds
    // back a return while its PutInMark is 1. The two incoming purchase kinds take the line's
    // amount without tax as cost, borrow-ins take BorrowCost, and the returns name no cost column.
    return {
        leg("TBC001", 1, "L.UnTxSum", "M.ShiftToBlKindNo", "!TBC005"),
        leg("TBC001_2", -1, "", "M.PutInMark", "!1"),
        // Borrowed goods come in at what they cost at the depot when borrowed.
        leg("TBC005", 1, "L.BorrowCost", "", "", "TBC005", "TBC006"),
        leg("TBC005_2", -1, "", "M.PutInMark", "!1", "TBC005", "TBC006"),
        // A related receipt books once the buyer confirms it (out of "MAK"); the receipt of a sale of lent goods books
        // nothing: the buyer holds them already.
        leg("TBC001_3", 1, "L.UnTxSum", "M.ShiftToBN", "!@TBC018(SellBlKindNo,SellBN,ShiftToBlKindNo,ShiftToBN)"),
        // Negative stock only warns, the recent purchase price shows beside each line.
        {"TAS115", {{"FunctionNo", "39"}, {"FunctionName", "负库存控制"}, {"StopUseState", 1}, {"StartType", 1}, {"UserIfStart", 1}}},
        {"TAS115", {{"FunctionNo", "8"}, {"FunctionName", "最近进价及限价审批"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
        // The buyer confirms the related receipts its sellers' related sales wrote by hand.
        {"TAS115", {{"FunctionNo", "9"}, {"FunctionName", "关联进货单手工确认"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
        // A rebate line is taxed at its company's rate until the user types another.
        {"TAS115", {{"FunctionNo", "90"}, {"FunctionName", "公司商品销售税率"}, {"StopUseState", 1}, {"UserIfStart", 1}}},
        // Off: the depots need no storage place on every stock-in and stock-out line.
        {"TAS115", {{"FunctionNo", "73"}, {"FunctionName", "库位管理"}, {"StopUseState", 0}, {"UserIfStart", 1}}},
        // Off: a bill is handed over on its own business date, not on the server's day.
        {"TAS115", {{"FunctionNo", "97"}, {"FunctionName", "按服务器日期提交"}, {"StopUseState", 0}, {"UserIfStart", 1}}},
    };
}

// Three receipts of supplier 0011 into the head depot: one approved and one
// submitted, both in stock, and one held for a price-limit approval, which
// books nothing; and a return of 2 of the approved one's 10, which takes them
// out at the depot's cost price; and two borrow-ins of the same supplier, one
// of each given back by one return.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC001_1"}, {"OperationTypeCode", "PT"}, {"OperationTypeName", "普通进货"},
                              {"BlKindNo", "TBC001"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC001_2_1"}, {"OperationTypeCode", "TH"}, {"OperationTypeName", "普通退货"},
                              {"BlKindNo", "TBC001_2"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // Prices and sums are in cents, and untaxed is the sum divided by 1.13 and rounded: 120000
    // gives 106195. returned and returnedSum on the first receipt repeat what the return in the
    // last row takes back, 2 pieces for 24000. The return has to stay behind its receipt, because
    // its cost is drawn from the stock that receipt built up.
    const struct {
        const char* kind; const char* no; const char* date; const char* state; const char* product; double num;
        int64_t price, sum, untaxed; const char* source; double returned; int64_t returnedSum;
    } bills[] = {{"TBC001", "JD2612050001", "2026-12-05", "REA", "5", 10, 12000, 120000, 106195, "", 2, 24000},
                 {"TBC001", "JD2612060001", "2026-12-06", "STA", "6", 4, 4500, 18000, 15929, "", 0, 0},
                 {"TBC001", "JD2612070001", "2026-12-07", "MAK", "5", 2, 13000, 26000, 23009, "", 0, 0},
                 {"TBC001_2", "JT2612080001", "2026-12-08", "STA", "5", 2, 12000, 24000, 21239, "JD2612050001", 0, 0}};
    // What each product's stock holds once the bills are booked: quantity and cost.
    std::map<std::string, std::pair<double, int64_t>> stock;
    for (const auto& b : bills) {
        // The kind decides the sign of the stock movement, the operation type, PutInMark and
        // whether InGoodsCost is filled, so a further kind in the table would be handled as a
        // receipt.
        const bool isReturn = std::string_view(b.kind) == "TBC001_2";
        out.push_back({"TBC001",
                       {{"BlKindNo", b.kind}, {"BlNo", b.no}, {"OperationDt", b.date}, {"BlDt", b.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0011"}, {"DepotNo", "1"}, {"RecManNo", "0003"},
                        {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", b.state}, {"BlActStateNo", "Active"},
                        {"OperationTypeNo", isReturn ? "TBC001_2_1" : "TBC001_1"}, {"SquareStartDt", b.date}, {"AccountDt", 0},
                        {"PutInMark", isReturn ? Variant("0") : Variant::null()},
                        {"ShiftToBlKindNo", *b.source ? Variant("TBC001") : Variant::null()},
                        {"ShiftToBN", *b.source ? Variant(b.source) : Variant::null()}},
                       "BlKindNo,BlNo"});
        // The return's goods go out at the cost price the stock holds.
        auto& held = stock[b.product];
        // The average cost times the quantity returned, rounded to a whole cent: 106195 / 10 * 2
        // is 21239. The division relies on stock being there; a return of a product with nothing
        // held would divide by zero. Receipts simply bring in their untaxed amount.
        const int64_t cost = isReturn ? int64_t(std::llround(double(held.second) / held.first * b.num)) : b.untaxed;
        // The tax is the sum less the untaxed amount, so the two add up to the cent: 120000 -
        // 106195 is 13805. AddupOutInNum is 10 on the first receipt, the quantity its stock-in
        // RKD2612050001 took, and 0 on the others.
        out.push_back({"TBC002",
                       {{"BlKindNo", b.kind}, {"BlNo", b.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", b.product},
                        {"MainMeasUnitNo", "2"}, {"Num", b.num}, {"Price", money(b.price)}, {"TxSum", money(b.sum)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(b.untaxed)}, {"Tax", money(b.sum - b.untaxed)},
                        {"InGoodsCost", isReturn ? money(cost) : Variant::null()},
                        // The demo's stock-ins took the first approved receipt whole (StockInsDeclaration.cpp).
                        {"AddupOutInNum", std::string_view(b.no) == "JD2612050001" ? b.num : 0.0},
                        {"AddupTurnNum", b.returned}, {"AddupTurnTxSum", money(b.returnedSum)},
                        {"ShiftToBlKindNo", *b.source ? Variant("TBC001") : Variant::null()},
                        {"ShiftToBN", *b.source ? Variant(b.source) : Variant::null()},
                        {"ShiftToBlRowMark", *b.source ? Variant(1) : Variant::null()}},
                       "BlKindNo,BlNo,RowMark"});
        // The held bill JD2612070001 keeps its header and line but leaves before the balance and
        // the ledger are touched, so its 2 pieces count nowhere in stock.
        if (std::string_view(b.state) == "MAK") continue;
        // Quantity and cost carry the same sign, for the running balance as for the ledger row.
        // After the return product 5 holds 10 - 2 = 8 pieces at 106195 - 21239 = 84956 cents.
        const double num = isReturn ? -b.num : b.num;
        held.first += num;
        held.second += isReturn ? -cost : cost;
        // What the bill booked.
        out.push_back({"StockLedger",
                       {{"BlKindNo", b.kind}, {"BlNo", b.no}, {"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", b.product},
                        {"Num", num}, {"Cost", money(isReturn ? -cost : cost)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
    }
    // Two approved borrow-ins of the same supplier, their goods in stock at the depot's cost price.
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC005_1"}, {"OperationTypeCode", "JR"}, {"OperationTypeName", "普通借入"},
                              {"BlKindNo", "TBC005"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // bought is how many pieces are later purchased instead of given back. A value above 0 makes
    // the loop write a receipt for them; it is also added to the 1 piece that goes back when the
    // line's AddupTurnNum is set, giving 3 for the first borrow-in.
    const struct {
        const char* no; const char* date; const char* product; double num; int64_t price, sum, untaxed; double bought;
    } borrowed[] = {{"JR2612100001", "2026-12-10", "6", 5, 4500, 22500, 19912, 2}, {"JR2612110001", "2026-12-11", "5", 3, 12000, 36000, 31858, 0}};
    for (const auto& b : borrowed) {
        auto& held = stock[b.product];
        // Borrowed goods are valued at the average the depot holds, not at the supplier's price:
        // for 5 of product 6 that is 15929 / 4 * 5 = 19911.25, rounded to 19911. A half cent
        // rounds up, as with 84956 / 8 * 3 = 31858.5, which becomes 31859. A product the depot
        // does not hold comes in at cost 0, which also avoids a division by zero.
        const int64_t cost = held.first > 0 ? int64_t(std::llround(double(held.second) / held.first * b.num)) : 0;
        out.push_back({"TBC005",
                       {{"BlKindNo", "TBC005"}, {"BlNo", b.no}, {"OperationDt", b.date}, {"BlDt", b.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0011"}, {"DepotNo", "1"}, {"RecManNo", "0003"},
                        {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                        {"OperationTypeNo", "TBC005_1"}, {"PutInMark", 0}},
                       "BlKindNo,BlNo"});
        // One of each goes back already, by the return below; two of the first are bought, by the receipt after it.
        out.push_back({"TBC006",
                       {{"BlKindNo", "TBC005"}, {"BlNo", b.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", b.product},
                        {"MainMeasUnitNo", "2"}, {"Num", b.num}, {"Price", money(b.price)}, {"TxSum", money(b.sum)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(b.untaxed)}, {"Tax", money(b.sum - b.untaxed)},
                        {"BorrowCost", money(cost)}, {"AddupTurnNum", 1.0 + b.bought},
                        {"AddupTurnTxSum", money(b.price * int64_t(1 + b.bought))},
                        // Both are stocked in by the demo's stock-ins (StockInsDeclaration.cpp).
                        {"AddupOutInNum", b.num}},
                       "BlKindNo,BlNo,RowMark"});
        // The receipt's number is fixed, so just one borrow-in in the table may have bought above
        // 0; a second would write the same bill number again.
        if (b.bought > 0) {
            // Bought after all: a receipt of the borrowed goods, which are in the depot already and book nothing.
            const char* const receipt = "JD2612130001";
            // Two pieces at 4500 make 9000 cents, and 9000 / 1.13 rounds to 7965, which leaves
            // 1035 as tax.
            const int64_t sum = b.price * int64_t(b.bought), untaxed = int64_t(std::llround(double(sum) / 1.13));
            out.push_back({"TBC001",
                           {{"BlKindNo", "TBC001"}, {"BlNo", receipt}, {"OperationDt", "2026-12-13"}, {"BlDt", "2026-12-13"},
                            {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0011"}, {"DepotNo", "1"},
                            {"RecManNo", "0003"}, {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                            {"OperationTypeNo", "TBC001_1"}, {"SquareStartDt", "2026-12-13"}, {"AccountDt", 0},
                            {"ShiftToBlKindNo", "TBC005"}, {"ShiftToBN", b.no}},
                           "BlKindNo,BlNo"});
            // AddupOutInNum equals the full quantity, so nothing remains to be stocked in. There
            // is no ledger row and no change to the balance for this receipt, matching the
            // "!TBC005" condition of the receipt's leg; adding either would count the 2 pieces
            // twice.
            out.push_back({"TBC002",
                           {{"BlKindNo", "TBC001"}, {"BlNo", receipt}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", b.product},
                            {"MainMeasUnitNo", "2"}, {"Num", b.bought}, {"Price", money(b.price)}, {"TxSum", money(sum)},
                            {"Taxrate", 0.13}, {"UnTxSum", money(untaxed)}, {"Tax", money(sum - untaxed)},
                            {"AddupOutInNum", b.bought}, {"AddupTurnNum", 0.0}, {"ShiftToBlKindNo", "TBC005"}, {"ShiftToBN", b.no},
                            {"ShiftToBlRowMark", 1}},
                           "BlKindNo,BlNo,RowMark"});
        }
        // The balance grows after the cost was taken from it, so the borrow-in is valued on the
        // stock before it. Product 6 then stands at 9 pieces and 35840 cents, product 5 at 11
        // pieces and 116815.
        held.first += b.num;
        held.second += cost;
        out.push_back({"StockLedger",
                       {{"BlKindNo", "TBC005"}, {"BlNo", b.no}, {"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", b.product},
                        {"Num", b.num}, {"Cost", money(cost)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
    }
    // A return of one of each borrow-in's goods: a line per product, a link per borrow-in line.
    const char* const returned = "HC2612120001";
    // One return covers two borrow-ins, so the header gives just the source kind and no single
    // source number. Which borrow-in each piece belongs to is written in TBC039 below.
    out.push_back({"TBC005",
                   {{"BlKindNo", "TBC005_2"}, {"BlNo", returned}, {"OperationDt", "2026-12-12"}, {"BlDt", "2026-12-12"}, {"ComNo", "01"},
                    {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0011"}, {"DepotNo", "1"}, {"RecManNo", "0003"},
                    {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"},
                    {"ShiftToBlKindNo", "TBC005"}, {"PutInMark", 0}},
                   "BlKindNo,BlNo"});
    int row = 0;
    // A second pass over the same table, after the first has ended, so both borrow-ins are already
    // in the balance and neither division below meets an empty stock.
    for (const auto& b : borrowed) {
        ++row;
        auto& held = stock[b.product];
        // Cost of one piece at the average now held: 35840 / 9 rounds to 3982 for product 6, and
        // 116815 / 11 to 10620 for product 5. It goes into the line, the ledger and the balance
        // alike, so the three agree.
        const int64_t cost = int64_t(std::llround(double(held.second) / held.first));
        const int64_t untaxed = int64_t(std::llround(double(b.price) / 1.13));
        out.push_back({"TBC006",
                       {{"BlKindNo", "TBC005_2"}, {"BlNo", returned}, {"RowNo", row}, {"RowMark", row}, {"PrdWithinNo", b.product},
                        {"MainMeasUnitNo", "2"}, {"Num", 1.0}, {"Price", money(b.price)}, {"TxSum", money(b.price)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(untaxed)}, {"Tax", money(b.price - untaxed)},
                        {"BorrowCost", money(cost)}, {"AddupOutInNum", 0.0}},
                       "BlKindNo,BlNo,RowMark"});
        out.push_back({"TBC039",
                       {{"BlKindNo", "TBC005_2"}, {"BlNo", returned}, {"ShiftToBlKindNo", "TBC005"}, {"ShiftToBlNo", b.no},
                        {"ShiftToBlRowMark", 1}, {"ShiftToNum", 1.0}},
                       "BlKindNo,BlNo,ShiftToBlNo"});
        out.push_back({"StockLedger",
                       {{"BlKindNo", "TBC005_2"}, {"BlNo", returned}, {"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", b.product},
                        {"Num", -1.0}, {"Cost", money(-cost)}},
                       "BlKindNo,BlNo,PrdWithinNo"});
        // Taking the rounded cost off leaves product 6 with 8 pieces at 31858 cents and product 5
        // with 10 pieces at 106195, the balances written to TBC017 further down.
        held.first -= 1;
        held.second -= cost;
    }
    // Two related sales of the East China branch to the head company, approved, and the related receipts they
    // wrote for the head company, which wait for its confirmation and book nothing yet.
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC001_3_1"}, {"OperationTypeCode", "GL"}, {"OperationTypeName", "关联进货"},
                              {"BlKindNo", "TBC001_3"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // Each entry feeds four rows, header and line of the sale and header and line of the receipt,
    // so both sides carry the same product, quantity and amounts. The sums are quantity times
    // price: 6 * 5000 and 4 * 7500 both give 30000, which is 26549 without tax.
    const struct {
        const char* sale; const char* receipt; const char* date; const char* product; double num; int64_t price, sum, untaxed;
    } related[] = {{"GXS2612150001", "GJ2612150001", "2026-12-15", "7", 6, 5000, 30000, 26549},
                   {"GXS2612160001", "GJ2612160001", "2026-12-16", "8", 4, 7500, 30000, 26549}};
    for (const auto& r : related) {
        // The sale's company 02 sells to unit 01; the receipt below turns this round, with company
        // 01 buying from unit 02. SquareManTypeNo is "GS" on both, where the bills with the
        // outside supplier have "WLDW".
        out.push_back({"TBC003",
                       {{"BlKindNo", "TBC003_3"}, {"BlNo", r.sale}, {"OperationDt", r.date}, {"BlDt", r.date}, {"ComNo", "02"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "01"}, {"DepotNo", "3"}, {"RecManNo", "0003"},
                        {"SquareManTypeNo", "GS"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                       "BlKindNo,BlNo"});
        out.push_back({"TBC004",
                       {{"BlKindNo", "TBC003_3"}, {"BlNo", r.sale}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", r.product},
                        {"MainMeasUnitNo", "2"}, {"Num", r.num}, {"Price", money(r.price)}, {"TxSum", money(r.sum)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(r.untaxed)}, {"Tax", money(r.sum - r.untaxed)}},
                       "BlKindNo,BlNo,RowMark"});
        // State "MAK" is what keeps this receipt out of stock, so neither the ledger nor the
        // running balance is touched in this loop. ShiftToBN ties it to the sale written just
        // before.
        out.push_back({"TBC001",
                       {{"BlKindNo", "TBC001_3"}, {"BlNo", r.receipt}, {"OperationDt", r.date}, {"BlDt", r.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "02"}, {"DepotNo", "1"}, {"RecManNo", "0003"},
                        {"SquareManTypeNo", "GS"}, {"BlProcStateNo", "MAK"}, {"BlActStateNo", "Active"},
                        {"OperationTypeNo", "TBC001_3_1"}, {"ShiftToBlKindNo", "TBC003_3"}, {"ShiftToBN", r.sale}},
                       "BlKindNo,BlNo"});
        out.push_back({"TBC002",
                       {{"BlKindNo", "TBC001_3"}, {"BlNo", r.receipt}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", r.product},
                        {"MainMeasUnitNo", "2"}, {"Num", r.num}, {"Price", money(r.price)}, {"TxSum", money(r.sum)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(r.untaxed)}, {"Tax", money(r.sum - r.untaxed)}, {"AddupOutInNum", 0.0},
                        {"ShiftToBlKindNo", "TBC003_3"}, {"ShiftToBN", r.sale}, {"ShiftToBlRowMark", 1}},
                       "BlKindNo,BlNo,RowMark"});
    }
    // Comes after the last bill that moves stock, because it writes the final balances. Products
    // with nothing left are passed over, which also keeps the price division from meeting zero.
    // Product 5 ends with 10 pieces at 1061.95, a cost price of 106.195; product 6 with 8 pieces
    // at 318.58, which is 39.8225 each.
    for (const auto& [product, held] : stock)
        if (held.first > 0)
            out.push_back({"TBC017",
                       {{"ComNo", "01"}, {"DepotNo", "1"}, {"PrdWithinNo", QString::fromStdString(product)}, {"SepDepotStNum", held.first},
                        {"SepDepotStCost", money(held.second)},
                        {"StCostPrice", Variant(Currency::fromScaled(held.second * 100) / Currency::fromDouble(held.first))}},
                       "ComNo,DepotNo,PrdWithinNo"});
    // A purchase contract of two goods lines the supplier 0011 delivers on, nothing received yet: "从合同转入" takes it.
    out.push_back({"TBC044", {{"ContractClsNo", "01"}, {"ContractClsCode", "01"}, {"ContractClsName", "采购商品合同"}, {"NoPath", "/1/01/"},
                              {"PrdParticular", 1}, {"InGoodsBill", 1}, {"StockInv", 1}, {"PayBill", 1}, {"StopUseState", 1}},
                   "ContractClsNo"});
    out.push_back({"TBC045", {{"ContractTypeNo", "01"}, {"ContractTypeCode", "01"}, {"ContractTypeName", "书面合同"}, {"StopUseState", 1}},
                   "ContractTypeNo"});
    // ContractSum is the total with tax of the two lines below, 240000 + 45000 = 285000 cents, and
    // must follow when a line changes. The class and type numbers refer to the rows added just
    // before.
    out.push_back({"TBC046",
                   {{"BlKindNo", "TBC046_1"}, {"BlNo", "CGHT2612010001"}, {"ContractNo", "CG-2026-001"}, {"ContractName", "办公用品年度采购"},
                    {"ContractClsNo", "01"}, {"ContractTypeNo", "01"}, {"OperationDt", "2026-12-01"}, {"ComNo", "01"},
                    {"ExteriorUnitNo", "0011"}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"ContractSum", money(285000)},
                    {"EndorseDt", "2026-12-01"}, {"InureDt", "2026-12-01"}, {"EndDt", "2027-11-30"}, {"JiaFang", "GS"},
                    {"RecManNo", "0003"}, {"RecDt", "2026-12-01"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                    {"Memo", "演示采购合同"}},
                   "BlKindNo,BlNo"});
    // Each sum is quantity times price, 20 * 12000 and 10 * 4500. The row number serves as both
    // RowNo and RowMark, so it must differ from line to line within the contract.
    const struct {
        int row; const char* product; double num; int64_t price, sum, untaxed;
    } contractLines[] = {{1, "5", 20, 12000, 240000, 212389}, {2, "6", 10, 4500, 45000, 39823}};
    for (const auto& l : contractLines)
        out.push_back({"TBC048",
                       {{"BlKindNo", "TBC046_1"}, {"BlNo", "CGHT2612010001"}, {"RowNo", l.row}, {"RowMark", l.row}, {"PrdWithinNo", l.product},
                        {"MainMeasUnitNo", "2"}, {"Num", l.num}, {"Price", money(l.price)}, {"TxSum", money(l.sum)}, {"Taxrate", 0.13},
                        {"UnTxSum", money(l.untaxed)}, {"Tax", money(l.sum - l.untaxed)}, {"MaterialMark", 0}},
                       "BlKindNo,BlNo,RowMark"});
    return out;
}

} // namespace

const ModuleDeclaration& stockReceiptsDeclaration()
{
    // Built once, on the first call, and shared from then on, so the demo figures are worked out a
    // single time. pairedWith links the related receipt to the sale kind TBC003_3 that the demo's
    // related sales use. The handles 290 and 291 declared here also serve the requisition of the
    // stock-out declaration. Goods receipts, unlike the other objects, get a single operation
    // here, the payment 2760.
    static const ModuleDeclaration declaration{
        .module = "stock-receipts",
        .tables = {"TBC002", "TBC005", "TBC006"},
        .billKinds = {{.kind = "TBC001_2", .name = "进货退回单", .objectNo = PurchaseReturnObject, .numberPrefix = "JT",
                       .mainTable = "TBC001"},
                      {.kind = "TBC005", .name = "借入单", .objectNo = BorrowInObject, .numberPrefix = "JR", .mainTable = "TBC005"},
                      {.kind = "TBC005_2", .name = "借入还出单", .objectNo = BorrowReturnObject, .numberPrefix = "HC",
                       .mainTable = "TBC005"},
                      {.kind = "TBC001_3", .name = "关联进货单", .objectNo = RelatedReceiptObject, .numberPrefix = "GJ",
                       .mainTable = "TBC001", .pairedWith = "TBC003_3"}},
        .handles = {{"2760", "付款", "ActPay"}, {"290", "提交", "ActRefer"}, {"291", "取消提交", "ActUnRefer"}, {"2318", "进货确认", "ActJHConfirm"},
                    {"2319", "取消进货确认", "ActCancelJHConfirm"}},
        .operations = {{PurchaseReturnObject, "201", 10}, {PurchaseReturnObject, "104", 20}, {PurchaseReturnObject, "204", 30},
                       {PurchaseReturnObject, "203", 40}, {PurchaseReturnObject, "207", 70, true},
                       {PurchaseReturnObject, "290", 50}, {PurchaseReturnObject, "291", 55},
                       {PurchaseReturnObject, "251", 80}, {PurchaseReturnObject, "252", 85},
                       {BorrowInObject, "201", 10}, {BorrowInObject, "104", 20}, {BorrowInObject, "204", 30},
                       {BorrowInObject, "203", 40}, {BorrowInObject, "207", 70, true},
                       {BorrowReturnObject, "201", 10}, {BorrowReturnObject, "104", 20}, {BorrowReturnObject, "204", 30},
                       {BorrowReturnObject, "203", 40}, {BorrowReturnObject, "207", 70, true},
                       {BorrowReturnObject, "290", 50}, {BorrowReturnObject, "291", 55},
                       {RelatedReceiptObject, "104", 20}, {RelatedReceiptObject, "203", 40}, {RelatedReceiptObject, "207", 70, true},
                       {RelatedReceiptObject, "2318", 50}, {RelatedReceiptObject, "2319", 55},
                       // "付款" of the receipt's payment tab.
                       {GoodsReceiptObject, "2760", 80}},
        .phrases = {{8147, "该单据已录入序列号，删除单据将同时删除这些序列号，确定要删除吗？"},
                    {8172, "提交成功！"}, {8173, "提交失败："}, {8174, "取消提交成功！"}, {8175, "取消提交失败！"},
                    {8080, "所选借入单的供应商不同，不能还出到同一张单据！"},
                    {5396, "采购订单"}, {5397, "采购订单明细"}, {5398, "选择借入单"}, {5399, "借入单"}, {5400, "借入单明细"},
                    {8153, "关联进货单的业务日期必须与关联销货单在同一年月！"},
                    {8154, "关联进货单的业务日期不能早于关联销货单的业务日期！"}},
        .menu = {.objects = {{GoodsReceiptObject, "2", 4}, {PurchaseReturnObject, "2", 5}, {BorrowInObject, "2", 6}, {BorrowReturnObject, "2", 7},
                             {RelatedReceiptObject, "2", 8}},
                 .entries = {{PurchasingCatalogue, "2201", 4}, {PurchasingCatalogue, "2211", 5}, {PurchasingCatalogue, "2221", 6},
                             {PurchasingCatalogue, "2222", 7}, {PurchasingCatalogue, "2231", 8}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
