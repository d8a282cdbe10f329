/*
 * Reads old .xls workbooks through FreeXL. The constructor opens the file, takes the date base and
 * the sheet names and keeps the library handle, which readSheet() uses and the destructor closes.
 * readSheet() selects a sheet, asks for its size and turns its cells row by row into SheetCells
 * until the handler answers false. Library error codes become an ESheetError with a text from
 * errorText().
 */
#include "platform/sheet/XlsWorkbook.h"

#include "platform/core/DateTime.h"
#include "platform/sheet/SheetError.h"

#include <QFile>
#include <freexl.h>

namespace orvia {

namespace {

QString errorText(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("文件不存在或无法读取");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("内存不足");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("文件结构严重损坏（可能是伪造的文件）");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("文字编码无法识别");
    default: return QStringLiteral("文件已损坏或不是 Excel 97-2003 工作簿（错误 %1）").arg(code);
    }
}

// The serial of the library's date and time texts ("2024-03-01",
// "2024-03-01 08:30:00", "08:30:00").
bool parseDateText(const char* text, double& serial)
{
    // A full date is tried first; a text with a time alone, such as 08:30:00, comes second, and
    // its serial then holds no whole days. When neither fits, serial is left as it was and the
    // answer is false.
    const QString s = QString::fromUtf8(text);
    DateTime value;
    if (DateTime::tryParse(s, value)) {
        serial = value.serial();
        return true;
    }
    const QTime time = QTime::fromString(s, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        return false;
    serial = time.msecsSinceStartOfDay() / DateTime::MSecsPerDay;
    return true;
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString& fileName, const TWorkbookLimits& limits) : TWorkbook(fileName, limits)
{
    if (QFile(fileName).size() > limits.maxFileBytes)
        throw ESheetError(QStringLiteral("文件 %1 太大，最多 %2 字节").arg(fileName).arg(limits.maxFileBytes));
    const int rc = freexl_open(QFile::encodeName(fileName).constData(), &m_handle);
    if (rc != FREEXL_OK) {
        // The library can hand back a handle even when opening fails. It is closed here because
        // the destructor does not run for a constructor that throws; the same holds for the
        // workbook without sheets below.
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        throw ESheetError(QStringLiteral("无法读取工作簿 %1：%2").arg(fileName, errorText(rc)));
    }
    unsigned int count = 0, mode = 0;
    freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
    if (freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &mode) == FREEXL_OK)
        m_date1904 = mode == FREEXL_BIFF_DATEMODE_1904;
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(m_handle, i, &name);
        // A sheet without a name still gets an entry, so that a position in m_sheetNames stays the
        // library's sheet index.
        m_sheetNames << QString::fromUtf8(name ? name : "");
    }
    if (m_sheetNames.isEmpty()) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw ESheetError(QStringLiteral("工作簿 %1 没有工作表").arg(fileName));
    }
}

XlsWorkbook::~XlsWorkbook()
{
    if (m_handle)
        freexl_close(m_handle);
}

void XlsWorkbook::readSheet(int index, const RowHandler& emitRow)
{
    const QString& sheet = m_sheetNames[index];
    auto fail = [&](int rc) {
        throw ESheetError(QStringLiteral("无法读取工作簿 %1 的工作表 %2：%3").arg(m_fileName, sheet, errorText(rc)));
    };
    if (const int rc = freexl_select_active_worksheet(m_handle, (unsigned short)index); rc != FREEXL_OK)
        fail(rc);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (const int rc = freexl_worksheet_dimensions(m_handle, &rows, &cols); rc != FREEXL_OK)
        fail(rc);
    if (cols > m_limits.maxColumns)
        throw ESheetError(QStringLiteral("工作表 %1 的列数超过 %2 列").arg(sheet).arg(m_limits.maxColumns));
    std::vector<SheetCell> cells;
    for (unsigned int r = 0; r < rows; ++r) {
        // Clears what the row before left in the buffer, so that cell types not handled below,
        // such as blanks, stay Empty.
        cells.assign(cols, SheetCell{});
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (const int rc = freexl_get_cell_value(m_handle, r, c, &v); rc != FREEXL_OK)
                fail(rc);
            SheetCell& cell = cells[c];
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.kind = SheetCell::Number;
                cell.number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.kind = SheetCell::Number;
                cell.number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.kind = SheetCell::Text;
                cell.text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.kind = SheetCell::Date;
                // Dates come as calendar texts, so the serial is taken from the text and
                // sheetSerialToDateTime() is not applied.
                if (!parseDateText(v.value.text_value, cell.number))
                    throw ESheetError(QStringLiteral("工作表 %1 的单元格 %2 的日期无效").arg(sheet, cellName(int(r), c)));
                break;
            default:
                break;
            }
        }
        // Rows without a filled cell are handed on too; ReadSheet() holds them back and trims
        // empty cells at the end of a row.
        if (!emitRow(int(r), cells))
            return;
    }
}

} // namespace orvia
