#include "framework/forms/sheet/TExportToX.h"

#include "framework/forms/sheet/TQuietDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sheet/ByteBuffer.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/grid/DBGrid.h"

#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace orvia {

namespace {

// A field's current value as the SYLK writer takes it for the column type; a text is seen
// in `text`, which holds it until the next row.
SylkCell sylkCell(const TField* field, SylkType type, TFieldText& text)
{
    SylkCell cell;
    if (!field)
        return cell;
    switch (type) {
    case SylkType::Boolean:
        if (field->IsNull()) return cell;
        cell.kind = SheetCell::Boolean;
        cell.number = field->AsBoolean() ? 1 : 0;
        break;
    case SylkType::Date:
    case SylkType::Time:
        if (field->IsNull()) return cell;
        cell.kind = SheetCell::Date;
        cell.number = field->AsDateTime().serial();
        break;
    default:
        field->ReadText(text);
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
    explicit XmlOut(const QString& fileName) : m_file(fileName), m_bytes(open(m_file)) {}
    void Text(QStringView text, bool escape = false) { appendUtf8(m_bytes, text, escape); }
    // A field's value as an attribute's text; digits need no entities.
    void Value(const TFieldText& text)
    {
        if (text.IsAscii()) m_bytes.append(text.Ascii());
        else appendUtf8(m_bytes, text.Text(), true);
    }
    void Ascii(std::string_view text) { m_bytes.append(text); }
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
        if (!m_file.commit())
            throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(m_file.fileName(), m_file.errorString()));
    }

private:
    static QSaveFile& open(QSaveFile& file)
    {
        if (!file.open(QIODevice::WriteOnly))
            throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(file.fileName(), file.errorString()));
        return file;
    }
    QSaveFile m_file;
    ByteStream m_bytes;
};

constexpr int DetailFlag = 100;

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
    ds->First();
    std::vector<TFieldText> texts(m_columns.size());
    sylk.Save(fileName, decimals, ds->RecordCount(), TSylkWriter::CellSource([&](std::vector<SylkCell>& cells) {
        if (ds->Eof())
            return false;
        for (size_t i = 0; i < m_columns.size(); ++i)
            cells.push_back(sylkCell(m_columns[i].Field, sylk.Columns()[i].type, texts[i]));
        ds->Next();
        return true;
    }));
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
        auto flagOf = [&] { return flag && !flag->IsNull() ? flag->AsInteger() : DetailFlag; };
        // The rows are walked from the last, so a total or sub-total opens
        // before the rows it sums; its closing tag waits on the stack until a
        // row of its level or above comes.
        TFieldText text;
        std::vector<std::string> closing;
        int level = 0;
        // Each cell's attribute opens with its column's name: made once.
        std::vector<std::string> opening;
        for (size_t i = 0; i < m_columns.size(); ++i)
            opening.push_back((i > 0 ? " T" : "T") + std::to_string(i + 1) + "=\"");
        ds->Last();
        while (!ds->Bof() && !ds->IsEmpty()) {
            const int rcd = flagOf();
            const bool detail = rcd >= DetailFlag;
            const std::string_view name = rcd == 1 ? "total" : detail ? "detail" : "subtotal";
            const std::string indent(size_t(2 * (detail ? level + 1 : rcd)), ' ');
            out.Ascii("  ");
            out.Ascii(indent);
            out.Ascii("<");
            out.Ascii(name);
            out.Ascii(" ");
            for (size_t i = 0; i < m_columns.size(); ++i) {
                out.Ascii(opening[i]);
                if (const TField* f = m_columns[i].Field) {
                    f->ReadText(text);
                    out.Value(text);
                }
                out.Ascii("\"");
            }
            out.Ascii(" >");
            out.EndLine();
            std::string close = "  " + indent + "</" + std::string(name) + ">";
            if (detail) {
                out.Ascii(close);
                out.EndLine();
            } else {
                closing.push_back(std::move(close));
                level = rcd;
            }
            ds->Prior();
            if (ds->Bof())
                break;
            const int previous = flagOf();
            if (level >= previous)
                for (int n = level - previous + 1; n > 0 && !closing.empty(); --n) {
                    out.Ascii(closing.back());
                    out.EndLine();
                    closing.pop_back();
                }
        }
        while (!closing.empty()) {
            out.Ascii(closing.back());
            out.EndLine();
            closing.pop_back();
        }
    }
    out.Line(QStringLiteral("  </body>"));
    out.Line(QStringLiteral("</report>"), false);
    out.Commit();
}

} // namespace orvia
