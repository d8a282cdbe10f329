/*
 * Answers bank payment calls and account queries over HTTP from accounts kept in memory. A
 * connection goes from incomingConnection to handle, which returns the WSDL or parses the SOAP
 * body and passes the call to dispatch; dispatch picks the ledger operation by name and wraps its
 * result as a SOAP response. The ledger's public operations hold one mutex while they touch
 * accounts, transactions and payments. Bookings made by pay show up in queryAdapter and
 * queryBalance, and the outcome it keeps per PayBN is what queryPay reads.
 */
#include "services/bankcom/BankComService.h"
#include "platform/core/BusinessClock.h"

#include "protocol/DataPacket.h"
#include "protocol/soap/SoapConverter.h"
#include "platform/net/ServiceThread.h"
#include "protocol/soap/SoapInterfaces.h"

#include <QMutexLocker>
#include <QTcpSocket>

namespace orvia {

namespace {

// Writes the time of the first canned booking as 2026-01-05-09.30.00.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd-hh.mm.ss");

QByteArray httpAnswer(int status, const QByteArray& body, const QByteArray& type = "text/xml; charset=utf-8")
{
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : status == 400 ? "Bad Request" : "Internal Server Error";
    // Content-Length counts bytes, so the body must be encoded already; Chinese text counted in
    // characters would come out short and cut the answer off.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray wsdlDocument(const QString& endpoint)
{
    // The endpoint comes from the request's Host header and path and lands in an XML attribute, so
    // it is escaped to keep the document well formed.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\r\n<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
               "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" name=\"IBankComservice\">"
               "<service name=\"IBankComservice\"><port name=\"IBankComPort\" binding=\"IBankCombinding\">"
               "<soap:address location=\"%1\"/></port></service></definitions>")
        .arg(endpoint.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// Accounts come before bookings, because addAccount replaces the whole entry and would wipe a
// balance already moved. The first account starts at 500000000 fen, gains 2500000 and pays 800000,
// which leaves 501700000; the two bookings use up vouchers V00000001 and V00000002.
BankComLedger::BankComLedger()
{
    addAccount(QStringLiteral("6222020200001234567"), QStringLiteral("演示公司基本户"), 500000000);
    addAccount(QStringLiteral("6222020200007654321"), QStringLiteral("演示公司一般户"), 120000000);
    const QDateTime opening(QDate(2026, 1, 5), QTime(9, 30, 0));
    book(QStringLiteral("6222020200001234567"), QStringLiteral("2"), 2500000, QStringLiteral("6228480000000001"),
         QStringLiteral("客户甲"), QStringLiteral("货款"), opening);
    book(QStringLiteral("6222020200001234567"), QStringLiteral("1"), 800000, QStringLiteral("6228480000000002"),
         QStringLiteral("供应商乙"), QStringLiteral("采购付款"), opening.addDays(1));
}

void BankComLedger::addAccount(const QString& accNo, const QString& name, qint64 balance)
{
    QMutexLocker lock(&m_mutex);
    // A number already present gets the new name and balance, while its earlier transactions stay
    // listed.
    m_accounts[accNo] = Account{name, balance};
}

void BankComLedger::addAccounts(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    // Lines are collected first and added only once all of them parse, so a bad line leaves the
    // ledger as it was.
    std::vector<std::tuple<QString, QString, qint64>> accounts;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList parts = line.split(u',');
        bool ok = false;
        // value(2) yields an empty string on a line with too few fields, so the conversion clears
        // ok instead of reading past the list.
        const qint64 balance = parts.value(2).trimmed().toLongLong(&ok);
        if (parts.size() != 3 || parts[0].trimmed().isEmpty() || !ok)
            throw Exception(QStringLiteral("账户文件第%1行应为“账号,户名,余额(分)”：%2").arg(i + 1).arg(line));
        accounts.emplace_back(parts[0].trimmed(), parts[1].trimmed(), balance);
    }
    for (const auto& [accNo, name, balance] : accounts) addAccount(accNo, name, balance);
}

qint64 BankComLedger::balance(const QString& accNo) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_accounts.find(accNo);
    // An unknown account reads as 0, the same as one with nothing in it.
    return it == m_accounts.end() ? 0 : it->second.balance;
}

void BankComLedger::addTransaction(const QString& accNo, const QString& drcrf, const QString& vouhNo, qint64 amount, const QString& otherAcc,
                                   const QString& otherName, const QString& summary, const QDateTime& when)
{
    QMutexLocker lock(&m_mutex);
    Account& account = m_accounts[accNo];
    account.balance += drcrf == u"1" ? -amount : amount;
    m_transactions.push_back({accNo, drcrf, vouhNo, amount, otherAcc, otherName, summary, account.balance, when});
}

// The caller must hold m_mutex, as pay does; taking it here would deadlock, since QMutex is not
// recursive. The constructor needs no lock because no other thread knows the object yet. The
// balance moves first, so that the transaction row records the balance after the booking.
void BankComLedger::book(const QString& accNo, const QString& drcrf, qint64 amount, const QString& otherAcc,
                         const QString& otherName, const QString& summary, const QDateTime& when)
{
    Account& account = m_accounts[accNo];
    account.balance += drcrf == u"1" ? -amount : amount;
    m_transactions.push_back({accNo, drcrf, QStringLiteral("V%1").arg(++m_serial, 8, 10, QLatin1Char('0')), amount, otherAcc,
                              otherName, summary, account.balance, when});
}

// Both dates are inclusive whole days, and one that does not parse as yyyyMMdd leaves its side
// open: from 20260106 with an unreadable end date, the canned bookings of the first account yield
// only the second. Rows keep the order in which they were added, not the order of their times.
QByteArray BankComLedger::queryAdapter(const QString& accNo, const QString& startDt, const QString& endDt) const
{
    const QDate from = QDate::fromString(startDt, QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(endDt, QStringLiteral("yyyyMMdd"));
    DataPacket p;
    for (const char* f : {"Drcrf", "VouhNo", "Amount", "RecipBkNo", "RecipAccNo", "RecipName", "Summary", "UseCN",
                          "PostScript", "Balance", "Time"})
        p.addField(QString::fromLatin1(f));
    QMutexLocker lock(&m_mutex);
    for (const BankTransaction& t : m_transactions) {
        const QDate day = t.time.date();
        if (t.accNo != accNo || (from.isValid() && day < from) || (to.isValid() && day > to)) continue;
        // Values must follow the order of the field names above: summary fills both Summary and
        // UseCN, while RecipBkNo and PostScript stay empty.
        p.appendRow({t.drcrf, t.vouhNo, QString::number(t.amount), QString(), t.recipAccNo, t.recipName, t.summary,
                     t.summary, QString(), QString::number(t.balance), t.time.toString(kTimeFormat)});
    }
    return p.toBytes();
}

QString BankComLedger::queryBalance(const QString& accNoList, QByteArray& resultDt) const
{
    DataPacket p;
    p.addField(QStringLiteral("AccNo"));
    p.addField(QStringLiteral("Balance"));
    p.addField(QStringLiteral("QueryTime"));
    const QString now = BusinessClock::now().toString(QStringLiteral("yyyyMMddhhmmss"));
    QMutexLocker lock(&m_mutex);
    for (const QString& raw : accNoList.split(u',', Qt::SkipEmptyParts)) {
        const QString accNo = raw.trimmed();
        const auto it = m_accounts.find(accNo);
        // One unknown number ends the whole query: the rows gathered so far are dropped and
        // resultDt stays untouched, so dispatch sends an empty ResultDt beside the message.
        if (it == m_accounts.end()) return QStringLiteral("账号不存在：") + accNo;
        p.appendRow({accNo, QString::number(it->second.balance), now});
    }
    resultDt = p.toBytes();
    return QStringLiteral("0");
}

// The lock spans the whole data set, so no other call sees it half done. Each row is judged
// against the balance the earlier ones left: with 1000 fen in the payer's account, rows of 700 and
// 500 give one booking and one refusal, and the refusal does not undo the booking. The return
// value is "0" even then; the outcome of a row stands in its PayState.
QString BankComLedger::pay(const QByteArray& payDataSet, QByteArray& resultDt)
{
    const DataPacket in = DataPacket::fromBytes(payDataSet);
    DataPacket out;
    out.addField(QStringLiteral("PayBN"));
    out.addField(QStringLiteral("PayState"));
    out.addField(QStringLiteral("InfoEx"));
    QMutexLocker lock(&m_mutex);
    const QDateTime now = BusinessClock::now().toQDateTime();
    for (int r = 0; r < int(in.rows.size()); ++r) {
        const QString payBN = in.value(r, QStringLiteral("PayBN"));
        const QString payAcc = in.value(r, QStringLiteral("PayAccNo"));
        const QString recAcc = in.value(r, QStringLiteral("RecAccNo"));
        bool ok = false;
        const qint64 amount = in.value(r, QStringLiteral("PayAmt")).toLongLong(&ok);
        QString state = QStringLiteral("9"), info;
        const auto it = m_accounts.find(payAcc);
        // Tested before amount and balance, so a repeated PayBN is not booked again, even within
        // one data set. A refused PayBN is used up too, and a retry needs a new one.
        if (payBN.isEmpty() || m_payments.contains(payBN)) info = QStringLiteral("付款批号重复或为空");
        else if (!ok || amount <= 0) info = QStringLiteral("金额无效");
        else if (it == m_accounts.end()) info = QStringLiteral("付款账号不存在");
        else if (it->second.balance < amount) info = QStringLiteral("余额不足");
        else {
            book(payAcc, QStringLiteral("1"), amount, recAcc, in.value(r, QStringLiteral("RecAccNameCN")), QStringLiteral("网银付款"), now);
            if (m_accounts.count(recAcc))
                book(recAcc, QStringLiteral("2"), amount, payAcc, in.value(r, QStringLiteral("PayAccNameCN")), QStringLiteral("网银收款"), now);
            state = QStringLiteral("1");
            // m_serial is read after the bookings, so the reference carries the number of the last
            // voucher. On a fresh ledger, a payment between the two canned accounts books
            // V00000003 and V00000004 and answers BC00000004; one to an outside account answers
            // BC00000003.
            info = QStringLiteral("BC%1").arg(m_serial, 8, 10, QLatin1Char('0'));
        }
        // Only the first outcome is kept, so a duplicate answered "9" does not hide from queryPay
        // that the payment was booked.
        if (!payBN.isEmpty() && !m_payments.contains(payBN)) m_payments.insert(payBN, Payment{state, info});
        out.appendRow({payBN, state, info});
    }
    resultDt = out.toBytes();
    return QStringLiteral("0");
}

QString BankComLedger::queryPay(const QByteArray& qryDataSet, QByteArray& resultDt) const
{
    const DataPacket in = DataPacket::fromBytes(qryDataSet);
    DataPacket out;
    out.addField(QStringLiteral("PayBN"));
    out.addField(QStringLiteral("PayState"));
    QMutexLocker lock(&m_mutex);
    for (int r = 0; r < int(in.rows.size()); ++r) {
        const QString payBN = in.value(r, QStringLiteral("PayBN"));
        const auto it = m_payments.constFind(payBN);
        const QString state = it == m_payments.constEnd() ? QStringLiteral("8") : it->state == u"1" ? QStringLiteral("7") : it->state;
        out.appendRow({payBN, state});
    }
    resultDt = out.toBytes();
    return QStringLiteral("0");
}

BankComService::BankComService(QObject* parent) : QTcpServer(parent) {}

QByteArray BankComService::dispatch(const SoapCall& call)
{
    const SoapInterfaceInfo& intf = soapInterface(QStringLiteral("IBankCom"));
    if (call.ns != intf.ns) throw ESoapError(QStringLiteral("Unknown interface %1").arg(call.ns));
    const QString& op = call.operation;
    SoapCall answer{intf.ns, op, {}};
    std::optional<SoapValue> result;
    // Call this after the ledger operation, which fills the bytes handed over here.
    auto resultDt = [&](const QByteArray& bytes) { answer.values.push_back(SoapValue::bytes(QStringLiteral("ResultDt"), bytes)); };
    if (op == u"GetRemoteServerDateTime") {
        // The shift applies to this answer alone; bookings and QueryTime use BusinessClock::now()
        // without it.
        result = SoapValue::dateTime(QStringLiteral("return"), DateTime::fromQDateTime(BusinessClock::machineTime().addSecs(m_clockAhead)));
    } else if (op == u"QueryAdapter") {
        result = SoapValue::bytes(QStringLiteral("return"),
                                  m_ledger.queryAdapter(requireSoapValue(call.values, QStringLiteral("aAccNo")).text,
                                                        requireSoapValue(call.values, QStringLiteral("aStartDt")).text,
                                                        requireSoapValue(call.values, QStringLiteral("aEndDt")).text));
    } else if (op == u"QueryBalance") {
        QByteArray out;
        result = SoapValue::string(QStringLiteral("return"),
                                   m_ledger.queryBalance(requireSoapValue(call.values, QStringLiteral("aAccNoList")).text, out));
        resultDt(out);
    } else if (op == u"PayentAdapter") {
        QByteArray out;
        result = SoapValue::string(QStringLiteral("return"),
                                   m_ledger.pay(requireSoapValue(call.values, QStringLiteral("PayDataSet")).toBytes(), out));
        resultDt(out);
    } else if (op == u"QueryPayAdapter") {
        QByteArray out;
        result = SoapValue::string(QStringLiteral("return"),
                                   m_ledger.queryPay(requireSoapValue(call.values, QStringLiteral("QryDataSet")).toBytes(), out));
        resultDt(out);
    } else {
        throw ESoapError(QStringLiteral("No method named %1 is supported by interface IBankCom").arg(op));
    }
    return writeSoapResponse(answer, result).toUtf8();
}

QByteArray BankComService::handle(const HttpMessage& request)
{
    const QList<QByteArray> start = request.startLine.split(' ');
    // value() gives an empty array for a missing word, so a malformed start line falls through to
    // the 404 below.
    const QByteArray method = start.value(0), path = start.value(1);
    if (method == "GET" && path.endsWith("/wsdl/IBankCom")) {
        QByteArray soapPath = path;
        // A GET of /x/wsdl/IBankCom advertises /x/soap/IBankCom on the host the client named, so a
        // path prefix survives.
        soapPath.replace("/wsdl/IBankCom", "/soap/IBankCom");
        return httpAnswer(200, wsdlDocument(QStringLiteral("http://%1%2").arg(QString::fromLatin1(request.header("host")),
                                                                              QString::fromLatin1(soapPath))));
    }
    if (method != "POST" || !path.endsWith("/soap/IBankCom")) return httpAnswer(404, "Not found", "text/plain");
    try {
        const SoapCall call = TOPToSoapDomConvert::ParseRequest(request.body, m_stamps);
        QByteArray answer = httpAnswer(200, dispatch(call));
        if (call.operation == u"PayentAdapter") {
            // The payment is already booked here, and a call that raised never reaches this point,
            // so it uses up no drop.
            int left = m_dropPayAnswers.load();
            // A failed exchange reloads left, so concurrent calls each claim a different drop and
            // the counter stays at or above zero. With one drop and two calls, one sees 1 and goes
            // unanswered, the other reloads 0 and answers.
            while (left > 0 && !m_dropPayAnswers.compare_exchange_weak(left, left - 1)) {}
            if (left > 0) return {}; // booked, and the line goes dead before the answer
        }
        return answer;
    } catch (const ESoapConvertError& e) {
        // Conversion errors are reported as the client's fault and other exceptions as the
        // server's; both carry status 500, so only the fault code tells them apart.
        return httpAnswer(500, writeSoapFault(QStringLiteral("SOAP-ENV:Client"), e.message()).toUtf8());
    } catch (const Exception& e) {
        return httpAnswer(500, writeSoapFault(QStringLiteral("SOAP-ENV:Server"), e.message()).toUtf8());
    }
}

void BankComService::incomingConnection(qintptr socketDescriptor)
{
    // The handler captures this, so the service must stay alive while a request is being served.
    serveOneHttpRequest(*this, socketDescriptor, [this](const HttpMessage& request) { return handle(request); },
                        httpAnswer(400, "Bad request", "text/plain"));
}

} // namespace orvia
