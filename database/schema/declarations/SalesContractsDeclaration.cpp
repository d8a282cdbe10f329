/*
 * Declares sales contracts as a module: bill kind TBC046_3 with its number prefix, operations and
 * menu place, plus demo rows for both ways of taking receipts. One ModuleDeclaration is built on
 * the first call, and two helpers supply its operations and demo rows at that moment. The demo
 * rows form a chain from class to contract to plan or receipt, joined by literal numbers, so a
 * number changed in one table has to be followed through the later ones.
 */
#include "database/schema/declarations/SalesContractsDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

// The menu entry repeats this number as the text "3410", so both have to change together.
constexpr int SalesContractObject = 3410;
constexpr const char* SalesSystem = "3";
constexpr const char* SalesCatalogue = "23";

// Currency counts in ten-thousandths, so cents are multiplied by 100: 800000 cents become
// 80,000,000 units, which is 8,000.00.
Variant money(int64_t cents) { return Variant(Currency::fromScaled(cents * 100)); }

std::vector<DeclaredOperation> operations()
{
    return {{SalesContractObject, "201", 10}, {SalesContractObject, "104", 20}, {SalesContractObject, "203", 30},
            {SalesContractObject, "204", 40}, {SalesContractObject, "207", 70, true}};
}

// A class of sales contracts whose receipts are made below the contract, and
// one whose receipts follow a plan; contract HT2612150001 of customer 0001
// (8,000.00) has received 3,000.00 in cash, HT2612150002 (6,000.00) plans two
// receipts of 3,000.00.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // Apart from number and name the two classes differ in GathPlan alone. NoPath is built from
    // the class number, giving "/2/XS01/" for the first.
    for (const auto& [no, name, planned] : {std::tuple{"XS01", "销售商品合同", 0}, std::tuple{"XS02", "分期收款销售合同", 1}})
        out.push_back({"TBC044",
                       {{"ContractClsNo", no}, {"ContractClsCode", no}, {"ContractClsName", name}, {"NoPath", QStringLiteral("/2/%1/").arg(QLatin1String(no))},
                        {"SellBill", 1}, {"GathBill", 1}, {"GathPlan", planned}, {"StopUseState", 1}}});
    // The sums are in cents, and cls has to be one of the two class numbers pushed above.
    const struct {
        const char *no, *contract, *name, *cls;
        int64_t sum;
    } contracts[] = {{"HT2612150001", "XS-2026-001", "办公设备销售", "XS01", 800000}, {"HT2612150002", "XS-2026-002", "年度耗材分期销售", "XS02", 600000}};
    for (const auto& c : contracts)
        out.push_back({"TBC046",
                       {{"BlKindNo", "TBC046_3"}, {"BlNo", c.no}, {"ContractNo", c.contract}, {"ContractName", c.name}, {"ContractClsNo", c.cls},
                        {"ContractTypeNo", "01"}, {"OperationDt", "2026-12-15"}, {"ComNo", "01"}, {"ExteriorUnitNo", "0001"},
                        {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"ContractSum", money(c.sum)}, {"EndorseDt", "2026-12-15"},
                        {"InureDt", "2026-12-15"}, {"EndDt", "2027-12-14"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-15"},
                        {"StrideComContractMark", 0}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"Memo", "演示销售合同"}},
                       "BlKindNo,BlNo"});
    // The planned sums must add up to the contract: 300000 + 300000 cents against the 600000 of
    // HT2612150002.
    for (int row = 1; row <= 2; ++row)
        out.push_back({"TBF001",
                       {{"BlKindNo", "TBC046_3"}, {"BlNo", "HT2612150002"}, {"RowNo", row}, {"RowMark", row},
                        {"GathPayFundType", row == 1 ? "首期款" : "尾款"}, {"GathPayFundDt", row == 1 ? "2027-01-15" : "2027-06-15"},
                        {"Sum", money(300000)}, {"AuditState", 1}, {"AuditManNo", "0003"}, {"AuditTime", "2026-12-16"}, {"PlanState", 1}},
                       "BlKindNo,BlNo,RowMark"});
    // The receipt names its contract by bill number in RelevancyBlNo and ContractBN and by
    // XS-2026-001 in ContractNo; these have to agree with the TBC046 row.
    out.push_back({"TCB001",
                   {{"GathBN", "XSK2612160001"}, {"BlKindNo", "TCB001_1"}, {"BankCashMark", 0}, {"GathPayTypeNo", "1"}, {"MoneyGathPayTypeNo", "01"},
                    {"ComNo", "01"}, {"OperationDeptNo", "030101"}, {"OperationEmpNo", "0003"}, {"RecManNo", "0003"}, {"RecDt", "2026-12-16"},
                    {"SquareDt", "2026-12-16"}, {"SquareManTypeNo", "WLDW"}, {"SquareManNo", "0001"}, {"SquareSum", money(300000)},
                    {"ExteriorMoneySum", money(300000)}, {"OriginBlKindNo", "TBC046_3"}, {"RelevancyBlNo", "HT2612150001"},
                    {"ContractBN", "HT2612150001"}, {"ContractNo", "XS-2026-001"}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                    {"Memo", "销售合同XS-2026-001的首付款"}},
                   "GathBN"});
    return out;
}

} // namespace

const ModuleDeclaration& salesContractsDeclaration()
{
    // Built once, even if threads race for the first call, and kept until the program ends, so the
    // returned reference stays valid.
    static const ModuleDeclaration declaration{
        .module = "sales-contracts",
        .tables = {"TBF001"},
        .billKinds = {{.kind = "TBC046_3", .name = "销售合同", .objectNo = SalesContractObject, .numberPrefix = "HT", .mainTable = "TBC046"}},
        .operations = operations(),
        .menu = {.objects = {{SalesContractObject, SalesSystem, 5}}, .entries = {{SalesCatalogue, "3410", 5}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
