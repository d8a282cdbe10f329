#pragma once
// "收款查询": the receipts of one company, of one external unit, within an
// amount range and the days of their arrival; with "银行收款查询:" ticked,
// the bank's records of money received (the "借" rows of VCB013) instead. It
// changes no data and opens no bill.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QCheckBox;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
}

namespace orvia::modules::cash {

class TTCB001Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB001Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqLookUpComboBox2* QComNo() const { return m_company; }
    TvqLookUpComboBox2* QCAUnitNo() const { return m_unit; }
    QLineEdit* FMoney() const { return m_from; }
    QLineEdit* TMoney() const { return m_to; }
    TDateEdit* DtFrom() const { return m_dtFrom; }
    TDateEdit* DtTo() const { return m_dtTo; }
    QCheckBox* QBankCashMark() const { return m_bank; }
    // The list shows the bank's records (after a query with the switch on).
    bool ShowsBankRecords() const { return m_showsBank; }

protected:
    TSqlCondition GetQueryCondition() const override;
    void DoPost() override;
    void ShowRecordCount() override {}
    void RefreshActionStates() override;

private:
    void build();

    TvqLookUpComboBox2 *m_company = nullptr, *m_unit = nullptr;
    QLineEdit *m_from = nullptr, *m_to = nullptr;
    TDateEdit *m_dtFrom = nullptr, *m_dtTo = nullptr;
    QCheckBox* m_bank = nullptr;
    bool m_showsBank = false;
};

} // namespace orvia::modules::cash
