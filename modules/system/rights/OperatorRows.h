#pragma once
// The rows of operators as the rights forms list them: ID (LoginID), Name
// (the employee's name) and deptnm (his department), in the order of the
// LoginIDs given; a LoginID no operator has gives no row.

#include <QStringList>

namespace orvia {
class TClientDataSet;
class TvqDM;
} // namespace orvia

namespace orvia::modules::system {

// Makes `rows` an in-memory list of the three columns (emptied first).
void CreateOperatorRows(TClientDataSet& rows);
void FillOperatorRows(TvqDM* dm, const QStringList& loginIds, TClientDataSet& rows);

} // namespace orvia::modules::system
