/*
 * Shows a bill's attachments and edits them in memory until they are saved together. m_entries is
 * the working list and the list widget mirrors it row by row, so a row number is also an index
 * into it. An entry with an empty attachNo is a local file not stored yet; one with a number is a
 * row of TAF310. Adding and deleting change only m_entries, and SaveAttachments then sends the
 * kept numbers and the new files in one procedure call. Opened attachments are written to a
 * temporary folder that is cleared when the dialog closes.
 */
#include "framework/forms/TBillAttachDialog.h"

#include "framework/forms/AttachmentFiles.h"
#include "framework/data/ado/FileContents.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The text cut to what fits in `width` pixels, ending in "..." when cut.
QString FitAttachText(const QFontMetrics& metrics, const QString& text, int width)
{
    // Text that fits is returned whole, so the dots appear only when something is cut.
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    // The dots' own width is set aside first: with 100 pixels and dots of 12, the longest
    // beginning of up to 88 pixels is kept. A cell narrower than the dots leaves a room of 0, not
    // a negative one.
    const int room = std::max(0, width - metrics.horizontalAdvance(dots));
    int n = 0;
    while (n < text.size() && metrics.horizontalAdvance(text.left(n + 1)) <= room) ++n;
    return text.left(n) + dots;
}

// A listed file: its type's icon at the left, on a light strip when selected,
// the name after it on the selection's dark blue or on white.
class AttachNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The item is drawn entirely here, without the base class, so a new visual state has to be
    // added by hand. Save and restore keep the pen from leaking into the next item.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QRect cell = option.rect;
        painter->save();
        painter->fillRect(cell, selected ? QColor(10, 36, 106) : QColor(Qt::white));
        if (selected) painter->fillRect(QRect(cell.left(), cell.top() + 1, 17, cell.height() - 2), QColor(200, 236, 255));
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        // The 16 pixel icon is centred in the row: a height of 18 leaves one pixel above it.
        icon.paint(painter, QRect(cell.left(), cell.top() + (cell.height() - 16) / 2, 16, 16));
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        const QRect text = cell.adjusted(20, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          FitAttachText(option.fontMetrics, index.data(Qt::DisplayRole).toString(), text.width()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // At least 18 pixels, so that the icon keeps a pixel above and below even with a small
        // font.
        return {size.width(), std::max(size.height(), 18)};
    }
};

// The icon of a file's type; a program gets the program's own.
QIcon AttachTypeIcon(const QString& name, const QString& type)
{
    if (type.compare(QLatin1String(".exe"), Qt::CaseInsensitive) == 0 && !QApplication::windowIcon().isNull())
        return QApplication::windowIcon();
    // One provider serves all calls. It is asked by name, as a stored attachment has no file on
    // disk to look at, and the general file icon stands in when it knows none.
    static const QFileIconProvider provider;
    const QIcon icon = provider.icon(QFileInfo(name));
    return icon.isNull() ? provider.icon(QFileIconProvider::File) : icon;
}

} // namespace

