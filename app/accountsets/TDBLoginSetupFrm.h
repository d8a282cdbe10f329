#pragma once
// "数据库登陆": shows the database login the service program uses, tests a
// connection with the values typed, and hands them to the service program,
// all through console commands. It opens locked; "设置" unlocks it.

#include "framework/forms/TvqDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvia {

class TDBLoginSetupFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TDBLoginSetupFrm(QWidget* parent = nullptr);

    QLineEdit* txtServerName;
    QGroupBox* GroupBox1;
    QRadioButton* win;
    QRadioButton* Sql;
    QLabel* labelLoginName;
    QLineEdit* txtLoginName;
    QLabel* labelPassword;
    QLineEdit* txtPassword;
    QPushButton* btnLoginTest;
    QPushButton* btnSetup;
    QPushButton* btnOk;
    QPushButton* btnCancel2;
    bool Locked() const { return m_locked; }

    void LoadSettings();
    void btnLoginTestClick();
    void btnSetupClick();
    void btnOkClick();
    void btnCancelClick();

protected:
    void FormCreate() override;

private:
    void setLocked(bool locked);
    void applyAuthentication();
    QString loginType() const;
    bool m_locked = true;
};

} // namespace orvia
