#pragma once
// "收入支付单": the income payment bills with their payees. "未付查询" picks
// unpaid granted income and makes a bill of it by hand, the payer and day set
// before it is saved; an unconfirmed bill made by hand changes its payer and
// day or loses payees in "修改" and goes in "取消支付"; "付款确认" and
// "取消确认" act on the whole bill, "明细确认" and "取消明细确认" on the
// ticked payees (the current one when none is ticked).

#include "framework/forms/TvqRootForm.h"
#include "modules/payroll/common/PayrollRoutines.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace orvia {
class TDateEdit;
}

namespace orvia::modules::payroll {

class TTCE007ImportDlg;

// The payer and day of a payment bill and its payees, any of which may be removed.
class TTCE007EditDialog : public QDialog {
    Q_OBJECT
public:
    struct Payee {
        QString employee, name;
        Currency sum;
    };
    TTCE007EditDialog(const QString& payer, const QDate& day, const QList<Payee>& payees, QWidget* parent = nullptr);
    QLineEdit* PayManNo = nullptr;
    QDateEdit* PayDt = nullptr;
    QTableWidget* Payees = nullptr;
    QPushButton* btnDeleteDetail = nullptr;
    QPushButton* btnPost = nullptr;
    QStringList Removed() const { return removed_; }
    // Removes the payee's row, as "删除明细" on its row does.
    void RemovePayee(const QString& employee);

    // Saves what the dialog holds: the refusal, empty when saved (the dialog then closes).
    std::function<QString(TTCE007EditDialog&)> Save;

private:
    void post();
    QStringList removed_;
};

class TTCE007Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE007Form(QWidget* parent = nullptr);

    QLineEdit* QBlNo = nullptr;
    QComboBox* QAffirmState = nullptr; // 全部, 已确认, 未确认
    TDateEdit *QPayDtFrom = nullptr, *QPayDtTo = nullptr; // empty: no bound
    QLineEdit* QIncomeManNo = nullptr; // a payee's employee number
    QLineEdit *QComNo = nullptr, *QPayEmpNo = nullptr; // paying companies and payers, comma lists of numbers
    QLineEdit *QSumFrom = nullptr, *QSumTo = nullptr;  // bounds of the bill's total; empty: no bound
    QTabBar* TabPayment = nullptr;
    QTableWidget* Bills = nullptr;
    QTableWidget* Payees = nullptr;
    QLabel *BillSums = nullptr, *PayeeSums = nullptr;
    // Ticks every payee of the bill, or beyond 200 the first 200 when the user agrees.
    QCheckBox* PayeeCheckAll = nullptr; // "DetailCheck"

    void Query();
    QStringList ListedBills() const;
    // A column of a listed bill, by its field.
    QString Listed(const QString& blNo, const char* field) const;
    bool SetCurrentBill(const QString& blNo);
    QString CurrentBill() const;
    QStringList ListedPayees() const;
    void TickPayee(const QString& employee, bool on = true);

    void ImportAppend(); // "未付查询"
    void Edit();         // "修改"
    void Delete();       // "取消支付"
    void Affirm();       // "付款确认"
    void CancelAffirm(); // "取消确认"
    void DetailCheck();  // "明细确认"
    void CancelDetailCheck(); // "取消明细确认"

    // The window's dialogs, run instead of shown modally when set (tests drive them so).
    std::function<int(QDialog&)> RunDialog;

    // The cash or bank payment bill window the last pick opened, while it is open.
    QPointer<QWidget> PaymentBill;

protected:
    void FormCreate() override;
    // A cash or bank payment bill this window opened was saved: its income payment bill is listed and made current.
    bool event(QEvent* e) override;

private:
    int run(QDialog& dialog);
    void showPayees();
    void filterKind();
    // The confirmation day asked in its pop-up; nothing when cancelled.
    std::optional<QDate> askAffirmDay(const QString& caption);
    void payeeConfirmation(bool on);
    bool reportRefusal(const QString& refusal);
    QList<TTCE007EditDialog::Payee> payeesOf(const QString& blNo) const;
};

} // namespace orvia::modules::payroll
