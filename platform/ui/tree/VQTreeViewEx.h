#pragma once
// The tree of the tree selection dialog: built from any open dataset with an
// ID, a parent-ID and a display column (rows in any order), either for single
// selection (parents may be made unselectable) or for multiple choice with
// tri-state boxes; the choosable nodes may be limited to a list of IDs.
//
//     TVQTreeViewEx tree;
//     tree.IDField = "ID"; tree.PIDField = "ParentNo"; tree.DisplayField = "Name";
//     tree.SetSelectType(1);
//     tree.DataSet = &base;
//     tree.FillTree();
//     tree.SetSelectedIDs(stored);
//     ... tree.GetSelectedIDs() when the operator confirms.

#include "platform/ui/tree/DBTreeView.h"

namespace orvia {

class TVQTreeViewEx : public TDBTreeView {
    Q_OBJECT
public:
    explicit TVQTreeViewEx(QWidget* parent = nullptr);

    QString IDField, PIDField, DisplayField;
    TDataSet* DataSet = nullptr;
    // Only these IDs (comma list) may be chosen; empty: all.
    QString LimitIDs;
    // Orders siblings by this column; empty: the data's order.
    QString SortField;
    // In single selection, nodes with children may be selected.
    bool CanSelectParents = true;
    // 0 single selection, 1 boxes.
    void SetSelectType(int type);
    int SelectType() const { return m_selectType; }

    void FillTree();
    // Check mode: checked nodes without children; single mode: the selected node.
    QString GetSelectedIDs() const;
    // Check mode: checked nodes whose parent is not checked.
    QString GetCheckedRootIDs() const;
    // Marks the listed nodes (nothing is cleared first).
    void SetSelectedIDs(const QString& ids);
    // Clears, then marks the listed nodes with their subtrees.
    void SetCheckedIDs(const QString& ids);
    // Whether a node may be selected in single mode.
    bool Selectable(int node) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList listed(const QString& ids) const;
    QString collect(bool roots) const;

    int m_selectType = 0;
};

} // namespace orvia
