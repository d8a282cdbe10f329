#pragma once
// "选择未支付收入": the granted income rows not yet paid in full, of one granting
// company (each offered with what is left unpaid of it) and one payment kind
// at a time, narrowed by grant months. The user ticks rows, may lower what is
// paid now on each (never above what is unpaid) and presses "支付".

#include "modules/payroll/common/PayrollRoutines.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace orvia {
class TADOConnection;
class TDateEdit;
} // namespace orvia

namespace orvia::modules::payroll {

class TTCE007ImportDlg : public QDialog {
    Q_OBJECT
public:
    TTCE007ImportDlg(TADOConnection& connection, QWidget* parent = nullptr);

    // Whether any company has unpaid granted income.
    bool HasRows() const;
    void Query();
    // Types what is paid now on the row of the income ID, as the user does in its cell.
    void SetAmount(const QString& incomeId, const QString& amount);
    void Tick(const QString& incomeId, bool on = true);
    QStringList ListedIds() const;
    // The ticked rows with their amounts, the company and the payment kind shown.
    QList<IncomePayment> Picked() const;
    QString ComNo() const;
    QString PaymentKindNo() const;

    QComboBox* ComTreeView = nullptr;
    QTabBar* TabPayment = nullptr;
    TDateEdit *PayDt = nullptr, *PayDtTo = nullptr;
    QListWidget* DeptTreeView = nullptr;   // "部门导航": the checked departments and those below them
    QListWidget* IncomeTreeView = nullptr; // "收入种类导航": the checked income kinds of the rows unpaid
    void CheckDepartment(const QString& deptNo, bool on = true);
    void CheckIncomeKind(const QString& kindNo, bool on = true);
    QTableWidget* Rows = nullptr;
    QCheckBox* IfCheckAll = nullptr;
    QLabel* RecordCount = nullptr;
    QLabel* Footer = nullptr;   // " 合计:" of what is payable, unpaid and paid now
    QLineEdit* EmpNo = nullptr; // "收入人": a comma list of employee numbers
    QPushButton* ActionOK = nullptr;
    // Shown when income is paid from the fund: whether "支付" pays through a
    // new cash payment bill ("现金付款") or a bank one ("银行付款").
    QComboBox* PayMode = nullptr;
    bool PaysFromFund() const { return fund_; }
    bool PaysByBank() const;

    // "支付": the ticked rows, each payee's total above 0.
    void Pay();

private:
    void amountTyped(int row, int column);
    void checkAll(bool on);
    void sumFooter();
    TADOConnection& connection_;
    bool filling_ = false;
    bool fund_ = false;
};

} // namespace orvia::modules::payroll
