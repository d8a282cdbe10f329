#pragma once
// The requisition lines a plan or an order was made from (TBA019): one row
// per requisition line, named by the requisition's kind, number and row
// mark, so that a goods requisition and a finished-goods request of the same
// number never stand for each other and a line is taken once (a unique index).
// A requisition names the bill its first remaining link went into, or none.

#include <QList>
#include <QString>

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::purchasing {

// Inside the save: replaces the taker's links by the pending rows (each named
// by BlKindNo, BlNo and TBA010RowMark, with ShiftOutBlRowMark and RelevancyNum),
// none for nullptr, then lets every requisition touched name its first link.
void WriteRequisitionLinks(TADOConnection& connection, const QString& takerKind, const QString& takerNo, TDataSet* pending);

// Inside the save: drops the taker's links whose ShiftOutBlRowMark is none of
// the taker's row marks (lines removed since), then lets every requisition
// touched name its first link.
void KeepRequisitionLinksOf(TADOConnection& connection, const QString& takerKind, const QString& takerNo,
                            const QList<int>& rowMarks);

} // namespace orvia::modules::purchasing
