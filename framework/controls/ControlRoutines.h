#pragma once
// Small routines over controls that module forms share.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QAbstractScrollArea;
class QMetaObject;
class QPainter;
class QTreeView;
class QWidget;

namespace orvia {

class TDBGrid;
class TvqDBLookUpComboBox2;
class TvqFoldingPanel;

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

// Sizes a folding panel holding a grid of related rows to its rows: one row
// more for every nine, the grid's title and scroll bar and the panel's frame,
// at most `maxHeight`. Without rows the panel keeps room for an empty grid and
// its title says " (无关联信息)"; with rows the title is the panel's own again.
// A panel without a grid is left alone.
void FitFoldingPanelToGrid(TvqFoldingPanel& panel, int maxHeight);
// The title suffix of a panel whose grid has no rows.
inline constexpr char16_t NoRelatedRowsSuffix[] = u" (无关联信息)";

// Fills the rectangle with colour1 turning into colour2, one line of the
// rectangle's height (vertical) or width at a time, from its top or left edge.
void DrawGradient(QPainter& painter, const QRect& rect, const QColor& colour1, bool vertical, const QColor& colour2);

// Scroll bars of a tree, by the codes the callers pass: 0 horizontal,
// 1 vertical, 3 both. A hidden bar stays away however wide or long the tree.
enum TreeScrollBar { sbHorizontal = 0, sbVertical = 1, sbBoth = 3 };
void SetTreeScrollBars(QAbstractScrollArea& tree, int bar, bool show);

// Where a point lies on a tree, numbered as callers pass them.
enum TreeHitKind {
    htAbove = 0, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel, htOnRight,
    htOnStateIcon, htToLeft, htToRight
};
// The kinds that hold at a point of the tree's viewport, one bit a kind.
unsigned TreeHitTestAt(const QTreeView& tree, const QPoint& viewportPoint);
// Whether the mouse cursor is over the tree in the way `part` says (3: on an
// item); false when no node is selected, and for a kind above 15.
bool IsTreeHitAtCursor(const QTreeView& tree, int part);
bool IsTreeHitAt(const QTreeView& tree, int part, const QPoint& viewportPoint);

// Bits per pixel of the screen; 0 when there is none.
int GetScreenColorDepth();

// The field of the grid's column under the mouse cursor (its point taken two
// pixels to the left); empty when no column is there.
QString GetGridFieldUnderMouse(const TDBGrid& grid);
QString GetGridFieldAt(const TDBGrid& grid, const QPoint& viewportPoint);

} // namespace orvia
