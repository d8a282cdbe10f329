#pragma once
// Small routines over controls that module forms share.

#include <QSize>
#include <QString>

class QMetaObject;
class QWidget;

namespace orvia {

class TDBGrid;
class TvqDBLookUpComboBox2;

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

// The first grid among the container's controls, the children of each child
// searched before the next child; nullptr when there is none.
TDBGrid* FindGridEh(const QWidget* container);

// The data-aware edit or date edit bound to the field (names compared
// exactly), searched through the container's panels; nullptr when none is.
QWidget* FindControlByDataField(const QWidget* container, const QString& fieldName);

// The largest right edge and the largest bottom edge among the panel's visible
// controls; 0 and 0 when none is visible. Dialogs size themselves around it.
QSize GetPanelContentExtent(const QWidget* panel);

// The lookup box lists the rows whose field holds the value, none for an
// empty value; the filter is applied at once. The value is a key taken from
// program data, compared as the box compares its filters.
void SetLookupFilter(const QString& fieldName, const QString& value, TvqDBLookUpComboBox2& box);

// The current row of the grid as the field list the data module shows: a
// FieldList with "count" and "Sign" and one Field (name, caption, value) per
// visible column, then per hidden column whose field's tag is not -1. A
// boolean reads 启用/停用 for the in-use fields, else 是/否; any other field
// its displayed text. A grid without an open dataset gives count 0.
QString BuildRecordXML(const TDBGrid& grid, const QString& sign);

} // namespace orvia
