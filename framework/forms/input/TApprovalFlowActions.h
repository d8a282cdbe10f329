#pragma once
#include "domain/approval/ExamineChangeRow.h"
// The answers of the approval engine from a bill input form: forward
// ("正向审批") and reverse ("逆向审批") on the operated bills with the handle
// of the step the operator may answer now, the rebuild of the bills' steps
// ("审批刷新") and putting a suspended flow in force ("开启审批"). Only the
// bills at the operator's step are answered; the others are named and left.

#include <QString>

class QMenu;

namespace orvia {

class TAction;
class TAffirmNotion;
class TvqBaseInputForm;

class TApprovalFlowActions {
public:
    explicit TApprovalFlowActions(TvqBaseInputForm& form) : m_form(form) {}

    // sender: its tag is the step's handle and its caption the step's name.
    void Forward(TAction* sender);
    void Reverse(TAction* sender);
    void Refresh();
    void PutInForce();
    // The forward and reverse actions for the current bill: the steps the operator may answer now;
    // "开启审批" only for an operator who administers the kind's system.
    void UpdateDirectionActions();
    // The approval items the kind offers (its flow started, or its own approval procedure):
    // those are shown and enabled, the other approval items hidden; the check-and-audit
    // items of the check menu keep to that menu's own filter.
    void UpdateMenus(QMenu& approvalMenu, QMenu& checkMenu);

    // Shows the opinion dialog; 1 agree, 2 disagree, 3 cancelled.
    int ShowAffirmNotion(const QString& bills, bool hideEditAgree, bool reverse);

private:
    bool inForce();
    void answer(TAction* sender, bool reverse);
    TvqBaseInputForm& m_form;
    // The changes "修改且同意" entered with the last answer, and their type.
    approval::ExamineChangeList m_changes;
    QString m_changeTypeNo;
};

} // namespace orvia
