/*
 * Gives employees a class or takes it away, with a class tree at the left and a pair of lists for
 * candidates and chosen employees. Mode 0 is browsing and Mode 1 editing; within an edit, View 0
 * assigns the class picked in the combo box and View 1 withdraws the class of the tree node.
 * NodeCondition turns the current node into SQL, the Where methods combine it with the picked
 * class, and showLists loads both lists, which applyFilter then narrows without a new query.
 * SaveRelation writes the chosen list through the shared link functions.
 */
#include "modules/organisation/classes/TTAF025Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/organisation/classes/TClassLinkForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {
// KeyRole holds the class number, or "-" and the class number for a "未分类" node; PathRole holds the
// NoPath of that class in both cases.
constexpr int KeyRole = Qt::UserRole, PathRole = Qt::UserRole + 1, ParentRole = Qt::UserRole + 2;

// Employees linked to a class whose path holds the pattern's text.
QString linkedTo(const QString& containsPath)
{
    // A class's path is contained in the paths of its descendants, so this covers the whole
    // subtree: /5/12/ also finds /5/12/30/. The IN form yields an employee once, however many
    // links he has.
    return QStringLiteral("EmpNo IN (SELECT EmpNo FROM TAF025 WHERE EmpClsNo IN (SELECT EmpClsNo FROM TAF026 WHERE NoPath LIKE %1 ESCAPE '\\'))")
        .arg(sql::quotedLiteral(LikeContainsPattern(containsPath)));
}
} // namespace

