/*
 * Sets up a report over the view VCE013_01: its columns, filter controls, groupings, query and
 * totals. The constructor creates the controls, and ConditionText later turns their contents into
 * the filter. The groupings and the query belong together, because the level queries joined in
 * GetViewSql are built from the same group items that InitGroupItems fills.
 */
#include "modules/payroll/performance/TReportTCE012From.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"

namespace orvia::modules::payroll {

namespace {

// Ties a grouping to its level query: the number set as GroupIndex in InitGroupItems must be the
// one passed to the level builder in GetViewSql.
constexpr int DepartmentLevels = 1;
constexpr int TypeLevels = 2;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlNo", u"单据编号"},          {"OperationDeptNm", u"业务部门"}, {"OperationEmpNm", u"业务员"}, {"OperationDt", u"业务日期"},
    {"IncomeEmpNm", u"考核员工"},   {"AssessTypeName", u"考核类型"},  {"Num", u"考核值"},           {"MeasUnitName", u"计量单位"},
    {"RelevancyEmpIncomeBN", u"收入登记单"}, {"Memo", u"备注"},       {"Sum", u"金额"}};

const QString AssessTypes = QStringLiteral("SELECT AssessTypeNo as ID,AssessTypeName as Name,ParentNo as PID,NoPath from TCE015 order by nopath");

} // namespace

TReportTCE012From::TReportTCE012From(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TReportTCE012From", "计量登记统计表", "RCE013_01;1");
    LogBlKindNo = QStringLiteral("TCE012");
    AddDateRange("业务日期:");
    ReportDeptNo = AddTree("ReportDeptNo", "业务部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    // The operator chooser is given the employee rights, while the chooser for assessed employees
    // below is created without any.
    qEmp = AddChooser("qOperationDeptNo", "业务员:", "TAF074_All", Rights::Employees);
    qAssessTypeNo = AddTree("qAssessTypeNo", "计量考核类型:", AssessTypes, "Nopath");
    qIncomeEmpNo = AddChooser("qIncomeEmpNo", "考核员工:", "TAF074_All");
}

void TReportTCE012From::InitGroupItems(TSelectItems& items)
{
    TSelectItem& dept = AddPlainItem(items, "OperationDeptNo", "OperationDeptNm", u"业务部门", true);
    dept.TagName = QStringLiteral("OperationDept");
    dept.GroupIndex = DepartmentLevels;
    // The depth is read from the stored paths, so a deeper department tree needs no change here; a
    // depth of 3 sets 4 periods.
    dept.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF066"), "NoPath") + 1);
    AddPlainItem(items, "OperationEmpNo", "OperationEmpNm", u"业务员");
    TSelectItem& type = AddPlainItem(items, "AssessTypeNo", "AssessTypeName", u"考核类型", true);
    type.TagName = QStringLiteral("AssessType");
    type.GroupIndex = TypeLevels;
    type.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TCE015"), "NoPath") + 1);
    AddPlainItem(items, "IncomeEmpNo", "IncomeEmpNm", u"考核员工");
}

QString TReportTCE012From::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "OperationDt");
    AddDepartmentTerm(terms, *ReportDeptNo, "OperationDeptNo");
    AddKeysTerm(terms, *qEmp, "OperationEmpNo");
    // The term is added only when TreeKeys returns keys; otherwise the report is not narrowed by
    // type.
    if (auto types = TreeKeys(*qAssessTypeNo, QStringLiteral("SELECT AssessTypeNo FROM TCE015 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("AssessTypeNo"), *types});
    AddKeysTerm(terms, *qIncomeEmpNo, "IncomeEmpNo");
    AddBillStateTerm(terms, QStringLiteral("TCE012"));
    return terms.Text();
}

void TReportTCE012From::GetViewSql(TSelectItems& items, QString& sql)
{
    // Left joins keep a measured value in the report even when its department or type has no match
    // in the level query.
    sql = QStringLiteral("select TMP.*,DEPT.*,TCE015_Temp.* from VCE013_01 AS TMP left join (") + BuildDeptLevelSql2(items, DepartmentLevels, 2) +
          QStringLiteral(") as DEPT on DEPT.DeptNo_2=TMP.OperationDeptNo left join (") + BuildAssessTypeLevelSql(items, TypeLevels, 2) +
          QStringLiteral(") as TCE015_Temp on TCE015_Temp.AssessTypeNo_2=TMP.AssessTypeNo ");
}

void TReportTCE012From::InitTotalVariants(TAggregateList& list)
{
    // The totals of the base form come first, then the sums of value and pay are added.
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"Num", "Sum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::payroll
