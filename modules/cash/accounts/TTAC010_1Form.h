#pragma once
// "账户管理员设置": every keeper with the accounts he keeps. The list is not
// typed into: "设置账户管理员" gives the current keeper his accounts on the
// server in one transaction.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QListWidget;

namespace orvia {
class TSigleNaviTreeView;
}

namespace orvia::modules::cash {

class TTAC010_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC010_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "设置账户管理员": the current keeper (or another chosen there) keeps exactly the accounts chosen for him.
    void SetKeeperAccounts();
    // "公司导航" and the keepers of the chosen company ("员工导航"); the list shows the current keeper's accounts.
    TSigleNaviTreeView* CompanyTree() const { return m_companies; }
    QListWidget* AdministratorList() const { return m_keepers; }
    QString CurrentAdministrator() const;
    bool ChooseAdministrator(const QString& employee);
    void LoadAdministratorList();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    void FormShow() override;
    TSqlCondition GetQueryCondition() const override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;

private:
    TSigleNaviTreeView* m_companies = nullptr;
    QListWidget* m_keepers = nullptr;
};

// "帐户管理员设置": the keepers row by row, typed one pair at a time, narrowed
// by company and by account in the two trees beside the list.
class TTAC010Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC010Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "公司导航" and "帐户导航"; choosing a company narrows the accounts offered.
    TSigleNaviTreeView* CompanyTree() const { return m_companies; }
    TSigleNaviTreeView* AccountTree() const { return m_accounts; }

    // The window's own object, though it writes the keepers' table.
    QString GetBlKindNo() const override { return QStringLiteral("TAC010_1"); }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetOrderFieldName() const override { return {}; }
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    void InitNewRecord() override;
    TSqlCondition GetQueryCondition() const override;

private:
    QString chosen(const TSigleNaviTreeView* tree) const;
    void companyChosen();
    TSigleNaviTreeView* m_companies = nullptr;
    TSigleNaviTreeView* m_accounts = nullptr;
};

} // namespace orvia::modules::cash
