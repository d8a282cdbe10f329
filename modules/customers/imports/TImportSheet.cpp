/*
 * Reads the first sheet of a workbook into memory and serves its cells by data row and column
 * heading. Read takes the first row as headings, drops blank rows and raises an Exception with a
 * message for the user when the file cannot be used; the constructor then maps headings to
 * columns. The static converters turn a cell into a date, whole number or number and return no
 * value for one that does not fit, leaving the reaction to the caller.
 */
#include "modules/customers/imports/TImportSheet.h"

#include "platform/core/Exceptions.h"
#include "platform/sheet/TWorkbook.h"

#include <QLocale>
#include <cmath>

namespace orvia::modules::customers {

namespace {

// A static cell, so that Cell can return a reference even where there is no cell.
const SheetCell& emptyCell()
{
    static const SheetCell empty;
    return empty;
}

// A row without cells counts as blank too, since all_of is true for an empty range.
bool blankRow(const std::vector<SheetCell>& row)
{
    return std::all_of(row.begin(), row.end(), [](const SheetCell& c) { return c.toString().trimmed().isEmpty(); });
}

} // namespace

TImportSheet TImportSheet::Read(const QString& fileName)
{
    std::unique_ptr<TWorkbook> book;
    try {
        book = TWorkbook::Open(fileName);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("打开文件 %1 出错！\n%2").arg(fileName, QString::fromUtf8(e.what())));
    }
    if (book->SheetCount() == 0) throw Exception(QStringLiteral("Excel表没有工作表，不能导入！"));
    std::vector<std::vector<SheetCell>> rows;
    try {
        rows = book->ReadAll(0);
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("不能从Excel表获取数据，导入失败！"));
    }
    QStringList headings;
    if (!rows.empty())
        for (const SheetCell& c : rows.front()) headings << c.toString().trimmed();
    std::vector<std::vector<SheetCell>> data;
    // Dropping blank rows shifts the numbering: if rows[2] is blank, rows[1] and rows[3] become
    // data rows 0 and 1. A data row number therefore does not lead back to the sheet's row.
    for (size_t i = 1; i < rows.size(); ++i)
        if (!blankRow(rows[i])) data.push_back(std::move(rows[i]));
    if (data.empty()) throw Exception(QStringLiteral("Excel表中没有数据，不能导入！"));
    return TImportSheet(std::move(headings), std::move(data));
}

TImportSheet::TImportSheet(QStringList headings, std::vector<std::vector<SheetCell>> rows)
    : m_headings(std::move(headings)), m_rows(std::move(rows))
{
    for (int i = 0; i < m_headings.size(); ++i) {
        m_headings[i] = m_headings[i].trimmed();
        // The first of two columns with one heading counts.
        if (!m_headings[i].isEmpty() && !m_columns.contains(m_headings[i])) m_columns.insert(m_headings[i], i);
    }
}

// The heading must match the trimmed one exactly, including case. An unknown heading, a row out of
// range and a row shorter than its headings all give the empty cell, so a missing column looks
// like an empty one. The reference lasts only as long as the sheet.
const SheetCell& TImportSheet::Cell(int row, const QString& heading) const
{
    const auto at = m_columns.constFind(heading);
    if (at == m_columns.cend() || row < 0 || row >= RowCount()) return emptyCell();
    const std::vector<SheetCell>& cells = m_rows[size_t(row)];
    return size_t(*at) < cells.size() ? cells[size_t(*at)] : emptyCell();
}

QString TImportSheet::Text(int row, const QString& heading) const { return Cell(row, heading).toString().trimmed(); }

std::optional<QDateTime> TImportSheet::DateOf(const SheetCell& cell, bool withTime)
{
    if (cell.kind == SheetCell::Date) {
        // The number counts days from the base date below, with the time as a fraction: 1.5
        // becomes 129600000 ms, noon of the day after the base. Rounding to milliseconds absorbs
        // floating-point error. The time is kept even when withTime is false.
        const qint64 ms = qint64(std::llround(cell.number * 86400000.0));
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
    }
    if (cell.kind != SheetCell::Text) return std::nullopt;
    const QString text = cell.text.trimmed();
    const QLocale locale;
    if (withTime) {
        // The fixed formats come before the locale's, so a text in one of them reads the same on
        // every machine.
        for (const char* iso : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss"})
            if (const QDateTime v = QDateTime::fromString(text, QLatin1String(iso)); v.isValid()) return v;
        if (const QDateTime v = locale.toDateTime(text, QLocale::ShortFormat); v.isValid()) return v;
    }
    // Reached with withTime as well: a text holding only a date is accepted and gets midnight.
    if (const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); d.isValid()) return QDateTime(d, QTime(0, 0));
    if (const QDate d = locale.toDate(text, QLocale::ShortFormat); d.isValid()) return QDateTime(d, QTime(0, 0));
    return std::nullopt;
}

std::optional<qlonglong> TImportSheet::WholeOf(const SheetCell& cell)
{
    // 3.0 gives 3 and 3.5 gives no value. The limit lies just below 2^53, up to which a double
    // holds every whole number exactly, and it also rules out infinity before the cast.
    if (cell.kind == SheetCell::Number)
        return std::floor(cell.number) == cell.number && std::fabs(cell.number) < 9e15 ? std::optional<qlonglong>(qlonglong(cell.number))
                                                                                       : std::nullopt;
    if (cell.kind != SheetCell::Text) return std::nullopt;
    bool ok = false;
    // Stricter than for number cells: the text "3.0" is refused although it is whole.
    const qlonglong v = cell.text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

std::optional<double> TImportSheet::NumberOf(const SheetCell& cell)
{
    if (cell.kind == SheetCell::Number) return cell.number;
    if (cell.kind != SheetCell::Text) return std::nullopt;
    const QString text = cell.text.trimmed();
    bool ok = false;
    double v = text.toDouble(&ok);
    // The plain form with a decimal point goes first; only a text it refuses, such as "1,5", is
    // read by the default locale's rules, so its meaning depends on that locale.
    if (!ok) v = QLocale().toDouble(text, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace orvia::modules::customers
