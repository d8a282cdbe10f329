/*
 * Turns the shared budget conditions into a query and works on its result. A derived report calls
 * AddBudgetConditions to make the controls and AddBudgetTerms to read them, while SetQueryParams
 * hands the approval switch to the procedure. When rows arrive, CalcTotals hides or shows them
 * before summing, and AfterQuery marks the linked columns. A click on the claimed amount goes
 * through OpenSourceBill into a TRepReviewForm.
 */
#include "modules/expenses/reports/TBudgetReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/TreeFilters.h"
#include "framework/reports/Aggregates.h"
#include "modules/expenses/reports/RateText.h"
#include "modules/expenses/reports/TRepReviewForm.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace orvia::modules::expenses {

// The copied Kind still holds plain pointers, which AfterQuery and OpenSourceBill read long after
// construction, so its strings must outlive the form, as literals do.
TBudgetReportForm::TBudgetReportForm(const Kind& kind, std::vector<TColumn> columns, QWidget* parent)
    : TPurchaseReportForm(std::move(columns), parent), m_kind(kind)
{
    NamePurchaseReport(kind.className, kind.title, kind.procedure, "TCA002");
}

// Call this before a query can run: AddBudgetTerms, SetQueryParams and CalcTotals use these
// controls without a null test.
void TBudgetReportForm::AddBudgetConditions()
{
    QDeptNo = AddTree("QDeptNo", "预算执行部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    QContractNo = new QLineEdit(TabSheet1);
    QContractNo->setObjectName(QStringLiteral("QContractNo"));
    ConditionRows()->addRow(QStringLiteral("合同号:"), QContractNo);
    QBatch = AddChooser("QBatch", "项目:", "TAF081");
    qBudgetKindNo = AddChooser("qBudgetKindNo", "预算种类:", "TAC003_All");
    auto* boxes = new QHBoxLayout;
    CheckBoxFJ = AddBox(*boxes, "CheckBoxFJ", "显示月度分解预算");
    CheckBoxFJ->setChecked(true);
    UnAuditBox = AddBox(*boxes, "UnAuditBox", "包含未审核报销");
    ConditionRows()->addRow(QString(), boxes);
    ZXKMVisibe = AddRefreshBox("ZXKMVisibe", m_kind.unclaimedCaption);
}

void TBudgetReportForm::AddBudgetTerms(ReportTerms& terms)
{
    AddDepartmentTerm(terms, *QDeptNo);
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        terms.Add({ReportTerm::Equals, QStringLiteral("ContractNo"), {contract}});
    AddKeysTerm(terms, *QBatch, "ProjNo");
    AddKeysTerm(terms, *qBudgetKindNo, "BudgetKindNo");
    // The two terms keep a budget from being counted beside its own splits. With A split into A1
    // and A2, the ticked box lists A1 and A2, the unticked one A.
    if (CheckBoxFJ->isChecked()) terms.Add({ReportTerm::Equals, QStringLiteral("IsParent"), {QStringLiteral("0")}});
    else terms.Add({ReportTerm::Equals, QStringLiteral("IsSplit"), {QStringLiteral("0")}});
    AddBillStateTerm(terms, QStringLiteral("TCA002"));
}

void TBudgetReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    TPurchaseReportForm::SetQueryParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@UnAuditing")).SetValue(UnAuditBox->isChecked() ? 1 : 0);
}

void TBudgetReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupFieldEvents(dataSet);
    ShowRateAsPercent(dataSet);
}

// Hiding is undone first, as rows hidden by an earlier pass would otherwise stay hidden after the
// box is ticked. The totals come last, once the filter has settled the rows.
void TBudgetReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    // Without the box the rows nothing was claimed on are hidden, without a new query.
    ShowAllNodes(root);
    if (!ZXKMVisibe->isChecked()) FilterRowsByField(*node.ResultSet, QStringLiteral("ExecuteCircs"), Variant(1), root, 1, true);
    CalcNodeTotalsFromProc(*node.ResultSet, root, aggregates);
}

void TBudgetReportForm::AfterQuery(TDataSet& result)
{
    TPurchaseReportForm::AfterQuery(result);
    // The claimed column goes in upper case, so "ClaimSum" would give "BLNO,CLAIMSUM";
    // OpenSourceBill therefore compares names without regard to case.
    if (GridLink) GridLink->SetLinkFields(QStringLiteral("BLNO,") + QString::fromLatin1(m_kind.claimedColumn).toUpper());
}

void TBudgetReportForm::OpenSourceBill(const QString& columnFieldName)
{
    const QString claimedColumn = QString::fromLatin1(m_kind.claimedColumn);
    if (columnFieldName.compare(claimedColumn, Qt::CaseInsensitive) != 0) return TPurchaseReportForm::OpenSourceBill(columnFieldName);
    const TField* claimed = GridConnect.Active() ? GridConnect.FindField(claimedColumn) : nullptr;
    // A closed grid, an absent column and an empty or zero amount all end here, without a query
    // for claims.
    if (!claimed || claimed->IsNull() || claimed->AsCurrency() == Currency()) return;
    TRepReviewForm review(this);
    review.setDataModule(DataModule());
    review.OnOpenBill = OnOpenBill;
    review.LoadClaims(GridConnect.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), UnAuditBox->isChecked(), TracedSubject());
    // Rows are counted, so one claim with two paid entries makes 2 and shows the list. A single
    // row opens its bill without the list appearing.
    const int found = review.DataSetOrigin.RecordCount();
    if (found == 1) review.ReViewGridDblClick();
    else if (found > 1) RunDialog ? RunDialog(review) : review.ShowModal();
}

} // namespace orvia::modules::expenses
