#pragma once
// Real-time stock, kept by the server inside the transaction of the save that
// books it. What a bill kind books is declared in StockBillLeg, one row per
// leg: the bill's master table and (optionally) line table, where company,
// depot, product, quantity and cost stand, the direction, and a condition a
// bill must meet (a column equal to a value, "!value" for any other or none,
// "!@Table(KindColumn,NoColumn)" for a bill no row of that table names by kind
// and number). Goods coming in add their quantity and cost to the stock row
// (TBC017, per company, depot and product); goods going out take their
// quantity at the row's cost price, the last of it all the cost left; the
// cost price is the moving average, cost held over quantity held.
//
// What each bill booked is kept in StockLedger, so a second booking changes
// nothing and a removal reverses exactly what was booked, quantity and cost. A
// bill held back ("MAK") books nothing. A shortage is refused while the
// negative-stock control (function "39") is in use in a blocking mode and the
// depot does not allow negative stock.

#include "platform/db/drivers/Driver.h"

#include <QString>

namespace orvia::procedures {

class ProcedureCall;

// Books (operType 1) or removes (2) a bill's stock; returns the refusal text
// (empty when accepted) and raises it as EDatabaseError when not empty.
QString timeCalculate(db::Connection& connection, const QString& blKindNo, const QString& blNo, int operType,
                      bool checkMinStock);

// The same by the kind's legs alone, whatever booker the kind has.
QString bookLegs(db::Connection& connection, const QString& blKindNo, const QString& blNo, int operType, bool checkMinStock);

// A kind whose bills book more than their legs say (a transfer's in-leg waits for its
// confirmation) books through its own routine, called by timeCalculate in place of the legs.
using StockBooker = QString (*)(db::Connection& connection, const QString& blNo, int operType, bool checkMinStock);
void registerStockBooker(const QString& blKindNo, StockBooker booker);

// A kind that knows more handles than 290 and 291 answers "RBC007_Calculate" itself.
using StockHandleCalculator = void (*)(const ProcedureCall& call);
void registerStockHandles(const QString& blKindNo, StockHandleCalculator calculate);

// A client books or unbooks a bill's stock only inside an operation on that
// bill (its save, delete or hand-over), never on its own.
void requireOperationOnBill(const QString& blKindNo, const QString& blNo);

// A product's delete takes its stock rows that hold nothing.
void clearUnstockedProductRows(db::Connection& connection, const QString& product);

// "Time_calculate;1", "ClearProductStockRows;1" and the receipts' checks (ReceiptChecks.h).
void registerStockProcedures();

} // namespace orvia::procedures
