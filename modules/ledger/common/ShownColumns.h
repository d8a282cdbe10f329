#pragma once
// A list that shows only the named columns of its rows, under the titles
// given, in the rows' order; every other column is hidden.

#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QString>
#include <utility>
#include <vector>

namespace orvia::modules::ledger {

inline void ShowOnlyColumns(TDBGrid& grid, const std::vector<std::pair<QString, QString>>& shown)
{
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn& c = grid.Columns()[i];
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName().compare(field, Qt::CaseInsensitive) == 0) {
                c.SetVisible(true);
                c.SetTitle(title);
            }
    }
}

} // namespace orvia::modules::ledger
