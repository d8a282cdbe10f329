#pragma once
// The rows behind a dataset: typed columns, the original values of changed
// rows and a status per row. One recordset may serve several datasets (a
// dataset and its clones); each has its own cursor, filter and sort.
//
// Bulk load, for drivers and the wire:
//     auto rs = std::make_shared<Recordset>(defs);
//     rs->reserve(n);
//     uint32_t r = rs->addRow();          // all null, status unmodified
//     rs->set(r, 0, Variant(42));         // or the typed setters below
// or, faster, each value written once in column order:
//     uint32_t r = rs->beginRow();        // no values yet
//     rs->appendInt(0, 42); rs->appendNull(1); ...   // every column once, left to right
// Rows added that way are the recordset's loaded state; edits made through a
// dataset become pending changes (PendingChanges()) until AcceptChanges()
// (the batch was applied) or CancelBatch().

#include "platform/core/Variant.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/TextArena.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvia {

enum class RowStatus : uint8_t { Unmodified = 0, New = 1, Modified = 2, Deleted = 3 };
QString rowStatusName(RowStatus s);

// A value converted to the storage of one column (for fast comparisons).
class RepeatedTexts;

struct Cell {
    bool null = true;
    int64_t i = 0;
    double d = 0;
    QString s;
    QByteArray b;
};

// Who a column is and how often it was written: a copy is another column.
struct ColumnStamp {
    ColumnStamp() = default;
    ColumnStamp(const ColumnStamp& other) : writes(other.writes) {}
    ColumnStamp& operator=(const ColumnStamp& other)
    {
        id = next();
        writes = other.writes;
        return *this;
    }
    static uint64_t next();
    uint64_t id = next();
    uint64_t writes = 0;
};

class Column {
public:
    explicit Column(const TFieldDef& def);
    TFieldType type() const { return m_type; }
    StorageKind kind() const { return m_kind; }
    size_t size() const { return m_nulls.size(); }
    // Changes with every write: what was worked out from the values holds while it stays.
    uint64_t id() const { return m_stamp.id; }
    uint64_t writes() const { return m_stamp.writes; }

    bool isNull(uint32_t row) const { return m_nulls[row]; }
    Variant get(uint32_t row) const;
    // Converts the value to the column's type; throws EConvertError when it does not convert.
    void set(uint32_t row, const Variant& v);
    Cell toCell(const Variant& v) const;
    // The value as this column keeps it (a text "12" in an integer column gives 12).
    Variant normalize(const Variant& v) const;
    Variant fromCell(const Cell& c) const;
    Cell cell(uint32_t row) const;
    void setCell(uint32_t row, const Cell& c);

    // Typed access (no conversion checks beyond the storage kind).
    int64_t intAt(uint32_t row) const { return m_ints[row]; }
    double realAt(uint32_t row) const { return m_reals[row]; }
    // A text as a string sharing the column's block, or seen where it lies.
    QString textAt(uint32_t row) const { return m_arena.text(m_texts[row]); }
    QStringView textView(uint32_t row) const { return m_arena.view(m_texts[row]); }
    const QByteArray& binaryAt(uint32_t row) const { return m_bins[row]; }
    void setNull(uint32_t row);
    void setInt(uint32_t row, int64_t v);
    void setReal(uint32_t row, double v);
    void setText(uint32_t row, QString v);
    void setBinary(uint32_t row, QByteArray v);

    // Ordering: nulls first; text optionally ignoring case.
    int compare(uint32_t a, uint32_t b, bool caseInsensitive) const;
    int compareCell(uint32_t row, const Cell& c, bool caseInsensitive) const;

    // The value of a new last row (see Recordset::beginRow).
    void appendNull();
    void appendInt(int64_t v) { ++m_stamp.writes; m_nulls.push_back(false); m_ints.push_back(v); }
    void appendReal(double v) { ++m_stamp.writes; m_nulls.push_back(false); m_reals.push_back(v); }
    void appendText(QString v) { ++m_stamp.writes; m_nulls.push_back(false); m_texts.push_back(m_arena.place(std::move(v))); }
    // QString::fromUtf8(utf8); `repeats`, kept for this column, finds a text met a moment ago.
    void appendUtf8(QByteArrayView utf8, RepeatedTexts* repeats);
    void appendBinary(QByteArray v) { ++m_stamp.writes; m_nulls.push_back(false); m_bins.push_back(std::move(v)); }
    void reserve(size_t n);
    // Keeps only the first `rows` values.
    void truncate(size_t rows);

private:
    TFieldType m_type;
    StorageKind m_kind;
    ColumnStamp m_stamp;
    std::vector<bool> m_nulls;
    std::vector<int64_t> m_ints;
    std::vector<double> m_reals;
    std::vector<TextArena::Place> m_texts;
    TextArena m_arena;
    std::vector<QByteArray> m_bins;
};

