#include "database/schema/declarations/PayrollDeclaration.h"

#include "platform/core/Currency.h"

namespace orvia::schema::declarations {

namespace {

constexpr const char* PayrollSystem = "39";
constexpr const char* PayrollCatalogue = "39";
constexpr const char* PerformanceCatalogue = "3920";

Variant money(int64_t units) { return Variant(Currency::fromInt(units)); }

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {PaymentKindObject, IncomeKindObject, TaxTableObject, IncomeBillObject, MeasureUnitObject, AssessTypeObject, IncomeStandardObject,
                       AssessmentBillObject})
        for (const DeclaredOperation& o : {DeclaredOperation{object, "201", 10}, {object, "104", 20}, {object, "203", 30}, {object, "204", 40}})
            out.push_back(o);
    out.push_back({IncomeGrantObject, "2318", 10});
    return out;
}

std::vector<DeclaredRow> rows()
{
    return {
        {"TAC050", {{"PaymentKindNo", "1"}, {"PaymentKindCode", "YSGZ"}, {"PaymentKindName", "应税工资"}, {"StopUseState", 1}, {"Sn", 1}, {"SysMark", 1}}},
        {"TAC050", {{"PaymentKindNo", "2"}, {"PaymentKindCode", "GRSDS"}, {"PaymentKindName", "个人所得税"}, {"StopUseState", 1}, {"Sn", 2}, {"SysMark", 1}}},
        {"TAS007", {{"CfgNo", "IFSTARTGRANT"}, {"CfgText", "启用"}, {"Exp", "是否启用收入发放"}}, "CfgNo"},
        {"TAS007", {{"CfgNo", "IFSTARTPAY"}, {"CfgText", "启用"}, {"Exp", "是否启用收入支付"}}, "CfgNo"},
        {"TAS007", {{"CfgNo", "WAGE_PAYTYPE"}, {"CfgText", "DirectPay"}, {"Exp", "工资支付方式"}}, "CfgNo"},
        {"NumberCounter", {{"CounterKey", "inc|tac050"}, {"Value", 10}}},
        {"NumberCounter", {{"CounterKey", "inc|tac051"}, {"Value", 100}}},
        {"TCE021", {{"ExpressionsNo", "1"}, {"ExpressionsName", "单一计价"}, {"ExpressionsExp", "考核值乘以一个单价或比例"}}},
        {"TCE021", {{"ExpressionsNo", "2"}, {"ExpressionsName", "分段计价"}, {"ExpressionsExp", "考核值落在哪个区间，整个考核值按该区间的单价或比例计算"}}},
        {"TCE021", {{"ExpressionsNo", "3"}, {"ExpressionsName", "分段定额"}, {"ExpressionsExp", "考核值落在哪个区间，取该区间的金额"}}},
        {"TCE021", {{"ExpressionsNo", "4"}, {"ExpressionsName", "累进计价"}, {"ExpressionsExp", "考核值分段，各段按本段的单价或比例计算后相加"}}},
        {"TCE021", {{"ExpressionsNo", "5"}, {"ExpressionsName", "累计定额"}, {"ExpressionsExp", "考核值超过区间下限的各区间金额相加"}}},
    };
}

