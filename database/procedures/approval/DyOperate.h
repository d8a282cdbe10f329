#pragma once
// Check and audit levels of bill kinds (TAS033): which levels a kind needs, which
// of them an operator may run on a bill in a given state, and the log of each
// operation (TAS034). Also the step marks that follow a logged check or audit.

#include "domain/approval/DyOperationLogCalls.h"
#include "platform/db/drivers/Driver.h"

#include <QString>
#include <cstdint>
#include <map>

namespace orvia::approval {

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
