/*
 * The detail report reuses the promise conditions and state boxes of TRebatePromiseReport and adds
 * department, employee and rebate kind. Each added choice has a control in the constructor and a
 * term in ConditionText, and each can also be grouped by. Departments need more: GetViewSql joins
 * their levels to the view, to the same depth as the group item offers.
 */
#include "modules/purchasing/reports/TTBA022_1ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/levels/ClassLevelSql.h"

namespace orvia::modules::purchasing {

namespace {

// Shared by the group item and the subquery. The join's DeptNo_2 is written out as text and does
// not follow a change here.
constexpr int DepartmentLevels = 2;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlKindName", u"单据种类"}, {"BlNo", u"单据号码"}, {"ComNm", u"公司"}, {"CAUnitNm", u"供应商"},
    {"OperationTypeName", u"业务类型"}, {"OperationDt", u"业务日期"}, {"RtnKindName", u"返款种类"}, {"DeptNm", u"归属部门"},
    {"EmpNm", u"归属员工"}, {"RtnAcceptanceSum", u"承诺金额"}, {"PaySum", u"已付金额"}, {"UnPaySum", u"未付金额"},
    {"BlProcStateName", u"审批状态"}, {"BlActStateName", u"活动状态"}, {"VerifyMarkName", u"核销状态"},
    {"RtnVerifyNo", u"返款核销号"}, {"RecManName", u"制单人"}, {"RecDt", u"制单日期"}, {"Memo", u"备注"}};

} // namespace

TTBA022_1ReportForm::TTBA022_1ReportForm(QWidget* parent) : TRebatePromiseReport(Columns, parent)
{
    NamePurchaseReport("TTBA022_1ReportForm", "采购返款承诺明细统计表", "RBA022_2;1", "TBA022");
    AddPromiseConditions("至");
    ReportDeptNo = AddTree("ReportDeptNo", "归属部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "归属员工:", "TAF074_All", Rights::Employees);
    qRtnKind = AddChooser("qRtnKind", "返款种类:", "TAF108_02");
    // "已完结" starts unchecked, so the first query filters on states "-1" and "0" and leaves
    // finished promises out until the user checks the box.
    AddStates(false);
}

void TTBA022_1ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    AddPlainItem(items, "CAUnitNo", "CAUnitNm", u"供应商");
    AddPlainItem(items, "OperationTypeNo", "OperationTypeName", u"业务类型");
    AddDepartmentItem(items, "Dept", DepartmentLevels);
    // The caption goes to the last item, so this has to stay right behind AddDepartmentItem and
    // before the employee is added.
    items.Item(items.Count() - 1).Caption = QStringLiteral("归属部门");
    AddPlainItem(items, "EmpNo", "EmpNm", u"归属员工");
    AddPlainItem(items, "RtnKindNo", "RtnKindName", u"返款种类");
}

void TTBA022_1ReportForm::InitTotalVariants(TAggregateList& list) { SumColumns(list, {"RtnAcceptanceSum", "RtnSum", "PaySum", "UnPaySum"}); }

// A promise whose department has no level row is kept by the left join, with null level fields.
void TTBA022_1ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    sql = QStringLiteral("SELECT TMP.*, Dept.* FROM VBA022_2 AS TMP LEFT JOIN (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") AS Dept ON Dept.DeptNo_2 = TMP.DeptNo");
}

// The shared terms bring the fixed approved and active states, so the choices added here can only
// narrow that set further.
QString TTBA022_1ReportForm::ConditionText()
{
    ReportTerms terms;
    AddPromiseTerms(terms);
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qRtnKind, "RtnKindNo");
    AddStateTerm(terms);
    return terms.Text();
}

} // namespace orvia::modules::purchasing
