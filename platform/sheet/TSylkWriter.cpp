#include "platform/sheet/TSylkWriter.h"

#include "platform/core/Gbk.h"
#include "platform/sheet/SheetError.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

namespace orvia {

namespace {

constexpr int MaxTextBytes = 255;

char picture(SylkType type)
{
    switch (type) {
    case SylkType::Float: return '1';
    case SylkType::Date: return '2';
    case SylkType::Time: return '3';
    default: return '0';
    }
}

// The records' bytes: plain appends, in line, on a buffer of its own; a file has millions of them.
class Bytes {
public:
    template <size_t N>
    Bytes& operator+=(const char (&text)[N])
    {
        append(text, qsizetype(N - 1));
        return *this;
    }
    Bytes& operator+=(const char* text)
    {
        append(text, qsizetype(std::strlen(text)));
        return *this;
    }
    Bytes& operator+=(char c)
    {
        if (m_size == m_capacity) grow(1);
        m_data[m_size++] = c;
        return *this;
    }
    Bytes& operator+=(const QByteArray& bytes)
    {
        append(bytes.constData(), bytes.size());
        return *this;
    }
    void append(const char* bytes, qsizetype n)
    {
        if (m_size + n > m_capacity) grow(n);
        std::memcpy(m_data.get() + m_size, bytes, size_t(n));
        m_size += n;
    }
    // UTF-16 units below 0x80, one byte each.
    void appendAscii(const char16_t* units, qsizetype n)
    {
        if (m_size + n > m_capacity) grow(n);
        char* at = m_data.get() + m_size;
        for (qsizetype i = 0; i < n; ++i) at[i] = char(units[i]);
        m_size += n;
    }
    // Room for n more bytes at end(); commit(k) keeps k of them.
    char* room(qsizetype n)
    {
        if (m_size + n > m_capacity) grow(n);
        return m_data.get() + m_size;
    }
    void commit(qsizetype n) { m_size += n; }
    void reserve(qsizetype n)
    {
        if (n > m_capacity) grow(n - m_size);
    }
    qsizetype size() const { return m_size; }
    const char* data() const { return m_data.get(); }
    void clear() { m_size = 0; } // the room stays

private:
    void grow(qsizetype more)
    {
        const qsizetype capacity = std::max(m_capacity * 2, m_size + more + 64);
        auto data = std::make_unique<char[]>(size_t(capacity));
        if (m_size > 0) std::memcpy(data.get(), m_data.get(), size_t(m_size));
        m_data = std::move(data);
        m_capacity = capacity;
    }
    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// The records go out through one buffer, written in large pieces.
class RecordStream {
public:
    explicit RecordStream(QIODevice& out) : m_out(out) { m_buffer.reserve(1 << 17); }
    Bytes& Line() { return m_buffer; }
    void End()
    {
        m_buffer += "\r\n";
        if (m_buffer.size() > (1 << 16))
            Flush();
    }
    void Flush()
    {
        if (m_out.write(m_buffer.data(), m_buffer.size()) != m_buffer.size())
            throw ESheetError(QStringLiteral("写入文件出错：%1").arg(m_out.errorString()));
        m_buffer.clear();
    }

private:
    QIODevice& m_out;
    Bytes m_buffer;
};

// Numbers go into the record in place, without a text of their own.
void appendNumber(Bytes& line, int n)
{
    char* at = line.room(16);
    line.commit(std::to_chars(at, at + 16, n).ptr - at);
}

void appendFixed(Bytes& line, double value, int decimals)
{
    // As printf's "%.*f" writes it; a value too long for the room goes that way.
    char* at = line.room(64);
    const auto [end, error] = std::to_chars(at, at + 64, value, std::chars_format::fixed, decimals);
    if (error == std::errc()) line.commit(end - at);
    else line += QByteArray::number(value, 'f', decimals);
}

void appendPlace(Bytes& line, int y, int x)
{
    line += ";Y";
    appendNumber(line, y);
    line += ";X";
    appendNumber(line, x);
}

// The text as a record holds it (TSylkWriter::RecordText in GBK), cut to `limit` bytes on a
// character boundary when a limit is given. A text of plain ASCII with nothing to replace, as
// numbers and codes are, goes in as it stands: GBK keeps those bytes.
void appendRecordText(Bytes& line, const QString& text, int limit)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    bool plain = true;
    for (qsizetype i = 0; i < n && plain; ++i) plain = units[i] < 0x80 && units[i] != u';' && units[i] != u'\r' && units[i] != u'\n';
    if (plain) {
        line.appendAscii(units, limit >= 0 ? std::min<qsizetype>(n, limit) : n);
        return;
    }
    if (limit >= 0) line += TSylkWriter::CutGbk(TSylkWriter::RecordText(text), limit);
    else line += toGbk(TSylkWriter::RecordText(text), GbkUnencodable::Replace);
}

void writeCell(RecordStream& out, const TSylkWriter::Column& column, const SheetCell& cell, int y, int x, int decimals)
{
    Bytes& line = out.Line();
    if (cell.isEmpty()) {
        line += "F;P0;SLTRBM0;FG0L";
        appendPlace(line, y, x);
        out.End();
        return;
    }
    line += "F;P";
    line += picture(column.type);
    line += column.type == SylkType::String ? ";SLTRBM0;FG0L" : ";SLTRBM0;FG0R";
    appendPlace(line, y, x);
    out.End();
    line += "C;K";
    switch (column.type) {
    case SylkType::String:
        line += '"';
        appendRecordText(line, cell.toString(), MaxTextBytes);
        line += '"';
        break;
    case SylkType::Boolean: {
        const bool on = cell.kind == SheetCell::Text ? (cell.text == QLatin1String("1") || cell.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                                                     : cell.number != 0;
        line += on ? toGbk(QStringLiteral("\"√\"")) : QByteArray("\" \"");
        break;
    }
    case SylkType::Date:
    case SylkType::Time:
        appendFixed(line, cell.kind == SheetCell::Text ? cell.text.toDouble() : cell.number, decimals < 0 ? 2 : decimals);
        break;
    default:
        appendRecordText(line, cell.toString(), -1);
        break;
    }
    out.End();
}

} // namespace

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
    while (end < bytes.size()) {
        const int width = quint8(bytes[end]) >= 0x81 ? 2 : 1;
        if (end + width > limit)
            break;
        end += width;
    }
    bytes.truncate(end);
    return bytes;
}

void TSylkWriter::Write(QIODevice& device, int decimals, int rowCount, const RowSource& rows) const
{
    RecordStream out(device);
    auto record = [&](const QByteArray& r) {
        out.Line() += r;
        out.End();
    };
    record("ID;PKARVO Tarno;N;E");
    for (const char* p : {"P;PGeneral", "P;P#,##0.00", "P;Pyyyy-m-d", "P;Ph:mm"})
        record(p);
    record(toGbk(QStringLiteral("P;F宋体;M180")));
    record(toGbk(QStringLiteral("P;F宋体;M180;SB")));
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
    std::vector<SheetCell> cells;
    static const SheetCell none;
    for (int y = 2; cells.clear(), rows(cells); ++y)
        for (size_t c = 0; c < m_columns.size(); ++c)
            writeCell(out, m_columns[c], c < cells.size() ? cells[c] : none, y, int(c + 1), decimals);
    out.Line() += 'E';
    out.Flush();
}

void TSylkWriter::Save(const QString& fileName, int decimals, int rowCount, const RowSource& rows) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, file.errorString()));
    Write(file, decimals, rowCount, rows);
    if (!file.commit())
        throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, file.errorString()));
}

} // namespace orvia
