#pragma once
// A strip of controls above a form's list. The list's grid may stand inside a
// wrapper (the side box's splitter, say) that has no layout of its own: the
// strip goes into the first box layout on the way up that holds the grid or
// its wrapper, just before it, and never floats over the form.

class QWidget;

namespace orvia {

// Puts `strip` just above `list` (or the wrapper holding it); false when no box layout holds either.
bool PlaceAboveList(QWidget& list, QWidget* strip);

} // namespace orvia
