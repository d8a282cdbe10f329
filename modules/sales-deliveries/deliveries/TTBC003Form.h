#pragma once
// "销货单": the sales deliveries of a month in a list with their lines below;
// a delivery is entered in the pop-up dialog with its lines, whose amounts
// follow quantity and price and whose cost is the depot's cost price of the
// product. Saving takes the goods out of the depot, or, when the stock is
// short under warn-only control, keeps the delivery waiting for its
// submission (提交出货), which hands it over on the server.

#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace orvia {
class TDateEdit;
class THistbusiDialog;
class TTBC001PriceForm;
class TTBC001ViewPriceFrm;
class TvqDialog;
} // namespace orvia

namespace orvia::modules::stock_receipts {
class TReceiptRebates;
}
namespace orvia::modules::sales {
class TTBB004DetailForm;
}
namespace orvia::modules::customers {
class TTAF311Form;
class TTBC003ViewCredExamineDialog;
} // namespace orvia::modules::customers

namespace orvia::modules::sales_deliveries {

class TTBC003ImportDlg;
class TTBC003_TBC009ImportDlg;
class TTBC003InputRule;
class TCustomerCreditPanel;
class TCreditApprovalDialog;
class TCreditStandingDialog;

class TTBC003Form : public stock_receipts::TReceiptBillForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC003Form(QWidget* parent = nullptr);
    ~TTBC003Form() override;
    static TBillFormDescriptor Describe();

