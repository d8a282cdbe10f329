#pragma once
// The data server inside the client's own process, for the embedded default:
// it listens on a Unix socket with mode 0600 in a folder of mode 0700 in the
// user's runtime folder ($XDG_RUNTIME_DIR, else a new folder under /tmp), so
// that no other local user can reach the account sets it serves. The client
// connects with ConnectDataServer(serverText()).

#include "services/dataserver/DataServer.h"

#include <QString>
#include <memory>

namespace orvia::dataserver {

class EmbeddedDataServer {
public:
    // `config.listen` is replaced by the socket; the rest is used as given.
    explicit EmbeddedDataServer(DataServerConfig config);
    ~EmbeddedDataServer();
    EmbeddedDataServer(const EmbeddedDataServer&) = delete;
    EmbeddedDataServer& operator=(const EmbeddedDataServer&) = delete;

    void start();
    void stop();
    // The socket path, to be given to ConnectDataServer.
    QString serverText() const;
    DataServer& server() { return *m_server; }

private:
    DataServerConfig m_config;
    QString m_folder;
    std::unique_ptr<DataServer> m_server;
};

} // namespace orvia::dataserver
