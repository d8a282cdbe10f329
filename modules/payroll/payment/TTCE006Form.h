#pragma once
// "收入支付": pays the granted income rows ticked in the payment list. The
// first page takes what is paid now on each row (no more than is unpaid); the
// second shows each payee's total with his rows and pays them all at once:
// directly, by the payer on the day, or, when income is paid from the fund,
// through a new cash or bank payment bill of their total.

#include "modules/payroll/common/PayrollRoutines.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TTCE006Form : public QDialog {
    Q_OBJECT
public:
    TTCE006Form(TADOConnection& connection, const QString& payer, const QDate& today, QWidget* parent = nullptr);

    // The rows of the keys that still have something unpaid; false when none has.
    bool OpenIncomeRows(const QStringList& keyIds);
    QString ComNo, PayKindNo;

    // The grant IDs of the amount page, in order.
    QStringList ListedIds() const;
    // Types the amount paid now on a row, as the user does in its cell.
    void SetAmount(const QString& grantId, const QString& amount);
    // "员工:" and "合计:" of the payment page.
    QString PayeeCount() const;
    QString PayeeTotal() const;

    QTableWidget* AmountRows = nullptr;
    QTableWidget* PayeeRows = nullptr;
    QTableWidget* PayeeDetail = nullptr;
    QLineEdit* PayManNo = nullptr;
    QDateEdit* PayDt = nullptr;
    QPushButton *btnNextStep = nullptr, *btnPreStep = nullptr, *btnDirectPayAll = nullptr;
    QPushButton *btnCashPay = nullptr, *btnBankPay = nullptr; // "现金支付", "银行支付"
    QString PayBlNo; // the number of the payment made
    // The cash or bank payment bill window opened for the rows, while it is open.
    QPointer<QWidget> PaymentBill;

private:
    struct Row {
        QString grantId, employee, employeeName;
        Currency unpaid, amount;
    };
    void amountTyped(int row, int column);
    void nextStep();
    void preStep();
    void showPayee(int payeeRow);
    void payDirectly();
    void payThroughBill(bool bank);
    bool payeesPaid();
    QList<std::pair<QString, Currency>> payees() const;

    TADOConnection& connection_;
    QStackedWidget* pages_ = nullptr;
    QLabel *count_ = nullptr, *total_ = nullptr;
    QList<Row> rows_;
    bool filling_ = false;
    bool direct_ = true; // the pay mode: direct, or through the fund's payment bills
    QWidget* payerPanel_ = nullptr;
};

} // namespace orvia::modules::payroll
