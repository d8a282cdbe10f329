#pragma once
// Gives a plain tree view tri-state boxes: a click on a node's box checks the
// node and its whole subtree, or unchecks them; a parent is checked when all
// its children are, unchecked when none is, partly checked otherwise. The
// tree's states run as its pictures do: 3 checked, 2 partly, 1 unchecked.
// Freeing the adapter gives the tree its own rule back.

#include "platform/ui/tree/TreeNodes.h"

#include <QObject>
#include <functional>

namespace orvia {

class TDBTreeView;

class TCheckBoxTreeView : public QObject {
public:
    explicit TCheckBoxTreeView(TDBTreeView* tree);
    ~TCheckBoxTreeView() override;

    // After a click changed the node's box.
    std::function<void(int node)> OnNodeCheck;
    // The node and its subtree take the state; the parents follow.
    void SetNodeState(int node, TCheckState state);

private:
    TDBTreeView* m_tree;
    TCheckRule m_savedRule;
    bool m_savedBoxes;
    std::function<void(int)> m_savedClickBox;
};

} // namespace orvia
