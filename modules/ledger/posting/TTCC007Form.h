#pragma once
// Posting business bills to vouchers: the bills of one family of kinds that
// are in force and not posted yet, of a company and a span of days, ticked
// in a list with the count and amount of the ticked ones (returns taken
// off); "生成凭证" builds the voucher of the ticked bills (the first hundred
// in list order), shows it in the voucher entry form and, once saved there,
// lists it among the family's generated vouchers, where it can also be
// deleted, which frees its bills. Each family is a variant below.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/Event.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace orvia {
class TDBGrid;
class TGridSelect;
}

namespace orvia::modules::ledger {

class TTCC001Form;

struct PostingVariant {
    QString code;           // module code ("TCC007_3")
    QString caption;        // window title
    QString outAccountType; // ShiftToType of its vouchers, OutAccountTypeNo of its bill links
    QStringList kinds;      // the kinds it posts (each listed as its family says)
    // The current-account type ("1" sales, "2" purchases, "3" other) of the
    // receipts and payments it posts beside its business bills; empty: all of them.
    QString fundPayType = {};
};

// What the voucher query narrows the generated vouchers to; empty members narrow nothing.
// A bill number alone decides when given: the vouchers holding a bill whose number contains it.
struct VoucherQuery {
    QString billNo;
    QString voucherType;
    int snFrom = 0, snTo = 0;
    QDate from, to;
    QStringList kinds;
    QString partyType;
    QStringList parties;
    std::optional<Currency> sumFrom, sumTo;
    // What a linked receipt or transfer took in (the fund window, with foreign money in use).
    std::optional<Currency> gathFrom, gathTo;
    QStringList makers;
};

// The running sums of the ticked bills: business bills (returns taken off),
// receipts, payments and purchase invoices.
struct SelectionSums {
    Currency taxed, unTaxed, tax;
    Currency receipts, payments;
    Currency invoiceTaxed, invoiceUnTaxed, invoiceTax;
};

class TTCC007Form : public TvqRootForm {
    Q_OBJECT
public:
    ~TTCC007Form() override;

    const PostingVariant& Variant_() const { return m_variant; }

    // No voucher yet (before the window shows), a new voucher being chosen,
    // a generated voucher's bills being chosen again, browsing the vouchers.
    enum State { NoVoucher = 0, NewVoucher = 1, EditingVoucher = 2, Browsing = 3 };
    int FormState() const { return m_state; }
    // "新增": the selection-condition window ("查询窗"); on its "确定" the
    // bills it names are listed to be ticked for a new voucher, else the
    // window goes back to browsing. True when the bills are listed.
    bool Append();
    // "取消": the choice dropped, back to browsing.
    void Cancel();
    // The selection-condition window, the bills' company and span of days and a number they contain.
    QDialog* FilterWindow = nullptr;
    // How the selection-condition window is run (tests type into it and press its buttons); empty: modally.
    std::function<void(QDialog&)> runFilterWindow;
    // The bills and sums of a voucher being chosen, shown in states 1 and 2
    // in the selection dialog (800 by 600) beside the window.
    QDialog* SelectionDialog = nullptr;
    QWidget* AppendPanel = nullptr;
    // "连续输入": a saved voucher leaves the bills listed for the next, dated as it was.
    QCheckBox* ContAppendBox = nullptr;

    // The settlement parties of the listed bills, "<全部结算人>" first; ticked
    // ones narrow the bills to theirs, and with none ticked the party the
    // cursor rests on does (200 ms after it stops).
    QListWidget* PartyList = nullptr;
    // The ticked parties as "type|number".
    QStringList TickedParties() const;
    // "余额为零的结算人" (purchases, sales and expenses): only the parties whose
    // open receipts or payments of the family's pay type equal their listed
    // bills' amount, and only their bills.
    QCheckBox* ZeroBalanceBox = nullptr;

    QComboBox* ComNo = nullptr;
    QDateEdit* BeginDt = nullptr;
    QDateEdit* EndDt = nullptr;
    // A typed number alone decides (in the chosen company): days, kinds, party type and makers are set aside.
    QLineEdit* BillNoEdit = nullptr;
    // The selection-condition window's other narrowings, none ticked narrowing
    // nothing: the family's kinds (the extra purchase and sales kinds only
    // while function "22" is in use), the party type, the bills' makers.
    QListWidget* KindList = nullptr;
    QComboBox* PartyTypeBox = nullptr;
    QListWidget* MakerList = nullptr;
    // "往来类型:": the current-account type of the receipts, payments and
    // adjustments listed (business bills carry none and stay listed).
    QComboBox* PayTypeBox = nullptr;
    // "支出科目:" (expenses only): the claims of one expense subject; fund
    // bills, which have no expense subject, are then left out.
    QComboBox* BudgetSubjectBox = nullptr;
    // The fund window's bill class: receipts and payments, or account transfers (which have no party).
    QComboBox* BillClassBox = nullptr;
    // Hide and show the party panel beside the bills.
    QPushButton* SpeedBtnHide = nullptr;
    QPushButton* SpeedBtnVisible = nullptr;
    QLabel* SumLabel = nullptr;
    TDBGrid* BillGrid = nullptr;
    TDBGrid* VoucherGrid = nullptr;
    TADODataSet Bills;
    TADODataSet Vouchers;

