#pragma once
// The import as a bill or base-data form starts it: the kind's selection
// window, the pending base data, then the records one by one under the
// progress window.

#include <QString>
#include <QStringList>

namespace orvia {
class TRule;
}

namespace orvia::modules::exchange {

void ImportOutsideBillsWithWindows(TRule& rule, const QString& kind, QStringList& importedNos, QStringList& errors);

} // namespace orvia::modules::exchange
