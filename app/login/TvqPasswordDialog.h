#pragma once
// "密码修改": the logged-in operator changes his password. The old one is
// verified, the new one checked (at least six characters, typed twice alike)
// and stored by the account set's set-password procedure, which checks the old
// password again and keeps only a salted verifier; both outcomes are logged.

#include "framework/forms/TvqDialog.h"

#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {

class TDM;

class TvqPasswordDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqPasswordDialog(TDM& dm, QWidget* parent = nullptr);

    QLabel* LabelUser;
    QLineEdit* cbxPasswordOld;
    QLineEdit* cbxPasswordNew;
    QLineEdit* cbxPasswordNew2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* Label3;

    void BitBtn1Click();

private:
    void change();
    void log(const QString& note);
    TDM& m_dm;
};

// The idle lock: covers the screen until the operator's password is typed.
class TProtectForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TProtectForm(TDM& dm, QWidget* parent = nullptr);

    QWidget* Panel1;
    QLineEdit* cbxSuiteName;
    QLineEdit* cbxUserName;
    QLineEdit* cbxPassword;
    QPushButton* btnOK;
    QPushButton* MinBtn;
    QLabel* LabTip;
    QTimer Timer1;
    QTimer Timer2;
    bool UnlockGranted = false;

    void btnOKClick();
    // What ends the program when the connection is gone (tests replace it).
    std::function<void()> Terminate;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TDM& m_dm;
};

} // namespace orvia
