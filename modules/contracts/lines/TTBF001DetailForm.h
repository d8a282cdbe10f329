#pragma once
// "付款计划": the dated amounts a purchase or expense contract plans to pay,
// with what the payments linked to each row paid of it.

#include "modules/contracts/lines/TContractPlanTab.h"

namespace orvia::modules::contracts {

class TTBF001DetailForm : public TContractPlanTab {
    Q_OBJECT
public:
    explicit TTBF001DetailForm(QWidget* parent = nullptr);
    ~TTBF001DetailForm() override;
};

} // namespace orvia::modules::contracts
