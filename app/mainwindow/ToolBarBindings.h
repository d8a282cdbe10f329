#pragma once
// The program's own pairing of the shared tool bar's buttons with the actions
// of particular module forms: which action a button stands for, its drop-down
// menu, its click handler, the buttons that mean nothing for the form, and the
// menu items that open the rights setting. Forms are matched by class name,
// also through their base classes, so a row holds for every heir; the rows
// are data, one line per form class.

#include <QString>
#include <QObject>

class QObject;
class QToolBar;
class QToolButton;
class QWidget;

namespace orvia {

class TvqMainForm;

// Whether the form's class or one of its bases has that name (namespaces aside).
bool IsFormOfClass(const QObject* form, const QString& className);

// Applies every row whose class the form is (or inherits) to the shared bar
// the base window has just bound to it; the two rows for every other form too.
void ApplyToolBarBindings(TvqMainForm& main, QWidget* form);
// One step of a row (as "tbClose=ActionClose") with the actions of that form.
void RunToolBarStep(TvqMainForm& main, QWidget* form, const QString& step);
// The pictures particular forms give some of the shared buttons.
void ApplyFormImages(TvqMainForm& main, QWidget* form);
// The separators particular forms do without, hidden after the bar's tidying.
void HideFormSeparators(TvqMainForm& main, QWidget* form);
// The shared button takes the form's tool button's action (or, without one,
// a click on it), its caption as hint, its style, its drop-down menu and its
// visibility; nothing without a source.
void CopyToolButton(TvqMainForm& main, QWidget* form, const QString& button, QToolButton* source);

} // namespace orvia
