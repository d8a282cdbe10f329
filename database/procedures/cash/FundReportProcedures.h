#pragma once
// The result procedures of the fund reports.
//
// "RCB001_1_Ex;1" (@FromDate, @ToDate, @ComList, @AccountList, @ByMonth,
// @UnGath, @UnPay, @Foreign, @MoneyKindNo, @United, @Split): the account
// balance report. Per account, in settlement-date order, one row a movement
// with the balance before it (BeginSum), its receipt or payment (each also
// split into what came from inside the group, a company or an own account,
// and from outside) and the balance after it (SurplusSum); an account with a
// balance but no movement in the days gets one opening row. The opening
// balance is the account's start balance and every movement before the
// first day. @ComList and @AccountList are lists of quoted codes (or
// "SELECT ComNo FROM TAF022" for every company); they are read as values,
// never run, and anything else is refused. Confirmed movements count, the
// unconfirmed receipts with @UnGath and payments with @UnPay; @Foreign keeps
// the accounts of the currency @MoneyKindNo. Merged payments count as their
// merge result with @United, else as the bills merged; a split payment as its
// pieces with @Split, else as the bill split. An operator sees only the
// companies his restriction of the report's object allows.
//
// "RCB001_002;1" (@Where, @ViewName): the receipt and payment rows the form
// put into its temporary table that meet the terms, by day and bill.
// "RCB001_3;1" and "RCB002_3;1" (@Where, @ViewName): the same for the
// receipts alone and the payments alone, by day and bill; "RCB020_Ex;1"
// (@Where, @ViewName) for the payment applications, by payment day and bill.
// "PayMoney_Project_Ex;1" (@FromDate, @ToDate, @ComNo, @CAUnitNo, @RecManNo,
// @PayTypeNo, @UnPayMark, @VerifyType): the payment plan of the goods
// receipts still open in the pool, a row per due date with what falls due
// (ShouldPaySum) and what of it is left to pay (GetSum), overdue before
// @FromDate, due up to @ToDate (none: no end); the lists as above, or "%".
// "RCB001_AccountBalance;1" (@ComList, @FromDate, @ToDate, @Unconfirmed,
// @Foreign): one row, the balance of the companies' accounts before the
// first day (BeginSum) and after the last (EndSum); @ComList as above.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

class ProcSql;

// The codes of a report's list of quoted codes ("'a','b'"), or nullopt for
// "every company" ("SELECT ComNo FROM TAF022"); "/" and nothing are no code;
// any other text is refused. `what` names the list in the refusal.
std::optional<QStringList> quotedCodes(const QString& text, const char* what);

// What the operator may see of the report's companies (nullopt: every one),
// whatever the form sent: his restriction of the report's object.
void limitToOperator(const ProcedureCall& call, ProcSql& sql, const QString& reportCode, std::optional<QStringList>& companies);

std::vector<ProcedureDefinition> fundReportProcedures();

} // namespace orvia::procedures
