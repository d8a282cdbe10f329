#pragma once
// The query of the claim list. A typed claim number alone decides, else a
// typed source number alone; else the chosen date range (making, spending
// or accounting day, one at a time), the amount bounds, the company,
// departments, employees, subjects, settlement parties, outside units and
// makers chosen, a remark of the claim or of one of its receipts, and the
// approval, submission and payment states, the claims shared to another
// employee than their own and those handed to a payment. Typed and chosen
// values go into the statement as values.

#include "framework/data/rights/TSqlCondition.h"

#include <QDate>

#include <array>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TADOConnection;
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
class TvqRootForm;
} // namespace orvia

namespace orvia::modules::expenses {

class TClaimQueryPanel {
public:
    // The day columns the radio buttons choose, in their order.
    enum Day { Made = 0, Spent, Accounted };
    enum State { Any = 0, Yes, No };

    void Build(QFormLayout& rows, TvqRootForm& form);
    // Each range from the first of the server's month to its day; the department tree's rows.
    void Prepare(TADOConnection& connection, const QDate& today);
    // The condition; a range that ends before it starts raises its message.
    TSqlCondition Condition() const;
    // Makes the range of the day column the chosen one (its dates enabled, the others' not).
    void ChooseDay(Day day);

    QLineEdit *Number = nullptr, *Source = nullptr, *SumFrom = nullptr, *SumTo = nullptr, *Memo = nullptr;
    std::array<QRadioButton*, 3> DayChoice{};
    std::array<TDateEdit*, 3> DayFrom{}, DayTo{};
    TvqLookUpComboBox2 *Company = nullptr, *Employee = nullptr, *Subject = nullptr, *Party = nullptr, *OutsideUnit = nullptr,
                       *Maker = nullptr;
    TSigleNaviTreeView* Departments = nullptr;
    QButtonGroup *PartyKind = nullptr, *Approved = nullptr, *Submitted = nullptr, *Paid = nullptr;
    QCheckBox *SharedToOthers = nullptr, *HandedToPayment = nullptr;

private:
    bool m_prepared = false;
};

} // namespace orvia::modules::expenses
