#pragma once
// The bill's master edits by form state: in the empty and browse states the
// edits and buttons of the master panel are switched off one by one (the panel
// itself stays enabled, so a single edit can still be offered), and given back
// when a bill is entered. What a form switched off itself is left alone.
// The bill-number edit of the empty state becomes readable: enabled and
// read-only, so its number can be selected and copied.

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace orvia {

class TMasterEditsState {
public:
    explicit TMasterEditsState(QWidget& panel) : m_panel(panel) {}

    // Switches the panel's edits off (false) or gives back those switched off here (true).
    void SetEditsEnabled(bool enabled);
    // The data edit bound to the field, directly on the container, is enabled
    // and read-only when it was disabled or read-only: true then. Child
    // panels, page controls and tab sheets are searched the same way, but a
    // find inside them is not reported.
    bool MakeFieldEditReadable(const QString& fieldName, QWidget& container);

private:
    QWidget& m_panel;
    QList<QPointer<QWidget>> m_switchedOff;
    // Edits made read-only for the empty state, with their own read-only switch.
    QList<QPointer<QWidget>> m_madeReadOnly;
};

// The field a data-aware edit shows, or empty for other widgets.
QString DataFieldOf(const QWidget* w);

} // namespace orvia
