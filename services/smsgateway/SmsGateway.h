#pragma once
// Stand-in of the SMS gateway the data server's outbox hands short messages
// to: an HTTP endpoint on loopback that takes one batch per request (the
// numbers, the text in GBK and the priority), answers for each number whether
// it was taken, and keeps what it took for a test to read.
//
// Request: "POST /sms" with the headers "X-Sms-Numbers" (numbers joined by
// ","), "X-Sms-Priority" (a digit) and "X-Sms-Nickname" (0 or 1), and the text
// as GBK bytes in the body. Answer 200: one line per number, "number 0" when
// taken, "number 1 reason" when not. While unavailable every request gets 503.
//
// Short messages that came in: "GET /inbox" answers what the gateway holds,
// one line each: its message id, the sender's number, the time it arrived
// ("yyyy-MM-dd hh:mm:ss") and the text as base64 of GBK bytes, separated by
// tabs. The gateway keeps them; a reader takes each id once.

#include "platform/net/HttpExchange.h"

#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <vector>

namespace orvia::smsgateway {

struct SmsBatch {
    QStringList numbers;
    QString text;
    int priority = 5;
    bool nickname = false;
};

// Builds and reads the request and the answer, for the gateway and its callers.
struct SmsRequest {
    static QList<QPair<QByteArray, QByteArray>> headers(const SmsBatch& batch);
    static QByteArray body(const SmsBatch& batch);
    // Raises Exception for a malformed request.
    static SmsBatch parse(const HttpMessage& request);
};

struct IncomingSms {
    QString id, number, received, text;
};
QByteArray inboxText(const std::vector<IncomingSms>& messages);
// Lines that do not read are skipped.
std::vector<IncomingSms> parseInbox(const QByteArray& body);

struct SmsNumberResult {
    QString number;
    bool taken = false;
    QString reason;
};
QByteArray answerText(const std::vector<SmsNumberResult>& results);
std::vector<SmsNumberResult> parseAnswer(const QByteArray& body);

class SmsGatewayService : public QTcpServer {
public:
    explicit SmsGatewayService(QObject* parent = nullptr) : QTcpServer(parent) {}

    // What the gateway took, in order (the whole batch once per request).
    std::vector<SmsBatch> taken() const;
    // Whether it answers requests (false: 503).
    void setAvailable(bool available);
    // Numbers it refuses (answered "1 空号").
    void refuse(const QString& number);
    // A short message from that number arrives now (or at `received`); its id.
    QString receive(const QString& number, const QString& text, const QString& received = {});

    QByteArray handle(const HttpMessage& request);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    mutable QMutex m_mutex;
    std::vector<SmsBatch> m_taken;
    std::vector<IncomingSms> m_inbox;
    QStringList m_refused;
    bool m_available = true;
};

} // namespace orvia::smsgateway
