#pragma once
// The operation a transaction performs, told to the data server at its head:
// the server checks the operator's right on it once and lets the
// transaction write the object's tables (and the shared ones) until it ends.
// A save of TRule opens its transaction this way by itself; other writes to
// tables an object owns go inside a TOperationScope.

#include "framework/data/ado/TADOTransaction.h"

#include <QString>
#include <QStringList>

namespace orvia {

struct TOperation {
    int ObjectNo = 0;   // or, for a bill kind, its kind: the server takes the kind's object
    QString BlKindNo;
    int HandleNo = 0;   // 201 append, 203 modify, 204 delete, or the handle of the operation
    QStringList BillNos;
    QString KeyField;   // the bill-number column of the kind's main table ("BlNo" when empty)

    static TOperation OfObject(int objectNo, int handleNo) { return {objectNo, QString(), handleNo, {}, {}}; }
    static TOperation OfBill(const QString& blKindNo, int handleNo, const QStringList& billNos,
                             const QString& keyField = QString())
    {
        return {0, blKindNo, handleNo, billNos, keyField};
    }
};

// Queues the opening entry on a connection inside a transaction (sent at its
// head when the entry is the transaction's first); outside one the server
// only checks the right.
void OpenOperation(TADOConnection& connection, const TOperation& operation);

// A transaction that opens with the operation; commit() sends it.
class TOperationScope {
public:
    TOperationScope(TADOConnection& connection, const TOperation& operation);
    void commit() { m_transaction.commit(); }

private:
    TADOTransaction m_transaction;
};

} // namespace orvia
