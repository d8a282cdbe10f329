/*
 * Gives module forms plain functions for message boxes, bill windows and settings dialogs,
 * supplying the main connection and mostly the active window as owner. Some calls go straight to
 * framework routines; others look up a window by name in the method registry at each call, so a
 * library that registered nothing makes the call do nothing or return false. Functions that need a
 * bill number or an approval flow check it before opening anything.
 */
#include "framework/forms/FormDataInterface.h"

#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/controls/ControlRoutines.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/dialogs/ViewbackForm.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace orvia {

namespace {

template <class Signature>
const std::function<Signature>* routine(const char16_t* name)
{
    // The signature is part of the contract: it has to match the one the header gives beside the
    // routine's name. Callers test the result for null before they run it.
    return TVQMethodRegist::GetMethod<Signature>(QString::fromUtf16(name));
}

bool runKindDialog(const char16_t* name, const QString& blKindNo, bool editable)
{
    // The five registered page dialogs go through here. The kind is passed as a quoted SQL literal
    // because these dialogs take a list of kinds; a dialog that is not registered gives false, the
    // same as one not closed with OK.
    const auto* run = routine<bool(QWidget*, const QString&, bool)>(name);
    return run && (*run)(QApplication::activeWindow(), sql::quotedLiteral(blKindNo), editable);
}

} // namespace

int MsgBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int style)
{
    return ShowMsgBox(owner, text, caption, flags, style);
}

void ShowMessageText(const QString& text, int style) { ShowMsg(text, style); }

void TagActionsByHandle(int objectNo, const QList<TActionList*>& lists)
{
    SetActionHandleTags(RoutineConnection(), objectNo, lists);
}

void OpenButtonLayout(int objectNo, TADOStoredProc& rows) { ReadButtonLayout(RoutineConnection(), objectNo, rows); }

bool DrillReportFromGrid(const TDBGrid& grid, const QString& blKindNo, const QString& fieldName, const QString& blNo)
{
    // An empty number is ruled out first, so the grid is asked for the column under the mouse only
    // when there is a bill to open.
    if (blNo.isEmpty() || GetGridFieldUnderMouse(grid) != fieldName) return false;
    OpenBill(blKindNo, blNo, fieldName);
    return true;
}

bool DeleteReportItemFormulas(const QString& reportProjNo)
{
    // The added callback selects the overload that does the work, so this is no recursion. Any
    // answer other than yes counts as no.
    return DeleteReportItemFormulas(reportProjNo, [](const QString& question) {
        return ShowMsgBox(QApplication::activeWindow(), question, QStringLiteral("提示"), MB_YESNO, 0) == IDYES;
    });
}

bool ShowBlKindTotalDlg(const QString& blKindNo, bool editable)
{
    // This dialog takes the bare kind number, unlike the others, which take it quoted.
    return ShowBillSettings(QApplication::activeWindow(), blKindNo, editable);
}

bool ShowBlKindIdentityDlg(const QString& blKindNo, bool editable)
{
    // Called directly and not through the registry, but with the kind quoted as for the registered
    // dialogs.
    return RunBlKindIdentityDlg(QApplication::activeWindow(), sql::quotedLiteral(blKindNo), editable);
}

bool ShowBlKindAttachDlg(const QString& blKindNo, bool editable)
{
    return runKindDialog(BlKindAttachDlgRoutineName, blKindNo, editable);
}

bool ShowBlKindCloseDlg(const QString& blKindNo, bool editable)
{
    return runKindDialog(BlKindCloseDlgRoutineName, blKindNo, editable);
}

bool ShowBlKindPrintAdmissDlg(const QString& blKindNo, bool editable)
{
    return runKindDialog(BlKindPrintAdmissDlgRoutineName, blKindNo, editable);
}

bool ShowBlKindExamDlg(const QString& blKindNo, bool editable)
{
    return runKindDialog(BlKindExamDlgRoutineName, blKindNo, editable);
}

bool ShowBlKindAuditDlg(const QString& blKindNo, bool editable)
{
    return runKindDialog(BlKindAuditDlgRoutineName, blKindNo, editable);
}

void ShowInAdvanceData(const QString& code)
{
    if (const auto* show = routine<void(QWidget*, const QString&)>(InAdvanceDataRoutineName))
        (*show)(QApplication::activeWindow(), code);
}

void ShowObjectFlowChart(const QString& key)
{
    // Only the first "_" splits the key, so the flow name may contain more: "12_a_b" gives object
    // "12" and name "a_b". A key without "_" gives -1 and one starting with it gives 0; both are
    // turned away.
    const qsizetype split = key.indexOf(u'_');
    if (split < 1) return;
    if (const auto* show = routine<void(QWidget*, const QString&, const QString&)>(ObjectFlowChartRoutineName))
        (*show)(QApplication::activeWindow(), key.left(split), key.mid(split + 1));
}

void ShowBillFlowChart(QWidget* owner, const QString& objectNo)
{
    // The chart belongs to the owner the caller gives, not to the active window.
    if (const auto* show = routine<void(QWidget*, const QString&)>(BillFlowChartRoutineName)) (*show)(owner, objectNo);
}

void OpenApprovalFlowSetup(const QString& blKindNo)
{
    // Checked before the window is looked up, so the user gets this message even where no setup
    // window is registered. With a flow but no window, nothing is shown.
    if (!HasApprovalFlow(blKindNo)) {
        ShowMsg(QStringLiteral("单据不存在审批流！"));
        return;
    }
    if (const auto* show = routine<void(QWidget*, const QString&)>(ApprovalFlowSetupRoutineName))
        (*show)(QApplication::activeWindow(), blKindNo);
}

QString GetBillPostilText(const QString& blNo, const QString& blKindNo)
{
    // The kind goes before the number here, the reverse of this function's own parameters.
    return BillRemarkLines(RoutineConnection(), blKindNo, blNo);
}

void ShowRelatedBills(const QString& blKindNo, const QString& blNo, const QString& sourceKindNo,
                      const QString& registrations, const QString& sourceNo)
{
    TTViewbackForm view(RoutineConnection(), QApplication::activeWindow());
    // The relations have to be read before HasRelations means anything, and the dialog is shown
    // only when some were found. Source number and registrations change places in this call.
    view.ShowRelations(blKindNo, blNo, sourceKindNo, sourceNo, registrations);
    if (!view.HasRelations) {
        ShowMsg(QStringLiteral("无关联单据"));
        return;
    }
    view.ShowModal();
}

void ShowBillAttachments(const QString& blKindNo, const QString& blNo)
{
    // An empty number must stop here, because the attachment form takes it to mean the files of
    // the kind itself, as ShowKindAttachments uses it.
    if (blNo.isEmpty()) {
        ShowMsgBox(QApplication::activeWindow(), QStringLiteral("请选择需要显示附件的单据号码!"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    TTAF310Form attachments(RoutineConnection(), blKindNo, blNo, QApplication::activeWindow());
    attachments.ShowAttachments();
}

void ShowKindAttachments(const QString& blKindNo)
{
    TTAF310Form attachments(RoutineConnection(), blKindNo, QString(), QApplication::activeWindow());
    attachments.ShowAttachments();
}

} // namespace orvia
