/*
 * Writes a grid as SYLK records: a head with formats, widths and captions, then a format and a
 * value record for a filled cell or a format record alone for an empty one, then a closing E. The
 * Save forms wrap the Write forms, which either pull rows one after another or ask for them by
 * index on several workers. RowRecords keeps one CellRecords per column, and these remember their
 * last date's digits, so each worker needs its own set.
 */
#include "platform/sheet/TSylkWriter.h"

#include "platform/core/Gbk.h"
#include "platform/sheet/ByteBuffer.h"
#include "platform/sheet/ChunkedRows.h"
#include "platform/sheet/SavedFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

namespace orvia {

namespace {

// Counted in GBK bytes without the quotes, and applied to the cells of String columns only;
// captions are not cut.
constexpr int MaxTextBytes = 255;

// The digit is the place, from 0, of a P record in writeHead: General, #,##0.00, yyyy-m-d, h:mm.
// Changing the order there without changing it here would show cells in the wrong format.
char picture(SylkType type)
{
    switch (type) {
    case SylkType::Float: return '1';
    case SylkType::Date: return '2';
    case SylkType::Time: return '3';
    default: return '0';
    }
}

void appendFixed(ByteBuffer& line, double value, int decimals)
{
    // As printf's "%.*f" writes it; a value too long for the room goes that way.
    char* at = line.room(64);
    const auto [end, error] = std::to_chars(at, at + 64, value, std::chars_format::fixed, decimals);
    // Only a successful conversion is committed. 1e70 with 2 decimals needs 74 characters, so it
    // fails here and takes the other way.
    if (error == std::errc()) line.commit(end - at);
    else line += QByteArray::number(value, 'f', decimals);
}

// The text as a record holds it (TSylkWriter::RecordText in GBK), cut to `limit` bytes on a
// character boundary when a limit is given, written unit by unit into the record.
void appendRecordText(ByteBuffer& line, QStringView text, int limit)
{
    const qsizetype n = text.size();
    char* const start = line.room(2 * n); // GBK never needs more than two bytes a unit
    // A negative limit means no limit; otherwise the end is the nearer of the limit and the room
    // asked for.
    char* const end = start + (limit >= 0 ? std::min<qsizetype>(limit, 2 * n) : 2 * n);
    char* at = start;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        // A plain ";" would end the field, so its full-width form is written; it is no longer
        // below 0x80 and goes on to the GBK lookup, taking two bytes.
        if (u == u';') u = 0xFF1B;
        else if (u == u'\r' || u == u'\n') u = u' ';
        if (u < 0x80) {
            if (at == end) break;
            *at++ = char(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) {
            // Surrogates go through the converter as a whole text.
            const QString whole = TSylkWriter::RecordText(text.toString());
            // Nothing has been committed yet, so the units written above are dropped and the whole
            // text is appended from its beginning.
            line += limit >= 0 ? TSylkWriter::CutGbk(whole, limit) : toGbk(whole, GbkUnencodable::Replace);
            return;
        }
        const GbkUnit g = gbkUnit(u);
        if (g.count == 0) {
            if (at == end) break;
            *at++ = '?';
        } else {
            // Half a character is never written: with 254 of 255 bytes used, a two-byte character
            // ends the text at 254.
            if (end - at < g.count) break;
            *at++ = g.first;
            if (g.count == 2) *at++ = g.second;
        }
    }
    line.commit(at - start);
}

// An ascii cell is copied as it stands, so its text must hold no ";" or line break; with one byte
// a character it can be cut anywhere.
void appendRecordText(ByteBuffer& line, const SylkCell& cell, int limit)
{
    if (!cell.ascii) {
        appendRecordText(line, cell.text, limit);
        return;
    }
    // A number's digits: nothing in them to replace.
    const qsizetype n = qsizetype(cell.asciiText.size());
    line.append(cell.asciiText.data(), limit >= 0 ? std::min<qsizetype>(n, limit) : n);
}

// The two records of a cell: its format, placed in its row and column, and its value. The
// parts that do not change from row to row are made once per column.
class CellRecords {
public:
    CellRecords(const TSylkWriter::Column& column, int x, int decimals) : m_type(column.type), m_decimals(decimals < 0 ? 2 : decimals)
    {
        // Ends at ";Y" so that Write only adds the row's digits and m_place: a Float column with x
        // = 3 in row 5 gives "F;P1;SLTRBM0;FG0R;Y5;X3".
        m_filled = std::string("F;P") + picture(column.type) + (column.type == SylkType::String ? ";SLTRBM0;FG0L;Y" : ";SLTRBM0;FG0R;Y");
        m_place = ";X" + std::to_string(x) + "\r\n";
    }

