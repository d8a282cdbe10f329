/*
 * Climbs from the list through its parents, up to the window, and inserts the strip at the index
 * of the first widget that a box layout holds.
 */
#include "framework/forms/PlaceAboveList.h"

#include <QBoxLayout>
#include <QWidget>

namespace orvia {

bool PlaceAboveList(QWidget& list, QWidget* strip)
{
    for (QWidget* at = &list; at && !at->isWindow(); at = at->parentWidget()) {
        QWidget* parent = at->parentWidget();
        auto* column = parent ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr;
        const int index = column ? column->indexOf(at) : -1;
        // No layout, or one of another type, also gives -1.
        if (index < 0) continue;
        column->insertWidget(index, strip);
        return true;
    }
    return false;
}

} // namespace orvia
