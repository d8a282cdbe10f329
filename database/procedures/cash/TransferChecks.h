#pragma once
// What a transfer between the company's own accounts must be, on the server.
//
// Its save queues "CheckFundBill;1" like every fund bill: the amount is above
// nothing, the two accounts differ, belong to the bill's company and are of
// the media its kind moves between (withdrawal bank to cash, bank-to-bank,
// cash hand-over, cash deposit cash to bank); a transfer is changed or
// deleted only before its paying side confirmed.
//
// "ConfirmTransfer;1" (@BlKindNo, @BlNo, @Side "pay"/"receive", @Confirm 1/0,
// @Dt, @SquareNo, @GathSum) moves it one step in one transaction: REA to MID
// by the paying side, MID to END by the receiving side, and back one step
// each, only from the state expected (of two clients one is refused). The
// operator needs that side's operation on the kind and, while keepers are in
// use, keeps that side's account; a stopped account, a day in a closed fund
// month and, for the paying side, more than the account holds (unless it may
// go below nothing, the balance read under the same lock as a payment's) are
// refused.
//
// "TieWithdrawalPayments;1" (@BlNo, @PayBNList), queued in a withdrawal's save
// after its rows: the cash payments it is made from are tied to it (TCB002
// TXBlNo), each claimed only while it is free, its former ties freed in the
// same transaction; with an empty list (a delete, or a withdrawal no longer
// made from payments) only the freeing is done.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

bool isTransferKind(const QString& kind);
QString transferRefusal(ProcSql& sql, const QString& kind, const QString& billNo, int mode);

std::vector<ProcedureDefinition> transferProcedures();

} // namespace orvia::procedures
