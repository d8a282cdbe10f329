/*
 * Holds two budget reports that share their column tables, period types and range filter helper:
 * one lists whole budgets from VCA002, the other budget lines by subject from VCA002_01. In both,
 * the constructor adds the conditions, ConditionText turns them into terms, and GetViewSql joins
 * the department levels that the department group needs. The first report also turns a click on a
 * paid amount into a payment window: it gathers the budget numbers of the result, hands them over
 * and marks the clicked one to be opened.
 */
#include "modules/expenses/reports/TTCA002_01ReportForm.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "modules/expenses/reports/TViewVCA002Detail.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

namespace orvia::modules::expenses {

namespace {

// Used for the department group item and for the level join in both reports, so that the select
// delivers the depth the groups ask for; change it here and not at one of the calls.
constexpr int DepartmentLevels = 1;

const std::vector<sales::TOrderLinesReportForm::TColumn> BudgetColumns = {
    {"BlNo", u"预算单号"}, {"BudgetName", u"预算名称"}, {"DeptNm", u"预算执行部门"}, {"BudgetKindName", u"预算种类"}, {"RecDt", u"制单日期"},
    {"Memo", u"备注"}, {"BudgetWorkoutManName", u"编制人"}, {"BudgetStartDt", u"预算开始日期"}, {"BudgetCloseDt", u"预算结束日期"},
    {"ContractNo", u"合同号"}, {"ProjNo", u"项目"}, {"AreaCourseTypeName", u"预算区间类型"}, {"BudgetTatalSum", u"预算金额"},
    {"ExpenseSum1", u"报销金额"}, {"RemainBudgetSum", u"预算余额"}, {"PaySum1", u"付款|合计"}, {"BXPaySum", u"付款|报销付款"},
    {"JZPaySum", u"付款|直接付款"}, {"DoRate", u"执行率"}};

// Names are the fields of the select, captions what the user sees. Three amounts lie close
// together: BudgetSumTrue is the budgeted one, AdjSumDetail the adjustment, BudgetSum what is
// available, and the rate is taken from the last.
const std::vector<sales::TOrderLinesReportForm::TColumn> SubjectColumns = {
    {"BlNo", u"预算单号"}, {"PayoutTypeName2", u"支出类型"}, {"BudgetSubjectName", u"支出科目"}, {"DeptNm", u"预算执行部门"},
    {"PaySum", u"付款金额"}, {"DoRate", u"执行率"}, {"BudgetKindName", u"预算种类"}, {"OperationDt", u"制单日期"}, {"Memo", u"备注"},
    {"BudgetWorkoutManName", u"编制人"}, {"BudgetStartDt", u"预算开始日期"}, {"BudgetCloseDt", u"预算结束日期"},
    {"BudgetSumTrue", u"预算金额"}, {"AdjSumDetail", u"调整金额"}, {"BudgetSum", u"可用预算"}, {"ExpenseSum", u"已用金额"},
    {"RemainBudgetSum", u"预算余额"}, {"ContractNo", u"合同号"}, {"ProjNo", u"项目"}, {"AreaCourseTypeName", u"预算区间类型"}};

// Captions and codes are matched by position, so both lists have to grow together. The empty code
// of the first entry makes ConditionText add no term, which lets budgets of any period type
// through. The codes differ from those of the quota statistics, where 0 is the month and not the
// year.
const QStringList PeriodTypes{QStringLiteral("全部"), QStringLiteral("年度"), QStringLiteral("季度"), QStringLiteral("月度"), QStringLiteral("其它")};
const QStringList PeriodCodes{QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};

// The budgets within the range: starting on or after its first day, closing by its last.
void addValidityTerms(ReportTerms& terms, const TDateEdit& from, const TDateEdit& to, bool bothInRange)
{
    const auto day = [](const TDateEdit& edit) { return edit.date().toString(QStringLiteral("yyyy-MM-dd")); };
    // With bothInRange each given end binds both dates, up to four terms; without it the first day
    // binds the start and the last day the close, at most two. For a range from March to June a
    // budget running from April to August is left out either way, by its close. An empty end adds
    // no term, so with only a first day given the strict form still tests the closing date and the
    // other does not.
    for (const char* field : {"BudgetStartDt", "BudgetCloseDt"}) {
        const bool start = QLatin1String(field) == QLatin1String("BudgetStartDt");
        if (!from.isEmpty() && (bothInRange || start)) terms.Add({ReportTerm::FromDay, QString::fromLatin1(field), {day(from)}});
        if (!to.isEmpty() && (bothInRange || !start)) terms.Add({ReportTerm::ToDay, QString::fromLatin1(field), {day(to)}});
    }
}

} // namespace

TTCA002_01ReportForm::TTCA002_01ReportForm(QWidget* parent)
    : TBudgetReportForm({"TTCA002_01ReportForm", "预算统计表", "RCA002_01;1", "ExpenseSum1", "显示未报销预算"}, BudgetColumns, parent)
{
    AddDateRange("起止日期:");
    AddBudgetConditions();
    qAreaCourseTypeNo = AddRadio("qAreaCourseTypeNo", "预算区间类型:", PeriodTypes, PeriodCodes);
}

void TTCA002_01ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("RecDt"), QStringLiteral("制单日期"));
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"预算执行部门");
    AddPlainItem(items, "BudgetKindNo", "BudgetKindName", u"预算种类");
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ProjNo", "ProjNo", u"项目");
}

