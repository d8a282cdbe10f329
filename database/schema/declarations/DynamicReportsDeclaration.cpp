/*
 * Declares the reports module: objects and operations of the dynamic reports and form functions,
 * chooser queries, menu places, field captions and a demo set. dynamicReportsDeclaration() gathers
 * them into one static object on its first call. viewLabels() fills .rows and demoRows() fills
 * .demoRows, which keeps the captions apart from the sample data. The object numbers come from the
 * header, but the menu entries repeat them as text and have to change with them.
 */
#include "database/schema/declarations/DynamicReportsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

// Seven rows: 301 for the reports' desk, then 201, 104 and 203 for each of the two function
// objects. Those six set the fourth value to false, which the first row leaves at its default.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out{{DynamicReportsObject, "301", 10}};
    for (int object : {UserFunctionsObject, FunctionCellsObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"203", 40}})
            out.push_back({object, handle, sn, false});
    return out;
}

// The captions of a view's fields in the views' dictionary.
void addViewLabels(std::vector<DeclaredRow>& out, const char* view, std::initializer_list<std::pair<const char*, const char*>> labels)
{
    // Appends to out, so the captions of several views collect in one list. View and field
    // identify a row together, as a field name may recur: ID has a caption in both VAF221 and
    // VAF150_03.
    for (const auto& [field, caption] : labels)
        out.push_back({"TAS005", {{"ViewName", view}, {"FieldName", field}, {"FieldChsName", caption}}, "ViewName,FieldName"});
}

// The captions of the report items (the definition editor's rows) and of the function list.
std::vector<DeclaredRow> viewLabels()
{
    std::vector<DeclaredRow> out;
    addViewLabels(out, "VAF221",
                  {{"ID", "序号"},           {"ReportNo", "报表编号"},       {"ReportName", "报表名称"},    {"ReportProjNo", "项目编号"},
                   {"ReportProjName", "项目名称"}, {"ParentNo", "上级项目编号"}, {"NoPath", "编号路径"},      {"NamePath", "名称路径"},
                   {"Level", "级次"},         {"ListSn", "排列序号"},         {"ProjExpressions", "项目公式"}, {"RowParameList", "行参数"},
                   {"ProjEnterQuan", "缩进"},  {"PayoutSubjects", "支出科目"}, {"FoldRowMark", "分割点"},     {"TextMark", "标签项"},
                   {"NoPrintMark", "不打印"}});
    addViewLabels(out, "VAF150_03",
                  {{"ID", "序号"},
                   {"FunctionNo", "函数编号"},
                   {"FunctionName", "函数名称"},
                   {"UserDefineName", "定义名称"},
                   {"TypeName", "函数类型"},
                   {"PrimalExpressions", "函数公式"},
                   {"PrimalExpressionsName", "中文公式"},
                   {"FormName", "所在界面"},
                   {"TypeNo", "类型编号"},
                   {"SysFunctionExpressions", "展开公式"},
                   {"SysFunctionExpressionsName", "展开中文公式"},
                   {"FormNo", "界面编号"}});
    return out;
}

