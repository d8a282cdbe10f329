/*
 * Shows the coded records of a table form as a tree beside the result list and keeps the two in
 * step. Rows are read into datasetTree, turned into tree items, and the path of the current item
 * then filters datasetResult. After a change to the data reopenTree runs first and RebuildTree
 * second, because the second draws what the first has loaded. Moving and reordering nodes write to
 * the database in a transaction scope before the tree is read again. Field names come from
 * getters, and several features switch off when their field name is empty.
 */
#include "framework/forms/TvqBaseCustomizeTreeForm.h"
#include "framework/forms/PlaceBesideList.h"

#include "framework/forms/TvqCodeInputDialog.h"

#include "framework/data/rights/TOperationScope.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia {

namespace {

// Both roles are stored on column 0 of each item. The key finds a node again after a refill; the
// path, such as "/1/5/", drives the list filter and the restored selection.
constexpr int KeyRole = Qt::UserRole;
constexpr int PathRole = Qt::UserRole + 1;

// The tree of the form: a node dragged onto another goes through the form's
// rules, never through the widget's own move.
class TCodeTree : public QTreeWidget {
public:
    TCodeTree(TvqBaseCustomizeTreeForm* form, QWidget* parent) : QTreeWidget(parent), m_form(form)
    {
        setHeaderHidden(true);
        setIndentation(19);
        // InternalMove gives the drag gestures, while the two overrides below decide what a drop
        // does.
        setDragDropMode(QAbstractItemView::InternalMove);
        setDragEnabled(true);
        setAcceptDrops(true);
    }

protected:
    // A drag that began in another widget is refused, since the drop rules test the node selected
    // in this tree.
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        if (event->source() == this && m_form->DragOverNode(target))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        // With a move action the view would remove the dragged item itself once the drag ends.
        // Reporting IgnoreAction prevents that, so the tree changes through the rebuild in DropOn.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (event->source() != this) return;
        // Blank space gives an empty key, which CanDropOn and DropOn treat like the top node.
        const QString key = target ? target->data(0, KeyRole).toString() : QString();
        if (!m_form->CanDropOn(key)) return;
        // An exception must not leave a Qt event handler, so a failed move ends here as a message
        // box.
        try {
            m_form->DropOn(key);
        } catch (const std::exception& e) {
            const auto* own = dynamic_cast<const Exception*>(&e);
            m_form->MessageBox(m_form, own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    }

private:
    TvqBaseCustomizeTreeForm* m_form;
};

// The described rule that moves the paths of a saved tree row in the save's own transaction.
class TTreePathRule : public TDescribedRule {
public:
    // CreateRule fills this by position, so the order of the members must match the order of the
    // values there.
    struct Fields {
        QString table, key, name, parent, path, namePath, level;
    };
    // The datasets are kept as plain pointers and not owned; the form that passes them in has to
    // outlive the rule.
    TTreePathRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                  Fields fields)
        : TDescribedRule(connection, descriptor, master, nullptr, list), m_master(master), m_fields(std::move(fields))
    {
    }

protected:
    void AfterAppendPost() override { movePaths(); }
    void AfterEditPost() override { movePaths(); }

private:
    // Runs after the post, when the master row already holds the key and parent to derive the path
    // from. Tables without a path field or a parent field have no stored paths to move.
    void movePaths()
    {
        if (m_fields.path.isEmpty() || m_fields.parent.isEmpty()) return;
        ExecUpdateTreePath(m_fields.table, m_fields.key, m_master->FieldByName(m_fields.key).Value(), m_fields.name,
                           m_fields.parent, m_fields.path, m_fields.namePath, m_fields.level, Connection());
    }
    TADODataSet* m_master;
    Fields m_fields;
};

// For text that is built into a statement or a filter instead of being passed as a parameter.
QString quoted(const QString& text) { return sql::quotedLiteral(text); }

} // namespace

TvqBaseCustomizeTreeForm::TvqBaseCustomizeTreeForm(const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent)
{
    datasetTree.SetName(QStringLiteral("datasetTree"));
    makeTree();
    TimerOpenTree = new QTimer(this);
    TimerOpenTree->setObjectName(QStringLiteral("TimerOpenTree"));
    TimerOpenTree->setSingleShot(true);
    TimerOpenTree->setInterval(1000);
    // Opens the node the drag has rested on for a second, so that its children can be reached as
    // drop targets. m_hoverNode holds a key and no item pointer, because a refill deletes the
    // items.
    connect(TimerOpenTree, &QTimer::timeout, this, [this] {
        // The tree may have been filled again meanwhile: the node is found by its key.
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            if ((*it)->data(0, KeyRole).toString() == m_hoverNode) {
                (*it)->setExpanded(true);
                break;
            }
    });
}

