/*
 * Stores rows column by column and keeps what is needed to write edits back or undo them. One row
 * number indexes the statuses and every column; deleting a row changes its status and the order
 * but leaves its values in place. Values pass through Column::toCell() into typed storage, except
 * for the typed setters and appends, which write directly. The first edit of a loaded row saves
 * its values, which AcceptChanges() forgets and CancelBatch() puts back. Observers hear of an edit
 * once it is complete. sortRows() rearranges only the caller's list of row numbers.
 */
#include "platform/db/Recordset.h"

#include "platform/core/Exceptions.h"
#include "platform/db/RepeatedTexts.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace orvia {

QString rowStatusName(RowStatus s)
{
    switch (s) {
    case RowStatus::Unmodified: return QStringLiteral("unmodified");
    case RowStatus::New: return QStringLiteral("new");
    case RowStatus::Modified: return QStringLiteral("modified");
    case RowStatus::Deleted: return QStringLiteral("deleted");
    }
    // Reached only by a number outside the four states, such as the mark 255 cast to RowStatus; it
    // gives a null string.
    return QString();
}

// --- Column ----------------------------------------------------------------

uint64_t ColumnStamp::next()
{
    // Counting starts at 1, and the atomic step gives different numbers to two threads creating
    // columns at once.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

Column::Column(const TFieldDef& def) : m_type(def.DataType), m_kind(storageKind(def.DataType)) {}

void Column::reserve(size_t n)
{
    m_nulls.reserve(n);
    switch (m_kind) {
    case StorageKind::Int: case StorageKind::Scaled: m_ints.reserve(n); break;
    case StorageKind::Real: m_reals.reserve(n); break;
    case StorageKind::Text: m_texts.reserve(n); break;
    case StorageKind::Binary: m_bins.reserve(n); break;
    }
}

void Column::truncate(size_t rows)
{
    if (rows >= m_nulls.size()) return;
    ++m_stamp.writes;
    m_nulls.resize(rows);
    switch (m_kind) {
    // An append adds the null flag before the value, so one that throws in between leaves the
    // value vector one short; the min keeps resize from growing it.
    case StorageKind::Int: case StorageKind::Scaled: m_ints.resize(std::min(m_ints.size(), rows)); break;
    case StorageKind::Real: m_reals.resize(std::min(m_reals.size(), rows)); break;
    case StorageKind::Text: m_texts.resize(std::min(m_texts.size(), rows)); break;
    case StorageKind::Binary: m_bins.resize(std::min(m_bins.size(), rows)); break;
    }
}

void Column::appendNull()
{
    ++m_stamp.writes;
    m_nulls.push_back(true);
    switch (m_kind) {
    // A placeholder goes in beside the flag, so that the value vector stays as long as m_nulls and
    // a row number indexes both.
    case StorageKind::Int: case StorageKind::Scaled: m_ints.push_back(0); break;
    case StorageKind::Real: m_reals.push_back(0); break;
    case StorageKind::Text: m_texts.emplace_back(); break;
    case StorageKind::Binary: m_bins.emplace_back(); break;
    }
}

void Column::appendUtf8(QByteArrayView utf8, RepeatedTexts* repeats)
{
    ++m_stamp.writes;
    m_nulls.push_back(false);
    m_texts.push_back(repeats ? repeats->place(m_arena, utf8) : m_arena.placeUtf8(utf8));
}

Variant Column::get(uint32_t row) const
{
    if (m_nulls[row])
        return Variant::null();
    switch (m_kind) {
    case StorageKind::Int: {
        int64_t v = m_ints[row];
        switch (m_type) {
        case ftBoolean: return Variant(v != 0);
        case ftSmallint: return Variant(int16_t(v));
        case ftLargeint: return Variant(v);
        default: return Variant(int(v));
        }
    }
    case StorageKind::Scaled: return Variant(Currency::fromScaled(m_ints[row]));
    case StorageKind::Real:
        if (m_type == ftFloat)
            return Variant(m_reals[row]);
        return Variant(DateTime(m_reals[row]));
    case StorageKind::Text: return Variant(textAt(row));
    case StorageKind::Binary: return Variant(m_bins[row]);
    }
    return Variant::null();
}

namespace {
[[noreturn]] void outOfRange(const Variant& v, const char* what)
{
    throw EConvertError(QStringLiteral("“%1”超出%2的范围").arg(v.toString(), QLatin1String(what)));
}
} // namespace

// Converts by storage kind without touching the column, which lets callers convert first and write
// afterwards. An empty value leaves early as the null cell; one out of range raises EConvertError,
// as 32768 does for a smallint.
Cell Column::toCell(const Variant& v) const
{
    Cell c;
    if (v.isEmpty())
        return c;
    c.null = false;
    switch (m_kind) {
    case StorageKind::Int:
        switch (m_type) {
        case ftBoolean: c.i = v.toBool() ? 1 : 0; break;
        case ftSmallint:
            c.i = v.toInt64();
            if (c.i < -32768 || c.i > 32767) outOfRange(v, "短整数");
            break;
        case ftWord:
            c.i = v.toInt64();
            if (c.i < 0 || c.i > 65535) outOfRange(v, "无符号短整数");
            break;
        case ftLargeint: c.i = v.toInt64(); break;
        default: c.i = v.toInt(); break;
        }
        break;
    case StorageKind::Scaled: c.i = v.toCurrency().scaled(); break;
    case StorageKind::Real:
        if (m_type == ftFloat) {
            c.d = v.toDouble();
        } else {
            double s = v.toDateTime().serial();
            // Checked on the full serial, before a date or time field drops part of it.
            if (!validDateSerial(s))
                outOfRange(v, "日期");
            // A date keeps the whole days, a time the fraction without its sign: 2.75 is stored as
            // 2 or as 0.75, and -1.25 as a time gives 0.25.
            if (m_type == ftDate)
                s = std::trunc(s);
            else if (m_type == ftTime)
                s = std::fabs(s - std::trunc(s));
            c.d = s;
        }
        break;
    case StorageKind::Text: c.s = v.toString(); break;
    case StorageKind::Binary: c.b = v.toBytes(); break;
    }
    return c;
}

Variant Column::fromCell(const Cell& c) const
{
    if (c.null)
        return Variant::null();
    switch (m_kind) {
    case StorageKind::Int:
        switch (m_type) {
        case ftBoolean: return Variant(c.i != 0);
        case ftSmallint: return Variant(int16_t(c.i));
        case ftLargeint: return Variant(c.i);
        default: return Variant(int(c.i));
        }
    case StorageKind::Scaled: return Variant(Currency::fromScaled(c.i));
    case StorageKind::Real: return m_type == ftFloat ? Variant(c.d) : Variant(DateTime(c.d));
    case StorageKind::Text: return Variant(c.s);
    case StorageKind::Binary: return Variant(c.b);
    }
    return Variant::null();
}

Variant Column::normalize(const Variant& v) const { return fromCell(toCell(v)); }

Cell Column::cell(uint32_t row) const
{
    Cell c;
    c.null = m_nulls[row];
    switch (m_kind) {
    case StorageKind::Int: case StorageKind::Scaled: c.i = m_ints[row]; break;
    case StorageKind::Real: c.d = m_reals[row]; break;
    case StorageKind::Text: c.s = textAt(row); break;
    case StorageKind::Binary: c.b = m_bins[row]; break;
    }
    return c;
}

void Column::setCell(uint32_t row, const Cell& c)
{
    ++m_stamp.writes;
    m_nulls[row] = c.null;
    switch (m_kind) {
    // A null also overwrites the value, since cell() and the typed readers would otherwise still
    // give the old data.
    case StorageKind::Int: case StorageKind::Scaled: m_ints[row] = c.null ? 0 : c.i; break;
    case StorageKind::Real: m_reals[row] = c.null ? 0 : c.d; break;
    case StorageKind::Text: m_texts[row] = c.null ? TextArena::Place() : m_arena.place(c.s); break;
    case StorageKind::Binary: m_bins[row] = c.null ? QByteArray() : c.b; break;
    }
}

// toCell() runs before setCell(), so a value that does not convert leaves the row and the write
// count as they were.
void Column::set(uint32_t row, const Variant& v) { setCell(row, toCell(v)); }

void Column::setNull(uint32_t row) { setCell(row, Cell()); }
// The typed setters index one vector directly: the row must already have a value or a null, and
// the column must be of the matching storage kind, because the vectors of other kinds stay empty.
void Column::setInt(uint32_t row, int64_t v) { ++m_stamp.writes; m_nulls[row] = false; m_ints[row] = v; }
void Column::setReal(uint32_t row, double v) { ++m_stamp.writes; m_nulls[row] = false; m_reals[row] = v; }
void Column::setText(uint32_t row, QString v) { ++m_stamp.writes; m_nulls[row] = false; m_texts[row] = m_arena.place(std::move(v)); }
void Column::setBinary(uint32_t row, QByteArray v) { ++m_stamp.writes; m_nulls[row] = false; m_bins[row] = std::move(v); }

namespace {
// Needs only operator<. If either of two reals is NaN they compare as equal, since neither is
// less.
template <class T>
int cmp3(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
} // namespace

int Column::compare(uint32_t a, uint32_t b, bool ci) const
{
    bool na = m_nulls[a], nb = m_nulls[b];
    // Nulls are settled before the values are read, because the placeholder 0 of a null would
    // otherwise equal a real 0.
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (m_kind) {
    case StorageKind::Int: case StorageKind::Scaled: return cmp3(m_ints[a], m_ints[b]);
    case StorageKind::Real: return cmp3(m_reals[a], m_reals[b]);
    case StorageKind::Text: {
        int r = textView(a).compare(textView(b), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case StorageKind::Binary: return cmp3(m_bins[a], m_bins[b]);
    }
    return 0;
}

// The cell must come from a column of the same storage kind: only the member for that kind is
// read, and the others hold their defaults.
int Column::compareCell(uint32_t row, const Cell& c, bool ci) const
{
    bool na = m_nulls[row];
    if (na || c.null)
        return na == c.null ? 0 : (na ? -1 : 1);
    switch (m_kind) {
    case StorageKind::Int: case StorageKind::Scaled: return cmp3(m_ints[row], c.i);
    case StorageKind::Real: return cmp3(m_reals[row], c.d);
    case StorageKind::Text: {
        int r = textView(row).compare(QStringView(c.s), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case StorageKind::Binary: return cmp3(m_bins[row], c.b);
    }
    return 0;
}

// --- sorting ---------------------------------------------------------------

namespace {

// A row's place by the first key, as far as two numbers tell it: its class
// (a null before any value) and a key that orders as the column's compare
// does. For a whole number the key is the number; for a text it holds the
// first eight characters (folded where case does not count) and the text's
// length, a text of at most eight being all there. Keys that differ decide;
// equal keys of whole numbers or of whole texts are equal values, and other
// equal keys leave it to the texts. A text with a surrogate among its first
// characters is not decided by its key: where case does not count such a
// character is folded whole, which its halves are not.
struct SortEntry {
    // For a text, high holds characters one to four and low five to eight, 16 bits each with the
    // first on top, so comparing the numbers compares the characters from left to right.
    uint64_t high = 0, low = 0;
    uint32_t row = 0;
    uint8_t kind = 0; // 0 null, 1 value
    bool decided = true;
    bool whole = true; // equal keys are equal values
};

SortEntry sortEntry(const Column& column, uint32_t row, bool caseInsensitive)
{
    SortEntry e;
    e.row = row;
    if (column.isNull(row))
        return e;
    e.kind = 1;
    if (column.kind() != StorageKind::Text) {
        // Flipping the sign bit makes signed numbers order correctly as unsigned ones: -1 becomes
        // 0x7FFFFFFFFFFFFFFF, just below 0, which becomes 0x8000000000000000.
        e.high = uint64_t(column.intAt(row)) ^ (uint64_t(1) << 63);
        return e;
    }
    const QStringView text = column.textView(row);
    const qsizetype n = std::min<qsizetype>(text.size(), 8);
    // Runs eight times even for a short text, so that its characters end up in the top bits: "AB"
    // with case ignored gives high 0x0061006200000000 and low 0.
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t c = i < n ? text.at(i).unicode() : 0;
        if (QChar::isSurrogate(c))
            e.decided = false;
        if (caseInsensitive)
            c = QChar::toCaseFolded(c);
        uint64_t& half = i < 4 ? e.high : e.low;
        half = (half << 16) | c;
    }
    // A shorter text before a longer one it begins; a text's own zeros tell nothing then.
    e.whole = text.size() <= 8 && !text.left(8).contains(QChar(0));
    return e;
}

} // namespace

void sortRows(const Recordset& rs, const std::vector<SortKey>& keys, std::vector<uint32_t>& rows)
{
    if (keys.empty() || rows.size() < 2)
        return;
    // Compares two rows by the keys from the given index on, the first difference deciding.
    // Starting at 1 skips a first key already known to be equal.
    const auto compareFrom = [&rs, &keys](size_t from, uint32_t a, uint32_t b) {
        for (size_t i = from; i < keys.size(); ++i) {
            const SortKey& k = keys[i];
            const int c = rs.column(k.column).compare(a, b, k.caseInsensitive);
            if (c != 0)
                return k.descending ? -c : c;
        }
        return 0;
    };
    const SortKey& first = keys.front();
    const Column& column = rs.column(first.column);
    const StorageKind kind = column.kind();
    // Reals and binaries get no packed key; each comparison reads the columns.
    if (kind != StorageKind::Int && kind != StorageKind::Scaled && kind != StorageKind::Text) {
        std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) { return compareFrom(0, a, b) < 0; });
        return;
    }
    // Sorted as entries that carry their first key, most pairs being told
    // apart by it without a look at the rows.
    std::vector<SortEntry> entries;
    entries.reserve(rows.size());
    for (const uint32_t row : rows)
        entries.push_back(sortEntry(column, row, first.caseInsensitive));
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& x, const SortEntry& y) {
        if (x.decided && y.decided) {
            if (x.kind != y.kind || x.high != y.high || x.low != y.low) {
                const bool less = x.kind != y.kind ? x.kind < y.kind : x.high != y.high ? x.high < y.high : x.low < y.low;
                // The packed keys differ here, so "not less" means greater and the ordering stays
                // strict. Nulls turn round as well and come last in a descending sort.
                return first.descending ? !less : less;
            }
            // Equal packed keys settle the first sort key only for two nulls or two whole values.
            // "abcdefgh" and "abcdefghi" share a packed key, but the second is not whole, so that
            // pair is compared in full.
            if (x.kind == 0 || (x.whole && y.whole))
                return compareFrom(1, x.row, y.row) < 0;
        }
        return compareFrom(0, x.row, y.row) < 0;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = entries[i].row;
}

// --- Recordset -------------------------------------------------------------

Recordset::Recordset(TFieldDefs defs) : m_defs(std::move(defs))
{
    m_columns.reserve(size_t(m_defs.Count()));
    for (const auto& d : m_defs)
        m_columns.emplace_back(d);
}

void Recordset::reserve(size_t rows)
{
    for (auto& c : m_columns)
        c.reserve(rows);
    m_status.reserve(rows);
    if (!m_inRowOrder) m_order.reserve(rows);
}

// Const methods may have to build the list too, hence the mutable members. Once built it is kept
// until settleOrder() or clear() drops it.
std::vector<uint32_t>& Recordset::orderList() const
{
    if (m_inRowOrder) {
        m_order.resize(m_status.size());
        for (uint32_t row = 0; row < m_order.size(); ++row) m_order[row] = row;
        m_inRowOrder = false;
    }
    return m_order;
}

// The reference is to the member itself: clear() or settleOrder() empties it in the caller's
// hands, so do not hold it across changes.
const std::vector<uint32_t>& Recordset::order() const { return orderList(); }

void Recordset::settleOrder()
{
    // A list shorter than the statuses leaves rows out, which the implied order cannot express.
    if (m_inRowOrder || m_order.size() != m_status.size()) return;
    for (uint32_t pos = 0; pos < m_order.size(); ++pos)
        if (m_order[pos] != pos) return;
    m_order = {};
    m_inRowOrder = true;
}

size_t Recordset::positionInOrder(uint32_t row) const
{
    if (m_inRowOrder) return row < m_status.size() ? row : m_status.size();
    // The search is linear once a list exists, and its end gives the list's size for a row that is
    // not there.
    return size_t(std::find(m_order.begin(), m_order.end(), row) - m_order.begin());
}

uint32_t Recordset::beginRow()
{
    // Stops at 4294967280 rows, before a uint32_t row number could wrap.
    if (m_status.size() >= 0xFFFFFFF0u)
        throw EDatabaseError(QStringLiteral("记录集的行数超出上限"));
    auto row = uint32_t(m_status.size());
    m_status.push_back(uint8_t(RowStatus::Unmodified));
    if (!m_inRowOrder) m_order.push_back(row);
    ++m_orderVersion;
    return row;
}

void Recordset::abandonRow()
{
    if (m_status.empty()) return;
    m_status.pop_back();
    // Relies on the begun row being the last entry of the list, so nothing may insert or delete
    // rows between beginRow() and this call.
    if (!m_inRowOrder) m_order.pop_back();
    ++m_orderVersion;
    // The status entry is already gone, so the size is the number of complete rows to keep.
    // Columns the broken row had not reached are left as they are.
    for (auto& c : m_columns) c.truncate(m_status.size());
}

uint32_t Recordset::addRow()
{
    const uint32_t row = beginRow();
    // Every column gets its null at once, so the setters may follow in any sequence or be left
    // out.
    for (auto& c : m_columns)
        c.appendNull();
    return row;
}

uint32_t Recordset::appendRow(const std::vector<Variant>& values)
{
    uint32_t row = addRow();
    // Surplus values are ignored, and columns without a value stay null.
    size_t n = std::min(values.size(), m_columns.size());
    for (size_t c = 0; c < n; ++c)
        m_columns[c].set(row, values[c]);
    return row;
}

bool Recordset::isLive(uint32_t row) const
{
    return row < m_status.size() && m_status[row] != uint8_t(RowStatus::Deleted) && m_status[row] != Removed;
}

RowStatus Recordset::status(uint32_t row) const
{
    // A deleted row still has a status to report; Removed lies outside RowStatus and is refused
    // like a row number past the end.
    if (row >= m_status.size() || m_status[row] == Removed)
        throw EDatabaseError(QStringLiteral("记录不存在"));
    return RowStatus(m_status[row]);
}

Variant Recordset::originalValue(uint32_t row, int col) const
{
    RowStatus s = status(row);
    if (s == RowStatus::New)
        return Variant::null();
    auto it = m_originals.find(row);
    if (it != m_originals.end())
        return it->second[size_t(col)];
    // Without saved values the columns still hold the loaded ones, even in a row that was deleted
    // without an earlier edit.
    return value(row, col);
}

std::vector<Variant> Recordset::rowValues(uint32_t row) const
{
    std::vector<Variant> v;
    v.reserve(m_columns.size());
    for (const auto& c : m_columns)
        v.push_back(c.get(row));
    return v;
}

uint32_t Recordset::insertRow(size_t pos, const std::vector<Variant>& values, RecordsetObserver* origin)
{
    // Convert first, so that a value that does not convert leaves nothing behind.
    std::vector<Cell> cells;
    cells.reserve(m_columns.size());
    for (size_t c = 0; c < m_columns.size(); ++c)
        cells.push_back(m_columns[c].toCell(c < values.size() ? values[c] : Variant::null()));
    // Taken before addRow() so that the new row does not count: a position at or past this leaves
    // the row at the end.
    const size_t before = rowCount();
    uint32_t row = addRow();
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].setCell(row, cells[c]);
    m_status[row] = uint8_t(RowStatus::New);
    pos = std::min(pos, before);
    if (pos < before) {
        // A row put before others: the order becomes a list.
        std::vector<uint32_t>& order = orderList();
        // addRow() put the row last, so it is taken off there and placed anew: with rows 0,1,2 and
        // position 1, the new row 3 gives 0,3,1,2.
        order.pop_back();
        order.insert(order.begin() + std::ptrdiff_t(pos), row);
    }
    ++m_orderVersion;
    // The loop runs over a copy, so an observer that adds or removes itself during the call does
    // not upset the iteration.
    for (auto* o : std::vector<RecordsetObserver*>(m_observers))
        if (o != origin)
            o->recordsetRowInserted(pos, row);
    return row;
}

bool Recordset::updateRow(uint32_t row, const std::vector<Variant>& values, const std::vector<bool>& touched,
                          RecordsetObserver* origin)
{
    if (!isLive(row))
        throw EDatabaseError(QStringLiteral("记录不存在"));
    // Converted values are collected first, so one that fails in a later column throws before an
    // earlier column is written.
    std::vector<std::pair<size_t, Cell>> changes;
    for (size_t c = 0; c < m_columns.size() && c < values.size(); ++c) {
        // Columns past the end of touched count as touched; an empty list therefore considers
        // every given value.
        if (c < touched.size() && !touched[c])
            continue;
        Cell cell = m_columns[c].toCell(values[c]);
        // Case counts here: turning "abc" into "ABC" is a change, even though a sort key may treat
        // the two as equal.
        if (m_columns[c].compareCell(row, cell, false) != 0 || m_columns[c].isNull(row) != cell.null)
            changes.emplace_back(c, std::move(cell));
    }
    if (changes.empty())
        return false;
    // Only the first edit of a loaded row saves its values, and it must do so before setCell()
    // overwrites them. Later edits keep that first copy; a new row has no loaded values to save.
    if (m_status[row] == uint8_t(RowStatus::Unmodified)) {
        m_originals[row] = rowValues(row);
        m_status[row] = uint8_t(RowStatus::Modified);
    }
    for (auto& [c, cell] : changes)
        m_columns[c].setCell(row, cell);
    for (auto* o : std::vector<RecordsetObserver*>(m_observers))
        if (o != origin)
            o->recordsetRowChanged(row);
    return true;
}

void Recordset::settleValue(uint32_t row, int col, const Variant& v, RecordsetObserver* origin)
{
    if (!isLive(row))
        throw EDatabaseError(QStringLiteral("记录不存在"));
    m_columns[size_t(col)].set(row, v);
    // Without saved values the column itself stands for the original, so only a row that has them
    // needs the second write. Reading back with get() saves the value in its converted form.
    auto it = m_originals.find(row);
    if (it != m_originals.end())
        it->second[size_t(col)] = m_columns[size_t(col)].get(row);
    for (auto* o : std::vector<RecordsetObserver*>(m_observers))
        if (o != origin)
            o->recordsetRowChanged(row);
}

void Recordset::deleteRow(uint32_t row, RecordsetObserver* origin)
{
    if (!isLive(row))
        throw EDatabaseError(QStringLiteral("记录不存在"));
    // The implied order cannot leave a row out, so the list is made now. The position is looked up
    // before the erase because observers are told where the row stood.
    std::vector<uint32_t>& order = orderList();
    size_t pos = positionInOrder(row);
    // A new row leaves nothing to write back. A loaded row keeps its values and any saved
    // originals, which PendingChanges() and CancelBatch() read later.
    if (m_status[row] == uint8_t(RowStatus::New))
        m_status[row] = Removed;
    else
        m_status[row] = uint8_t(RowStatus::Deleted);
    if (pos < order.size())
        order.erase(order.begin() + std::ptrdiff_t(pos));
    ++m_orderVersion;
    for (auto* o : std::vector<RecordsetObserver*>(m_observers))
        if (o != origin)
            o->recordsetRowRemoved(pos, row);
}

bool Recordset::hasPendingChanges() const
{
    for (auto s : m_status)
        if (s != uint8_t(RowStatus::Unmodified) && s != Removed)
            return true;
    return false;
}

std::vector<uint32_t> Recordset::pendingRows() const
{
    std::vector<uint32_t> rows;
    for (uint32_t row = 0; row < m_status.size(); ++row)
        if (m_status[row] != uint8_t(RowStatus::Unmodified) && m_status[row] != Removed)
            rows.push_back(row);
    return rows;
}

const std::vector<Variant>* Recordset::overwrittenValues(uint32_t row) const
{
    const auto it = m_originals.find(row);
    // The pointer leads into m_originals: it survives edits of other rows, but not
    // AcceptChanges(), CancelBatch() or clear().
    return it != m_originals.end() ? &it->second : nullptr;
}

std::vector<PendingChange> Recordset::PendingChanges() const
{
    std::vector<PendingChange> out;
    for (uint32_t row = 0; row < m_status.size(); ++row) {
        uint8_t s = m_status[row];
        if (s == uint8_t(RowStatus::Unmodified) || s == Removed)
            continue;
        PendingChange ch;
        ch.row = row;
        ch.status = RowStatus(s);
        if (ch.status != RowStatus::New) {
            auto it = m_originals.find(row);
            // A row edited and then deleted reports its loaded values, not the edited ones.
            ch.originalValues = it != m_originals.end() ? it->second : rowValues(row);
        }
        if (ch.status != RowStatus::Deleted)
            ch.currentValues = rowValues(row);
        out.push_back(std::move(ch));
    }
    return out;
}

void Recordset::AcceptChanges()
{
    // Row numbers stay valid, as a deleted row keeps its slot under the mark Removed. The order
    // needs no change, because deleteRow() already took the row out.
    for (auto& s : m_status) {
        if (s == uint8_t(RowStatus::Deleted))
            s = Removed;
        else if (s != Removed)
            s = uint8_t(RowStatus::Unmodified);
    }
    // With the saved values gone, what the columns hold counts as the loaded state.
    m_originals.clear();
    notifyReset(nullptr);
}

void Recordset::CancelBatch()
{
    std::vector<uint32_t> restored;
    for (uint32_t row = 0; row < m_status.size(); ++row) {
        uint8_t s = m_status[row];
        if (s == uint8_t(RowStatus::New)) {
            // The row is still in the order at this point; mergeRows() leaves it out by this mark,
            // so the statuses must be set before the merge.
            m_status[row] = Removed;
        } else if (s == uint8_t(RowStatus::Modified) || s == uint8_t(RowStatus::Deleted)) {
            if (auto it = m_originals.find(row); it != m_originals.end())
                for (size_t c = 0; c < m_columns.size(); ++c)
                    m_columns[c].set(row, it->second[c]);
            // Collected by rising row number, as mergeRows() needs them.
            if (s == uint8_t(RowStatus::Deleted))
                restored.push_back(row);
            m_status[row] = uint8_t(RowStatus::Unmodified);
        }
    }
    m_originals.clear();
    // Deleted rows return where they stood among the loaded rows.
    m_order = mergeRows(orderList(), restored);
    settleOrder();
    ++m_orderVersion;
    notifyReset(nullptr);
}

// Puts each deleted row before the first live row with a higher number: live 0,3,5 with deleted
// 1,4,6 gives 0,1,3,4,5,6. The deleted list must be ascending, while the live one may stand in any
// order.
std::vector<uint32_t> Recordset::mergeRows(const std::vector<uint32_t>& live, const std::vector<uint32_t>& deleted) const
{
    std::vector<uint32_t> order;
    order.reserve(live.size() + deleted.size());
    size_t k = 0;
    for (uint32_t row : live) {
        if (m_status[row] == Removed)
            continue;
        while (k < deleted.size() && deleted[k] < row)
            order.push_back(deleted[k++]);
        order.push_back(row);
    }
    while (k < deleted.size())
        order.push_back(deleted[k++]);
    return order;
}

std::vector<uint32_t> Recordset::orderWithDeleted() const
{
    std::vector<uint32_t> deleted;
    for (uint32_t row = 0; row < m_status.size(); ++row)
        if (m_status[row] == uint8_t(RowStatus::Deleted))
            deleted.push_back(row);
    return mergeRows(orderList(), deleted);
}


std::shared_ptr<Recordset> Recordset::copy() const
{
    auto rs = std::make_shared<Recordset>(m_defs);
    // Copied columns get ids of their own, so results remembered for the source columns are not
    // taken for theirs. Observers are not copied, and the order version starts again at 0.
    rs->m_columns = m_columns;
    rs->m_status = m_status;
    rs->m_order = m_order;
    rs->m_inRowOrder = m_inRowOrder;
    rs->m_originals = m_originals;
    return rs;
}

void Recordset::clear()
{
    // A fresh column brings a new id, so a result remembered by id and write count cannot match by
    // chance when the count starts again at 0.
    for (auto& c : m_columns)
        c = Column(m_defs[int(&c - m_columns.data())]);
    m_status.clear();
    m_order = {};
    m_inRowOrder = true;
    ++m_orderVersion;
    m_originals.clear();
    notifyReset(nullptr);
}

void Recordset::restoreStatus(uint32_t row, RowStatus s, std::vector<Variant> originals)
{
    if (row >= m_status.size())
        throw EDatabaseError(QStringLiteral("记录不存在"));
    m_status[row] = uint8_t(s);
    if (s == RowStatus::Modified || s == RowStatus::Deleted) {
        // Fitted to the column count, so that originalValue() and CancelBatch() can index it by
        // any column; missing entries become default Variants.
        originals.resize(m_columns.size());
        m_originals[row] = std::move(originals);
    }
}

void Recordset::dropDeletedFromOrder()
{
    // Loaded rows that are all live keep their order without a list.
    if (m_inRowOrder && std::all_of(m_status.begin(), m_status.end(), [](uint8_t s) {
            return s != uint8_t(RowStatus::Deleted) && s != Removed;
        })) {
        ++m_orderVersion;
        return;
    }
    std::vector<uint32_t>& order = orderList();
    order.erase(std::remove_if(order.begin(), order.end(), [this](uint32_t r) { return !isLive(r); }), order.end());
    // Even a list that lost nothing may turn out to be the plain row order, and is then dropped.
    settleOrder();
    ++m_orderVersion;
}

// The pointer is kept but not owned: an observer must be removed before it is destroyed. One added
// twice is told twice, and removeObserver() drops both entries.
void Recordset::addObserver(RecordsetObserver* o) { m_observers.push_back(o); }

void Recordset::removeObserver(RecordsetObserver* o)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

// AcceptChanges(), CancelBatch() and clear() pass a null origin, which leaves no registered
// observer out.
void Recordset::notifyReset(RecordsetObserver* origin)
{
    for (auto* o : std::vector<RecordsetObserver*>(m_observers))
        if (o != origin)
            o->recordsetReset();
}

} // namespace orvia
