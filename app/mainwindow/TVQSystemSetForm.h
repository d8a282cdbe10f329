#pragma once
// "个性化设置": the idle-lock time and the font size of this workstation, in
// the values the client options keep (Time_Option/ProtectTime in minutes,
// FontSize/FontSize "9", "10" or "11"). It opens for viewing; "设置" edits,
// "确定" saves and closes with OK, "取消" goes back to viewing, "退出" closes.

#include "framework/forms/TvqDialog.h"
#include "app/mainwindow/TSettingsButtons.h"

class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orvia {

class TFontSizeChoice;
class TvqMainForm;

class TVQSystemSetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQSystemSetForm(QWidget* parent = nullptr);

    // The main window whose lock timer follows a saved lock time.
    TvqMainForm* MainForm = nullptr;

    QWidget* panBack;
    QSpinBox* Time_limit;
    TFontSizeChoice* FontSize;
    QRadioButton* font9;
    QRadioButton* font10;
    QRadioButton* font11;
    QPushButton* BtnSetComm;
    QPushButton* BitBExists;
    QPushButton* btnOK;
    QPushButton* BitCancel;

    void BtnSetCommClick();
    void BitCancelClick();
    void btnOKClick();
    bool Editing() const { return m_editing; }

protected:
    void FormShow() override;

private:
    void setEditState(bool editing);
    TSettingsButtons m_buttons;
    bool m_editing = false;
};

} // namespace orvia
