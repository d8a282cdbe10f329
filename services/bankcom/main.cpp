// orvia-bankcom: the bank-communication stand-in on loopback.
//   orvia-bankcom [--port N] [--listen ADDRESS] [--accounts FILE]
#include "services/bankcom/BankComService.h"
#include "platform/core/Exceptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."), QStringLiteral("port"), QStringLiteral("8080")});
    parser.addOption({QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("address"), QStringLiteral("127.0.0.1")});
    parser.addOption({QStringLiteral("accounts"), QStringLiteral("Accounts to add, lines \"number,name,balance in fen\"."), QStringLiteral("file")});
    // Prints the help or an option error and exits by itself, so the code below sees only options
    // that parsed.
    parser.process(app);
    orvia::BankComService service;
    if (parser.isSet(QStringLiteral("accounts"))) {
        QFile file(parser.value(QStringLiteral("accounts")));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "orvia-bankcom: cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        try {
            // Accounts are loaded before listen, so the first client already finds them. A number
            // equal to a canned one replaces that account's name and balance.
            service.ledger().addAccounts(QString::fromUtf8(file.readAll()));
        } catch (const orvia::Exception& e) {
            std::fprintf(stderr, "orvia-bankcom: %s\n", e.what());
            return 1;
        }
    }
    if (!service.listen(QHostAddress(parser.value(QStringLiteral("listen"))), quint16(parser.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "orvia-bankcom: cannot listen: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    // Takes the port from the server rather than the option, because with port 0 the system picks
    // it and this line is where a caller learns it.
    std::printf("orvia-bankcom listening on %s:%u\n", qPrintable(service.serverAddress().toString()), unsigned(service.serverPort()));
    // Piped output is buffered, and without the flush a waiting parent process might not see the
    // line while the event loop runs.
    std::fflush(stdout);
    // Connections are accepted only while this event loop runs.
    return app.exec();
}
