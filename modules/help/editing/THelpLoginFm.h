#pragma once
// "编辑帮助登陆窗": the code of the installation that shows every window's
// edit-help button for the rest of the run. It unlocks no write: the data
// server lets only an operator with the help-editing right write the help.

#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QPushButton;

namespace orvia::help {

// The installation's help-editing code (four digits, set by its
// administrator); empty while none is set.
QString HelpEditingCode();
void SetHelpEditingCode(const QString& code);

class THelpLoginFm : public TvqDialog {
    Q_OBJECT
public:
    explicit THelpLoginFm(QWidget* parent = nullptr);

    // "登录": the entry (trimmed) against the code; right, help editing is on and the dialog closes.
    void BtnOKClick();

    QLineEdit* HelpPassword = nullptr;
    QPushButton* BtnOK = nullptr;

protected:
    void FormShow() override;
};

// Shows every open window's edit-help button as help editing now says.
void RefreshHelpEditButtons();

} // namespace orvia::help
