#pragma once
// What the configuration windows do with their system tree (a system folding
// frame): load the product's systems as the super user sees them, keep only
// the systems a window has use for, and choose the node to start on. Nodes
// are known by their system's ID ("0" the root "全部").

#include "framework/controls/TSystemFoldingFrame.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace orvia::modules::system {

// Loads the frame anew for the quoted product list, with every system of the
// kind whatever the operator's rights.
void LoadProductSystems(TSystemFoldingFrame& frame, const QString& productList, int kind);
// Keeps only the systems whose IDs are given (with their rows' order).
void KeepProductSystems(TSystemFoldingFrame& frame, const QSet<QString>& ids);
// The node of the entries without a system: ID "-1", after the systems.
// Under a root "全部" it would be the root's child, and the root shows those
// entries already: then no node is added.
void AddUnsystemNode(TSystemFoldingFrame& frame, const QString& caption);
inline constexpr char16_t UnsystemNode[] = u"-1";
// The system IDs of the nodes in tree order.
QStringList ProductSystemNodes(TSystemFoldingFrame& frame);
// The parent's system ID of the node of that ID; empty for a top node.
QString ProductSystemParent(TSystemFoldingFrame& frame, const QString& id);
// Makes the node of that ID current; false when there is none.
bool SelectProductSystem(TSystemFoldingFrame& frame, const QString& id);
// The node to choose after loading: the one of ID `previous` when it is still
// there, else the only node, else the first child of the second node, else
// the second node. Makes it current and returns its ID (empty for no node).
QString ChooseSystemNode(TSystemFoldingFrame& frame, const QString& previous);

} // namespace orvia::modules::system
