/*
 * Declares the sales module: its tables, bill kinds, objects, operations, messages, lookup queries
 * and menu, together with the rows it brings. Rows go two ways: fixedRows() supplies what the
 * module needs in any account set, demoRows() a connected set of sample bills. The demo helpers
 * append to one vector and refer to each other's bills by literal numbers, row marks and sums, so
 * a changed sample has to be followed into the rows that quote it. Everything is gathered once, on
 * the first call of salesDeclaration(), and is constant afterwards.
 */
#include "database/schema/declarations/SalesDeclaration.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QString>

namespace orvia::schema::declarations {

namespace {

// The menu entries at the end repeat these object numbers as text, "2301" for this one, so a
// changed constant needs its entry changed too. Operations, objects and menu objects use the
// constants and follow by themselves.
constexpr int SalesOrderObject = 2301;
constexpr int PriceListObject = 2302;
// The service order window's own code; its bills are sales orders.
constexpr int ServiceOrderObject = 2303;
// The internal settlement kinds profit transfers are booked under.
constexpr int SettlementKindObject = 2304;
constexpr int ProfitTransferObject = 2305;
// A report number is used in four places: the declared objects, the report list in operations(),
// the menu objects and, as text, the menu entries. A new report needs all four, or it lacks a
// name, its operations or its place in the menu.
constexpr int ServiceOrderReportObject = 2306;
constexpr int PriceKindsObject = 2307;
constexpr int PriceWindowObject = 2308;
constexpr int PriceQueryObject = 2309;
constexpr int OrderLineReportObject = 2310;
constexpr int KitSalesReportObject = 2311;
constexpr int CollectionsReportObject = 2312;
constexpr int OrderReportObject = 2313;
// The sales invoice books, and the operations that log a book out and void an invoice.
constexpr int InvoiceBookObject = 3103;
constexpr int OpeningEntryObject = 2315;
// The invoice books' second code, which opens the same window (no menu entry of its own).
constexpr int InvoiceBookCodeObject = 2316;
// The planned prices of a depot's products.
constexpr int PlannedPriceObject = 2480;
// The accounting unit prices of a delivery's lines.
constexpr int PriceAdjustmentObject = 2481;
constexpr int ProfitTransferReportObject = 2482;
constexpr int PriceAdjustmentReportObject = 2800;
// The sales invoice verification: sales of a party matched with its invoices.
constexpr int VerificationObject = 2720;
// The sales invoice reports: the invoices issued, and what the parties' sales left to invoice.
constexpr int InvoiceStatisticsReportObject = 2721;
constexpr int InvoiceBalanceReportObject = 2722;
// The sales rebate bills.
constexpr int SalesRebateObject = 2723;
// The sales rebate reports: the rebates granted, and the rebate balance.
constexpr int RebateGrantedReportObject = 2724;
constexpr int RebateBalanceReportObject = 2725;
// The delivery's form, whose invoices tab (page "XSFP") the demo operator may add invoices on.
constexpr int DeliveryObject = 2460;
// The pages of the sales order window that may be switched off.
const struct {
    // The code becomes BasedDataKindNo in fixedRows(), where the page is registered as hidden from
    // the menu.
    const char* code;
    const char* name;
    // The menu objects repeat these three numbers as literals, so a change here has to be made
    // there as well.
    int objectNo;
} OrderPageObjects[] = {{"TBB009_KIT", "销售订单成套商品明细", 1603}, {"TBB024", "销售订单合同条款", 1538},
                        {"TBB026", "销售订单分期收款计划", 1610}};

// Filed in the seed's sales system; the menu bar has a catalogue of its own.
constexpr const char* SalesSystem = "3";
// This module declares catalogue "23" itself, with its title. The sales contracts module adds an
// entry to the same catalogue without declaring it, so renumbering it here would leave that entry
// behind.
constexpr const char* SalesCatalogue = "23";
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;

// The parse result is dereferenced unchecked, so the text must be a plain decimal number such as
// "2500.5". Writing amounts as text keeps cents like 132.74 exact, which a double could not
// promise.
Variant money(const char* text) { return Variant(*Currency::parse(QString::fromLatin1(text))); }
// Quantities are stored as doubles, unlike sums, because they may be fractions: the monthly plan
// of a service order holds 0.5.
Variant quantity(double value) { return Variant(value); }

// A goods line of a demo order. The figures are written out, not computed, and have to agree by
// hand: num times price is txSum, and txSum is unTxSum plus tax at 13 percent. The first line
// shows it: 2 x 1130 = 2260 = 2000 + 260.
struct DemoLine {
    const char* product;
    double num;
    const char* price;
    const char* txSum;
    const char* unTxSum;
    const char* tax;
    // What has been delivered so far, stored as AddupTurnNum with its taxed sum beside it. Zero
    // means untouched, and a value equal to num means the line is executed whole.
    double executed;
    const char* executedSum;
};

// The head of a demo order with its lines. Its texts are pointers to literals, so the struct owns
// no strings and copies cheaply apart from the vector of lines.
struct DemoOrder {
    const char* no;
    const char* date;
    const char* com;
    const char* dept;
    const char* emp;
    const char* customer;
    const char* state;
    // The order's contract number; a text of no characters is stored as null by demoRows(), so it
    // must not be a null pointer, since its first character is read.
    const char* contract;
    std::vector<DemoLine> lines;
};

// Three orders of two companies: one still being made, one partly delivered
// (with its delivery), one executed whole.
const std::vector<DemoOrder>& demoOrders()
{
    // The executed figures have to match the deliveries that demoRows() writes for the same
    // orders. XD2601120001 has 4 of 10 delivered for 452, which is the line of XH2601150001;
    // XD2601200001 has 3 of 3 for 150, which is the line of XH2601250001.
    static const std::vector<DemoOrder> orders = {
        {"XD2601050001", "2026-01-05", "01", "030101", "0003", "0001", "STA", "HT-2026-001",
         {{"1", 2, "1130", "2260", "2000", "260", 0, "0"}, {"3", 1, "565", "565", "500", "65", 0, "0"}}},
        {"XD2601120001", "2026-01-12", "01", "030101", "0004", "0002", "REA", "HT-2026-002",
         {{"2", 10, "113", "1130", "1000", "130", 4, "452"}, {"5", 5, "226", "1130", "1000", "130", 0, "0"}}},
        {"XD2601200001", "2026-01-20", "02", "030102", "0006", "0003", "REA", "",
         {{"7", 3, "50", "150", "132.74", "17.26", 3, "150"}}},
    };
    return orders;
}

// Declared ahead because demoRows() calls these three before their definitions further down. Each
// appends to the vector it is given and leaves the rows already there alone.
void priceRows(std::vector<DeclaredRow>& rows);
void plannedPriceRows(std::vector<DeclaredRow>& rows);
void priceAdjustmentRows(std::vector<DeclaredRow>& rows);

// A demo day as the data layer writes days, so that ranges from its first moment find it on every backend.
Variant day(const char* iso) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate))); }

// A service line of a demo order. It has the amounts of a goods line but no executed figures,
// because serviceOrders() writes zero for what has been performed. The tax here is 6 percent: 1200
// gives 72.
struct DemoService {
    const char* item;
    double num;
    const char* price;
    const char* txSum;
    const char* unTxSum;
    const char* tax;
};

