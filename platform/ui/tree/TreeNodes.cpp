/*
 * Holds a tree as a flat vector of nodes that refer to each other by index, and works out the
 * check states of their boxes. Build turns rows into nodes and links them by parent key, by path
 * or by the chain of preceding rows; AddChildren adds more below a node later. A check sets the
 * node's state, spreads it to the subtree and then recomputes the ancestors, with details that
 * depend on Rule. The walks down the tree are recursive and rely on the links having no loops,
 * which Build ensures by cutting them.
 */
#include "platform/ui/tree/TreeNodes.h"

#include "platform/db/DataSet.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace orvia {

namespace {

// The path's keys: "/1/3/7/" and "1/3/7" both give 1, 3, 7.
QStringList pathKeys(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// Keys are compared as trimmed text, so " 7" and "7" name the same node.
QString idText(const Variant& v) { return v.isEmpty() ? QString() : v.toString().trimmed(); }

} // namespace

void TTreeNodes::Clear()
{
    m_nodes.clear();
    m_roots.clear();
    m_byId.clear();
}

// Appends a node without placing it in the tree; link has to follow. The vector may reallocate
// here, so references to nodes do not survive the call, while indexes do.
int TTreeNodes::addNode(const TTreeRow& row, const QString& id)
{
    TTreeNode n;
    n.ID = id;
    n.PID = idText(row.PID);
    n.NoPath = row.NoPath;
    n.Text = TrimText ? row.Text.trimmed() : row.Text;
    n.Extra = row.Extra;
    n.MayHaveChildren = row.HasChildren;
    m_nodes.push_back(std::move(n));
    const int index = int(m_nodes.size()) - 1;
    m_byId.emplace(id, index); // the first row of a key keeps it
    return index;
}

// Children are appended in the order of the calls, so the caller's order becomes the sibling
// order. A negative parent makes the child a root.
void TTreeNodes::link(int child, int parent)
{
    m_nodes[size_t(child)].Parent = parent;
    if (parent < 0)
        m_roots.push_back(child);
    else
        m_nodes[size_t(parent)].Children.push_back(child);
}

// Looks for each row's parent only in the preceding kept row and its ancestors, so rows must come
// in outline order. After 1, 2 (under 1) and 3 (under 2), a row with parent 1 walks 3, 2, 1 and is
// placed there. A later row with parent 3 no longer finds it on the chain. An ID may repeat in
// different branches, as the nearest match on the chain wins.
void TTreeNodes::buildByPreviousChain(const std::vector<TTreeRow>& rows, bool dropOrphans)
{
    int previous = -1;
    for (const TTreeRow& row : rows) {
        const QString pid = idText(row.PID);
        int parent = -1;
        bool found = row.PID.isEmpty();
        if (!row.PID.isEmpty())
            for (int n = previous; n >= 0; n = m_nodes[size_t(n)].Parent)
                if (m_nodes[size_t(n)].ID == pid) {
                    parent = n;
                    found = true;
                    break;
                }
        // A blank parent key or "0" counts as a root and is kept. A dropped row leaves previous
        // unchanged, so the next row searches the same chain.
        if (!found && dropOrphans && !pid.isEmpty() && pid != QLatin1String("0"))
            continue;
        const int n = addNode(row, idText(row.ID));
        link(n, parent);
        previous = n;
    }
}

void TTreeNodes::Build(const std::vector<TTreeRow>& rows, Link how)
{
    Clear();
    // No loop check is needed on this path, because a parent is always a node added earlier.
    if (how == Link::ByPreviousChain || how == Link::ByPreviousChainOrDrop) {
        m_nodes.reserve(rows.size());
        buildByPreviousChain(rows, how == Link::ByPreviousChainOrDrop);
        return;
    }
    m_nodes.reserve(rows.size());
    std::unordered_map<QString, int> byPath;
    for (const TTreeRow& row : rows) {
        const int n = addNode(row, idText(row.ID));
        // Joining the split keys makes "/1/3/7/" and "1/3/7" the same entry. The map is filled
        // before any parent is looked up, so a parent row may come after its children.
        if (how == Link::ByPath)
            byPath.emplace(pathKeys(row.NoPath).join(QLatin1Char('/')), n);
    }
    // Parents first found for every node, then linked in row order, so the
    // children of a node keep the order of the rows.
    std::vector<int> parentOf(m_nodes.size(), -1);
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        int parent = -1;
        if (how == Link::ByParentKey) {
            const QString& pid = m_nodes[i].PID;
            if (!pid.isEmpty())
                if (auto it = m_byId.find(pid); it != m_byId.end())
                    parent = it->second;
        } else {
            QStringList keys = pathKeys(m_nodes[i].NoPath);
            if (keys.size() > 1) {
                // The path without its last key is the parent's path: "1/3/7" looks for "1/3". A
                // path of one key is a root.
                keys.removeLast();
                if (auto it = byPath.find(keys.join(QLatin1Char('/'))); it != byPath.end())
                    parent = it->second;
            }
        }
        // A row that names itself as its parent becomes a root.
        parentOf[i] = parent == int(i) ? -1 : parent;
    }
    // Cut loops: walking up from a node must reach a root.
    std::vector<int8_t> mark(m_nodes.size(), 0); // 0 unseen, 1 on the walk, 2 done
    // Take three nodes where 0 has parent 1, 1 has parent 2 and 2 has parent 0. The walk from 0
    // marks all three and comes back to 0, which loses its parent; 2 then hangs below 0 and 1
    // below 2.
    for (size_t start = 0; start < m_nodes.size(); ++start) {
        std::vector<int> walk;
        int n = int(start);
        while (n >= 0 && mark[size_t(n)] == 0) {
            mark[size_t(n)] = 1;
            walk.push_back(n);
            n = parentOf[size_t(n)];
        }
        if (n >= 0 && mark[size_t(n)] == 1)
            parentOf[size_t(n)] = -1; // the loop closes at n: n becomes a root
        // Marked as done, so that a later walk arriving here stops without taking it for a loop.
        // Each node is walked only once.
        for (int w : walk)
            mark[size_t(w)] = 2;
    }
    for (size_t i = 0; i < m_nodes.size(); ++i)
        link(int(i), parentOf[i]);
}

