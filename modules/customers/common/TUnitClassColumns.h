#pragma once
// The class columns of a unit list: one calculated text column for each
// customer dimension ("TEB_KHCOL" + its number) and each supplier dimension
// ("TEB_GYSCOL" + its number), labelled with the dimension's name, showing
// the unit's class under that dimension. The units' class links are read in
// two reads and turned into each unit's values once after they or the
// columns change: the list calculates its rows at every move.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
class TDataSet;
class TDBGrid;
class TField;
} // namespace orvia

namespace orvia::modules::customers {

class TUnitClassColumns {
public:
    explicit TUnitClassColumns(TDataSet& list) : m_list(list) {}

    // Reads every unit's customer and supplier class links again.
    void LoadLinks(TADOConnection& connection);
    // Replaces the class columns by one per dimension the account set has now; the list must be closed.
    void CreateColumns(TADOConnection& connection);
    // Whether the field is one of the class columns.
    static bool IsClassColumn(const QString& field);
    // The row's class columns, from the list's calculation of its fields.
    void Calc(TDataSet& row);
    // The fields of the customer columns shown when `customers`, those of the supplier columns when `suppliers`
    // (tag 0 on a current row with a value, else -1); a shown field without a grid column gets one, not displayed.
    void Show(TDBGrid& grid, bool customers, bool suppliers);

    const QStringList& CustColumns() const { return m_custColumns; }
    const QStringList& SplColumns() const { return m_splColumns; }

private:
    void makeValues();
    TDataSet& m_list;
    QStringList m_custColumns, m_splColumns;
    // (path, name) per class link of a unit, customer and supplier.
    QHash<QString, QList<QPair<QString, QString>>> m_custClasses, m_splClasses;
    QHash<QString, QList<QPair<TField*, QString>>> m_values;
    bool m_stale = true;
};

} // namespace orvia::modules::customers
