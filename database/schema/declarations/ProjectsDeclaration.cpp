/*
 * Builds one constant ModuleDeclaration that describes the projects and services module: its
 * tables, bill kinds, objects, operations, phrases, catalogue queries, menu and rows. Two helpers
 * feed it: operations() lists which handles each object has, and demoRows() collects sample
 * records with the help of opportunityDemoRows() and projectDemoRows(), which append to the same
 * vector. The parts are tied together only by matching values, such as object numbers, handles,
 * ProjTypeNo letters and record numbers, so a value changed in one list has to be followed through
 * the others. Opportunities, service demands and registered projects share the table TDF005 and
 * are told apart by ProjTypeNo.
 */
#include "database/schema/declarations/ProjectsDeclaration.h"

#include <QString>

#include <algorithm>
#include <tuple>

namespace orvia::schema::declarations {

namespace {

// Keys the menu's system and is repeated in each of the menu's objects, which hang under it.
constexpr const char* ServiceSystem = "40";
// Has the same text as ServiceSystem but keys a different list, the menu's catalogue and its
// entries. The two are kept apart so that either can change without moving the other.
constexpr const char* ServiceCatalogue = "40";
// The seed's ordinary operator.
constexpr int DemoOperatorLoginId = 2;

// Returns 54 rows of object, handle, order number and flag, covering the twelve objects that the
// declaration names in its bill kinds and objects. An object added there needs its handles here as
// well. Only handle 207 carries the flag as true.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Five objects times five handles give 25 rows. The first element is spelled std::tuple
    // because the element type of the braced list is deduced from it; the bare braces after it
    // could not supply a type on their own.
    for (int object : {ServiceDemandObject, EquipmentLedgerObject, ReturnVisitObject, ServiceTaskObject, TextTemplateObject})
        for (const auto& [handle, sn, right] :
             {std::tuple{"201", 10, false}, {"104", 20, false}, {"204", 30, false}, {"203", 40, false}, {"207", 70, true}})
            out.push_back({object, handle, sn, right});
    // The demand's pages act by their own operation, their records are approved by another.
    out.push_back({ServiceDemandObject, "270", 50, false});
    // The order numbers 50 and 55 fall between 203 at 40 and 207 at 70, although these two rows
    // are appended after 207. The number carries the place, not the position in the vector.
    out.push_back({ServiceDemandObject, "263", 55, false});
    // An opportunity's pages write its rows by the maintenance operation; its rows are approved by 审定.
    for (const auto& [handle, sn, right] :
         {std::tuple{"201", 10, false}, {"104", 20, false}, {"204", 30, false}, {"203", 40, false}, {"271", 50, false}, {"263", 55, false}})
        out.push_back({OpportunityObject, handle, sn, right});
    // The overview gets the single handle 104, with none of the 201, 204 and 203 that the other
    // objects have.
    out.push_back({ProjectOverviewObject, "104", 10, false});
    // These five objects get the four common handles and no 207, 263 or 271, so their records have
    // no approving operation. The flag is a constant false, which is why a pair is enough here.
    for (int object : {ProjectRegisterObject, ProjectTreeObject, ProjectProgressObject, SalesProgressObject, CertaintyObject})
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}}) out.push_back({object, handle, sn, false});
    return out;
}

