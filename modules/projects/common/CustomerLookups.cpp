/*
 * Keeps a record's department and person lookups in step with its customer by filtering both on
 * the record's current values. FollowCustomerLookups reads the record, clears dependent values
 * that have lost their customer, then sets each lookup's filter and enabled state. It reads the
 * values afresh at each call, so it has to be called again after the customer or department
 * changes.
 */
#include "modules/projects/common/CustomerLookups.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::projects {

namespace {

QString textOf(const TDataSet& rows, const QString& name)
{
    const TField* f = rows.FindField(name);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// Values from the record, never typed: quoted as literals of the lookup's filter.
QString CustomerDepartmentsFilter(const QString& customer) { return QStringLiteral("CustNo=%1").arg(sql::quotedLiteral(customer)); }

// Customer C1 with department D2 gives CustNo='C1' AND CustDeptNo='D2'; without a department only
// the first term remains.
QString CustomerPersonsFilter(const QString& customer, const QString& department)
{
    const QString of = CustomerDepartmentsFilter(customer);
    return department.isEmpty() ? of : of + QStringLiteral(" AND CustDeptNo=%1").arg(sql::quotedLiteral(department));
}

void FollowCustomerLookups(TDataSet& record, const QString& customerField, TvqDBLookUpComboBox2* departments, TvqDBLookUpComboBox2* persons)
{
    if (!record.Active()) return;
    const QString customer = textOf(record, customerField), department = textOf(record, QStringLiteral("CustDeptNo"));
    const bool entering = record.State() == dsEdit || record.State() == dsInsert;
    // Values are cleared only while the record is being entered, because a record merely browsed
    // must not be changed. Fields already null are skipped to avoid a needless write.
    if (customer.isEmpty() && entering)
        for (const char* name : {"CustDeptNo", "CustManNo"})
            if (TField* f = record.FindField(QLatin1String(name)); f && !f->IsNull()) f->SetValue(Variant::null());
    // Either lookup may be null, for a form that has only one of them.
    if (departments) {
        departments->SetFilter(CustomerDepartmentsFilter(customer));
        departments->SetFiltered(true);
        departments->setEnabled(!customer.isEmpty());
    }
    if (persons) {
        persons->SetFilter(CustomerPersonsFilter(customer, department));
        persons->SetFiltered(true);
        persons->setEnabled(!customer.isEmpty());
    }
}

} // namespace orvia::modules::projects
