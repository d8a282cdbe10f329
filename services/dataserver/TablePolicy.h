#pragma once
// The table policy of the data server: clients send SQL by design, so the
// server decides from the translator's parse of each statement which tables it
// may touch. Password verifiers are never read or written by client SQL; the
// other protected tables (procedures/ProtectedTables.h) are written only
// through the account set's procedures, which run on the server's own
// connection and are not shown to this policy. Client SQL calls no function
// of the database, since what such a function reads is out of the policy's sight.

#include "services/dataserver/DataServerConfig.h"

#include <QString>

namespace orvia::dataserver {

class TablePolicy : public StatementPolicy {
public:
    void check(const QString& clientSql, const sql::SqlTranslator& translator) const override;
    void checkWrite(const QString& table) const override;
};

} // namespace orvia::dataserver
