#pragma once
// "常用凭证": named patterns of voucher rows (subject, debit or credit
// amount, summary) kept for entries that recur; "清空金额" and "清空摘要"
// clear every row's amounts or summaries before a pattern is saved.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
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

    // "存为常用凭证": a new common voucher, with the caller's rights on it, of
    // the rows (SubjectNo, JDOrientation, Sum, Brief) that have a subject, in
    // their order, shown by `show` (else modally) for its name and save.
    static bool SaveRowsAsCommonVoucher(QWidget& caller, TDataSet& rows, const std::function<void(TvqRootForm&)>& show);

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<SidedAmounts> m_amounts;
};

} // namespace orvia::modules::ledger
