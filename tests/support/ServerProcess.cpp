#include "tests/support/ServerProcess.h"

#include "framework/data/transport/DataServerClient.h"
#include "platform/net/BlockingSocket.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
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

// The port is chosen below the kernel's range of ephemeral ports: a port handed
// out there may be given, between our check and the server's start, to a server
// of another test program that listens on port 0 (or to an outgoing connection),
// and our client would then talk to that server. Below the range only another
// caller of this function could pick it, at random, in the same few milliseconds.
int freeLoopbackPort()
{
    int low = 32768;
    if (QFile f(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range")); f.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int first = QString::fromLatin1(f.readAll()).simplified().section(u' ', 0, 0).toInt(&ok);
        if (ok) low = first;
    }
    constexpr int Lowest = 10000;
    if (low - Lowest > 1000) {
        std::random_device seed;
        std::mt19937 random(seed());
        std::uniform_int_distribution<int> pick(Lowest, low - 1);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int port = pick(random);
            try {
                ListeningSocket l;
                l.listen(SocketAddress{QStringLiteral("127.0.0.1"), port});
                return port;
            } catch (const std::exception&) {
            }
        }
    }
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