    TTBC003InputRule& DeliveryRule() const { return *m_rule; }
    // "返款信息": the customer rebate the delivery spends, a row per brand class (TBC022).
    TADODataSet ADOTBC022;
    stock_receipts::TReceiptRebates& Rebates() const { return *m_rebates; }
    // "应收日期": the settlement start day plus the credit days; typed while the bill is entered, it sets the days.
    TDateEdit* ReceivableDateEdit() const { return m_receivable; }
    // The delivery text ("发货信息") of the bill shown or entered.
    QLineEdit* DeliveryTextEdit() const { return m_deliveryText; }
    // "销售订单转入": a new delivery of what is left of the lines picked from an approved order;
    // false when the dialog was cancelled (the form is as it was).
    bool AppendFromOrder();
    // "借出单转入": a new delivery of the open lines picked from approved lend-outs of one customer, sold
    // without moving stock again; false when the dialog was cancelled (the form is as it was).
    bool AppendFromLendOuts();
    // "从合同转入": a new delivery of an approved, active sales contract and of what is left of its ticked goods
    // lines; false when the dialog was cancelled.
    bool AppendFromContract();
    TTBC003_TBC009ImportDlg* LendOutPicker() const { return m_lendOutPicker; }
    // Runs the order or lend-out dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runPickDialog;
    // A credit or price-limit approval of the listed delivery, or its withdrawal (DeliveryHandles), done by
    // the server with the approver's remark; the one message says how it went. True when done.
    bool ApproveListed(int handleNo, const QString& memo = {});
    // "失信审批": the approval of the listed delivery in its dialog (approver, day, remark), given on OK.
    bool ApproveCredit();
    std::function<int(TCreditApprovalDialog&)> runApprovalDialog;
    // "提交出货" / "取消提交出货" of the listed delivery, done by the server; the refer day asked first where the
    // server's day (function 97) lies in a closed month. The one message says how it went.
    bool SubmitListed(bool submit);
    // "自动提交": shown under warn-only negative-stock control while a bill is entered; ticked, a save with
    // the goods in the depot moves them, unticked the bill waits for its submission.
    QCheckBox* AutoSubmitBox() const { return m_autoSubmit; }
    // "选择送货信息": the delivery text of the bill being entered picked from the customer's addresses,
    // departments and persons.
    bool PickDeliveryText();
    std::function<int(customers::TTAF311Form&)> runDeliveryTextDialog;
    // "查看失信审批": the credit approval of the listed delivery, as stored.
    void ViewCreditApproval();
    std::function<int(customers::TTBC003ViewCredExamineDialog&)> runCreditApprovalView;
    // "限价审批" / "取消限价审批" of the listed delivery in the price-control window, done by the server on OK.
    bool LimitPrice(bool approve);
    std::function<int(TTBC001PriceForm&)> runPriceDialog;
    // "信誉金": the standings the customer of the bill being entered may buy on, one taken on OK; for a
    // customer not under credit control, the offer to put him under it.
    void SelectStanding();
    // "查看信誉金": the standings the listed delivery uses.
    void ViewBillStandings();
    std::function<int(TCreditStandingDialog&)> runStandingDialog;
    // "信用情况:": the chosen standing's amount, what of it is used and what is left.
    QLineEdit* CreditSumText() const { return m_credSumText; }
    // The credit standings the customer of the bill being entered may buy on now (numbers), and the
    // one the bill takes ("" none). A single one offered is taken at once, with its credit days.
    QStringList OfferedStandings() const { return m_offered; }
    QString ChosenStanding() const;
    void ChooseStanding(const QString& standingNo);
    // Whether the listed delivery may be printed or taken out of the depot: one that waits ("MAK") on a
    // credit standing it breaks, or on one without a validity date, only with its credit approval.
    bool IsCreditCleared();
    // "历史销货": the last five deliveries of the row's product to the bill's customer up to its business day.
    void ShowSalesHistory();
    std::function<void(THistbusiDialog&)> runHistoryDialog;
    // "查看限价审批": the price-limit approvals and their withdrawals of the listed delivery.
    void ViewPrice();
    std::function<void(TTBC001ViewPriceFrm&)> runPriceView;
    // The customer's credit position, shown with the standings he may buy on.
    TCustomerCreditPanel* CreditPanel() const { return m_creditPanel; }
    // How the bill being entered came about: 1 pulled from a sales order, 2 typed in. Each form keeps its own.
    int PullEditMode() const { return m_pullEditMode; }
    void RefreshActionStates() override;
    // The query panel's condition: a bill number alone, else a serial number alone, else every choice.
    TSqlCondition GetStartCondition() const override;
    QLineEdit* QueryListNo() const { return m_qListNo; }
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    // The delivery text goes to the printed bill too.
    void SetPrintDataSets(print::TBillPrintTemplate& printTemplate) override;
    // "销售发票": the invoices of the listed delivery, where sales invoices are in use (object 3103); made
    // on first use, none otherwise.
    sales::TTBB004DetailForm* Invoices();
    // "新增发票": the invoice tab's new invoice where it may run, else the refusal.
    void AppendInvoice();
    // The delivery's text to the stock-out bills made from it that have none yet; true when some took it.
    // Tried after every "出库" of the listed delivery, and again as the list is read while it is owed.
    bool CopyDeliveryTextToStockOuts(const QString& deliveryNo);
    // "细表权限": the rights of the pages the delivery shows below its list.
    void ShowDetailPageRights();
    // Whether later work builds on the listed delivery in force: closed in its month, its money verified,
    // invoiced, paid, posted or taken by another bill.
    bool IsBillUsedOnward() const;
    // The listed delivery's credit approval as the list tells it: "已审批", "未审批" (it waits for one),
    // "不需审批" (its standing holds), empty without a standing.
    QString CreditApprovalText() const;
    // The buttons that offer the approval a listed delivery waits for or may have taken back, its
    // submission or its withdrawal, and the views of what it holds.
    QToolButton* CreditButton() const { return m_credButton; }
    QToolButton* PriceButton() const { return m_priceButton; }
    QToolButton* SubmitButton() const { return m_submitButton; }
    QToolButton* ViewButton() const { return m_viewButton; }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;
    void productChanged(TField& product) override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AppendDetailUpdate(TAction* action) override;
    void deductions(purchasing::TPurchaseTotals& totals) override;
    void DoRefreshTimer() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The listed delivery's lines show their planned cost prices too.
    QString GetDetailSelectSQL() const override { return QStringLiteral("SELECT L.*, L.Price AS TxPlanPrice FROM TBC004 L"); }
    // An order number finds the deliveries made from that sales order.
    void addSourceNoTerm(TSqlCondition& condition, const QString& typed) const override;

private:
    static void centreColumns(TDBGrid* grid, std::initializer_list<const char*> fields);
    void showDeliveryText();
    void customerChanged();
    void reloadStandings();
    QStringList readOfferedStandings() const;
    void showCreditSumText();
    TCreditStandingDialog& standingDialog();
    void showCreditStatus();
    void showReceivableDate();
    void receivableDateTyped();
    // A delivery of lent goods is edited a line per lent line it sells, as its links hold them.
    void splitRowsByLendOuts();
    void settlePicked();

