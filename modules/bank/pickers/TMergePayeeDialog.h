#pragma once
// "选择合并结算人": the outside unit the employees' payments ticked for an
// expense batch are paid to as one merged payment, shown with that payment's
// amount. "确定" is refused until a payee is chosen.

#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QPushButton;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::bank {

class TMergePayeeDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TMergePayeeDialog(QWidget* parent = nullptr);

    TvqLookUpComboBox2* FSquareManNo = nullptr;
    QLineEdit* FSum = nullptr;
    QPushButton* btnOK = nullptr;

    QString Payee() const;

protected:
    void FormShow() override;

private:
    bool accept();
};

} // namespace orvia::modules::bank
