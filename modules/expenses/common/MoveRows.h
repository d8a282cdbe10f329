#pragma once
// The two-list pickers of the expense settings move rows between a list of
// candidates and a list of chosen ones: the ticked rows (the current one when
// none is ticked), or all of them, each appended to the other list with the
// fields both have and taken out of its own.

#include "platform/db/DataSet.h"
#include "platform/ui/grid/GridSelect.h"

#include <QStringList>

namespace orvia::modules::expenses {

// The keys of the rows moved, in order.
QStringList MoveRows(TDataSet& from, TGridSelect& marks, TDataSet& to, const QString& keyField, bool all);

} // namespace orvia::modules::expenses
