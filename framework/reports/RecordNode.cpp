/*
 * Builds and orders the group tree of a report. GetOrAddGroupChild looks a value up in the
 * parent's ChildIndex and, when it is new, adds one node to both the children and the index. The
 * children own the nodes and give the display order; the index holds plain pointers in an order of
 * its own. A sort takes a node's children out in display order, arranges them and puts them back,
 * so it need not know that they are stored reversed. The value sort reads the aggregates that
 * SetNodeValue stored, and SetValueCount must have made room for them first.
 */
#include "framework/reports/RecordNode.h"

#include <QCollator>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace orvia {

namespace {

const QCollator& textOrder()
{
    // Built once per thread at first use, so comparisons need no new collator and threads do not
    // share one.
    static thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool textLess(const QString& a, const QString& b) { return textOrder().compare(a, b) < 0; }

bool numericRowKey(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency: case ftBCD:
    case ftFMTBcd: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftAutoInc: case ftLargeint:
        return true;
    default:
        return false;
    }
}

} // namespace

// Destroying a node destroys its whole subtree, because m_children owns the children. Pointers to
// them held elsewhere, such as in a ChildIndex, dangle afterwards.
TRecordNode::~TRecordNode() = default;

TRecordNode& TRecordNode::AddChild(std::unique_ptr<TRecordNode> child)
{
    child->m_parent = this;
    // The end of the reversed vector is the front in display order, so no other child has to move.
    m_children.push_back(std::move(child));
    return *m_children.back();
}

TGroupNode* TRecordNode::AsGroup() { return IsGroup() ? static_cast<TGroupNode*>(this) : nullptr; }

int TRecordNode::GetLevel() const
{
    if (!m_parent)
        return 1;
    // A plain node below the root counts as a detail row as soon as it has no children. Groups
    // override this method, so an empty group keeps its real level.
    if (m_children.empty())
        return DetailLevel;
    return m_parent->GetLevel() + 1;
}

int TRecordNode::GetNodeKind() const
{
    const int level = GetLevel();
    return level == 1 ? 0 : level == DetailLevel ? 2 : 1;
}

void TRecordNode::ExpandToDepth(TRecordNode& node, int depth)
{
    // Deeper nodes keep their flags: depth 1 expands this node and collapses its children, but
    // leaves the grandchildren as they were. A negative depth does not meet this stop and expands
    // the whole subtree.
    if (depth == 0) {
        node.Expanded = false;
        return;
    }
    node.Expanded = true;
    for (auto& child : node.m_children)
        ExpandToDepth(*child, depth - 1);
}

std::vector<std::unique_ptr<TRecordNode>> TRecordNode::takeChildren()
{
    std::vector<std::unique_ptr<TRecordNode>> out(std::make_move_iterator(m_children.rbegin()),
                                                  std::make_move_iterator(m_children.rend()));
    // The moves leave null pointers behind, which must go before the node is used again. The
    // children still name this node as their parent.
    m_children.clear();
    return out;
}

void TRecordNode::setChildren(std::vector<std::unique_ptr<TRecordNode>> ordered)
{
    m_children.assign(std::make_move_iterator(ordered.rbegin()), std::make_move_iterator(ordered.rend()));
    for (auto& child : m_children)
        child->m_parent = this;
}

// --- child index --------------------------------------------------------------

TGroupNode* TChildIndex::Find(const QString& key) const
{
    // The key is folded here exactly as in Add and reindex; a different folding in one of them
    // would make lookups miss and create duplicate groups.
    const auto it = m_byKey.constFind(key.toCaseFolded());
    return it == m_byKey.constEnd() ? nullptr : m_entries[size_t(*it)].node;
}

void TChildIndex::Add(const QString& key, TGroupNode* node)
{
    // The position is taken before the push, so it is that of the new entry. Callers look the key
    // up first: a second entry with the same folded key would hide the earlier one from Find.
    m_byKey.insert(key.toCaseFolded(), int(m_entries.size()));
    m_entries.push_back({key, node});
    m_sorted = false;
}

void TChildIndex::Clear()
{
    m_entries.clear();
    m_byKey.clear();
    m_sorted = false;
}

void TChildIndex::Sort()
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return textLess(a.key, b.key); });
    // The hash stores positions, not nodes, so any reordering of the entries makes it stale until
    // it is rebuilt.
    reindex();
    m_sorted = true;
}

void TChildIndex::Assign(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    reindex();
    // The given order need not be by key, so a later level sort has to sort by text again.
    m_sorted = false;
}

void TChildIndex::reindex()
{
    m_byKey.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_byKey.insert(m_entries[i].key.toCaseFolded(), int(i));
}

