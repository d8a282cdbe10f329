#pragma once
// The approval engine as the forms call it: on a TADOConnection, through the
// engine's procedures on the data server (local or remote path alike). Each
// action runs on the server in one transaction (a list action in one per
// bill), with the operator's right to act checked there. Errors of the
// server come back as EDatabaseError with the engine's own message.
//
// The calls that answer something (steps built, list actions, readers) must be made
// outside a transaction of the connection: inside one, the components queue
// procedure calls until the commit and could not answer. The check and audit
// log, the step marks and the removal of a bill's steps answer nothing: inside
// a transaction they wait in the queue and run with the other writes at the commit.

#include "domain/approval/DyOperationLogCalls.h"
#include "domain/approval/ExamineChangeRow.h"
#include "domain/approval/ExamineAction.h"
#include "domain/approval/ListActionReport.h"
#include "framework/data/ado/TADOConnection.h"

#include <QString>

namespace orvia::approval {

// Builds the bill's steps; newState becomes "STA", "INS" or "REA". Returns newState.
QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, TADOConnection& connection);
// The same build for a caller that does not need the new state: inside a
// transaction it runs with the other writes at the commit, after them.
void QueueBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo, TADOConnection& connection);

// Approval (agree) or disapproval of the current step with the handle for
// each bill of the comma list, each bill with the rebuild of its steps and
// its new state in one transaction, then the state refresh of the list, again
// one transaction per bill (a bill whose refresh fails is reported in
// refresh.failed, not raised). An approval with a change list registers the
// approver's changes of the change type for each bill and lists them in its
// opinion; without one (nullptr) nothing is registered.
ListActionReport ExamineBillsAndRefresh(TADOConnection& connection, const QString& productCode, const QString& kind,
                                        bool agree, const QString& opinion, const QString& stateField,
                                        const QString& keyField, const QString& operatorNo, const QString& handleNo,
                                        const QString& billNos, const ExamineChangeList* changes = nullptr,
                                        const QString& changeTypeNo = {});
// The cancel of the last approval with the handle, the same way.
ListActionReport CancelBillsExamineAndRefresh(TADOConnection& connection, const QString& productCode,
                                              const QString& kind, const QString& opinion, const QString& stateField,
                                              const QString& keyField, const QString& operatorNo,
                                              const QString& handleNo, const QString& billNos);

// Builds the steps of the bills of the list that are in approval ("STA" or
// "INS"; the started list) and leaves the others (the not-started list);
// the started bills' states are refreshed. One transaction for the list.
void CreateExamineFlowForBills(TADOConnection& connection, const QString& productCode, const QString& kind,
                               QString& notStarted, QString& started, const QString& stateField,
                               const QString& keyField, const QString& billNos);

// Removes the bill's steps, approvers and check and audit log; with the
// bill's delete inside its transaction. Always true.
bool DeleteBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection);
// Moves the in-turn mark: backward when a later business action takes the bill
// over, forward when that action is undone; one step changes. Always true.
bool SetCurrentExamineStep(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection, bool forward);

// Puts the kind's approval flow in force for its bills that wait in "STA" or
// "INS": their steps are built and their states refreshed, in one transaction.
void StartExamineForPendingBills(const QString& kind, const QString& productCode, TADOConnection& connection);
// Only the bills saved while the kind's approval was suspended ("STA" without
// steps): putting approval in force again builds theirs whatever is asked about the others.
void StartExamineForHeldBills(const QString& kind, const QString& productCode, TADOConnection& connection);

// The active bills of the list the operator may act on with the handle
// (allowed) and every other bill of the list in input order (refused).
void FilterBillsForApprovalAction(TADOConnection& connection, const QString& productCode, const QString& kind,
                                  QString& refused, QString& allowed, bool cancel, const QString& actionStateField,
                                  const QString& operatorNo, const QString& handleNo, const QString& keyField,
                                  const QString& billNos);

// The approval actions the operator may take on the bill (its current step's
// and the cancel of the last done one), and the check and audit ones.
ExamineActionList GetExamineActions(const QString& productCode, const QString& kind, const QString& billNo,
                                    TADOConnection& connection, const QString& operatorNo);
ExamineActionList GetDynamicOperationActions(const QString& productCode, const QString& kind, const QString& billNo,
                                             TADOConnection& connection, const QString& operatorNo);

// False only while the kind's started approval is suspended for changes of its set-up.
bool IsExamineFlowInForce(const QString& kind, TADOConnection& connection);

// What an approver may change while he approves (the change-and-agree answer):
// the kind's change types; whether the logged-in operator may register changes
// of the kind; whether the kind's procedure lets the bill be changed with the
// type (its refusal in message); and the rows to fill in, one per field of the
// type with its current value.
struct ExamineChangeType {
    QString no;
    QString name;
};
std::vector<ExamineChangeType> GetExamineChangeTypes(const QString& kind, TADOConnection& connection);
bool CanEditInExamine(const QString& kind, TADOConnection& connection);
bool CheckExamineChange(const QString& kind, const QString& billNo, const QString& changeTypeNo, QString& message,
                        TADOConnection& connection);
ExamineChangeList LoadExamineChangeRows(const QString& kind, const QString& billNo, const QString& changeTypeNo,
                                        TADOConnection& connection);

// The bill's approval history, one entry per approval action or check and audit operation.
QString GetExamineHistoryText(const QString& kind, const QString& billNo, TADOConnection& connection);

// The answers of the older engine (switched on per kind in TAW011) that the
// logged-in operator may give on the bill now; the server takes the operator
// from the login.
struct ExamineRights {
    bool mayAgree = false;
    bool mayDisagree = false;
    bool mayCancel = false;
};
ExamineRights GetExamineRights(const QString& kind, const QString& billNo, TADOConnection& connection);
// Gives the older engine's answer on the bill as the logged-in operator
// (0 agree, 1 disagree, 2 take back), writes the bill's new state and its
// pool step, in one transaction on the server. The new state; empty when the
// engine refused the answer and nothing changed.
QString AnswerOlderExamine(const QString& kind, const QString& billNo, int answer, const QString& stateField,
                           const QString& keyField, TADOConnection& connection);

// After a logged check or audit: the current step is done and the next one reached.
void AfterDynamicOperation(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection, const QString& operatorNo);
// After a cancelled check or audit: the current step waits and the last done one is current again.
void AfterDynamicCancel(const QString& productCode, const QString& kind, const QString& billNo,
                        TADOConnection& connection, const QString& operatorNo);

// The check and audit operations of bills: which of them are allowed now, and
// their log (TAS034), written on the server with its time.
class TDyOperateClient : public DyOperationLogCalls<TDyOperateClient> {
public:
    explicit TDyOperateClient(TADOConnection& connection) : m_connection(connection) {}

    // The operations mask for the bill in that state, from the kind's levels as they are now.
    int GetAllowedOperations(const QString& kind, const QString& billNo, const QString& state);
    // handleNo: one of the check or audit handles or their cancels.
    void WriteExamineLog(const QString& kind, const QString& billNo, const QString& stateAfter,
                         const QString& operatorNo, const QString& handleNo, const QString& note);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::approval
