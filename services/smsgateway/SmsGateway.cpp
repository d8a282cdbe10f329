/*
 * Converts SMS batches, per-number results and incoming messages to and from their HTTP form, and
 * runs a small gateway on top of that. A connection passes through incomingConnection to handle,
 * which picks the inbox or the send path, lets SmsRequest::parse check a batch, and answers with a
 * line for each number. Each writer has a matching reader for the calling side, so the two must
 * change together. The service's lists and its availability flag are shared state, read and
 * changed only under m_mutex.
 */
#include "services/smsgateway/SmsGateway.h"

#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/net/ServiceThread.h"

#include <QDateTime>
#include <QMutexLocker>

namespace orvia::smsgateway {

namespace {

QByteArray httpAnswer(int status, const QByteArray& body)
{
    // A status other than 200, 503 and 404 is given the reason "Bad Request", so a new status
    // needs its own case here.
    const QByteArray reason = status == 200 ? "OK" : status == 503 ? "Service Unavailable" : status == 404 ? "Not Found" : "Bad Request";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: text/plain; charset=GBK\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

QList<QPair<QByteArray, QByteArray>> SmsRequest::headers(const SmsBatch& batch)
{
    return {{"Content-Type", "text/plain; charset=GBK"},
            {"X-Sms-Numbers", batch.numbers.join(u',').toLatin1()},
            {"X-Sms-Priority", QByteArray::number(batch.priority)},
            {"X-Sms-Nickname", batch.nickname ? "1" : "0"}};
}

// Characters GBK lacks are replaced here, because parse rejects a whole batch whose body is not
// valid GBK.
QByteArray SmsRequest::body(const SmsBatch& batch) { return toGbk(batch.text, GbkUnencodable::Replace); }

SmsBatch SmsRequest::parse(const HttpMessage& request)
{
    SmsBatch b;
    for (const QByteArray& n : request.header("x-sms-numbers").split(',')) {
        const QByteArray number = n.trimmed();
        // Blank entries are passed over, so "123, ,+456" gives the two numbers "123" and "+456".
        // Having none left is an error further down.
        if (number.isEmpty()) continue;
        for (char c : number)
            if (!(c >= '0' && c <= '9') && c != '+') throw Exception(QStringLiteral("号码无效：%1").arg(QString::fromLatin1(number)));
        b.numbers << QString::fromLatin1(number);
    }
    if (b.numbers.isEmpty()) throw Exception(QStringLiteral("没有号码"));
    bool ok = false;
    b.priority = request.header("x-sms-priority").trimmed().toInt(&ok);
    if (!ok || b.priority < 0 || b.priority > 9) throw Exception(QStringLiteral("优先级无效"));
    b.nickname = request.header("x-sms-nickname").trimmed() == "1";
    b.text = fromGbk(request.body, GbkInvalid::Throw);
    if (b.text.isEmpty()) throw Exception(QStringLiteral("没有内容"));
    return b;
}

QByteArray answerText(const std::vector<SmsNumberResult>& results)
{
    QByteArray out;
    for (const SmsNumberResult& r : results) {
        out += r.number.toLatin1();
        out += r.taken ? QByteArray(" 0") : QByteArray(" 1 ") + toGbk(r.reason, GbkUnencodable::Replace);
        out += '\n';
    }
    return out;
}

std::vector<SmsNumberResult> parseAnswer(const QByteArray& body)
{
    std::vector<SmsNumberResult> out;
    for (const QByteArray& raw : body.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        const QList<QByteArray> parts = line.split(' ');
        SmsNumberResult r;
        r.number = QString::fromLatin1(parts.value(0));
        r.taken = parts.value(1) == "0";
        // The 2 stands for the two spaces. In "123 1 reason" the number takes 3 bytes and the flag
        // 1, so the reason starts at 3 + 1 + 2 = 6 and may contain spaces itself.
        if (!r.taken) r.reason = fromGbk(line.mid(parts.value(0).size() + parts.value(1).size() + 2), GbkInvalid::Replace);
        out.push_back(r);
    }
    return out;
}

QByteArray inboxText(const std::vector<IncomingSms>& messages)
{
    QByteArray out;
    for (const IncomingSms& m : messages)
        out += m.id.toLatin1() + '\t' + m.number.toLatin1() + '\t' + m.received.toLatin1() + '\t' +
               toGbk(m.text, GbkUnencodable::Replace).toBase64() + '\n';
    return out;
}

std::vector<IncomingSms> parseInbox(const QByteArray& body)
{
    std::vector<IncomingSms> out;
    for (const QByteArray& line : body.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('\t');
        if (parts.size() != 4 || parts[0].isEmpty() || parts[1].isEmpty()) continue;
        // Strict decoding: a damaged text drops its line instead of yielding a partial message.
        const auto text = QByteArray::fromBase64Encoding(parts[3], QByteArray::AbortOnBase64DecodingErrors);
        if (!text) continue;
        out.push_back({QString::fromLatin1(parts[0]), QString::fromLatin1(parts[1]), QString::fromLatin1(parts[2]),
                       fromGbk(*text, GbkInvalid::Replace)});
    }
    return out;
}

std::vector<SmsBatch> SmsGatewayService::taken() const
{
    // The lock covers the copying, so the caller gets a list of its own that later requests do not
    // alter.
    QMutexLocker lock(&m_mutex);
    return m_taken;
}

void SmsGatewayService::setAvailable(bool available)
{
    QMutexLocker lock(&m_mutex);
    m_available = available;
}

void SmsGatewayService::refuse(const QString& number)
{
    QMutexLocker lock(&m_mutex);
    m_refused << number;
}

QString SmsGatewayService::receive(const QString& number, const QString& text, const QString& received)
{
    QMutexLocker lock(&m_mutex);
    // Messages are never removed from m_inbox, so counting them gives unique ids: in1, in2 and so
    // on.
    const QString id = QStringLiteral("in%1").arg(m_inbox.size() + 1);
    m_inbox.push_back({id, number, received.isEmpty() ? BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : received, text});
    return id;
}

QByteArray SmsGatewayService::handle(const HttpMessage& request)
{
    const QList<QByteArray> start = request.startLine.split(' ');
    QMutexLocker lock(&m_mutex);
    if (start.value(0) == "GET" && start.value(1) == "/inbox") return m_available ? httpAnswer(200, inboxText(m_inbox)) : httpAnswer(503, "Unavailable");
    // Checked ahead of availability, so an unknown path gets 404 even while the gateway is
    // unavailable.
    if (start.value(0) != "POST" || start.value(1) != "/sms") return httpAnswer(404, "Not found");
    if (!m_available) return httpAnswer(503, "Unavailable");
    SmsBatch batch;
    try {
        batch = SmsRequest::parse(request);
    } catch (const Exception& e) {
        // The parser's message becomes the body of the 400 answer, and the batch is not recorded.
        return httpAnswer(400, toGbk(e.message(), GbkUnencodable::Replace));
    }
    std::vector<SmsNumberResult> results;
    for (const QString& n : batch.numbers) results.push_back({n, !m_refused.contains(n), m_refused.contains(n) ? QStringLiteral("空号") : QString()});
    // The batch is kept whole, refused numbers included; the refusal shows only in the answer
    // lines.
    m_taken.push_back(batch);
    return httpAnswer(200, answerText(results));
}

// Qt calls this for each new connection. Because the descriptor is handed on directly, no socket
// is queued for nextPendingConnection().
void SmsGatewayService::incomingConnection(qintptr socketDescriptor)
{
    serveOneHttpRequest(*this, socketDescriptor, [this](const HttpMessage& request) { return handle(request); }, httpAnswer(400, "Bad request"));
}

} // namespace orvia::smsgateway
