#include "database/schema/declarations/ProjectsDeclaration.h"

#include <QString>

#include <tuple>

namespace orvia::schema::declarations {

namespace {

constexpr const char* ServiceSystem = "40";
constexpr const char* ServiceCatalogue = "40";
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;

std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    for (int object : {ServiceDemandObject, EquipmentLedgerObject})
        for (const auto& [handle, sn, right] :
             {std::tuple{"201", 10, false}, {"104", 20, false}, {"204", 30, false}, {"203", 40, false}, {"207", 70, true}})
            out.push_back({object, handle, sn, right});
    // The demand's pages act by their own operation, their records are approved by another.
    out.push_back({ServiceDemandObject, "270", 50, false});
    out.push_back({ServiceDemandObject, "263", 55, false});
    return out;
}

// A demo customer's demand in service with a unit of its ledger, and an installation bill closed.
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> rows;
    rows.push_back({"TAF067", {{"ClsNo", "FW01"}, {"ClsCd", "FW01"}, {"ClsName", "打印设备"}, {"ParentClsNo", ""}, {"NoPath", "/FW01/"},
                               {"NamePath", "/打印设备/"}, {"ListSn", 90}, {"LastClsMark", 1}, {"ServiceEquipmentMark", 1}, {"StopUseState", 1}}});
    rows.push_back({"TBD007", {{"EquipmentRegNo", "SBDJ2612010001"}, {"UserNo", "0001"}, {"RegDt", "2026-12-01"}, {"RegManNo", "0003"},
                               {"SplNo", "01"}, {"SplTypeNo", "GS"}, {"Memo", "演示设备登记"}},
                    "EquipmentRegNo"});
    rows.push_back({"TBD008", {{"EquipmentRegNo", "SBDJ2612010001"}, {"RowNo", 1}, {"RowMark", 1}, {"EquipmentNo", "FW01"}, {"Num", 2},
                               {"GuaranteeStartDt", "2026-12-01"}, {"GuaranteeCourse", "2027-12-01"}},
                    "EquipmentRegNo,RowMark"});
    for (int unit = 1; unit <= 2; ++unit)
        rows.push_back({"TBD009", {{"EquipmentRegNo", "SBDJ2612010001"}, {"TBD008RowMark", 1}, {"RowNo", unit},
                                   {"EquipmentSysNo", QString::number(unit)}, {"PrdListNo", QStringLiteral("DY-000%1").arg(unit)}, {"StopUseState", 1}},
                        "EquipmentSysNo"});
    rows.push_back({"TDF005", {{"ProjNo", "FWXQ2612200001"}, {"ProjTypeNo", "B"}, {"ExteriorUnitNo", "0001"}, {"PutInManNo", "0003"},
                               {"PutInDt", "2026-12-20"}, {"PutInTime", "2026-12-20 09:30:00"}, {"ProjDescr", "打印机卡纸，需上门检修"},
                               {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"RegManNo", "0003"}, {"RegTime", "2026-12-20 09:35:00"},
                               {"FinishState", 0}, {"IfMessageOrigin", 0}, {"ChangeState", 0}},
                    "ProjNo"});
    rows.push_back({"TAD020", {{"ProjNo", "FWXQ2612200001"}, {"EquipmentSn", 1}, {"RowMark", 1}, {"EquipmentNo", "FW01"}, {"EquipmentSysNo", "1"},
                               {"FailDescr", "卡纸"}},
                    "ProjNo,RowMark"});
    // The ordinary operator keeps demands and acts on their pages, but approves nothing; he keeps the ledger.
    const auto right = [&](int object, const char* handle) {
        rows.push_back({"TAQ001", {{"LoginID", Variant(DemoOperatorLoginId)}, {"ObjectNo", Variant(object)}, {"HandleNo", Variant(QString::fromLatin1(handle))}},
                        "LoginID,ObjectNo,HandleNo"});
    };
    for (const char* handle : {"104", "201", "203", "270"}) right(ServiceDemandObject, handle);
    for (const char* handle : {"104", "201", "203"}) right(EquipmentLedgerObject, handle);
    return rows;
}

} // namespace

const ModuleDeclaration& projectsDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "projects",
        .tables = {"TDF005", "TAD020", "TAD044", "TBB011", "TBD007", "TBD008", "TBD009", "TAX060"},
        .billKinds = {{.kind = "TDF005", .name = "服务需求单", .objectNo = ServiceDemandObject, .numberPrefix = "FWXQ", .mainTable = "TDF005"},
                      {.kind = "TBD007", .name = "设备台帐", .objectNo = EquipmentLedgerObject, .numberPrefix = "SBDJ", .mainTable = "TBD007"}},
        .handles = {{"270", "服务需求页操作"}, {"263", "审定"}},
        .operations = operations(),
        .phrases = {{10008, "取消结案"},
                    {10009, "结案"},
                    {10015, "服务的开始时间必须早于结束时间！"},
                    {10016, "服务需求单"},
                    {10025, "已结案"},
                    {10026, "该服务需求单的设备正在其它服务需求单中维修，不能取消结案！"},
                    {10027, "服务中"}},
        .catalogueTexts = {
            // The units of the ledger by their system number, with their serial number, kind and customer.
            {"TBD009_SysNo", "select S.EquipmentSysNo as ID,S.PrdListNo as Code,COALESCE(S.PrdListNo,S.EquipmentSysNo) as Name,L.EquipmentNo,"
                             "R.UserNo,S.StopUseState from TBD009 S left outer join TBD008 L on L.EquipmentRegNo = S.EquipmentRegNo "
                             "and L.RowMark = S.TBD008RowMark left outer join TBD007 R on R.EquipmentRegNo = S.EquipmentRegNo "
                             "order by S.EquipmentSysNo"},
        },
        .menu = {.systems = {{ServiceSystem, "FW", "服务管理", "", 40, "B"}},
                 .objects = {{ServiceDemandObject, ServiceSystem, 1}, {EquipmentLedgerObject, ServiceSystem, 2}},
                 .catalogues = {{ServiceCatalogue, "服务管理", "", 12}},
                 .entries = {{ServiceCatalogue, "4001", 1}, {ServiceCatalogue, "4020", 2}, {ServiceCatalogue, "4010", 3}}}, // the work records, the customers module's object
        .rows = {{"TAX060", {{"ProjTypeNo", "A"}, {"ProjTypeName", "商机"}}},
                 {"TAX060", {{"ProjTypeNo", "B"}, {"ProjTypeName", "服务需求单"}}},
                 {"TAX060", {{"ProjTypeNo", "C"}, {"ProjTypeName", "项目登记单"}}},
                 {"TAX060", {{"ProjTypeNo", "D"}, {"ProjTypeName", "安装调试单"}}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
