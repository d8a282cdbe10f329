#pragma once
// One HTTP/1.1 request and its answer over a blocking Qt socket, so that it can
// run on any thread without an event loop. Used for SOAP posts and WSDL reads.

#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace orvia {

// An unusable URL, a failed connection, a time-out or a malformed HTTP message.
ORVIA_EXCEPTION(EHttpError, Exception)

struct HttpAnswer {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;
    QByteArray header(const QByteArray& lowerName) const;
};

// Largest answer body accepted; a longer announced or received body is an error.
constexpr qint64 MaxHttpBody = 64 * 1024 * 1024;

// Raises EHttpError for an unusable URL, a failed connection, a time-out or a
// malformed answer.
HttpAnswer httpExchange(const QUrl& url, const QByteArray& method, const QList<QPair<QByteArray, QByteArray>>& headers,
                        const QByteArray& body, int timeoutMs);

// Reads one HTTP message head (request or answer) plus its Content-Length body
// from a buffer. Returns false while incomplete; raises EHttpError when malformed.
struct HttpMessage {
    QByteArray startLine;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qsizetype consumed = 0;
    QByteArray header(const QByteArray& lowerName) const;
};
bool parseHttpMessage(const QByteArray& buffer, HttpMessage& out, bool bodyUntilClose = false);

} // namespace orvia
