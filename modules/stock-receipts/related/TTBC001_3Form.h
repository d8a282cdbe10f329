#pragma once
// "关联进货单": the buyer's view of the receipts the sellers' related sales
// bills wrote for it. The buyer corrects only the business type and date, the
// memo and the lines' tax rates, and confirms a receipt ("进货确认": its goods
// come into the stock and it goes into the pool) or takes the confirmation
// back ("取消进货确认"), for the listed receipt or every ticked one together:
// one refused receipt leaves all of them as they were. Nothing is entered or
// deleted here: the sales bills do that.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

class QToolButton;

namespace orvia::modules::stock_receipts {

class TTBC001_3Form : public TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC001_3Form(QWidget* parent = nullptr);
    ~TTBC001_3Form() override;
    static TBillFormDescriptor Describe();

    // Algorithms of the two actions; false when refused or failed (the user was told).
    bool ConfirmReceipts();
    bool CancelConfirmReceipts();
    QToolButton* JHConfirmBut() const { return m_confirmButton; }
    QLineEdit* QuerySalesNo() const { return QuerySourceNo(); }
    TvqLookUpComboBox2* QuerySellingCompany() const { return m_qSeller; }
    TvqLookUpComboBox2* QuerySellerDepot() const { return m_qSellerDepot; }
    QComboBox* QuerySubmitState() const { return m_qSubmitted; }

    TSqlCondition GetStartCondition() const override;
    // The two actions and the title strip's button follow the listed receipt's state.
    void RefreshActionStates() override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool CheckBeforePost() override;
    void AppendDetailUpdate(TAction* action) override;
    void productChanged(TField& product) override;

private:
    bool runOnChosen(bool confirm);

    QToolButton* m_confirmButton = nullptr;
    TvqLookUpComboBox2 *m_qSeller = nullptr, *m_qSellerDepot = nullptr;
    QComboBox* m_qSubmitted = nullptr;
};

} // namespace orvia::modules::stock_receipts
