#pragma once
// Per-operator column layouts of grids: which columns show, in which order and
// how wide, kept per operator, form, grid and field. Operator "0" holds the
// default layout that an operator without rows of his own gets.
//
// The rows live in a layout store. The program's store keeps them in the
// account set's layout table; tests use the in-memory store below.

#include "platform/interfaces/GridLayoutStore.h"

#include <QString>
#include <map>
#include <tuple>
#include <vector>

namespace orvia {

class TDBGrid;

class TMemoryGridLayoutStore : public IGridLayoutStore {
public:
    std::vector<TGridLayoutEntry> load(const QString& userName, const QString& frmName,
                                       const QString& gridName) override;
    void save(const QString& userName, const QString& frmName, const QString& gridName,
              const std::vector<TGridLayoutEntry>& entries) override;
    int saveCount = 0;

private:
    std::map<std::tuple<QString, QString, QString>, std::vector<TGridLayoutEntry>> m_rows;
};

// The rows that apply to an operator: his own, or else those of operator "0".
std::vector<TGridLayoutEntry> effectiveGridLayout(IGridLayoutStore& store, const QString& userName,
                                                  const QString& frmName, const QString& gridName);

// Applies the effective layout to the grid's columns: the fields found take
// the positions 0, 1, 2 ... in the saved order (a saved field the grid no
// longer has takes no position); columns without a saved row keep their
// place behind them. Visibility, widths and the fields' Tags follow the rows.
// Returns false when neither the operator nor the default has rows.
bool loadGridLayout(TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName);

// Saves the operator's layout: every earlier row of the grid is kept with
// ListIf false unless a column shows it again; columns without field or with
// a negative Tag write no row.
void saveGridLayout(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName);

} // namespace orvia
