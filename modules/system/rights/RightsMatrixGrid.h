#pragma once
// How a grid shows a rights matrix (a row per object or per operator, a
// boolean column "f" + HandleNo per operation): the keys hidden, the mark
// first, the names captioned, each operation captioned with its name, and the
// operations no row offers left out. Both rights forms show it so.

#include <QHash>
#include <QString>
#include <QStringList>

namespace orvia {
class TDBGrid;
class TDataSet;
class TField;
} // namespace orvia

namespace orvia::modules::system {

// Whether the field is an operation column of a rights matrix.
bool IsHandleField(const TField& field);

// The names of the operations, by HandleNo, as the account set has them.
QHash<QString, QString> ReadHandleNames();

class RightsMatrixGrid {
public:
    // `markShown`: the mark column IfEdit is shown first and editable; the
    // operation columns are read-only unless `editable`.
    static void Show(TDBGrid& grid, TDataSet& matrix, const QHash<QString, QString>& handleNames, bool markShown,
                     bool editable);
    // Sets every operation the row offers (cells that are not NULL) held or not.
    static void SetAll(TDataSet& matrix, bool held);
    // The keys of the marked rows, or the current row's when none is marked;
    // only the rows the filter lets through count.
    static QStringList ChosenKeys(TDataSet& matrix, const QString& keyField);
    // The values of `field` in the rows whose key is among `keys`.
    static QStringList ValuesOf(TDataSet& matrix, const QString& keyField, const QStringList& keys, const QString& field);
};

} // namespace orvia::modules::system
