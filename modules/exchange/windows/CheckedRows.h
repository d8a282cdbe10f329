#pragma once
// The lists outside rows are chosen in: a client dataset with a calculated
// tick column first and then the columns of the rows read, filled with the
// rows except those whose key is among the ones already taken over.

#include "platform/db/ClientDataSet.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::exchange {

// The names of the entries chosen in a code-table combo, each one value (outside views carry names).
QStringList ChosenNames(TvqLookUpComboBox2* combo);

// `checkField` empty: no tick column. `keyField` names the rows to leave out by `skipped`.
void FillCheckedRows(TClientDataSet& target, TDataSet& rows, const QString& checkField, const QString& keyField = {},
                     const QSet<QString>& skipped = {});

} // namespace orvia::modules::exchange
