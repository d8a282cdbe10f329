#pragma once
// The document rule: a document's save, with the pictures of its body and
// its attachments, as one request to the data server (every file read
// before it is sent, so a file that cannot be read refuses the save naming
// it and nothing is written), and the commands on saved documents. What may
// be done is decided by the document procedures on the server.

#include "modules/documents/core/TDocThread.h"
#include "platform/core/DateTime.h"

#include <QPointer>

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::documents {

struct DocAttachment {
    qint64 id = 0;     // 0 for one not yet stored
    QString name;      // the file's name
    QString folder;    // where the file lies, with its final separator (UpLoadPath)
    QString attachNo, handleManNo, kindNo;
    int pagesNum = 0;
    std::optional<DateTime> estabDt;
    int listSn = 0;
    int editionNo = 1;
    bool newEdition = false; // the stored contents are replaced by the file's
    qint64 fileSize = 0;
    QString path() const { return folder + name; }
};

struct DocumentInput {
    QString docId; // given by the save to a new document
    QString kindNo, title, html, publishDeptNo, docNo;
    std::optional<DateTime> publishTime; // none: the server's time
    std::optional<bool> shared; // "是否共享", set by its publisher only; none: as it is
    std::optional<int> sn;      // "序号"; none: no number
    bool autoDocNo = false;
    int docNoFashion = 0;
    bool applyReadList = false;
    int readRange = 0; // 0 employees, 1 departments, 2 everybody
    QString readList;
    bool mustRead = false;
    bool addToFrequent = false;
    std::vector<DocAttachment> attachments;
    // Information values by field of the kind's format; an empty one removes the stored value.
    std::vector<std::pair<QString, QString>> values;
    // The classification nodes it is to be under; none: the stored ones stay.
    std::optional<QStringList> nodes;
};

enum class DocCommand { Delete, Stop, Start, Publish, Withdraw, Share, Unshare, ChangeKind };

struct DocRights {
    bool administrator = false; // manages every kind (super user, document administrator)
    QStringList managedKinds;
};

class TDocumentRule {
public:
    explicit TDocumentRule(TADOConnection& connection);

    // Mode 0 new, 1 changed. The new document's DocID is set in `doc`, and its
    // body's pictures are rewritten to their marks. Raises with the reason.
    // Mode 9 publishes the saved document `doc.docId` to the outside web sites
    // (`WebPublish` says which and how), on a thread of its own.
    void Save(int mode, DocumentInput& doc);
    static constexpr int WebPublishMode = 9;
    WebPublishRequest WebPublish;
    // The latest publishing run, while it runs.
    QPointer<TDocThread> PublishThread;
    TDocThread* StartWebPublish(const QString& docId);
    void Command(const QString& docId, DocCommand command, const QString& kindNo = QString());
    // The operator's reading of the document, with his note.
    void MarkRead(const QString& docId, const QString& memo);
    void SetFrequent(const QString& docId, bool on);
    // Files the document under the archive number, or takes it out (of that number, or of every one).
    void File(const QString& docId, const QString& number, bool cancel);
    // Takes the document's listed filings (TAM020.ID) out of the archive.
    void CancelFilings(const QString& docId, const QList<qint64>& ids);
    // Saves only the read list (the viewer's "设置查看人").
    void SaveReadList(const QString& docId, int range, const QString& list, bool mustRead);
    DocRights Rights();
    // The classification nodes (TAM016.PointNo) the document is under.
    void SaveNodes(const QString& docId, const QStringList& nodes);

    QStringList StoredMarks(const QString& docId);
    // The bytes of a stored attachment.
    QByteArray AttachmentContents(qint64 id);
    // The stored document's attachments in their order, without their contents.
    std::vector<DocAttachment> Attachments(const QString& docId);
    // The document's attachment list becomes the one given, in one request
    // (every new file read before it is sent).
    void SaveAttachments(const QString& docId, const std::vector<DocAttachment>& attachments);

private:
    // The files of the new attachments and editions, read whole; raises naming one that cannot be read.
    static std::vector<QByteArray> ReadAttachmentFiles(const std::vector<DocAttachment>& attachments);
    void SendAttachments(const QString& docId, const std::vector<DocAttachment>& attachments, const std::vector<QByteArray>& contents);
    TADOConnection& m_connection;
};

QString DocCommandName(DocCommand command);

} // namespace orvia::modules::documents
