#pragma once
// The data server as a program of its own, for tests that kill it (kill -9) in
// the middle of their work and start it anew. The test target passes the path
// of the built orvia-dataserver (ORVIA_DATASERVER_PROGRAM).

#include <QStringList>
#include <sys/types.h>

namespace orvia::testing {

class ServerProcess {
public:
    ServerProcess(QString program, QStringList args) : m_program(std::move(program)), m_args(std::move(args)) {}
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Its log is not wanted; a failing start shows as a server that never answers.
    void start();
    void kill();
    // SIGTERM, then waits up to `withinMs` for the program to end; true when
    // it did (killed otherwise).
    bool terminate(int withinMs);
    bool running() const { return m_pid > 0; }

private:
    QString m_program;
    QStringList m_args;
    pid_t m_pid = 0;
};

// A loopback port nobody listens on at the moment.
int freeLoopbackPort();
// Whether a data server answers on the loopback port within `timeoutMs`.
bool waitForDataServer(int port, int timeoutMs);

} // namespace orvia::testing