// A tax table of four levels above an allowance of 500, and eight income kinds:
// the base wage is entered, two allowances are computed from it and the month's
// working days, one kind deducts, one is a cost to apportion.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out = {
        {"TAC050", {{"PaymentKindNo", "3"}, {"PaymentKindCode", "FLF"}, {"PaymentKindName", "福利费"}, {"StopUseState", 1}, {"Sn", 3}, {"SysMark", 0}}},
    };
    struct Level { int level; int64_t limit; const char* rate; int64_t deduction; };
    for (const Level& l : {Level{0, 500, "0.05", 0}, {1, 2000, "0.10", 0}, {2, 5000, "0.15", 75}, {3, 20000, "0.20", 300}})
        out.push_back({"TAC057", {{"TaxrateLeveled", l.level}, {"IncomeUpperLimit", money(l.limit)}, {"Taxrate", l.rate}, {"SCalcDSum", money(l.deduction)},
                                  {"TaxrateKind", 0}},
                       "TaxrateKind,TaxrateLeveled"});
    struct Kind { const char* no; const char* code; const char* name; const char* pay; const char* minus; int taxable; int cost; const char* formula; const char* primal; };
    for (const Kind& k : {Kind{"1", "JBGZ", "基本工资", "1", "", 1, 1, "", ""},
                          {"2", "GWJT", "岗位津贴", "1", "", 1, 1, "GZ1S*0.1", "GZ1S*0.1"},
                          {"3", "CQJT", "全勤奖", "1", "", 1, 1, "SWITCH(KQWorkDaysS>=20,200,1,0)", "SWITCH(KQWorkDaysS>=20,200,1,0)"},
                          {"4", "JXJJ", "绩效奖金", "1", "", 1, 1, "", ""},
                          {"5", "CFJT", "餐费补贴", "3", "", 0, 1, "KQWorkDaysS*15", "KQWorkDaysS*15"},
                          {"6", "KQKK", "考勤扣款", "", "1", 1, 2, "", ""},
                          {"7", "JBF", "加班费", "1", "", 1, 1, "GZ2S/KQWorkDaysS*2", "(GZ1S*0.1)/KQWorkDaysS*2"},
                          {"8", "PXF", "培训费分摊", "3", "", 0, 1, "", ""}}) {
        out.push_back({"TAC051", {{"IncomeKindNo", k.no}, {"IncomeKindCode", k.code}, {"IncomeKindName", k.name}, {"PaymentKindNo", k.pay},
                                  {"MinusPaymentKindNo", k.minus}, {"IfRatepaying", k.taxable}, {"EmpCostMark", k.cost}, {"StopUseState", 1},
                                  {"Sn", std::atoi(k.no)}, {"CalcExpressions", k.formula}, {"PrimalExpressions", k.primal}, {"SysMark", 0}}});
    }
    return out;
}

} // namespace

