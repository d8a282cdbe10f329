// Logged-in clients' latency while clients that never log in attack: 50
// clients, each from an address of its own, log in and send 200 mixed
// requests (reads of a list and of one row, a save of a row); the same run
// again while 20 connections from other addresses attack: 14 send, over and
// over, a heavy read of the operator tables, wrong passwords and Conn.Open
// with new process keys; 6 are held open without a request (and opened again
// when the server closes them). Goal: the logged-in p99 with the
// attack within 1.5x of the p99 without it. Then an office: the 50 clients
// all behind one address log in together and work while 8 other addresses
// hold every connection they can without logging in (each asking something
// every 4 s, and coming again when closed). Goal: none of the office
// refused, its p99 within 1.5x of its run without them. SQLite, and
// PostgreSQL when ORVIA_PG_HOST names a cluster (scripts/pg-cluster).
//
//   build/bench/dataserver/login_attack_bench
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Gbk.h"
#include "platform/core/Settings.h"
#include "protocol/PackSeal.h"
#include "protocol/PackText.h"
#include "protocol/TParameters.h"
#include "protocol/TextCipher.h"
#include "services/dataserver/DataServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace orvia;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Clients = 50;
constexpr int Requests = 200;
constexpr int Attackers = 20;
const QString Password = QStringLiteral("bench-login");

// A connection from 127.N.M.K: every loopback address reaches the server.
BlockingSocket connectFrom(uint32_t host, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f000000u | host);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(0x7f000001u);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        throw ESocketError(QStringLiteral("connect"));
    }
    return BlockingSocket(fd);
}

// Sends a request and returns its answer's command and first part.
std::pair<QString, QString> ask(BlockingSocket& s, const QString& command, const std::vector<QByteArray>& parts)
{
    const std::vector<QByteArrayView> views(parts.begin(), parts.end());
    s.writeAll(SealDataPack(BuildDataPack(command, views)), 30000);
    char head[5];
    s.readExact(head, 5, 120000);
    QByteArray answer(head, 5);
    answer.resize(qsizetype(readLe32(answer, 1)) + 1);
    s.readExact(answer.data() + 5, answer.size() - 5, 120000);
    std::vector<QByteArrayView> out;
    const TDataPack pack = CreateDataPack(DecompressPack(answer));
    const QString c = pack.Unpack(&out);
    return {c, out.empty() ? QString() : fromGbk(out[0].toByteArray(), GbkInvalid::Replace)};
}

QString newKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper() + QStringLiteral("*DBConn*1"); }

QByteArray paramsOf(std::initializer_list<std::pair<const char*, Variant>> values)
{
    TParameters p;
    for (const auto& [name, value] : values)
        p.CreateParameter(QString::fromLatin1(name), value.isText() ? ftString : ftInteger, pdInput, 0, value);
    return toGbk(ParamsToPackText(p));
}

struct Run {
    std::vector<double> latenciesMs;
    int failures = 0;
    QString firstFailure;
    int attackRequests = 0;
    int loginFailures = 0;
};

// Eight addresses holding as many connections as they are let, never logging in.
constexpr int Holders = 8;
constexpr int HeldPerAddress = 64;

void holdConnections(int port, const QByteArray& connection, uint32_t from, std::atomic<bool>& stop, std::atomic<int>& requests)
{
    std::vector<std::optional<BlockingSocket>> held(HeldPerAddress);
    auto lastAsk = Clock::now() - std::chrono::seconds(4);
    while (!stop) {
        for (auto& s : held)
            if (!s) try {
                    s.emplace(connectFrom(from, port));
                } catch (const Exception&) {
                }
        if (Clock::now() - lastAsk >= std::chrono::seconds(4)) {
            lastAsk = Clock::now();
            for (auto& s : held)
                if (s) try {
                        ask(*s, QStringLiteral("Conn.Open"), {toGbk(newKey()), connection});
                        ++requests;
                    } catch (const Exception&) {
                        s.reset();
                    }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto& s : held)
            if (s && s->waitReadable(0)) s.reset(); // closed by the server
    }
}