// Answers whether a drop is allowed and, as a side effect, runs the timer that opens closed nodes.
// A closed node with children starts the wait; a leaf or an open node stops it, and a refused
// target returns before the timer is touched.
bool TvqBaseCustomizeTreeForm::DragOverNode(QTreeWidgetItem* target)
{
    if (!target || !CanDropOn(target->data(0, KeyRole).toString())) return false;
    const QString key = target->data(0, KeyRole).toString();
    if (target->childCount() > 0 && !target->isExpanded()) {
        // Held over the same node the wait goes on; another node starts it again.
        if (key != m_hoverNode || !TimerOpenTree->isActive()) TimerOpenTree->start();
    } else {
        TimerOpenTree->stop();
    }
    m_hoverNode = key;
    return true;
}

TvqBaseCustomizeTreeForm::~TvqBaseCustomizeTreeForm() = default;

// Called from the constructor after the base class is built, since it places the panel in
// ClientArea and changes the handlers of the actions actDelete and actAppend.
void TvqBaseCustomizeTreeForm::makeTree()
{
    auto* left = new QFrame(ClientArea());
    left->setObjectName(QStringLiteral("pnlLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral(" 结构"), left);
    title->setObjectName(QStringLiteral("pnlLeftTitle"));
    leftLayout->addWidget(title);
    m_tree = new TCodeTree(this, left);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    leftLayout->addWidget(m_tree);
    PlaceBesideList(ClientArea(), left, 200, QStringLiteral("Splitter2"));

    // m_treeDriven is true while RebuildTree refills the tree, so the selection changes made there
    // do not each filter the list. The item is null when the tree has lost its current node.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_treeDriven && item) SyncTreeWithResult();
    });
    auto* actions = ActionList();
    // Calls the base DoAppend directly: this class's own DoAppend would set m_appendingRoot again
    // from the selected node and lose the wish for a root.
    actions->addAction(QStringLiteral("actAppendPanrent"), QStringLiteral("新增根节点"))->OnExecute = [this](TAction*) {
        m_appendingRoot = true;
        TvqBaseCustomizeTableForm::DoAppend();
    };
    actions->addAction(QStringLiteral("actTaxis"), QStringLiteral("排序"))->OnExecute = [this](TAction*) { OrderSiblings(); };
    // A node with children is not deleted.
    Action(QStringLiteral("actDelete"))->OnExecute = [this](TAction*) { deleteNode(); };
    // A stopped node takes no new children.
    Action(QStringLiteral("actAppend"))->OnUpdate = [this](TAction* a) {
        // No selection and the top node both mean a new root, which has no parent that could be
        // stopped. IsInUse runs a query, so the form state is tested before it.
        const QString key = SelectedKey();
        a->setEnabled(FormState != FormStates::Append && FormState != FormStates::Edit &&
                      (key.isEmpty() || key == TopKey || IsInUse(key)));
    };
}

// The rule works on the form's own master and result datasets, and on the connection of the data
// module, without which it cannot be created.
std::unique_ptr<TRule> TvqBaseCustomizeTreeForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTreePathRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                           TTreePathRule::Fields{MasterTable(), GetKeyFieldName(), GetNameFieldName(),
                                                                 GetParentFieldName(), GetNoPathFieldName(),
                                                                 GetNamePathFieldName(), GetLevelFieldName()});
}

// reopenTree and treeCondition put this text inside FROM (...) AS T, so it has to be valid as a
// subquery. The same holds for masterSelect, which IsInUse wraps in the same way.
QString TvqBaseCustomizeTreeForm::GetTreeSQL() const { return QStringLiteral("SELECT * FROM ") + MasterTable(); }

QString TvqBaseCustomizeTreeForm::masterSelect() const
{
    const TDataSetDecl& m = Descriptor().Master;
    return m.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + m.TableName : m.SelectSQL;
}

void TvqBaseCustomizeTreeForm::FormCreate()
{
    TvqBaseCustomizeTableForm::FormCreate();
    if (DataModule()) datasetTree.SetConnection(&DataModule()->DBConn);
}

void TvqBaseCustomizeTreeForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The tree is loaded on the first show; later shows leave it as it is. Without a path field
    // m_treeReady stays false, and ReloadTree, applyTreeView and the refresh in DoPost then do
    // nothing.
    if (!m_treeReady && !GetNoPathFieldName().isEmpty() && DataModule()) {
        m_treeReady = true;
        reopenTree();
        RebuildTree();
    }
}

// ---- the tree ------------------------------------------------------------------------------

QString TvqBaseCustomizeTreeForm::treeCondition(int mode) const
{
    // Rows without a use state (the list read shows none) are all in use.
    if (mode == 2 || (datasetResult.Active() && GetUseStateFieldName().isEmpty())) return {};
    // An empty field name gets this far only while the result list is still closed, and the
    // default name is used then.
    const QString use = GetUseStateFieldName().isEmpty() ? QStringLiteral("StopUseState") : GetUseStateFieldName();
    if (mode == 0) return QStringLiteral(" where %1=1 ").arg(use);
    // The stopped rows and their ancestors: every key that lies on a stopped row's path.
    TADODataSet stopped;
    stopped.SetConnection(&DataModule()->DBConn);
    // This query reads from the plain tree SQL, without the view's condition, so it finds stopped
    // rows whatever the tree shows at the moment.
    stopped.SetCommandText(QStringLiteral("SELECT %1 FROM (%2) AS T WHERE %3=0").arg(GetNoPathFieldName(), GetTreeSQL(), use));
    stopped.Open();
    QSet<QString> keys;
    // A stopped row with the path "/1/5/12/" adds the keys 1, 5 and 12. Nodes 1 and 5 are thus
    // loaded even when they are in use, and 12 can hang in its proper place.
    for (stopped.First(); !stopped.Eof(); stopped.Next())
        for (const QString& k : stopped.Fields(0).AsString().split(u'/', Qt::SkipEmptyParts)) keys.insert(k);
    // An empty IN list would be invalid SQL, so the plain state test is used when no keys were
    // collected.
    if (keys.isEmpty()) return QStringLiteral(" where %1=0 ").arg(use);
    QStringList list;
    for (const QString& k : keys) list << quoted(k);
    // A QSet has no fixed order; sorting makes the same keys give the same statement text.
    list.sort();
    return QStringLiteral(" where %1 in (%2)").arg(GetKeyFieldName(), list.join(u','));
}

// Loads the rows for the current m_treeShowMode and leaves the widget alone, so items and rows
// differ until RebuildTree runs. The condition brings its own leading blank and can follow the
// alias T directly.
void TvqBaseCustomizeTreeForm::reopenTree()
{
    datasetTree.Close();
    datasetTree.SetConnection(&DataModule()->DBConn);
    datasetTree.SetCommandText(QStringLiteral("SELECT * FROM (%1) AS T%2").arg(GetTreeSQL(), treeCondition(m_treeShowMode)));
    datasetTree.Open();
}

// Replaces all items from datasetTree. The top node is created even when the dataset is closed, so
// there is still something to select.
void TvqBaseCustomizeTreeForm::fillTree()
{
    m_tree->clear();
    auto* top = new QTreeWidgetItem(m_tree, QStringList{GetTopCaption()});
    top->setData(0, KeyRole, TopKey);
    // A path of the top node's own, not found in the data; ApplyResultFilter turns it into "/" so
    // that the whole tree matches.
    top->setData(0, PathRole, QStringLiteral("/-1/"));
    if (!datasetTree.Active()) return;
    const QString keyField = GetKeyFieldName(), parentField = GetParentFieldName(), pathField = GetNoPathFieldName();
    const QString nameField = GetNameFieldName().isEmpty() ? keyField : GetNameFieldName();
    // Null when the rows carry no order field. They then all get order 0 and are sorted by key
    // alone.
    const TField* order = datasetTree.FindField(GetListSnFieldName());
    const QString use = GetUseStateFieldName();
    struct Row {
        QString key, parent, path, name;
        int order;
        bool stopped;
    };
    std::vector<Row> rows;
    TDataSet walk;
    // The walk goes through a clone instead of moving through datasetTree itself.
    walk.Clone(datasetTree);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        // A row without a state field counts as in use and keeps the normal colour.
        const TField* stop = use.isEmpty() ? nullptr : walk.FindField(use);
        rows.push_back({walk.FieldByName(keyField).AsString().trimmed(), walk.FieldByName(parentField).AsString().trimmed(),
                        walk.FieldByName(pathField).AsString(), walk.FieldByName(nameField).AsString(),
                        order ? walk.FieldByName(order->FieldName()).AsInteger() : 0, stop && !stop->AsBoolean()});
    }
    // Keys are compared as text, so with equal order numbers "10" comes before "9". Children are
    // attached in this sequence, which puts each group of siblings in order without a sort of its
    // own.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    // All items are made before one is attached, because a parent may be sorted after its child.
    std::map<QString, QTreeWidgetItem*> items;
    for (const Row& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{r.name});
        item->setData(0, KeyRole, r.key);
        item->setData(0, PathRole, r.path);
        // Stopped nodes in red.
        if (r.stopped) item->setForeground(0, Qt::red);
        items[r.key] = item;
    }
    // This also covers a parent that the current view has filtered out. A row that names itself as
    // parent goes to the top too, as an item cannot be its own child.
    for (const Row& r : rows) {
        // A row whose parent is not among the rows stands at the top.
        auto parent = items.find(r.parent);
        (parent != items.end() && r.parent != r.key ? parent->second : top)->addChild(items[r.key]);
    }
    top->setExpanded(true);
}