// The kind may be empty here; nothing is loaded then, and the kind and number have to come through
// the ShowAttachments that takes them.
TBillAttachDialog::TBillAttachDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_kind(blKindNo), m_no(blNo)
{
    setWindowTitle(QStringLiteral("附件查看窗"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_list = new QListWidget(ClientArea());
    m_list->setObjectName(QStringLiteral("GridAttach"));
    m_list->setItemDelegate(new AttachNameDelegate(m_list));
    layout->addWidget(m_list);
    // The file chooser and the opener are held as functions and called at the moment of use, so
    // one put in their place later takes effect.
    ChooseFilesToAdd = [this] { return QFileDialog::getOpenFileNames(this, GetPhrase(11063)); };
    OpenFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // The same actions on the buttons and in the list's menu.
    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    auto* menu = new QMenu(m_list);
    // Button and menu entry share one action, so enabling or disabling it in updateActions reaches
    // both.
    auto add = [&](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = AddActionButton(*actions, QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(caption),
                                     std::move(work));
        menu->addAction(a);
        return a;
    };
    // Added right to left: 添加附件, 删除附件, 打开附件, 确定 before the cancel button.
    add("ActSave", "确定", [this] {
        // A save that was refused or broken off leaves the dialog open with its entries.
        if (!SaveAttachments()) return;
        setModalResult(mrOk);
        close();
    });
    m_open = add("ActOpenAttach", "打开附件", [this] { OpenAttachment(); });
    m_delete = add("ActDelete", "删除附件", [this] { DeleteAttachment(); });
    add("ActNew", "添加附件", [this] { AddFiles(ChooseFilesToAdd()); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_list->viewport()->mapToGlobal(at)); });
    // A double click goes through the action rather than straight to OpenAttachment.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_open->Execute(); });
    if (!m_kind.isEmpty()) LoadAttachments();
    // Needed for the empty kind, where no load has set the actions' state.
    updateActions();
}

TBillAttachDialog::~TBillAttachDialog() = default;

// Shows the entries as they stand, without reading them again.
int TBillAttachDialog::ShowAttachments()
{
    if (!CheckBillKind()) return mrCancel;
    return ShowModal();
}

// Points the same dialog at another bill. The load replaces m_entries, so additions and deletions
// not yet saved are dropped.
int TBillAttachDialog::ShowAttachments(const QString& blKindNo, const QString& blNo)
{
    m_kind = blKindNo;
    m_no = blNo;
    if (!CheckBillKind()) return mrCancel;
    LoadAttachments();
    return ShowModal();
}

bool TBillAttachDialog::CheckBillKind()
{
    if (!m_kind.isEmpty()) return true;
    messageBox(this, QStringLiteral("单据种类不允许为空!"), captionHint(), MB_OK);
    return false;
}

qint64 TBillAttachDialog::MaxSizeKB() { return AttachmentMaxSizeKB(); }

QString TBillAttachDialog::TempFolder() { return AttachmentTempFolder(); }

void TBillAttachDialog::ClearTempFolder() { ClearAttachmentTempFolder(); }

void TBillAttachDialog::closeEvent(QCloseEvent* event)
{
    // The base class decides first: a refused close keeps the dialog open, and its temporary
    // copies must then stay.
    TvqDialog::closeEvent(event);
    if (!event->isAccepted()) return;
    try {
        ClearTempFolder();
    } catch (const std::exception&) {
        // A folder that could not be made holds nothing to remove.
    }
}

void TBillAttachDialog::LoadAttachments()
{
    // The contents are left out of this query and fetched only when an attachment is opened. A
    // NULL BlNo compares as an empty one.
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    rows.SetCommandText(QStringLiteral("SELECT AttachNo, AttachType, AttachName FROM TAF310 WHERE BlKindNo = :Kind AND "
                                       "COALESCE(BlNo, '') = :BlNo ORDER BY AttachNo"));
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
    rows.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
    rows.Open();
    m_entries.clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = rows.FieldByName(QStringLiteral("AttachName")).AsString();
        // The last member is the path; a stored attachment has none, so its name fills the place
        // and attachNo is what finds it.
        m_entries.push_back({rows.FieldByName(QStringLiteral("AttachNo")).AsString(),
                             name, rows.FieldByName(QStringLiteral("AttachType")).AsString(), name});
    }
    showEntries();
}

void TBillAttachDialog::showEntries()
{
    // Read before clear(), which loses the current row.
    const int row = m_list->currentRow();
    m_list->clear();
    for (const Entry& e : m_entries) m_list->addItem(new QListWidgetItem(AttachTypeIcon(e.name, e.type), e.name));
    // Deleting the last of three rows leaves row 2 with two entries, and the clamp selects row 1;
    // no selection (-1) becomes row 0. An empty list is skipped, as its upper bound would lie
    // below the lower one.
    if (!m_entries.empty()) m_list->setCurrentRow(std::clamp(row, 0, int(m_entries.size()) - 1));
    updateActions();
}

void TBillAttachDialog::updateActions()
{
    // The load can run before an action is assigned, hence the null test.
    for (TAction* a : {m_delete, m_open})
        if (a) a->setEnabled(!m_entries.empty());
}

// A result of 0 or less means that the file cannot be stored; callers skip it.
qint64 TBillAttachDialog::uploadSize(const QString& path) { return StorableFileSize(this, path); }

// Only the path is noted here; the contents are read at saving, so later changes to the file are
// included. The same file given twice is listed twice.
void TBillAttachDialog::AddFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path) || uploadSize(path) <= 0) continue;
        const QFileInfo info(path);
        // The type is the last suffix with its dot: "a.tar.gz" gives ".gz", and a name without a
        // suffix gives an empty type.
        m_entries.push_back({QString(), info.fileName(), info.suffix().isEmpty() ? QString() : u'.' + info.suffix(),
                             info.absoluteFilePath()});
    }
    showEntries();
    // Selects the last entry, which is the newest when a file was added.
    if (!m_entries.empty()) m_list->setCurrentRow(int(m_entries.size()) - 1);
}

void TBillAttachDialog::DeleteAttachment()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_entries.size())) return;
    // The stored row is not touched yet: its number will simply be missing from the kept ones at
    // the next save.
    m_entries.erase(m_entries.begin() + row);
    showEntries();
}