// One key of a sort: a column, its direction and how text compares.
struct SortKey {
    int column = -1;
    bool descending = false;
    bool caseInsensitive = true;
};

// One changed row as the layer that writes the database sees it.
struct PendingChange {
    uint32_t row = 0;
    RowStatus status = RowStatus::Unmodified;
    std::vector<Variant> originalValues; // empty for a new row
    std::vector<Variant> currentValues;  // empty for a deleted row
};

// Told about changes another dataset made to a shared recordset.
class RecordsetObserver {
public:
    virtual ~RecordsetObserver() = default;
    virtual void recordsetRowInserted(size_t orderPos, uint32_t row) = 0;
    virtual void recordsetRowRemoved(size_t orderPos, uint32_t row) = 0;
    virtual void recordsetRowChanged(uint32_t row) = 0;
    virtual void recordsetReset() = 0;
};

class Recordset {
public:
    explicit Recordset(TFieldDefs defs);
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const TFieldDefs& FieldDefs() const { return m_defs; }
    int columnCount() const { return int(m_columns.size()); }
    // Column of that name (ignoring case), or -1.
    int columnIndex(const QString& name) const { return m_defs.IndexOf(name); }
    const Column& column(int c) const { return m_columns[size_t(c)]; }

    // --- bulk load -------------------------------------------------------
    void reserve(size_t rows);
    uint32_t addRow();
    void set(uint32_t row, int col, const Variant& v) { m_columns[size_t(col)].set(row, v); }
    void setNull(uint32_t row, int col) { m_columns[size_t(col)].setNull(row); }
    void setInt(uint32_t row, int col, int64_t v) { m_columns[size_t(col)].setInt(row, v); }
    void setReal(uint32_t row, int col, double v) { m_columns[size_t(col)].setReal(row, v); }
    void setCurrency(uint32_t row, int col, Currency v) { m_columns[size_t(col)].setInt(row, v.scaled()); }
    void setDateTime(uint32_t row, int col, DateTime v) { m_columns[size_t(col)].setReal(row, v.serial()); }
    void setText(uint32_t row, int col, QString v) { m_columns[size_t(col)].setText(row, std::move(v)); }
    void setBinary(uint32_t row, int col, QByteArray v) { m_columns[size_t(col)].setBinary(row, std::move(v)); }
    void setCell(uint32_t row, int col, const Cell& c) { m_columns[size_t(col)].setCell(row, c); }
    uint32_t appendRow(const std::vector<Variant>& values);
    // A row whose values follow, one per column in column order, through the
    // append calls below; the row is whole once the last column has its value.
    // A load that throws half-way through a row calls abandonRow() to take it back.
    uint32_t beginRow();
    void abandonRow();
    void appendNull(int col) { m_columns[size_t(col)].appendNull(); }
    void appendInt(int col, int64_t v) { m_columns[size_t(col)].appendInt(v); }
    void appendReal(int col, double v) { m_columns[size_t(col)].appendReal(v); }
    void appendCurrency(int col, Currency v) { m_columns[size_t(col)].appendInt(v.scaled()); }
    void appendDateTime(int col, DateTime v) { m_columns[size_t(col)].appendReal(v.serial()); }
    void appendText(int col, QString v) { m_columns[size_t(col)].appendText(std::move(v)); }
    void appendUtf8(int col, QByteArrayView utf8, RepeatedTexts* repeats = nullptr)
    {
        m_columns[size_t(col)].appendUtf8(utf8, repeats);
    }
    void appendBinary(int col, QByteArray v) { m_columns[size_t(col)].appendBinary(std::move(v)); }