// Refills the tree but keeps open nodes open and a node selected. An empty selectPath keeps the
// present selection; a path that is no longer there falls back to the top node.
void TvqBaseCustomizeTreeForm::RebuildTree(const QString& selectPath)
{
    QSet<QString> expanded;
    // Open nodes and the selected path must be noted before fillTree deletes the items. Nodes are
    // remembered by key, so a moved node stays open although its path has changed.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->isExpanded()) expanded.insert((*it)->data(0, KeyRole).toString());
    const QString kept = selectPath.isEmpty() ? SelectedPath() : selectPath;
    m_treeDriven = true;
    fillTree();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (expanded.contains((*it)->data(0, KeyRole).toString())) (*it)->setExpanded(true);
    QTreeWidgetItem* chosen = nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (!kept.isEmpty() && (*it)->data(0, PathRole).toString() == kept) chosen = *it;
    if (!chosen && m_tree->topLevelItemCount() > 0) chosen = m_tree->topLevelItem(0);
    // Opens the ancestors, so that the selected node can be seen.
    for (QTreeWidgetItem* p = chosen ? chosen->parent() : nullptr; p; p = p->parent()) p->setExpanded(true);
    m_tree->setCurrentItem(chosen);
    m_treeDriven = false;
    // The handler was held back during the refill, so the list is brought in line here, once.
    if (chosen) SyncTreeWithResult();
}

// Returns false and leaves the selection alone when the key is not in the tree. A new current item
// reaches the list through the currentItemChanged handler.
bool TvqBaseCustomizeTreeForm::SelectNode(const QString& key)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key) {
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) p->setExpanded(true);
            m_tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

// Empty without a current item, and TopKey on the top node; callers have to deal with both.
QString TvqBaseCustomizeTreeForm::SelectedKey() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString TvqBaseCustomizeTreeForm::SelectedPath() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(0, PathRole).toString() : QString();
}

