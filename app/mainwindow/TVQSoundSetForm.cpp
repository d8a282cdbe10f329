/*
 * Shows the sound panel in a dialog that opens locked and is unlocked for editing. Showing it
 * loads the operator's choice; the buttons' callbacks then switch m_editing or save and close.
 * Without a data module nothing is loaded or stored, yet a valid choice still closes the dialog
 * with OK.
 */
#include "app/mainwindow/TVQSoundSetForm.h"

#include "app/mainwindow/TSoundOptionPanel.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQSoundSetForm::TVQSoundSetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQSoundSetForm"));
    setCaption(QStringLiteral("设置声音提醒"));
    LabelCaption()->setText(QStringLiteral("设置声音提醒"));
    panBack = new TSoundOptionPanel(ClientArea());
    panBack->setObjectName(QStringLiteral("panBack"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(panBack);
    m_buttons = TSettingsButtons::AddTo(*this, [this](bool on) { setEditState(on); }, [this] { btnOKClick(); });
    BitBExists = m_buttons.BitBExists;
    BitCancel = m_buttons.BitCancel;
    btnOK = m_buttons.btnOK;
    BtnSetComm = m_buttons.BtnSetComm;
    setEditState(false);
}

void TVQSoundSetForm::FormShow()
{
    TvqDialog::FormShow();
    if (DataModule()) panBack->Load(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
    setEditState(false);
}

void TVQSoundSetForm::setEditState(bool editing)
{
    m_editing = editing;
    m_buttons.ShowEditing(editing);
    // Locks the whole panel, whatever its own radio buttons have enabled inside it.
    panBack->setEnabled(editing);
}

void TVQSoundSetForm::btnOKClick()
{
    // Save does not validate, so the check has to come first, and a failure leaves the dialog
    // open.
    if (const QString why = panBack->Check(); !why.isEmpty()) {
        MessageBox(this, why, QStringLiteral("声音提醒设置"), MB_OK | MB_ICONINFORMATION);
        return; // still editing
    }
    setEditState(false);
    if (DataModule()) panBack->Save(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
    setModalResult(mrOk);
}

} // namespace orvia
