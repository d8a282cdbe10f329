/*
 * Opens, accepts, reads and writes TCP and Unix stream sockets with waits that can be limited in
 * time. Reads and writes share one pattern: the system call is tried without blocking, and when
 * the kernel has no bytes or no room, waitFor() sleeps in poll and the call is tried again. The
 * time limit therefore counts for each wait, not for a whole transfer. Connecting uses the same
 * wait on a non-blocking socket. A descriptor belongs to the object that holds it, and -1 marks an
 * object that holds none. System errors pass through fail(), which turns errno into an
 * ESocketError.
 */
#include "platform/net/BlockingSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvia {

namespace {

// `err` defaults to errno as it stands at the call. A caller that has to close a descriptor first
// saves errno and passes it, because close() may overwrite it.
[[noreturn]] void fail(const QString& what, int err = errno)
{
    throw ESocketError(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
}

// Reads the flags first and changes just the one bit, so the other flags of the descriptor stay as
// they are.
void setNonBlocking(int fd, bool on)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
}

// Waits for `events` on fd; false on time-out. A negative time waits without limit.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int rc = ::poll(&p, 1, timeoutMs);
        // An error or a hang-up on the socket also makes poll return more than 0. True therefore
        // means "try the call again", and that call then reports what happened.
        if (rc > 0) return true;
        if (rc == 0) return false;
        if (errno != EINTR) fail(QStringLiteral("poll"));
    }
}

// Lets one write hand a whole answer of a megabyte or two to the kernel. A Unix
// socket's default room (about 200 KB, taken some 70 KB at a time) sends a 1 MB
// answer as a dozen fill-and-drain rounds, each waking both ends; TCP sizes its
// own room as it goes. The kernel caps the room at what the machine allows, and
// memory is only taken by bytes actually waiting.
void widenUnixSendRoom(int fd)
{
    constexpr int room = 2 * 1024 * 1024;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
}

// The length is checked in encoded bytes, not characters, and has to leave one byte of sun_path
// for the closing zero, which the zeroed structure supplies. With Linux's 108-byte sun_path the
// longest path is 107 bytes.
sockaddr_un unixAddress(const QString& path)
{
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    if (p.size() >= qsizetype(sizeof sa.sun_path)) throw ESocketError(QStringLiteral("套接字路径过长：") + path);
    std::memcpy(sa.sun_path, p.constData(), size_t(p.size()));
    return sa;
}

// Connects a non-blocking socket within the time limit.
int connectOne(int family, const sockaddr* sa, socklen_t len, int timeoutMs)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail(QStringLiteral("socket"));
    setNonBlocking(fd, true);
    int rc = ::connect(fd, sa, len);
    if (rc != 0 && errno != EINPROGRESS && errno != EAGAIN) {
        const int err = errno;
        ::close(fd);
        fail(QStringLiteral("connect"), err);
    }
    if (rc != 0) {
        if (!waitFor(fd, POLLOUT, timeoutMs)) {
            ::close(fd);
            throw ESocketTimeout(QStringLiteral("connect: 连接超时"));
        }
        // Writable means only that the attempt has ended. SO_ERROR tells how: 0 for a connection,
        // otherwise the error code of the refusal or failure.
        int err = 0;
        socklen_t errLen = sizeof err;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen);
        if (err != 0) {
            ::close(fd);
            fail(QStringLiteral("connect"), err);
        }
    }
    if (family != AF_UNIX) {
        // Small writes leave at once instead of waiting for the peer to acknowledge earlier ones.
        // A writer that wants pieces held together asks for it with `moreFollows`.
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    } else {
        widenUnixSendRoom(fd);
    }
    return fd;
}

} // namespace

QString SocketAddress::text() const
{
    return isUnix() ? host : host + u':' + QString::number(port);
}

