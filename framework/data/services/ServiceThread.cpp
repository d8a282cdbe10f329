/*
 * Runs a TCP server in a thread of its own: the constructor returns once the server listens, or
 * throws, and the destructor ends the event loop and waits for the thread.
 */
#include "framework/data/services/ServiceThread.h"

#include "platform/core/Exceptions.h"

#include <QEventLoop>
#include <future>

namespace orvia {

ServiceThread::ServiceThread(Factory factory, const QHostAddress& address, quint16 port)
{
    std::promise<int> listening;
    auto result = listening.get_future();
    m_thread.reset(QThread::create([factory = std::move(factory), address, port, &listening] {
        // Created, used and destroyed inside the thread, because a QObject's events are handled by
        // the thread it lives in.
        std::unique_ptr<QTcpServer> server = factory();
        if (!server->listen(address, port)) {
            listening.set_value(-1);
            return;
        }
        listening.set_value(server->serverPort());
        QEventLoop loop;
        loop.exec();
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

} // namespace orvia
