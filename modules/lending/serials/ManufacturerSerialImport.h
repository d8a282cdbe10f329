#pragma once
// The manufacturer's serial numbers of whole stock-in bills (sheet "入库条码")
// or stock-out bills (sheet "出库条码") of an .xls or .xlsx workbook: the
// columns are found by their captions in any order ("入库单号" or "出库单号",
// "商品条码", "厂家商品编码", "商品内部编码", optionally "合同号"); the rows go
// to the server, which checks every one and writes them all or nothing.

#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::lending {

struct TSerialImportResult {
    int written = 0;
    // Every refusal, a line each; empty when the workbook was written.
    QString refusals;
};

TSerialImportResult ImportManufacturerSerials(TADOConnection& connection, const QString& fileName, bool stockIn);

} // namespace orvia::modules::lending
