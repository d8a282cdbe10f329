/*
 * Builds the declaration of the current accounts: three bill kinds, seventeen further windows,
 * their operations, menu places and demo rows. The object numbers at the top tie these together,
 * while the catalogue's entries repeat the same numbers as text. operations() expands short lists
 * of handles into one row for each window and handle. The demo rows come in two steps: demoRows()
 * makes the entries, then addDemoBills() appends to the same vector and also changes two of those
 * entries, so it has to run second.
 */
#include "database/schema/declarations/CurrentAccountsDeclaration.h"

#include "platform/core/Currency.h"

#include <stdexcept>
#include <string_view>

namespace orvia::schema::declarations {

namespace {

// The windows of the current accounts: the hand entries, the query list and
// the matching of entries (whose data rights scope verification on the server).
constexpr int EntryObject = 3601;
// The number stands a second time as text among the catalogue's entries, here as "3602", so the
// two must change together.
constexpr int QueryObject = 3602;
constexpr int MatchingObject = 3603;
constexpr int AgeingObject = 3604;
constexpr int BalanceObject = 3605;
// The matching windows of one type each: the sales funds', the purchase funds' and the claims'.
constexpr int SalesFundMatchingObject = 3606;
constexpr int PurchaseFundMatchingObject = 3607;
constexpr int ClaimMatchingObject = 3608;
constexpr int AdjustmentObject = 3609;
constexpr int OpeningObject = 3610;
constexpr int TypesObject = 3611;
constexpr int MaintenanceObject = 3612;
constexpr int PayablesAgeingObject = 3613;
constexpr int ReceivablesAgeingObject = 3614;
constexpr int DepartmentReceivablesObject = 3615;
// The hand entries of one side each, with rights of their own.
constexpr int PaymentEntryObject = 3616;
constexpr int ReceiptEntryObject = 3617;
// The balances of one family of types each.
constexpr int ReceivablesBalanceObject = 3618;
constexpr int PayablesBalanceObject = 3619;
constexpr int OtherBalanceObject = 3620;
// The windows that share the matching operations. A further one joins the loop in operations() by
// standing here, but its object, its menu place and its catalogue entry are still listed by hand.
constexpr int MatchingObjects[] = {MatchingObject, SalesFundMatchingObject, PurchaseFundMatchingObject, ClaimMatchingObject};
// The system of the payment side: the matching of purchase funds, the ageing and balances of
// payables, and the payment entry. The other windows go to the system below.
constexpr const char* PurchaseSystem = "2";
// In the sales system, as the receipts that settle the entries are.
constexpr const char* CurrentSystem = "3";
constexpr const char* CurrentCatalogue = "36";

// Makes a Currency of the whole number before it becomes a Variant, so that the sum columns get a
// money value and not a bare integer.
Variant yuan(int64_t amount) { return Variant(Currency::fromInt(amount)); }

// Two entries entered by hand for the demo: a receivable of company 01 from
// customer 0001 and a payable of company 02 to supplier 0002, open whole.
std::vector<DeclaredRow> demoRows()
{
    // Makes an entry that is open whole: Sum and NoVerifySum get the same amount. The amount is
    // positive on both sides, and Orientation tells them apart, 1 for a receivable and -1 for a
    // payable, so the payable of 300 is -1 with 300 and not -300. The date is 2026-12-01 for each
    // row made here, those of grouped included.
    const auto entry = [](const char* caNo, const char* blNo, const char* com, const char* party, const char* type, int orientation,
                          int64_t amount, const char* memo) {
        return DeclaredRow{"TCC010",
                           {{"BlKindNo", "TCC010"}, {"BlNo", blNo}, {"CANo", caNo}, {"ComNo", com}, {"SquareManTypeNo", "WLDW"},
                            {"SquareManNo", party}, {"GathPayTypeNo", type}, {"OperationDt", "2026-12-01"}, {"Orientation", orientation},
                            {"Sum", yuan(amount)}, {"NoVerifySum", yuan(amount)}, {"PayMark", 1}, {"StartMark", 0}, {"HangMark", 0},
                            {"DeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"DutyDeptNo", "030101"}, {"DutyManNo", "0003"},
                            {"RecManNo", "0003"}, {"Memo", memo}},
                           "CANo"};
    };
    // The receivable of the demo's open delivery and the open credit of a cash receipt from the same
    // customer, as the pool enters them when the bills are saved: for a user to match by hand.
    const auto pooled = [](const char* caNo, const char* kind, const char* blNo, const char* date, int orientation, int64_t amount) {
        // TBC003 and TCB001_1 are not among the bill kinds declared below; the rows carry the
        // numbers of such bills. Company 01 and customer 0001 are fixed, so the two rows can meet:
        // 450 matched against the credit of 1500 would leave 1050 of it open.
        return DeclaredRow{"TCC010",
                           {{"BlKindNo", kind}, {"BlNo", blNo}, {"CANo", caNo}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
                            {"SquareManNo", "0001"}, {"GathPayTypeNo", "1"}, {"OperationDt", date}, {"Orientation", orientation},
                            {"Sum", yuan(amount)}, {"NoVerifySum", yuan(amount)}, {"PayMark", 1}, {"StartMark", 0}, {"HangMark", 0},
                            {"DeptNo", "030101"}, {"OperationEmpNo", "0003"}},
                           "CANo"};
    };
    // Two verification groups of customer 0002 in company 01 entered by hand: one balanced, one with 600 of
    // its receivable still open.
    const auto grouped = [&](const char* caNo, const char* blNo, int orientation, int64_t amount, const char* group, int64_t open,
                             const char* memo) {
        // Starts from an entry whose open sum is still the whole amount, then corrects what the
        // matching has changed.
        DeclaredRow row = entry(caNo, blNo, "01", "0002", "1", orientation, amount, memo);
        // Overwrites the column in place, found by its text. Appending a second NoVerifySum would
        // leave the row with two values for one column.
        for (auto& [column, value] : row.values)
            if (std::string_view(column) == "NoVerifySum") value = yuan(open);
        // The number of the TCC009 row made by group, which ties the entry to it.
        row.values.emplace_back("MoneyVerifyNo", group);
        return row;
    };
    // The head of a verification group. BlStateMark is passed in and not computed, so it must be
    // kept in step with the entries: 900001 has 600 against 600 and gets 1, 900002 has 1000
    // against 400 and gets 0.
    const auto group = [](const char* number, int balanced) {
        return DeclaredRow{"TCC009",
                           {{"MoneyVerifyNo", number}, {"VerifyDt", "2026-12-10"}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"},
                            {"SquareManNo", "0002"}, {"RecManNo", "0003"}, {"BlStateMark", balanced}, {"FinishState", 0}},
                           "MoneyVerifyNo"};
    };
    // The open sums follow from the amounts: 1000 less 400 leaves 600 open on the receivable and 0
    // on the other side. The keys 90000001 to 90000003 are used again in addDemoBills().
    return {entry("90000001", "WLLR2612010001", "01", "0001", "1", 1, 500, "演示手工应收"),
            entry("90000002", "WLLR2612010002", "02", "0002", "2", -1, 300, "演示手工应付"),
            pooled("90000003", "TBC003", "XH2612200001", "2026-12-20", 1, 450),
            pooled("90000004", "TCB001_1", "XSK2612170001", "2026-12-17", -1, 1500),
            grouped("90000005", "WLLR2612050001", 1, 600, "900001", 0, "演示已核完的应收"),
            grouped("90000006", "WLLR2612060001", -1, 600, "900001", 0, "演示已核完的预收"),
            grouped("90000007", "WLLR2612070001", 1, 1000, "900002", 600, "演示未核完的应收"),
            grouped("90000008", "WLLR2612080001", -1, 400, "900002", 0, "演示未核完的预收"),
            group("900001", 1),
            group("900002", 0)};
}

// The rest of the demo's current accounts: a tree of types with two entries
// sorted into it, the company-01 receivable hung, an adjustment waiting to be
// confirmed that splits the company-02 payable over two suppliers, and an
// opening bill of two customers not yet confirmed.
void addDemoBills(std::vector<DeclaredRow>& rows)
{
    // The kinds of settlement party the current accounts' windows offer.
    for (const auto& [kind, name] : {std::pair{"GS", "公司"}, {"WLDW", "往来单位"}, {"YG", "员工"}})
        rows.push_back({"TAS021", {{"SQUAREMANTYPENO", kind}, {"SQUAREMANTYPENAME", name}}, "SQUAREMANTYPENO"});
    // Adds one type of the tree. The paths run from the root down to the type itself and are
    // written out by the caller, so D2 below D1 has /D1/D2/, and a type that moves needs new paths
    // along with its new parent. A null parent makes a root and is stored as a null value.
    const auto type = [&](const char* no, const char* name, const char* code, const char* parent, const char* noPath, const char* namePath) {
        rows.push_back({"TAC033",
                        {{"CATypeNo", no}, {"CATypeName", name}, {"CATypeCode", code}, {"ParentCATypeNo", parent ? Variant(parent) : Variant::null()},
                         {"NoPath", noPath}, {"NamePath", namePath}, {"Start1State", 1}},
                        "CATypeNo"});
    };
    type("D1", "客户往来", "KHWL", nullptr, "/D1/", "/客户往来/");
    type("D2", "重点客户", "ZDKH", "D1", "/D1/D2/", "/客户往来/重点客户/");
    type("D3", "供应商往来", "GYSWL", nullptr, "/D3/", "/供应商往来/");
    // The key is the entry alone, so an entry can be sorted into one type at most.
    rows.push_back({"TAC034", {{"CANo", "90000001"}, {"CATypeNo", "D2"}}, "CANo"});
    rows.push_back({"TAC034", {{"CANo", "90000003"}, {"CATypeNo", "D1"}}, "CANo"});
    // The entry of that key, as declared above.
    const auto entryOf = [&](const char* caNo) -> DeclaredRow& {
        // Looks at TCC010 only, because the rows of TAC034 and TCB005 have a CANo column as well.
        // The reference points into the vector: use it at once and don't hold it over a push_back,
        // which may move the rows.
        for (DeclaredRow& r : rows)
            if (std::string_view(r.table) == "TCC010")
                for (const auto& [column, value] : r.values)
                    if (std::string_view(column) == "CANo" && value.toString() == QLatin1String(caNo)) return r;
        // A mistyped key stops the building of the declaration here instead of leaving a demo row
        // quietly unchanged.
        throw std::logic_error("no such demo entry");
    };
    // Changes the 0 that demoRows() wrote. The loop adds nothing, so the row must have a HangMark
    // column from the start.
    for (auto& [column, value] : entryOf("90000001").values)
        if (std::string_view(column) == "HangMark") value = Variant(1);
    // The head repeats what entry 90000002 holds: its bill number, company 02, supplier 0002, type
    // 2, the date and the whole sum of 300. A change to that entry in demoRows() has to be made
    // here as well.
    rows.push_back({"TCB005",
                    {{"AdjustBlNo", "WLTZ2612200001"}, {"BlKindNo", "TCB005"}, {"CANo", "90000002"}, {"OriginBlTypeNo", "TCC010"},
                     {"OriginBlNo", "WLLR2612010002"}, {"ComNo", "02"}, {"GathPayTypeNo", "2"}, {"DeptNo", "030101"}, {"EmpNo", "0003"},
                     {"RecManNo", "0003"}, {"RecDt", "2026-12-20"}, {"SquareDt", "2026-12-01"}, {"SquareManTypeNo", "WLDW"},
                     {"SquareManNo", "0002"}, {"SquareSum", yuan(300)}, {"Memo", "演示拆分应付"}, {"BlProcStateNo", "REA"},
                     {"BlActStateNo", "Active"}},
                    "AdjustBlNo"});
    const auto part = [&](int row, const char* party, int64_t amount) {
        rows.push_back({"TCB006",
                        {{"BlKindNo", "TCB005"}, {"AdjustBlNo", "WLTZ2612200001"}, {"RowNo", row}, {"SquareManTypeNo", "WLDW"},
                         {"SquareManNo", party}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"SquareSum", yuan(amount)},
                         {"GathPayTypeNo", "2"}},
                        "AdjustBlNo,RowNo"});
    };
    // The shares have to add up to the head's SquareSum: 200 and 100 make 300.
    part(1, "0002", 200);
    part(2, "0011", 100);
    // Points the entry back at the bill that splits it, so the link can be followed from both
    // ends. The column is new to this row, hence an append and not an overwrite.
    entryOf("90000002").values.emplace_back("AdjustBN", "WLTZ2612200001");
    // The kind is TCC020Int although the table is TCC020, as in the bill kinds below. Company and
    // type stand on the head alone; the lines carry neither.
    rows.push_back({"TCC020",
                    {{"BlKindNo", "TCC020Int"}, {"BlNo", "WLQC2612010001"}, {"ComNo", "01"}, {"GathPayTypeNo", "1"}, {"RecEmpNo", "0003"},
                     {"RecDt", "2026-12-01"}},
                    "BlNo"});
    // Adds one line of the opening bill. RowNo and RowMark get the same number, but the key is
    // made of the bill and RowMark. The date is the day before the bill's own.
    const auto opening = [&](int row, const char* party, int orientation, int64_t amount) {
        rows.push_back({"TCC021",
                        {{"BlNo", "WLQC2612010001"}, {"RowNo", row}, {"RowMark", row}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", party},
                         {"DeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"OperationDt", "2026-11-30"}, {"Orientation", orientation},
                         {"Sum", yuan(amount)}, {"Memo", "上年结转"}},
                        "BlNo,RowMark"});
    };
    opening(1, "0001", 1, 800);
    opening(2, "0002", -1, 120);
}

// Each row gives one window one handle and a place. The places go in steps of 10, which leaves
// room to put a handle between two others without renumbering.
std::vector<DeclaredOperation> operations()
{
    // The handles 201, 104, 204 and 203 are not in this module's handle list; those it declares
    // itself run from 2388 to 2406.
    std::vector<DeclaredOperation> out{{EntryObject, "201", 10}, {EntryObject, "104", 20}, {EntryObject, "204", 30}, {EntryObject, "203", 40},
                                       {QueryObject, "201", 10}, {AgeingObject, "201", 10}, {AgeingObject, "104", 20}, {BalanceObject, "201", 10},
                                       {PayablesAgeingObject, "104", 10}, {ReceivablesAgeingObject, "104", 10},
                                       {DepartmentReceivablesObject, "104", 10}};
    // Both get the same four handles as EntryObject. In such a list only the first pair needs its
    // type spelled out: it fixes the element type, to which the bare braces after it convert.
    for (int object : {PaymentEntryObject, ReceiptEntryObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
            out.push_back({object, handle, sn});
    // The balances: their query stands on the bar.
    out.push_back({BalanceObject, "104", 20});
    for (int object : {ReceivablesBalanceObject, PayablesBalanceObject, OtherBalanceObject}) {
        out.push_back({object, "201", 10});
        out.push_back({object, "104", 20});
    }
    // The maintenance list: its query and the work on the entries ticked.
    int sn = 10;
    // The place follows this list and not the handle numbers, so 2406 stands between 2396 and
    // 2397. As sn grows before it is used, 104 gets 20, 2394 gets 30 and the last, 2405, gets 150.
    for (const char* handle : {"104", "2394", "2395", "2396", "2406", "2397", "2398", "2399", "2400", "2403", "2401", "2402", "2404", "2405"})
        out.push_back({MaintenanceObject, handle, sn += 10});
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}, {"2390", 50}, {"2391", 60}})
        out.push_back({AdjustmentObject, handle, sn});
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}, {"2392", 50}, {"2393", 60}})
        out.push_back({OpeningObject, handle, sn});
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
        out.push_back({TypesObject, handle, sn});
    // Matching (新增), looking, dissolving (删除), closing and reopening.
    for (int object : MatchingObjects)
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 40}, {"2388", 50}, {"2389", 60}})
            out.push_back({object, handle, sn});
    // The matching windows above get no 204, so their places go from 20 straight to 40.
    return out;
}

} // namespace

