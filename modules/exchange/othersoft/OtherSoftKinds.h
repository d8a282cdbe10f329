#pragma once
// What the other stock-and-sales program's views are taken into: per base
// view the own table, its number column, the names resolved and the columns
// written; per bill view the own kind, its tables and columns; and which own
// records resolve a name column.

#include <QString>
#include <QStringList>

namespace orvia::modules::exchange::othersoft {

struct BaseKind {
    QString view, table, numberColumn;
    QStringList names;   // resolved names, the key first
    QStringList written; // own columns written
    QStringList required; // the columns the view must have (also the columns taken)
    QString keyColumn;
};

struct BillKind {
    QString view, kind, source, masterTable, detailTable;
    QStringList masterNames, masterColumns, detailNames, detailColumns;
};

// The caches names are resolved through.
enum class Cache { None, Companies, Departments, Depots, Employees, Units, ServiceCharges, OperationTypes, MeasUnits, Products, ProductCodes };

// The base kind of a view; null for a view that has none (the accounting views).
const BaseKind* FindBaseKind(const QString& view);
// The bill kind of a master view; null when none (vouchers).
const BillKind* FindBillKind(const QString& view);
// The own kind of the purchase a related sale writes with it (TBC001_3, TBC001_4); empty for other kinds.
QString RelatedPurchaseKind(const QString& kind);
// Every base view the synchronisation window knows, with its required columns and key.
const QList<BaseKind>& KnownBaseViews();
const BaseKind* FindKnownBaseView(const QString& view);

// The cache that resolves an outside name column for a kind; Cache::None for a plain column.
// Units for TBC003_4 are tried as companies first (`second` gives the fallback).
Cache CacheOfColumn(const QString& column, const QString& kind, Cache* second = nullptr);
// The outside column an own bill column is taken from (ComNo ← ComNm ...); the column itself otherwise.
QString BillSourceColumn(const QString& ownColumn);

// "、" becomes ",", "'" becomes "’", blanks trimmed: applied alike to what is matched and what is stored.
QString CleanText(const QString& value);

} // namespace orvia::modules::exchange::othersoft
