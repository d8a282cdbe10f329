/*
 * Defines two equipment reports on a common base that adds the type tree and code chooser and
 * turns them into query terms. Each constructor creates the controls, which ConditionText later
 * reads to build the condition afresh on each call. InitGroupItems sets up the grouping choices,
 * and SetQueryParams passes the levels chosen among them to the procedure as text. The company
 * chooser is declared outside the shared helpers but read by them, so a report must create it
 * before its condition is asked for.
 */
#include "modules/assets/reports/TEquipmentReports.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "protocol/TParameters.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::assets {

namespace {

// The first SELECT names the columns for the whole union, so the second needs no aliases. The
// placeholder type is a root with its own path, and its Sn of 0 sorts it ahead of types with a
// higher Sn.
const char* const TypeTreeSql = "SELECT '-99999' AS ID, '待分类' AS Name, NULL AS PID, '/-99999/' AS Nopath, 0 AS Sn "
                                "UNION ALL SELECT BankrollTypeNo, BankrollTypeName, ParentTypeNo, NoPath, Sn FROM TAC042 ORDER BY Sn";

const std::vector<sales::TOrderLinesReportForm::TColumn> UseColumns = {
    {"ComNm", u"公司"},          {"DeptNm", u"部门"},           {"EmpNm", u"员工"},         {"OperationDt", u"日期"},
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据号码"},         {"BankrollTypeName", u"设备分类"}, {"EquipmentName", u"设备名称"},
    {"EquipmentSysNo", u"设备系统号"}, {"EquipmentNo", u"设备编号"}, {"RegNum", u"登记数量"},   {"GetNum", u"领用数量"},
    {"UnGetNum", u"未领数量"},   {"EquipmentCfgMessage", u"配置信息"}, {"Memo", u"备注"}};

const std::vector<sales::TOrderLinesReportForm::TColumn> EmployeeColumns = {
    {"DeptNm", u"部门"},           {"EmpNm", u"员工"},         {"OperationDt", u"领用日期"},      {"BlKindName", u"单据类型"},
    {"BlNo", u"单据号码"},         {"BankrollTypeName", u"设备分类"}, {"EquipmentName", u"设备名称"}, {"EquipmentSysNo", u"设备系统号"},
    {"EquipmentNo", u"设备编号"},  {"GetNum", u"领用数量"},    {"ReTurnNum", u"还入数量"},       {"UnReTurnNum", u"未还数量"},
    {"EquipmentCfgMessage", u"配置信息"}, {"Memo", u"备注"}};

} // namespace

void TEquipmentReportForm::AddEquipmentConditions()
{
    BankrollTypeTree = AddTree("BankrollTypeTree", "设备分类:", QString::fromUtf8(TypeTreeSql), "Nopath");
    qEquipmentNo = AddChooser("qEquipmentNo", "设备名称:", "TAD040_2");
}

void TEquipmentReportForm::AddEquipmentTerms(ReportTerms& terms)
{
    AddKeysTerm(terms, *qCom, "ComNo");
    // No value means that no type term is wanted, which differs from an empty list. The keys are
    // looked up in TAC042, whereas the placeholder comes from the tree's own SQL, so it is tested
    // for and added separately.
    std::optional<QStringList> types = TreeKeys(*BankrollTypeTree, QStringLiteral("SELECT BankrollTypeNo FROM TAC042 WHERE %1"));
    if (BankrollTypeTree->GetCheckedIDs().split(u',').contains(Unclassified)) {
        // With only 待分类 checked and no keys found, the list starts empty here and the term becomes
        // BankrollTypeNo in (-99999). With a real type checked as well, the placeholder joins that
        // type's keys.
        if (!types) types = QStringList();
        types->append(Unclassified);
    }
    if (types) terms.Add({ReportTerm::In, QStringLiteral("BankrollTypeNo"), *types});
    AddKeysTerm(terms, *qEquipmentNo, "BankrollEquipmentNo");
}