// A head of the demo: an order, a delivery or a service income bill.
DeclaredRow billHead(const char* table, const char* kind, const char* no, const char* date, const char* com, const char* customer,
                     const char* emp, const char* state, std::vector<std::pair<const char*, Variant>> more = {})
{
    // The department follows from the second character of the company number: "01" gives 030101
    // and "02" gives 030102. Anything but '1' in that place falls to 030102, so a third company
    // would need its own case. The employee serves as both the bill's employee and its recorder,
    // and one date fills both date columns.
    std::vector<std::pair<const char*, Variant>> values{
        {"BlKindNo", kind},    {"BlNo", no},          {"OperationDt", day(date)}, {"BlDt", day(date)},
        {"ComNo", com},        {"DeptNo", com[1] == '1' ? "030101" : "030102"},   {"EmpNo", emp},
        {"CAUnitNo", customer}, {"SquareManTypeNo", "WLDW"}, {"RecManNo", emp},   {"BlProcStateNo", state},
        {"BlActStateNo", "Active"}};
    // Extra columns go after the common ones with no check for repeats, so a caller should pass
    // only columns that are not in the list above, such as DepotNo or PerformStartDt.
    values.insert(values.end(), more.begin(), more.end());
    // The row is told apart by bill number alone. The service income bill FW2602280001 shares
    // table TBC003 with the deliveries, so numbers have to differ across kinds, which their
    // prefixes ensure.
    return {table, values, "BlNo"};
}

// Two service orders of two years, from January 2026 to the end of 2027,
// planned month by month, the first with clauses and three instalments: a
// demo made any time in the year after finds them running.
void serviceOrders(std::vector<DeclaredRow>& rows)
{
    // The lines multiply out by hand: 12 x 106 and 24 x 53 both give 1272, so the first order is
    // worth 2544 with tax. The instalments below depend on that total.
    const struct {
        const char* no;
        const char* com;
        const char* customer;
        const char* emp;
        std::vector<DemoService> lines;
    } orders[] = {
        {"XD2602200001", "01", "0001", "0003",
         {{"1", 12, "106", "1272", "1200", "72"}, {"5", 24, "53", "1272", "1200", "72"}}},
        {"XD2602210001", "02", "0003", "0006", {{"3", 12, "10.6", "127.2", "120", "7.2"}}},
    };
    for (const auto& o : orders) {
        // The period from January 2026 to December 2027 spans 24 months. The same span is written
        // again in the plan loops and in the divisor of the monthly quantity, so all three have to
        // change together.
        rows.push_back(billHead("TBB001", "TBB001", o.no, "2026-01-01", o.com, o.customer, o.emp, "REA",
                                {{"DirectCustNo", o.customer}, {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 0},
                                 {"PerformStartDt", day("2026-01-01")}, {"PerformEndDt", day("2027-12-31")}}));
        // Row numbers start again at 1 for each order. RowMark takes the same value and, with the
        // bill number, identifies the line.
        int row = 0;
        for (const DemoService& l : o.lines) {
            ++row;
            rows.push_back({"TBB025",
                            {{"BlKindNo", "TBB001"}, {"BlNo", o.no}, {"RowNo", row}, {"RowMark", row}, {"ServiceChargeNo", l.item},
                             {"MainMeasUnitNo", "1"}, {"Num", quantity(l.num)}, {"Price", money(l.price)}, {"TxSum", money(l.txSum)},
                             {"Taxrate", Variant(0.06)}, {"UnTxSum", money(l.unTxSum)}, {"Tax", money(l.tax)},
                             {"AddupTurnInNum", quantity(0)}, {"StopUseMark", 0}},
                            "BlNo,RowMark"});
            // Each line's quantity is spread evenly over two years of twelve months, 24 rows a
            // line. Quantity 12 gives 0.5 a month and 24 gives 1. The key holds the item but no
            // row mark, so one item may stand only once in an order; a second line of it would
            // produce the same keys.
            for (int year : {2026, 2027})
                for (int month = 1; month <= 12; ++month)
                    rows.push_back({"TAF300",
                                    {{"BlKindNo", "TBB001"}, {"BlNo", o.no}, {"ParticularNo", l.item}, {"YearFen", year},
                                     {"MonthFen", month}, {"PlanPerformQuan", quantity(l.num / 24)}},
                                    "BlNo,ParticularNo,YearFen,MonthFen"});
        }
    }
    // The counter is raised in RowNo and read again in RowMark. That is sound because a braced
    // list is evaluated from left to right, so both columns get the same number; swapping the two
    // would leave RowMark one behind.
    int sn = 0;
    for (const auto& [item, text] : {std::pair{"01", "送货上门"}, {"02", "分三期付款"}})
        rows.push_back({"TBB024",
                        {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602200001"}, {"RowNo", ++sn}, {"RowMark", sn}, {"ContractItemNo", item},
                         {"ItemText", text}},
                        "BlNo,RowMark"});
    // The counter is reset so that the instalments number from 1 again, independent of the
    // clauses.
    sn = 0;
    // Three instalments of 848 make 2544, the taxed total of the order's two lines, as message
    // 8105 demands. Counting 30 days from 1 January, 1 February and 4 March gives 31 January, 3
    // March and 3 April: each start is the day after the previous end, and no two ends coincide,
    // which message 8106 would reject.
    for (const char* start : {"2026-01-01", "2026-02-01", "2026-03-04"})
        rows.push_back({"TBB026",
                        {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602200001"}, {"Sn", ++sn}, {"ReturnFundTypeNo", sn == 1 ? "01" : "02"},
                         {"ReturnFundCalcDt", day(start)}, {"AccountDt", 30}, {"FutureReturnFundSum", money("848")}},
                        "BlNo,Sn"});
}