void TTCA002_01ReportForm::InitTotalVariants(TAggregateList& list)
{
    // The sums have to include both amounts the rate divides. The divisor is named first: budgets
    // of 1000 and 3000 with claims of 500 and 500 give 1000 / 4000 = 0.25, not the mean of their
    // own rates 0.5 and 0.17.
    TBudgetReportForm::InitTotalVariants(list);
    for (const char* name : {"BudgetTatalSum", "ExpenseSum1", "RemainBudgetSum", "PaySum1", "BXPaySum", "JZPaySum"})
        list.Add<TSumVariant>(QString::fromLatin1(name));
    // A group's rate is its claims over its budgets, as a budget's own is.
    list.Add<TDivisionVariant>(QStringLiteral("DoRate"), QStringLiteral("BudgetTatalSum"), QStringLiteral("ExpenseSum1"));
}

void TTCA002_01ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // IsSplit marks a budget split from another (the monthly budgets of a split).
    sql = QStringLiteral("select VCA002.*, CASE WHEN VCA002.ParentBudgetNo IS NULL OR VCA002.ParentBudgetNo = '' THEN '0' ELSE '1' END AS IsSplit, "
                         "Dept.* from VCA002 left join (") +
          BuildDeptLevelSql(items, DepartmentLevels, 2) + QStringLiteral(") as Dept on Dept.DeptNo_2=VCA002.DeptNo");
}

void TTCA002_01ReportForm::AfterQuery(TDataSet& result)
{
    // Runs after the base, so the link fields set here replace any it has set. The paid amount is
    // among them because OpenSourceBill below has a window for it.
    TBudgetReportForm::AfterQuery(result);
    if (GridLink) GridLink->SetLinkFields(QStringLiteral("BLNO,EXPENSESUM1,PAYSUM1"));
}

void TTCA002_01ReportForm::OpenSourceBill(const QString& columnFieldName)
{
    // The link fields are written in capitals and the columns in mixed case, hence the comparison
    // without case. Clicks on other columns are left to the base.
    if (columnFieldName.compare(u"PaySum1", Qt::CaseInsensitive) != 0) return TBudgetReportForm::OpenSourceBill(columnFieldName);
    if (!GridConnect.Active() || !ResultDataset.Active()) return;
    QStringList budgets;
    // Collects the budget numbers of the whole result and not just the clicked one. Blank numbers
    // are passed over and repeated ones taken once, in the order of the result.
    for (ResultDataset.First(); !ResultDataset.Eof(); ResultDataset.Next())
        if (const QString no = ResultDataset.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(); !no.isEmpty() && !budgets.contains(no)) budgets << no;
    TViewVCA002Detail payments;
    payments.setDataModule(DataModule());
    // The clicked budget is read from GridConnect, since the loop has left ResultDataset at its
    // end. The data module and BudgetToOpen have to be set before ShowBudgets, which queries
    // through the one and looks for the other as soon as the rows are loaded.
    payments.BudgetToOpen = GridConnect.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    payments.ShowBudgets(budgets);
    // A RunDialog that is set gets the window in place of the modal show. The window lives on the
    // stack, so it must not be kept beyond this call.
    RunDialog ? RunDialog(payments) : payments.ShowModal();
}

QString TTCA002_01ReportForm::ConditionText()
{
    ReportTerms terms;
    addValidityTerms(terms, *DateTimePickerFrom, *DateTimePickerTo, true);
    if (const QString type = qAreaCourseTypeNo->Value().trimmed(); !type.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("AreaCourseTypeNo"), {type}});
    AddBudgetTerms(terms);
    return terms.Text();
}

