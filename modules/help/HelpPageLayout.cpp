/*
 * Builds the common parts of help pages: a scrolling white page with a centred column, headings,
 * buttons and flow charts, the latter embedded or in a window of their own. AddPageColumn comes
 * first, since its column carries the layout that AddPageHeading adds to. The widgets are parented
 * to the form, column or panel they are given, so Qt deletes them with it.
 */
#include "modules/help/HelpPageLayout.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FlowLists.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/THelpLabel.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::help {

QWidget* AddPageColumn(QWidget* form, const QString& scrollName, const QString& columnName)
{
    // The form must not have a layout yet, as Qt accepts only one per widget.
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(form);
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* page = new QWidget(scroll);
    // Without this a child widget would not paint the white window colour set below.
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    auto* centring = new QHBoxLayout(page);
    centring->addStretch(1);
    auto* column = new QWidget(page);
    column->setObjectName(columnName);
    column->setFixedWidth(HelpColumnWidth);
    // The stretches on both sides centre the fixed-width column, and the top alignment keeps it at
    // its own height when the page is taller.
    centring->addWidget(column, 0, Qt::AlignTop);
    centring->addStretch(1);
    scroll->setWidget(page);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    return column;
}

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->adjustSize();
    return label;
}

QLabel* AddPageHeading(QWidget* column, const QString& name)
{
    QLabel* heading = BoldLabel(QString(), column);
    heading->setObjectName(name);
    QFont big = heading->font();
    // Four points above the label's default, so 9 becomes 13. The text starts empty and is left to
    // the caller.
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    heading->setContentsMargins(0, 12, 0, 12);
    column->layout()->addWidget(heading);
    return heading;
}

void ShowFlowIn(QWidget* panel, TObjectFlowViewForm*& chart, TvqDM* dm, const QString& flowNo, int flowType)
{
    if (!flowNo.isEmpty()) {
        // The chart is made for the first flow that has a number and kept in the caller's pointer
        // for later ones. An empty number hides an existing chart and creates none. The panel
        // needs a layout before the first flow is shown.
        if (!chart) {
            chart = new TObjectFlowViewForm(panel);
            panel->layout()->addWidget(chart);
        }
        chart->setDataModule(dm);
        chart->LoadFlow(flowNo, flowType, 2);
        chart->show();
    }
    if (chart) chart->setVisible(!flowNo.isEmpty());
}

THelpLabel* AddPageButton(QWidget* panel, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new THelpLabel(panel);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    // Without a layout on the panel the button stays where Qt puts it, and the caller has to
    // position it.
    if (panel->layout()) panel->layout()->addWidget(button);
    return button;
}

void ShowFlowChartWindow(QWidget* owner, TvqDM* dm, const QString& flowNo)
{
    TObjectFlowViewForm chart(owner);
    // Makes the chart a window of its own although it has an owner; otherwise it would be drawn
    // inside that owner.
    chart.setWindowFlag(Qt::Window);
    chart.setDataModule(dm);
    chart.resize(1000, 600);
    {
        // The inner block ends the wait cursor before ShowModal, which blocks until the user
        // closes the chart.
        WaitCursor wait;
        chart.LoadFlow(flowNo, TObjectFlowViewForm::ObjectFlow, 2);
    }
    chart.ShowModal();
}

QList<THelpFlow> AuxiliaryFlows(const QString& sysNo)
{
    QList<THelpFlow> out;
    // With the flow function switched off the list is empty and no query runs.
    if (!IsFlowFunctionOn()) return out;
    TADODataSet flows;
    OpenSystemFlows(flows, QStringLiteral("0"), QStringLiteral("1"), sysNo);
    for (flows.First(); !flows.Eof(); flows.Next())
        out.append({flows.FieldByName(QStringLiteral("flowNo")).AsString(), flows.FieldByName(QStringLiteral("FlowName")).AsString()});
    return out;
}

} // namespace orvia::help
