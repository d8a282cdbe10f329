#pragma once
// The internal bank's bills, the group's total account on one side:
// "内部银行转户单" (TCB007_5) moves money between the total account and another
// bank account of its company, and "内部银行付款单" (TCB002_4) is a company's
// remittance into the total account ("_汇缴") or the internal bank's
// allocation out of it to a company ("_下拨"). Each is the bank-to-bank
// transfer or the bank payment of its own kind, narrowed to the total account.

#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/transfers/TTCB007Form.h"

class QLabel;

namespace orvia::modules::cash {

class TTCB007_5Form : public TTCB007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB007_5Form(QWidget* parent = nullptr);
    QString TotalAccountNo() const { return m_totalAccount; }
    // The list opened on the total account's company (none without a total account).
    void PresetTotalAccountQuery();

protected:
    void FormCreate() override;
    void FormShow() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    // Money from any other account goes into the total account.
    void payingAccountChosen();
    QString m_totalAccount, m_totalCom;
    bool m_preset = false;
    std::vector<Event<TField&>::Connection> m_own;
};

class TTCB002Form_4 : public TTCB002Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB002Form_4(QWidget* parent = nullptr);
    // "_汇缴" for a company's remittance, "_下拨" for the total account's allocation.
    QLabel* Label38 = nullptr;

protected:
    int CashBankMark() const override { return 1; }
    void FormShow() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    // The payee as the paying company asks: the total account for a remittance, any company for an allocation.
    void applyInternalPayee();
    // The payee company's first account (the total account for the total account's company) as the payee account.
    void FilterCompanyAccounts();
    // Whether the listed payment, when an allocation, stays within the payee company's balance in the total account; told when not.
    bool allocationCovered();
    QString m_totalAccount, m_totalCom;
    bool m_accountListsSet = false;
    std::vector<Event<TField&>::Connection> m_own;
};

} // namespace orvia::modules::cash
