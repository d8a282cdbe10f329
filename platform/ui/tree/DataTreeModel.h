#pragma once
// The item model of a data tree: the nodes of a TTreeNodes, with check boxes
// that follow the tree's own check rule, colours per node from a hook, and
// children loaded when a node is first expanded.

#include "platform/ui/tree/TreeNodes.h"

#include <QAbstractItemModel>
#include <QColor>
#include <functional>

namespace orvia {

class TDataTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TDataTreeModel(QObject* parent = nullptr);

    // Rebuilds the tree from rows (any order).
    void setRows(const std::vector<TTreeRow>& rows, TTreeNodes::Link link);
    // Rebuilds the tree through a function over the nodes (build, order, states).
    void rebuild(const std::function<void(TTreeNodes& nodes)>& build);
    // Roots only; children come from ChildLoader as nodes are expanded.
    void setRootRows(const std::vector<TTreeRow>& rows);
    std::function<std::vector<TTreeRow>(const TTreeNode& parent)> ChildLoader;
    // Reloads the children of a node from ChildLoader.
    void refreshNode(int node);

    const TTreeNodes& nodes() const { return m_nodes; }
    TTreeNodes& nodes() { return m_nodes; }

    bool CheckBoxes() const { return m_checkBoxes; }
    void setCheckBoxes(bool on);
    // The box of a node was clicked: the rule decides what changes, or
    // OnClickNode when a control decides itself.
    void clickNode(int node);
    std::function<void(TTreeNodes& nodes, int node)> OnClickNode;
    void checkNode(int node, bool check);
    // Tells the views that states were changed through nodes().
    void statesChanged();

    // Colours of a node; invalid colours leave the view's own.
    std::function<void(const TTreeNode& node, QColor& text, QColor& background)> OnGetNodeColors;

    int nodeOf(const QModelIndex& index) const { return index.isValid() ? int(index.internalId()) - 1 : -1; }
    QModelIndex indexOf(int node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // After a click or check changed states.
    void nodeChecked(int node);

private:
    void emitStates(const std::vector<TCheckState>& before);
    std::vector<TCheckState> states() const;

    TTreeNodes m_nodes;
    bool m_checkBoxes = false;
};

} // namespace orvia
