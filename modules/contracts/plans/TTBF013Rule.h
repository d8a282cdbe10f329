#pragma once
// The save of a payment-plan pool: name and short name filled and unique,
// and its companies written as rows of their own in the save's transaction,
// so that the unique index of the company keeps a company in one pool even
// when two clients save at once; the comma lists stay written for what reads
// them. A pool named by a payment application keeps its companies.

#include "modules/contracts/codes/TContractCodeRule.h"

namespace orvia::modules::contracts {

class TTBF013Rule : public TContractCodeRule {
public:
    TTBF013Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    static TCodeTableChecks Checks();

    // The companies of other pools than this one (all pools for an empty key).
    static QStringList CompaniesOfOtherPools(TADOConnection& connection, const QString& poolNo);
    // The pool of a company, empty when it belongs to none.
    static QString PoolOfCompany(TADOConnection& connection, const QString& comNo);
    // Whether no payment application names the pool.
    static bool IsPoolUnused(TADOConnection& connection, const QString& poolNo);
    // Sets the companies (a comma list of keys) or the managers of a pool in a transaction of its own.
    void SetPoolCompanies(const QString& poolNo, const QString& companies);
    void SetPoolManagers(const QString& poolNo, const QString& managers);

protected:
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void writeCompanies(const QString& poolNo, const QStringList& companies);
    void writeMembers();
};

// The keys of a comma list, trimmed, empty ones and quotes left out, each once.
QStringList PoolKeyList(const QString& commaList);

} // namespace orvia::modules::contracts
