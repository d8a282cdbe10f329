#pragma once
// A navigation column beside a form's list. The list and its edit panel share
// a split that runs top to bottom ("splitMain"): a column put into it would
// stand above the list and narrow the whole form to the column's width.

#include <QString>

class QSplitter;
class QWidget;

namespace orvia {

// Puts `left` (`leftWidth` wide) beside the list split of `clientArea`, and
// `right` (when given) after it, in a horizontal splitter named
// `splitterName` in the list split's place; the list keeps the rest of the width.
QSplitter* PlaceBesideList(QWidget* clientArea, QWidget* left, int leftWidth, const QString& splitterName,
                           QWidget* right = nullptr);

} // namespace orvia