void TBillAttachDialog::OpenAttachment()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_entries.size())) return;
    WaitCursor wait;
    const Entry& e = m_entries[size_t(row)];
    // A file not stored yet is opened in its own place, so edits made in the viewer go to the
    // original, whereas a stored one is opened as a copy.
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
    // The row may have been removed since the list was loaded; nothing is opened then.
    if (rows.IsEmpty()) return;
    const QString path = FreeTempCopyPath(TempFolder(), rows.FieldByName(QStringLiteral("AttachName")).AsString());
    WriteAttachmentCopy(path, StoredFileContents(rows.FieldByName(QStringLiteral("AttachText"))));
    OpenFile(path);
}

// Returns false when the user stops or a file cannot be read, and nothing has been sent by then.
// Example: stored 5, new B, missing C and new D give kept "5" and added 1 and 3; an answer of
// "6,7" numbers B and D, and C leaves the list.
bool TBillAttachDialog::SaveAttachments()
{
    // Every file is read before anything is stored: one that cannot be
    // stored leaves the stored list as it was.
    QStringList kept;
    QJsonArray files;
    // Indexes into m_entries, in the same order as the files array, so that the returned numbers
    // can be matched to their entries.
    std::vector<size_t> added;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (!e.attachNo.isEmpty()) {
            // A stored attachment is sent by number only; its contents do not travel again.
            kept << e.attachNo;
            continue;
        }
        if (!QFileInfo::exists(e.path)) {
            // The second button, No, is the default, so pressing Enter stops the save.
            if (messageBox(this, QStringLiteral("文件 %1 不存在，无法上传，是否继续保存？ ").arg(e.path), PhraseOr(1009, captionHint()),
                           MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2)
                != IDYES)
                return false;
            continue;
        }
        QFile file(e.path);
        // Opening serves only as a test that the file can be read now; the bytes come from
        // ReadFileToStore below.
        if (!file.open(QIODevice::ReadOnly)) {
            if (messageBox(this, QStringLiteral("文件 %1 正在被使用，无法上传，是否继续保存？").arg(e.path), PhraseOr(1009, captionHint()),
                           MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2)
                != IDYES)
                return false;
            continue;
        }
        // An empty or too large file is reported and left out.
        if (uploadSize(e.path) <= 0) continue;
        QByteArray bytes;
        try {
            bytes = ReadFileToStore(e.path);
        } catch (const Exception&) {
            // Any failure to read it is the one message below.
        }
        // Unlike the cases above, this one leaves no choice to go on: the whole save ends.
        if (bytes.isEmpty()) {
            messageBox(this, QStringLiteral("文件 %1 无法读取，附件没有保存。").arg(e.path), PhraseOr(1009, captionHint()),
                       MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // The list of files travels as text: each file's bytes go base64 within it and are stored as themselves.
        files.append(QJsonObject{{QStringLiteral("name"), e.name},
                                 {QStringLiteral("type"), e.type},
                                 {QStringLiteral("text"), QString::fromLatin1(bytes.toBase64())}});
        // Recorded only once the file is in the array, so skipped entries do not shift the
        // pairing.
        added.push_back(i);
    }
    QStringList names;
    for (size_t i : added) names << m_entries[i].name;
    // The wait box stays until the function returns, also when the procedure raises an error.
    WaitBoxScope wait(names.isEmpty() ? QStringLiteral("正在保存附件，请稍后...")
                                      : QStringLiteral("正在保存文件 ") + names.join(QStringLiteral("、")) + QStringLiteral("，请稍后..."));
    // Kept numbers and new files go in one call, also when one of them is empty; without new files
    // the array is "[]".
    auto proc = bills::callProcedure(
        m_connection, QStringLiteral("SaveBillAttachments;1"),
        {{QStringLiteral("@BlKindNo"), Variant(m_kind)},
         {QStringLiteral("@BlNo"), Variant(m_no)},
         {QStringLiteral("@KeptNos"), Variant(kept.join(u','))},
         {QStringLiteral("@Files"), Variant(QString::fromUtf8(QJsonDocument(files).toJson(QJsonDocument::Compact)))}});
    // Skipping empty parts makes an empty answer an empty list instead of one blank number.
    const QStringList numbers =
        proc->Parameters().ParamByName(QStringLiteral("@AttachNos")).Value.toString().split(u',', Qt::SkipEmptyParts);
    // Relies on the procedure answering the numbers in the order of the files sent. The double
    // bound keeps a shorter or longer answer from running past either list.
    for (size_t n = 0; n < added.size() && n < size_t(numbers.size()); ++n) m_entries[added[n]].attachNo = numbers[qsizetype(n)];
    // A missing file the user passed over is not part of what was stored.
    std::erase_if(m_entries, [](const Entry& e) { return e.attachNo.isEmpty(); });
    showEntries();
    return true;
}

} // namespace orvia
