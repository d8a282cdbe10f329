/*
 * Carries a report's item list between a workbook and the database. Export writes two heads and a
 * row per item; reading demands the same two heads before it takes a row, so an exported workbook
 * can be read back. Import turns the items read into tab-separated lines and hands them to the
 * server in a single call. A workbook that fails to read raises before that call.
 */
#include "modules/reports/dynamic/ReportItemExchange.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QStringList>

namespace orvia::modules::dynamic {

namespace {

const QString NameHead = QStringLiteral("报表项目名称");
const QString LevelHead = QStringLiteral("级次");

// Tabs and line breaks would end a name's field in the lines the server reads.
QString oneLine(QString text)
{
    for (const QChar c : {QChar(u'\t'), QChar(u'\n'), QChar(u'\r')})
        text.replace(c, u' ');
    return text;
}

} // namespace

void ExportReportItems(const QString& fileName, std::vector<TExchangedItem> items)
{
    if (items.size() == 1 && items.front().Name.trimmed().isEmpty())
        items.clear();
    if (items.empty())
        throw Exception(QStringLiteral("没有可导出的报表项目。"));
    TXlsxWriter writer(fileName);
    writer.AddSheet();
    writer.WriteText(0, 0, NameHead);
    writer.WriteText(0, 1, LevelHead);
    int row = 1;
    for (const TExchangedItem& item : items) {
        // An indent of 2 puts four blanks before the name, which ReadReportItems halves back to 2.
        // A negative indent counts as none.
        writer.WriteText(row, 0, QString(2 * std::max(0, item.Indent), u' ') + item.Name.trimmed());
        writer.WriteNumber(row, 1, item.Level);
        ++row;
    }
    writer.Close();
}

std::vector<TExchangedItem> ReadReportItems(const QString& fileName)
{
    std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
    if (!book || book->SheetCount() == 0)
        throw Exception(QStringLiteral("报表项目格式错误。"));
    const auto rows = book->ReadAll(0);
    // A row or column outside the sheet answers an empty text, so short rows need no check and the
    // loop below ends after the last row.
    const auto cell = [&](size_t r, size_t c) { return r < rows.size() && c < rows[r].size() ? rows[r][c].toString() : QString(); };
    if (cell(0, 0) != NameHead || cell(0, 1) != LevelHead)
        throw Exception(QStringLiteral("报表项目格式错误。"));
    std::vector<TExchangedItem> items;
    for (size_t r = 1; !cell(r, 0).isEmpty(); ++r) {
        const QString name = cell(r, 0);
        TExchangedItem item;
        item.Name = oneLine(name.trimmed());
        item.Indent = int(name.size() - name.trimmed().size()) / 2;
        bool whole = false;
        const int level = cell(r, 1).trimmed().toInt(&whole);
        // An empty or non-numeric level is derived from the indent: four leading blanks give
        // indent 2 and so level 3.
        item.Level = whole ? level : item.Indent + 1;
        items.push_back(item);
    }
    return items;
}

void ImportReportItems(TADOConnection& connection, const QString& reportNo, const QString& fileName)
{
    QStringList lines;
    for (const TExchangedItem& item : ReadReportItems(fileName))
        lines << item.Name + u'\t' + QString::number(item.Level) + u'\t' + QString::number(item.Indent);
    bills::callProcedure(connection, QStringLiteral("DynamicReportImport;1"),
                         {{QStringLiteral("@ReportNo"), Variant(reportNo)}, {QStringLiteral("@Items"), Variant(lines.join(u'\n'))}});
}

} // namespace orvia::modules::dynamic
