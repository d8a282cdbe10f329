#pragma once
// A data server on loopback TCP over a fresh account set of one backend, a
// second one on a Unix socket as the embedded default runs it, and a local
// connection to the same database, for the benchmarks that compare the
// remote path with the in-process one. PostgreSQL uses the server that
// ORVIA_PG_HOST, ORVIA_PG_PORT and ORVIA_PG_USER name (scripts/pg-cluster).

#include "framework/data/transport/RemoteOps.h"
#include "platform/db/drivers/Driver.h"
#include "services/dataserver/DataServer.h"
#include "services/dataserver/EmbeddedDataServer.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace orvia::bench {

struct BenchServer {
    // Opens the local connection on the new database and fills it before the server starts.
    using Prepare = std::function<std::unique_ptr<db::Connection>(const db::ConnectionSettings&)>;

    BenchServer(db::Backend backend, const Prepare& prepare);

    QTemporaryDir dir;
    db::ConnectionSettings settings;
    QString accountSet;
    std::unique_ptr<db::Connection> local;
    dataserver::DataServerConfig config;
    std::unique_ptr<dataserver::DataServer> server;
    std::unique_ptr<dataserver::EmbeddedDataServer> embedded;
    RemoteConnection remote;

    // Points the process's data clients at the TCP server or at the Unix socket one.
    void useTcp() const;
    void useUnixSocket() const;
};

// The one server of this program for the backend, made with `prepare` on first use.
BenchServer& sharedBenchServer(db::Backend backend, const BenchServer::Prepare& prepare);

} // namespace orvia::bench
