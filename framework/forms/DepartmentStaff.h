#pragma once
// The staff a bill window offers are those serving in the departments
// the bill or the query names: a lookup filter over the staff code table
// (its ID is the employee number) built from the in-service assignments
// (TAF183) of those departments.

#include "framework/data/rights/TSqlCondition.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace orvia {

class TADOConnection;
class TvqRootForm;

// "ID in (...)" of the employees serving in the departments `departments`
// selects (a condition on DeptNo, as the department trees give it); "ID = '-1'"
// when nobody serves there, so the list is empty.
QString DepartmentStaffFilter(TADOConnection& connection, const TSqlCondition& departments);
// The same for one department; "ID = '-2'" when none is chosen, which the
// staff lookups answer with a request to choose the department first.
QString DepartmentStaffFilter(TADOConnection& connection, const QString& department);

// Puts the filter on a staff lookup (a data-aware or a query one), or, given
// none, offers everyone again.
void LimitStaffLookup(QWidget& staff, const std::optional<QString>& filter);

// While the staff lookup has the focus it offers the employees of the
// department `department` names (none: everyone); left, everyone again, so
// the name of any employee already chosen shows.
class TDepartmentStaffOffer : public QObject {
    Q_OBJECT
public:
    using Department = std::function<std::optional<QString>()>;
    TDepartmentStaffOffer(QWidget& staff, const TvqRootForm& form, Department department);
    // The staff filter of the caller's (DepartmentStaffFilter of the departments it
    // reads, say; none: everyone), over the connection it gives (none: no narrowing).
    using Connection = std::function<TADOConnection*()>;
    using Filter = std::function<std::optional<QString>(TADOConnection&)>;
    TDepartmentStaffOffer(QWidget& staff, Connection connection, Filter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_staff;
    Connection m_connection;
    Filter m_filter;
};

} // namespace orvia
