#pragma once
// Routines over a grid and the rows of its dataset that module forms share:
// the sort text of the grid's title markers, the current-account rows linked
// with the current one chosen together, rows numbered in their shown order,
// and chosen rows first.

#include <QString>

namespace orvia {

class TColumn;
class TDBGrid;
class TDataSet;
class TField;
class TGridSelect;

// After a title click: the sort of the grid's title markers, one place per
// column in column order ("Field ASC", "Field DESC", or empty for a column
// without marker, separated by ","), given to the dataset and returned. A
// client dataset sorted on fields is ordered on the clicked field descending,
// one that is not on the clicked field ascending; the text is then empty.
// Nothing is done while a
// column is being resized or for a calculated or lookup column.
QString ApplyGridTitleSort(TDBGrid* grid, const TColumn& column);
inline QString SortGridByTitle(TDBGrid* grid, const TColumn& column) { return ApplyGridTitleSort(grid, column); }

// The bill kinds whose current-account rows are chosen together.
inline constexpr char16_t LinkedRowKinds[] = u"TBC003,TBC003_2,TBC003_3,TBC003_5,TBC001,TBC001_2,TBC001_3,TBC001_4";
// Toggles the choice of the rows linked with the current one (callers pass
// "BlNo", "ShiftToBN" and "CANo"): a row is linked when its number is the
// current row's link, its link is the current number, or it shares the
// current row's non-empty link; the current bill's own rows are left alone.
// Only for rows of the kinds above coming from such a kind or from none. The
// cursor does not move.
void SelectLinkedRows(TDataSet& dataSet, TGridSelect& selection, const QString& noField, const QString& linkField,
                      const QString& keyField);

// The grid's columns shown or hidden as their fields are: for fields hidden
// after the rows opened, once the grid has made its columns.
void ShowColumnsAsFields(TDBGrid& grid);

// Numbers the rows 1..n in the order they are shown (after a sort), ending on
// the first row.
void NumberRowsInShownOrder(TDataSet& dataSet, TField& rowNo);

// Shows the rows whose "selectMark" is true first, in their order, then the
// others in reverse order (a bookmark filter; the first row becomes current).
void MoveSelectedFirst(TDataSet& dataSet);

} // namespace orvia