Run runClients(dataserver::DataServer& server, const QByteArray& connection, bool attack, bool office = false)
{
    const int port = server.port();
    std::atomic<bool> stop{false};
    std::atomic<int> attackRequests{0};
    std::vector<std::thread> attackers;
    if (attack && office) {
        for (int a = 0; a < Holders; ++a)
            attackers.emplace_back([&, a] { holdConnections(port, connection, (3u << 16) | uint32_t(a + 1), stop, attackRequests); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    } else if (attack) {
        QString join = QStringLiteral("SELECT COUNT(*) AS N FROM TAQ005 t0");
        for (int i = 1; i < 40; ++i) join += QStringLiteral(" CROSS JOIN TAQ005 t%1").arg(i);
        for (int a = 0; a < Attackers; ++a)
            attackers.emplace_back([&, a, join] {
                const uint32_t from = (2u << 16) | uint32_t(a + 1);
                if (a >= 14) {
                    while (!stop) {
                        try {
                            BlockingSocket held = connectFrom(from, port);
                            while (!stop && !held.waitReadable(100)) {
                            }
                        } catch (const Exception&) {
                        }
                    }
                    return;
                }
                for (int round = 0; !stop; ++round) {
                    try {
                        BlockingSocket s = connectFrom(from, port);
                        const QString key = newKey();
                        for (int i = 0; i < 20 && !stop; ++i) {
                            switch ((round + i) % 3) {
                            case 0: ask(s, QStringLiteral("DataSet.Open"), {toGbk(key), connection, toGbk(join), QByteArray()}); break;
                            case 1:
                                ask(s, QStringLiteral("Store.Excute"),
                                    {toGbk(key), connection, QByteArray("LoginVerify;1"),
                                     paramsOf({{"@LoginID", Variant(1 + i % 3)}, {"@Password", Variant(QStringLiteral("guess"))}}),
                                     QByteArray("F")});
                                break;
                            default: ask(s, QStringLiteral("Conn.Open"), {toGbk(newKey()), connection}); break;
                            }
                            ++attackRequests;
                        }
                    } catch (const Exception&) {
                        // refused or closed by the server: the attacker comes again
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    std::vector<std::vector<double>> latencies(Clients);
    std::atomic<int> failures{0}, loginFailures{0};
    QString firstFailure;
    std::mutex failureLock;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&, c] {
            const auto fail = [&](const QString& why) {
                if (failures++ == 0) {
                    std::lock_guard lock(failureLock);
                    firstFailure = why;
                }
            };
            try {
                BlockingSocket s = connectFrom((1u << 16) | uint32_t(office ? 1 : c + 1), port);
                const QString key = newKey();
                const auto login = ask(s, QStringLiteral("Store.Excute"),
                                       {toGbk(key), connection, QByteArray("LoginVerify;1"),
                                        paramsOf({{"@LoginID", Variant(1)}, {"@Password", Variant(GetMD5String(Password))}}),
                                        QByteArray("F")});
                if (login.first != u"RETURN" || !login.second.contains(QStringLiteral("@Result"))) {
                    ++loginFailures;
                    return fail(login.second);
                }
                for (int r = 0; r < Requests; ++r) {
                    const auto t0 = Clock::now();
                    std::pair<QString, QString> a;
                    switch (r % 3) {
                    case 0:
                        a = ask(s, QStringLiteral("DataSet.Open"),
                                {toGbk(key), connection, QByteArray("SELECT TOP 20 ID, Client, Note FROM TBenchLoad ORDER BY ID DESC"),
                                 QByteArray()});
                        break;
                    case 1:
                        a = ask(s, QStringLiteral("DataSet.Open"),
                                {toGbk(key), connection, QByteArray("SELECT ID, Client, Note FROM TBenchLoad WHERE ID = ?"),
                                 paramsOf({{"P1", Variant(1 + r)}})});
                        break;
                    default:
                        a = ask(s, QStringLiteral("Command.Excute"),
                                {toGbk(key), connection, QByteArray("INSERT INTO TBenchLoad (Client, Note) VALUES (?, ?)"),
                                 paramsOf({{"P1", Variant(c)}, {"P2", Variant(QStringLiteral("row %1").arg(r))}})});
                        break;
                    }
                    latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (a.first != u"RETURN") fail(a.second);
                }
            } catch (const Exception& e) {
                fail(e.message());
            }
        });
    for (std::thread& t : clients) t.join();
    stop = true;
    for (std::thread& t : attackers) t.join();
    Run run;
    for (const auto& l : latencies) run.latenciesMs.insert(run.latenciesMs.end(), l.begin(), l.end());
    std::sort(run.latenciesMs.begin(), run.latenciesMs.end());
    run.failures = failures;
    run.firstFailure = firstFailure;
    run.attackRequests = attackRequests;
    run.loginFailures = loginFailures;
    return run;
}

double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
}

int benchOne(db::Backend backend)
{
    QTemporaryDir dir;
    db::ConnectionSettings suite;
    dataserver::DataServerConfig config;
    config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    config.requireLogin = true;
    QString name = QStringLiteral("bench");
    if (backend == db::Backend::PostgreSQL) {
        db::ConnectionSettings admin;
        admin.backend = db::Backend::PostgreSQL;
        admin.host = qEnvironmentVariable("ORVIA_PG_HOST");
        admin.port = qEnvironmentVariableIntValue("ORVIA_PG_PORT");
        admin.user = qEnvironmentVariable("ORVIA_PG_USER");
        admin.database = QStringLiteral("postgres");
        name = QStringLiteral("bench_attack_%1").arg(QCoreApplication::applicationPid());
        auto a = db::Connection::open(admin);
        a->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        schema::createPostgresDatabase(*a, name);
        suite = admin;
        suite.database = name;
        db::ConnectionSettings server = admin;
        server.database.clear();
        config.postgres = server;
    } else {
        suite.file = dir.filePath(name + QStringLiteral(".db"));
        config.dataFolder = dir.path();
    }
    {
        auto c = schema::openAccountSet(suite);
        procedures::ProcSql sql(*c);
        // The clients are the super user, whom the write rights do not check (the
        // bench table has no owner): what is measured is what the attack costs them.
        for (const int id : {1, 2}) {
            sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES (?, ?, 1)"),
                        {QString::number(id), QString::number(id)});
            sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (?, ?, 3)"),
                        {id, QString::number(id)});
            procedures::setOperatorPassword(*c, id, procedures::passwordDigest(Password));
        }
        c->executeScript(backend == db::Backend::PostgreSQL
                             ? QStringLiteral("CREATE TABLE TBenchLoad (ID SERIAL PRIMARY KEY, Client INTEGER, Note VARCHAR(40))")
                             : QStringLiteral("CREATE TABLE TBenchLoad (ID INTEGER PRIMARY KEY, Client INTEGER, Note VARCHAR(40))"));
        for (int i = 0; i < 400; ++i)
            sql.execute(QStringLiteral("INSERT INTO TBenchLoad (Client, Note) VALUES (?, ?)"), {0, QStringLiteral("seed %1").arg(i)});
    }
    const QByteArray connection = toGbk(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(name));
    int result = 0;
    {
        dataserver::DataServer server(config);
        server.start();
        runClients(server, connection, false); // warm
        const Run quiet = runClients(server, connection, false);
        const Run attacked = runClients(server, connection, true);
        const double p99quiet = percentile(quiet.latenciesMs, 0.99), p99attacked = percentile(attacked.latenciesMs, 0.99);
        std::printf("%s: %d clients x %d requests: p50 %.2f ms, p99 %.2f ms, %d failed; with %d attackers (%d requests): "
                    "p50 %.2f ms, p99 %.2f ms, %d failed (%d logins)%s%s; p99 ratio %.2f (goal 1.5)\n",
                    qPrintable(db::backendName(backend)), Clients, Requests, percentile(quiet.latenciesMs, 0.5), p99quiet,
                    quiet.failures, Attackers, attacked.attackRequests, percentile(attacked.latenciesMs, 0.5), p99attacked,
                    attacked.failures, attacked.loginFailures, attacked.failures ? " — first: " : "", qPrintable(attacked.firstFailure),
                    p99quiet > 0 ? p99attacked / p99quiet : 0);
        result = quiet.failures + attacked.failures;
        // The office behind one address, alone and while eight addresses hold what they can.
        const Run office = runClients(server, connection, false, true);
        const Run held = runClients(server, connection, true, true);
        const double p99office = percentile(office.latenciesMs, 0.99), p99held = percentile(held.latenciesMs, 0.99);
        std::printf("%s: an office of %d clients behind one address: p99 %.2f ms, %d refused; while %d addresses hold "
                    "connections not logged in (%d requests): p99 %.2f ms, %d refused%s%s; p99 ratio %.2f (goal 1.5, 0 refused)\n",
                    qPrintable(db::backendName(backend)), Clients, p99office, office.failures, Holders, held.attackRequests, p99held,
                    held.failures, held.failures ? " — first: " : "", qPrintable(held.firstFailure), p99office > 0 ? p99held / p99office : 0);
        result += office.failures + held.failures;
        server.stop();
    }
    if (backend == db::Backend::PostgreSQL) {
        db::ConnectionSettings admin = suite;
        admin.database = QStringLiteral("postgres");
        db::Connection::open(admin)->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir settings;
    Settings::useFile(settings.filePath(QStringLiteral("Orvia.ini")));
    Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", 2000);
    procedures::registerAccountSetProcedures();
    int failed = benchOne(db::Backend::SQLite);
    if (!qEnvironmentVariable("ORVIA_PG_HOST").isEmpty()) failed += benchOne(db::Backend::PostgreSQL);
    return failed == 0 ? 0 : 1;
}
