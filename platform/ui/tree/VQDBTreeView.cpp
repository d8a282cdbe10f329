/*
 * Fills a tree from dataset rows in path order and leaves the spreading of checks to the caller:
 * SetNodeChecked changes one node, then UpdateChildChecks or UpdateParentChecks carries that state
 * down or up.
 */
#include "platform/ui/tree/VQDBTreeView.h"

#include "platform/db/DataSet.h"

namespace orvia {

TvqDBTreeView::TvqDBTreeView(QWidget* parent) : TDBTreeView(parent)
{
    Nodes().Rule = TCheckRule::Plain;
}

void TvqDBTreeView::FillTree(TDataSet& ds)
{
    // An inactive dataset leaves the nodes already in the tree as they are.
    if (!ds.Active()) return;
    const auto rows = treeRowsFromDataSet(ds, IDField, PIDField, DisplayField);
    treeModel()->rebuild([&](TTreeNodes& nodes) {
        nodes.Rule = TCheckRule::Plain;
        nodes.Build(rows, TTreeNodes::Link::ByPreviousChainOrDrop);
        nodes.SetAllStates(csUnchecked);
    });
}

bool TvqDBTreeView::IsNodeChecked(int node) const
{
    const TCheckState s = treeModel()->nodes()[node].State;
    // Grey counts as checked, so a parent is reported when only some children are checked.
    return s == csChecked || s == csGrey;
}

QString TvqDBTreeView::GetNodeDataText(int node) const { return treeModel()->nodes()[node].ID; }

void TvqDBTreeView::SetNodeChecked(int node, bool checked)
{
    Nodes().SetState(node, checked ? csChecked : csUnchecked);
    treeModel()->statesChanged();
}

void TvqDBTreeView::UpdateChildChecks(int node)
{
    Nodes().PushDown(node);
    treeModel()->statesChanged();
}

void TvqDBTreeView::UpdateParentChecks(int node)
{
    Nodes().RecomputeUp(node);
    treeModel()->statesChanged();
}

} // namespace orvia
