#pragma once
// A navigation tree filled from rows of (key, text, parent key) in path
// order: each node under its parent's node, or under the root when its parent
// is not listed. Every node holds its key in KeyRole; the root's key is "-1".

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::organisation {

inline constexpr int KeyRole = 0x0100; // Qt::UserRole

// Clears the tree and fills it; returns the root, expanded.
QTreeWidgetItem* FillKeyTree(QTreeWidget* tree, TADOConnection& connection, const QString& rowsSql, const QString& rootText);

} // namespace orvia::modules::organisation
