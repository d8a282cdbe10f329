#include "app/mainwindow/TVQSystemSetForm.h"

#include "app/mainwindow/TimeOptions.h"
#include "app/mainwindow/TFontSizeChoice.h"
#include "app/mainwindow/TSettingsButtons.h"
#include "app/mainwindow/TvqMainForm.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

namespace {
} // namespace

TVQSystemSetForm::TVQSystemSetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQSystemSetForm"));
    setCaption(QStringLiteral("个性化设置"));
    LabelCaption()->setText(QStringLiteral("个性化设置"));
    panBack = new QWidget(ClientArea());
    panBack->setObjectName(QStringLiteral("panBack"));
    auto* form = new QFormLayout(panBack);
    Time_limit = new QSpinBox(panBack);
    Time_limit->setObjectName(QStringLiteral("Time_limit"));
    Time_limit->setRange(0, 5000);
    Time_limit->setSuffix(QStringLiteral(" 分"));
    form->addRow(QStringLiteral("系统自动锁定时间："), Time_limit);
    FontSize = new TFontSizeChoice(panBack);
    font9 = FontSize->font9;
    font10 = FontSize->font10;
    font11 = FontSize->font11;
    form->addRow(QStringLiteral("系统字体大小："), FontSize);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(panBack);

    m_buttons = TSettingsButtons::AddTo(*this, [this](bool on) { on ? BtnSetCommClick() : BitCancelClick(); }, [this] { btnOKClick(); });
    BitBExists = m_buttons.BitBExists;
    BitCancel = m_buttons.BitCancel;
    btnOK = m_buttons.btnOK;
    BtnSetComm = m_buttons.BtnSetComm;
    setEditState(false);
}

void TVQSystemSetForm::FormShow()
{
    TvqDialog::FormShow();
    Settings& s = Settings::instance();
    bool ok = false;
    const double minutes = s.value(TimeOptionsKey, u"ProtectTime").toDouble(&ok);
    Time_limit->setValue(ok ? int(minutes) : 0);
    FontSize->Load();
    setEditState(false);
}

void TVQSystemSetForm::setEditState(bool editing)
{
    m_editing = editing;
    m_buttons.ShowEditing(editing);
    panBack->setEnabled(editing);
}

void TVQSystemSetForm::BtnSetCommClick() { setEditState(true); }

void TVQSystemSetForm::BitCancelClick() { setEditState(false); }

void TVQSystemSetForm::btnOKClick()
{
    setEditState(false);
    Settings& s = Settings::instance();
    s.setValue(TimeOptionsKey, u"ProtectTime", Time_limit->value());
    if (MainForm) MainForm->LoadTimeOptions();
    const int size = FontSize->Save();
    try {
        s.commit();
    } catch (const Exception& e) {
        // Not saved: the form stays open.
        MessageBox(this, QStringLiteral("操作注册表失败：\r\n") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (DataModule()) DataModule()->FontSize = size;
    setModalResult(mrOk);
}

} // namespace orvia
