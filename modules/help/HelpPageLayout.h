#pragma once
// The look the help pages share: a white page scrolling a column 950 pixels
// wide, centred when the page is wider; bold headings; a flow chart drawn in
// a panel of the page.

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace orvia {
class TObjectFlowViewForm;
class TvqDM;
}

namespace orvia::help {

class THelpLabel;

inline constexpr int HelpColumnWidth = 950;

// Fills the form with the scrolling page and answers the column (laid out top down).
QWidget* AddPageColumn(QWidget* form, const QString& scrollName, const QString& columnName);
QLabel* BoldLabel(const QString& text, QWidget* parent);
// A link of the page's button panel: its caption, its hint, in the panel's row.
THelpLabel* AddPageButton(QWidget* panel, const QString& name, const QString& caption, const QString& hint);
// The page's title at the top of the column.
QLabel* AddPageHeading(QWidget* column, const QString& name);
// Draws the flow in the panel (laid out), the chart made there on first use;
// an empty flow number hides the chart.
void ShowFlowIn(QWidget* panel, TObjectFlowViewForm*& chart, TvqDM* dm, const QString& flowNo, int flowType);
// The flow's chart in a window of its own (1000 x 600), modal.
void ShowFlowChartWindow(QWidget* owner, TvqDM* dm, const QString& flowNo);

// One auxiliary flow of a system ("0": the product): its number and name.
struct THelpFlow {
    QString flowNo, name;
};
// The system's auxiliary flows while the flow function is on; none otherwise.
QList<THelpFlow> AuxiliaryFlows(const QString& sysNo);

} // namespace orvia::help
