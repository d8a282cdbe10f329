/*
 * Builds an .xlsx workbook through libxlsxwriter in a temporary file and moves it over the target
 * when it is complete. AddSheet() sets the sheet that the writing calls address, so it comes
 * before them; ProtectSheet() and Close() add a default sheet when there is none. Cell writes take
 * their library format from a shared cache and pass the library's return code to check(), which
 * turns a failure into an ESheetError. A writer destroyed before Close() removes its temporary
 * file.
 */
#include "platform/sheet/TXlsxWriter.h"

#include "platform/sheet/SheetError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <QStandardPaths>
#include <xlsxwriter.h>

namespace orvia {

TXlsxWriter::TXlsxWriter(const QString& fileName, bool constantMemory) : m_fileName(fileName)
{
    // The workbook is written beside the file and takes its place only when
    // it is whole, so that a failed export leaves an older file as it was.
    {
        const QFileInfo target(fileName);
        // The temporary file lies in the target's own folder, since rename() in Close() cannot
        // move a file across file systems. It is created here to claim a free name and stays on
        // disk after part goes out of scope, for the library to write over.
        QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
        part.setAutoRemove(false);
        if (!part.open()) throw ESheetError(QStringLiteral("无法创建工作簿 %1").arg(fileName));
        m_partName = part.fileName();
    }
    const QByteArray name = QFile::encodeName(m_partName);
    // The library's scratch files for constant-memory rows go with ours.
    m_tmpDir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = m_tmpDir.data();
    m_book = workbook_new_opt(name.constData(), &options);
    if (!m_book) {
        // The destructor does not run for a constructor that throws, so the temporary file is
        // removed here.
        QFile::remove(m_partName);
        throw ESheetError(QStringLiteral("无法创建工作簿 %1").arg(fileName));
    }
}

TXlsxWriter::~TXlsxWriter()
{
    // Close() sets m_closed before the library frees the workbook, so it is not freed twice here.
    if (m_closed || !m_book)
        return;
    // Never closed (an error on the way): drop the workbook without writing it.
    lxw_workbook_free(m_book);
    QFile::remove(m_partName);
}

void TXlsxWriter::check(int error, const char* what)
{
    if (error != LXW_NO_ERROR)
        throw ESheetError(QStringLiteral("写入工作簿 %1 出错（%2）：%3")
                              .arg(m_fileName, QString::fromUtf8(what), QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

void TXlsxWriter::AddSheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    if (!name.isEmpty())
        check(workbook_validate_sheet_name(m_book, utf8.constData()), "工作表名称");
    m_sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : utf8.constData());
    if (!m_sheet)
        throw ESheetError(QStringLiteral("无法在工作簿 %1 中加入工作表 %2").arg(m_fileName, name));
}

lxw_format* TXlsxWriter::format(const TCellFormat& f)
{
    // A key seen for the first time yields a null slot, which is filled below; because slot is a
    // reference, the map keeps the new format. Cells with equal settings thus share one library
    // format, which belongs to the workbook.
    auto& slot = m_formats[f.key()];
    if (slot)
        return slot;
    slot = workbook_add_format(m_book);
    if (f.bold)
        format_set_bold(slot);
    if (f.centred) {
        format_set_align(slot, LXW_ALIGN_CENTER);
        format_set_align(slot, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (!f.centred && f.align != TCellFormat::Default)
        format_set_align(slot, f.align == TCellFormat::Left ? LXW_ALIGN_LEFT : LXW_ALIGN_RIGHT);
    if (f.unlocked)
        format_set_unlocked(slot);
    if (f.borders) {
        format_set_border(slot, LXW_BORDER_THIN);
        format_set_border_color(slot, LXW_COLOR_BLACK);
    }
    if (f.fontSize > 0)
        format_set_font_size(slot, f.fontSize);
    if (!f.numberFormat.isEmpty())
        format_set_num_format(slot, f.numberFormat.toUtf8().constData());
    if (f.fontColour)
        format_set_font_color(slot, f.fontColour);
    if (f.background) {
        format_set_pattern(slot, LXW_PATTERN_SOLID);
        format_set_bg_color(slot, f.background);
    }
    return slot;
}

void TXlsxWriter::WriteText(int row, int col, const QString& text, const TCellFormat& f)
{
    if (text.isEmpty())
        return WriteBlank(row, col, f);
    check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), format(f)), "文字");
}

void TXlsxWriter::WriteNumber(int row, int col, double value, const TCellFormat& f)
{
    check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), value, format(f)), "数值");
}

