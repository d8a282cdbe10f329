/*
 * Builds the one declaration that adds purchasing to an account set: tables, bill kinds, objects,
 * operations, phrases, list queries, menu, settings rows and demo data. The helpers operations(),
 * menu(), objects() and demoRows() each return a finished list, and purchasingDeclaration() joins
 * them on its first call and keeps the result. The first three all walk the Reports table, so a
 * report added there gets its operations, menu place and object together. Everything else is tied
 * by value alone: object constants, handle numbers, kind codes and bill numbers recur in several
 * lists and have to be changed in all of them.
 */
#include "database/schema/declarations/PurchasingDeclaration.h"

#include "platform/core/Currency.h"

#include <QString>

#include <string_view>
#include <tuple>

namespace orvia::schema::declarations {

namespace {

// The purchasing objects are filed in the system "采购管理"; the menu bar has a catalogue of its own.
constexpr const char* PurchasingSystem = "2";
// The parent of the other two catalogues in menu(), and itself the holder of the entries for
// everyday purchasing work.
constexpr const char* PurchasingCatalogue = "22";
// The handle "2201" in operations() is the same text with another meaning. The two stand in
// different lists, so a search for one finds both and only the catalogue may be changed here.
constexpr const char* SettlementCatalogue = "2201";
// This number follows directly on the report entries 2660 to 2669, so an eleventh report that
// simply counted on would take the catalogue's own number.
constexpr const char* ReportCatalogue = "2670";
// The reports in the menu's order: object, code, caption.
constexpr struct {
    // Links the three lists a report appears in: operations() gives it the report handles, menu()
    // files it, and objects() names it by code and caption.
    int object;
    // Written by hand beside the constant because menu entries take text. Nothing here derives one
    // from the other, so a changed object number has to be changed in both places.
    const char* entry; // the object's number as the menu names it
    const char* code;
    const char* caption;
} Reports[] = {{InvoiceBalanceReportObject, "2660", "TBA003Report", "采购发票结存表"},
               {InvoiceStatisticsReportObject, "2661", "TBA004_02Report", "采购发票统计表"},
               {InvoiceReportObject, "2662", "TBA004Report", "采购发票报表"},
               {OrderStatisticsReportObject, "2663", "TBA001_3Report", "采购订单统计表"},
               {OrderLineReportObject, "2664", "TBA001Report", "采购订单商品统计表"},
               {PromiseReportObject, "2665", "TBA022Report", "采购返款承诺统计表"},
               {PromiseLineReportObject, "2666", "TBA022_1Report", "采购返款承诺明细统计表"},
               {GrantedRebateReportObject, "2667", "TBA006_01Report", "采购返款产生统计表"},
               {RebateBalanceReportObject, "2668", "TBA006Report", "采购返款结存表"},
               {ReceiptRebateReportObject, "2669", "TBA006_02Report", "进货返款结存统计表"}};
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;

// Lists which handles each object offers, as object, handle, order number and a flag that is true
// only for handle "207". Objects with the same set share a loop, and extras for a single object
// are added afterwards. A handle peculiar to purchasing, such as "2201", also needs its caption
// and action in the handles of purchasingDeclaration().
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Nine bill objects times five handles give 45 operations. Only the first element of the inner
    // list spells out std::tuple: the compiler takes the list's type from it and converts the bare
    // braces to that type, so the name has to move along if another element is put first. The
    // loops below do the same with std::pair.
    for (int object : {PurchaseOrderObject, PurchasePlanObject, RequisitionObject, RebateBillObject, RebateTransferObject,
                       PurchaseInvoiceObject, OpeningInvoiceObject, RebatePromiseObject, StorageMoveObject})
        for (const auto& [handle, sn, right] :
             {std::tuple{"201", 10, false}, {"104", 20, false}, {"204", 30, false}, {"203", 40, false}, {"207", 70, true}})
            out.push_back({object, handle, sn, right});
    // The settings lists get the same four handles with the same order numbers as the bills, but
    // not "207".
    for (int object : {OrderStateObject, RebateKindObject, RebateTypeObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
            out.push_back({object, handle, sn, false});
    // The order numbers 50 to 60 fall between "203" with 40 and "207" with 70, so the order's own
    // actions stand between the common ones.
    for (const auto& [handle, sn] : {std::pair{"2201", 50}, {"2202", 55}, {"2203", 60}})
        out.push_back({PurchaseOrderObject, handle, sn, false});
    // The action that gives a product to a line holding only a temporary name, like the second
    // line of requisition QG2612020001 in the demo rows.
    out.push_back({RequisitionObject, "2205", 50, false});
    // Confirming prices belongs to the plan alone. It may share the order number 50 with the
    // requisition's action because the two hang on different objects.
    out.push_back({PurchasePlanObject, "2204", 50, false});
    // A report shows 制表, 导出 and 打印 (the report handles).
    for (const auto& report : Reports)
        for (const auto& [handle, sn] : {std::pair{"28", 10}, {"29", 20}, {"30", 30}}) out.push_back({report.object, handle, sn, false});
    // The verification: looked at, made and dissolved.
    for (int object : {InvoiceVerificationObject, RebateVerificationObject})
        for (const auto& [handle, sn] : {std::pair{"104", 20}, {"2206", 50}, {"2207", 55}}) out.push_back({object, handle, sn, false});
    // The declaration: looked at, and the month of invoices changed.
    for (const auto& [handle, sn] : {std::pair{"104", 20}, {"203", 40}}) out.push_back({InvoiceDeclarationObject, handle, sn, false});
    // The hand-over: a bill, received and taken back.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}, {"2208", 50}, {"2209", 55}})
        out.push_back({InvoiceHandoverObject, handle, sn, false});
    return out;
}

// Fills the three parts of the menu: the catalogues, the objects filed under the purchasing
// system, and the entries that place an object's number in a catalogue. The 16 fixed objects are
// written out here, while the reports are appended from their table, so a new bill needs a line in
// both objects and entries and a new report needs neither.
DeclaredMenu menu()
{
    DeclaredMenu m;
    // The second and third catalogue name the first one's number as their parent, which hangs them
    // below it at the places 20 and 30.
    m.catalogues = {{PurchasingCatalogue, "采购", "", 5}, {SettlementCatalogue, "采购结算", PurchasingCatalogue, 20},
                    {ReportCatalogue, "采购报表", PurchasingCatalogue, 30}};
    // The last value is the object's order number, and the lines are not sorted by it: 32 and 33
    // come after 45. The settings lists take 90 to 92, below the reports, which start at 100.
    m.objects = {{RequisitionObject, PurchasingSystem, 5}, {PurchaseOrderObject, PurchasingSystem, 10},
                 {PurchasePlanObject, PurchasingSystem, 20}, {RebateBillObject, PurchasingSystem, 30},
                 {RebateTransferObject, PurchasingSystem, 31}, {PurchaseInvoiceObject, PurchasingSystem, 40},
                 {OpeningInvoiceObject, PurchasingSystem, 41}, {InvoiceVerificationObject, PurchasingSystem, 42},
                 {InvoiceDeclarationObject, PurchasingSystem, 43}, {InvoiceHandoverObject, PurchasingSystem, 44},
                 {RebateVerificationObject, PurchasingSystem, 45}, {RebatePromiseObject, PurchasingSystem, 32},
                 {StorageMoveObject, PurchasingSystem, 33},
                 {OrderStateObject, PurchasingSystem, 90},
                 {RebateKindObject, PurchasingSystem, 91}, {RebateTypeObject, PurchasingSystem, 92}};
    // The last value is the place within the catalogue, counted separately for each. Places need
    // not follow the order of writing: "2126" and "2127" stand last but take 5 and 6 of the
    // purchasing catalogue, between "2107" at 4 and "2110" at 9. Before adding an entry, look
    // through all lines of its catalogue for a free place.
    m.entries = {{PurchasingCatalogue, "2103", 0}, {PurchasingCatalogue, "2101", 1}, {PurchasingCatalogue, "2102", 2}, {PurchasingCatalogue, "2106", 3},
                 {PurchasingCatalogue, "2107", 4},
                 {PurchasingCatalogue, "2110", 9}, {PurchasingCatalogue, "2111", 10}, {PurchasingCatalogue, "2112", 11},
                 {SettlementCatalogue, "2120", 0}, {SettlementCatalogue, "2121", 1},
                 {SettlementCatalogue, "2122", 2}, {SettlementCatalogue, "2123", 3}, {SettlementCatalogue, "2124", 4},
                 {SettlementCatalogue, "2125", 5}, {PurchasingCatalogue, "2126", 5}, {PurchasingCatalogue, "2127", 6}};
    // Counts the reports once for both lists, so their order in the Reports table is also their
    // order in the menu.
    int at = 0;
    for (const auto& report : Reports) {
        m.objects.push_back({report.object, PurchasingSystem, 100 + at});
        // The increment belongs in this second step, after the object above has used the same
        // count. The first report gets order number 100 and place 0, the tenth 109 and 9; with the
        // two steps exchanged the objects would start at 101.
        m.entries.push_back({ReportCatalogue, report.entry, at++});
    }
    return m;
}

// Declares the objects that are not bills: three settings lists, named by their table codes, and
// the reports. Bills do not appear here because their entries in billKinds already carry name and
// object number.
std::vector<DeclaredObject> objects()
{
    std::vector<DeclaredObject> out{{DeclaredObject::BaseData, "TAF110", "采购订单状态设置", OrderStateObject},
                                    {DeclaredObject::BaseData, "TAF108", "返款编码设置", RebateKindObject},
                                    {DeclaredObject::BaseData, "TAF109", "返款类型编码表", RebateTypeObject}};
    for (const auto& report : Reports) out.push_back({DeclaredObject::Report, report.code, report.caption, report.object});
    return out;
}

// The demo account set's order states, operation types, supplier prices, two approved plans and
// four orders (made, submitted, approved and cross-company, and one from a plan's line) with their
// lines and states.
std::vector<DeclaredRow> demoRows()
{
    // The rows are kept in the order they are added, and later ones refer to earlier ones by plain
    // text numbers. No helper checks these references, so a changed bill number has to be followed
    // through headers, lines, links and counters.
    std::vector<DeclaredRow> rows;
    // Adds one row from its table, its column values and the columns that identify it, joined by
    // commas when there are several, as in "BlNo,RowMark". The key is left null where a call
    // passes none, as for the order states. The lambda holds rows by reference and is therefore
    // only usable inside this function.
    const auto row = [&](const char* table, std::vector<std::pair<const char*, Variant>> values, const char* key = nullptr) {
        rows.push_back({table, std::move(values), key});
    };
    // The source texts are UTF-8, which the Chinese names need. A null pointer would become a null
    // QString and not a null Variant, so the loops test their optional fields first and pass
    // Variant::null() themselves.
    const auto text = [](const char* s) { return Variant(QString::fromUtf8(s)); };
    // Takes whole cents, while fromScaled counts in hundredths of a cent, hence the factor 100:
    // 250000 cents become 25000000 scaled, which is 2500.00. Amounts in whole currency units go
    // through Currency::fromInt instead, so check which of the two a row uses before changing its
    // number.
    const auto money = [](int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); };
    // The state numbers are referred to by the states the orders have reached, further down, and
    // the last one, 4, is also the value of the counter "inc|taf110". A fifth state would need
    // that counter raised.
    const struct { const char* no; const char* code; const char* name; int order; } states[] = {
        {"1", "XD", "已下单", 1}, {"2", "FH", "已发货", 2}, {"3", "DH", "已到货", 3}, {"4", "YS", "已验收", 4}};
    for (const auto& s : states)
        row("TAF110", {{"OrderStateNo", text(s.no)}, {"OrderStateCode", text(s.code)}, {"OrderStateName", text(s.name)},
                       {"OrderNo", Variant(s.order)}, {"ListSn", Variant(s.order)}, {"StopUseState", Variant(1)}});
    row("TAF080", {{"OperationTypeNo", text("TBA001_1")}, {"OperationTypeCode", text("PT")}, {"OperationTypeName", text("普通采购")},
                   {"BlKindNo", text("TBA001")}, {"StopUseState", Variant(1)}},
        "OperationTypeNo");
    row("TAF080", {{"OperationTypeNo", text("TBA001_2")}, {"OperationTypeCode", text("JJ")}, {"OperationTypeName", text("紧急采购")},
                   {"BlKindNo", text("TBA001")}, {"StopUseState", Variant(1)}},
        "OperationTypeNo");
    // This "TBA010_1" is an operation type of the ordinary requisition. The same text is also a
    // bill kind of its own in billKinds, for finished-goods requests, so the two must not be taken
    // for one when either is changed.
    row("TAF080", {{"OperationTypeNo", text("TBA010_1")}, {"OperationTypeCode", text("QG")}, {"OperationTypeName", text("日常请购")},
                   {"BlKindNo", text("TBA010")}, {"StopUseState", Variant(1)}},
        "OperationTypeNo");
    // Three requisitions: two approved (the second went into plan JH2612010002), one still submitted
    // with a line that has only a temporary name.
    const struct { const char* no; const char* state; const char* plan; const char* memo; } requisitions[] = {
        {"QG2611280001", "REA", nullptr, "办公室补充"}, {"QG2611290001", "REA", "CJ2612010002", "仓库空调更换"},
        {"QG2612020001", "STA", nullptr, "新员工入职用品"}};
    // The plan pointer decides both shift-out columns together: with a plan they hold the kind
    // "TBA013" and its number, without one both are null. Only QG2611290001 has one, CJ2612010002,
    // and the link row in TBA019 below repeats that number.
    for (const auto& q : requisitions)
        row("TBA010", {{"BlKindNo", text("TBA010")}, {"BlNo", text(q.no)}, {"OperationDt", text("2026-11-28")}, {"ComNo", text("01")},
                       {"DeptNo", text("030101")}, {"OperationEmpNo", text("0003")}, {"RecManNo", text("0003")},
                       {"RecDt", text("2026-11-28")}, {"OperationTypeNo", text("TBA010_1")}, {"BlProcStateNo", text(q.state)},
                       {"BlActStateNo", text("Active")}, {"ShiftOutBlKindNo", q.plan ? text("TBA013") : Variant::null()},
                       {"ShiftOutBlNo", q.plan ? text(q.plan) : Variant::null()}, {"Memo", text(q.memo)}},
            "BlKindNo,BlNo");
    const struct { const char* no; int row; const char* product; const char* tempName; double num; } requisitionLines[] = {
        {"QG2611280001", 1, "7", nullptr, 20}, {"QG2611290001", 1, "2", nullptr, 3},
        {"QG2612020001", 1, "7", nullptr, 10}, {"QG2612020001", 2, nullptr, "人体工学椅", 2}};
    // A line has either a product or a temporary name, and the missing one is stored as null. Row
    // 2 of QG2612020001 has a null PrdWithinNo and the name "人体工学椅", the case the requisition's
    // own action is for.
    for (const auto& l : requisitionLines)
        row("TBA011", {{"BlKindNo", text("TBA010")}, {"BlNo", text(l.no)}, {"RowNo", Variant(l.row)}, {"RowMark", Variant(l.row)},
                       {"PrdWithinNo", l.product ? text(l.product) : Variant::null()}, {"MainMeasUnitNo", text("2")},
                       {"Num", Variant(l.num)}, {"PrdTempName", l.tempName ? text(l.tempName) : Variant::null()}},
            "BlKindNo,BlNo,RowMark");
    row("TBA019", {{"BlKindNo", text("TBA010")}, {"BlNo", text("QG2611290001")}, {"TBA010RowMark", Variant(1)},
                   {"ShiftOutBlKindNo", text("TBA013")}, {"ShiftOutBlNo", text("CJ2612010002")}, {"ShiftOutBlRowMark", Variant(1)},
                   {"RelevancyNum", Variant(3.0)}},
        "BlKindNo,BlNo,TBA010RowMark");
    row("TAF080", {{"OperationTypeNo", text("TBA013_1")}, {"OperationTypeCode", text("JH")}, {"OperationTypeName", text("月度计划")},
                   {"BlKindNo", text("TBA013")}, {"StopUseState", Variant(1)}},
        "OperationTypeNo");
    // Both plans share every value except the number, and both are approved. The first is the one
    // partly ordered, the second the one filled from a requisition.
    for (const char* plan : {"CJ2612010001", "CJ2612010002"})
        row("TBA013", {{"BlKindNo", text("TBA013")}, {"BlNo", text(plan)}, {"OperationDt", text("2026-12-01")}, {"ComNo", text("01")},
                       {"DeptNo", text("030101")}, {"OperationEmpNo", text("0003")}, {"RecManNo", text("0003")},
                       {"RecDt", text("2026-12-01")}, {"OperationTypeNo", text("TBA013_1")}, {"BlProcStateNo", text("REA")},
                       {"BlActStateNo", text("Active")}, {"Memo", text("十二月采购计划")}},
            "BlNo");
    // Plan lines with their suppliers; 4 of the first line are ordered.
    const struct { const char* plan; int row; const char* product; const char* supplier; double num; int64_t price; double ordered; } planLines[] = {
        {"CJ2612010001", 1, "1", "0011", 10, 250000, 4}, {"CJ2612010001", 2, "3", "0012", 5, 99900, 0},
        {"CJ2612010002", 1, "2", "0011", 3, 180000, 0}};
    for (const auto& l : planLines)
        row("TBA014", {{"BlKindNo", text("TBA013")}, {"BlNo", text(l.plan)}, {"RowNo", Variant(l.row)}, {"RowMark", Variant(l.row)},
                       {"PrdWithinNo", text(l.product)}, {"MainMeasUnitNo", text("2")}, {"Num", Variant(l.num)},
                       {"Price", money(l.price)}, {"TxSum", money(int64_t(l.num) * l.price)}, {"ConsultPrc", money(l.price)},
                       {"SquareManNo", text(l.supplier)}, {"SquareManTypeNo", Variant(2)}, {"AddupTurnNum", Variant(l.ordered)},
                       {"AddupTurnTxSum", money(int64_t(l.ordered) * l.price)}},
            "BlNo,RowMark");
    row("TBA017", {{"PlanBN", text("CJ2612010001")}, {"PlanRowMark", Variant(1)}, {"StockBN", text("DD2612030001")},
                   {"StockRowMark", Variant(1)}, {"StockNum", Variant(4.0)}},
        "StockBN,StockRowMark,PlanBN,PlanRowMark");
    // These match the prices of the plan lines. Order DD2612010001 takes product 1 at 260000 cents
    // against the 250000 here, which fits its memo that the price lies above the latest one and
    // awaits approval.
    const struct { const char* supplier; const char* product; int64_t cents; } prices[] = {
        {"0011", "1", 250000}, {"0011", "2", 180000}, {"0012", "3", 99900}, {"0012", "7", 1250}};
    for (const auto& p : prices)
        row("TAF090", {{"SplNo", text(p.supplier)}, {"PrdWithinNo", text(p.product)}, {"Prc", money(p.cents)}},
            "SplNo,PrdWithinNo");
    // Two pay types of each supplier: the first its default, half at 30 and half at 60 days; the second all at 15 days.
    const struct { const char* type; const char* supplier; bool usual; } payTypes[] = {
        {"0011_1", "0011", true}, {"0011_2", "0011", false}, {"0012_1", "0012", true}, {"0012_2", "0012", false}};
    for (const auto& t : payTypes) {
        // The query for "TCB009" in purchasingDeclaration() names a payment term by counting the
        // unit's types whose number is not greater than its own, so "0011_2" shows as 方式2. The
        // numbers are compared as text: a type "0011_10" would sort before "0011_2" and shift the
        // names.
        row("TCB009", {{"PayTypeNo", text(t.type)}, {"CaUnitNo", text(t.supplier)}, {"DefaultTypeMark", Variant(t.usual ? 1 : 0)}},
            "PayTypeNo");
        // The rates of a pay type add up to 1, so its steps cover the whole amount: 0.5 at 30 days
        // and 0.5 at 60, or 1.0 at 15.
        const std::vector<std::pair<int, double>> steps = t.usual ? std::vector<std::pair<int, double>>{{30, 0.5}, {60, 0.5}}
                                                                  : std::vector<std::pair<int, double>>{{15, 1.0}};
        int at = 0;
        for (const auto& step : steps) {
            // Raised before use, so the steps are numbered from 1, and anew for each pay type
            // because the counter is declared inside the outer loop.
            ++at;
            row("TCB010", {{"PayTypeNo", text(t.type)}, {"RowNo", Variant(at)}, {"RowMark", Variant(at)},
                           {"PayDayNum", Variant(step.first)}, {"CashPointRate", Variant(step.second)}},
                "PayTypeNo,RowMark");
        }
    }
    // The state codes are MAK for made, STA for submitted and REA for approved. A number is made
    // of the kind's prefix from billKinds, the date and a running number: DD, 261201 and 0001 give
    // DD2612010001, so a changed date has to be changed in the number too.
    const struct { const char* no; const char* date; const char* supplier; const char* state; bool cross; const char* memo; } orders[] = {
        {"DD2612010001", "2026-12-01", "0011", "MAK", false, "价格高于最近进价，待限价审批"},
        {"DD2612010002", "2026-12-01", "0012", "STA", false, "办公用品补货"},
        {"DD2612020001", "2026-12-02", "0011", "REA", true, "为华东分公司采购"},
        {"DD2612030001", "2026-12-03", "0011", "STA", false, "按十二月计划采购"}};
    // Only the order made from a plan names the plan's kind as its source. The number is compared
    // through std::string_view because two plain char pointers would compare their addresses and
    // not their text.
    for (const auto& o : orders)
        row("TBA001", {{"BlKindNo", text("TBA001")}, {"BlNo", text(o.no)}, {"OperationDt", text(o.date)}, {"BlDt", text(o.date)},
                       {"ComNo", text("01")}, {"DeptNo", text("030101")}, {"EmpNo", text("0003")}, {"CAUnitNo", text(o.supplier)},
                       {"SquareManTypeNo", text("WLDW")}, {"DepotNo", text("1")}, {"RecManNo", text("0003")},
                       {"BlProcStateNo", text(o.state)}, {"BlActStateNo", text("Active")}, {"Memo", text(o.memo)},
                       {"OperationTypeNo", text("TBA001_1")}, {"StrideComOrderMark", Variant(o.cross ? 1 : 0)},
                       {"ShiftToBlKindNo", o.no == std::string_view("DD2612030001") ? text("TBA013") : Variant::null()}},
            "BlNo");
    // Lines: quantity, price and amount at 13 % tax (amount / 1.13 to cents, tax the rest).
    const struct { const char* order; int row; const char* product; const char* unit; double num; int64_t price; int64_t sum; int64_t untaxed; } lines[] = {
        {"DD2612010001", 1, "1", "2", 2, 260000, 520000, 460177},
        {"DD2612010001", 2, "2", "2", 1, 180000, 180000, 159292},
        {"DD2612010002", 1, "7", "2", 40, 1250, 50000, 44248},
        {"DD2612020001", 1, "1", "2", 5, 250000, 1250000, 1106195},
        {"DD2612030001", 1, "1", "2", 4, 250000, 1000000, 884956}};
    for (const auto& l : lines)
        row("TBA002", {{"BlKindNo", text("TBA001")}, {"BlNo", text(l.order)}, {"RowNo", Variant(l.row)}, {"RowMark", Variant(l.row)},
                       {"PrdWithinNo", text(l.product)}, {"MainMeasUnitNo", text(l.unit)}, {"Num", Variant(l.num)},
                       {"Price", money(l.price)}, {"TxSum", money(l.sum)}, {"Taxrate", Variant(0.13)}, {"UnTxSum", money(l.untaxed)},
                       {"Tax", money(l.sum - l.untaxed)}, {"AddupTurnNum", Variant(0.0)}},
            "BlNo,RowMark");
    // Each order's rows count from 1, and just its latest row is marked as the present state.
    // DD2612020001 went from state 1 on 1 row to state 2 on the next, so a further state would
    // have to take the mark from row 2.
    const struct { const char* order; int row; const char* state; const char* date; bool now; } reached[] = {
        {"DD2612010002", 1, "1", "2026-12-01", true}, {"DD2612020001", 1, "1", "2026-12-02", false},
        {"DD2612020001", 2, "2", "2026-12-05", true}};
    for (const auto& r : reached)
        row("TBA008", {{"BlNo", text(r.order)}, {"RowNo", Variant(r.row)}, {"RowMark", Variant(r.row)}, {"OrderStateNo", text(r.state)},
                       {"OrderStateDt", text(r.date)}, {"NowStateMark", Variant(r.now ? 1 : 0)}},
            "BlNo,RowMark");
    // Rebate kinds: two top kinds, the purchase one with two sub-kinds; two rebate types.
    const struct { const char* no; const char* code; const char* name; const char* parent; bool in; bool sell; int sn; } kinds[] = {
        {"1", "CG", "进货返款", nullptr, true, false, 1}, {"2", "XS", "销售返款", nullptr, false, true, 2},
        {"3", "CGL", "进货量返款", "1", true, false, 1}, {"4", "CLX", "陈列返款", "1", true, true, 2}};
    for (const auto& k : kinds) {
        // The path holds the numbers from the top kind down, "/1/" for kind 1 and "/1/3/" for its
        // sub-kind 3. Lists sorted by NoPath therefore show a sub-kind right after its parent.
        // Only the direct parent is put in, so a third level would need its path built
        // differently.
        const QString path = k.parent ? QStringLiteral("/%1/%2/").arg(QString::fromLatin1(k.parent), QString::fromLatin1(k.no))
                                      : QStringLiteral("/%1/").arg(QString::fromLatin1(k.no));
        // The parent's name is fixed text and fits only sub-kinds of kind "1", which both present
        // ones are. A sub-kind of "2" would need its own parent name here, as would a renaming of
        // kind 1.
        const QString names = k.parent ? QStringLiteral("/进货返款/%1/").arg(QString::fromUtf8(k.name))
                                       : QStringLiteral("/%1/").arg(QString::fromUtf8(k.name));
        // The two marks decide which lists show a kind: SellPMark serves the queries TAF108_01 and
        // InPMark the TAF108_02 ones. Kind 4 has both marks and appears in both, so sales sees 2
        // and 4 and purchasing 1, 3 and 4.
        row("TAF108", {{"RtnKindNo", text(k.no)}, {"RtnKindCode", text(k.code)}, {"RtnKindName", text(k.name)},
                       {"ParentNo", k.parent ? text(k.parent) : Variant::null()}, {"NoPath", Variant(path)},
                       {"NamePath", Variant(names)}, {"InPMark", Variant(k.in ? 1 : 0)}, {"SellPMark", Variant(k.sell ? 1 : 0)},
                       {"ListSn", Variant(k.sn)}, {"StopUseState", Variant(1)}},
            "RtnKindNo");
    }
    for (const auto& [no, code, name] : {std::tuple{"1", "XJ", "现金返款"}, {"2", "HW", "货物返款"}})
        row("TAF109", {{"RtnTypeNo", text(no)}, {"RtnTypeCode", text(code)}, {"RtnTypeName", text(name)}, {"StopUseState", Variant(1)}},
            "RtnTypeNo");
    // The rebates transferred out in November and December (the company's rate splits each amount).
    for (const auto& [no, day, month, cents] : {std::tuple{"ZC2611300001", "2026-11-30", "202611", 11700}, {"ZC2612300001", "2026-12-30", "202612", 5850}}) {
        const Currency sum = Currency::fromScaled(int64_t(cents) * 100);
        // The amount includes the tax, so it is divided by one plus the rate: 117.00 by 1.17 gives
        // 100.00, and the tax below is the remaining 17.00. The rate is written again in the row's
        // Taxrate, and both have to change together.
        const Currency untaxed = sum / (Currency::fromInt(1) + Currency::fromDouble(0.17));
        row("TBA009", {{"BlNo", text(no)}, {"BlKindNo", text("TBA009")}, {"BlProcStateNo", text("STA")}, {"BlActStateNo", text("Active")},
                       {"OperationDt", text(day)}, {"YearMonth", text(month)}, {"ComNo", text("01")}, {"RecDt", text(day)},
                       {"TxSum", Variant(sum)}, {"Taxrate", Variant(0.17)}, {"UnTxSum", Variant(untaxed)}, {"Tax", Variant(sum - untaxed)},
                       {"Memo", text("月末返款转出")}},
            "BlNo");
    }
    // Invoice types, two invoices of the suppliers not yet verified, and two opening invoices of the suppliers.
    for (const auto& [no, name] : {std::pair{"01", "增值税专用发票"}, {"02", "普通发票"}})
        row("TAS022", {{"InvTypeNo", text(no)}, {"InvTypeName", text(name)}, {"StopUseState", Variant(1)}}, "InvTypeNo");
    // The invoice names its hand-over in HandInBN, the only link between the two, so the number
    // must match the TBA018 row below. The amounts are whole units: 1000 plus 130 tax make 1130.
    // It carries no InvVerifyNo because it is not verified yet.
    row("TBA004", {{"BlNo", text("GP2612050001")}, {"ComNo", text("01")}, {"SquareManTypeNo", text("WLDW")}, {"CAUnitNo", text("0011")},
                   {"RecManNo", text("0003")}, {"InvNo", text("No.00012345")}, {"InvSum", Variant(Currency::fromInt(1130))},
                   {"Tax", Variant(Currency::fromInt(130))}, {"UnTxSum", Variant(Currency::fromInt(1000))}, {"InvTypeNo", text("01")},
                   {"MakeOutDt", text("2026-12-05")}, {"RecDt", text("2026-12-05 09:30")}, {"Memo", text("十二月上旬到票")},
                   {"HandInBN", text("JJ2612060001")}},
        "BlNo");
    // Two hand-overs of company 01 by the buyer: the first, of the invoice above, received; the second, of
    // this later invoice of 0012, still open.
    row("TBA004", {{"BlNo", text("GP2612080001")}, {"ComNo", text("01")}, {"SquareManTypeNo", text("WLDW")}, {"CAUnitNo", text("0012")},
                   {"RecManNo", text("0003")}, {"InvNo", text("No.00012388")}, {"InvSum", Variant(Currency::fromInt(2260))},
                   {"Tax", Variant(Currency::fromInt(260))}, {"UnTxSum", Variant(Currency::fromInt(2000))}, {"InvTypeNo", text("01")},
                   {"MakeOutDt", text("2026-12-08")}, {"RecDt", text("2026-12-08 14:10")}, {"HandInBN", text("JJ2612090001")}},
        "BlNo");
    // A receiver and a receiving date are what make this hand-over a received one.
    row("TBA018", {{"BlKindNo", text("TBA018")}, {"HandInBN", text("JJ2612060001")}, {"ComNo", text("01")}, {"HandoverManNo", text("0003")},
                   {"HandoverDt", text("2026-12-06")}, {"ReceiveManNo", text("0004")}, {"ReceiveDt", text("2026-12-07")}},
        "HandInBN");
    // Receiver and date are left out of the row, which keeps this hand-over open.
    row("TBA018", {{"BlKindNo", text("TBA018")}, {"HandInBN", text("JJ2612090001")}, {"ComNo", text("01")}, {"HandoverManNo", text("0003")},
                   {"HandoverDt", text("2026-12-09")}},
        "HandInBN");
    // Here the sums are whole currency units, so 5600 is 5600.00 and not 56.00. StartNo is the
    // number given by this system, BlNo the one of the older bill.
    for (const auto& [no, supplier, bill, sum] : {std::tuple{"QF0001", "0012", "QC-2025-18", 5600}, {"QF0002", "0011", "QC-2025-21", 1200}})
        row("TBA005", {{"StartNo", text(no)}, {"ComNo", text("01")}, {"SquareManTypeNo", text("WLDW")}, {"CAUnitNo", text(supplier)},
                       {"BlNo", text(bill)}, {"Sum", Variant(Currency::fromInt(sum))}},
            "StartNo");
    // Accounts for the two opening invoices QF0001 and QF0002 above, which were numbered by hand.
    // With another one added, this value has to rise as well.
    row("NumberCounter", {{"CounterKey", text("bill|tba005")}, {"Value", Variant(2)}}, "CounterKey");
    // The seeded states, kinds and types are the first numbers of their counters.
    for (const auto& [key, last] : {std::pair{"inc|taf108", 4}, {"inc|taf109", 2}, {"inc|taf110", 4}})
        row("NumberCounter", {{"CounterKey", text(key)}, {"Value", Variant(last)}}, "CounterKey");
    // A move of product 1 in the main depot from A区1排 to B区, which is now its place there.
    row("TAF080", {{"OperationTypeNo", text("TBA015_1")}, {"OperationTypeCode", text("YK")}, {"OperationTypeName", text("库内移库")},
                   {"BlKindNo", text("TBA015")}, {"StopUseState", Variant(1)}},
        "OperationTypeNo");
    row("TBA015", {{"BlKindNo", text("TBA015")}, {"BlNo", text("YK2612100001")}, {"OperationDt", text("2026-12-10")}, {"ComNo", text("01")},
                   {"DeptNo", text("030101")}, {"DepotManageEmpNo", text("0002")}, {"DepotNo", text("1")},
                   {"OperationTypeNo", text("TBA015_1")}, {"RecDt", text("2026-12-10")}, {"RecManNo", text("0003")},
                   {"BlProcStateNo", text("STA")}, {"BlActStateNo", text("Active")}, {"Memo", text("冰箱移至B区")}},
        "BlNo");
    // The line carries the kind of its header, "TBA015", and not the code of its own table; the
    // lines of orders, plans and requisitions follow the same rule.
    row("TBA016", {{"BlKindNo", text("TBA015")}, {"BlNo", text("YK2612100001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)},
                   {"PrdWithinNo", text("1")}, {"MainMeasUnitNo", text("2")}, {"MoveOutDepositaryNo", text("2")},
                   {"MoveInDepositaryNo", text("3")}, {"Num", Variant(2.0)}},
        "BlNo,RowMark");
    // The depositary must equal the MoveInDepositaryNo of the move above, "3". One row per
    // company, depot and product means a product has a single place in a depot here.
    row("TBC038", {{"ComNo", text("01")}, {"DepotNo", text("1")}, {"PrdWithinNo", text("1")}, {"DepositaryNo", text("3")}},
        "ComNo,DepotNo,PrdWithinNo");
    // A chain to follow: an approved order of November, received whole and invoiced, the receipt and the
    // invoice in one complete verification group; the receipt still waits for its stock-in.
    row("TBA001", {{"BlKindNo", text("TBA001")}, {"BlNo", text("DD2611200001")}, {"OperationDt", text("2026-11-20")},
                   {"BlDt", text("2026-11-20")}, {"ComNo", text("01")}, {"DeptNo", text("030101")}, {"EmpNo", text("0003")},
                   {"CAUnitNo", text("0011")}, {"SquareManTypeNo", text("WLDW")}, {"DepotNo", text("1")}, {"RecManNo", text("0003")},
                   {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")}, {"Memo", text("十一月补货，已到货开票")},
                   {"OperationTypeNo", text("TBA001_1")}, {"StrideComOrderMark", Variant(0)}},
        "BlNo");
    // The turned-over quantity and amount equal the line's own 10 and 450.00, which is what
    // received whole means. Of the 45000 cents, 39823 are untaxed and 5177 tax, and the receipt
    // line and the invoice below repeat these figures.
    row("TBA002", {{"BlKindNo", text("TBA001")}, {"BlNo", text("DD2611200001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)},
                   {"PrdWithinNo", text("6")}, {"MainMeasUnitNo", text("2")}, {"Num", Variant(10.0)}, {"Price", money(4500)},
                   {"TxSum", money(45000)}, {"Taxrate", Variant(0.13)}, {"UnTxSum", money(39823)}, {"Tax", money(45000 - 39823)},
                   {"AddupTurnNum", Variant(10.0)}, {"AddupTurnTxSum", money(45000)}},
        "BlNo,RowMark");
    // ShiftToBlKindNo and ShiftToBN point back to the order the receipt came from, and InvVerifyNo
    // 1 puts it into the verification group declared below.
    row("TBC001", {{"BlKindNo", text("TBC001")}, {"BlNo", text("JD2611220001")}, {"OperationDt", text("2026-11-22")},
                   {"BlDt", text("2026-11-22")}, {"ComNo", text("01")}, {"DeptNo", text("030101")}, {"EmpNo", text("0003")},
                   {"CAUnitNo", text("0011")}, {"DepotNo", text("1")}, {"RecManNo", text("0003")}, {"SquareManTypeNo", text("WLDW")},
                   {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")}, {"OperationTypeNo", text("TBC001_1")},
                   {"SquareStartDt", text("2026-11-22")}, {"AccountDt", Variant(0)}, {"ShiftToBlKindNo", text("TBA001")},
                   {"ShiftToBN", text("DD2611200001")}, {"InvVerifyNo", Variant(1)}},
        "BlKindNo,BlNo");
    // Points to the order's line by kind, number and row mark. AddupOutInNum stays 0 because
    // nothing has gone into stock yet; a stock-in of the goods would have to show here.
    row("TBC002", {{"BlKindNo", text("TBC001")}, {"BlNo", text("JD2611220001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)},
                   {"PrdWithinNo", text("6")}, {"MainMeasUnitNo", text("2")}, {"Num", Variant(10.0)}, {"Price", money(4500)},
                   {"TxSum", money(45000)}, {"Taxrate", Variant(0.13)}, {"UnTxSum", money(39823)}, {"Tax", money(45000 - 39823)},
                   {"AddupOutInNum", Variant(0.0)}, {"AddupTurnNum", Variant(0.0)}, {"ShiftToBlKindNo", text("TBA001")},
                   {"ShiftToBN", text("DD2611200001")}, {"ShiftToBlRowMark", Variant(1)}},
        "BlKindNo,BlNo,RowMark");
    // The group is complete because this invoice is for the same 450.00 as the receipt and carries
    // the same InvVerifyNo. Changing the amount on one side only would leave the group unbalanced.
    row("TBA004", {{"BlNo", text("GP2611250001")}, {"ComNo", text("01")}, {"SquareManTypeNo", text("WLDW")}, {"CAUnitNo", text("0011")},
                   {"RecManNo", text("0003")}, {"InvNo", text("No.00012301")}, {"InvSum", money(45000)}, {"Tax", money(45000 - 39823)},
                   {"UnTxSum", money(39823)}, {"InvTypeNo", text("01")}, {"MakeOutDt", text("2026-11-25")},
                   {"RecDt", text("2026-11-25 10:00")}, {"Memo", text("十一月补货发票")}, {"InvVerifyNo", Variant(1)}},
        "BlNo");
    row("TBA003", {{"InvVerifyNo", Variant(1)}, {"OperationDt", text("2026-11-25")}, {"BlDt", text("2026-11-25")}, {"ComNo", text("01")},
                   {"SquareManTypeNo", text("WLDW")}, {"CAUnitNo", text("0011")}, {"RecManNo", text("0003")}, {"BlStateMark", Variant(1)}},
        "InvVerifyNo");
    // Number 1 is used by the group above, which was numbered by hand, so its counter starts from
    // there.
    row("NumberCounter", {{"CounterKey", text("inc|tba003")}, {"Value", Variant(1)}}, "CounterKey");
    // A rebate the supplier granted in December and one he promised for the year's purchases.
    row("TBA006", {{"BlKindNo", text("TBA006")}, {"BlNo", text("FK2612180001")}, {"OperationDt", text("2026-12-18")},
                   {"BlDt", text("2026-12-18")}, {"ComNo", text("01")}, {"CAUnitNo", text("0011")}, {"RecManNo", text("0003")},
                   {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")}, {"Memo", text("冰箱进货量返款")}},
        "BlKindNo,BlNo");
    // The kind "3" is the purchase-volume rebate among the kinds above, one marked for purchasing.
    // The amount is 800.00 for the purchases between the two dates.
    row("TBA007", {{"BlNo", text("FK2612180001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)}, {"RtnKindNo", text("3")},
                   {"RtnSum", money(80000)}, {"Brief", text("十一至十二月进货量返款")}, {"PDt", text("2026-11-01")},
                   {"FDt", text("2026-12-31")}, {"DeptNo", text("030101")}, {"OperationEmpNo", text("0003")}},
        "BlNo,RowMark");
    row("TAF080", {{"OperationTypeNo", text("TBA022_1")}, {"OperationTypeCode", text("ND")}, {"OperationTypeName", text("年度承诺")},
                   {"BlKindNo", text("TBA022")}, {"StopUseState", Variant(1)}},
        "OperationTypeNo");
    row("TBA022", {{"BlKindNo", text("TBA022")}, {"BlNo", text("CN2612010001")}, {"ComNo", text("01")}, {"CAUnitNo", text("0011")},
                   {"OperationTypeNo", text("TBA022_1")}, {"OperationDt", text("2026-12-01")}, {"RecManNo", text("0003")},
                   {"RecDt", text("2026-12-01")}, {"BlProcStateNo", text("REA")}, {"BlActStateNo", text("Active")},
                   {"Memo", text("全年进货满额返款承诺")}},
        "BlKindNo,BlNo");
    // The amount agrees with the text beside it: 200000 cents are the 2000 promised for purchases
    // of one hundred thousand.
    row("TBA023", {{"BlKindNo", text("TBA022")}, {"BlNo", text("CN2612010001")}, {"RowNo", Variant(1)}, {"RowMark", Variant(1)},
                   {"RtnKindNo", text("3")}, {"RtnAcceptanceSum", money(200000)}, {"AscrpDeptNo", text("030101")},
                   {"AscrpEmpNo", text("0003")}, {"Brief", text("进货满十万返两千")}},
        "BlKindNo,BlNo,RowMark");
    // Purchase classes, the products in them and who buys them.
    for (const auto& [no, code, name] : {std::tuple{"1", "JD", "家电"}, {"2", "BG", "办公用品"}})
        row("TAF086", {{"StockClsNo", text(no)}, {"StockClsCode", text(code)}, {"StockClsName", text(name)}}, "StockClsNo");
    // The product alone is the key, so a product belongs to one purchase class: 1, 2, 5 and 6 to
    // household appliances, 3 and 7 to office goods.
    for (const auto& [product, cls] : {std::pair{"1", "1"}, {"2", "1"}, {"5", "1"}, {"6", "1"}, {"3", "2"}, {"7", "2"}})
        row("TAF088", {{"PrdWithinNo", text(product)}, {"StockClsNo", text(cls)}}, "PrdWithinNo");
    // Here both columns form the key, so one buyer may have several classes, as 0003 has both, and
    // one class several buyers.
    for (const auto& [emp, cls] : {std::pair{"0003", "1"}, {"0003", "2"}, {"0002", "-1"}})
        row("TAF087", {{"DutyManNo", text(emp)}, {"StockClsNo", text(cls)}}, "DutyManNo,StockClsNo");
    // The ordinary operator queries, adds and changes requisitions, orders and plans, but deletes none.
    for (int object : {PurchaseOrderObject, PurchasePlanObject, RequisitionObject, PurchaseInvoiceObject, OpeningInvoiceObject,
                       StorageMoveObject})
        for (const char* handle : {"104", "201", "203", "207"})
            row("TAQ001", {{"LoginID", Variant(DemoOperatorLoginId)}, {"ObjectNo", Variant(object)}, {"HandleNo", text(handle)}},
                "LoginID,ObjectNo,HandleNo");
    return rows;
}

} // namespace

// Hands out the same object on each call, so callers may keep the reference while the program runs
// but cannot change it. In billKinds two kinds may share a main table: invoice declarations work
// on the invoices' TBA004, and finished-goods requests share the requisitions' table and object
// but have their own prefix. Kinds with needsNumber false give no prefix. Of the list queries,
// those ending in _All leave out the StopUseState filter and so also return stopped entries.
const ModuleDeclaration& purchasingDeclaration()
{
    // Built on the first call, once even if several threads arrive together, since a static local
    // is initialised under the language's own lock. The named fields must stay in the order in
    // which ModuleDeclaration declares them, otherwise this does not compile, and fields left out
    // keep their defaults. A new handle, kind or table is added in its list here as well as in the
    // helper functions that use it.
    static const ModuleDeclaration declaration{
        .module = "purchasing",
        .tables = {"TAF108", "TAF109", "TAF110", "TBA008", "TBA002", "TBA001", "TBA017", "TBA013", "TBA014", "TBA010", "TBA011", "TBA012", "TBA019", "TBA020", "TBA021", "TCB008", "TCB010", "TCB009", "TAF090",
                   "TBC001", "TBC021", "TBA006", "TBA007", "TBA009", "TBA024", "TAF091", "TAF092",
                   "TBA003", "TBA004", "TBA005", "TBC046", "TBA018", "TBA022", "TBA023", "TBA015", "TBA016"},
        .billKinds = {{.kind = "TBA001", .name = "采购订单", .objectNo = PurchaseOrderObject, .numberPrefix = "DD",
                       .mainTable = "TBA001"},
                      {.kind = "TBA013", .name = "采购计划", .objectNo = PurchasePlanObject, .numberPrefix = "CJ",
                       .mainTable = "TBA013"},
                      {.kind = "TBA006", .name = "采购返款单", .objectNo = RebateBillObject, .numberPrefix = "FK",
                       .mainTable = "TBA006"},
                      {.kind = "TBA009", .name = "进货返款转出单", .objectNo = RebateTransferObject, .numberPrefix = "ZC",
                       .mainTable = "TBA009"},
                      {.kind = "TBA004", .name = "采购发票", .objectNo = PurchaseInvoiceObject, .numberPrefix = "GP",
                       .mainTable = "TBA004"},
                      {.kind = "TBA003", .name = "采购发票核销", .objectNo = InvoiceVerificationObject, .needsNumber = false,
                       .mainTable = "TBA003"},
                      {.kind = "TBA004_1", .name = "采购发票申报", .objectNo = InvoiceDeclarationObject, .needsNumber = false,
                       .mainTable = "TBA004"},
                      {.kind = "TBA024", .name = "采购返款核销", .objectNo = RebateVerificationObject, .needsNumber = false,
                       .mainTable = "TBA024"},
                      {.kind = "TBA022", .name = "采购返款承诺单", .objectNo = RebatePromiseObject, .numberPrefix = "CN",
                       .mainTable = "TBA022"},
                      {.kind = "TBA018", .name = "采购发票交接", .objectNo = InvoiceHandoverObject, .numberPrefix = "JJ",
                       .mainTable = "TBA018"},
                      {.kind = "TBA015", .name = "移库单", .objectNo = StorageMoveObject, .numberPrefix = "YK",
                       .mainTable = "TBA015"},
                      {.kind = "TBA005", .name = "采购发票期初", .objectNo = OpeningInvoiceObject, .numberPrefix = "QF", .numbering = 2,
                       .mainTable = "TBA005"},
                      {.kind = "TBA010", .name = "商品请购单", .objectNo = RequisitionObject, .numberPrefix = "QG",
                       .mainTable = "TBA010"},
                      // Finished-goods requests are numbered apart from the goods requisitions they share a table with.
                      {.kind = "TBA010_1", .name = "产成品请购单", .objectNo = RequisitionObject, .numberPrefix = "QC",
                       .mainTable = "TBA010"}},
        .objects = objects(),
        .handles = {{"2201", "限价审批", "ActLimitPrice"}, {"2202", "取消限价审批", "ActUnLimitPrice"},
                     {"2203", "订单状态设置", "ActOrderState"}, {"2204", "确认价格", "ActionPriceSure"},
                     {"2205", "确定商品名称", "ActSetPrdName"}, {"2206", "核销", "actAppend"}, {"2207", "取消核销", "ActDelete"},
                     // The invoice tab of receipts and contracts (page "CGFP").
                     {"2208", "接收", "ActReceive"}, {"2209", "取消接收", "ActCancelReceive"},
                     {"2416", "新增发票", "ActApp"}, {"2417", "删除发票", "ActDeleteCGFP"}},
        .operations = operations(),
        .phrases = {{5121, "采购订单"}, {5519, "销售订单列表"}, {5520, "销售订单明细"}, {5811, "采购返款单"},
                    {8029, "付款设置已有内容，是否按新的付款方式重新生成？"},
                    {8148, "该公司没有设置商品销售税率，请先在公司设置中设置税率！"},
                    {5151, "采购发票期初录入"}, {5171, "采购发票清单录入"}, {7054, "请先勾选要处理的核销记录！"},
                    {7055, "一次只能核销一个核销号的单据，请只勾选一条已核销的记录！"}, {7212, "请先选择公司！"},
                    {8026, "正在筛选数据，请稍候......"}, {8074, "请勾选要交接的发票！"}, {8076, "该交接单已接收，不能删除！"},
                    {8077, "该交接单已接收，不能修改！"},
                    {8188, "计划已审核或已被采购，不能确认价格！"}},
        .catalogueTexts = {
            // A supplier's payment terms, "方式" and the term's place among the unit's terms by number.
            {"TCB009", "select A.PayTypeNo as ID,A.PayTypeNo as Code,'方式' + convert(varchar(10),(select count(*) from TCB009 B where B.CaUnitNo = A.CaUnitNo and B.PayTypeNo <= A.PayTypeNo)) as Name,A.CaUnitNo,A.DefaultTypeMark from TCB009 A order by A.CaUnitNo,A.PayTypeNo"},
            {"TAF110", "select OrderStateNo as ID,OrderStateCode as Code,OrderStateName as Name,OrderNo,ListSn,StopUseState from TAF110 where StopUseState = 1 order by OrderNo"},
            {"TAF110_All", "select OrderStateNo as ID,OrderStateCode as Code,OrderStateName as Name,OrderNo,ListSn,StopUseState from TAF110 order by OrderNo"},
            // The rebate kinds (sales reads the _01 lists, purchasing the _02 ones) and types.
            {"TAF108", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 order by code,name"},
            {"TAF108_01", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 where StopUseState = 1 and SellPMark = 1 order by code,name"},
            {"TAF108_01_All", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 where SellPMark = 1 order by code,name"},
            {"TAF108_02", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 where StopUseState = 1 and InPMark = 1 order by code,name"},
            {"TAF108_02_All", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 where InPMark = 1 order by code,name"},
            {"TAF108_03", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 where StopUseState = 1 order by code,name"},
            {"TAF108_04", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState from TAF108 where StopUseState = 1 order by code,name"},
            {"TAF108_05", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState,ParentNo,NoPath,(case when (RtnKindCode is null) or (RtnKindCode='') then RtnKindName else RtnKindCode+' ' +RtnKindName end) as DisPlayTreeList,ListSn from TAF108 where StopUseState = 1 and InPMark = 1 order by NoPath"},
            {"TAF108_06", "select RtnKindNo as ID,RtnKindCode as Code,RtnKindName as Name,StopUseState,ParentNo,NoPath,(case when (RtnKindCode is null) or (RtnKindCode='') then RtnKindName else RtnKindCode+' ' +RtnKindName end) as DisPlayTreeList,ListSn from TAF108 where StopUseState = 1 and SellPMark = 1 order by NoPath"},
            {"TAF109", "select RtnTypeNo as ID,RtnTypeCode as Code,RtnTypeName as Name,StopUseState from TAF109 where StopUseState = 1 order by code,name"},
            {"TBA001Shift", "select BlKindNo as ID,BlKindCode as Code,BlKindName as Name from TAS030 where BlKindNo in ('TBB001','TBA013','TBA010','TBA010_1') order by BlKindNo"},
        },
        .menu = menu(),
        .rows = {
            // The recent purchase price with its price limit, and the payment terms of the orders.
            {"TAS115", {{"FunctionNo", "7"}, {"FunctionName", "采购订单最近进价及限价审批"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}},
            {"TAS115", {{"FunctionNo", "134"}, {"FunctionName", "采购订单付款设置"}, {"StopUseState", 1}, {"UserIfStart", 1}, {"OutStartState", 1}}},
        },
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
