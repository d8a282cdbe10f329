/*
 * Turns a Recordset into bytes and back, in a packed little-endian binary form or in XML, and can
 * also build the binary form row by row without a Recordset. Both savers walk the rows with the
 * deleted ones included, and a modified or deleted row carries its original values after its
 * current ones. Loading picks the form from the first bytes, rebuilds the rows in stored order and
 * throws on damaged input. The binary layout is shared by writeHeader, saveBinary, RecordsetWriter
 * and readBinary, so they must change together. RecordsetWriter needs its calls in order:
 * construct, beginRow before each row's values, finish last.
 */
#include "platform/db/RecordsetFile.h"

#include "platform/core/Exceptions.h"
#include "platform/db/RecordsetWriter.h"
#include "platform/db/RepeatedTexts.h"

#include <QStringEncoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace orvia {

namespace {

// Exactly five characters with no terminating zero, so sizeof Magic is also the length of the
// prefix to compare.
constexpr char Magic[5] = {'O', 'R', 'V', 'R', 'S'};
// Written by both forms; each reader accepts 1 up to this value and refuses the rest.
constexpr uint16_t Version = 1;
constexpr uint32_t MaxFields = 65535;

// Bits of one stored byte per field. The numbers are part of the binary form, so renumbering them
// would change the meaning of saved data.
enum FieldFlags : uint8_t { FlagRequired = 1, FlagReadOnly = 2, FlagKey = 4 };

// Being noreturn, it lets value-returning functions end with a call to it instead of a return.
[[noreturn]] void damaged(const QString& what)
{
    throw EFormatError(QStringLiteral("记录集数据已损坏：%1").arg(what));
}

// The failures of the per-value paths are built out of line: the paths run once
// for every cell of a large answer and stay small enough to be inlined.
[[noreturn, gnu::cold, gnu::noinline]] void incomplete(const char* what)
{
    damaged(QStringLiteral("%1处数据不完整").arg(QString::fromUtf8(what)));
}

[[noreturn, gnu::cold, gnu::noinline]] void badTag(uint8_t tag)
{
    damaged(QStringLiteral("值的标记 %1 无效").arg(tag));
}

[[noreturn, gnu::cold, gnu::noinline]] void badReal(double d)
{
    damaged(QStringLiteral("数值 %1 无效").arg(d));
}

// --- binary writing ----------------------------------------------------------

// Writes into one buffer that grows by doubling; text is encoded straight into it.
class Writer {
public:
    // The buffer has its full length from the start but holds no meaningful bytes; m_used tells
    // how many are valid.
    explicit Writer(qsizetype expected) : m_out(expected, Qt::Uninitialized) {}

