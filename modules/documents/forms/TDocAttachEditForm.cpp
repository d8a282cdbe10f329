/*
 * Edits the attachments of one document in m_list, a working copy that the grid shows row for row.
 * An action that changes the list first calls readTyped to bring the typed cells into it, then
 * makes its change, then calls fill to redraw the grid. Nothing is stored until Save hands the
 * list to the rule; Save then loads it again, so that entries added here come back as stored ones.
 * Dialogs and the opening of files go through public function members that the constructor sets.
 */
#include "modules/documents/forms/TDocAttachEditForm.h"

#include "modules/documents/forms/DocSideChoices.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia::modules::documents {

namespace {

// The order must match the header labels and the `cells` array in fill. Columns, being last, is
// the number of columns.
enum Column { ListSn, AttachNo, PagesNum, AttachName, FileSize, EditionNo, Columns };

} // namespace

TDocAttachEditForm::TDocAttachEditForm(TADOConnection& connection, const QString& docId, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_docId(docId), m_rule(std::make_unique<TDocumentRule>(connection))
{
    setObjectName(QStringLiteral("DocAttachEditForm"));
    setCaption(QStringLiteral("附件维护窗"));
    resize(720, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    GridAttach = new QTableWidget(0, Columns, ClientArea());
    GridAttach->setObjectName(QStringLiteral("GridAttach"));
    GridAttach->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("附件编号"), QStringLiteral("页数"), QStringLiteral("附件名称"),
                                           QStringLiteral("大小"), QStringLiteral("版本")});
    GridAttach->horizontalHeader()->setSectionResizeMode(AttachName, QHeaderView::Stretch);
    GridAttach->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAttach->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAttach->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(GridAttach);
    auto* menu = new QMenu(this);
    menu->addAction(addAction("ActAppendAttach", QStringLiteral("添加附件"), [this] {
        // fill rewrites the cells from m_list, so typed numbers and page counts not read first
        // would be lost. A cancelled dialog gives no paths and the list stays as it was.
        readTyped();
        for (const QString& path : AskFiles()) AddAttachmentFile(m_list, path);
        fill();
    }));
    menu->addAction(addAction("ActDeleteAttach", QStringLiteral("删除附件"), [this] {
        readTyped();
        if (current() < 0) return;
        RemoveAttachment(m_list, size_t(current()));
        fill();
    }));
    menu->addAction(addAction("ActUpdateAttach", QStringLiteral("更新附件"), [this] {
        readTyped();
        const int row = current();
        if (row < 0) return;
        const QString path = AskFile();
        if (path.isEmpty()) return;
        ReplaceAttachmentFile(m_list, size_t(row), path);
        fill();
        GridAttach->setCurrentCell(row, 0);
    }));
    // Opening neither changes the list nor redraws the grid, so the typed cells can stay unread
    // here.
    menu->addAction(addAction("ActOpenAttach", QStringLiteral("打开"), [this] {
        const int row = current();
        if (row < 0) return;
        const DocAttachment& a = m_list[size_t(row)];
        // A file not stored yet (or its new edition) is opened where it lies.
        OpenFile(a.id == 0 || a.newEdition ? a.path() : m_copies.Write(*m_rule, a.id, a.name));
    }));
    // The keys are the positions in m_list before the sort, which keeps attachments of the same
    // name apart. With A, B, C dragged to C, A, B the keys come back as "2", "0", "1", and `order`
    // is {2, 0, 1}: the old position of the entry for each new place.
    menu->addAction(addAction("ActSort", QStringLiteral("排序"), [this] {
        readTyped();
        QStringList names, keys;
        for (size_t i = 0; i < m_list.size(); ++i) {
            names << m_list[i].name;
            keys << QString::number(i);
        }
        if (!AskOrder(names, keys)) return;
        std::vector<size_t> order;
        for (const QString& k : keys) order.push_back(size_t(k.toULongLong()));
        ReorderAttachments(m_list, order);
        fill();
    }));
    // An id of 0 marks an entry that isn't stored yet, so there is nothing to download.
    menu->addAction(addAction("ActLoadAttach", QStringLiteral("下载到本地"), [this] {
        const int row = current();
        if (row < 0 || m_list[size_t(row)].id == 0) return;
        const QString path = AskSavePath(m_list[size_t(row)].name);
        if (!path.isEmpty()) SaveAttachmentCopy(*m_rule, m_list[size_t(row)].id, path);
    }));
    // The point arrives in the coordinates of the viewport, not of the grid with its headers,
    // hence the mapping through viewport().
    connect(GridAttach, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& at) { menu->popup(GridAttach->viewport()->mapToGlobal(at)); });
    // Follows the user's moves in the grid. fill blocks this signal and sets the action's state
    // itself.
    connect(GridAttach, &QTableWidget::currentCellChanged, this, [this] {
        const int row = current();
        Action(QStringLiteral("ActLoadAttach"))->setEnabled(row >= 0 && m_list[size_t(row)].id != 0);
    });
    // The window closes only after a successful save; a refused one leaves it open with the list
    // as edited.
    addAction("ActOK", QStringLiteral("确定"), [this] {
        if (Save()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定")), &QPushButton::clicked, Action(QStringLiteral("ActOK")), &QAction::trigger);
    connect(AddButton(QStringLiteral("BtnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });

    // The actions look these members up when they run, so setting them after the actions are made
    // is early enough, and a caller may replace them later.
    AskFiles = [this] { return QFileDialog::getOpenFileNames(this, QStringLiteral("添加附件")); };
    AskFile = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("更新附件")); };
    AskSavePath = [this](const QString& name) { return QFileDialog::getSaveFileName(this, QStringLiteral("下载到本地"), name); };
    AskOrder = [this](QStringList& names, QStringList& keys) {
        return ChooseAttachmentOrder(this, DataModule(), PhraseOr(1098, QStringLiteral("排序")), names, keys);
    };
    OpenFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // Must come last: it calls fill, which needs the grid and the actions by name.
    LoadAttachments();
}

QAction* TDocAttachEditForm::addAction(const char* name, const QString& caption, std::function<void()> work)
{
    return AddDocAction(this, m_actions, name, caption, std::move(work));
}

// Null for a name that was never added.
QAction* TDocAttachEditForm::Action(const QString& name) const { return m_actions.value(name); }

// The selected index into m_list, or -1 when no row is current or the row lies beyond the list.
// Callers test for -1 before indexing.
int TDocAttachEditForm::current() const
{
    const int row = GridAttach->currentRow();
    return row >= 0 && row < int(m_list.size()) ? row : -1;
}

void TDocAttachEditForm::LoadAttachments()
{
    // Without a document id there is nothing to query and the list starts empty.
    m_list = m_docId.isEmpty() ? std::vector<DocAttachment>() : m_rule->Attachments(m_docId);
    NumberAttachments(m_list);
    fill();
}

void TDocAttachEditForm::fill()
{
    // Keeps currentCellChanged from firing while rows and list are being brought into step.
    const QSignalBlocker block(GridAttach);
    GridAttach->setRowCount(int(m_list.size()));
    for (int r = 0; r < int(m_list.size()); ++r) {
        const DocAttachment& a = m_list[size_t(r)];
        // No pages is shown as an empty cell, which readTyped turns back into 0.
        const QString cells[] = {QString::number(a.listSn), a.attachNo, a.pagesNum > 0 ? QString::number(a.pagesNum) : QString(), a.name,
                                 AttachmentSizeText(a.fileSize), QString::number(a.editionNo)};
        for (int c = 0; c < Columns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only the number and the page count are typed.
            if (c != AttachNo && c != PagesNum) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            GridAttach->setItem(r, c, item);
        }
    }
    const bool any = !m_list.empty();
    for (const char* name : {"ActDeleteAttach", "ActUpdateAttach", "ActOpenAttach"}) Action(QLatin1String(name))->setEnabled(any);
    // A current row that survived the redraw is kept; the first row is chosen only when there is
    // none.
    if (any && GridAttach->currentRow() < 0) GridAttach->setCurrentCell(0, 0);
    const int row = current();
    Action(QStringLiteral("ActLoadAttach"))->setEnabled(row >= 0 && m_list[size_t(row)].id != 0);
}

// Rows and entries are paired by index, so this must run before the list is changed. Text that
// isn't a number gives 0 pages and a negative count is raised to 0: "12" gives 12, "abc" and "-3"
// give 0.
void TDocAttachEditForm::readTyped()
{
    for (int r = 0; r < int(m_list.size()) && r < GridAttach->rowCount(); ++r) {
        DocAttachment& a = m_list[size_t(r)];
        a.attachNo = GridAttach->item(r, AttachNo)->text().trimmed();
        a.pagesNum = std::max(0, GridAttach->item(r, PagesNum)->text().trimmed().toInt());
    }
}

bool TDocAttachEditForm::Save()
{
    readTyped();
    try {
        m_rule->SaveAttachments(m_docId, m_list);
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Loading again replaces the working copy by what is now stored, so the new entries carry ids
    // and can be downloaded.
    LoadAttachments();
    return true;
}

} // namespace orvia::modules::documents
