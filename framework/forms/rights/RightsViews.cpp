/*
 * Opens the rights dialogs for any form. The rights view and the applications list are reached
 * through routines looked up in TVQMethodRegist at each call, while the page rights dialog and the
 * no-right box are created here. The no-right box leads on to one of the first two, depending on
 * the button chosen.
 */
#include "framework/forms/rights/RightsViews.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/forms/rights/TDetailPagePepoFrm.h"
#include "framework/forms/rights/TVQUnPermissionDlgFrm.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/core/Exceptions.h"
#include "framework/registry/TVQMethodRegist.h"

namespace orvia {

namespace {

void showView(const QString& objectNos, bool ofMainWindow, QWidget* owner)
{
    // A blank object list becomes "-1", the routine's sign for no object.
    if (const auto* routine =
            TVQMethodRegist::GetMethod<void(QWidget*, const QString&, bool)>(QStringView(OwnPermissionViewRoutineName)))
        (*routine)(owner, objectNos.trimmed().isEmpty() ? QStringLiteral("-1") : objectNos, ofMainWindow);
}

} // namespace

void ShowOwnPermissionView(const QString& objectNos, QWidget* owner) { showView(objectNos, false, owner); }

void ShowPermissionViewWithTree(const QString& objectNo, QWidget* owner) { showView(objectNo, true, owner); }

void OpenRightsApplications(const QString& objectNo, const QString& choice, QWidget* owner)
{
    if (const auto* routine = TVQMethodRegist::GetMethod<void(QWidget*, const QString&, const QString&)>(
            QStringView(RightsApplicationsRoutineName)))
        (*routine)(owner, objectNo, choice);
}

void ShowDetailPagePope(const QString& objectNo, const QString& pages, QWidget* owner)
{
    bool ok = false;
    // Tested before the dialog exists: "12" and " 12 " pass, an empty text or "12a" raises.
    const int number = objectNo.trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("“%1”不是有效的对象编号。").arg(objectNo));
    TDetailPagePepoFrm dialog(owner);
    dialog.setWindowFlags(Qt::Dialog);
    // Takes the data module of the nearest form above the owner that has one; a form without one
    // does not end the search.
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) {
            dialog.setDataModule(form->DataModule());
            break;
        }
    dialog.Execute(number, pages);
}

void ShowUnPermissionDlg(const QString& objectCode, int phraseNo, QWidget* owner)
{
    int choice = TVQUnPermissionDlgFrm::NoChoice;
    {
        TVQUnPermissionDlgFrm dialog;
        dialog.Initialize();
        dialog.SetTitle(QStringLiteral("提示"));
        dialog.SetMessage(GetPhraseText(phraseNo));
        dialog.SetFlags(4);
        // Closing the box any other way opens nothing.
        if (dialog.ShowModal() != mrOk) return;
        choice = dialog.Choice();
    }
    // The block above has already destroyed the box, so the next view does not open on top of it.
    if (choice == TVQUnPermissionDlgFrm::QueryPermission) ShowOwnPermissionView(objectCode, owner);
    else if (choice == TVQUnPermissionDlgFrm::PopeApply) OpenRightsApplications(objectCode, QStringLiteral("ApplePope"), owner);
}

} // namespace orvia
