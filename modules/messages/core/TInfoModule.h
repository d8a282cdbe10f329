#pragma once
// Every write of a message goes through this object: it calls the message
// procedures of the data server with a message record and turns their outputs
// back into the record. A procedure's refusal reaches the caller as an
// exception with the operation's text above the reason.

#include "modules/messages/core/InfoRecords.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orvia {
class TADOConnection;
class TADOStoredProc;
} // namespace orvia

namespace orvia::modules::messages {

// A file to attach: its number within the message and where it lies.
struct AttachmentFile {
    int AttachNo = 0;
    QString Path;
};

class TInfoModule {
public:
    explicit TInfoModule(TADOConnection& connection);
    ~TInfoModule();
    TInfoModule(const TInfoModule&) = delete;
    TInfoModule& operator=(const TInfoModule&) = delete;

    // Stores a new message (sent now or kept as a draft) with its receivers,
    // the attachments stored under its temporary InfoNo, its bill link and the
    // short messages of `smsNumbers` ("person@mobile" items, batches cut at
    // "&"): all of it or nothing. InfoNo, SendTime and RegTime come back.
    bool NewInfo(TVQInformation& info, bool sendNow, bool needsReply = true, const QString& smsNumbers = {});
    bool EditInfo(TVQInformation& info, bool clearTime, bool needsReply);
    bool DeleteInfo(const TVQInformation& info);
    // The operator's own confirmation as receiver (or reader, with AffirmAsReader).
    bool AffirmInfo(TVQInformation& info);
    bool SendInfo(TVQInformation& info);
    // Queues the short message of the record for one batch of numbers.
    bool SendNode(const TVQInformation& info, const QString& numberList);
    bool SetInfoUsed(const TVQInformation& info, bool used);
    bool AddLookMans(const TVQInformation& info);
    bool EditReManList(const TVQInformation& info);

    // Saves a stored attachment as folder + "~temp" + copy + name; found 0 when not stored.
    bool OpenAttachmentCopy(const QString& infoNo, int attachNo, int copyNo, const QString& fileName, const QString& folder, int& found,
                            QString* savedAs = nullptr);
    // Writes a stored attachment to the target through a temporary file renamed
    // into place, so that a failure leaves an existing target as it was.
    void DownloadAttachment(const QString& infoNo, int attachNo, int& found, const QString& targetFile);
    // Stores new files under the message number (a new temporary number when
    // empty, given back) and removes the stored attachments named.
    QString SaveAttachments(const QString& infoNo, const std::vector<AttachmentFile>& added, const QList<int>& removed = {});
    void DeleteAttachments(const QString& infoNo);
    void SavePublishSettings(const QString& infoNo, const QString& departments, bool published, const DateTime& validDate);

    // The short-message text of the record for receivers of that type.
    static QString SmsText(const TVQInformation& info, int receiverType);

private:
    TADOStoredProc& prepare(const char* name);
    // Runs the prepared call; a non-zero return value raises `plain`, any
    // other failure `wrapped` followed by the reason.
    void run(const QString& plain, const QString& wrapped);
    Variant output(const char* name) const;

    TADOConnection& m_connection;
    std::unique_ptr<TADOStoredProc> m_proc;
};

// A date-time output of the procedures ("yyyy-mm-dd hh:nn:ss"); zero for an empty one.
DateTime MessageTimeFromText(const QString& text);
// The parties as the party procedures take them: number, and "#" with the
// confirmation time when there is one.
QString PartyListText(const TInfoManList& list);
// A new GUID in its text form, in braces.
QString NewGuidText();

} // namespace orvia::modules::messages