    // --- rows --------------------------------------------------------------
    // The rows that are not deleted, in their order. Until rows are deleted or
    // inserted before others the order is that of the rows themselves and is
    // kept as no list at all: orderAt() and positionInOrder() read it without
    // making one; order() makes the list then.
    const std::vector<uint32_t>& order() const;
    uint32_t orderAt(size_t pos) const { return m_inRowOrder ? uint32_t(pos) : m_order[pos]; }
    // The row's place in the order; rowCount() when it has none.
    size_t positionInOrder(uint32_t row) const;
    // Changes whenever the order changes (rows added, inserted, removed, restored).
    uint64_t orderVersion() const { return m_orderVersion; }
    size_t rowCount() const { return m_inRowOrder ? m_status.size() : m_order.size(); }
    size_t physicalRowCount() const { return m_status.size(); }
    bool isLive(uint32_t row) const;
    RowStatus status(uint32_t row) const;
    Variant value(uint32_t row, int col) const { return m_columns[size_t(col)].get(row); }
    // The value the row had when loaded; null for a new row.
    Variant originalValue(uint32_t row, int col) const;
    std::vector<Variant> rowValues(uint32_t row) const;

    // --- changes (made through a dataset; `origin` is not told) ------------
    // Inserts a new row at position `orderPos` of the order.
    uint32_t insertRow(size_t orderPos, const std::vector<Variant>& values, RecordsetObserver* origin);
    // Writes the given columns; returns false when no value changed.
    bool updateRow(uint32_t row, const std::vector<Variant>& values, const std::vector<bool>& touched,
                   RecordsetObserver* origin);
    void deleteRow(uint32_t row, RecordsetObserver* origin);
    // Writes a value the database already holds (another statement put it
    // there): the current value and the original both take it, so the row
    // gains no pending change and a later patch does not send it again.
    void settleValue(uint32_t row, int col, const Variant& v, RecordsetObserver* origin);

    // --- batch ---------------------------------------------------------------
    bool hasPendingChanges() const;
    // The live rows in order with the deleted rows back among them (each before
    // the first later-loaded live row): where CancelBatch puts them back.
    std::vector<uint32_t> orderWithDeleted() const;
    std::vector<PendingChange> PendingChanges() const;
    // The rows with pending changes, in the order they were added, and for each
    // the values it had when loaded where a change wrote over them (nullptr: its
    // loaded values are the ones it holds, or it is new): a writer takes the
    // values it binds from here without copying whole rows.
    std::vector<uint32_t> pendingRows() const;
    const std::vector<Variant>* overwrittenValues(uint32_t row) const;
    // The pending changes were applied: every row becomes unmodified.
    void AcceptChanges();
    // Undoes every pending change: new rows go, changed rows get their
    // original values back, deleted rows return.
    void CancelBatch();
    // A deep copy with the same rows, originals and statuses.
    std::shared_ptr<Recordset> copy() const;
    // Removes every row (a new empty recordset with the same columns).
    void clear();

    // --- restoring a saved state (file loaders) ------------------------------
    // Gives a loaded row a saved status (and the originals of a modified or
    // deleted row); call dropDeletedFromOrder() once after the last row.
    void restoreStatus(uint32_t row, RowStatus s, std::vector<Variant> originals);
    void dropDeletedFromOrder();

    void addObserver(RecordsetObserver* o);
    void removeObserver(RecordsetObserver* o);
    void notifyReset(RecordsetObserver* origin);

private:
    enum : uint8_t { Removed = 255 }; // a new row that was deleted again: no trace left
    // The order as a list, made from the rows when it was kept as none.
    std::vector<uint32_t>& orderList() const;
    // Back to keeping no list when the order is that of every row.
    void settleOrder();
    std::vector<uint32_t> mergeRows(const std::vector<uint32_t>& live, const std::vector<uint32_t>& deleted) const;

    TFieldDefs m_defs;
    std::vector<Column> m_columns;
    std::vector<uint8_t> m_status;
    // Every row, live, in the order of the rows: m_order is empty then.
    mutable bool m_inRowOrder = true;
    mutable std::vector<uint32_t> m_order;
    uint64_t m_orderVersion = 0;
    std::unordered_map<uint32_t, std::vector<Variant>> m_originals; // rows changed since loading
    std::vector<RecordsetObserver*> m_observers;
};

// Sorts rows (of the recordset, in any order) by the keys, keeping the order
// of rows that compare equal: nulls first, text ignoring case where the key
// says so, a descending key the other way.
void sortRows(const Recordset& rs, const std::vector<SortKey>& keys, std::vector<uint32_t>& rows);

} // namespace orvia
