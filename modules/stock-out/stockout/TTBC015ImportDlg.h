#pragma once
// "待出库数据导入": the source bills with quantities still to issue (sales
// deliveries, purchase returns, borrow-in returns, lend-outs, adjustments,
// requisitions and production bills; approved and active), and the lines of
// the chosen one with what each has left. A stock-out takes the source's
// header and one line per ticked line of a quantity above zero.

#include "framework/forms/import/TvqImportDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

class QComboBox;

namespace orvia::modules::stock_out {

class TTBC015ImportDlg : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTBC015ImportDlg(QWidget* parent = nullptr);

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);
    // The nine kinds a stock-out is pulled from, quoted and comma-joined.
    static QString SourceKinds();

    purchasing::TPickQueryPanel Conditions;
    TvqLookUpComboBox2 *QCAUnitNo = nullptr, *QDepotNo = nullptr, *QBlKindNo = nullptr, *QPrdWithInNo = nullptr;
    QComboBox *SquareManTypeNo = nullptr, *InDepotState = nullptr;
    QLineEdit* Memo = nullptr;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    bool CanImportRow(TDataSet& sourceRow, TDataSet& target) override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override;
};

} // namespace orvia::modules::stock_out
