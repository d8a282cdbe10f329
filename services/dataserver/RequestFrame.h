#pragma once
// Reading one request off a connection and taking it apart. Every length is
// checked before anything is allocated; a request that cannot be read is a
// closed connection, one that fails a check gets a refusal code.

#include "protocol/PackSeal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace orvia::dataserver {

// The framing itself is broken (foreign header, oversized, cut short): the
// connection cannot go on and is closed.
ORVIA_EXCEPTION(EFrameError, Exception)
// A request whose command or parts are not what the command needs; answered
// with the message, the connection goes on.
ORVIA_EXCEPTION(ERequestError, Exception)

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Exactly `size` bytes or an exception.
    virtual void readExact(char* into, qsizetype size) = 0;
};

enum class FrameKind { TimeQuestion, Sealed };

struct Frame {
    FrameKind kind = FrameKind::Sealed;
    QByteArray bytes; // the whole enciphered request, header included
};

// Reads the 7-byte header and what it announces. `reserve` is asked for the
// announced size before it is allocated; false closes the connection.
Frame readFrame(FrameSource& source, int64_t maxBytes, const std::function<bool(int64_t)>& reserve);

struct ParsedRequest {
    QString command;
    std::vector<QByteArray> parts;
    QString guid;        // the stamp's GUID: the request's identity
    int64_t stampClock = 0; // the client's clock plus its offset (stampClockOf)
    // The session key of the commands that carry one, else empty.
    QString sessionKey() const;
    QString text(size_t part) const;
};

// Deciphers and checks a sealed request (ESealError with the refusal code),
// then checks the command and its parts (ERequestError). A compressed request
// that would inflate beyond `maxInflated` bytes is refused (code 2) before it does.
// `reserve` is asked for each copy before it is made (OpenSealedPack), and
// for the parts taken out of the message; a refusal is code 2.
ParsedRequest parseRequest(QByteArrayView enciphered, int64_t maxInflated = MaxMessageSize, const PackReserve& reserve = {});
// Code 5 unless the stamp lies less than `toleranceMinutes` from `now`, the
// local wall clock as stampClockNow() gives it.
void checkStamp(const ParsedRequest& request, int64_t now, int toleranceMinutes);

// Commands whose run changes something: a resent one is answered from memory.
bool isWriteCommand(const QString& command);

} // namespace orvia::dataserver
