/*
 * Presents the node list to Qt as a one-column item model. An index carries its node number plus
 * one as internal id, and its row is the node's place in the parent's child list. Whole fills run
 * as model resets, while children loaded on demand through ChildLoader are announced as inserted
 * rows. Check changes take a copy of the states, let the rule or handler work on the list, and
 * then signal the nodes whose state differs.
 */
#include "platform/ui/tree/DataTreeModel.h"

namespace orvia {

TDataTreeModel::TDataTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TDataTreeModel::setRows(const std::vector<TTreeRow>& rows, TTreeNodes::Link link)
{
    beginResetModel();
    m_nodes.Build(rows, link);
    endResetModel();
}

void TDataTreeModel::rebuild(const std::function<void(TTreeNodes& nodes)>& build)
{
    beginResetModel();
    try {
        build(m_nodes);
    } catch (...) {
        // Qt needs the end call for each begin call, so the reset is closed before the exception
        // goes on; the views then show whatever was built so far.
        endResetModel();
        throw;
    }
    endResetModel();
}

void TDataTreeModel::setRootRows(const std::vector<TTreeRow>& rows)
{
    beginResetModel();
    m_nodes.Clear();
    m_nodes.AddChildren(-1, rows);
    endResetModel();
}

void TDataTreeModel::refreshNode(int node)
{
    // Without a loader nothing could bring the children back, so they are left alone.
    if (node < 0 || node >= m_nodes.Count() || !ChildLoader)
        return;
    // Old children stay in the node list but leave the tree; a reload is rare.
    const QModelIndex parentIndex = indexOf(node);
    const int had = int(m_nodes[node].Children.size());
    if (had > 0) {
        beginRemoveRows(parentIndex, 0, had - 1);
        m_nodes.node(node).Children.clear();
        endRemoveRows();
    }
    // The first load cleared this mark, and fetchMore returns at once without it.
    m_nodes.node(node).MayHaveChildren = true;
    fetchMore(parentIndex);
}

// Switches only the display: the states are kept, so boxes turned off and on again show the same
// checks.
void TDataTreeModel::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    if (m_nodes.Count() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
    statesChanged();
}

std::vector<TCheckState> TDataTreeModel::states() const
{
    std::vector<TCheckState> s;
    s.reserve(size_t(m_nodes.Count()));
    for (int n = 0; n < m_nodes.Count(); ++n)
        s.push_back(m_nodes[n].State);
    return s;
}

// The copy must match the node list one to one, so an OnClickNode handler may change states but
// not the number of nodes. The colours are signalled as well, since OnGetNodeColors may choose
// them by state.
void TDataTreeModel::emitStates(const std::vector<TCheckState>& before)
{
    for (int n = 0; n < m_nodes.Count(); ++n)
        if (m_nodes[n].State != before[size_t(n)]) {
            const QModelIndex i = indexOf(n);
            if (i.isValid())
                Q_EMIT dataChanged(i, i, {Qt::CheckStateRole, Qt::ForegroundRole, Qt::BackgroundRole});
        }
}

void TDataTreeModel::statesChanged()
{
    for (int n = 0; n < m_nodes.Count(); ++n) {
        const QModelIndex i = indexOf(n);
        if (i.isValid())
            Q_EMIT dataChanged(i, i, {Qt::CheckStateRole, Qt::ForegroundRole, Qt::BackgroundRole});
    }
}

void TDataTreeModel::clickNode(int node)
{
    const auto before = states();
    // The handler replaces the built-in rule altogether. nodeChecked goes out afterwards even when
    // no state changed.
    if (OnClickNode)
        OnClickNode(m_nodes, node);
    else
        m_nodes.ClickNode(node);
    emitStates(before);
    Q_EMIT nodeChecked(node);
}

void TDataTreeModel::checkNode(int node, bool check)
{
    const auto before = states();
    m_nodes.CheckNode(node, check);
    emitStates(before);
    Q_EMIT nodeChecked(node);
}

// With siblings 4, 7 and 9, node 7 gets row 1 and internal id 8. The search runs along the whole
// level, so it costs more the wider the level is.
QModelIndex TDataTreeModel::indexOf(int node) const
{
    if (node < 0 || node >= m_nodes.Count())
        return {};
    const int parent = m_nodes[node].Parent;
    const auto& siblings = m_nodes.childrenOf(parent);
    const auto it = std::find(siblings.begin(), siblings.end(), node);
    // A child that refreshNode dropped still names its parent but is missing from the list; its
    // invalid index makes the state signals skip it.
    if (it == siblings.end())
        return {};
    return createIndex(int(it - siblings.begin()), 0, quintptr(node + 1));
}

QModelIndex TDataTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto& children = m_nodes.childrenOf(nodeOf(parent));
    if (column != 0 || row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, 0, quintptr(children[size_t(row)] + 1));
}

