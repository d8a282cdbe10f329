#include "database/schema/declarations/SalesDeliveriesDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

constexpr int DeliveryObject = 2460; // seeded::SalesDeliveryObject
constexpr int DeliveryImportObject = 2461;
constexpr const char* SalesSystem = "3";
constexpr const char* SalesCatalogue = "23";

Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

// A delivery's goods leave its depot at the depot's cost price, unless they
// went out already with the lend-out it sells; one waiting for its
// submission ("MAK") books nothing until it is submitted.
std::vector<DeclaredRow> rows()
{
    return {
        {"StockBillLeg",
         {{"BlKindNo", "TBC003"}, {"LegNo", 1}, {"MasterTable", "TBC003"}, {"LineTable", "TBC004"}, {"BillNoColumn", "BlNo"},
          {"ComColumn", "M.ComNo"}, {"DepotColumn", "M.DepotNo"}, {"ProductColumn", "L.PrdWithinNo"}, {"QuantityColumn", "L.Num"},
          {"CostColumn", Variant::null()}, {"Direction", -1}, {"ConditionColumn", "M.ShiftToBlKindNo"}, {"ConditionValue", "!TBC009"}},
         "BlKindNo,LegNo"},
    };
}

// An ordinary sale's operation type, and a delivery of the demo's approved
// order that waits for its submission, with its delivery text.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    out.push_back({"TAF080", {{"OperationTypeNo", "TBC003_1"}, {"OperationTypeCode", "PT"}, {"OperationTypeName", "普通销售"},
                              {"BlKindNo", "TBC003"}, {"StopUseState", 1}},
                   "OperationTypeNo"});
    out.push_back({"TBC003",
                   {{"BlKindNo", "TBC003"}, {"BlNo", "XH2612200001"}, {"OperationDt", "2026-12-20"}, {"BlDt", "2026-12-20"},
                    {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0001"}, {"DepotNo", "1"},
                    {"RecManNo", "0003"}, {"SquareManTypeNo", "WLDW"}, {"BlProcStateNo", "MAK"}, {"BlActStateNo", "Active"},
                    {"OperationTypeNo", "TBC003_1"}, {"SquareDtStartDt", "2026-12-20"}, {"AccountDt", 30}, {"PutInMark", 1},
                    {"LimitPrcExamineMark", 0}},
                   "BlKindNo,BlNo"});
    out.push_back({"TBC004",
                   {{"BlKindNo", "TBC003"}, {"BlNo", "XH2612200001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "5"},
                    {"MainMeasUnitNo", "2"}, {"Num", 3.0}, {"Price", money(15000)}, {"TxSum", money(45000)}, {"Taxrate", 0.13},
                    {"UnTxSum", money(39823)}, {"Tax", money(5177)}, {"AddupOutInNum", 0.0}, {"AddupTurnNum", 0.0}},
                   "BlKindNo,BlNo,RowMark"});
    out.push_back({"TAF311", {{"BlKindNo", "TBC003"}, {"BlNo", "XH2612200001"}, {"ClsNo", "1"}, {"AddMessage", "周五前送到东门仓库"}},
                   "BlKindNo,BlNo,ClsNo"});
    return out;
}

} // namespace

const ModuleDeclaration& salesDeliveriesDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "sales-deliveries",
        .tables = {"TAF311", "TBC018", "TBB027"},
        .billKinds = {{.kind = "TBC003", .name = "销货单", .objectNo = DeliveryObject, .numberPrefix = "XH", .mainTable = "TBC003"}},
        .objects = {{DeclaredObject::BaseData, "TBC003_Ex", "销货导入", DeliveryImportObject}},
        .handles = {{"277", "失信审批", "ActDisCred"}, {"278", "取消失信审批", "ActCancelDisCred"},
                    {"292", "限价审批", "ActLimitPrice"}, {"293", "取消限价审批", "ActUnLimitPrice"}},
        .operations = {{DeliveryObject, "201", 10}, {DeliveryObject, "104", 20}, {DeliveryObject, "204", 30}, {DeliveryObject, "203", 40},
                       {DeliveryObject, "207", 70, true}, {DeliveryObject, "290", 50}, {DeliveryObject, "291", 55},
                       {DeliveryObject, "277", 60}, {DeliveryObject, "278", 65}, {DeliveryObject, "292", 80}, {DeliveryObject, "293", 85},
                       {DeliveryImportObject, "104", 20}, {DeliveryImportObject, "207", 70, true}},
        .phrases = {{5511, "销货单"},
                    {8011, "该客户受信誉金控制，请先选择信誉金！"},
                    {8012, "当前部门不能使用所选的信誉金！"},
                    {8014, "信誉金已过有效期"},
                    {8015, "单据已超过账期"},
                    {8016, "信誉金余额不足"},
                    {8017, "信誉金已逾期"},
                    {8018, "该单据信誉检查未通过，保存后需要失信审批："},
                    {8176, "单据账期超过信誉金的信用账期"},
                    {8185, "销货金额超过了合同的未销售金额！"},
                    {8044, "失信审批"},
                    {8045, "失信审批成功！"},
                    {8046, "失信审批失败："},
                    {8047, "确定要取消失信审批吗？"},
                    {8048, "取消失信审批成功！"},
                    {8049, "取消失信审批失败："},
                    {8050, "该销货单待失信审批，不能打印！"},
                    {8051, "该销货单待失信审批，不能出库！"}},
        .menu = {.objects = {{DeliveryObject, SalesSystem, 10}, {DeliveryImportObject, SalesSystem, 11}},
                 .entries = {{SalesCatalogue, "2460", 30}, {SalesCatalogue, "2461", 31}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
