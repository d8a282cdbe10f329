#pragma once
// "修改操作者密码": a new password for the operator of an employee, opened
// from the employee forms' "修改密码". The operator is shown, not chosen; the
// password is trimmed, at least six characters long and confirmed before it
// is written (the account set allows it to the super user).

#include "framework/forms/TvqDialog.h"

class QPushButton;

namespace orvia {
class TEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::system {

class TTAF074_EditPasswordForm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074_EditPasswordForm(QWidget* parent = nullptr);

    // The employee number of the operator.
    void SetOperator(const QString& empNo);
    QString Operator() const { return m_empNo; }
    // "确定": checks, asks, writes; the dialog ends with OK once written.
    void Confirm();

    TvqLookUpComboBox2* vqDBLUHandlerNo = nullptr;
    TEdit* EditPassword = nullptr;
    QPushButton* BtnOK = nullptr;

private:
    bool checkInput();
    void savePassword();

    QString m_empNo;
};

} // namespace orvia::modules::system
