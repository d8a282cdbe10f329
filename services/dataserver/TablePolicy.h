#pragma once
// The table policy of the data server: clients send SQL by design, so the
// server decides from the translator's parse of each statement which tables it
// may touch. Password verifiers are never read or written by client SQL;
// operators' rights and restrictions, logs, numbering counters, the approval
// steps, their approvers and log, and the stock ledger are written only
// through the account set's procedures, which run on the server's own
// connection and are not shown to this policy.

#include "services/dataserver/DataServerConfig.h"

#include <QSet>
#include <QString>

namespace orvia::dataserver {

class TablePolicy : public StatementPolicy {
public:
    TablePolicy();
    void check(const QString& clientSql, const sql::SqlTranslator& translator) const override;
    void checkWrite(const QString& table) const override;

    // Tables (lower case) no client statement may name at all.
    const QSet<QString>& secretTables() const { return m_secret; }
    // Tables (lower case) client statements may read but not write.
    const QSet<QString>& protectedTables() const { return m_protected; }

private:
    QSet<QString> m_secret;
    QSet<QString> m_protected;
};

} // namespace orvia::dataserver
