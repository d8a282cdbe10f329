// HTTP messages as the SOAP client reads them: sized, chunked and malformed bodies.
#include "platform/net/HttpExchange.h"
#include "platform/net/ServiceThread.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Answers every connection with one fixed reply and closes.
class FixedReplyServer : public QTcpServer {
public:
    // Takes the reply by value and moves it in, so the server owns its bytes for as long as it
    // runs.
    explicit FixedReplyServer(QByteArray reply) : m_reply(std::move(reply)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The socket is a child of the server, so a connection still open when the server goes is
        // freed with it.
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            socket->write(m_reply);
            // disconnectFromHost closes only after the bytes already written have gone out, so the
            // reply arrives whole; the disconnected signal then frees the socket.
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    QByteArray m_reply;
};

} // namespace

TEST(HttpExchange, BodiesBySizeAndByChunks)
{
    // Holds just the status line: the cases add their own headers and the blank line that ends the
    // head.
    const QByteArray head = "HTTP/1.1 200 OK\r\n";
    struct Case {
        const char* what;
        QByteArray message;
        bool complete;
        QByteArray body;
    } cases[] = {
        {"sized", head + "Content-Length: 5\r\n\r\nhello", true, "hello"},
        {"sized, short", head + "Content-Length: 9\r\n\r\nhello", false, {}},
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=1\r\n world\r\n0\r\n\r\n", true, "hello world"},
        {"chunked with trailer", head + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\nX-T: 1\r\n\r\n", true, "ab"},
        {"chunked, last chunk missing", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", false, {}},
        {"chunked, head incomplete", head + "Transfer-Encoding: chunked\r\n", false, {}},
    };
    for (const Case& c : cases) {
        // An incomplete message returns false without throwing, and m is then not looked at. For a
        // complete one, consumed must reach the last byte, trailer included.
        HttpMessage m;
        EXPECT_EQ(parseHttpMessage(c.message, m), c.complete) << c.what;
        if (c.complete) {
            EXPECT_EQ(m.body, c.body) << c.what;
            EXPECT_EQ(m.consumed, c.message.size()) << c.what;
        }
    }
    // More bytes could not mend these, so they throw instead of reporting an incomplete message.
    // In the fourth, size 2 is followed by "abc": the "c" stands where the line end is due.
    const QByteArray bads[] = {head + "Content-Length: -1\r\n\r\n", head + "Content-Length: 99999999999\r\n\r\n",
                               head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
                               head + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", head + "no colon\r\n\r\n"};
    for (const QByteArray& bad : bads) {
        HttpMessage m;
        EXPECT_THROW(parseHttpMessage(bad, m), EHttpError) << bad.toStdString();
    }
}

TEST(HttpExchange, ChunkedAndUnsizedAnswersOverTheWire)
{
    // Both replies carry the body <a></a>: the first as chunks of 3 and 4 bytes, the second
    // without a length, so that the closing connection ends it.
    for (const QByteArray& reply : {QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n<a>\r\n4\r\n</a>\r\n0\r\n\r\n"),
                                    QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<a></a>")}) {
        ServiceThread server([&] { return std::make_unique<FixedReplyServer>(reply); });
        const HttpAnswer answer = httpExchange(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(server.port())), "POST", {}, "q", 5000);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, QByteArray("<a></a>"));
    }
    // An empty reply writes nothing and closes. The client has to throw here and not hand back an
    // empty answer.
    ServiceThread nobody([] { return std::make_unique<FixedReplyServer>(QByteArray()); });
    EXPECT_THROW(httpExchange(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(nobody.port())), "POST", {}, "q", 2000), EHttpError)
        << "closed without an answer";
}
