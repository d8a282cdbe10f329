#pragma once
// Internal settlement bills (TCB017) on the server: a payment from one
// company of the group to another inside the group's total account.
//
// The save queues "CheckFundBill;1" like every fund bill: the sum is above
// nothing, the paying and the receiving company differ and exist, and a bill
// one side confirmed is neither changed nor deleted.
//
// "ConfirmInternalSettlement;1" (@BlNo, @Mode) moves a bill one step in one
// transaction: 8 the paying side's confirmation (REA to MID), 7 the receiving
// side's (MID to END), 4 and 22 their cancels (MID to REA, END to MID), each
// only from the state expected, so that of two clients one is refused. The
// operator needs the step's operation on the kind, a bill inside his
// restriction of it and, unless he is the super user, to belong to that
// side's company. The day of a confirmation (today) or of the confirmation
// cancelled must lie in an open fund month of that side's company. At the
// paying side's confirmation the paying company's balance in the total
// account, read with the company held to the commit, covers the sum. The
// receipt's confirmation hands the bill to the current-account pool when its
// kind asks for current accounts; its cancel takes it back.
//
// "RCB017;1" (@DateFrom, @DateTo, @ComNoList, @DivisionMonth, @ConUnGath,
// @ConUnPay, @Keeper): the internal bank report. Per company, in date order,
// one row a movement of its balance in the total account with the balance
// before (BeginSum) and after it (SurplusSum); a company with a balance but
// no movement in the days gets one opening row. Confirmed movements count,
// the unconfirmed receipts with @ConUnGath and payments with @ConUnPay. The
// company list is as the fund reports take it (quoted codes, or every
// company), limited to what the operator's restriction of the report allows.
// "RCB017_Sum;1" (same parameters): one row of the companies' opening balance
// and the confirmed and unconfirmed receipts and payments of the days, for a
// keeper of the total account (or the super user) only: no row for anyone else.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>

namespace orvia::procedures {

class ProcSql;

bool isInternalSettlementKind(const QString& kind);
// At the confirmation of an internal bank payment ("TCB002_4") paid from the
// total account, an allocation to a company: the payee company's balance in the
// total account, read with the company held to the commit, covers the amount.
// Empty for any other payment and for an allocation it covers.
QString internalPaymentRefusal(ProcSql& sql, const QString& kind, const QString& billNo);
QString internalSettlementRefusal(ProcSql& sql, const QString& billNo, int mode);

std::vector<ProcedureDefinition> internalSettlementProcedures();

} // namespace orvia::procedures
