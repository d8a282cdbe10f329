#pragma once
// The general ledger's month end, done by the server for one company at a
// time: whether the month may be closed ("ifCanAccount;1": 0, or the code of
// the first thing in the way) and the closing, pre-closing and reopening
// itself ("AccountVoucher;1"). A closing marks the company's row of the
// month in TCC004 and files the month's balances of every leaf subject
// (TCC003) and settlement party (TCC014), each in one statement; a
// reopening takes back only the last closed month with the balances after
// it, never the openings. Each runs in the call's transaction behind a lock
// on the company, so of two closings at once one closes and the other finds
// the month closed.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// The codes "ifCanAccount;1" answers.
namespace ClosingRefusals {
inline constexpr int NotNextMonth = 1;
inline constexpr int AlreadyClosed = 2;
inline constexpr int NoLedgerStart = 3;
inline constexpr int UnpostedVouchers = 4;
inline constexpr int Unbalanced = 5;
inline constexpr int CashFlowItemsMissing = 6;
inline constexpr int RowsOnUnusableSubjects = 7;
inline constexpr int OpeningsUnbalanced = 8;
inline constexpr int AuxiliaryMissing = 9;
} // namespace ClosingRefusals

// The results of "AccountVoucher;1".
namespace ClosingResults {
inline constexpr int Failed = -1;
inline constexpr int Done = 0;
inline constexpr int AlreadyClosed = 1;
inline constexpr int PreviousOpen = 2;
} // namespace ClosingResults

// The operations of the closing window's object that close and reopen.
namespace ClosingHandles {
inline constexpr int Close = 231;
inline constexpr int Reopen = 232;
} // namespace ClosingHandles

std::vector<ProcedureDefinition> monthClosingProcedures();

} // namespace orvia::procedures
