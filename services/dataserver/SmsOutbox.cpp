/*
 * A background thread wakes at a set interval and, for each account set it is given, first sends
 * the due short messages to the gateway over HTTP and then fetches the incoming ones. Sending
 * gathers the due rows into groups, lets a worker post one batch per group, and turns each answer
 * into row updates and result rows on the calling thread, which does all the database work. Worker
 * and writer share the groups, one promise per group and a stop flag. A lock keeps rounds started
 * by hand apart from the timed ones.
 */
#include "services/dataserver/SmsOutbox.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/messages/MessageProcedures.h"
#include "platform/core/BusinessClock.h"
#include "platform/net/HttpExchange.h"
#include "services/smsgateway/SmsGateway.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>
#include <atomic>
#include <future>
#include <map>
#include <optional>

namespace orvia::dataserver {

namespace {

using procedures::ProcSql;

// A gateway takes at most this many numbers in one request.
constexpr int BatchNumbers = 100;
// The keys one statement writes the results of (below every backend's limit of parameters).
constexpr int TakenPerStatement = 500;

// A TDA003 row is found again by its id; a TDA004 row keeps id 0 here and is found by messageNo.
struct DueRow {
    int64_t id = 0;
    QString messageNo, mobile;
};

// Inside the caller's transaction.
void writeGatewayState(ProcSql& sql, bool answered)
{
    const QString key = QString::fromUtf8(procedures::SmsGatewayStateKey);
    const QString state = answered ? QStringLiteral("0") : QStringLiteral("1");
    // The count of updated rows decides: 0 means the account set has no state row yet, so one is
    // inserted, and later rounds update it.
    if (sql.execute(QStringLiteral("UPDATE TAS007 SET CfgText = ? WHERE CfgNo = ?"), {Variant(state), Variant(key)}) == 0)
        sql.execute(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText, Exp) VALUES (?, ?, ?)"),
                    {Variant(key), Variant(state), Variant(QStringLiteral("短信网关最近一次是否应答（0 应答）"))});
}

} // namespace

