#pragma once
// The table policy of the data server: clients send SQL by design, so the
// server decides from the translator's parse of each statement which tables it
// may touch, on the table each name resolves to (the target of UPDATE a ...
// FROM T a is T). A statement names only tables and views of the account
// set (its schema's, and what the database holds in its own schema beside
// them; clients create none) and its own temporary tables, so the backend's
// catalogues (pg_*, sqlite_*, pragma_*, dbstat) stay out of reach. Password verifiers are never read or written by client
// SQL; the other protected tables (procedures/ProtectedTables.h) are written
// only through the account set's procedures, which run on the server's own
// connection and are not shown to this policy. Client SQL calls no function
// of the database, since what such a function reads is out of the policy's sight.
// Every other table a statement writes is written only as the operator's
// rights allow (procedures/WriteRights.h: the table's owner, the operation
// the batch opened).

#include "services/dataserver/DataServerConfig.h"
#include "platform/core/TextHash.h"

#include <QString>
#include <mutex>
#include <unordered_set>

namespace orvia::dataserver {

class TablePolicy : public StatementPolicy {
public:
    void check(const QString& clientSql, const sql::SqlTranslator& translator, const TableLookup& isTable) const override;
    void checkWrite(const QString& table, const TableLookup& isTable) const override;

private:
    bool passedBefore(const QString& clientSql, const sql::SqlTranslator& translator) const;
    void rememberPassed(const QString& clientSql, const sql::SqlTranslator& translator) const;

    // Texts that passed naming only the schema's tables and temporary ones: what
    // the policy says of their tables cannot change, and is not worked out again
    // for every request (the operator's rights to write are, always). Forgotten
    // all at once when there are many.
    static constexpr size_t MaxPassed = 8192;
    mutable std::mutex m_lock;
    mutable const sql::SqlTranslator* m_passedFor = nullptr;
    mutable std::unordered_set<QString, TextHash> m_passed;
};

} // namespace orvia::dataserver