std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> out;
    // A dynamic report of three items over the vouchers, the last a sum of the first two.
    out.push_back({"TAF220", {{"ReportNo", "N3540"}, {"ReportName", "利润简表"}, {"ReportListKind", "0100"}, {"RecManNo", "0001"}}});
    // The brackets nest: 收入 holds 本月 and 累计, and 支出 stands beside it without parts. N3540 sets no
    // FieldNameList, so the demo has a report of either sort.
    out.push_back({"TAF220", {{"ReportNo", "N3541"}, {"ReportName", "收支明细"}, {"ReportListKind", "0100"}, {"RecManNo", "0001"},
                              {"FieldNameList", "[收入[本月][累计]][支出]"}}});
    // The third formula names the first two items by number and subtracts the second from the
    // first in COL1: 100 and 60 would give 40. Renumbering an item means editing the formulas that
    // name it.
    const struct {
        const char* report;
        const char* no;
        const char* name;
        int listSn;
        const char* formula;
        const char* origin;
    } items[] = {{"N3540", "RN3540", "营业收入", 1, "DPN12[SubjectNo=6001]", "3540"},
                 {"N3540", "RN3541", "营业成本", 2, "DPN11[SubjectNo=6401]", "3541"},
                 {"N3540", "RN3542", "毛利", 3, "CELL[RN3540|COL1]-CELL[RN3541|COL1]", "3542"},
                 {"N3541", "RN3543", "主营业务", 1, "", ""}};
    for (const auto& item : items) {
        out.push_back({"TAF221", {{"ReportNo", item.report}, {"ReportProjNo", item.no}, {"ReportProjName", item.name}, {"Level", 1},
                                  {"ListSn", item.listSn}, {"ProjEnterQuan", 0}}});
        // Tests the first character, so RN3543 with its empty formula gets no TAF222 row: four
        // items give four TAF221 rows and three formulas. An item without a formula needs an empty
        // string here, not a null pointer.
        if (*item.formula)
            out.push_back({"TAF222", {{"ReportProjNo", item.no}, {"DataOriginNo", item.origin}, {"Expressions", item.formula}},
                           "ReportProjNo"});
    }
    // System functions of the sales order form and one user function over them.
    const struct {
        const char* no;
        const char* name;
    } functions[] = {{"S3540", "订单金额"}, {"S3541", "订单数量"}, {"S3542", "订单税额"}};
    // The three functions share the source DPN3540, which the TAS064 row below ties to form 2301.
    for (const auto& f : functions)
        out.push_back({"TAS063", {{"FunctionNo", f.no}, {"FunctionName", f.name}, {"UserDefineName", ""}, {"GetDataProcNo", "DPN3540"}}});
    out.push_back({"TAS064", {{"FormNo", 2301}, {"GetDataProcNo", "DPN3540"}}, "FormNo,GetDataProcNo"});
    // Adds amount and tax of the order, so 100 and 13 give 113. The terms are system functions
    // already, and both formula columns hold the same text.
    out.push_back({"TAF150", {{"FunctionNo", "Y1"}, {"UserDefineName", "含税金额"}, {"PrimalExpressions", "S3540+S3542"},
                              {"SysFunctionExpressions", "S3540+S3542"}, {"FormNo", "2301"}}});
    return out;
}

} // namespace

const ModuleDeclaration& dynamicReportsDeclaration()
{
    // In the first query ORDER BY sorts the whole union, and the leading space in ' 报表项' brings
    // that fixed entry ahead of the named sources. The positions 95, 93 and 94 appear in both the
    // menu's objects and its entries and are kept equal.
    static const ModuleDeclaration declaration{
        .module = "reports",
        .tables = {"TAS063", "TAF150", "TAF151", "TAF152"},
        .objects = {{DeclaredObject::Report, "TAF221", "自定义动态报表", DynamicReportsObject},
                    {DeclaredObject::BaseData, "TAF150", "函数设置", UserFunctionsObject},
                    {DeclaredObject::BaseData, "TAF151", "函数布局设置", FunctionCellsObject}},
        .handles = {{"301", "查看公司数据"}},
        .operations = operations(),
        .phrases = {{7147, "请至少选择一个科目！"}},
        .catalogueTexts = {
            {"TAF224_1", "SELECT 'ReportFunction' AS ID,'ReportFunction' AS Code,' 报表项' AS Name,'' AS StorageProc UNION ALL "
                         "SELECT GetDataProcNo AS ID,GetDataProcNo AS Code,GetDataProcName AS Name,StorageProc FROM TAF224 ORDER BY Name"},
            {"TAF150", "SELECT FunctionNo AS ID,FunctionNo AS Code,UserDefineName AS Name,FormNo FROM VAF150_01 ORDER BY Code"},
        },
        // The desk and the function forms open from the custom reports' menu, beside the budget registration.
        .menu = {.objects = {{DynamicReportsObject, "1", 95}, {UserFunctionsObject, "1", 93}, {FunctionCellsObject, "1", 94}},
                 .entries = {{"6", "3540", 95}, {"6", "3541", 93}, {"6", "3542", 94}}},
        .rows = viewLabels(),
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
