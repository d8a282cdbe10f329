#pragma once
// The look the help pages share: a white page scrolling a column 950 pixels
// wide, centred when the page is wider; bold headings; a flow chart drawn in
// a panel of the page.

#include <QString>

class QLabel;
class QWidget;

namespace orvia {
class TObjectFlowViewForm;
class TvqDM;
}

namespace orvia::help {

inline constexpr int HelpColumnWidth = 950;

// Fills the form with the scrolling page and answers the column (laid out top down).
QWidget* AddPageColumn(QWidget* form, const QString& scrollName, const QString& columnName);
QLabel* BoldLabel(const QString& text, QWidget* parent);
// The page's title at the top of the column.
QLabel* AddPageHeading(QWidget* column, const QString& name);
// Draws the flow in the panel (laid out), the chart made there on first use;
// an empty flow number hides the chart.
void ShowFlowIn(QWidget* panel, TObjectFlowViewForm*& chart, TvqDM* dm, const QString& flowNo, int flowType);

} // namespace orvia::help
