// What clients that never log in cost the data server, as figures: the
// server's resident memory before and after 500 requests with unique long
// texts (goal: within 50 MB of idle), and 5,000 Conn.Open with new keys
// (time, sessions, database connections and descriptors afterwards).
// SQLite, a server in this process on loopback that requires a login.
//
//   build/bench/dataserver/before_login_bench
#include "database/procedures/AccountSetProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Gbk.h"
#include "platform/core/Settings.h"
#include "protocol/PackSeal.h"
#include "services/dataserver/DataServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>
#include <cstdio>
#include <malloc.h>

using namespace orvia;

namespace {

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size()); }

QString ask(BlockingSocket& s, const QString& command, const std::vector<QByteArray>& parts)
{
    const std::vector<QByteArrayView> views(parts.begin(), parts.end());
    s.writeAll(SealDataPack(BuildDataPack(command, views)), 30000);
    char head[5];
    s.readExact(head, 5, 60000);
    QByteArray answer(head, 5);
    answer.resize(qsizetype(readLe32(answer, 1)) + 1);
    s.readExact(answer.data() + 5, answer.size() - 5, 60000);
    return CreateDataPack(DecompressPack(answer)).Unpack(nullptr);
}

QString newProcessKey() { return QUuid::createUuid().toString() + QStringLiteral("*DBConn*1"); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    procedures::registerAccountSetProcedures();
    db::ConnectionSettings suite;
    suite.file = dir.filePath(QStringLiteral("bench.db"));
    schema::openAccountSet(suite);
    dataserver::DataServerConfig config;
    config.listen = SocketAddress{QStringLiteral("127.0.0.1"), 0};
    config.dataFolder = dir.path();
    config.requireLogin = true;
    dataserver::DataServer server(config);
    server.start();
    const SocketAddress at{QStringLiteral("127.0.0.1"), server.port()};
    const QByteArray connection = toGbk(QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=bench;Data Source=(LOCAL)"));

    // Warm: one request of each kind, so that what stays is the server's own.
    {
        BlockingSocket s = BlockingSocket::connectTo(at, 5000);
        ask(s, QStringLiteral("Query.Open"), {toGbk(newProcessKey()), connection, QByteArray("SELECT LoginID FROM TAQ005")});
    }
    const double idle = residentMb();
    const auto began = std::chrono::steady_clock::now();
    QRandomGenerator random(42);
    double peak = idle;
    const int rounds = qEnvironmentVariableIsSet("BENCH_TEXTS") ? qEnvironmentVariableIntValue("BENCH_TEXTS") : 500;
    for (int i = 0; i < rounds; ++i) {
        BlockingSocket s = BlockingSocket::connectTo(at, 5000);
        QByteArray noise(200 * 1024, Qt::Uninitialized);
        for (char& c : noise) c = "0123456789abcdef"[random.bounded(16)];
        const QByteArray sql = "SELECT LoginID FROM TAQ005 WHERE HandlerNo = '" + noise + "'";
        ask(s, QStringLiteral("Query.Open"), {toGbk(newProcessKey()), connection, sql});
        peak = std::max(peak, residentMb());
    }
    const double texts = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double after = residentMb();
    // What the allocator keeps of freed memory is not the server's: shown apart.
    malloc_trim(0);
    const double trimmed = residentMb();
    std::printf("%d unique 400 KB texts before login: RSS idle %.1f MB, after %.1f MB (+%.1f MB, peak +%.1f MB; goal +50 MB), "
                "+%.1f MB once the allocator gives back what is free, %.2f s\n",
                rounds, idle, after, after - idle, peak - idle, trimmed - idle, texts);

    const int descriptors = openDescriptors();
    const auto opened = std::chrono::steady_clock::now();
    for (int c = 0; c < 1250; ++c) {
        BlockingSocket s = BlockingSocket::connectTo(at, 5000);
        for (int k = 0; k < 4; ++k) ask(s, QStringLiteral("Conn.Open"), {toGbk(newProcessKey()), connection});
    }
    const double opens = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    std::printf("5,000 Conn.Open with new keys (1,250 connections): %.2f s (%.0f per second); sessions %d, database "
                "connections %d, descriptors %+d, RSS %.1f MB\n",
                opens, 5000 / opens, server.sessionCount(), server.databaseConnections(QStringLiteral("bench")),
                openDescriptors() - descriptors, residentMb());
    server.stop();
    return 0;
}
