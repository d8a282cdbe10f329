/*
 * Turns a price sheet into one call of SaveKindPrices. The workbook is first read completely into
 * memory, then product names and the products held by the kind are loaded, and the rows are sorted
 * into lines to write and three lists of names left out. The database is only read up to that
 * point, so a refusal by the user leaves it untouched. Listed rows stay out even when the user
 * agrees to go on.
 */
#include "modules/sales/prices/PriceImport.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"

#include <QHash>
#include <QSet>

namespace orvia::modules::sales {

TLowestPriceImport ImportLowestPrices(TADOConnection& connection, const QString& fileName, const QString& kind,
                                      const std::function<bool(const QString&)>& confirm)
{
    // `product` stays empty until the name has been found in the product table.
    struct Row {
        QString name, product, price;
    };
    std::vector<Row> rows;
    try {
        std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
        if (book->SheetCount() == 0) throw Exception(QStringLiteral("工作簿中没有工作表。"));
        book->ReadSheet(0, [&](int row, const std::vector<SheetCell>& cells) {
            if (row == 0 || cells.empty() || cells[0].isEmpty()) return true;
            // A row with a single cell gets an empty price here and ends up in `emptyPrices`
            // further down.
            rows.push_back({cells[0].toString().trimmed(), {}, cells.size() > 1 ? cells[1].toString().trimmed() : QString()});
            return true;
        });
    } catch (const std::exception& e) {
        // The missing-sheet exception above is thrown inside the same try, so it also reaches the
        // caller wrapped with the file name.
        throw Exception(QStringLiteral("打开文件 %1 出错！\n%2").arg(fileName, QString::fromUtf8(e.what())));
    }

    // Where products share a name, the ascending order and the `contains` test let the first
    // number win: with "Lamp" under 001 and 007 the map keeps 001.
    QHash<QString, QString> productByName;
    for (auto products = bills::openRows(connection, QStringLiteral("SELECT PrdWithinNo, PrdNm FROM TAF068 ORDER BY PrdWithinNo")); !products->Eof();
         products->Next())
        if (const QString name = products->Fields(1).AsString().trimmed(); !productByName.contains(name))
            productByName.insert(name, products->Fields(0).AsString().trimmed());
    QSet<QString> held;
    for (auto records = bills::openRows(connection, QStringLiteral("SELECT PrdNo FROM TBB030 WHERE PrcProjKindNo = :Kind"),
                                        {{QStringLiteral("Kind"), kind}});
         !records->Eof(); records->Next())
        held.insert(records->Fields(0).AsString().trimmed());

    TLowestPriceImport result;
    QStringList lines;
    for (Row& r : rows) {
        // The first product of the name.
        const auto found = productByName.constFind(r.name);
        if (found == productByName.constEnd()) {
            result.unknown << r.name;
            continue;
        }
        r.product = found.value();
        if (!held.contains(r.product)) {
            if (!result.outside.contains(r.name)) result.outside << r.name;
            continue;
        }
        if (r.price.isEmpty()) {
            result.emptyPrices << r.name;
            continue;
        }
        // One line per product in the layout PriceRowsText also builds: number, tab, item=value.
        // Product 1001 with the cell text 12.5 gives 1001, a tab and "Prc1=12.5".
        lines << r.product + QStringLiteral("\tPrc1=") + r.price;
    }
    QStringList question;
    if (!result.unknown.isEmpty()) question << QStringLiteral("系统中不存在以下商品:\r\n") + result.unknown.join(QStringLiteral(", "));
    if (!result.outside.isEmpty()) question << QStringLiteral("在当前价目种类中不存在以下商品:\r\n") + result.outside.join(QStringLiteral(", "));
    if (!result.emptyPrices.isEmpty()) question << QStringLiteral("以下商品的最低价为空，不导入:\r\n") + result.emptyPrices.join(QStringLiteral(", "));
    // `confirm` is not called when the three lists are empty.
    if (!question.isEmpty() && !confirm(question.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n是否继续导入?"))) {
        result.cancelled = true;
        return result;
    }
    if (lines.isEmpty()) return result;
    bills::callProcedure(connection, QStringLiteral("SaveKindPrices;1"),
                         {{QStringLiteral("@Kind"), kind}, {QStringLiteral("@Rows"), lines.join(u'\n')}});
    // Counts lines sent, so a name that stands twice in the sheet counts twice.
    result.written = int(lines.size());
    return result;
}

} // namespace orvia::modules::sales