// Four grades of each kind, levels 1-4, and opportunities of the demo customers: a new one, one with
// two cycles of products and its progress, one with competitors, one closed with its suppliers.
void opportunityDemoRows(std::vector<DeclaredRow>& rows)
{
    // The four arrays are read in parallel by the loop below, so each must keep exactly four
    // entries. A shorter one would be read past its end, and a longer one would lose its tail.
    const char* projectGrades[] = {"立项", "方案", "招标", "签约"};
    const char* salesGrades[] = {"初次接触", "需求确认", "商务谈判", "合同签订"};
    const char* certainty[] = {"较低", "一般", "较高", "很高"};
    const double scales[] = {10, 40, 70, 90};
    for (int i = 0; i < 4; ++i) {
        // The number is stored as text and the level as an integer, both from i + 1, so the first
        // grade has number 1 and level 1. The progress rows further down refer to grades by this
        // text, and the catalogue queries sort by Level.
        const QString no = QString::number(i + 1);
        rows.push_back({"TAF034", {{"ProjRateNo", no}, {"ProjRateName", QString::fromUtf8(projectGrades[i])}, {"StopUseState", 1}, {"Level", i + 1}}});
        rows.push_back({"TAF035", {{"SaleRateNo", no}, {"SaleRateName", QString::fromUtf8(salesGrades[i])}, {"StopUseState", 1}, {"Level", i + 1}}});
        // Only the certainty grades carry a scale, rising with the level: grade 1 has 10 and grade
        // 4 has 90.
        rows.push_back({"TAF036", {{"HoldRateNo", no}, {"RateName", QString::fromUtf8(certainty[i])}, {"RateScale", scales[i]}, {"StopUseState", 1},
                                   {"Level", i + 1}}});
    }
    // Product classes that the opportunities' product rows name in EquipmentNo. Each is a top
    // class, so its paths have one step: SJ01 gives the NoPath /SJ01/. Codes are plain ASCII and
    // go through Latin-1, while the Chinese names must go through fromUtf8 to stay readable.
    for (const auto& [cls, name, price] : {std::tuple{"SJ01", "服务器", 12000.0}, {"SJ02", "网络设备", 3500.0}})
        rows.push_back({"TAF067", {{"ClsNo", cls}, {"ClsCd", cls}, {"ClsName", QString::fromUtf8(name)}, {"ParentClsNo", ""},
                                   {"NoPath", QStringLiteral("/%1/").arg(QLatin1String(cls))}, {"NamePath", QStringLiteral("/%1/").arg(QString::fromUtf8(name))},
                                   {"ListSn", 91}, {"LastClsMark", 1}, {"BChanceClsMark", 1}, {"Price", price}, {"StopUseState", 1}}});
    // Appends one opportunity to the captured rows. The customer fills both ExteriorUnitNo and
    // DirectUserNo, and the man both PutInManNo and RegManNo, so the samples never show these
    // pairs differing.
    const auto opportunity = [&](const char* no, const char* customer, const char* state, const char* descr, const char* man) {
        // Type A marks the row as an opportunity among the other kinds kept in TDF005. ProjName is
        // not given, so the catalogue query on TDF005 shows the number instead wherever that
        // column is null. The string after the values names the column that identifies the row.
        rows.push_back({"TDF005", {{"ProjNo", no}, {"ProjTypeNo", "A"}, {"ExteriorUnitNo", customer}, {"DirectUserNo", customer}, {"PutInManNo", man},
                                   {"PutInDt", "2026-12-10"}, {"ExpecCompDt", "2027-03-31"}, {"ProjDescr", QString::fromUtf8(descr)},
                                   {"BlProcStateNo", state}, {"BlActStateNo", "Active"}, {"RegManNo", man}, {"RegTime", "2026-12-10 10:00:00"},
                                   {"FinishState", 0}, {"IfMessageOrigin", 0}, {"ChangeState", 0}},
                        "ProjNo"});
    };
    // The number is the prefix SJ from the bill kind, the PutInDt as two-digit year, month and
    // day, and a four-digit serial. Keep the date inside the number and the PutInDt in step. The
    // product, progress and competitor rows below repeat these numbers to attach themselves.
    opportunity("SJ2612100001", "0001", "STA", "新办公楼网络建设", "0003");
    opportunity("SJ2612100002", "0001", "REA", "数据中心服务器扩容", "0003");
    opportunity("SJ2612100003", "0002", "REA", "分支机构设备更新", "0003");
    opportunity("SJ2612100004", "0002", "END", "机房改造", "0003");
    // Appends one product line of an opportunity. The serial sn counts within a cycle and starts
    // again at 1 in the next, so CycNo has to be part of the identifying columns. An empty
    // supplier text is stored as null; the pointers themselves must not be null, because their
    // first character is read.
    const auto product = [&](const char* no, int cycle, int sn, const char* cls, double num, double price, const char* splType, const char* spl) {
        // SUM is calculated here and not passed in, so it cannot drift from its factors: 2 pieces
        // at 12000 give 24000.
        rows.push_back({"TBB012", {{"SaleProjNo", no}, {"ListSn", sn}, {"RowMark", sn}, {"CycNo", cycle}, {"EquipmentNo", cls}, {"Num", num},
                                   {"Price", price}, {"SUM", num * price}, {"RegTime", "2026-12-10"}, {"RegManNo", "0003"}, {"AuditState", 0},
                                   {"SplTypeNo", splType[0] ? Variant(QString::fromLatin1(splType)) : Variant::null()},
                                   {"SplNo", spl[0] ? Variant(QString::fromLatin1(spl)) : Variant::null()}},
                        "SaleProjNo,CycNo,RowMark"});
    };
    product("SJ2612100002", 1, 1, "SJ01", 2, 12000, "", "");
    // The second cycle repeats SJ01 with a new quantity and price, 3 at 11500 or 34500. With the 4
    // network devices at 3500, or 14000, the cycle comes to 48500 against 24000 in the first.
    product("SJ2612100002", 2, 1, "SJ01", 3, 11500, "", "");
    product("SJ2612100002", 2, 2, "SJ02", 4, 3500, "", "");
    // The only product line with a supplier, so the only one where SplTypeNo and SplNo are not
    // null. Its price of 3200 differs from the 3500 of class SJ02, since a line keeps its own
    // price.
    product("SJ2612100004", 1, 1, "SJ02", 6, 3200, "GS", "01");
    // Five steps of progress on days 11 to 15. Integer division makes the project and sales grades
    // run 1, 1, 2, 2, 3, and the certainty runs 1, 2, 3, 4, 4, capped because only four grades
    // exist. The first step alone has AuditState 1, so both states appear. The day is built by
    // appending one digit, so the loop must not go beyond 9.
    for (int i = 1; i <= 5; ++i)
        rows.push_back({"TBB013", {{"SaleProjNo", "SJ2612100002"}, {"ListSn", i}, {"RowMark", i}, {"RegDt", QStringLiteral("2026-12-1%1").arg(i)},
                                   {"OperationDt", QStringLiteral("2026-12-1%1").arg(i)}, {"ProjRateNo", QString::number((i + 1) / 2)},
                                   {"SaleRateNo", QString::number((i + 1) / 2)}, {"HoldRateNo", QString::number(std::min(i, 4))}, {"RegManNo", "0003"},
                                   {"AuditState", i == 1 ? 1 : 0}},
                        "SaleProjNo,RowMark"});
    rows.push_back({"TBB014", {{"SaleProjNo", "SJ2612100002"}, {"ListSn", 1}, {"RowMark", 1}, {"RegDt", "2026-12-10"}, {"RegManNo", "0003"},
                               {"DescrText", "客户计划在一季度完成扩容，需两轮报价。"}, {"AuditState", 0}},
                    "SaleProjNo,RowMark"});
    // Three enterprises compete for the third opportunity, with neither an enterprise nor a rank
    // repeated, as phrases 10031 and 10032 demand. The catalogue query TAF071_TDF007 selects its
    // enterprises through these rows.
    for (const auto& [unit, rank] : {std::pair{"0001", 1}, {"0002", 2}, {"0003", 3}})
        rows.push_back({"TDF007", {{"SaleProjNo", "SJ2612100003"}, {"ExteriorUnitNo", unit}, {"Compositor", rank}, {"ListSn", rank},
                                   {"RegTime", "2026-12-12"}, {"RegManNo", "0003"}, {"HoldMark", 0}},
                        "SaleProjNo,ExteriorUnitNo"});
}

