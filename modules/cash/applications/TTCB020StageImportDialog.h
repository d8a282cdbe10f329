#pragma once
// "选择合同付款分期": the audited payment stages of the purchase and expense
// contracts that still have something left to apply for (what is neither
// applied for nor paid), narrowed by the contract number typed (as text). One
// stage ticked starts a payment application for what is left of it.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <memory>

class QLineEdit;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::cash {

class TTCB020StageImportDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB020StageImportDialog(TADOConnection& connection, QWidget* parent = nullptr);

    QLineEdit* ContractEdit() const { return m_contract; }
    QTableWidget* Rows() const { return m_rows; }
    // Lists the stages on offer under the contract number typed.
    void QueryStages();
    // Exactly one stage ticked, else why not.
    QString CheckImport() const;
    // The ticked stage's mark within its contract, -1 when none.
    int GetCheckedRowMark() const;
    // The ticked stage alone, with the payee kind and settlement type an
    // application of it takes; empty when none is ticked.
    std::unique_ptr<TADODataSet> CheckedStage() const;
    // The stages listed.
    TADODataSet Stages;

private:
    int checkedRow() const;
    TADOConnection& m_connection;
    QLineEdit* m_contract = nullptr;
    QTableWidget* m_rows = nullptr;
};

} // namespace orvia::modules::cash
