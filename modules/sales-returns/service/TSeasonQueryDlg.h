#pragma once
// "周期单据查询窗": which service income bills the periodic-bill lists look at:
// company, department (with those below it), salesman, the kind of settlement
// party and the parties, service items, and a range of business or making
// days. Typed values are parameters; a "to" day ends where the next begins.

#include "framework/forms/TvqDialog.h"
#include "framework/data/rights/TSqlCondition.h"

class QComboBox;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::sales_returns {

class TSeasonQueryDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TSeasonQueryDlg(QWidget* parent = nullptr);

    // The condition over the service income bills (TBC003) the controls give.
    TSqlCondition GetCondition() const;

    TvqLookUpComboBox2 *QComNo, *QDeptNo, *QEmpNo, *QCAUnitNo, *QServiceChargeNo;
    QComboBox* QSquareManTypeNo;
    QRadioButton *RadioOpeartion, *RadioRecDt;
    TDateEdit *dtFrom, *dtTo, *RecDtFrom, *RecDtTo;

protected:
    void FormCreate() override;

private:
    void chooseDays(bool business);
    void offerParties();
};

} // namespace orvia::modules::sales_returns
