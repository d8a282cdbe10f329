#pragma once
// "销售订单(成套销售)": the sales orders, listed on top and entered in the
// pop-up dialog: the head, the goods lines, the order's service income lines,
// its contract clauses and its instalment receipt plan, saved together by the
// order's rule. The totals of the goods and service lines show in the foot.

#include "framework/data/datamodules/DatasetX.h"
#include "modules/sales/orders/TSalesOrderForm.h"

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace orvia {
class TDBCheckBox;
class TDatasetX;
class THistbusiDialog;
}

namespace orvia::modules::sales {

class TKitPages;
class TTaxSplitFields;
class TPeriodicIncomeDialog;
class TTBB001Dialog;
class TTBB001RelationForm;
struct TRelationVariant;

class TTBB001FormEx : public TSalesOrderForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBB001FormEx(QWidget* parent = nullptr);
    ~TTBB001FormEx() override;
    static TBillFormDescriptor Describe();

    // The order's product total rows, service lines and their periodic income settings.
    TADODataSet DataSetTotal, TBB025Dt, PeriIncomeDataSet;
    TDBGrid* ServiceGrid() const { return m_serviceGrid; }
    // Under the list: the purchase orders made for the listed order
    // ("采购记录", shown only when there are any) and its goods and services
    // in one list ("商品及服务收入").
    TADODataSet DataSetStock, DataSetVBB002_01;
    TDBGrid* BrowseServiceGrid() const { return m_browseServiceGrid; }
    TDBGrid* PurchaseGrid() const { return m_purchaseGrid; }
    TDBGrid* SummaryGrid() const { return m_summaryGrid; }
    // "费用记录", under the list and in the dialog, shown while the order names an expense budget: the
    // budget's lines with what was claimed on each subject.
    TADODataSet DataSetPayBudget;
    TDBGrid* ExpenseGrid() const { return m_expenseGrid; }
    TDBGrid* ExpenseInputGrid() const { return m_expenseInputGrid; }
    void LoadExpenseRecords(const QString& budgetNo);

    // "停止执行": the stop dialog of the current order (refused with 8061 when
    // it is executed whole); tests answer the dialog through the hook.
    void StopExecution();
    std::function<int(TTBB001Dialog&)> runStopDialog;
    // "归集销货单" and "关联服务收入单": the link dialog of the variant for the
    // current order, refused when the order has no lines of its kind; tests
    // answer the dialog through the hook.
    void BuildRelation(const TRelationVariant& variant);
    std::function<void(TTBB001RelationForm&)> runRelationDialog;
    // "新增跨公司订单": a new order that other companies may deliver.
    void NewCrossCompanyOrder();
    // "跨公司订单" of the head, open while an order is entered.
    TDBCheckBox* CrossCompanyBox() const { return m_crossCompany; }
    // "查看历史销货" (F6): the last five order lines of the current line's
    // product to the order's customer in its company up to its date; the
    // first of company, customer, date and product missing is reported
    // instead. Tests answer the dialog through the hook.
    void ShowSalesHistory();
    std::function<void(THistbusiDialog&)> runHistoryDialog;
    // "设置周期收入": the current service line's periodic income setting, its
    // memo and price; whether a setting was stored. Tests answer the dialog
    // through the hook.
    bool EditPeriodicIncome();
    std::function<int(TPeriodicIncomeDialog&)> runPeriodicIncomeDialog;
    // A line's new price goes into its setting and memo a moment later.
    QTimer* PriceChangeTimer() const { return m_priceTimer; }
    // "停止执行" only for an approved order with lines, the links while an order shows.
    void RefreshActionStates() override;
    // The kit entry: "成套录入", "产品总页" and "成套商品明细".
    TKitPages& Kits() const { return *m_kits; }
    // Whether orders may be entered by kits (switch 45).
    bool KitEntryOffered();
    // Goods lines are added by hand only in plain mode.
    void AppendDetailUpdate(TAction* action) override;
    // The order's optional pages by whether their objects are in use: the
    // kit page (1603), the service income lines (1522), the contract clauses
    // (1538) and the instalment plan (1610); asked once, when the form is made.
    struct PageObjects {
        bool kitDetail = false, services = false, clauses = false, plan = false;
    };
    const PageObjects& PagesInUse() const { return m_pagesInUse; }