// Filters the list to the selected branch and shows its first record. During Append or Edit the
// loading and the state change are left out, so the record being entered is not replaced.
void TvqBaseCustomizeTreeForm::SyncTreeWithResult()
{
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    datasetResult.First();
    if (FormState != FormStates::Append && FormState != FormStates::Edit) {
        LoadCurrentBill();
        // A branch without records has nothing to browse and gets the state NoBill.
        SetState(datasetResult.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    }
    ShowRecordCount();
}

void TvqBaseCustomizeTreeForm::UseViewChanged()
{
    // Mode 0 shows the rows in use, 1 the stopped ones with their ancestors, 2 all. applyTreeView
    // does nothing when the mode stays the same, so the list is synchronised separately
    // afterwards.
    applyTreeView(UseView() == TUseView::InUse ? 0 : UseView() == TUseView::Stopped ? 1 : 2);
    SyncTreeWithResult();
}

void TvqBaseCustomizeTreeForm::ApplyResultFilter()
{
    // Without a path field or a current node there is no branch to filter by, and the base filter
    // applies.
    if (GetNoPathFieldName().isEmpty() || !m_tree->currentItem()) {
        TvqBaseCustomizeTableForm::ApplyResultFilter();
        return;
    }
    QString path = SelectedPath();
    if (path == u"/-1/") path = QStringLiteral("/");
    // A node with the path "/1/5/" gives the pattern "/1/5/%". It matches the node itself and
    // "/1/5/12/", but not "/1/50/", because the closing slash is part of the path.
    const QString pathTerm = QStringLiteral("%1 like %2").arg(GetNoPathFieldName(), quoted(path + u'%'));
    const QString use = GetUseStateFieldName();
    QString filter;
    switch (UseView()) {
    case TUseView::InUse:
        filter = use.isEmpty() ? pathTerm : QStringLiteral("%1 <> 0 and %2").arg(use, pathTerm);
        break;
    case TUseView::Stopped:
        // Without a state field this view cannot be expressed. The user is told so, and the
        // previous filter stays in force.
        if (use.isEmpty()) {
            MessageBox(this, GetPhrase(1097), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return;
        }
        filter = QStringLiteral("%1 = 0 and %2").arg(use, pathTerm);
        break;
    case TUseView::All:
        filter = pathTerm;
        break;
    }
    datasetResult.SetFiltered(false);
    datasetResult.SetFilter(filter);
    datasetResult.SetFiltered(true);
}

void TvqBaseCustomizeTreeForm::ReloadTree()
{
    if (!m_treeReady) return;
    reopenTree();
    RebuildTree();
}

void TvqBaseCustomizeTreeForm::applyTreeView(int mode)
{
    if (mode == m_treeShowMode || !m_treeReady) return;
    // Must be set before reopenTree, which reads it to build the condition.
    m_treeShowMode = mode;
    reopenTree();
    RebuildTree();
}

// ---- states and entry -----------------------------------------------------------------------

void TvqBaseCustomizeTreeForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // While a record is entered the tree keeps its selection and nothing is dragged.
    if (m_tree) {
        m_tree->setEnabled(!entering);
        m_tree->setDragEnabled(!entering);
    }
    // The key can be typed for a new record only. Paths and the parent fields of children contain
    // it, so changing it on an existing record would cut them off.
    if (datasetMaster.Active())
        if (TField* key = datasetMaster.FindField(GetKeyFieldName())) key->SetReadOnly(state != FormStates::Append);
    // The tree rules of starting and stopping: no child in use under a stopped node.
    if ((state == FormStates::Browse || state == FormStates::BrowseOnly) && datasetResult.Active() &&
        !datasetResult.IsEmpty() && !GetUseStateFieldName().isEmpty() && !GetParentFieldName().isEmpty() && DataModule()) {
        // These checks only take permission away: an action that is already disabled stays so, and
        // its query is not run.
        const QString key = datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
        const QString parent = datasetResult.FieldByName(GetParentFieldName()).AsString().trimmed();
        TAction* stop = Action(QStringLiteral("actSetStop"));
        TAction* start = Action(QStringLiteral("actSetStart"));
        if (stop->isEnabled() &&
            ExistsRecordOn(DataModule()->DBConn, masterSelect(),
                           QStringLiteral("%1 = :Key AND %2 = 1").arg(GetParentFieldName(), GetUseStateFieldName()),
                           {{QStringLiteral("Key"), Variant(key)}}))
            stop->setEnabled(false);
        // A root has an empty parent, which IsInUse counts as in use, so it can be started.
        if (start->isEnabled() && !IsInUse(parent)) start->setEnabled(false);
    }
}

// On success the cursor stands on the row with this key. The search covers the rows that
// reopenTree loaded for the current view, so a row outside that view is not found.
bool TvqBaseCustomizeTreeForm::rowOf(const QString& key, TDataSet& cursor) const
{
    if (!datasetTree.Active()) return false;
    cursor.Clone(const_cast<TADODataSet&>(datasetTree));
    return cursor.Locate(GetKeyFieldName(), Variant(key));
}

// Empty for an unknown key, which RebuildTree in turn takes as keeping the present selection.
QString TvqBaseCustomizeTreeForm::pathOf(const QString& key) const
{
    TDataSet c;
    return rowOf(key, c) ? c.FieldByName(GetNoPathFieldName()).AsString() : QString();
}

// A root and an unknown key both give an empty text.
QString TvqBaseCustomizeTreeForm::parentOf(const QString& key) const
{
    TDataSet c;
    return rowOf(key, c) ? c.FieldByName(GetParentFieldName()).AsString().trimmed() : QString();
}

// Asks the database, so the answer does not depend on the rows loaded in the tree. An empty key
// stands for the level above the roots and counts as in use; a key without a row does not.
bool TvqBaseCustomizeTreeForm::IsInUse(const QString& key) const
{
    if (key.trimmed().isEmpty()) return true;
    TADODataSet row;
    row.SetConnection(&DataModule()->DBConn);
    row.SetCommandText(QStringLiteral("SELECT * FROM (%1) AS T WHERE %2 = %3").arg(masterSelect(), GetKeyFieldName(), quoted(key)));
    row.Open();
    if (row.IsEmpty()) return false;
    // The first of these fields that the row has decides, in this order. A row with none of them
    // is in use.
    for (const char* f : {"StopUseState", "StartUseState", "StartState", "Start1State"})
        if (const TField* use = row.FindField(QString::fromLatin1(f))) return use->AsBoolean();
    return true;
}

// Gives the order number after the largest one among the children of parentKey: children numbered
// 1, 2 and 5 give 6, so gaps are not filled. Without children, or without the needed fields, it is
// 1.
int TvqBaseCustomizeTreeForm::GetNextListSn(const QString& parentKey) const
{
    if (GetParentFieldName().isEmpty() || GetListSnFieldName().isEmpty() || !datasetResult.Active()) return 1;
    TDataSet copy;
    copy.Clone(const_cast<TADODataSet&>(datasetResult));
    if (!copy.FindField(GetListSnFieldName())) return 1;
    int largest = 0;
    bool any = false;
    for (copy.First(); !copy.Eof(); copy.Next()) {
        if (copy.FieldByName(GetParentFieldName()).AsString().trimmed() != parentKey) continue;
        any = true;
        largest = std::max(largest, copy.FieldByName(GetListSnFieldName()).AsInteger());
    }
    return any ? largest + 1 : 1;
}

void TvqBaseCustomizeTreeForm::DoAppend()
{
    const QString key = SelectedKey();
    // Set before the base call because InitNewRecord reads the flag to choose between a null
    // parent and the selected node.
    m_appendingRoot = key.isEmpty() || key == TopKey;
    TvqBaseCustomizeTableForm::DoAppend();
}

// Fills in the parent and the order number of a new record. While the dialog's continue box is
// checked and a parent is remembered, that parent is used again, whatever node is selected by
// then.
void TvqBaseCustomizeTreeForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // During continuous input the parent stays the one of the first record.
    if (m_appendingRoot) m_newParentKey = Variant::null();
    else if (!(InputDialog() && InputDialog()->ContinueBox()->isChecked() && !m_newParentKey.isNull()))
        m_newParentKey = Variant(SelectedKey());
    if (TField* parent = datasetMaster.FindField(GetParentFieldName())) parent->SetValue(m_newParentKey);
    if (TField* order = datasetMaster.FindField(GetListSnFieldName()))
        order->SetValue(GetNextListSn(m_newParentKey.isNull() ? QStringLiteral("NULL") : m_newParentKey.toString()));
}

