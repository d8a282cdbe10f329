#pragma once
// The backup file manager: the service's ".bak" files with their kind,
// account set, time and size and the free space; deletes and exports the
// marked files, changes the backup folder, and, as chooser ("选择备份文件"),
// gives the file an account set is restored from.

#include "app/console/forms/TSuiteBackupFileHelper.h"
#include "framework/forms/TvqRootForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {

class TDBGrid;

class TBackupFileManageForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TBackupFileManageForm(QWidget* parent = nullptr);
    ~TBackupFileManageForm() override;

    TDBGrid* GridView;
    QCheckBox* chkSelect;
    QLabel* Label1;
    QWidget* pnlTools; // the buttons the console moves onto its own bar
    QPushButton* btnDelete;
    QPushButton* btnExport;
    QPushButton* btnRefresh;
    QPushButton* btnSetBackupFolder;
    QWidget* pnlBottom;
    QPushButton* btnOK;
    QPushButton* btnOtherFile;

    TSuiteBackupFileHelper& BackupFiles() { return *m_files; }
    QString ChosenFile;
    bool ChooserMode = false;
    // The local folder an export goes to; asks the user unless a test sets it.
    std::function<QString()> askExportFolder;

    // Chooser mode, modal; ChosenFile afterwards (empty when nothing was chosen).
    void SelectBackupFile();
    void RefreshFiles();

    void actDeleteBackupSuiteExecute();
    void actExportFileExecute();
    void chkSelectClick();
    void btnOKClick();
    void GridViewDblClick();
    void btnOtherFileClick();
    void btnSetBackupFolderClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void showFreeSpace();

    std::unique_ptr<TSuiteBackupFileHelper> m_files;
};

} // namespace orvia
