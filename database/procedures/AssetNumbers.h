#pragma once
// Asset numbers of the rows of an asset entry bill, given on the server inside
// the save's transaction: every single asset of a row gets its number from the
// row's series (prefix, then the serial padded to the series' digits), kept in
// TCD005. Serials are taken by an increment of the series under its row lock,
// so two saves never hand out one number twice.
//
// Mode 1 numbers a new bill, 2 renumbers a changed one (rows whose series key
// changed are named by the caller, since the rows as stored before the save
// are gone by then), 3 removes a deleted bill's numbers. Depreciation rows
// (TCD006) go only with the assets this run removed.

#include "platform/db/drivers/Driver.h"

#include <QList>
#include <QString>

namespace orvia::procedures {

struct AssetNumbering {
    QString blKindNo;
    QString blNo;
    QString detailTable;      // rows with RowMark, BankrollNo, Num, Memo
    int mode = 1;
    QList<int> seriesChanged; // row marks whose series key changed (mode 2)
    QString handlerNo;        // operator recorded on a series made here
};

void runAssetNumbering(db::Connection& connection, const AssetNumbering& run);

// "BankrollNoPrefix" followed by the serial, padded with "0" to the digits (never cut).
QString assetNumber(const QString& prefix, int64_t serial, int digits);

void registerAssetProcedures();

} // namespace orvia::procedures
