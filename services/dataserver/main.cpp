// orvia-dataserver: the data server as a program of its own.
#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "platform/net/BlockingSocket.h"
#include "protocol/TransportSettings.h"
#include "platform/core/Settings.h"
#include "services/dataserver/DataServer.h"
#include "services/dataserver/ServerSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace orvia;
using namespace orvia::dataserver;

namespace {

// Splits at the last colon: "gw:6000" gives host gw and port 6000, while "gw" alone takes the
// default port. Text after the colon that is not a number gives port 0.
SocketAddress addressOption(const QString& text, int defaultPort)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0) return SocketAddress{text, defaultPort};
    return SocketAddress{text.left(colon), text.sliced(colon + 1).toInt()};
}

} // namespace

// Returns 2 for a command line it cannot use, 1 when setting up or running the server throws, and
// 0 after a stop by signal. The order matters: signal mask, application object, options, settings,
// then the server.
int main(int argc, char** argv)
{
    // SIGTERM and SIGINT are taken by the main thread alone (sigwait below);
    // every thread started from here on inherits the mask.
    sigset_t stopSignals;
    // The set is used twice, here to block the signals and at the end to wait for them, so a
    // further stop signal has to be added only to this set.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error in the writing
    // thread; by default the signal would end the whole process.
    std::signal(SIGPIPE, SIG_IGN);

    // The parser reads its arguments from this object. Its event loop is never run, as the main
    // thread ends up in sigwait, so nothing may count on events being delivered to this thread.
    QCoreApplication app(argc, argv);
    procedures::registerAccountSetProcedures();
    approval::registerApprovalEngineProcedures();
    QCoreApplication::setApplicationName(QStringLiteral("orvia-dataserver"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Orvia data server: runs the database requests of the clients on SQLite files or PostgreSQL.\n"
        "Logs go to standard error; SIGTERM stops it cleanly."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringList{QStringLiteral("l"), QStringLiteral("listen")},
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("host"),
                                    QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringList{QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("TCP port (default 5847)."), QStringLiteral("port"), QStringLiteral("5847"));
    const QCommandLineOption unixSocket(QStringLiteral("unix-socket"),
                                        QStringLiteral("Listen on this Unix socket (mode 0600) instead of TCP."),
                                        QStringLiteral("path"));
    const QCommandLineOption dataFolder(QStringList{QStringLiteral("d"), QStringLiteral("data-folder")},
                                        QStringLiteral("Folder of the SQLite account sets (<name>.db)."),
                                        QStringLiteral("folder"));
    const QCommandLineOption pgHost(QStringLiteral("pg-host"),
                                    QStringLiteral("Use PostgreSQL on this host or socket folder instead of SQLite."),
                                    QStringLiteral("host"));
    const QCommandLineOption pgPort(QStringLiteral("pg-port"), QStringLiteral("PostgreSQL port (default 5432)."),
                                    QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption pgUser(QStringLiteral("pg-user"),
                                    QStringLiteral("PostgreSQL user; the password comes from PGPASSWORD or ~/.pgpass."),
                                    QStringLiteral("user"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Settings file with the transport keys the clients use."),
                                      QStringLiteral("file"));
    const QCommandLineOption serviceProgram(QStringLiteral("service-program"),
                                            QStringLiteral("Address of the service program relays go to (default 127.0.0.1:5848)."),
                                            QStringLiteral("host:port"), QStringLiteral("127.0.0.1:5848"));
    const QCommandLineOption suiteServer(QStringLiteral("suite-server"),
                                         QStringLiteral("Address of the suite server (relay kind 2); none by default."),
                                         QStringLiteral("host:port"));
    const QCommandLineOption databaseHost(QStringLiteral("database-host"),
                                          QStringLiteral("Host name answered to GetDataServerName (default (LOCAL))."),
                                          QStringLiteral("name"), QStringLiteral("(LOCAL)"));
    const QCommandLineOption loginLinger(QStringLiteral("login-after-disconnect"),
                                         QStringLiteral("Seconds a client's login outlives its last connection (default 300)."),
                                         QStringLiteral("seconds"), QStringLiteral("300"));
    const QCommandLineOption systemDatabase(QStringLiteral("system-database"),
                                            QStringLiteral("The service program's system database, whose list of account sets the SMS "
                                                           "outbox visits (default VQSystem)."),
                                            QStringLiteral("name"), QStringLiteral("VQSystem"));
    // An option declared above is known to the parser only once it is in this list; left out, it
    // would be rejected as unknown on the command line.
    for (const auto& o : {listen, port, unixSocket, dataFolder, pgHost, pgPort, pgUser, settings, serviceProgram,
                          suiteServer, databaseHost, loginLinger, systemDatabase})
        parser.addOption(o);
    // Ends the process by itself for --help and for unknown options, so the code below sees only
    // options that parsed.
    parser.process(app);

    DataServerConfig config;
    if (parser.isSet(unixSocket)) {
        // A Unix socket is carried in the same address type, with its path as the host and port 0.
        // The path is made absolute against the folder the program was started in, and --listen
        // and --port are not looked at.
        config.listen = SocketAddress{QDir(parser.value(unixSocket)).absolutePath(), 0};
    } else {
        bool ok = false;
        config.listen = SocketAddress{parser.value(listen), parser.value(port).toInt(&ok)};
        // The flag catches text that is not a number, which would otherwise read as port 0; a 0
        // given outright passes.
        if (!ok || config.listen.port < 0 || config.listen.port > 65535) {
            std::fprintf(stderr, "orvia-dataserver: invalid port\n");
            return 2;
        }
    }
    // PostgreSQL wins when both --pg-host and --data-folder are given, and the folder is then not
    // used. One of the two is required, as there is no default place for the data.
    if (parser.isSet(pgHost)) {
        db::ConnectionSettings pg;
        pg.backend = db::Backend::PostgreSQL;
        pg.host = parser.value(pgHost);
        pg.port = parser.value(pgPort).toInt();
        pg.user = parser.value(pgUser);
        config.postgres = pg;
    } else if (parser.isSet(dataFolder)) {
        config.dataFolder = QDir(parser.value(dataFolder)).absolutePath();
    } else {
        std::fprintf(stderr, "orvia-dataserver: give --data-folder or --pg-host (see --help)\n");
        return 2;
    }
    // Trimmed here, so a name of blanks alone arrives as an empty one.
    config.systemDatabase = parser.value(systemDatabase).trimmed();
    config.serviceProgram = addressOption(parser.value(serviceProgram), 5848);
    // Has no default address, so the configuration keeps its initial value unless the option is
    // given; the 0 stands in for the port when only a host is named.
    if (parser.isSet(suiteServer)) config.suiteServer = addressOption(parser.value(suiteServer), 0);
    config.databaseHostName = parser.value(databaseHost);
    bool lingerOk = false;
    const int linger = parser.value(loginLinger).toInt(&lingerOk);
    // At most one day. The bound also keeps the conversion to milliseconds below within an int:
    // 86400 seconds become 86400000, and the default 300 become 300000.
    if (!lingerOk || linger < 0 || linger > 86400) {
        std::fprintf(stderr, "orvia-dataserver: invalid --login-after-disconnect\n");
        return 2;
    }
    config.limits.loginAfterLastConnectionMs = linger * 1000;

    try {
        // The settings file is chosen before anything below reads settings. Without the option
        // this step is skipped and the calls below still run.
        if (parser.isSet(settings)) {
            const QString file = QDir(parser.value(settings)).absolutePath();
            Settings::useFile(file);
            ServerSettings::check(file);
        }
        // Works on the same limits that already hold the login time from the command line, so it
        // has to come after that assignment and before the server receives the configuration.
        ServerSettings::applyLimits(config.limits);
        ServerSettings::applySms(config);
        // Logged after both apply calls and before the server starts, so the log shows the
        // settings even when the start then fails.
        for (const QString& line : ServerSettings::inForce()) serverLog(QStringLiteral("设置 ") + line);
        reloadTransportKeys();
        transportKeys(); // a malformed key setting stops the start, not the first request
        DataServer server(config);
        server.start();
        int signal = 0;
        // Sleeps here for the life of the server. A stop signal that arrives during the start
        // stays pending because it is blocked, and is taken as soon as this line is reached, so
        // the start is not cut off halfway.
        sigwait(&stopSignals, &signal);
        serverLog(QStringLiteral("收到信号%1，正在停止").arg(signal));
        // Runs as ordinary code on the main thread, not in a signal handler, so it may take locks
        // and wait for other threads.
        server.stop();
    } catch (const std::exception& e) {
        // Errors from the settings, the keys and the server end here with their text in the log,
        // while the command line errors above go straight to standard error.
        serverLog(QStringLiteral("orvia-dataserver: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
