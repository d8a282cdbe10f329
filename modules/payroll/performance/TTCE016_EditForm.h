#pragma once
// "设置员工单价": the unit prices of employees for an assessment type priced
// per employee. New prices go to employees chosen here (those priced already
// are not offered) or to the employees a registration lists unpriced; a
// change rewrites the prices of the given employees. A price is kept as the
// one-rate formula "1,1,<price>", which is what pay reads.

#include "framework/forms/TVQEditDlgFrm.h"
#include "platform/core/Currency.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTCE016_EditForm : public TVQEditDlgFrm {
    Q_OBJECT
public:
    TTCE016_EditForm(TADOConnection& connection, int objectNo, QWidget* parent = nullptr);

    QString AssessTypeNo;
    // "1": new prices of employees without one; "2": the prices of EmployeeList change.
    QString PriceMode = QStringLiteral("1");
    QStringList EmployeeList;
    // Employees of a registration that have no price yet (mode "1"): they are the rows, no choice is made.
    QStringList ListedEmployees;

    QTableWidget* EmpPrice = nullptr; // 部门, 员工, 单价 (the employee in a hidden first column)
    QLabel* ListedHint = nullptr;
    TAction *ActSelectEmp = nullptr, *actDownFill = nullptr; // "选择员工", "下填单价"
    // The user's choice among the offered employees; nothing when cancelled.
    std::function<std::optional<QStringList>(const QStringList& offered)> ChooseEmployees;

    // Adds a row of price 0 for each chosen employee not in the grid yet.
    void SelectEmployees();
    // Copies the current row's price into every following row.
    void DownFill();
    bool HasRows() const;
    // Opens the dialog and runs it (by `show`, modally when none): without listed employees, new
    // prices start with the choice of employees, and choosing nobody ends it as cancelled. True
    // when the prices were saved.
    bool Execute(const std::function<int(TTCE016_EditForm&)>& show = {});

    // The employee choice of the performance windows: several of the offered ones, the department tree shown.
    static std::optional<QStringList> PickEmployees(QWidget* parent, TADOConnection& connection, const QStringList& offered);

protected:
    void InitEditDialog() override;
    void LoadEditData() override;
    bool CheckEditData() override;
    void SaveEditData() override;

private:
    // Rows of employees with their prices, named from the company's list.
    void addRows(const std::vector<std::pair<QString, QString>>& employeesAndPrices);
    Currency priceAt(int row) const;

    TADOConnection& m_connection;
    int m_objectNo;
};

} // namespace orvia::modules::payroll
