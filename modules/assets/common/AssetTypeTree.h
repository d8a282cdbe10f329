#pragma once
// The tree of asset types the ledgers filter by: a root "全部类型", the types
// in use as "name(code)" under their parents, and "待分类" for codes without
// a type. Each node keeps its type number (the root and 待分类 their own keys).

#include <QString>

class QTreeWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::assets {

inline const QString AllTypesNode = QStringLiteral("-1");
inline const QString UnsortedNode = QStringLiteral("-99999");

// Reads the tree again, back on the node that was current (else the root), without signalling the change.
void FillAssetTypeTree(QTreeWidget& tree, TADOConnection& connection);
// The current node's type number; the root's when none is current.
QString CurrentTreeType(const QTreeWidget& tree);
// Makes the node of the type current (the change signalled); false when no node has it.
bool SelectTreeType(QTreeWidget& tree, const QString& typeNo);

} // namespace orvia::modules::assets
