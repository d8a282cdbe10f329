/*
 * Extends the inherited receipt and payment statistics with the department side: a department tree
 * among the conditions, department and employee as further grouping items, and a term on
 * OperationDeptNo added to the inherited condition.
 */
#include "modules/cash/reports/TTCB001_TCB002DeptForm.h"

#include "domain/reports/ReportTerms.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::cash {

TTCB001_TCB002DeptForm::TTCB001_TCB002DeptForm(QWidget* parent) : TReportTCB001_TCB002Form(parent)
{
    setObjectName(QStringLiteral("TTCB001_TCB002DeptForm"));
    setWindowTitle(QStringLiteral("部门收付统计表"));
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
}

void TTCB001_TCB002DeptForm::InitGroupItems(TSelectItems& items)
{
    TReportTCB001_TCB002Form::InitGroupItems(items);
    AddPlainItem(items, "OperationDeptNo", "OperationDeptName", u"部门", true);
    AddPlainItem(items, "OperationEmpNo", "OperationEmpName", u"经办人");
}

QString TTCB001_TCB002DeptForm::ConditionText()
{
    // The inherited condition comes back as text, so it is parsed into terms again before the
    // department's term can join it.
    ReportTerms terms = ReportTerms::Parse(TReportTCB001_TCB002Form::ConditionText());
    AddDepartmentTerm(terms, *ReportDeptNo, "OperationDeptNo");
    return terms.Text();
}

} // namespace orvia::modules::cash
