#pragma once
// The tree of the product's systems the configuration windows choose from: a
// root "全部系统" (ID "0") and every system of the product that is in use and
// shown, with all its ancestors. Each node keeps its system's ID, its parent's
// ID ("0" under the root) and its NoPath.

#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::system {

enum ProductSystemRole { SystemIdRole = 0x0100, SystemParentRole, SystemPathRole };

// Fills the tree; `wanted` (when given) leaves out the systems it refuses.
void LoadProductSystemTree(QTreeWidget& tree, TADOConnection& connection, const QString& productNo,
                           const std::function<bool(const QString& sysNo)>& wanted = {});

// The node to choose after loading: the one of ID `previous` when it is still
// there, else the only node, else the first child of the second node, else the
// second node.
QTreeWidgetItem* ChooseSystemNode(QTreeWidget& tree, const QString& previous);

} // namespace orvia::modules::system
