#pragma once
// The tables that link a bill's rows to the source rows it was made from, one
// row per pair with the quantity carried. Most bills share TBC039, which names
// both kinds in its rows; purchase orders made from purchase plans keep TBA017,
// which names no kind (every row is an order line from a plan line) but the
// order line that took the plan line. The client's write-back rewrites them and
// the server's write-back check reads them to see whether a bill names a source.

#include <QString>
#include <vector>

namespace orvia::bills {

struct ShiftLinkTable {
    QString table;
    QString billKindField;      // empty: every row is of billKind
    QString billKind;
    QString billNoField;
    QString billRowMarkField;   // empty: the table keeps no row of the bill
    QString sourceKindField;    // empty: every source is of sourceKind
    QString sourceKind;
    QString sourceNoField;
    QString sourceRowMarkField;
    QString numField;
};

// TBC039: any bill kind from any source kind.
const ShiftLinkTable& commonShiftLinks();
// TBA017: purchase order lines ("TBA001") from purchase plan lines ("TBA013").
const ShiftLinkTable& planOrderLinks();
// TBC018: the lines of a bill that sells or uses lent goods (a delivery, a
// requisition; its kind in SellBlKindNo) from the lines of outside ("TBC009")
// or internal ("TBC009_3") lend-outs; the table names no lend-out kind, each
// bill takes from one kind.
const ShiftLinkTable& lentLineLinks(const QString& lendOutKind);
// Every link table, for the readers that look through all of them.
const std::vector<const ShiftLinkTable*>& shiftLinkTables();

} // namespace orvia::bills
