#pragma once
// "查看员工月收入明细": the income rows behind one month of an employee's
// income of a payment kind, with their totals; and "未发放查询", the income of
// the employee not yet granted. Both read through the server, which keeps an
// operator to his own employee.

#include <QDialog>

class QLabel;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTCE003_1_QueryDetailForm : public QDialog {
    Q_OBJECT
public:
    explicit TTCE003_1_QueryDetailForm(QWidget* parent = nullptr);

    // The rows of the month ("yyyyMM"), employee and payment kind; false when there are none.
    bool ShowMonthDetail(const QString& yearMonth, const QString& empNo, TADOConnection& connection, const QString& paymentKindNo);
    // "未发放查询": the employee's income of payment kind "1" not granted; false when there is none.
    bool ShowUnpaid(const QString& empNo, TADOConnection& connection);

    QLabel *Dept = nullptr, *Emp = nullptr, *Month = nullptr, *Footer = nullptr;
    QTableWidget* Rows = nullptr;

private:
    bool show(TADOConnection& connection, const QString& mode, const QString& empNo, const QString& paymentKindNo, const QString& yearMonth);
};

} // namespace orvia::modules::payroll
