#pragma once
// "销售合同": what a company sells to an external unit under one contract,
// with its amount, dates and class. The class says which follow-up bills the
// contract has; with receipts ("收款单") on, the receipts made for the contract
// show below it and "收款" makes one of what the contract has not received yet
// (unless the class plans its receipts, whose plan rows are received instead).
// "新增跨公司合同" enters a contract between companies of the group.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia::modules::cash {
class TTCB001DetailForm;
}

namespace orvia::modules::sales_contracts {

class TTBC046_3Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_3Form(QWidget* parent = nullptr);
    ~TTBC046_3Form() override;
    static TBillFormDescriptor Describe();

    TAction* ActComContract = nullptr; // "新增跨公司合同"
    // The receipts of the listed contract (made with the rule).
    cash::TTCB001DetailForm* Receipts() const { return m_receipts; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DoRefreshTimer() override;
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;

private:
    bool switchOn(const char* name) const;

    cash::TTCB001DetailForm* m_receipts = nullptr;
};

} // namespace orvia::modules::sales_contracts
