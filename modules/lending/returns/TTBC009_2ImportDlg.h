#pragma once
// The picker of a return of lent goods: approved lend-outs of the return's
// source kind with goods not yet back, several marked at once (all of one
// borrower), their open lines picked into the return. Each line comes in with
// its open quantity, the open amount, its tax split and the part of its cost
// that falls on the open quantity; a line the return holds already is not
// taken twice.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/lending/common/TLendReturnKind.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::lending {

class TTBC009_2ImportDlg : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTBC009_2ImportDlg(const TLendReturnKind& kind, QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    // The number, the two days, company, department tree and salesman; the borrower and the contract.
    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* cbbcust = nullptr;
    QLineEdit* ContractNo = nullptr;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return m_kind.sourceKind; }

private:
    const TLendReturnKind& m_kind;
};

} // namespace orvia::modules::lending
