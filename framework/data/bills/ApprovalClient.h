#pragma once
// The approval engine as the forms call it: on a TADOConnection, through the
// engine's procedures on the data server (local or remote path alike). Each
// action runs on the server in one transaction (a list action in one per
// bill), with the operator's right to act checked there. Errors of the
// server come back as EDatabaseError with the engine's own message.
//
// The calls that answer something (steps built, list actions) must be made
// outside a transaction of the connection: inside one, the components queue
// procedure calls until the commit and could not answer. The check and audit
// log and the step marks after it answer nothing: inside a transaction they
// wait in the queue and run with the other writes at the commit.

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/bills/DyOperate.h"
#include "framework/data/bills/ExamineListRefresh.h"

#include <QString>

namespace orvia::approval {

// Builds the bill's steps; newState becomes "STA", "INS" or "REA". Returns newState.
QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, TADOConnection& connection);

// Approval (agree) or disapproval of the current step with the handle for
// each bill of the comma list, each bill with the rebuild of its steps and
// its new state in one transaction, then the state refresh of the list.
ListActionReport ExamineBillsAndRefresh(TADOConnection& connection, const QString& productCode, const QString& kind,
                                        bool agree, const QString& opinion, const QString& stateField,
                                        const QString& keyField, const QString& operatorNo, const QString& handleNo,
                                        const QString& billNos);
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

// After a logged check or audit: the current step is done and the next one reached.
void AfterDynamicOperation(const QString& productCode, const QString& kind, const QString& billNo,
                           TADOConnection& connection, const QString& operatorNo);
// After a cancelled check or audit: the current step waits and the last done one is current again.
void AfterDynamicCancel(const QString& productCode, const QString& kind, const QString& billNo,
                        TADOConnection& connection, const QString& operatorNo);

// The check and audit log of bills (TAS034), written on the server with its time.
class TDyOperateLog : public DyOperationLogCalls<TDyOperateLog> {
public:
    explicit TDyOperateLog(TADOConnection& connection) : m_connection(connection) {}

    // handleNo: one of the check or audit handles or their cancels.
    void WriteExamineLog(const QString& kind, const QString& billNo, const QString& stateAfter,
                         const QString& operatorNo, const QString& handleNo, const QString& note);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::approval
