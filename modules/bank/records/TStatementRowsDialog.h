#pragma once
// The transactions of a statement file not recorded yet, looked over before
// they are saved: a row may be taken out ("删除"); "保存" records the rows
// left, "取消" records none. The lines the file could not give are listed
// above the rows.

#include "framework/forms/TvqDialog.h"
#include "modules/bank/records/TStatementImport.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace orvia::modules::bank {

class TStatementRowsDialog : public TvqDialog {
    Q_OBJECT
public:
    TStatementRowsDialog(StatementImportPlan plan, QWidget* parent = nullptr);

    QLabel* Faults = nullptr;
    QTableWidget* Rows = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;

    // The rows left, in their order.
    const std::vector<PendingTransaction>& Kept() const { return m_rows; }
    void DeleteCurrent();

private:
    void fill();
    std::vector<PendingTransaction> m_rows;
};

} // namespace orvia::modules::bank