// Stops a save that would break the tree. With 1 above 5 above 12, giving 5 the parent 12 walks up
// through 12 and then meets 5, so the post is refused by an exception.
void TvqBaseCustomizeTreeForm::BeforePost()
{
    TvqBaseCustomizeTableForm::BeforePost();
    if (GetParentFieldName().isEmpty()) return;
    const QString key = datasetMaster.FieldByName(GetKeyFieldName()).AsString().trimmed();
    const QString parent = datasetMaster.FieldByName(GetParentFieldName()).AsString().trimmed();
    if (parent.isEmpty()) return;
    // parentOf reads datasetTree, so its rows are loaded afresh before the walk. The items stay as
    // they are, since nothing has been saved yet.
    reopenTree();
    // Not under itself, nor under its own subtree: the walk upwards from the parent never meets the record.
    QSet<QString> seen;
    // The set of visited keys ends the walk even when the stored parents already form a ring.
    for (QString up = parent; !up.isEmpty() && !seen.contains(up); up = parentOf(up)) {
        if (up == key) throw Exception(GetPhrase(1005));
        seen.insert(up);
    }
    // The parent must also exist in the master select; an unknown key would otherwise just end the
    // walk above.
    if (!ExistsRecordOn(DataModule()->DBConn, masterSelect(), QStringLiteral("%1 = :Parent").arg(GetKeyFieldName()),
                        {{QStringLiteral("Parent"), Variant(parent)}}))
        throw Exception(GetPhrase(1095));
}

