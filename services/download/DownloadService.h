#pragma once
// Stand-ins of the download service (resource lists, file locations, transfer
// reports; port 5852) and the storage service (file bytes; port 5856). They
// share one catalogue. Requests and answers are raw messages of the data-server
// layout; every answer starts with its own total length.
//
// A located file gets a one-time ticket: "DOWNSOURCEREQUEST" answers the
// location "<tag>,<storage host>,<storage port>", the ticket (part 1), the
// resource number (part 2) and the MD5 of the file's bytes (part 3);
// "DOWNLOADFILE" must bring the resource number and a ticket issued for it.

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <vector>

namespace orvia {

struct CatalogueResource {
    QString ResourceNo;
    int EditionNo = 1;
    QString ResourceName;
    QString ShowName;
    QString filter;        // the list filter it is listed under; empty: every list
    QByteArray bytes;
    bool missing = false;  // listed, but the storage has no bytes for it
    QString announcedMd5;  // empty: the MD5 of bytes
};

class DownloadCatalogue {
public:
    void add(CatalogueResource resource);
    // A new edition of a listed resource, with its bytes (and a checksum to announce).
    void setEdition(const QString& resourceNo, int edition, const QByteArray& bytes, const QString& announcedMd5 = {});
    // Every file of a folder, edition 1, its name as number, name and shown name.
    void addFolder(const QString& folder);

    QByteArray sourceList(const QString& filter) const;
    // Issues a ticket; false when the resource is unknown.
    bool locate(const QString& sourceNo, QString& ticket, QString& md5) const;
    // "OK", "CheckupFail" or "SourceIsNull" and the bytes.
    QString fetch(const QString& sourceNo, const QString& ticket, QByteArray& bytes) const;

    void setStorage(const QString& host, int port);
    QString storageLocation() const;

    // The reports received, each the seven parts joined by "|".
    QStringList effects() const;
    void addEffect(const QString& effect);

private:
    mutable QMutex m_mutex;
    std::vector<CatalogueResource> m_resources;
    mutable QHash<QString, QString> m_tickets; // ticket -> resource number
    QStringList m_effects;
    QString m_storageHost = QStringLiteral("127.0.0.1");
    int m_storagePort = 5856;
};

// One TCP server class for both services; `storage` selects the commands it answers.
class DownloadServer : public QTcpServer {
public:
    DownloadServer(DownloadCatalogue& catalogue, bool storage, QObject* parent = nullptr);
    // The answer message to one request message (exposed for the tests).
    QByteArray answer(const QByteArray& request);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    DownloadCatalogue& m_catalogue;
    bool m_storage;
};

} // namespace orvia
