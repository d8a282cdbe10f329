/*
 * Carries out the approval commands of a bill form and keeps its approval actions and menus in
 * step with what the operator may do. UpdateDirectionActions puts the handle and name of the
 * current step on the two direction actions; a click on one brings them back through the sender to
 * answer. From there the bills are filtered, the opinion is asked for, the engine is called and
 * the rows are refreshed before problems are listed. The opinion travels through the form's
 * AffirmAgree and AffirmNotion, the entered changes through members of this class.
 */
#include "framework/forms/input/TApprovalFlowActions.h"
#include <QMenu>
#include "platform/interfaces/Rights.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/ApprovalRoutines.h"

#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TAffirmNotion.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace orvia {

namespace {

// Qt stacks override cursors, so each one set needs one restore. The destructor gives it on
// exceptions and early returns too, and the callers' inner blocks end it before a message box
// opens.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Uses the data module unchecked, so callers test it first. A false answer has already been
// explained to the user, and the caller just returns.
bool TApprovalFlowActions::inForce()
{
    if (approval::IsExamineFlowInForce(m_form.GetBlKindNo(), m_form.DataModule()->DBConn)) return true;
    m_form.MessageBox(&m_form, m_form.GetPhrase(2137), QStringLiteral("提示"), 0);
    return false;
}

// Only OK writes the results. After 3 the form's opinion and the stored changes are still those of
// an earlier answer and must not be used.
int TApprovalFlowActions::ShowAffirmNotion(const QString& bills, bool hideEditAgree, bool reverse)
{
    TAffirmNotion dialog(&m_form);
    dialog.SetAnswerMode(reverse ? 0 : 1);
    dialog.HideEditAgree(hideEditAgree || reverse);
    dialog.SetBills(KindShownName(m_form.DataModule(), m_form.GetBlKindNo()), bills);
    if (!reverse && m_form.DataModule()) dialog.LoadChangeTypes(m_form.DataModule()->DBConn, m_form.GetBlKindNo());
    if (m_form.RunDialog(dialog) != mrOk) return 3;
    // Taken over even when empty, so that changes entered with one answer do not go along with the
    // next.
    m_changes = dialog.Changes();
    m_changeTypeNo = dialog.ChangeTypeNo();
    m_form.AffirmAgree = dialog.Agree();
    m_form.AffirmNotion = dialog.Notion();
    return dialog.Agree() ? 1 : 2;
}

// Both directions share this path; reverse picks the dialog's mode and the engine call. Nothing is
// sent to the engine until the filter, the question about refused bills and the dialog have all
// been passed.
void TApprovalFlowActions::answer(TAction* sender, bool reverse)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm || !sender || !inForce()) return;
    const QString kind = m_form.GetBlKindNo();
    const QString bills = m_form.GetOperateKeys();
    // The tag was set by UpdateDirectionActions for the current bill, and the same handle is used
    // for all the operated bills.
    const QString handle = QString::number(sender->Tag());
    const QString step = sender->text();
    const QString caption = m_form.GetPhrase(7008);
    QString refused, accepted;
    approval::FilterBillsForApprovalAction(dm->DBConn, dm->MenuProductNo, kind, refused, accepted, reverse,
                                           m_form.GetBlActStateNoFieldName(), dm->LoginInfo.HandlerNo, handle,
                                           m_form.GetBlNoFieldName(), bills);
    // Tested through SplitKeys, so a list holding nothing but commas and blanks also counts as
    // empty.
    if (SplitKeys(accepted).isEmpty()) {
        m_form.MessageBox(&m_form, FormatPhrase(m_form.GetPhrase(1142), {step}), caption, 0);
        return;
    }
    // With some bills refused the user decides whether to go on with the rest; any reply but Yes
    // ends here with nothing answered.
    if (!SplitKeys(refused).isEmpty() &&
        m_form.MessageBox(&m_form, FormatPhrase(m_form.GetPhrase(1137), {step}), caption, MB_YESNO) != IDYES)
        return;
    const int answer = reverse ? ShowAffirmNotion(bills, true, true)
                               : ShowAffirmNotion(accepted, accepted.contains(u','), false);
    if (answer == 3) return;
    approval::ListActionReport report;
    {
        WaitCursor wait;
        // Only the forward call passes agree or disagree. The changes go along as a pointer that
        // is null unless a change type was chosen.
        report = reverse ? approval::CancelBillsExamineAndRefresh(dm->DBConn, dm->MenuProductNo, kind, m_form.AffirmNotion,
                                                                  m_form.GetBlProcStateNoFieldName(), m_form.GetBlNoFieldName(),
                                                                  dm->LoginInfo.HandlerNo, handle, accepted)
                         : approval::ExamineBillsAndRefresh(dm->DBConn, dm->MenuProductNo, kind, answer == 1,
                                                            m_form.AffirmNotion, m_form.GetBlProcStateNoFieldName(),
                                                            m_form.GetBlNoFieldName(), dm->LoginInfo.HandlerNo, handle,
                                                            accepted, m_changeTypeNo.isEmpty() ? nullptr : &m_changes,
                                                            m_changeTypeNo);
        // Refreshed before the problems are reported, so the rows behind the message box already
        // show the new states.
        m_form.RefreshResultRows(accepted, m_form.GetBlNoFieldName());
        m_form.RefreshBillStates(accepted);
    }
    // A bill the engine refused or failed on is said so, never passed over as answered.
    QStringList problems;
    // Bills and reasons are matched by position; value(i) gives an empty reason where the second
    // list is shorter.
    for (int i = 0; i < report.actions.failed.size(); ++i)
        problems << report.actions.failed[i] + QStringLiteral("：") + report.actions.failures.value(i);
    // Refused bills are listed without a reason of their own, so the name of the step stands after
    // the number.
    for (const QString& bill : report.actions.refused) problems << bill + QStringLiteral("：") + step;
    // Failures of the refresh are kept apart from those of the answer itself, so one bill can
    // appear for either.
    for (int i = 0; i < report.refresh.failed.size(); ++i)
        problems << report.refresh.failed[i] + QStringLiteral("：") + report.refresh.failures.value(i);
    if (!problems.isEmpty()) m_form.MessageBox(&m_form, problems.join(QStringLiteral("\r\n")), caption, MB_ICONINFORMATION);
}

