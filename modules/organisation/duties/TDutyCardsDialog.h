#pragma once
// "职责浏览": the duties in use as cards (name, holder, department, class,
// scope, standard), the ticked duties of the duty list or all of them,
// narrowed by classes, departments and an employee.

#include "framework/forms/TvqDialog.h"

namespace orvia {
class TDropDownCheckTree;
class TTDA022Form;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::organisation {

class TDutyCardsDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TDutyCardsDialog(TADOConnection& connection, const QString& operatorEmp, QWidget* parent = nullptr);

    // The duties ticked in the list (none: every duty in use); the cards are read again.
    void SetTickedDuties(const QStringList& duties);
    void LoadCards();
    // The cards' condition over VAX040_01 (values as quoted literals).
    QString CardCondition() const;
    // The employees the employee filter offers: in use, holding a duty in use, in the chosen departments.
    QString EmployeeItemFilter() const;
    static QString CardText(const TDataSet& duty);

    TDropDownCheckTree* QDutyCls = nullptr;
    TDropDownCheckTree* QDept = nullptr;
    TvqLookUpComboBox2* QEmp = nullptr;
    TTDA022Form* Cards = nullptr;

private:
    QString pathCondition(const TDropDownCheckTree& tree) const;
    TADOConnection& m_connection;
    QStringList m_ticked;
};

} // namespace orvia::modules::organisation
