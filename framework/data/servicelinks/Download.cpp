#include "framework/data/servicelinks/Download.h"
#include "platform/core/BusinessClock.h"

#include "protocol/Md5.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/core/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>

namespace orvia {

namespace {

constexpr qint64 BlockSize = 65536;
constexpr qint64 DefaultMaxFileSize = 256LL * 1024 * 1024;

QByteArray gbk(const QString& text) { return toGbk(text); }

TDataPack request(const QString& command, const QStringList& parts)
{
    std::vector<QByteArray> bytes;
    for (const QString& p : parts) bytes.push_back(gbk(p));
    std::vector<QByteArrayView> views(bytes.begin(), bytes.end());
    return BuildDataPack(command, views);
}

QString partText(const std::vector<QByteArrayView>& parts, size_t i)
{
    return i < parts.size() ? fromGbk(parts[i], GbkInvalid::Replace) : QString();
}

QString localTimeText(const QDateTime& t)
{
    const QLocale locale;
    return locale.toString(t.date(), QLocale::ShortFormat) + u' ' + locale.toString(t.time(), QLocale::LongFormat);
}

// The first four bytes of a message of that length, with room for the rest.
QByteArray lengthField(qint64 length)
{
    QByteArray block;
    block.reserve(length);
    for (int shift = 0; shift < 32; shift += 8) block.append(char(length >> shift & 0xFF));
    return block;
}

class NoWindow : public DownloadProgress {};

} // namespace

qint64 maxDownloadFileSize()
{
    bool ok = false;
    const qint64 v = Settings::instance()
                         .stringValue(DownloadSettingsKey, u"MaxFileSize", QString::number(DefaultMaxFileSize))
                         .toLongLong(&ok);
    return ok && v > 0 ? qMin<qint64>(v, MaxMessageSize) : DefaultMaxFileSize;
}

QString downloadSpanText(qint64 msecs)
{
    const qint64 secs = qMax<qint64>(0, msecs) / 1000;
    return QStringLiteral("%1:%2").arg(secs / 60 % 60, 2, 10, QLatin1Char('0')).arg(secs % 60, 2, 10, QLatin1Char('0'));
}

DownloadLink::DownloadLink(QString host_, int port_, QString failMessage)
    : host(std::move(host_)), port(port_), m_failMessage(std::move(failMessage))
{
}

DownloadLink::~DownloadLink() = default;

bool DownloadLink::Connect()
{
    Disconnect();
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(host, quint16(port));
        if (socket->waitForConnected(connectTimeoutMs)) {
            m_socket = std::move(socket);
            return true;
        }
    }
    throw Exception(m_failMessage);
}

void DownloadLink::Disconnect()
{
    if (!m_socket) return;
    m_socket->abort();
    m_socket.reset();
}

bool DownloadLink::connected() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

void DownloadLink::send(const TDataPack& message)
{
    if (!m_socket) Connect();
    m_socket->write(message.Data());
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(readTimeoutMs))
            throw Exception(QStringLiteral("发送请求失败：") + m_socket->errorString());
}

QByteArray DownloadLink::readSome(qint64 count)
{
    if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(readTimeoutMs))
        throw Exception(QStringLiteral("接收应答失败：") + m_socket->errorString());
    return m_socket->read(count);
}

