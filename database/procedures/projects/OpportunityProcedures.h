#pragma once
// What the opportunities ask of the data server, each call one transaction
// there (or a part of the save that calls it):
// - "OpportunityGuard;1" (@ProjNo, @Action 0 change, 1 delete, 2 a page's
//   rows): in the batch of a save or of a page's write, refuses while the
//   opportunity is closed, as it is stored at that moment.
// - "OpportunityClose;1" (@ProjNo, @Close 1 to close and 0 to reopen,
//   @EndDt, @Rows a line "ID<TAB>SplTypeNo<TAB>SplNo" per product row):
//   closing gives the named product rows of the opportunity their winning
//   supplier and moves the opportunity, in force and active, to "END" with
//   the operator and the deal date, refused while any of its product rows
//   lacks a supplier; reopening moves a closed active one back to "REA" with
//   neither. Each move only from the state it starts from; needs the
//   modify operation of "TDF005_1".
// - "OpportunityCycles;1" (@ProjNo, @CycNo): the cycle's product rows go and
//   the later cycles move down by one, so that the cycles stay 1..n; needs
//   the opportunity's maintenance operation.
// - "SwitchAuditState;1" (@Table TBB012, TBB013 or TBB014, @ID, @State 1 to
//   approve, 0 to take the approval back): the row's mark, approver and day,
//   moved only from the other state and not on a closed opportunity; needs
//   the opportunity's approval operation (审定).
// - "ProjectFinish;1" (@ProjNo, @Finish 1 to close, 0 to reopen): a project
//   ("C") is closed when every task is done and every sub-project closed, and
//   reopened when its parent is open, each checked in the statement that
//   changes it and only from the other state; needs the modify operation of
//   "TDF005_3".
// - "GetRelationBillData;1" (@BlKindNo, @BlNo): rows BlKindName, Cnt — the
//   bills of each kind that name the record by Batch or ProjNo.
// - "ProjectDeletable;1" (@ProjNo): in the batch of a project's delete,
//   refuses while it has sub-projects or tasks.
// - "ProjectOpen;1" (@ProjNo): in the batch of a project's move, refuses a
//   drop on a closed project.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> opportunityProcedures();

} // namespace orvia::procedures
