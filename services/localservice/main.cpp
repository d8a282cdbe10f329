// orvia-service: the service program as a program of its own, and the
// account-set commands for administrators and scripts:
//   orvia-service --data-folder DIR --create-account-set NAME [--demo]   (password on standard input)
//   orvia-service --data-folder DIR --list
#include "database/procedures/AccountSetProcedures.h"
#include "database/seed/AccountSetSeed.h"
#include "services/localservice/LocalService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>

using namespace orvia;
using namespace orvia::service;

namespace {

// Writes to stderr, so that standard output carries nothing but account set names, and returns 1
// so that main can end with "return fail(...)".
int fail(const QString& text)
{
    std::fprintf(stderr, "orvia-service: %s\n", text.toUtf8().constData());
    return 1;
}

} // namespace

// Runs in one of two ways. With --list or --create-account-set it does that one job on a local
// AccountSetStore and returns; otherwise it starts LocalService and sleeps until a stop signal
// comes. Options are checked before any store is built, and wrong combinations end with exit code
// 1.
int main(int argc, char** argv)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before anything can start a thread, because new threads inherit the mask of their
    // creator. A thread that left these signals unblocked could receive one, and its default
    // action would end the process without reaching service.stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the other side has closed then fails with an error at the write
    // instead of killing the whole process.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvia-service"));
    procedures::registerAccountSetProcedures();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Orvia service program: lists, creates, backs up, restores and deletes account sets for the clients\n"
        "(through the data server's relay). With --create-account-set or --list it does that once and ends."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringList{QStringLiteral("l"), QStringLiteral("listen")},
                                    QStringLiteral("Loopback address to listen on (default 127.0.0.1)."), QStringLiteral("host"),
                                    QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringList{QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("TCP port (default 5848)."), QStringLiteral("port"), QStringLiteral("5848"));
    const QCommandLineOption unixSocket(QStringLiteral("unix-socket"),
                                        QStringLiteral("Listen on this Unix socket (mode 0600) instead of TCP; on TCP only the login's\n"
                                                       "own questions are answered, so the data server's relay needs this socket."),
                                        QStringLiteral("path"));
    const QCommandLineOption dataFolder(QStringList{QStringLiteral("d"), QStringLiteral("data-folder")},
                                        QStringLiteral("Folder of the SQLite account sets (<name>.db)."), QStringLiteral("folder"));
    const QCommandLineOption backupFolder(QStringLiteral("backup-folder"),
                                          QStringLiteral("Folder of the backups (default <data folder>/backup)."),
                                          QStringLiteral("folder"));
    const QCommandLineOption pgHost(QStringLiteral("pg-host"),
                                    QStringLiteral("Use PostgreSQL on this host or socket folder instead of SQLite."),
                                    QStringLiteral("host"));
    const QCommandLineOption pgPort(QStringLiteral("pg-port"), QStringLiteral("PostgreSQL port (default 5432)."),
                                    QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption pgUser(QStringLiteral("pg-user"),
                                    QStringLiteral("PostgreSQL user; the password comes from PGPASSWORD or ~/.pgpass."),
                                    QStringLiteral("user"));
    const QCommandLineOption pgServerRole(QStringLiteral("pg-server-role"),
                                          QStringLiteral("Role the data server connects as (no superuser): new account sets are handed to it."),
                                          QStringLiteral("role"));
    const QCommandLineOption pgVerifierRole(QStringLiteral("pg-verifier-role"),
                                            QStringLiteral("Role (no login) that alone reads the password verifiers of new account sets."),
                                            QStringLiteral("role"));
    const QCommandLineOption systemDatabase(QStringLiteral("system-database"),
                                            QStringLiteral("Name of the system database (default VQSystem)."), QStringLiteral("name"),
                                            QStringLiteral("VQSystem"));
    const QCommandLineOption serverName(QStringLiteral("server-name"),
                                        QStringLiteral("Database server name answered to the login (default (LOCAL))."),
                                        QStringLiteral("name"), QStringLiteral("(LOCAL)"));
    const QCommandLineOption create(QStringLiteral("create-account-set"),
                                    QStringLiteral("Create this account set; the super user's new password is read from standard input."),
                                    QStringLiteral("name"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("With --create-account-set: a demo account set, and NAME_SOURCE beside it to import from."));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("List the account sets and end."));
    // An option missing from this list is unknown to the parser, and process() would refuse it on
    // the command line, so a new option has to be added here as well as declared.
    for (const auto& o : {listen, port, unixSocket, dataFolder, backupFolder, pgHost, pgPort, pgUser, pgServerRole, pgVerifierRole, systemDatabase, serverName,
                          create, demo, list})
        parser.addOption(o);
    // Ends the program by itself for --help and for unknown options, so the code below sees only a
    // command line that was parsed.
    parser.process(app);

    LocalServiceConfig config;
    // --pg-host alone decides the backend. Without it the other --pg options have no effect, and
    // --data-folder becomes mandatory because the account sets are then SQLite files in it.
    if (parser.isSet(pgHost)) {
        db::ConnectionSettings pg;
        pg.backend = db::Backend::PostgreSQL;
        pg.host = parser.value(pgHost);
        pg.port = parser.value(pgPort).toInt();
        pg.user = parser.value(pgUser);
        // Taken from the environment, since a command line argument would be visible in a process
        // list. It is empty when the variable is not set.
        pg.password = qEnvironmentVariable("PGPASSWORD");
        config.store.postgres = pg;
        config.store.serverRole = parser.value(pgServerRole);
        config.store.verifierRole = parser.value(pgVerifierRole);
        // Both roles or neither: the comparison is true exactly when one of the two is empty.
        if (config.store.serverRole.isEmpty() != config.store.verifierRole.isEmpty())
            return fail(QStringLiteral("give --pg-server-role and --pg-verifier-role together"));
        // The account sets then live in the database server, but backups still need a folder,
        // either their own or one derived from the data folder.
        if (!parser.isSet(backupFolder) && !parser.isSet(dataFolder))
            return fail(QStringLiteral("with --pg-host give --backup-folder or --data-folder"));
    } else if (!parser.isSet(dataFolder)) {
        return fail(QStringLiteral("give --data-folder or --pg-host (see --help)"));
    }
    // Made absolute once, here, so that the configured path no longer depends on the working
    // directory.
    if (parser.isSet(dataFolder)) config.store.dataFolder = QDir(parser.value(dataFolder)).absolutePath();
    if (parser.isSet(backupFolder)) config.store.backupFolder = QDir(parser.value(backupFolder)).absolutePath();
    config.serverName = parser.value(serverName);
    config.store.systemDatabase = parser.value(systemDatabase);

    try {
        // This store serves the one-time commands and the preparation of the system database.
        // LocalService holds a store of its own, set up from the same configuration, so
        // config.store must be complete before this point.
        AccountSetStore store(config.store);
        // Looked at before --create-account-set, so when both are given the sets are listed and
        // nothing is created.
        if (parser.isSet(list)) {
            for (const QString& name : store.list()) std::printf("%s\n", name.toUtf8().constData());
            return 0;
        }
        if (parser.isSet(create)) {
            // Never from the command line, where a process list would show it.
            std::string typed;
            // Reads a single line. When the input is already at its end, typed stays empty and the
            // length check below refuses it.
            std::getline(std::cin, typed);
            const QString password = QString::fromUtf8(typed.c_str()).trimmed();
            // Counted after trimming: " abcde " has 7 characters as typed but leaves 5 and is
            // refused. Spaces at either end never become part of the password.
            if (password.size() < 6) return fail(QStringLiteral("the password must have at least 6 characters"));
            seed::SeedOptions options;
            options.superUserPassword = password;
            options.demo = parser.isSet(demo);
            if (options.demo) store.createDemo(parser.value(create), options);
            else store.create(parser.value(create), options);
            // Printed after the set has been created, so a script that reads a name here knows the
            // creation succeeded. The demo notice goes to stderr to keep this output to the one
            // name.
            std::printf("%s\n", parser.value(create).toUtf8().constData());
            if (options.demo) {
                // Shown this once, as the client's first run shows them.
                QStringList operators;
                for (const seed::seeded::DemoOperator& o : seed::seeded::DemoOperators) operators << QString::fromLatin1(o.code);
                std::fprintf(stderr, "orvia-service: demo operators %s, initial password %s (change it after logging in)\n",
                             operators.join(QStringLiteral(", ")).toUtf8().constData(), options.operatorPassword.toUtf8().constData());
            }
            return 0;
        }
        if (parser.isSet(unixSocket)) {
            // An absolute path begins with "/", which is what marks the address as a Unix socket;
            // the port means nothing there and is 0. --listen and --port are ignored in this case.
            config.listen = SocketAddress{QDir(parser.value(unixSocket)).absolutePath(), 0};
        } else {
            bool ok = false;
            config.listen = SocketAddress{parser.value(listen), parser.value(port).toInt(&ok)};
            // toInt clears ok for text that is not a whole number, such as "58x", for which it
            // would otherwise just hand back 0.
            if (!ok) return fail(QStringLiteral("invalid port"));
        }
        // Done before the service listens, so that the first request does not arrive ahead of it.
        store.ensureSystemDatabase();
        LocalService service(config);
        service.start();
        // Written after start() has returned, when the address is already bound, so whoever
        // launched the program can wait for this line before connecting.
        std::fprintf(stderr, "orvia-service: listening on %s\n", service.address().text().toUtf8().constData());
        int signal = 0;
        // The main thread rests here; no Qt event loop is run on it. A SIGTERM or SIGINT that
        // arrived during startup has stayed pending because of the mask, so sigwait returns at
        // once and the service stops in the ordinary way.
        sigwait(&stopSignals, &signal);
        service.stop();
    } catch (const std::exception& e) {
        // Failures of the one-time commands and of the service's start end up here alike: one line
        // on stderr and exit code 1.
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
