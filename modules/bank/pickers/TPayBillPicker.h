#pragma once
// Picks the bank payments a new batch pays: those waiting for payment
// ("REA"), neither merged nor in a batch, made in the days chosen (both
// ends included), ticked one by one, and the account the batch pays from.
// The server checks every bill again when the batch is saved.

#include "framework/forms/TvqDialog.h"
#include "modules/bank/batches/TPayBatchRule.h"

class QComboBox;
class QLineEdit;
class QDateEdit;
class QFormLayout;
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
    // The payee of the one payment an expense batch merges its bills into.
    QLineEdit* MergeSquareManNo = nullptr;
    QListWidget* gridResult = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnOK = nullptr;

    void Query();
    std::vector<BatchBill> Chosen() const;
    QString ChosenAccount() const;
    QString MergePayee() const;
    void AskMergePayee(bool ask);

protected:
    void FormShow() override;

private:
    QFormLayout* m_conditions = nullptr;
};

// The bank payments of suppliers ("TCB002Form_CreatePayFile").
class TTCB002Form_CreatePayFile : public TPayBillPicker {
    Q_OBJECT
public:
    using TPayBillPicker::TPayBillPicker;
};

} // namespace orvia::modules::bank
