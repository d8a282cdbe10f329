#include "database/schema/declarations/BudgetDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// The windows of the budget reports, each an object whose operations an
// operator is given: registration (owns TAF220 and the reports' companies),
// the set-up of items, cells, columns and levels (owner of their tables in
// their schema texts), the columns, and the manual figures.
constexpr int RegistrationObject = 3261;
constexpr int SetUpObject = 3262;
constexpr int ColumnsObject = 3263;
constexpr int ManualDataObject = 3264;
// The work area, and the objects that open its pages: the report, the execution values, the data
// and the structure (2122, 2123 and 2125 are purchasing's objects here, so those three take ours).
constexpr int WorkAreaObject = 3510;
constexpr int PageObjects[] = {2324, 3511, 3512, 3513};
// The figures of the reports viewed and entered by company and month.
constexpr int InputObject = 3525;

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out{{BudgetViewersObject, "171", 10}};
    out.push_back({WorkAreaObject, "201", 10, false});
    for (int object : PageObjects) out.push_back({object, "201", 10, false});
    for (int object : {RegistrationObject, SetUpObject, ColumnsObject, ManualDataObject, InputObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 40}})
            out.push_back({object, handle, sn, false});
    return out;
}

} // namespace

const ModuleDeclaration& budgetDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "budget",
        .tables = {"TCC038"},
        // The manual figures are bills with states, numbered by their own sequence.
        .billKinds = {{.kind = "TAF231", .name = "报表手工数据", .objectNo = ManualDataObject, .needsNumber = false, .mainTable = "TAF231"}},
        .objects = {{DeclaredObject::Report, "TAF220Report", "自定义报表统计表台面", BudgetViewersObject},
                    {DeclaredObject::BaseData, "TAF220", "预算报表注册", RegistrationObject},
                    {DeclaredObject::BaseData, "TAF221_1", "全面预算统计表设置", SetUpObject},
                    {DeclaredObject::BaseData, "TAF230", "报表列", ColumnsObject},
                    {DeclaredObject::Report, "TAF220_1Report", "全面预算统计表", WorkAreaObject},
                    {DeclaredObject::Report, "TAF220_1BB", "预算报表页", PageObjects[0]},
                    {DeclaredObject::Report, "TAF220_1ZX", "预算执行值页", PageObjects[1]},
                    {DeclaredObject::Report, "TAF220_1LR", "预算数据页", PageObjects[2]},
                    {DeclaredObject::Report, "TAF220_1JG", "预算结构页", PageObjects[3]},
                    {DeclaredObject::BaseData, "TAF220_Input", "报表数据录入", InputObject}},
        .handles = {{"171", "管理报表查看人"}},
        .operations = operations(),
        .phrases = {{7780, "请先选择要授权的操作者！"}, {7781, "请先选择要申请查看的报表！"}, {7788, "您还没有查看该报表的权限，是否申请？"},
                    {7789, "确定要撤回对报表“%s”的权限申请吗？"}, {7790, "请先选择要添加查看人的报表！"}},
        // Registration, the set-up, the work area, the figures and the reports' desk open from the custom reports' menu.
        .menu = {.objects = {{RegistrationObject, "1", 92}, {SetUpObject, "1", 93}, {WorkAreaObject, "1", 94}, {ManualDataObject, "1", 95},
                             {InputObject, "1", 96}, {BudgetViewersObject, "1", 97}},
                 .entries = {{"6", "3261", 92}, {"6", "3262", 93}, {"6", "3510", 94}, {"6", "3260", 97}}},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
