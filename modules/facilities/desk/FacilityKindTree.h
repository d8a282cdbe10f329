#pragma once
// The kinds of facilities and their classes as one tree: a kind's node is
// "Kind" and its number, a class hangs under its parent; each node carries
// its ID, path and kind. Ticked nodes stay ticked across a reload.

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::facilities {

enum FacilityNodeRole { NodeId = 0x0101, NodePath, NodeKind };

// Fills the tree with the kind's nodes (every kind when empty), by path and order.
void LoadFacilityKindTree(QTreeWidget& tree, TADOConnection& connection, const QString& kindNo = {}, bool checkable = true);

} // namespace orvia::modules::facilities
