#pragma once
// The other company's side of a bill between two companies of the group (a
// linked lend-out's borrow-in, a linked return's return-out), kept in the
// bill's own save: the companies checked by the server in the save's batch,
// the mirror written with the bill, rewritten and re-booked on every change
// under the same number and row marks, its states the bill's, and unbooked and
// removed with it.

#include "modules/stock-receipts/common/TMirrorBill.h"

#include <functional>

namespace orvia::modules::lending {

class TLinkedMirror {
public:
    // The mirror of kind `kind` a lend bill of `sourceKind` keeps in TBC005/TBC006, in the depot named by InDepotNo.
    static stock_receipts::TMirrorBillShape Shape(const QString& kind, const QString& sourceKind);

    TLinkedMirror(TADOConnection& connection, const stock_receipts::TMirrorBillShape& shape, TDataSet& master, TDataSet& lines);

    // Queues the server's refusal of a bill whose two companies are one.
    void QueueCompaniesCheck();
    void Appended(int handle);
    // Before a change is written: what the mirror booked is taken back.
    void Unbook(int handle);
    // After a change is written; `check` sees the stored mirror before it is rewritten.
    void Changed(int handle, const std::function<void(const stock_receipts::TMirrorBill&)>& check = {});
    void Deleted(int handle);
    void SyncState();
    // Each listed bill's mirror takes its bill's stored states (after a check, an audit, a pause ...).
    static void SyncStates(TADOConnection& connection, const stock_receipts::TMirrorBillShape& shape, const QStringList& billNos);

private:
    TADOConnection& m_connection;
    const stock_receipts::TMirrorBillShape& m_shape;
    TDataSet& m_master;
    TDataSet& m_lines;
};

} // namespace orvia::modules::lending
