#pragma once
// The voucher query of a posting window: bill number, voucher type and
// numbers, dates, bill kinds, settlement party, amounts and maker of the
// generated vouchers to list. "确定" takes what was typed into the query.

#include "modules/ledger/posting/TTCC007Form.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QSpinBox;

namespace orvia::modules::ledger {

class TVoucherQueryDlg : public QDialog {
    Q_OBJECT
public:
    // The choices come from the window's account set; the kinds are those the window posts.
    TVoucherQueryDlg(TTCC007Form& form, const VoucherQuery& current);

    QLineEdit* QBlNo = nullptr;
    QComboBox* QVoucherTypeNo = nullptr;
    QSpinBox* VoucherIDfrom = nullptr;
    QSpinBox* VoucherIDto = nullptr;
    QCheckBox* QDates = nullptr;
    QDateEdit* QFrom = nullptr;
    QDateEdit* QTo = nullptr;
    QListWidget* QBlKindNo = nullptr;
    QComboBox* QSquareManTypeNo = nullptr;
    QComboBox* QSquareManNo = nullptr;
    QLineEdit* SumFrom = nullptr;
    QLineEdit* SumTo = nullptr;
    // "收款金额:": only in the fund window while foreign money is in use, where
    // a transfer's receipt differs from what it paid out.
    QLineEdit* GathFrom = nullptr;
    QLineEdit* GathTo = nullptr;
    QComboBox* QRecMan = nullptr;

    // What was typed; an amount that is no number is refused with the user told.
    bool Read(VoucherQuery& query);

private:
    void fillParties();
    TTCC007Form& m_form;
};

} // namespace orvia::modules::ledger
