/*
 * Puts four buttons on a dialog and flips them between viewing and editing. The clicks wired here
 * only call back into the dialog; the dialog's setEditing must call ShowEditing itself, or the
 * buttons keep their old state.
 */
#include "app/mainwindow/TSettingsButtons.h"

#include "framework/forms/TvqDialog.h"

#include <QPushButton>

namespace orvia {

TSettingsButtons TSettingsButtons::AddTo(TvqDialog& dialog)
{
    dialog.btnCancel()->hide();
    TSettingsButtons b;
    b.BitBExists = dialog.AddButton(QStringLiteral("BitBExists"), QStringLiteral("退出"));
    b.BitCancel = dialog.AddButton(QStringLiteral("BitCancel"), QStringLiteral("取消"));
    b.btnOK = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    b.BtnSetComm = dialog.AddButton(QStringLiteral("BtnSetComm"), QStringLiteral("设置"));
    return b;
}

TSettingsButtons TSettingsButtons::AddTo(TvqDialog& dialog, std::function<void(bool)> setEditing, std::function<void()> save)
{
    TSettingsButtons b = AddTo(dialog);
    // The dialog is the context object, so these connections end with it; setEditing is copied
    // into both lambdas.
    QObject::connect(b.BtnSetComm, &QPushButton::clicked, &dialog, [setEditing] { setEditing(true); });
    QObject::connect(b.BitCancel, &QPushButton::clicked, &dialog, [setEditing] { setEditing(false); });
    QObject::connect(b.btnOK, &QPushButton::clicked, &dialog, std::move(save));
    QObject::connect(b.BitBExists, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrCancel); });
    return b;
}

void TSettingsButtons::ShowEditing(bool editing) const
{
    BtnSetComm->setVisible(!editing);
    // Stays visible but disabled, so editing has to end before this button can close the dialog.
    BitBExists->setEnabled(!editing);
    btnOK->setVisible(editing);
    BitCancel->setVisible(editing);
}

} // namespace orvia
