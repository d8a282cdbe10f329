#pragma once
// The title rows of a grid written to a sheet. A caption "a|b" holds two title
// levels, the upper first; the sheet gets as many title rows as the deepest
// caption. The last level of a shorter caption is merged down to the last
// title row, and neighbouring columns whose upper levels are the same are
// merged across under one title.

#include "platform/sheet/SheetCell.h"

#include <QStringList>
#include <vector>

namespace orvia {

struct GridTitleLayout {
    int rows = 1;                          // title rows, at least 1
    std::vector<QStringList> cells;        // [row][column]; emptied where merged
    std::vector<SheetRange> merged;        // vertical ranges first, then row by row

    static GridTitleLayout Build(const QStringList& captions);
};

} // namespace orvia