TTAF025Form::TTAF025Form(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAF025Form"));
    setWindowTitle(QStringLiteral("设置员工分类"));
    ActEdit->setText(QStringLiteral("更改分类"));
    ActUnEdit->setText(QStringLiteral("取消分类"));

    // Above the lists: the class to give, while adding.
    auto* top = new QHBoxLayout(RelatTopPanel);
    ClassPanel = new QWidget(RelatTopPanel);
    ClassPanel->setObjectName(QStringLiteral("ClassPanel"));
    auto* chooser = new QHBoxLayout(ClassPanel);
    chooser->setContentsMargins(0, 0, 0, 0);
    chooser->addWidget(new QLabel(QStringLiteral("选择员工分类:"), ClassPanel));
    EmpClsNo = new QComboBox(ClassPanel);
    EmpClsNo->setObjectName(QStringLiteral("EmpClsNo"));
    EmpClsNo->setMinimumWidth(220);
    chooser->addWidget(EmpClsNo);
    top->addWidget(ClassPanel);
    top->addStretch();
    ClassPanel->hide();
    // The activated signal comes only from the operator's choice, not from setCurrentIndex.
    // ChooseClass can therefore set the index itself without calling itself again, and the resets
    // to 0 elsewhere reload nothing.
    connect(EmpClsNo, &QComboBox::activated, this, [this] { ChooseClass(ChosenClass()); });

    // Left of the lists: the class navigation and the filters below it.
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("TreePanel"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QStringLiteral("员工分类导航"));
    TreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(TreeView, 1);
    auto* filters = new QFormLayout;
    Name = new QLineEdit(left);
    Name->setObjectName(QStringLiteral("Name"));
    CodeEdit = new QLineEdit(left);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    StateBox = new QComboBox(left);
    StateBox->setObjectName(QStringLiteral("StateBox"));
    StateBox->addItems({QStringLiteral("全部"), QStringLiteral("在职"), QStringLiteral("离职")});
    // Set before the signal is connected, so this default does not run applyFilter while the form
    // is still being built.
    StateBox->setCurrentIndex(1);
    filters->addRow(QStringLiteral("名称:"), Name);
    filters->addRow(QStringLiteral("简称:"), CodeEdit);
    filters->addRow(QStringLiteral("在职状态:"), StateBox);
    column->addLayout(filters);
    QWidget* main = findChild<QWidget*>(QStringLiteral("MainPanel"));
    auto* lists = findChild<QSplitter*>(QStringLiteral("Splitter1"));
    auto* split = new QSplitter(Qt::Horizontal, main);
    split->setObjectName(QStringLiteral("TreeSplitter"));
    // replaceWidget returns the layout item of the old widget, which the caller has to delete; the
    // widget itself lives on and moves into the new splitter. The replacement must come before
    // that move, because a widget given another parent leaves its layout and could no longer be
    // found there.
    delete main->layout()->replaceWidget(lists, split);
    split->addWidget(left);
    split->addWidget(lists);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 600});

    // A new node means a new query while browsing. During an edit the lists belong to the edit and
    // are not reloaded here.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (Mode == 0 && AllDataSet.Connection()) LoadLists(View);
        backToBrowse();
        applyFilter();
    });
    // Typing only filters rows already loaded, so no query runs per keystroke.
    for (QLineEdit* edit : {Name, CodeEdit}) connect(edit, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(StateBox, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
}

// The tree is filled first because the node conditions read its current item. loadClassTree
// selects that item with signals blocked, so the first load has to be made here explicitly.
void TTAF025Form::FormCreate()
{
    loadClassTree();
    fillChooser();
    TStandRelatFrom::FormCreate();
    // Opened on the first node: its employees.
    if (AllDataSet.Connection()) LoadLists(View);
    backToBrowse();
    applyFilter();
}

void TTAF025Form::loadClassTree()
{
    TreeView->clear();
    if (!DataModule()) return;
    // The classes in use, and under each class with sub-classes its "未分类" ("-" + the class), last.
    auto rows = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT EmpClsNo AS NodeNo, EmpClsName AS NodeName, ParentClsNo AS ParentNo, NoPath AS NodePath, ListSn FROM TAF026 "
                       "WHERE Start1State = 1 UNION SELECT '-' + EmpClsNo AS NodeNo, '未分类' AS NodeName, EmpClsNo AS ParentNo, "
                       "NoPath AS NodePath, 99999 AS ListSn FROM TAF026 WHERE EmpClsNo IN (SELECT ParentClsNo FROM TAF026) "
                       "ORDER BY ListSn, NodeNo"));
    // Rows come ordered by ListSn, so a child may arrive before its parent. All items are created
    // first and hung into the tree in a second pass.
    QHash<QString, QTreeWidgetItem*> items;
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem(QStringList{rows->FieldByName(QStringLiteral("NodeName")).AsString().trimmed()});
        const QString key = rows->FieldByName(QStringLiteral("NodeNo")).AsString().trimmed();
        const QString parent = rows->FieldByName(QStringLiteral("ParentNo")).AsString().trimmed();
        item->setData(0, KeyRole, key);
        item->setData(0, PathRole, rows->FieldByName(QStringLiteral("NodePath")).AsString().trimmed());
        item->setData(0, ParentRole, parent);
        items.insert(key, item);
        parents.emplace_back(item, parent);
    }
    // A node whose parent is not among the rows becomes a top-level node.
    for (auto& [item, parent] : parents) {
        if (QTreeWidgetItem* up = items.value(parent)) up->addChild(item);
        else TreeView->addTopLevelItem(item);
    }
    if (TreeView->topLevelItemCount() > 0) {
        // Keeps the selection below from firing currentItemChanged and loading the lists from
        // inside the tree's own loading.
        const QSignalBlocker quiet(TreeView);
        TreeView->topLevelItem(0)->setExpanded(true);
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
    }
}

void TTAF025Form::fillChooser()
{
    EmpClsNo->clear();
    // Entry 0 has an empty key and stands for no class chosen; the rest of the form resets the box
    // by going back to index 0.
    EmpClsNo->addItem(QString(), QString());
    if (!DataModule()) return;
    // Parents may be chosen; each class stands under its parent, indented by its depth.
    for (auto rows = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT EmpClsNo, EmpClsCode, EmpClsName, NoPath FROM TAF026 WHERE Start1State = 1 ORDER BY NoPath"));
         !rows->Eof(); rows->Next()) {
        // Two slashes count as the top level: /5/ gives depth 0, /5/12/ has three slashes and
        // gives depth 1, hence two spaces of indent. The max keeps a short or empty path from
        // going negative.
        const int depth = std::max<int>(0, rows->Fields(3).AsString().trimmed().count(u'/') - 2);
        EmpClsNo->addItem(QString(depth * 2, u' ') + rows->Fields(1).AsString().trimmed() + u' ' + rows->Fields(2).AsString().trimmed(),
                          rows->Fields(0).AsString().trimmed());
    }
}