    // The goods order's own rows of the query panel.
    TvqLookUpComboBox2 *QBatch = nullptr, *QPrdwithinNo = nullptr;
    QLineEdit *FrTxSum = nullptr, *ToTxSum = nullptr; // "订单金额:" from, to
    // "全部" first: kits or not, ordinary or cross-company, delivery, receipt and closing state.
    TRadioGroup *QTaoJTypeNo = nullptr, *QOrderStyle = nullptr, *DepotState = nullptr, *GathState = nullptr;
    // "出货状态:" above the list: filters the listed orders by their delivery without a new query.
    TRadioGroup* ListStockGroup = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    std::unique_ptr<TRule> CreateRule() override;
    std::vector<ExtraRows> OrderRows() override;
    std::vector<TADODataSet*> AmountLines() override { return {&datasetDetail, &TBB025Dt}; }
    void DataSetOpened(TDataSet& dataSet) override;
    // The goods lines, then the kit rows, the clauses and the goods and services.
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    bool CheckBeforePost() override;
    bool FormDeleteBefore() override;
    void SetFormState(uint8_t state) override;
    void LoadCurrentBill() override;
    // The shared terms, then the customers and projects unless a bill
    // number is typed, and the goods order's own whatever is typed.
    TSqlCondition GetStartCondition() const override;
    void InitNewRecord() override;
    void FormCreate() override;
    // The query panel's controls and captions for the object's saved-query conditions.
    void RegisterQueryConditions() override;
    // Kind 2: the hidden fields of the expense records' current row (company, department, budget days).
    void SendListInfo(int kind) override;
    // Browsing, the pages below the list show its current order.
    void DoRefreshTimer() override;

private:
    friend class TKitPages;
    // A goods line is deleted by hand in plain mode only, and, while the
    // order is changed, only when nothing of it is delivered.
    bool goodsLineDeletable() const;
    void refreshLineDelete();
    // An order later bills were made from keeps its company, department,
    // salesman and customer while it is changed; its dates, contract,
    // operation type, memo and the lines deliveries left stay open.
    void lockPartiesOfReferencedOrder();
    void makeQueryPanel();
    void makeBrowsePages();
    // The purchase records and the goods and services of the listed order.
    void loadRecordsOfListed();
    // The rule checks the operator's data range on these values of the order.
    void handConstraintValues(const TDataSet& bill);
    void masterOpened();
    void goodsOpened();
    // A line whose product was just chosen posts itself once the change is through.
    void postChosenLine();
    void servicesOpened();
    void showBilledColumn();
    // A line service income bills billed of is neither changed nor deleted.
    bool serviceLineBilled() const;
    void lockBilledServiceLine();
    void lineQuantityChanged(TField& quantity);
    // A line being entered has no empty price, amount or rate, and a product chosen sells at least once.
    void fillGoodsLineDefaults();
    void servicePriceChanged();
    // The current service line's setting: the settings dataset on it, or false.
    bool locateSetting();
    bool linesBelowDelivered();
    // What went out of each line sold (XHNum) and lent (JCNum), as the list's
    // lines (VBB002) had them when the bill was loaded; 0 for a line they do not have.
    void copyListedExecution();
    void showExecution(TDataSet& lines) const;

    TDBCheckBox* m_crossCompany = nullptr;
    TDBGrid *m_serviceGrid = nullptr, *m_browseServiceGrid = nullptr, *m_purchaseGrid = nullptr, *m_summaryGrid = nullptr;
    TDBGrid *m_expenseGrid = nullptr, *m_expenseInputGrid = nullptr;
    std::unique_ptr<TKitPages> m_kits;
    std::optional<bool> m_kitSwitch;
    PageObjects m_pagesInUse;
    std::vector<Event<TField&>::Connection> m_masterLinks;
    bool m_initializing = false;
    std::unique_ptr<TTaxSplitFields> m_goodsTax, m_serviceTax;
    std::unique_ptr<TDataSetBringFieldsValue> m_serviceItemValues;
    std::vector<std::unique_ptr<TDatasetX>> m_goodsHelpers, m_serviceHelpers;
    std::vector<Event<TField&>::Connection> m_goodsLinks, m_serviceLinks;
    Event<TDataSet&>::Connection m_goodsBeforePost, m_goodsBeforeEdit, m_goodsScroll, m_serviceScroll;
    Variant m_quantityBeforeEdit;
    bool m_restoringQuantity = false;
    TTBB001Dialog* m_stopDialog = nullptr;
    THistbusiDialog* m_historyDialog = nullptr;
    TPeriodicIncomeDialog* m_periodDialog = nullptr;
    QTimer* m_priceTimer = nullptr;
    bool m_settingPeriod = false;
    std::map<std::pair<QString, int64_t>, std::pair<double, double>> m_listedExecution;
};

} // namespace orvia::modules::sales
