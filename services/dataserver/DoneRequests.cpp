#include "services/dataserver/DoneRequests.h"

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

void DoneRequests::record(db::Connection& db, const QString& guid, const QByteArray& answer, bool prune)
{
    if (guid.isEmpty()) return;
    const int64_t now = QDateTime::currentSecsSinceEpoch();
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
