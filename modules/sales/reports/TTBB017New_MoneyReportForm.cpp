/*
 * Reports profit transfers from a view, with the amounts moved in and out summed per group. The
 * constructor sets up the choosers, ConditionText turns them into terms, and GetViewSql joins the
 * department levels that InitGroupItems offers for grouping.
 */
#include "modules/sales/reports/TTBB017New_MoneyReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/levels/ClassLevelSql.h"

namespace orvia::modules::sales {

namespace {

// Shared by the group item and the level SQL, which must cover the same number of levels.
constexpr int DepartmentLevels = 3;

const std::vector<TOrderLinesReportForm::TColumn> Columns = {
    {"BlNo", u"单据号码"},       {"DeptNm", u"部门"},        {"EmpName", u"员工"},     {"AscrpYearMonth", u"业务日期"},
    {"ComNm", u"公司"},          {"InMovSum", u"调入金额"},  {"OutMovSum", u"调出金额"}, {"MovCause", u"备注"},
    {"RecDt", u"制单时间"},      {"RecManName", u"制单人"},  {"SquareKindName", u"内部结算科目"}};

} // namespace

TTBB017New_MoneyReportForm::TTBB017New_MoneyReportForm(QWidget* parent) : TOrderLinesReportForm(Columns, parent)
{
    NameReport("TTBB017New_MoneyReportForm", "利润调拨报表", "RPO_TBB017_Money;1");
    AddDateRange();
    qCom = AddChooser("qComNo", "公司:", "TAF022", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "员工:", "TAF074_All", Rights::Employees);
    QSquareKind = AddChooser("QSquareKind", "内部结算科目:", "TAF305");
}

void TTBB017New_MoneyReportForm::InitGroupItems(TSelectItems& items)
{
    // The day is grouped by AscrpYearMonth, the same field the date range in ConditionText filters
    // on.
    SetDateGroupItem(items.Add(), QStringLiteral("AscrpYearMonth"), QStringLiteral("业务日期"));
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    AddPlainItem(items, "EmpNo", "EmpName", u"员工", true);
    AddPlainItem(items, "RecManNo", "RecManName", u"制单人");
    AddPlainItem(items, "SquareKindNo", "SquareKindName", u"内部结算科目");
}

QString TTBB017New_MoneyReportForm::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "AscrpYearMonth");
    AddKeysTerm(terms, *qCom, "ComNo");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddKeysTerm(terms, *QSquareKind, "SquareKindNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddBillStateTerm(terms, QStringLiteral("TBB017"));
    return terms.Text();
}

void TTBB017New_MoneyReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The left join keeps transfers whose department is not among the level rows. "Dept" matches
    // the prefix given to AddDepartmentItem, and DeptNo_2 stays apart from the DeptNo of TMP.
    sql = QStringLiteral("select TMP.*,Dept.* from VBB017_02 AS TMP left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=TMP.DeptNo ");
}

// In and out amounts are summed separately; no net figure is formed here.
void TTBB017New_MoneyReportForm::InitTotalVariants(TAggregateList& list)
{
    TOrderLinesReportForm::InitTotalVariants(list);
    for (const char* sum : {"InMovSum", "OutMovSum"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

} // namespace orvia::modules::sales
