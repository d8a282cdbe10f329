#include "framework/forms/sheet/TExportToX.h"

#include "framework/forms/sheet/TQuietDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sheet/ByteBuffer.h"
#include "platform/sheet/ChunkedRows.h"
#include "platform/sheet/SavedFile.h"
#include "platform/ui/grid/DBGrid.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace orvia {

namespace {

// The values of a grid's rows, read at their index: straight from the recordset, on any thread,
// when every field's values lie there, else on the calling thread through the cursor, moved to
// the row (calculated and lookup fields, a row being edited).
class GridRows {
public:
    GridRows(TDataSet& ds, std::initializer_list<const TField*> more, const std::vector<TExportToX::TColumn>& columns)
        : m_ds(ds), m_count(ds.IsEmpty() ? 0 : ds.RowsInView())
    {
        for (const TExportToX::TColumn& c : columns)
            m_atIndex = m_atIndex && (!c.Field || ds.ReadsAtIndex(*c.Field));
        for (const TField* f : more)
            m_atIndex = m_atIndex && (!f || ds.ReadsAtIndex(*f));
        if (!m_atIndex) {
            m_ds.First();
            m_cursor = 0;
        }
    }
    int Count() const { return m_count; }
    int Workers() const { return m_atIndex ? TChunkedRows::WorkersFor(m_count) : 1; }

