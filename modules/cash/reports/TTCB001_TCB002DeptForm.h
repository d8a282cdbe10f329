#pragma once
// "部门收付统计表": the receipts and payments of the receipt and payment
// statistics by department, a bill shared out among departments a row per
// share with the share's amount, department, employee and memo.

#include "modules/cash/reports/TReportTCB001_TCB002Form.h"

namespace orvia::modules::cash {

class TTCB001_TCB002DeptForm : public TReportTCB001_TCB002Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB001_TCB002DeptForm(QWidget* parent = nullptr);

    QString ConditionText() override;

protected:
    bool ByDepartment() const override { return true; }
    void InitGroupItems(TSelectItems& items) override;
};

} // namespace orvia::modules::cash