const ModuleDeclaration& payrollDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "payroll",
        .tables = {"TAC050", "TAC051", "TAC057", "TCE001", "TCE002", "TCE009", "TCE014", "TCE015", "TCE012"},
        .billKinds = {{.kind = "TCE001", .name = "收入登记单", .objectNo = IncomeBillObject, .numberPrefix = "SRDJ", .mainTable = "TCE001"},
                      {.kind = "TCE012", .name = "绩效考核登记单", .objectNo = AssessmentBillObject, .numberPrefix = "JXKH", .mainTable = "TCE012"}},
        .objects = {{DeclaredObject::BaseData, "TAC050", "支付种类设置", PaymentKindObject},
                    {DeclaredObject::BaseData, "TAC051", "收入种类设置", IncomeKindObject},
                    {DeclaredObject::BaseData, "TAC057", "所得税率表设置", TaxTableObject},
                    {DeclaredObject::BaseData, "TCE001_2", "收入发放", IncomeGrantObject},
                    {DeclaredObject::BaseData, "TCE014", "绩效计量单位编码设置", MeasureUnitObject},
                    {DeclaredObject::BaseData, "tce015", "绩效考核类型设置", AssessTypeObject},
                    {DeclaredObject::BaseData, "TCE016", "绩效收入标准设置", IncomeStandardObject}},
        .operations = operations(),
        .phrases = {{7012, "请选择要操作的单据！"},
                    {6058, "单据“%s”尚未审核通过，不能发放！"},
                    {6059, "所选单据中有尚未审核通过的单据，不能发放！"},
                    {6060, "所选单据的收入已全部发放！"},
                    {6062, "所选单据中有已发放的单据，不能发放！"},
                    {6063, "确定要发放所选单据的收入吗？"},
                    {6065, "所选单据中有发放日期在%s或之前的收入，该月已结账，不能取消发放！"},
                    {6066, "单据“%s”的收入尚未发放！"},
                    {6067, "所选单据的收入尚未发放！"},
                    {6069, "所选单据中有未发放的单据，不能取消发放！"},
                    {6070, "单据“%s”的收入已支付，不能取消发放！"},
                    {6071, "所选单据的收入已支付，不能取消发放！"},
                    {6072, "所选单据的收入已部分支付，不能取消发放！"},
                    {6073, "确定要取消所选单据的发放吗？"}},
        .catalogueTexts = {
            {"TAC050", "SELECT PaymentKindNo AS ID, PaymentKindCode AS Code, PaymentKindName AS Name, StopUseState, Sn FROM TAC050 ORDER BY Sn"},
            {"TAC051", "SELECT IncomeKindNo AS ID, IncomeKindCode AS Code, IncomeKindName AS Name, PaymentKindNo, MinusPaymentKindNo, IfRatepaying, "
                       "IfMonthGrant, EmpCostMark, StopUseState FROM TAC051 ORDER BY Sn"},
            {"TAC051_1", "SELECT IncomeKindNo AS ID, IncomeKindCode AS Code, IncomeKindName AS Name, PaymentKindNo, MinusPaymentKindNo, IfRatepaying, "
                         "IfMonthGrant, EmpCostMark, StopUseState FROM TAC051 WHERE StopUseState = 1 ORDER BY Sn"},
            {"TAC051_EmpCostMark", "SELECT '0' AS ID,'FCB' AS Code,'非成本' AS Name UNION SELECT '1' AS ID,'ZJCB' AS Code,'增加成本' AS Name "
                                   "UNION SELECT '2' AS ID,'JSCB' AS Code,'减少成本' AS Name"},
            {"TCE014", "SELECT MeasUnitNo AS ID, '' AS Code, MeasUnitName AS Name, StopUseState FROM TCE014 WHERE StopUseState = 1 ORDER BY ID"},
            {"TCE015", "SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, MeasUnitNo, StopUseState, ParentNo, Proportion, NoPath "
                       "FROM TCE015 ORDER BY NoPath"},
            {"TCE015_1", "SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, MeasUnitNo, StopUseState, ParentNo, Proportion, NoPath "
                         "FROM TCE015 T WHERE NOT EXISTS (SELECT 1 FROM TCE015 C WHERE C.ParentNo = T.AssessTypeNo) ORDER BY NoPath"},
            {"TCE015_E", "SELECT AssessTypeNo AS ID, AssessTypeNo AS Code, AssessTypeName AS Name, MeasUnitNo, StopUseState, ParentNo, Proportion, NoPath "
                         "FROM TCE015 WHERE StopUseState = 1 ORDER BY NoPath"},
            {"TCE015_P", "SELECT '1' AS ID, '1' AS Code, '所有人一样' AS Name UNION SELECT '2' AS ID, '2' AS Code, '部分人一样' AS Name "
                         "UNION SELECT '3' AS ID, '3' AS Code, '一人一样' AS Name"},
            {"TCE015_O", "SELECT 0 AS ID, '0' AS Code, '增加收入' AS Name UNION SELECT 1 AS ID, '1' AS Code, '减少收入' AS Name"},
            {"TCE021", "SELECT ExpressionsNo AS ID, ExpressionsNo AS Code, ExpressionsName AS Name FROM TCE021 ORDER BY ExpressionsNo"},
            {"TCE017", "SELECT ExpressionsNo AS ID, ExpressionsNo AS Code, ExpressionsName AS Name FROM TCE021 ORDER BY ExpressionsNo"},
            {"TCE019", "SELECT ClsNo AS ID, ClsNo AS Code, ClsName AS Name, AssessTypeNo FROM TCE019 ORDER BY ID"},
        },
        .menu = {.systems = {{PayrollSystem, "GZ", "工资管理", "", 39, "B"}},
                 .objects = {{PaymentKindObject, PayrollSystem, 1}, {IncomeKindObject, PayrollSystem, 2}, {TaxTableObject, PayrollSystem, 3},
                             {IncomeBillObject, PayrollSystem, 10}, {IncomeGrantObject, PayrollSystem, 11},
                             {MeasureUnitObject, PayrollSystem, 20}, {AssessTypeObject, PayrollSystem, 21}, {AssessmentBillObject, PayrollSystem, 23}},
                 .catalogues = {{PayrollCatalogue, "工资管理", "", 39}, {PerformanceCatalogue, "绩效管理", PayrollCatalogue, 20}},
                 .entries = {{PayrollCatalogue, "3901", 1}, {PayrollCatalogue, "3902", 2}, {PayrollCatalogue, "3905", 3},
                             {PayrollCatalogue, "3910", 10}, {PayrollCatalogue, "3911", 11},
                             {PerformanceCatalogue, "3920", 1}, {PerformanceCatalogue, "3921", 2}, {PerformanceCatalogue, "2512", 4}}},
        .rows = rows(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
