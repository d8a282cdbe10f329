#pragma once
// Picks the bills a new batch pays: those waiting for payment ("REA"),
// neither merged nor in a batch, of the company chosen (only companies with
// such bills, of those the operator may batch for, are offered) and paid
// from the account chosen or naming none, made in the days chosen (both ends included) and, for
// expense and wage batches, of the payee and by the maker chosen; ticked one
// by one or all at once. Supplier batches take bank payments
// and bank transfers, expense batches the payments to employees that no wage
// payment made, wage batches the payments of wage payments. The server
// checks every bill again when the batch is saved.

#include "framework/forms/TvqDialog.h"
#include "modules/bank/batches/TPayBatchRule.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::bank {

class TMergePayeeDialog;

enum class PickedBills { Supplier, Expense, Wage };

class TPayBillPicker : public TvqDialog {
    Q_OBJECT
public:
    explicit TPayBillPicker(QWidget* parent = nullptr, PickedBills bills = PickedBills::Supplier);

    // The object whose company restriction limits the bills offered (the batch form's).
    int LimitObjectNo = 0;

    QDateEdit* FromDt = nullptr;
    QDateEdit* ToDt = nullptr;
    QComboBox* Com = nullptr;
    QComboBox* AccountNo = nullptr;
    // Supplier batches: payments, transfers or both ("  <全  部>").
    QComboBox* QBlKindNo = nullptr;
    // Expense and wage batches: the payee ("结算人") and the bills' maker ("制单人"), any when empty.
    TvqLookUpComboBox2* QSquareManNo = nullptr;
    TvqLookUpComboBox2* RecMan = nullptr;
    // Supplier batches tick all or none with "全选"/"全不选", expense batches with CheckAll; wage batches take one bill.
    QPushButton* btnAllSelect = nullptr;
    QPushButton* btnUnAllSelect = nullptr;
    QCheckBox* CheckAll = nullptr;
    // Expense batches: after "确定", the outside unit the ticked bills are merged into one payment to,
    // chosen in "选择合并结算人" (created on first use), proposed as the newest expense batch's.
    TMergePayeeDialog* MergeDialog = nullptr;
    std::function<int(TMergePayeeDialog&)> RunMergeDialog;
    // The conditions above, asked in their pop-up ("银行付款查询", "银行付款单查询") at every query: its "确定"
    // refuses reversed days and a missing company or account with their message and stays open.
    TvqDialog* ConditionPopup = nullptr;
    // Runs the pop-up (a seam for tests; by default modal): mrOk queries.
    std::function<int(TvqDialog&)> RunConditionPopup;
    // Expense and wage batches: the company and account of the last query.
    QLabel* InfoPanel = nullptr;
    QListWidget* gridResult = nullptr;
    // "单据记录数：" and the bills listed.
    QLabel* RecordCount = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnOK = nullptr;

    // Asks the conditions in their pop-up and lists the bills. False, the list kept as it was, when the
    // pop-up is cancelled (while the picker is being shown, the picker is cancelled with it) or its
    // conditions are refused.
    bool Query();
    // The companies with bills to pick (the first chosen), then their accounts.
    void RefreshCompanies();
    void FilterAccounts();
    void TickAll(bool on);
    // "确定": refused with its message (the picker stays open) without a bill ticked, a payee
    // without the kind of his bank when paid from an account at the bank of the files, an expense
    // batch whose merged payment's payee was not chosen, a wage batch paid from an account at another
    // bank or paying an employee without a wage account. Accepted, it predicts the batch's number.
    bool Accept();
    std::vector<BatchBill> Chosen() const;
    QString ChosenAccount() const;
    QString MergePayee() const { return m_mergePayee; }
    // The number the batch saved next will get (the batch kind's next number; nothing is drawn).
    QString GetNextBatchNo() const;
    QString NextBatchNo;

protected:
    void FormShow() override;

private:
    // The bills of the picker's kind that may go into a batch, whenever made.
    QString billsSql() const;
    int payingBankKind() const;
    bool refuse(const QString& text);
    bool conditionsReady();
    bool m_showing = false;
    bool payeesHaveBankKinds() const;
    bool chooseMergePayee();
    QString lastMergePayee() const;
    QString batchKind() const;
    // The employees a wage payment pays who have no bank account to be paid into, by name.
    QStringList employeesWithoutAccount(const QString& payBn) const;
    PickedBills m_bills;
    QString m_mergePayee;
};

// The bank payments and transfers of supplier batches.
class TTCB002Form_CreatePayFile : public TPayBillPicker {
    Q_OBJECT
public:
    explicit TTCB002Form_CreatePayFile(QWidget* parent = nullptr) : TPayBillPicker(parent, PickedBills::Supplier) {}
};

// The employees' expense payments of expense batches, merged into one payment to the payee chosen.
class TTCB002Form_CreatePayFile_YG : public TPayBillPicker {
    Q_OBJECT
public:
    explicit TTCB002Form_CreatePayFile_YG(QWidget* parent = nullptr) : TPayBillPicker(parent, PickedBills::Expense) {}
};

// The payments of wage payments, for wage batches.
class TTCB002Form_CreatePayFile_GZ : public TPayBillPicker {
    Q_OBJECT
public:
    explicit TTCB002Form_CreatePayFile_GZ(QWidget* parent = nullptr) : TPayBillPicker(parent, PickedBills::Wage) {}
};

} // namespace orvia::modules::bank
