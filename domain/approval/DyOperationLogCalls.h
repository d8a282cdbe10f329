#pragma once
// The check and audit operations of bills as the engine and its callers name
// them: the step bits of a kind, the mask of the operations allowed now, their
// handles, and the log calls of one operation each.

#include <QString>

namespace orvia::approval {

// Bits of a kind's step mask.
enum DyStepBit : int { DyCheck = 0, DyAudit = 2, DyAudit2 = 4, DyAudit3 = 6, DyClose = 8 };

// Bits of the operations an operator may run now.
enum DyOperationMask : int {
    DyOpCheck = 1,
    DyOpCancelCheck = 2,
    DyOpAudit = 4,
    DyOpCancelAudit = 8,
    DyOpAudit2 = 16,
    DyOpCancelAudit2 = 32,
    DyOpAudit3 = 64,
    DyOpCancelAudit3 = 128,
};

// The handles of the check and audit operations and of their cancels.
namespace dyhandle {
inline const QString Check = QStringLiteral("236");
inline const QString CancelCheck = QStringLiteral("237");
inline const QString Audit = QStringLiteral("223");
inline const QString CancelAudit = QStringLiteral("224");
inline const QString Audit2 = QStringLiteral("2324");
inline const QString CancelAudit2 = QStringLiteral("2325");
inline const QString Audit3 = QStringLiteral("2326");
inline const QString CancelAudit3 = QStringLiteral("2327");
// True for one of the eight above.
bool isCheckOrAudit(const QString& handle);
} // namespace dyhandle

// The log calls of one operation each, for any log with a WriteExamineLog
// (kind, bill, state after, operator, handle, note).
template <typename Log>
class DyOperationLogCalls {
public:
#define ORVIA_DY_LOG(Name, handle)                                                                               \
    void Name(const QString& kind, const QString& billNo, const QString& stateAfter, const QString& operatorNo, \
              const QString& note)                                                                              \
    {                                                                                                           \
        static_cast<Log*>(this)->WriteExamineLog(kind, billNo, stateAfter, operatorNo, dyhandle::handle, note); \
    }
    ORVIA_DY_LOG(LogCheck, Check)
    ORVIA_DY_LOG(LogCancelCheck, CancelCheck)
    ORVIA_DY_LOG(LogAudit, Audit)
    ORVIA_DY_LOG(LogCancelAudit, CancelAudit)
    ORVIA_DY_LOG(LogAudit2, Audit2)
    ORVIA_DY_LOG(LogCancelAudit2, CancelAudit2)
    ORVIA_DY_LOG(LogAudit3, Audit3)
    ORVIA_DY_LOG(LogCancelAudit3, CancelAudit3)
#undef ORVIA_DY_LOG
};

} // namespace orvia::approval
