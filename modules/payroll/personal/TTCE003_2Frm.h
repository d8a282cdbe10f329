#pragma once
// "查看个人收入": an employee's granted income month by month, a column per
// income kind of the chosen payment kind, with the tax, what is payable, what
// is paid and what is not. An operator sees his own income only (the server
// keeps him to it); the super user chooses the employee.

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QTableWidget;

namespace orvia::modules::payroll {

class TTCE003_1_QueryDetailForm;

class TTCE003_2Frm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE003_2Frm(QWidget* parent = nullptr);

    QComboBox* QEmpNo = nullptr;
    QComboBox* PaymentKindNo = nullptr;
    QDateEdit *OperationDtFrom = nullptr, *OperationDtTo = nullptr;
    QTableWidget* Rows = nullptr;

    // "查询": the months of the chosen employee and payment kind.
    void Query();
    // "查看明细" (or a double click): the income rows of the current month, for payment kind "1" only.
    void ShowMonthDetail();
    // "未发查询": the employee's income not yet granted, or "没有未发放工资！".
    void ShowUnpaid();
    // Acts in the detail windows instead of showing them modally (tests drive them so).
    std::function<void(TTCE003_1_QueryDetailForm&)> OnDetail;
    // "month:title=value,..." of each row, the columns as shown (tests read the view so).
    QStringList Shown() const;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool shown_ = false;
};

} // namespace orvia::modules::payroll
