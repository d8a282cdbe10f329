/*
 * Each loan records where a widget stands before it is moved, and GiveBack() works through those
 * records from the newest to the oldest. That order matters because each record describes the
 * state left by the loans before it. With tabs A, B, C, lending A and then B records index 0 for
 * both; returning B and then A at 0 restores A, B, C.
 */
#include "framework/forms/reportlayout/TReportSheetLoan.h"

#include <QBoxLayout>
#include <QTabWidget>

namespace orvia {

// Must run before the widget is reparented, since setParent() takes it out of its layout or tab
// and hides it. The returned pointer points into m_loans and holds only until the next loan is
// added.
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
    // A tab page's parent is the tab widget's stack.
    if (auto* tabs = loan.Parent ? qobject_cast<QTabWidget*>(loan.Parent->parentWidget()) : nullptr; tabs && tabs->indexOf(widget) >= 0) {
        loan.Tabs = tabs;
        loan.TabIndex = tabs->indexOf(widget);
        loan.CurrentTab = tabs->currentIndex();
        loan.TabText = tabs->tabText(loan.TabIndex);
        loan.TabVisible = tabs->isTabVisible(loan.TabIndex);
        loan.Geometry = widget->geometry();
    }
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
    // Reparenting hid the widget, so its visibility has to be set explicitly.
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
        // The QPointers turn null when the widget or its old parent was destroyed during the loan;
        // such a record is dropped.
        if (!loan.Widget || !loan.Parent)
            continue;
        if (loan.Tabs) {
            const int index = loan.Tabs->insertTab(std::min(loan.TabIndex, loan.Tabs->count()), loan.Widget, loan.TabText);
            loan.Tabs->setTabVisible(index, loan.TabVisible);
            if (loan.CurrentTab >= 0 && loan.CurrentTab < loan.Tabs->count())
                loan.Tabs->setCurrentIndex(loan.CurrentTab);
            // Where the page stood, before the tab widget lays it out again.
            loan.Widget->setGeometry(loan.Geometry);
            // The tab widget decides which page shows, so the Hidden flag is not applied to a
            // page.
            continue;
        }
        loan.Widget->setParent(loan.Parent);
        // Clamped in case the layout has fewer entries by now. A widget that stood in no box
        // layout gets its old position instead.
        if (loan.Box && loan.Index >= 0)
            loan.Box->insertWidget(std::min(loan.Index, loan.Box->count()), loan.Widget);
        else
            loan.Widget->move(loan.Place);
        loan.Widget->setVisible(!loan.Hidden);
    }
}

} // namespace orvia
