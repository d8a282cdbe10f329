#pragma once
// Opening and downloading the attachments of a message: a stored attachment
// is fetched into this run's own temporary folder under a name no earlier
// copy took ("~temp1name", "~temp2name", ...) and opened there; a download
// goes to the file the operator chose, written whole or not at all. The folder
// he last saved attachments to is remembered.

#include "modules/messages/core/TInfoManage.h"
#include "modules/messages/core/TInfoModule.h"

#include <functional>

namespace orvia::modules::messages {

// A size as the attachment grid shows it: bytes below 1024, else KB, MB or GB with two decimals.
QString FileSizeText(qint64 bytes);
// The target with the attachment's extension appended when the chosen one lacks it.
QString DownloadTarget(const QString& chosen, const QString& attachName);

// One attachment of a message as the attachment grid and the download work
// over it: a stored one, or a file added since the rows were loaded.
struct AttachmentRow {
    QString InfoNo;
    int AttachNo = 0;
    QString AttachName;
    QString UpLoadPath; // the folder of the local file, with its separator
    qint64 FileSize = 0;
    bool Mark = false;  // ticked for a download of several
    bool IsNew = false; // lies only on the local disk
    QString LocalPath() const;
};
// A stored attachment's name as a file name of its own: whatever folders it
// names (with either separator) are left out, so that it never leads out of
// the folder it is saved in.
QString AttachmentFileName(const QString& storedName);
// The stored attachments of a message, by number (without their bytes).
std::vector<AttachmentRow> StoredAttachments(TADOConnection& connection, const QString& infoNo);


class TInfoOwner {
public:
    explicit TInfoOwner(TADOConnection& connection) : m_module(connection) {}

    // A file added since the attachments were loaded opens from where it lies
    // (while it is there); any other is fetched into this run's temporary folder.
    void OpenAttachment(const AttachmentRow& row);
    void OpenLocalFile(const QString& path);
    // Fetches the stored attachment into the folder and opens it; the file's
    // path, or empty (after saying so) when the attachment is not stored.
    QString OpenStoredAttachment(const QString& folder, const QString& infoNo, int attachNo, const QString& name);
    // Writes the stored attachment to the target; raises when the target is
    // held by another program or the attachment is not stored.
    void DownloadAttachment(const QString& target, const QString& infoNo, int attachNo, const QString& name);

    // How a file is opened (the desktop's program for it); tests look instead.
    static std::function<void(const QString&)>& Opener();

    // The receiver lists of the boxes the owner's windows show.
    TInfoManage& Manage() { return m_manage; }

private:
    TInfoModule m_module;
    TInfoManage m_manage;
};

} // namespace orvia::modules::messages
