#pragma once
// Check and audit levels of bill kinds (TAS033): which levels a kind needs, which
// of them an operator may run on a bill in a given state, and the log of each
// operation (TAS034). Also the step marks that follow a logged check or audit.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <cstdint>
#include <map>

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

class TDyOperate : public DyOperationLogCalls<TDyOperate> {
public:
    explicit TDyOperate(db::Connection& connection) : m_connection(connection) {}

    // A kind's mask is read once and kept until a call asks to reload it.
    bool IsStepNeeded(const QString& kind, int bit, bool reload = false);
    int GetAllowedOperations(const QString& kind, const QString& billNo, const QString& state, bool reload = false);

    // One log row with the server's time.
    void WriteExamineLog(const QString& kind, const QString& billNo, const QString& stateAfter,
                         const QString& operatorNo, const QString& handleNo, const QString& note);

private:
    uint16_t LoadStepMask(const QString& kind);
    int GetLastStepMask(const QString& kind, const QString& billNo);

    db::Connection& m_connection;
    std::map<QString, uint16_t> m_masks;
};

// After a logged check or audit: the current step is done and the next waiting
// one (by step number) is reached. Check and audit steps are stamped with the
// operator and the time.
void AfterDynamicOperation(const QString& productCode, const QString& kind, const QString& billNo,
                           db::Connection& connection, const QString& operatorNo);
// After a cancelled check or audit: the current step waits again and the last
// done one (by step number) becomes current.
void AfterDynamicCancel(const QString& productCode, const QString& kind, const QString& billNo,
                        db::Connection& connection, const QString& operatorNo);

} // namespace orvia::approval
