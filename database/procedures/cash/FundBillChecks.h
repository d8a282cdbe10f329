#pragma once
// "CheckFundBill;1" (@BlKindNo, @BlNo, @Mode): what a cash or bank receipt
// must be to stand, checked on the server inside the save's batch so that a
// refusal rolls the whole save back, whatever the form let through.
//
// The rule queues it after the rows of an append (mode 0) or a modify (1) and
// after a confirmation stored its account (15), so the stored row is what is
// checked; before the rows of a delete (2) and of a cancelled confirmation
// (22). A confirmation or cancellation holds the receipt's row from the check
// to the commit, so of two clients confirming one receipt one is refused.
//
// A cash or bank payment is checked alike; its confirmation is mode 20 and
// its cancellation mode 4. The confirmation holds the paying account's row
// too and pays no more than the account holds (unless it may go below
// nothing), so two payments confirmed at once from one account cannot both
// spend the same money.

#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/Currency.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

// The refusal's text, empty when the receipt may stand (or the kind is not a receipt's).
QString fundBillRefusal(ProcSql& sql, const QString& kind, const QString& billNo, int mode, const std::optional<OperatorLogin>& login);

// Why a confirmed bill's confirmation may not be taken back: its pool entry
// adjusted or verified, or the bill posted; empty when it may. `bill` and
// `side` name the bill and the step in the refusal ("收款单", "收款").
QString settledEntryRefusal(ProcSql& sql, const QString& kind, const QString& billNo, const QString& bill, const QString& side);

// The last fund-closed month of the company (or of the whole account set) as
// year * 12 + month - 1; nullopt when none is closed.
std::optional<int> lastFundClosedMonth(ProcSql& sql, const QString& company);

// Whether the operator may use the account: while function 36 is in use, an
// operator other than the super user keeps it (a TAC010 row with ContlMark 1).
bool keepsAccount(ProcSql& sql, const QString& account, const std::optional<OperatorLogin>& login);

// The account's balance today, its row held until the commit (see the .cpp).
Currency heldAccountBalance(ProcSql& sql, const QString& account);

std::vector<ProcedureDefinition> fundBillCheckProcedures();

} // namespace orvia::procedures
