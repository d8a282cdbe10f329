#include "platform/sheet/SylkWorkbook.h"

#include "platform/core/Gbk.h"
#include "platform/sheet/SheetError.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>

namespace orvia {

namespace {

// The fields of a record: split at single ";", a doubled ";;" stays one ";".
QList<QByteArray> fields(const QByteArray& record)
{
    QList<QByteArray> out;
    QByteArray field;
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (record[i] != ';') {
            field += record[i];
        } else if (i + 1 < record.size() && record[i + 1] == ';') {
            field += ';';
            ++i;
        } else {
            out << field;
            field.clear();
        }
    }
    out << field;
    return out;
}

SheetCell cellValue(const QByteArray& value)
{
    SheetCell cell;
    if (value.startsWith('"')) {
        QByteArray text = value.mid(1);
        if (text.endsWith('"')) text.chop(1);
        // An empty text is an empty cell, as a workbook keeps it.
        if (text.isEmpty()) return cell;
        cell.kind = SheetCell::Text;
        cell.text = fromGbk(text);
        return cell;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok) {
        cell.kind = SheetCell::Number;
        cell.number = number;
    } else if (value == "TRUE" || value == "FALSE") {
        cell.kind = SheetCell::Boolean;
        cell.number = value == "TRUE" ? 1 : 0;
    } else if (!value.isEmpty()) {
        cell.kind = SheetCell::Text;
        cell.text = fromGbk(value);
    }
    return cell;
}

} // namespace

SylkWorkbook::SylkWorkbook(const QString& fileName, const TWorkbookLimits& limits) : TWorkbook(fileName, limits)
{
    m_sheetNames << QFileInfo(fileName).completeBaseName();
}

void SylkWorkbook::readSheet(int, const RowHandler& emitRow)
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESheetError(QStringLiteral("无法打开文件 %1：%2").arg(m_fileName, file.errorString()));
    std::map<int, std::map<int, SheetCell>> rows;
    // The place of the next cell: a C or F record with Y or X moves it, so a
    // value record may follow the format record that placed it.
    int row = 1;
    int col = 1;
    // The pictures (number formats) in the order the P records give them, and
    // the one the last F record chose for its cell.
    QList<QByteArray> pictures;
    int picture = -1;
    while (!file.atEnd()) {
        QByteArray record = file.readLine(m_limits.maxFileBytes);
        while (record.endsWith('\n') || record.endsWith('\r')) record.chop(1);
        const bool value = record.startsWith("C;");
        const bool format = record.startsWith("F;");
        if (record.startsWith("P;P")) {
            pictures << record.mid(3);
            continue;
        }
        if (!value && !format) continue;
        const QList<QByteArray> parts = fields(record);
        std::optional<QByteArray> k;
        bool placed = false;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray& p = parts[i];
            if (p.isEmpty()) continue;
            if (p[0] == 'Y') row = p.mid(1).toInt(), placed = true;
            else if (p[0] == 'X') col = p.mid(1).toInt(), placed = true;
            else if (value && p[0] == 'K') k = p.mid(1);
            else if (format && p[0] == 'P') picture = p.mid(1).toInt();
        }
        if (format) {
            if (!placed) picture = -1; // a column or sheet format, not a cell's
            continue;
        }
        if (row < 1 || col < 1 || row > m_limits.maxRows || col > m_limits.maxColumns)
            throw ESheetError(QStringLiteral("文件 %1 的单元格超出范围（第 %2 行第 %3 列）").arg(m_fileName).arg(row).arg(col));
        if (k) {
            SheetCell cell = cellValue(*k);
            const QByteArray shown = picture >= 0 && picture < pictures.size() ? pictures[picture] : QByteArray();
            const bool dated = shown.contains('y') || shown.contains('d') || shown.contains("h:");
            if (cell.kind == SheetCell::Number && dated) cell.kind = SheetCell::Date;
            rows[row - 1][col - 1] = cell;
        }
        picture = -1;
    }
    for (const auto& [r, cells] : rows) {
        std::vector<SheetCell> line(size_t(cells.rbegin()->first + 1));
        for (const auto& [c, cell] : cells) line[size_t(c)] = cell;
        if (!emitRow(r, line)) return;
    }
}

} // namespace orvia
