#pragma once
// "收款计划": the dated amounts a sales contract plans to receive. "收款" on
// an audited row makes the contract's receipt of what the row has not
// received yet, tied to the row.

#include "modules/contracts/lines/TContractPlanTab.h"

#include <functional>
#include <memory>

namespace orvia {
class TvqDialog;
}
namespace orvia::modules::cash {
class TTCB001_CashForm;
}

namespace orvia::modules::contracts {

class TTBF001_1DetailForm : public TContractPlanTab {
    Q_OBJECT
public:
    explicit TTBF001_1DetailForm(QWidget* parent = nullptr);
    ~TTBF001_1DetailForm() override;

    TAction* ActGath = nullptr;
    void Gather();
    // Seams: the cash-or-bank choice; the receipt form made from the row, while it lives.
    std::function<int(TvqDialog&)> runKindDialog;
    cash::TTCB001_CashForm* ReceiptForm() const { return m_receiptForm.get(); }

protected:
    void BeforeApplyTabPope() override;
    void RefreshActions() override;

private:
    std::unique_ptr<cash::TTCB001_CashForm> m_receiptForm;
};

} // namespace orvia::modules::contracts
