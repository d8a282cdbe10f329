#pragma once
// "抵消处理": the offset vouchers of a company against a related one for a
// month of the consolidation, rows on statement items in a debit and a
// credit column; "普通抵消" balances, "利润结转" need not. The line above
// the list narrows it to companies, related companies and offset months,
// and a new voucher starts with the pair chosen there.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::ledger {

class SidedAmounts;

class TTAC069Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC069Form(QWidget* parent = nullptr);
    ~TTAC069Form() override;
    static TBillFormDescriptor Describe();
    // The kind of the next new voucher: a profit carry-forward or an ordinary offset.
    bool NewProfitVoucher = false;
    TvqLookUpComboBox2* FComNo = nullptr;
    TvqLookUpComboBox2* FRelevancyComNo = nullptr;
    TDateEdit* FVoucherDtFrom = nullptr;
    TDateEdit* FVoucherDtTo = nullptr;
    // The list again on the line's conditions (not while a voucher is typed).
    void QueryByFilter();
    // "关联查看": the bills the companies booked against each other, modal unless a test works it.
    void ShowRelatedBills();
    std::function<void(class TTAC069_1Form& related)> runRelatedBills;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    TSqlCondition GetStartCondition() const override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::unique_ptr<SidedAmounts> m_amounts;
    Event<TField&>::Connection m_templateChanged;
    std::vector<Event<TField&>::Connection> m_pairChanged;
};

} // namespace orvia::modules::ledger
