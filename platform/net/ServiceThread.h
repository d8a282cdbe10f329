#pragma once
// Runs a TCP server object on a thread of its own with an event loop, so that a
// program (or a test) can talk to it with blocking sockets from its own thread.

#include "platform/net/HttpExchange.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QThread>
#include <functional>
#include <memory>

namespace orvia {

class ServiceThread {
public:
    using Factory = std::function<std::unique_ptr<QTcpServer>()>;
    // Creates the server inside the new thread and listens; raises Exception when
    // it cannot listen. Port 0 takes an ephemeral port.
    explicit ServiceThread(Factory factory, const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    quint16 port() const { return m_port; }

private:
    std::unique_ptr<QThread> m_thread;
    quint16 m_port = 0;
};

// Takes over an accepted connection of `server` that carries one HTTP request:
// writes what `handle` answers to it and closes. A malformed head gets a 400
// answer (`badRequest`) and closes.
void serveOneHttpRequest(QTcpServer& server, qintptr socketDescriptor, std::function<QByteArray(const HttpMessage&)> handle,
                         QByteArray badRequest);

} // namespace orvia
