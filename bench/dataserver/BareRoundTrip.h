#pragma once
// The machine's own round trip: a request of some bytes sent to a thread that reads it whole
// and answers with some bytes, over the transport a data-server request takes (loopback TCP
// or a Unix socket). Whatever the server does, an exchange cannot cost less than this, so a
// bench of a small request judges the server against it (the wake-ups across CPUs of a busy
// machine are most of it).

#include "platform/net/BlockingSocket.h"

#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <thread>

namespace orvia::bench {

class BareRoundTrip {
public:
    BareRoundTrip(bool unixSocket, qsizetype requestBytes, qsizetype answerBytes)
        : m_request(requestBytes, 'q'), m_answer(answerBytes, 'a')
    {
        SocketAddress address{QStringLiteral("127.0.0.1"), 0};
        if (unixSocket) address = {m_dir.filePath(QStringLiteral("rt.sock")), 0};
        m_listener.listen(address);
        if (!unixSocket) address.port = m_listener.port();
        m_peer = std::thread([this] {
            BlockingSocket s = m_listener.accept(10000);
            QByteArray in(m_request.size(), Qt::Uninitialized);
            try {
                for (;;) {
                    s.readExact(in.data(), in.size(), 60000);
                    s.writeAll(m_answer, 60000);
                }
            } catch (const ESocketError&) {
                // The bench closed its end.
            }
        });
        m_socket = BlockingSocket::connectTo(address, 10000);
    }
    ~BareRoundTrip()
    {
        m_socket.close();
        m_peer.join();
    }
    BareRoundTrip(const BareRoundTrip&) = delete;
    BareRoundTrip& operator=(const BareRoundTrip&) = delete;

    // One request and its whole answer.
    void once()
    {
        m_socket.writeAll(m_request, 60000);
        m_socket.readExact(m_in.data(), m_in.size(), 60000);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_request;
    QByteArray m_answer;
    QByteArray m_in{m_answer.size(), Qt::Uninitialized};
    ListeningSocket m_listener;
    BlockingSocket m_socket;
    std::thread m_peer;
};

} // namespace orvia::bench
