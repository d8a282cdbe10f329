#pragma once
// "部门应收统计表": the receivables by responsible department and employee,
// each with what is verified of it, what is open and its age in days, by
// company, party kind, receipt state, age range, hang mark and contract,
// summed below the list.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/current/common/TCurrentListForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orvia::modules::current {

class TTCC010_09ReportForm : public TCurrentListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_09ReportForm(QWidget* parent = nullptr);

    // Reads the items under the conditions; a refused condition is told and the list is left as it was.
    void RunQuery();

    TADOStoredProc ResultDataset;
    QComboBox *QComNo = nullptr, *QDutyDeptNo = nullptr, *QDutyManNo = nullptr, *QView = nullptr, *QSquareManNo = nullptr;
    QLineEdit *AccountAgeFrom = nullptr, *AccountAgeTo = nullptr, *QContractNo = nullptr;
    QCheckBox* States[3] = {}; // 未收, 未收完, 已收
    QCheckBox *ZeroBox = nullptr, *CheckVerifySum = nullptr, *CheckApport = nullptr, *IncludeHangUpData = nullptr, *HangUpMark = nullptr;
    QPushButton* BtnQuery = nullptr;

protected:
    void FormShow() override;

private:
    void pair(QCheckBox* a, QCheckBox* b);
    void fillParties();
};

} // namespace orvia::modules::current
