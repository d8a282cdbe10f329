/*
 * Answers the requests of the download and storage services from one in-memory catalogue.
 * incomingConnection cuts the byte stream of a socket into length-prefixed messages and hands each
 * to answer, which decodes it, picks the reply by command and role, and sends it back on the same
 * socket. The two roles meet in the catalogue: locate, on the download side, issues a ticket that
 * fetch, on the storage side, uses up. The catalogue's own mutex guards its lists, so servers can
 * share it by reference.
 */
#include "services/download/DownloadService.h"

#include "protocol/DataPacket.h"
#include "protocol/DataPack.h"
#include "protocol/Md5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/core/Guid.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QTcpSocket>

namespace orvia {

namespace {

// Requests are small; anything larger is not ours.
constexpr qint64 MaxRequestSize = 1024 * 1024;

// The views point into parts, so parts has to live until BuildDataPack has run; the caller's
// temporary list does.
QByteArray message(const QString& command, const std::vector<QByteArray>& parts = {})
{
    std::vector<QByteArrayView> views(parts.begin(), parts.end());
    return BuildDataPack(command, views).Data();
}

} // namespace

void DownloadCatalogue::add(CatalogueResource resource)
{
    QMutexLocker lock(&m_mutex);
    m_resources.push_back(std::move(resource));
}

// Matches the number exactly and updates every entry that carries it; an unknown number changes
// nothing. Leaving announcedMd5 out clears an earlier announced checksum, so locate goes back to
// computing it from the bytes.
void DownloadCatalogue::setEdition(const QString& resourceNo, int edition, const QByteArray& bytes, const QString& announcedMd5)
{
    QMutexLocker lock(&m_mutex);
    for (CatalogueResource& r : m_resources) {
        if (r.ResourceNo != resourceNo) continue;
        r.EditionNo = edition;
        r.bytes = bytes;
        r.announcedMd5 = announcedMd5;
    }
}

void DownloadCatalogue::addFolder(const QString& folder)
{
    // add takes the mutex for each file, so it must not be held here: QMutex is not recursive and
    // would deadlock. The contents are read into memory now, so later changes on disk are not
    // served. Files that cannot be opened are skipped.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        add({info.fileName(), 1, info.fileName(), info.fileName(), QString(), file.readAll(), false, QString()});
    }
}

void DownloadCatalogue::setStorage(const QString& host, int port)
{
    QMutexLocker lock(&m_mutex);
    m_storageHost = host;
    m_storagePort = port;
}

QString DownloadCatalogue::storageLocation() const
{
    QMutexLocker lock(&m_mutex);
    // With host "files" and port 5856 this gives "CS1,files,5856".
    return QStringLiteral("CS1,%1,%2").arg(m_storageHost).arg(m_storagePort);
}

QByteArray DownloadCatalogue::sourceList(const QString& filter) const
{
    DataPacket p;
    p.addField(QStringLiteral("ResourceNo"));
    p.addField(QStringLiteral("EditionNo"), QStringLiteral("i4"));
    p.addField(QStringLiteral("ResourceName"));
    p.addField(QStringLiteral("ShowName"));
    QMutexLocker lock(&m_mutex);
    for (const CatalogueResource& r : m_resources)
        if (r.filter.isEmpty() || filter.isEmpty() || r.filter == filter)
            p.appendRow({r.ResourceNo, QString::number(r.EditionNo), r.ResourceName, r.ShowName});
    return p.toBytes();
}

bool DownloadCatalogue::locate(const QString& sourceNo, QString& ticket, QString& md5) const
{
    QMutexLocker lock(&m_mutex);
    for (const CatalogueResource& r : m_resources) {
        if (r.ResourceNo.compare(sourceNo, Qt::CaseInsensitive) != 0) continue;
        // Each call issues a fresh ticket, and earlier ones for the same resource stay valid until
        // fetched. The ticket is stored with the catalogue's spelling of the number, not the
        // caller's.
        ticket = newGuidText();
        m_tickets.insert(ticket, r.ResourceNo);
        md5 = r.announcedMd5.isEmpty() ? QString::fromLatin1(md5Hex(r.bytes)) : r.announcedMd5;
        return true;
    }
    return false;
}

