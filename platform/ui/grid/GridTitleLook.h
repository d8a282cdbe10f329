#pragma once
// The look of single column titles of a grid, by field name: a background of
// their own (fixed columns that stand out) and titles that do not look
// pressable. Kept beside the columns, so that rebuilt columns of the same
// fields keep it until it is cleared.

#include <QColor>
#include <QString>

namespace orvia {

class TDBGrid;

// An invalid colour gives the title the style's background back.
void SetTitleColor(TDBGrid& grid, const QString& fieldName, const QColor& color);
QColor TitleColor(const TDBGrid& grid, const QString& fieldName);
// Whether the title looks pressable (hover and press); a click is told either way. True by default.
void SetTitleButton(TDBGrid& grid, const QString& fieldName, bool button);
bool TitleButton(const TDBGrid& grid, const QString& fieldName);
// Every title back to the style's look.
void ClearTitleLooks(TDBGrid& grid);

} // namespace orvia
