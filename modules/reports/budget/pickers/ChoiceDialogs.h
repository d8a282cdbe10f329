#pragma once
// The small choices of the set-up: a number ("选择数字"), an operator or
// bracket ("选择运算符"), and which rights view to show (by operator or by report).

#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QRadioButton;

namespace orvia::modules::budget {

class TvqSelectNumDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqSelectNumDlg(QWidget* parent = nullptr);
    QLineEdit* VQNumEdit1 = nullptr;
};

class TvqSelectSignDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqSelectSignDlg(QWidget* parent = nullptr);
    QLineEdit* wwDBEdit1 = nullptr;
};

class TTAF221_1_SelectCheckModeFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF221_1_SelectCheckModeFrm(QWidget* parent = nullptr);
    // 0 "查看员工能操作的报表", 1 "查看可操作报表的员工".
    int GetMode() const;
    QRadioButton *ByOperator = nullptr, *ByReport = nullptr;
};

} // namespace orvia::modules::budget
