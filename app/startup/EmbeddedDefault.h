#pragma once
// The embedded default: with no server configured, the data server and the
// service program run inside the client's own process, each on a Unix socket
// of mode 0600 in a folder of mode 0700, over SQLite account sets in the
// user's data folder (XDG, "<data home>/orvia"), so no other local user can
// reach them. Beside the demo account set the bank stand-in runs on the
// loopback address the demo's bank link names, holding the demo's accounts.

#include "services/dataserver/EmbeddedDataServer.h"
#include "services/localservice/LocalService.h"

#include <memory>

namespace orvia {

class ServiceThread;

class EmbeddedDefault {
public:
    explicit EmbeddedDefault(QString dataFolder = defaultDataFolder());
    ~EmbeddedDefault();

    static QString defaultDataFolder();
    void start();
    void stop();
    // What the login connects to for "(local)".
    QString serverText() const { return m_server ? m_server->serverText() : QString(); }
    service::AccountSetStore& store() { return *m_store; }
    dataserver::DataServer& server() { return m_server->server(); }
    const QString& dataFolder() const { return m_dataFolder; }

    // No account set yet.
    bool firstRun() const;
    // The system database and the demo account set "DEMO" with the seed, the
    // super user's password as chosen.
    void createDemo(const QString& superUserPassword);
    // Whether the bank stand-in of the demo is running.
    bool demoBankRunning() const { return m_bank != nullptr; }

private:
    void startDemoBank();

    QString m_dataFolder;
    QString m_socketFolder;
    std::unique_ptr<service::AccountSetStore> m_store;
    std::unique_ptr<service::LocalService> m_service;
    std::unique_ptr<dataserver::EmbeddedDataServer> m_server;
    std::unique_ptr<ServiceThread> m_bank;
};

// The name of the demo account set and its ordinary operator, whose password
// the first run shows once.
inline constexpr const char* DemoAccountSet = "DEMO";

} // namespace orvia
