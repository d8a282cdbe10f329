/*
 * Keeps a picker's rows as texts in parallel vectors for values, IDs, search keys and in-use
 * flags, where one row number addresses all four. Rows arrive through Load or through Reset and
 * AppendRow, and finishRow completes each of them with its ID and search key. Whatever changes the
 * rows later must keep the derived parts in step: MapColumn rebuilds the search keys, and SortBy
 * reorders all four vectors and rebuilds the ID index. Row numbers kept from before a sort no
 * longer fit afterwards.
 */
#include "framework/dialogs/pick/PickRowSet.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <numeric>

namespace orvia::pick {

namespace {
// Between the fields of a search key: typed text, trimmed, never holds it, so
// a match never spans two fields.
constexpr QChar Separator = QChar(0x1f);
} // namespace

// Changes a to z alone and keeps the length, unlike QString::toUpper, which turns "ß" into "SS".
// Search keys and typed text must both pass through here, or a plain substring test would miss
// matches.
QString PickRowSet::UpperLatin(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return out;
}

void PickRowSet::Reset(const QStringList& columns, const QStringList& searchFields)
{
    // The columns must be set before the search fields are looked up, as ColumnIndex reads them.
    m_columns = columns;
    m_rows.clear();
    m_ids.clear();
    m_search.clear();
    m_inUse.clear();
    m_byId.clear();
    m_stopUseField.clear();
    m_integerColumns.clear();
    m_searchColumns.clear();
    // Search fields that the rows lack are dropped, so searchKey needs no check of its own.
    for (const QString& f : searchFields)
        if (const int c = ColumnIndex(f); c >= 0) m_searchColumns.push_back(c);
}

int PickRowSet::AppendRow(const QStringList& values, bool inUse)
{
    m_rows.push_back(values);
    m_inUse.push_back(inUse ? 1 : 0);
    const int row = int(m_rows.size()) - 1;
    finishRow(row);
    return row;
}

// Expects the values and the in-use flag to be appended already, and adds the ID and search key
// that bring the four vectors to the same length.
void PickRowSet::finishRow(int row)
{
    QStringList& values = m_rows[size_t(row)];
    while (values.size() < m_columns.size()) values.append(QString());
    // Without an ID column, each row gets an empty ID.
    const int idColumn = ColumnIndex(QStringLiteral("ID"));
    QString id = idColumn >= 0 ? values[idColumn].trimmed() : QString();
    // The key is built after the padding above, since searchKey indexes the values without a range
    // check.
    m_search.push_back(searchKey(values));
    // For a repeated ID the first row is the one RowOfId finds.
    if (!m_byId.contains(id)) m_byId.insert(id, row);
    m_ids.push_back(std::move(id));
}

QString PickRowSet::searchKey(const QStringList& values) const
{
    QString key;
    for (size_t i = 0; i < m_searchColumns.size(); ++i) {
        // With the fields "AB" and "CD", typing "BC" finds nothing, because the separator stands
        // between them.
        if (i) key += Separator;
        key += UpperLatin(values[m_searchColumns[i]]);
    }
    return key;
}

void PickRowSet::MapColumn(const QString& field, const std::function<QString(const QString&)>& map)
{
    const int column = ColumnIndex(field);
    // The ID column is refused because the stored IDs and their index are taken from it and are
    // not rebuilt here.
    if (column < 0 || column == ColumnIndex(QStringLiteral("ID"))) return;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        m_rows[r][column] = map(m_rows[r][column]);
        m_search[r] = searchKey(m_rows[r]);
    }
}

