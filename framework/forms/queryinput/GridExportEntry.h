#pragma once
// The one place the list forms export a grid from. Until the workbook export
// takes over, the grid's shown columns are written as tab-separated text.

#include <QString>
#include <functional>

class QWidget;

namespace orvia {

class TDBGrid;

// Asks for the file (the default name given) and writes the grid's shown
// columns and rows into it; false when the operator cancelled.
bool ExportGridWithDialog(TDBGrid& grid, const QString& defaultName, QWidget* parent);
// Chooses the file (tests answer it); empty: the save dialog.
void SetExportFileChooser(std::function<QString(const QString& defaultName)> chooser);

} // namespace orvia
