#pragma once
// The employees' communication registrations (TAX017) as list columns, one a
// communication kind whose number is digits only: DB_MESCOL<number>, titled
// by the kind's name.

#include <QString>

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::modules::organisation {

struct TCommunicationColumns {
    QString Select; // ", M.DB_MESCOL1, ..." for the select list; empty without kinds
    QString Join;   // the derived table M joined on the employee column; empty without kinds
};

// `employeeColumn` is the list's employee number ("VAF074.EmpNo"); the home
// telephone only when asked; only the kinds in use when asked.
TCommunicationColumns CommunicationColumns(TADOConnection& connection, const QString& employeeColumn, bool withHomePhone,
                                           bool inUseOnly = false);
// Titles the columns of an opened list by their kinds' names.
void LabelCommunicationColumns(TADOConnection& connection, TDataSet& list);

} // namespace orvia::modules::organisation
