/*
 * Lists the bills charged to one budget and starts new ones from it. The owning form passes in the
 * budget's state, which is kept here and decides whether the "new" action is enabled. StartBill
 * relies on that same action state, then reads the budget afresh and copies its department,
 * contract, project and number into the bill form.
 */
#include "modules/expenses/budgets/TBudgetBillsPage.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "modules/expenses/common/FieldValues.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::budgets {

TBudgetBillsPage::TBudgetBillsPage(TBudgetPageTables tables, const QString& caption, const QString& newCaption, QWidget* parent)
    : TVQDetailForm(parent), m_tables(std::move(tables))
{
    setCaption(caption);
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM %1").arg(m_tables.view));
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    Action(QStringLiteral("ActNew"))->setText(newCaption);
    // The handler holds its own copy of the shown columns. Visibility is set again at each
    // opening, and field names match regardless of case.
    datasetResult.AfterOpen.add([shown = m_tables.shown](TDataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(shown.contains(ds.Fields(i).FieldName(), Qt::CaseInsensitive));
    });
}

std::unique_ptr<TDetailRule> TBudgetBillsPage::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    // Both datasets read the same view, one as the rows and one as the list; the "RESULT" suffix
    // keeps their registered names apart.
    for (const auto& [kind, name] : {std::pair{DetailRuleKind::Rows, m_tables.view}, {DetailRuleKind::List, m_tables.view + QStringLiteral("RESULT")}}) {
        TDatasetInfo info;
        info.DataSet = kind == DetailRuleKind::Rows ? &datasetDetail : &datasetResult;
        info.Kind = kind;
        info.TableName = m_tables.view;
        if (kind == DetailRuleKind::List) info.SelectSQL = QStringLiteral("SELECT * FROM %1").arg(m_tables.view);
        info.KeyField = QStringLiteral("ID");
        info.NumberField = QStringLiteral("BudgetBlNo");
        info.BillKindField = m_tables.kindField;
        info.OrderField = m_tables.orderField;
        rule->AddDataSet(name, info);
    }
    return rule;
}

void TBudgetBillsPage::SetOwnerState(bool executable, const QString& processState, const QString& actionState)
{
    m_executable = executable;
    // The process state is put in upper case here because NewBillAllowed compares it exactly; the
    // action state is compared there without regard to case.
    m_processState = processState.trimmed().toUpper();
    m_actionState = actionState.trimmed();
    RefreshActions();
}

bool TBudgetBillsPage::NewBillAllowed() const
{
    // All four conditions must hold: a listed budget, executable, process state REA and action
    // state Active. Until SetOwnerState is called, the default flag keeps this false.
    return !BillNo().isEmpty() && m_executable && m_processState == u"REA" && m_actionState.compare(u"Active", Qt::CaseInsensitive) == 0;
}

void TBudgetBillsPage::RefreshActions()
{
    // The base refresh runs first so that the settings below have the last word on these actions.
    TVQDetailForm::RefreshActions();
    Action(QStringLiteral("ActNew"))->setEnabled(NewBillAllowed());
    for (const char* name : {"ActEdit", "ActApportion", "ActSingleAppend", "ActSingleEdit", "ActSingleDel"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

std::unique_ptr<TADODataSet> TBudgetBillsPage::OwnerBudget() const
{
    return bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DeptNo, ContractNo, ProjNo FROM TCA002 WHERE BlNo = :B"),
                           {{QStringLiteral("B"), Variant(BillNo())}});
}

bool TBudgetBillsPage::StartBill(TvqBaseInputForm* form, const QString& budgetKindField)
{
    // The form is tested before anything is opened. The action's enabled state stands in for
    // NewBillAllowed, as of the last refresh.
    if (!form || !Action(QStringLiteral("ActNew"))->isEnabled() || !DataModule()) return false;
    auto budget = OwnerBudget();
    if (budget->IsEmpty()) return false;
    form->show();
    // If the append is refused, nothing is copied; the form has been shown by then and stays open.
    if (!form->Action(QStringLiteral("actAppend"))->Execute()) return false;
    TDataSet& m = form->datasetMaster;
    // The fields can be set only in an editing state, so a master left browsing after the append
    // is put into edit.
    if (m.State() == dsBrowse) m.Edit();
    // The bill is charged to the budget, in its department, contract and project.
    m.FieldByName(QStringLiteral("DeptNo")).SetValue(budget->FieldByName(QStringLiteral("DeptNo")).Value());
    if (!budgetKindField.isEmpty()) m.FieldByName(budgetKindField).SetValue(QStringLiteral("TCA002"));
    m.FieldByName(QStringLiteral("BudgetBlNo")).SetValue(BillNo());
    // A blank contract or project is not copied, so a value the append has set stays in place. The
    // department, by contrast, is copied even when null.
    for (const char* field : {"ContractNo", "ProjNo"})
        if (const QString v = expenses::textOf(*budget, field); !v.isEmpty()) m.FieldByName(QString::fromLatin1(field)).SetValue(v);
    return true;
}

} // namespace orvia::modules::budgets
