/*
 * Two grids built from one list: m_chosen holds the chosen subjects, ChosenGrid shows them, and
 * CandidateGrid shows the subjects still free under the current tree node and filter. ShowSelected
 * has to run first, because refilter does nothing until it has loaded the subjects and built the
 * tree. After that, Choose and GiveBack change m_chosen and then redraw both grids, and the arrow
 * buttons go through the same methods. Accept turns the state into the two result strings just
 * before the dialog closes.
 */
#include "framework/forms/formula/TSelectDialog.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The subject's number travels in UserRole, so handlers can get from a grid row back to the
// subject without parsing the shown text. Without the editable flag the cell can be selected but
// not typed into.
QTableWidgetItem* textItem(const QString& text, const QString& id)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(Qt::UserRole, id);
    return item;
}

QTableWidgetItem* markItem(bool on, const QString& id)
{
    auto* item = textItem(QString(), id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

// Builds the widgets and connections only. No subject is listed yet: m_settingUp starts as true,
// so a filter typed before ShowSelected is remembered but lists nothing.
TSelectDialog::TSelectDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SelectDialog"));
    resize(760, 460);
    auto* row = new QHBoxLayout(ClientArea());
    TreeView1 = new QTreeWidget(ClientArea());
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderLabel(QStringLiteral("结构"));
    row->addWidget(TreeView1, 1);
    CandidateGrid = new QTableWidget(0, 2, ClientArea());
    CandidateGrid->setObjectName(QStringLiteral("CandidateGrid"));
    CandidateGrid->setHorizontalHeaderLabels({QStringLiteral("科目编码"), QStringLiteral("科目名称")});
    CandidateGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    row->addWidget(CandidateGrid, 2);
    auto* arrows = new QVBoxLayout;
    // The first pair is spelled out because it fixes the element type for the other three, which
    // are plain braces.
    for (const auto& [name, caption] : {std::pair{"btnAdd", ">"}, {"btnAddAll", ">>"}, {"btnDel", "<"}, {"btnDelAll", "<<"}}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        arrows->addWidget(b);
        const QString which = QString::fromLatin1(name);
        // One handler serves all four buttons and tells them apart by name. ChosenGrid is created
        // further down, which is fine because the member is read at the click. The current row is
        // -1 when nothing is current, so both single-row moves test it before they touch an item.
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (which == QLatin1String("btnAdd") && CandidateGrid->currentRow() >= 0)
                Choose(CandidateGrid->item(CandidateGrid->currentRow(), 0)->data(Qt::UserRole).toString());
            else if (which == QLatin1String("btnAddAll"))
                ChooseAll();
            else if (which == QLatin1String("btnDel") && ChosenGrid->currentRow() >= 0)
                GiveBack(ChosenGrid->item(ChosenGrid->currentRow(), 0)->data(Qt::UserRole).toString());
            else if (which == QLatin1String("btnDelAll"))
                GiveBackAll();
        });
    }
    arrows->addStretch();
    row->addLayout(arrows);
    auto* right = new QVBoxLayout;
    ChosenLabel = new QLabel(QStringLiteral("已选"), ClientArea());
    ChosenLabel->setObjectName(QStringLiteral("ChosenLabel"));
    right->addWidget(ChosenLabel);
    ChosenGrid = new QTableWidget(0, 4, ClientArea());
    ChosenGrid->setObjectName(QStringLiteral("ChosenGrid"));
    ChosenGrid->setHorizontalHeaderLabels({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("借方"), QStringLiteral("贷方")});
    ChosenGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    right->addWidget(ChosenGrid, 1);
    row->addLayout(right, 2);
    // The item is null when the tree loses its current item, for instance while it is cleared; the
    // node chosen last then stays in force.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) SelectNode(item->data(0, Qt::UserRole).toString());
    });
    // Only the mark columns 2 and 3 write back to m_chosen. The row is matched by its number and
    // not by its position in the grid.
    connect(ChosenGrid, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (c < 2) return;
        const QString id = ChosenGrid->item(r, 0)->data(Qt::UserRole).toString();
        for (auto& chosen : m_chosen)
            if (chosen.Id == id) (c == 2 ? chosen.Debit : chosen.Credit) = ChosenGrid->item(r, c)->checkState() == Qt::Checked;
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    // Accept fills the result strings before the modal result is set, so they are ready when the
    // caller sees mrOk.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    // Typing filters the candidates; the tree can be put away.
    FilterEdit = new QLineEdit(panButton());
    FilterEdit->setObjectName(QStringLiteral("edtFilter"));
    FilterEdit->setPlaceholderText(QStringLiteral("查找"));
    if (QLayout* bar = panButton()->layout()) bar->addWidget(FilterEdit);
    connect(FilterEdit, &QLineEdit::textChanged, this, [this](const QString& text) { SetFilterText(text); });
    btnHideSub = AddButton(QStringLiteral("btnHideSub"), QStringLiteral("隐藏结构"));
    btnShowSub = AddButton(QStringLiteral("btnShowSub"), QStringLiteral("显示结构"));
    connect(btnHideSub, &QPushButton::clicked, this, [this] { ShowTree(false); });
    connect(btnShowSub, &QPushButton::clicked, this, [this] { ShowTree(true); });
    // The mark columns are filled and connected even while hidden, so a dialog that wants them
    // only has to unhide them.
    ChosenGrid->setColumnHidden(2, true);
    ChosenGrid->setColumnHidden(3, true);
    ShowTree(true);
}

