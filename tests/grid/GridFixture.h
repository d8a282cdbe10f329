#pragma once
// Small datasets and helpers for the grid's tests.

#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orvia::test {

struct BillLine {
    int id;
    const char* code;
    const char* name;
    const char* amount; // decimal text, or nullptr for null
    int qty;
};

// A dataset of ID (integer), Code (string 10), Name (string 30, required),
// Amount (currency), Qty (integer), BillDate (date).
inline std::unique_ptr<TDataSet> billLines(const std::vector<BillLine>& rows)
{
    auto ds = std::make_unique<TDataSet>();
    ds->SetName(QStringLiteral("datasetDetail"));
    ds->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Name"), ftString, 30, true);
    ds->FieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Qty"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("BillDate"), ftDate);
    ds->CreateDataSet();
    for (const auto& r : rows)
        ds->AppendRecord({Variant(r.id), Variant(QString::fromUtf8(r.code)), Variant(QString::fromUtf8(r.name)),
                          r.amount ? Variant(*Currency::parse(QString::fromLatin1(r.amount))) : Variant::null(),
                          Variant(r.qty), Variant(DateTime::fromDate(2024, 3, 1 + r.id % 28))});
    ds->UpdateBatch(); // the rows as loaded from the database
    ds->First();
    return ds;
}

inline std::vector<BillLine> fourLines()
{
    return {{1, "B", "螺丝", "1234.5", 3}, {2, "A", "螺母", "0.1", 5}, {3, "B", "垫圈", nullptr, 1},
            {4, "A", "扳手", "0.2", 2}};
}

// The grid shown at a usable size, events processed.
inline void showGrid(TDBGrid& grid, int width = 640, int height = 260)
{
    grid.resize(width, height);
    grid.show();
    QApplication::processEvents();
}

inline int modelColumn(TDBGrid& grid, const char* field)
{
    return grid.gridModel()->modelColumnOf(grid.Columns().FindColumnByField(QString::fromLatin1(field)));
}

// The IDs in the dataset's order, read by position.
inline std::vector<int> idsInOrder(TDataSet& ds)
{
    std::vector<int> out;
    for (int r = 0; r < ds.RecordCount(); ++r)
        out.push_back(ds.ValueAt(r, 0).toInt());
    return out;
}

} // namespace orvia::test
