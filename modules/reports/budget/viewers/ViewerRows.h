#pragma once
// The operators a viewer list names, as the viewer windows show them: one
// row per login ID of the list (compared inside their quotes, so '1' is not
// '12'), with the operator's code, name, employee number and department
// path; and the departments in use under "全部" for the tree that filters them.

#include "framework/data/ado/TADOConnection.h"
#include "platform/db/ClientDataSet.h"

#include <QStringList>

class QTreeWidget;

namespace orvia::modules::budget {

// The login IDs of a stored viewer list ('5','12' gives 5 and 12).
QStringList ViewersOfList(const QString& list);
// The report's stored viewer list.
QString ReportViewerList(TADOConnection& connection, const QString& reportNo);
// Fills `rows` (LoginID, EmpCode "助记码", EmpNm "查看人", EmpNo "工号", NoPath) with the listed operators.
void FillViewerRows(TADOConnection& connection, const QStringList& loginIds, TClientDataSet& rows);
// The departments in use under the root "-1" "全部"; each node keeps its number (UserRole) and name path (UserRole + 1).
void FillDepartmentTree(TADOConnection& connection, QTreeWidget& tree);

} // namespace orvia::modules::budget