void TXlsxWriter::WriteFormula(int row, int col, const QString& formula, double value, const TCellFormat& f)
{
    const QString text = formula.startsWith(u'=') ? formula : u'=' + formula;
    check(worksheet_write_formula_num(m_sheet, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), format(f), value), "公式");
}

void TXlsxWriter::WriteBlank(int row, int col, const TCellFormat& f)
{
    check(worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), format(f)), "空单元格");
}

void TXlsxWriter::Merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, const TCellFormat& f)
{
    // In constant-memory mode the cells of rows already written are left as
    // they are; the range itself is always kept.
    const int rc = worksheet_merge_range(m_sheet, lxw_row_t(firstRow), lxw_col_t(firstCol), lxw_row_t(lastRow),
                                         lxw_col_t(lastCol), text.toUtf8().constData(), format(f));
    // Writing into a row already passed reports an index out of range, so that code counts as
    // success; other error codes still throw.
    check(rc == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE ? LXW_NO_ERROR : rc, "合并单元格");
}

void TXlsxWriter::SetColumnWidth(int col, double width)
{
    if (width <= 0) {
        lxw_row_col_options hidden{};
        hidden.hidden = LXW_TRUE;
        check(worksheet_set_column_opt(m_sheet, lxw_col_t(col), lxw_col_t(col), 0, nullptr, &hidden), "列宽");
        return;
    }
    check(worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), width, nullptr), "列宽");
}

void TXlsxWriter::ProtectSheet(const QString& password)
{
    if (!m_sheet)
        AddSheet();
    // Zeroed options permit selecting cells and refuse the other actions on locked cells, such as
    // formatting them.
    lxw_protection options{};
    options.no_select_locked_cells = LXW_FALSE;
    const QByteArray key = password.toUtf8();
    worksheet_protect(m_sheet, key.isEmpty() ? nullptr : key.constData(), &options);
}

QString TXlsxWriter::CleanSheetName(const QString& name)
{
    QString out;
    // Forbidden characters go first, then the apostrophes at the ends, then what exceeds 31
    // characters. The name '2024/01' with its apostrophes becomes 202401, and a name made of
    // forbidden characters alone ends as Sheet1.
    for (const QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.category() != QChar::Other_Control)
            out += c;
    while (out.startsWith(u'\'') || out.endsWith(u'\''))
        out = out.startsWith(u'\'') ? out.mid(1) : out.chopped(1);
    out = out.left(31).trimmed();
    return out.isEmpty() ? QStringLiteral("Sheet1") : out;
}

void TXlsxWriter::Close()
{
    if (m_closed)
        return;
    if (!m_sheet)
        AddSheet();
    // Set before the call because workbook_close() frees the workbook even when it fails, and the
    // destructor must not free it again. From here on a second Close() does nothing, also after an
    // error.
    m_closed = true;
    if (const int rc = workbook_close(m_book); rc != LXW_NO_ERROR) {
        QFile::remove(m_partName);
        check(rc, "保存");
    }
    // rename() puts the whole workbook in place of the old file in one step.
    if (std::rename(QFile::encodeName(m_partName).constData(), QFile::encodeName(m_fileName).constData()) != 0) {
        QFile::remove(m_partName);
        throw ESheetError(QStringLiteral("无法保存工作簿 %1").arg(m_fileName));
    }
}

// Counts UTF-16 units, with 2 for those from 0x2E80 on, where the CJK blocks begin: 表A1 needs 2 +
// 1 + 1 = 4.
double TXlsxWriter::TextWidth(const QString& text)
{
    double w = 0;
    for (const QChar ch : text)
        w += ch.unicode() >= 0x2E80 ? 2 : 1;
    return w;
}

} // namespace orvia
