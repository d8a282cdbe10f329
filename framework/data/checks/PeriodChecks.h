#pragma once
// Closing-time checks of the cash, asset and budget forms: the accounting
// period mark, the bills of a month still open before month-end closing, bills
// paid already, assets disposed of, storage places and accounts in use, the
// balance of a budget bill; and the operator's permitted date range as
// conditions on year and month columns.

#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>

namespace orvia {
class IPermission;
class TADODataSet;
class TDataSet;
} // namespace orvia

namespace orvia::checks {

// "GetAccountMark;1" answers 1 for a closed accounting period.
bool IsAccountClosed(const QString& ComNo, const DateTime& Date, TADOConnection* Conn = nullptr);
// Reopens DataSet on the bills of the system's kinds ("JXC", "SCGL") in the
// date's month that are not finished; true when there are none. Other systems
// have no such bills: false, the dataset untouched.
bool CheckPendingBillsOfMonth(const QString& System, TADODataSet& DataSet, const QString& ComNo, const DateTime& Date,
                              TADOConnection* Conn = nullptr);
// False (after showing which) when a pool entry of one of the bills of the kind has a payment.
bool CheckBillsNotPaid(const QString& BlKindNo, const QStringList& BlNos, TADOConnection* Conn = nullptr);
// False (after showing which) when an asset of the dataset's BankrollSysNo values was disposed of.
bool CheckAssetsNotDisposed(TDataSet& DataSet, TADOConnection* Conn = nullptr);
// No movement with a non-zero quantity names the storage place.
bool IsDepositaryUnused(const QString& DepositaryNo, TADOConnection* Conn = nullptr);
bool IsSquareManAccountUsed(const QString& AccountNo, TADOConnection* Conn = nullptr);
bool IsAccountStopped(const QString& AccountNo, TADOConnection* Conn = nullptr);
// What remains of the budget bill after the other payment applications drawn on it.
Currency GetBudgetApplyBalance(const QString& BlNo, const QString& BudgetBlNo, TADOConnection* Conn = nullptr);

// The operator's permitted start and end (zero dates when none).
void GetPopeDateRange(IPermission& Permission, int ObjectNo, int HandleNo, DateTime& Start, DateTime& End);
// " 1=1 " and the bounds on the months of YearFen and MonthFen, compared as
// year * 12 + month numbers made from the permitted dates (never from typed text).
QString BuildPopeMonthWhere(IPermission& Permission, int ObjectNo, int HandleNo);
// " ID>='2023'", " ID<='2024'", both joined with " and ", or empty; the years are numbers, never text typed in.
QString BuildPopeYearWhere(IPermission& Permission, int ObjectNo, int HandleNo);
// The start works by month, the end by the exact time.
bool IsDateInPopeRange(IPermission& Permission, int ObjectNo, int HandleNo, const DateTime& Date);

} // namespace orvia::checks