void TEquipmentReportForm::AddTypeItem(TSelectItems& items, int levelKind)
{
    TSelectItem& type = AddPlainItem(items, "BankrollTypeNo", "BankrollTypeName", u"设备分类");
    type.TagName = QStringLiteral("Bankroll");
    // This kind must be the same number that the report passes to BuildBankrollTypeLevelSql, which
    // is given the same group items to build the level text from.
    type.GroupIndex = levelKind;
    // The depth is read from the stored paths, so a deeper type tree gives more levels without a
    // change here.
    type.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAC042"), "NoPath") + 1);
}

TTCD003_1ReportForm::TTCD003_1ReportForm(QWidget* parent) : TEquipmentReportForm(UseColumns, parent)
{
    NameReport("TTCD003_1ReportForm", "设备领用还入统计表", "RCD003_02;1");
    // AddEquipmentTerms dereferences qCom unchecked, so this assignment is what makes
    // ConditionText usable.
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    AddEquipmentConditions();
}

void TTCD003_1ReportForm::InitGroupItems(TSelectItems& items)
{
    AddTypeItem(items, TypeLevels);
    AddPlainItem(items, "BankrollEquipmentNo", "EquipmentName", u"设备名称", true);
}

void TTCD003_1ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TEquipmentReportForm::SetQueryParams(params, emptyRun);
    // The levels asked for, read by the procedure from the text's level lines only.
    params.ParamByName(QStringLiteral("@TypeLevels")).SetValue(BuildBankrollTypeLevelSql(GroupItems, TypeLevels, 2));
}

void TTCD003_1ReportForm::InitTotalVariants(TAggregateList& list)
{
    for (const char* field : {"RegNum", "GetNum", "UnGetNum"}) list.Add<TSumVariant>(QString::fromLatin1(field));
}

QString TTCD003_1ReportForm::ConditionText()
{
    // The list is local, so no term from an earlier run can linger after a choice is cleared.
    ReportTerms terms;
    AddEquipmentTerms(terms);
    return terms.Text();
}

TTCD003_2ReportForm::TTCD003_2ReportForm(QWidget* parent) : TEquipmentReportForm(EmployeeColumns, parent)
{
    NameReport("TTCD003_2ReportForm", "员工设备领用统计表", "RCD003_03;1");
    AddDateRange("领用日期:", "至");
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "员工:", "TAF074_All", Rights::Employees);
    AddEquipmentConditions();
}

void TTCD003_2ReportForm::InitGroupItems(TSelectItems& items)
{
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpNm", u"员工", true);
    // Departments already use kind 3 in this report, so its TypeLevels is 4. The first report has
    // no department item and uses 3 for types. The two kinds must stay different while both items
    // share one list.
    AddTypeItem(items, TypeLevels);
    AddPlainItem(items, "BankrollEquipmentNo", "EquipmentName", u"设备名称");
}

void TTCD003_2ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TEquipmentReportForm::SetQueryParams(params, emptyRun);
    // Both texts come from the same GroupItems; the kind passed in tells department levels from
    // type levels, and each goes to its own parameter.
    params.ParamByName(QStringLiteral("@DeptLevels")).SetValue(BuildDeptLevelSql(GroupItems, DepartmentLevels, 2));
    params.ParamByName(QStringLiteral("@TypeLevels")).SetValue(BuildBankrollTypeLevelSql(GroupItems, TypeLevels, 2));
}

void TTCD003_2ReportForm::InitTotalVariants(TAggregateList& list)
{
    for (const char* field : {"GetNum", "ReTurnNum", "UnReTurnNum"}) list.Add<TSumVariant>(QString::fromLatin1(field));
}

QString TTCD003_2ReportForm::ConditionText()
{
    ReportTerms terms;
    // The terms particular to this report go in first, then the shared ones, which also bring in
    // the company.
    AddDateTerms(terms, "OperationDt");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddEquipmentTerms(terms);
    return terms.Text();
}

} // namespace orvia::modules::assets
