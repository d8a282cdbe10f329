#pragma once
// "项目归集": a voucher row's amount spread over projects. The first project
// of an empty spread takes the whole amount, later ones start at nothing;
// "取差额" puts what is missing on the current share; "确定" takes the spread
// only when it adds up to the row, and the voucher's save writes it.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/ClientDataSet.h"

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::ledger {

class TTCC001Rule;

class TTCC001_SetProjForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC001_SetProjForm(QWidget* parent = nullptr);

    // The row (its RowMark and amount) and the rule that keeps the voucher's shares.
    void SetRow(TTCC001Rule& rule, int rowMark, const Currency& rowAmount, const QString& subjectText);
    TClientDataSet DataSetProjApportSum;
    TvqLookUpComboBox2* SetCalcProj = nullptr;
    TDBGrid* GridProjApportSum = nullptr;

    // Adds the project chosen in SetCalcProj.
    void AddProject();
    // "取差额".
    void TakeDifference();
    Currency ApportTotal() const;
    // "确定": false with the message shown when the shares do not add up to the row.
    bool Accept();

private:
    TTCC001Rule* m_rule = nullptr;
    int m_rowMark = 0;
    Currency m_rowAmount;
};

} // namespace orvia::modules::ledger