    // The bills not yet posted of the chosen company and days.
    void QueryBills();
    // Ticks or unticks a listed bill; false when it is not listed.
    bool Tick(const QString& kind, const QString& no, bool on = true);
    void SelectAll(bool on);
    int TickedCount() const;
    // The ticked bills' amount, returns taken off.
    Currency TickedSum() const;
    // The eight running sums of the ticked bills, each bill counted as its kind's class says.
    SelectionSums Sums() const;
    // Builds the voucher of the ticked bills and runs the entry form; true when a voucher was saved.
    bool PostVoucher();
    // The generated vouchers of this family and company, narrowed by the voucher query.
    void QueryVouchers();
    VoucherQuery Query;
    // "查询凭证": the voucher query dialog, and on "确定" the list narrowed by it.
    void QueryVoucherList();
    // How the query dialog is run (tests type into it); true for "确定". Empty: modally.
    std::function<bool(class TVoucherQueryDlg&)> runQueryDialog;
    // "修改凭证": the bills of a generated voucher are listed ticked beside the
    // bills not posted, to be chosen again; the next PostVoucher rebuilds the
    // voucher's bill rows from the choice (its rows typed by hand stay). 0: a new voucher again.
    void EditVoucher(int voucherId);
    int EditedVoucher() const { return m_edited; }
    // Deletes a generated voucher through the entry form (its rule frees the bills); true when gone.
    bool DeleteVoucher(int voucherId);
    // How the entry form is run (tests answer it); empty: modally.
    std::function<void(TTCC001Form&)> runVoucherForm;
    // "打印预览": the print preview of a generated voucher on the vouchers' print template; false when none is shown.
    bool PreviewVoucher(int voucherId);
    // How the preview is run (tests read it); empty: modally.
    std::function<void(QDialog&)> runPreview;
    // A double click on a generated voucher: the voucher in the entry form, to be
    // looked at only; false when it is not found.
    bool ViewVoucher(int voucherId);
    // How the viewed voucher is shown (tests read it); empty: modally.
    std::function<void(TTCC001Form&)> runViewedVoucher;

protected:
    TTCC007Form(PostingVariant variant, QWidget* parent);
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void showSums();
    void setFormState(int state);
    void updateVoucherActions();
    void fillConditionLists();
    void billClassChanged();
    void billNoChanged();
    QStringList tickedData(const QListWidget& list) const;
    void fillParties();
    void applyPartyFilter();
    std::optional<QStringList> zeroBalanceParties();
    bool showFilterWindow();
    std::unique_ptr<TTCC001Form> voucherForm();

    PostingVariant m_variant;
    std::unique_ptr<TGridSelect> m_ticks;
    bool m_shown = false;
    int m_edited = 0;
    int m_state = NoVoucher;
    std::optional<QStringList> m_allowedParties;
    QLabel* m_panelTitle = nullptr;
    QWidget* m_partyPanel = nullptr;
    QTimer* m_partyTimer = nullptr;
    Event<TDataSet&>::Connection m_voucherScrolled;
    // The date of the last voucher saved, the next one's in continuous input.
    std::optional<DateTime> m_lastVoucherDate;
};

// Purchases: receipts, returns and linked receipts.
class TTCC007_1Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_1Form(QWidget* parent = nullptr);
};

// Sales: deliveries, returns, linked sales and service income; with the
// query of the sales cost its vouchers posted ("出账成本查询").
class TTCC007_3Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_3Form(QWidget* parent = nullptr);
    ~TTCC007_3Form() override;

    // The cost, untaxed amount and tax of the delivery lines that vouchers of
    // the company dated in the month posted, per subject (returns taken off).
    TADODataSet CostRows;
    void QueryCostBySubject(const QString& comNo, const QDate& month);
    // "出账成本查询": the cost of the chosen company and the current month in a window.
    void ShowCostQuery();
};

// Expenses: the expense claims in force.
class TTCC007_2Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_2Form(QWidget* parent = nullptr);
};

// Adjustments: the confirmed current-account adjustments, with the parts
// ("调账明细") of the one under the cursor shown beside them.
class TTCC007_5Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_5Form(QWidget* parent = nullptr);

    TADODataSet AdjustDetails;
    TDBGrid* AdjustDetailGrid = nullptr;
    QLabel* AdjustDetailCount = nullptr;
    // The parts of the listed adjustment under the cursor, by its kind and
    // number; none while no voucher is being chosen or no bill is listed.
    void ShowAdjustDetails();

private:
    Event<TDataSet&>::Connection m_scrolled, m_opened, m_closed;
};

// Fund bills: cash and bank receipts and payments.
class TTCC007_4Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_4Form(QWidget* parent = nullptr);
};

// Requisitions and their returns, at cost.
class TTCC007_6Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_6Form(QWidget* parent = nullptr);
};

// Accruals: the expense accrual bills (TCC026), listed once the account set keeps them.
class TTCC007_7Form : public TTCC007Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC007_7Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::ledger