// Places all the rows directly under the given parent, after the children it already has; their
// PID is stored but not used for linking. A negative parent adds roots.
void TTreeNodes::AddChildren(int parent, const std::vector<TTreeRow>& rows)
{
    for (const TTreeRow& row : rows) {
        const int n = addNode(row, idText(row.ID));
        link(n, parent);
    }
    // Cleared even when no rows came, so a node found to be empty no longer claims possible
    // children.
    if (parent >= 0)
        m_nodes[size_t(parent)].MayHaveChildren = false;
}

int TTreeNodes::FindNodeByID(const QString& id) const
{
    auto it = m_byId.find(id.trimmed());
    return it == m_byId.end() ? -1 : it->second;
}

// Lists each node before its children, which can differ from index order. With roots 0 and 1 and
// node 2 added later under 0, the result is 0, 2, 1.
std::vector<int> TTreeNodes::itemOrder() const
{
    std::vector<int> out;
    out.reserve(m_nodes.size());
    std::function<void(int)> visit = [&](int n) {
        out.push_back(n);
        for (int c : m_nodes[size_t(n)].Children)
            visit(c);
    };
    for (int r : m_roots)
        visit(r);
    return out;
}

// Reorders only the lists of roots and children, so node indexes held elsewhere stay valid. The
// function receives node indexes and must be a strict ordering; equal siblings keep their order.
void TTreeNodes::SortSiblings(const std::function<bool(int a, int b)>& less)
{
    std::stable_sort(m_roots.begin(), m_roots.end(), less);
    for (auto& n : m_nodes)
        std::stable_sort(n.Children.begin(), n.Children.end(), less);
}

QString TTreeNodes::NodeIDPath(int n) const
{
    QStringList ids;
    for (; n >= 0; n = m_nodes[size_t(n)].Parent)
        ids.prepend(m_nodes[size_t(n)].ID);
    return QLatin1Char('/') + ids.join(QLatin1Char('/')) + QLatin1Char('/');
}