QString TTAF025Form::SelectedNode() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

// Making a different node current fires the same signal as a click, so the lists follow. An
// unknown key leaves the selection as it was and returns false.
bool TTAF025Form::SelectNode(const QString& node)
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == node) {
            TreeView->setCurrentItem(*it);
            return true;
        }
    return false;
}

// Builds the SQL condition for the current node; no node gives all employees. A "未分类" node carries
// the path of the class it stands under, and its place in the tree decides which meaning applies.
// Both values of the last query go in by a single arg call, so a percent sign in the pattern
// cannot be mistaken for a place marker.
QString TTAF025Form::NodeCondition() const
{
    const QTreeWidgetItem* item = TreeView->currentItem();
    if (!item) return QStringLiteral("1=1");
    const QString key = item->data(0, KeyRole).toString();
    const QString path = item->data(0, PathRole).toString();
    const bool unclassed = key.startsWith(u'-');
    const QTreeWidgetItem* parent = item->parent();
    // A top-level class shows all employees, even those without a link, so that they can be found
    // and given a class. A lower class shows its subtree only.
    if (!unclassed) return parent ? linkedTo(path) : QStringLiteral("1=1");
    // Key "-12" gives class 12. If 12 has a parent node, the employees linked directly to 12 are
    // wanted. If 12 is itself at the top, those linked to any class below it are left out, while
    // those linked to 12 alone or to nothing in the group remain.
    const QString classNo = key.mid(1);
    // Under a lower class: linked to that class itself.
    if (parent && parent->parent())
        return QStringLiteral("EmpNo IN (SELECT EmpNo FROM TAF025 WHERE EmpClsNo = %1)").arg(sql::quotedLiteral(classNo));
    // Under a top class: no class of its group but the top class itself.
    return QStringLiteral("EmpNo NOT IN (SELECT EmpNo FROM TAF025 WHERE EmpClsNo IN (SELECT EmpClsNo FROM TAF026 WHERE NoPath LIKE %1 "
                          "ESCAPE '\\' AND NoPath <> %2))")
        .arg(sql::quotedLiteral(LikeContainsPattern(path)), sql::quotedLiteral(path));
}

QString TTAF025Form::ChosenClass() const { return EmpClsNo->currentData().toString(); }

// Asks the database on each call. A class number that is not found counts as not a top class.
bool TTAF025Form::isTopClass(const QString& classNo) const
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ParentClsNo FROM TAF026 WHERE EmpClsNo = :Cls"),
                                {{QStringLiteral("Cls"), Variant(classNo)}});
    return !rows->IsEmpty() && rows->Fields(0).AsString().trimmed().isEmpty();
}

// Matches employees linked to the chosen class or its subtree, or the opposite when in is false.
// It is empty without a chosen class, and the callers test for that first because they put the
// term after an AND.
QString TTAF025Form::chosenTerm(bool in) const
{
    const QString classNo = ChosenClass();
    if (classNo.isEmpty()) return {};
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NoPath FROM TAF026 WHERE EmpClsNo = :Cls"),
                                {{QStringLiteral("Cls"), Variant(classNo)}});
    if (rows->IsEmpty()) return {};
    const QString term = linkedTo(rows->Fields(0).AsString().trimmed());
    // The term is a single IN predicate, so a leading NOT negates all of it without brackets.
    return in ? term : QStringLiteral("NOT ") + term;
}

// With a lower class chosen, only the node's employees already in its subtree stand as chosen.
// With a top class or none, all of the node's employees do. The brackets keep the node condition
// whole when a term is added.
QString TTAF025Form::GetSelectedWhere()
{
    QString c = NodeCondition();
    if (!ChosenClass().isEmpty() && !isTopClass(ChosenClass())) c = u'(' + c + QStringLiteral(") AND ") + chosenTerm(true);
    return c;
}

