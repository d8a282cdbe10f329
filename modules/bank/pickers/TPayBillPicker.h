#pragma once
// Picks the bank payments a new batch pays: those waiting for payment
// ("REA"), neither merged nor in a batch, made in the days chosen (both
// ends included), ticked one by one, and the account the batch pays from.
// The server checks every bill again when the batch is saved.

#include "framework/forms/TvqDialog.h"
#include "modules/bank/batches/TPayBatchRule.h"

class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;

namespace orvia::modules::bank {

class TPayBillPicker : public TvqDialog {
    Q_OBJECT
public:
    explicit TPayBillPicker(QWidget* parent = nullptr);

    QDateEdit* FromDt = nullptr;
    QDateEdit* ToDt = nullptr;
    QComboBox* AccountNo = nullptr;
    QListWidget* gridResult = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnOK = nullptr;

    void Query();
    std::vector<BatchBill> Chosen() const;
    QString ChosenAccount() const;

protected:
    void FormShow() override;
};

// The bank payments of suppliers ("TCB002Form_CreatePayFile").
class TTCB002Form_CreatePayFile : public TPayBillPicker {
    Q_OBJECT
public:
    using TPayBillPicker::TPayBillPicker;
};

} // namespace orvia::modules::bank