void TvqBaseCustomizeTreeForm::DoPost()
{
    // Read before the base call, after which the master dataset may no longer stand on this
    // record.
    const QString key = datasetMaster.Active() && datasetMaster.FindField(GetKeyFieldName())
                            ? datasetMaster.FieldByName(GetKeyFieldName()).AsString().trimmed()
                            : QString();
    TvqBaseCustomizeTableForm::DoPost();
    if (!LastPostSaved() || !m_treeReady) return;
    reopenTree();
    // While the input dialog stays open the parent is selected, ready for the next record under
    // it. Otherwise the saved record is selected.
    const bool continuing = InputDialog() && InputDialog()->isVisible();
    RebuildTree(continuing ? pathOf(m_newParentKey.toString()) : pathOf(key));
}

// Works in Browse state with a record at hand. Children are looked up in the database, so those
// hidden by the current view also prevent the deletion.
void TvqBaseCustomizeTreeForm::deleteNode()
{
    if (FormState != FormStates::Browse || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString key = datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
    if (!GetParentFieldName().isEmpty() &&
        ExistsRecordOn(DataModule()->DBConn, masterSelect(), QStringLiteral("%1 = :Key").arg(GetParentFieldName()),
                       {{QStringLiteral("Key"), Variant(key)}})) {
        MessageBox(this, GetPhrase(1096), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Taken before the deletion, because the row that leads to the parent is gone once the tree is
    // read again.
    const QString parentPath = pathOf(parentOf(key));
    Delete();
    NotifyCodesChanged();
    reopenTree();
    RebuildTree(parentPath);
}

// ---- starting and stopping ----------------------------------------------------------------

void TvqBaseCustomizeTreeForm::SetStartUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString parent = GetParentFieldName().isEmpty()
                               ? QString()
                               : datasetResult.FieldByName(GetParentFieldName()).AsString().trimmed();
    // Under a stopped parent the record stays stopped.
    if (!IsInUse(parent)) return;
    // Taken before the base call, so that a selection change during it does not matter to the
    // rebuild.
    const QString path = SelectedPath();
    TvqBaseCustomizeTableForm::SetStartUse();
    reopenTree();
    RebuildTree(path);
}

void TvqBaseCustomizeTreeForm::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString key = datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
    // A node with children in use stays in use.
    if (!GetParentFieldName().isEmpty() && !GetUseStateFieldName().isEmpty() &&
        ExistsRecordOn(DataModule()->DBConn, masterSelect(),
                       QStringLiteral("%1 = :Key AND %2 = 1").arg(GetParentFieldName(), GetUseStateFieldName()),
                       {{QStringLiteral("Key"), Variant(key)}}))
        return;
    // If the stopped node was selected and the view shows only rows in use, this path is missing
    // after reopenTree, and RebuildTree selects the top node.
    const QString path = SelectedPath();
    TvqBaseCustomizeTableForm::SetStopUse();
    reopenTree();
    RebuildTree(path);
}

// ---- drag and drop and sibling order --------------------------------------------------------

bool TvqBaseCustomizeTreeForm::CanDropOn(const QString& targetKey) const
{
    if (FormState == FormStates::Append || FormState == FormStates::Edit) return false;
    // The dragged node is taken to be the current one, so the selection must not change during a
    // drag.
    const QString dragged = SelectedKey();
    if (dragged.isEmpty() || dragged == TopKey || targetKey == dragged) return false;
    const QString draggedPath = SelectedPath();
    // Making a node a root counts as a change of branch, hence the AnyBranchMoves test; a node
    // without a parent is there already.
    if (targetKey.isEmpty() || targetKey == TopKey) return AnyBranchMoves && !parentOf(dragged).isEmpty();
    if (parentOf(dragged) == targetKey) return false;
    const QString targetPath = pathOf(targetKey);
    // Whole keys between slashes: "/1/" begins "/1/5/" but not "/12/".
    if (targetPath.startsWith(draggedPath)) return false;
    if (!AnyBranchMoves) {
        // The branch is the first key of the target path. For the target "/1/5/12/" it is "/1/",
        // so a node at "/1/7/" may move there and one at "/2/9/" may not.
        const QString branch = u'/' + targetPath.section(u'/', 1, 1) + u'/';
        if (!draggedPath.startsWith(branch)) return false;
    }
    // Comes last because it needs a query; a stopped node takes no children by dragging either.
    return IsInUse(targetKey);
}

// Tests the rules again, so it can also be called without a preceding CanDropOn. The database is
// written first, then the list is read again, and the tree last.
void TvqBaseCustomizeTreeForm::DropOn(const QString& targetKey)
{
    if (!CanDropOn(targetKey)) return;
    const QString dragged = SelectedKey();
    const bool toTop = targetKey.isEmpty() || targetKey == TopKey;
    const int listSn = GetNextListSn(toTop ? QStringLiteral("NULL") : targetKey);
    AfterMoveNode(dragged, toTop ? QString() : targetKey, listSn);
    NotifyCodesChanged();
    RequeryAndLocate(Variant(dragged));
    reopenTree();
    // The move has changed the node's path, so it is looked up in the reloaded rows; the old one
    // would find nothing.
    RebuildTree(pathOf(dragged));
}

// Performs the move itself. An empty newParentKey is written as NULL and makes the node a root.
void TvqBaseCustomizeTreeForm::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    // The new parent and order, and the paths of the node and its subtree: all or nothing,
    // checked on the server as a modify of the form's object.
    TOperationScope tx(c, TOperation::OfObject(ObjectNo, 203));
    QString sets = QStringLiteral("%1 = :Parent").arg(GetParentFieldName());
    SqlArgs args{{QStringLiteral("Parent"), newParentKey.isEmpty() ? Variant::null() : Variant(newParentKey)}};
    // The order number is optional. Its placeholder and its argument are added together, so the
    // text and the list of values keep matching.
    if (!GetListSnFieldName().isEmpty() && datasetTree.FindField(GetListSnFieldName())) {
        sets += QStringLiteral(", %1 = :Sn").arg(GetListSnFieldName());
        args.emplace_back(QStringLiteral("Sn"), Variant(listSn));
    }
    args.emplace_back(QStringLiteral("Key"), Variant(movedKey));
    ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :Key").arg(MasterTable(), sets, GetKeyFieldName()), args, &c);
    // Has to follow the update, since the paths depend on the new parent. It uses the same
    // connection and so belongs to the transaction.
    ExecUpdateTreePath(MasterTable(), GetKeyFieldName(), Variant(movedKey), GetNameFieldName(), GetParentFieldName(),
                       GetNoPathFieldName(), GetNamePathFieldName(), GetLevelFieldName(), &c);
    tx.commit();
}

