#pragma once
// A blocking stream socket (TCP or a Unix socket) in which every connect, read
// and write has a time limit, and a listening socket for the data server.
//
// Failures raise ESocketError; a peer that closes the connection while bytes
// are still expected raises it too, so a caller never sees a partial read.

#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace orvia {

ORVIA_EXCEPTION(ESocketError, Exception)
// A read or write that hit its time limit.
ORVIA_EXCEPTION(ESocketTimeout, ESocketError)

// Where a socket connects or listens: a host and TCP port, or the path of a
// Unix socket (a host text that begins with "/").
struct SocketAddress {
    QString host;
    int port = 0;

    bool isUnix() const { return host.startsWith(u'/'); }
    QString text() const;
};

class BlockingSocket {
public:
    BlockingSocket() = default;
    explicit BlockingSocket(int fd) : m_fd(fd) {}
    ~BlockingSocket() { close(); }
    BlockingSocket(BlockingSocket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    BlockingSocket& operator=(BlockingSocket&& other) noexcept;
    BlockingSocket(const BlockingSocket&) = delete;
    BlockingSocket& operator=(const BlockingSocket&) = delete;

    static BlockingSocket connectTo(const SocketAddress& address, int timeoutMs);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close();
    // Stops sending; the peer reads the end of the stream.
    void shutdownWrite();

    // `moreFollows`: the next write comes at once, and these bytes wait to leave with it.
    void writeAll(const char* data, qsizetype size, int timeoutMs, bool moreFollows = false);
    void writeAll(const QByteArray& data, int timeoutMs, bool moreFollows = false)
    {
        writeAll(data.constData(), data.size(), timeoutMs, moreFollows);
    }
    // The pieces one after the other in as few system calls as the socket takes
    // them: a reader is woken once, not once per piece (a Unix socket does not
    // hold back a piece sent with MSG_MORE).
    void writeAll(std::initializer_list<QByteArrayView> pieces, int timeoutMs);
    // Reads exactly `size` bytes; each wait for more bytes is limited to `timeoutMs`.
    void readExact(char* into, qsizetype size, int timeoutMs);
    // Reads what arrives within the time limit, at most `max` bytes; 0 at the end of the stream.
    qsizetype readSome(char* into, qsizetype max, int timeoutMs);
    // Waits until bytes (or the end of the stream) can be read; false on time-out.
    bool waitReadable(int timeoutMs) const;
    // True when the peer is on this machine (a Unix socket, or a loopback address).
    bool peerIsLocal() const;
    // The peer's address as dotted text ("127.0.0.1" for a Unix socket); empty when unknown.
    QString peerAddress() const;

private:
    int m_fd = -1;
};

class ListeningSocket {
public:
    ListeningSocket() = default;
    ~ListeningSocket() { close(); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    // TCP: port 0 picks a free port (see port()). Unix: the socket file is made
    // with mode 0600 (an existing file at the path is replaced) and removed by close().
    void listen(const SocketAddress& address, int backlog = 128);
    bool isOpen() const { return m_fd >= 0; }
    int port() const { return m_port; }
    // A new connection, or an unopened socket when none arrived within the time limit.
    BlockingSocket accept(int timeoutMs);
    void close();

private:
    int m_fd = -1;
    int m_port = 0;
    QString m_unixPath;
};

} // namespace orvia