void TApprovalFlowActions::Forward(TAction* sender) { answer(sender, false); }
void TApprovalFlowActions::Reverse(TAction* sender) { answer(sender, true); }

// The data module is tested before inForce, which needs it. A rebuild that answers false ends
// quietly, without a reload or the success message.
void TApprovalFlowActions::Refresh()
{
    if (!m_form.DataModule() || !m_form.GetRule() || !inForce()) return;
    bool rebuilt = false;
    {
        WaitCursor wait;
        rebuilt = m_form.GetRule()->RebuildApprovalList(m_form.GetOperateKeys());
    }
    if (!rebuilt) return;
    m_form.Refresh();
    m_form.MessageBox(&m_form, QStringLiteral("刷新成功!"), m_form.GetPhrase(7008), MB_ICONINFORMATION);
}

// Works in two stages with a question before each. It does not ask inForce, since the flow is
// expected to be suspended here.
void TApprovalFlowActions::PutInForce()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    const QString question = QStringLiteral("是否要开启审批？\n\n选择是，开启审批，单据才能进行审批\n\n选择否，继续暂停审批，单据不能进行审批");
    if (m_form.MessageBox(&m_form, question, QStringLiteral("提示"), MB_YESNO) != IDYES) return;
    // The flow is switched on before any bill is started, so the held bills start under a flow in
    // force.
    SetExamineFlowInForce(m_form.GetBlKindNo(), true, dm->DBConn);
    {
        WaitCursor wait;
        approval::StartExamineForHeldBills(m_form.GetBlKindNo(), dm->MenuProductNo, dm->DBConn);
    }
    // Saying no here does not undo the first stage: the flow stays in force and the held bills
    // stay started, only the pending ones are left alone.
    if (m_form.MessageBox(&m_form, m_form.GetPhrase(2136), QStringLiteral("提示"), MB_YESNO) != IDYES) return;
    WaitCursor wait;
    approval::StartExamineForPendingBills(m_form.GetBlKindNo(), dm->MenuProductNo, dm->DBConn);
}