// Closes its own descriptor before taking the other's, and leaves -1 behind so that the source's
// destructor does not close the descriptor now held here. Without the self check, a move onto
// itself would close the connection.
BlockingSocket& BlockingSocket::operator=(BlockingSocket&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

// A host name can resolve to several addresses, for example one IPv6 and one IPv4. They are tried
// in the resolver's order, each with the full `timeoutMs`, and the first that connects wins. A
// time-out is an ESocketError too, so it also moves on to the next address; if none connects, the
// last message is raised.
BlockingSocket BlockingSocket::connectTo(const SocketAddress& address, int timeoutMs)
{
    if (address.isUnix()) {
        const sockaddr_un sa = unixAddress(address.host);
        return BlockingSocket(connectOne(AF_UNIX, reinterpret_cast<const sockaddr*>(&sa), sizeof sa, timeoutMs));
    }
    if (address.port <= 0 || address.port > 65535)
        throw ESocketError(QStringLiteral("无效的端口：%1").arg(address.port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const QByteArray host = address.host.toUtf8();
    const QByteArray port = QByteArray::number(address.port);
    const int rc = ::getaddrinfo(host.constData(), port.constData(), &hints, &list);
    if (rc != 0 || !list)
        throw ESocketError(QStringLiteral("无法解析主机名：") + QString::fromLocal8Bit(gai_strerror(rc)));
    // Frees the list on every way out, including the return from inside the loop.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guard(list, &::freeaddrinfo);
    QString lastError;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        try {
            return BlockingSocket(connectOne(ai->ai_family, ai->ai_addr, ai->ai_addrlen, timeoutMs));
        } catch (const ESocketError& e) {
            lastError = e.message();
        }
    }
    throw ESocketError(lastError);
}

// Can be called repeatedly: the -1 keeps a second call from closing a descriptor number that the
// system has since given to something else.
void BlockingSocket::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void BlockingSocket::shutdownWrite()
{
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
}

void BlockingSocket::writeAll(const char* data, qsizetype size, int timeoutMs, bool moreFollows)
{
    if (m_fd < 0) throw ESocketError(QStringLiteral("write: 未连接"));
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // by default ends the process. MSG_DONTWAIT leaves the waiting to waitFor(), and so to the
    // time limit, even on accepted sockets, which are in blocking mode.
    const int flags = MSG_NOSIGNAL | MSG_DONTWAIT | (moreFollows ? MSG_MORE : 0);
    while (size > 0) {
        const ssize_t n = ::send(m_fd, data, size_t(size), flags);
        if (n > 0) {
            // The kernel may take part of the data: of 100000 bytes it might accept 70000, and the
            // next round offers the remaining 30000.
            data += n;
            size -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(m_fd, POLLOUT, timeoutMs)) throw ESocketTimeout(QStringLiteral("write: 发送超时"));
            continue;
        }
        fail(QStringLiteral("write"));
    }
}

// Empty pieces are skipped and do not count towards the limit of 8; a ninth non-empty one raises
// before anything is sent. The pieces are not copied, so their bytes must stay valid until the
// call returns.
void BlockingSocket::writeAll(std::initializer_list<QByteArrayView> pieces, int timeoutMs)
{
    if (m_fd < 0) throw ESocketError(QStringLiteral("write: 未连接"));
    constexpr size_t MaxPieces = 8;
    iovec parts[MaxPieces];
    size_t count = 0;
    for (QByteArrayView p : pieces) {
        if (p.isEmpty()) continue;
        if (count == MaxPieces) throw ESocketError(QStringLiteral("write: 分段过多"));
        parts[count++] = iovec{const_cast<char*>(p.data()), size_t(p.size())};
    }
    iovec* at = parts;
    while (count > 0) {
        msghdr m{};
        m.msg_iov = at;
        m.msg_iovlen = count;
        const ssize_t n = ::sendmsg(m_fd, &m, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!waitFor(m_fd, POLLOUT, timeoutMs)) throw ESocketTimeout(QStringLiteral("write: 发送超时"));
                continue;
            }
            fail(QStringLiteral("write"));
        }
        // Drops what was sent: whole pieces, then the front of the next.
        size_t sent = size_t(n);
        // With pieces of 10, 20 and 30 bytes and 25 sent, the first piece is dropped, leaving 15;
        // the second then starts 15 bytes further on with 5 bytes left, and `count` is 2.
        while (count > 0 && sent >= at->iov_len) {
            sent -= at->iov_len;
            ++at;
            --count;
        }
        if (count > 0) {
            at->iov_base = static_cast<char*>(at->iov_base) + sent;
            at->iov_len -= sent;
        }
    }
}

// A closed socket gives false at once, the same result as a time-out.
bool BlockingSocket::waitReadable(int timeoutMs) const
{
    return m_fd >= 0 && waitFor(m_fd, POLLIN, timeoutMs);
}

bool BlockingSocket::peerIsLocal() const
{
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return false;
    if (peer.ss_family == AF_UNIX) return true;
    if (peer.ss_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(&peer)->sin_addr.s_addr) >> 24) == 127;
    if (peer.ss_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(&peer)->sin6_addr;
        // An IPv4 peer on an IPv6 socket appears as ::ffff:a.b.c.d, with the IPv4 address in bytes
        // 12 to 15.
        return IN6_IS_ADDR_LOOPBACK(&a) ||
               (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
    }
    return false;
}

