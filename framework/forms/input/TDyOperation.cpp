/*
 * Holds the operations as one constant table, finds a row by its action name, and derives the
 * process state that follows a step.
 */
#include "framework/forms/input/TDyOperation.h"

namespace orvia {

namespace {

const TDyOperation Operations[] = {
    {"actDyCheck", "复核", 236, 0, false, DyPreCheck::Check, 1059, 1060},
    {"actDyCancelCheck", "取消复核", 237, 0, true, DyPreCheck::CancelCheck, 1062, 1063},
    {"actDyAudit", "审核", 223, 1, false, DyPreCheck::Audit, 1064, 1065},
    {"actDyCancelAudit", "取消审核", 224, 1, true, DyPreCheck::CancelAudit, 1066, 1067},
    {"actDyAudit2", "审核2", 2324, 2, false, DyPreCheck::Audit, 1118, 1119},
    {"actDyCancelAudit2", "取消审核2", 2325, 2, true, DyPreCheck::CancelAudit, 1120, 1121},
    {"actDyAudit3", "审核3", 2326, 3, false, DyPreCheck::Audit, 1122, 1123},
    {"actDyCancelAudit3", "取消审核3", 2327, 3, true, DyPreCheck::CancelAudit, 1124, 1125},
    {"ActDyPauseBill", "关闭", 0, 0, false, DyPreCheck::Pause, 1068, 1069},
    {"ActDyActiveBill", "取消关闭", 0, 0, false, DyPreCheck::Active, 1070, 1071},
};

} // namespace

// The name must match in case as well. The pointer leads into the static table, so it stays valid
// and the caller does not own it.
const TDyOperation* FindDyOperation(const QString& actionName)
{
    for (const TDyOperation& op : Operations)
        if (actionName == QLatin1String(op.action)) return &op;
    return nullptr;
}

QString DyStateAfter(const TDyOperation& op, const TDyLevels& levels)
{
    // Taking back the check (237) returns the bill to STA; any other cancel leaves it at INS.
    if (op.cancel) return op.handle == 237 ? QStringLiteral("STA") : QStringLiteral("INS");
    // A step with a later level still to come leaves the bill in approval.
    bool later = false;
    // With handle 223, a kind that has audit2 gives INS and one without it gives REA. Handle 2326
    // has no case and so gives REA.
    switch (op.handle) {
    case 236: later = levels.audit; break;
    case 223: later = levels.audit2; break;
    case 2324: later = levels.audit3; break;
    default: break;
    }
    return later ? QStringLiteral("INS") : QStringLiteral("REA");
}

} // namespace orvia
