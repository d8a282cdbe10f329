#pragma once
// Which process state of a bill lets it be posted to a voucher: the client's
// posting checks and the server's check of a voucher's bills ask the same.

#include <QString>
#include <QStringList>

namespace orvia::domain {

// The process states in which a bill of the kind may be posted; none for a kind that is not posted.
QStringList PostableStates(const QString& BlKindNo);
// True when a bill of the kind in that process state may be posted.
bool IsBillStatePostable(const QString& BlKindNo, const QString& BlProcStateNo);

} // namespace orvia::domain
