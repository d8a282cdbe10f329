#pragma once
// What a stock-in reads and writes of the lines of its upstream bill, by the
// upstream kind: the line table, the line's quantity and the column that sums
// what stock-ins took of it. The stock-in's rule and the server's conversion
// of a bill into its stock-in go by the same table.

#include <QString>

namespace orvia::bills {

struct StockInSource {
    QString lineTable;  // empty: a kind whose lines no stock-in writes back
    QString numField;   // the upstream line's quantity
    QString addupField; // what stock-ins took of it
    bool known() const { return !lineTable.isEmpty(); }
};
StockInSource StockInSourceOf(const QString& kind);
// The same for a stock-out: the source line it issues from and the column that sums what was issued.
StockInSource StockOutSourceOf(const QString& kind);
// The kinds whose stock-outs are neither compared with their source nor written back (assembly, split).
bool IsUncountedStockOutKind(const QString& kind);
// Stock-outs of these kinds are confirmed and taken back with the bill they were made with, never by the keeper.
bool IsAffirmExemptStockOutKind(const QString& kind);

// The kinds made in pairs with a stock-out: their stock-ins keep the upstream quantity and are never deleted.
bool IsRelatedStockKind(const QString& kind);

} // namespace orvia::bills
