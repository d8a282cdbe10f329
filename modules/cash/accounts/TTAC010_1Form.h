#pragma once
// "账户管理员设置": every keeper with the accounts he keeps. The list is not
// typed into: "设置账户管理员" gives the current keeper his accounts on the
// server in one transaction.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::cash {

class TTAC010_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC010_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "设置账户管理员": the current keeper (or another chosen there) keeps exactly the accounts chosen for him.
    void SetKeeperAccounts();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
};

// "账户管理员": the same keepers listed account by account.
class TTAC010Form : public TTAC010_1Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC010Form(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

} // namespace orvia::modules::cash
