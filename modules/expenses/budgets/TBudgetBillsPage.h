#pragma once
// A tab of the budget form listing the bills charged to the listed budget
// (claims, payments). Its "new" action starts such a bill from the budget,
// in the budget's department, contract and project, and only while the
// budget is executable, in force and open.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <QStringList>

namespace orvia {
class TvqBaseInputForm;
}

namespace orvia::modules::budgets {

struct TBudgetPageTables {
    QString view;        // the listed bills
    QString kindField;   // the column naming the budget's bill kind
    QString orderField;
    QStringList shown;   // the columns the list shows
};

class TBudgetBillsPage : public TVQDetailForm {
    Q_OBJECT
public:
    TBudgetBillsPage(TBudgetPageTables tables, const QString& caption, const QString& newCaption, QWidget* parent);

    const TBudgetPageTables& Tables() const { return m_tables; }
    // The owner's listed budget: executable, its process and close states.
    void SetOwnerState(bool executable, const QString& processState, const QString& actionState);

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void RefreshActions() override;
    // The budget's department, contract and project for a new bill; an empty dataset when the budget is gone.
    std::unique_ptr<TADODataSet> OwnerBudget() const;
    // Starts the new bill in the form: actAppend run and the budget's department, contract, project
    // and number set (its kind too, into the field when given); false when refused.
    bool StartBill(TvqBaseInputForm* form, const QString& budgetKindField);
    bool NewBillAllowed() const;

private:
    TBudgetPageTables m_tables;
    bool m_executable = false;
    QString m_processState, m_actionState;
};

} // namespace orvia::modules::budgets
