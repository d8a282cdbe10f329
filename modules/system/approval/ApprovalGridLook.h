#pragma once
// How the approval set-up's path grids look: the widths of their columns (a
// flow column, node columns "FN_", condition columns "N_", the others plain;
// condition columns that hold a value share the room that is left) and the
// colours of their cells by column class.

#include <QColor>
#include <functional>
#include <QString>

namespace orvia {
class TDBGrid;
struct TCellParams;
}

namespace orvia::modules::system {

enum class ApprovalColumnClass { Flow, Node, Condition, Plain };
ApprovalColumnClass ApprovalColumnClassOf(const QString& fieldName);

// The widths for a grid of `gridWidth` pixels; the dataset's values decide
// which condition columns are filled.
void FitApprovalGridColumns(TDBGrid& grid, int gridWidth);
inline constexpr int FilledConditionMinWidth = 100;

// The background of a cell (an invalid colour for a highlighted cell, which
// keeps the grid's own), and of a column title.
QColor ApprovalCellColor(const QString& fieldName, bool highlighted, bool selected);
QColor ApprovalTitleColor(const QString& fieldName);
// Paints the grid's cells so; cells for which `chosen` holds (the set-up's
// cells chosen with Ctrl) are painted as selected, with white text.
void UseApprovalCellColors(TDBGrid& grid, std::function<bool(const TCellParams&)> chosen = {});
// Gives every column title of the grid its colour by column class.
void ApplyApprovalTitleColors(TDBGrid& grid);

} // namespace orvia::modules::system