// The two buttons are complementary: just one of them is on view at a time. Hiding the tree leaves
// m_node alone, so the candidates stay limited to the node chosen before.
void TSelectDialog::ShowTree(bool on)
{
    TreeView1->setVisible(on);
    btnHideSub->setVisible(on);
    btnShowSub->setVisible(!on);
}

void TSelectDialog::SetFilterText(const QString& text)
{
    // Trimmed, so a text of blanks counts as no filter.
    m_filter = text.trimmed();
    refilter();
}

void TSelectDialog::ShowSelected(std::vector<TSubjectChoice::Subject> subjects, const QString& chosenList)
{
    std::sort(subjects.begin(), subjects.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
    // The copy has to come before the move in the next line, which gives the vector away.
    m_subjects = subjects;
    m_choice = TSubjectChoice(std::move(subjects));
    // Clearing and building the tree can move its current item and so call SelectNode; the flag
    // keeps refilter from running on a half-built state.
    m_settingUp = true;
    m_chosen.clear();
    for (TSubjectChoice::Chosen c : TSubjectChoice::ParseList(chosenList, false)) m_chosen.push_back(c);
    // The tree: the root "全部", then a node per path step (a subject type, or a subject).
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    // One node per step number, shared by all paths. For "/-1/2/15/" and "/-1/2/16/" the node "2"
    // is made once and gets both 15 and 16 as children.
    QHash<QString, QTreeWidgetItem*> nodes{{QStringLiteral("-1"), root}};
    for (const auto& s : m_subjects) {
        const QStringList steps = s.NoPath.split(u'/', Qt::SkipEmptyParts);
        QTreeWidgetItem* parent = root;
        for (const QString& step : steps) {
            if (step == QLatin1String("-1")) continue;
            // A reference into the hash: an unseen step gets a null entry here, and assigning to
            // node below stores the new item in it.
            QTreeWidgetItem*& node = nodes[step];
            if (!node) {
                const TSubjectChoice::Subject* named = m_choice.Find(step);
                // A step that is a subject shows the subject's name, otherwise the name from
                // NodeNames, and failing that the bare number.
                node = new QTreeWidgetItem(parent, {named ? named->Name : NodeNames.value(step, step)});
                node->setData(0, Qt::UserRole, step);
            }
            parent = node;
        }
    }
    root->setExpanded(true);
    showChosen();
    m_settingUp = false;
    TreeView1->setCurrentItem(root);
    // Setting the current item reaches SelectNode only when the current item really changes; the
    // direct call fills the candidates in either case.
    SelectNode(QStringLiteral("-1"));
}

void TSelectDialog::SelectNode(const QString& nodeId)
{
    m_node = nodeId;
    refilter();
}

QStringList TSelectDialog::CandidateIds() const
{
    QStringList ids;
    for (int r = 0; r < CandidateGrid->rowCount(); ++r) ids << CandidateGrid->item(r, 0)->data(Qt::UserRole).toString();
    return ids;
}

void TSelectDialog::refilter()
{
    if (m_settingUp) return;
    QStringList chosen;
    for (const auto& c : m_chosen) chosen << c.Id;
    CandidateGrid->setRowCount(0);
    for (const auto& s : m_subjects) {
        // The slashes on both sides make the match exact: node 15 finds "/-1/2/15/" and
        // "/-1/2/15/151/" but not "/-1/2/151/". The root "-1" matches every path that starts with
        // "/-1/".
        if (chosen.contains(s.Id) || !s.NoPath.contains(u'/' + m_node + u'/')) continue;
        if (!m_filter.isEmpty() && !s.Id.contains(m_filter, Qt::CaseInsensitive) && !s.Code.contains(m_filter, Qt::CaseInsensitive)
            && !s.Name.contains(m_filter, Qt::CaseInsensitive))
            continue;
        const int r = CandidateGrid->rowCount();
        CandidateGrid->insertRow(r);
        CandidateGrid->setItem(r, 0, textItem(s.Code, s.Id));
        CandidateGrid->setItem(r, 1, textItem(s.Name, s.Id));
    }
}

void TSelectDialog::showChosen()
{
    // Putting items into the grid raises cellChanged; blocked, the rebuild does not run the
    // handler that writes marks back to m_chosen.
    QSignalBlocker quiet(ChosenGrid);
    ChosenGrid->setRowCount(0);
    for (const auto& c : m_chosen) {
        const int r = ChosenGrid->rowCount();
        ChosenGrid->insertRow(r);
        // A number from the chosen list may have no subject among those loaded. Its row then has
        // blank code and name but keeps its number, so it can still be given back.
        const TSubjectChoice::Subject* s = m_choice.Find(c.Id);
        ChosenGrid->setItem(r, 0, textItem(s ? s->Code : QString(), c.Id));
        ChosenGrid->setItem(r, 1, textItem(s ? s->Name : QString(), c.Id));
        ChosenGrid->setItem(r, 2, markItem(c.Debit, c.Id));
        ChosenGrid->setItem(r, 3, markItem(c.Credit, c.Id));
    }
    ChosenLabel->setText(m_chosen.empty() ? QStringLiteral("已选") : QStringLiteral("已选:%1").arg(m_chosen.size()));
    ChosenGrid->setEnabled(!m_chosen.empty());
}

// Called by Choose before the subject joins m_chosen, so the list passed on holds only the earlier
// choices. An override that only adds rules should call this one too, or the check on ancestors
// and descendants is lost.
bool TSelectDialog::CheckSelection(const QString& id)
{
    QStringList chosen;
    for (const auto& c : m_chosen) chosen << c.Id;
    if (const auto refused = m_choice.Refusal(id, chosen)) {
        messageBox(this, *refused, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// False means nothing changed: either the subject was chosen already, which is silent, or
// CheckSelection refused it and has told the user.
bool TSelectDialog::Choose(const QString& id)
{
    for (const auto& c : m_chosen)
        if (c.Id == id) return false;
    if (!CheckSelection(id)) return false;
    m_chosen.push_back(NewChosen(id));
    showChosen();
    refilter();
    return true;
}

void TSelectDialog::ChooseAll()
{
    // CandidateIds gives a copy of the numbers. That matters because each Choose rebuilds the grid
    // they were read from.
    for (const QString& id : CandidateIds())
        if (!Choose(id)) break; // the first refusal ends the run
}

void TSelectDialog::GiveBack(const QString& id)
{
    if (!AllowParentNodes(id)) return;
    for (auto it = m_chosen.begin(); it != m_chosen.end(); ++it)
        if (it->Id == id) {
            // Called while the row is still in m_chosen, so an override can read its marks before
            // it goes.
            GivingBack(*it);
            m_chosen.erase(it);
            break;
        }
    showChosen();
    refilter();
}

void TSelectDialog::GiveBackAll()
{
    // The first row an heir keeps ends the run.
    while (!m_chosen.empty()) {
        const QString id = m_chosen.front().Id;
        // Asked here as well as in GiveBack, which reports no result: without this test a row that
        // must stay would be tried again forever.
        if (!AllowParentNodes(id)) break;
        GiveBack(id);
    }
}

// Both strings are assigned afresh, so calling it again does not add to an earlier result. The
// second one depends on the current node and filter, since it is read from the candidate grid.
bool TSelectDialog::Accept()
{
    SelectedIds = TSubjectChoice::SelectedIds(m_chosen);
    UnselectedIds = CandidateIds().join(u',');
    return true;
}

std::vector<TSubjectChoice::Subject> TSelectDialog::SubjectsInUse(TADOConnection& connection)
{
    std::vector<TSubjectChoice::Subject> rows;
    // A null StartState counts as in use.
    auto source = bills::openRows(connection, QStringLiteral("SELECT SubjectNo, SubjectCode, SubjectName, NoPath, SubjectTypeNo FROM TAF134 "
                                                             "WHERE ISNULL(StartState, 1) = 1 ORDER BY NoPath"));
    for (source->First(); !source->Eof(); source->Next()) {
        const QString type = source->Fields(4).AsString().trimmed();
        // Type "2" with path "/15/" gives "/-1/2/15/"; without a type it becomes "/-1/15/", so the
        // subject hangs directly under the root.
        rows.push_back({source->Fields(0).AsString().trimmed(), source->Fields(1).AsString().trimmed(), source->Fields(2).AsString().trimmed(),
                        (type.isEmpty() ? QStringLiteral("/-1") : QStringLiteral("/-1/") + type) + source->Fields(3).AsString().trimmed()});
    }
    return rows;
}

void TSelectDialog::ShowSubjectsInUse(TADOConnection& connection, const QString& chosenList)
{
    // The names have to be in place before ShowSelected, which reads them while it builds the
    // tree.
    NodeNames.clear();
    auto types = bills::openRows(connection, QStringLiteral("SELECT ID, SubjectTypeCode, SubjectTypeName FROM TAF135"));
    for (types->First(); !types->Eof(); types->Next())
        NodeNames.insert(types->Fields(0).AsString().trimmed(), types->Fields(1).AsString().trimmed() + u' ' + types->Fields(2).AsString().trimmed());
    ShowSelected(SubjectsInUse(connection), chosenList);
}

} // namespace orvia
