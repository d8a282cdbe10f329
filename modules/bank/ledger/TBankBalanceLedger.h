#pragma once
// The online bank ledger: the latest balance the bank reported for each
// bank account, with subtotals per bank kind within a company and per
// company; "查询余额" asks the bank-communication service for the balances
// of the accounts shown and stores them, one row per account and day.

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

struct LedgerAccount {
    QString comNo;
    QString comNm;
    int bankKind = 0;
    QString bankKindName;
    QString accountName;
    QString accounts;                // the bank's account number; empty on a subtotal row
    std::optional<Currency> balance; // none: never fetched (counts as zero)
};

// The accounts (ordered by company and bank kind) with the subtotal rows
// after each bank kind (when `showBank`) and each company; without
// `showAccount` only the subtotal rows remain.
std::vector<LedgerAccount> LedgerRows(const std::vector<LedgerAccount>& accounts, bool showBank, bool showAccount);

class TBankBalanceLedger {
public:
    explicit TBankBalanceLedger(TADOConnection& connection) : m_connection(connection) {}
    // Raises "界面没有可查询余额的账户！", the settings' refusals and
    // "查询账户余额失败，…" with nothing stored.
    void RefreshBalances(const QStringList& accounts);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::bank
