#pragma once
// "设置声音提醒": the operator's reminder sound alone (TAS068 type 5, the
// row the client options edit too). Opens for viewing; "设置" edits, "确定"
// checks and saves and closes with OK, "取消" goes back to viewing (the
// choices stay on screen), "退出" closes.

#include "framework/forms/TvqDialog.h"
#include "app/mainwindow/TSettingsButtons.h"

class QPushButton;

namespace orvia {

class TSoundOptionPanel;

class TVQSoundSetForm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQSoundSetForm(QWidget* parent = nullptr);

    TSoundOptionPanel* panBack;
    QPushButton* BtnSetComm;
    QPushButton* BitBExists;
    QPushButton* btnOK;
    QPushButton* BitCancel;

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
