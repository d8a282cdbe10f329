#include "modules/expenses/reports/TTCA002_01ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "modules/expenses/reports/TRepReviewForm.h"
#include "platform/core/Currency.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace orvia::modules::expenses {

namespace {

constexpr int DepartmentLevels = 1;

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"BlNo", u"预算单号"}, {"BudgetName", u"预算名称"}, {"DeptNm", u"预算执行部门"}, {"BudgetKindName", u"预算种类"}, {"RecDt", u"制单日期"},
    {"Memo", u"备注"}, {"BudgetWorkoutManName", u"编制人"}, {"BudgetStartDt", u"预算开始日期"}, {"BudgetCloseDt", u"预算结束日期"},
    {"ContractNo", u"合同号"}, {"ProjNo", u"项目"}, {"AreaCourseTypeName", u"预算区间类型"}, {"BudgetTatalSum", u"预算金额"},
    {"ExpenseSum1", u"报销金额"}, {"RemainBudgetSum", u"预算余额"}, {"PaySum1", u"付款|合计"}, {"BXPaySum", u"付款|报销付款"},
    {"JZPaySum", u"付款|直接付款"}, {"DoRate", u"执行率"}};

const char* const SummedColumns[] = {"BudgetTatalSum", "ExpenseSum1", "RemainBudgetSum", "PaySum1", "BXPaySum", "JZPaySum"};

} // namespace

TTCA002_01ReportForm::TTCA002_01ReportForm(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTCA002_01ReportForm", "预算统计表", "RCA002_01;1", "TCA002");
    AddDateRange("起止日期:");
    QDeptNo = AddTree("QDeptNo", "预算执行部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    qBudgetKindNo = AddChooser("qBudgetKindNo", "预算种类:", "TAC003_All");
    qAreaCourseTypeNo = AddRadio("qAreaCourseTypeNo", "预算区间类型:",
                                 {QStringLiteral("全部"), QStringLiteral("年度"), QStringLiteral("季度"), QStringLiteral("月度"), QStringLiteral("其它")},
                                 {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")});
    auto* boxes = new QHBoxLayout;
    CheckBoxFJ = AddBox(*boxes, "CheckBoxFJ", "显示月度分解预算");
    CheckBoxFJ->setChecked(true);
    UnAuditBox = AddBox(*boxes, "UnAuditBox", "包含未审核报销");
    ConditionRows()->addRow(QString(), boxes);
    ZXKMVisibe = AddRefreshBox("ZXKMVisibe", "显示未报销预算");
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
    TPurchaseReportForm::InitTotalVariants(list);
    for (const char* name : SummedColumns) list.Add<TSumVariant>(QString::fromLatin1(name));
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

void TTCA002_01ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TPurchaseReportForm::SetQueryParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@UnAuditing")).SetValue(UnAuditBox->isChecked() ? 1 : 0);
}

void TTCA002_01ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupFieldEvents(dataSet);
    // The rate as a percentage, empty without one.
    if (TField* rate = dataSet.FindField(QStringLiteral("DoRate")))
        rate->OnGetText.add([](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : formatFloat(QStringLiteral("##,##0.00"), f.AsFloat() * 100) + u'%';
        });
}

void TTCA002_01ReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    // Without "显示未报销预算" the budgets nothing was claimed on are hidden, without a new query.
    ShowAllNodes(root);
    if (!ZXKMVisibe->isChecked()) FilterRowsByField(*node.ResultSet, QStringLiteral("ExecuteCircs"), Variant(1), root, 1, true);
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
}

void TTCA002_01ReportForm::AfterQuery(TDataSet& result)
{
    TPurchaseReportForm::AfterQuery(result);
    if (GridLink) GridLink->SetLinkFields(QStringLiteral("BLNO,EXPENSESUM1"));
}

void TTCA002_01ReportForm::OpenSourceBill(const QString& columnFieldName)
{
    if (columnFieldName.compare(u"ExpenseSum1", Qt::CaseInsensitive) != 0) return TPurchaseReportForm::OpenSourceBill(columnFieldName);
    const TField* claimed = GridConnect.Active() ? GridConnect.FindField(QStringLiteral("ExpenseSum1")) : nullptr;
    if (!claimed || claimed->IsNull() || claimed->AsCurrency() == Currency()) return;
    TRepReviewForm review(this);
    review.setDataModule(DataModule());
    review.OnOpenBill = OnOpenBill;
    review.LoadClaims(GridConnect.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), UnAuditBox->isChecked());
    const int found = review.DataSetOrigin.RecordCount();
    if (found == 1) review.ReViewGridDblClick();
    else if (found > 1) RunDialog ? RunDialog(review) : review.ShowModal();
}

QString TTCA002_01ReportForm::ConditionText()
{
    ReportTerms terms;
    // The budgets valid within the range: starting and closing in it, or without an end day both on or after its start.
    for (const char* field : {"BudgetStartDt", "BudgetCloseDt"}) {
        if (!DateTimePickerFrom->isEmpty())
            terms.Add({ReportTerm::FromDay, QString::fromLatin1(field), {DateTimePickerFrom->date().toString(QStringLiteral("yyyy-MM-dd"))}});
        if (!DateTimePickerTo->isEmpty())
            terms.Add({ReportTerm::ToDay, QString::fromLatin1(field), {DateTimePickerTo->date().toString(QStringLiteral("yyyy-MM-dd"))}});
    }
    AddDepartmentTerm(terms, *QDeptNo);
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "ProjNo");
    if (const QString type = qAreaCourseTypeNo->Value().trimmed(); !type.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("AreaCourseTypeNo"), {type}});
    AddKeysTerm(terms, *qBudgetKindNo, "BudgetKindNo");
    // The monthly splits and the budgets never split, or the budgets that are no split.
    if (CheckBoxFJ->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("IsParent"), {QStringLiteral("0")}});
    else terms.Add({ReportTerm::Equals, QStringLiteral("IsSplit"), {QStringLiteral("0")}});
    AddBillStateTerm(terms, QStringLiteral("TCA002"));
    return terms.Text();
}

} // namespace orvia::modules::expenses
