#pragma once
// "常用凭证": named patterns of voucher rows (subject, debit or credit
// amount, summary) kept for entries that recur; "清空金额" and "清空摘要"
// clear every row's amounts or summaries before a pattern is saved.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::ledger {

class SidedAmounts;

class TTAC059Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC059Form(QWidget* parent = nullptr);
    ~TTAC059Form() override;
    static TBillFormDescriptor Describe();

    void ClearSums();
    void ClearBriefs();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<SidedAmounts> m_amounts;
};

} // namespace orvia::modules::ledger
