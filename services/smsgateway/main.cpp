// orvia-smsgateway: the SMS gateway stand-in on loopback.
//   orvia-smsgateway [--port N] [--listen ADDRESS]
#include "services/smsgateway/SmsGateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Starts the SMS gateway service on one address and port, then hands the thread to Qt's event
// loop. The command line decides where it listens; a refused listen ends the process with status 1
// before the loop starts.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."), QStringLiteral("port"), QStringLiteral("5860")});
    parser.addOption({QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("address"), QStringLiteral("127.0.0.1")});
    parser.process(app);
    orvia::smsgateway::SmsGatewayService service;
    if (!service.listen(QHostAddress(parser.value(QStringLiteral("listen"))), quint16(parser.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "orvia-smsgateway: cannot listen: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    std::printf("orvia-smsgateway listening on %s:%u\n", qPrintable(service.serverAddress().toString()), unsigned(service.serverPort()));
    // A piped stdout is buffered, so without the flush a parent process waiting for this line
    // would not see it while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
