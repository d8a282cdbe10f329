#pragma once
// The settlement-party kinds a list reads: "全部", or the companies, the
// employees, the customers and the suppliers ticked. Ticking "全部" clears the
// kinds, ticking a kind clears "全部", and with no kind left "全部" is ticked
// again. Customers and suppliers are outside units of that kind.

#include <QStringList>

class QCheckBox;
class QObject;

namespace orvia::modules::current {

struct TPartyKindBoxes {
    QCheckBox *All = nullptr, *Company = nullptr, *Employee = nullptr, *Customer = nullptr, *Supplier = nullptr;

    // Lists whose parties are never employees hide the employee kind.
    void SetEmployees(bool on);
    bool Employees() const { return m_employees; }
    // The party kinds read ("GS", "YG", "WLDW"); empty: every kind.
    QStringList Kinds() const;
    // Of the outside units, the kinds read (1 customers, 2 suppliers, 3 both); empty: all of them.
    QStringList UnitTypes() const;
    // Keeps "全部" and the kinds apart as the user ticks them.
    void Connect(QObject* context);

private:
    bool m_employees = true;
};

} // namespace orvia::modules::current
