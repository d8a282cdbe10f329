#include "framework/forms/TObjectSourceFrom.h"

#include "framework/forms/AttachmentFiles.h"
#include "framework/data/ado/FileContents.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia {

TObjectSourceFrom::TObjectSourceFrom(TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setWindowTitle(QStringLiteral("对象附件窗"));
    btnCancel()->setText(QStringLiteral("关闭"));
    auto* layout = new QVBoxLayout(ClientArea());
    Grid = new TDBGrid(ClientArea());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetReadOnly(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Grid);
    Files.SetConnection(&m_connection);
    DataSource.setDataSet(&Rows);
    ChooseFilesToAdd = [this] { return QFileDialog::getOpenFileNames(this, GetPhrase(11063)); };
    ChooseSaveFile = [this](const QString& name, const QString& type) {
        // The window asks about an existing file itself.
        return QFileDialog::getSaveFileName(this, QString(), name, type.isEmpty() ? QString() : QLatin1Char('*') + type,
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };
    OpenFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    auto add = [&](const char* name, const char* caption, const char* button, std::function<void()> work) {
        return AddActionButton(*actions, QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(button),
                               std::move(work));
    };
    // Added right to left: 新增, 删除, 下载, 打开 before the close button.
    m_open = add("ActOpen", "打开附件", "打开", [this] { OpenAttachment(); });
    m_download = add("ActDownLoad", "下载附件", "下载", [this] { DownloadAttachment(); });
    m_delete = add("ActDelete", "删除附件", "删除", [this] { DeleteAttachment(); });
    add("ActNew", "新增附件", "新增", [this] { AddFiles(ChooseFilesToAdd()); });
    updateActions();
}

TObjectSourceFrom::~TObjectSourceFrom() = default;

void TObjectSourceFrom::LoadAttachments()
{
    Files.SetRelevancyObjectKind(RelevancyObjectKind);
    Files.SetRelevancyNo(RelevancyNo);
    Grid->SetDataSource(nullptr);
    Files.Open(QStringLiteral("RelevancyObjectKind = :Kind AND RelevancyNo = :No"),
               {{QStringLiteral("Kind"), Variant(RelevancyObjectKind)}, {QStringLiteral("No"), Variant(RelevancyNo)}});
    showRows();
}

void TObjectSourceFrom::RefreshAttachments()
{
    Grid->SetDataSource(nullptr);
    Files.Reopen();
    showRows();
}

void TObjectSourceFrom::showRows()
{
    Grid->SetDataSource(&DataSource);
    Grid->Columns().RebuildFromFields(Rows);
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& c = Grid->Columns()[i];
        const bool name = c.FieldName().compare(QLatin1String("FileName"), Qt::CaseInsensitive) == 0;
        c.SetVisible(name);
        if (name)
            c.SetWidth(std::max(60, Grid->viewport()->width()));
    }
    updateActions();
}

void TObjectSourceFrom::updateActions()
{
    const bool rows = Rows.Active() && !Rows.IsEmpty();
    for (TAction* a : {m_delete, m_download, m_open})
        if (a)
            a->setEnabled(rows);
}

void TObjectSourceFrom::AddFiles(const QStringList& paths)
{
    int added = 0;
    try {
        for (const QString& path : paths) {
            if (!QFileInfo::exists(path))
                continue;
            if (StorableFileSize(this, path) <= 0)
                continue;
            const QByteArray bytes = ReadFileToStore(path);
            if (bytes.isEmpty())
                continue;
            const QFileInfo info(path);
            Files.AppendFile();
            Files.SetFileName(info.fileName());
            Files.SetFileType(info.suffix().isEmpty() ? QString() : QString(QLatin1Char('.') + info.suffix()));
            Files.FileTextField().SetValue(FileContentsValue(bytes));
            Rows.Post();
            ++added;
        }
        if (added > 0)
            Files.ApplyUpdates();
    } catch (...) {
        Rows.CancelBatch();
        RefreshAttachments();
        throw;
    }
    if (added > 0)
        RefreshAttachments();
}

void TObjectSourceFrom::DeleteAttachment()
{
    if (!Rows.Active() || Rows.IsEmpty())
        return;
    Files.DeleteFile();
    Files.ApplyUpdates();
    RefreshAttachments();
}

QByteArray TObjectSourceFrom::currentBytes()
{
    return StoredFileContents(Files.FileTextField());
}

void TObjectSourceFrom::DownloadAttachment()
{
    if (!Rows.Active() || Rows.IsEmpty()) {
        messageBox(this, QStringLiteral("没有附件可下载！"), captionHint(), MB_OK);
        return;
    }
    const QString name = Rows.FieldByName(QStringLiteral("FileName")).AsString();
    const QString target = ChooseSaveFile(name, Rows.FieldByName(QStringLiteral("FileType")).AsString());
    if (target.isEmpty())
        return;
    if (QFileInfo::exists(target)
        && messageBox(this, QStringLiteral("\" %1 \"已存在，是否覆盖已有文件？").arg(name), PhraseOr(7008, captionHint()),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
            == IDNO)
        return;
    const QByteArray bytes = currentBytes();
    // A failed write keeps the file that was there.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Exception(QStringLiteral("无法写入文件“%1”。").arg(target));
}

void TObjectSourceFrom::OpenAttachment()
{
    if (!Rows.Active() || Rows.IsEmpty())
        return;
    WaitCursor wait;
    const QString path = FreeTempCopyPath(AttachmentTempFolder(), Rows.FieldByName(QStringLiteral("FileName")).AsString());
    WriteAttachmentCopy(path, currentBytes());
    OpenFile(path);
}

} // namespace orvia
