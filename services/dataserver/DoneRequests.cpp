/*
 * Keeps the DoneRequest table, by which a committed writing request is recognised when it comes
 * again. The caller takes changeMark before the work, does the work in an open transaction and
 * passes both to recordIfWrittenAndCommit, which adds the row only if something was written and
 * then commits. SQLite tells a write by its change counter, PostgreSQL by whether the transaction
 * has an id.
 */
#include "services/dataserver/DoneRequests.h"
#include "platform/core/BusinessClock.h"

#include <QDateTime>

namespace orvia::dataserver {

namespace {

// The drivers take "$n" on PostgreSQL and "?n" on SQLite.
QString positional(db::Connection& db, QString sql)
{
    // Replaces every dollar sign, so a text passed here may use it for parameters only.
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
    // A NULL Answer marks a request done whose answer was too large to keep, so kept must be read
    // before answer.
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

namespace {

Variant answerValue(const QByteArray& answer)
{
    return answer.size() <= DoneRequests::MaxAnswerBytes ? Variant(answer) : Variant::null();
}

void pruneOld(db::Connection& db, int64_t now)
{
    const Variant before[] = {Variant(now - DoneRequests::KeepSeconds)};
    db.execute(positional(db, QStringLiteral("DELETE FROM DoneRequest WHERE DoneAt < $1")), before);
}

} // namespace

bool DoneRequests::recordIfWrittenAndCommit(db::Connection& db, db::Transaction& tx, int64_t mark, const QString& guid,
                                            const QByteArray& answer, bool prune)
{
    if (db.backend() == db::Backend::SQLite) {
        // The counter belongs to the connection, so the mark must come from this same one: a mark
        // of 120 and a count of 123 now means the work wrote.
        const bool wrote = !guid.isEmpty() && changeMark(db) != mark;
        if (wrote) record(db, guid, answer, prune);
        tx.commit();
        return wrote;
    }
    if (guid.isEmpty()) {
        tx.commit();
        return false;
    }
    // A transaction gets its id with its first write.
    const int64_t now = BusinessClock::machineTime().toSecsSinceEpoch();
    const Variant args[] = {Variant(guid), Variant(now), answerValue(answer)};
    const QString insert = QStringLiteral("INSERT INTO DoneRequest (RequestGuid, DoneAt, Answer) "
                                          "SELECT $1::text, $2::bigint, $3::bytea "
                                          "WHERE txid_current_if_assigned() IS NOT NULL");
    if (!prune) return tx.commitAfter(insert, args) > 0;
    // The insert must come before pruneOld, whose delete could itself give the transaction an id
    // and make a request that only read look like a writing one.
    const bool wrote = db.execute(insert, args) > 0;
    if (wrote) pruneOld(db, now);
    tx.commit();
    return wrote;
}

void DoneRequests::record(db::Connection& db, const QString& guid, const QByteArray& answer, bool prune)
{
    if (guid.isEmpty()) return;
    const int64_t now = BusinessClock::machineTime().toSecsSinceEpoch();
    if (prune) pruneOld(db, now);
    const Variant args[] = {Variant(guid), Variant(now), answerValue(answer)};
    db.execute(positional(db, QStringLiteral("INSERT INTO DoneRequest (RequestGuid, DoneAt, Answer) VALUES ($1, $2, $3)")),
               args);
}

} // namespace orvia::dataserver