// A project tree of three levels: one branch closed, one leaf with tasks in every state; business
// events of two customers numbered 1-3 each.
void projectDemoRows(std::vector<DeclaredRow>& rows)
{
    // One node of the sample tree. The path is written out by hand and not derived from the
    // parent, so both have to be changed together when a node moves.
    struct Project {
        const char *no, *parent, *path, *name;
        int finished;
    };
    // Each path is the parent's path followed by the node's own number and a slash, and parents
    // stand before their children. The root's empty parent becomes null. The finished mark is set
    // on 前期勘察 and also on its child 地质勘察, so the whole branch is closed, while the other branch
    // stays open.
    for (const Project& p : {Project{"XDXM2612010001", "", "/XDXM2612010001/", "新厂区建设", 0},
                             {"XDXM2612010002", "XDXM2612010001", "/XDXM2612010001/XDXM2612010002/", "一期工程", 0},
                             {"XDXM2612010003", "XDXM2612010002", "/XDXM2612010001/XDXM2612010002/XDXM2612010003/", "一期土建", 0},
                             {"XDXM2612010004", "XDXM2612010001", "/XDXM2612010001/XDXM2612010004/", "前期勘察", 1},
                             {"XDXM2612010005", "XDXM2612010004", "/XDXM2612010001/XDXM2612010004/XDXM2612010005/", "地质勘察", 1}})
        rows.push_back({"TDF005", {{"ProjNo", p.no}, {"ProjTypeNo", "C"}, {"ProjName", QString::fromUtf8(p.name)},
                                   {"ParentProjNo", *p.parent ? Variant(QString::fromLatin1(p.parent)) : Variant::null()}, {"NoPath", p.path},
                                   {"StartDt", "2026-12-01"}, {"FinishState", p.finished}, {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"},
                                   {"RegManNo", "0003"}, {"RegTime", "2026-12-01 09:00:00"}, {"IfMessageOrigin", 0}, {"ChangeState", 0}},
                        "ProjNo"});
    // One task for each of the four states that the declaration's TAX053 rows define, all on 一期土建,
    // the leaf of the open branch. The state also ends the task number, which keeps the four
    // numbers apart.
    for (int state = 1; state <= 4; ++state)
        rows.push_back({"TDF003", {{"TaskNo", QStringLiteral("RW26120100%1").arg(state)}, {"ProjNo", "XDXM2612010003"},
                                   {"TaskExp", QStringLiteral("土建任务%1").arg(state)}, {"TaskState", QString::number(state)}},
                        "TaskNo"});
    // No starts again at 1 for each customer, so BlNo needs a separate range per customer: 901 to
    // 903 and 911 to 913. The parentheses round the conditional matter, because without them the
    // first customer would get 900 three times. The comparison goes through QLatin1String so that
    // it compares text and not pointers.
    for (const char* customer : {"0001", "0002"})
        for (int no = 1; no <= 3; ++no)
            rows.push_back({"TBD006", {{"BlNo", (QLatin1String(customer) == u"0001" ? 900 : 910) + no}, {"No", no}, {"CustNo", customer},
                                       {"Dt", QStringLiteral("2026-12-0%1").arg(no)}, {"EmpNo", "0003"}, {"SwitchDescr", "电话回访"}},
                            "BlNo"});
}

// A demo customer's demand in service with a unit of its ledger, and an installation bill closed.
std::vector<DeclaredRow> demoRows()
{
    // Collects the sample rows in the order they are appended, with codes and classes mostly ahead
    // of the records that use them. Some go to tables that this module's own table list does not
    // name, such as TAF067, TAF068, TDF003, TBD006 and TAQ001, so those tables must already exist
    // when the rows are written.
    std::vector<DeclaredRow> rows;
    // Standard tasks with their reference hours, and the classes of work.
    rows.push_back({"TDF008", {{"StandardTaskNo", "1"}, {"StandardTaskCode", "XJ"}, {"StandardTaskName", "设备巡检"}, {"ConsultWorkTime", 4}, {"ListSn", 1}},
                    "StandardTaskNo"});
    rows.push_back({"TDF008", {{"StandardTaskNo", "2"}, {"StandardTaskCode", "WX"}, {"StandardTaskName", "上门维修"}, {"ConsultWorkTime", 8}, {"ListSn", 2}},
                    "StandardTaskNo"});
    rows.push_back({"TAX064", {{"WorkClsNo", "1"}, {"WorkClsCode", "WX"}, {"WorkClsName", "维修"}}, "WorkClsNo"});
    rows.push_back({"TAX064", {{"WorkClsNo", "2"}, {"WorkClsCode", "AZ"}, {"WorkClsName", "安装"}}, "WorkClsNo"});
    // The same table holds the opportunities' product classes. This class sets
    // ServiceEquipmentMark where those set BChanceClsMark, so the two marks divide the classes by
    // use.
    rows.push_back({"TAF067", {{"ClsNo", "FW01"}, {"ClsCd", "FW01"}, {"ClsName", "打印设备"}, {"ParentClsNo", ""}, {"NoPath", "/FW01/"},
                               {"NamePath", "/打印设备/"}, {"ListSn", 90}, {"LastClsMark", 1}, {"ServiceEquipmentMark", 1}, {"StopUseState", 1}}});
    // The ledger is stored in three levels: this head, a line per kind of equipment in TBD008, and
    // a row per single unit in TBD009. EquipmentRegNo runs through all three.
    rows.push_back({"TBD007", {{"EquipmentRegNo", "SBDJ2612010001"}, {"UserNo", "0001"}, {"RegDt", "2026-12-01"}, {"RegManNo", "0003"},
                               {"SplNo", "01"}, {"SplTypeNo", "GS"}, {"Memo", "演示设备登记"}},
                    "EquipmentRegNo"});
    rows.push_back({"TBD008", {{"EquipmentRegNo", "SBDJ2612010001"}, {"RowNo", 1}, {"RowMark", 1}, {"EquipmentNo", "FW01"}, {"Num", 2},
                               {"GuaranteeStartDt", "2026-12-01"}, {"GuaranteeCourse", "2027-12-01"}},
                    "EquipmentRegNo,RowMark"});
    // Two units, matching the Num of 2 on the ledger line. TBD008RowMark must equal that line's
    // RowMark, because the catalogue query TBD009_SysNo joins on it to find the equipment kind;
    // with a wrong mark the outer join would still return the unit, but without its kind.
    // EquipmentSysNo identifies a unit by itself, across ledgers.
    for (int unit = 1; unit <= 2; ++unit)
        rows.push_back({"TBD009", {{"EquipmentRegNo", "SBDJ2612010001"}, {"TBD008RowMark", 1}, {"RowNo", unit},
                                   {"EquipmentSysNo", QString::number(unit)}, {"PrdListNo", QStringLiteral("DY-000%1").arg(unit)}, {"StopUseState", 1}},
                        "EquipmentSysNo"});
    // Type B makes this TDF005 row a service demand. It belongs to customer 0001, the same one
    // whose ledger holds the unit to be repaired.
    rows.push_back({"TDF005", {{"ProjNo", "FWXQ2612200001"}, {"ProjTypeNo", "B"}, {"ExteriorUnitNo", "0001"}, {"PutInManNo", "0003"},
                               {"PutInDt", "2026-12-20"}, {"PutInTime", "2026-12-20 09:30:00"}, {"ProjDescr", "打印机卡纸，需上门检修"},
                               {"BlProcStateNo", "REA"}, {"BlActStateNo", "Active"}, {"RegManNo", "0003"}, {"RegTime", "2026-12-20 09:35:00"},
                               {"FinishState", 0}, {"IfMessageOrigin", 0}, {"ChangeState", 0}},
                    "ProjNo"});
    // Ties the demand to a single unit through EquipmentSysNo 1, the ledger's unit with serial
    // number DY-0001. EquipmentNo repeats the kind from the ledger line and has to agree with it.
    rows.push_back({"TAD020", {{"ProjNo", "FWXQ2612200001"}, {"EquipmentSn", 1}, {"RowMark", 1}, {"EquipmentNo", "FW01"}, {"EquipmentSysNo", "1"},
                               {"FailDescr", "卡纸"}},
                    "ProjNo,RowMark"});
    // Two satisfaction kinds of three grades each, two ways of visiting.
    for (const auto& [kind, name] : {std::pair{"1", "服务态度"}, {"2", "服务质量"}}) {
        rows.push_back({"TAD042", {{"WellKindNo", kind}, {"WellKindName", QString::fromUtf8(name)}, {"StopUseState", 1}}, "WellKindNo"});
        // Starts again for each kind, so that both kinds have grades 1 to 3.
        int grade = 0;
        for (const char* well : {"满意", "一般", "不满意"}) {
            ++grade;
            // The number is the kind followed by the grade: 11, 12 and 13 for 服务态度, then 21, 22
            // and 23 for 服务质量. Leading with the kind keeps WellNo unique although the grade names
            // repeat.
            rows.push_back({"TAD024", {{"WellNo", QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(grade)}, {"WellKindNo", kind},
                                       {"WellName", QString::fromUtf8(well)}, {"StopUseState", 1}},
                            "WellNo"});
        }
    }
    // The service description's template.
    rows.push_back({"TAF187", {{"FormatTextNo", "1"}, {"FormatTextName", "服务描述"}, {"FormatClsNo", "1"}, {"FormatClsSn", 1}, {"FormatClsExp", "报修"},
                               {"FormatTextText", "设备名称：\n故障现象：\n联系人及电话："}},
                    "FormatTextNo,FormatClsNo"});
    // Causes of faults, a spare part, and the analysis of the open demand's unit.
    for (const auto& [cause, name, remedy] : {std::tuple{"1", "使用不当", "指导客户正确使用"}, {"2", "部件老化", "更换部件"}, {"3", "环境潮湿", "改善使用环境"}})
        rows.push_back({"TAD015", {{"FailCauseNo", cause}, {"FailCauseName", QString::fromUtf8(name)}, {"FailResolventNo", QString::fromUtf8(remedy)},
                                   {"StopUseState", 1}},
                        "FailCauseNo"});
    // The spare part that the fault analysis below names in PartsNo, so the number FW901 must stay
    // the same in both rows.
    rows.push_back({"TAF068", {{"PrdWithinNo", "FW901"}, {"PrdCode", "PJ901"}, {"PrdNm", "定影组件"}, {"MainMeasUnitNo", "2"}, {"PartsMark", 1},
                               {"StopUseState", 1}},
                    "PrdWithinNo"});
    // The analysis points at the demand's equipment row by EquipmentSn and RowMark, both 1, and at
    // cause 2, 部件老化, whose remedy is 更换部件. FailCauseNo is among the identifying columns, so one
    // equipment row can hold several causes.
    rows.push_back({"TAD022", {{"ServiceDemandNo", "FWXQ2612200001"}, {"EquipmentSn", 1}, {"RowMark", 1}, {"FailCauseNo", "2"}, {"PartsNo", "FW901"},
                               {"Memo", "定影组件磨损"}},
                    "ServiceDemandNo,RowMark,FailCauseNo"});
    for (const auto& [type, name] : {std::pair{"1", "电话回访"}, {"2", "上门回访"}})
        rows.push_back({"TAD025", {{"ResponseTypeNo", type}, {"ResponseTypeName", QString::fromUtf8(name)}, {"StopUseState", 1}}, "ResponseTypeNo"});
    // The ordinary operator keeps demands and acts on their pages, but approves nothing; he keeps the ledger.
    const auto right = [&](int object, const char* handle) {
        // One row grants the ordinary operator one handle on one object. The pairs passed below
        // are all declared by operations(); a new grant should likewise have its operation there.
        rows.push_back({"TAQ001", {{"LoginID", Variant(DemoOperatorLoginId)}, {"ObjectNo", Variant(object)}, {"HandleNo", Variant(QString::fromLatin1(handle))}},
                        "LoginID,ObjectNo,HandleNo"});
    };
    // Leaves out 204, 207 and the approving 263, so he can open and work on demands without
    // approving them.
    for (const char* handle : {"104", "201", "203", "270"}) right(ServiceDemandObject, handle);
    for (const char* handle : {"104", "201", "203"}) right(EquipmentLedgerObject, handle);
    opportunityDemoRows(rows);
    projectDemoRows(rows);
    // He follows opportunities and keeps their pages, but approves none of their rows.
    for (const char* handle : {"104", "201", "203", "204", "271"}) right(OpportunityObject, handle);
    // For the three grade settings he gets 104 alone out of the four handles that operations()
    // gives them.
    for (int object : {ProjectProgressObject, SalesProgressObject, CertaintyObject}) right(object, "104");
    return rows;
}

} // namespace

