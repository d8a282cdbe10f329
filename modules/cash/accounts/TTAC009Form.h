#pragma once
// "公司账户设置": the company's bank accounts and cash boxes. The strip above the
// list narrows it by company, medium, type and keeper at every change; the
// input dialog keeps the bank fields for bank accounts only and turns the
// opening balance into the base currency at the currency's rate.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/cash/accounts/AccountLogViewers.h"
#include "platform/core/Currency.h"
#include "platform/db/Event.h"
#include "platform/ui/DBControls.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::cash {

class TTAC009Rule;

class TTAC009Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC009Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TvqLookUpComboBox2* QComNo() const { return m_qCom; }
    QComboBox* QBankCash() const { return m_qBankCash; }
    TvqLookUpComboBox2* QAccountType() const { return m_qType; }
    TvqLookUpComboBox2* QEmpNm() const { return m_qKeeper; }
    QCheckBox* BankBox() const { return m_bankBox; }
    QCheckBox* CashBox() const { return m_cashBox; }
    QLineEdit* RateEdit() const { return m_rate; }
    Currency Rate() const;
    // Reads the list under the strip's choice.
    void QueryAccounts();
    // The keepers of each account as the list shows them ("甲;乙").
    QString KeeperNames(const QString& accountNo);
    // The ticked accounts, else the current one.
    QStringList CheckedAccounts() const;
    // Gives the accounts exactly these keepers, on the server in one transaction; "设置失败" and the reason when refused.
    void ReplaceAdministrators(const QStringList& accounts, const QStringList& employees);
    // "设置账户管理员": the ticked accounts (or the keepers' accounts chosen instead) get the keepers chosen.
    void SetAccountKeepers();
    // "设置管理员账户": the keepers chosen keep exactly the accounts chosen with them.
    void SetKeepersAccounts();
    // "账户修改日志" and "开户银行修改日志".
    TAccountLogViewers& LogViewers() const { return *m_logs; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetKeyFieldName() const override { return QStringLiteral("AccountNo"); }
    QString GetOrderFieldName() const override { return {}; }
    bool NeedResultMark() const override { return true; }
    void SetPope() override;
    TSqlCondition GetQueryCondition() const override;
    QPoint GetInputDialogSize() const override { return {400, 530}; }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    void LoadCurrentBill() override;
    bool FormDeleteBefore() override;
    void SetStopUse() override;
    void LocateObject(const QString& name, const Variant& value) override;

private:
    TTAC009Rule* accountRule() const;
    QString current(const char* field) const;
    void bankCashChosen();
    void applyMedium(bool bank);
    void currencyOrCompanyChanged();
    void startBalanceChanged();
    void baseBalanceChanged();
    void rateTyped();
    void rateLeft();
    void setRate(Currency rate);
    void lockUsedAccount();
    void setAccountTypes();
    void replaceAndShow(const QStringList& accounts, const QStringList& employees);
    void updateSetMenu();

    QString m_baseCurrency;
    bool m_creatorKeeps = false;
    QString m_lastCompany, m_lastType, m_handedCompany;
    int m_handedMedium = -1;
    QHash<QString, QString> m_keeperNames;
    bool m_following = false;

    TvqLookUpComboBox2* m_qCom = nullptr;
    QComboBox* m_qBankCash = nullptr;
    TvqLookUpComboBox2* m_qType = nullptr;
    TvqLookUpComboBox2* m_qKeeper = nullptr;
    TDBCheckBox* m_bankBox = nullptr;
    QCheckBox* m_cashBox = nullptr;
    TDBCheckBox* m_minusBox = nullptr;
    QCheckBox* m_noMinusBox = nullptr;
    QCheckBox* m_totalBox = nullptr;
    QLineEdit* m_rate = nullptr;
    QMenu* m_setMenu = nullptr;
    std::unique_ptr<TAccountLogViewers> m_logs;
    std::vector<Event<TField&>::Connection> m_links;
};

} // namespace orvia::modules::cash