    // `y` is the row's number as its digits.
    void Write(ByteBuffer& out, const SylkCell& cell, std::string_view y)
    {
        // An empty cell still gets its format record, in the General picture and aligned left
        // whatever the column's type, but no value record.
        if (cell.isEmpty()) {
            out += "F;P0;SLTRBM0;FG0L;Y";
            out += y;
            out += m_place;
            return;
        }
        out += m_filled;
        out += y;
        out += m_place;
        // The value record names no row or column: it belongs to the place the format record just
        // before it set, so the two must stay together and in this order.
        out += "C;K";
        switch (m_type) {
        case SylkType::String:
            out += '"';
            appendRecordText(out, cell, MaxTextBytes);
            out += '"';
            break;
        case SylkType::Boolean: {
            static const QByteArray tick = toGbk(QStringLiteral("\"√\""));
            // A text counts as true when it is "1" or "true" in any case; any other kind counts by
            // its number being non-zero.
            const bool on = cell.kind == SheetCell::Text ? isTrueText(cell.toString()) : cell.number != 0;
            out += on ? tick : QByteArray("\" \"");
            break;
        }
        case SylkType::Date:
        case SylkType::Time: {
            // A report's dates repeat from row to row: the last one's digits are kept.
            const double day = cell.kind == SheetCell::Text ? cell.toString().toDouble() : cell.number;
            // An empty buffer means that nothing is kept yet. Comparing bits rather than values
            // keeps 0 and -0 apart, whose digits differ, and lets a repeated NaN match itself.
            if (m_lastDay.size() == 0 || std::bit_cast<uint64_t>(day) != std::bit_cast<uint64_t>(m_lastDayValue)) {
                m_lastDay.clear();
                appendFixed(m_lastDay, day, m_decimals);
                m_lastDayValue = day;
            }
            out.append(m_lastDay.data(), m_lastDay.size());
            break;
        }
        default:
            // Written without quotes and uncut, in the digits the cell brings; the column's
            // decimals are not applied here.
            appendRecordText(out, cell, -1);
            break;
        }
        out += "\r\n";
    }

private:
    static bool isTrueText(const QString& text) { return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

    SylkType m_type;
    int m_decimals;
    std::string m_filled;
    std::string m_place;
    ByteBuffer m_lastDay;
    double m_lastDayValue = 0;
};

// The records of the body's rows, each cell's fixed parts made once per column; one per thread.
class RowRecords {
public:
    RowRecords(const std::vector<TSylkWriter::Column>& columns, int decimals)
    {
        m_records.reserve(columns.size());
        for (size_t c = 0; c < columns.size(); ++c)
            m_records.emplace_back(columns[c], int(c + 1), decimals);
    }
    // The row's cells, in the file's row `y` (the title row is 1).
    void Write(ByteBuffer& out, const std::vector<SylkCell>& cells, int y)
    {
        static const SylkCell none;
        char digits[16];
        const std::string_view yText(digits, size_t(std::to_chars(digits, digits + sizeof digits, y).ptr - digits));
        // A row shorter than the columns is filled up with empty cells, and cells beyond the last
        // column are ignored.
        for (size_t c = 0; c < m_records.size(); ++c)
            m_records[c].Write(out, c < cells.size() ? cells[c] : none, yText);
    }

private:
    std::vector<CellRecords> m_records;
};

} // namespace

// Must replace the same characters as appendRecordText, which comes here for texts with
// surrogates. CR and LF are replaced singly, so CR LF becomes two blanks in both.
QString TSylkWriter::RecordText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(';'), QChar(0xFF1B)).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QByteArray TSylkWriter::CutGbk(const QString& text, int limit)
{
    QByteArray bytes = toGbk(text, GbkUnencodable::Replace);
    if (bytes.size() <= limit)
        return bytes;
    // A byte of 0x81 or more begins a two-byte character.
    int end = 0;
    // Walks from the start because a second byte can also be 0x81 or more, so the end alone does
    // not show where a character begins. Two two-byte characters with limit 3 stop at 2, since 2 +
    // 2 exceeds it.
    while (end < bytes.size()) {
        const int width = quint8(bytes[end]) >= 0x81 ? 2 : 1;
        if (end + width > limit)
            break;
        end += width;
    }
    bytes.truncate(end);
    return bytes;
}

void TSylkWriter::writeHead(ByteStream& out, int rowCount) const
{
    auto record = [&](const QByteArray& r) {
        out += r;
        out += "\r\n";
        out.Flow();
    };
    record("ID;PKARVO Tarno;N;E");
    // Cells refer to these by position, as picture() numbers them.
    for (const char* p : {"P;PGeneral", "P;P#,##0.00", "P;Pyyyy-m-d", "P;Ph:mm"})
        record(p);
    record(toGbk(QStringLiteral("P;F宋体;M180")));
    record(toGbk(QStringLiteral("P;F宋体;M180;SB")));
    // The title row counts too: 10 rows in 4 columns give "B;Y11;X4".
    record("B;Y" + QByteArray::number(rowCount + 1) + ";X" + QByteArray::number(qulonglong(m_columns.size())));
    record("F;G;M255");
    record("F;M600;R1");
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const QByteArray n = QByteArray::number(qulonglong(c + 1));
        record("F;W" + n + ' ' + n + ' ' + QByteArray::number(m_columns[c].widthPixels / 9));
    }
    for (size_t c = 0; c < m_columns.size(); ++c) {
        record("F;SLRTBM1;FG0C;Y1;X" + QByteArray::number(qulonglong(c + 1)));
        record("C;K\"" + toGbk(RecordText(m_columns[c].caption), GbkUnencodable::Replace) + '"');
    }
}

