#pragma once
// Which process state of a bill lets it be posted to a voucher: the client's
// posting checks and the server's check of a voucher's bills ask the same.

#include <QString>

namespace orvia::domain {

// True when a bill of the kind in that process state may be posted.
bool IsBillStatePostable(const QString& BlKindNo, const QString& BlProcStateNo);

} // namespace orvia::domain
