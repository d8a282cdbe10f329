#pragma once
// What a service contract (TBC046, kind "TBC046_3") still has to sell: its
// amount less what the sales bills made from it sold, the deliveries' lines
// and the service income lines, leaving out one bill (the one being saved).

#include "platform/core/Currency.h"

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::checks {

Currency GetContractUnsoldSum(TADOConnection& connection, const QString& contractNo, const QString& exceptBillNo);

} // namespace orvia::checks
