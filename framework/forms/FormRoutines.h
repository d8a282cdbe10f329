#pragma once
// Opening another module's form from a form, with everything the main window
// would give it, and the tab order of a container by reading position.

#include <QList>
#include <QString>

struct QMetaObject;
class QWidget;

namespace orvia {

class TAction;

// Show modes of CreateObjectForm.
inline constexpr int ShowModeless = 0;
inline constexpr int ShowModalForm = 1;
inline constexpr int ShowHidden = 2; // any other value

// Creates a form of the class (its Q_INVOKABLE constructor taking a parent,
// called with none) under the wait cursor. A root form gets the data module,
// the operator's rights interface and rights on the code's object, and that
// object number (-1 for an unknown code), its rule the object number and the
// operator; then its rights hook runs and it is limited to 800 × 600. Shown by
// the mode; the caller owns the form. Raises when the class makes no form.
QWidget* CreateObjectForm(const QMetaObject* formClass, const QString& objectCode, int showMode);

// Creates the form registered under the name (RegisterCallForm) with the owner,
// shows it modally and frees it. A root form gets the data module of the
// owner's form (or the current one). Raises the registry's error when the name
// is not registered.
void ShowCallFormModal(const QString& name, QWidget* owner);

// The first control of a container by reading position (top, then left);
// none when no child is a visible, enabled, windowed control that is no label.
QWidget* GetFirstTabControl(QWidget* container);
// The next control after `control` by reading position among its siblings not
// yet placed; none after grids and for the last one.
QWidget* GetNextTabControl(QWidget* control, const QList<QWidget*>& placed = {});
// The controls of a container (and of its panels, pages and tabs) in reading
// order: rows from top to bottom, left to right within a row. Returns that order.
QList<QWidget*> RebuildTabOrder(QWidget* container);

void EnableActions(TAction* a, TAction* b);

} // namespace orvia
