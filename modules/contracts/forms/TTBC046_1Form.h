#pragma once
// "采购合同": a contract that buys goods from a supplier and pays for them.
// Its list shows what the receipts made against it took and what is still
// open; the class decides whether its sum is typed or made of its goods lines.

#include "modules/contracts/forms/TTBC046_BaseForm.h"

namespace orvia::modules::contracts {

class TTBC046_1Form : public TTBC046_BaseForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_1Form(QWidget* parent = nullptr);
    ~TTBC046_1Form() override;
    static const TContractKind& Kind();
    QComboBox* QShiftState = nullptr; // "已进完", "未进完", "未进货"
    QComboBox* FKGroup = nullptr;     // "已结清", "未结清", "未付款"
};

} // namespace orvia::modules::contracts
