#pragma once
// Where each value of one column first stands in a dataset's view, for the
// look-ups a form makes again and again on an unchanged list (a code table asked
// for every line's product). Built only when the same unchanged view is searched
// by the same column a second time, so a list that changes between two searches
// is scanned as before and never pays for a hash it throws away.

#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace orvia {

// What the view of a column looked like: any write to the column, any change of
// the view's rows or order gives another stamp.
struct ColumnViewStamp {
    const Column* column = nullptr;
    uint64_t columnId = 0;
    uint64_t columnWrites = 0;
    uint64_t view = 0;
    uint64_t order = 0;
    int rows = 0;
    bool operator==(const ColumnViewStamp&) const = default;
};

class ColumnKeyIndex {
public:
    // Whether an exact, case-sensitive search of a non-null value can use an index of this column at all.
    static bool suits(const Column& column) { return column.kind() == StorageKind::Text || column.kind() == StorageKind::Int; }
    // The first view position holding `key`, -1 for none; nothing when this
    // search should scan (the first search of this view).
    std::optional<int> find(const ColumnViewStamp& stamp, const Cell& key, const std::function<uint32_t(int)>& rowAt);
    const Column* column() const { return m_seen.column; }

private:
    void build(const ColumnViewStamp& stamp, const std::function<uint32_t(int)>& rowAt);

    ColumnViewStamp m_seen;
    bool m_built = false;
    QHash<QString, int> m_texts;
    QHash<int64_t, int> m_ints;
};

} // namespace orvia
