#include "app/console/forms/TBackupFileManageForm.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/forms/ConsoleList.h"
#include "app/console/forms/TvqRemoteBrowser.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
QString LastExportFolder;

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

TBackupFileManageForm::TBackupFileManageForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("BackupFileManageForm"));
    setWindowTitle(QStringLiteral("备份管理"));
    resize(760, 440);
    auto* layout = new QVBoxLayout(this);
    chkSelect = new QCheckBox(QStringLiteral("全选"), this);
    chkSelect->setObjectName(QStringLiteral("chkSelect"));
    layout->addWidget(chkSelect);
    GridView = new TDBGrid(this);
    GridView->setObjectName(QStringLiteral("GridView"));
    layout->addWidget(GridView, 1);
    pnlTools = new QWidget(this);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(pnlTools);
    tools->setContentsMargins(0, 0, 0, 0);
    btnDelete = button(pnlTools, "btnDelete", "删除备份账套");
    btnExport = button(pnlTools, "btnExport", "导出文件");
    btnRefresh = button(pnlTools, "btnRefresh", "刷新");
    btnSetBackupFolder = button(pnlTools, "btnSetBackupFolder", "备份目录");
    Label1 = new QLabel(pnlTools);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (QPushButton* b : {btnDelete, btnExport, btnRefresh, btnSetBackupFolder}) tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(Label1);
    layout->addWidget(pnlTools);
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    btnOtherFile = button(pnlBottom, "btnOtherFile", "选择其他备份");
    btnOK = button(pnlBottom, "btnOK", "确定");
    bottom->addWidget(btnOtherFile);
    bottom->addWidget(btnOK);
    layout->addWidget(pnlBottom);

    connect(btnDelete, &QPushButton::clicked, this, [this] { actDeleteBackupSuiteExecute(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { actExportFileExecute(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshFiles(); });
    connect(btnSetBackupFolder, &QPushButton::clicked, this, [this] { btnSetBackupFolderClick(); });
    connect(chkSelect, &QCheckBox::clicked, this, [this] { chkSelectClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOKClick();
        setModalResult(mrOk);
    });
    connect(btnOtherFile, &QPushButton::clicked, this, [this] { btnOtherFileClick(); });
    connect(GridView, &QAbstractItemView::doubleClicked, this, [this] { GridViewDblClick(); });
    askExportFolder = [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("请选择帐套备份文件导出目录"), LastExportFolder);
        if (!folder.isEmpty()) LastExportFolder = folder;
        return folder;
    };
}

TBackupFileManageForm::~TBackupFileManageForm() = default;

void TBackupFileManageForm::FormCreate()
{
    TvqRootForm::FormCreate();
    m_files = std::make_unique<TSuiteBackupFileHelper>();
    m_files->LoadFolder(QString());
    LinkConsoleGrid(*GridView, m_files->Files);
    // The check mark can be changed.
    GridView->SetReadOnly(false);
    showFreeSpace();
    ChooserMode = false;
}

void TBackupFileManageForm::showFreeSpace()
{
    QString text;
    m_files->FreeSpaceText(text);
    Label1->setText(text);
}

void TBackupFileManageForm::FormShow()
{
    TvqRootForm::FormShow();
    for (QWidget* w : std::initializer_list<QWidget*>{btnDelete, btnExport, Label1, btnRefresh, btnSetBackupFolder, chkSelect})
        w->setVisible(!ChooserMode);
    m_files->Files.FieldByName(QStringLiteral("Selected")).SetVisible(!ChooserMode);
    pnlBottom->setVisible(ChooserMode);
    if (ChooserMode) setWindowTitle(QStringLiteral("选择备份文件"));
}

void TBackupFileManageForm::SelectBackupFile()
{
    Initialize();
    ChooserMode = true;
    ChosenFile.clear();
    if (ShowModal() != mrOk) ChosenFile.clear();
}

void TBackupFileManageForm::RefreshFiles()
{
    if (!m_files) return;
    m_files->Refresh();
    showFreeSpace();
}

void TBackupFileManageForm::actDeleteBackupSuiteExecute()
{
    if (MessageBox(this, QStringLiteral("确实要删除选中的备份？"), QStringLiteral("提示"), MB_YESNO) == IDNO) return;
    m_files->DeleteSelected();
    showFreeSpace();
}

void TBackupFileManageForm::actExportFileExecute()
{
    if (m_files->Files.IsEmpty() || !askExportFolder) return;
    const QStringList refused = m_files->ExportSelected(askExportFolder());
    if (!refused.isEmpty())
        MessageBox(this, QStringLiteral("以下备份文件没有导出：\n") + refused.join(u'\n'), QStringLiteral("提示"), MB_ICONINFORMATION);
}

void TBackupFileManageForm::chkSelectClick()
{
    TClientDataSet& list = m_files->Files;
    if (list.IsEmpty()) return;
    const QString current = list.FieldByName(QStringLiteral("FileName")).AsString();
    list.DisableControls();
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(QStringLiteral("Selected")).SetAsBoolean(chkSelect->isChecked());
        list.Post();
    }
    if (!list.Locate(QStringLiteral("FileName"), Variant(current))) list.First();
    list.EnableControls();
}

void TBackupFileManageForm::btnOKClick()
{
    QString folder;
    GetBackupFilePath(folder);
    ChosenFile = folder + (m_files->Files.IsEmpty() ? QString() : m_files->Files.FieldByName(QStringLiteral("FileName")).AsString());
}

void TBackupFileManageForm::GridViewDblClick()
{
    if (!ChooserMode) return;
    btnOKClick();
    setModalResult(mrOk);
}

void TBackupFileManageForm::btnOtherFileClick()
{
    TvqRemoteBrowser browser(this);
    browser.FileMask = QStringLiteral("*.BAK");
    QString file;
    if (!browser.SelectFile(file)) return;
    ChosenFile = file;
    setModalResult(mrOk);
}

void TBackupFileManageForm::btnSetBackupFolderClick()
{
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("BackupFolderDialog"));
    dialog.setWindowTitle(QStringLiteral("备份目录"));
    dialog.resize(380, 130);
    auto* row = new QHBoxLayout(dialog.ClientArea());
    row->addWidget(new QLabel(QStringLiteral("备份目录："), dialog.ClientArea()));
    auto* editBackupPath = new QLineEdit(dialog.ClientArea());
    editBackupPath->setObjectName(QStringLiteral("editBackupPath"));
    editBackupPath->setReadOnly(true);
    row->addWidget(editBackupPath);
    QString folder;
    GetBackupFilePath(folder);
    editBackupPath->setText(folder);
    QPushButton* set = dialog.AddButton(QStringLiteral("BitBtn4"), QStringLiteral("设置"));
    dialog.btnCancel()->setText(QStringLiteral("关闭"));
    dialog.btnCancel()->setObjectName(QStringLiteral("BitBtn3"));
    connect(set, &QPushButton::clicked, &dialog, [&] {
        TvqRemoteBrowser browser(&dialog);
        QString chosen;
        if (!browser.SelectFolder(chosen) || !SaveBackupPath(chosen)) return;
        QString now;
        GetBackupFilePath(now);
        editBackupPath->setText(now);
        m_files->BackupFolder.clear();
        m_files->LoadFolder(QString());
        showFreeSpace();
    });
    dialog.ShowModal();
}

} // namespace orvia