    void Text(const TField& f, int row, TFieldText& text)
    {
        if (m_atIndex) {
            f.ReadTextAt(row, text);
        } else {
            moveTo(row);
            f.ReadText(text);
        }
    }
    Variant Value(const TField& f, int row)
    {
        if (m_atIndex)
            return f.ValueAt(row);
        moveTo(row);
        return f.Value();
    }

private:
    void moveTo(int row)
    {
        if (row != m_cursor)
            m_cursor += m_ds.MoveBy(row - m_cursor);
    }
    TDataSet& m_ds;
    const int m_count;
    bool m_atIndex = true;
    int m_cursor = 0;
};

// A field's value at a row as the SYLK writer takes it for the column type; a text is seen in
// `text`, which holds it until that text's next read.
SylkCell sylkCell(GridRows& rows, const TField* field, SylkType type, int row, TFieldText& text)
{
    SylkCell cell;
    if (!field)
        return cell;
    switch (type) {
    case SylkType::Boolean: {
        const Variant v = rows.Value(*field, row);
        if (v.isEmpty()) return cell;
        cell.kind = SheetCell::Boolean;
        cell.number = v.toBool() ? 1 : 0;
        break;
    }
    case SylkType::Date:
    case SylkType::Time: {
        const Variant v = rows.Value(*field, row);
        if (v.isEmpty()) return cell;
        cell.kind = SheetCell::Date;
        cell.number = v.toDateTime().serial();
        break;
    }
    default:
        rows.Text(*field, row, text);
        if (text.IsNull()) return cell;
        cell.kind = SheetCell::Text;
        cell.ascii = text.IsAscii();
        if (cell.ascii) cell.asciiText = text.Ascii();
        else cell.text = text.Text();
        break;
    }
    return cell;
}

// The text in UTF-8 (with the five XML characters as entities when `escape`), as QString::toUtf8
// writes it: a report writes millions of cells, each without a text of its own.
void appendUtf8(ByteBuffer& out, QStringView text, bool escape)
{
    const char16_t* units = text.utf16();
    const qsizetype n = text.size();
    char* const start = out.room(6 * n); // an entity is the most a unit becomes
    char* at = start;
    const auto put = [&at](std::string_view bytes) {
        std::memcpy(at, bytes.data(), bytes.size());
        at += bytes.size();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            if (escape) {
                switch (u) {
                case '&': put("&amp;"); continue;
                case '<': put("&lt;"); continue;
                case '>': put("&gt;"); continue;
                case '"': put("&quot;"); continue;
                case '\'': put("&apos;"); continue;
                default: break;
                }
            }
            *at++ = char(u);
        } else if (u < 0x800) {
            *at++ = char(0xC0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3F));
        } else if (u < 0xD800 || u > 0xDFFF) {
            *at++ = char(0xE0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        } else if (u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + (char32_t(u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            *at++ = char(0xF0 | (c >> 18));
            *at++ = char(0x80 | ((c >> 12) & 0x3F));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
            *at++ = char(0x80 | (c & 0x3F));
            ++i;
        } else {
            // Half a pair: as Qt writes it (no more than three bytes).
            const QByteArray half = QStringView(units + i, 1).toUtf8();
            put(std::string_view(half.constData(), size_t(std::min<qsizetype>(half.size(), 6))));
        }
    }
    out.commit(at - start);
}

class XmlOut {
public:
    explicit XmlOut(const QString& fileName) : m_file(fileName), m_bytes(m_file.Device()) {}
    void Text(QStringView text, bool escape = false) { appendUtf8(m_bytes, text, escape); }
    void Ascii(std::string_view text) { m_bytes.append(text); }
    void Write(const ByteBuffer& bytes) { m_bytes.Write(bytes); }
    // Ends the line; the bytes go out in large pieces.
    void EndLine()
    {
        m_bytes += "\r\n";
        m_bytes.Flow();
    }
    void Line(const QString& text, bool lineEnd = true)
    {
        Text(text);
        if (lineEnd)
            EndLine();
    }
    void Commit()
    {
        m_bytes.Flush();
        m_file.Commit();
    }

private:
    TSavedFile m_file;
    ByteStream m_bytes;
};

constexpr int DetailFlag = 100;

// A field's value as an attribute's text; digits need no entities.
void appendValue(ByteBuffer& out, const TFieldText& text)
{
    if (text.IsAscii()) out.append(text.Ascii());
    else appendUtf8(out, text.Text(), true);
}

// A row of the report's body as the file holds it: its element, its indent, and the closing
// lines that follow it: a detail's own, then those of the groups it ends.
struct XmlRow {
    struct Element {
        std::string_view name;
        int indent = 0;
    };
    Element element;
    bool detail = false;
    std::vector<Element> closed;
};

void appendIndent(ByteBuffer& out, int width)
{
    std::memset(out.room(width), ' ', size_t(width));
    out.commit(width);
}

void appendClose(ByteBuffer& out, const XmlRow::Element& e)
{
    out += "  ";
    appendIndent(out, e.indent);
    out += "</";
    out += e.name;
    out += ">\r\n";
}

// The body's rows from the last, so that a total or sub-total opens before the rows it sums; its
// closing tag waits on a stack until a row of its level or above comes. Only the rows' flags are
// read here, so the rows themselves can be written in any order of chunks.
std::vector<XmlRow> planXmlRows(GridRows& rows, const TField* flag)
{
    const int n = rows.Count();
    const auto flagAt = [&](int p) {
        if (!flag) return DetailFlag;
        const Variant v = rows.Value(*flag, n - 1 - p);
        return v.isEmpty() ? DetailFlag : v.toInt();
    };
    std::vector<XmlRow> plan(static_cast<size_t>(n));
    std::vector<XmlRow::Element> open;
    int level = 0;
    int rcd = n > 0 ? flagAt(0) : 0;
    for (int p = 0; p < n; ++p) {
        XmlRow& row = plan[size_t(p)];
        row.detail = rcd >= DetailFlag;
        row.element.name = rcd == 1 ? "total" : row.detail ? "detail" : "subtotal";
        // A flag below zero cannot be indented: it starts at the margin.
        row.element.indent = std::max(0, 2 * (row.detail ? level + 1 : rcd));
        if (!row.detail) {
            open.push_back(row.element);
            level = rcd;
        }
        if (p + 1 == n)
            break;
        const int previous = flagAt(p + 1);
        if (level >= previous)
            for (int k = level - previous + 1; k > 0 && !open.empty(); --k) {
                row.closed.push_back(open.back());
                open.pop_back();
            }
        rcd = previous;
    }
    for (; !open.empty(); open.pop_back())
        plan.back().closed.push_back(open.back());
    return plan;
}

// Appends the text with the five XML characters as entities, in runs between them.
void appendEscaped(QString& out, QStringView text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QLatin1String entity;
        switch (text[i].unicode()) {
        case '&': entity = QLatin1String("&amp;"); break;
        case '<': entity = QLatin1String("&lt;"); break;
        case '>': entity = QLatin1String("&gt;"); break;
        case '"': entity = QLatin1String("&quot;"); break;
        case '\'': entity = QLatin1String("&apos;"); break;
        default: continue;
        }
        out += text.mid(from, i - from);
        out += entity;
        from = i + 1;
    }
    out += text.mid(from);
}

} // namespace

SylkType TExportToX::SylkTypeOf(TFieldType type)
{
    switch (type) {
    case ftString: case ftFixedChar: case ftGuid: return SylkType::String;
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: return SylkType::Float;
    case ftDate: case ftDateTime: case ftTimeStamp: return SylkType::Date;
    case ftTime: return SylkType::Time;
    case ftBoolean: return SylkType::Boolean;
    default: return SylkType::Other;
    }
}

