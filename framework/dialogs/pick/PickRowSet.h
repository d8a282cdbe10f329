#pragma once
// The rows a picker offers, read once from the code table's dataset into plain
// texts: each row's ID, its in-use flag, its path ("/1/12/") and one upper-cased
// search key per row made from the fields typed text is matched against, so
// that typing walks a vector instead of the dataset.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia {

class TDataSet;

namespace pick {

class PickRowSet {
public:
    // Reads every row of the dataset (from its first row; the position is kept).
    // The in-use flag comes from the first of StopUseState, StartUseState,
    // StartState, Start1State the dataset has; without any, every row is in use.
    // The search key joins the listed fields that exist, in their order.
    void Load(TDataSet& source, const QStringList& searchFields);
    // Rows given as texts, for pickers whose rows do not come from a dataset.
    void Reset(const QStringList& columns, const QStringList& searchFields);
    int AppendRow(const QStringList& values, bool inUse = true);
    // Orders the rows by a field, ascending and stable: a whole-number field by
    // its numbers, any other by its text. A field the rows lack changes nothing.
    void SortBy(const QString& field);
    // Every value of a field (not the ID) replaced by what `map` makes of it;
    // typed text then matches the new values.
    void MapColumn(const QString& field, const std::function<QString(const QString&)>& map);

    int RowCount() const { return int(m_rows.size()); }
    const QStringList& Columns() const { return m_columns; }
    int ColumnIndex(const QString& field) const;
    bool HasColumn(const QString& field) const { return ColumnIndex(field) >= 0; }
    QString Value(int row, int column) const;
    QString Value(int row, const QString& field) const;
    const QString& Id(int row) const { return m_ids[size_t(row)]; }
    bool InUse(int row) const { return m_inUse[size_t(row)] != 0; }
    const QString& SearchKey(int row) const { return m_search[size_t(row)]; }
    // Whether the source held the field as a whole number (Load only).
    bool IsIntegerField(const QString& field) const;
    // The in-use column found by Load, empty when none.
    const QString& StopUseField() const { return m_stopUseField; }
    // The row of an ID (exact match), -1 when none.
    int RowOfId(const QString& id) const { return m_byId.value(id, -1); }

    // Latin letters upper-cased, every other character as it is.
    static QString UpperLatin(const QString& text);

private:
    void finishRow(int row);
    QString searchKey(const QStringList& values) const;

    QStringList m_columns;
    std::vector<int> m_searchColumns;
    std::vector<QStringList> m_rows;
    std::vector<QString> m_ids;
    std::vector<QString> m_search;
    std::vector<char> m_inUse;
    QHash<QString, int> m_byId;
    QSet<int> m_integerColumns;
    QString m_stopUseField;
};

} // namespace pick
} // namespace orvia
