#pragma once
// Small routines over controls that module forms share.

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

} // namespace orvia
