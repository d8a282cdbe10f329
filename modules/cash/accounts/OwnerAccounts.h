#pragma once
// What the accounts of the company, of outside units and of employees share:
// the running number within their owner, the change log of their bank and
// account number, and the rule of the outside units' and the employees'
// accounts, which differ only in their table, prefix, owner and bank column.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

// The next running number of the owner's accounts in the table (1 for its first).
int NextAccountSn(TADOConnection& connection, const QString& table, const QString& ownerField, const QString& owner);

// One change-log row for each of the bank and the account number that really changed,
// carrying the value it had: kind `numberKind` for the number, "5" for the bank.
void LogAccountChanges(TADOConnection& connection, const QString& accountNo, const QString& numberKind, const QString& oldAccounts,
                       const QString& newAccounts, const QString& oldBank, const QString& newBank);

struct TOwnerAccountKind {
    const char* table;      // TAC012
    const char* prefix;     // "WLDW"
    const char* ownerField; // CAUnitNo
    const char* bankField;  // OpenAccountBankName
    const char* numberLogKind;
    const char* required;   // the fields a save needs
};

// An account of an outside unit or an employee: numbered prefix + the table's
// next number, counted within its owner, its bank account number held by no
// other account of the table; the owner of an account a payment pays to
// stays, and such an account is not deleted.
class TOwnerAccountRule : public TDescribedRule {
public:
    TOwnerAccountRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list,
                      const TOwnerAccountKind& kind);
    QString GetBillNoField() override { return QStringLiteral("AccountNo"); }

    // Whether a payment names the account as its settlement account.
    static bool IsSettlementAccountUsed(TADOConnection& connection, const QString& accountNo);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterEditPost() override;

private:
    TDataSet& record() const;
    QString value(const char* field) const;
    TOwnerAccountKind m_kind;
    QString m_oldAccounts, m_oldBank;
};

} // namespace orvia::modules::cash
