#pragma once
// The approval steps of a saved bill (TAW021, approvers in TAW022) and the actions
// that move them: approval, disapproval and cancellation, each logged in TAW025.
//
// The steps are built from three sources of levels: the kind's level procedure
// (TAW023, function type 1), its approval layers (TAW031) and its check and audit
// levels (TAS033). Done steps stay; every other step is rebuilt from the levels
// after the last done one. All routines run on the connection they are given,
// inside whatever transaction the caller holds; the actions open their own.

#include "domain/approval/ListActionReport.h"
#include "database/procedures/approval/ExamineChange.h"
#include "domain/approval/ExamineLogin.h"
#include "platform/core/DateTime.h"
#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia::approval {

// One candidate for a step.
struct ExamineLevel {
    QString BlNo;
    QString HandleNo;
    QString BLKINDNO;
    int ListSn = 0;
    QString PerformStateNo;
    QString OriginTypeNo;
};

class TExamine;

// Builds the bill's steps; newState becomes "STA", "INS" or "REA". Returns newState.
QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, db::Connection& connection);
// What a save's steps read of the kind anyway: the steps' first statement reads
// it along, one statement (one exchange with a remote database) less each.
struct KindReadsAlong {
    // Given the kind with its switch, as its SetBillKind would have.
    TExamine* olderEngine = nullptr;
    // Whether to read TAS003's main table of the kind; its value then (null: no row).
    bool wantMainTable = false;
    std::optional<Variant> mainTable;
};
QString CreateBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                              QString& newState, db::Connection& connection, KindReadsAlong& along);

bool IsExamineFlowStarted(db::Connection& connection, const QString& kind);
bool IsExamineFlowInForce(const QString& kind, db::Connection& connection);
bool SetCurrentExamineStep(const QString& productCode, const QString& kind, const QString& billNo,
                           db::Connection& connection, bool forward);
// "1" no step done yet, "2" under way, "3" no steps or none in turn.
QString GetBillExamineState(const QString& productCode, const QString& kind, const QString& billNo,
                            QString& code, db::Connection& connection);

struct CurrentExamineStep {
    QString formerState;
    QString approvers; // the step's approvers, comma-joined
    QString handleNo;
    int originType = -2;
    int sn = -1;
};
CurrentExamineStep GetCurrentExamineStep(const QString& productCode, const QString& kind, const QString& billNo,
                                         db::Connection& connection);

struct DoneExamineStep {
    QString afterState;
    QString cancelApprovers; // who may cancel it: the step's approvers
    QString approver;        // who approved it
    QString handleNo;
    int originType = -2;
    int sn = -1;
};
DoneExamineStep GetLastDoneExamineStep(const QString& productCode, const QString& kind, const QString& billNo,
                                       db::Connection& connection);

bool IsExamineFlowMovable(const QString& kind, const QString& billNo, db::Connection& connection);
bool HasExamineSteps(const QString& kind, const QString& billNo, db::Connection& connection);
bool DeleteBillExamineFlow(const QString& productCode, const QString& kind, const QString& billNo,
                           db::Connection& connection);

// The bill numbers of a comma list, trimmed, without empty entries.
QStringList splitBillList(const QString& list);

// The approvers of a step as one text, comma-joined in the order they were added.
QString examineApproversText(db::Connection& connection, int listNo);

// Whether the operator is a super handler: for the logged-in operator's own
// number (when the login is given) exactly when his login id is 1, for any
// other number when its TAQ005 row has handler type 1.
bool IsSuperHandler(db::Connection& connection, const QString& operatorNo, const ExamineLogin* login = nullptr);

// Approval (agree) or disapproval of the bill's current step with that handle.
// False, with nothing changed, when the step is missing, has another handle or
// the operator is not one of its approvers. An approval with a change list
// registers and applies it and lists it in the opinion; a disapproval undoes
// every applied change of the bill. For a client (`login` given) the list is
// taken as CheckedChangeList (ExamineChange.h) allows. Database errors roll
// back and propagate.
bool ExamineBill(const QString& productCode, const QString& kind, const QString& billNo, const QString& handleNo,
                 const QString& operatorNo, const QString& opinion, const DateTime& actionTime, bool agree,
                 db::Connection& connection, const ExamineChangeList* changes = nullptr,
                 const QString& changeTypeNo = {}, const ExamineLogin* login = nullptr);

// Takes back the last done step when it has that handle and the operator may.
// False when refused; database errors roll back and propagate.
bool CancelBillExamine(const QString& productCode, const QString& kind, const QString& billNo,
                       db::Connection& connection, const DateTime& actionTime, const QString& opinion,
                       const QString& operatorNo, const QString& handleNo, const ExamineLogin* login = nullptr);

// For each bill of the comma list: the action, the rebuild of its steps and the
// write of its new state into the kind's main table (when TAS003 names one) with
// its pool step, in one transaction per bill. A bill that fails is rolled back
// and reported; the batch goes on with the next one. The login, when given, is
// the operator's who acts.
BillActionReport ExamineBills(db::Connection& connection, const QString& productCode, const QString& kind,
                              const QString& billNos, const QString& handleNo, const QString& operatorNo,
                              const QString& opinion, bool agree,
                              const QString& stateField = QStringLiteral("BlProcStateNo"),
                              const QString& keyField = QStringLiteral("BlNo"), const ExamineLogin* login = nullptr,
                              const ExamineChangeList* changes = nullptr, const QString& changeTypeNo = {});
BillActionReport CancelBillsExamine(const QString& productCode, const QString& kind, const QString& billNos,
                                    db::Connection& connection, const QString& opinion, const QString& operatorNo,
                                    const QString& handleNo, const QString& stateField = QStringLiteral("BlProcStateNo"),
                                    const QString& keyField = QStringLiteral("BlNo"), const ExamineLogin* login = nullptr);

} // namespace orvia::approval
