#pragma once
// Who approves a bill at each level of its kind, by the kind's approval
// definitions: the bill's row of the kind's approval view is tested against
// the flows' conditions (the first matching flow by number), their paths'
// conditions (every matching path counts) and each approver's extra
// conditions. A level every matching path marks as needing no approval comes
// back with the employee "-1"; a level no path gives an approver comes back
// empty, so that its step waits without approvers rather than the bill
// skipping approval.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace orvia::procedures {

struct RoutedApprovers {
    std::vector<int> levels;                       // the kind's levels in use, by order
    std::vector<std::pair<QString, QString>> rows; // (level, employee number)
};

// nullopt while the kind's object has no approval flow: then its levels are
// approved as before the definitions, by the holders of their rights.
std::optional<RoutedApprovers> routeBill(db::Connection& connection, const QString& kind, const QString& billNo);

} // namespace orvia::procedures