void TApprovalFlowActions::UpdateDirectionActions()
{
    TvqDM* dm = m_form.DataModule();
    TAction* ahead = m_form.Action(QStringLiteral("VQ_2_actSPAhead"));
    TAction* back = m_form.Action(QStringLiteral("VQ_2_actSPReverse"));
    // Hidden first, so that without a current bill, or without a step for this operator, no handle
    // of the previous bill can be clicked.
    ahead->setVisible(false);
    back->setVisible(false);
    const QString bill = m_form.GetCurrentKey();
    if (!dm || bill.isEmpty()) return;
    for (const approval::ExamineAction& a :
         approval::GetExamineActions(dm->MenuProductNo, m_form.GetBlKindNo(), bill, dm->DBConn, dm->LoginInfo.HandlerNo)) {
        // Type 2 goes to the forward action and type 3 to the reverse one; other types are
        // skipped. With several steps of one direction the last in the list wins.
        TAction* target = a.HandleType == 2 ? ahead : a.HandleType == 3 ? back : nullptr;
        if (!target) continue;
        // This number is what answer reads back as the handle; a HandleNo that is not a number
        // becomes 0.
        target->setTag(a.HandleNo.toInt());
        target->setText(a.HandleName);
        target->setVisible(true);
        target->setEnabled(true);
    }
    const int objectNo = dm->GetObjectNoOfBillKind(m_form.GetBlKindNo());
    // This check can hide the action but does not show it.
    if (!IsObjectInLoginSystems(dm->LoginInfo.LoginID, objectNo, &dm->DBConn))
        m_form.Action(QStringLiteral("VQ_2_ActExamineInure"))->setVisible(false);
}

// Matches items by object name against the comma list of names for the kind. Separators, submenus
// and items that are not a TAction keep their state.
void TApprovalFlowActions::UpdateMenus(QMenu& approvalMenu, QMenu& checkMenu)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    const QStringList names = GetExamineActionNames(m_form.GetBlKindNo(), &dm->DBConn).split(u',', Qt::SkipEmptyParts);
    TAction* refresh = m_form.Action(QStringLiteral("VQ_2_actRefresh"));
    auto apply = [&](QAction* item) {
        if (item->isSeparator() || item->menu()) return;
        // The menus' own refresh items stand for the one refresh action.
        const bool proxy = item->objectName() == u"VQ_2_DyOperateRefresh" || item->objectName() == u"VQ_2_SPRefresh";
        auto* action = proxy ? refresh : qobject_cast<TAction*>(item);
        if (!action) return;
        // TagHidden outweighs the list: an action so marked has its item hidden even when the kind
        // offers it.
        if (action->Tag() != TagHidden && names.contains(action->objectName())) {
            action->setVisible(true);
            action->setEnabled(true);
            // For a proxy the item and the action are two objects and both must be shown;
            // otherwise they are the same one.
            item->setVisible(true);
        } else {
            // Only the item is hidden, so a proxy that is not offered leaves the shared refresh
            // action as it was.
            item->setVisible(false);
        }
    };
    for (QAction* item : approvalMenu.actions()) apply(item);
    // Just these two items of the check menu are handled; the rest are left untouched.
    for (QAction* item : checkMenu.actions())
        if (item->objectName() == u"VQ_2_actViewAuditPop" || item->objectName() == u"VQ_2_DyOperateRefresh") apply(item);
}

} // namespace orvia