QString DownloadCatalogue::fetch(const QString& sourceNo, const QString& ticket, QByteArray& bytes) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_tickets.constFind(ticket);
    // A ticket brought with the wrong number is refused before the erase, so it stays usable for
    // the right one.
    if (it == m_tickets.constEnd() || it.value() != sourceNo) return QStringLiteral("CheckupFail");
    // The ticket is spent here, even when the answer turns out to be "SourceIsNull"; another try
    // needs a new locate. The bytes argument is written for "OK" alone.
    m_tickets.erase(it);
    for (const CatalogueResource& r : m_resources) {
        if (r.ResourceNo != sourceNo) continue;
        if (r.missing) return QStringLiteral("SourceIsNull");
        bytes = r.bytes;
        return QStringLiteral("OK");
    }
    return QStringLiteral("SourceIsNull");
}

QStringList DownloadCatalogue::effects() const
{
    QMutexLocker lock(&m_mutex);
    return m_effects;
}

void DownloadCatalogue::addEffect(const QString& effect)
{
    QMutexLocker lock(&m_mutex);
    m_effects.append(effect);
}

DownloadServer::DownloadServer(DownloadCatalogue& catalogue, bool storage, QObject* parent)
    : QTcpServer(parent), m_catalogue(catalogue), m_storage(storage)
{
}

QByteArray DownloadServer::answer(const QByteArray& request)
{
    std::vector<QByteArrayView> parts; // views into the message, which must outlive them
    TDataPack pack;
    QString command;
    // A message that cannot be decoded gets a "Fail" answer, and the connection stays open.
    try {
        pack = CreateDataPack(request);
        command = pack.Unpack(&parts);
    } catch (const Exception&) {
        return message(QStringLiteral("Fail"));
    }
    // A part the client left out reads as empty text, so the branches below need no count checks
    // of their own.
    auto text = [&](size_t i) { return i < parts.size() ? fromGbk(parts[i], GbkInvalid::Replace) : QString(); };
    const bool knownKind = text(0) == u"A1" || text(0) == u"A2";
    if (m_storage) {
        if (command != u"DOWNLOADFILE") return message(QStringLiteral("Fail"));
        QByteArray bytes;
        const QString result = m_catalogue.fetch(text(0), text(1), bytes);
        return result == u"OK" ? message(result, {bytes}) : message(result);
    }
    if (command == u"GETSOURCELIST") {
        if (!knownKind) return message(QStringLiteral("CheckupFail"));
        return message(QStringLiteral("OK"), {m_catalogue.sourceList(text(2))});
    }
    if (command == u"DOWNSOURCEREQUEST") {
        QString ticket, md5;
        if (!knownKind || !m_catalogue.locate(text(2), ticket, md5)) return message(QStringLiteral("Fail"));
        return message(QStringLiteral("OK"), {toGbk(m_catalogue.storageLocation()), toGbk(ticket), toGbk(text(2)), md5.toLatin1()});
    }
    if (command == u"REGISTEREFFI") {
        QStringList all;
        // Seven parts are recorded whatever was sent: with "a" and "b" alone the report is
        // "a|b|||||".
        for (size_t i = 0; i < 7; ++i) all.append(text(i));
        m_catalogue.addEffect(all.join(u'|'));
        return message(QStringLiteral("OK"));
    }
    return message(QStringLiteral("Fail"));
}

void DownloadServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Shared with the lambda below, so bytes of an unfinished message survive from one readyRead
    // to the next.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        // One read may bring several messages or part of one, so the loop answers every complete
        // message and leaves the rest in the buffer.
        while (buffer->size() >= 4) {
            const auto* b = reinterpret_cast<const uchar*>(buffer->constData());
            // The length is little-endian and counts the whole message, its own four bytes
            // included: 2C 01 00 00 means 300 bytes in total. A set top bit makes it negative,
            // which the range check below rejects.
            const qint64 length = qint32(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
            if (length < 12 || length > MaxRequestSize) {
                // abort emits disconnected, which deletes the socket later, not at once, so this
                // running lambda stays valid until it returns.
                socket->abort();
                return;
            }
            if (buffer->size() < length) return;
            const QByteArray request = buffer->left(length);
            buffer->remove(0, length);
            socket->write(answer(request));
        }
    });
}

} // namespace orvia
