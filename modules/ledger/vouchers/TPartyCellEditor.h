#pragma once
// The settlement party of a voucher row, picked from the parties of the
// row's party kind (stopped ones too); for the kind "GS" the voucher's own
// company is not offered.

#include "platform/ui/grid/GridCellEditor.h"

#include <functional>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::ledger {

class TPartyCellEditor : public TGridCellEditor {
public:
    // `rows` and `voucher` are the form's row and master datasets.
    TPartyCellEditor(TDataSet& rows, TDataSet& voucher) : m_rows(rows), m_voucher(voucher) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override;
    void Commit(QWidget* editor) override;
    // The list's filter for the current row: its kind, less the voucher's company.
    QString Filter() const;

private:
    TDataSet& m_rows;
    TDataSet& m_voucher;
};

} // namespace orvia::modules::ledger
