#pragma once
// Colours the pieces of a formula in its edit, as the formula editors show
// it: names and calls blue with their arguments olive, numbers red,
// operators dark blue, what names nothing black. The caret and the selection
// stay where they were and the edit reports no change.

#include "framework/data/formula/ReportSetExpressionsInfo.h"

#include <QColor>
#include <vector>

class QTextEdit;

namespace orvia {

// The colour of a view item's first part, and of the argument part of kinds 1 and 2.
QColor FormulaItemColour(int kind);
QColor FormulaArgumentColour();

void ColourFormulaText(QTextEdit& edit, const std::vector<formula::TViewItem>& items);

} // namespace orvia
