// The reminder sources ("TDA002_Remind", "TDA002Bulletin_Remind",
// "TAM007_Remind") for 500 employees over 100,000 messages, 300,000 receiver
// rows and 50,000 reminders, run through the dataset layer and the in-process
// data server as a reminder display would, as "ratio" to the same queries on
// the raw connection (SQLite, and PostgreSQL when the environment names a
// server); and the outbox handing 10,000 queued short messages to the gateway
// stand-in, as "ratio" to as many raw HTTP posts of the same batches from a
// plain loop, and as "ratio_per_message" to as many raw posts as messages,
// one message a post.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "modules/documents/core/DocReminders.h"
#include "modules/messages/MessagesModule.h"
#include "platform/core/BusinessClock.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/ServiceThread.h"
#include "services/dataserver/SmsOutbox.h"
#include "services/smsgateway/SmsGateway.h"

#include <QApplication>
#include <QUrl>

using namespace orvia;

namespace {

// Each iteration asks for Sampled employees. With the 4 registered iterations that makes 200 of
// the 500, none of them asked twice. More than 10 iterations would come round to the first
// employees again.
constexpr int Employees = 500, Departments = 20, Messages = 100000, ReceiversPerMessage = 3, Reminders = 50000, Sampled = 50;

// Wraps at Employees and pads to four digits, so reminder 503 belongs to "M0003". The padding has
// to match the EmpNo values that fillMessages inserts, or the reminders would belong to nobody.
QString employee(int i) { return QStringLiteral("M%1").arg(i % Employees, 4, 10, QChar(u'0')); }

void fillMessages(bench::AccountSetWorld& world)
{
    // NoPath comes out as "/B/B3/", and the bulletin query in rawReminders looks for "/B3/" inside
    // it. The slash on both sides keeps B1 from matching B10.
    world.fill(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES (?, ?, ?, ?, 1)"), Departments, [](int i) {
        const QString no = QStringLiteral("B%1").arg(i);
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("部门%1").arg(i)), Variant(QStringLiteral("/B/%1/").arg(no))};
    });
    world.fill(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES (?, ?, ?, 1)"), Employees, [](int i) {
        const QString no = QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0'));
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("员工%1").arg(i))};
    });
    // One department per employee, by remainder: M0043 goes to B3, and each of the 20 departments
    // gets 25 employees. The bulletin query starts from these rows to find which departments a
    // reader belongs to.
    world.fill(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES (?, '01', ?, 1)"), Employees, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("M%1").arg(i, 4, 10, QChar(u'0'))), Variant(QStringLiteral("B%1").arg(i % Departments))};
    });
    const DateTime now = BusinessClock::now();
    world.fill(QStringLiteral("INSERT INTO TDA002 (InfoNo, InfoKind, SendManNo, SendManType, InfoText, RegTime, SendTime, StopUseState) "
                              "VALUES (?, ?, ?, 1, ?, ?, ?, 1)"),
               Messages, [&](int i) {
                   // Ages run from 0 to just under 60 days: i = 61 gives 1 day plus 61
                   // thousandths, so 1.061 days back. None lies in the future, and about half are
                   // younger than the 30 days that the benchmark's `since` allows.
                   const DateTime sent = now.addDays(-double(i % 60) - 0.001 * (i % 997));
                   // Every 50th message has InfoKind 3, the kind the bulletin query asks for,
                   // which makes 2,000 of them. InfoNo is i + 1, and the receiver and TDA028 rows
                   // below rebuild the same number from their own index.
                   return std::vector<Variant>{Variant(QString::number(i + 1)), Variant(i % 50 == 0 ? 3 : 0),
                                               Variant(QStringLiteral("M%1").arg(i % Employees, 4, 10, QChar(u'0'))),
                                               Variant(QStringLiteral("消息%1").arg(i)), Variant(sent), Variant(sent)};
               });
    world.fill(QStringLiteral("INSERT INTO TDA006 (InfoNo, ReceiveManNo, ReceiveManType, ReceiveManHandleType, IfBrowse) VALUES (?, ?, 1, 1, ?)"),
               Messages * ReceiversPerMessage, [](int i) {
                   const int message = i / ReceiversPerMessage;
                   // The steps of 131 give a message three different receivers: message index 1
                   // goes to M0007, M0138 and M0269. Three quarters of the rows get IfBrowse 1,
                   // but not evenly per employee. For one receiver and position the row index
                   // steps by 1,500, a multiple of 4, so those 200 rows share one value. M0000
                   // ends up with 200 such rows and M0001 with 600.
                   return std::vector<Variant>{Variant(QString::number(message + 1)),
                                               Variant(QStringLiteral("M%1").arg((message * 7 + i % ReceiversPerMessage * 131) % Employees, 4, 10, QChar(u'0'))),
                                               Variant(i % 4 == 0 ? 0 : 1)};
               });
    // Every bulletin published: to everybody, or to one or two departments.
    world.fill(QStringLiteral("INSERT INTO TDA028 (InfoNo, ExamineDept, IfPublish) VALUES (?, ?, 1)"), Messages / 50, [](int i) {
        // Row i belongs to message index i * 50, which is exactly the set given InfoKind 3 above.
        // A third of the bulletins name no department, and the query takes both NULL and '' as
        // addressed to everybody. The others name two neighbours, such as "B1,B2" for i = 1 and
        // "B19,B0" for i = 19.
        const QString depts = i % 3 == 0 ? QString() : QStringLiteral("B%1,B%2").arg(i % Departments).arg((i + 1) % Departments);
        return std::vector<Variant>{Variant(QString::number(i * 50 + 1)), Variant(depts)};
    });
    // Document reminders: each employee's, some daily at a time of day, most on one day of the last months.
    const DateTime today = DateTime::fromQDate(BusinessClock::currentDate());
    world.fill(QStringLiteral("INSERT INTO TAX062 (RemindType, RelevancyNo, RemindManNo, RemindText, RemindMeans, RepeatCyc, StartDt, RemindTime) "
                              "VALUES ('TAM007', ?, ?, ?, '1', ?, ?, ?)"),
               Reminders, [&](int i) {
                   // Each employee gets 100 reminders. Because 10 divides Employees, RepeatCyc
                   // "1,1" falls on the same people each time: those whose number ends in 0 have
                   // it on all their reminders, the others on none. The time of day sits on the
                   // date 1900-01-01, and i = 25 gives 13:25.
                   return std::vector<Variant>{Variant(QString::number(i % 5000 + 1)), Variant(employee(i)), Variant(QStringLiteral("文档提醒%1").arg(i)),
                                               i % 10 == 0 ? Variant(QStringLiteral("1,1")) : Variant::null(), Variant(today.addDays(-double(i % 90))),
                                               Variant(DateTime::fromParts(1900, 1, 1, 8 + i % 10, i % 60, 0))};
               });
}

