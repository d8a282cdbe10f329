#pragma once
// Columns of a dynamic report's header fields carry their title paths
// ("收入|本月"). After a column was dragged, the columns of one group are
// brought together again behind the first of them, level by level, so that
// the grid's multi-level titles stay whole.

namespace orvia {
class TDBGridColumns;
}

namespace orvia::modules::dynamic {

// Regroups the columns from `first` on; the columns before it keep their places.
void RegroupColumnsByTitle(TDBGridColumns& columns, int first);

} // namespace orvia::modules::dynamic
