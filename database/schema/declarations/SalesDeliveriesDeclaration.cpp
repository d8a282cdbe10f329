/*
 * Builds the one declaration through which sales deliveries enter the schema: tables, bill kinds,
 * operations, phrases, menu places and rows. rows() supplies the stock rule, and demoRows()
 * supplies sample bills, passing its list to addLendOuts() for the lend-outs. Each DeclaredRow
 * holds a table name, the column values and the names of the columns that identify the row. The
 * rows are tied together only by the values written in them, so a bill's kind and number must read
 * the same in its head, its lines and its text.
 */
#include "database/schema/declarations/SalesDeliveriesDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

// The menu entries of the declaration repeat this number and the import's as the strings "2460"
// and "2461", so a changed constant needs its string changed too.
constexpr int DeliveryObject = 2460; // seeded::SalesDeliveryObject
constexpr int DeliveryImportObject = 2461;
// The lend-out kinds a delivery sells from and the paper lend-returns its save
// makes; their forms, operations and menu entries are the lending module's.
constexpr int LendOutObject = 2880;
constexpr int LendReturnObject = 2881;
constexpr int InternalLendOutObject = 2882;
constexpr int InternalLendReturnObject = 2883;
constexpr const char* SalesSystem = "3";
constexpr const char* SalesCatalogue = "23";

