#include "framework/forms/reportlayout/TReportSheetLoan.h"

#include <QBoxLayout>

namespace orvia {

TReportSheetLoan::TLoan* TReportSheetLoan::remember(QWidget* widget, QWidget* host)
{
    if (!widget || !host || widget->parentWidget() == host)
        return nullptr;
    TLoan loan;
    loan.Widget = widget;
    loan.Parent = widget->parentWidget();
    loan.Box = loan.Parent ? qobject_cast<QBoxLayout*>(loan.Parent->layout()) : nullptr;
    loan.Index = loan.Box ? loan.Box->indexOf(widget) : -1;
    loan.Place = widget->pos();
    loan.Hidden = widget->isHidden();
    m_loans.push_back(loan);
    return &m_loans.back();
}

void TReportSheetLoan::Lend(QWidget* widget, QWidget* host, bool keepHidden)
{
    const TLoan* loan = remember(widget, host);
    if (!loan)
        return;
    widget->setParent(host);
    if (auto* box = qobject_cast<QBoxLayout*>(host->layout()))
        box->addWidget(widget, 1);
    widget->setVisible(!(keepHidden && loan->Hidden));
}

void TReportSheetLoan::LendAt(QWidget* widget, QWidget* host, const QPoint& place)
{
    const TLoan* loan = remember(widget, host);
    if (!loan)
        return;
    widget->setParent(host);
    widget->move(place);
    widget->setVisible(!loan->Hidden);
}

void TReportSheetLoan::GiveBack()
{
    while (!m_loans.empty()) {
        const TLoan loan = m_loans.back();
        m_loans.pop_back();
        if (!loan.Widget || !loan.Parent)
            continue;
        loan.Widget->setParent(loan.Parent);
        if (loan.Box && loan.Index >= 0)
            loan.Box->insertWidget(std::min(loan.Index, loan.Box->count()), loan.Widget);
        else
            loan.Widget->move(loan.Place);
        loan.Widget->setVisible(!loan.Hidden);
    }
}

} // namespace orvia
