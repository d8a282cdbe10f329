#pragma once
// The first run of the embedded default: no account set exists yet, so the
// program makes the system database and the demo account set "DEMO". The
// super user's first password is chosen here, typed twice, at least six
// characters; no password is built into the program.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {

class FirstRunDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit FirstRunDialog(QWidget* parent = nullptr);

    QLabel* labelIntro;
    QLineEdit* editPassword;
    QLineEdit* editPassword2;
    QLabel* labelTip;
    QPushButton* btnOK;

    // The chosen password once OK was pressed with two equal entries of six or more characters.
    QString Password() const { return m_password; }
    void btnOKClick();

private:
    QString m_password;
};

} // namespace orvia