// --- groups ---------------------------------------------------------------------

TGroupNode::TGroupNode(Variant value, QString fieldName) : Value(std::move(value)), FieldName(std::move(fieldName)) {}

int TGroupNode::GetLevel() const { return Parent() ? Parent()->GetLevel() + 1 : 1; }

Variant TGroupNode::GetValue(int index) const
{
    return index >= 0 && size_t(index) < Values.size() ? Values[size_t(index)] : Variant::null();
}

void TGroupNode::SetValueCount(int count)
{
    // A negative count would turn into a huge size_t, so it is ignored. Shrinking drops the last
    // values, growing keeps the present ones.
    if (count >= 0)
        Values.resize(size_t(count));
}

// Every empty value gives the same empty key, so such rows fall into one group.
QString TGroupNode::KeyText(const Variant& value) { return value.isEmpty() ? QString() : value.toString(); }

TGroupNode& GetOrAddGroupChild(TGroupNode& parent, const Variant& value, const QString& fieldName, bool& created)
{
    const QString key = TGroupNode::KeyText(value);
    if (TGroupNode* found = parent.ChildIndex.Find(key)) {
        created = false;
        return *found;
    }
    // The group keeps the value it was first made with: after "Abc", a row with "ABC" lands here
    // under "Abc".
    auto& group = static_cast<TGroupNode&>(parent.AddChild(std::make_unique<TGroupNode>(value, fieldName)));
    parent.ChildIndex.Add(key, &group);
    created = true;
    return group;
}

void SetNodeValue(TRecordNode& node, int index, const Variant& value)
{
    TGroupNode* group = node.AsGroup();
    if (!group || index < 0 || size_t(index) >= group->Values.size())
        return;
    Variant& slot = group->Values[size_t(index)];
    // The type is compared too, so a value that equals the old one but has another type is still
    // stored.
    if (slot.type() != value.type() || slot != value)
        slot = value;
}

QString PaddedNumberKey(double value)
{
    // The width 41 is 20 digits, the point and 20 decimals, so 12.5 gives eighteen zeros, then
    // "12.5" and nineteen zeros. The absolute value is padded first so that the minus stands
    // before the zeros, not among them. Equal width, and with it numeric order, holds below 1e20.
    QString digits = QString::number(std::fabs(value), 'f', 20).rightJustified(41, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// --- sorting --------------------------------------------------------------------

struct NodeOrder {
    static std::vector<std::unique_ptr<TRecordNode>> take(TRecordNode& n) { return n.takeChildren(); }
    static void put(TRecordNode& n, std::vector<std::unique_ptr<TRecordNode>> v) { n.setChildren(std::move(v)); }
};

void SortNodeRows(TRecordNode& node, bool ascending, const QString& fieldName, TDataSet& rows)
{
    TField& field = rows.FieldByName(fieldName);
    // Groups with child groups only pass the sort down; rows are reordered in the nodes below
    // them.
    if (TGroupNode* group = node.AsGroup(); group && group->ChildIndex.Count() > 0) {
        for (int i = 0; i < group->ChildIndex.Count(); ++i)
            SortNodeRows(*group->ChildIndex.Node(i), ascending, fieldName, rows);
        return;
    }
    if (!node.HasChildren())
        return;
    const bool numeric = numericRowKey(field.DataType());
    struct Keyed {
        double number;
        QString text;
        std::unique_ptr<TRecordNode> node;
    };
    std::vector<std::unique_ptr<TRecordNode>> nulls;
    std::vector<Keyed> keyed;
    for (auto& child : NodeOrder::take(node)) {
        // The field reads the dataset's current row, so the cursor must stand on the child's row
        // before the value is fetched.
        rows.GotoBookmark(child->Bookmark);
        const Variant v = field.Value();
        if (v.isEmpty())
            nulls.push_back(std::move(child));
        else if (numeric)
            keyed.push_back({v.toDouble(), QString(), std::move(child)});
        else
            keyed.push_back({0, v.toString(), std::move(child)});
    }
    // The padded number texts sort as the numbers do, with the negative
    // list read backwards; comparing the numbers gives that order directly.
    if (numeric)
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.number < b.number; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return textLess(a.text, b.text); });
    std::vector<std::unique_ptr<TRecordNode>> ordered;
    ordered.reserve(nulls.size() + keyed.size());
    if (ascending) {
        for (auto& n : nulls)
            ordered.push_back(std::move(n));
        for (auto& k : keyed)
            ordered.push_back(std::move(k.node));
    } else {
        // Both lists are read backwards, so descending is the exact mirror of ascending, ties
        // included: 3, null, 1 becomes null, 1, 3 or 3, 1, null.
        for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
            ordered.push_back(std::move(it->node));
        for (auto it = nulls.rbegin(); it != nulls.rend(); ++it)
            ordered.push_back(std::move(*it));
    }
    NodeOrder::put(node, std::move(ordered));
}

