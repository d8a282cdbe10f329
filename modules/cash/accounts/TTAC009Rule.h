#pragma once
// The company accounts' rule: numbers a new account "GS" and the next number of
// "TAC009", counts it within its company, keeps name and code unique and one
// bank account the total account, locks company, kind, currency and total mark
// of an account a bill names, logs a changed bank or bank account number, and
// takes the keepers of a deleted account with it.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

class TTAC009Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("AccountNo"); }

    // The operator who makes an account becomes its controlling keeper.
    bool AddCreatorAsAdministrator = false;
    // Starting or stopping an account skips the required-field test.
    bool SkipRequiredCheck = false;

    // Whether the account's balance today is nothing.
    static bool IsAccountEndBalanceZero(TADOConnection& connection, const QString& accountNo);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TDataSet& record() const;
    QString value(const char* field) const;
    bool flag(const char* field) const;
    // The bank and the bank account number as stored before this edit.
    QString m_oldBank, m_oldAccounts;
};

} // namespace orvia::modules::cash
