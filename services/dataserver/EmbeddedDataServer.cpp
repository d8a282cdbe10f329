/*
 * Runs a DataServer on a Unix socket inside a newly made private folder. start() makes the folder,
 * points the configuration at a socket in it and starts the server; stop(), also called by the
 * destructor, ends the server before removing the folder.
 */
#include "services/dataserver/EmbeddedDataServer.h"

#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace orvia::dataserver {

namespace {

// A new folder only this user may enter: mkdtemp makes it with mode 0700.
QString privateFolder()
{
    QByteArray base = qgetenv("XDG_RUNTIME_DIR");
    struct stat st{};
    // The runtime folder counts only if it is a directory of this user closed to everyone else:
    // mode 0750 falls back to /tmp, because 0750 & 0077 leaves 0050.
    if (base.isEmpty() || ::stat(base.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 0077) != 0)
        base = "/tmp";
    QByteArray pattern = base + "/orvia-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw ESocketError(QStringLiteral("无法创建数据服务器的私有目录：") + QString::fromLocal8Bit(std::strerror(errno)));
    return QString::fromLocal8Bit(pattern);
}

} // namespace

EmbeddedDataServer::EmbeddedDataServer(DataServerConfig config) : m_config(std::move(config)) {}

EmbeddedDataServer::~EmbeddedDataServer() { stop(); }

void EmbeddedDataServer::start()
{
    if (m_server) return;
    m_folder = privateFolder();
    m_config.listen = SocketAddress{m_folder + QStringLiteral("/dataserver.sock"), 0};
    m_server = std::make_unique<DataServer>(m_config);
    try {
        m_server->start();
    } catch (...) {
        // A set m_server means started, so it is cleared here to let a later start() try again
        // with a new folder.
        m_server.reset();
        QDir(m_folder).removeRecursively();
        throw;
    }
}

void EmbeddedDataServer::stop()
{
    if (!m_server) return;
    m_server->stop();
    m_server.reset();
    QDir(m_folder).removeRecursively();
}

QString EmbeddedDataServer::serverText() const { return m_server ? m_server->serverText() : QString(); }

} // namespace orvia::dataserver
