#pragma once
// The group tree of a standard report: one group node per distinct group
// value at each level under the grand-total root, one leaf per result row.
// A leaf names its row by a bookmark of the result; the tree never copies
// row data. The values of a group are its aggregates, one per aggregate
// column (its ValueIndex).
//
// Children are added at the front, so right after building they stand in the
// reverse order of their first appearance in the rows; the pager's display
// order and the level sort depend on that. They are kept in a vector in
// reverse so that adding at the front costs nothing.

#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace orvia {

class TGroupNode;

class TRecordNode {
public:
    // The level of a detail row, whatever the depth of its groups.
    static constexpr int DetailLevel = 100;

    TRecordNode() = default;
    virtual ~TRecordNode();
    TRecordNode(const TRecordNode&) = delete;
    TRecordNode& operator=(const TRecordNode&) = delete;

    int32_t Index = 0; // kept for saved reports only
    int32_t ID = 0;
    bool Expanded = false;
    bool Visible = false;
    TBookmark Bookmark;

    TRecordNode* Parent() const { return m_parent; }
    int ChildCount() const { return int(m_children.size()); }
    // Child i in display order: 0 is the child added last.
    TRecordNode* Child(int i) const { return m_children[m_children.size() - 1 - size_t(i)].get(); }
    bool HasChildren() const { return !m_children.empty(); }
    // Puts the child at the front and makes this node its parent.
    TRecordNode& AddChild(std::unique_ptr<TRecordNode> child);

    virtual bool IsGroup() const { return false; }
    TGroupNode* AsGroup();
    // 1 for the root, 100 for a detail row, else the parent's level + 1.
    virtual int GetLevel() const;
    // 0 root, 1 group, 2 detail row.
    int GetNodeKind() const;
    // True when the children are detail rows (a lowest group, or the root of
    // a report without group fields).
    bool ChildrenAreRows() const { return HasChildren() && !Child(0)->IsGroup(); }
    void SetExpanded(bool expanded) { Expanded = expanded; }
    // Depth 0 collapses this node only; else expands it and applies depth - 1
    // to every child.
    static void ExpandToDepth(TRecordNode& node, int depth);

protected:
    friend class TGroupNode;
    friend struct NodeOrder;
    // Takes every child out, in display order, for a new order.
    std::vector<std::unique_ptr<TRecordNode>> takeChildren();
    // Puts children back in the given display order.
    void setChildren(std::vector<std::unique_ptr<TRecordNode>> ordered);

private:
    TRecordNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TRecordNode>> m_children; // reversed
};

// The child groups of a group by the text of their value, letters in any
// case; kept in its own order, which the level sorts change.
class TChildIndex {
public:
    int Count() const { return int(m_entries.size()); }
    const QString& Key(int i) const { return m_entries[size_t(i)].key; }
    TGroupNode* Node(int i) const { return m_entries[size_t(i)].node; }
    TGroupNode* Find(const QString& key) const;
    void Add(const QString& key, TGroupNode* node);
    void Clear();
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted) { m_sorted = sorted; }
    // Sorts by key, locale-aware and blind to letter case.
    void Sort();
    struct Entry {
        QString key;
        TGroupNode* node;
    };
    // Replaces the entries in the given order.
    void Assign(std::vector<Entry> entries);

private:
    void reindex();
    std::vector<Entry> m_entries;
    QHash<QString, int> m_byKey; // case-folded key -> entry
    bool m_sorted = false;
};

class TGroupNode : public TRecordNode {
public:
    TGroupNode(Variant value, QString fieldName);

    TChildIndex ChildIndex;
    Variant Value;
    QString FieldName;
    std::vector<Variant> Values;
    bool Extended = false;
    bool OrderFixed = false;

    bool IsGroup() const override { return true; }
    int GetLevel() const override;
    // Null outside the array.
    Variant GetValue(int index) const;
    void SetValueCount(int count);
    // The text a group value is keyed and shown by.
    static QString KeyText(const Variant& value);
};

// The child group of `parent` for the value (letters in any case); a new
// one is made at the front of the parent's children, and `created` tells.
TGroupNode& GetOrAddGroupChild(TGroupNode& parent, const Variant& value, const QString& fieldName, bool& created);
// Stores a value at the index when it lies inside the group's values.
void SetNodeValue(TRecordNode& node, int index, const Variant& value);

// The sort key of a number as text: 20 integer digits, 20 decimals, zero
// padded, a leading minus for a negative number.
QString PaddedNumberKey(double value);

// Orders the detail rows of every lowest group by a result column; nulls
// first when ascending, last when descending. The dataset is left on the
// last row read.
void SortNodeRows(TRecordNode& node, bool ascending, const QString& fieldName, TDataSet& rows);
// Orders the groups of one level by their value text (a prescribed order is
// only kept or reversed).
void SortGroupLevel(TGroupNode& node, bool ascending, int level);
// Orders the groups of every level by one aggregate value; nulls stand
// between the negative and the other values.
void SortGroupsByValue(TGroupNode& node, bool ascending, int aggregateIndex);

} // namespace orvia
