/*
 * Borrows the tree's check rule, box setting and click handler for the adapter's lifetime,
 * replacing them in the constructor after saving them and writing them back in the destructor.
 */
#include "platform/ui/tree/CheckBoxTreeView.h"

#include "platform/ui/tree/DBTreeView.h"

namespace orvia {

TCheckBoxTreeView::TCheckBoxTreeView(TDBTreeView* tree)
    : QObject(tree), m_tree(tree), m_savedRule(tree->Nodes().Rule), m_savedBoxes(tree->CheckBoxes()),
      m_savedClickBox(tree->OnClickBox)
{
    tree->Nodes().Rule = TCheckRule::Adapter;
    // The states are set on the node list without a signal; SetCheckBoxes then signals the nodes,
    // so it has to follow.
    tree->Nodes().SetAllStates(csUnchecked);
    tree->SetCheckBoxes(true);
    tree->OnClickBox = [this](int node) {
        if (m_savedClickBox) m_savedClickBox(node);
        if (OnNodeCheck) OnNodeCheck(node);
    };
}

TCheckBoxTreeView::~TCheckBoxTreeView()
{
    m_tree->Nodes().Rule = m_savedRule;
    m_tree->SetCheckBoxes(m_savedBoxes);
    m_tree->OnClickBox = m_savedClickBox;
}

void TCheckBoxTreeView::SetNodeState(int node, TCheckState state)
{
    // The adapter's rule gives the subtree 3 for checked and 1 otherwise.
    m_tree->treeModel()->checkNode(node, state == csGrey);
}

} // namespace orvia
