#pragma once
// The lookups of a customer's department and person on a record follow its
// customer: only the customer's departments, only persons of the chosen
// department (or of the customer when none is chosen). Without a customer a
// record being edited loses both and neither lookup can be used.

#include <QString>

namespace orvia {
class TDataSet;
class TvqDBLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

// The filters of the two lookups: the customer's departments; the persons of the department, or of the customer.
QString CustomerDepartmentsFilter(const QString& customer);
QString CustomerPersonsFilter(const QString& customer, const QString& department);

void FollowCustomerLookups(TDataSet& record, const QString& customerField, TvqDBLookUpComboBox2* departments, TvqDBLookUpComboBox2* persons);

} // namespace orvia::modules::projects