QModelIndex TDataTreeModel::parent(const QModelIndex& child) const
{
    const int n = nodeOf(child);
    return n < 0 ? QModelIndex() : indexOf(m_nodes[n].Parent);
}

int TDataTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(m_nodes.childrenOf(nodeOf(parent)).size());
}

int TDataTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool TDataTreeModel::hasChildren(const QModelIndex& parent) const
{
    const int n = nodeOf(parent);
    if (n < 0)
        return !m_nodes.Roots().empty();
    // An unloaded node answers yes from its mark alone, so the arrow shows before anything is
    // read.
    return !m_nodes[n].Children.empty() || (m_nodes[n].MayHaveChildren && ChildLoader);
}

bool TDataTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const int n = nodeOf(parent);
    // The top level is never fetched this way; its rows come from setRootRows or a full build.
    return n >= 0 && m_nodes[n].MayHaveChildren && ChildLoader;
}

void TDataTreeModel::fetchMore(const QModelIndex& parent)
{
    const int n = nodeOf(parent);
    if (n < 0 || !m_nodes[n].MayHaveChildren || !ChildLoader)
        return;
    m_nodes.node(n).MayHaveChildren = false; // also when the loader raises: no endless retries
    const std::vector<TTreeRow> rows = ChildLoader(m_nodes[n]);
    if (rows.empty()) {
        // The node turned out to have no children, so it is redrawn without its arrow; Qt allows
        // no insertion of zero rows.
        Q_EMIT dataChanged(parent, parent);
        return;
    }
    const int first = int(m_nodes[n].Children.size());
    // Qt wants the first and last new row: 3 rows under a childless node give 0 and 2.
    beginInsertRows(parent, first, first + int(rows.size()) - 1);
    m_nodes.AddChildren(n, rows);
    // New children follow a checked or unchecked parent.
    const TCheckState s = m_nodes[n].State;
    if (s == csChecked || s == csUnchecked)
        for (int c : m_nodes[n].Children)
            if (m_nodes[c].State != csNoBox)
                m_nodes.SetState(c, s);
    // Closed only after the states are set, so the views meet the new rows in their final state
    // and need no further signal.
    endInsertRows();
}

QVariant TDataTreeModel::data(const QModelIndex& index, int role) const
{
    const int n = nodeOf(index);
    if (n < 0)
        return {};
    const TTreeNode& node = m_nodes[n];
    switch (role) {
    case Qt::DisplayRole:
        return node.Text;
    case Qt::CheckStateRole:
        // An empty value, unlike Unchecked, makes the view draw no box at all.
        if (!m_checkBoxes || node.State == csNoBox)
            return {};
        // This rule reads two states the other way round from the line below: csGrey shows as
        // checked and csChecked as partly checked.
        if (m_nodes.Rule == TCheckRule::Adapter) // its pictures: 3 checked, 2 partly
            return node.State == csGrey ? Qt::Checked : node.State == csChecked ? Qt::PartiallyChecked : Qt::Unchecked;
        return node.State == csChecked ? Qt::Checked : node.State == csGrey ? Qt::PartiallyChecked : Qt::Unchecked;
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (!OnGetNodeColors)
            return {};
        QColor text, back;
        OnGetNodeColors(node, text, back);
        const QColor& c = role == Qt::ForegroundRole ? text : back;
        // A colour the handler left unset gives an empty value, and the view keeps its own.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

bool TDataTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int n = nodeOf(index);
    if (n < 0 || role != Qt::CheckStateRole || !m_checkBoxes)
        return false;
    // Only Checked (2) checks the node; PartiallyChecked (1) unchecks it like 0. This way goes
    // past OnClickNode.
    checkNode(n, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TDataTreeModel::flags(const QModelIndex& index) const
{
    const int n = nodeOf(index);
    if (n < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The view's delegate tests this flag before it treats a click as one on the box.
    if (m_checkBoxes && m_nodes[n].State != csNoBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace orvia
