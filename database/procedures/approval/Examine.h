#pragma once
// The older approval engine, for bill kinds switched on in TAW011: a server
// procedure puts the kind's approval order in place for a bill (approvers in
// TAW003, their answers in TAW004), approvers answer "YES" or "NO" through
// another, and the bill's state follows from the count of answers.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <functional>

namespace orvia::approval {

// 0 no approver rows, 1 nobody answered, 2 partly answered or a "NO", 3 all "YES".
enum ExamineReturnType : int { ExamineNoApprovers = 0, ExamineUnanswered = 1, ExamineUnderWay = 2, ExamineAllYes = 3 };

// 0 gives "STA", 1 "INS", 2 "REA"; any other code leaves state unchanged.
void GetExamineStateCode(int code, QString& state);

class TExamine {
public:
    using BeforeStartEvent = std::function<void(const QString& kind, const QString& billNo, bool& allow)>;
    using RightsEvent = std::function<void(const QString& kind, const QString& billNo, bool& mayAgree,
                                           bool& mayDisagree, bool& mayCancel)>;
    using StateChangeEvent = std::function<void(const QString& kind, const QString& billNo, const QString& state)>;

    db::Connection* Connection = nullptr;
    BeforeStartEvent OnBeforeStart;
    RightsEvent OnExamineRights;
    StateChangeEvent OnStateChange;
    QString BillNo;

    const QString& BlKindNo() const { return m_kind; }
    const QString& FlowSwitch() const { return m_flowSwitch; }

    void SetBillKind(const QString& kind);
    // As SetBillKind, with the switch a statement of the caller's read in the
    // same transaction through FlowSwitchColumn(): one statement less.
    void SetBillKind(const QString& kind, const Variant& flowSwitch);
    // The kind's switch as one column for a select list (one parameter: the
    // kind): its value when the kind has exactly one row, else null.
    static QString FlowSwitchColumn();
    bool IsExamineFlowStarted();
    // -1 not started (answers exist or the owner vetoed), 0 no flow, else the return type.
    int StartExamine();
    bool InsertExamineOrder();
    // False, with the error given back in error, when the rows could not be deleted.
    bool DeleteExamineOrder(QString* error = nullptr);
    int GetExamineReturnType();
    void GetExamineState(QString& state);
    // kind: 0 agree, 1 disagree, 2 cancel.
    bool CanExamine(const QString& approver, int kind);
    void GetExamineRights(const QString& approver, bool& mayAgree, bool& mayDisagree, bool& mayCancel);
    void Agree(const QString& approver, QString& newState);
    void Disagree(const QString& approver, QString& newState);
    void CancelExamine(const QString& approver, QString& newState);
    void ExecExamine(const QString& approver, const QString& answer);

private:
    db::Connection& connection() const;

    QString m_kind;
    QString m_flowSwitch;
};

} // namespace orvia::approval