void TvqBaseCustomizeTreeForm::OrderSiblings()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // The top node has no siblings to order.
    if (!item || !item->parent()) return;
    QStringList entries;
    QTreeWidgetItem* parent = item->parent();
    // Each entry is the name, a tab and the key. The dialog rearranges the list in place, and the
    // key travels with its name.
    for (int i = 0; i < parent->childCount(); ++i)
        entries << parent->child(i)->text(0) + u'\t' + parent->child(i)->data(0, KeyRole).toString();
    // Nothing is saved when no dialog has been set or when it returns false.
    if (!runOrderDialog || !runOrderDialog(entries)) return;
    QStringList keys;
    // Takes what follows the first tab: "Pump", tab, "12" gives the key 12.
    for (const QString& e : entries) keys << e.section(u'\t', 1);
    SaveNodeOrder(keys);
    reopenTree();
    // Reordering leaves the paths unchanged, so the present one still finds the selected node.
    RebuildTree(SelectedPath());
}

// Numbers the given keys by their position from 1: the keys 7, 3, 9 get 1, 2, 3. The list should
// hold all the siblings, as those left out keep their old numbers and may collide with the new
// ones.
void TvqBaseCustomizeTreeForm::SaveNodeOrder(const QStringList& keys)
{
    if (keys.isEmpty() || GetListSnFieldName().isEmpty()) return;
    TADOConnection& c = DataModule()->DBConn;
    // One transaction for all rows, so a failure halfway does not leave old and new numbers mixed.
    TOperationScope tx(c, TOperation::OfObject(ObjectNo, 203));
    for (int i = 0; i < keys.size(); ++i)
        ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = :Sn WHERE %3 = :Key").arg(MasterTable(), GetListSnFieldName(), GetKeyFieldName()),
                   {{QStringLiteral("Sn"), Variant(i + 1)}, {QStringLiteral("Key"), Variant(keys[i])}}, &c);
    tx.commit();
    // Follows the commit, so whoever reacts by reading the codes finds the new numbers.
    NotifyCodesChanged();
    // Returns to the record the list stood on; an empty or closed list has none, and null is
    // passed.
    RequeryAndLocate(datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(GetKeyFieldName()).Value()
                                                                         : Variant::null());
}

} // namespace orvia
