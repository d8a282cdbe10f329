#pragma once
// The nodes of a data tree and their check states, apart from any widget.
//
// Nodes are built from rows that name their parent by key (ID, PID) or by a
// path of keys ("/1/3/7/"). Rows may arrive in any order: every row becomes a
// node first, and the links are made afterwards. A row whose parent is not
// among the rows becomes a root; a chain of parents that loops back is cut
// where it would close, so its first row becomes a root.
//
// Check states are those of the program's trees: csNoBox (the node cannot be
// checked), csUnchecked, csChecked and csGrey (partly checked). How a click
// spreads to children and parents is chosen by TCheckRule; Qt's own
// automatic tristate is not used.

#include "platform/core/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace orvia {

class TDataSet;

enum TCheckState : int8_t { csNoBox = -1, csUnchecked = 1, csChecked = 2, csGrey = 3 };

enum class TCheckRule : uint8_t {
    // Drop-down condition trees: a checked node checks the checkable part of
    // its subtree; a node with children that cannot be checked turns grey;
    // parents follow (all children checked: checked; none: unchecked).
    Lookup,
    // Selection trees: a click on a node without box does nothing; a checked
    // or grey node is unchecked with its subtree; else the node and its
    // subtree are checked, grey where a box is missing below.
    Select,
    // Plain data trees: children take the node's check; a parent is checked
    // only when every child is fully checked, unchecked when none is, grey
    // otherwise.
    Plain,
    // The check-box adapter of plain tree views, whose pictures run the other
    // way: csGrey (3) is checked and csChecked (2) partly checked. A click
    // gives the node and its subtree 3 when it was 1, else 1; a parent is 1
    // when all its children are 1, 3 when all are 3, else 2.
    Adapter,
};

// One row of the source: key, parent key or path, text, an extra value kept
// with the node, and (for trees that load children on demand) whether the
// row has children.
struct TTreeRow {
    Variant ID;
    Variant PID;
    QString NoPath;
    QString Text;
    Variant Extra;
    bool HasChildren = false;
};

struct TTreeNode {
    QString ID;
    QString PID;
    QString NoPath;
    QString Text;
    Variant Extra;
    int Parent = -1;
    std::vector<int> Children;
    TCheckState State = csUnchecked;
    bool MayHaveChildren = false; // children not loaded yet
};

class TTreeNodes {
public:
    // ByParentKey and ByPath link rows in any order. The previous-chain links
    // find a row's parent only among the node of the row before and that
    // node's ancestors, as trees read in path order do: a row whose parent is
    // not on that chain becomes a root (ByPreviousChain), or is left out
    // unless its parent key is empty, null or "0" (ByPreviousChainOrDrop).
    enum class Link : uint8_t { ByParentKey, ByPath, ByPreviousChain, ByPreviousChainOrDrop };

    void Clear();
    // Builds the whole tree.
    void Build(const std::vector<TTreeRow>& rows, Link link);
    // Adds rows as children of `parent` (-1: as roots); for on-demand loading.
    void AddChildren(int parent, const std::vector<TTreeRow>& rows);

    // Node texts are trimmed (true at creation).
    bool TrimText = true;

    int Count() const { return int(m_nodes.size()); }
    const TTreeNode& operator[](int n) const { return m_nodes.at(size_t(n)); }
    TTreeNode& node(int n) { return m_nodes.at(size_t(n)); }
    const std::vector<int>& Roots() const { return m_roots; }
    const std::vector<int>& childrenOf(int n) const { return n < 0 ? m_roots : m_nodes[size_t(n)].Children; }
    int FindNodeByID(const QString& id) const;
    // The nodes in item order (depth first, parents before their children).
    std::vector<int> itemOrder() const;
    // Orders every node's children (and the roots) by `less`, keeping ties in place.
    void SortSiblings(const std::function<bool(int a, int b)>& less);
    bool HasChildren(int n) const { return !m_nodes.at(size_t(n)).Children.empty(); }
    // The IDs from the root down to the node, each after "/", with a final "/".
    QString NodeIDPath(int n) const;

    // --- checks ---------------------------------------------------------------------
    TCheckRule Rule = TCheckRule::Lookup;
    void SetState(int n, TCheckState s) { m_nodes.at(size_t(n)).State = s; }
    // Sets every node's state.
    void SetAllStates(TCheckState s);
    // Checks or unchecks a node with the rule's spreading.
    void CheckNode(int n, bool check);
    // A click on a node's box, as the rule reads it.
    void ClickNode(int n);
    // Checks or unchecks one node alone; with `single` every other checked
    // node is unchecked first.
    void CheckNodeOnly(int n, bool check, bool single);
    bool IsNodeChecked(int n) const { return m_nodes.at(size_t(n)).State == csChecked; }
    // The rule's two spreading steps on their own: the node's check down its
    // subtree, and the parents recomputed up to the root.
    void PushDown(int n) { pushDown(n); }
    void RecomputeUp(int n) { recomputeUp(n); }
    // Boxes only for the subtrees of the listed IDs (comma list) and their
    // ancestors, or with `leavesOnly` for listed nodes without children; an
    // empty list gives every node a box. Every check is cleared.
    void ApplyLimit(const QString& limitIDs, bool leavesOnly);
    // Whether the ID is one of the comma list's (compared as text).
    static bool InIDList(const QString& id, const QString& list);
    // IDs of the topmost checked nodes (a checked node stands for its subtree).
    QStringList CheckedRootIDs() const;
    // The text of the checks: a checked node gives its text, an unchecked one
    // nothing, a grey or box-less one the parts of its children; joined by a
    // blank. Empty when nothing is checked.
    QString CheckedText() const;

private:
    void buildByPreviousChain(const std::vector<TTreeRow>& rows, bool dropOrphans);
    int addNode(const TTreeRow& row, const QString& id);
    void link(int child, int parent);
    bool allChildrenHaveBox(int n) const;
    bool noBoxBelow(int n) const;
    void pushDown(int n);
    void recomputeUp(int n);
    QString textPart(int n) const;

    std::vector<TTreeNode> m_nodes;
    std::vector<int> m_roots;
    std::unordered_map<QString, int> m_byId;
};

// Reads tree rows from a dataset by field names; empty names are left out.
std::vector<TTreeRow> treeRowsFromDataSet(TDataSet& dataSet, const QString& idField, const QString& pidField,
                                          const QString& textField, const QString& pathField = {},
                                          const QString& extraField = {});

} // namespace orvia
