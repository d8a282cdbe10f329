#pragma once
// "功能配置": whether income is granted and paid as steps of their own, and
// whether wages are paid directly or through the fund system. "设置" opens the
// choices, "确定" writes them, "取消" reads them back. The grant step is not
// switched off while income is left ungranted.

#include "framework/forms/TvqRootForm.h"

class QPushButton;
class QRadioButton;

namespace orvia::modules::payroll {

class TTAS007_WageForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS007_WageForm(QWidget* parent = nullptr);

    QRadioButton *GrantOn = nullptr, *GrantOff = nullptr, *PayOn = nullptr, *PayOff = nullptr, *DirectPay = nullptr, *FunPay = nullptr;
    QPushButton *btnSet = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    // Reads the switches.
    void Load();
    // 0 viewing, 1 setting.
    void SetMode(int mode);
    void Save();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool grantOffRefused();
};

} // namespace orvia::modules::payroll
