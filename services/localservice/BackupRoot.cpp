/*
 * Maps the paths a client sends to real paths inside the backup root and back to the "B:\" form.
 * Resolving first reduces each accepted spelling to a part relative to the root, then checks the
 * place on disk with its links followed. The listings put their entries through the same
 * containment test. The root is created and resolved anew on each use, so the results follow the
 * folder as it is at that moment.
 */
#include "services/localservice/BackupRoot.h"

#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvia::service {

namespace {

[[noreturn]] void refuse(const QString& clientPath)
{
    throw EDatabaseError(QStringLiteral("路径“%1”不在服务端的备份目录中，不能使用。").arg(clientPath));
}

} // namespace

BackupRoot::BackupRoot(QString folder) : m_folder(QDir(folder).absolutePath()) {}

QString BackupRoot::folder() const
{
    QDir().mkpath(m_folder);
    const QString canonical = QFileInfo(m_folder).canonicalFilePath();
    // The canonical path is empty when the folder does not exist, for example because it could not
    // be created; the absolute path then stands in.
    return canonical.isEmpty() ? m_folder : canonical;
}

bool BackupRoot::contains(const QString& realPath) const
{
    const QString root = folder();
    const QString canonical = QFileInfo(realPath).canonicalFilePath();
    // A path that does not exist has no canonical form and counts as outside.
    if (canonical.isEmpty()) return false;
    // The added "/" keeps a sibling such as /data/backup2 out of the root /data/backup.
    return canonical == root || canonical.startsWith(root + u'/');
}

QString BackupRoot::resolve(const QString& clientPath) const
{
    const QString root = folder();
    QString text = clientPath.trimmed();
    text.replace(u'\\', u'/');
    static const QRegularExpression virtualDisk(QStringLiteral("^[Bb]:(/|$)"));
    static const QRegularExpression anyDrive(QStringLiteral("^[A-Za-z]:"));
    QString relative;
    if (virtualDisk.match(text).hasMatch()) {
        relative = text.mid(2);
    } else if (text == root || text.startsWith(root + u'/')) {
        // The root is accepted both in its resolved spelling and as configured, since the two
        // differ when a link leads to it.
        relative = text.mid(root.size());
    } else if (text == m_folder || text.startsWith(m_folder + u'/')) {
        relative = text.mid(m_folder.size());
    } else if (text.startsWith(u'/') || anyDrive.match(text).hasMatch()) {
        // Also catches "B:sub", which lacks the slash after the colon.
        refuse(clientPath);
    } else {
        relative = text;
    }
    // Doubled and trailing slashes vanish here. Dot parts are refused outright, even where they
    // would stay inside the root.
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (p == u".." || p == u"." || p.contains(QChar(0))) refuse(clientPath);
    const QString full = parts.isEmpty() ? root : root + u'/' + parts.join(u'/');

    const QFileInfo info(full);
    if (info.exists()) {
        // Follows every link on the way: the place itself must lie inside.
        if (!contains(full)) refuse(clientPath);
        return info.canonicalFilePath();
    }
    if (info.isSymLink()) refuse(clientPath); // a dangling link may point anywhere
    // A new file or folder is allowed one level deep: its parent must already exist as a folder
    // inside the root.
    const QString parent = info.absolutePath();
    if (!QFileInfo(parent).isDir() || !contains(parent)) refuse(clientPath);
    return QFileInfo(parent).canonicalFilePath() + u'/' + info.fileName();
}

QString BackupRoot::resolveFolder(const QString& clientPath) const
{
    const QString real = resolve(clientPath);
    if (!QFileInfo(real).isDir()) throw EDatabaseError(QStringLiteral("服务端没有文件夹“%1”。").arg(clientPath));
    return real;
}

QString BackupRoot::clientForm(const QString& realPath, bool isFolder) const
{
    const QString root = folder();
    // Cuts by length, so the path must begin with the root as folder() spells it: /data/backup/sub
    // becomes "B:\sub\" for a folder.
    QString rest = realPath == root ? QString() : realPath.mid(root.size() + 1);
    rest.replace(u'/', u'\\');
    QString out = QStringLiteral("B:\\") + rest;
    if (isFolder && !out.endsWith(u'\\')) out += u'\\';
    return out;
}

QStringList BackupRoot::subFolders(const QString& realFolder) const
{
    QStringList out;
    const QFileInfoList entries = QDir(realFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : entries)
        if (contains(e.absoluteFilePath())) out << e.fileName();
    return out;
}

QStringList BackupRoot::files(const QString& realFolder, const QString& mask) const
{
    QStringList out;
    QDir dir(realFolder);
    // An empty mask lists every file.
    dir.setNameFilters({mask.isEmpty() ? QStringLiteral("*") : mask});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : dir.entryInfoList())
        if (contains(e.absoluteFilePath())) out << e.fileName();
    return out;
}

} // namespace orvia::service
