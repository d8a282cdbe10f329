#pragma once
// How the rebuild dialogs run their procedure: in a transaction of its own,
// with the log entry of the work written after it with its result.

#include <QString>
#include <functional>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::inventory_reports {

// Runs `work` in one transaction; the log entry (kind and operation as given)
// notes the outcome. An error rolls back, is logged and raised again.
void RunLoggedRebuild(TADOConnection& connection, const QString& kind, const QString& operation, const std::function<void()>& work);

} // namespace orvia::modules::inventory_reports
