#include "framework/forms/TBillAttachDialog.h"

#include "framework/forms/AttachmentFiles.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/TBillNumber.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia {

TBillAttachDialog::TBillAttachDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_kind(blKindNo), m_no(blNo)
{
    setWindowTitle(QStringLiteral("附件查看窗"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_list = new QListWidget(ClientArea());
    m_list->setObjectName(QStringLiteral("GridAttach"));
    layout->addWidget(m_list);
    ChooseFilesToAdd = [this] { return QFileDialog::getOpenFileNames(this, GetPhrase(11063)); };
    OpenFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The same actions on the buttons and in the list's menu.
    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    auto* menu = new QMenu(m_list);
    auto add = [&](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = AddActionButton(*actions, QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(caption),
                                     std::move(work));
        menu->addAction(a);
        return a;
    };
    // Added right to left: 添加附件, 删除附件, 打开附件, 确定 before the cancel button.
    add("ActSave", "确定", [this] {
        SaveAttachments();
        setModalResult(mrOk);
        close();
    });
    m_open = add("ActOpenAttach", "打开附件", [this] { OpenAttachment(); });
    m_delete = add("ActDelete", "删除附件", [this] { DeleteAttachment(); });
    add("ActNew", "添加附件", [this] { AddFiles(ChooseFilesToAdd()); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_open->Execute(); });
    if (!m_kind.isEmpty()) LoadAttachments();
    updateActions();
}

TBillAttachDialog::~TBillAttachDialog() = default;

bool TBillAttachDialog::CheckBillKind()
{
    if (!m_kind.isEmpty()) return true;
    messageBox(this, QStringLiteral("单据种类不允许为空!"), captionHint(), MB_OK);
    return false;
}

qint64 TBillAttachDialog::MaxSizeKB() { return AttachmentMaxSizeKB(); }

QString TBillAttachDialog::TempFolder() { return QDir(QDir::tempPath()).filePath(QStringLiteral("VQAttachTemp")); }

void TBillAttachDialog::LoadAttachments()
{
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    rows.SetCommandText(QStringLiteral("SELECT AttachNo, AttachType, AttachName FROM TAF310 WHERE BlKindNo = :Kind AND "
                                       "COALESCE(BlNo, '') = :BlNo ORDER BY AttachNo"));
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
    rows.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
    rows.Open();
    m_entries.clear();
    m_stored.clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = rows.FieldByName(QStringLiteral("AttachName")).AsString();
        m_entries.push_back({rows.FieldByName(QStringLiteral("AttachNo")).AsString(),
                             name, rows.FieldByName(QStringLiteral("AttachType")).AsString(), name});
        m_stored << m_entries.back().attachNo;
    }
    showEntries();
}

void TBillAttachDialog::showEntries()
{
    const int row = m_list->currentRow();
    m_list->clear();
    for (const Entry& e : m_entries) m_list->addItem(e.name);
    if (!m_entries.empty()) m_list->setCurrentRow(std::clamp(row, 0, int(m_entries.size()) - 1));
    updateActions();
}

void TBillAttachDialog::updateActions()
{
    for (TAction* a : {m_delete, m_open})
        if (a) a->setEnabled(!m_entries.empty());
}

qint64 TBillAttachDialog::uploadSize(const QString& path) { return StorableFileSize(this, path); }

void TBillAttachDialog::AddFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path) || uploadSize(path) <= 0) continue;
        const QFileInfo info(path);
        m_entries.push_back({QString(), info.fileName(), info.suffix().isEmpty() ? QString() : u'.' + info.suffix(),
                             info.absoluteFilePath()});
    }
    showEntries();
    if (!m_entries.empty()) m_list->setCurrentRow(int(m_entries.size()) - 1);
}

void TBillAttachDialog::DeleteAttachment()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_entries.size())) return;
    m_entries.erase(m_entries.begin() + row);
    showEntries();
}

void TBillAttachDialog::OpenAttachment()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_entries.size())) return;
    WaitCursor wait;
    const Entry& e = m_entries[size_t(row)];
    if (e.attachNo.isEmpty()) {
        if (!QFileInfo::exists(e.path))
            throw Exception(QStringLiteral("文件 %1 不存在，无法打开！").arg(e.path));
        OpenFile(e.path);
        return;
    }
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    rows.SetCommandText(QStringLiteral("SELECT AttachType, AttachName, AttachText FROM TAF310 WHERE AttachNo = :No"));
    rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(e.attachNo);
    rows.Open();
    if (rows.IsEmpty()) return;
    const QDir folder(TempFolder());
    if (!folder.mkpath(QStringLiteral("."))) throw Exception(QStringLiteral("无法建立临时目录“%1”。").arg(folder.path()));
    const QString path = FreeTempCopyPath(folder.path(), rows.FieldByName(QStringLiteral("AttachName")).AsString());
    // Parameters travel to the data server as text, which would end a file at
    // its first zero byte: the file is kept base64-encoded.
    WriteAttachmentCopy(path, QByteArray::fromBase64(rows.FieldByName(QStringLiteral("AttachText")).AsBytes()));
    OpenFile(path);
}

void TBillAttachDialog::SaveAttachments()
{
    QStringList kept;
    bool stopped = false;
    for (size_t i = 0; i < m_entries.size() && !stopped; ++i) {
        Entry& e = m_entries[i];
        if (!e.attachNo.isEmpty()) {
            kept << e.attachNo;
            continue;
        }
        if (!QFileInfo::exists(e.path)) {
            stopped = messageBox(this, QStringLiteral("文件 %1 不存在，无法上传，是否继续保存？ ").arg(e.path), captionHint(),
                                 MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDNO;
            continue;
        }
        if (uploadSize(e.path) <= 0) continue;
        QFile file(e.path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        Variant number;
        TBillNumber(&m_connection, QStringLiteral("TAF310"), 2).GetSaveBillNo(1, number);
        TADOCommand insert;
        insert.SetConnection(&m_connection);
        insert.SetCommandText(QStringLiteral("INSERT INTO TAF310 (AttachNo, BlKindNo, BlNo, AttachType, AttachName, AttachText) "
                                             "VALUES (:No, :Kind, :BlNo, :Type, :Name, :Bytes)"));
        insert.Parameters().ParamByName(QStringLiteral("No")).SetValue(number.toString());
        insert.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
        insert.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
        insert.Parameters().ParamByName(QStringLiteral("Type")).SetValue(e.type.left(20));
        insert.Parameters().ParamByName(QStringLiteral("Name")).SetValue(e.name);
        insert.Parameters().ParamByName(QStringLiteral("Bytes")).SetValue(QString::fromLatin1(bytes.toBase64()));
        insert.Execute();
        e.attachNo = number.toString();
        kept << e.attachNo;
    }
    if (stopped) return;
    // Only the attachments taken off this list go: others added meanwhile stay.
    for (const QString& no : m_stored) {
        if (kept.contains(no)) continue;
        TADOCommand remove;
        remove.SetConnection(&m_connection);
        remove.SetCommandText(QStringLiteral("DELETE FROM TAF310 WHERE BlKindNo = :Kind AND COALESCE(BlNo, '') = :BlNo AND "
                                             "AttachNo = :No"));
        remove.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
        remove.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
        remove.Parameters().ParamByName(QStringLiteral("No")).SetValue(no);
        remove.Execute();
    }
    m_stored = kept;
}

void TBillAttachDialog::closeEvent(QCloseEvent* event)
{
    TvqDialog::closeEvent(event);
    if (event->isAccepted()) QDir(TempFolder()).removeRecursively();
}

} // namespace orvia
