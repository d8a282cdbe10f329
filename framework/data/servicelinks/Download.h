#pragma once
// The client of the download service (resource lists, file locations, transfer
// reports) and of the storage service (file bytes). Both speak raw messages of
// the data-server layout (DataPack.h) over TCP: no seal, compression or cipher.
//
// A file is written to its target only when the MD5 digest that the download
// service announces for it matches the bytes received; the length that the
// storage service announces is bounded by the setting MaxFileSize (bytes,
// under "\Software\Karvo\Download\", default 256 MiB).

#include "protocol/DataPacket.h"
#include "protocol/DataPack.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class QTcpSocket;

namespace orvia {

inline constexpr char16_t DownloadSettingsKey[] = u"\\Software\\Karvo\\Download\\";
constexpr int DownloadServicePort = 5852;
constexpr int StorageServicePort = 5856;
// The largest file the storage service may announce.
qint64 maxDownloadFileSize();

// What the progress window of a download shows. The default does nothing, for
// downloads without a window.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    virtual void SetFileCount(int count) {}
    virtual void SetFileProgress(int percent) {}
    virtual void SetTotalProgress(int percent) {}
    virtual void SetHint(const QString& text) {}
    virtual void SetTimeText(const QString& text) {}
    virtual void showWindow() {}
    virtual void hideWindow() {}
    // Lets the window handle pending input between blocks.
    virtual void processMessages() {}
    virtual bool cancelled() const { return false; }
    virtual int fileProgress() const { return 0; }
};

// One row of a download list.
struct DownloadItem {
    QString SourceNo;
    QString SourceName;
    QString ShowName; // optional
    QString FileName; // full local path to write
};

// "mm:ss" of a span in milliseconds.
QString downloadSpanText(qint64 msecs);

// A blocking TCP link of the download clients: connects with two tries of
// 10 s, exchanges whole messages whose answers carry their own length.
class DownloadLink {
public:
    DownloadLink(QString host, int port, QString failMessage);
    ~DownloadLink();
    DownloadLink(const DownloadLink&) = delete;
    DownloadLink& operator=(const DownloadLink&) = delete;

    QString host;
    int port;
    int connectTimeoutMs = 10000;
    int readTimeoutMs = 30000;

    bool Connect();
    void Disconnect();
    bool connected() const;
    void send(const TDataPack& request);
    // Reads the 4-byte total length L (bounded by maxLength) and returns it.
    qint64 readLength(qint64 maxLength);
    // Reads up to `count` bytes (at most what arrives within the time-out).
    QByteArray readSome(qint64 count);
    // A whole answer message; raises for a dropped connection or a short answer.
    TDataPack Exchange(const TDataPack& request);

private:
    QString m_failMessage;
    std::unique_ptr<QTcpSocket> m_socket;
};

class TResourceDownload : public DownloadLink {
public:
    TResourceDownload() : DownloadLink(QString(), StorageServicePort, QStringLiteral("连接Varnel云存储服务端失败")) {}

    // Sends "DOWNLOADFILE" (A, B) to host:portText (5856 when the text is no
    // number) and puts the file's bytes into `target`. Returns false when the
    // window's cancel flag stopped the transfer (target is then empty).
    bool DownloadFile(const QString& A, const QString& B, const QString& locationTag, const QString& host,
                      const QString& portText, QByteArray& target, DownloadProgress& window);
};

class TDownload : public DownloadLink {
public:
    explicit TDownload(QString host = {})
        : DownloadLink(std::move(host), DownloadServicePort, QStringLiteral("连接Varnel软件下载服务端失败")) {}

    DataPacket GetSourceList(const QString& requestKind, const QString& customer, const QString& filter);
    void DownloadFiles(const QString& requestKind, const QString& customer, DownloadProgress* window, const QString& verb,
                       const std::vector<DownloadItem>& list);
    void RegisterEffect(const QString& requestKind, const QString& customer, const QString& sourceNo,
                        const QString& locationTag, const QDateTime& start, const QDateTime& end, const QString& result);
};

} // namespace orvia