// --- checks ---------------------------------------------------------------------------

void TTreeNodes::SetAllStates(TCheckState s)
{
    // Overwrites csNoBox too, so nodes that had no box get one when the new state has one.
    for (auto& n : m_nodes)
        n.State = s;
}

// Looks at direct children only, and is true for a leaf.
bool TTreeNodes::allChildrenHaveBox(int n) const
{
    for (int c : m_nodes[size_t(n)].Children)
        if (m_nodes[size_t(c)].State == csNoBox)
            return false;
    return true;
}

// True when no descendant at any depth is csNoBox, which includes a leaf.
bool TTreeNodes::noBoxBelow(int n) const
{
    for (int c : m_nodes[size_t(n)].Children)
        if (m_nodes[size_t(c)].State == csNoBox || !noBoxBelow(c))
            return false;
    return true;
}

// Spreads the state of n to its descendants and leaves n itself alone, so the caller must set it
// first. Nodes without a box keep csNoBox.
void TTreeNodes::pushDown(int n)
{
    // `decides` is the state that children follow: the node's own, or that
    // of the nearest ancestor with a box when the node has none.
    std::function<void(int, TCheckState)> down = [&](int p, TCheckState decides) {
        for (int c : m_nodes[size_t(p)].Children) {
            TTreeNode& child = m_nodes[size_t(c)];
            if (child.State != csNoBox) {
                const bool on = decides == csChecked || decides == csGrey;
                switch (Rule) {
                case TCheckRule::Lookup:
                    // A child that is switched on turns grey if one of its own children has no
                    // box. Select applies the same idea to the whole subtree below the child.
                    child.State = on ? (allChildrenHaveBox(c) ? csChecked : csGrey) : csUnchecked;
                    break;
                case TCheckRule::Select:
                    child.State = on ? (noBoxBelow(c) ? csChecked : csGrey) : csUnchecked;
                    break;
                case TCheckRule::Plain:
                case TCheckRule::Adapter:
                    child.State = on ? csChecked : csUnchecked;
                    break;
                }
            }
            // Under Lookup a node without a box passes on csNoBox, which does not count as on, so
            // the boxes below it are unchecked. The other rules pass the ancestor's state through.
            const TCheckState next =
                child.State == csNoBox && Rule != TCheckRule::Lookup ? decides : child.State;
            down(c, next);
        }
    };
    down(n, m_nodes[size_t(n)].State);
}

void TTreeNodes::recomputeUp(int n)
{
    // Plain gives every ancestor a state, including one that had no box. Grey children count as
    // checked but keep the parent grey: one checked and one unchecked child give grey, two checked
    // ones give checked.
    if (Rule == TCheckRule::Plain) {
        auto counts = [this](int x) { return m_nodes[size_t(x)].State == csChecked || m_nodes[size_t(x)].State == csGrey; };
        for (int node = n, p = m_nodes[size_t(n)].Parent; p >= 0; node = p, p = m_nodes[size_t(p)].Parent) {
            bool allChecked = true, anyChecked = false, anyGrey = false;
            for (int c : m_nodes[size_t(p)].Children) {
                allChecked = allChecked && counts(c);
                anyChecked = anyChecked || counts(c);
                anyGrey = anyGrey || m_nodes[size_t(c)].State == csGrey;
            }
            if (counts(node))
                m_nodes[size_t(p)].State = allChecked && !anyGrey ? csChecked : csGrey;
            else
                m_nodes[size_t(p)].State = anyChecked ? csGrey : csUnchecked;
        }
        return;
    }
    for (int p = m_nodes[size_t(n)].Parent; p >= 0; p = m_nodes[size_t(p)].Parent) {
        TTreeNode& parent = m_nodes[size_t(p)];
        // Skipped but not a barrier: the ancestors above are still recomputed.
        if (parent.State == csNoBox)
            continue;
        bool all2 = true, none = true, all1 = true;
        for (int c : parent.Children) {
            const TCheckState s = m_nodes[size_t(c)].State;
            all2 = all2 && s == csChecked;
            none = none && s != csChecked && s != csGrey;
            all1 = all1 && (s == csUnchecked || s == csNoBox);
        }
        // A child without a box keeps its parent from becoming checked. Next to a checked sibling
        // the parent turns grey, next to an unchecked one it is unchecked.
        const bool off = Rule == TCheckRule::Lookup ? all1 : none;
        parent.State = all2 ? csChecked : off ? csUnchecked : csGrey;
    }
}

