#pragma once
// What the attachment windows share: the copy of a stored file that is opened
// from the temp folder, and the check of a file before it is stored.

#include <QByteArray>
#include <QString>

class QWidget;

namespace orvia {

// The first "~temp" + n + name (n = 1, 2, ...) that the folder does not hold;
// only the name's own file name is used, so a stored name cannot lead outside it.
QString FreeTempCopyPath(const QString& folder, const QString& fileName);
// Writes the bytes to a new file; raises when it cannot.
void WriteAttachmentCopy(const QString& path, const QByteArray& bytes);
// The file's size when it can be stored; -1 after its message for one that
// cannot be opened ("正在被使用"), an empty one (phrase 11062) and one above
// the size limit (the setting Attachments/MaxSizeKB, 10240 by default), -1
// without one for a missing file.
qint64 StorableFileSize(QWidget* owner, const QString& path);
qint64 AttachmentMaxSizeKB();
// The folder the attachment windows open their copies from: made for this run
// of the program, readable by the user alone, removed with everything in it
// when the program ends. Raises when it cannot be made.
QString AttachmentTempFolder();
// Removes what that folder holds (the folder stays for the run).
void ClearAttachmentTempFolder();

} // namespace orvia
