/*
 * Shows the reminders of a set of documents in a grid and runs the dialogs that add, change, view,
 * delete and filter them. Grid row i stands for m_rows[i], and Current and Locate translate
 * between the two by that index. Refresh rereads the list from m_query, with its documents
 * replaced by m_docs, and the commands that change something end by calling it. Open or a
 * confirmed query sets m_docs, which append needs to hold exactly one document.
 */
#include "modules/documents/forms/TTAX062_DocForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/forms/DocSideChoices.h"
#include "modules/documents/core/DocumentList.h"
#include "modules/documents/forms/TTAX062_DocQueryForm.h"
#include "modules/documents/forms/TTAX062_EditForm.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia::modules::documents {

namespace {

// A reminder without this date or time gets an empty cell.
QString shown(const std::optional<DateTime>& t, const char* format)
{
    return t ? t->toString(QLatin1String(format)) : QString();
}

// Returns nothing, so a void method can leave with `return tell(...)` in one statement.
void tell(QWidget* parent, const QString& text) { messageBox(parent, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

} // namespace

TTAX062_DocForm::TTAX062_DocForm(TADOConnection& connection, const QString& operatorNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_operatorNo(operatorNo)
{
    setObjectName(QStringLiteral("TAX062_DocForm"));
    setCaption(QStringLiteral("文档提醒管理"));
    resize(900, 460);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QToolBar(ClientArea());
    layout->addWidget(bar);
    auto* head = new QFormLayout;
    EditRelevancyDoc = new QLineEdit(ClientArea());
    EditRelevancyDoc->setObjectName(QStringLiteral("EditRelevancyDoc"));
    EditRelevancyDoc->setReadOnly(true);
    head->addRow(QStringLiteral("所属文档:"), EditRelevancyDoc);
    layout->addLayout(head);
    GridResult = new QTableWidget(0, 9, ClientArea());
    GridResult->setObjectName(QStringLiteral("GridResult"));
    GridResult->setHorizontalHeaderLabels({QStringLiteral("所属文档"), QStringLiteral("提醒人"), QStringLiteral("提醒时间"), QStringLiteral("提醒日期"),
                                           QStringLiteral("结束日期"), QStringLiteral("提醒内容"), QStringLiteral("登记人"), QStringLiteral("登记时间"),
                                           QStringLiteral("重复方式")});
    GridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 5 is the reminder text; it takes the width the other columns leave.
    GridResult->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    layout->addWidget(GridResult, 1);
    // The names given here are the keys Action() is asked for; Refresh looks up "ActEdit" and
    // "ActDelete" by them.
    bar->addAction(addAction("ActAppend", QStringLiteral("新增"), [this] { append(); }));
    bar->addAction(addAction("ActEdit", QStringLiteral("修改"), [this] { edit(); }));
    bar->addAction(addAction("ActQuery", QStringLiteral("查询"), [this] { query(); }));
    bar->addAction(addAction("ActDelete", QStringLiteral("删除"), [this] { remove(); }));
    bar->addAction(addAction("ActClose", QStringLiteral("退出"), [this] { setModalResult(mrCancel); }));
    // A double click looks at the reminder without changing it.
    connect(GridResult, &QTableWidget::cellDoubleClicked, this, [this] { view(); });
    // Set last and as public members, so that a caller can replace either one after construction.
    // RunQuery narrows the modal result to a bool: mrOk is true, every other way of closing is
    // false.
    RunEditForm = [](TTAX062_EditForm& form) { return form.ShowModal(); };
    RunQuery = [](TTAX062_DocQueryForm& form) { return form.ShowModal() == mrOk; };
}

// Defined here, where the query form's header is included, because the unique_ptr member needs the
// complete type to delete it.
TTAX062_DocForm::~TTAX062_DocForm() = default;

QAction* TTAX062_DocForm::addAction(const char* name, const QString& caption, std::function<void()> work)
{
    return AddDocAction(this, m_actions, name, caption, std::move(work));
}

// An unknown name gives null. Refresh uses the result without a test, so its two names must stay
// registered.
QAction* TTAX062_DocForm::Action(const QString& name) const { return m_actions.value(name); }

void TTAX062_DocForm::Open(const QString& docId)
{
    // An empty id leaves no document chosen; the new-reminder dialog is then not started, however
    // empty the list is.
    m_docs = docId.isEmpty() ? QStringList() : QStringList{docId};
    Refresh();
    if (m_rows.empty() && m_docs.size() == 1) append();
}

// The pointer goes into m_rows and is valid until the next Refresh, which replaces the vector. It
// is null when the grid has no current row.
const DocReminderRow* TTAX062_DocForm::Current() const
{
    const int at = GridResult->currentRow();
    return at >= 0 && at < int(m_rows.size()) ? &m_rows[size_t(at)] : nullptr;
}

// Moves the selection to the reminder; when the id is not in the list, the selection stays as it
// was and the result is false.
bool TTAX062_DocForm::Locate(qint64 id)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id) {
            GridResult->setCurrentCell(int(i), 0);
            return true;
        }
    return false;
}

void TTAX062_DocForm::Refresh()
{
    // The selected id has to be taken before m_rows is replaced; 0 stands for no selection.
    const qint64 keep = Current() ? Current()->id : 0;
    DocReminderQuery q = m_query;
    // The window's own documents replace those stored in the query, so Open can change them while
    // the other conditions stay.
    q.docIds = m_docs;
    m_rows = OpenDocReminderList(m_connection, q);
    GridResult->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const DocReminderRow& r = m_rows[size_t(i)];
        // The order must match the nine headings set in the constructor, and the loop below counts
        // to the same nine.
        const QString cells[] = {r.title, r.remindManName, shown(r.remindTime, "HH:mm"), shown(r.startDt, "yyyy-MM-dd"), shown(r.endDt, "yyyy-MM-dd"),
                                 r.remindText, r.regManName, shown(r.regTime, "yyyy-MM-dd HH:mm"), r.cycleKindText()};
        for (int c = 0; c < 9; ++c) GridResult->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    GridResult->resizeColumnsToContents();
    // When the former reminder is gone, deleted or filtered out, the first row is selected
    // instead, so a list with rows has a current one.
    if (!Locate(keep) && !m_rows.empty()) GridResult->setCurrentCell(0, 0);
    Action(QStringLiteral("ActEdit"))->setEnabled(!m_rows.empty());
    Action(QStringLiteral("ActDelete"))->setEnabled(!m_rows.empty());
    showDocuments();
}

void TTAX062_DocForm::showDocuments()
{
    QStringList titles;
    for (const QString& id : m_docs) {
        // One read per document. A document that is not found is shown by its id: with titles "T"
        // for the first and none for the id "B", the field reads "T,B".
        auto row = bills::openRows(m_connection, QStringLiteral("SELECT Title FROM TAM007 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(id)}});
        titles << (row->IsEmpty() ? id : row->Fields(0).AsString());
    }
    EditRelevancyDoc->setText(titles.join(u','));
}

void TTAX062_DocForm::append()
{
    if (m_docs.isEmpty()) return tell(this, QStringLiteral("请先选择一篇所属文档！"));
    if (m_docs.size() > 1) return tell(this, QStringLiteral("选择多篇所属文档时不能新增！"));
    // Id 0 asks the dialog for a new reminder. Its text starts as the document's display title and
    // can be changed before saving.
    TTAX062_EditForm form(m_connection, m_docs.first(), 0, m_operatorNo, this);
    form.setDataModule(DataModule());
    form.RemindTextEdit->setText(DocDisplayTitle(m_connection, m_docs.first(), m_operatorNo));
    // The id is filled by a successful save, so both tests must pass before the list is read
    // again.
    if (RunEditForm(form) != mrOk || !form.ReminderID()) return;
    Refresh();
    Locate(form.ReminderID());
}

void TTAX062_DocForm::edit()
{
    const DocReminderRow* row = Current();
    if (!row) return;
    // Copied because Refresh replaces m_rows and leaves `row` pointing at nothing.
    const qint64 id = row->id;
    TTAX062_EditForm form(m_connection, row->docId, id, m_operatorNo, this);
    form.setDataModule(DataModule());
    if (RunEditForm(form) != mrOk) return;
    Refresh();
    Locate(id);
}

void TTAX062_DocForm::view()
{
    const DocReminderRow* row = Current();
    if (!row) return;
    TTAX062_EditForm form(m_connection, row->docId, row->id, m_operatorNo, this);
    form.setDataModule(DataModule());
    // Every mode but 1 makes the dialog read-only. Nothing can change, so the result is ignored
    // and the list is not read again.
    form.SetEditMode(2);
    RunEditForm(form);
}

void TTAX062_DocForm::remove()
{
    const DocReminderRow* row = Current();
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (!row ||
        messageBox(this, QStringLiteral("确定要删除该提醒吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    DeleteDocReminders(m_connection, row->docId, row->id);
    Refresh();
}

void TTAX062_DocForm::query()
{
    // Created at the first query and kept, so the conditions entered are still there the next
    // time.
    if (!m_queryForm) {
        m_queryForm = std::make_unique<TTAX062_DocQueryForm>(m_connection, this);
        m_queryForm->setDataModule(DataModule());
    }
    // Done at each opening, because Open or an earlier query may have changed the documents since.
    m_queryForm->SetDocuments(m_docs);
    if (!RunQuery(*m_queryForm)) return;
    m_query = m_queryForm->Query();
    // The documents ticked become the window's own. With two ticked, append refuses until one is
    // left.
    m_docs = m_query.docIds;
    Refresh();
}

} // namespace orvia::modules::documents
