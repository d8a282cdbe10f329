#include "database/schema/declarations/ReportsDeclaration.h"

namespace orvia::schema::declarations {

namespace {

constexpr int ExteriorUnitReportObject = 1590;

// The operations of a report form: each names the actions it shows (the
// actions whose design tag is 0 or more are hidden without one).
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    int sn = 0;
    for (const char* handle : {"28", "29", "30", "31", "32", "33", "34", "35", "36", "37"})
        out.push_back({ExteriorUnitReportObject, handle, sn += 10, false});
    return out;
}

} // namespace

const ModuleDeclaration& reportsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "reports",
        .objects = {{DeclaredObject::Report, "TAF071_R", "外部单位统计表", ExteriorUnitReportObject}},
        .handles = {{"28", "制表", "actQuery"},
                    {"29", "导出", "actExportExcel,actExportXML"},
                    {"30", "打印", "actPrint,actPreview,actPrintDesign,ActMunePrint"},
                    {"31", "载入报表", "ActionSave,ActionOpen"},
                    {"32", "维护报表架", "ActEditReportCarcase"},
                    {"33", "报表数据", "VQ_2_actSaveReportToFile,VQ_2_actSaveReportToTable,VQ_2_actViewReportData,VQ_2_actReportData"},
                    {"34", "配置", "ActConfigure"},
                    {"35", "隐藏为零列", "VQ_2_ActShowZerocol"},
                    {"36", "工作底稿", "ActWordScript"},
                    {"37", "关联报表", "VQ_2_ActRelatingReport"}},
        .operations = operations(),
        .menu = {
            .objects = {{ExteriorUnitReportObject, "1", 90}},
            .entries = {{"21", "1590", 90}},
        },
    };
    return declaration;
}

} // namespace orvia::schema::declarations
