#pragma once
// Files the service writes so that a crash at any moment leaves either the old
// content or the new one under the file's name, never a part of it: written
// under a temporary name, flushed to the disk, renamed, and the folder flushed.

#include <QByteArray>
#include <QString>

namespace orvia::service {

// fsync of a file, and of a folder (so that a rename in it is on the disk);
// raise EWriteError when the system refuses.
void syncFile(const QString& path);
void syncFolder(const QString& path);
// Replaces the file's content as a whole.
void writeFileDurably(const QString& path, const QByteArray& bytes);

} // namespace orvia::service
