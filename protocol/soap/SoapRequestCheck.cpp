#include "protocol/soap/SoapRequestCheck.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Guarded.h"

#include "protocol/soap/SoapMessage.h"
#include "protocol/SealStamp.h"
#include "protocol/TextCipher.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <mutex>

namespace orvia {

namespace {

constexpr int DigestLength = 32;
constexpr int ExemptPrefixLength = 370;
constexpr qint64 WindowSecs = 10 * 60;
constexpr qint64 KeepSecs = 20 * 60;

Guarded<QString> g_logRoot;

QString illegal() { return QStringLiteral("非法数据！"); }

} // namespace

TTimeList::TTimeList(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return BusinessClock::machineTime(); }))
    , m_lastPruning(m_clock())
{
}

TTimeList& TTimeList::instance()
{
    static TTimeList list;
    return list;
}

bool TTimeList::Exists(const QString& trailer)
{
    QMutexLocker lock(&m_mutex);
    return m_stamps.contains(trailer);
}

void TTimeList::Add(const QString& trailer)
{
    QMutexLocker lock(&m_mutex);
    m_stamps.insert(trailer, m_clock());
}

int TTimeList::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_stamps.size());
}

void TTimeList::Refresh()
{
    if (!m_mutex.tryLock()) return;
    std::lock_guard lock(m_mutex, std::adopt_lock);
    const QDateTime now = m_clock();
    if (m_lastPruning.secsTo(now) / 60 <= 20) return;
    WriteSoapLog(QString::number(m_stamps.size()), QStringLiteral("Refresh"));
    for (auto it = m_stamps.begin(); it != m_stamps.end();) {
        const qint64 age = it.value().secsTo(now);
        if (age > KeepSecs || age < -KeepSecs) it = m_stamps.erase(it);
        else ++it;
    }
    m_lastPruning = now;
}

void CheckSoapDigest(const QString& text, const QString& digest)
{
    if (GetMD5String(text) != digest) throw ESoapConvertError(QStringLiteral("数据不完整！"));
}

QString remoteServerTimeRequestPrefix()
{
    SoapCall call{QStringLiteral("urn:BankComIntf-IBankCom"), QStringLiteral("GetRemoteServerDateTime"), {}};
    return writeSoapRequest(call).left(ExemptPrefixLength);
}

void CheckSoapStamp(const QString& trailer, const QString& envelope, TTimeList& list)
{
    list.Refresh();
    if (list.Exists(trailer)) throw ESoapConvertError(illegal());
    static const QString exempt = remoteServerTimeRequestPrefix();
    const bool isTimeRequest = envelope.size() > ExemptPrefixLength && QStringView(envelope).left(ExemptPrefixLength) == exempt;
    if (!isTimeRequest) {
        const auto stamp = parseStampTime(QStringView(trailer).right(StampTimeLength));
        if (!stamp) throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(trailer.right(StampTimeLength)));
        // Milliseconds are not part of the comparison.
        const QDateTime when = stamp->addMSecs(-stamp->time().msec());
        // Whole seconds on both sides, so that a stamp exactly ten minutes away is accepted.
        QDateTime now = list.now();
        now = now.addMSecs(-now.time().msec());
        if (when > now.addSecs(WindowSecs) || when < now.addSecs(-WindowSecs)) throw ESoapConvertError(illegal());
    }
    list.Add(trailer);
}

QString CheckSoapResponse(const QString& text, TTimeList& list)
{
    if (text.size() < DigestLength + StampTextLength) throw ESoapConvertError(QStringLiteral("数据不完整！"));
    const QString digest = text.right(DigestLength);
    const QString rest = text.left(text.size() - DigestLength);
    CheckSoapDigest(rest, digest);
    const QString trailer = rest.right(StampTextLength);
    const QString envelope = rest.left(rest.size() - StampTextLength);
    CheckSoapStamp(trailer, envelope, list);
    return envelope;
}

QString soapLogRoot()
{
    return g_logRoot.with([](QString& root) {
        if (root.isEmpty()) {
            const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
            root = QDir(dir).filePath(QStringLiteral("Log"));
        }
        return root;
    });
}

void setSoapLogRoot(const QString& folder)
{
    g_logRoot.set(folder);
}

void WriteSoapLog(const QString& text, const QString& name)
{
    const QDateTime now = BusinessClock::machineTime();
    const QString folder = QDir(soapLogRoot()).filePath(now.toString(QStringLiteral("yyMMddhh")));
    if (!QDir().mkpath(folder)) return;
    QFile file(QDir(folder).filePath(name + now.toString(QStringLiteral("yyMMddhh_mm_ss_zzz")) + QStringLiteral(".xml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(text.toUtf8());
}

} // namespace orvia