// The counts returned are for this round alone: waiting starts as the number of due rows and drops
// by one for each row answered, so 10 due rows with 6 taken and 1 refused return waiting 3.
SmsRound deliverDueShortMessages(db::Connection& connection, const QString& gateway, int timeoutMs)
{
    SmsRound round;
    if (!procedures::hasOwnTable(connection, QStringLiteral("TDA003"))) return round;
    ProcSql sql(connection);
    // One moment serves the whole round: it decides what is due and is written as the send and
    // result time, however long the gateway takes.
    const DateTime now = BusinessClock::now();
    // The due rows, grouped by what they say: one text, priority and nickname mark go in one batch;
    // the scheduled reminders of TDA004 go in batches of their own.
    struct Group {
        smsgateway::SmsBatch batch;
        std::vector<DueRow> rows;
        bool scheduled = false;
    };
    // Must not grow or shrink once the worker runs, since the worker reads the batches in place
    // while this thread works on the rows.
    std::vector<Group> groups;
    {
        std::map<std::tuple<bool, QString, int, int>, size_t> index;
        const auto add = [&](bool scheduled, int64_t id, const QString& messageNo, const QString& mobile, const QString& text, int priority, int nick) {
            const auto key = std::make_tuple(scheduled, text, priority, nick);
            auto it = index.find(key);
            // The index points at the newest group of a key, so a full group is left behind and a
            // fresh one takes over: 250 rows with the same key become batches of 100, 100 and 50.
            if (it == index.end() || groups[it->second].rows.size() >= size_t(BatchNumbers)) {
                groups.push_back({{{}, text.isEmpty() ? QStringLiteral(" ") : text, priority, nick == 1}, {}, scheduled});
                index[key] = groups.size() - 1;
                it = index.find(key);
            }
            Group& g = groups[it->second];
            g.batch.numbers << mobile;
            g.rows.push_back({id, messageNo, mobile});
            ++round.waiting;
        };
        // A short message queued without a text of its own (a reminder) says its message's text.
        auto rows = sql.open(QStringLiteral("SELECT S.ID, S.MessageNo, S.MobileNo, COALESCE(S.SendText, M.InfoText), S.SendPriority, "
                                            "S.IfSendNike FROM TDA003 S LEFT OUTER JOIN TDA002 M ON M.InfoNo = S.InfoNo WHERE "
                                            "(S.SendResult IS NULL OR S.SendResult = 0) AND (S.PlanSendTime IS NULL OR S.PlanSendTime <= ?) "
                                            "AND S.MobileNo IS NOT NULL AND S.MobileNo <> '' ORDER BY S.ID"),
                             {Variant(now)});
        // Empty values get their defaults before grouping, so a row without a priority shares a
        // batch with rows that say 5.
        while (rows->next())
            add(false, rows->getInt64(0), rows->value(1).toStringOr(QString()).trimmed(), rows->value(2).toString().trimmed(),
                rows->value(3).toStringOr(QString()), rows->value(4).isEmpty() ? 5 : int(rows->getInt64(4)),
                rows->value(5).isEmpty() ? 0 : int(rows->getInt64(5)));
        rows.reset();
        if (procedures::hasOwnTable(connection, QStringLiteral("TDA004"))) {
            // Day and time are compared as zero-padded text, which sorts like the clock. At
            // 09:30:00 a reminder planned for yesterday 18:00:00 is due by its day alone, and one
            // for today 09:31:00 is not.
            const QString day = now.toString(QStringLiteral("yyyy-MM-dd")), time = now.toString(QStringLiteral("hh:mm:ss"));
            auto due = sql.open(QStringLiteral("SELECT MessageNo, CalledNo, InfoText, SendPriLeveled FROM TDA004 WHERE (SendResult IS NULL OR "
                                               "SendResult = 0) AND (SendDt < ? OR (SendDt = ? AND SendTime <= ?)) AND CalledNo IS NOT NULL "
                                               "AND CalledNo <> '' ORDER BY MessageNo"),
                                {Variant(day), Variant(day), Variant(time)});
            while (due->next())
                add(true, 0, due->getString(0).trimmed(), due->getString(1).trimmed(), due->value(2).toStringOr(QString()),
                    due->value(3).isEmpty() ? 7 : int(due->getInt64(3)), 0);
        }
    }
    // The last colon splits host from port: "gw:9000" gives gw and 9000. Without a colon the host
    // comes out empty, which counts as no gateway, and the rows stay as they are.
    const QString host = gateway.section(u':', 0, -2).trimmed();
    const int port = gateway.section(u':', -1).trimmed().toInt();
    if (host.isEmpty() || port <= 0) {
        db::Transaction tx(connection);
        writeGatewayState(sql, false);
        tx.commit();
        return round;
    }
    const QUrl url(QStringLiteral("http://%1:%2/sms").arg(host).arg(port));
    // The batches go to the gateway one after the other from a worker, so that
    // the answer to one is written while the next is on its way; the worker
    // stops at the first batch the gateway does not take.
    using Answer = std::optional<QHash<QString, smsgateway::SmsNumberResult>>;
    // One slot per group, in the same order, so the writer can wait for answer 0 while the worker
    // is already posting batch 1. An empty Answer means the gateway did not take the batch.
    std::vector<std::promise<Answer>> answers(groups.size());
    std::atomic<bool> abandon = false;
    auto poster = std::async(std::launch::async, [&] {
        size_t i = 0;
        for (; i < groups.size() && !abandon; ++i) {
            Answer parsed;
            try {
                const smsgateway::SmsBatch& b = groups[i].batch;
                const HttpAnswer answer = httpExchange(url, "POST", smsgateway::SmsRequest::headers(b), smsgateway::SmsRequest::body(b), timeoutMs);
                if (answer.status == 200) {
                    parsed.emplace();
                    for (const smsgateway::SmsNumberResult& r : smsgateway::parseAnswer(answer.body)) parsed->insert(r.number, r);
                }
            } catch (const std::exception&) {
                // Not answered: this batch and the ones after it wait.
            }
            const bool failed = !parsed;
            answers[i].set_value(std::move(parsed));
            // This slot is already filled, and a second set_value would throw, so the index steps
            // past it before the loop below fills the rest.
            if (failed) {
                ++i;
                break;
            }
        }
        // Each remaining slot gets an empty answer, so a get() on it can neither block nor find a
        // broken promise.
        for (; i < groups.size(); ++i) answers[i].set_value(std::nullopt);
    });
    // Declared after the worker's future and so destroyed before it: the flag is up by the time
    // that future's destructor waits for the thread. On an early exit the wait is then for the
    // request under way at most, not for the batches left.
    struct Abandon {
        std::atomic<bool>& flag;
        ~Abandon() { flag = true; }
    } stopOnLeaving{abandon};
    bool answered = true;
    // The taken ones gather per table and are written some hundreds at a time
    // in two statements; a refused one (rare) at once with its reason.
    std::vector<Variant> takenMessages, takenReminders;
    const auto writeTaken = [&](bool scheduled, std::vector<Variant>& keys) {
        if (keys.empty()) return;
        // A scheduled reminder is known by its number and keeps its planned time.
        const QString table = scheduled ? QStringLiteral("TDA004") : QStringLiteral("TDA003");
        const QString keyColumn = scheduled ? QStringLiteral("MessageNo") : QStringLiteral("ID");
        const QString sentAt = scheduled ? QString() : QStringLiteral(", SendTime = ?");
        QStringList marks;
        for (size_t i = 0; i < keys.size(); ++i) marks << QStringLiteral("?");
        // The time comes first because its mark stands before the key list in both statements:
        // keys 7 and 9 give the arguments now, 7, 9 for "IN (?,?)".
        std::vector<Variant> args{Variant(now)};
        args.insert(args.end(), keys.begin(), keys.end());
        sql.execute(QStringLiteral("INSERT INTO TDA005 (MessageNo, SendResult, ResultText, ResultTime) SELECT MessageNo, 1, '', ? FROM %1 "
                                   "WHERE %2 IN (%3)").arg(table, keyColumn, marks.join(u',')),
                    args);
        // The update of TDA004 sets no send time, so the leading argument has no mark there and
        // must go.
        if (scheduled) args.erase(args.begin());
        sql.execute(QStringLiteral("UPDATE %1 SET SendResult = 1%2 WHERE %3 IN (%4)").arg(table, sentAt, keyColumn, marks.join(u',')), args);
        keys.clear();
    };
    // One transaction for the round: what the gateway answered before it failed is kept too.
    db::Transaction tx(connection);
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        Group& g = groups[gi];
        // Blocks until the worker has filled this slot; the answers are handled in group order.
        const Answer results = answers[gi].get_future().get();
        if (!results) {
            answered = false;
            break;
        }
        std::vector<Variant>& taken = g.scheduled ? takenReminders : takenMessages;
        for (DueRow& row : g.rows) {
            // Rows are matched by number, so two rows in one batch with the same number both take
            // the one answer given for it.
            const auto it = results->find(row.mobile);
            if (it == results->end()) continue; // not answered for: it waits for the next round
            const Variant key = g.scheduled ? Variant(row.messageNo) : Variant(row.id);
            // The number is stored before the row joins the taken ones, because writeTaken copies
            // MessageNo out of the table into TDA005.
            if (row.messageNo.isEmpty()) {
                row.messageNo = QString::number(procedures::drawCounter(connection, QStringLiteral("inc|tda003")));
                sql.execute(QStringLiteral("UPDATE TDA003 SET MessageNo = ? WHERE ID = ?"), {Variant(row.messageNo), Variant(row.id)});
            }
            --round.waiting;
            if (it->taken) {
                taken.push_back(key);
                ++round.taken;
                continue;
            }
            // A result of 2 takes the row out of the due query for good, so a refused message is
            // not offered again.
            if (g.scheduled) sql.execute(QStringLiteral("UPDATE TDA004 SET SendResult = 2 WHERE MessageNo = ?"), {key});
            else sql.execute(QStringLiteral("UPDATE TDA003 SET SendResult = 2, SendTime = ? WHERE ID = ?"), {Variant(now), key});
            sql.execute(QStringLiteral("INSERT INTO TDA005 (MessageNo, SendResult, ResultText, ResultTime) VALUES (?, 2, ?, ?)"),
                        {Variant(row.messageNo), Variant(it->reason.left(200)), Variant(now)});
            ++round.refused;
        }
        // Checked between groups, so a list of 499 can still gain a full batch of 100 and go out
        // as 599 keys.
        if (taken.size() >= size_t(TakenPerStatement)) writeTaken(g.scheduled, taken);
    }
    // What is left below the threshold must be written before the commit, also after a batch that
    // failed.
    writeTaken(false, takenMessages);
    writeTaken(true, takenReminders);
    round.gatewayAnswered = answered;
    writeGatewayState(sql, answered);
    tx.commit();
    return round;
}