// The counterpart of GetSelectedWhere: for a lower class, the node's employees not yet in its
// subtree. For a top class nothing is left to offer, since the chosen list already holds everyone,
// and the false condition gives an empty list.
QString TTAF025Form::GetCandidateWhere()
{
    if (ChosenClass().isEmpty() || isTopClass(ChosenClass())) return QStringLiteral(" 1=2 ");
    return u'(' + NodeCondition() + QStringLiteral(") AND ") + chosenTerm(false);
}

// This is a dataset filter and not SQL sent to the server, so the wildcard is an asterisk: "li"
// becomes EmpNm like '*li*'. State index 0 adds no term, and an empty result means no filtering.
QString TTAF025Form::GetCandidateFilter()
{
    QStringList terms;
    const auto contains = [](const QString& text) { return sql::quotedLiteral(u'*' + text.trimmed() + u'*'); };
    if (!Name->text().trimmed().isEmpty()) terms << QStringLiteral("EmpNm like ") + contains(Name->text());
    if (!CodeEdit->text().trimmed().isEmpty()) terms << QStringLiteral("EmpCode like ") + contains(CodeEdit->text());
    if (StateBox->currentIndex() == 1) terms << QStringLiteral("StopUseState = 1");
    else if (StateBox->currentIndex() == 2) terms << QStringLiteral("StopUseState = 0");
    return terms.join(QStringLiteral(" and "));
}

void TTAF025Form::applyFilter()
{
    // In browse the chosen list, while editing the candidates.
    TADODataSet& rows = Mode == 1 ? AllDataSet : SelDataSet;
    if (!rows.Active()) return;
    const QString filter = GetCandidateFilter();
    // Filtering is switched off while the text changes and comes back on only when there is a
    // condition. The count is shown last, so that it reflects the filter.
    rows.SetFiltered(false);
    rows.SetFilter(filter);
    rows.SetFiltered(!filter.isEmpty());
    ShowRecordCount(rows);
}

QString TTAF025Form::RefusalText(int phrase) const { return GetPhrase(2066) + QStringLiteral("\n\r") + GetPhrase(phrase); }

void TTAF025Form::refuse(int phrase) { MessageBox(this, RefusalText(phrase), GetPhrase(7008), MB_OK | MB_ICONINFORMATION); }

// The first condition fills the candidates and the second the chosen list. The filter is applied
// again afterwards because the rows are new.
void TTAF025Form::showLists(const QString& candidates, const QString& chosen)
{
    WaitCursor wait;
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, candidates);
    LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields, chosen);
    applyFilter();
}

