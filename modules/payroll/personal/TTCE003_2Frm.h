#pragma once
// "查看个人收入": an employee's granted income month by month, a column per
// income kind of the chosen payment kind, with the tax, what is payable, what
// is paid and what is not. An operator sees his own income only (the server
// keeps him to it); the super user chooses the employee.

#include "framework/forms/TvqRootForm.h"

class QComboBox;
class QDateEdit;
class QTableWidget;

namespace orvia::modules::payroll {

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
    // "month:title=value,..." of each row, the columns as shown (tests read the view so).
    QStringList Shown() const;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    bool shown_ = false;
};

} // namespace orvia::modules::payroll
