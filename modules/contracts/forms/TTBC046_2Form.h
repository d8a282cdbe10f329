#pragma once
// "支出合同": a contract that pays an external unit for services, rents,
// materials and the like. Its list shows what was paid, claimed and invoiced
// of it; a class with payout lines makes the sum of them.

#include "modules/contracts/forms/TTBC046_BaseForm.h"

namespace orvia::modules::contracts {

class TTBC046_2Form : public TTBC046_BaseForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_2Form(QWidget* parent = nullptr);
    ~TTBC046_2Form() override;
    static const TContractKind& Kind();
    QComboBox* FKGroup = nullptr; // "已结清", "未结清", "未付款"
};

} // namespace orvia::modules::contracts
