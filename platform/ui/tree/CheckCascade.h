#pragma once
// A check on a node of a tree of classes with check boxes: the nodes below
// take the node's state, and an unchecked node also unchecks every node above
// it, so a checked parent never stands over an unchecked child. The tree's
// signals are quiet meanwhile: the owner reacts once, after the cascade.

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace orvia {

inline void CascadeItemCheck(QTreeWidgetItem* item)
{
    if (!item) return;
    const QSignalBlocker quiet(item->treeWidget());
    const Qt::CheckState state = item->checkState(0);
    QList<QTreeWidgetItem*> below{item};
    while (!below.isEmpty()) {
        QTreeWidgetItem* node = below.takeLast();
        for (int i = 0; i < node->childCount(); ++i) {
            node->child(i)->setCheckState(0, state);
            below << node->child(i);
        }
    }
    if (state == Qt::Unchecked)
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setCheckState(0, Qt::Unchecked);
}

} // namespace orvia