// Used on entering an edit as well as on leaving it: everything shown is derived from Mode and
// View, so call it after both are set.
void TTAF025Form::backToBrowse()
{
    const bool editing = Mode == 1;
    ClassPanel->setVisible(editing && View == 0);
    // The node is fixed during an edit, because the list conditions and the withdrawal in
    // SaveRelation read it again later.
    TreeView->setEnabled(!editing);
    // Outside the edits only the node's employees are seen.
    for (const char* name : {"MainLeftPanel", "SplPanel"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(editing);
}

void TTAF025Form::ActEditExecute()
{
    if (!SelDataSet.Active() || SelDataSet.IsEmpty()) {
        refuse(2067);
        return;
    }
    // Mode and View are set before backToBrowse and showLists, which read them to decide what is
    // visible and which list is filtered.
    SetEditMode(1);
    View = 0;
    ActUnEdit->setEnabled(false);
    EmpClsNo->setCurrentIndex(0);
    backToBrowse();
    // All employees of the node start as candidates; the condition 1=2 leaves the chosen list
    // empty.
    showLists(NodeCondition(), QStringLiteral("1=2"));
    // Nothing moves before a class is chosen.
    for (TAction* a : {ActAdd, ActAddAll, ActDel, ActDelAll}) a->setEnabled(false);
}

// Also usable from code: the class is looked up by its number and an unknown one falls back to the
// empty entry. Outside an assigning edit only the box changes.
void TTAF025Form::ChooseClass(const QString& classNo)
{
    const int at = EmpClsNo->findData(classNo);
    EmpClsNo->setCurrentIndex(at < 0 ? 0 : at);
    if (Mode != 1 || View != 0) return;
    if (ChosenClass().isEmpty()) {
        showLists(NodeCondition(), QStringLiteral("1=2"));
        for (TAction* a : {ActAdd, ActAddAll, ActDel, ActDelAll}) a->setEnabled(false);
        return;
    }
    // Each choice loads both lists anew, since who counts as already linked depends on the class.
    showLists(GetCandidateWhere(), GetSelectedWhere());
    for (TAction* a : {ActAdd, ActAddAll, ActDel, ActDelAll}) a->setEnabled(true);
}

// Checks again although the move actions are disabled without a class, so a direct call is refused
// too.
void TTAF025Form::ActAddExecute()
{
    if (Mode == 1 && View == 0 && ChosenClass().isEmpty()) {
        refuse(2068);
        return;
    }
    TStandRelatFrom::ActAddExecute();
}

void TTAF025Form::ActUnEditExecute()
{
    if (!SelDataSet.Active() || SelDataSet.IsEmpty()) {
        refuse(2072);
        return;
    }
    const QString node = SelectedNode();
    // A "未分类" node has no class of its own to withdraw, so it is refused like a missing selection.
    if (node.isEmpty() || node.startsWith(u'-')) {
        refuse(2071);
        return;
    }
    SetEditMode(1);
    View = 1;
    ActEdit->setEnabled(false);
    backToBrowse();
    // Every employee of the node stands chosen; those moved back keep the class.
    showLists(QStringLiteral("1=2"), NodeCondition());
}

void TTAF025Form::ActCancelExecute()
{
    // Back to Mode 0 first, so that the panels and the filter below work on the browse state.
    SetEditMode(0);
    clearKeyLists();
    EmpClsNo->setCurrentIndex(0);
    backToBrowse();
    LoadLists(View);
    applyFilter();
}

void TTAF025Form::ActOkExecute()
{
    if (Mode != 1) return;
    if (View == 0 && ChosenClass().isEmpty()) {
        refuse(2068);
        return;
    }
    // An empty chosen list is refused with a phrase of its own for each kind of edit, so
    // SaveRelation is not reached from here without employees.
    if (!SelDataSet.Active() || SelDataSet.IsEmpty()) {
        refuse(View == 0 ? 2069 : 2070);
        return;
    }
    TStandRelatFrom::ActOkExecute();
    // Mode being 0 again shows that the edit has ended. Otherwise the lists and the chosen class
    // stay, and the operator can try again.
    if (Mode == 0) {
        EmpClsNo->setCurrentIndex(0);
        backToBrowse();
        LoadLists(View);
        applyFilter();
    }
}

bool TTAF025Form::SaveRelation()
{
    QStringList employees;
    // Every chosen employee, whatever the filter shows.
    const bool filtered = SelDataSet.Filtered();
    // Rows hidden by the filter would be skipped by the loop and left out of the save, so it is
    // lifted for the walk and then put back as it was.
    SelDataSet.SetFiltered(false);
    for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) employees << SelDataSet.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    SelDataSet.SetFiltered(filtered);
    try {
        WaitCursor wait;
        // Assigning uses the class of the combo box, withdrawing the class of the tree node; the
        // latter also takes the employees out of its subtree.
        if (View == 0) LinkItemsToClass(DataModule()->DBConn, EmployeeClassLinks, employees, ChosenClass());
        else UnlinkItemsFromClass(DataModule()->DBConn, EmployeeClassLinks, employees, SelectedNode());
    } catch (const std::exception& e) {
        // The platform's own exceptions carry a message as a QString; others only offer what(),
        // read here as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, QStringLiteral("数据修改错误，请重新操作！\r\n") + (own ? own->message() : QString::fromUtf8(e.what())), GetPhrase(7008),
                   MB_OK | MB_ICONINFORMATION);
        // Tells the base class that nothing was saved, after the error has been shown here.
        return false;
    }
    MessageBox(this, QStringLiteral("设置成功！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::organisation
