/*
 * Builds a list window from top to bottom: the constructor makes the vertical layout with the
 * condition row first, and AddList closes it with the grid and the sums label. Conditions appear
 * from left to right in the order of the calls, so a derived form adds its labels and controls
 * first and calls AddList last.
 */
#include "modules/current/common/TCurrentListForm.h"

#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::current {

TCurrentListForm::TCurrentListForm(const QString& name, const QString& caption, QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(name);
    setCaption(caption);
    Layout = new QVBoxLayout(ClientArea());
    Layout->setContentsMargins(4, 4, 4, 4);
    m_conditions = new QHBoxLayout;
    Layout->addLayout(m_conditions);
}

void TCurrentListForm::AddLabel(const char16_t* text) { AddLabel(QString::fromUtf16(text)); }

void TCurrentListForm::AddLabel(const QString& text) { m_conditions->addWidget(new QLabel(text, ClientArea())); }

void TCurrentListForm::addToRow(QWidget* control)
{
    control->setParent(ClientArea());
    m_conditions->addWidget(control);
}

TPartyKindBoxes TCurrentListForm::AddPartyKinds()
{
    TPartyKindBoxes boxes;
    AddLabel(u"结算人:");
    boxes.All = AddCondition(new QCheckBox(QStringLiteral("全部")), "mALL");
    boxes.Company = AddCondition(new QCheckBox(QStringLiteral("公司")), "mCompany");
    boxes.Employee = AddCondition(new QCheckBox(QStringLiteral("员工")), "mEmployee");
    boxes.Customer = AddCondition(new QCheckBox(QStringLiteral("客户")), "mCustomer");
    boxes.Supplier = AddCondition(new QCheckBox(QStringLiteral("供应商")), "mSupplier");
    boxes.All->setChecked(true);
    // Connect copies the struct's pointers, so all five boxes must exist by now.
    boxes.Connect(this);
    return boxes;
}

// Only wires the button; placing it in the row is left to AddCondition. Both triggers hold their
// own copy of `run`, so whatever it captures must live as long as the form.
void TCurrentListForm::AddQuery(QPushButton* button, std::function<void()> run)
{
    connect(button, &QPushButton::clicked, this, [run] { run(); });
    auto* actions = new TActionList(this, QStringLiteral("QueryActions"));
    AddActionList(actions);
    TAction* query = actions->addAction(QStringLiteral("actQuery"), QStringLiteral("查询"));
    query->OnExecute = [run](TAction*) { run(); };
    AddBarButtons({query});
}

void TCurrentListForm::AddList(TDataSet& rows)
{
    // The stretch takes the spare width and keeps the conditions to the left; a condition added
    // after it would land at the right edge.
    m_conditions->addStretch(1);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    gridResult->SetDataSet(&rows);
    Layout->addWidget(gridResult, 1);
    LabelSums = new QLabel(ClientArea());
    LabelSums->setObjectName(QStringLiteral("LabelSums"));
    Layout->addWidget(LabelSums);
}

} // namespace orvia::modules::current