// Amounts in this file are written in whole cents, and the factor 100 brings them to the finer
// scale that fromScaled() takes: money(15000) passes 1500000 and stands for 150.00. Passing an
// amount already in that scale would make it a hundred times too large.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// A delivery's goods leave its depot at the depot's cost price, unless they
// went out already with the lend-out it sells; one waiting for its
// submission ("MAK") books nothing until it is submitted.
std::vector<DeclaredRow> rows()
{
    // M. marks a column of the master table and L. one of the line table, so each line's Num
    // leaves the depot named in the head. The null CostColumn stands for the depot's cost price.
    // The leading "!" reverses the list after it: a delivery whose ShiftToBlKindNo is TBC009 or
    // TBC009_3 is passed over, since booking it here would take the same goods out twice.
    return {
        {"StockBillLeg",
         {{"BlKindNo", "TBC003"}, {"LegNo", 1}, {"MasterTable", "TBC003"}, {"LineTable", "TBC004"}, {"BillNoColumn", "BlNo"},
          {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"}, {"QuantityColumn", "L.Num"},
          {"CostColumn", Variant::null()}, {"Direction", -1}, {"ConditionColumn", "M.ShiftToBlKindNo"}, {"ConditionValue", "!TBC009,TBC009_3"}},
         "BlKindNo,LegNo"},
    };
}

// Two approved lend-outs of one customer with the same product, and an
// internal one, for a delivery to sell from. Their goods have not left the
// depot yet (no stock-out took them), so they book nothing.
void addLendOuts(std::vector<DeclaredRow>& out)
{
    // A type's number is its kind's number with "_1" added, which is easy to misread: TBC009_1 is
    // the type of kind TBC009, while TBC009_2 is a kind of its own with the type TBC009_2_1.
    const struct {
        const char* type; const char* code; const char* name; const char* kind;
    } types[] = {{"TBC009_1", "JC", "普通借出", "TBC009"},
                 {"TBC009_2_1", "JCHR", "借出还入", "TBC009_2"},
                 {"TBC009_3_1", "NJ", "内部借出", "TBC009_3"},
                 {"TBC009_4_1", "NJHR", "内部借出还入", "TBC009_4"}};
    for (const auto& t : types)
        out.push_back({"TAF080", {{"OperationTypeNo", t.type}, {"OperationTypeCode", t.code}, {"OperationTypeName", t.name},
                                  {"BlKindNo", t.kind}, {"StopUseState", 1}},
                       "OperationTypeNo"});
    // The sums are worked out by hand at 13% tax and nothing below checks them. For the first
    // entry 4 x 150.00 gives 600.00, and 600.00 / 1.13 gives 530.97 untaxed. A changed num or
    // price needs sum and untaxed worked out again.
    const struct {
        const char* kind; const char* no; const char* date; const char* unit; const char* settle; const char* type;
        const char* product; double num; int64_t price, sum, untaxed;
    } lent[] = {{"TBC009", "JC2612150001", "2026-12-15", "0001", "WLDW", "TBC009_1", "5", 4, 15000, 60000, 53097},
                {"TBC009", "JC2612160001", "2026-12-16", "0001", "WLDW", "TBC009_1", "5", 2, 14500, 29000, 25664},
                {"TBC009_3", "NJ2612170001", "2026-12-17", "0002", "WLDW", "TBC009_3_1", "6", 3, 4500, 13500, 11947}};
    // Each entry becomes one head in TBC009 and one line in TBC010, joined by kind and number.
    // RowMark is fixed at 1, so a second line for a bill would need its own mark to keep the key
    // unique.
    for (const auto& l : lent) {
        out.push_back({"TBC009",
                       {{"BlKindNo", l.kind}, {"BlNo", l.no}, {"OperationDt", l.date}, {"BlDt", l.date}, {"ComNo", "01"},
                        {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", l.unit}, {"DepotNo", "1"}, {"RecManNo", "0003"},
                        {"SquareManTypeNo", l.settle}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                        {"OperationTypeNo", l.type}, {"PutInMark", 0}},
                       "BlKindNo,BlNo"});
        // Tax is taken as the difference, not computed from the rate, so the untaxed sum and the
        // tax add up to TxSum to the cent: 600.00 - 530.97 = 69.03. AddupTurnNum starts at zero
        // because nothing has been sold from the line yet.
        out.push_back({"TBC010",
                       {{"BlKindNo", l.kind}, {"BlNo", l.no}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", l.product},
                        {"MainMeasUnitNo", "2"}, {"Num", l.num}, {"Price", money(l.price)}, {"TxSum", money(l.sum)},
                        {"Taxrate", 0.13}, {"UnTxSum", money(l.untaxed)}, {"Tax", money(l.sum - l.untaxed)},
                        {"AddupTurnNum", 0.0}, {"AddupOutInNum", 0.0}},
                       "BlKindNo,BlNo,RowMark"});
    }
}

// An ordinary sale's operation type, and a delivery of the demo's approved
// order that waits for its submission, with its delivery text.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // The approved delivery in SalesReturnsDeclaration.cpp uses this type number as well, without
    // adding the type itself, so the number can't be changed here alone.
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC003_1"}, {"OperationTypeCode", "PT"}, {"OperationTypeName", "普通销售"},
                              {"BlKindNo", "TBC003"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    // The number follows the kind's prefix and the bill's date: XH, then 261220, then 0001.
    // Because the state is MAK, no StockLedger row goes with this bill; an approved one needs its
    // stock rows written beside it, as the returns' demo delivery has.
    out.push_back({"TBC003",
                   {{"BlKindNo", "TBC003"}, {"BlNo", "XH2612200001"}, {"OperationDt", "2026-12-20"}, {"BlDt", "2026-12-20"},
                    {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0001"}, {"DepotNo", "1"},
                    {"RecManNo", "0003"}, {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", "MAK"}, {"BlActStateNo", "Active"},
                    {"OperationTypeNo", "TBC003_1"}, {"SquareDtStartDt", "2026-12-20"}, {"AccountDt", 30}, {"PutInMark", 1},
                    {"LimitPrcExamineMark", 0}},
                   "BlKindNo,BlNo"});
    // The amounts belong together: 3 x 150.00 = 450.00, of which 398.23 is untaxed and 51.77 is
    // tax.
    out.push_back({"TBC004",
                   {{"BlKindNo", "TBC003"}, {"BlNo", "XH2612200001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "5"},
                    {"MainMeasUnitNo", "2"}, {"Num", 3.0}, {"Price", money(15000)}, {"TxSum", money(45000)}, {"Taxrate", 0.13},
                    {"UnTxSum", money(39823)}, {"Tax", money(5177)}, {"AddupOutInNum", 0.0}, {"AddupTurnNum", 0.0}},
                   "BlKindNo,BlNo,RowMark"});
    // ClsNo is part of the key, so a bill can carry one text for each ClsNo, and a second text
    // under "1" would collide with this one.
    out.push_back({"TAF311", {{"BlKindNo", "TBC003"}, {"BlNo", "XH2612200001"}, {"ClsNo", "1"}, {"AddMessage", "周五前送到东门仓库"}},
                   "BlKindNo,BlNo,ClsNo"});
    addLendOuts(out);
    return out;
}

} // namespace

// The declaration is a local static, so rows() and demoRows() run once, on the first call, and the
// returned reference stays valid until the program ends.
const ModuleDeclaration& salesDeliveriesDeclaration()
{
    // Named initialisers must keep the order in which ModuleDeclaration declares its members, or
    // the code won't compile. The four lend-out kinds share the main table TBC009, which is why
    // BlKindNo belongs to the key of its rows. Handles 277, 278, 292 and 293 are introduced under
    // handles and then attached to the delivery under operations; the import gets only 104 and
    // 207.
    static const ModuleDeclaration declaration{
        .module = "sales-deliveries",
        .tables = {"TAF311", "TBC018", "TBB027", "TBC009", "TBC010"},
        .billKinds = {{.kind = "TBC003", .name = "销货单", .objectNo = DeliveryObject, .numberPrefix = "XH", .mainTable = "TBC003"},
                      {.kind = "TBC009", .name = "借出单", .objectNo = LendOutObject, .numberPrefix = "JC", .mainTable = "TBC009"},
                      {.kind = "TBC009_2", .name = "借出还入单", .objectNo = LendReturnObject, .numberPrefix = "HR",
                       .mainTable = "TBC009"},
                      {.kind = "TBC009_3", .name = "内部借出单", .objectNo = InternalLendOutObject, .numberPrefix = "NJ",
                       .mainTable = "TBC009"},
                      {.kind = "TBC009_4", .name = "内部借出还入单", .objectNo = InternalLendReturnObject, .numberPrefix = "NHR",
                       .mainTable = "TBC009"}},
        .objects = {{DeclaredObject::BaseData, "TBC003_Ex", "销货导入", DeliveryImportObject}},
        .handles = {{"277", "失信审批", "ActDisCred"}, {"278", "取消失信审批", "ActCancelDisCred"},
                    {"292", "限价审批", "ActLimitPrice"}, {"293", "取消限价审批", "ActUnLimitPrice"}},
        .operations = {{DeliveryObject, "201", 10}, {DeliveryObject, "104", 20}, {DeliveryObject, "204", 30}, {DeliveryObject, "203", 40},
                       {DeliveryObject, "207", 70, true}, {DeliveryObject, "290", 50}, {DeliveryObject, "291", 55},
                       {DeliveryObject, "277", 60}, {DeliveryObject, "278", 65}, {DeliveryObject, "292", 80}, {DeliveryObject, "293", 85},
                       {DeliveryObject, "251", 90}, {DeliveryObject, "252", 95},
                       {DeliveryImportObject, "104", 20}, {DeliveryImportObject, "207", 70, true}},
        .phrases = {{5511, "销货单"},
                    {8005, "返款金额不能小于零！"},
                    {8007, "本单返款金额超过了客户可用的返款金额！"},
                    {8008, "该客户没有可用的返款，不能使用返款！"},
                    {8011, "该客户受信誉金控制，请先选择信誉金！"},
                    {8012, "当前部门不能使用所选的信誉金！"},
                    {8014, "信誉金已过有效期"},
                    {8015, "单据已超过账期"},
                    {8016, "信誉金余额不足"},
                    {8017, "信誉金已逾期"},
                    {8018, "该单据信誉检查未通过，保存后需要失信审批："},
                    {8176, "单据账期超过信誉金的信用账期"},
                    {8185, "销货金额超过了合同的未销售金额！"},
                    {8042, "选择信誉金"},
                    {8043, "该客户没有可用的信誉金！"},
                    {8044, "失信审批"},
                    {8045, "失信审批成功！"},
                    {8046, "失信审批失败："},
                    {8047, "确定要取消失信审批吗？"},
                    {8048, "取消失信审批成功！"},
                    {8049, "取消失信审批失败："},
                    {8050, "该销货单待失信审批，不能打印！"},
                    {8051, "该销货单待失信审批，不能出库！"},
                    {8052, "信用额度："},
                    {8053, "已用："},
                    {8054, "可用："},
                    {8055, "信誉金的销货明细"},
                    {8181, "该客户未受信誉金控制，是否现在设置？"},
                    {8182, "不需审批"},
                    {8183, "未审批"}},
        // The settlement parties of every type, which the sales history narrows to the bill's.
        .catalogueTexts = {{"TBB012_SplNo", "select SquareManNo as ID,SquareManCode as Code,SquareManName as Name,SquareManTypeNo,StopUseState "
                                            "from VAF120 order by Code,Name"}},
        .menu = {.objects = {{DeliveryObject, SalesSystem, 10}, {DeliveryImportObject, SalesSystem, 11}},
                 .entries = {{SalesCatalogue, "2460", 30}, {SalesCatalogue, "2461", 31}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
