#pragma once
// "设置初始密码": whether an employee becomes an operator, and with which
// first password (at least six characters, as typed). The employee forms
// open it after a new employee was saved; on OK they make the operator
// (MakeOperator). Enter and Esc both press "确定".

#include "framework/forms/TvqRootForm.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvia {
class TEdit;
}

namespace orvia::modules::system {

class TPasswordForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPasswordForm(QWidget* parent = nullptr);

    // "确定": "否" ends with Cancel; "是" with a password long enough ends with OK.
    void Confirm();
    // The operator of the employee, with the password as typed.
    static void MakeOperator(TADOConnection& connection, const QString& empNo, const QString& password);

    QButtonGroup* RadioGroup = nullptr;
    QRadioButton* RadioYes = nullptr;
    QRadioButton* RadioNo = nullptr;
    QLabel* LabelPassword = nullptr;
    TEdit* Password = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orvia::modules::system
