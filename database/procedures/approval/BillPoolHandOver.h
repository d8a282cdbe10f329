#pragma once
// The receivables-and-payables pool step of a bill-state change on a database
// connection: the account set's pool procedure, then its operation-log entry,
// both on that connection and inside the caller's transaction. The decision
// whether a change enters or leaves the pool is the bill-state rule's.

#include "domain/bills/BillStates.h"
#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::approval {

class BillPoolHandOver {
public:
    BillPoolHandOver(db::Connection& connection, const QString& kind, QString loginInstanceId = {});

    // Whether the change from the old to the new state enters or leaves the pool.
    bool movesPool(const QString& oldState, const QString& newState) const;

    // Enters or leaves the pool as the change from the old to the new state asks.
    void apply(const QString& billNo, const QString& oldState, const QString& newState) const;

    // Whether the bill goes into the pool at all: its collection or payment
    // type's pool mark for cash bills, true for every other kind.
    bool needsPoolMark(const QString& billNo) const;

    // One pool operation for the bill with its log entry.
    void run(const bills::PoolOperation& operation, const QString& billNo) const;

private:

    db::Connection& m_connection;
    QString m_kind;
    QString m_loginInstanceId;
};

} // namespace orvia::approval
