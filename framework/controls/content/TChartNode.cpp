/*
 * Holds the node graph with its depth, level and span measures, and fills it from a dataset. Load
 * gathers the keys of the shown rows, then AddNodeByKey adds each one, first pulling in missing
 * ancestors by recursion. Links between nodes are plain pointers, while nodes made by newNode
 * belong to their TChartData. The measures are recomputed by recursion on each call, so the links
 * must form no cycle.
 */
#include "framework/controls/content/TChartNode.h"

#include "platform/db/DataSet.h"

#include <algorithm>
#include <set>

namespace orvia {

TChartNode::~TChartNode() = default;

void TChartNode::AddChild(TChartNode* node)
{
    if (!HasChild(node))
        Children.push_back(node);
    if (!node->HasParent(this))
        node->Parents.push_back(this);
}

bool TChartNode::HasChild(const TChartNode* node) const
{
    return std::find(Children.begin(), Children.end(), node) != Children.end();
}

bool TChartNode::HasParent(const TChartNode* node) const
{
    return std::find(Parents.begin(), Parents.end(), node) != Parents.end();
}

void TChartNode::FreeChildren()
{
    // Collects first and deletes afterwards, because the walk reads Children of nodes that must
    // still exist. Nodes from newNode must not be freed this way, since m_owned frees them too.
    std::set<TChartNode*> all;
    std::vector<TChartNode*> walk(Children.begin(), Children.end());
    while (!walk.empty()) {
        TChartNode* n = walk.back();
        walk.pop_back();
        if (all.insert(n).second)
            walk.insert(walk.end(), n->Children.begin(), n->Children.end());
    }
    Children.clear();
    for (TChartNode* n : all)
        delete n;
}

int TChartNode::Depth() const
{
    int deepest = 0;
    for (const TChartNode* c : Children)
        deepest = std::max(deepest, c->Depth());
    return 1 + deepest;
}

int TChartNode::Level() const
{
    // The longest way up counts: parents at levels 2 and 4 put the node at 5, and a node without
    // parents is at 1.
    int highest = 0;
    for (const TChartNode* p : Parents)
        highest = std::max(highest, p->Level());
    return 1 + highest;
}

int TChartNode::Span() const
{
    int sum = 0;
    for (const TChartNode* c : Children)
        sum += c->Span();
    // Rows needed below a node. A root with one leaf and one child that has two leaves gives 2 +
    // (2 - 1) + 0 = 3; a leaf with a parent gives 0 and a single child passes its own span up.
    if (Parents.empty())
        return ChildCount() + sum;
    if (ChildCount() < 2)
        return Children.empty() ? 0 : Children.front()->Span();
    return ChildCount() - ParentCount() + sum;
}

TChartData::TChartData() : TChartData(nullptr) {}

TChartData::TChartData(TChartNode* root)
{
    Root = root ? root : newNode();
    Root->Kind = TChartNode::Root;
    // newNode lists its node itself; a root passed in is listed here but stays the caller's to
    // free.
    if (root)
        Nodes.push_back(root);
}

TChartNode* TChartData::newNode()
{
    m_owned.push_back(std::make_unique<TChartNode>());
    Nodes.push_back(m_owned.back().get());
    return m_owned.back().get();
}

void TTreeChartData::Load(TDataSet& dataSet)
{
    if (!SortStr.isEmpty())
        dataSet.SetSort(SortStr);
    DataSet = &dataSet;
    TField* shown = IsDisplayField.isEmpty() ? nullptr : dataSet.FindField(IsDisplayField);
    TField& key = dataSet.FieldByName(KeyField);
    // The keys are copied out first because AddNodeByKey moves the dataset's cursor, which would
    // upset this loop.
    std::vector<QString> keys;
    dataSet.DisableControls();
    try {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            if (!shown || shown->AsBoolean())
                keys.push_back(key.AsString());
    } catch (...) {
        dataSet.EnableControls();
        throw;
    }
    dataSet.EnableControls();
    for (const QString& k : keys)
        AddNodeByKey(k);
}

TChartNode* TTreeChartData::AddNodeByKey(const QString& key)
{
    if (key.isNull() || !DataSet)
        return nullptr;
    const Variant parentKey = DataSet->Lookup(KeyField, Variant(key), ParentKeyField);
    if (!DataSet->Locate(KeyField, Variant(key)))
        return nullptr;
    // Read before the recursion for the parent, which moves the cursor to another row.
    const QString text = DataSet->FieldByName(DisplayField).AsString();
    if (TChartNode* existing = FindNodeByKey(key))
        return existing;
    // A row that is its own ancestor (bad data) hangs under the root instead
    // of recursing without end.
    TChartNode* parent = nullptr;
    m_adding.insert(key);
    if (!parentKey.isNull() && !m_adding.contains(parentKey.toString())) {
        parent = FindNodeByKey(parentKey.toString());
        if (!parent)
            parent = AddNodeByKey(parentKey.toString());
    }
    m_adding.remove(key);
    // Also reached when the parent row does not exist, as the recursive call then returns null.
    if (!parent)
        parent = Root;
    TChartNode* node = newNode();
    node->Kind = TChartNode::Data;
    node->Key = Variant(key);
    node->Text = text;
    parent->AddChild(node);
    return node;
}

TChartNode* TTreeChartData::FindNodeByKey(const QString& key) const
{
    for (TChartNode* n : Nodes)
        if (n != Root && !n->Key.isNull() && n->Key.toString() == key)
            return n;
    return nullptr;
}

} // namespace orvia
