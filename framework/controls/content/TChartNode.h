#pragma once
// The node graph a chart grid shows: nodes with children and parents (a
// node may have several parents), the kind of box each becomes, and the
// spans the layout reads. The objects that build a graph from a dataset own
// the nodes they make.

#include "platform/core/Variant.h"

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace orvia {

class TChartCell;
class TDataSet;

class TChartNode {
public:
    enum NodeKind { Root = 0, NestedGrid = 1, Title = 2, Data = 3 };

    TChartNode() = default;
    virtual ~TChartNode();
    TChartNode(const TChartNode&) = delete;
    TChartNode& operator=(const TChartNode&) = delete;

    TChartCell* Cell = nullptr;
    std::vector<TChartNode*> Children;
    std::vector<TChartNode*> Parents;
    int Kind = Data;
    Variant Key;
    QString Text;
    int ColSpan = 1;
    int RowSpan = 1;
    // For a nested-grid node: the root of the nested graph (owned).
    std::unique_ptr<TChartNode> SubRoot;

    void AddChild(TChartNode* node);
    bool HasChild(const TChartNode* node) const;
    bool HasParent(const TChartNode* node) const;
    TChartNode* GetChild(int index) const { return Children.at(size_t(index)); }
    TChartNode* GetParent(int index) const { return Parents.at(size_t(index)); }
    int ChildCount() const { return int(Children.size()); }
    int ParentCount() const { return int(Parents.size()); }
    // Frees every descendant once, also those reached through several parents.
    void FreeChildren();
    int Depth() const;
    int Level() const;
    int Span() const;
};

// Nodes made for one graph, the root first; freed with it.
class TChartData {
public:
    TChartData();
    // Builds on `root` (kind set to root), or a new root of its own when null.
    explicit TChartData(TChartNode* root);
    virtual ~TChartData() = default;
    TChartData(const TChartData&) = delete;
    TChartData& operator=(const TChartData&) = delete;

    TChartNode* Root = nullptr;
    std::vector<TChartNode*> Nodes;
    TChartNode* newNode();

private:
    std::vector<std::unique_ptr<TChartNode>> m_owned;
};

// Builds the graph from the rows of a dataset with key, parent-key and
// display columns; rows whose display flag is false come in only as the
// parent of a shown row.
class TTreeChartData : public TChartData {
public:
    using TChartData::TChartData;

    TDataSet* DataSet = nullptr;
    QString SortStr, KeyField, DisplayField, ParentKeyField, IsDisplayField;

    void Load(TDataSet& dataSet);
    TChartNode* AddNodeByKey(const QString& key);
    TChartNode* FindNodeByKey(const QString& key) const;

private:
    QSet<QString> m_adding;
};

} // namespace orvia