void TTreeNodes::CheckNode(int n, bool check)
{
    TTreeNode& node = m_nodes.at(size_t(n));
    if (Rule == TCheckRule::Adapter) {
        // The node and its whole subtree take the state; the parents follow.
        const TCheckState s = check ? csGrey : csUnchecked;
        std::function<void(int)> down = [&](int x) {
            m_nodes[size_t(x)].State = s;
            for (int c : m_nodes[size_t(x)].Children)
                down(c);
        };
        down(n);
        for (int p = node.Parent; p >= 0; p = m_nodes[size_t(p)].Parent) {
            bool all1 = true, all3 = true;
            for (int c : m_nodes[size_t(p)].Children) {
                all1 = all1 && m_nodes[size_t(c)].State == csUnchecked;
                all3 = all3 && m_nodes[size_t(c)].State == csGrey;
            }
            m_nodes[size_t(p)].State = all1 ? csUnchecked : all3 ? csGrey : csChecked;
        }
        return;
    }
    switch (Rule) {
    case TCheckRule::Lookup:
        if (node.State != csNoBox) {
            const bool allBox = allChildrenHaveBox(n);
            // With a direct child that has no box, the node can only turn grey. A second check on
            // a grey node then unchecks it, which lets repeated clicks switch it on and off, as
            // ClickNode passes true for a grey node.
            if (check && allBox)
                node.State = csChecked;
            else if (!check || allBox || node.State == csGrey)
                node.State = csUnchecked;
            else
                node.State = csGrey;
        }
        break;
    case TCheckRule::Select:
        if (node.State == csNoBox)
            return;
        node.State = check ? csChecked : csUnchecked;
        break;
    case TCheckRule::Plain:
    case TCheckRule::Adapter:
        node.State = check ? csChecked : csUnchecked;
        break;
    }
    pushDown(n);
    // Needs the states pushDown has just set. A child left grey or without a box means the
    // selection is not complete, so the node turns grey as well.
    if (Rule == TCheckRule::Select && node.State == csChecked)
        for (int c : node.Children)
            if (m_nodes[size_t(c)].State != csChecked) {
                node.State = csGrey;
                break;
            }
    // Comes last because the ancestors are worked out from the final states of their children.
    recomputeUp(n);
}

// Turns a click into a check or an uncheck from the current state. A grey node is unchecked under
// Select but passed on as a check under Lookup and Plain; under Adapter only csUnchecked leads to
// a check.
void TTreeNodes::ClickNode(int n)
{
    const TCheckState s = m_nodes.at(size_t(n)).State;
    switch (Rule) {
    case TCheckRule::Lookup:
        CheckNode(n, s != csChecked);
        break;
    case TCheckRule::Select:
        if (s != csNoBox)
            CheckNode(n, !(s == csChecked || s == csGrey));
        break;
    case TCheckRule::Plain:
        CheckNode(n, s != csChecked);
        break;
    case TCheckRule::Adapter:
        CheckNode(n, s == csUnchecked);
        break;
    }
}

void TTreeNodes::CheckNodeOnly(int n, bool check, bool single)
{
    // Changes no parents or children. Single mode first unchecks each checked node, so with check
    // false it just clears them and n is not used.
    if (single) {
        for (auto& node : m_nodes)
            if (node.State == csChecked)
                node.State = csUnchecked;
        if (check)
            m_nodes.at(size_t(n)).State = csChecked;
        return;
    }
    TTreeNode& node = m_nodes.at(size_t(n));
    if (node.State != csNoBox)
        node.State = check ? csChecked : csUnchecked;
}

