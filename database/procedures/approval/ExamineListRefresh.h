#pragma once
// The list-wide work around the approval steps: turning each bill's approval
// progress into its process state in the kind's main table (named in TAS003),
// running the kind's procedures when a bill enters or leaves "REA" (TAW023,
// function types 2 and 3), and narrowing a cancel list with "RAW024".

#include "database/procedures/approval/BillExamineFlow.h"
#include "domain/approval/ExamineLogin.h"

namespace orvia::approval {

// "1" gives "STA", "2" "INS", "3" "REA"; false (state unchanged) for any other code.
bool ExamineStateToBillState(const QString& code, QString& state);

// Runs the kind's function-type-3 procedures when the bill leaves "REA" or "END",
// else its function-type-2 procedures when it enters "REA"; each with the kind
// and the bill number as its first two parameters.
void RunStateChangeProcedures(db::Connection& connection, const QString& oldState, const QString& newState,
                              const QString& billNo, const QString& kind);

enum class RefreshOutcome { Refreshed, TakenBack, NoState };

// One bill: its progress code becomes its state (with the pool step the change
// asks for); the state-change procedures run with the old and the new state. A
// bill whose marks are taken back is left as it is.
RefreshOutcome refreshBillState(db::Connection& connection, const QString& productCode, const QString& kind,
                                const QString& stateField, const QString& keyField, const QString& billNo,
                                const ExamineLogin* login = nullptr);

// Every bill of the comma list in order. A bill whose approval marks are taken
// back is skipped and reported; the bills after it are refreshed all the same.
RefreshReport RefreshBillStatesFromExamine(db::Connection& connection, const QString& productCode, const QString& kind,
                                           const QString& stateField, const QString& keyField, const QString& billNos,
                                           const ExamineLogin* login = nullptr);

// The bills whose approval may be taken back, as "RAW024" answers for the finished
// ones, followed by the bills still in approval. Errors of the procedure propagate.
QString FilterBillsByRAW024(db::Connection& connection, const QString& kind, const QString& billNos);

// The approval batches followed by the refresh of the same list. The bills
// are refreshed one by one, each in a transaction of its own: a bill whose
// refresh fails is rolled back and reported, and neither it nor the error
// undoes what the batch committed. A kind without a main table is not refreshed.
ListActionReport ExamineBillsAndRefresh(db::Connection& connection, const QString& productCode, const QString& kind,
                                        bool agree, const QString& opinion, const QString& stateField,
                                        const QString& keyField, const QString& operatorNo, const QString& handleNo,
                                        const QString& billNos, const ExamineLogin* login = nullptr,
                                        const ExamineChangeList* changes = nullptr, const QString& changeTypeNo = {});
ListActionReport CancelBillsExamineAndRefresh(db::Connection& connection, const QString& productCode,
                                              const QString& kind, const QString& opinion, const QString& stateField,
                                              const QString& keyField, const QString& operatorNo,
                                              const QString& handleNo, const QString& billNos,
                                              const ExamineLogin* login = nullptr);

} // namespace orvia::approval
