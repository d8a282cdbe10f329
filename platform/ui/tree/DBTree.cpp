/*
 * Fills a tree view's model from a dataset or from SQL reads, and finds, describes and expands its
 * nodes. The base works only on nodes the model already holds. One subclass rebuilds the whole
 * model from an open dataset; the other gives the model a ChildLoader, so that opening a node runs
 * a select. To locate an ID, that second class climbs the parents by reads, builds a path and
 * hands it to ExpandPath, which loads level after level on the way down.
 */
#include "platform/ui/tree/DBTree.h"

#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QSet>

namespace orvia {

// --- the base --------------------------------------------------------------------------

TDBTree::TDBTree(TDataSet* dataSet, TDBTreeView* tree) : QObject(tree), m_dataSet(dataSet), m_tree(tree) {}

TDBTree::~TDBTree() = default;

void TDBTree::ClearNodes()
{
    m_tree->treeModel()->rebuild([](TTreeNodes& nodes) { nodes.Clear(); });
}

Variant TDBTree::GetSelectedID() const
{
    const int n = m_tree->SelectedNode();
    return n < 0 ? Variant::null() : GetNodeID(n);
}

int TDBTree::FindNodeByID(const QString& id) const { return m_tree->treeModel()->nodes().FindNodeByID(id); }

Variant TDBTree::GetNodeID(int node) const
{
    const TTreeNodes& nodes = m_tree->treeModel()->nodes();
    return node < 0 || node >= nodes.Count() ? Variant::null() : Variant(nodes[node].ID);
}

Variant TDBTree::GetNodeExtra(int node) const
{
    const TTreeNodes& nodes = m_tree->treeModel()->nodes();
    if (node < 0 || node >= nodes.Count())
        return Variant::null();
    // An empty extra value reads as 0 when no ExtraField is set; with a field set, it is returned
    // as it is.
    return nodes[node].Extra.isEmpty() && ExtraField.isEmpty() ? Variant(0) : nodes[node].Extra;
}

QString TDBTree::GetNodePath(int node) const { return m_tree->treeModel()->nodes().NodeIDPath(node); }

// The node must exist. If 112 and its parent 11 have extra value 2 and the root 1 has extra value
// 1, the path of 112 is "/11/112/".
QString TDBTree::GetNodeKindPath(int node) const
{
    const TTreeNodes& nodes = m_tree->treeModel()->nodes();
    QStringList ids{nodes[node].ID};
    for (int p = nodes[node].Parent; p >= 0; p = nodes[p].Parent)
        if (Variant::compare(nodes[p].Extra, nodes[node].Extra) == 0)
            ids.prepend(nodes[p].ID);
    return QLatin1Char('/') + ids.join(QLatin1Char('/')) + QLatin1Char('/');
}

QStringList TDBTree::SplitPath(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

void TDBTree::ExpandPath(const QString& path, bool expandLast)
{
    TDataTreeModel* model = m_tree->treeModel();
    const QStringList ids = SplitPath(path);
    for (int i = 0; i < ids.size(); ++i) {
        // Looked up at each step, because expanding the node before may just have created this
        // one.
        const int n = model->nodes().FindNodeByID(ids[i]);
        // A missing ID clears the selection but does not end the walk: "/9/11/" without a node 9
        // still selects 11, while a missing last ID leaves nothing selected.
        if (n < 0) {
            m_tree->selectionModel()->clearCurrentIndex();
            m_tree->selectionModel()->clearSelection();
            continue;
        }
        const QModelIndex index = model->indexOf(n);
        const bool last = i + 1 == ids.size();
        if (!last || expandLast) {
            // Expanding loads the next level, so the later IDs have their nodes.
            if (model->canFetchMore(index))
                model->fetchMore(index);
            m_tree->expand(index);
        }
        if (last)
            m_tree->setCurrentIndex(index);
    }
}

// --- filled at once --------------------------------------------------------------------

TDBTreeOnceFill::TDBTreeOnceFill(TDataSet* dataSet, TDBTreeView* tree) : TDBTree(dataSet, tree)
{
    if (m_dataSet) {
        m_afterOpen = m_dataSet->AfterOpen.connect([this](TDataSet&) { Fill(); });
        m_afterClose = m_dataSet->AfterClose.connect([this](TDataSet&) { ClearNodes(); });
    }
}

void TDBTreeOnceFill::Fill()
{
    if (!m_dataSet || !m_dataSet->Active()) {
        ClearNodes();
        return;
    }
    // The sort is put on the caller's dataset, not on a copy, and has to come before the rows are
    // read.
    if (!SortField.isEmpty())
        m_dataSet->SetSort(SortField);
    // Read by position: the dataset's cursor stays where it is.
    const std::vector<TTreeRow> rows =
        treeRowsFromDataSet(*m_dataSet, KeyField, ParentField, DisplayField, {}, ExtraField);
    m_tree->treeModel()->rebuild([&](TTreeNodes& nodes) { nodes.Build(rows, TTreeNodes::Link::ByParentKey); });
}

// --- filled a level at a time ---------------------------------------------------------

TDBTreeMoreFill::TDBTreeMoreFill(TDBTreeView* tree) : TDBTree(nullptr, tree) {}

QString TDBTreeMoreFill::StatementFor(const QString& condition, const QString& fields) const
{
    // One call of arg fills the three places in a single pass, so a percent sign and digit inside
    // the source select is not taken for a place marker.
    return QStringLiteral("SELECT %1 FROM (%2) AS VI WHERE %3").arg(fields, m_sql, condition);
}

// The inner select refers to VI, the alias StatementFor gives the outer one, so these fields work
// only inside that statement. With ClsNo and ParentClsNo the count takes the rows where
// VI2.ParentClsNo=VI.ClsNo.
QString TDBTreeMoreFill::CountedFields() const
{
    return QStringLiteral("*,(select count(%1) from (%2) as VI2 where VI2.%3=VI.%1) as ChildCount")
        .arg(KeyField, m_sql, ParentField);
}

QString TDBTreeMoreFill::RootCondition() const
{
    // Rows whose parent is no row's key (also rows whose parent is missing).
    return QStringLiteral("(Select Top 1 %1 from (%2) as VI2 where VI2.%1=VI.%3) is Null").arg(KeyField, m_sql, ParentField);
}

QString TDBTreeMoreFill::ChildCondition(const QString& parentId) const
{
    return QStringLiteral("%1=%2").arg(ParentField, sql::quotedLiteral(parentId));
}

std::vector<TTreeRow> TDBTreeMoreFill::readRows(const QString& condition)
{
    ++m_reads;
    TDataSet ds;
    ds.OpenOnRecordset(Read(StatementFor(condition, CountedFields())));
    if (!SortField.isEmpty())
        ds.SetSort(SortField);
    const int key = ds.FieldByName(KeyField).Index(), text = ds.FieldByName(DisplayField).Index(),
              count = ds.FieldByName(QStringLiteral("ChildCount")).Index();
    const int extra = ExtraField.isEmpty() ? -1 : ds.FieldByName(ExtraField).Index();
    std::vector<TTreeRow> rows;
    rows.reserve(size_t(ds.RecordCount()));
    for (int r = 0; r < ds.RecordCount(); ++r) {
        TTreeRow row;
        row.ID = Variant(ds.ValueAt(r, key).toStringOr(QString()));
        row.Text = ds.DisplayTextAt(r, text);
        if (extra >= 0)
            row.Extra = Variant(ds.ValueAt(r, extra).toStringOr(QString()));
        // The count itself is dropped; only whether it is above 0 matters, for the expand arrow.
        row.HasChildren = ds.ValueAt(r, count).toIntOr(0) > 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

void TDBTreeMoreFill::Fill()
{
    if (!Read || m_sql.isEmpty())
        return;
    // The roots are read before the model is touched, so a read that throws leaves the old tree
    // standing.
    const std::vector<TTreeRow> roots = readRows(RootCondition());
    TDataTreeModel* model = m_tree->treeModel();
    // Set before the root rows go in, since the model reports unloaded children only while it has
    // a loader. The loader keeps a pointer to this object, which must live as long as the model
    // may call it.
    model->ChildLoader = [this](const TTreeNode& parent) { return readRows(ChildCondition(parent.ID)); };
    model->setRootRows(roots);
}

// A known ID has only its own children read again and is then opened; an ID without a node refills
// the tree from the roots.
void TDBTreeMoreFill::RefreshNode(const QString& id)
{
    const int n = FindNodeByID(id);
    if (n < 0) {
        Fill();
        return;
    }
    m_tree->treeModel()->refreshNode(n);
    m_tree->expand(m_tree->treeModel()->indexOf(n));
}

// For 112 below 11 below 1 the path grows from "/112/" to "/11/112/" to "/1/11/112/", with one
// read for each step. If row 1 names a parent 0 that has no row, 0 still goes in front; the next
// read comes back empty and ends the climb, and ExpandPath passes over the 0.
void TDBTreeMoreFill::LocateID(const QString& id, bool expandLast)
{
    if (!Read || !m_tree->treeModel()->ChildLoader)
        return; // not filled yet
    QString current = id.trimmed();
    QString path = QLatin1Char('/') + current + QLatin1Char('/');
    // Up the parents; a chain that comes back to an ID it passed ends there.
    QSet<QString> seen{current};
    for (;;) {
        ++m_reads;
        TDataSet ds;
        ds.OpenOnRecordset(Read(QStringLiteral("SELECT %1 FROM (%2) AS VI WHERE %3=%4")
                                    .arg(ParentField, m_sql, KeyField, sql::quotedLiteral(current))));
        if (ds.IsEmpty())
            break;
        const QString parent = ds.ValueAt(0, 0).toStringOr(QString()).trimmed();
        if (parent.isEmpty() || seen.contains(parent))
            break;
        seen.insert(parent);
        path = QLatin1Char('/') + parent + path;
        current = parent;
    }
    ExpandPath(path, expandLast);
}

} // namespace orvia
