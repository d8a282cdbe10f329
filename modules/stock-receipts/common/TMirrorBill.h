#pragma once
// The bill a bill between two companies of the group keeps in the other
// company's books (a linked lend-out's borrow-in, a linked sale's receipt):
// written in the source bill's save, found by its own kind and its source's
// kind and number, the two companies swapped, one line per source line under
// the same row mark, and deleted with it. Its stock moves in an operation on
// the mirror inside the source's save, so that a refusal fails the whole save.

#include "framework/data/ado/TADOConnection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::stock_receipts {

struct TMirrorBillShape {
    QString masterTable, lineTable;
    QString kind;                 // the mirror's kind
    QString sourceKind;           // the kind of the bill it mirrors
    QString sourceTable;          // the master table of the bill it mirrors
    QStringList copiedMaster;     // the master columns taken as they stand
    QStringList copiedLine;       // the line columns taken as they stand (RowMark among them)
    QString costColumn;           // the mirror line's cost, taken from the source line's `sourceCostField`
    QString sourceCostField;
    QString depotField;           // the source's field naming the mirror's depot
    QString settlesWith = QStringLiteral("GS");
};

class TMirrorBill {
public:
    TMirrorBill(TADOConnection& connection, const TMirrorBillShape& shape, TDataSet& master, TDataSet& lines);

    // The stored mirror's number, empty when there is none.
    QString Find() const;
    // Writes a new mirror (a new number) or rewrites the one found, its lines matched by row mark.
    void Write(bool isNew);
    void Remove();
    // Books (1) or unbooks (2) the mirror's stock under `handle` of the mirror, then reopens the source's operation.
    void Book(int operType, int handle);
    // Runs `work` (writes to the mirror's rows) in the operation `handle` on the mirror, then
    // reopens the source's: the server lets the mirror's rows be written only on the mirror.
    void Within(int handle, const std::function<void()>& work);
    // The mirror takes the stored source bill's process and action states.
    void SyncState();
    // The mirror's number (after Find or Write); fails naming the source bill when there is none.
    const QString& Number() const;
    // Takes the number of a mirror this save wrote (not yet readable before the save's batch runs).
    void Use(const QString& no) { m_no = no; }
    // The mirror's lines' AddupOutInNum by row mark, as stored.
    double MovedOf(int rowMark) const;

private:
    QString sourceNo() const;
    void writeRows(bool isNew);
    TADOConnection& m_connection;
    const TMirrorBillShape& m_shape;
    TDataSet& m_master;
    TDataSet& m_lines;
    QString m_no;
};

} // namespace orvia::modules::stock_receipts
