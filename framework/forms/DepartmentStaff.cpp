/*
 * Narrows a staff lookup to the employees of certain departments while the control has the focus.
 * A filter text is built from the department rows in the database, and an event filter sets it on
 * the lookup when focus arrives and lifts it when focus leaves. The text is rebuilt at each
 * arrival, so a department changed in between takes effect.
 */
#include "framework/forms/DepartmentStaff.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QFocusEvent>
#include <QStringList>

namespace orvia {

QString DepartmentStaffFilter(TADOConnection& connection, const TSqlCondition& departments)
{
    // The condition's text is appended straight after AND, so it must not be empty; its values
    // travel separately as parameters.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT DISTINCT EmpNo FROM TAF183 WHERE StopUseState = 1 AND ") + departments.Text(),
                                departments.Params());
    QStringList staff;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString no = rows->Fields(0).AsString().trimmed(); !no.isEmpty()) staff << sql::quotedLiteral(no);
    // An empty list would give "ID in ()", which is not valid SQL, so a condition on the single ID
    // -1 is returned instead.
    if (staff.isEmpty()) return QStringLiteral("ID = '-1'");
    // Sorting makes the text independent of the row order: the same staff always gives the same
    // filter.
    staff.sort();
    return QStringLiteral("ID in (%1)").arg(staff.join(u','));
}

QString DepartmentStaffFilter(TADOConnection& connection, const QString& department)
{
    // A blank department is answered without a query, by a condition on ID -2.
    if (department.trimmed().isEmpty()) return QStringLiteral("ID = '-2'");
    TSqlCondition one(QStringLiteral("DeptV"));
    one.sql(QStringLiteral("DeptNo = ")).value(Variant(department.trimmed()));
    return DepartmentStaffFilter(connection, one);
}

// A filter text is set and switched on; no value switches filtering off. Widgets of other types
// are left untouched.
void LimitStaffLookup(QWidget& staff, const std::optional<QString>& filter)
{
    if (auto* bound = qobject_cast<TvqDBLookUpComboBox2*>(&staff)) {
        if (filter) bound->SetFilter(*filter);
        // The text is set before the switch. When lifting, a lookup that is not filtered is not
        // touched at all.
        if (filter || bound->Filtered()) bound->SetFiltered(filter.has_value());
    } else if (auto* query = qobject_cast<TvqLookUpComboBox2*>(&staff)) {
        if (filter) query->setFilter(*filter);
        if (filter || query->Filtered()) query->setFiltered(filter.has_value());
    }
}

// Wraps the form and the department getter into the general constructor. The form is held by
// reference and must outlive the control; a getter that returns no value leaves the lookup
// unlimited.
TDepartmentStaffOffer::TDepartmentStaffOffer(QWidget& staff, const TvqRootForm& form, Department department)
    : TDepartmentStaffOffer(
          staff, [&form]() -> TADOConnection* { return form.DataModule() ? &form.DataModule()->DBConn : nullptr; },
          [department = std::move(department)](TADOConnection& connection) -> std::optional<QString> {
              const std::optional<QString> one = department();
              return one ? std::optional(DepartmentStaffFilter(connection, *one)) : std::nullopt;
          })
{
}

// The control is also the parent, so this object is deleted with it.
TDepartmentStaffOffer::TDepartmentStaffOffer(QWidget& staff, Connection connection, Filter filter)
    : QObject(&staff), m_staff(staff), m_connection(std::move(connection)), m_filter(std::move(filter))
{
    staff.installEventFilter(this);
}

bool TDepartmentStaffOffer::eventFilter(QObject* watched, QEvent* event)
{
    // The connection is asked for at each event, so without a data module the focus changes simply
    // do nothing.
    TADOConnection* connection = watched == &m_staff ? m_connection() : nullptr;
    if (connection) {
        if (event->type() == QEvent::FocusIn) {
            LimitStaffLookup(m_staff, m_filter(*connection));
        } else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Its own pop-up list keeps the focus where it is.
            LimitStaffLookup(m_staff, std::nullopt);
        }
    }
    // The event is always passed on, so the control still handles its focus change itself.
    return QObject::eventFilter(watched, event);
}

} // namespace orvia
