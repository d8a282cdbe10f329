#pragma once
// The data tree of selection and relation dialogs: a tree view filled from
// rows of an ID, a parent ID and a text column, with tri-state boxes that
// follow the plain rule (children take a node's check; a parent is checked
// when all its children are fully checked, grey when some are). The dialog
// walks the nodes, reads their IDs and asks which are checked, or checks
// nodes from a stored list itself.
//
// Rows come in path order: a row's parent is looked for among the row
// before and its ancestors; a row whose parent is not there is left out,
// unless its parent ID is empty, null or "0" (a root).

#include "platform/ui/tree/DBTreeView.h"

namespace orvia {

class TvqDBTreeView : public TDBTreeView {
    Q_OBJECT
public:
    explicit TvqDBTreeView(QWidget* parent = nullptr);

    QString IDField, PIDField, DisplayField;

    // Builds the nodes from the dataset's rows (read by position).
    void FillTree(TDataSet& dataSet);
    bool IsNodeChecked(int node) const;
    QString GetNodeDataText(int node) const;
    // The node's own state only: 2 checked, 1 unchecked.
    void SetNodeChecked(int node, bool checked);
    // Every descendant takes the node's check.
    void UpdateChildChecks(int node);
    // The ancestors follow the node.
    void UpdateParentChecks(int node);
};

} // namespace orvia