QString TExportToX::XmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

void TExportToX::SetGrid(TDBGrid& grid)
{
    m_dataSet = grid.DataSet();
    m_columns.clear();
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const auto& c = grid.Columns()[i];
        if (c.Visible())
            m_columns.push_back({c.Title(), c.Width(), c.Field()});
    }
}

void TExportToX::SaveSylk(const QString& fileName, int decimals)
{
    TSylkWriter sylk;
    for (const TColumn& c : m_columns)
        sylk.AddColumn(c.Caption, c.Width, c.Field ? SylkTypeOf(c.Field->DataType()) : SylkType::Other);
    TDataSet* ds = m_dataSet && m_dataSet->Active() ? m_dataSet : nullptr;
    if (!ds) {
        sylk.Save(fileName, decimals, 0, TSylkWriter::CellSource([](std::vector<SylkCell>&) { return false; }));
        return;
    }
    auto scrolls = ds->AfterScroll.suspend();
    TQuietDataSet quiet(*ds, true);
    GridRows rows(*ds, {}, m_columns);
    const int workers = rows.Workers();
    std::vector<TWorkerOwn<std::vector<TFieldText>>> texts(size_t(workers), {std::vector<TFieldText>(m_columns.size())});
    sylk.Save(fileName, decimals, ds->RecordCount(), rows.Count(), workers, [&](int worker, int row, std::vector<SylkCell>& cells) {
        std::vector<TFieldText>& own = texts[size_t(worker)].value;
        for (size_t i = 0; i < m_columns.size(); ++i)
            cells.push_back(sylkCell(rows, m_columns[i].Field, sylk.Columns()[i].type, row, own[i]));
    });
}

void TExportToX::SaveXml(const QString& fileName)
{
    XmlOut out(fileName);
    out.Line(QStringLiteral("<?xml version=\"1.0\"?>"));
    out.Line(QStringLiteral("<report>"));
    out.Line(QStringLiteral("  <head>"));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QString n = QString::number(i + 1);
        out.Line(QStringLiteral("    <T%1 width=\"%2\">\"%3\"</T%1>").arg(n).arg(m_columns[i].Width).arg(XmlEscaped(m_columns[i].Caption)));
    }
    out.Line(QStringLiteral("  </head>"));
    out.Line(QStringLiteral("  <body>"));
    if (TDataSet* ds = m_dataSet && m_dataSet->Active() ? m_dataSet : nullptr) {
        auto scrolls = ds->AfterScroll.suspend();
        TQuietDataSet quiet(*ds, true);
        const TField* flag = ds->FindField(QStringLiteral("RcdFlg"));
        GridRows rows(*ds, {flag}, m_columns);
        const std::vector<XmlRow> plan = planXmlRows(rows, flag);
        const int n = int(plan.size());
        // Each cell's attribute opens with its column's name: made once.
        std::vector<std::string> opening;
        for (size_t i = 0; i < m_columns.size(); ++i)
            opening.push_back((i > 0 ? " T" : "T") + std::to_string(i + 1) + "=\"");
        const int workers = rows.Workers();
        std::vector<TWorkerOwn<std::vector<TFieldText>>> texts(static_cast<size_t>(workers), {std::vector<TFieldText>(m_columns.size())});
        TChunkedRows::Run(
            n, workers,
            [&](int worker, int from, int to, ByteBuffer& bytes) {
                std::vector<TFieldText>& own = texts[size_t(worker)].value;
                for (int p = from; p < to; ++p) {
                    const XmlRow& r = plan[size_t(p)];
                    const int row = n - 1 - p;
                    bytes += "  ";
                    appendIndent(bytes, r.element.indent);
                    bytes += '<';
                    bytes += r.element.name;
                    bytes += ' ';
                    for (size_t i = 0; i < m_columns.size(); ++i) {
                        bytes += opening[i];
                        if (const TField* f = m_columns[i].Field) {
                            rows.Text(*f, row, own[i]);
                            appendValue(bytes, own[i]);
                        }
                        bytes += '"';
                    }
                    bytes += " >\r\n";
                    if (r.detail)
                        appendClose(bytes, r.element);
                    for (const XmlRow::Element& e : r.closed)
                        appendClose(bytes, e);
                }
            },
            [&](const ByteBuffer& bytes) { out.Write(bytes); });
    }
    out.Line(QStringLiteral("  </body>"));
    out.Line(QStringLiteral("</report>"), false);
    out.Commit();
}

} // namespace orvia
