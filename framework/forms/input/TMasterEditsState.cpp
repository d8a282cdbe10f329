/*
 * Switches the edits of a master panel off and on again, remembering in two lists exactly what it
 * changed itself. SetEditsEnabled(false) records the disabled widgets, and MakeFieldEditReadable
 * records the edits it turned read-only. SetEditsEnabled(true) undoes both lists and empties them.
 * MakeFieldEditReadable belongs after the switching off, which would otherwise disable the edit
 * again.
 */
#include "framework/forms/input/TMasterEditsState.h"

#include "platform/ui/DBControls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace orvia {

namespace {

// A control the user works with, switched as a whole (its inner parts follow it).
bool isControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           !DataFieldOf(w).isEmpty();
}

template <class Edit>
Edit* as(QWidget* w)
{
    return dynamic_cast<Edit*>(w);
}

// The data edit's own read-only switch, as a pair of reader and writer.
bool readOnlyOf(QWidget* w, bool& readOnly)
{
    if (auto* e = as<TDBEdit>(w)) return readOnly = e->ReadOnly(), true;
    if (auto* e = as<TDBIntEdit>(w)) return readOnly = e->ReadOnly(), true;
    if (auto* e = as<TDBNumEdit>(w)) return readOnly = e->ReadOnly(), true;
    if (auto* e = as<TDBDateEdit>(w)) return readOnly = e->ReadOnly(), true;
    return false;
}

void setReadOnlyOf(QWidget* w, bool readOnly)
{
    if (auto* e = as<TDBEdit>(w)) e->setReadOnly(readOnly);
    else if (auto* e = as<TDBIntEdit>(w)) e->setReadOnly(readOnly);
    else if (auto* e = as<TDBNumEdit>(w)) e->setReadOnly(readOnly);
    else if (auto* e = as<TDBDateEdit>(w)) e->setReadOnly(readOnly);
}

bool isContainer(const QWidget* w)
{
    // QLabel and the text edits derive from QFrame and pass this test too, so callers must rule
    // out labels and controls first. The metaobject comparison accepts only a plain QWidget, not
    // its subclasses.
    return qobject_cast<const QFrame*>(w) || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QStackedWidget*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

} // namespace

QString DataFieldOf(const QWidget* w)
{
    // The const is cast away only to fit the cast helper; the widget is not changed.
    auto* m = const_cast<QWidget*>(w);
    if (auto* e = as<TDBEdit>(m)) return e->DataField();
    if (auto* e = as<TDBIntEdit>(m)) return e->DataField();
    if (auto* e = as<TDBNumEdit>(m)) return e->DataField();
    if (auto* e = as<TDBDateEdit>(m)) return e->DataField();
    return {};
}

void TMasterEditsState::SetEditsEnabled(bool enabled)
{
    if (enabled) {
        // Only edits that were writable before are in this list, so one the form made read-only
        // itself stays that way. A widget destroyed in the meantime has become a null pointer and
        // is skipped.
        for (const QPointer<QWidget>& w : m_madeReadOnly)
            if (w) setReadOnlyOf(w, false);
        m_madeReadOnly.clear();
        for (const QPointer<QWidget>& w : m_switchedOff)
            if (w) w->setEnabled(true);
        m_switchedOff.clear();
        return;
    }
    // Controls as a whole; containers are walked into.
    QList<QWidget*> walk{&m_panel};
    // Containers join the end of the queue and stay enabled themselves, as disabling one would
    // disable every edit inside it.
    while (!walk.isEmpty()) {
        QWidget* at = walk.takeFirst();
        for (QWidget* w : at->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel*>(w)) continue;
            if (!isControl(w) && isContainer(w)) {
                walk << w;
            } else if (!w->testAttribute(Qt::WA_ForceDisabled)) {
                // Qt sets WA_ForceDisabled on a widget that was disabled explicitly. One the form
                // disabled is therefore neither touched nor recorded, and a second call with false
                // records nothing twice.
                w->setEnabled(false);
                m_switchedOff << w;
            }
        }
    }
}

bool TMasterEditsState::MakeFieldEditReadable(const QString& fieldName, QWidget& container)
{
    bool found = false;
    for (QWidget* w : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!found && DataFieldOf(w).compare(fieldName, Qt::CaseInsensitive) == 0) {
            bool readOnly = false;
            readOnlyOf(w, readOnly);
            // An edit that is already enabled and writable is left as it is and does not count as
            // found.
            if (!w->isEnabled() || readOnly) {
                w->setEnabled(true);
                if (!readOnly) {
                    setReadOnlyOf(w, true);
                    // Recorded only when the switch was changed here, so that giving the edits
                    // back makes it writable again.
                    m_madeReadOnly << w;
                }
                found = true;
            }
        } else if (DataFieldOf(w).isEmpty() && !isControl(w) && isContainer(w)) {
            MakeFieldEditReadable(fieldName, *w);
        }
    }
    return found;
}

} // namespace orvia
