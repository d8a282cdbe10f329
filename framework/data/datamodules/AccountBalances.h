#pragma once
// The company accounts' balances that the fund bills test before paying out,
// and the few pieces of work that run inside the database for the fund and
// current-account modules. They run on the data module's DBConn.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QString>

namespace orvia {

class TADOStoredProc;

// Whether the account can pay the amount: an account that may go negative does
// unless `force` is set; otherwise its balance (opening balance plus the
// receipts minus the payments settled up to the end of the server's today, the
// bills merged into others and the sources of splits left out) must reach the
// amount. An unknown account raises "在基础表中未找到对应的账户".
bool IsAccountBalanceEnough(const QString& accountNo, bool force, Currency amount);
// The balance itself, settled up to the end of the given day.
Currency GetAccountBalance(const QString& accountNo, DateTime day);
// The company's internal balance: the confirmed internal receipts minus the
// confirmed internal payments.
Currency GetComInternalBalance(const QString& comNo);
// The account marked as the total account (the first one), and its company;
// empty when no account is marked.
QString GetTotalAccountNo();
QString GetTotalAccountComNo();
// Whether bills of the table use the account: TCB007 by its paying account,
// every other table by `AccountNo`. The table must be a plain name.
bool IsAccountUsed(const QString& tableName, const QString& accountNo);
// The account form's question before it lets an account be changed: used by a
// receipt, a payment or a transfer.
bool IsAccountUsedByBills(const QString& accountNo);
// Runs the automatic write-off of current accounts of the chosen type for the
// logged-in operator (a procedure call carries no time-out); any failure raises "自动核销计算失败".
bool RunAutoVerify(const QString& verifyType);
// Opens the credit standing of an outside unit ("checkcreditstanding") into
// the caller's dataset.
void OpenCreditStanding(const QString& caUnitNo, TADOStoredProc& procDataSet);
// Refreshes the database's totals after login ("GetTotal"); never fails.
void RunGetTotal();

} // namespace orvia
