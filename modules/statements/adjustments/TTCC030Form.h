#pragma once
// "调整凭证": a company's adjustment vouchers of the consolidation for a
// month, rows on the items of the statement templates in a debit and a
// credit column.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::ledger {
class SidedAmounts;
}

namespace orvia::modules::statements {

class TTCC030Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC030Form(QWidget* parent = nullptr);
    ~TTCC030Form() override;
    static TBillFormDescriptor Describe();

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<ledger::SidedAmounts> m_amounts;
};

} // namespace orvia::modules::statements
