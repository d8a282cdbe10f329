#pragma once
// The values of a grid's footer row: sums of columns over the rows of the
// dataset's view, the row count, or fixed texts.
//
// Sums follow edits without walking every row again: the sum of all rows but
// the current one is kept, and the current row (or the row being inserted)
// is read afresh each time. Moving the cursor shifts that split by two row
// reads; inserting, deleting, reloading, filtering or sorting starts over.
// Money and BCD columns add up exactly (Currency), integers as integers.

#include "platform/db/DataSet.h"

#include <QString>
#include <vector>

namespace orvia {

class TDataSetGridModel;
class TColumn;

class TFooterSums {
public:
    explicit TFooterSums(const TDataSetGridModel& model) : m_model(model) {}

    // The footer text of a shown column (model column `c`).
    QString footerText(int c);
    // The value of a sum column (null when the column does not sum).
    Variant sumValue(int c);

    // Told by the grid.
    void invalidate() { m_valid = false; }
    void rowValuesChanged(int datasetRow, bool wholeView);
    void cursorMoved();

private:
    struct Sum {
        const TColumn* column = nullptr;
        int field = -1;
        StorageKind kind = StorageKind::Int;
        int64_t i = 0;
        double d = 0;
        Currency c;
        void add(const Variant& v, int sign);
        Variant value() const;
    };
    void ensure();
    void addRow(int row, int sign);
    std::vector<Sum> currentSums() const;
    bool sameColumns(const std::vector<Sum>& sums) const;

    const TDataSetGridModel& m_model;
    std::vector<Sum> m_base; // over all rows but m_excluded
    int m_excluded = -1;
    bool m_valid = false;
};

} // namespace orvia