qint64 DownloadLink::readLength(qint64 maxLength)
{
    QByteArray head;
    while (head.size() < 4) head += readSome(4 - head.size());
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const qint64 length = qint32(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    if (length < 12 || length > maxLength) {
        Disconnect();
        throw EFormatError(QStringLiteral("应答长度无效：%1").arg(length));
    }
    return length;
}

TDataPack DownloadLink::Exchange(const TDataPack& message)
{
    send(message);
    const qint64 length = readLength(MaxMessageSize);
    QByteArray block = lengthField(length);
    while (block.size() < length) block += readSome(length - block.size());
    return CreateDataPack(std::move(block));
}

bool TResourceDownload::DownloadFile(const QString& A, const QString& B, const QString& locationTag, const QString& host_,
                                     const QString& portText, QByteArray& target, DownloadProgress& window)
{
    target.clear();
    host = host_;
    bool ok = false;
    port = portText.trimmed().toInt(&ok);
    if (!ok) port = StorageServicePort;
    Connect();
    struct Closer {
        DownloadLink& link;
        ~Closer() { link.Disconnect(); }
    } closer{*this};

    send(request(QStringLiteral("DOWNLOADFILE"), {A, B}));
    const qint64 length = readLength(maxDownloadFileSize() + 4096);
    const qint64 rest = length - 4;
    const qint64 blocks = rest / BlockSize + 1;
    const int a = window.fileProgress();
    const int span = 90 - a;
    QByteArray block = lengthField(length);
    qint64 elapsed = 0;
    for (qint64 d = 1; block.size() < length; ++d) {
        if (window.cancelled()) return false;
        if (rest > 100 && span > 0) {
            window.SetFileProgress(int((block.size() - 4) / qMax<qint64>(1, rest / span) + a));
            window.processMessages();
            QThread::msleep(1);
        }
        QElapsedTimer timer;
        timer.start();
        const qint64 want = qMin(BlockSize, length - block.size());
        const qsizetype end = block.size() + want;
        while (block.size() < end) block += readSome(end - block.size());
        const qint64 took = timer.elapsed();
        const qint64 before = elapsed;
        elapsed += took;
        const qint64 remaining = d == 1 ? took * blocks : before / d * (blocks - d);
        window.SetTimeText(QStringLiteral("用时：") + downloadSpanText(elapsed) + QString(9, u' ') + QStringLiteral("剩余：") +
                           downloadSpanText(remaining));
    }
    std::vector<QByteArrayView> parts;
    const TDataPack answer = CreateDataPack(std::move(block));
    const QString command = answer.Unpack(&parts);
    if (command == u"CheckupFail") throw Exception(QStringLiteral("验证码验证不通过！"));
    if (command == u"SourceIsNull") throw Exception(QStringLiteral("下载文件不存在！"));
    if (command == u"Fail") throw Exception(QStringLiteral("下载出错！"));
    if (!parts.empty()) target = parts[0].toByteArray();
    return true;
}

DataPacket TDownload::GetSourceList(const QString& requestKind, const QString& customer, const QString& filter)
{
    std::vector<QByteArrayView> parts;
    const TDataPack answer = Exchange(request(QStringLiteral("GETSOURCELIST"), {requestKind, customer, filter}));
    if (answer.Unpack(&parts) == u"CheckupFail") throw Exception(QStringLiteral("验证码验证不通过！"));
    return parts.empty() ? DataPacket{} : DataPacket::fromBytes(parts[0].toByteArray());
}

void TDownload::RegisterEffect(const QString& requestKind, const QString& customer, const QString& sourceNo,
                               const QString& locationTag, const QDateTime& start, const QDateTime& end, const QString& result)
{
    Exchange(request(QStringLiteral("REGISTEREFFI"),
                     {requestKind, customer, sourceNo, locationTag, localTimeText(start), localTimeText(end), result}));
}

void TDownload::DownloadFiles(const QString& requestKind, const QString& customer, DownloadProgress* window_,
                              const QString& verb, const std::vector<DownloadItem>& list)
{
    if (list.empty()) return;
    NoWindow none;
    DownloadProgress& window = window_ ? *window_ : none;
    struct Finish {
        TDownload& self;
        DownloadProgress& window;
        ~Finish()
        {
            self.Disconnect();
            window.hideWindow();
        }
    } finish{*this, window};

    const int rows = int(list.size());
    window.SetFileCount(rows);
    window.showWindow();
    window.SetTotalProgress(0);
    window.SetFileProgress(0);
    window.SetHint(QStringLiteral("正在初始化"));
    Connect();
    window.SetTotalProgress(5);
    window.SetFileProgress(5);
    int k = 1;
    for (const DownloadItem& item : list) {
        if (rows == 1) window.SetFileProgress(0);
        window.SetHint(QStringLiteral("正在") + verb + (item.ShowName.isEmpty() ? QFileInfo(item.FileName).fileName() : item.ShowName));
        std::vector<QByteArrayView> parts;
        const TDataPack located = Exchange(request(QStringLiteral("DOWNSOURCEREQUEST"), {requestKind, customer, item.SourceNo}));
        window.SetFileProgress(10);
        if (window.cancelled()) break;
        const QString command = located.Unpack(&parts);
        window.SetFileProgress(15);
        if (command == u"Fail") throw Exception(QStringLiteral("下载资源失败！"));
        const QStringList where = fromCommaText(partText(parts, 0));
        const QString tag = where.value(0), announcedMd5 = partText(parts, 3).trimmed().toLower();

        QByteArray bytes;
        TResourceDownload storage;
        const QDateTime start = BusinessClock::now().toQDateTime();
        bool complete = false;
        try {
            complete = storage.DownloadFile(partText(parts, 2), partText(parts, 1), tag, where.value(1), where.value(2), bytes, window);
        } catch (...) {
            // The transfer's own error is what the caller must see, even when the
            // report of the failed transfer cannot be delivered either.
            try {
                RegisterEffect(requestKind, customer, item.SourceNo, tag, start, BusinessClock::now().toQDateTime(), QStringLiteral("2"));
            } catch (const Exception&) {
            }
            throw;
        }
        const QDateTime end = BusinessClock::now().toQDateTime();
        if (!complete) break; // cancelled during the transfer: nothing is written
        window.SetFileProgress(85);
        const bool verified = announcedMd5.size() == 32 && md5Hex(bytes) == announcedMd5.toLatin1();
        RegisterEffect(requestKind, customer, item.SourceNo, tag, start, end,
                       !bytes.isEmpty() && verified ? QStringLiteral("1") : QStringLiteral("2"));
        window.SetFileProgress(90);
        if (!verified) throw Exception(QStringLiteral("下载文件校验不通过！"));

        QSaveFile file(item.FileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw Exception(QStringLiteral("无法写入文件“%1”：%2").arg(item.FileName, file.errorString()));
        window.SetFileProgress(100);
        window.SetTotalProgress(k * 100 / rows);
        QThread::msleep(1);
        ++k;
    }
}

} // namespace orvia
