#include "modules/help/HelpPageLayout.h"

#include "framework/forms/flow/TObjectFlowViewForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvia::help {

QWidget* AddPageColumn(QWidget* form, const QString& scrollName, const QString& columnName)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(form);
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* page = new QWidget(scroll);
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    auto* centring = new QHBoxLayout(page);
    centring->addStretch(1);
    auto* column = new QWidget(page);
    column->setObjectName(columnName);
    column->setFixedWidth(HelpColumnWidth);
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
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    heading->setContentsMargins(0, 12, 0, 12);
    column->layout()->addWidget(heading);
    return heading;
}

void ShowFlowIn(QWidget* panel, TObjectFlowViewForm*& chart, TvqDM* dm, const QString& flowNo, int flowType)
{
    if (!flowNo.isEmpty()) {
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

} // namespace orvia::help
