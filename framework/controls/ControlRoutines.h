#pragma once
// Small routines over controls that module forms share.

#include <QString>

class QMetaObject;
class QWidget;

namespace orvia {

// The nearest parent, walking up from the control's parent, whose class is
// `cls` or inherits it; nullptr when none is (or the control is nullptr).
QWidget* FindParentByClass(const QWidget* control, const QMetaObject& cls);

template <class T>
T* FindParentByClass(const QWidget* control)
{
    return static_cast<T*>(FindParentByClass(control, T::staticMetaObject));
}

// Shows `other` in the place of `control`: the same left, top, width and height.
void PlaceControlOver(const QWidget* control, QWidget* other);

// Hides a button whose drop-down menu has no visible entry (separators do not
// count). A nullptr control, or one without a menu, is left alone.
void HideButtonIfMenuEmpty(QWidget* control);

// The name the column classes of a grid are kept under: the name of the
// grid's nearest parent form followed by the grid's own name; the grid's name
// alone when it stands in no form.
QString columnClassTableMark(const QWidget& grid, const QString& gridName);

} // namespace orvia
