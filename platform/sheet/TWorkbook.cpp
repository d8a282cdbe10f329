/*
 * Picks the reader for a workbook by its first bytes and hands the rows of one sheet to a handler
 * in a regular form. Open() builds one of three readers; ReadSheet() then drives that reader's own
 * readSheet(), checking row order and the row limit, filling gaps and dropping trailing empty
 * cells on the way. ReadAll() collects the same stream. The two functions at the end shift day
 * numbers between a sheet's date base and the program's date serials.
 */
#include "platform/sheet/TWorkbook.h"

#include "platform/sheet/SheetError.h"
#include "platform/sheet/SylkWorkbook.h"
#include "platform/sheet/XlsWorkbook.h"
#include "platform/sheet/XlsxWorkbook.h"

#include <QFile>
#include <QFileInfo>

namespace orvia {

std::unique_ptr<TWorkbook> TWorkbook::Open(const QString& fileName, const TWorkbookLimits& limits)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESheetError(QStringLiteral("无法打开文件 %1：%2").arg(fileName, file.errorString()));
    if (file.size() > limits.maxFileBytes)
        throw ESheetError(QStringLiteral("文件 %1 太大（%2 字节，最多 %3 字节）")
                              .arg(fileName)
                              .arg(file.size())
                              .arg(limits.maxFileBytes));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxWorkbook>(fileName, limits);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return std::make_unique<XlsWorkbook>(fileName, limits);
    // The grid exports' own SYLK files, saved under ".xls".
    if (head.startsWith("ID;"))
        return std::make_unique<SylkWorkbook>(fileName, limits);
    throw ESheetError(QStringLiteral("文件 %1 不是 Excel 工作簿（.xlsx 或 .xls）").arg(fileName));
}

void TWorkbook::ReadSheet(int index, const RowHandler& onRow)
{
    if (index < 0 || index >= SheetCount())
        throw ESheetError(QStringLiteral("工作簿 %1 没有第 %2 个工作表").arg(m_fileName).arg(index + 1));
    // readSheet() may append ranges, so those of the sheet read before would otherwise stay in the
    // list.
    m_merged.clear();
    // Rows are handed on in order with their gaps filled; empty rows are held
    // back until a filled row follows, so the sheet ends with its last filled row.
    int next = 0;
    int pendingEmpty = 0;
    bool stopped = false;
    static const std::vector<SheetCell> none;
    std::vector<SheetCell> trimmed;
    readSheet(index, [&](int row, const std::vector<SheetCell>& cells) {
        // A reader that goes on after a false answer gets the same answer again, without another
        // call to the handler.
        if (stopped)
            return false;
        if (row >= m_limits.maxRows)
            throw ESheetError(QStringLiteral("工作表 %1 的行数超过 %2 行").arg(m_sheetNames[index]).arg(m_limits.maxRows));
        if (row < next)
            throw ESheetError(QStringLiteral("工作表 %1 已损坏：第 %2 行重复或顺序颠倒").arg(m_sheetNames[index]).arg(row + 1));
        size_t used = cells.size();
        while (used > 0 && cells[used - 1].isEmpty())
            --used;
        if (used == 0) {
            // Counts the row and any gap before it. With row 0 filled, rows 1 and 2 empty and row
            // 5 filled next, next is 3 and pendingEmpty 2, so the loop below hands on rows 1 to 4
            // as empty.
            pendingEmpty += row - next + 1;
            next = row + 1;
            return true;
        }
        for (int r = next - pendingEmpty; r < row; ++r)
            if (!onRow(r, none))
                return !(stopped = true);
        pendingEmpty = 0;
        next = row + 1;
        const bool go = used == cells.size() ? onRow(row, cells)
                                              : onRow(row, (trimmed.assign(cells.begin(), cells.begin() + long(used)), trimmed));
        stopped = !go;
        return go;
    });
}

std::vector<std::vector<SheetCell>> TWorkbook::ReadAll(int index)
{
    std::vector<std::vector<SheetCell>> rows;
    ReadSheet(index, [&](int, const std::vector<SheetCell>& cells) {
        rows.push_back(cells);
        return true;
    });
    return rows;
}

double sheetSerialToDateTime(double value, bool date1904)
{
    // Day 0 of the 1904 base is 1 January 1904, which is serial 1462.
    if (date1904)
        return value + 1462;
    // Day 59, 28 February 1900, becomes serial 60, while day 61, 1 March, stays 61; the invented
    // day 60 also lands on 61.
    return value < 61 ? value + 1 : value;
}

double dateTimeToSheetSerial(double serial, bool date1904)
{
    if (date1904)
        return serial - 1462;
    return serial < 61 ? serial - 1 : serial;
}

} // namespace orvia
