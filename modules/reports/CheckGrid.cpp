/*
 * Builds a check-box grid whose first column carries both the mark and the row's key, so
 * checkedKeys reads the choice back from the grid itself and needs no list kept beside it.
 */
#include "modules/reports/CheckGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace orvia {

QTableWidget* checkGrid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumnCount(int(titles.size()) + 1);
    grid->setHorizontalHeaderLabels(QStringList{QString()} + titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 24);
    return grid;
}

// The row must already exist, as the row count is not raised here. Texts start one column to the
// right of the mark: texts[0] lands in column 1.
void setRow(QTableWidget* grid, int row, int key, bool checked, const QStringList& texts)
{
    auto* mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    mark->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    mark->setData(Qt::UserRole, key);
    grid->setItem(row, 0, mark);
    for (int c = 0; c < texts.size(); ++c)
        grid->setItem(row, c + 1, new QTableWidgetItem(texts[c]));
}

QList<int> checkedKeys(const QTableWidget* grid)
{
    QList<int> out;
    // A row never filled by setRow has no item in column 0 and is passed over.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* mark = grid->item(r, 0); mark && mark->checkState() == Qt::Checked)
            out << mark->data(Qt::UserRole).toInt();
    return out;
}

} // namespace orvia
