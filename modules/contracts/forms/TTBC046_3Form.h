#pragma once
// "销售合同": what a company sells to an external unit under one contract,
// with its amount, dates and class. The class says which follow-up bills the
// contract has; with receipts ("收款单") on, the receipts made for the contract
// show below it and "收款" makes one of what the contract has not received yet
// (unless the class plans its receipts, whose plan rows are received instead).
// "新增跨公司合同" enters a contract between companies of the group;
// "生成服务收入" bills the service lines the contracts' fixed income gave them.

#include "modules/contracts/forms/TTBC046_BaseForm.h"

#include <functional>

namespace orvia::modules::cash {
class TTCB001DetailForm;
}

namespace orvia::modules::contracts {

class TTBC049ToTBC027Form;

class TTBC046_3Form : public TTBC046_BaseForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_3Form(QWidget* parent = nullptr);
    ~TTBC046_3Form() override;
    static const TContractKind& Kind();
    static TBillFormDescriptor Describe();

    TAction* ActComContract = nullptr; // "新增跨公司合同"
    TAction* ActAppendTBC027 = nullptr; // "生成服务收入"
    // Runs the service-income window (tests answer it); none: shown modally.
    std::function<int(TTBC049ToTBC027Form&)> runIncomeDialog;
    // The receipts of the listed contract (made with the rule).
    cash::TTCB001DetailForm* Receipts() const { return m_receipts; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void DoRefreshTimer() override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;

private:
    cash::TTCB001DetailForm* m_receipts = nullptr;
};

} // namespace orvia::modules::contracts
