#pragma once
// "往来余额表": per company, party and current-account type, the balance
// before a date range, the debit and credit movements in it and the balance
// after it, one page per balance type. The "应付" page shows what is owed
// as positive amounts.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTabBar;

namespace orvia::modules::current {

class TTCC010_BalanceReportForm : public TCurrentListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_BalanceReportForm(QWidget* parent = nullptr);

    // Reads the page shown under the conditions; a refused condition is told.
    void RunQuery();

    TADOStoredProc ResultDataset;
    QTabBar* Pages = nullptr;
    QComboBox* QComNo = nullptr;
    QDateEdit *QStartDate = nullptr, *QEndDate = nullptr;
    QCheckBox* UnHangUpMark = nullptr;
    QPushButton* BtnQuery = nullptr;

protected:
    void FormShow() override;
};

} // namespace orvia::modules::current