const ModuleDeclaration& currentAccountsDeclaration()
{
    // Designated initialisers must keep the member order of ModuleDeclaration. The entry,
    // adjustment and opening windows get their objects through the bill kinds, so the objects list
    // doesn't have them. The action names of 2390 and 2392 differ only in the case of one letter,
    // as do those of 2391 and 2393. Phrase 7121 takes debit, credit and difference in that order.
    // Among the catalogue's entries the third value groups the windows, not the order of writing:
    // 3601, 3616 and 3617 have 5, 6 and 7.
    static const ModuleDeclaration declaration{
        .module = "current",
        .billKinds = {{.kind = "TCC010", .name = "往来录入", .objectNo = EntryObject, .numberPrefix = "WLLR", .mainTable = "TCC010"},
                      {.kind = "TCB005", .name = "往来调账单", .objectNo = AdjustmentObject, .numberPrefix = "WLTZ", .mainTable = "TCB005"},
                      {.kind = "TCC020Int", .name = "往来期初录入", .objectNo = OpeningObject, .numberPrefix = "WLQC", .mainTable = "TCC020"}},
        .objects = {{DeclaredObject::Report, "TCC010_5", "往来查询", QueryObject},
                    {DeclaredObject::BaseData, "TCC010_1", "往来核销", MatchingObject},
                    {DeclaredObject::Report, "TCC010_04Report", "往来账龄分析表", AgeingObject},
                    {DeclaredObject::Report, "TCC010_5REPORT", "往来余额表", BalanceObject},
                    {DeclaredObject::BaseData, "TCC010_2", "销售资金核销", SalesFundMatchingObject},
                    {DeclaredObject::BaseData, "TCC010_3", "采购资金核销", PurchaseFundMatchingObject},
                    {DeclaredObject::BaseData, "TCC010_8", "报销核销", ClaimMatchingObject},
                    {DeclaredObject::BaseData, "TAC033", "往来类型编码设置", TypesObject},
                    {DeclaredObject::Report, "TAC034", "往来维护", MaintenanceObject},
                    {DeclaredObject::Report, "TCC010_11REPORT", "应付帐龄分析表", PayablesAgeingObject},
                    {DeclaredObject::Report, "TCC010_13REPORT", "应收账龄分析表", ReceivablesAgeingObject},
                    {DeclaredObject::Report, "TCC010_09Report", "部门应收统计表", DepartmentReceivablesObject},
                    {DeclaredObject::BaseData, "TCC010_6", "付款录入", PaymentEntryObject},
                    {DeclaredObject::BaseData, "TCC010_7", "收款录入", ReceiptEntryObject},
                    {DeclaredObject::Report, "TCC010_12REPORT", "应收余额表", ReceivablesBalanceObject},
                    {DeclaredObject::Report, "TCC010_10REPORT", "应付余额表", PayablesBalanceObject},
                    {DeclaredObject::Report, "TCC010_14Report", "其它应付往来余额表", OtherBalanceObject}},
        .handles = {{"2388", "完结", "ActFinish"}, {"2389", "取消完结", "ActCancelFinish"}, {"2390", "确认", "actnotarize"},
                    {"2391", "取消确认", "actCancelnotarize"}, {"2392", "审定", "actNotarize"}, {"2393", "取消审定", "actCancelNotarize"},
                    {"2394", "核销", "ActVerify"}, {"2395", "归集", "ActBuildRelation"}, {"2396", "分类", "ActSetClass"},
                    {"2397", "挂起", "ActHang"}, {"2398", "取消挂起", "ActUnHang"}, {"2399", "调账", "ActWLAdjust"},
                    {"2400", "对账单", "ActDZD"}, {"2401", "现金付款", "ActCashPay"}, {"2402", "银行付款", "ActBankPay"},
                    {"2403", "计算未结", "ActSumUnfinished"}, {"2404", "核销排序", "ActSortByVerify"}, {"2405", "匹配排序", "ActCompany"},
                    {"2406", "删除关联核销的往来", "ActDelHx"}},
        .operations = operations(),
        .phrases = {{7056, "自动核销完成！"}, {7121, "勾选合计：借方: %s元 贷方: %s元 借贷差额: %s元"}},
        .menu = {.objects = {{EntryObject, CurrentSystem, 60}, {QueryObject, CurrentSystem, 61}, {AgeingObject, CurrentSystem, 62},
                             {BalanceObject, CurrentSystem, 63}, {MatchingObject, CurrentSystem, 64},
                             {SalesFundMatchingObject, CurrentSystem, 65}, {PurchaseFundMatchingObject, PurchaseSystem, 66},
                             {ClaimMatchingObject, CurrentSystem, 67}, {AdjustmentObject, CurrentSystem, 68},
                             {OpeningObject, CurrentSystem, 69}, {TypesObject, CurrentSystem, 70},
                             {MaintenanceObject, CurrentSystem, 71}, {PayablesAgeingObject, PurchaseSystem, 72},
                             {ReceivablesAgeingObject, CurrentSystem, 73}, {DepartmentReceivablesObject, CurrentSystem, 74},
                             {PaymentEntryObject, PurchaseSystem, 75}, {ReceiptEntryObject, CurrentSystem, 76},
                             {ReceivablesBalanceObject, CurrentSystem, 77}, {PayablesBalanceObject, PurchaseSystem, 78},
                             {OtherBalanceObject, CurrentSystem, 79}},
                 .catalogues = {{CurrentCatalogue, "往来管理", "", 36}},
                 .entries = {{CurrentCatalogue, "3601", 5}, {CurrentCatalogue, "3602", 10}, {CurrentCatalogue, "3603", 20}, {CurrentCatalogue, "3606", 21},
                             {CurrentCatalogue, "3607", 22}, {CurrentCatalogue, "3608", 23}, {CurrentCatalogue, "3609", 25}, {CurrentCatalogue, "3610", 27}, {CurrentCatalogue, "3611", 28},
                             {CurrentCatalogue, "3612", 15},
                             {CurrentCatalogue, "3604", 30}, {CurrentCatalogue, "3613", 31}, {CurrentCatalogue, "3614", 32}, {CurrentCatalogue, "3615", 33},
                             {CurrentCatalogue, "3605", 40}, {CurrentCatalogue, "3616", 6}, {CurrentCatalogue, "3617", 7},
                             {CurrentCatalogue, "3618", 41}, {CurrentCatalogue, "3619", 42}, {CurrentCatalogue, "3620", 43}}},
        .demoRows = [] {
            // The order is needed: addDemoBills() looks up 90000001 and 90000002 in these rows and
            // throws if they are not there yet.
            std::vector<DeclaredRow> rows = demoRows();
            addDemoBills(rows);
            return rows;
        }(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