// Gives callers a reference to the one shared declaration, which is constant and lives until the
// program ends, so they need not copy it.
const ModuleDeclaration& projectsDeclaration()
{
    // Built on the first call and then reused, so operations() and demoRows() run once, and C++
    // guarantees that concurrent first calls wait for it. Designated members must stay in the
    // order the struct declares them. Three bill kinds share the main table TDF005 and differ by
    // object and number prefix. Each catalogue query names its first columns ID, Code and Name;
    // keep these aliases in new ones. The menu places the twelve objects at positions 1 to 12, and
    // the fixed rows hold task states 1 to 4 and project types A to D, which the demo rows use.
    static const ModuleDeclaration declaration{
        .module = "projects",
        .tables = {"TDF005", "TAD020", "TAD044", "TBB011", "TBD007", "TBD008", "TBD009", "TAX060", "TAF034", "TAF035", "TAF036", "TBB012", "TBB013",
                   "TBB014", "TDF007", "TBD004", "TAD042", "TAD024", "TAD043", "TAD025", "TAF187", "TAD015", "TAD022",
                   "TAX053", "TDF008", "TAX064", "TDF009"},
        .billKinds = {{.kind = "TDF005", .name = "服务需求单", .objectNo = ServiceDemandObject, .numberPrefix = "FWXQ", .mainTable = "TDF005"},
                      {.kind = "TBD007", .name = "设备台帐", .objectNo = EquipmentLedgerObject, .numberPrefix = "SBDJ", .mainTable = "TBD007"},
                      {.kind = "TDF005_1", .name = "商机", .objectNo = OpportunityObject, .numberPrefix = "SJ", .mainTable = "TDF005"},
                      {.kind = "TDF005_3", .name = "项目登记单", .objectNo = ProjectRegisterObject, .numberPrefix = "XDXM", .mainTable = "TDF005"}},
        .objects = {{DeclaredObject::BaseData, "TDF005_6", "项目树", ProjectTreeObject},
                    {DeclaredObject::BaseData, "TBD004", "服务回访单", ReturnVisitObject},
                    {DeclaredObject::BaseData, "TDF003", "任务分派", ServiceTaskObject},
                    {DeclaredObject::BaseData, "TAF187", "文本模板", TextTemplateObject},
                    {DeclaredObject::BaseData, "TDF005_4", "项目总览", ProjectOverviewObject},
                    {DeclaredObject::BaseData, "TAF034", "项目进度编码设置", ProjectProgressObject},
                    {DeclaredObject::BaseData, "TAF035", "销售进度编码设置", SalesProgressObject},
                    {DeclaredObject::BaseData, "TAF036", "成交把握度编码设置", CertaintyObject}},
        .handles = {{"270", "服务需求页操作"}, {"263", "审定", "ActNotarize"}, {"271", "维护", "ActMaintenance"}},
        .operations = operations(),
        .phrases = {{10008, "取消结案"},
                    {10009, "结案"},
                    {10015, "服务的开始时间必须早于结束时间！"},
                    {10016, "服务需求单"},
                    {10033, "编辑窗"},
                    {10034, "安装调试单号"},
                    {10035, "安装调试单"},
                    {10025, "已结案"},
                    {10026, "该服务需求单的设备正在其它服务需求单中维修，不能取消结案！"},
                    {10027, "服务中"},
                    {10030, "该级次已经存在，级次不能重叠！"},
                    {10031, "参与企业不能重复！"},
                    {10032, "排位不能重复！"},
                    {10010, "审定"},
                    {10011, "取消审定"},
                    {10012, "任务分派"},
                    {10013, "工作登记单"},
                    {10014, "满意度"},
                    {10017, "任务分派"},
                    {10018, "序列号"},
                    {10019, "故障描述"},
                    {10020, "服务回访单"},
                    {10021, "只能选择同一客户的设备！"},
                    {10004, "设备服务记录"},
                    {7, "关闭"},
                    {6030, "客户部门"},
                    {6031, "客户地址"},
                    {6032, "客户人员"},
                    {6033, "客户设备服务记录"},
                    {7350, "个"},
                    {10045, "客户数"},
                    {10046, "客户信息"},
                    {10028, "安装调试"},
                    {9010, "请选择故障原因！"},
                    {10043, "只有服务需求单才能做故障分析！"},
                    {10044, "该设备没有序列号，不能做故障分析！"},
                    {10047, "保存故障分析失败！"},
                    {10036, "该任务已经发送过短信，是否再次发送？"},
                    {10037, "任务号"},
                    {10038, "客户"},
                    {10039, "联系人"},
                    {10040, "联系电话"},
                    {10041, "任务内容"},
                    {10042, "要求完成日期"}},
        .catalogueTexts = {
            // The units of the ledger by their system number, with their serial number, kind and customer.
            {"TBD009_SysNo", "select S.EquipmentSysNo as ID,S.PrdListNo as Code,COALESCE(S.PrdListNo,S.EquipmentSysNo) as Name,L.EquipmentNo,"
                             "R.UserNo,S.StopUseState from TBD009 S left outer join TBD008 L on L.EquipmentRegNo = S.EquipmentRegNo "
                             "and L.RowMark = S.TBD008RowMark left outer join TBD007 R on R.EquipmentRegNo = S.EquipmentRegNo "
                             "order by S.EquipmentSysNo"},
            // The grades of progress and certainty, in their levels' order.
            // The ways of a return visit, and the grades of satisfaction with their kind.
            // What a task form chooses from: the states, standard tasks, work classes, project kinds and records.
            {"TAX053", "select TaskStateNo as ID,TaskStateCode as Code,TaskStateName as Name,StopUseState from TAX053 where StopUseState = 1 "
                       "order by TaskStateNo,TaskStateCode,TaskStateName"},
            {"TDF008", "select StandardTaskNo as ID,StandardTaskCode as Code,StandardTaskName as Name,ConsultWorkTime,StopUseState from TDF008 "
                       "order by ListSn"},
            {"TAX064", "select WorkClsNo as ID,WorkClsCode as Code,WorkClsName as Name,StopUseState from TAX064 order by WorkClsNo"},
            {"TAX060", "select ProjTypeNo as ID,ProjTypeNo as Code,ProjTypeName as Name from TAX060 order by ProjTypeNo"},
            {"TDF005", "select ProjNo as ID,ProjNo as Code,COALESCE(ProjName,ProjNo) as Name,ProjTypeNo from TDF005 order by ProjNo"},
            {"TAD015", "select FailCauseNo as ID,FailCauseNo as Code,FailCauseName as Name,FailResolventNo,StopUseState from TAD015 order by FailCauseNo"},
            {"TAD025", "select ResponseTypeNo as ID,ResponseTypeNo as Code,ResponseTypeName as Name,StopUseState from TAD025 order by ResponseTypeNo"},
            {"TAD024", "select WellNo as ID,WellNo as Code,WellName as Name,WellKindNo,StopUseState from TAD024 order by WellNo"},
            {"TAF034", "select ProjRateNo as ID,ProjRateNo as Code,ProjRateName as Name,Level,StopUseState from TAF034 order by Level"},
            {"TAF035", "select SaleRateNo as ID,SaleRateNo as Code,SaleRateName as Name,Level,StopUseState from TAF035 order by Level"},
            {"TAF036", "select HoldRateNo as ID,HoldRateNo as Code,RateName as Name,RateScale,Level,StopUseState from TAF036 order by Level"},
            // The enterprises that competed for some opportunity.
            {"TAF071_TDF007", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name from TAF071 "
                              "where CAUnitNo in (select ExteriorUnitNo from TDF007) order by CAUnitCode"},
        },
        .menu = {.systems = {{ServiceSystem, "FW", "服务管理", "", 40, "B"}},
                 .objects = {{ServiceDemandObject, ServiceSystem, 1}, {EquipmentLedgerObject, ServiceSystem, 2}, {OpportunityObject, ServiceSystem, 3},
                             {ProjectRegisterObject, ServiceSystem, 7}, {ProjectTreeObject, ServiceSystem, 8},
                             {ProjectOverviewObject, ServiceSystem, 9}, {ProjectProgressObject, ServiceSystem, 4}, {SalesProgressObject, ServiceSystem, 5}, {CertaintyObject, ServiceSystem, 6},
                             {ReturnVisitObject, ServiceSystem, 10}, {ServiceTaskObject, ServiceSystem, 11}, {TextTemplateObject, ServiceSystem, 12}},
                 .catalogues = {{ServiceCatalogue, "服务管理", "", 12}},
                 .entries = {{ServiceCatalogue, "4001", 1}, {ServiceCatalogue, "4020", 2}, {ServiceCatalogue, "4010", 3}, // the work records, the customers module's object
                             {ServiceCatalogue, "4002", 4}, {ServiceCatalogue, "4006", 5}, {ServiceCatalogue, "4007", 6}, {ServiceCatalogue, "4008", 7},
                             {ServiceCatalogue, "4003", 8}, {ServiceCatalogue, "4004", 9},
                             {ServiceCatalogue, "4005", 10}, {ServiceCatalogue, "4022", 11}, {ServiceCatalogue, "4021", 12},
                             {ServiceCatalogue, "4023", 13}}},
        .rows = {{"TAX053", {{"TaskStateNo", "1"}, {"TaskStateCode", "1"}, {"TaskStateName", "已下达"}}},
                 {"TAX053", {{"TaskStateNo", "2"}, {"TaskStateCode", "2"}, {"TaskStateName", "已接收"}}},
                 {"TAX053", {{"TaskStateNo", "3"}, {"TaskStateCode", "3"}, {"TaskStateName", "已计划"}}},
                 {"TAX053", {{"TaskStateNo", "4"}, {"TaskStateCode", "4"}, {"TaskStateName", "已完成"}}},
                 {"TAX060", {{"ProjTypeNo", "A"}, {"ProjTypeName", "商机"}}},
                 {"TAX060", {{"ProjTypeNo", "B"}, {"ProjTypeName", "服务需求单"}}},
                 {"TAX060", {{"ProjTypeNo", "C"}, {"ProjTypeName", "项目登记单"}}},
                 {"TAX060", {{"ProjTypeNo", "D"}, {"ProjTypeName", "安装调试单"}}}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
