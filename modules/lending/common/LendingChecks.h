#pragma once
// The server's checks a lending bill's save queues in its batch, so that they
// hold inside the save's transaction also for a request no form made.

#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia::modules::lending {

// A bill dated in (or moved into) a closed month is refused.
void QueueClosedMonthCheck(TADOConnection& connection, const QString& kind, const QString& billNo);
// A return a delivery or requisition wrote for lent goods it sold (an indirect return) is not
// changed ("MODIFY"), deleted ("DELETE") or checked and audited ("OPERATE") by hand.
void QueueIndirectReturnCheck(TADOConnection& connection, const QString& kind, const QString& billNo, const QString& mode);

} // namespace orvia::modules::lending
