/*
 * Builds captioned controls into a panel, in the order of the calls. The typed builders create and
 * name a control, then hand it to one of the two Add overloads, which look at the panel's layout
 * on each call to choose between a form row and side-by-side placement. The panel owns the
 * controls as their Qt parent; this object holds only a reference to it, so it can be short-lived
 * but must not outlast the panel.
 */
#include "framework/forms/TConditionRows.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia {

TConditionRows::TConditionRows(QWidget& panel) : m_panel(panel)
{
    // A layout already set on the panel is kept and decides how the controls are placed; only a
    // bare panel gets a form layout.
    if (!panel.layout()) new QFormLayout(&panel);
}

void TConditionRows::Add(const QString& caption, QWidget* control)
{
    if (auto* rows = qobject_cast<QFormLayout*>(m_panel.layout())) {
        if (caption.isEmpty()) rows->addRow(control);
        else rows->addRow(caption, control);
        return;
    }
    if (!caption.isEmpty()) m_panel.layout()->addWidget(new QLabel(caption, &m_panel));
    m_panel.layout()->addWidget(control);
}

void TConditionRows::Add(const QString& caption, QLayout* controls)
{
    if (auto* rows = qobject_cast<QFormLayout*>(m_panel.layout())) {
        rows->addRow(caption, controls);
        return;
    }
    // Nesting a layout needs addLayout, which QLayout itself does not offer, hence the cast to a
    // box layout.
    auto* line = qobject_cast<QBoxLayout*>(m_panel.layout());
    if (!line) return;
    if (!caption.isEmpty()) line->addWidget(new QLabel(caption, &m_panel));
    line->addLayout(controls);
}

QLineEdit* TConditionRows::Edit(const char* name, const char* caption)
{
    auto* e = new QLineEdit(&m_panel);
    e->setObjectName(QString::fromLatin1(name));
    Add(QString::fromUtf8(caption), e);
    return e;
}

TvqLookUpComboBox2* TConditionRows::Lookup(const char* name, const char* dispatchCode, const char* caption)
{
    auto* c = new TvqLookUpComboBox2(&m_panel);
    c->setObjectName(QString::fromLatin1(name));
    c->setDispatchCode(QString::fromLatin1(dispatchCode));
    Add(QString::fromUtf8(caption), c);
    return c;
}

QComboBox* TConditionRows::Choice(const char* name, const char* caption, std::initializer_list<std::pair<const char*, const char*>> items)
{
    auto* c = new QComboBox(&m_panel);
    c->setObjectName(QString::fromLatin1(name));
    // The value travels as the item's data, apart from the shown text. Qt makes the first item
    // added to an empty box the current one.
    for (const auto& item : items) c->addItem(QString::fromUtf8(item.first), QString::fromLatin1(item.second));
    Add(QString::fromUtf8(caption), c);
    return c;
}

std::pair<TDateEdit*, TDateEdit*> TConditionRows::DateRange(const char* fromName, const char* toName, const char* caption)
{
    auto* from = new TDateEdit(&m_panel);
    from->setObjectName(QString::fromLatin1(fromName));
    from->clearDate();
    auto* to = new TDateEdit(&m_panel);
    to->setObjectName(QString::fromLatin1(toName));
    to->clearDate();
    // Created without a parent: Add puts it into the panel's layout, which takes ownership.
    auto* span = new QHBoxLayout;
    span->addWidget(from);
    span->addWidget(new QLabel(QStringLiteral("至"), &m_panel));
    span->addWidget(to);
    Add(QString::fromUtf8(caption), span);
    return {from, to};
}

} // namespace orvia
