#pragma once
// The hover help of every window: the help key its help rows are kept under,
// the name of the control under the cursor as help names it, its help text
// (through the data module's hint cache) and where the small help pop-up goes.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace orvia {

class TvqDM;

// Hover hints are answered only while this is set (the help list sets and clears it).
extern bool HelpHintActive;

// The help key of a window: its class name (its caption for a window made
// directly from a base form); a dialog owned by a window, "<owner's class>.<its
// class>". The walk up the owners stops at a field or filter dialog, a report
// design window, a bill input form or a report form.
QString GetFormHelpKey(const QWidget* form);

// A caption as the hints name it: trimmed, without its first ":" and then its first "：".
QString HelpHintName(const QString& caption);

// The name the control at the screen point shows: a label's or check box's
// caption, a button's (its action's), a list's item there, a grid's column
// title when the point lies in its title band. Empty for anything else.
QString HelpNameAt(QWidget* control, const QPoint& globalPoint);

// The help text of what lies under the point in `searchForm` (`inside`: the
// cursor is within it), keyed by the asking form's help key; empty while
// hints are off, over a message box, or without help.
QString GetHelpHintAtPoint(QWidget* askingForm, QWidget* searchForm, const QPoint& globalPoint, bool inside, TvqDM& dm);

// Where the pop-up of that size opens for the cursor: right of and below it,
// left of it near the right edge and above it near the bottom edge (`above` set).
QPoint PlaceHelpHint(const QPoint& cursor, const QSize& size, const QRect& screen, bool* above = nullptr);

} // namespace orvia
