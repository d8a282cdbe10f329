#pragma once
// The process of an expense claim (TCA004), run by the server in one
// transaction for the client's operator. "ProcessClaim;1" (@Operation,
// @ClaimNo, @FromSave; out @Message) moves a saved claim on:
//   0  saved without submission: "MAK";
//   2  submitted: with the approval flow started, "STA" and the approval
//      decides; else "UBD", the budget check, "STA", and without a check
//      step "REA" and into the current-account pool;
//   4  budget processing ("冲减预算"): the budget check again;
//   5  over-budget approval ("超预算审批"): code 4, no check;
//   6  outside-budget claim ("预算外报销"): code 3, no check;
//   9  withdrawal of a submission: back to "MAK", out of the pool;
//   16, 22, 27  the cancels of budget processing, over-budget approval and
//      outside-budget claim: back to "UBD" with code 0, out of the pool.
// The state steps of a run are written as one conditional update on the
// state the claim was read in (before it enters the pool); a claim moved
// meanwhile refuses the call, and any refusal leaves the claim as it was. A failed budget check holds the claim in "UBD" (its reason
// in @Message) while the claim setting "TCA004_YS" is "1"; under "0" the call
// is refused: a save ("报销金额已超过预算金额,不能保存数据！") or a submission
// ("…,不能提交！") does not go through. The process actions need their
// operations on the claim kind's object.
//
// "SetClaimControl;1" (@Control "YS" budget or "CL" travel standards,
// @Enabled, @Style 0 "不能提交" or 1 "需审批", @PrdNo) needs the "配置"
// operation: switching a control off stops the process actions it governs
// (TAS088) and is refused while claims wait for them; the style is written
// with the switch, and not at all after a refusal.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> claimProcedures();

} // namespace orvia::procedures
