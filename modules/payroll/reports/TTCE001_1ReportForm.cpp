/*
 * Reports apportioned amounts from VCE009_1 with a fixed set of columns, so no list has to be
 * rebuilt between queries. The constructor creates the condition controls and ConditionText turns
 * their values into terms. GetViewSql supplies rows joined to their department levels, which the
 * groupings from InitGroupItems and the sum of ApportSum work on.
 */
#include "modules/payroll/reports/TTCE001_1ReportForm.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"

namespace orvia::modules::payroll {

namespace {

// The department item and BuildDeptLevelSql2 both take this value and have to agree on it.
constexpr int DepartmentLevels = 1;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据类型"}, {"BlNo", u"单据编号"}, {"IncomeKindName", u"收入种类"}, {"DeptNm", u"部门"}, {"IncomeName", u"收入名称"},
    {"EmpNm", u"员工"},          {"GH", u"工号"},       {"OperationDt", u"业务日期"},     {"ApportSum", u"分摊金额"}, {"ComNm", u"公司"}};

} // namespace

TTCE001_1ReportForm::TTCE001_1ReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTCE001_1ReportForm", "工资费用统计表", "RCE001_1;1");
    LogBlKindNo = QStringLiteral("TCE001");
    AddDateRange("业务日期:");
    qEmp = AddChooser("qEmp", "收入人:", "TAF074_All", Rights::Employees);
    qCom = AddChooser("qCom", "公司:", "TAF022", Rights::Companies);
    qIncomeKindNo = AddChooser("qIncomeKindNo", "收入种类:", "TAC051");
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
}

QString TTCE001_1ReportForm::ConditionText()
{
    ReportTerms terms;
    // Applies whatever the user chooses; the terms after it come from the condition controls.
    terms.Add({ReportTerm::Equals, QStringLiteral("BlProcStateNo"), {QStringLiteral("REA")}});
    AddDateTerms(terms, "OperationDt");
    AddDepartmentTerm(terms, *ReportDeptNo, "DeptNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *qIncomeKindNo, "IncomeKindNo");
    AddKeysTerm(terms, *qCom, "ComNo");
    return terms.Text();
}

void TTCE001_1ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("业务日期"));
    AddPlainItem(items, "EmpNo", "EmpNm", u"员工");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "IncomeKindNo", "IncomeKindName", u"收入种类");
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
}

void TTCE001_1ReportForm::InitTotalVariants(TAggregateList& list)
{
    // The base's totals come first and are kept; ApportSum is added to them.
    TOrderLinesReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("ApportSum"));
}

void TTCE001_1ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The left join keeps rows whose department is not found among the levels, so their amounts
    // are not lost from the sums.
    sql = QStringLiteral("select TMP.*, DEPT.* from VCE009_1 AS TMP left join (") + BuildDeptLevelSql2(items, DepartmentLevels, 2) +
          QStringLiteral(") as DEPT on DEPT.DeptNo_2=TMP.DeptNo");
}

} // namespace orvia::modules::payroll
