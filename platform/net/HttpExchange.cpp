/*
 * Sends one HTTP/1.1 request over a blocking Qt socket and parses messages from a growing buffer.
 * httpExchange() appends what arrives and calls parseHttpMessage() again until the message is
 * complete. The parser keeps no state between calls: it starts from the first byte each time and
 * returns false while bytes are missing. The end of a body comes from chunked coding, from
 * Content-Length, or, for an answer without a length, from the server closing the connection.
 */
#include "platform/net/HttpExchange.h"

#include "platform/core/Exceptions.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace orvia {

namespace {

// Names are stored in lower case, so `lowerName` must be lower case too. The first of several
// equal headers wins, and a missing header looks the same as an empty one.
QByteArray findHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& lowerName)
{
    for (const auto& h : headers)
        if (h.first == lowerName) return h.second;
    return {};
}

// A chunked body: hexadecimal chunk sizes (extensions after ";" ignored), each
// chunk followed by CR LF, a last chunk of size 0, optional trailers and CR LF.
bool readChunkedBody(const QByteArray& buffer, qsizetype pos, HttpMessage& out)
{
    // For "3\r\nabc\r\n0\r\n\r\n" the body is "abc" and `pos` moves on by 3, 5 and 3 bytes; the
    // closing CR LF brings the consumed bytes to 13. `out` gets its body only when the last chunk
    // is complete.
    QByteArray body;
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0) {
            if (buffer.size() - pos > 1024) throw EHttpError(QStringLiteral("Malformed HTTP chunk size"));
            return false;
        }
        QByteArray sizeText = buffer.mid(pos, lineEnd - pos);
        if (const qsizetype semi = sizeText.indexOf(';'); semi >= 0) sizeText.truncate(semi);
        bool ok = false;
        const qint64 chunk = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || chunk < 0 || body.size() + chunk > MaxHttpBody) throw EHttpError(QStringLiteral("Malformed HTTP chunk size"));
        pos = lineEnd + 2;
        if (chunk == 0) {
            // Trailers, if any, end with an empty line.
            const qsizetype end = buffer.mid(pos, 2) == "\r\n" ? pos : buffer.indexOf("\r\n\r\n", pos);
            if (end < 0) return false;
            out.body = std::move(body);
            // Without trailers `end` equals `pos`, and only the CR LF there is consumed. With
            // trailers it points at the last trailer's own CR LF, so that and the empty line make
            // 4 bytes.
            out.consumed = end + (end == pos ? 2 : 4);
            return true;
        }
        // The 2 is the CR LF behind the chunk, which must have arrived before it can be checked.
        if (buffer.size() < pos + chunk + 2) return false;
        if (buffer.mid(pos + chunk, 2) != "\r\n") throw EHttpError(QStringLiteral("Malformed HTTP chunk"));
        body += buffer.mid(pos, chunk);
        pos += chunk + 2;
    }
}

} // namespace

QByteArray HttpAnswer::header(const QByteArray& lowerName) const { return findHeader(headers, lowerName); }
QByteArray HttpMessage::header(const QByteArray& lowerName) const { return findHeader(headers, lowerName); }

bool parseHttpMessage(const QByteArray& buffer, HttpMessage& out, bool bodyUntilClose)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > 64 * 1024) throw EHttpError(QStringLiteral("HTTP header too long"));
        return false;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    // Clears what an earlier, incomplete pass left in `out`. Once the head is complete, start line
    // and headers are filled in even if the result is false, and httpExchange() relies on that
    // when the peer closes.
    out = HttpMessage{};
    out.startLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) throw EHttpError(QStringLiteral("Malformed HTTP header"));
        out.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray lengthText = out.header("content-length");
    const qsizetype bodyStart = headEnd + 4;
    // Chunked coding is looked at first, so a Content-Length beside it is ignored.
    if (out.header("transfer-encoding").toLower().contains("chunked")) return readChunkedBody(buffer, bodyStart, out);
    if (lengthText.isEmpty()) {
        // A request without a length has no body and ends with its head. An answer may run until
        // the close, which the buffer alone cannot show.
        if (!bodyUntilClose) {
            out.consumed = bodyStart;
            return true;
        }
        if (buffer.size() - bodyStart > MaxHttpBody) throw EHttpError(QStringLiteral("HTTP body too large"));
        return false; // the caller reads until the peer closes
    }
    bool ok = false;
    const qint64 length = lengthText.toLongLong(&ok);
    if (!ok || length < 0 || length > MaxHttpBody) throw EHttpError(QStringLiteral("Invalid HTTP Content-Length"));
    if (buffer.size() - bodyStart < length) return false;
    out.body = buffer.mid(bodyStart, length);
    // The offset of the first byte after this message, where a following one in the same buffer
    // would begin.
    out.consumed = bodyStart + length;
    return true;
}

HttpAnswer httpExchange(const QUrl& url, const QByteArray& method, const QList<QPair<QByteArray, QByteArray>>& headers,
                        const QByteArray& body, int timeoutMs)
{
    if (!url.isValid() || url.scheme() != u"http" || url.host().isEmpty())
        throw EHttpError(QStringLiteral("Invalid URL: %1").arg(url.toString()));
    // One deadline covers connecting, sending and receiving together; each wait gets what is left
    // of it.
    QDeadlineTimer deadline(timeoutMs);
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(80)));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        throw EHttpError(QStringLiteral("Unable to connect to %1: %2").arg(url.authority(), socket.errorString()));

    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty()) path = "/";
    if (url.hasQuery()) path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // "Connection: close" makes the server close after its answer, which ends a body sent without
    // a length.
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + url.authority().toLatin1() +
                         "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& h : headers) request += h.first + ": " + h.second + "\r\n";
    request += "\r\n" + body;
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            throw EHttpError(QStringLiteral("Sending to %1 failed: %2").arg(url.authority(), socket.errorString()));

    QByteArray buffer;
    HttpMessage message;
    for (;;) {
        if (parseHttpMessage(buffer, message, true)) break;
        // The peer has closed and everything received has been parsed. A body without a length is
        // complete now, while one that falls short of its Content-Length raises.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd >= 0 && message.header("content-length").isEmpty()) {
                message.body = buffer.mid(headEnd + 4);
                break;
            }
            throw EHttpError(QStringLiteral("The connection to %1 closed before the answer was complete").arg(url.authority()));
        }
        if (deadline.hasExpired()) throw EHttpError(QStringLiteral("Timed out waiting for %1").arg(url.authority()));
        // The result is not needed, because the next round checks the buffer, the connection and
        // the deadline again.
        if (socket.bytesAvailable() == 0) socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        buffer += socket.readAll();
    }
    HttpAnswer answer;
    const QList<QByteArray> parts = message.startLine.split(' ');
    bool ok = false;
    // "HTTP/1.1 200 OK" splits into "HTTP/1.1", "200" and "OK". An error status such as 500 is
    // returned to the caller, not raised.
    answer.status = parts.value(1).toInt(&ok);
    if (!ok || !parts.value(0).startsWith("HTTP/")) throw EHttpError(QStringLiteral("Malformed HTTP answer"));
    answer.headers = message.headers;
    answer.body = message.body;
    return answer;
}

} // namespace orvia
