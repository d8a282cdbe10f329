#include "framework/forms/FormDataInterface.h"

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
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace orvia {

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
    if (blNo.isEmpty() || GetGridFieldUnderMouse(grid) != fieldName) return false;
    OpenBill(blKindNo, blNo, fieldName);
    return true;
}

bool DeleteReportItemFormulas(const QString& reportProjNo)
{
    return DeleteReportItemFormulas(reportProjNo, [](const QString& question) {
        return ShowMsgBox(QApplication::activeWindow(), question, QStringLiteral("提示"), MB_YESNO, 0) == IDYES;
    });
}

bool ShowBlKindTotalDlg(const QString& blKindNo, bool editable)
{
    return ShowBillSettings(QApplication::activeWindow(), blKindNo, editable);
}

bool ShowBlKindIdentityDlg(const QString& blKindNo, bool editable)
{
    return RunBlKindIdentityDlg(QApplication::activeWindow(), sql::quotedLiteral(blKindNo), editable);
}

QString GetBillPostilText(const QString& blNo, const QString& blKindNo)
{
    return BillRemarkLines(RoutineConnection(), blKindNo, blNo);
}

void ShowRelatedBills(const QString& blKindNo, const QString& blNo, const QString& sourceKindNo,
                      const QString& registrations, const QString& sourceNo)
{
    TTViewbackForm view(RoutineConnection(), QApplication::activeWindow());
    view.ShowRelations(blKindNo, blNo, sourceKindNo, sourceNo, registrations);
    if (!view.HasRelations) {
        ShowMsg(QStringLiteral("无关联单据"));
        return;
    }
    view.ShowModal();
}

void ShowBillAttachments(const QString& blKindNo, const QString& blNo)
{
    if (blNo.isEmpty()) {
        ShowMsgBox(QApplication::activeWindow(), QStringLiteral("请选择需要显示附件的单据号码!"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    TBillAttachDialog attachments(RoutineConnection(), blKindNo, blNo, QApplication::activeWindow());
    attachments.ShowModal();
}

void ShowKindAttachments(const QString& blKindNo)
{
    TBillAttachDialog attachments(RoutineConnection(), blKindNo, QString(), QApplication::activeWindow());
    attachments.ShowModal();
}

} // namespace orvia