    template <class T>
    void raw(T v)
    {
        // Copied rather than stored through a cast pointer, because after strings and single bytes
        // the position may be unaligned.
        std::memcpy(grow(sizeof(T)), &v, sizeof(T)); // hosts are little-endian (checked below)
    }
    void u8(uint8_t v) { *grow(1) = char(v); }
    // A value with its "not null" tag before it, in one step.
    template <class T>
    void tagged(T v)
    {
        // One grow() for tag and value means one capacity check per cell.
        char* at = grow(1 + sizeof(T));
        *at = 1;
        std::memcpy(at + 1, &v, sizeof(T));
    }
    void taggedBytes(QByteArrayView b)
    {
        // Five bytes go before the contents: the tag and a four-byte length. The result equals
        // u8(1) followed by bytes(b).
        char* at = grow(5 + b.size());
        *at = 1;
        const auto n = uint32_t(b.size());
        std::memcpy(at + 1, &n, 4);
        // An empty view may have a null data pointer, which memcpy must not be given.
        if (n) std::memcpy(at + 5, b.data(), size_t(n));
    }
    void str(QStringView s)
    {
        // Reserves the worst case, encodes in place, then gives back the unused part. If room were
        // 9 for "abc", m_used would first rise by 13, n would be 3, and returning 6 leaves 7: the
        // length and three letters.
        const qsizetype room = m_utf8.requiredSpace(s.size());
        char* at = grow(4 + room);
        const char* end = m_utf8.appendToBuffer(at + 4, s);
        if (m_utf8.hasError()) {
            // A lone surrogate: written exactly as toUtf8() writes it.
            m_utf8.resetState();
            // Takes back the whole reservation, so that bytes() puts its length where this one
            // would have stood.
            m_used -= 4 + room;
            bytes(s.toUtf8());
            return;
        }
        const auto n = uint32_t(end - (at + 4));
        std::memcpy(at, &n, 4);
        m_used -= room - qsizetype(n);
    }
    void bytes(QByteArrayView b)
    {
        raw<uint32_t>(uint32_t(b.size()));
        if (!b.isEmpty())
            std::memcpy(grow(b.size()), b.data(), size_t(b.size()));
    }
    qsizetype size() const { return m_used; }
    // Writes over bytes written before (a count known only later).
    template <class T>
    void rawAt(qsizetype at, T v)
    {
        // m_used does not move, so the slot must have been written already; its offset comes from
        // size() just before a placeholder.
        std::memcpy(m_out.data() + at, &v, sizeof(T));
    }
    QByteArray take()
    {
        // Cuts off the reserved tail. This ends the writer's use: the buffer is moved out while
        // m_used keeps its value.
        m_out.truncate(m_used);
        return std::move(m_out);
    }

private:
    // The returned pointer holds only until the next call, since widening may move the buffer.
    char* grow(qsizetype n)
    {
        if (m_used + n > m_out.size()) [[unlikely]]
            widen(n);
        char* at = m_out.data() + m_used;
        m_used += n;
        return at;
    }
    // Doubling alone may fall short for one large value: with 4096 bytes, 4000 used and 10000
    // wanted, the new size is 14000, not 8192.
    [[gnu::noinline]] void widen(qsizetype n) { m_out.resize(std::max(2 * m_out.size(), m_used + n)); }

