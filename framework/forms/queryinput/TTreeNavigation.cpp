/*
 * Turns the nodes chosen in a tree into an SQL condition and runs the rule's list query with it.
 * Init loads the tree, selects the first root and calls TreeClick itself; later clicks pass
 * eventFilter first, which notes whether the press hit a node. TreeClick tidies the selection,
 * builds the condition, runs the query and then rebuilds the dependent navigations, which go
 * through the same steps. GetCondition keeps the navigation's own condition in m_last, where its
 * siblings read it when conditions are combined.
 */
#include "framework/forms/queryinput/TTreeNavigation.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TRule.h"
#include "framework/forms/TvqInputUIControl.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QApplication>
#include <QMouseEvent>

namespace orvia {

namespace {

// Qt stacks override cursors, so the nested TreeClick calls of dependents each take back just
// their own.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// "path%" with the path's own wildcards matching only themselves.
QString below(const QString& path) { return LikeContainsPattern(path).mid(1); }

// A part built elsewhere: a text without values is taken as it stands.
TSqlCondition& append(TSqlCondition& out, const TSqlCondition& part)
{
    return part.Params().empty() ? out.sql(part.Text()) : out.statement(part.Text(), part.Params());
}

} // namespace

TTreeNavigation::TTreeNavigation(const TNavigationInfo& info, TADOConnection* connection)
    : m_info(info), m_connection(connection)
{
    // Sorting by path puts a parent ahead of its children, as its path is the start of theirs.
    if (m_info.OrderField.isEmpty()) m_info.OrderField = QStringLiteral("NodePath");
}

TTreeNavigation::~TTreeNavigation() = default;

TSqlCondition TTreeNavigation::GetTreeStatement() const
{
    TSqlCondition rows(QStringLiteral("NaviT"));
    return rows.sql(GetTreeSQL());
}

QStringList TTreeNavigation::ChosenKeys() const
{
    const QList<int> chosen = SelectedNodes();
    if (chosen.isEmpty()) return {QStringLiteral("-100")};
    QStringList keys;
    // Only the first chosen node in tree order is tested. With "-1" there, the keys of all roots
    // are returned, including "-1" itself if it is a root.
    if (NodeKey(chosen.front()) == u"-1")
        for (int root : m_info.TreeView->Nodes().Roots()) keys << NodeKey(root);
    else
        for (int n : chosen) keys << NodeKey(n);
    return keys;
}

QString TTreeNavigation::NodeKey(int node) const
{
    return node < 0 ? QString() : m_info.TreeView->Nodes()[node].ID;
}

QString TTreeNavigation::NodePath(int node) const
{
    QStringList keys;
    // Climbs from the node to its root, so node 12 under root 1 gives "/1/12/". The closing slash
    // matters to the prefix tests elsewhere: "/1/" is no prefix of "/12/", while "/1" would be.
    // The result has to match the NodePath column of the tree SQL.
    for (int n = node; n >= 0; n = m_info.TreeView->Nodes()[n].Parent) keys.prepend(m_info.TreeView->Nodes()[n].ID);
    return keys.isEmpty() ? QString() : u'/' + keys.join(u'/') + u'/';
}

QList<int> TTreeNavigation::SelectedNodes() const
{
    QList<int> nodes;
    TDBTreeView* tree = m_info.TreeView;
    if (!tree || !tree->selectionModel()) return nodes;
    // Walks the tree's item order and not the selection, so the result does not depend on the
    // order of the clicks.
    for (int n : tree->Nodes().itemOrder())
        if (tree->selectionModel()->isSelected(tree->treeModel()->indexOf(n))) nodes << n;
    return nodes;
}

void TTreeNavigation::Init()
{
    TDBTreeView* tree = m_info.TreeView;
    if (!tree) return;
    if (!m_treeData) {
        m_treeData = std::make_unique<TADODataSet>();
        m_treeData->SetConnection(m_connection);
    }
    m_treeData->Close();
    TSqlCondition rows(QStringLiteral("NaviT"));
    const TSqlCondition treeRows = GetTreeStatement();
    // The tree SQL is wrapped as a derived table so that the ordering can be added without knowing
    // how that SQL ends.
    append(rows.sql(QStringLiteral("SELECT * FROM (")), treeRows);
    rows.sql(QStringLiteral(") AS TreeRows ORDER BY ") + m_info.OrderField);
    m_treeData->SetCommandText(rows.Text());
    rows.Bind(m_treeData->Parameters());
    m_treeData->Open();
    tree->FillFromDataSet(*m_treeData, QStringLiteral("NodeNo"), QStringLiteral("ParentNo"), QStringLiteral("NodeName"));
    tree->setSelectionMode(m_info.MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Init runs again on each reload and whenever a navigation it depends on filters. A second
    // connection would make one click run the query twice.
    if (!m_hooked) {
        m_hooked = true;
        // A press on the expand arrow is no press on the node.
        tree->viewport()->installEventFilter(this);
        connect(tree, &QAbstractItemView::clicked, this, [this] { TreeClick(); });
    }
    // A tree without nodes applies no filter.
    if (tree->Nodes().Count() == 0) return;
    const QModelIndex first = tree->treeModel()->indexOf(tree->Nodes().Roots().front());
    tree->setCurrentIndex(first);
    tree->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
    // The last press may have been on an expand arrow and left this false, and TreeClick would
    // then return at once. The call is made by hand because selecting in code sends no clicked
    // signal.
    m_clickOnNode = true;
    TreeClick();
}

void TTreeNavigation::ReloadTree()
{
    TDBTreeView* tree = m_info.TreeView;
    if (!tree) return;
    QStringList chosen;
    // Remembered by key, since Init refills the tree and a node number may then stand for another
    // node.
    for (int n : SelectedNodes()) chosen << NodeKey(n);
    Init();
    tree->selectionModel()->clearSelection();
    // Keys that are gone from the reloaded tree are passed over.
    for (const QString& key : chosen)
        if (const int n = tree->Nodes().FindNodeByID(key); n >= 0) {
            tree->LocateID(key);
            tree->selectionModel()->select(tree->treeModel()->indexOf(n), QItemSelectionModel::Select);
        }
}

bool TTreeNavigation::GetSpecialSelection(QString& key) const
{
    for (int n : SelectedNodes()) {
        // Tested before the node's own key, so with RootIsAll a chosen root counts as "-1"
        // whatever its key is. Otherwise the first special node in tree order decides.
        if (m_info.RootIsAll && m_info.TreeView->Nodes()[n].Parent < 0) {
            key = QStringLiteral("-1");
            return true;
        }
        const QString k = NodeKey(n);
        if (k == u"-1" || k == u"-2") {
            key = k;
            return true;
        }
    }
    return false;
}

bool TTreeNavigation::nodeCondition(TSqlCondition& out, const QString& limit) const
{
    TSqlCondition nodes(QStringLiteral("NaviV"));
    // A false start lets each node add its term with a leading "or", and with no term added the
    // subquery finds no node.
    nodes.sql(QStringLiteral("1=2"));
    bool taken = false;
    for (int n : SelectedNodes()) {
        const QString path = NodePath(n);
        // With ByRoot the caller asks root by root, and nodes outside the given root's path are
        // left to the other calls.
        if (m_info.ByRoot && !limit.isEmpty() && !path.startsWith(limit)) continue;
        // For node 12 under root 1 the pattern is "/1/12/%", which matches the node's own path and
        // the paths below it. The path's own wildcards are escaped, hence the ESCAPE clause.
        if (NodeKey(n) != u"-3") {
            // The node and everything below it.
            nodes.sql(QStringLiteral(" or NodePath LIKE ")).value(below(path)).sql(QStringLiteral(" ESCAPE '\\'"));
        } else if (const int parent = m_info.TreeView->Nodes()[n].Parent; parent >= 0) {
            // The parent node itself, not its other children.
            nodes.sql(QStringLiteral(" or NodePath = ")).value(NodePath(parent));
        }
        taken = true;
    }
    // Nothing has been written to `out` yet, so the caller can leave this root out altogether.
    if (!taken && m_info.ByRoot) return false;
    const TSqlCondition tree = GetTreeStatement();
    append(out.sql(QStringLiteral("select NodeNo from (")), tree).sql(QStringLiteral(") As Temp1 where "));
    out.statement(nodes.Text(), nodes.Params());
    return true;
}

TSqlCondition TTreeNavigation::buildCondition() const
{
    TSqlCondition c(QStringLiteral("NaviC"));
    const QString field = QStringLiteral("Vi.") + m_info.FilterField;
    QString special;
    const bool isSpecial = GetSpecialSelection(special);
    // Records without a node: the key is missing from the tree or the link table, or is null. The
    // null test is needed because in SQL a null key makes "not in" unknown, not true.
    if (isSpecial && special == u"-2") {
        if (m_info.LinkTable.isEmpty()) {
            const TSqlCondition tree = GetTreeStatement();
            append(c.sql(QStringLiteral("(%1 not in (select NodeNo from (").arg(field)), tree);
            return c.sql(QStringLiteral(") AS TempUnselect) or %1 is null) ").arg(field) + m_info.ConditionSuffix);
        }
        return c.sql(QStringLiteral("(%1 not in (select %2 from %3 where 1=1 %4) or %1 is null) ")
                         .arg(field, m_info.LinkKeyField, m_info.LinkTable, m_info.LinkCondition) +
                     m_info.ConditionSuffix);
    }
    if (m_info.LinkTable.isEmpty()) {
        // "-2" has returned above, so a special choice is "-1" from here on and puts no limit on
        // the nodes.
        if (isSpecial) return c.sql(QStringLiteral(" 1 = 1 ") + m_info.ConditionSuffix);
        c.sql(field + QStringLiteral(" in ( "));
        nodeCondition(c, {});
        return c.sql(QStringLiteral(")") + m_info.ConditionSuffix);
    }
    if (m_info.ByRoot) {
        if (isSpecial) return c.sql(QStringLiteral(" 1 = 1 ") + m_info.ConditionSuffix);
        c.sql(QStringLiteral("%1 in ( select %2 from %3 where 1 = 1 ").arg(field, m_info.LinkKeyField, m_info.LinkTable));
        // Each root is a dimension: the record matches the choice under every root that has one.
        for (int root : m_info.TreeView->Nodes().Roots()) {
            // Built apart from `c`, so that a root without a choice adds no text. With nodes
            // chosen under two roots, two "and" subqueries result and a record needs a link under
            // both; several nodes under one root are alternatives.
            TSqlCondition within(QStringLiteral("NaviR"));
            if (!nodeCondition(within, NodePath(root))) continue;
            c.sql(QStringLiteral(" and %1 in ( select %1 from %2 where %3 in ( ").arg(m_info.LinkKeyField, m_info.LinkTable, m_info.LinkNodeField));
            c.statement(within.Text(), within.Params());
            c.sql(QStringLiteral(") ") + m_info.LinkCondition + QStringLiteral(" ) "));
        }
        return c.sql(m_info.LinkCondition + QStringLiteral(" ) ") + m_info.ConditionSuffix);
    }
    // Choosing all still goes through the link table here, so a record needs a link row that meets
    // LinkCondition. In the ByRoot branch above, "1 = 1" asks for none.
    if (isSpecial)
        return c.sql(QStringLiteral("%1 in ( select %2 from %3 where 1=1 %4) %5")
                         .arg(field, m_info.LinkKeyField, m_info.LinkTable, m_info.LinkCondition, m_info.ConditionSuffix));
    c.sql(QStringLiteral("%1 in ( select %2 from %3 where %4 in ( ").arg(field, m_info.LinkKeyField, m_info.LinkTable, m_info.LinkNodeField));
    nodeCondition(c, {});
    return c.sql(QStringLiteral(")") + m_info.LinkCondition + QStringLiteral(")") + m_info.ConditionSuffix);
}

TSqlCondition TTreeNavigation::GetCondition()
{
    // Holds this navigation's own part without the siblings' parts. They read it in their own
    // GetCondition, and a joined condition would grow with each click.
    m_last = buildCondition();
    if (!m_info.Combined) return m_last;
    TSqlCondition all(QStringLiteral("NaviS"));
    // The brackets keep an "or" inside one part from reaching into the next.
    all.sql(QStringLiteral("(")).statement(m_last.Text(), m_last.Params()).sql(QStringLiteral(")"));
    for (TTreeNavigation* other : m_info.Siblings) {
        if (!other || other == this || other->SelectedNodes().isEmpty() || other->LastCondition().isEmpty()) continue;
        const int focused = other->Info().TreeView ? other->Info().TreeView->SelectedNode() : -1;
        // A sibling standing on "-1" limits nothing and is left out, unless it has an
        // OnBeforeFilter handler.
        if (other->NodeKey(focused) == u"-1" && !other->OnBeforeFilter) continue;
        all.sql(QStringLiteral(" and (")).statement(other->LastCondition().Text(), other->LastCondition().Params()).sql(QStringLiteral(" ) "));
    }
    return all;
}

void TTreeNavigation::DeselectConflicting()
{
    TDBTreeView* tree = m_info.TreeView;
    const int focused = tree->SelectedNode();
    if (focused < 0) return;
    QString special;
    const bool isSpecial = GetSpecialSelection(special);
    const QString focusedPath = NodePath(focused);
    for (int n : SelectedNodes()) {
        if (n == focused) continue;
        const QString path = NodePath(n);
        // The focused node wins over its ancestors and descendants. With "/1/12/" focused, "/1/"
        // is deselected and "/1/13/" stays. If a special node is among the chosen, all but the
        // focused one go.
        const bool related = focusedPath.startsWith(path) || path.startsWith(focusedPath);
        if (isSpecial || related)
            tree->selectionModel()->select(tree->treeModel()->indexOf(n), QItemSelectionModel::Deselect);
    }
}

void TTreeNavigation::runQuery(const TSqlCondition& condition)
{
    if (!m_info.Rule) return;
    m_info.Rule->Query(condition, false, true);
    m_info.Rule->QueryResultDetail();
}

void TTreeNavigation::TreeClick()
{
    WaitCursor wait;
    if (!m_clickEnabled) {
        m_clickEnabled = true;
        return;
    }
    // A press beside the node, such as on its expand arrow, changes no filter.
    if (!m_clickOnNode) return;
    // Done before the condition is built, which reads the selection as it then stands.
    if (m_info.MultiSelect) DeselectConflicting();
    if (m_info.TreeView->SelectedNode() >= 0 && m_info.QueryOnClick) {
        if (OnBeforeFilter) OnBeforeFilter(*this);
        TSqlCondition condition = GetCondition();
        // The handler changes a copy, so its additions reach this query but not LastCondition or
        // the siblings.
        if (OnGetCondition) OnGetCondition(condition);
        runQuery(condition);
        if (OnAfterFilter) OnAfterFilter(*this);
    }
    // Comes after the query and also runs without QueryOnClick. Each Init ends in that
    // navigation's own TreeClick, so the rebuild passes down the chain; dependents must not form a
    // ring, or it would not end.
    for (TTreeNavigation* d : m_info.Dependents) d->Init();
}

void TTreeNavigation::ApplyFilter()
{
    WaitCursor wait;
    // Goes straight to the query: no selection tidying, no handlers, and no regard to QueryOnClick
    // or to where the last press fell.
    runQuery(GetCondition());
    for (TTreeNavigation* d : m_info.Dependents) d->Init();
}

bool TTreeNavigation::eventFilter(QObject* watched, QEvent* event)
{
    TDBTreeView* tree = m_info.TreeView;
    if (tree && watched == tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = tree->indexAt(at);
        // indexAt finds the row even for a press in the indentation, but visualRect covers just
        // the item itself, so an arrow press gives false. The event is passed on either way and
        // the branch still opens.
        m_clickOnNode = !m_suppressClicks && index.isValid() && tree->visualRect(index).contains(at);
    }
    return QObject::eventFilter(watched, event);
}

void TTreeNavigation::SetFormState(uint8_t state)
{
    // NoBill leaves the tree enabled or disabled as it was.
    if (state == FormStates::NoBill || !m_info.TreeView) return;
    m_info.TreeView->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

} // namespace orvia
