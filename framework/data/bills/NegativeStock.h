#pragma once
// Before a bill takes goods out of a depot: the products whose quantity on the
// bill exceeds what the depot holds, and what that means for the bill. With
// negative-stock control (function 39) blocking, the save stops with the list;
// warning only, the bill is saved waiting ("MAK", PutInMark 1), moving no stock
// until it is referred, and the list is shown; otherwise it moves stock at once
// ("STA", PutInMark 0). A depot that allows negative stock is never checked.
// The server refuses a blocked shortage again when the bill books its stock.

#include <QString>
#include <functional>

namespace orvia {
class TADOConnection;
class TCustomADODataSet;
class TDataSet;
} // namespace orvia

namespace orvia::bills {

// "以下商品存在负库存\r" and a line per short row ("name 负库存数量:-3"); each row
// against the whole stock on its own. False (and an empty list) when none is short.
bool FindNegativeStockProducts(TADOConnection& connection, const QString& company, const QString& depot, TDataSet& lines,
                               const QString& numField, QString& message);
// Function 39 in use with start type 1.
bool IsNegativeStockWarnOnly(TADOConnection& connection);
// The control on a save: raises the list when blocking; otherwise sets the
// master's state and PutInMark (waiting or moved) and hands a warning to `warn`.
void ApplyNegativeStockControl(TADOConnection& connection, TDataSet& master, TDataSet& lines, const QString& depot,
                               const QString& numField, const std::function<void(const QString&)>& warn);

// The database's stock calculation of a bill: handle "290" books it, "291" takes it back, as its kind's
// legs say; `report` gets the refusal (empty when accepted). Raises only when the call itself fails.
void RunStockRecalc(TADOConnection& connection, const QString& blKindNo, const QString& blNo, const QString& handleNo,
                    QString& report, bool checkMinStock);
// Takes back the stock the bill booked (the real-time calculation's revert), raising its refusal; false.
bool RecalcBillStockTimes(TCustomADODataSet& master, TDataSet& detail);

} // namespace orvia::bills
