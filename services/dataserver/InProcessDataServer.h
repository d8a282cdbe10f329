#pragma once
// The data server's executor inside the client's process, for local
// connections: a request message goes straight to the command runner of its
// session (no socket, no seal), so that the local path and the remote path
// run every request alike.

#include "protocol/LocalDataEngine.h"
#include "services/dataserver/Commands.h"
#include "services/dataserver/Sessions.h"
#include "database/procedures/PeerLoginThrottle.h"

namespace orvia::dataserver {

class InProcessDataServer : public LocalDataEngine {
public:
    explicit InProcessDataServer(DataServerConfig config);
    // The answer message; the executor's errors come back as "ERROR" answers.
    TDataPack run(const QString& connectionName, const TDataPack& request) override;

private:
    DataServerConfig m_config;
    AccountSets m_accountSets; // refers to m_config
    SessionTable m_sessions;
    procedures::PeerLoginThrottle m_loginThrottle;
};

} // namespace orvia::dataserver