QString BlockingSocket::peerAddress() const
{
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return {};
    if (peer.ss_family == AF_UNIX) return QStringLiteral("127.0.0.1");
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
        return QString::fromLatin1(text);
    }
    if (peer.ss_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(&peer)->sin6_addr;
        // A mapped IPv4 peer is written in its dotted form, so it reads the same whichever kind of
        // socket accepted it. Other IPv6 peers keep the colon form.
        if (IN6_IS_ADDR_V4MAPPED(&a)) {
            ::inet_ntop(AF_INET, &a.s6_addr[12], text, sizeof text);
            return QString::fromLatin1(text);
        }
        ::inet_ntop(AF_INET6, &a, text, sizeof text);
        return QString::fromLatin1(text);
    }
    return {};
}

// Tries to read before waiting, so bytes that are already there cost no poll. `max` must be above
// 0, since a request for 0 bytes returns 0 and looks like the end of the stream.
qsizetype BlockingSocket::readSome(char* into, qsizetype max, int timeoutMs)
{
    if (m_fd < 0) throw ESocketError(QStringLiteral("read: 未连接"));
    for (;;) {
        const ssize_t n = ::recv(m_fd, into, size_t(max), MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) fail(QStringLiteral("read"));
        if (!waitFor(m_fd, POLLIN, timeoutMs)) throw ESocketTimeout(QStringLiteral("read: 接收超时"));
    }
}

void BlockingSocket::readExact(char* into, qsizetype size, int timeoutMs)
{
    while (size > 0) {
        // Asks for no more than is still missing, so the bytes of a following message stay in the
        // socket.
        const qsizetype n = readSome(into, size, timeoutMs);
        if (n == 0) throw ESocketError(QStringLiteral("read: 对方已关闭连接"));
        into += n;
        size -= n;
    }
}

void ListeningSocket::listen(const SocketAddress& address, int backlog)
{
    // Gives up an earlier listening socket and its file first, which also empties m_unixPath
    // before a switch to TCP.
    close();
    int fd = -1;
    if (address.isUnix()) {
        const sockaddr_un sa = unixAddress(address.host);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) fail(QStringLiteral("socket"));
        ::unlink(sa.sun_path);
        // The file is made with no rights for group and others from the start,
        // so there is no moment in which another user could connect.
        const mode_t old = ::umask(0177);
        // bind makes the file with 0777 less the mask: without 0177 that leaves 0600. The mask
        // belongs to the whole process, so it is put back before the result is looked at.
        const int rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
        const int err = errno;
        ::umask(old);
        if (rc != 0) {
            ::close(fd);
            fail(QStringLiteral("bind ") + address.host, err);
        }
        ::chmod(sa.sun_path, 0600);
        // Set once the file exists. It tells close() which file to remove and accept() that its
        // connections are Unix ones.
        m_unixPath = address.host;
    } else {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE;
        addrinfo* list = nullptr;
        const QByteArray host = address.host.toUtf8();
        const QByteArray port = QByteArray::number(address.port);
        // With AI_PASSIVE, an empty host passed as null means all local interfaces. The first
        // address of the list is the one bound.
        const int rc = ::getaddrinfo(host.isEmpty() ? nullptr : host.constData(), port.constData(), &hints, &list);
        if (rc != 0 || !list)
            throw ESocketError(QStringLiteral("无法解析监听地址：") + QString::fromLocal8Bit(gai_strerror(rc)));
        std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guard(list, &::freeaddrinfo);
        fd = ::socket(list->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) fail(QStringLiteral("socket"));
        const int one = 1;
        // Lets a restarted server take its port again while old connections on it are still in
        // TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, list->ai_addr, list->ai_addrlen) != 0) {
            const int err = errno;
            ::close(fd);
            fail(QStringLiteral("bind ") + address.text(), err);
        }
        // Asks the kernel for the port really bound, since a requested 0 becomes a free port
        // chosen by bind.
        sockaddr_storage bound{};
        socklen_t len = sizeof bound;
        getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
        m_port = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                             : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    }
    if (::listen(fd, backlog) != 0) {
        const int err = errno;
        ::close(fd);
        fail(QStringLiteral("listen"), err);
    }
    // A waiting connection can vanish between poll and accept. On a non-blocking socket accept4
    // then returns at once, and accept() keeps to its time limit.
    setNonBlocking(fd, true);
    m_fd = fd;
}

BlockingSocket ListeningSocket::accept(int timeoutMs)
{
    if (m_fd < 0 || !waitFor(m_fd, POLLIN, timeoutMs)) return {};
    // The new descriptor does not inherit O_NONBLOCK on Linux. A failed accept gives an unopened
    // socket just like a time-out, so callers test isOpen().
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return {};
    if (m_unixPath.isEmpty()) {
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    } else {
        widenUnixSendRoom(fd);
    }
    return BlockingSocket(fd);
}

void ListeningSocket::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_unixPath.isEmpty()) {
        ::unlink(m_unixPath.toLocal8Bit().constData());
        m_unixPath.clear();
    }
}

} // namespace orvia
