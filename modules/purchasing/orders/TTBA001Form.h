#pragma once
// "采购订单": the purchase orders of a month in a list with their lines
// below; an order is entered in the pop-up dialog with its lines, whose
// amounts follow quantity and price, and the states it has reached
// ("采购实施"). A line priced above the product's latest purchase price
// makes the order wait for a price-limit approval (state MAK).

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/TSupplierPrices.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orvia {
class TTBC001PriceForm;
class TvqDialog;
class TTBC001ViewPriceFrm;
class TTBC003ImportDlg;
class TDateEdit;
class TDatasetX;
class TTxSumFieldCalc;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA001InputRule;
class TOrderStateDialog;
class TTBA013ImportDialog;
class TTBA014ImportDlg;
class TPaymentTermsPages;
class TPurchaseTotalsBar;
class TBillQueryPanel;
class TLineDeleteGuard;

class TTBA001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA001Form(QWidget* parent = nullptr);
    ~TTBA001Form() override;
    static TBillFormDescriptor Describe();

    // The order's state rows being entered, and the current list row's as shown.
    TADODataSet ADOTBA008, ADOVBA008;
    // The order's payment terms, the share due as a percentage (30 for the 0.3 stored).
    TADODataSet TBC008Dt;
    // The order's rebates by brand class being entered, and the listed order's as shown ("返款信息").
    TADODataSet TBA021DataSet, VBA021DataSet;
    // Whether the rebate pages show: some rebate kind exists and rebates are in use.
    bool RebatesShown() const { return m_rebatesShown; }
    // The balance the company has with the supplier (less the new order's rebates while appending), as "返款余额:" shows it.
    Currency SupplierRebateBalance();
    QLineEdit* RebateBalanceBox() const { return m_rebateBalance; }
    // The requisition lines a new order takes, as the requisition picking adds them.
    TADODataSet TBA019DataSet;
    // "从采购计划转入" and "从请购单转入" of the "新增" menu: a new order of the
    // lines picked in the plan or requisition picking dialog (each made once
    // and kept); closed without OK, no new order and the one shown before
    // back. The dialogs run through the seam when set.
    void AppendFromPlans();
    void AppendFromRequisitions();
    // "销售订单转入": a new order of the open lines of one sales order, held to
    // what is left of it when the dialog's "控制" stays chosen.
    void AppendFromSalesOrder();
    // "新增跨公司订单": a new order marked as one between companies.
    void AppendCrossCompany();
    // The states, payment terms and rebates of the listed order, below the list (on the refresh timer).
    void ShowListedOrderRows();
    TDBGrid* RebateViewGrid() const { return m_rebateViewGrid; }
    // "付款设置" of the order entered and of the listed one.
    TPaymentTermsPages& PaymentPages() const { return *m_payments; }
    std::function<int(TvqDialog&)> runPickDialog;
    // The sales-order transfer control the sales-order picking chose, for the next save.
    void SetTransferControl(bool on);
    TDBGrid* StateGrid() const { return m_stateGrid; }
    // The three totals of the order: lines less rebates.
    QLabel* TotalLabel(int which) const;
    // The query panel's controls.
    QLineEdit* QueryBlNo() const;
    QLineEdit* QueryMemo() const;
    QLineEdit* QuerySourceNo() const { return m_qSourceNo; }
    TDateEdit* QueryDateFrom() const;
    TDateEdit* QueryDateTo() const;
    QComboBox* QueryReceiptState() const;
    QComboBox* QueryOrderType() const { return m_qOrderType; }
    // The whole query panel: company, number, business or making days, department tree, buyer, business
    // type, memo, maker, product, supplier, contract, project, source kind and number, depot, order type,
    // receipt and approval states; the two states also above the list, narrowing it without a query.
    TBillQueryPanel& QueryPanel() const { return *m_panel; }

    // "设置订单状态" of the "设置" button on the states below the list: the
    // listed order opened with only the dates and memos of its states open.
    void EditOrderStates();
    bool OrderStatesOnly() const { return m_statesOnly; }
    QToolButton* OperateBtn() const { return m_operateBtn; }
    // "订单状态设置": the chosen state, dated, on the ticked orders (else the
    // current one), all or none; the dialog runs through the seam when set.
    void SetOrderStates();
    std::function<int(TOrderStateDialog&)> runOrderStateDialog;
    // The ticked orders' numbers, else the current row's.
    QStringList ChosenOrders();

    // "限价审批" and "取消限价审批" of the current list row's order, read from
    // the server at that moment; the dialog records it and the server moves
    // the state ("SubmitOrderPrice;1"). "查看限价审批" lists its records.
    void LimitPrice(bool approve);
    void ViewPrice();
    // "BtnPrice" above the list carries the approval of the listed order or its cancel: the
    // approval for a waiting order; the cancel for a submitted one whose latest record is an
    // approval, or an approved one without check step that no bill was made from; else the
    // approval, disabled.
    QPushButton* PriceButton() const { return m_priceButton; }
    std::function<int(TTBC001PriceForm&)> runPriceDialog;
    std::function<void(TTBC001ViewPriceFrm&)> runPriceView;

    // Whether the recent purchase price is compared (function 7).
    bool RecentPriceOn() const { return m_recentPriceOn; }
    // The price a supplier offers for a product (any supplier's when none is given), 0 without one.
    Currency SupplierPrice(const QString& supplier, const QString& product);
    // Lines less rebates, as the totals show them.
    void RefreshTotals();
    // The fields an order's source bill gave are locked while it is entered,
    // but for what that kind of source leaves to the buyer; a typed order has
    // every field open (less what bills made from it hold).
    void LockSourceControls();
    // The query panel's condition; its typed values are parameters.
    TSqlCondition GetStartCondition() const override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    bool FormEditBefore() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void LoadCurrentBill() override;
    void OpenEmptyDetail() override;
    void SetFormState(uint8_t state) override;
    void FormShow() override;
    // The printed order has its lines and, as a further table, its states (TBA008 by the order's number).
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    void AppendDetailUpdate(TAction* action) override;
    void AfterSaveRan() override;
    void RefreshActionStates() override;
    void DoRefreshTimer() override;
    QString GetDefaultQueryCondition() const override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TBA001'"); }
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }
    QString GetReferBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    void productChanged(TField& product);
    void quantityChanged(TField& num);
    void amountsChanged();
    // A line of a product gets quantity 1, price 0 and amount 0 where they are empty.
    void fillLineDefaults();
    void splitPlanLines();
    void appendPicked(TvqDialog& dialog, const std::function<void()>& prepare);
    void openStateRows(const QString& billNo);
    // The order's rows of a table of its own, numbered and marked as they are added; false without a data module.
    bool openOrderRows(TADODataSet& rows, const QString& table, const QString& billNo, std::vector<std::unique_ptr<TDatasetX>>& helpers,
                       const QString& extraColumns = {});
    // "品类返款余额" of the current rebate row: its brand class's balance, less what the row takes now beyond what it held.
    void settleBrandBalance();
    Currency brandBalanceOf(TDataSet& row);
    void openPaymentTerms(const QString& billNo);
    void openRebateRows(const QString& billNo);
    void rebateAmountsChanged();
    void companyChanged();
    void refreshRebateBalance();
    void newStateRows();
    void markCurrentState();
    void removeEmptyStateRows();
    // The latest approved purchase price of each product.
    void openRecentPrices();
    Currency recentPrice(const QString& product);
    void refreshPriceButton();

    TTBA001InputRule* m_rule = nullptr;
    TOrderStateDialog* m_stateDialog = nullptr;
    TTBA014ImportDlg* m_planPicker = nullptr;
    TPaymentTermsPages* m_payments = nullptr;
    TTBC003ImportDlg* m_salesOrderPicker = nullptr;
    TTBA013ImportDialog* m_requisitionPicker = nullptr;
    TTBC001PriceForm* m_priceDialog = nullptr;
    TTBC001ViewPriceFrm* m_priceView = nullptr;
    QPushButton* m_priceButton = nullptr;
    bool m_priceButtonApproves = true;
    std::unique_ptr<TTxSumFieldCalc> m_calc;
    std::vector<Event<TField&>::Connection> m_lineLinks;
    std::vector<Event<TDataSet&>::Connection> m_stateLinks;
    std::vector<std::unique_ptr<TDatasetX>> m_paymentHelpers, m_rebateHelpers;
    std::vector<Event<TField&>::Connection> m_rebateLinks, m_masterLinks;
    std::vector<Event<TDataSet&>::Connection> m_rebateRowLinks;
    bool m_rebatesShown = false;
    double m_companyTaxRate = 0.0;
    QLineEdit* m_rebateBalance = nullptr;
    TDBGrid *m_rebateGrid = nullptr, *m_rebateViewGrid = nullptr;
    Event<TDataSet&>::Connection m_lineEditLink, m_linePosted, m_lineDeleted;
    std::vector<std::unique_ptr<TDatasetX>> m_stateHelpers, m_lineHelpers;
    bool m_markingStates = false;
    bool m_statesEditAsked = false, m_statesOnly = false;
    QToolButton* m_operateBtn = nullptr;
    bool m_splitting = false;
    TADODataSet m_recentPrices;
    TSupplierPrices m_supplierPrices;
    bool m_recentPriceOn = false;
    Variant m_oldNum;
    TDataSource *m_srcStates = nullptr, *m_srcStateView = nullptr;
    TDBGrid* m_stateGrid = nullptr;
    TDBGrid* m_stateViewGrid = nullptr;
    std::unique_ptr<TPurchaseTotalsBar> m_totals;
    // A line later bills carried on is not deleted while the order is changed.
    std::unique_ptr<TLineDeleteGuard> m_lineDelete;
    TBillQueryPanel* m_panel = nullptr;
    QLineEdit *m_qSourceNo = nullptr, *m_qContract = nullptr;
    TvqLookUpComboBox2 *m_qSupplier = nullptr, *m_qSourceKind = nullptr, *m_qDepot = nullptr, *m_qProject = nullptr;
    QComboBox* m_qOrderType = nullptr;
};

} // namespace orvia::modules::purchasing
