#pragma once
// "常用凭证": named patterns of voucher rows (subject, debit or credit
// amount, summary) kept for entries that recur; "清空金额" and "清空摘要"
// clear every row's amounts or summaries before a pattern is saved.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::ledger {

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
    void amountTyped(int side);
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_rowLinks;
    bool m_inRowChange = false;
};

} // namespace orvia::modules::ledger
