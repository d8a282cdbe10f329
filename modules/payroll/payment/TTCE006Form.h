#pragma once
// "收入支付": pays the granted income rows ticked in the payment list. The
// first page takes what is paid now on each row (no more than is unpaid); the
// second shows each payee's total with his rows, the payer and the day, and
// pays them all at once as one direct payment.

#include "modules/payroll/common/PayrollRoutines.h"

#include <QDate>
#include <QDialog>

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
    QString PayBlNo; // the number of the payment made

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
    QList<std::pair<QString, Currency>> payees() const;

    TADOConnection& connection_;
    QStackedWidget* pages_ = nullptr;
    QLabel *count_ = nullptr, *total_ = nullptr;
    QList<Row> rows_;
    bool filling_ = false;
};

} // namespace orvia::modules::payroll
