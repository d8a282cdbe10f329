#pragma once
// The account-set procedures through which clients run the approval engine on
// the data server; each action runs there in one database transaction (the
// list actions in one per bill), so a client never writes the approval tables
// itself. Shared by the procedures and the client calls so that both name
// the same thing.

#include <QString>

namespace orvia::approval::procs {

// The steps of a bill's save after its rows, queued in the save's batch:
// @Mode (0 append, 1 modify, 2 delete), @PrdNo, @BlKindNo, @BlNo,
// @UseBillFlow, @StateField, @KeyField, @LimitedEdit, @MayRestartApproval,
// @PoolStates (the states at which the rule hands the kind to the pool),
// @LoginInstanceId. Answers nothing.
inline const QString FinishBillSave = QStringLiteral("Approval_FinishBillSave");
// Builds a bill's steps: @PrdNo, @BlKindNo, @BlNo; out @NewState.
inline const QString BuildBillSteps = QStringLiteral("Approval_BuildBillSteps");
// Approves (or disapproves) the bills of a list and refreshes their states:
// @PrdNo, @BlKindNo, @BillList, @HandleNo, @ExamineManNo, @Notion, @Agree,
// @StateField, @KeyField, @LoginInstanceId; one row per outcome (see outcome).
inline const QString ExamineBills = QStringLiteral("Approval_ExamineBills");
// Takes back the last approval of the bills of a list, the same way (no @Agree).
inline const QString CancelBillsExamine = QStringLiteral("Approval_CancelBillsExamine");
// Builds the steps of the bills of a list that are in approval: @PrdNo,
// @BlKindNo, @StateField, @KeyField, @BillList, @LoginInstanceId; out
// @NotStartedList, @StartedList.
inline const QString CreateFlowForBills = QStringLiteral("Approval_CreateFlowForBills");
// One check or audit log row: @BlKindNo, @BlNo, @StateAfter, @AffirmManNo, @HandleNo, @Notion.
inline const QString WriteExamineLog = QStringLiteral("Approval_WriteExamineLog");
// The step marks after a logged check or audit, and after its cancel:
// @PrdNo, @BlKindNo, @BlNo, @ExamineManNo.
inline const QString AfterDynamicOperation = QStringLiteral("Approval_AfterDynamicOperation");
inline const QString AfterDynamicCancel = QStringLiteral("Approval_AfterDynamicCancel");

// Puts a kind's flow in force for its waiting bills: @PrdNo, @BlKindNo, @LoginInstanceId.
inline const QString StartForPendingBills = QStringLiteral("Approval_StartForPendingBills");
// The bills of a list the operator may act on with a handle: @PrdNo, @BlKindNo,
// @Cancel, @ActionStateField, @ExamineManNo, @HandleNo, @KeyField, @BillList;
// out @RefusedList, @AllowedList.
inline const QString FilterBillsForAction = QStringLiteral("Approval_FilterBillsForAction");
// The actions an operator may take on a bill: @PrdNo, @BlKindNo, @BlNo,
// @ExamineManNo, @CheckAndAudit (0 the approval actions, 1 the check and audit
// ones); rows HandleNo, HandleName, HandleType.
inline const QString ExamineActions = QStringLiteral("Approval_ExamineActions");
// Removes a bill's steps, approvers and check and audit log (the bill's
// delete): @PrdNo, @BlKindNo, @BlNo.
inline const QString DeleteBillSteps = QStringLiteral("Approval_DeleteBillSteps");
// Moves the in-turn mark of a bill's steps when a later business action takes
// the bill over (@Forward 0) or gives it back (1): @PrdNo, @BlKindNo, @BlNo, @Forward.
inline const QString SetCurrentStep = QStringLiteral("Approval_SetCurrentStep");
// The check and audit operations allowed on a bill in a state: @BlKindNo,
// @BlNo, @State; out @Operations (the operations mask).
inline const QString AllowedOperations = QStringLiteral("Approval_AllowedOperations");
// Whether the kind's approval is in force (not suspended while its set-up
// changes): @BlKindNo; out @InForce.
inline const QString FlowInForce = QStringLiteral("Approval_FlowInForce");
// A bill's approval history as text: @BlKindNo, @BlNo; out @Text.
inline const QString HistoryText = QStringLiteral("Approval_HistoryText");
// The older engine's answers the logged-in operator may give on a bill:
// @BlKindNo, @BlNo; out @MayAgree, @MayDisagree, @MayCancel.
inline const QString ExamineRights = QStringLiteral("Approval_ExamineRights");
// The older engine's list of an approver (the logged-in operator's own, or
// anyone's for the super user): @ExamineManNo, @BlKindNo (empty: every kind),
// @Mode (0 waiting, 1 answered, 2 the kinds he has bills of); rows BlKindNo,
// BlKindName, BlNo, BlProcStateNo, BlProcStateName (the kinds: the first two).
inline const QString ExamineViewList = QStringLiteral("Approval_ExamineViewList");
// An answer of the older engine by the logged-in operator on a bill, with its
// new state and pool step: @BlKindNo, @BlNo, @Answer (0 agree, 1 disagree,
// 2 take back), @StateField, @KeyField, @LoginInstanceId; out @NewState
// (empty: refused, nothing changed).
inline const QString OlderExamineAnswer = QStringLiteral("Approval_OlderExamineAnswer");
// What an approver may change while he approves a bill: the kind's change
// types (@BlKindNo; rows ExamineChangeTypeName, ExamineChangeTypeNo); whether
// the logged-in operator may register changes of the kind (@BlKindNo; out
// @May); whether the kind's procedure lets the bill be changed with a type
// (@BlKindNo, @BlNo, @ExamineChangeTypeNo; out @May, @Message); and the rows to
// fill in (the same inputs; out @Rows, the change list as text).
inline const QString ChangeTypes = QStringLiteral("Approval_ChangeTypes");
inline const QString MayChange = QStringLiteral("Approval_MayChange");
inline const QString CheckChange = QStringLiteral("Approval_CheckChange");
inline const QString ChangeRows = QStringLiteral("Approval_ChangeRows");

// The outcome column of the list actions' rows (columns BlNo, Outcome, Message).
namespace outcome {
inline const QString Done = QStringLiteral("done");
inline const QString Refused = QStringLiteral("refused");
inline const QString Failed = QStringLiteral("failed"); // Message: the error
inline const QString Refreshed = QStringLiteral("refreshed");
inline const QString TakenBack = QStringLiteral("takenBack");
inline const QString RefreshFailed = QStringLiteral("refreshFailed"); // Message: the error
} // namespace outcome

} // namespace orvia::approval::procs
