/*
 * Switches an input form's actions whenever its state changes. SetState stores the state, runs the
 * one setter that belongs to it and then passes the state to the form, so what the form adjusts in
 * SetFormState is applied over the switches. Several setters only read one column of the shared
 * action table through apply, while the view-only and approval-list setters work on whole action
 * lists instead.
 */
#include "framework/forms/TvqInputUIControl.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "platform/ui/Action.h"

namespace orvia {

const std::vector<StateActionRow>& StateActionTable()
{
    // state columns:          0  1,2,5  3   4   6
    static const std::vector<StateActionRow> rows = {
        {"actAppend",            1, 0, 1, 1, 0},
        {"actQuery",             1, 0, 1, 1, 0},
        {"actDelete",            0, 0, 1, 0, 0},
        {"actEdit",              0, 0, 1, 0, 0},
        {"actPost",              0, 1, 0, 0, 0},
        {"actCancel",            0, 1, 0, 0, 0},
        {"actClose",             1, 0, 1, 1, 1},
        {"actExamineYes",        0, 0, 0, 0, 1},
        {"actExamineNo",         0, 0, 0, 0, 1},
        {"actExamineCancel",     0, 0, 0, 0, 0},
        {"actExamineView",       1, 0, 1, 1, 1},
        {"actAppendButton",      1, 0, 1, 1, 0},
        {"actBillRemark",        0, 0, -1, 0, 0},
        {"ActBillAttach",        0, 0, -1, 0, 0},
        {"actViewBackForm",      0, 0, -1, 0, 0},
        {"ActSetPopeExamine",    1, 0, 1, 1, -1},
        {"actDyOperate",         0, 0, 1, 0, -1},
        {"actDyFlowView",        -1, 0, 1, -1, -1},
        {"actDyBillExam",        -1, 0, 1, -1, -1},
        {"actDyCheck",           -1, 0, -1, -1, -1},
        {"actDyCancelCheck",     -1, 0, -1, -1, -1},
        {"actDyAudit",           -1, 0, -1, -1, -1},
        {"actDyCancelAudit",     -1, 0, -1, -1, -1},
        {"actDyAudit2",          -1, 0, -1, -1, -1},
        {"actDyCancelAudit2",    -1, 0, -1, -1, -1},
        {"actDyAudit3",          -1, 0, -1, -1, -1},
        {"actDyCancelAudit3",    -1, 0, -1, -1, -1},
        {"ActDyActiveBill",      -1, 0, -1, -1, -1},
        {"ActDyPauseBill",       -1, 0, -1, -1, -1},
    };
    return rows;
}

// The member pointer picks the column to read. With browse, actDelete has 1 and is enabled,
// actPost has 0 and is disabled, and actBillRemark has -1 and keeps what the previous state left,
// so the outcome can depend on the order of states.
void TvqInputUIControl::apply(int8_t StateActionRow::*column)
{
    for (const StateActionRow& row : StateActionTable()) {
        const int8_t on = row.*column;
        if (on < 0) continue;
        if (TAction* a = m_form.Action(QString::fromLatin1(row.action))) a->setEnabled(on == 1);
    }
}

void TvqInputUIControl::SetBrowseState2()
{
    SetEmptyState();
    if (TAction* a = m_form.Action(QStringLiteral("actExamineView"))) a->setEnabled(true);
}

void TvqInputUIControl::SetViewOnlyState()
{
    // Either list may be null and is then skipped; the actions of DyActList are not touched here.
    for (TActionList* list : {m_form.ActionList(), m_form.NewMenuActionList()})
        if (list)
            for (TAction* a : list->actions()) a->setEnabled(false);
    if (QWidget* bar = m_form.CoolBar()) bar->hide();
}

void TvqInputUIControl::SetApprovalListState()
{
    // Opened by the approval list: the form's actions come back as the rights allow them.
    for (TActionList* list : {m_form.ActionList(), m_form.NewMenuActionList()})
        if (list)
            for (TAction* a : list->actions()) {
                a->setEnabled(true);
                // Showing needs both conditions: an action tagged TagHidden stays hidden even when
                // the rights permit it.
                a->setVisible(a->Tag() != TagHidden && list->isPermitted(a));
            }
    if (TActionList* dy = m_form.DyActList())
        for (TAction* a : dy->actions()) a->setEnabled(true);
    // Must follow the loops, whose setVisible would otherwise overrule this for an action in one
    // of those lists.
    if (TAction* a = m_form.Action(QStringLiteral("actDyBillExam"))) a->setVisible(false);
    if (TAction* a = m_form.Action(QStringLiteral("actDyOperate"))) a->setVisible(m_form.DyLevels().any());
    // Closing is offered whatever the rights say, so the window can still be left.
    if (TAction* close = m_form.Action(QStringLiteral("actClose"))) {
        close->setVisible(true);
        close->setEnabled(true);
    }
    // Leaves a maximised or minimised state first, so that the size below applies to the normal
    // window.
    m_form.showNormal();
    m_form.resize(800, 480);
}

void TvqInputUIControl::SetState(uint8_t state)
{
    // Stored before the switch, so a setter that asks GetState already sees the new state.
    m_state = state;
    switch (state) {
    case FormStates::NoBill: SetEmptyState(); break;
    case FormStates::Append: SetAppendState(); break;
    case FormStates::Edit: SetEditState(); break;
    case FormStates::Browse: SetBrowseState(); break;
    case FormStates::BrowseOnly: SetBrowseState2(); break;
    case FormStates::QueryInput: SetQueryInputState(); break;
    case FormStates::Approval: SetExamineState(); break;
    case FormStates::ViewOnly: SetViewOnlyState(); break;
    case FormStates::FromApprovalList: SetApprovalListState(); break;
    default: break;
    }
    m_form.SetFormState(state);
}

} // namespace orvia
