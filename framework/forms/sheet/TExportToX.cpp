#include "framework/forms/sheet/TExportToX.h"

#include "framework/forms/sheet/TQuietDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/grid/DBGrid.h"

#include <QSaveFile>

namespace orvia {

namespace {

// A field's current value as the SYLK writer takes it for the column type.
SheetCell sylkCell(const TField* field, SylkType type)
{
    SheetCell cell;
    if (!field || field->IsNull())
        return cell;
    switch (type) {
    case SylkType::Boolean:
        cell.kind = SheetCell::Boolean;
        cell.number = field->AsBoolean() ? 1 : 0;
        break;
    case SylkType::Date:
    case SylkType::Time:
        cell.kind = SheetCell::Date;
        cell.number = field->AsDateTime().serial();
        break;
    default:
        cell.kind = SheetCell::Text;
        cell.text = field->AsString();
        break;
    }
    return cell;
}

class XmlOut {
public:
    explicit XmlOut(const QString& fileName) : m_file(fileName)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, m_file.errorString()));
    }
    // Lines gather as text and go out as UTF-8 in large pieces.
    void Line(const QString& text, bool lineEnd = true)
    {
        m_text += text;
        if (lineEnd)
            m_text += QLatin1String("\r\n");
        if (m_text.size() > (1 << 15))
            flush();
    }
    void Commit()
    {
        flush();
        if (!m_file.commit())
            throw ESheetError(QStringLiteral("无法写入文件 %1：%2").arg(m_file.fileName(), m_file.errorString()));
    }

private:
    void flush()
    {
        const QByteArray bytes = m_text.toUtf8();
        if (m_file.write(bytes) != bytes.size())
            throw ESheetError(QStringLiteral("写入文件出错：%1").arg(m_file.errorString()));
        m_text.resize(0); // the room stays for the next piece
    }
    QSaveFile m_file;
    QString m_text;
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
        sylk.Save(fileName, decimals, 0, [](std::vector<SheetCell>&) { return false; });
        return;
    }
    auto scrolls = ds->AfterScroll.suspend();
    TQuietDataSet quiet(*ds, true);
    ds->First();
    sylk.Save(fileName, decimals, ds->RecordCount(), [&](std::vector<SheetCell>& cells) {
        if (ds->Eof())
            return false;
        for (size_t i = 0; i < m_columns.size(); ++i)
            cells.push_back(sylkCell(m_columns[i].Field, sylk.Columns()[i].type));
        ds->Next();
        return true;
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
        auto flagOf = [&] { return flag && !flag->IsNull() ? flag->AsInteger() : DetailFlag; };
        // The rows are walked from the last, so a total or sub-total opens
        // before the rows it sums; its closing tag waits on the stack until a
        // row of its level or above comes.
        std::vector<QString> closing;
        int level = 0;
        // Each cell's attribute opens with its column's name: made once.
        std::vector<QString> opening;
        for (size_t i = 0; i < m_columns.size(); ++i)
            opening.push_back(QStringLiteral("%1T%2=\"").arg(i > 0 ? QStringLiteral(" ") : QString()).arg(i + 1));
        QString row;
        ds->Last();
        while (!ds->Bof() && !ds->IsEmpty()) {
            const int rcd = flagOf();
            const bool detail = rcd >= DetailFlag;
            const QString name = rcd == 1 ? QStringLiteral("total") : detail ? QStringLiteral("detail") : QStringLiteral("subtotal");
            const QString indent(2 * (detail ? level + 1 : rcd), QLatin1Char(' '));
            row.resize(0);
            row += QStringLiteral("  ") + indent + QLatin1Char('<') + name + QLatin1Char(' ');
            for (size_t i = 0; i < m_columns.size(); ++i) {
                row += opening[i];
                if (const TField* f = m_columns[i].Field) appendEscaped(row, f->AsString());
                row += QLatin1Char('"');
            }
            row += QStringLiteral(" >");
            out.Line(row);
            const QString close = QStringLiteral("  ") + indent + QStringLiteral("</") + name + QLatin1Char('>');
            if (detail) {
                out.Line(close);
            } else {
                closing.push_back(close);
                level = rcd;
            }
            ds->Prior();
            if (ds->Bof())
                break;
            const int previous = flagOf();
            if (level >= previous)
                for (int n = level - previous + 1; n > 0 && !closing.empty(); --n) {
                    out.Line(closing.back());
                    closing.pop_back();
                }
        }
        while (!closing.empty()) {
            out.Line(closing.back());
            closing.pop_back();
        }
    }
    out.Line(QStringLiteral("  </body>"));
    out.Line(QStringLiteral("</report>"), false);
    out.Commit();
}

} // namespace orvia
