#pragma once
// "SaveReconciliation;1" (@ComNo, @AccountNo, @YearMonth, @BankIds, @Bills):
// stores one account's month of bank reconciliation as its marks stand, in
// one transaction: the month's TCB014 row (made, numbered from the counter
// "TCB014", when the month has none; one per month, which the unique index
// and the account's row held until the commit keep so for two clients saving
// at once) and its TCB015 items replaced by the marked bank records
// (@BankIds, a comma list of TCB013 IDs) and bills (@Bills, a comma list of
// "kind|number"). Only records and bills of that account are taken. The
// operator needs "新增" on the reconciliation. Answers the month's number.
//
// "CheckSettlementMethod;1" (@ID, @SquareTypeNo): queued by a settlement
// method's modify before its row is written; refuses a new code for a method
// whose stored code payments use.
//
// A bank record in a saved reconciliation and one made into a receipt cannot
// be deleted: "bankRecordDeleteRefusal" names the month or the bill.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <QStringList>

#include <span>

namespace orvia::procedures {

class ProcSql;

// Stores the account's month (a "2005-1" text) with the given bank records (TCB013 IDs) and bills
// ("kind|number") as its items, replacing those it had, as "SaveReconciliation;1" does for the
// operator's marks; the caller holds the transaction and has checked the right. Answers the month's number.
int64_t storeReconciliation(ProcSql& sql, const QString& company, const QString& account, const QString& month,
                            std::span<const int64_t> records, const QStringList& bills);

// Why the bank record may not be deleted, empty when it may.
QString bankRecordDeleteRefusal(ProcSql& sql, int64_t recordId);

std::vector<ProcedureDefinition> reconciliationProcedures();

} // namespace orvia::procedures
