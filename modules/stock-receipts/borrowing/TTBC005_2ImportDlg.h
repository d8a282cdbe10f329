#pragma once
// "选择借入单": approved borrow-ins with goods not yet given back or bought,
// several of them marked at once (all of one supplier), their open lines
// picked into a return of borrowed goods. Each line comes in with its open
// quantity, the open amount, its tax split and the part of its cost that falls
// on the open quantity; a line the return holds already is not taken twice.

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia::modules::stock_receipts {

class TTBC005_2ImportDlg : public TvqImportMoreDialog {
    Q_OBJECT
public:
    explicit TTBC005_2ImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);

    // wwDBEdit1, the two days, QComNo, cbbdpt, cbbemp; the supplier and the depot.
    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2* vqLookUpComboBox25;
    TvqLookUpComboBox2* vqLookUpComboBox26;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBC005"); }
};

} // namespace orvia::modules::stock_receipts
