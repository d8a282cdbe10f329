/*
 * Turns one sheet of a workbook into a single tab-separated text and hands it to a stored
 * procedure inside a transaction. The sheet and its captions are checked first, so a workbook of
 * the wrong shape is refused before the database is touched. Standard exceptions from reading or
 * writing end up as text in the result's refusals instead of reaching the caller.
 */
#include "modules/lending/serials/ManufacturerSerialImport.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "platform/sheet/TWorkbook.h"

#include <QHash>
#include <algorithm>
#include <QStringList>

namespace orvia::modules::lending {

TSerialImportResult ImportManufacturerSerials(TADOConnection& connection, const QString& fileName, bool stockIn)
{
    TSerialImportResult result;
    const QString sheetName = stockIn ? QStringLiteral("入库条码") : QStringLiteral("出库条码");
    const QString billCaption = stockIn ? QStringLiteral("入库单号") : QStringLiteral("出库单号");
    std::vector<std::vector<SheetCell>> rows;
    try {
        auto book = TWorkbook::Open(fileName);
        int sheet = -1;
        // Names are compared without surrounding spaces, and the search runs to the end, so the
        // last matching sheet is the one read.
        for (int i = 0; i < book->SheetCount(); ++i)
            if (book->SheetNames().at(i).trimmed() == sheetName) sheet = i;
        if (sheet < 0) {
            result.refusals = QStringLiteral("在指定的Excel 文件中找不到\"%1\"工作表。").arg(sheetName);
            return result;
        }
        rows = book->ReadAll(sheet);
    } catch (const std::exception& e) {
        result.refusals = QString::fromUtf8(e.what());
        return result;
    }
    // The columns by their captions, in any order, each once.
    QHash<QString, int> columns;
    const QStringList captions = {billCaption, QStringLiteral("商品条码"), QStringLiteral("厂家商品编码"), QStringLiteral("商品内部编码"),
                                  QStringLiteral("合同号")};
    if (!rows.empty())
        for (int c = 0; c < int(rows.front().size()); ++c) {
            const QString caption = rows.front()[size_t(c)].toString().trimmed();
            // Unknown captions are passed over before the duplicate test, so an extra remarks
            // column may appear twice without a refusal.
            if (!captions.contains(caption)) continue;
            if (columns.contains(caption)) {
                result.refusals = QStringLiteral("在指定的Excel 文件中列\"%1\"出现多次。").arg(caption);
                return result;
            }
            columns.insert(caption, c);
        }
    // Missing columns are gathered so that one attempt reports them together, unlike a repeated
    // column, which ends the import at once.
    QStringList missing;
    for (const QString& needed : {QStringLiteral("商品条码"), billCaption})
        if (!columns.contains(needed)) missing << QStringLiteral("在指定的Excel 文件中找不到列\"%1\"。").arg(needed);
    // A stock-out's serial numbers name their products through the register.
    if (stockIn && !columns.contains(QStringLiteral("厂家商品编码")) && !columns.contains(QStringLiteral("商品内部编码")))
        missing << QStringLiteral("在指定的Excel 文件中找不到列\"商品内部编码\"和\"厂家商品编码\"。");
    // An empty sheet stops here too, since it has no captions. Past this point rows holds at least
    // the caption row, which the count below relies on when it starts at begin() + 1.
    if (!missing.isEmpty()) {
        result.refusals = missing.join(QStringLiteral("\r\n"));
        return result;
    }
    // An absent optional column and a row that ends early both give an empty text, so the fields
    // after it keep their places.
    const auto cell = [&](const std::vector<SheetCell>& row, const QString& caption) {
        const int c = columns.value(caption, -1);
        // A tab or line break inside a cell would split the row it travels in.
        return c >= 0 && c < int(row.size()) ? row[size_t(c)].toString().simplified() : QString();
    };
    // Each line has six fields in fixed order, led by the row's number counted from the caption
    // row as 1. The first data row might travel as 2, RK01, SN9, empty, P7, empty.
    QStringList lines;
    for (size_t r = 1; r < rows.size(); ++r)
        lines << QStringList{QString::number(r + 1), cell(rows[r], billCaption), cell(rows[r], QStringLiteral("商品条码")),
                             cell(rows[r], QStringLiteral("厂家商品编码")), cell(rows[r], QStringLiteral("商品内部编码")),
                             cell(rows[r], QStringLiteral("合同号"))}
                     .join(u'\t');
    try {
        // The commit is reached only when the procedure returned without an exception.
        TADOTransaction transaction(connection);
        auto proc = bills::callProcedure(connection, QStringLiteral("ImportManufacturerSerials;1"),
                                         {{QStringLiteral("@BlKindNo"), stockIn ? QStringLiteral("TBC013") : QStringLiteral("TBC015")},
                                          {QStringLiteral("@Rows"), lines.join(u'\n')}});
        transaction.commit();
        // Counted here from the rows sent, not reported by the server: five data rows, one without
        // a serial number, give 4. If the call or the commit throws, it stays 0.
        result.written = int(std::count_if(rows.begin() + 1, rows.end(), [&](const auto& row) { return !cell(row, QStringLiteral("商品条码")).isEmpty(); }));
    } catch (const std::exception& e) {
        result.refusals = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace orvia::modules::lending