// The same queries as the sources, in the backend's own SQL ("?n" marks become "$n" on PostgreSQL).
int rawRead(bench::AccountSetWorld& world, QString sql, std::span<const Variant> params)
{
    // Replaces each question mark in the text, so a query passed here must not hold one inside a
    // literal. The numbered form lets one parameter stand in several places on both backends.
    if (world.direct->backend() == db::Backend::PostgreSQL) sql.replace(u'?', u'$');
    return world.rawRead(sql, params);
}

// Runs the three queries for one employee and returns the sum of their rows. `since` limits only
// the first query; the bulletins and document reminders are read whatever their age.
int rawReminders(bench::AccountSetWorld& world, const QString& emp, const DateTime& since)
{
    const Variant unread[] = {emp, since};
    int rows = rawRead(world, QStringLiteral("SELECT R.InfoNo, R.InfoNo, M.SendTime, 'COLOOK' FROM TDA006 R INNER JOIN TDA002 M ON M.InfoNo = R.InfoNo "
                                            "WHERE R.ReceiveManNo = ?1 AND R.IfBrowse = 1 AND R.ReceiveManType = 1 AND M.SendManType = 1 AND "
                                            "M.SendTime > ?2 ORDER BY M.SendTime DESC"),
                             unread);
    const Variant me[] = {emp};
    // Commas are put round both the list and the number, so ',B1,B2,' matches '%,B1,%' while B10
    // would not match B1. D is a department named by the bulletin and ED the reader's own. The
    // NoPath test lets a bulletin for a parent department reach the employees of those below it.
    rows += rawRead(world, QStringLiteral("SELECT M.InfoNo, M.InfoNo, M.SendTime, 'TDA002_2' FROM TDA002 M INNER JOIN TDA028 P ON P.InfoNo = M.InfoNo "
                                         "WHERE M.SendManNo <> ?1 AND M.InfoKind = 3 AND M.SendTime IS NOT NULL AND M.SendManType = 1 AND "
                                         "M.StopUseState = 1 AND P.IfPublish = 1 AND (P.ExamineDept IS NULL OR P.ExamineDept = '' OR EXISTS "
                                         "(SELECT 1 FROM TAF183 E INNER JOIN TAF066 ED ON ED.DeptNo = E.DeptNo INNER JOIN TAF066 D ON ',' || "
                                         "P.ExamineDept || ',' LIKE '%,' || D.DeptNo || ',%' AND ED.NoPath LIKE '%/' || D.DeptNo || '/%' WHERE "
                                         "E.EmpNo = ?1 AND E.StopUseState = 1)) AND NOT EXISTS (SELECT 1 FROM TDA029 R WHERE R.EmpNo = ?1 AND "
                                         "R.InfoNo = M.InfoNo) ORDER BY M.SendTime DESC"),
                          me);
    rows += rawRead(world, QStringLiteral("SELECT ID, RemindText, RepeatCyc, StartDt, RemindTime, EndDt, RemindType FROM TAX062 WHERE "
                                          "RemindManNo = ?1 AND RemindMeans IS NOT NULL AND RemindMeans <> '' AND StartDt IS NOT NULL AND "
                                          "RemindTime IS NOT NULL ORDER BY ID"),
                    me);
    return rows;
}