namespace {

// Rewrites a group's children in the order of the given child groups.
void orderChildrenLike(TGroupNode& node, const std::vector<TGroupNode*>& groups)
{
    auto children = NodeOrder::take(node);
    std::unordered_map<const TRecordNode*, size_t> position;
    position.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        position.emplace(children[i].get(), i);
    std::vector<std::unique_ptr<TRecordNode>> ordered;
    ordered.reserve(children.size());
    // A moved child leaves a null in its slot. That keeps a group listed twice from being added
    // twice, and shows the next loop which children are left over.
    for (TGroupNode* g : groups)
        if (auto it = position.find(g); it != position.end() && children[it->second])
            ordered.push_back(std::move(children[it->second]));
    for (auto& c : children) // anything not indexed keeps its place at the end
        if (c)
            ordered.push_back(std::move(c));
    NodeOrder::put(node, std::move(ordered));
}

} // namespace

void SortGroupLevel(TGroupNode& node, bool ascending, int level)
{
    // The level names the groups to be ordered, so the work is done at their parent: with the root
    // at level 1, level 2 orders the root's children and level 3 those one step further down.
    if (level != node.GetLevel() + 1) {
        for (int i = 0; i < node.ChildIndex.Count(); ++i)
            SortGroupLevel(*node.ChildIndex.Node(i), ascending, level);
        return;
    }
    const int n = node.ChildIndex.Count();
    if (n == 0)
        return;
    // A prescribed order must not be replaced by the text order, and an index already sorted is
    // not sorted again.
    if (!node.OrderFixed && !node.ChildIndex.Sorted())
        node.ChildIndex.Sort();
    std::vector<TGroupNode*> groups(static_cast<size_t>(n));
    // Descending only reads the index backwards; the index itself stays ascending, so its sorted
    // mark remains true.
    for (int i = 0; i < n; ++i)
        groups[size_t(ascending ? i : n - 1 - i)] = node.ChildIndex.Node(i);
    orderChildrenLike(node, groups);
}

void SortGroupsByValue(TGroupNode& node, bool ascending, int aggregateIndex)
{
    const int n = node.ChildIndex.Count();
    if (n == 0)
        return;
    using Entry = TChildIndex::Entry;
    struct Keyed {
        QString sortKey;
        Entry entry;
    };
    std::vector<Entry> nulls;
    std::vector<Keyed> positive, negative;
    for (int i = 0; i < n; ++i) {
        TGroupNode* child = node.ChildIndex.Node(i);
        const Entry entry{node.ChildIndex.Key(i), child};
        const Variant v = child->GetValue(aggregateIndex);
        if (v.isEmpty())
            nulls.push_back(entry);
        else if (v.isText())
            positive.push_back({v.toString(), entry});
        else if (const double d = v.toDouble(); d < 0)
            negative.push_back({PaddedNumberKey(d), entry});
        else
            positive.push_back({PaddedNumberKey(d), entry});
        SortGroupsByValue(*child, ascending, aggregateIndex);
    }
    // Without a single value to compare, this node keeps its order; its child groups have been
    // sorted by then.
    if (positive.empty() && negative.empty())
        return;
    auto byKey = [](const Keyed& a, const Keyed& b) { return textLess(a.sortKey, b.sortKey); };
    std::stable_sort(positive.begin(), positive.end(), byKey);
    std::stable_sort(negative.begin(), negative.end(), byKey);
    std::vector<Entry> order;
    order.reserve(size_t(n));
    // Negative keys sort by size without regard to sign, -5 before -12, so they are read backwards
    // to give -12, -5. With a null and 3 the whole order is -12, -5, null, 3, or the reverse when
    // descending.
    for (auto it = negative.rbegin(); it != negative.rend(); ++it)
        order.push_back(it->entry);
    order.insert(order.end(), nulls.begin(), nulls.end());
    for (auto& k : positive)
        order.push_back(k.entry);
    if (!ascending)
        std::reverse(order.begin(), order.end());
    // The node pointers are copied out first because Assign takes the entries away. Index and
    // children then get the same order.
    std::vector<TGroupNode*> groups;
    groups.reserve(order.size());
    for (auto& e : order)
        groups.push_back(e.node);
    node.ChildIndex.Assign(std::move(order));
    orderChildrenLike(node, groups);
}

} // namespace orvia
