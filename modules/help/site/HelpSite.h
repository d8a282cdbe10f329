#pragma once
// The static help site written in capture mode: per object a folder by its
// menu path (group and object), one page per window with its picture, its
// purpose, operations, fields and others, one dictionary page per item, and
// the common dialogs' pages in the common groups, written once. Every name
// taken from a caption or menu is cut to a safe file name.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::help {

// The site's root folder: a setting of the installation ("HelpSiteFolder"),
// by default "Help" in the user's capture folder.
QString HelpSiteRoot();

// A window's picture on the help site: "<form name>.jpg" in the first folder
// (depth first) named like the object; empty when there is none.
QString FindHelpPicture(const QString& root, const QString& objectName, const QString& formName);

// The group and object folder names of a menu path (its systems from the top,
// then the object): the first system, or under a "进销存" system the second
// ("基础设置" there becoming "进销存基础设置"); the object is the last name.
QPair<QString, QString> HelpFolderOfPath(const QStringList& path);

class THelpSite {
public:
    THelpSite(TADOConnection& connection, QString root);

    // The folders of the next object's windows (each ending in "/"): the
    // object's under its group, or "栏目" (with the caption's) for an entry without object.
    void PrepareHelpFolders(int objectNo, const QString& caption);
    const QStringList& CaptureFolders() const { return m_folders; }

    // Writes the window's page, picture and dictionary pages into each folder;
    // a common dialog's once into its common group. `pairs`: (operation
    // caption, page file) of the pages its operations opened. Answers the
    // page's file name, empty when nothing was written.
    QString CaptureHelpPages(QWidget& window, const QList<QPair<QString, QString>>& pairs);

private:
    QString ensure(const QString& relative);
    void writePage(const QString& folder, QWidget& window, const QString& name, const QList<QPair<QString, QString>>& pairs);

    TADOConnection& m_connection;
    QString m_root;
    QStringList m_folders;
};

} // namespace orvia::help