void PickRowSet::Load(TDataSet& source, const QStringList& searchFields)
{
    QStringList columns;
    for (int i = 0; i < source.FieldCount(); ++i) columns.append(source.Fields(i).FieldName());
    Reset(columns, searchFields);
    // Remembered so that SortBy can compare these columns as numbers; rows given through Reset and
    // AppendRow have no such marks and sort as text.
    for (int i = 0; i < source.FieldCount(); ++i)
        switch (source.Fields(i).DataType()) {
        case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
            m_integerColumns.insert(i);
            break;
        default:
            break;
        }
    // The order of the names is their priority: the first one the dataset has is used, even if
    // others exist too.
    for (const char* name : {"StopUseState", "StartUseState", "StartState", "Start1State"})
        if (TField* f = source.FindField(QString::fromLatin1(name))) {
            m_stopUseField = f->FieldName();
            break;
        }
    // A closed dataset still leaves its columns known, with no rows.
    if (!source.Active()) return;
    // The field object reads the current record, so one pointer serves the whole loop below.
    const TField* inUse = m_stopUseField.isEmpty() ? nullptr : &source.FieldByName(m_stopUseField);
    const int n = source.FieldCount();
    const TBookmark keep = source.GetBookmark();
    // Keeps attached controls from following the cursor through every record; the old position is
    // restored before they are enabled again.
    source.DisableControls();
    m_rows.reserve(size_t(source.RecordCount()));
    for (source.First(); !source.Eof(); source.Next()) {
        QStringList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i) values.append(source.Fields(i).AsString());
        m_rows.push_back(std::move(values));
        // Whatever the field's name, true means in use; a null flag counts as in use as well, so
        // only an explicit false marks a row as stopped.
        m_inUse.push_back(!inUse || inUse->IsNull() || inUse->AsBoolean() ? 1 : 0);
        finishRow(int(m_rows.size()) - 1);
    }
    if (source.BookmarkValid(keep)) source.GotoBookmark(keep);
    source.EnableControls();
}

void PickRowSet::SortBy(const QString& field)
{
    const int column = ColumnIndex(field);
    if (column < 0 || m_rows.size() < 2) return;
    const bool numeric = m_integerColumns.contains(column);
    // Row numbers are sorted instead of the rows, so that the same order can then be applied to
    // all four vectors.
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString& x = m_rows[size_t(a)][column];
        const QString& y = m_rows[size_t(b)][column];
        // As numbers 9 comes before 10, as text "10" comes before "9". A text that is no number,
        // such as an empty one, counts as 0.
        return numeric ? x.toLongLong() < y.toLongLong() : x < y;
    });
    std::vector<QStringList> rows;
    std::vector<QString> ids, search;
    std::vector<char> inUse;
    rows.reserve(order.size());
    ids.reserve(order.size());
    search.reserve(order.size());
    inUse.reserve(order.size());
    m_byId.clear();
    for (const int r : order) {
        // This must read the ID before it is moved out below. The size of the new vector is the
        // row's new number, and for a repeated ID the first row in the new order wins.
        if (!m_byId.contains(m_ids[size_t(r)])) m_byId.insert(m_ids[size_t(r)], int(rows.size()));
        rows.push_back(std::move(m_rows[size_t(r)]));
        ids.push_back(std::move(m_ids[size_t(r)]));
        search.push_back(std::move(m_search[size_t(r)]));
        inUse.push_back(m_inUse[size_t(r)]);
    }
    m_rows = std::move(rows);
    m_ids = std::move(ids);
    m_search = std::move(search);
    m_inUse = std::move(inUse);
}

int PickRowSet::ColumnIndex(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString PickRowSet::Value(int row, int column) const
{
    // Numbers out of range give an empty text, so a column of -1 from ColumnIndex can be passed on
    // unchecked; Id, InUse and SearchKey have no such guard.
    if (row < 0 || row >= RowCount() || column < 0) return {};
    const QStringList& values = m_rows[size_t(row)];
    return column < values.size() ? values[column] : QString();
}

bool PickRowSet::IsIntegerField(const QString& field) const
{
    // An unknown field gives -1, which is never in the set, so the answer is false.
    return m_integerColumns.contains(ColumnIndex(field));
}

QString PickRowSet::Value(int row, const QString& field) const
{
    return Value(row, ColumnIndex(field));
}

} // namespace orvia::pick