std::vector<DeclaredRow> demoRows()
{
    // Rows are collected in an order where a bill's head precedes its lines, and the helpers
    // called later may refer to bills that are already in the vector.
    std::vector<DeclaredRow> rows;
    // Three standard clause items and two receipt kinds.
    rows.push_back({"TAF083", {{"ContractItemNo", "01"}, {"ContractItemName", "交货方式"}, {"ListSn", 1}, {"StopUseState", 1}}});
    // Clauses 01 and 02 are quoted by service order XD2602200001, so these numbers have to stay in
    // step with serviceOrders(). Clause 03 is quoted by no demo order.
    rows.push_back({"TAF083", {{"ContractItemNo", "02"}, {"ContractItemName", "付款方式"}, {"ListSn", 2}, {"StopUseState", 1}}});
    rows.push_back({"TAF083", {{"ContractItemNo", "03"}, {"ContractItemName", "质量标准"}, {"ListSn", 3}, {"StopUseState", 1}}});
    // The first instalment of the service order uses receipt kind 01 and the two after it use 02.
    rows.push_back({"TAF093", {{"ReturnFundTypeNo", "01"}, {"ReturnFundTypeName", "预收款"}, {"ReturnFundTypeCode", "YSK"}, {"ListSn", 1}}});
    rows.push_back({"TAF093", {{"ReturnFundTypeNo", "02"}, {"ReturnFundTypeName", "到货款"}, {"ReturnFundTypeCode", "DHK"}, {"ListSn", 2}}});
    // These heads are written out in full, not through billHead(), since each order names its own
    // department. An order without a contract number gets null in ContractNo, not an empty text.
    for (const DemoOrder& o : demoOrders()) {
        rows.push_back({"TBB001",
                        {{"BlKindNo", "TBB001"}, {"BlNo", o.no}, {"OperationDt", day(o.date)}, {"BlDt", day(o.date)}, {"ComNo", o.com},
                         {"DeptNo", o.dept}, {"EmpNo", o.emp}, {"CAUnitNo", o.customer}, {"DirectCustNo", o.customer},
                         {"SquareManTypeNo", "WLDW"}, {"RecManNo", o.emp}, {"BlProcStateNo", o.state}, {"BlActStateNo", "Active"},
                         {"ContractNo", o.contract[0] ? Variant(QString::fromUtf8(o.contract)) : Variant::null()},
                         {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 0}},
                        "BlNo"});
        // The row counter restarts with each order, so the first line of any of them has row mark
        // 1. The deliveries below point back with ShiftToBlRowMark 1.
        int row = 0;
        for (const DemoLine& l : o.lines) {
            ++row;
            // Tax is 13 percent and the unit is "2" for every goods line. The running totals come
            // straight from the demo table, because nothing here adds them up from the deliveries.
            rows.push_back({"TBB002",
                            {{"BlKindNo", "TBB001"}, {"BlNo", o.no}, {"RowNo", row}, {"RowMark", row}, {"PrdWithinNo", l.product},
                             {"MainMeasUnitNo", "2"}, {"MainNum", quantity(l.num)}, {"Price", money(l.price)},
                             {"TxSum", money(l.txSum)}, {"Taxrate", Variant(0.13)}, {"UnTxSum", money(l.unTxSum)},
                             {"Tax", money(l.tax)}, {"WholeRowMark", 0}, {"AddupTurnNum", quantity(l.executed)},
                             {"AddupTurnTxSum", money(l.executedSum)}, {"StopUseMark", 0}},
                            "BlNo,RowMark"});
        }
    }
    // The delivery of the partly delivered order: 4 of its first line.
    rows.push_back({"TBC003",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601150001"}, {"OperationDt", day("2026-01-15")}, {"BlDt", day("2026-01-15")},
                     {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0004"}, {"DepotNo", "1"}, {"SquareManTypeNo", "WLDW"},
                     {"CAUnitNo", "0002"}, {"ContractNo", "HT-2026-002"}, {"ShiftToBlKindNo", "TBB001"},
                     {"ShiftToBN", "XD2601120001"}, {"RecManNo", "0004"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                    "BlKindNo,BlNo"});
    // The line carries its origin: order kind, order number and row mark 1. Its 4 pieces at 113
    // make 452, split into 400 and 52, and the order line holds the same 4 and 452 as already
    // delivered. Untaxed that is 100 a piece, the figure the price adjustment further down starts
    // from.
    rows.push_back({"TBC004",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601150001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "2"},
                     {"MainMeasUnitNo", "2"}, {"Num", quantity(4)}, {"Price", money("113")}, {"TxSum", money("452")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("400")}, {"Tax", money("52")}, {"ShiftToBlKindNo", "TBB001"},
                     {"ShiftToBN", "XD2601120001"}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    // The second delivery belongs to company 02 and leaves from depot 3. It completes its order,
    // so nothing of XD2601200001 is left to deliver.
    rows.push_back({"TBC003",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601250001"}, {"OperationDt", day("2026-01-25")}, {"BlDt", day("2026-01-25")},
                     {"ComNo", "02"}, {"DeptNo", "030102"}, {"EmpNo", "0006"}, {"DepotNo", "3"}, {"SquareManTypeNo", "WLDW"},
                     {"CAUnitNo", "0003"}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", "XD2601200001"}, {"RecManNo", "0006"},
                     {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                    "BlKindNo,BlNo"});
    // All 3 pieces at 50 make 150. The untaxed 132.74 plus the tax of 17.26 restores that sum
    // exactly, since the tax is the remainder after rounding.
    rows.push_back({"TBC004",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601250001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "7"},
                     {"MainMeasUnitNo", "2"}, {"Num", quantity(3)}, {"Price", money("50")}, {"TxSum", money("150")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("132.74")}, {"Tax", money("17.26")},
                     {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", "XD2601200001"}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    // The text starts with a count, followed by that many price item numbers. The three named here
    // are the ones priceRows() fills, and they have to exist among the ten items of fixedRows().
    rows.push_back({"TAS007", {{"CfgNo", "PriceTypeNum"}, {"CfgText", "3,Prc1,Prc2,Prc3"}}, "CfgNo"});
    // The operation types of the orders.
    for (const auto& [no, name, code] : {std::tuple{"XS01", "普通销售", "PTXS"}, {"XS02", "工程销售", "GCXS"}})
        rows.push_back({"TAF080", {{"OperationTypeNo", no}, {"OperationTypeName", name}, {"OperationTypeCode", code},
                                   {"BlKindNo", "TBB001"}, {"StopUseState", 1}},
                        "OperationTypeNo"});
    // Called after the clause items and receipt kinds above, which its orders quote.
    serviceOrders(rows);
    // A cross-company order delivered by the other company, and a kit order of two kits T1.
    rows.push_back(billHead("TBB001", "TBB001", "XD2602250001", "2026-02-25", "01", "0002", "0004", "REA",
                            {{"DirectCustNo", "0002"}, {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 1}}));
    // Ordered and delivered quantities are both 2, so the order is complete once the delivery
    // below is counted. WholeRowMark 0 marks a line that belongs to no kit.
    rows.push_back({"TBB002",
                    {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602250001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "4"},
                     {"MainMeasUnitNo", "2"}, {"MainNum", quantity(2)}, {"Price", money("113")}, {"TxSum", money("226")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("200")}, {"Tax", money("26")}, {"WholeRowMark", 0},
                     {"AddupTurnNum", quantity(2)}, {"AddupTurnTxSum", money("226")}, {"StopUseMark", 0}},
                    "BlNo,RowMark"});
    // The order was booked by company 01, while this head names company 02, its depot 3 and its
    // employee 0006. The customer stays 0002 in both, and ShiftToBN ties them together.
    rows.push_back(billHead("TBC003", "TBC003", "XH2602260001", "2026-02-26", "02", "0002", "0006", "REA",
                            {{"DepotNo", "3"}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", "XD2602250001"}}));
    rows.push_back({"TBC004",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2602260001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "4"},
                     {"MainMeasUnitNo", "2"}, {"Num", quantity(2)}, {"Price", money("113")}, {"TxSum", money("226")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("200")}, {"Tax", money("26")}, {"ShiftToBlKindNo", "TBB001"},
                     {"ShiftToBN", "XD2602250001"}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    // A kit order is stored on two levels: the kit with its own price in TBB009, and the products
    // it consists of as ordinary lines in TBB002.
    rows.push_back(billHead("TBB001", "TBB001", "XD2602270001", "2026-02-27", "01", "0001", "0003", "REA",
                            {{"DirectCustNo", "0001"}, {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 0}}));
    // Two kits at 500 make 1000. This row takes row mark 1, and the component lines refer to it by
    // that number.
    rows.push_back({"TBB009",
                    {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602270001"}, {"RowNo", 1}, {"RowMark", 1}, {"WholeMark", 1},
                     {"PrdWithinNo", "T1"}, {"Num", quantity(2)}, {"Price", money("500")}, {"TxSum", money("1000")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("884.96")}, {"Tax", money("115.04")}},
                    "BlNo,RowMark"});
    // The components have to carry the kit's taxed sum between them: 2 x 300 + 4 x 100 = 1000.
    // Each is split into untaxed sum and tax with its own rounding, so 530.97 + 353.98 comes to
    // 884.95 while the kit itself has 884.96.
    const struct { const char* product; double num; const char* price; const char* txSum; const char* unTxSum; const char* tax; } kit[] = {
        {"1", 2, "300", "600", "530.97", "69.03"}, {"2", 4, "100", "400", "353.98", "46.02"}};
    int kitRow = 0;
    for (const auto& l : kit) {
        ++kitRow;
        // RowMark is one more than RowNo, because mark 1 is already taken by the kit row of the
        // same order; the components get 2 and 3. WholeRowMark 1 equals the kit's mark and
        // separates these lines from ordinary ones, which have 0.
        rows.push_back({"TBB002",
                        {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602270001"}, {"RowNo", kitRow}, {"RowMark", kitRow + 1},
                         {"PrdWithinNo", l.product}, {"MainMeasUnitNo", "2"}, {"MainNum", quantity(l.num)}, {"Price", money(l.price)},
                         {"TxSum", money(l.txSum)}, {"Taxrate", Variant(0.13)}, {"UnTxSum", money(l.unTxSum)}, {"Tax", money(l.tax)},
                         {"WholeRowMark", 1}, {"AddupTurnNum", quantity(0)}, {"AddupTurnTxSum", money("0")}, {"StopUseMark", 0}},
                        "BlNo,RowMark"});
    }
    // Deliveries of customer 0001 entered without an order, to be linked: one that
    // fits, one at another price, one of a product no order holds; and a service income bill.
    const struct { const char* no; const char* product; const char* price; } loose[] = {
        {"XH2602280001", "1", "1130"}, {"XH2602280002", "1", "1000"}, {"XH2602280003", "9", "100"}};
    // These deliveries carry no ShiftTo columns, and that absence is what leaves them to be
    // linked. Order XD2601050001 of the same customer has product 1 at 1130, so the first matches
    // in product and price, the second in product alone.
    for (const auto& d : loose) {
        rows.push_back(billHead("TBC003", "TBC003", d.no, "2026-02-28", "01", "0001", "0003", "REA", {{"DepotNo", "1"}}));
        // The quantity is 1, so the price serves as the taxed sum as well. A larger quantity would
        // need a sum of its own.
        rows.push_back({"TBC004",
                        {{"BlKindNo", "TBC003"}, {"BlNo", d.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", d.product},
                         {"MainMeasUnitNo", "2"}, {"Num", quantity(1)}, {"Price", money(d.price)}, {"TxSum", money(d.price)},
                         {"Taxrate", Variant(0.13)}},
                        "BlKindNo,BlNo,RowMark"});
    }
    // Service income shares the head table of the deliveries and differs by its kind, TBC003_4. It
    // takes no extra columns, as no depot and no order is involved.
    rows.push_back(billHead("TBC003", "TBC003_4", "FW2602280001", "2026-02-28", "01", "0001", "0003", "REA"));
    // Service lines go to TBC027 and name a ServiceChargeNo, where goods lines go to TBC004 and
    // name a product. One piece at 106 is 100 plus 6 percent tax.
    rows.push_back({"TBC027",
                    {{"BlKindNo", "TBC003_4"}, {"BlNo", "FW2602280001"}, {"RowNo", 1}, {"RowMark", 1}, {"ServiceChargeNo", "1"},
                     {"MainMeasUnitNo", "1"}, {"Num", quantity(1)}, {"Price", money("106")}, {"TxSum", money("106")},
                     {"Taxrate", Variant(0.06)}, {"UnTxSum", money("100")}, {"Tax", money("6")}},
                    "BlKindNo,BlNo,RowMark"});
    // The operator works with orders but may not delete them, and sets the prices of the kinds he manages.
    for (const char* handle : {"104", "201", "203", "207", "2310", "2311"})
        rows.push_back({"TAQ001", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", SalesOrderObject}, {"HandleNo", handle}},
                        "LoginID,ObjectNo,HandleNo"});
    // As with the sales orders, 204 is left out, so the operator may not delete service orders
    // either.
    for (const char* handle : {"104", "201", "203"})
        rows.push_back({"TAQ001", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", ServiceOrderObject}, {"HandleNo", handle}},
                        "LoginID,ObjectNo,HandleNo"});
    // Here 201, 203 and 204 are missing: the operator may set prices through 2312 but not add,
    // change or delete the price-list kinds themselves.
    for (const char* handle : {"104", "2312"})
        rows.push_back({"TAQ001", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", PriceListObject}, {"HandleNo", handle}},
                        "LoginID,ObjectNo,HandleNo"});
    // Six objects with three handles each give 18 rights, again without 204. An object added to
    // this list must also have these handles in operations(), or the right would name an operation
    // nobody declared.
    for (int object : {SettlementKindObject, ProfitTransferObject, InvoiceBookObject, OpeningEntryObject, PlannedPriceObject, PriceAdjustmentObject})
        for (const char* handle : {"104", "201", "203"})
            rows.push_back({"TAQ001", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", object}, {"HandleNo", handle}},
                            "LoginID,ObjectNo,HandleNo"});
    // Three profit transfers of 2026: expense out and profit in, both expense, both profit.
    const struct {
        // Types 1 and 2 stand for expense and profit, for the giving side in outType and the
        // receiving side in inType. The three rows cover 1 to 2, 1 to 1 and 2 to 2.
        const char* no;
        const char* kind;
        const char* date;
        const char* outCom;
        const char* outDept;
        const char* outEmp;
        int outType;
        const char* sum;
        const char* inCom;
        const char* inDept;
        const char* inEmp;
        int inType;
    } transfers[] = {
        {"LR2602100001", "01", "2026-02-10", "01", "030101", "0003", 1, "1000", "02", "030102", "0006", 2},
        {"LR2603150001", "02", "2026-03-15", "01", "030101", "0004", 1, "2500.5", "02", "030102", "0006", 1},
        {"LR2604020001", "01", "2026-04-02", "02", "030102", "0006", 2, "800", "01", "030101", "0003", 2},
    };
    // One date serves as both the month the transfer belongs to and the day it was recorded. The
    // kinds 01 and 02 have to be among the settlement kinds written next; the third of those, out
    // of use, is quoted by no transfer.
    for (const auto& t : transfers)
        rows.push_back({"TBB017",
                        {{"BlNo", t.no}, {"BlKindNo", "TBB017"}, {"SquareKindNo", t.kind}, {"AscrpYearMonth", day(t.date)},
                         {"ExComNo", t.outCom}, {"MovOutDeptNo", t.outDept}, {"MovOutEmpNo", t.outEmp}, {"ExType", t.outType},
                         {"ProfitMovSum", money(t.sum)}, {"ImComNo", t.inCom}, {"MovInDeptNo", t.inDept}, {"MovInEmpNo", t.inEmp},
                         {"ImType", t.inType}, {"RecDt", day(t.date)}, {"RecManNo", "0003"}, {"BlProcStateNo", "STA"},
                         {"BlActStateNo", "Active"}},
                        "BlNo"});
    // Three internal settlement kinds, the last out of use.
    for (const auto& [no, name, code, inUse] : {std::tuple{"01", "管理费", "GLF", 1}, {"02", "技术服务费", "JSFWF", 1}, {"03", "内部借款利息", "NBJKLX", 0}})
        rows.push_back({"TAF305", {{"SquareKindNo", no}, {"SquareKindName", name}, {"SquareKindCode", code}, {"StopUseState", inUse},
                                   {"ListSn", QString::fromLatin1(no).toInt()}},
                        "SquareKindNo"});
    // The helpers run after the deliveries because the price adjustment refers to XH2601150001,
    // pushed earlier.
    priceRows(rows);
    plannedPriceRows(rows);
    priceAdjustmentRows(rows);
    // Two invoice books: one of company 01 in use, with a used and a void invoice; one of company 02 logged out.
    const struct {
        // The states text holds one code per invoice, in number order, so it also fixes how many
        // pages the book has. B01 starts at 10000001 with five codes: the fourth, YY, makes
        // 10000004 the used invoice and the fifth, ZF, makes 10000005 the void one. A null
        // loggedOut means the book is still in use.
        const char* no;
        const char* company;
        int start;
        const char* states;
        const char* loggedOut;
    } books[] = {{"B01", "01", 10000001, "WY,WY,WY,YY,ZF", nullptr}, {"B02", "02", 20000001, "ZX,ZX,YY", "2026-02-28"}};
    for (const auto& b : books) {
        // The page count is taken from the split list, so adding a code lengthens the book and its
        // invoices together.
        const QStringList states = QString::fromLatin1(b.states).split(u',');
        rows.push_back({"TBB003",
                        {{"InvBookNo", b.no}, {"Start1Dt", day("2026-01-02")}, {"InvTypeNo", "01"}, {"StartNo", b.start},
                         {"InvPages", int(states.size())}, {"ComNo", b.company}, {"ReceiveDeptNo", "030101"}, {"ReceiveManNo", "0003"},
                         {"RegManNo", "0003"}, {"BlDt", day("2026-01-02")}, {"LogoutDt", b.loggedOut ? day(b.loggedOut) : Variant::null()},
                         {"Memo", "演示发票本"}},
                        "InvBookNo"});
        // Invoice numbers run on from the book's first number while row numbers start at 1, so
        // index 3 of B01 is row 4 and number 10000004.
        for (int i = 0; i < int(states.size()); ++i) {
            const bool used = states[i] == u"YY";
            // The columns follow the state. A used invoice gets a sum and a date; the one in B01
            // is also tied to verification 1, while the one in B02 stays unverified. An unused
            // invoice has no handler, whereas used, void and logged-out ones name 0003.
            rows.push_back({"TBB004",
                            {{"InvBookNo", b.no}, {"RowNo", i + 1}, {"RowMark", i + 1}, {"InvNo", b.start + i}, {"InvStateNo", states[i]},
                             {"InvVerifyNo", used && QLatin1String(b.no) == u"B01" ? Variant(1) : Variant::null()},
                             {"MakeOutSum", used ? money("1130") : Variant::null()}, {"MakeOutDt", used ? day("2026-02-10") : Variant::null()},
                             {"HandleManNo", states[i] == u"WY" ? Variant::null() : Variant(QStringLiteral("0003"))}},
                            "InvNo"});
        }
    }
    // Four opening entries of company 01, two of them covered by verification 1 (invoice 10000004 of book B01).
    rows.push_back({"TBB006", {{"InvVerifyNo", 1}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", "0001"},
                               {"OperationDt", day("2026-02-10")}, {"BlDt", day("2026-02-10")}, {"RecManNo", "0003"}, {"BlState", 1}},
                    "InvVerifyNo"});
    // The verified entries have to equal the invoice they are matched with: 800 + 330 = 1130, the
    // sum of invoice 10000004. QC03 and QC04 remain open, one for each party.
    const struct {
        const char *no, *party, *bill, *sum;
        bool verified;
    } entries[] = {{"QC01", "0001", "2025XS001", "800", true}, {"QC02", "0001", "2025XS002", "330", true},
                   {"QC03", "0001", "2025XS003", "500", false}, {"QC04", "0002", "2025XS004", "1200", false}};
    // InvVerifyNo is the link between the three tables: the same number stands in the
    // verification, its invoice and its entries. Null means nothing has been matched yet.
    for (const auto& e : entries)
        rows.push_back({"TBB005",
                        {{"StartNo", e.no}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", e.party}, {"BlNo", e.bill},
                         {"Sum", money(e.sum)}, {"InvVerifyNo", e.verified ? Variant(1) : Variant::null()}},
                        "StartNo"});
    // Two sales contracts of company 01 invoiced through their invoices tab: the first partly (6000 of 10000,
    // verification 2 with invoice 10000101 of book B03), the second not yet.
    for (const auto& [no, party, sum] : {std::tuple{"HT2601100001", "0001", "10000"}, {"HT2601200001", "0002", "5000"}})
        rows.push_back({"TBC046",
                        {{"BlKindNo", "TBC046_3"}, {"BlNo", no}, {"ContractNo", QLatin1String(no) == u"HT2601100001" ? "XS-2601-001" : "XS-2601-002"},
                         {"OperationDt", day("2026-01-10")}, {"ComNo", "01"}, {"ExteriorUnitNo", party},
                         {"ContractSum", money(sum)}, {"SaleInv", 1}, {"InvVerifyNo", QLatin1String(no) == u"HT2601100001" ? Variant(2) : Variant::null()},
                         {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "演示销售合同"}},
                        "BlKindNo,BlNo"});
    // The number 2 is shared by this row, contract HT2601100001 and invoice 10000101. Party and
    // date agree with them too: customer 0001, and 20 January as the day the invoice was made out.
    rows.push_back({"TBB006", {{"InvVerifyNo", 2}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", "0001"},
                               {"OperationDt", day("2026-01-20")}, {"BlDt", day("2026-01-20")}, {"RecManNo", "0003"}, {"BlState", 0}},
                    "InvVerifyNo"});
    // InvPages and StartNo are literals here, so they have to agree with the loop below, which
    // writes 3 invoices starting at 10000101.
    rows.push_back({"TBB003",
                    {{"InvBookNo", "B03"}, {"Start1Dt", day("2026-01-05")}, {"InvTypeNo", "01"}, {"StartNo", 10000101}, {"InvPages", 3},
                     {"ComNo", "01"}, {"ReceiveDeptNo", "030101"}, {"ReceiveManNo", "0003"}, {"RegManNo", "0003"}, {"BlDt", day("2026-01-05")},
                     {"Memo", "演示合同发票本"}},
                    "InvBookNo"});
    // The first invoice alone is used, with 6000 against the contract's 10000, leaving 4000 to
    // invoice. The other two are blank, so their sum, date, handler and verification are null.
    for (int i = 0; i < 3; ++i)
        rows.push_back({"TBB004",
                        {{"InvBookNo", "B03"}, {"RowNo", i + 1}, {"RowMark", i + 1}, {"InvNo", 10000101 + i}, {"InvStateNo", i == 0 ? "YY" : "WY"},
                         {"InvVerifyNo", i == 0 ? Variant(2) : Variant::null()}, {"MakeOutSum", i == 0 ? money("6000") : Variant::null()},
                         {"MakeOutDt", i == 0 ? day("2026-01-20") : Variant::null()},
                         {"HandleManNo", i == 0 ? Variant(QStringLiteral("0003")) : Variant::null()}},
                        "InvNo"});
    // The demo operator adds invoices on a delivery's invoices tab; releasing them is not his.
    rows.push_back({"TAQ016", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", DeliveryObject}, {"SepPagesNo", "XSFP"}, {"HandleNo", "2416"}},
                    "LoginID,ObjectNo,SepPagesNo,HandleNo"});
    return rows;
}

// Two planned-price bills of the main depot: products 7 and 8 from January to
// March (approved, with the stock and cost they found), product 7 again from
// April on, with no end.
void plannedPriceRows(std::vector<DeclaredRow>& rows)
{
    // The bills below name this operation type, and its BlKindNo ties it to the planned-price
    // kind.
    rows.push_back({"TAF080", {{"OperationTypeNo", "TBB018_1"}, {"OperationTypeName", "计划调价"}, {"OperationTypeCode", "JHTJ"},
                               {"BlKindNo", "TBB018"}, {"StopUseState", 1}},
                    "OperationTypeNo"});
    // A null end date means the price holds with no end. The periods of product 7 do not overlap:
    // the first closes on 31 March and the second opens on 1 April. Taxed prices are the untaxed
    // ones plus 13 percent: 200 gives 226 and 220 gives 248.6.
    const struct {
        const char *no, *from, *to, *state;
        std::vector<std::tuple<const char*, const char*, const char*, const char*, int>> prices; // product, taxed, untaxed, cost, stock
    } bills[] = {{"JHJ2601050001", "2026-01-05", "2026-03-31", "REA", {{"7", "226", "200", "180", 10}, {"8", "339", "300", "280", 5}}},
                 {"JHJ2604010001", "2026-04-01", nullptr, "STA", {{"7", "248.6", "220", "0", 0}}}};
    for (const auto& b : bills) {
        // The start date is used twice, as the day of recording and as the day the price takes
        // effect.
        rows.push_back({"TBB018",
                        {{"BlNo", b.no}, {"RecDt", day(b.from)}, {"RecManNo", "0003"}, {"ChangePriceDt", day(b.from)},
                         {"AdjCloseDt", b.to ? day(b.to) : Variant::null()}, {"BlKindNo", "TBB018"}, {"BlProcStateNo", b.state},
                         {"BlActStateNo", "Active"}, {"OperationTypeNo", "TBB018_1"}, {"PALDeptNo", "030101"}, {"PALEmpNo", "0003"},
                         {"DepotNo", "1"}, {"ComNo", "01"}, {"Memo", "演示计划价"}},
                        "BlNo"});
        int row = 0;
        for (const auto& [product, taxed, untaxed, cost, stock] : b.prices) {
            ++row;
            // Cost and stock come from the table as found at approval: 180 and 10 for product 7.
            // The bill that is not yet approved carries zero in both.
            rows.push_back({"TBB019",
                            {{"BlNo", b.no}, {"RowNo", row}, {"RowMark", row}, {"PrdWithinNo", product}, {"TxPlanPrice", money(taxed)},
                             {"UnTxPlanPrice", money(untaxed)}, {"BlKindNo", "TBB018"}, {"CostPrice", money(cost)}, {"StockNum", quantity(stock)}},
                            "BlNo,RowNo"});
        }
    }
}

// An adjustment of the first line of delivery XH2601150001: 4 at 90 untaxed, 40 of gross profit.
void priceAdjustmentRows(std::vector<DeclaredRow>& rows)
{
    // Registers the operation type that the adjustment bill below quotes, under bill kind TBB015.
    rows.push_back({"TAF080", {{"OperationTypeNo", "TBB015_1"}, {"OperationTypeName", "核算调价"}, {"OperationTypeCode", "HSTJ"},
                               {"BlKindNo", "TBB015"}, {"StopUseState", 1}},
                    "OperationTypeNo"});
    // SellBN names the delivery being adjusted. Company and customer are not repeated here, so
    // they can be had only through that delivery.
    rows.push_back({"TBB015",
                    {{"BlNo", "HS2601160001"}, {"SellBN", "XH2601150001"}, {"RecDt", day("2026-01-16")}, {"RecManNo", "0003"},
                     {"Memo", "演示核算单价"}, {"BlKindNo", "TBB015"}, {"BlProcStateNo", "STA"}, {"BlActStateNo", "Active"},
                     {"OperationTypeNo", "TBB015_1"}, {"PALDeptNo", "030101"}, {"PALEmpNo", "0004"}},
                    "BlNo"});
    // SellBillRowMark 1 picks the delivery's first line. That line was sold at 400 / 4 = 100
    // untaxed, so pricing it at 90 leaves 10 a piece, 40 for the 4 pieces. The taxed 101.7 is 90
    // plus 13 percent.
    rows.push_back({"TBB016",
                    {{"BlNo", "HS2601160001"}, {"RowNo", 1}, {"RowMark", 1}, {"SellBillRowMark", 1}, {"TxCalcPrice", money("101.7")},
                     {"UnTxCalcPrice", money("90")}, {"BlKindNo", "TBB015"}},
                    "BlNo,RowNo"});
}

// Four price-list kinds over the 30 demo products: two general ones, one of
// the main depot, one of the southern depot with five managers; the demo
// operator (employee 0002) manages the first general kind only.
void priceRows(std::vector<DeclaredRow>& rows)
{
    // Here items and managers are comma-separated lists held in one column, and first and last are
    // product numbers with both ends included. The ranges give 10, 10, 15 and 15 products, so 50
    // price rows in total.
    const struct {
        const char* no;
        const char* name;
        const char* items;
        const char* depot;
        const char* managers;
        int first, last;
    } kinds[] = {
        {"1", "零售价目表", "Prc1,Prc2,Prc3", "", "0002,0003", 1, 10},
        {"2", "批发价目表", "Prc1,Prc2", "", "0003", 11, 20},
        {"3", "总库价目表", "Prc1,Prc3", "1", "0003", 1, 15},
        {"4", "华南库价目表", "Prc1", "3", "0003,0004,0005,0006,0007", 16, 30},
    };
    // A kind comes before its prices, which refer to it by number. A depot text of no characters
    // becomes null, so a kind tied to no depot has no condition at all.
    for (const auto& k : kinds) {
        rows.push_back({"TBB029",
                        {{"PrcProjKindNo", k.no}, {"PrcProjKindName", k.name}, {"PrcProjList", k.items}, {"MinPrcProj", "Prc1"},
                         {"PrcdiffCondGroup", k.depot[0] ? Variant(QString::fromLatin1(k.depot)) : Variant::null()},
                         {"ManageManList", k.managers}, {"RecManNo", "0003"}},
                        "PrcProjKindNo"});
        // The price depends on the product number alone, so a product has the same price in each
        // kind that holds it: product 7 costs 170, 190 and 210 in both kinds 1 and 3. Prices run
        // from 110 for product 1 to 400 for product 30.
        for (int p = k.first; p <= k.last; ++p) {
            const Currency base = Currency::fromInt(100 + 10 * p);
            // All three price columns are filled whatever the kind's own list names. Kind 4 lists
            // Prc1 only, yet its rows hold Prc2 and Prc3 too.
            rows.push_back({"TBB030",
                            {{"PrcProjKindNo", k.no}, {"PrdNo", QString::number(p)}, {"Prc1", Variant(base)},
                             {"Prc2", Variant(base + Currency::fromInt(20))}, {"Prc3", Variant(base + Currency::fromInt(40))}},
                            "PrcProjKindNo,PrdNo"});
        }
    }
}

// Rows that belong to the module itself, kept apart from the demo so that they reach account sets
// without sample data.
std::vector<DeclaredRow> fixedRows()
{
    std::vector<DeclaredRow> rows;
    // The code XSFP is also the page name in the demo operator's right to add invoices. Its object
    // is the invoice books' second code, under which operations() declares the page handles 2416
    // and 2417. It stays out of the menu.
    rows.push_back({"TAS050",
                    {{"BasedDataKindNo", "XSFP"}, {"BasedDataKindName", "销售发票登记"}, {"ObjectNo", InvoiceBookCodeObject},
                     {"StopUseState", 1}, {"IfDisplayInMenu", 0}},
                    "BasedDataKindNo"});
    // The names of the sales invoices' states.
    for (const auto& [no, name] : {std::pair{"WY", "未使用"}, {"YY", "已使用"}, {"ZF", "作废"}, {"ZX", "注销"}})
        rows.push_back({"TAS023", {{"InvStateNo", no}, {"InvStateName", name}}, "InvStateNo"});
    // Sales orders may be entered by kits.
    rows.push_back({"TAS115", {{"FunctionNo", "45"}, {"FunctionName", "销售订单成套录入"}, {"StopUseState", 1}}});
    // The sales order's optional pages, each shown while its object is in
    // use; they are pages of the order window, not entries of the menu.
    for (const auto& page : OrderPageObjects)
        rows.push_back({"TAS050",
                        {{"BasedDataKindNo", page.code}, {"BasedDataKindName", page.name}, {"ObjectNo", page.objectNo},
                         {"StopUseState", 1}, {"IfDisplayInMenu", 0}},
                        "BasedDataKindNo"});
    // The ten price items every account set has.
    for (int i = 1; i <= 10; ++i)
        rows.push_back({"TBB028", {{"PrcProjNo", QStringLiteral("Prc%1").arg(i)}, {"PrcProjName", QStringLiteral("价格%1").arg(i)}},
                        "PrcProjNo"});
    return rows;
}

// Lists which handles each object offers, each with a number for its place. The last flag is true
// for handle 207 of the sales orders alone. A right granted in demoRows() should have its
// counterpart here.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (const auto& [handle, sn, right] : {std::tuple{"201", 10, false}, {"104", 20, false}, {"204", 30, false},
                                            {"203", 40, false}, {"2310", 50, false},
                                            {"2311", 60, false}, {"207", 70, true}})
        out.push_back({SalesOrderObject, handle, sn, right});
    // Ten objects share the same four handles, which makes 40 operations. Place 30 is left free;
    // sales orders, listed separately, use other places for 203 and 204.
    for (int object : {ServiceOrderObject, SettlementKindObject, ProfitTransferObject, PriceKindsObject, PriceWindowObject, InvoiceBookObject,
                       OpeningEntryObject, PlannedPriceObject, PriceAdjustmentObject, SalesRebateObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 40}, {"204", 50}})
            out.push_back({object, handle, sn, false});
    // These two follow the four shared handles of the invoice books, so their places continue at
    // 60 and 70. Their names and actions are declared among the module's handles.
    for (const auto& [handle, sn] : {std::pair{"2313", 60}, {"2314", 70}}) out.push_back({InvoiceBookObject, handle, sn, false});
    // "核销" and "取消核销".
    for (const auto& [handle, sn] : {std::pair{"2206", 10}, {"2207", 20}}) out.push_back({VerificationObject, handle, sn, false});
    // A report shows 制表, 导出 and 打印 (the report handles).
    // The price query window queries.
    out.push_back({PriceQueryObject, "104", 10, false});
    // Each of the eleven reports gets the same three handles, 33 operations in all. A report
    // missing from this list would open without them.
    for (const int report : {ServiceOrderReportObject, OrderLineReportObject, KitSalesReportObject, CollectionsReportObject, OrderReportObject,
                             ProfitTransferReportObject, InvoiceStatisticsReportObject, InvoiceBalanceReportObject, RebateGrantedReportObject,
                             RebateBalanceReportObject, PriceAdjustmentReportObject})
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}}) out.push_back({report, handle, sn, false});
    // The order window's page objects open the order window to look at orders.
    for (const auto& page : OrderPageObjects) out.push_back({page.objectNo, "201", 10, false});
    // Takes place 10, so the page's own two handles come after it at 20 and 30.
    out.push_back({InvoiceBookCodeObject, "104", 10, false});
    // The operations of the sales bills' invoices tab (page "XSFP"), granted per page.
    for (const auto& [handle, sn] : {std::pair{"2416", 20}, {"2417", 30}}) out.push_back({InvoiceBookCodeObject, handle, sn, false});
    // The management window adds, changes and deletes kinds through the kinds window, and sets prices.
    for (const auto& [handle, sn] : {std::pair{"104", 10}, {"2312", 20}, {"201", 30}, {"203", 40}, {"204", 50}})
        out.push_back({PriceListObject, handle, sn, false});
    // The list is moved out to the caller, which stores it in the declaration once.
    return out;
}

} // namespace

// Returns the same object on each call. The reference stays valid until the program ends, so
// callers may keep it.
const ModuleDeclaration& salesDeclaration()
{
    // The named members have to stay in the order in which ModuleDeclaration declares them, or the
    // initialiser does not compile. The demo rows also fill tables that are not in this list, such
    // as TAF080, TAQ001 and TBC046, so those have to exist before the rows are written. The lookup
    // queries rename their columns to ID, Code and Name; the TAS022 text drops types out of use,
    // while TAS022_All keeps them. The menu lists the order page objects and 2316 under the system
    // but gives them no entry.
    static const ModuleDeclaration declaration{
        .module = "sales",
        .tables = {"TAF083", "TAF093", "TBB009", "TBB025", "TBB002", "TBB024", "TBB026", "TBB001", "TBC004", "TBC027",
                   "TBC022", "TBC003", "TBF005", "TAF300", "TBB028", "TBB029", "TBB030", "TAF305", "TBB017", "TBB003", "TBB004", "TBB005", "TBB006", "TBB007", "TBB008", "TAS023",
                   "TBB018", "TBB019", "TBB015", "TBB016"},
        .billKinds = {{.kind = "TBB001", .name = "销售订单", .objectNo = SalesOrderObject, .numberPrefix = "XD",
                       .mainTable = "TBB001"},
                      {.kind = "TBB017", .name = "利润调拨单", .objectNo = ProfitTransferObject, .numberPrefix = "LR",
                       .mainTable = "TBB017"},
                      {.kind = "TBB018", .name = "计划价", .objectNo = PlannedPriceObject, .numberPrefix = "JHJ",
                       .mainTable = "TBB018"},
                      {.kind = "TBB015", .name = "核算单价调整单", .objectNo = PriceAdjustmentObject, .numberPrefix = "HS",
                       .mainTable = "TBB015"},
                      {.kind = "TBB007", .name = "销售返款单", .objectNo = SalesRebateObject, .numberPrefix = "XSFK",
                       .mainTable = "TBB007"}},
        .objects = {{DeclaredObject::BaseData, "TBB029", "销售价格管理", PriceListObject},
                    {DeclaredObject::BaseData, "TBB029_1", "商品价目种类管理", PriceKindsObject},
                    {DeclaredObject::BaseData, "TBB029_3", "销售价格管理_设置价格窗", PriceWindowObject},
                    {DeclaredObject::BaseData, "TAF068_6", "商品价格查询窗", PriceQueryObject},
                    {DeclaredObject::BaseData, "TBB001_1", "服务销售订单", ServiceOrderObject},
                    {DeclaredObject::BaseData, "TAF305", "内部核算结算种类编码设置", SettlementKindObject},
                    {DeclaredObject::Report, "TBB001_7Report", "服务销售订单统计表", ServiceOrderReportObject},
                    {DeclaredObject::Report, "TBB001Report", "销售订单商品统计表", OrderLineReportObject},
                    {DeclaredObject::Report, "TBB001_05Report", "成套商品销售统计表", KitSalesReportObject},
                    {DeclaredObject::Report, "TBB001_6Report", "合同回款情况统计表", CollectionsReportObject},
                    {DeclaredObject::Report, "TBB001_01Report", "销售订单统计表", OrderReportObject},
                    {DeclaredObject::Report, "TBB017_MoneyReport", "利润调拨报表", ProfitTransferReportObject},
                    {DeclaredObject::Report, "TBB018Report", "商品调价损益表", PriceAdjustmentReportObject},
                    {DeclaredObject::BaseData, "TBB003", "销售发票", InvoiceBookObject},
                    {DeclaredObject::BaseData, "TBB005", "销售发票期初录入", OpeningEntryObject},
                    {DeclaredObject::BaseData, "TBB006", "销售发票核销", VerificationObject},
                    {DeclaredObject::Report, "TBB003_01Report", "销售发票统计表", InvoiceStatisticsReportObject},
                    {DeclaredObject::Report, "TBB003Report", "销售发票结存表", InvoiceBalanceReportObject},
                    {DeclaredObject::Report, "TBB007_01Report", "销售返款产生统计表", RebateGrantedReportObject},
                    {DeclaredObject::Report, "TBB007Report", "销售返款结存表", RebateBalanceReportObject}},
        .handles = {{"2310", "停止执行", "ActStopOutGoods"}, {"2311", "归集", "ActBuildRelation,ActBuildRelation_2"},
                     {"2312", "设置价格", "ActSetPrd,actSetPrdPrice"}, {"2313", "注销", "ActLogOut,ActUnLogOut"},
                     {"2314", "作废", "ActBlankOut,ActUnBlankOut"}},
        .operations = operations(),
        .phrases = {
            {5001, "销售订单(成套销售)"},
            {5031, "销售发票期初录入"},
            {5061, "销售发票"},
            {8020, "请先选择订单所属公司！"},
            {8021, "请先选择客户！"},
            {8022, "请先输入业务日期！"},
            {8023, "请先选择商品明细中的商品！"},
            {8057, "第%d行商品的订货数量小于已出货数量，请重新输入！"},
            {8058, "订货数量不能小于已出货数量！"},
            {8059, "以下产品总页记录的未税金额与税额之和不等于含税金额，请检查："},
            {8060, "已有其它销售订单使用了该合同号，是否继续保存？"},
            {8061, "该订单已全部执行，不需要停止执行！"},
            {8105, "分期收款计划回款金额合计必须与订单含税金额合计相等！"},
            {8106, "序号为(%s)的记录存在相同回款截止日期，请重新输入！"},
            {8107, "结算方为公司时，结算公司不能是订单所属公司！"},
            {8108, "同一服务项目在订单中只能出现一次！"},
            {8143, "该结算种类已被利润调拨单使用，不能删除！"},
            {8171, "没有选择商品，请选择要查询价格的商品！"},
        },
        .catalogueTexts = {
            {"TAF083", "Select ContractItemNo as ID, ListSn as Code, ContractItemName as Name From TAF083 Where StopUseState = 1"},
            {"TAF093", "Select ReturnFundTypeNo as ID, ReturnFundTypeCode as Code, ReturnFundTypeName as Name From TAF093"},
            {"TBB028", "Select PrcProjNo as ID, PrcProjNo as Code, PrcProjName as Name From TBB028"},
            {"TBB029_1", "Select PrcProjKindNo as ID, PrcProjKindNo as Code, PrcProjKindName as Name, PrcdiffCondGroup From TBB029"},
            {"TAS023", "Select InvStateNo as ID, InvStateNo as Code, InvStateName as Name From TAS023"},
            {"TAS023_All", "Select InvStateNo as ID, InvStateNo as Code, InvStateName as Name From TAS023"},
            {"TAS022", "Select InvTypeNo as ID, InvTypeNo as Code, InvTypeName as Name From TAS022 Where StopUseState = 1"},
            {"TAS022_All", "Select InvTypeNo as ID, InvTypeNo as Code, InvTypeName as Name From TAS022"},
            {"TAF305", " Select SquareKindNo as ID ,SquareKindName as Name,SquareKindCode as Code From TAF305 where StopUseState=1 order by ListSn,SquareKindNo "},
        },
        .menu = {.objects = {{SalesOrderObject, SalesSystem, 1}, {ServiceOrderObject, SalesSystem, 2}, {SettlementKindObject, SalesSystem, 90},
                             {ProfitTransferObject, SalesSystem, 91}, {ServiceOrderReportObject, SalesSystem, 95}, {OrderLineReportObject, SalesSystem, 96}, {KitSalesReportObject, SalesSystem, 97}, {CollectionsReportObject, SalesSystem, 98}, {OrderReportObject, SalesSystem, 99}, {InvoiceBookObject, SalesSystem, 7}, {OpeningEntryObject, SalesSystem, 8}, {InvoiceBookCodeObject, SalesSystem, 9}, {PlannedPriceObject, SalesSystem, 11}, {PriceAdjustmentObject, SalesSystem, 12}, {VerificationObject, SalesSystem, 13}, {SalesRebateObject, SalesSystem, 14}, {InvoiceStatisticsReportObject, SalesSystem, 101}, {InvoiceBalanceReportObject, SalesSystem, 102}, {RebateGrantedReportObject, SalesSystem, 103}, {RebateBalanceReportObject, SalesSystem, 104}, {PriceAdjustmentReportObject, SalesSystem, 105}, {ProfitTransferReportObject, SalesSystem, 100},
                             {PriceListObject, SalesSystem, 3}, {PriceKindsObject, SalesSystem, 4}, {PriceWindowObject, SalesSystem, 5}, {PriceQueryObject, SalesSystem, 6}, {1603, SalesSystem, 92}, {1538, SalesSystem, 93},
                             {1610, SalesSystem, 94}},
                 .catalogues = {{SalesCatalogue, "销售", "", 5}},
                 .entries = {{SalesCatalogue, "2301", 1}, {SalesCatalogue, "2303", 2}, {SalesCatalogue, "2302", 3}, {SalesCatalogue, "2307", 4}, {SalesCatalogue, "2308", 5}, {SalesCatalogue, "2309", 6}, {SalesCatalogue, "2304", 9}, {SalesCatalogue, "2305", 10},
                             {SalesCatalogue, "2306", 20}, {SalesCatalogue, "2310", 21}, {SalesCatalogue, "2311", 22}, {SalesCatalogue, "2312", 23}, {SalesCatalogue, "2313", 24}, {SalesCatalogue, "3103", 7}, {SalesCatalogue, "2315", 8}, {SalesCatalogue, "2480", 11}, {SalesCatalogue, "2481", 12}, {SalesCatalogue, "2482", 25}, {SalesCatalogue, "2720", 13}, {SalesCatalogue, "2723", 14}, {SalesCatalogue, "2721", 26}, {SalesCatalogue, "2722", 27}, {SalesCatalogue, "2724", 28}, {SalesCatalogue, "2725", 29}, {SalesCatalogue, "2800", 30}}},
        .rows = fixedRows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