    QByteArray m_out;
    qsizetype m_used = 0;
    // Stateless makes a half surrogate pair at the end of a text an error at once, instead of
    // keeping it for the next text; str() relies on this.
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};
static_assert(std::endian::native == std::endian::little, "the binary form is written little-endian");

void writeCell(Writer& w, const Column& c, uint32_t row)
{
    // A null is the zero tag alone, with no value bytes after it.
    if (c.isNull(row)) {
        w.u8(0);
        return;
    }
    switch (c.kind()) {
    // Scaled values are stored as their underlying integer, so they share the integer layout and
    // lose nothing to rounding.
    case StorageKind::Int: case StorageKind::Scaled: w.tagged<int64_t>(c.intAt(row)); break;
    case StorageKind::Real: w.tagged<double>(c.realAt(row)); break;
    case StorageKind::Text: w.u8(1); w.str(c.textView(row)); break;
    case StorageKind::Binary: w.taggedBytes(c.binaryAt(row)); break;
    }
}

void writeVariant(Writer& w, const Column& c, const Variant& v)
{
    // Original values arrive as Variants; going through the column's Cell gives them the same
    // storage kind and bytes as writeCell, so the reader needs one layout for both.
    Cell cell = c.toCell(v);
    if (cell.null) {
        w.u8(0);
        return;
    }
    w.u8(1);
    switch (c.kind()) {
    case StorageKind::Int: case StorageKind::Scaled: w.raw<int64_t>(cell.i); break;
    case StorageKind::Real: w.raw<double>(cell.d); break;
    case StorageKind::Text: w.str(cell.s); break;
    case StorageKind::Binary: w.bytes(cell.b); break;
    }
}

// The mark, the version and the field definitions.
void writeHeader(Writer& w, const TFieldDefs& defs)
{
    for (char m : Magic)
        w.u8(uint8_t(m));
    w.raw<uint16_t>(Version);
    // One zero byte that the reader steps over without checking its value.
    w.u8(0);
    w.raw<uint32_t>(uint32_t(defs.Count()));
    for (const auto& d : defs) {
        w.str(d.Name);
        w.u8(uint8_t(d.DataType));
        w.raw<int32_t>(d.Size);
        // For example, a required key field that is not read-only gives 1 | 4 = 5.
        w.u8(uint8_t((d.Required ? FlagRequired : 0) | (d.ReadOnly ? FlagReadOnly : 0) | (d.KeyColumn ? FlagKey : 0)));
        w.raw<int32_t>(d.Precision);
        w.str(d.BaseTableName);
        w.str(d.BaseColumnName);
    }
}

QByteArray saveBinary(const Recordset& rs)
{
    std::vector<uint32_t> rows = rs.orderWithDeleted();
    // A fixed-size cell takes at most nine bytes, a tag and eight of value. Three columns and 100
    // rows therefore start with 256 + 192 + 100 * 28 = 3248 bytes.
    const int n = rs.columnCount();
    // Room for the fixed-size values; text makes the buffer grow.
    Writer w(qsizetype(256 + 64 * n + rows.size() * (1 + 9 * size_t(n))));
    writeHeader(w, rs.FieldDefs());
    w.raw<uint32_t>(uint32_t(rows.size()));
    for (uint32_t r : rows) {
        RowStatus s = rs.status(r);
        w.u8(uint8_t(s));
        for (int c = 0; c < n; ++c)
            writeCell(w, rs.column(c), r);
        // The reader makes the same test on the status byte to know whether a second run of n
        // values follows. If the two tests differed, it would take the next row for originals, or
        // the reverse.
        if (s == RowStatus::Modified || s == RowStatus::Deleted)
            for (int c = 0; c < n; ++c)
                writeVariant(w, rs.column(c), rs.originalValue(r, c));
    }
    return w.take();
}

// --- binary reading ----------------------------------------------------------

class Reader {
public:
    // Keeps a reference, so the array must outlive the reader and any view it hands out.
    explicit Reader(const QByteArray& b) : m_b(b) {}
    size_t remaining() const { return size_t(m_b.size()) - m_pos; }
    void need(size_t n, const char* what)
    {
        // Compares with what is left instead of adding n to m_pos, so a huge stored length cannot
        // overflow the sum.
        if (n > remaining()) [[unlikely]]
            incomplete(what);
    }
    template <class T>
    T raw(const char* what)
    {
        need(sizeof(T), what);
        T v;
        std::memcpy(&v, m_b.constData() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    uint8_t u8(const char* what) { return raw<uint8_t>(what); }
    // Copies the bytes, while utf8() below returns a view into the input itself.
    QByteArray bytes(const char* what) { return block(what).toByteArray(); }
    QString str(const char* what) { return QString::fromUtf8(block(what)); }
    QByteArrayView utf8(const char* what) { return block(what); }

private:
    // A length, then that many bytes.
    QByteArrayView block(const char* what)
    {
        auto n = raw<uint32_t>(what);
        // The length is checked before the view is made: a stored length of 10 with 4 bytes left
        // throws here.
        need(n, what);
        const QByteArrayView b(m_b.constData() + m_pos, qsizetype(n));
        m_pos += n;
        return b;
    }

    const QByteArray& m_b;
    size_t m_pos = 0;
};

// A stored real must be a number, and a date one that a date field can hold.
void checkReal(const Column& c, double d)
{
    // NaN and the infinities are refused for any real column; the date range is tested only for
    // date types.
    if (!std::isfinite(d) || (isDateTimeType(c.type()) && !validDateSerial(d))) [[unlikely]]
        badReal(d);
}

// The tag before each value: false for a null.
bool readTag(Reader& r)
{
    uint8_t tag = r.u8("值");
    // The writers store only 0 or 1, so another value shows that the bytes are damaged or that
    // reading has lost its place.
    if (tag > 1) [[unlikely]]
        badTag(tag);
    return tag == 1;
}

double readReal(Reader& r, const Column& c)
{
    const auto d = r.raw<double>("值");
    checkReal(c, d);
    return d;
}

Cell readCell(Reader& r, const Column& c)
{
    // A new Cell counts as null, which is why the null case can return it untouched.
    Cell cell;
    if (!readTag(r))
        return cell;
    cell.null = false;
    switch (c.kind()) {
    case StorageKind::Int: case StorageKind::Scaled: cell.i = r.raw<int64_t>("值"); break;
    case StorageKind::Real: cell.d = readReal(r, c); break;
    case StorageKind::Text: cell.s = r.str("值"); break;
    case StorageKind::Binary: cell.b = r.bytes("值"); break;
    }
    return cell;
}

// Reads one value straight onto the end of its column (see Recordset::beginRow);
// a text column may share the strings of texts it met a moment ago.
void readValue(Reader& r, Recordset& rs, int col, RepeatedTexts* texts)
{
    if (!readTag(r)) {
        rs.appendNull(col);
        return;
    }
    const Column& c = rs.column(col);
    switch (c.kind()) {
    case StorageKind::Int: case StorageKind::Scaled: rs.appendInt(col, r.raw<int64_t>("值")); break;
    case StorageKind::Real: rs.appendReal(col, readReal(r, c)); break;
    // The text is passed on as a view of the input, without making a QString here. texts is null
    // when the column shares no strings.
    case StorageKind::Text: rs.appendUtf8(col, r.utf8("值"), texts); break;
    case StorageKind::Binary: rs.appendBinary(col, r.bytes("值")); break;
    }
}

std::shared_ptr<Recordset> readBinary(const QByteArray& bytes)
{
    Reader r(bytes);
    for (char m : Magic)
        if (char(r.u8("文件头")) != m)
            damaged(QStringLiteral("不是记录集数据"));
    auto version = r.raw<uint16_t>("版本");
    if (version == 0 || version > Version)
        damaged(QStringLiteral("不支持的版本 %1").arg(version));
    r.u8("文件头");
    auto fieldCount = r.raw<uint32_t>("字段数");
    // Refused before the loop, so a damaged count does not start a long run of field reads.
    if (fieldCount > MaxFields)
        damaged(QStringLiteral("字段数 %1 无效").arg(fieldCount));
    TFieldDefs defs;
    for (uint32_t i = 0; i < fieldCount; ++i) {
        TFieldDef d;
        d.Name = r.str("字段名");
        uint8_t type = r.u8("字段类型");
        // Checked while still a plain number, before it is cast to the enum.
        if (type >= FieldTypeCount)
            damaged(QStringLiteral("字段“%1”的类型 %2 无效").arg(d.Name).arg(type));
        d.DataType = TFieldType(type);
        d.Size = r.raw<int32_t>("字段长度");
        uint8_t flags = r.u8("字段标记");
        d.Required = flags & FlagRequired;
        d.ReadOnly = flags & FlagReadOnly;
        d.KeyColumn = flags & FlagKey;
        d.Precision = r.raw<int32_t>("字段精度");
        d.BaseTableName = r.str("基表名");
        d.BaseColumnName = r.str("基表列名");
        if (defs.IndexOf(d.Name) >= 0)
            damaged(QStringLiteral("字段“%1”重复").arg(d.Name));
        defs.Add(std::move(d));
    }
    // With three fields a row takes at least 4 bytes, so 1000 rows need 4000 bytes to be left. The
    // product is formed in 64 bits so it cannot wrap, and the test comes before reserve() so that
    // a damaged count does not claim memory for rows that cannot exist.
    auto rowCount = r.raw<uint32_t>("行数");
    // Each row takes at least a status byte and one tag byte per field.
    if (uint64_t(rowCount) * (1 + uint64_t(fieldCount)) > r.remaining())
        damaged(QStringLiteral("行数 %1 超出数据长度").arg(rowCount));
    auto rs = std::make_shared<Recordset>(std::move(defs));
    rs->reserve(rowCount);
    int n = rs->columnCount();
    // Shared strings pay for their table only over many rows.
    std::vector<std::unique_ptr<RepeatedTexts>> texts(static_cast<size_t>(n));
    // Below 32 rows the loop ends at once and all entries stay null, which readValue passes on as
    // no sharing.
    for (int c = 0; c < n && rowCount >= 32; ++c)
        if (rs->column(c).kind() == StorageKind::Text) texts[size_t(c)] = std::make_unique<RepeatedTexts>();
    for (uint32_t i = 0; i < rowCount; ++i) {
        uint8_t s = r.u8("行状态");
        // Tested before the cast, with Deleted taken as the highest status value.
        if (s > uint8_t(RowStatus::Deleted))
            damaged(QStringLiteral("行状态 %1 无效").arg(s));
        // A damaged row throws and the whole recordset goes with it.
        uint32_t row = rs->beginRow();
        for (int c = 0; c < n; ++c)
            readValue(r, *rs, c, texts[size_t(c)].get());
        // Stays empty for a new row, which has a status to restore but no stored originals.
        std::vector<Variant> originals;
        auto status = RowStatus(s);
        if (status == RowStatus::Modified || status == RowStatus::Deleted) {
            originals.reserve(size_t(n));
            for (int c = 0; c < n; ++c)
                originals.push_back(rs->column(c).fromCell(readCell(r, rs->column(c))));
        }
        // Called only after the row's values are in place; an unmodified row keeps the state
        // beginRow() gave it.
        if (status != RowStatus::Unmodified)
            rs->restoreStatus(row, status, std::move(originals));
    }
    // Leftover bytes mean that the counts and the contents disagree, which would otherwise load as
    // a plausible but shortened recordset.
    if (r.remaining() != 0)
        damaged(QStringLiteral("最后一行之后还有 %1 个字节").arg(r.remaining()));
    // Deleted rows are appended like the others and leave the order here, once all statuses are
    // set.
    rs->dropDeletedFromOrder();
    return rs;
}

// --- XML -----------------------------------------------------------------------

bool needsBase64(const QString& s)
{
    // XML 1.0 has no way to hold these control characters or the two noncharacters. A carriage
    // return is legal but a parser would turn it into a line feed, so it is encoded too. Valid
    // surrogate pairs also count, so text with an emoji goes out as base64.
    for (QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.isSurrogate() || c.unicode() == 0xFFFE
            || c.unicode() == 0xFFFF)
            return true;
    return false;
}

void writeXmlValue(QXmlStreamWriter& x, const char* tag, const Column& c, const Cell& cell)
{
    x.writeStartElement(QLatin1String(tag));
    // The attribute tells a null from an empty text, since both elements have no content.
    if (cell.null) {
        x.writeAttribute(QStringLiteral("null"), QStringLiteral("1"));
    } else {
        switch (c.kind()) {
        case StorageKind::Int: x.writeCharacters(QString::number(cell.i)); break;
        case StorageKind::Scaled: x.writeCharacters(Currency::fromScaled(cell.i).toString()); break;
        // Seventeen significant digits bring back the identical double; 0.1 is written as
        // 0.10000000000000001.
        case StorageKind::Real: x.writeCharacters(QString::number(cell.d, 'g', 17)); break;
        case StorageKind::Text:
            if (needsBase64(cell.s)) {
                // The attribute must come before the characters, which close the start tag.
                x.writeAttribute(QStringLiteral("enc"), QStringLiteral("base64"));
                x.writeCharacters(QString::fromLatin1(cell.s.toUtf8().toBase64()));
            } else {
                x.writeCharacters(cell.s);
            }
            break;
        case StorageKind::Binary:
            x.writeAttribute(QStringLiteral("enc"), QStringLiteral("base64"));
            x.writeCharacters(QString::fromLatin1(cell.b.toBase64()));
            break;
        }
    }
    x.writeEndElement();
}

QByteArray saveXml(const Recordset& rs)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    // The added indentation lies between elements, not inside the values, so it does not reach the
    // data read back.
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("recordset"));
    x.writeAttribute(QStringLiteral("version"), QString::number(Version));
    x.writeStartElement(QStringLiteral("fields"));
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const auto& d : rs.FieldDefs()) {
        // The attributes that follow attach to this element, and it needs no end call; the next
        // writeEndElement closes "fields".
        x.writeEmptyElement(QStringLiteral("field"));
        x.writeAttribute(QStringLiteral("name"), d.Name);
        x.writeAttribute(QStringLiteral("type"), fieldTypeName(d.DataType));
        x.writeAttribute(QStringLiteral("size"), QString::number(d.Size));
        x.writeAttribute(QStringLiteral("required"), flag(d.Required));
        x.writeAttribute(QStringLiteral("readonly"), flag(d.ReadOnly));
        x.writeAttribute(QStringLiteral("key"), flag(d.KeyColumn));
        x.writeAttribute(QStringLiteral("precision"), QString::number(d.Precision));
        x.writeAttribute(QStringLiteral("table"), d.BaseTableName);
        x.writeAttribute(QStringLiteral("column"), d.BaseColumnName);
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("rows"));
    // Value elements carry no field name, only their position, so nulls are written as well to
    // keep the columns aligned.
    int n = rs.columnCount();
    for (uint32_t r : rs.orderWithDeleted()) {
        RowStatus s = rs.status(r);
        x.writeStartElement(QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("status"), rowStatusName(s));
        for (int c = 0; c < n; ++c)
            writeXmlValue(x, "v", rs.column(c), rs.column(c).cell(r));
        if (s == RowStatus::Modified || s == RowStatus::Deleted)
            for (int c = 0; c < n; ++c)
                writeXmlValue(x, "o", rs.column(c), rs.column(c).toCell(rs.originalValue(r, c)));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Expects the reader on the value's start element and leaves it on the matching end element.
Cell parseXmlValue(QXmlStreamReader& x, const Column& c, const QString& fieldName)
{
    Cell cell;
    auto attrs = x.attributes();
    bool null = attrs.value(QStringLiteral("null")) == QStringLiteral("1");
    bool b64 = attrs.value(QStringLiteral("enc")) == QStringLiteral("base64");
    // Read even for a null, because this moves the reader past the element; the attributes had to
    // be taken before it. A nested element is reported as an error.
    QString text = x.readElementText();
    if (x.hasError())
        damaged(x.errorString());
    if (null)
        return cell;
    cell.null = false;
    bool ok = true;
    switch (c.kind()) {
    case StorageKind::Int: cell.i = text.toLongLong(&ok); break;
    case StorageKind::Scaled: {
        auto v = Currency::parse(text);
        ok = v.has_value();
        if (ok)
            cell.i = v->scaled();
        break;
    }
    case StorageKind::Real:
        cell.d = text.toDouble(&ok);
        if (ok)
            checkReal(c, cell.d);
        break;
    case StorageKind::Text: {
        if (b64) {
            // Aborting on errors makes a foreign character fail the value instead of being
            // skipped.
            auto res = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            ok = bool(res);
            cell.s = QString::fromUtf8(res.decoded);
        } else {
            cell.s = text;
        }
        break;
    }
    case StorageKind::Binary: {
        auto res = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        ok = bool(res);
        cell.b = res.decoded;
        break;
    }
    }
    // Shared failure exit of the cases above; the text is cut to 40 characters to keep the message
    // short.
    if (!ok)
        damaged(QStringLiteral("字段“%1”的值“%2”无效").arg(fieldName, text.left(40)));
    return cell;
}

// Searches the names that fieldTypeName() gives for saving, ignoring case; rowStatusFromName below
// wants an exact match.
TFieldType fieldTypeFromName(const QString& name)
{
    for (int t = 0; t < FieldTypeCount; ++t)
        if (fieldTypeName(TFieldType(t)).compare(name, Qt::CaseInsensitive) == 0)
            return TFieldType(t);
    damaged(QStringLiteral("字段类型“%1”无效").arg(name));
}

RowStatus rowStatusFromName(const QString& name)
{
    for (auto s : {RowStatus::Unmodified, RowStatus::New, RowStatus::Modified, RowStatus::Deleted})
        if (rowStatusName(s) == name)
            return s;
    damaged(QStringLiteral("行状态“%1”无效").arg(name));
}

std::shared_ptr<Recordset> readXml(const QByteArray& bytes)
{
    QXmlStreamReader x(bytes);
    if (!x.readNextStartElement() || x.name() != QStringLiteral("recordset"))
        damaged(QStringLiteral("不是记录集数据"));
    bool ok = false;
    int version = x.attributes().value(QStringLiteral("version")).toInt(&ok);
    if (!ok || version < 1 || version > Version)
        damaged(QStringLiteral("不支持的版本"));
    TFieldDefs defs;
    // Stays null until the first "rows" element, because the columns are fixed when the recordset
    // is created; field definitions after that point are refused.
    std::shared_ptr<Recordset> rs;
    while (x.readNextStartElement()) {
        if (x.name() == QStringLiteral("fields")) {
            if (rs)
                damaged(QStringLiteral("字段定义出现在行之后"));
            while (x.readNextStartElement()) {
                if (x.name() != QStringLiteral("field"))
                    damaged(QStringLiteral("不认识的元素“%1”").arg(x.name().toString()));
                auto a = x.attributes();
                TFieldDef d;
                d.Name = a.value(QStringLiteral("name")).toString();
                d.DataType = fieldTypeFromName(a.value(QStringLiteral("type")).toString());
                d.Size = a.value(QStringLiteral("size")).toInt();
                d.Required = a.value(QStringLiteral("required")) == QStringLiteral("1");
                d.ReadOnly = a.value(QStringLiteral("readonly")) == QStringLiteral("1");
                d.KeyColumn = a.value(QStringLiteral("key")) == QStringLiteral("1");
                d.Precision = a.value(QStringLiteral("precision")).toInt();
                d.BaseTableName = a.value(QStringLiteral("table")).toString();
                d.BaseColumnName = a.value(QStringLiteral("column")).toString();
                if (d.Name.isEmpty() || defs.IndexOf(d.Name) >= 0)
                    damaged(QStringLiteral("字段名“%1”无效或重复").arg(d.Name));
                // Tested before adding, so exactly MaxFields fields are still accepted, as in the
                // binary form.
                if (defs.Count() >= int(MaxFields))
                    damaged(QStringLiteral("字段太多"));
                defs.Add(std::move(d));
                // Moves to the end of this field. Without it the next readNextStartElement() would
                // meet that end tag, return false and end the loop after one field.
                x.skipCurrentElement();
            }
        } else if (x.name() == QStringLiteral("rows")) {
            // defs is passed without a move because its names are still needed for error messages.
            // A further "rows" element adds to the same recordset.
            if (!rs)
                rs = std::make_shared<Recordset>(defs);
            int n = rs->columnCount();
            while (x.readNextStartElement()) {
                if (x.name() != QStringLiteral("row"))
                    damaged(QStringLiteral("不认识的元素“%1”").arg(x.name().toString()));
                RowStatus s = rowStatusFromName(x.attributes().value(QStringLiteral("status")).toString());
                uint32_t row = rs->addRow();
                // Count the current and original values read so far, and so give the column of the
                // next one. With two columns a modified row must read v v o o; v o is refused
                // because v is still 1 when o arrives.
                int v = 0, o = 0;
                std::vector<Variant> originals;
                while (x.readNextStartElement()) {
                    if (x.name() == QStringLiteral("v") && v < n && o == 0) {
                        Cell cell = parseXmlValue(x, rs->column(v), defs[v].Name);
                        rs->setCell(row, v, cell);
                        ++v;
                    } else if (x.name() == QStringLiteral("o") && o < n && v == n
                               && (s == RowStatus::Modified || s == RowStatus::Deleted)) {
                        originals.push_back(rs->column(o).fromCell(parseXmlValue(x, rs->column(o), defs[o].Name)));
                        ++o;
                    } else {
                        damaged(QStringLiteral("行中多余的元素“%1”").arg(x.name().toString()));
                    }
                }
                // Too many values were refused above, so this catches too few. For a new or
                // unmodified row o is still 0 here.
                if (v != n || ((s == RowStatus::Modified || s == RowStatus::Deleted) && o != n))
                    damaged(QStringLiteral("行中的值不完整"));
                if (s != RowStatus::Unmodified)
                    rs->restoreStatus(row, s, std::move(originals));
            }
        } else {
            damaged(QStringLiteral("不认识的元素“%1”").arg(x.name().toString()));
        }
    }
    // readNextStartElement() returns false on broken XML just as at a normal end, so only this
    // test tells the two apart.
    if (x.hasError())
        damaged(x.errorString());
    // A document without "rows" gives an empty recordset that still has its fields.
    if (!rs)
        rs = std::make_shared<Recordset>(defs);
    rs->dropDeletedFromOrder();
    return rs;
}

} // namespace

// Holds the growing bytes, the offset of the row count inside them and the number of rows begun.
class RecordsetWriter::Impl {
public:
    Writer w{4096};
    qsizetype countAt = 0;
    uint32_t rows = 0;
};

RecordsetWriter::RecordsetWriter(const TFieldDefs& defs) : d(std::make_unique<Impl>())
{
    writeHeader(d->w, defs);
    // Taken before the placeholder is written, so that it points at the count's first byte.
    d->countAt = d->w.size();
    d->w.raw<uint32_t>(0);
}

RecordsetWriter::~RecordsetWriter() = default;

void RecordsetWriter::beginRow()
{
    // The stored count has 32 bits; one more row would wrap it to 0.
    if (d->rows == std::numeric_limits<uint32_t>::max()) throw EDatabaseError(QStringLiteral("记录集的行数超出上限"));
    ++d->rows;
    // The status is fixed, so no originals follow. Exactly one value per field must come next, in
    // field order, because nothing in the bytes marks the end of a row.
    d->w.u8(uint8_t(RowStatus::Unmodified));
}

void RecordsetWriter::null() { d->w.u8(0); }

// Serves integer and scaled columns alike; for a scaled one the caller passes the scaled integer.
void RecordsetWriter::integer(int64_t v) { d->w.tagged<int64_t>(v); }

// The value must be finite, and within range for a date field, or loading will refuse it.
void RecordsetWriter::real(double v) { d->w.tagged<double>(v); }

// The bytes go in as given, without re-encoding, and must already be UTF-8. The QString overload
// produces the same layout.
void RecordsetWriter::text(QByteArrayView utf8) { d->w.taggedBytes(utf8); }

void RecordsetWriter::text(const QString& s)
{
    d->w.u8(1);
    d->w.str(s);
}

void RecordsetWriter::binary(QByteArrayView b) { d->w.taggedBytes(b); }

// Bytes written so far, including the header and the row count.
qsizetype RecordsetWriter::size() const { return d->w.size(); }

QByteArray RecordsetWriter::finish()
{
    // The count is patched before take() moves the buffer away.
    d->w.rawAt<uint32_t>(d->countAt, d->rows);
    return d->w.take();
}

QByteArray saveRecordset(const Recordset& rs, TPersistFormat format)
{
    return format == TPersistFormat::Xml ? saveXml(rs) : saveBinary(rs);
}

bool isBinaryRecordset(const QByteArray& bytes)
{
    // Input shorter than the mark simply gives false.
    return bytes.startsWith(QByteArray(Magic, sizeof Magic));
}

std::shared_ptr<Recordset> loadRecordset(const QByteArray& bytes)
{
    if (isBinaryRecordset(bytes))
        return readBinary(bytes);
    // Steps over a UTF-8 byte order mark and white space only to find the first real character;
    // the XML reader still gets the bytes from the start.
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
        ++i;
    // The bracket only selects the parser, which then checks the root element itself. Empty or
    // blank input fails the bounds test and ends in the error below.
    if (i < bytes.size() && bytes[i] == '<')
        return readXml(bytes);
    damaged(QStringLiteral("不是记录集数据"));
}

} // namespace orvia
