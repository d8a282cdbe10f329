#pragma once
// The one folder tree the console may reach on the service's machine: the
// backup root. Paths from clients name places inside it, either in the form
// the console's folder browser builds ("B:\sub\file.bak", the root offered as
// the one disk "备份目录(B:)") or as the real path the service handed out.
// Anything that leaves the root after ".." and symbolic links are resolved is
// refused with a clear text; nothing outside it is ever listed, read or written.

#include <QString>
#include <QStringList>

namespace orvia::service {

class BackupRoot {
public:
    // The disk the console's browser shows for the root.
    static constexpr const char* DiskCaption = "备份目录(B:)";

    explicit BackupRoot(QString folder);

    // The real, resolved folder of the root (created when missing), without a trailing "/".
    QString folder() const;
    // The real path inside the root that a client's text names; raises
    // EDatabaseError for a path that leaves it. A path that does not exist
    // yet is allowed when its folder exists inside the root.
    QString resolve(const QString& clientPath) const;
    // The same for a folder that must exist.
    QString resolveFolder(const QString& clientPath) const;
    // Whether a real path lies inside the root once resolved.
    bool contains(const QString& realPath) const;
    // The browser's form of a real path inside the root ("B:\sub\"; folders end with "\").
    QString clientForm(const QString& realPath, bool isFolder) const;

    // Names of the sub-folders of a folder, and of its files matching a mask
    // ("*", "*.BAK", compared without regard to case); entries that lead out of
    // the root through a link are left out.
    QStringList subFolders(const QString& realFolder) const;
    QStringList files(const QString& realFolder, const QString& mask) const;

private:
    QString m_folder;
};

} // namespace orvia::service
