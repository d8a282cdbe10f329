#pragma once
// The list boxes of the two-list field dialogs over their selection model:
// entry i of a box is the i-th item of its view that passes the model's
// filter, so these routines map between entries and items in one place.

#include "framework/controls/TSelectItems.h"

#include <QList>
#include <functional>

class QListWidget;

namespace orvia {

// Refills the box with the captions of the view's items that pass the
// filter; `bold` (optional) marks entries drawn in bold.
void FillListBox(QListWidget* box, const TSelectItems& items, TSelectItems::TView view,
                 const std::function<bool(const TSelectItem&)>& bold = {});
// The items of the box's selected entries, in list order.
QList<TSelectItem*> ChosenItems(const QListWidget* box, const TSelectItems& items, TSelectItems::TView view);
// Selects exactly the entries of those items, the last of them current.
void SelectItemsInBox(QListWidget* box, const TSelectItems& items, TSelectItems::TView view,
                      const QList<TSelectItem*>& chosen);

// Moves the chosen items of a view one place up (delta -1) or down (+1): they
// close up into one block beside the entry above the first (below the last)
// of them. False when there is no such entry.
bool MoveBlock(TSelectItems& items, TSelectItems::TView view, const QList<TSelectItem*>& chosen, int delta);
// Moves the chosen items of a view, as one block in their order, to the place
// of entry t (t past the last entry: to the end), as a drop does.
bool MoveBlockTo(TSelectItems& items, TSelectItems::TView view, const QList<TSelectItem*>& chosen, int t);

} // namespace orvia