bool TTreeNodes::InIDList(const QString& id, const QString& list)
{
    // The added commas make whole entries match: "1" is not found in "11,12". Spaces are not
    // trimmed, so the list must use bare commas.
    return QString(QLatin1Char(',') + list + QLatin1Char(',')).contains(QString(QLatin1Char(',') + id + QLatin1Char(',')));
}

// Resets all states, so earlier checks are lost. A blank limit gives every node a box. Otherwise a
// listed node brings boxes to itself, its subtree and its ancestors: with 7 and 8 under 3 and 3
// under 1, the limit "3" gives all four a box.
void TTreeNodes::ApplyLimit(const QString& limitIDs, bool leavesOnly)
{
    const QString limit = limitIDs.trimmed();
    SetAllStates(limit.isEmpty() ? csUnchecked : csNoBox);
    if (limit.isEmpty())
        return;
    std::function<void(int)> down = [&](int x) {
        m_nodes[size_t(x)].State = csUnchecked;
        for (int c : m_nodes[size_t(x)].Children)
            down(c);
    };
    for (int n = 0; n < Count(); ++n) {
        if (!InIDList(m_nodes[size_t(n)].ID, limit))
            continue;
        // Listed leaves alone get a box here; listed branches are passed over and ancestors stay
        // without one.
        if (leavesOnly) {
            if (m_nodes[size_t(n)].Children.empty())
                m_nodes[size_t(n)].State = csUnchecked;
            continue;
        }
        down(n);
        for (int p = m_nodes[size_t(n)].Parent; p >= 0; p = m_nodes[size_t(p)].Parent)
            m_nodes[size_t(p)].State = csUnchecked;
    }
}

QStringList TTreeNodes::CheckedRootIDs() const
{
    QStringList ids;
    std::function<void(int)> visit = [&](int n) {
        // A checked node stands for its subtree, so the walk does not go below it. If 3 is checked
        // along with its children 7 and 8, only 3 is listed.
        if (m_nodes[size_t(n)].State == csChecked) {
            ids << m_nodes[size_t(n)].ID;
            return;
        }
        for (int c : m_nodes[size_t(n)].Children)
            visit(c);
    };
    for (int r : m_roots)
        visit(r);
    return ids;
}

QString TTreeNodes::textPart(int n) const
{
    const TTreeNode& node = m_nodes[size_t(n)];
    if (node.State == csChecked)
        return node.Text;
    // An unchecked node hides its subtree here, while CheckedRootIDs still looks below it. Grey
    // nodes and nodes without a box give the texts of their children instead of their own.
    if (node.State == csUnchecked)
        return {};
    QStringList parts;
    for (int c : node.Children)
        if (QString t = textPart(c); !t.isEmpty())
            parts << t;
    return parts.join(QLatin1Char(' '));
}

// For a checked root A and a grey root B whose only checked child is C, the result is "A C".
QString TTreeNodes::CheckedText() const
{
    QStringList parts;
    for (int r : m_roots)
        if (QString t = textPart(r); !t.isEmpty())
            parts << t;
    return parts.join(QLatin1Char(' '));
}

std::vector<TTreeRow> treeRowsFromDataSet(TDataSet& ds, const QString& idField, const QString& pidField,
                                          const QString& textField, const QString& pathField, const QString& extraField)
{
    // An empty field name gives -1 and marks the field as unused. That works for the parent, path
    // and extra fields; the ID and text fields are read without such a test, so their names must
    // be given.
    auto index = [&](const QString& name) { return name.isEmpty() ? -1 : ds.FieldByName(name).Index(); };
    const int id = index(idField), pid = index(pidField), text = index(textField), path = index(pathField),
              extra = index(extraField);
    std::vector<TTreeRow> rows;
    const int n = ds.RecordCount();
    rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        TTreeRow row;
        row.ID = ds.ValueAt(r, id);
        if (pid >= 0)
            row.PID = ds.ValueAt(r, pid);
        row.Text = ds.DisplayTextAt(r, text);
        if (path >= 0)
            row.NoPath = ds.ValueAt(r, path).toStringOr(QString());
        if (extra >= 0)
            row.Extra = ds.ValueAt(r, extra);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace orvia
