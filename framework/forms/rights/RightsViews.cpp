#include "framework/forms/rights/RightsViews.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/forms/rights/TVQUnPermissionDlgFrm.h"
#include "framework/registry/TVQMethodRegist.h"

namespace orvia {

namespace {

void showView(const QString& objectNos, bool ofMainWindow, QWidget* owner)
{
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

void ShowUnPermissionDlg(const QString& objectCode, int phraseNo, QWidget* owner)
{
    int choice = TVQUnPermissionDlgFrm::NoChoice;
    {
        TVQUnPermissionDlgFrm dialog;
        dialog.Initialize();
        dialog.SetTitle(QStringLiteral("提示"));
        dialog.SetMessage(GetPhraseText(phraseNo));
        dialog.SetFlags(4);
        if (dialog.ShowModal() != mrOk) return;
        choice = dialog.Choice();
    }
    if (choice == TVQUnPermissionDlgFrm::QueryPermission) ShowOwnPermissionView(objectCode, owner);
    else if (choice == TVQUnPermissionDlgFrm::PopeApply) OpenRightsApplications(objectCode, QStringLiteral("ApplePope"), owner);
}

} // namespace orvia
