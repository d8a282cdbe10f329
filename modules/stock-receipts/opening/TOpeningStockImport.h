#pragma once
// Opening-stock bills read from a workbook with the sheets "库存期初主表"
// (单据号码, 公司, 仓库, 制单人) and "库存期初从表" (单据号码, 商品, 单位,
// 分仓结存数量, 分仓结存成本, 入库日期, and optionally 商品编码 for a product
// the import makes). Names become codes; a product not yet known is made once
// for the whole import. Each bill passes the bill's own checks or is listed
// in the rejection text, and the user decides whether the others go in; they
// go in one transaction, unaudited (nothing is booked), each sheet number
// registered in TBC040 so that it is never imported twice. A sheet number that
// stands twice refuses both of its bills.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::stock_receipts {

class TOpeningStockImport {
public:
    TOpeningStockImport(TADOConnection& connection, QString operatorNo);

    static const QStringList& BillColumns();
    static const QStringList& RowColumns();
    // The nine lines of "期初存货导入格式", and the line naming the optional column.
    static QString FormatText();
    // "导出数据格式": an empty workbook with the two sheets and their titles.
    static void WriteFormatWorkbook(const QString& fileName);
    // Replaces "、" by ",", the apostrophe by "’", drops control characters and a byte-order mark, trims.
    static QString CleanImportText(const QString& text);

    // Reads and writes the file's bills; the messages go through the hooks.
    // True when bills were written.
    bool ImportOpeningStockFile(const QString& fileName);
    // The code of a name in the cache of the field ("PrdWithinNo", "MainMeasUnitNo", "ComNo", "DepotNo",
    // "RecEmpNo"); empty when there is none.
    QString LookupCodeByName(const QString& field, const QString& name);

    const QString& RejectionText() const { return m_rejection; }
    // The user's answers and what he is shown (a form sets them; without them nothing is asked and
    // the bills that pass go in).
    std::function<bool(const QString& question)> AskContinue;
    std::function<void(const QString& message)> ShowMessage;

private:
    struct Row {
        QString product, unit, code;
        QString num, cost;
        Variant inDate;
    };
    struct Bill {
        QString sheetNo, company, depot, maker;
        std::vector<Row> rows;
    };
    struct NewProduct {
        QString no, code, name, unit;
    };
    void loadNameCaches();
    void show(const QString& message) const;
    QString getIncNumberText(const QString& key);
    bool buildImportBills(std::vector<Bill>& bills, const std::map<QString, int>& sheetCounts);
    void writeImportedBills(const std::vector<Bill>& bills);

    TADOConnection& m_connection;
    QString m_operator;
    QString m_rejection;
    bool m_cachesLoaded = false;
    // Per field: name -> code (the first row of a name wins).
    std::map<QString, std::map<QString, QString>> m_caches;
    std::vector<NewProduct> m_newProducts;
};

} // namespace orvia::modules::stock_receipts
