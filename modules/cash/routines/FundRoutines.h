#pragma once
// The small answers every cash and bank bill needs: the profit rate of a
// stock-goods type at a day, the currency of a company account, and whether
// a bill's verification in the current-account pool is still open.

#include "platform/core/Currency.h"
#include "platform/core/Variant.h"

#include <QDate>
#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

// The rate of the latest TCB024 row of the rate type starting on or before
// `day`: its fund rate for goods types "1" and "3", its goods-fund rate for
// "2" and "4"; 0 for other types and when no rate has started yet.
Currency GetFundProfitRate(TADOConnection& conn, const QString& goodsType, const QString& rateType, const QDate& day);

// The account's currency while foreign currencies are in use (function 60), else empty; empty for a missing account.
QString GetAccountCurrency(TADOConnection& conn, const QString& accountNo);

// Whether the bill's entries in the pool are in no finished verification (true when it has none).
bool IsBillVerificationOpen(TADOConnection& conn, const QString& kind, const QString& billNo);

// The process state a fund bill of `table` has as stored now (not what a list showed); empty when it is gone.
QString StoredFundBillState(TADOConnection& conn, const QString& table, const Variant& id);

// Moves a fund bill to `state` through the bill flow: confirmed, it enters the pool when its
// current-account kind goes there; cancelled, it leaves it.
void MoveFundBillState(TADOConnection* conn, const QString& kind, const QString& keyField, const QString& billNo,
                       const QString& gathPayTypeNo, const QString& state);

} // namespace orvia::modules::cash