    void openRebates(const QString& billNo);
    // Each line's lowest sale price and planned cost price in the bill's depot on its business day (all
    // lines, or the one entered); with `costs`, the depot's cost price into the lines' cost too.
    void fillLinePrices(bool all, bool costs);
    // What of the rebate rows stays open after a pull: from an order the amount and class, from lend-outs
    // the class and the net amount.
    void limitRebateColumns(const QStringList& open);

    QLineEdit* m_qListNo = nullptr;
    QComboBox* m_qCreditState = nullptr;
    // What the listed delivery offers of its credit and price approvals and of its submission, each
    // enabled only from the states it starts from.
    void showListedPlanPrices();
    void refreshListedActions();
    // No later bill holds the listed delivery and no approval step of it was answered: its approvals and
    // its submission may still be given or taken back.
    bool canOperateOnBill();
    void refreshCreditActions();
    void refreshPriceActions();
    void refreshReferActions();
    // The price approval the listed delivery was given last, as its records tell.
    bool isPriceApproved(const QString& billNo) const;
    struct TCreditSituation {
        bool linked = false;   // the delivery uses a standing
        bool approved = false; // its credit approval is given
        bool needed = false;   // its standing does not hold it: it waits for an approval
    };
    TCreditSituation creditSituation() const;
    QToolButton* titleButton(const QString& name, const QString& caption);
    void showWaitingWork();
    QToolButton *m_credButton = nullptr, *m_priceButton = nullptr, *m_submitButton = nullptr, *m_viewButton = nullptr;
    QMenu* m_viewMenu = nullptr;
    bool m_waitingWorkShown = false;
    TTBC003InputRule* m_rule = nullptr;
    stock_receipts::TReceiptRebates* m_rebates = nullptr;
    sales::TTBB004DetailForm* m_invoices = nullptr; // owned by its page
    QPushButton* m_invoiceButton = nullptr;
    TTBC001PriceForm* m_priceDialog = nullptr;
    TCreditApprovalDialog* m_approvalDialog = nullptr;
    TCreditStandingDialog* m_standingDialog = nullptr;
    QLineEdit* m_credSumText = nullptr;
    QCheckBox* m_autoSubmit = nullptr;
    bool m_warnOnly = false;
    QString m_textOwed; // the delivery whose stock-out bills still wait for its text
    Event<TDataSet&>::Connection m_listLink, m_listLinesLink;
    std::vector<Event<TField&>::Connection> m_rebateFieldLinks;
    TTBC003ImportDlg* m_orderPicker = nullptr;
    TTBC003_TBC009ImportDlg* m_lendOutPicker = nullptr;
    THistbusiDialog* m_historyDialog = nullptr;
    TCustomerCreditPanel* m_creditPanel = nullptr;
    TTBC001ViewPriceFrm* m_priceView = nullptr;
    uint8_t m_shownState = 0;
    bool m_splitting = false;
    QLineEdit* m_deliveryText = nullptr;
    int m_pullEditMode = 2;
    QStringList m_offered;
    Event<TField&>::Connection m_customerLink, m_companyLink, m_depotLink;
    std::vector<Event<TField&>::Connection> m_termLinks;
    TDateEdit* m_receivable = nullptr;
    QDate m_receivableShown;
    bool m_settingReceivable = false;
};

} // namespace orvia::modules::sales_deliveries
