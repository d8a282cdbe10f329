// orvia-download: the download and storage stand-ins on loopback, serving the
// files of one folder.
//   orvia-download --folder DIR [--port 5852] [--storage-port 5856] [--listen ADDRESS]
#include "services/download/DownloadService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Both servers hold a reference to the catalogue, so it is declared before them and destroyed
// after them. Without a folder they still run, with an empty catalogue.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("folder"), QStringLiteral("Folder whose files are offered."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("Download service port."), QStringLiteral("port"), QStringLiteral("5852")});
    parser.addOption({QStringLiteral("storage-port"), QStringLiteral("Storage service port."), QStringLiteral("port"), QStringLiteral("5856")});
    parser.addOption({QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("address"), QStringLiteral("127.0.0.1")});
    parser.process(app);
    orvia::DownloadCatalogue catalogue;
    if (parser.isSet(QStringLiteral("folder"))) catalogue.addFolder(parser.value(QStringLiteral("folder")));
    const QHostAddress address(parser.value(QStringLiteral("listen")));
    orvia::DownloadServer storage(catalogue, true);
    orvia::DownloadServer download(catalogue, false);
    // A port of 0, or text that is no number, lets the system pick a free port; that is why the
    // code below reads serverPort instead of the option.
    if (!storage.listen(address, quint16(parser.value(QStringLiteral("storage-port")).toUInt())) ||
        !download.listen(address, quint16(parser.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "orvia-download: cannot listen\n");
        return 1;
    }
    // The real storage port is known after listen. No request can be answered before this call,
    // because connections are handled once exec runs the event loop.
    catalogue.setStorage(address.toString(), storage.serverPort());
    std::printf("orvia-download listening on %s:%u (storage %u)\n", qPrintable(address.toString()), unsigned(download.serverPort()),
                unsigned(storage.serverPort()));
    // Output to a pipe is buffered, so a program waiting for this line to learn the ports would
    // not see it without the flush.
    std::fflush(stdout);
    return app.exec();
}
