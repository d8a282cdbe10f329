/*
 * Builds the expense application statistics on the subject-level report form: the constructor lays
 * out the conditions, ConditionText turns what they hold into filter terms, and the other
 * overrides choose groups, totals and the select. GetViewSql adds two computed columns to the
 * base's select, ApplyDay and Expensed. The first serves a group of InitGroupItems, the second the
 * term ConditionText writes when applications without claims are left out, so a change to either
 * name has to be made at both ends.
 */
#include "modules/expenses/reports/TReportTCA027From.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "modules/expenses/reports/RateText.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::expenses {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> ApplicationColumns = {
    {"BlNo", u"申请单号"},       {"DeptNm", u"业务部门"},        {"EmpNm", u"业务员工"},     {"ChargeSubjectName", u"支出科目"},
    {"ApplySum", u"申请金额"},   {"ExpensedSum", u"已报销金额"}, {"RemainBudgetSum", u"剩余金额"}, {"DoRate", u"执行率"},
    {"ApplyDt", u"申请日期"},    {"RecDt", u"制单日期"},         {"RecManNm", u"制单人"},    {"CAUnitNm", u"外部单位"},
    {"ContractNo", u"合同号"},   {"ProjNo", u"项目"},            {"Memo", u"备注"}};

// Every payout type's subjects: the subject levels reach as deep as the deepest chart.
const QString AllSubjects = QStringLiteral(
    "SELECT ChargeSubjectNo AS ID,ChargeSubjectName AS Name,ChargeSubjectCode AS Code,ParentNo AS pid,Nopath FROM TAC001 "
    "WHERE PayOutType IN ('FYZC','JTZC','ZCZC') order by Nopath,Name");

} // namespace

TReportTCA027From::TReportTCA027From(QWidget* parent) : TSubjectLevelsReportForm(ApplicationColumns, "VCA027_Ex", "ApplySum", parent)
{
    NamePurchaseReport("TReportTCA027From", "支出申请统计表", "RCA027;1", "TCA027");
    m_subjectChart = AllSubjects;
    AddDateRange("申请日期:");
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "员工:", "TAF074_All", Rights::Employees);
    qExteriorUnitNo = AddChooser("qExteriorUnitNo", "外部单位:", "TAF071");
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    UnExpensedBox = new QCheckBox(QStringLiteral("包含未报销申请"), TabSheet1);
    UnExpensedBox->setObjectName(QStringLiteral("UnExpensedBox"));
    // Set from the start, so applications nothing was claimed on are listed until the user clears
    // the box.
    UnExpensedBox->setChecked(true);
    ConditionRows()->addRow(QString(), UnExpensedBox);
}

QString TReportTCA027From::SubjectField() const { return QStringLiteral("PayoutSubjectNo"); }

void TReportTCA027From::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("RecDt"), QStringLiteral("制单日期"), QStringLiteral("YMD"));
    AddDepartmentItem(items, "Dept", 1, u"部门");
    AddPlainItem(items, "EmpNo", "EmpNm", u"员工");
    AddPlainItem(items, "ExteriorUnitNo", "CAUnitNm", u"外部单位");
    AddPlainItem(items, "BlNo", "BlNo", u"申请单号");
    // Groups by the day text GetViewSql makes, not by ApplyDt itself, whose time of day could put
    // two applications of one day into two groups.
    AddPlainItem(items, "ApplyDay", "ApplyDay", u"申请日期");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ProjNo", "ProjNo", u"项目");
    AddSubjectItem(items, u"支出科目");
}

void TReportTCA027From::InitTotalVariants(TAggregateList& list)
{
    // ApplySum, the divisor of the rate below, is handed to the base in the constructor and not
    // added here. The division names the divisor before the dividend: 1000 applied for and 250
    // claimed give 0.25.
    TSubjectLevelsReportForm::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("ExpensedSum"));
    list.Add<TSumVariant>(QStringLiteral("RemainBudgetSum"));
    // A group's rate is what its claims used of what it applied for (0 without an amount applied for).
    list.Add<TDivisionVariant>(QStringLiteral("DoRate"), QStringLiteral("ApplySum"), QStringLiteral("ExpensedSum"));
}

void TReportTCA027From::GetViewSql(TSelectItems& items, QString& sql)
{
    // The base has to write its select first: the replacement looks for that exact opening, comma
    // included, and changes nothing when the text differs. ApplyDay and Expensed would then be
    // absent although a group and the condition name them. Style 120 puts year, month and day
    // first, so ten characters cut off the time; a claimed sum of zero or NULL falls to the ELSE
    // and gives 0.
    TSubjectLevelsReportForm::GetViewSql(items, sql);
    // The day applied for as a group of its own, and whether anything was claimed on it.
    sql.replace(QStringLiteral("select VCA027_Ex.*,"),
                QStringLiteral("select VCA027_Ex.*, CONVERT(VARCHAR(10), VCA027_Ex.ApplyDt, 120) AS ApplyDay, "
                               "CASE WHEN VCA027_Ex.ExpensedSum > 0 THEN 1 ELSE 0 END AS Expensed,"));
}

void TReportTCA027From::SetupFieldEvents(TDataSet& dataSet)
{
    TSubjectLevelsReportForm::SetupFieldEvents(dataSet);
    ShowRateAsPercent(dataSet);
}

QString TReportTCA027From::ConditionText()
{
    ReportTerms terms;
    AddDateTerms(terms, "ApplyDt");
    AddKeysTerm(terms, *qEmp, "EmpNo");
    AddDepartmentTerm(terms, *ReportDeptNo);
    AddKeysTerm(terms, *qExteriorUnitNo, "ExteriorUnitNo");
    // The number typed is compared as a whole, spaces around it aside; a blank entry adds no term.
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "ProjNo");
    if (!UnExpensedBox->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("Expensed"), {QStringLiteral("1")}});
    AddBillStateTerm(terms, QStringLiteral("TCA027"));
    return terms.Text();
}

} // namespace orvia::modules::expenses
