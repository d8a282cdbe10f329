#pragma once
// Stock routines the stock, purchase and sales modules share: the
// affirmation of stock-in and stock-out bills made from a source bill and its
// cancellation, the last cost price of a product, and the one default
// address, goods address and contact of an external unit or customer.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia {
class TCustomADODataSet;
}

namespace orvia::checks {

// For "TBC013" and "TBC015" (any case): true when function 55 (stock affirmation) is off.
bool IsStockAffirmOff(const QString& BlKindNo, TADOConnection* Conn = nullptr);

// The affirming operator is the logged-in one unless given. Database errors reach the caller. Without a
// bill number the stock-out is the first made from the source (of the source's kind, when given).
void AffirmStockOutBills(const QString& SourceBlNo, const QString& OutBlNo, TADOConnection* Conn = nullptr,
                         const QString& HandlerNo = {}, const QString& SourceBlKindNo = {});
void AffirmStockInBills(const QString& SourceBlNo, const QString& InBlNo, TADOConnection* Conn = nullptr,
                        const QString& HandlerNo = {});
void CancelStockOutAffirm(const QStringList& OutBlNos, const QString& SourceBlNo, TADOConnection* Conn = nullptr);
void CancelStockInAffirm(const QStringList& InBlNos, const QString& SourceBlNo, TADOConnection* Conn = nullptr);

// The summed cost over summed quantity of the product's latest cost record
// before the date and the purchase receipts after that record; no price when
// there is neither, or their quantities add up to 0.
std::optional<Currency> GetLastCostPrice(const QString& ComNo, const QString& PrdWithinNo, const QString& DepotNo,
                                         const DateTime& Date, TADOConnection* Conn = nullptr);

// After an address, department or person of an owner was saved: the flags
// set on it are cleared on the owner's other rows (TBD030, TAD003, TAD007).
void ResetOtherDefaultContacts(const QString& TableName, TCustomADODataSet& DataSet);

} // namespace orvia::checks
