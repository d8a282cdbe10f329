#include "database/schema/declarations/SalesDeclaration.h"

#include "platform/core/Currency.h"

#include <QString>

namespace orvia::schema::declarations {

namespace {

constexpr int SalesOrderObject = 2301;
// Filed in the seed's sales system; the menu bar has a catalogue of its own.
constexpr const char* SalesSystem = "3";
constexpr const char* SalesCatalogue = "23";
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;

Variant money(const char* text) { return Variant(*Currency::parse(QString::fromLatin1(text))); }
Variant quantity(double value) { return Variant(value); }

struct DemoLine {
    const char* product;
    double num;
    const char* price;
    const char* txSum;
    const char* unTxSum;
    const char* tax;
    double executed;
    const char* executedSum;
};

struct DemoOrder {
    const char* no;
    const char* date;
    const char* com;
    const char* dept;
    const char* emp;
    const char* customer;
    const char* state;
    const char* contract;
    std::vector<DemoLine> lines;
};

// Three orders of two companies: one still being made, one partly delivered
// (with its delivery), one executed whole.
const std::vector<DemoOrder>& demoOrders()
{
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

std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> rows;
    // Three standard clause items and two receipt kinds.
    rows.push_back({"TAF083", {{"ContractItemNo", "01"}, {"ContractItemName", "交货方式"}, {"ListSn", 1}, {"StopUseState", 1}}});
    rows.push_back({"TAF083", {{"ContractItemNo", "02"}, {"ContractItemName", "付款方式"}, {"ListSn", 2}, {"StopUseState", 1}}});
    rows.push_back({"TAF083", {{"ContractItemNo", "03"}, {"ContractItemName", "质量标准"}, {"ListSn", 3}, {"StopUseState", 1}}});
    rows.push_back({"TAF093", {{"ReturnFundTypeNo", "01"}, {"ReturnFundTypeName", "预收款"}, {"ReturnFundTypeCode", "YSK"}, {"ListSn", 1}}});
    rows.push_back({"TAF093", {{"ReturnFundTypeNo", "02"}, {"ReturnFundTypeName", "到货款"}, {"ReturnFundTypeCode", "DHK"}, {"ListSn", 2}}});
    for (const DemoOrder& o : demoOrders()) {
        rows.push_back({"TBB001",
                        {{"BlKindNo", "TBB001"}, {"BlNo", o.no}, {"OperationDt", o.date}, {"BlDt", o.date}, {"ComNo", o.com},
                         {"DeptNo", o.dept}, {"EmpNo", o.emp}, {"CAUnitNo", o.customer}, {"DirectCustNo", o.customer},
                         {"SquareManTypeNo", "WLDW"}, {"RecManNo", o.emp}, {"BlProcStateNo", o.state}, {"BlActStateNo", "Active"},
                         {"ContractNo", o.contract[0] ? Variant(QString::fromUtf8(o.contract)) : Variant::null()},
                         {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 0}},
                        "BlNo"});
        int row = 0;
        for (const DemoLine& l : o.lines) {
            ++row;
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
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601150001"}, {"OperationDt", "2026-01-15"}, {"BlDt", "2026-01-15"},
                     {"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0004"}, {"DepotNo", "1"}, {"SquareManTypeNo", "WLDW"},
                     {"CAUnitNo", "0002"}, {"ContractNo", "HT-2026-002"}, {"ShiftToBlKindNo", "TBB001"},
                     {"ShiftToBN", "XD2601120001"}, {"RecManNo", "0004"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                    "BlKindNo,BlNo"});
    rows.push_back({"TBC004",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601150001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "2"},
                     {"MainMeasUnitNo", "2"}, {"Num", quantity(4)}, {"Price", money("113")}, {"TxSum", money("452")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("400")}, {"Tax", money("52")}, {"ShiftToBlKindNo", "TBB001"},
                     {"ShiftToBN", "XD2601120001"}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    rows.push_back({"TBC003",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601250001"}, {"OperationDt", "2026-01-25"}, {"BlDt", "2026-01-25"},
                     {"ComNo", "02"}, {"DeptNo", "030102"}, {"EmpNo", "0006"}, {"DepotNo", "3"}, {"SquareManTypeNo", "WLDW"},
                     {"CAUnitNo", "0003"}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", "XD2601200001"}, {"RecManNo", "0006"},
                     {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                    "BlKindNo,BlNo"});
    rows.push_back({"TBC004",
                    {{"BlKindNo", "TBC003"}, {"BlNo", "XH2601250001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "7"},
                     {"MainMeasUnitNo", "2"}, {"Num", quantity(3)}, {"Price", money("50")}, {"TxSum", money("150")},
                     {"Taxrate", Variant(0.13)}, {"UnTxSum", money("132.74")}, {"Tax", money("17.26")},
                     {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", "XD2601200001"}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    // The operation types of the orders.
    for (const auto& [no, name, code] : {std::tuple{"XS01", "普通销售", "PTXS"}, {"XS02", "工程销售", "GCXS"}})
        rows.push_back({"TAF080", {{"OperationTypeNo", no}, {"OperationTypeName", name}, {"OperationTypeCode", code},
                                   {"BlKindNo", "TBB001"}, {"StopUseState", 1}},
                        "OperationTypeNo"});
    // The operator works with orders but may not delete them.
    for (const char* handle : {"104", "201", "203", "207", "2310", "2311"})
        rows.push_back({"TAQ001", {{"LoginID", DemoOperatorLoginId}, {"ObjectNo", SalesOrderObject}, {"HandleNo", handle}},
                        "LoginID,ObjectNo,HandleNo"});
    return rows;
}

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (const auto& [handle, sn, right] : {std::tuple{"201", 10, false}, {"104", 20, false}, {"204", 30, false},
                                            {"203", 40, false}, {"2310", 50, false},
                                            {"2311", 60, false}, {"207", 70, true}})
        out.push_back({SalesOrderObject, handle, sn, right});
    return out;
}

} // namespace

const ModuleDeclaration& salesDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "sales",
        .tables = {"TAF083", "TAF093", "TBB009", "TBB025", "TBB002", "TBB024", "TBB026", "TBB001", "TBC004", "TBC027",
                   "TBC022", "TBC003", "TBF005", "TAF300"},
        .billKinds = {{.kind = "TBB001", .name = "销售订单", .objectNo = SalesOrderObject, .numberPrefix = "XD",
                       .mainTable = "TBB001"}},
        .objects = {},
        .handles = {{"2310", "停止执行", "ActStopOutGoods"}, {"2311", "归集", "ActBuildRelation,ActBuildRelation_2"}},
        .operations = operations(),
        .phrases = {
            {5001, "销售订单(成套销售)"},
            {8057, "第%d行商品的订货数量小于已出货数量，请重新输入！"},
            {8058, "订货数量不能小于已出货数量！"},
            {8059, "以下产品总页记录的未税金额与税额之和不等于含税金额，请检查："},
            {8060, "已有其它销售订单使用了该合同号，是否继续保存？"},
            {8061, "该订单已全部执行，不需要停止执行！"},
            {8105, "分期收款计划回款金额合计必须与订单含税金额合计相等！"},
            {8106, "序号为(%s)的记录存在相同回款截止日期，请重新输入！"},
            {8107, "结算方为公司时，结算公司不能是订单所属公司！"},
            {8108, "同一服务项目在订单中只能出现一次！"},
        },
        .catalogueTexts = {
            {"TAF083", "Select ContractItemNo as ID, ListSn as Code, ContractItemName as Name From TAF083 Where StopUseState = 1"},
            {"TAF093", "Select ReturnFundTypeNo as ID, ReturnFundTypeCode as Code, ReturnFundTypeName as Name From TAF093"},
        },
        .menu = {.objects = {{SalesOrderObject, SalesSystem, 1}},
                 .catalogues = {{SalesCatalogue, "销售", "", 5}},
                 .entries = {{SalesCatalogue, "2301", 1}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
