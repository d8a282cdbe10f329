#pragma once
// The quick filter above the plan list (hidden in the standard layout): the
// companies, business type and plan days of a new query that also keeps the
// purchase state chosen above the list, listing only plans with a line.

#include "framework/data/rights/TSqlCondition.h"

#include <QObject>

class QComboBox;
class QFrame;
class QPushButton;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::purchasing {

class TPlanQuickFilter : public QObject {
    Q_OBJECT
public:
    // Built into the strip above the form's list; `purchaseState` is the list's "采购状态:" choice.
    TPlanQuickFilter(TvqQueryInputForm& form, QWidget& strip, const QComboBox& purchaseState);

    QFrame* Panel() const { return m_panel; }
    TvqLookUpComboBox2* Company() const { return m_company; }
    TvqLookUpComboBox2* OperationType() const { return m_type; }
    TDateEdit* DateFrom() const { return m_from; }
    TDateEdit* DateTo() const { return m_to; }

    TSqlCondition Condition() const;
    // The list read anew for the condition, under the operator's data rights.
    void Run();

private:
    TvqQueryInputForm& m_form;
    const QComboBox& m_purchaseState;
    QFrame* m_panel = nullptr;
    TvqLookUpComboBox2 *m_company = nullptr, *m_type = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr;
};

} // namespace orvia::modules::purchasing
