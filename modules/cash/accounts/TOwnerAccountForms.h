#pragma once
// "外部单位账户设置" and "员工账户设置": the bank accounts of outside units and
// the accounts of employees that payments are made to. Both list their
// accounts with their owner, look them up by the owner's code or name and the
// kind of bank, and keep an account a payment pays to.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/cash/accounts/AccountLogViewers.h"
#include "modules/cash/accounts/TAccountChangeLogDialog.h"

#include <functional>

#include <memory>

class QComboBox;
class QLineEdit;
class QStringListModel;

namespace orvia {
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
}

namespace orvia::modules::cash {

struct TOwnerAccountKind;

class TOwnerAccountForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TOwnerAccountForm(const TBillFormDescriptor& descriptor, const TOwnerAccountKind& kind, const char* ownerTable, const char* ownerCode,
                      const char* ownerName, QWidget* parent);

    QLineEdit* QCode() const { return m_qCode; }
    QLineEdit* QName() const { return m_qName; }
    QComboBox* QBankKind() const { return m_qBankKind; }
    // Reads the list under the query panel's choice.
    bool QueryAccounts() { return ReadListUnderCondition(); }
    // "账号修改日志" and "开户银行修改日志".
    TAccountLogViewers& LogViewers() const { return *m_logs; }
    // "查看修改日志": the account numbers' changes, of the current row's owner where owners are chosen there.
    void ShowChangeLog();
    // Answers the change-log dialog (tests); empty: shown modally.
    std::function<void(TAccountChangeLogDialog&)> runChangeLog;

protected:
    virtual TAccountChangeLogKind ChangeLogKind() const = 0;
    QString GetKeyFieldName() const override { return QStringLiteral("AccountNo"); }
    QString GetOrderFieldName() const override { return {}; }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormDeleteBefore() override;
    // An account whose owner is gone or stopped is not changed; the owner of one a payment pays to stays.
    bool FormEditBefore() override;
    void SetFormState(uint8_t state) override;
    // The message and its caption that refuse the edit of an account whose owner is gone (`gone`) or stopped.
    virtual std::pair<QString, QString> OwnerRefusal(bool gone) const = 0;
    // The list's columns that are not shown.
    virtual QStringList HiddenColumns() const = 0;
    void setQueryControls(QLineEdit* code, QLineEdit* name, QComboBox* bankKind)
    {
        m_qCode = code;
        m_qName = name;
        m_qBankKind = bankKind;
    }

private:
    const TOwnerAccountKind& m_kind;
    QString m_ownerTable, m_ownerCode, m_ownerName;
    QLineEdit* m_qCode = nullptr;
    QLineEdit* m_qName = nullptr;
    QComboBox* m_qBankKind = nullptr;
    bool m_ownerKept = false;
    std::unique_ptr<TAccountLogViewers> m_logs;
};

class TTAC012Form : public TOwnerAccountForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC012Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QStringList HiddenColumns() const override;
    std::pair<QString, QString> OwnerRefusal(bool gone) const override;
    TAccountChangeLogKind ChangeLogKind() const override;
};

class TTAC013Form : public TOwnerAccountForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC013Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // " 部门": the departments in use; a department lists the accounts of its employees and of those below it.
    TSigleNaviTreeView* DeptTree() const { return m_deptTree; }
    // The banks the input offers: those the employees' accounts name.
    QStringListModel* OfferedBanks() const { return m_banks; }
    // "账户类型:" of the query panel, one type or several.
    TvqLookUpComboBox2* QAccountType() const { return m_qAccountType; }

protected:
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    QStringList HiddenColumns() const override;
    std::pair<QString, QString> OwnerRefusal(bool gone) const override;
    TAccountChangeLogKind ChangeLogKind() const override;

private:
    TSigleNaviTreeView* m_deptTree = nullptr;
    TvqLookUpComboBox2* m_qAccountType = nullptr;
    QStringListModel* m_banks = nullptr;
};

} // namespace orvia::modules::cash
