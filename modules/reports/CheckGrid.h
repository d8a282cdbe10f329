#pragma once
// A read-only grid of rows with a check box in front, each row keyed by a
// number, as the report tools list reports and layouts to mark.

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace orvia {

// Titles after the check column (which has none).
QTableWidget* checkGrid(QWidget* parent, const char* name, const QStringList& titles);
void setRow(QTableWidget* grid, int row, int key, bool checked, const QStringList& texts);
// The keys of the checked rows, top down.
QList<int> checkedKeys(const QTableWidget* grid);

} // namespace orvia
