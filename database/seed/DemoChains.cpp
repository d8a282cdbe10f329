#include "database/seed/DemoChains.h"

#include "platform/core/Currency.h"

#include <algorithm>
#include <string_view>

namespace orvia::seed {

namespace {

using schema::DeclaredRow;

Variant money(const char* text) { return Variant(*Currency::parse(QString::fromLatin1(text))); }

// An approved December order of customer 0002, delivered whole from the main depot (the delivery
// moved the stock, the stock-out handed it out), invoiced in verification 3 (invoice 10000201 of
// book B04) and paid by a confirmed cash receipt.
void salesChain(std::vector<DeclaredRow>& rows)
{
    const char* const order = "XD2612100001";
    const char* const delivery = "XH2612110001";
    const char* const receipt = "XSK2612150001";
    const auto head = [&](const char* table, const char* kind, const char* no, const char* date,
                          std::vector<std::pair<const char*, Variant>> more) {
        std::vector<std::pair<const char*, Variant>> values{
            {"BlKindNo", kind},      {"BlNo", no},          {"OperationDt", date}, {"BlDt", date},
            {"ComNo", "01"},         {"DeptNo", "030101"},  {"EmpNo", "0004"},     {"CAUnitNo", "0002"},
            {"SquareManTypeNo", "WLDW"}, {"RecManNo", "0004"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}};
        for (auto& given : more) {
            const auto same = std::find_if(values.begin(), values.end(),
                                           [&](const auto& v) { return std::string_view(v.first) == given.first; });
            if (same != values.end()) same->second = given.second;
            else values.emplace_back(given.first, given.second);
        }
        rows.push_back({table, values, "BlKindNo,BlNo"});
    };
    const std::vector<std::pair<const char*, Variant>> goods{
        {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "3"}, {"MainMeasUnitNo", "2"}, {"Price", money("1130")},
        {"TxSum", money("2260")}, {"Taxrate", 0.13}, {"UnTxSum", money("2000")}, {"Tax", money("260")}};
    const auto line = [&](const char* table, const char* kind, const char* no, std::vector<std::pair<const char*, Variant>> more) {
        std::vector<std::pair<const char*, Variant>> values{{"BlKindNo", kind}, {"BlNo", no}};
        values.insert(values.end(), goods.begin(), goods.end());
        values.insert(values.end(), more.begin(), more.end());
        rows.push_back({table, values, "BlKindNo,BlNo,RowMark"});
    };
    head("TBB001", "TBB001", order, "2026-12-10",
         {{"DirectCustNo", "0002"}, {"OperationTypeNo", "XS01"}, {"StrideComOrderMark", 0}, {"Memo", "十二月订货"}});
    line("TBB002", "TBB001", order,
         {{"MainNum", 2.0}, {"WholeRowMark", 0}, {"AddupTurnNum", 2.0}, {"AddupTurnTxSum", money("2260")}, {"StopUseMark", 0}});
    head("TBC003", "TBC003", delivery, "2026-12-11",
         {{"DepotNo", "1"}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", order}, {"OperationTypeNo", "TBC003_1"}, {"InvVerifyNo", "3"},
          {"PutInMark", 0}, {"AccountDt", 0}});
    line("TBC004", "TBC003", delivery,
         {{"Num", 2.0}, {"AddupOutInNum", 2.0}, {"AddupTurnNum", 0.0}, {"ShiftToBlKindNo", "TBB001"}, {"ShiftToBN", order},
          {"ShiftToBlRowMark", 1}});
    head("TBC015", "TBC015", "CKD2612120001", "2026-12-12",
         {{"DepotNo", "1"}, {"BlProcStateNo", "END"}, {"OperationTypeNo", "TBC015_1"}, {"ShiftToBlKindNo", "TBC003"},
          {"ShiftToBN", delivery}, {"AffirmManNo", "0002"}, {"AffirmTime", "2026-12-12"}});
    rows.push_back({"TBC016",
                    {{"BlKindNo", "TBC015"}, {"BlNo", "CKD2612120001"}, {"RowNo", 1}, {"RowMark", 1}, {"PrdWithinNo", "3"},
                     {"MainMeasUnitNo", "2"}, {"Num", 2.0}, {"ShiftToBlKindNo", "TBC003"}, {"ShiftToBN", delivery}, {"ShiftToBlRowMark", 1}},
                    "BlKindNo,BlNo,RowMark"});
    rows.push_back({"TBB003",
                    {{"InvBookNo", "B04"}, {"Start1Dt", "2026-12-01"}, {"InvTypeNo", "01"}, {"StartNo", 10000201}, {"InvPages", 3},
                     {"ComNo", "01"}, {"ReceiveDeptNo", "030101"}, {"ReceiveManNo", "0004"}, {"RegManNo", "0004"}, {"BlDt", "2026-12-01"},
                     {"Memo", "演示发票本"}},
                    "InvBookNo"});
    for (int i = 0; i < 3; ++i)
        rows.push_back({"TBB004",
                        {{"InvBookNo", "B04"}, {"RowNo", i + 1}, {"RowMark", i + 1}, {"InvNo", 10000201 + i}, {"InvStateNo", i == 0 ? "YY" : "WY"},
                         {"InvVerifyNo", i == 0 ? Variant(3) : Variant::null()}, {"MakeOutSum", i == 0 ? money("2260") : Variant::null()},
                         {"MakeOutDt", i == 0 ? Variant("2026-12-12") : Variant::null()},
                         {"HandleManNo", i == 0 ? Variant("0004") : Variant::null()}},
                        "InvNo"});
    rows.push_back({"TBB006", {{"InvVerifyNo", 3}, {"ComNo", "01"}, {"SquareManTypeNo", "WLDW"}, {"CAUnitNo", "0002"},
                               {"OperationDt", "2026-12-12"}, {"BlDt", "2026-12-12"}, {"RecManNo", "0004"}, {"BlState", 1}},
                    "InvVerifyNo"});
    // What the customer owed for the delivery, settled by the receipt.
    rows.push_back({"TCC010",
                    {{"BlKindNo", "TBC003"}, {"BlNo", delivery}, {"CANo", "CA29800002"}, {"PayBN", receipt}, {"ComNo", "01"},
                     {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0002"}, {"GathPayTypeNo", "1"}, {"OperationDt", "2026-12-11"},
                     {"Orientation", 1}, {"Sum", money("2260")}, {"NoVerifySum", money("0")}},
                    "BlKindNo,BlNo"});
    rows.push_back({"TCB001",
                    {{"GathBN", receipt}, {"BlKindNo", "TCB001_1"}, {"BankCashMark", 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"},
                     {"ComNo", "01"}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0004"}, {"RecManNo", "0004"},
                     {"RecDt", "2026-12-15"}, {"SquareDt", "2026-12-15"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0002"},
                     {"SquareSum", money("2260")}, {"ExteriorMoneySum", money("2260")}, {"OriginBlKindNo", "TBC003"},
                     {"RelevancyBlNo", delivery}, {"RelevancyMark", 1}, {"AffirmManNo", "0004"}, {"AffirmDt", "2026-12-15"},
                     {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "销货单XH2612110001的货款"}},
                    "GathBN"});
}

std::vector<DeclaredRow> chainRows()
{
    std::vector<DeclaredRow> rows;
    salesChain(rows);
    // An approved rebate of 500.00 granted customer 0002 for brand class 1, for his deliveries to spend.
    rows.push_back({"TBB007",
                    {{"BlKindNo", "TBB007"}, {"BlNo", "XSFK2612180001"}, {"OperationDt", "2026-12-18"}, {"BlDt", "2026-12-18"},
                     {"ComNo", "01"}, {"CAUnitNo", "0002"}, {"RecManNo", "0004"}, {"Memo", "年度销售返款"},
                     {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}},
                    "BlNo"});
    rows.push_back({"TBB008",
                    {{"BlNo", "XSFK2612180001"}, {"RowNo", 1}, {"RowMark", 1}, {"RtnKindNo", "2"}, {"RtnSum", money("500")},
                     {"Brief", "全年销量返款"}, {"PDt", "2026-12-18"}, {"FDt", "2026-12-31"}, {"BrdClsNo", "1"}, {"DeptNo", "030101"},
                     {"OperationEmpNo", "0004"}},
                    "BlNo,RowMark"});
    // The first service line of the demo's service order is charged monthly, 106.00 five days after each month.
    rows.push_back({"TBF005",
                    {{"BlKindNo", "TBB001"}, {"BlNo", "XD2602200001"}, {"RowMark", 1}, {"RowNo", 1}, {"ParameNo", "1"}, {"TimeUnit", "2"},
                     {"PayCyc", 2}, {"Price", money("106")}, {"PayDayNum", 5}},
                    "BlKindNo,BlNo,RowMark"});
    return rows;
}

} // namespace

const schema::ModuleDeclaration& demoChainsDeclaration()
{
    static const schema::ModuleDeclaration declaration{.module = "demo", .demoRows = chainRows()};
    return declaration;
}

} // namespace orvia::seed
