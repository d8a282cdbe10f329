#include "tests/support/ServerProcess.h"

#include "framework/data/transport/DataServerClient.h"
#include "platform/net/BlockingSocket.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace orvia::testing {

void ServerProcess::start()
{
    std::vector<QByteArray> bytes{m_program.toLocal8Bit()};
    for (const QString& a : m_args) bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

void ServerProcess::kill()
{
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = 0;
}

bool ServerProcess::terminate(int withinMs)
{
    if (m_pid <= 0) return true;
    ::kill(m_pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
    return false;
}

int freeLoopbackPort()
{
    ListeningSocket l;
    l.listen(SocketAddress{QStringLiteral("127.0.0.1"), 0});
    return l.port();
}

bool waitForDataServer(int port, int timeoutMs)
{
    constexpr int StepMs = 5;
    for (int waited = 0; waited < timeoutMs; waited += StepMs) {
        if (ProbeDataServer(QStringLiteral("127.0.0.1"), port)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(StepMs));
    }
    return false;
}

} // namespace orvia::testing
