/*
 * Wraps the form's "splitMain" split in a new horizontal splitter that takes over its place in the
 * layout.
 */
#include "framework/forms/PlaceBesideList.h"

#include <QBoxLayout>
#include <QSplitter>

#include <algorithm>

namespace orvia {

QSplitter* PlaceBesideList(QWidget* clientArea, QWidget* left, int leftWidth, const QString& splitterName, QWidget* right)
{
    auto* list = clientArea->findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* sides = new QSplitter(Qt::Horizontal, clientArea);
    sides->setObjectName(splitterName);
    sides->setChildrenCollapsible(false);
    // The swap comes before addWidget(list), which reparents the list and so takes it out of this
    // layout.
    if (auto* outer = qobject_cast<QBoxLayout*>(clientArea->layout()); outer && list) {
        // The list's old place in the layout is handed back to be freed.
        delete outer->replaceWidget(list, sides);
        outer->setStretchFactor(sides, 1);
    }
    sides->addWidget(left);
    if (list) sides->addWidget(list);
    if (right) sides->addWidget(right);
    sides->setStretchFactor(1, 1);
    // Width 1000 and leftWidth 200 give 200 and 800, or 200, 600 and 200 with a right column.
    const int rest = std::max(clientArea->width() - leftWidth, 2 * leftWidth);
    sides->setSizes(right ? QList<int>{leftWidth, rest - leftWidth, leftWidth} : QList<int>{leftWidth, rest});
    return sides;
}

} // namespace orvia