TTCA002ReportForm::TTCA002ReportForm(QWidget* parent)
    : TBudgetReportForm({"TTCA002ReportForm", "预算科目统计表", "RCA002;1", "ExpenseSum", "显示未报销科目"}, SubjectColumns, parent)
{
    QAreaCourseType = AddRadio("QAreaCourseType", "预算区间类型:", PeriodTypes, PeriodCodes);
    AddDateRange("预算时间:");
    AddBudgetConditions();
    // Offers the subjects of one payout type whose StopUseState is 1, ordered by path and then by
    // ListSn.
    ReportSubjectNo1 = AddTree("ReportSubjectNo1", "支出科目:",
                               QStringLiteral("SELECT ChargeSubjectNo AS ID,ChargeSubjectName AS Name,ChargeSubjectCode AS Code,ParentNo AS pid,Nopath,ListSn "
                                              "FROM TAC001 WHERE PayOutType = 'FYZC' AND StopUseState = 1 order by Nopath,ListSn"),
                               "Nopath");
}

void TTCA002ReportForm::InitGroupItems(TSelectItems& items)
{
    SetDateGroupItem(items.Add(), QStringLiteral("OperationDt"), QStringLiteral("制单日期"));
    AddDepartmentItem(items, "Dept", DepartmentLevels, u"预算执行部门");
    AddPlainItem(items, "AreaCourseTypeNo", "AreaCourseTypeName", u"预算区间类型");
    AddPlainItem(items, "BudgetKindNo", "BudgetKindName", u"预算种类");
    AddPlainItem(items, "BlNo_2", "BlNo", u"预算单号");
    // The subject is always a level of the groups.
    TSelectItem& subject = AddPlainItem(items, "BudgetSubjectNo", "BudgetSubjectName", u"支出科目", true);
    // TracedSubject reads BudgetSubjectNo from the current grid row, so the subject has to stay
    // among the groups for a used amount to be traced by it.
    subject.Fixed = true;
    AddPlainItem(items, "ContractNo", "ContractNo", u"合同号");
    AddPlainItem(items, "ProjNo", "ProjNo", u"项目");
}

void TTCA002ReportForm::InitTotalVariants(TAggregateList& list)
{
    TBudgetReportForm::InitTotalVariants(list);
    for (const char* name : {"BudgetSumTrue", "AdjSumDetail", "BudgetSum", "ExpenseSum", "RemainBudgetSum", "PaySum"})
        list.Add<TSumVariant>(QString::fromLatin1(name));
    // The divisor is the available budget, not the budgeted amount: with 1000 budgeted, 1200
    // available and 300 used the rate is 300 / 1200 = 0.25, not 0.3.
    list.Add<TDivisionVariant>(QStringLiteral("DoRate"), QStringLiteral("BudgetSum"), QStringLiteral("ExpenseSum"));
}

void TTCA002ReportForm::GetViewSql(TSelectItems& items, QString& sql)
{
    // The left join keeps budget lines whose department is not found among the levels; their
    // department columns come out NULL.
    sql = QStringLiteral("select VCA002_01.*, Dept.* from VCA002_01 left join (") + BuildDeptLevelSql(items, DepartmentLevels, 2) +
          QStringLiteral(") as Dept on Dept.DeptNo_2=VCA002_01.DeptNo");
}

QString TTCA002ReportForm::TracedSubject()
{
    // Gives an empty text when the grid has no open data or its rows carry no subject column; the
    // field is looked for first, so a missing column is no error here.
    return GridConnect.Active() && GridConnect.FindField(QStringLiteral("BudgetSubjectNo"))
               ? GridConnect.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed()
               : QString();
}

QString TTCA002ReportForm::ConditionText()
{
    ReportTerms terms;
    addValidityTerms(terms, *DateTimePickerFrom, *DateTimePickerTo, false);
    if (const QString type = QAreaCourseType->Value().trimmed(); !type.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("AreaCourseTypeNo"), {type}});
    // TreeKeys puts its own condition on TAC001 in place of %1. Without a result from it no term
    // is added and the subject does not restrict the lines.
    if (auto subjects = TreeKeys(*ReportSubjectNo1, QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("BudgetSubjectNo"), *subjects});
    AddBudgetTerms(terms);
    return terms.Text();
}

} // namespace orvia::modules::expenses
