#pragma once
// The writing requests an account set has committed, by the GUID of their seal,
// kept in the account set itself and written in the transaction of their work:
// a request sent again after the server restarted (or after its memory let the
// request go) is answered from here instead of running twice, and a save that
// committed is never reported as failed. Kept for a day.

#include "services/dataserver/RequestLog.h"
#include "platform/db/drivers/Driver.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvia::dataserver {

class DoneRequests {
public:
    // Answers above this size are kept as done without their bytes.
    static constexpr qsizetype MaxAnswerBytes = 4 * 1024 * 1024;
    static constexpr int64_t KeepSeconds = 24 * 60 * 60;

    // The request's answer when the account set has committed it.
    static std::optional<RequestLog::Seen> find(db::Connection& db, const QString& guid);
    // What the connection has written so far (the mark to take before the work).
    static int64_t changeMark(db::Connection& db);
    // Records the request as done when the work since the mark (inside the
    // transaction that is still open) wrote anything: a request that only read
    // needs no record, so read-only procedure calls do not fill the table. On
    // PostgreSQL the check and the record are one statement (one round trip).
    // With `prune`, a record also drops what is older than a day.
    // The transaction is committed here: on PostgreSQL the record goes with the
    // commit in one exchange. True when the record was written; a record of the
    // same GUID that is there already fails the commit (the key).
    static bool recordIfWrittenAndCommit(db::Connection& db, db::Transaction& tx, int64_t mark, const QString& guid,
                                         const QByteArray& answer, bool prune);
    // Records the request as done; call inside the transaction of its work.
    static void record(db::Connection& db, const QString& guid, const QByteArray& answer, bool prune);
};

} // namespace orvia::dataserver
