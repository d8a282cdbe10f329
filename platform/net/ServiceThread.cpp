/*
 * Runs a QTcpServer in a thread with its own event loop, and answers single HTTP requests on
 * connections such a server accepts. The constructor blocks until the thread reports its port, or
 * -1 when listening failed, so port() is valid as soon as the object exists. The destructor ends
 * the loop and waits for the thread.
 */
#include "platform/net/ServiceThread.h"

#include "platform/core/Exceptions.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <future>

namespace orvia {

ServiceThread::ServiceThread(Factory factory, const QHostAddress& address, quint16 port)
{
    std::promise<int> listening;
    auto result = listening.get_future();
    m_thread.reset(QThread::create([factory = std::move(factory), address, port, &listening] {
        std::unique_ptr<QTcpServer> server = factory();
        if (!server->listen(address, port)) {
            listening.set_value(-1);
            return;
        }
        listening.set_value(server->serverPort());
        QEventLoop loop;
        loop.exec();
        // The server is destroyed in the thread that created it, as Qt requires for an object with
        // active sockets.
        server.reset();
    }));
    m_thread->start();
    const int got = result.get();
    if (got < 0) {
        m_thread->wait();
        throw Exception(QStringLiteral("Cannot listen on %1:%2").arg(address.toString()).arg(port));
    }
    m_port = quint16(got);
}

ServiceThread::~ServiceThread()
{
    m_thread->quit();
    m_thread->wait();
}

void serveOneHttpRequest(QTcpServer& server, qintptr socketDescriptor, std::function<QByteArray(const HttpMessage&)> handle,
                         QByteArray badRequest)
{
    auto* socket = new QTcpSocket(&server);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // A request can arrive in several pieces, so the buffer is shared with the handler and
    // outlives this call.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [socket, buffer, handle = std::move(handle), badRequest = std::move(badRequest)] {
                         *buffer += socket->readAll();
                         HttpMessage request;
                         try {
                             if (!parseHttpMessage(*buffer, request)) return;
                         } catch (const Exception&) {
                             socket->write(badRequest);
                             socket->disconnectFromHost();
                             return;
                         }
                         socket->write(handle(request));
                         // Pending bytes are still sent before the socket closes; `disconnected`
                         // then deletes it.
                         socket->disconnectFromHost();
                     });
}

} // namespace orvia
