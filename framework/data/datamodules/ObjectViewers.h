#pragma once
// Who may see the bills or reports of a kind (TAQ017): one row per object
// type, kind and key with a comma list of employee numbers, "-1" standing for
// everybody. The report framework keys report kinds with object type 7, an
// empty kind and the report kind's number.

#include <QString>

namespace orvia {

class TADOConnection;
class TADODataSet;

inline constexpr int ReportKindViewers = 7;

// The list of the row (kind and key; an empty kind matches an empty one),
// empty when there is none.
QString GetViewMen(TADOConnection* connection, int objectType, const QString& kind, const QString& key);
// False without a row; true when the employee is one of the list or the list
// is "-1".
bool IsViewMan(TADOConnection* connection, int objectType, const QString& kind, const QString& empNo,
               const QString& key);
// Whether the employee may read the custom report kind (its viewers' row).
inline bool CanReadReportKind(TADOConnection* connection, const QString& handlerNo, const QString& reportKindNo)
{
    return IsViewMan(connection, ReportKindViewers, QString(), handlerNo, reportKindNo);
}
// Writes the list into the row, appending the row when there is none.
void SaveViewMen(TADOConnection* connection, int objectType, const QString& kind, const QString& key,
                 const QString& list);
// The employees a viewer list is chosen from: those with a login other than
// the super user's, with the path of their department in use, by code and
// name (ID, Code, Name, StopUseState, NoPath).
void OpenViewManCandidates(TADOConnection* connection, TADODataSet& dataSet);

} // namespace orvia
