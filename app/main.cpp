/*
 * Answers --version before a Qt application exists, so that call needs no display; otherwise it
 * sets up the application and hands control to StartClient, whose result becomes the exit code.
 */
#include "Version.h"
#include "app/Registration.h"

#include "app/startup/StartClient.h"
#include "app/startup/UiScript.h"
#include "platform/ui/Application.h"
#include "platform/ui/Look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Started before the application is built, so the time handed to the script includes that
    // work.
    QElapsedTimer sinceStart;
    sinceStart.start();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", ORVIA_PRODUCT_NAME, ORVIA_VERSION);
            return 0;
        }
    }
    // Writing to a connection closed by its peer then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    orvia::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvia"));
    QCoreApplication::setOrganizationName(QStringLiteral("Karvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVIA_VERSION));
    orvia::app::registerAll();
    orvia::applyLook(app);
    orvia::UiScript* script = orvia::UiScript::fromEnvironment(sinceStart);
    const int code = orvia::StartClient(QCoreApplication::arguments());
    delete script;
    return code;
}
