#pragma once
// "文件路径选择窗": the disks, folders and files of the service's machine as
// the console commands give them (CLIENTGETDISK, CLIENTGETSUBFOLDER,
// CLIENTGETFILE); the local file system is never read. Three uses: choose an
// existing file, a folder, or a folder and the name of a new file.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class TvqRemoteBrowser : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqRemoteBrowser(QWidget* parent = nullptr);

    QLabel* lblPath;
    QTreeWidget* tvFolderView;
    QWidget* pnl2;
    QLineEdit* edtNewFile;
    QWidget* pnlFile;
    QListWidget* lstFile;
    QPushButton* btnOK;

    QString FileMask = QStringLiteral("*");
    QString DefaultFileName;

    bool ShowFiles() const { return m_showFiles; }
    void SetShowFiles(bool on);
    bool ShowFileName() const { return m_showFileName; }
    void SetShowFileName(bool on);
    bool NewFileMode = false;

    bool SelectFile(QString& fileName);
    bool SelectFolder(QString& path);
    bool SelectNewFile(QString& fileName);

    QString GetNodePath(QTreeWidgetItem* node) const;
    QString GetSelectedPath() const;
    QString GetFullFileName() const;
    bool CheckSelection();
    QString ShortenPathCaption(const QString& path) const;
    void btnOKClick();

protected:
    void FormCreate() override;

private:
    void AddFolderNodes(QTreeWidgetItem* parent, const QString& commaText);
    void tvFolderViewExpanding(QTreeWidgetItem* node);
    void tvFolderViewChange();
    void FillFileList(const QString& commaText);
    QString maskExtension() const;

    bool m_showFiles = true;
    bool m_showFileName = true;
    QString m_desktopPath;
};

} // namespace orvia