// The request is made before the transaction opens, so no transaction stays open while the gateway
// is slow.
int takeIncomingShortMessages(db::Connection& connection, const QString& gateway, int timeoutMs)
{
    if (!procedures::hasOwnTable(connection, QStringLiteral("TDA007"))) return 0;
    const QString host = gateway.section(u':', 0, -2).trimmed();
    const int port = gateway.section(u':', -1).trimmed().toInt();
    if (host.isEmpty() || port <= 0) return 0;
    HttpAnswer answer;
    try {
        answer = httpExchange(QUrl(QStringLiteral("http://%1:%2/inbox").arg(host).arg(port)), "GET", {}, {}, timeoutMs);
    } catch (const std::exception&) {
        answer.status = 0; // asked again next round
    }
    ProcSql sql(connection);
    db::Transaction tx(connection);
    // A gateway that does not answer here is down, though nothing waited to be sent.
    if (answer.status != 200) {
        writeGatewayState(sql, false);
        tx.commit();
        return 0;
    }
    int stored = 0;
    for (const smsgateway::IncomingSms& m : smsgateway::parseInbox(answer.body)) {
        // Cut before the lookup as well as the insert; otherwise a longer number would never match
        // its stored form and would be stored again each round.
        const QString id = m.id.left(50);
        if (sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TDA007 WHERE GatewayMsgNo = ?"), {Variant(id)}).value_or(Variant(0)).toInt() > 0) continue;
        // A receive time that does not parse is replaced by the present time, so the message is
        // still kept.
        const QDateTime at = QDateTime::fromString(m.received, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        sql.execute(QStringLiteral("INSERT INTO TDA007 (CallNo, MessageText, ReceiveTime, TransactMark, GatewayMsgNo) VALUES (?, ?, ?, NULL, ?)"),
                    {Variant(m.number.trimmed().left(20)), Variant(m.text.left(500)),
                     at.isValid() ? Variant(DateTime::fromQDateTime(at)) : Variant(BusinessClock::now()), Variant(id)});
        ++stored;
    }
    tx.commit();
    return stored;
}

// Intervals below 100 ms are raised to 100, so a zero or negative setting cannot make the thread
// spin.
SmsOutbox::SmsOutbox(QString gateway, int intervalMs, AccountSetNames names, WithConnection withConnection)
    : m_gateway(std::move(gateway)), m_intervalMs(std::max(100, intervalMs)), m_names(std::move(names)), m_withConnection(std::move(withConnection))
{
    // Started in the body, when all members the loop uses are initialised.
    m_thread = std::thread([this] { loop(); });
}

SmsOutbox::~SmsOutbox()
{
    {
        // Set under the lock the loop waits with, so the stop cannot slip in between its check and
        // its sleep. The join then lasts until a running round has ended.
        std::lock_guard lock(m_waitLock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SmsOutbox::runNow()
{
    std::lock_guard round(m_lock);
    for (const QString& name : m_names()) {
        try {
            // Sending comes first: with nothing due it records the gateway as answering, and a
            // failed inbox request then corrects that. If sending throws, the inbox of this
            // account set is skipped for the round.
            m_withConnection(name, [&](db::Connection& c) {
                deliverDueShortMessages(c, m_gateway);
                takeIncomingShortMessages(c, m_gateway);
            });
        } catch (const std::exception&) {
            // An account set that cannot be reached now is tried again next round.
        }
    }
}

// The first round starts one interval after construction, and each pause counts from the end of
// the round before. The wait lock is released before the round, so the destructor can ask for a
// stop meanwhile.
void SmsOutbox::loop()
{
    for (;;) {
        {
            std::unique_lock lock(m_waitLock);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stop; })) return;
        }
        runNow();
    }
}

} // namespace orvia::dataserver
