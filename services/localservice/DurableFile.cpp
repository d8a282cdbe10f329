/*
 * Replaces a file by filling a hidden sibling, forcing it to the disk, renaming it over the target
 * and then forcing the folder. Each step runs only after the one before it succeeded, and a
 * failure raises EWriteError.
 */
#include "services/localservice/DurableFile.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

namespace orvia::service {

namespace {

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) throw EWriteError(QStringLiteral("无法打开“%1”。").arg(QFileInfo(path).fileName()));
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) throw EWriteError(QStringLiteral("无法把“%1”写到磁盘上。").arg(QFileInfo(path).fileName()));
}

} // namespace

void syncFile(const QString& path) { syncPath(path, O_RDONLY); }
void syncFolder(const QString& path) { syncPath(path, O_RDONLY | O_DIRECTORY); }

void writeFileDurably(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    // The temporary sits in the target's own folder because rename(2) cannot cross file systems.
    // "a.xml" becomes ".a.xml." plus eight random hex digits plus ".part".
    const QString temp = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' +
                         QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part");
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
            f.remove();
            throw EWriteError(QStringLiteral("无法写入“%1”。").arg(info.fileName()));
        }
        // flush() above only hands Qt's buffer to the kernel; fsync puts it on the disk before the
        // rename.
        if (::fsync(f.handle()) != 0) {
            f.remove();
            throw EWriteError(QStringLiteral("无法把“%1”写到磁盘上。").arg(info.fileName()));
        }
    }
    // rename(2) replaces the old file in one step.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw EWriteError(QStringLiteral("无法写入“%1”。").arg(info.fileName()));
    }
    // If this raises, the new content already stands under the name.
    syncFolder(info.absolutePath());
}

} // namespace orvia::service
