#include "services/dataserver/DoneRequests.h"
#include "platform/core/BusinessClock.h"

#include <QDateTime>

namespace orvia::dataserver {

namespace {

// The drivers take "$n" on PostgreSQL and "?n" on SQLite.
QString positional(db::Connection& db, QString sql)
{
    if (db.backend() == db::Backend::SQLite) sql.replace(u'$', u'?');
    return sql;
}

} // namespace

std::optional<RequestLog::Seen> DoneRequests::find(db::Connection& db, const QString& guid)
{
    if (guid.isEmpty()) return std::nullopt;
    const Variant args[] = {Variant(guid)};
    auto c = db.query(positional(db, QStringLiteral("SELECT Answer FROM DoneRequest WHERE RequestGuid = $1")), args);
    if (!c->next()) return std::nullopt;
    RequestLog::Seen seen;
    seen.kept = !c->isNull(0);
    if (seen.kept) seen.answer = c->getBytes(0);
    return seen;
}

int64_t DoneRequests::changeMark(db::Connection& db)
{
    if (db.backend() != db::Backend::SQLite) return 0;
    auto c = db.query(QStringLiteral("SELECT total_changes()"));
    return c->next() ? c->getInt64(0) : 0;
}

bool DoneRequests::wroteSince(db::Connection& db, int64_t mark)
{
    if (db.backend() == db::Backend::SQLite) return changeMark(db) != mark;
    // A transaction gets its id with its first write.
    auto c = db.query(QStringLiteral("SELECT CASE WHEN txid_current_if_assigned() IS NULL THEN 0 ELSE 1 END"));
    return !c->next() || c->getInt64(0) != 0;
}

void DoneRequests::record(db::Connection& db, const QString& guid, const QByteArray& answer, bool prune)
{
    if (guid.isEmpty()) return;
    const int64_t now = BusinessClock::machineTime().toSecsSinceEpoch();
    if (prune) {
        const Variant before[] = {Variant(now - KeepSeconds)};
        db.execute(positional(db, QStringLiteral("DELETE FROM DoneRequest WHERE DoneAt < $1")), before);
    }
    const Variant args[] = {Variant(guid), Variant(now),
                            answer.size() <= MaxAnswerBytes ? Variant(answer) : Variant::null()};
    db.execute(positional(db, QStringLiteral("INSERT INTO DoneRequest (RequestGuid, DoneAt, Answer) VALUES ($1, $2, $3)")),
               args);
}

} // namespace orvia::dataserver
