#pragma once
// Whose records an operation's data rights let the operator reach: whether
// he holds the operation at all, and the departments and employees its
// restriction allows (none: unrestricted). The navigation's department and
// employee boxes are filtered by it, and the lists' conditions on staff are
// built from it, so the forms that list by staff share one reading.

#include "framework/data/rights/TSqlCondition.h"

#include <QString>
#include <QStringList>

namespace orvia {
class TvqDM;
}

namespace orvia::modules::customers {

// The employees an "in" list names: explicit numbers and the staff of departments.
struct TEmployeeSet {
    QStringList employees;
    QStringList departments;
    bool isSet = false;
};

// "(<column> IN (the employees in use of the set))".
void appendEmployeesIn(TSqlCondition& c, const QString& column, const TEmployeeSet& e);
// "<unitColumn> IN (the units TAD006 links to an employee of the set)".
void appendLinkedUnitsIn(TSqlCondition& c, const QString& unitColumn, const TEmployeeSet& e);

class TStaffRights {
public:
    // The rights of the operation `handle` on the object of `kind`; the super user holds every one unrestricted.
    TStaffRights(TvqDM* dm, const QString& kind, int handle);
    TStaffRights() = default;

    bool Granted() const { return m_granted; }
    QString Me() const { return m_me; }
    QStringList AllowedDepartments() const { return m_depts; }
    QStringList AllowedEmployees() const { return m_emps; }
    bool DepartmentsRestricted() const { return !m_depts.isEmpty(); }
    bool EmployeesRestricted() const { return !m_emps.isEmpty(); }
    bool Restricted() const { return DepartmentsRestricted() || EmployeesRestricted(); }
    // The department box's filter: "(ID='..')" of each allowed department joined with " or " (empty: any).
    QString DepartmentFilter() const;
    // The employee box's filter for the chosen department: "ID='..'" joined with " or " (empty: any).
    // Without the operation only the operator himself; restricted, the allowed employees and himself.
    QString EmployeeFilter(const QString& dept) const;
    // The employees the operator reaches when none is chosen (unset: everyone); a chosen department
    // narrows an unrestricted reach to its staff.
    TEmployeeSet Reach(const QString& dept) const;

private:
    TvqDM* m_dm = nullptr;
    bool m_granted = true;
    QString m_me;
    QStringList m_depts, m_emps;
};

// A filter text of a code box names the key: "ID='key'".
bool FilterNames(const QString& filter, const QString& key);

} // namespace orvia::modules::customers