void TSylkWriter::Write(QIODevice& device, int decimals, int rowCount, const CellSource& rows) const
{
    ByteStream out(device);
    writeHead(out, rowCount);
    RowRecords records(m_columns, decimals);
    std::vector<SylkCell> cells;
    // The cells are cleared before each call, so the source only appends; its first false ends the
    // body. Rows start at 2, below the titles.
    for (int y = 2; cells.clear(), rows(cells); ++y) {
        records.Write(out, cells, y);
        out.Flow();
    }
    out += 'E';
    out.Flush();
}

// With more than one worker, cellsAt is called from several threads at once and in no fixed order
// of rows; the worker number lets the caller keep separate state for each.
void TSylkWriter::Write(QIODevice& device, int decimals, int rowCount, int rows, int workers, const CellsAt& cellsAt) const
{
    ByteStream out(device);
    writeHead(out, rowCount);
    struct Worker {
        RowRecords records;
        std::vector<SylkCell> cells;
    };
    std::vector<TWorkerOwn<Worker>> each;
    // At least one is made even for zero workers, because Run then formats everything as worker 0
    // on the calling thread.
    for (int w = 0; w < std::max(1, workers); ++w)
        each.push_back({{RowRecords(m_columns, decimals), {}}});
    TChunkedRows::Run(
        rows, workers,
        [&](int worker, int from, int to, ByteBuffer& bytes) {
            Worker& w = each[size_t(worker)].value;
            for (int r = from; r < to; ++r) {
                w.cells.clear();
                cellsAt(worker, r, w.cells);
                // Row 0 of the body is row 2 of the file, so the number follows from the index and
                // not from the order in which chunks are formatted.
                w.records.Write(bytes, w.cells, r + 2);
            }
        },
        [&](const ByteBuffer& bytes) { out.Write(bytes); });
    out += 'E';
    out.Flush();
}

void TSylkWriter::Write(QIODevice& device, int decimals, int rowCount, const RowSource& rows) const
{
    // Each cell seen as the writer takes it: texts where the cell holds them, other values of a
    // text column as their text.
    std::vector<SheetCell> row;
    // One text per column, held outside the callback so that a converted value outlives it until
    // the row's records are written.
    std::vector<QString> texts(m_columns.size());
    Write(device, decimals, rowCount, [&](std::vector<SylkCell>& cells) {
        row.clear();
        if (!rows(row))
            return false;
        for (size_t c = 0; c < row.size() && c < m_columns.size(); ++c) {
            const SheetCell& from = row[c];
            SylkCell cell;
            cell.kind = from.kind;
            cell.number = from.number;
            const SylkType type = m_columns[c].type;
            // These columns are written from the cell's number, so making a text of it would be
            // wasted; only a Text cell's text is read there.
            const bool readsNumber = type == SylkType::Boolean || type == SylkType::Date || type == SylkType::Time;
            if (readsNumber || from.kind == SheetCell::Text) {
                cell.text = from.text;
            } else if (!from.isEmpty()) {
                texts[c] = from.toString();
                cell.text = texts[c];
            }
            cells.push_back(cell);
        }
        return true;
    });
}

namespace {

// Commit comes last: if opening or writing throws, it is not reached and the old file stays in
// place.
template <class WriteTo>
void saveSylk(const QString& fileName, const WriteTo& write)
{
    TSavedFile file(fileName);
    write(file.Device());
    file.Commit();
}

} // namespace

void TSylkWriter::Save(const QString& fileName, int decimals, int rowCount, const RowSource& rows) const
{
    saveSylk(fileName, [&](QIODevice& file) { Write(file, decimals, rowCount, rows); });
}

void TSylkWriter::Save(const QString& fileName, int decimals, int rowCount, const CellSource& rows) const
{
    saveSylk(fileName, [&](QIODevice& file) { Write(file, decimals, rowCount, rows); });
}

void TSylkWriter::Save(const QString& fileName, int decimals, int rowCount, int rows, int workers, const CellsAt& cells) const
{
    saveSylk(fileName, [&](QIODevice& file) { Write(file, decimals, rowCount, rows, workers, cells); });
}

} // namespace orvia
