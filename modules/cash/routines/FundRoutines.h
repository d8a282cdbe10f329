#pragma once
// The small answers every cash and bank bill needs: the profit rate of a
// stock-goods type at a day, the currency of a company account, whether
// bank bills are in use and which current-account kinds a bill may take, the
// leaf departments below a department, and whether a bill's verification in
// the current-account pool is still open.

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

// Whether bank bills are in use (object 2225): without them every fund bill is a cash one.
bool IsBankBillFunctionOn();

// The current-account kinds a fund bill may take, as a condition on GathPayTypeNo: "4" always, "1" with the
// receivables or payables in use (objects 3205, 3111), "2" with the advances (3201), "3" with the expenses (2102).
QString GetPayTypeFilter();

// The departments without departments below them at or below `deptNo` (whole path segments: "01" is not
// "010"), as a filter on ID for a department list; `isLeaf` tells whether `deptNo` is one of them.
// Empty for a department that is not there.
QString GetLeafDeptFilter(TADOConnection& conn, const QString& deptNo, bool& isLeaf);

// The process state a fund bill of `table` has as stored now (not what a list showed); empty when it is gone.
QString StoredFundBillState(TADOConnection& conn, const QString& table, const Variant& id);

// Moves a fund bill to `state` through the bill flow: confirmed, it enters the pool when its
// current-account kind goes there; cancelled, it leaves it.
void MoveFundBillState(TADOConnection* conn, const QString& kind, const QString& keyField, const QString& billNo,
                       const QString& gathPayTypeNo, const QString& state);

} // namespace orvia::modules::cash