void BM_MessageReminders(benchmark::State& state, db::Backend backend)
{
    // The registration callback is the only place here where the modules are registered, so the
    // FindRoutine calls below depend on it having run.
    bench::AccountSetWorld world(
        [] {
            modules::messages::registerMessagesModule();
            modules::documents::RegisterDocReminders();
        },
        backend);
    fillMessages(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    const TVQRemindRoutine unread = TVQRemindServiceRegist::FindRoutine(QStringLiteral("TDA002_Remind"));
    const TVQRemindRoutine bulletins = TVQRemindServiceRegist::FindRoutine(QStringLiteral("TDA002Bulletin_Remind"));
    const TVQRemindRoutine documents = TVQRemindServiceRegist::FindRoutine(QStringLiteral("TAM007_Remind"));
    const DateTime since = BusinessClock::now().addDays(-30);
    bench::Interleaved timing;
    int given = 0, read = 0, round = 0;
    for (auto _ : state) {
        // Moves the window by 50 employees a round: 0, 50, 100, 150. Asking for new employees each
        // time keeps a round from profiting from rows read for the same people before. The
        // yardstick uses the same window.
        const int first = (round++ * Sampled) % Employees;
        const double t = timing.measure([&] {
            // Reset inside the timed part, so the counter holds the last round's rows and not the
            // sum of all rounds.
            given = 0;
            for (int i = 0; i < Sampled; ++i) {
                const QString emp = QStringLiteral("M%1").arg((first + i) % Employees, 4, 10, QChar(u'0'));
                // One dataset serves the three sources of an employee, and each call replaces what
                // the one before left in it. RecordCount therefore has to be read before the next
                // call.
                TADODataSet rows;
                int count = 0;
                unread(emp, QString(), count, rows);
                given += rows.RecordCount();
                bulletins(emp, QString(), count, rows);
                given += rows.RecordCount();
                // The document rows are fetched within the measured time but not added to `given`,
                // whereas rawReminders counts its third query. The counters rows_given and
                // rows_read therefore differ by more than the filters of the sources.
                documents(emp, QString(), count, rows);
            }
        });
        timing.yardstick([&] {
            read = 0;
            for (int i = 0; i < Sampled; ++i) read += rawReminders(world, QStringLiteral("M%1").arg((first + i) % Employees, 4, 10, QChar(u'0')), since);
        });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_given"] = double(given);
    state.counters["rows_read"] = double(read);
}

constexpr int QueuedShortMessages = 10000;

void BM_OutboxToGateway(benchmark::State& state, db::Backend backend)
{
    bench::AccountSetWorld world([] {}, backend);
    smsgateway::SmsGatewayService* gateway = nullptr;
    ServiceThread thread([&] {
        auto service = std::make_unique<smsgateway::SmsGatewayService>();
        // The pointer is taken before the service is moved into the returned QTcpServer. It does
        // not own the service and may be used only while `thread` lives.
        gateway = service.get();
        return std::unique_ptr<QTcpServer>(std::move(service));
    });
    const QString address = QStringLiteral("127.0.0.1:%1").arg(thread.port());
    const QUrl url(QStringLiteral("http://%1/sms").arg(address));
    bench::Interleaved timing, perMessage;
    int taken = 0;
    for (auto _ : state) {
        // Refills the queue before each round, outside the measured time. Otherwise the second
        // round would find its messages already marked as sent.
        world.run(QStringLiteral("DELETE FROM TDA003; DELETE FROM TDA005"));
        world.fill(QStringLiteral("INSERT INTO TDA003 (MessageNo, InfoNo, ReceiveManNo, ReceiveManType, MobileNo, SendText, SendPriority, "
                                  "IfSendNike, SendResult) VALUES (?, '1', ?, 1, ?, ?, 5, 0, 0)"),
                   QueuedShortMessages, [](int i) {
                       // Ten different texts in turn, with numbers that follow the index: i = 42
                       // gives "13900000042" and the text ending in 2. The raw loops below rebuild
                       // number and text by the same formulas, so a change here has to be made
                       // there too.
                       return std::vector<Variant>{Variant(QString::number(i + 1)), Variant(QStringLiteral("M%1").arg(i)),
                                                   Variant(QStringLiteral("139%1").arg(i, 8, 10, QChar(u'0'))), Variant(QStringLiteral("库存盘点通知%1").arg(i % 10))};
                   });
        const double t = timing.measure([&] { taken = dataserver::deliverDueShortMessages(*world.direct, address).taken; });
        timing.yardstick([&] {
            // The same batches (one text each, at most 100 numbers) posted from a plain loop.
            for (int text = 0; text < 10; ++text)
                for (int first = text; first < QueuedShortMessages; first += 1000) {
                    smsgateway::SmsBatch batch{{}, QStringLiteral("库存盘点通知%1").arg(text), 5, false};
                    // Takes the messages with the same text: for text 3 and first 3 these are 3,
                    // 13, ... 993, which makes 100 numbers. Ten texts with ten batches each come
                    // to 100 posts for the 10,000 messages.
                    for (int i = first; i < first + 1000 && i < QueuedShortMessages; i += 10) batch.numbers << QStringLiteral("139%1").arg(i, 8, 10, QChar(u'0'));
                    httpExchange(url, "POST", smsgateway::SmsRequest::headers(batch), smsgateway::SmsRequest::body(batch), 10000);
                }
        });
        // The same number of raw posts as messages: one message a post, from a plain loop.
        perMessage.add(t, bench::Interleaved::secondsOf([&] {
            for (int i = 0; i < QueuedShortMessages; ++i) {
                smsgateway::SmsBatch single{{}, QStringLiteral("库存盘点通知%1").arg(i % 10), 5, false};
                single.numbers << QStringLiteral("139%1").arg(i, 8, 10, QChar(u'0'));
                // One request per message, 10,000 in place of the 100 above. Both ratios use the
                // same outbox time `t`; only the raw side differs.
                httpExchange(url, "POST", smsgateway::SmsRequest::headers(single), smsgateway::SmsRequest::body(single), 10000);
            }
        }));
        state.SetIterationTime(t);
    }
    timing.report(state);
    perMessage.report(state, "ratio_per_message");
    state.counters["taken"] = double(taken);
    // What the last round wrote: every message marked sent, with its result row.
    const auto counted = [&world](const char* sql) {
        auto c = world.direct->query(QString::fromLatin1(sql));
        return c->next() ? double(c->getInt64(0)) : -1.0;
    };
    // The helper gives -1 when no row comes back, so a failed count can be told from a count of
    // zero. With all messages delivered, both counters equal QueuedShortMessages.
    state.counters["marked_sent"] = counted("SELECT COUNT(*) FROM TDA003 WHERE SendResult = 1");
    state.counters["result_rows"] = counted("SELECT COUNT(*) FROM TDA005 WHERE SendResult = 1");
    // Read while the service thread is still in scope. The raw loops post to this same gateway, so
    // the outbox is not its only client.
    state.counters["gateway_batches"] = double(gateway->taken().size());
}

void registerBackend(db::Backend b, const char* name)
{
    // Manual time is needed because each iteration also runs the yardstick. Only the value given
    // to SetIterationTime may count.
    benchmark::RegisterBenchmark((std::string(name) + "/Reminders").c_str(), BM_MessageReminders, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
    benchmark::RegisterBenchmark((std::string(name) + "/OutboxToGateway").c_str(), BM_OutboxToGateway, b)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, because Qt picks its platform plugin
    // there. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runOnBackends(argc, argv, registerBackend);
}
