/*
 * Enters, lists and processes expense claims on top of the general query-and-input form. Entry
 * works as a chain: receipts add up to the bill-type lines, the lines to the claimed amount, that
 * less the input tax to the untaxed amount, and this is spread over the shares. The steps hang on
 * field change events, with m_busy silencing them while code rewrites rows in bulk. Submission,
 * approvals and corrections go through the claim rule, after which the list is read again.
 * Payments are handed to the cash module's windows, and the run... and prepare... callbacks can
 * take the place of a modal window or prepare it.
 */
#include "modules/expenses/claims/TTCA004Form.h"

#include "modules/expenses/claims/TClaimQueryPanel.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ClientExamineReaders.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/Currencies.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/expenses/claims/TClaimAdjustDialog.h"
#include "modules/expenses/claims/TTCA004_BillDetailForm.h"
#include "modules/expenses/claims/TTCA004_TCA027QueryForm.h"
#include "modules/expenses/claims/TClaimControlDialog.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/payments/TTCA004CANoForm.h"
#include "modules/expenses/payments/TViewPayBillForm.h"
#include "modules/expenses/travel/TTCA021ViewForm.h"
#include "modules/expenses/settings/TTAC026_1Form.h"
#include "modules/expenses/travel/TTCA005Form.h"
#include "modules/expenses/travel/TTCA024Form.h"
#include "modules/expenses/claims/TTCA004MyBillQueryFrm.h"
#include "modules/expenses/claims/TTCA004seleform.h"
#include "modules/expenses/claims/TTCA004Rule.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/cash/pickers/CurrentAccountPicker.h"
#include "modules/cash/routines/FundBillMakers.h"
#include "modules/cash/routines/IFundBillForm.h"
#include "modules/cash/tab/TTCB002DetailForm.h"
#include "modules/current/query/TTCC010_5Form.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <iterator>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace orvia::modules::expenses {

namespace {

// Used for the asset lines by both InitNewRecord and LoadCurrentBill, so a new claim and a stored
// one get the same columns and the same row order.
const TDataSetDecl AssetLines{QStringLiteral("TCA009"), QStringLiteral("SELECT * FROM TCA009"),
                               QStringLiteral("ChargeExpenseNo,RowNo,RowMark,BankrollNo,Num,Sum,CfgMessage"), QStringLiteral("RowNo")};
// openClaimRows fills the parameter by the name "No", so any statement given to it has to use that
// name.
const QString ReceiptsSelect = QStringLiteral("SELECT * FROM TCA026 WHERE ChargeExpenseNo = :No ORDER BY ID");
const QString SharesSelect = QStringLiteral("SELECT * FROM TCA006 WHERE ChargeExpenseNo = :No ORDER BY RowNo");
const QString ListSharesSelect = QStringLiteral("SELECT * FROM VCA006 WHERE ChargeExpenseNo = :No ORDER BY RowNo");

// A process action of the list: its name, caption, handle and operation.
struct ProcessAction {
    const char* name;
    const char* caption;
    int handle;
    int operation;
};
// The constructor turns each row into an action that runs its operation on the chosen claims.
// Whether the action is enabled is decided by name in refreshProcessActions, so a new row here
// also needs a condition there, and a place on the toolbar.
const ProcessAction ProcessActions[] = {
    {"actRefer", "提交", 290, ClaimOperations::Submit},
    {"actCancelRefer", "取消提交", 291, ClaimOperations::Withdraw},
    {"ActOverStand_2", "超标审批", 3711, ClaimOperations::OverStandard},
    {"ActCancelOverStand_2", "取消超标审批", 3712, ClaimOperations::CancelOverStandard},
    {"ActBudgetCut", "冲减预算", 3713, ClaimOperations::BudgetCut},
    {"ActCancelBudgetCut", "取消冲减预算", 3714, ClaimOperations::CancelBudgetCut},
    {"ActOverBudget_2", "超预算审批", 3715, ClaimOperations::OverBudget},
    {"ActCancelOverBudget_2", "取消超预算审批", 3716, ClaimOperations::CancelOverBudget},
    {"actOutExpense_2", "预算外报销", 3717, ClaimOperations::OutsideBudget},
    {"actCancelOutExpense_2", "取消预算外报销", 3718, ClaimOperations::CancelOutsideBudget},
};

// The approval actions that share one place on the bar, the one that may run covering the other.
struct ActionPair {
    const char* panel;
    const char* button;
    const char* action;
    const char* cancelButton;
    const char* cancel;
};
// The position in this table matters: the constructor adds one toolbar place per row to
// m_pairPlaces, and refreshProcessActions finds the place again by the same index.
const ActionPair ActionPairs[] = {
    {"PanOverStand", "BtOverStand", "ActOverStand_2", "BtCancelOverStand", "ActCancelOverStand_2"},
    {"PanOverBudget", "BtOverBudget", "ActOverBudget_2", "BtCancelOverBudget", "ActCancelOverBudget_2"},
    {"PanOutExpense", "BtOutExpense", "actOutExpense_2", "BtCancelOutExpense", "actCancelOutExpense_2"},
};

} // namespace

// Describes the claim to the base form: the tables read, the columns written, the edit fields with
// their captions, lookups, grid columns and the rule class. The result is passed to the base
// constructor, so it must not depend on any member of this form.
TBillFormDescriptor TTCA004Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCA004Rule::Kind();
    d.BillNoField = QStringLiteral("ChargeExpenseNo");
    // The claim is read whole; the save writes all but where it stands in its process (state, budget
    // code, over-standard mark), which the server's claim process alone writes.
    d.Master = {QStringLiteral("TCA004"), QStringLiteral("SELECT * FROM TCA004"),
                QStringLiteral("ChargeExpenseNo,ComNo,DeptNo,EmpNo,BudgetBlNo,BudgetSubjectNo,RecDt,pDt,Memo,SquareManTypeNo,SquareManNo,"
                               "ExpenseSum,BillSum,BlActStateNo,RecManNo,RenderAccountDt,PayoutType,ContractNo,ProjNo,CustNo,"
                               "StockTax,UnTxSum,TravelNo,ShiftToBlKindNo"),
                QStringLiteral("ChargeExpenseNo")};
    d.Detail = {QStringLiteral("TCA005"), QStringLiteral("SELECT * FROM TCA005"),
                QStringLiteral("ChargeExpenseNo,RowNo,BillTypeNo,Pages,Sum1,RowMark,Memo"), QStringLiteral("RowNo")};
    // The list comes from a view and is given no columns to write; changes to a claim go through
    // the master and detail declarations above.
    d.Result = {QStringLiteral("VCA004"), QStringLiteral("SELECT * FROM VCA004"), {}, QStringLiteral("ChargeExpenseNo")};
    d.MasterEdits = {{QStringLiteral("ChargeExpenseNo"), QStringLiteral("报销单号"), true},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员工")},
                     {QStringLiteral("BudgetSubjectNo"), QStringLiteral("费用科目")},
                     {QStringLiteral("SquareManTypeNo"), QStringLiteral("结算人类型")},
                     {QStringLiteral("SquareManNo"), QStringLiteral("结算人")},
                     {QStringLiteral("BudgetBlNo"), QStringLiteral("预算单号")},
                     {QStringLiteral("pDt"), QStringLiteral("发生日期")},
                     {QStringLiteral("RenderAccountDt"), QStringLiteral("报账日期")},
                     {QStringLiteral("ExpenseSum"), QStringLiteral("报销金额")},
                     {QStringLiteral("StockTax"), QStringLiteral("进项税额")},
                     {QStringLiteral("UnTxSum"), QStringLiteral("未税金额"), true},
                     {QStringLiteral("ProjNo"), QStringLiteral("项目")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BudgetSubjectNo"), QStringLiteral("TAC001_2")},
                 {QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021")},
                 {QStringLiteral("SquareManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("ProjNo"), QStringLiteral("TAF081")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("BillTypeNo"), QStringLiteral("TAC004")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("BillTypeNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("票据类型")},
                       {QStringLiteral("Pages"), 60, TCellEditorKind::Number, false, true, QStringLiteral("张数")},
                       {QStringLiteral("Sum1"), 100, TCellEditorKind::Number, false, true, QStringLiteral("金额")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {QStringLiteral("Pages"), QStringLiteral("Sum1")};
    d.MoneyFields = {QStringLiteral("ExpenseSum"), QStringLiteral("Sum1"), QStringLiteral("ApportSum")};
    d.RelationCodes = {{QStringLiteral("OUTACCOUNT"), {}}, {QStringLiteral("PAYRELATE"), {}}, {QStringLiteral("REFERRED"), {}}};
    d.PrintTemplate = TTCA004Rule::Kind();
    d.Rule = RuleOf<TTCA004Rule>();
    return d;
}

// Builds on the base form's pages, panels and toolbar, so everything here adds to controls that
// already exist. The order counts in places: the foot panel gets its layout before more fields are
// added, and the process actions exist before the toolbar looks them up by name. Settings that
// need the database are left to FormShow.
TTCA004Form::TTCA004Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCA004Form"));
    setWindowTitle(QStringLiteral("支出报销"));
    if (QTabWidget* pages = PgCtlDetail(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("票据明细"));
    if (QTabWidget* pages = PageControl1(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("票据明细"));

    // "费用分摊": the shares of the claim entered, and of the listed one.
    datasetDetail2.SetName(QStringLiteral("datasetDetail2"));
    // Batch locking keeps the edited shares in memory, so they can be stored together with the
    // claim instead of row by row.
    datasetDetail2.SetLockType(ltBatchOptimistic);
    DataSetVCA006.SetName(QStringLiteral("DataSetVCA006"));
    RegisterDataSet(&datasetDetail2);
    auto* shares = new TDataSource(this);
    shares->setDataSet(&datasetDetail2);
    m_shareGrid = purchasing::AddGridPage(PgCtlDetail(), shares, QStringLiteral("TabSheetApport"), QStringLiteral("Grid2"),
                                          QStringLiteral("费用分摊"), false);
    auto* listShares = new TDataSource(this);
    listShares->setDataSet(&DataSetVCA006);
    m_listShareGrid = purchasing::AddGridPage(PageControl1(), listShares, QStringLiteral("TabSheetVCA006"), QStringLiteral("GridVCA006"),
                                              QStringLiteral("费用分摊"), true);

    // "报销明细": the assets or equipment of the claim entered, and of the listed one.
    datasetDetail4.SetName(QStringLiteral("datasetDetail4"));
    datasetDetail4.SetLockType(ltBatchOptimistic);
    DataSetVCA009.SetName(QStringLiteral("DataSetVCA009"));
    RegisterDataSet(&datasetDetail4);
    auto* assets = new TDataSource(this);
    assets->setDataSet(&datasetDetail4);
    purchasing::AddGridPage(PgCtlDetail(), assets, QStringLiteral("ZCFYTabSheet"), QStringLiteral("Grid3"), QStringLiteral("报销明细"), false);
    auto* listAssets = new TDataSource(this);
    listAssets->setDataSet(&DataSetVCA009);
    purchasing::AddGridPage(PageControl1(), listAssets, QStringLiteral("QZCHYSheet"), QStringLiteral("GridVCA009"), QStringLiteral("报销明细"), true);

    datasetReceipts.SetName(QStringLiteral("datasetReceipts"));
    datasetReceipts.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&datasetReceipts);
    auto* receipts = new TDataSource(this);
    receipts->setDataSet(&datasetReceipts);
    purchasing::AddGridPage(PgCtlDetail(), receipts, QStringLiteral("TabSheetReceipts"), QStringLiteral("GridReceipts"), QStringLiteral("票据录入"), false);

    // "差旅行程": the legs of the claim's itinerary with what its receipts of each come to.
    for (const auto& [name, type, size] : {std::tuple{"ListSn", ftInteger, 0}, {"TravelPathNo", ftWideString, 30}, {"StartEndTime", ftWideString, 50},
                                           {"AreaNameState", ftWideString, 130}, {"StartTime", ftDateTime, 0}, {"EndTime", ftDateTime, 0},
                                           {"Sum", ftCurrency, 0}})
        TCA025DataSetEx.FieldDefs().Add(QString::fromLatin1(name), type, size);
    // The itinerary rows live in memory only. ReloadItinerary fills them from the view and the
    // claim's receipts, and no save takes them from here.
    TCA025DataSetEx.CreateDataSet();
    for (const auto& [name, label] : {std::pair{"ListSn", "序号"}, {"StartEndTime", "起止时间"}, {"AreaNameState", "行程"}, {"Sum", "金额"}})
        TCA025DataSetEx.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    // Hidden from the grid but still needed: EnterLegReceipts reads the leg's number and its start
    // and end time from these fields.
    for (const char* hidden : {"TravelPathNo", "StartTime", "EndTime"}) TCA025DataSetEx.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    auto* legs = new TDataSource(this);
    legs->setDataSet(&TCA025DataSetEx);
    TDBGrid* legGrid = purchasing::AddGridPage(PgCtlDetail(), legs, QStringLiteral("CLLJSheet"), QStringLiteral("Grid4"), QStringLiteral("差旅行程"), false);
    legGrid->setToolTip(QStringLiteral("双击录入差旅报销金额"));
    connect(legGrid, &QAbstractItemView::doubleClicked, this, [this] { EnterLegReceipts(); });

    // "提交" at the foot of the claim.
    m_refCheck = new QCheckBox(QStringLiteral("提交"), panSingleTable2());
    m_refCheck->setObjectName(QStringLiteral("RefCheck"));
    m_refCheck->setChecked(true);
    // The panel may come without a layout. Creating one here lets the lines below use
    // panSingleTable2()->layout() without a test.
    if (auto* foot = panSingleTable2()->layout()) foot->addWidget(m_refCheck);
    else (new QHBoxLayout(panSingleTable2()))->addWidget(m_refCheck);
    m_travelBox = new QCheckBox(QStringLiteral("差旅报销"), panSingleTable2());
    m_travelBox->setObjectName(QStringLiteral("CheckTravelExpense"));
    panSingleTable2()->layout()->addWidget(m_travelBox);
    // The clicked signal comes from the user alone. Ticking the box from code therefore never
    // changes the claim's subject.
    connect(m_travelBox, &QCheckBox::clicked, this, [this](bool on) { TravelExpenseClicked(on); });

    // "申请报销" and "预算报销": what the claim is charged to, one or the other; a click takes the source away.
    m_sourceChecks[0] = new QCheckBox(QStringLiteral("申请报销"), panSingleTable2());
    m_sourceChecks[0]->setObjectName(QStringLiteral("CheckRequire"));
    m_sourceChecks[1] = new QCheckBox(QStringLiteral("预算报销"), panSingleTable2());
    m_sourceChecks[1]->setObjectName(QStringLiteral("CheckBudget"));
    for (int i = 0; i < 2; ++i) {
        if (auto* foot = panSingleTable2()->layout()) foot->addWidget(m_sourceChecks[i]);
        // Listening to clicked and not to toggled lets showSource and the "按申请报销" and "按预算报销"
        // actions set the boxes without wiping the source. A real click, whether it ticks or
        // unticks, clears the source kind and number, and the subject list is then limited afresh
        // because the budget it followed is gone.
        connect(m_sourceChecks[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (on) m_sourceChecks[1 - i]->setChecked(false);
            if (!entering()) return;
            // A field can be written only while the record is in edit or insert state, so a
            // browsing record is opened first. The same step stands before the other writes to the
            // claim in this form.
            if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
            for (const char* field : {"ShiftToBlKindNo", "BudgetBlNo"}) datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(Variant::null());
            FilterClaimableSubjects(false);
        });
    }

    // The claim's currency, the receipts' foreign total and their rate.
    m_moneyKind = new QComboBox(panSingleTable2());
    m_moneyKind->setObjectName(QStringLiteral("MoneyKind"));
    m_rate = new QLineEdit(panSingleTable2());
    m_rate->setObjectName(QStringLiteral("ExchangeRate"));
    m_foreignTotal = new QLineEdit(panSingleTable2());
    m_foreignTotal->setObjectName(QStringLiteral("ExteriorMoneySum"));
    for (QLineEdit* e : {m_rate, m_foreignTotal}) e->setReadOnly(true);
    if (auto* foot = panSingleTable2()->layout()) {
        for (const auto& [caption, widget] : {std::pair<const char*, QWidget*>{"币种:", m_moneyKind}, {"汇率:", m_rate}, {"外币金额:", m_foreignTotal}}) {
            auto* label = new QLabel(QString::fromUtf8(caption), panSingleTable2());
            label->setBuddy(widget);
            foot->addWidget(label);
            foot->addWidget(widget);
            // Label and field are kept as a pair so that prepareCurrencies and UpdateCurrencyRate
            // can hide and show them together.
            m_currencyFields.emplace_back(label, widget);
        }
    }
    connect(m_moneyKind, &QComboBox::currentIndexChanged, this, [this] { UpdateCurrencyRate(); });

    auto* query = new QFormLayout(panQuery());
    // GetStartCondition and QChargeExpenseNo read this panel without a test, so it has to exist
    // before anything asks for the query.
    m_query = std::make_unique<TClaimQueryPanel>();
    m_query->Build(*query, *this);

    for (const ProcessAction& a : ProcessActions) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), a.handle);
        const int operation = a.operation;
        action->OnExecute = [this, operation](TAction*) { RunProcess(operation); };
    }
    // The process on the bar: submission and the budget cut side by side, each approval pair in one place.
    for (const char* name : {"actRefer", "actCancelRefer", "ActBudgetCut", "ActCancelBudgetCut"}) ToolBar()->addAction(Action(QString::fromLatin1(name)));
    for (const ActionPair& pair : ActionPairs) {
        auto* panel = new QStackedWidget(ToolBar());
        panel->setObjectName(QString::fromLatin1(pair.panel));
        for (const auto& [button, action] : {std::pair{pair.button, pair.action}, {pair.cancelButton, pair.cancel}}) {
            auto* b = new QToolButton(panel);
            b->setObjectName(QString::fromLatin1(button));
            b->setAutoRaise(true);
            b->setDefaultAction(Action(QString::fromLatin1(action)));
            panel->addWidget(b);
        }
        // Inside a toolbar a widget's visibility belongs to the action that addWidget returns, not
        // to the widget. That action is what is kept here for refreshProcessActions to show or
        // hide.
        m_pairPlaces.push_back(ToolBar()->addWidget(panel));
        m_pairPlaces.back()->setObjectName(QString::fromLatin1(pair.panel) + QStringLiteral("Item"));
    }
    {
        // The handler already set on the marks is kept and called first. Replacing it would switch
        // off what the base form does when a row is ticked.
        auto ticked = Marks().OnChanged;
        Marks().OnChanged = [this, ticked] {
            if (ticked) ticked();
            refreshProcessActions();
        };
    }
    TAction* viewPayments = ActionList()->addAction(QStringLiteral("ActViewRelationBill"), QStringLiteral("查看付款"));
    viewPayments->OnExecute = [this](TAction*) { ViewClaimPayments(); };
    TAction* personal = ActionList()->addAction(QStringLiteral("ActViewEMPPayBil"), QStringLiteral("查看个人付款"));
    personal->OnExecute = [this](TAction*) { ViewPersonalPayments(); };
    TAction* accounts = ActionList()->addAction(QStringLiteral("ActViewAccount"), QStringLiteral("查看往来"));
    accounts->OnExecute = [this](TAction*) { ViewCurrentAccounts(); };
    TAction* pickTravel = ActionList()->addAction(QStringLiteral("ActSelPath"), QStringLiteral("选择差旅"));
    pickTravel->OnExecute = [this](TAction*) { ChooseItinerary(); };
    // Browsing and adding itineraries: the listed claim's employee, else the operator (the super user: everyone's).
    const auto listedEmployee = [this] {
        if (datasetResult.Active() && !datasetResult.IsEmpty() && !textOf(datasetResult, "EmpNo").isEmpty()) return textOf(datasetResult, "EmpNo");
        return DataModule() && DataModule()->LoginInfo.LoginID != 1 ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString();
    };
    // The first argument is the window's mode: 2 browses itineraries and 3 adds one, while
    // ChooseItinerary uses 1 to pick one for the claim. The employee is worked out at the click,
    // from the row then current in the list.
    ActionList()->addAction(QStringLiteral("ActTripPath"), QStringLiteral("差旅行程"))->OnExecute = [this, listedEmployee](TAction*) {
        OpenItineraryForm(2, listedEmployee());
    };
    ActionList()->addAction(QStringLiteral("ActAppendTravel"), QStringLiteral("新增差旅"))->OnExecute = [this, listedEmployee](TAction*) {
        OpenItineraryForm(3, listedEmployee());
    };
    ActionList()->addAction(QStringLiteral("ActViewStard"), QStringLiteral("查看差旅标准"))->OnExecute = [this](TAction*) { ViewTravelStandards(); };
    TAction* payAccounts = ActionList()->addAction(QStringLiteral("ActPayforAccount"), QStringLiteral("付款"));
    payAccounts->setToolTip(QStringLiteral("支付报销款"));
    payAccounts->OnExecute = [this](TAction*) { PayThroughCurrentAccounts(); };
    TAction* payTab = ActionList()->addAction(QStringLiteral("ActPay"), QStringLiteral("付款"));
    payTab->OnExecute = [this](TAction*) { PayThroughPaymentsTab(); };
    TAction* balance = ActionList()->addAction(QStringLiteral("actCANo"), QStringLiteral("往来余额"));
    balance->OnExecute = [this](TAction*) { ShowPartyBalance(); };
    TAction* pay = ActionList()->addAction(QStringLiteral("BitBtn4"), QStringLiteral("付款"));
    pay->setToolTip(QStringLiteral("生成付款单"));
    pay->OnExecute = [this](TAction*) { PayClaims(); };
    TAction* controls = ActionList()->addAction(QStringLiteral("ActCollocate"), QStringLiteral("配置"), 3719);
    controls->OnExecute = [this](TAction*) { ShowClaimControls(); };
    TAction* budget = ActionList()->addAction(QStringLiteral("ActSelectBudget"), QStringLiteral("选择预算"));
    budget->OnExecute = [this](TAction*) { SelectBudget(); };
    TAction* apply = ActionList()->addAction(QStringLiteral("ActSelectRequire"), QStringLiteral("选择申请"));
    apply->OnExecute = [this](TAction*) { SelectApplication(); };
    TAction* subjects = ActionList()->addAction(QStringLiteral("ActSetSubject"), QStringLiteral("可报科目设置"));
    subjects->OnExecute = [this](TAction*) { SetClaimableSubjects(); };
    // Stays hidden until FormShow has found out whether the limits are in use and whether the
    // operator may set them.
    subjects->setVisible(false);
    // The operator's pending claims, one panel each on the list's foot bar: his name, and the list at a click.
    auto* foot = findChild<QFrame*>(QStringLiteral("VQ_3_AddUpDetailPan"));
    auto* footRow = foot ? qobject_cast<QHBoxLayout*>(foot->layout()) : nullptr;
    // Counts up with each panel, so they take places 2, 3 and 4 and keep the order of the list
    // below. Without the foot bar's row layout the panels are made but not inserted anywhere.
    int footAt = 2; // after the foot bar's two boxes
    for (const auto& [name, caption, pending, panel, edit] :
         {std::tuple{"ActWaitTJ", "待提交报销", PendingClaims::ToSubmit, "PanelTJ", "EditTJR"},
          {"ActWatiSP", "待审报销", PendingClaims::Waiting, "PanelSP", "EditSP"},
          {"ActWaitPay", "待付报销", PendingClaims::ToBePaid, "PanelBX", "EditBX"}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->OnExecute = [this, kind = pending](TAction*) { ShowPendingClaims(kind); };
        auto* frame = new QFrame(foot ? foot : ClientArea());
        frame->setObjectName(QString::fromLatin1(panel));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto* who = new QLineEdit(frame);
        who->setObjectName(QString::fromLatin1(edit));
        who->setReadOnly(true);
        who->setFixedWidth(70);
        auto* show = new QToolButton(frame);
        show->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        show->setDefaultAction(action);
        show->setAutoRaise(true);
        row->addWidget(who);
        row->addWidget(show);
        if (footRow) footRow->insertWidget(footAt++, frame);
        // FormShow writes the operator's name into these boxes once the login is known.
        m_pendingNames.push_back(who);
    }
    // "按申请报销" and "按预算报销": a new claim charged to an application, or to a budget.
    for (const auto& [name, caption, source] : {std::tuple{"AppendBySQ", "按申请报销", 0}, {"AppendByBudget", "按预算报销", 1}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->OnExecute = [this, chosen = source](TAction*) {
            // The append may be refused or stopped, and then no box may be ticked on whatever
            // claim the form shows. The boxes are set only once the form really is in append
            // state; index 0 is the application and 1 the budget.
            if (!Action(QStringLiteral("actAppend"))->Execute() || GetFormState() != FormStates::Append) return;
            m_sourceChecks[chosen]->setChecked(true);
            m_sourceChecks[1 - chosen]->setChecked(false);
        };
    }
    TAction* budgetRefresh = ActionList()->addAction(QStringLiteral("actBudgetTransactRefresh"), QStringLiteral("预算状态刷新"));
    budgetRefresh->OnExecute = [this](TAction*) { RefreshWaitingClaims(false); };
    TAction* standardRefresh = ActionList()->addAction(QStringLiteral("actOverStandardRefresh"), QStringLiteral("超标状态刷新"));
    standardRefresh->OnExecute = [this](TAction*) { RefreshWaitingClaims(true); };
    TAction* allRefresh = ActionList()->addAction(QStringLiteral("actAllRefresh"), QStringLiteral("全部刷新"));
    // Handles the budget group before the over-standard group, and reads the list again once at
    // the end instead of after each.
    allRefresh->OnExecute = [this](TAction*) { refreshWaiting({false, true}); };
    TAction* billDetail = ActionList()->addAction(QStringLiteral("ActBillDetail"), QStringLiteral("票据录入"));
    billDetail->OnExecute = [this](TAction*) { EnterBillDetail(); };
    // The corrections of a saved claim change it: the operator's right of changing claims.
    TAction* apport = ActionList()->addAction(QStringLiteral("ActApport"), QStringLiteral("分摊调整"), 203);
    apport->OnExecute = [this](TAction*) { AdjustShares(); };
    TAction* apportDate = ActionList()->addAction(QStringLiteral("ActApportDate"), QStringLiteral("调整发生日期"), 203);
    apportDate->OnExecute = [this](TAction*) { AdjustOccurrenceDate(); };
    AdjustedShares.SetName(QStringLiteral("AdjustedShares"));
    AdjustedShares.SetLockType(ltBatchOptimistic);
}

// Opens the receipts of the current line's bill type and replaces that type's receipts with what
// the window returns. The line is posted first so that its type can be read, and the window is
// made once and used again. Receipts of other types are left alone. On a confirmed result the line
// takes the new remark, page count and sum.
void TTCA004Form::EnterBillDetail()
{
    if (!entering() || !DataModule() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const QString type = textOf(datasetDetail, "BillTypeNo");
    if (type.isEmpty()) return;
    if (!m_billDetail) m_billDetail = new TTCA004_BillDetailForm(DataModule()->DBConn, this);
    // The name serves only as the window's caption text; a type without a row in TAC004 is shown
    // by its number.
    auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BillTypeName FROM TAC004 WHERE BillTypeNo = :T"), {{QStringLiteral("T"), Variant(type)}});
    m_billDetail->SetParams(type, name->IsEmpty() ? type : name->Fields(0).AsString().trimmed(), datasetMaster.FieldByName(QStringLiteral("pDt")).Value(),
                            m_foreignInUse ? m_moneyKind->currentData().toString() : m_homeCurrency, m_foreignInUse, m_homeCurrency);
    m_billDetail->LoadReceipts(2, datasetReceipts);
    if ((runBillDetail ? runBillDetail(*m_billDetail) : m_billDetail->ShowModal()) != mrOk) return;
    TTCA004_BillDetailForm::Result result;
    {
        // While receipts are taken out and put in, receiptChanged must stay quiet. Otherwise each
        // currency field written would work out the home amount again over the one the window
        // delivered.
        const QScopedValueRollback<bool> busy(m_busy, true);
        if (datasetReceipts.State() == dsEdit || datasetReceipts.State() == dsInsert) datasetReceipts.Post();
        for (datasetReceipts.First(); !datasetReceipts.Eof();) {
            if (textOf(datasetReceipts, "BillTypeNo").compare(type, Qt::CaseInsensitive) == 0) datasetReceipts.Delete();
            else datasetReceipts.Next();
        }
        result = m_billDetail->GetResult(datasetReceipts);
    }
    if (result.pages == 0 || result.sum == Currency()) return;
    // By now m_busy is released again, and it has to be: writing Sum1 fires sumReceipts, which
    // updates the claimed amount, the untaxed amount and the shares. The remark is cut to 500
    // characters.
    datasetDetail.Edit();
    datasetDetail.FieldByName(QStringLiteral("Memo")).SetValue(result.memo.isEmpty() ? Variant::null() : Variant(result.memo.left(500)));
    datasetDetail.FieldByName(QStringLiteral("Pages")).SetValue(Variant(result.pages));
    datasetDetail.FieldByName(QStringLiteral("Sum1")).SetValue(Variant(result.sum));
    datasetDetail.Post();
    UpdateCurrencyRate();
}

// Ties the claim to an itinerary. A different number throws away all receipts entered so far,
// since they may belong to legs of the former journey; choosing the same number again keeps them.
// SummarizeReceipts then brings the lines in step with what is left, and ReloadItinerary shows the
// legs of the new number.
void TTCA004Form::SelectItinerary(const QString& travelNo)
{
    if (!entering()) return;
    if (travelNo != textOf(datasetMaster, "TravelNo")) {
        const QScopedValueRollback<bool> busy(m_busy, true);
        if (datasetReceipts.Active())
            for (datasetReceipts.First(); !datasetReceipts.IsEmpty();) datasetReceipts.Delete();
    }
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("TravelNo")).SetValue(travelNo.isEmpty() ? Variant::null() : Variant(travelNo));
    SummarizeReceipts();
    ReloadItinerary();
}

// Ticking moves the claim to a travel subject and unticking takes such a subject away. A subject
// that already fits is left alone: ticking keeps a travel subject and unticking keeps any other.
// Each write to BudgetSubjectNo runs that field's change handler, which fits the bill-type lines
// and the tax fields to the new subject.
void TTCA004Form::TravelExpenseClicked(bool on)
{
    if (!DataModule() || !entering()) return;
    const auto travelSubject = [this](const QString& subject) {
        return !subject.isEmpty() &&
               !bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TAC001 WHERE ChargeSubjectNo = :S AND TravelMark = 1"),
                                {{QStringLiteral("S"), Variant(subject)}})
                    ->IsEmpty();
    };
    const QString current = textOf(datasetMaster, "BudgetSubjectNo");
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    TField& subject = datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo"));
    if (!on) {
        if (travelSubject(current)) subject.SetValue(Variant::null());
        return;
    }
    if (travelSubject(current)) return;
    auto travel = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1 AND StopUseState = 1 ORDER BY ChargeSubjectNo"));
    const QString found = travel->IsEmpty() ? QString() : travel->Fields(0).AsString().trimmed();
    // Only a subject the claim may be made on: the claimable ones when those are limited.
    auto* box = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("BudgetSubjectNo")));
    // An empty limit means that all subjects may be used. When FilterClaimableSubjects has set
    // "-1", no subject number is in the list, so the travel subject found is not usable and the
    // field is emptied.
    const QStringList limit = box ? box->LimitIDs().split(u',', Qt::SkipEmptyParts) : QStringList();
    const bool usable = !found.isEmpty() && (limit.isEmpty() || limit.contains(found));
    subject.SetValue(usable ? Variant(found) : Variant::null());
    if (usable) ReloadItinerary();
}

// An itinerary belongs to an employee, so the claim must name one before the picker opens.
void TTCA004Form::ChooseItinerary()
{
    if (!DataModule() || !entering()) return;
    const QString employee = textOf(datasetMaster, "EmpNo");
    if (employee.isEmpty()) {
        AppMessageBox(QStringLiteral("请录入业务员工"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    OpenItineraryForm(1, employee);
}

// Opens the itinerary window in one of three modes: 1 picks an itinerary for the claim, 2 browses
// and 3 adds. Only mode 1 passes the claim's number and present itinerary, and only mode 1 takes a
// choice back. The window is owned here and goes when the method ends, also when it turns out to
// be of another class.
void TTCA004Form::OpenItineraryForm(int mode, const QString& employee)
{
    if (!DataModule()) return;
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*DataModule(), QStringLiteral("TCA024"), -1));
    auto* form = qobject_cast<TTCA024Form*>(made.get());
    if (!form) return;
    form->OpenMode = mode;
    form->TravelManNos = employee;
    if (mode == 1) {
        form->ClaimBillNo = textOf(datasetMaster, "ChargeExpenseNo");
        form->CurrentTravelNo = textOf(datasetMaster, "TravelNo");
    }
    const int answer = runItineraryPicker ? runItineraryPicker(*form) : form->ShowModal();
    // The choice counts only with OK, a number and a claim still being entered; otherwise the
    // claim keeps the itinerary it had.
    if (mode == 1 && answer == mrOk && !form->SelectedTravelNo.isEmpty() && entering()) SelectItinerary(form->SelectedTravelNo);
}

void TTCA004Form::ViewTravelStandards()
{
    if (!DataModule()) return;
    const QString me = DataModule()->LoginInfo.HandlerNo.trimmed();
    TTCA021ViewForm view(DataModule()->DBConn, me, this);
    view.ShowForEmployee(me, runTravelStandards);
}

void TTCA004Form::ReloadItinerary()
{
    for (TCA025DataSetEx.First(); !TCA025DataSetEx.IsEmpty();) TCA025DataSetEx.Delete();
    const QString travelNo = datasetMaster.Active() ? textOf(datasetMaster, "TravelNo") : QString();
    if (travelNo.isEmpty() || !DataModule()) return;
    auto legs = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ListSn, TravelPathNo, AreaName, State, StartTime, EndTime FROM VCA025 WHERE AscrpTravelNo = :T ORDER BY ListSn"),
                                {{QStringLiteral("T"), Variant(travelNo)}});
    TDataSet receipts;
    // Walking a clone leaves the cursor of the receipts on the row the user stands on.
    if (datasetReceipts.Active()) receipts.Clone(datasetReceipts);
    for (legs->First(); !legs->Eof(); legs->Next()) {
        const QString path = legs->FieldByName(QStringLiteral("TravelPathNo")).AsString().trimmed();
        Currency sum;
        if (receipts.Active())
            for (receipts.First(); !receipts.Eof(); receipts.Next())
                if (textOf(receipts, "TravelPathNo") == path) sum = sum + moneyOf(receipts, "Sum");
        const Variant start = legs->FieldByName(QStringLiteral("StartTime")).Value(), end = legs->FieldByName(QStringLiteral("EndTime")).Value();
        TCA025DataSetEx.Append();
        TCA025DataSetEx.FieldByName(QStringLiteral("ListSn")).SetValue(legs->FieldByName(QStringLiteral("ListSn")).Value());
        TCA025DataSetEx.FieldByName(QStringLiteral("TravelPathNo")).SetValue(Variant(path));
        TCA025DataSetEx.FieldByName(QStringLiteral("StartTime")).SetValue(start);
        TCA025DataSetEx.FieldByName(QStringLiteral("EndTime")).SetValue(end);
        // An open-ended leg shows its start alone; otherwise start and end are joined with " - ".
        TCA025DataSetEx.FieldByName(QStringLiteral("StartEndTime"))
            .SetValue(Variant(legs->FieldByName(QStringLiteral("StartTime")).AsString() +
                              (end.isNull() ? QString() : QStringLiteral(" - ") + legs->FieldByName(QStringLiteral("EndTime")).AsString())));
        TCA025DataSetEx.FieldByName(QStringLiteral("AreaNameState"))
            .SetValue(Variant(legs->FieldByName(QStringLiteral("AreaName")).AsString().trimmed() + u'(' + legs->FieldByName(QStringLiteral("State")).AsString().trimmed() + u')'));
        TCA025DataSetEx.FieldByName(QStringLiteral("Sum")).SetValue(Variant(sum));
        TCA025DataSetEx.Post();
    }
    TCA025DataSetEx.First();
}

// Edits the receipts of the double-clicked leg during entry (mode 2) and only shows them otherwise
// (mode 1). The window gets the leg, a small table of the claim's bill types with their names, and
// the present receipts. After OK in mode 2 the leg's receipts are replaced, its sum is renewed and
// SummarizeReceipts carries the change to the bill-type lines. Any other ending leaves the claim
// as it was.
void TTCA004Form::EnterLegReceipts()
{
    if (!DataModule() || TCA025DataSetEx.IsEmpty() || !datasetDetail.Active() || datasetDetail.IsEmpty() || !datasetReceipts.Active()) return;
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const int mode = entering() ? 2 : 1;
    const QString path = textOf(TCA025DataSetEx, "TravelPathNo");
    const TTCA005Form::Leg leg{path, TCA025DataSetEx.FieldByName(QStringLiteral("AreaNameState")).AsString(),
                               TCA025DataSetEx.FieldByName(QStringLiteral("StartTime")).AsDateTime(), TCA025DataSetEx.FieldByName(QStringLiteral("EndTime")).AsDateTime(),
                               textOf(datasetMaster, "EmpNo"), textOf(datasetMaster, "BudgetSubjectNo")};
    // The leg window names each line's bill type.
    TDataSet lines;
    lines.FieldDefs().Add(QStringLiteral("RowNo"), ftInteger, 0);
    lines.FieldDefs().Add(QStringLiteral("BillTypeNo"), ftWideString, 20);
    lines.FieldDefs().Add(QStringLiteral("BillTypeName"), ftWideString, 100);
    lines.CreateDataSet();
    TDataSet walk;
    walk.Clone(datasetDetail);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString type = textOf(walk, "BillTypeNo");
        auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BillTypeName FROM TAC004 WHERE BillTypeNo = :T"), {{QStringLiteral("T"), Variant(type)}});
        lines.Append();
        lines.FieldByName(QStringLiteral("RowNo")).SetValue(walk.FieldByName(QStringLiteral("RowNo")).Value());
        lines.FieldByName(QStringLiteral("BillTypeNo")).SetValue(Variant(type));
        lines.FieldByName(QStringLiteral("BillTypeName")).SetValue(Variant(name->IsEmpty() ? type : name->Fields(0).AsString().trimmed()));
        lines.Post();
    }
    TTCA005Form window(DataModule()->DBConn, this);
    window.InitLeg(mode, leg, lines, datasetReceipts, m_homeCurrency);
    if ((runLegReceipts ? runLegReceipts(window) : window.ShowModal()) != mrOk || mode != 2) return;
    const QString claimNo = textOf(datasetMaster, "ChargeExpenseNo");
    Currency legSum;
    {
        // Needed for the copy below: "Sum" is written before the currency fields, and without the
        // flag their change handler would replace it with amount times rate.
        const QScopedValueRollback<bool> busy(m_busy, true);
        if (datasetReceipts.State() == dsEdit || datasetReceipts.State() == dsInsert) datasetReceipts.Post();
        for (datasetReceipts.First(); !datasetReceipts.Eof();) {
            if (textOf(datasetReceipts, "TravelPathNo") == path) datasetReceipts.Delete();
            else datasetReceipts.Next();
        }
        TDataSet given;
        given.Clone(window.GetReceipts());
        for (given.First(); !given.Eof(); given.Next()) {
            const Currency sum = moneyOf(given, "Sum");
            // A row without pages or without an amount is no receipt and is left out.
            if (given.FieldByName(QStringLiteral("Pages")).AsInteger() == 0 || sum == Currency()) continue;
            datasetReceipts.Append();
            // Fields the window does not deliver are passed over, so the two sets of columns need
            // not be the same.
            for (const char* f : {"BillTypeNo", "Pages", "Sum", "BillDt", "MoneyKindNo", "ExteriorMoneySum", "ExchangeRate", "Memo", "DayNum"})
                if (const TField* from = given.FindField(QString::fromLatin1(f))) datasetReceipts.FieldByName(QString::fromLatin1(f)).SetValue(from->Value());
            if (!claimNo.isEmpty()) datasetReceipts.FieldByName(QStringLiteral("ChargeExpenseNo")).SetValue(Variant(claimNo));
            // This number is what links a receipt to its leg; ReloadItinerary and the deletion
            // above both find receipts by it.
            datasetReceipts.FieldByName(QStringLiteral("TravelPathNo")).SetValue(Variant(path));
            datasetReceipts.FieldByName(QStringLiteral("IfOverStandard")).SetValue(Variant(false));
            datasetReceipts.Post();
            legSum = legSum + sum;
        }
    }
    TCA025DataSetEx.Edit();
    TCA025DataSetEx.FieldByName(QStringLiteral("Sum")).SetValue(Variant(legSum));
    TCA025DataSetEx.Post();
    SummarizeReceipts();
}

// Rewrites each bill-type line from the receipts of its type: pages and sums are added, and
// remarks are joined as text with the amount in brackets, cut to 500 characters. All lines are
// rewritten, so one without receipts goes to 0 pages and a zero sum. m_busy must not be set by the
// caller, because the writes to Sum1 are what carries the new total up to the claim.
void TTCA004Form::SummarizeReceipts()
{
    if (!datasetDetail.Active() || !datasetReceipts.Active()) return;
    if (datasetReceipts.State() == dsEdit || datasetReceipts.State() == dsInsert) datasetReceipts.Post();
    const int at = datasetDetail.RecNo();
    TDataSet receipts;
    receipts.Clone(datasetReceipts);
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const QString type = textOf(datasetDetail, "BillTypeNo");
        int pages = 0;
        Currency sum;
        QString memo;
        for (receipts.First(); !receipts.Eof(); receipts.Next()) {
            if (textOf(receipts, "BillTypeNo").compare(type, Qt::CaseInsensitive) != 0) continue;
            pages += receipts.FieldByName(QStringLiteral("Pages")).AsInteger();
            sum = sum + moneyOf(receipts, "Sum");
            const QString own = textOf(receipts, "Memo");
            if (!own.isEmpty()) memo += own + u'(' + moneyOf(receipts, "Sum").toString() + QStringLiteral(");");
        }
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("Pages")).SetValue(Variant(pages));
        datasetDetail.FieldByName(QStringLiteral("Sum1")).SetValue(Variant(sum));
        datasetDetail.FieldByName(QStringLiteral("Memo")).SetValue(memo.isEmpty() ? Variant::null() : Variant(memo.left(500)));
        datasetDetail.Post();
    }
    // Puts the user back on the line he stood on before the walk; an empty table gives no position
    // to return to.
    if (at > 0) datasetDetail.SetRecNo(at);
    UpdateCurrencyRate();
}

// Runs the shared part of both corrections. The claim number is read once, before the window
// opens, so the correction goes to that claim even if the list moves meanwhile. A refusal is shown
// and returns false, which keeps the window open for another try; EAbort does the same without a
// message. The list is read again only after a correction was stored.
void TTCA004Form::runAdjustment(const std::function<void(const QString&)>& store)
{
    const QString no = textOf(datasetResult, "ChargeExpenseNo");
    m_adjust->OnConfirm = [this, no, store](TClaimAdjustDialog&) {
        try {
            store(no);
        } catch (const EAbort&) {
            return false;
        } catch (const Exception& e) {
            LastProcessMessage = e.message();
            AppMessageBox(e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        LastProcessMessage = QStringLiteral("操作成功！");
        return true;
    };
    LastProcessMessage.clear();
    const int answer = runAdjustDialog ? runAdjustDialog(*m_adjust) : m_adjust->ShowModal();
    // Closed whatever the answer; the next correction opens the rows afresh and so never starts
    // from edits that were given up.
    AdjustedShares.Close();
    if (answer != mrOk) return;
    Refresh();
}

// Works on the stored shares in a dataset of its own, apart from datasetDetail2 which belongs to
// the claim being entered. The handlers that keep amount and per cent in step are connected to
// datasetDetail2 alone, so values typed here reach the rule as they were typed.
void TTCA004Form::AdjustShares()
{
    if (!m_rule || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_adjust) m_adjust = new TClaimAdjustDialog(this);
    openClaimRows(AdjustedShares, SharesSelect, textOf(datasetResult, "ChargeExpenseNo"));
    m_adjust->ShowShares(AdjustedShares);
    runAdjustment([this](const QString& no) { m_rule->AdjustApportionment(no, AdjustedShares, m_adjust->Remark()); });
}

// The date window starts from the day shown in the list, and the new day is read from it at the
// moment of confirming.
void TTCA004Form::AdjustOccurrenceDate()
{
    if (!m_rule || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_adjust) m_adjust = new TClaimAdjustDialog(this);
    m_adjust->ShowDate(datasetResult.FieldByName(QStringLiteral("pDt")).Value());
    runAdjustment([this](const QString& no) { m_rule->AdjustOccurrenceDate(no, m_adjust->NewDate()->value(), m_adjust->Remark()); });
}

// Charges the claim to a budget of its department. The claim must name a department, and one
// without budgets ends in a message. The picker is kept between calls and is placed on the budget
// already chosen. A choice sets source kind, budget number and subject together, then the source
// boxes and the subject list are brought in line.
void TTCA004Form::SelectBudget()
{
    if (!entering() || !DataModule()) return;
    const QString dept = textOf(datasetMaster, "DeptNo");
    if (dept.isEmpty()) {
        AppMessageBox(QStringLiteral("请录入部门"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_budgetPicker) m_budgetPicker = new TTCA004seleform(DataModule()->DBConn, this);
    if (!m_budgetPicker->OpenBudgets(dept, textOf(datasetMaster, "ChargeExpenseNo"))) {
        AppMessageBox(QStringLiteral("该部门无对应的预算单"), GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (const QString current = textOf(datasetMaster, "BudgetBlNo"); !current.isEmpty())
        if (m_budgetPicker->Budgets.Locate(QStringLiteral("BlNo"), Variant(current))) m_budgetPicker->FillLines(textOf(datasetMaster, "BudgetSubjectNo"));
    // The picker outlives the call. Without this the subject of an earlier choice would still be
    // there and could pass for a new one.
    m_budgetPicker->SelectedSubjectNo.clear();
    const int answer = runBudgetPicker ? runBudgetPicker(*m_budgetPicker) : m_budgetPicker->ShowModal();
    if (answer != mrOk || m_budgetPicker->SelectedSubjectNo.isEmpty()) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(QStringLiteral("TCA002"));
    datasetMaster.FieldByName(QStringLiteral("BudgetBlNo")).SetValue(m_budgetPicker->SelectedBudgetNo());
    datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).SetValue(m_budgetPicker->SelectedSubjectNo);
    // Shares are offered only while PayoutType is false, as apportioning tests.
    datasetMaster.FieldByName(QStringLiteral("PayoutType")).SetValue(Variant(false));
    showSource();
    FilterClaimableSubjects(false);
}

// Derives the two boxes from the stored source kind, "TCA027" for an application and "TCA002" for
// a budget; any other kind, or none, leaves both unticked. Setting them from code does not emit
// clicked, so the source is not cleared by being shown.
void TTCA004Form::showSource()
{
    const QString kind = datasetMaster.Active() ? textOf(datasetMaster, "ShiftToBlKindNo") : QString();
    m_sourceChecks[0]->setChecked(kind.compare(u"TCA027", Qt::CaseInsensitive) == 0);
    m_sourceChecks[1]->setChecked(kind.compare(u"TCA002", Qt::CaseInsensitive) == 0);
}

// Charges the claim to an expense application of its department and employee, both of which must
// be filled in. Project, contract and outside unit are taken over even when the application leaves
// them empty, so values of a former source do not remain. The subject is replaced only if the
// application names one. On a travel subject the bill-type lines are not filled from the
// application.
void TTCA004Form::SelectApplication()
{
    if (!entering() || !DataModule()) return;
    const QString dept = textOf(datasetMaster, "DeptNo"), emp = textOf(datasetMaster, "EmpNo");
    if (dept.isEmpty() || emp.isEmpty()) {
        AppMessageBox(dept.isEmpty() ? QStringLiteral("业务部门为空，不能选择申请！") : QStringLiteral("业务员工为空，不能选择申请！"), QStringLiteral("提示"),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_applicationPicker) m_applicationPicker = new TTCA004_TCA027QueryForm(DataModule()->DBConn, this);
    if (!m_applicationPicker->OpenApplications(dept, emp, textOf(datasetMaster, "ChargeExpenseNo"))) {
        AppMessageBox(QStringLiteral("该员工没有对应的支出申请。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if ((runApplicationPicker ? runApplicationPicker(*m_applicationPicker) : m_applicationPicker->ShowModal()) != mrOk) return;
    const TTCA004_TCA027QueryForm::Chosen chosen = m_applicationPicker->GetChosenApplication();
    if (chosen.no.isEmpty()) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    const auto put = [this](const char* field, const QString& value) {
        // Empty text is stored as null, so a missing project or contract does not become an empty
        // key.
        datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value.isEmpty() ? Variant::null() : Variant(value));
    };
    put("ShiftToBlKindNo", chosen.kind.isEmpty() ? QStringLiteral("TCA027") : chosen.kind);
    put("BudgetBlNo", chosen.no);
    if (!chosen.subject.isEmpty()) put("BudgetSubjectNo", chosen.subject);
    put("ProjNo", chosen.project);
    put("ContractNo", chosen.contract);
    put("CustNo", chosen.unit);
    showSource();
    auto travel = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COALESCE(TravelMark, 0) FROM TAC001 WHERE ChargeSubjectNo = :S"),
                                  {{QStringLiteral("S"), Variant(textOf(datasetMaster, "BudgetSubjectNo"))}});
    // A subject that is not found counts as no travel subject, and the lines are filled.
    if (travel->IsEmpty() || travel->Fields(0).AsInteger() == 0) fillFromApplication(chosen.no);
}

// Proposes for each bill type what is left of the application: the sum applied for, less what
// other claims on it have already taken. The claim being entered is left out of that total, so
// editing it does not count its own lines against it. With 1000 applied for and 300 claimed
// elsewhere the line gets 700; with 1200 claimed elsewhere it gets zero, never a negative amount.
void TTCA004Form::fillFromApplication(const QString& applicationNo)
{
    auto lines = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT A.BillTypeNo, A.Sum - COALESCE((SELECT SUM(L.Sum1) FROM TCA005 L INNER JOIN TCA004 C ON "
                                                "C.ChargeExpenseNo = L.ChargeExpenseNo WHERE C.ShiftToBlKindNo = 'TCA027' AND C.BudgetBlNo = A.BlNo "
                                                "AND C.ChargeExpenseNo <> :Claim AND L.BillTypeNo = A.BillTypeNo), 0) FROM TCA028 A WHERE A.BlNo = :No"),
                                 {{QStringLiteral("Claim"), Variant(textOf(datasetMaster, "ChargeExpenseNo"))}, {QStringLiteral("No"), Variant(applicationNo)}});
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const Currency rest = lines->Fields(1).IsNull() ? Currency() : lines->Fields(1).AsCurrency();
        // Only bill types the claim already has are filled. Those lines come from the subject, so
        // the subject must be set before this runs.
        if (!datasetDetail.Locate(QStringLiteral("BillTypeNo"), Variant(lines->Fields(0).AsString().trimmed()))) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("Pages")).SetValue(Variant(1));
        datasetDetail.FieldByName(QStringLiteral("Sum1")).SetValue(Variant(rest > Currency() ? rest.rounded(2) : Currency()));
        datasetDetail.Post();
    }
}

void TTCA004Form::ShowClaimControls()
{
    if (!m_rule) return;
    if (!m_controls) m_controls = new TClaimControlDialog(*m_rule, this);
    // The dialog is kept and used again, so the settings are read anew before each showing;
    // another operator may have changed them.
    m_controls->Load();
    if (runControlDialog) runControlDialog(*m_controls);
    else m_controls->ShowModal();
}

// Lets go of the event connections before the members are destroyed. Their handlers use this form
// and its datasets, and must not be called while those are going away.
TTCA004Form::~TTCA004Form()
{
    m_links.clear();
    m_shareLinks.clear();
    m_shareRowLinks.clear();
    m_receiptLinks.clear();
}

// The caller owns the rule; m_rule is only a view of it for the claim operations the base class
// does not know. The shares, asset lines and receipts are handed over here because the general
// constructor takes only master, detail and result.
std::unique_ptr<TRule> TTCA004Form::CreateRule()
{
    auto rule = std::make_unique<TTCA004Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    rule->Apportionment = &datasetDetail2;
    rule->SetAssetLines(&datasetDetail4);
    rule->ReceiptDetails = &datasetReceipts;
    m_rule = rule.get();
    return rule;
}

TTCA004Rule* TTCA004Form::ClaimRule() const { return m_rule; }

// True while a claim is being added or edited. Most change handlers and pickers test it first,
// because the same datasets also show claims that are only being looked at.
bool TTCA004Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

TSqlCondition TTCA004Form::GetStartCondition() const { return m_query->Condition(); }

QLineEdit* TTCA004Form::QChargeExpenseNo() const { return m_query->Number; }

namespace {

// Refuses by exception, not by return value, so the step being tried stops with this message.
// Without a data module the month cannot be checked and nothing is refused.
void refuseInClosedMonth(TvqDM* dm, const QString& billNo, const char* operation)
{
    QString closed;
    if (dm && checks::CheckBillChargeSettled(TTCA004Rule::Kind(), billNo, closed, &dm->DBConn))
        throw EDatabaseError(QStringLiteral("该单据的报账日期所在月份已进行支出结账，不能执行“%1”操作！").arg(QString::fromUtf8(operation)));
}

} // namespace

bool TTCA004Form::CanDyCancelCheck(const QString& billNo)
{
    TvqQueryInputForm::CanDyCancelCheck(billNo);
    refuseInClosedMonth(DataModule(), billNo, "取消复核");
    return true;
}

bool TTCA004Form::CanDyCancelAudit(const QString& billNo)
{
    TvqQueryInputForm::CanDyCancelAudit(billNo);
    refuseInClosedMonth(DataModule(), billNo, "取消审核");
    return true;
}

// Decides whether the listed claim may be edited or deleted and tells the user why not. With an
// approval flow started, a claim is refused while under approval (INS) or, once in force (REA),
// when approved or paid. Without one, a claim in making (MAK) is free, and later states depend on
// how far its budget handling has gone. An empty list gives true, leaving the matter to the base
// form.
bool TTCA004Form::CheckClaimChangeable(const QString& operation)
{
    TvqDM* dm = DataModule();
    if (!dm || !datasetResult.Active() || datasetResult.IsEmpty()) return true;
    const QString no = textOf(datasetResult, "ChargeExpenseNo");
    const QString state = textOf(datasetResult, "BlProcStateNo");
    const int mark = datasetResult.FieldByName(QStringLiteral("OverStandardExamineMark")).AsInteger();
    const int control = datasetResult.FieldByName(QStringLiteral("ExpenseContlNo")).AsInteger();
    // Builds the message from reason and operation, such as "审批中，不能" and "修改" giving "审批中，不能修改！".
    // It returns false so that a check can show the message and give its answer in one expression.
    const auto refuse = [&](const QString& why) {
        AppMessageBox(why + operation + u'！', QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    // A lambda, so the query for approval records runs only in the branches that need it.
    const auto approved = [&] {
        QString records;
        return checks::HasApprovalRecords(TTCA004Rule::Kind(), no, QStringLiteral("ChargeExpenseNo"), QStringLiteral("BlProcStateNo"), records,
                                          &dm->DBConn);
    };
    // PayOutState 0 means paid and 1 unpaid.
    const bool paid = datasetResult.FieldByName(QStringLiteral("PayOutState")).AsInteger() == 0;
    if (IsExamineFlowStarted(TTCA004Rule::Kind(), &dm->DBConn)) {
        if (state == u"INS") return refuse(QStringLiteral("审批中，不能"));
        if (state == u"REA" && approved()) {
            AppMessageBox(GetPhrase(7653) + operation + u'！', GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (state == u"REA" && paid) return refuse(QStringLiteral("已付款不能"));
        return true;
    }
    if (state == u"MAK") return true;
    if (state == u"INS") return refuse(QStringLiteral("审批中，不能"));
    // Reads as "allowed, or refuse": with any mark but 2 the right side is never reached, and with
    // mark 2 the message appears and the whole is false.
    const auto notOverStandardApproved = [&] { return mark != 2 || refuse(QStringLiteral("当前单据已超标审批,不能")); };
    // In force, a claim approved or paid stays as it is.
    const auto notApprovedNorPaid = [&] {
        if (approved()) return refuse(QStringLiteral("已审批不能"));
        return !paid || refuse(QStringLiteral("已付款不能"));
    };
    // Splits by what the claim is charged to. On a budget, UBD needs only the over-standard test,
    // while STA and REA must also be free of an over-budget approval (control 4). On a
    // budget-controlled subject only UBD can still be changed. On other subjects UBD and STA need
    // the over-standard test, and REA must also be neither approved nor paid.
    const auto byProcess = [&] {
        const bool fromBudget = !textOf(datasetResult, "BudgetBlNo").isEmpty() && textOf(datasetResult, "ShiftToBlKindNo") == u"TCA002";
        if (fromBudget) {
            if (state == u"UBD") return notOverStandardApproved();
            // Any other state is refused without a message.
            if (state != u"STA" && state != u"REA") return false;
            if (state == u"REA" && !notApprovedNorPaid()) return false;
            if (!notOverStandardApproved()) return false;
            return control != 4 || refuse(QStringLiteral("当前单据已预算处理,不能"));
        }
        auto controlled = bills::openRows(dm->DBConn, QStringLiteral("SELECT COALESCE(BudgetContlMark, 0) FROM TAC001 WHERE ChargeSubjectNo = :S"),
                                          {{QStringLiteral("S"), Variant(textOf(datasetResult, "BudgetSubjectNo"))}});
        if (!controlled->IsEmpty() && controlled->Fields(0).AsInteger() != 0) {
            if (state != u"UBD") return refuse(QStringLiteral("当前单据已预算处理,不能"));
            return notOverStandardApproved();
        }
        if (state == u"UBD" || state == u"STA") return notOverStandardApproved();
        if (state == u"REA") return notApprovedNorPaid() && notOverStandardApproved();
        return false;
    };
    if (!byProcess()) return false;
    // Steps left from an approval once started: a claim some approver has answered stays as it is.
    return bills::BillExamineProgress(TTCA004Rule::Kind(), no, dm->DBConn) != u"2" || refuse(QStringLiteral("审批中，不能"));
}

bool TTCA004Form::FormEditBefore()
{
    if (!CheckClaimChangeable(QStringLiteral("修改")) || !TvqQueryInputForm::FormEditBefore()) return false;
    // FilterClaimableSubjects later keeps this subject in the list, even when the operator's own
    // subjects no longer include it.
    m_subjectAtEdit = datasetResult.Active() && !datasetResult.IsEmpty() ? textOf(datasetResult, "BudgetSubjectNo") : QString();
    return true;
}

bool TTCA004Form::FormDeleteBefore() { return CheckClaimChangeable(QStringLiteral("删除")) && TvqQueryInputForm::FormDeleteBefore(); }

void TTCA004Form::RefreshWaitingClaims(bool overStandard) { refreshWaiting({overStandard}); }

// Sends the chosen claims that wait in state UBD through their checks again. Mark 1 (over the
// travel standard) goes to waiting[1], the rest to waiting[0]. With A waiting at mark 1, B waiting
// at mark 0 and C in force, A is submitted again, B goes through the budget cut and C is left
// alone. The claims are sorted out before anything runs, and the list is read again only if
// something ran.
void TTCA004Form::refreshWaiting(std::initializer_list<bool> overStandardKinds)
{
    if (!m_rule || !datasetResult.Active()) return;
    const QStringList chosen = ChosenClaims();
    QStringList waiting[2];
    // The walk moves the list's cursor; the bookmark puts it back on the user's row.
    const TBookmark at = datasetResult.GetBookmark();
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next())
        if (chosen.contains(textOf(datasetResult, "ChargeExpenseNo")) && textOf(datasetResult, "BlProcStateNo") == u"UBD")
            waiting[datasetResult.FieldByName(QStringLiteral("OverStandardExamineMark")).AsInteger() == 1 ? 1 : 0]
                << textOf(datasetResult, "ChargeExpenseNo");
    datasetResult.GotoBookmark(at);
    bool ran = false;
    // A claim over the travel standard goes through its submission's checks again; the others through the budget's.
    for (const bool overStandard : overStandardKinds)
        if (!waiting[overStandard].isEmpty()) {
            m_rule->RunClaims(overStandard ? ClaimOperations::Submit : ClaimOperations::BudgetCut, waiting[overStandard], LastProcessMessage);
            ran = true;
        }
    if (ran) Refresh();
}

// Replaces the list with the operator's own claims in one stage: still in making, somewhere
// between making and in force, or in force and unpaid. The search fields take no part in this
// query.
void TTCA004Form::ShowPendingClaims(PendingClaims pending)
{
    const TvqDM* dm = DataModule();
    if (!dm) return;
    TSqlCondition c;
    c.sql(QStringLiteral("EmpNo = ")).value(dm->LoginInfo.HandlerNo.trimmed());
    switch (pending) {
    case PendingClaims::ToSubmit: c.sql(QStringLiteral(" AND BlProcStateNo = 'MAK'")); break;
    case PendingClaims::Waiting: c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('MAK', 'REA')")); break;
    case PendingClaims::ToBePaid: c.sql(QStringLiteral(" AND BlProcStateNo = 'REA' AND PayOutState = 1")); break;
    }
    RunQuery(c, false, true);
}

// Finishes what the constructor could not do without a connection: the query's dates and
// departments, and which actions exist for this operator and installation. The function switches
// read here are kept in members for later tests, so a switch changed meanwhile takes effect for
// those when the form is shown again.
void TTCA004Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (!DataModule()) return;
    TADOConnection& conn = DataModule()->DBConn;
    // The server's day counts, so a wrong clock on the workstation does not shift the query's
    // dates.
    m_query->Prepare(conn, GetServerDateTime(&conn).toQDateTime().date());
    // The refreshes of the waiting claims are there while their controls are in use.
    Action(QStringLiteral("actBudgetTransactRefresh"))->setVisible(IsFunctionInUse(QStringLiteral("40"), &conn));
    // Travel control is at work while some subject's bill type is held to the standards.
    Action(QStringLiteral("actOverStandardRefresh"))
        ->setVisible(IsFunctionInUse(QStringLiteral("41"), &conn) &&
                     !bills::openRows(conn, QStringLiteral("SELECT ID FROM TAC007 WHERE ContlMark IN (2, 3)"))->IsEmpty());
    // Refreshing everything makes sense only when both kinds of refresh are there, so it follows
    // the two actions set just before.
    Action(QStringLiteral("actAllRefresh"))->setVisible(Action(QStringLiteral("actBudgetTransactRefresh"))->isVisible() &&
                                                        Action(QStringLiteral("actOverStandardRefresh"))->isVisible());
    // Claimable subjects per employee (function 77): set by those who hold the subjects' settings (object
    // 2118; the super user always), from the subject box's "new" item or its own action.
    m_claimableInUse = IsFunctionInUse(QStringLiteral("77"), &conn);
    m_approvalStarted = IsExamineFlowStarted(TTCA004Rule::Kind(), &conn);
    const TvqDM* dm = DataModule();
    const bool maySet = dm->LoginInfo.LoginID == 1 ||
                        GetOperatorObjectList(dm->LoginInfo.LoginID, &conn).split(u',', Qt::SkipEmptyParts).contains(QStringLiteral("2118"));
    Action(QStringLiteral("ActSetSubject"))->setVisible(m_claimableInUse && maySet);
    // The current-account query belongs to another module and is offered only if its form is
    // registered; ViewCurrentAccounts makes the same test before opening it.
    Action(QStringLiteral("ActViewAccount"))->setVisible(FindBillClassEntry(u"TCC010_5") != nullptr);
    for (QLineEdit* who : m_pendingNames) who->setText(dm->LoginInfo.HandlerNm.trimmed());
    if (auto* box = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("BudgetSubjectNo")))) {
        box->ShowNewItem = maySet;
        if (m_claimableInUse) box->OnNewButtonClick = [this] { SetClaimableSubjects(); };
        // An empty subject list is explained only during entry and only when the limits are in
        // use, since those are what can empty it.
        box->OnEmptyList = [this] {
            if (m_claimableInUse && entering()) AppMessageBox(GetPhrase(7580), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        };
    }
}

QPoint TTCA004Form::GetInputDialogSize2() const
{
    const QPoint size = TvqQueryInputForm::GetInputDialogSize2();
    // Takes the larger of the base size and 780 by 550 in each direction, so the added pages and
    // foot fields have room.
    return {std::max(size.x(), 780), std::max(size.y(), 550)};
}

TVQMyBillQueryFrm* TTCA004Form::CreateMyBillQuery(QWidget* parent) { return new TTCA004MyBillQueryFrm(parent); }

// Fills a new claim in layers, later ones overriding earlier ones: fixed starting values, the
// operator as employee and settlement party with his department, then what the last appended claim
// passes on. The child tables are opened before that last layer, because setting the subject runs
// handlers that write lines and shares.
void TTCA004Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    // Only the day is kept, since the three date fields are set without a time of day.
    const Variant day(DateTime::fromQDate(now.toQDateTime().date()));
    TDataSet& m = datasetMaster;
    if (m.State() == dsBrowse) m.Edit();
    m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("MAK"));
    m.FieldByName(QStringLiteral("PayoutType")).SetValue(Variant(false));
    m.FieldByName(QStringLiteral("OverStandardExamineMark")).SetValue(Variant(0));
    m.FieldByName(QStringLiteral("StockTax")).SetValue(Variant(Currency()));
    m.FieldByName(QStringLiteral("UnTxSum")).SetValue(Variant(Currency()));
    for (const char* field : {"RecDt", "pDt", "RenderAccountDt"}) m.FieldByName(QString::fromLatin1(field)).SetValue(day);
    // The operator claims for himself unless told otherwise; the super user is nobody's employee.
    const TvqDM* dm = DataModule();
    const QString self = dm && dm->LoginInfo.LoginID != 1 ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    if (dm) m.FieldByName(QStringLiteral("RecManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
    m.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("YG"));
    if (!self.isEmpty()) {
        m.FieldByName(QStringLiteral("EmpNo")).SetValue(self);
        m.FieldByName(QStringLiteral("SquareManNo")).SetValue(self);
        if (conn) {
            auto dept = bills::openRows(*conn, QStringLiteral("SELECT DeptNo FROM VAF074 WHERE EmpNo = :E"), {{QStringLiteral("E"), Variant(self)}});
            if (!dept->IsEmpty() && !dept->Fields(0).IsNull()) m.FieldByName(QStringLiteral("DeptNo")).SetValue(dept->Fields(0).Value());
        }
    }
    // Repeats the submit choice of the claim last saved as new.
    m_refCheck->setChecked(m_submitChoice);
    m_apportionInUse = IsFunctionInUse(QStringLiteral("84"), conn);
    m_lastShareDept.clear();
    openClaimRows(datasetDetail2, SharesSelect, QString());
    openClaimRows(datasetReceipts, ReceiptsSelect, QString());
    prepareCurrencies(QString());
    readBill(datasetDetail4, AssetLines, QString(), Variant());
    // The claim appended last gives its company; with continuous input also its parties, source and subject.
    const bool continuing = GetContinueAppend();
    // With the last claim in company 01 and department D2, a normal new claim takes 01 and keeps
    // the operator's own department. With continuous input D2 replaces it, along with the parties,
    // source and subject.
    for (const auto& [field, value] : m_carried)
        if (continuing || field == u"ComNo") m.FieldByName(field).SetValue(value);
    if (continuing) showSource();
    updateTaxFields(false);
}

// The currencies offered and the claim's: the one all its receipts are in, several when they differ,
// the home currency when it has none.
void TTCA004Form::prepareCurrencies(const QString& claimNo)
{
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    if (!conn) return;
    m_foreignInUse = IsFunctionInUse(QStringLiteral("1"), conn);
    m_homeCurrency = GetSysCfgText(QStringLiteral("BWB"), conn).trimmed();
    // Clearing and refilling the box would fire UpdateCurrencyRate several times on a half-filled
    // list. It is called once at the end instead.
    const QSignalBlocker quiet(m_moneyKind);
    m_moneyKind->clear();
    auto kinds = bills::openRows(*conn, QStringLiteral("SELECT MoneyKindNo, MoneyKindName FROM TAC062 WHERE StopUseState = 1 ORDER BY MoneyKindCode"), {});
    for (kinds->First(); !kinds->Eof(); kinds->Next()) {
        const QString no = kinds->Fields(0).AsString().trimmed();
        m_moneyKind->addItem(no.compare(m_homeCurrency, Qt::CaseInsensitive) == 0 ? QStringLiteral("本币(%1)").arg(kinds->Fields(1).AsString().trimmed())
                                                                                   : kinds->Fields(1).AsString().trimmed(),
                             no);
    }
    // A key no currency is expected to have; UpdateCurrencyRate and checkReceiptCurrencies test
    // for "-1" to recognise a claim in several currencies.
    m_moneyKind->addItem(QStringLiteral("多币种"), QStringLiteral("-1"));
    QStringList used;
    if (!claimNo.isEmpty()) {
        auto rows = bills::openRows(*conn, QStringLiteral("SELECT DISTINCT MoneyKindNo FROM TCA026 WHERE ChargeExpenseNo = :No"), {{QStringLiteral("No"), Variant(claimNo)}});
        // A receipt without a currency counts as one in the home currency, as it does in
        // checkReceiptCurrencies.
        for (rows->First(); !rows->Eof(); rows->Next()) used << (rows->Fields(0).IsNull() ? m_homeCurrency : rows->Fields(0).AsString().trimmed());
    }
    const QString current = used.size() > 1 ? QStringLiteral("-1") : used.isEmpty() ? m_homeCurrency : used.first();
    m_moneyKind->setCurrentIndex(std::max(0, m_moneyKind->findData(current)));
    // The currency columns of the receipts follow the switch as the foot fields do. The receipts
    // must be open by now, or there are no fields to show.
    for (const char* field : {"MoneyKindNo", "ExteriorMoneySum", "ExchangeRate"})
        if (TField* f = datasetReceipts.FindField(QString::fromLatin1(field))) f->SetVisible(m_foreignInUse);
    for (const auto& [label, widget] : m_currencyFields) {
        label->setVisible(m_foreignInUse);
        widget->setVisible(m_foreignInUse);
    }
    UpdateCurrencyRate();
}

// Keeps a receipt's home amount in step with its currency, foreign amount and rate. A change of
// currency first looks up the rate of the receipt's day, or of now when it has none; the home
// currency takes 1. An amount of 100.00 at 7.1234 gives a Sum of 712.34.
void TTCA004Form::receiptChanged(TField& field)
{
    if (m_busy || !entering() || !m_foreignInUse) return;
    // Writing ExchangeRate below would call this handler again; the flag makes that second call
    // return at once.
    const QScopedValueRollback<bool> busy(m_busy, true);
    TDataSet& row = datasetReceipts;
    if (field.FieldName() == u"MoneyKindNo") {
        const QString kind = textOf(row, "MoneyKindNo");
        const TField& day = row.FieldByName(QStringLiteral("BillDt"));
        const double rate = kind.isEmpty() || kind.compare(m_homeCurrency, Qt::CaseInsensitive) == 0
                                ? 1.0
                                : GetExchangeRate(kind, m_homeCurrency, day.IsNull() ? GetServerDateTime(&DataModule()->DBConn) : day.AsDateTime(),
                                                  &DataModule()->DBConn);
        row.FieldByName(QStringLiteral("ExchangeRate")).SetValue(Variant(rate > 0 ? rate : 1.0));
    }
    const TField& rate = row.FieldByName(QStringLiteral("ExchangeRate"));
    // A missing, zero or negative rate counts as 1, so the amount is taken over unchanged and
    // never turned to zero or below.
    const double factor = rate.IsNull() || rate.AsFloat() <= 0 ? 1.0 : rate.AsFloat();
    row.FieldByName(QStringLiteral("Sum")).SetValue(Variant(Currency::fromDouble(moneyOf(row, "ExteriorMoneySum").toDouble() * factor).rounded(2)));
}

void TTCA004Form::UpdateCurrencyRate()
{
    // The home total over the receipts' foreign total, shown for a claim in one foreign currency.
    Currency home, foreign;
    if (datasetReceipts.Active()) {
        TDataSet rows;
        rows.Clone(datasetReceipts);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            home = home + moneyOf(rows, "Sum");
            foreign = foreign + moneyOf(rows, "ExteriorMoneySum");
        }
    }
    home = home.rounded(2);
    // A home total of zero makes the foreign total zero as well, and a foreign total of zero shows
    // the rate as "0" instead of dividing by it. Otherwise 712.34 over 100.00 shows as 7.1234.
    foreign = home == Currency() ? Currency() : foreign.rounded(2);
    m_foreignTotal->setText(QString::number(foreign.toDouble(), 'f', 2));
    m_rate->setText(foreign == Currency() ? QStringLiteral("0") : QString::number(home.toDouble() / foreign.toDouble(), 'f', 4));
    const QString kind = m_moneyKind->currentData().toString();
    const bool single = m_foreignInUse && kind != u"-1" && kind.compare(m_homeCurrency, Qt::CaseInsensitive) != 0;
    // The currency box itself is passed over: it must stay visible while foreign currencies are in
    // use, or the user could not choose another one.
    for (const auto& [label, widget] : m_currencyFields)
        if (widget != m_moneyKind) {
            label->setVisible(single);
            widget->setVisible(single);
        }
}

// Stops a save when the claim is set to one currency and some receipt is in another. The first
// such receipt throws, with the names of its bill type and of the claim's currency in the message.
// A claim marked as having several currencies ("-1") may mix them. CheckBeforePost calls this
// before the base form's own checks.
void TTCA004Form::checkReceiptCurrencies()
{
    if (!m_foreignInUse || !datasetReceipts.Active()) return;
    const QString kind = m_moneyKind->currentData().toString();
    if (kind == u"-1") return;
    TDataSet rows;
    rows.Clone(datasetReceipts);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString own = textOf(rows, "MoneyKindNo").isEmpty() ? m_homeCurrency : textOf(rows, "MoneyKindNo");
        if (own.compare(kind, Qt::CaseInsensitive) == 0) continue;
        auto type = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BillTypeName FROM TAC004 WHERE BillTypeNo = :T"),
                                    {{QStringLiteral("T"), Variant(textOf(rows, "BillTypeNo"))}});
        const QString typeName = type->IsEmpty() ? textOf(rows, "BillTypeNo") : type->Fields(0).AsString().trimmed();
        auto name = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MoneyKindName FROM TAC062 WHERE MoneyKindNo = :K"),
                                    {{QStringLiteral("K"), Variant(kind)}});
        throw EDatabaseError(typeName + QStringLiteral("存在币种不等于") + (name->IsEmpty() ? kind : name->Fields(0).AsString().trimmed()) +
                             QStringLiteral("的票据！"));
    }
}

// Opens one of the claim's child tables by claim number, for entry as well as for the list and the
// share correction. Opening makes the fields anew, so visibility, captions, grid layout and change
// handlers are set each time. The lists of names cover several tables at once, and a field a table
// does not have is passed over.
void TTCA004Form::openClaimRows(TADODataSet& rows, const QString& select, const QString& claimNo)
{
    rows.Close();
    if (!DataModule()) return;
    rows.SetConnection(&DataModule()->DBConn);
    rows.SetCommandText(select);
    rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(claimNo));
    rows.Open();
    for (const char* hidden : {"ID", "ChargeExpenseNo", "RowMark"})
        if (TField* f = rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (const char* hidden : {"MoneyKindNo", "BillDt", "ExteriorMoneySum", "ExchangeRate", "IfOverStandard"})
        if (&rows == &datasetReceipts)
            if (TField* f = rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (const auto& [field, label] : {std::pair{"RowNo", "行号"}, {"DeptNo", "部门"}, {"DeptNm", "部门名称"}, {"EmpNo", "员工"},
                                       {"EmpNm", "员工名称"}, {"ApportScale", "分摊比例"}, {"ApportSum", "分摊金额"}, {"BillTypeNo", "票据类型"},
                                       {"Pages", "张数"}, {"Sum", "金额"}, {"TravelPathNo", "行程"}, {"DayNum", "天数"}, {"Memo", "说明"}})
        if (TField* f = rows.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // The columns the fields made again take the operator's layout of the grid.
    for (TDBGrid* grid : {m_shareGrid, m_listShareGrid})
        if (grid && grid->DataSet() == &rows) LoadGridIndividuation(grid);
    if (&rows == &datasetReceipts) {
        // A receipt in a currency is its amount in it at the rate of its day to the home currency.
        m_receiptLinks.clear();
        for (const char* field : {"MoneyKindNo", "ExteriorMoneySum", "ExchangeRate"})
            m_receiptLinks.push_back(rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField& f) { receiptChanged(f); }));
        return;
    }
    // The listed shares and the correction's shares stop here; only the shares of the claim being
    // entered get the handlers below.
    if (&rows != &datasetDetail2) return;
    // A new share takes what the others leave; a share typed as an amount gets its per cent of the claim,
    // one typed as a per cent its amount to the cent.
    m_shareLinks.clear();
    m_shareRowLinks.clear();
    m_shareLinks.push_back(rows.FieldByName(QStringLiteral("ApportSum")).OnChange.connect([this](TField&) { shareChanged(false); }));
    m_shareLinks.push_back(rows.FieldByName(QStringLiteral("ApportScale")).OnChange.connect([this](TField&) { shareChanged(true); }));
    m_shareRowLinks.push_back(rows.AfterInsert.connect([this](TDataSet&) { shareInserted(); }));
    m_shareRowLinks.push_back(rows.AfterScroll.connect([this](TDataSet&) { shareEntered(); }));
    // Remembers the department of the share just stored, which shareInserted proposes for the next
    // one, and takes the stored values as the ones to fall back to.
    m_shareRowLinks.push_back(rows.AfterPost.connect([this](TDataSet& ds) {
        if (const QString dept = textOf(ds, "DeptNo"); !dept.isEmpty()) m_lastShareDept = dept;
        shareEntered();
    }));
}

// Shares are worked out only if the function is switched on, a claim is being entered, the shares
// are open and PayoutType is not set.
bool TTCA004Form::apportioning() const
{
    if (!m_apportionInUse || !entering() || !datasetDetail2.Active()) return false;
    const TField* payout = datasetMaster.FindField(QStringLiteral("PayoutType"));
    return !payout || !payout->AsBoolean();
}

Currency TTCA004Form::apportionBase() const
{
    // The amount to be shared comes from the rule class, so the form does not carry a formula of
    // its own that could differ.
    return TTCA004Rule::ApportionBase(moneyOf(datasetMaster, "ExpenseSum"), moneyOf(datasetMaster, "StockTax"));
}

// Adds up the shares except the one being worked on. RecNo counts from 1 and the rows from 0,
// hence the minus one; during an insert the new row is not among the stored ones, so -1 leaves
// none out. Values are read by row index because moving the cursor would fire the scroll handler
// and overwrite the remembered values.
Currency TTCA004Form::otherShares()
{
    const int sum = datasetDetail2.FieldByName(QStringLiteral("ApportSum")).Index();
    const int current = datasetDetail2.State() == dsInsert ? -1 : datasetDetail2.RecNo() - 1;
    Currency total;
    for (int r = 0; r < datasetDetail2.RecordCount(); ++r)
        if (r != current) {
            const Variant v = datasetDetail2.ValueAt(r, sum);
            if (!v.isNull()) total = total + v.toCurrency();
        }
    return total;
}

// The first share is the claim's own department and employee with all of it; a later one starts in the
// department of the share before and takes the remainder.
void TTCA004Form::shareInserted()
{
    if (m_busy || !apportioning()) return;
    // The values written below are final; without the flag each would pass through shareChanged
    // and be checked and converted again.
    const QScopedValueRollback<bool> busy(m_busy, true);
    const Currency base = apportionBase();
    TDataSet& row = datasetDetail2;
    // The new row is not stored yet, so a count of 0 means that it is the first.
    if (row.RecordCount() == 0) {
        row.FieldByName(QStringLiteral("DeptNo")).SetValue(datasetMaster.FieldByName(QStringLiteral("DeptNo")).Value());
        row.FieldByName(QStringLiteral("EmpNo")).SetValue(datasetMaster.FieldByName(QStringLiteral("EmpNo")).Value());
        row.FieldByName(QStringLiteral("ApportScale")).SetValue(Variant(100));
        row.FieldByName(QStringLiteral("ApportSum")).SetValue(Variant(base.rounded(2)));
    } else {
        const QString dept = m_lastShareDept.isEmpty() ? textOf(datasetMaster, "DeptNo") : m_lastShareDept;
        row.FieldByName(QStringLiteral("DeptNo")).SetValue(dept.isEmpty() ? Variant::null() : Variant(dept));
        // With 1000.00 to share and 600.00 already given, the new row starts at 400.00 and 40 per
        // cent.
        const Currency rest = (base - otherShares()).rounded(2);
        row.FieldByName(QStringLiteral("ApportSum")).SetValue(Variant(rest));
        // A base of zero would divide by zero, so the per cent is set to 0 in that case.
        row.FieldByName(QStringLiteral("ApportScale"))
            .SetValue(Variant(base != Currency() && rest != Currency() ? rest.toDouble() * 100.0 / base.toDouble() : 0.0));
    }
    shareEntered();
}

// Remembers the current share as it stands, so shareChanged has something to go back to when it
// refuses a typed value. It runs on each move to another row and after each post.
void TTCA004Form::shareEntered()
{
    if (m_busy || !datasetDetail2.Active() || datasetDetail2.IsEmpty()) return;
    m_shareSumBefore = moneyOf(datasetDetail2, "ApportSum");
    m_shareScaleBefore = datasetDetail2.FieldByName(QStringLiteral("ApportScale")).Value();
}

// A share below zero, or one that takes the shares past the amount without tax, goes back to what it was.
void TTCA004Form::shareChanged(bool byScale)
{
    // The flag set next covers the method's own writes: amount and per cent each have a handler
    // that leads back here, and they would otherwise call each other in turn.
    if (m_busy || !entering()) return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    TDataSet& row = datasetDetail2;
    const Currency base = apportionBase();
    TField& scale = row.FieldByName(QStringLiteral("ApportScale"));
    TField& sum = row.FieldByName(QStringLiteral("ApportSum"));
    const double typedScale = scale.IsNull() ? 0.0 : scale.AsFloat();
    const Currency typedSum = sum.IsNull() ? Currency() : sum.AsCurrency();
    // A typed per cent is turned into an amount rounded to the cent: 33.333 per cent of 200.00 is
    // 66.666 and becomes 66.67.
    const Currency amount = byScale ? Currency::fromDouble(base.toDouble() * typedScale / 100.0).rounded(2) : typedSum.rounded(2);
    // Restores only the field that was typed; the other one has not been changed at this point and
    // still matches the old value.
    const auto refuse = [&](int phrase) {
        AppMessageBox(GetPhrase(phrase), GetPhrase(2008) + QStringLiteral("(%1)").arg(phrase), MB_OK | MB_ICONINFORMATION);
        if (byScale) scale.SetValue(m_shareScaleBefore);
        else sum.SetValue(Variant(m_shareSumBefore));
    };
    if ((byScale ? typedScale : typedSum.toDouble()) < 0) return refuse(7104);
    // Compares the rounded amount, so what is tested is what would be stored. Shares that reach
    // the base exactly are accepted.
    if (amount + otherShares() > base) return refuse(7105);
    // The amount is always written back in its rounded form. The per cent is renewed only when the
    // amount was typed, so 50.00 of 200.00 gives 25, while a typed per cent stays as entered.
    sum.SetValue(Variant(amount));
    if (!byScale) scale.SetValue(Variant(base != Currency() ? amount.toDouble() * 100.0 / base.toDouble() : 0.0));
}

// Spreads the untaxed amount over the existing shares by their per cents after the amount has
// changed. With 100.00 and three shares of 33.33 per cent, the first two get 33.33 each and the
// last 33.34. It returns at once while m_busy is set, so callers have to release the flag before
// they call it.
void TTCA004Form::ApplyApportionFromUntaxed()
{
    if (m_busy || !apportioning()) return;
    TADODataSet& rows = datasetDetail2;
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    // A claim typed without receipts keeps the shares the user types.
    if (datasetDetail.Active() && datasetDetail.IsEmpty() && datasetDetail.State() != dsInsert) return;
    // Appending fires shareInserted, which makes the first share of 100 per cent for the claim's
    // own employee. That handler does nothing under m_busy, so the flag is set only after this
    // branch.
    if (rows.IsEmpty()) {
        rows.Append();
        rows.Post();
        return;
    }
    const QScopedValueRollback<bool> busy(m_busy, true);
    const Currency base = apportionBase();
    const int at = rows.RecNo();
    const int count = rows.RecordCount();
    Currency given;
    int r = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ++r;
        rows.Edit();
        Currency share;
        // A single share takes everything whatever its per cent was, and its per cent is corrected
        // to 100.
        if (count == 1) {
            rows.FieldByName(QStringLiteral("ApportScale")).SetValue(Variant(100));
            share = base.rounded(2);
        } else if (r == count) {
            share = base - given; // the last share takes the remainder, so the shares add up to the cent
        } else {
            share = Currency::fromDouble(base.toDouble() * rows.FieldByName(QStringLiteral("ApportScale")).AsFloat() / 100.0).rounded(2);
        }
        rows.FieldByName(QStringLiteral("ApportSum")).SetValue(Variant(share));
        rows.Post();
        given = given + share;
    }
    rows.SetRecNo(at);
}

// Opening a dataset makes its fields anew, so their change handlers are connected here at each
// opening. The master's branch clears m_links and the detail adds its own link to the same list
// afterwards; the master therefore has to open before the detail, or the detail's link would be
// lost.
void TTCA004Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        // The amount without tax follows the amount and the tax as they are typed.
        auto untaxed = [this](TField&) {
            if (m_busy || !entering()) return;
            const Currency before = moneyOf(datasetMaster, "UnTxSum");
            const Currency untaxed = moneyOf(datasetMaster, "ExpenseSum") - moneyOf(datasetMaster, "StockTax");
            // Stops here when nothing changed, so the shares are not spread again without need. A
            // null field is still written, so that a difference of zero is stored as a value.
            if (untaxed == before && !datasetMaster.FieldByName(QStringLiteral("UnTxSum")).IsNull()) return;
            // The flag covers this one write and is released before the shares are spread, since
            // that method returns at once while it is set.
            m_busy = true;
            datasetMaster.FieldByName(QStringLiteral("UnTxSum")).SetValue(Variant(untaxed));
            m_busy = false;
            ApplyApportionFromUntaxed();
        };
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ExpenseSum")).OnChange.connect(untaxed));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("StockTax")).OnChange.connect(untaxed));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("BudgetSubjectNo")).OnChange.connect([this](TField&) {
            // The lines go first: they can change the claimed amount, and updateTaxFields may then
            // clear the tax and so renew the untaxed amount.
            fillBillTypesOfSubject();
            updateTaxFields(true);
        }));
        return;
    }
    if (&dataSet == &datasetDetail4) {
        m_assetHelpers.clear();
        // These helpers look after the row numbers and row marks of the asset lines. They are made
        // again at each opening because they are bound to its fields.
        m_assetHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail4, QStringLiteral("RowNo")));
        m_assetHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail4, QStringLiteral("RowMark"), QString()));
        for (const char* hidden : {"ID", "ChargeExpenseNo", "RowMark"})
            if (TField* f = datasetDetail4.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
        return;
    }
    if (&dataSet != &datasetDetail) return;
    // The claimed amount is what the receipts add up to.
    m_links.push_back(datasetDetail.FieldByName(QStringLiteral("Sum1")).OnChange.connect([this](TField&) { sumReceipts(); }));
}

// Shows or hides the input tax and the untaxed amount according to the subject's TxMark. When the
// subject has just changed to an untaxed one, a tax already typed is set to zero, and the change
// handler carries that on to the untaxed amount and the shares.
void TTCA004Form::updateTaxFields(bool subjectChanged)
{
    if (!DataModule() || !datasetMaster.Active()) return;
    const QString subject = textOf(datasetMaster, "BudgetSubjectNo");
    bool taxed = false;
    if (!subject.isEmpty()) {
        auto mark = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COALESCE(TxMark, 0) FROM TAC001 WHERE ChargeSubjectNo = :S"),
                                    {{QStringLiteral("S"), Variant(subject)}});
        taxed = !mark->IsEmpty() && mark->Fields(0).AsInteger() != 0;
    }
    // An untaxed subject's claim has no input tax; one stored with tax still shows it.
    if (subjectChanged && !taxed && entering() && moneyOf(datasetMaster, "StockTax") != Currency()) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("StockTax")).SetValue(Variant(Currency()));
    }
    // On a new claim the subject alone decides. A stored claim with a tax of 13.00 keeps the
    // fields visible even when its subject is not taxed, so the amounts on screen still add up.
    const bool shown = taxed || (GetFormState() != FormStates::Append && moneyOf(datasetMaster, "StockTax") != Currency());
    for (const char* field : {"StockTax", "UnTxSum"}) {
        if (QWidget* edit = MasterControl(QString::fromLatin1(field))) edit->setVisible(shown);
        if (QLabel* label = MasterLabel(QString::fromLatin1(field))) label->setVisible(shown);
    }
}

// Fits the claim's lines to the bill types linked to the new subject. With lines A and B and a
// subject linked to B and C, A is deleted, B keeps its pages and amount, and C is added empty.
// Stopped bill types are not offered. The shares are cleared and built again from the new total.
void TTCA004Form::fillBillTypesOfSubject()
{
    if (m_busy || !entering() || !DataModule() || !datasetDetail.Active()) return;
    const QString subject = textOf(datasetMaster, "BudgetSubjectNo");
    QStringList types;
    if (!subject.isEmpty()) {
        auto linked = bills::openRows(DataModule()->DBConn,
                                      QStringLiteral("SELECT L.BillTypeNo FROM TAC007 L INNER JOIN TAC004 T ON T.BillTypeNo = L.BillTypeNo "
                                                     "WHERE L.ChargeSubjectNo = :S AND COALESCE(T.StopUseState, 1) = 1 ORDER BY L.BillTypeNo"),
                                      {{QStringLiteral("S"), Variant(subject)}});
        for (linked->First(); !linked->Eof(); linked->Next()) types << linked->Fields(0).AsString().trimmed();
    }
    // A subject without linked bill types leaves the lines as they are.
    if (types.isEmpty()) return;
    {
        const QScopedValueRollback<bool> busy(m_busy, true);
        // The shares were of the old subject's claim.
        if (datasetDetail2.Active())
            while (!datasetDetail2.IsEmpty()) {
                datasetDetail2.First();
                datasetDetail2.Delete();
            }
        // An open row is posted first, as the walk below moves the cursor and deletes rows.
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
        QStringList present;
        for (datasetDetail.First(); !datasetDetail.Eof();) {
            const QString type = textOf(datasetDetail, "BillTypeNo");
            if (!types.contains(type, Qt::CaseInsensitive)) {
                datasetDetail.Delete();
                continue;
            }
            present << type;
            datasetDetail.Next();
        }
        for (const QString& type : types) {
            if (present.contains(type, Qt::CaseInsensitive)) continue;
            datasetDetail.Append();
            datasetDetail.FieldByName(QStringLiteral("BillTypeNo")).SetValue(Variant(type));
            datasetDetail.FieldByName(QStringLiteral("Pages")).SetValue(Variant(0));
            datasetDetail.FieldByName(QStringLiteral("Sum1")).SetValue(Variant(Currency()));
            datasetDetail.Post();
        }
        datasetDetail.First();
    }
    // The flag kept the total still during the walk, so it is worked out once here. The shares are
    // spread explicitly as well: if the total came out the same, the untaxed handler would stop
    // early and the deleted shares would stay away.
    sumReceipts();
    ApplyApportionFromUntaxed();
}

// Sets the claimed amount to the sum of the bill-type lines, from where the untaxed amount and the
// shares follow. The clone sees the lines as stored. With lines of 10, 20 and 30 and the second
// being changed to 25, that row is left out of the clone's sum and its typed value added, giving
// 65.
void TTCA004Form::sumReceipts()
{
    if (m_busy || !entering()) return;
    TDataSet rows;
    rows.Clone(datasetDetail);
    Currency total;
    for (rows.First(); !rows.Eof(); rows.Next()) total = total + moneyOf(rows, "Sum1");
    // The line being typed counts with its new amount.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) {
        total = Currency();
        const int at = datasetDetail.RecNo();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.RecNo() != at) total = total + moneyOf(rows, "Sum1");
        total = total + moneyOf(datasetDetail, "Sum1");
    }
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("ExpenseSum")).SetValue(Variant(total));
}

// Loads what belongs to the current claim after the base form has loaded its master and lines. Two
// numbers are in play: the claim selected in the list feeds the list's share and asset pages, and
// the claim in the master feeds the entry pages.
void TTCA004Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    const QString listed = datasetResult.Active() && !datasetResult.IsEmpty() ? textOf(datasetResult, "ChargeExpenseNo") : QString();
    openClaimRows(DataSetVCA006, ListSharesSelect, listed);
    const QString entered = datasetMaster.Active() && !datasetMaster.IsEmpty() ? textOf(datasetMaster, "ChargeExpenseNo") : QString();
    if (DataModule()) m_apportionInUse = IsFunctionInUse(QStringLiteral("84"), &DataModule()->DBConn);
    m_lastShareDept.clear();
    // Shares and receipts are opened before the itinerary and the currencies are worked out,
    // because both of those add up the receipts.
    openClaimRows(datasetDetail2, SharesSelect, entered);
    openClaimRows(datasetReceipts, ReceiptsSelect, entered);
    ReloadItinerary();
    prepareCurrencies(entered);
    readBill(datasetDetail4, AssetLines, entered.isEmpty() ? QString() : QStringLiteral("ChargeExpenseNo"), Variant(entered));
    DataSetVCA009.Close();
    if (DataModule()) {
        DataSetVCA009.SetConnection(&DataModule()->DBConn);
        DataSetVCA009.SetCommandText(QStringLiteral("SELECT * FROM VCA009 WHERE ChargeExpenseNo = :No ORDER BY RowNo"));
        DataSetVCA009.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(listed));
        DataSetVCA009.Open();
    }
    // For a stored claim the box tells whether it has left the making state; for a new one it
    // shows the remembered choice.
    m_refCheck->setChecked(GetFormState() == FormStates::Append ? m_submitChoice : textOf(datasetMaster, "BlProcStateNo") != u"MAK");
    showSource();
    updateTaxFields(false);
    refreshProcessActions();
}

void TTCA004Form::PrepareDetailForSave()
{
    TvqQueryInputForm::PrepareDetailForSave();
    // Receipt lines with nothing on them and shares of nothing are dropped.
    for (TADODataSet* rows : {&datasetDetail, &datasetDetail2, &datasetDetail4}) {
        if (!rows->Active()) continue;
        if (rows->State() == dsEdit || rows->State() == dsInsert) rows->Post();
        // What counts as empty differs by table. A bill-type line needs no pages, no amount and no
        // remark, so one with just a remark is kept. A share is empty without an amount, and an
        // asset line without both an amount and an asset number.
        const auto empty = [this, rows] {
            return rows == &datasetDetail ? rows->FieldByName(QStringLiteral("Pages")).AsInteger() == 0 && moneyOf(*rows, "Sum1") == Currency() &&
                                                textOf(*rows, "Memo").isEmpty()
                   : rows == &datasetDetail2 ? moneyOf(*rows, "ApportSum") == Currency()
                                             : moneyOf(*rows, "Sum") == Currency() && textOf(*rows, "BankrollNo").isEmpty();
        };
        // One empty row at a time from the top: a delete does not always leave the cursor on the row after.
        for (bool removed = true; removed;) {
            removed = false;
            // Starts again from the top after each delete and ends with a pass that finds nothing
            // empty.
            for (rows->First(); !rows->Eof(); rows->Next())
                if (empty()) {
                    rows->Delete();
                    removed = true;
                    break;
                }
        }
    }
}

// Stores the operator's column layouts; openClaimRows loads those of the two share grids again
// whenever their fields are made anew. It comes before the base form closes, while the grids still
// have their columns.
void TTCA004Form::FormClose(TCloseAction& action)
{
    for (const char* name : {"Grid2", "GridVCA006", "GridVCA009"})
        if (auto* grid = findChild<TDBGrid*>(QString::fromLatin1(name))) SaveGridIndividuation(grid);
    TvqQueryInputForm::FormClose(action);
}

// After a new claim is stored, keeps the values InitNewRecord may pass on to the next one. The
// flag was set in CheckBeforePost, while the form was still in append state, and is used up here,
// so saving an edited claim passes nothing on. The subject stands last in the list because setting
// it runs handlers that look at the source.
void TTCA004Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    if (!m_appendPosting || !datasetMaster.Active() || datasetMaster.IsEmpty()) return;
    m_appendPosting = false;
    m_carried.clear();
    for (const char* field : {"ComNo", "DeptNo", "SquareManTypeNo", "EmpNo", "SquareManNo", "CustNo", "PayoutType", "ShiftToBlKindNo", "BudgetBlNo",
                              "BudgetSubjectNo"})
        m_carried.emplace_back(QString::fromLatin1(field), datasetMaster.FieldByName(QString::fromLatin1(field)).Value());
}

// Runs the claim's own checks before the base form's, and refuses by exception. It also records
// whether this save is an append, for AfterPost, and hands the submit tick to the rule, which has
// to know it before the save starts.
bool TTCA004Form::CheckBeforePost()
{
    m_appendPosting = GetFormState() == FormStates::Append;
    TDataSet& m = datasetMaster;
    const TField& rendered = m.FieldByName(QStringLiteral("RenderAccountDt"));
    const TField& happened = m.FieldByName(QStringLiteral("pDt"));
    // Only the days are compared, so accounting on the day the expense arose is accepted whatever
    // the times. If either date is missing, the check is left out.
    if (!rendered.IsNull() && !happened.IsNull() && rendered.AsDateTime().datePart() < happened.AsDateTime().datePart())
        throw EDatabaseError(GetPhrase(7631));
    if (moneyOf(m, "ExpenseSum") == Currency()) throw EDatabaseError(GetPhrase(7632));
    checkReceiptCurrencies();
    if (m_rule) m_rule->SubmitFlag = m_refCheck->isChecked();
    if (GetFormState() == FormStates::Append) m_submitChoice = m_refCheck->isChecked();
    return TvqQueryInputForm::CheckBeforePost();
}

// Brings this form's own actions in line each time the base form updates its own. The subject list
// is limited only during entry and opened up again otherwise.
void TTCA004Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // A new claim by source is a new claim: there while one may be made.
    for (const char* name : {"AppendBySQ", "AppendByBudget"}) {
        TAction* source = Action(QString::fromLatin1(name));
        source->setVisible(Action(QStringLiteral("actAppend"))->isVisible());
        source->setEnabled(Action(QStringLiteral("actAppend"))->isEnabled());
    }
    Action(QStringLiteral("ActSetSubject"))->setEnabled(entering());
    // Whether a claim is posted is told where it may be posted.
    if (TField* posted = datasetResult.FindField(QStringLiteral("AccountStateName")))
        if (TAction* voucher = Action(QStringLiteral("ActAppendVoucher"))) posted->SetVisible(voucher->isVisible());
    FilterClaimableSubjects(!entering());
    if (m_travelBox) m_travelBox->setEnabled(entering());
    refreshProcessActions();
}

// Limits the subjects offered in the subject box. A claim on a budget takes the subjects of the
// budget's lines; with function 77 the operator's own list in TAC026 counts too, and only subjects
// in both remain. With S1 and S2 allowed and S2 and S3 on the budget, S2 is offered. The super
// user is held to the budget's lines alone.
void TTCA004Form::FilterClaimableSubjects(bool unfilter)
{
    auto* box = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("BudgetSubjectNo")));
    TvqDM* dm = DataModule();
    if (!box || !dm) return;
    if (unfilter) {
        box->SetLimitIDs(QString());
        return;
    }
    // A claim on a budget takes the subjects of the budget's lines.
    const bool onBudget = textOf(datasetMaster, "ShiftToBlKindNo").compare(u"TCA002", Qt::CaseInsensitive) == 0 &&
                          !textOf(datasetMaster, "BudgetBlNo").isEmpty();
    const QString budget = onBudget ? textOf(datasetMaster, "BudgetBlNo") : QString();
    // The lines' subjects are read again only when the budget number changes, since this method
    // runs at each update of the actions.
    if (budget != m_linesOfBudget) {
        m_linesOfBudget = budget;
        m_budgetLineSubjects = TTCA004seleform::LineSubjects(dm->DBConn, budget, textOf(datasetMaster, "ChargeExpenseNo"));
    }
    const QStringList& lines = m_budgetLineSubjects;
    if (!m_claimableInUse || dm->LoginInfo.LoginID == 1) {
        box->SetLimitIDs(lines.isEmpty() ? QString() : lines.join(u','));
        return;
    }
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ChargeSubjectNo FROM TAC026 WHERE EmpNo = :E ORDER BY ChargeSubjectNo"),
                                {{QStringLiteral("E"), Variant(dm->LoginInfo.HandlerNo.trimmed())}});
    QStringList keys;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString key = rows->Fields(0).AsString().trimmed(); lines.isEmpty() || lines.contains(key)) keys << key;
    // A claim of a budget keeps the subject it was modified from.
    if (GetFormState() == FormStates::Edit && textOf(datasetMaster, "ShiftToBlKindNo") == u"TCA002" && !m_subjectAtEdit.isEmpty() &&
        !keys.contains(m_subjectAtEdit))
        keys << m_subjectAtEdit;
    // An empty text would lift the limit altogether, so a list without any subject is given as
    // "-1", which matches nothing.
    box->SetLimitIDs(keys.isEmpty() ? QStringLiteral("-1") : keys.join(u','));
}

// Lets the operator set his own claimable subjects during entry; the window's query is held to his
// employee number. Afterwards the limit is worked out again from the table, so a subject just
// added can be chosen at once.
void TTCA004Form::SetClaimableSubjects()
{
    TvqDM* dm = DataModule();
    if (!dm || !entering() || !m_claimableInUse) return;
    std::unique_ptr<QWidget> made(CreateObjectForm(&settings::TTAC026_1Form::staticMetaObject, QStringLiteral("TAC026"), ShowHidden));
    auto* window = qobject_cast<settings::TTAC026_1Form*>(made.get());
    if (!window) return;
    window->setWindowTitle(QStringLiteral("可报科目设置"));
    window->resize(700, 480);
    // The operator sets his own subjects.
    TSqlCondition own;
    own.sql(QStringLiteral("EmpNo = ")).value(dm->LoginInfo.HandlerNo.trimmed());
    window->GetRule()->Query(own, false, true);
    if (runSubjectSettings) runSubjectSettings(*window);
    else window->ShowModal();
    // The settings window is destroyed before the subject box is brought up to date.
    made.reset();
    if (auto* box = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("BudgetSubjectNo")))) {
        box->SetLimitIDs(QString());
        FilterClaimableSubjects(false);
    }
}

// Sets which process actions can run on the current claim, from its state, budget control,
// over-standard mark and payment. Nothing is enabled by state while a claim is being entered or
// the list is empty. It runs after each load, after each change of the ticks and with each update
// of the actions.
void TTCA004Form::refreshProcessActions()
{
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty() && !entering();
    const QString state = listed ? textOf(datasetResult, "BlProcStateNo") : QString();
    const int control = listed ? datasetResult.FieldByName(QStringLiteral("ExpenseContlNo")).AsInteger() : 0;
    const bool waiting = state == u"UBD";
    const bool processed = state == u"STA" || state == u"REA";
    const bool unpaid = listed && datasetResult.FieldByName(QStringLiteral("PayOutState")).AsInteger() == 1;
    const TField* markField = listed ? datasetResult.FindField(QStringLiteral("OverStandardExamineMark")) : nullptr;
    const int mark = markField ? markField->AsInteger() : 0;
    // A claim waiting (UBD) on a budget with mark 0 can be cut from the budget or approved over
    // it; with mark 1 the over-standard approval takes the place of the cut. Once processed and
    // unpaid, the control number names the step that can be undone: 2 the budget cut, 3 the claim
    // outside the budget, 4 the over-budget approval. A plain withdrawal is closed for 3 and 4,
    // which have to be undone first.
    const std::pair<const char*, bool> enabled[] = {
        {"actRefer", state == u"MAK"},
        {"actCancelRefer", (waiting || processed) && unpaid && control != 3 && control != 4},
        {"ActOverStand_2", waiting && mark == 1},
        {"ActCancelOverStand_2", mark == 2 && (waiting || (processed && unpaid && control != 3 && control != 4))},
        {"ActBudgetCut", waiting && mark != 1},
        {"ActOverBudget_2", waiting && textOf(datasetResult, "ShiftToBlKindNo") == u"TCA002"},
        {"actOutExpense_2", waiting && textOf(datasetResult, "ShiftToBlKindNo") != u"TCA002"},
        {"ActCancelBudgetCut", processed && unpaid && control == 2},
        {"ActCancelOverBudget_2", processed && unpaid && control == 4},
        {"actCancelOutExpense_2", processed && unpaid && control == 3},
        {"ActApport", listed},
        {"BitBtn4", listed},
        {"ActApportDate", listed},
    };
    for (const auto& [name, on] : enabled)
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(on);
    // In a started approval a claim is taken back only while nobody has approved it.
    TAction* withdraw = Action(QStringLiteral("actCancelRefer"));
    // The approval progress is queried only if the action would otherwise be available, which
    // saves a round trip for most rows.
    if (withdraw->isEnabled() && withdraw->isVisible() && DataModule() && m_approvalStarted)
        withdraw->setEnabled(bills::BillExamineProgress(TTCA004Rule::Kind(), textOf(datasetResult, "ChargeExpenseNo"), DataModule()->DBConn) == u"1");
    // Ticked claims are submitted or taken back as the process finds each of them.
    if (listed && Marks().Ticked() > 0) {
        // The current row's state says nothing about the other ticked rows, so both actions are
        // opened and the process decides claim by claim.
        Action(QStringLiteral("actRefer"))->setEnabled(true);
        withdraw->setEnabled(true);
    }
    // Each approval pair shows the action that may run, and is there while either is the operator's.
    for (std::size_t i = 0; i < std::size(ActionPairs); ++i) {
        TAction* action = Action(QString::fromLatin1(ActionPairs[i].action));
        TAction* cancel = Action(QString::fromLatin1(ActionPairs[i].cancel));
        // Stops if the toolbar places are not built yet.
        if (i >= m_pairPlaces.size()) break;
        m_pairPlaces[i]->setVisible(action->isVisible() || cancel->isVisible());
        auto* panel = qobject_cast<QStackedWidget*>(ToolBar()->widgetForAction(m_pairPlaces[i]));
        if (!panel) continue;
        // Page 0 holds the action and page 1 its cancellation. The cancellation comes to the front
        // when it can run and the action cannot, or when the operator does not have the action at
        // all. If neither can run, the action stays in front, greyed.
        const bool cancelInFront = cancel->isVisible() && cancel->isEnabled() && !(action->isVisible() && action->isEnabled());
        panel->setCurrentIndex(cancelInFront || !action->isVisible() ? 1 : 0);
    }
    if (TAction* a = Action(QStringLiteral("actCANo"))) {
        bool owing = false;
        if (listed && DataModule()) {
            auto balance = bills::openRows(DataModule()->DBConn,
                                           QStringLiteral("SELECT SUM(Orientation * Sum) FROM TCC010 WHERE ComNo = :Com AND SquareManTypeNo = :Kind AND SquareManNo = :Party"),
                                           {{QStringLiteral("Com"), Variant(textOf(datasetResult, "ComNo"))},
                                            {QStringLiteral("Kind"), Variant(textOf(datasetResult, "SquareManTypeNo"))},
                                            {QStringLiteral("Party"), Variant(textOf(datasetResult, "SquareManNo"))}});
            // The balance action is there only for a party with a sum above zero in the pool. SUM
            // over no rows gives null, which counts as nothing owed.
            owing = !balance->IsEmpty() && !balance->Fields(0).IsNull() && balance->Fields(0).AsCurrency() > Currency();
        }
        a->setEnabled(owing);
    }
}

QStringList TTCA004Form::ChosenClaims()
{
    return SplitKeys(GetOperateKeys());
}

// Applies one operation to the ticked claims, or to what the base form gives as the operated keys.
// A message from the rule is shown, and the list is read again in either case, because some claims
// may have changed while others were refused.
void TTCA004Form::RunProcess(int operation)
{
    if (!m_rule) return;
    const QStringList claims = ChosenClaims();
    if (claims.isEmpty()) return;
    m_rule->RunClaims(operation, claims, LastProcessMessage);
    if (!LastProcessMessage.isEmpty()) AppMessageBox(LastProcessMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // The list is read again under its own query: the claims it showed, as they now stand.
    Refresh();
}

// Made at first use, so a form that never shows payments does not pay for the page. The member is
// set before DoRefreshTimer runs, because that method returns while there is no tab; calling it
// fills the new page at once.
cash::TTCB002DetailForm* TTCA004Form::PaymentsTab()
{
    if (!m_paymentsTab) {
        m_paymentsTab = new cash::TTCB002DetailForm;
        m_paymentsTab->SetPaymentsView(QStringLiteral("VCB002_2_Detail"));
        CreateDetailPage(m_paymentsTab, QStringLiteral("付款单"), QStringLiteral("FKD"), 1);
        DoRefreshTimer();
    }
    return m_paymentsTab;
}

// Moves the payments page along with the list: it gets the claim's states first and then its
// number. An empty list passes empty texts, which clears the page of the former claim.
void TTCA004Form::DoRefreshTimer()
{
    TvqQueryInputForm::DoRefreshTimer();
    if (!m_paymentsTab) return;
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    m_paymentsTab->SetOwnerBill(QStringLiteral("TCA004"), listed ? textOf(datasetResult, "BlProcStateNo") : QString(),
                                listed ? textOf(datasetResult, "BlActStateNo") : QString());
    m_paymentsTab->ShowBillDetail(listed ? textOf(datasetResult, "ChargeExpenseNo") : QString());
}

void TTCA004Form::PayThroughPaymentsTab()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        ShowMessage(QStringLiteral("无付款单据，无法付款！"));
        return;
    }
    cash::TTCB002DetailForm* tab = PaymentsTab();
    // An existing tab may still stand on another claim, so it is brought to the current row, and
    // its actions are worked out again before they are tested. The payment runs only if the tab
    // itself would offer it.
    DoRefreshTimer();
    tab->RefreshActions();
    if (tab->ActPay && tab->ActPay->isVisible() && tab->ActPay->isEnabled()) tab->ActPay->Execute();
    else AppMessageBox(QStringLiteral("您暂时不能执行付款操作！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTCA004Form::ViewClaimPayments()
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const Currency sum = datasetResult.FieldByName(QStringLiteral("ExpenseSum")).AsCurrency();
    ShowClaimPayments(*DataModule(), textOf(datasetResult, "ChargeExpenseNo"), QString::number(sum.rounded(2).toDouble(), 'f', 2), this,
                      runPaymentsWindow);
}

void TTCA004Form::ViewPersonalPayments()
{
    if (!DataModule()) return;
    const QString me = DataModule()->LoginInfo.HandlerNo.trimmed();
    if (me.isEmpty()) return;
    ShowPersonalPayments(*DataModule(), {me}, DataModule()->LoginInfo.HandlerNm.trimmed(), this, runPaymentsWindow);
}

void TTCA004Form::ViewCurrentAccounts()
{
    if (!FindBillClassEntry(u"TCC010_5") || !DataModule()) return;
    const QMetaObject* query = GetBillClass(QStringLiteral("TCC010_5"));
    std::unique_ptr<QWidget> made(CreateObjectForm(query, QStringLiteral("TCC010_5"), ShowHidden));
    auto* window = qobject_cast<current::TTCC010_5Form*>(made.get());
    if (!window) return;
    // The query starts with the companies and employees chosen in the claim list's search fields.
    window->SetLimitLists(m_query->Company->Values(), m_query->Employee->Values());
    if (runAccountQuery) runAccountQuery(*window);
    else window->ShowModal();
}

void TTCA004Form::ShowPartyBalance()
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_balance) m_balance = new TTCA004CANoForm(this);
    m_balance->ShowParty(DataModule()->DBConn, textOf(datasetResult, "ComNo"), textOf(datasetResult, "ComNm"), textOf(datasetResult, "SquareManTypeNo"),
                         textOf(datasetResult, "SquareManNo"), textOf(datasetResult, "SquareManName"));
    if (runBalanceForm) runBalanceForm(*m_balance);
    else m_balance->ShowModal();
}

// Returns the reasons why the claims cannot be paid together, or an empty text if they can. A
// second party ends the check at once, since the other findings do not matter then. Otherwise all
// claims already paid or not in force are listed, and one claim can appear in both lists. The rows
// must not be empty, and the cursor is left moved.
QString TTCA004Form::refusePayment(TDataSet& claims) const
{
    QStringList paid, notInForce;
    const auto party = [&claims] {
        // A control character joins the three parts, so that "1" with "23" cannot be taken for
        // "12" with "3".
        return QStringList{textOf(claims, "ComNo"), textOf(claims, "SquareManTypeNo"), textOf(claims, "SquareManNo")}.join(u'\x1f');
    };
    claims.First();
    const QString first = party();
    for (; !claims.Eof(); claims.Next()) {
        const QString no = textOf(claims, "ChargeExpenseNo");
        // One payment pays one party of one company: claims of several would pay the last one's.
        if (party() != first) return QStringLiteral("结算人不唯一，不能付款!");
        if (claims.FieldByName(QStringLiteral("PayOutState")).AsInteger() == 0) paid << QStringLiteral("单号为:") + no + QStringLiteral("单据已经付款");
        if (textOf(claims, "BlProcStateNo") != u"REA") notInForce << QStringLiteral("单号为:") + no + QStringLiteral("的单据未生效");
    }
    QStringList parts;
    if (!paid.isEmpty()) parts << paid.join(u'\n');
    if (!notInForce.isEmpty()) parts << notInForce.join(u'\n');
    return parts.join(u'\n');
}

// Makes one payment for the chosen claims. They are read again from the database instead of
// trusting the list, checked by refusePayment, then checked for entries that already carry a
// payment number. What passes is added up and handed to the cash module as the source of a new
// payment.
void TTCA004Form::PayClaims()
{
    if (!DataModule() || entering() || !datasetResult.Active()) return;
    TADOConnection& connection = DataModule()->DBConn;
    const QString caption = GetPhrase(7008);
    const QStringList claims = ChosenClaims();
    if (claims.isEmpty()) {
        AppMessageBox(GetPhrase(7500), caption + QStringLiteral("(7500)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    bills::SqlArgs args;
    QStringList marks;
    for (const QString& no : claims) {
        // Each claim number gets a parameter of its own, :C0, :C1 and so on, so the numbers never
        // become part of the statement's text. The same marks and arguments serve the second query
        // below.
        marks << QStringLiteral(":C%1").arg(args.size());
        args.emplace_back(QStringLiteral("C%1").arg(args.size()), Variant(no));
    }
    auto read = bills::openRows(connection,
                                QStringLiteral("SELECT ChargeExpenseNo, ComNo, SquareManTypeNo, SquareManNo, DeptNo, EmpNo, ExpenseSum, BlProcStateNo, "
                                               "PayOutState FROM VCA004 WHERE ChargeExpenseNo IN (%1) ORDER BY ChargeExpenseNo")
                                    .arg(marks.join(u',')),
                                args);
    if (read->IsEmpty()) {
        AppMessageBox(GetPhrase(7500), caption + QStringLiteral("(7500)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (const QString refusal = refusePayment(*read); !refusal.isEmpty()) {
        AppMessageBox(refusal, caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The claims' entries in the pool: none may be paid already, and the payment takes each of them.
    auto entries = bills::openRows(connection,
                                   QStringLiteral("SELECT BlNo, CANo, PayBN FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo IN (%1) ORDER BY BlNo, ID")
                                       .arg(marks.join(u',')),
                                   args);
    QStringList paidLines, keys;
    for (entries->First(); !entries->Eof(); entries->Next()) {
        if (const QString payment = textOf(*entries, "PayBN"); !payment.isEmpty())
            paidLines << QStringLiteral("单号为:%1的单据已执行过付款操作，生成的付款单号为:%2").arg(textOf(*entries, "BlNo"), payment);
        // The entry numbers are quoted one by one and joined with commas for the payment's source.
        keys << u'\'' + textOf(*entries, "CANo") + u'\'';
    }
    if (!paidLines.isEmpty()) {
        AppMessageBox(paidLines.join(u'\n'), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Currency total;
    for (read->First(); !read->Eof(); read->Next()) total = total + read->FieldByName(QStringLiteral("ExpenseSum")).AsCurrency();
    // Department and employee come from the claim with the highest number, as the rows are ordered
    // by it. Company and party are the same on all rows after refusePayment.
    read->Last();
    cash::TFundBillSource source;
    source.company = textOf(*read, "ComNo");
    source.partyType = textOf(*read, "SquareManTypeNo");
    source.party = textOf(*read, "SquareManNo");
    source.deptNo = textOf(*read, "DeptNo");
    source.empNo = textOf(*read, "EmpNo");
    source.sum = total;
    source.gathPayType = QStringLiteral("3");
    source.entries = keys.join(u',');
    source.sourceKind = QStringLiteral("TCA004");
    // A source number is given only for a single claim; for several claims the entries alone tell
    // what is paid.
    if (read->RecordCount() == 1) source.sourceNo = textOf(*read, "ChargeExpenseNo");
    // One payment at a time from the list: a payment left unsaved goes.
    if (m_payment) m_payment->close();
    m_payment = nullptr;
    try {
        cash::IFundBillForm* made = cash::CreateCashBankBillFromSource(cash::FundBillKind::Payment, cash::FundMedium::Cash, source, this);
        // IFundBillForm is an interface, so the window behind it is found by a cast at run time.
        m_payment = dynamic_cast<QWidget*>(made);
    } catch (const Exception& e) {
        AppMessageBox(e.message(), caption, MB_OK | MB_ICONINFORMATION);
    }
}

// Pays through the picker of current-account entries. It starts from the current claim's company,
// party and number; ticked claims replace the number and have to share one settlement party. The
// picker can return without having made a payment.
void TTCA004Form::PayThroughCurrentAccounts()
{
    if (!DataModule() || entering()) return;
    cash::TCurrentAccountPickerHooks hooks;
    if (preparePicker) preparePicker(hooks);
    QString partyType, party, company, claims;
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        partyType = textOf(datasetResult, "SquareManTypeNo");
        company = textOf(datasetResult, "ComNo");
        party = textOf(datasetResult, "SquareManNo");
        claims = textOf(datasetResult, "ChargeExpenseNo");
        // The ticked claims, else the current one.
        const QStringList ticked = ChosenClaims();
        if (!ticked.isEmpty()) {
            bills::SqlArgs args;
            QStringList marks;
            for (const QString& no : ticked) {
                marks << QStringLiteral(":C%1").arg(args.size());
                args.emplace_back(QStringLiteral("C%1").arg(args.size()), Variant(no.trimmed()));
            }
            auto parties = bills::openRows(DataModule()->DBConn,
                                           QStringLiteral("SELECT DISTINCT SquareManNo FROM TCA004 WHERE ChargeExpenseNo IN (%1)").arg(marks.join(u',')), args);
            if (parties->RecordCount() > 1) {
                AppMessageBox(QStringLiteral("结算人不唯一，不能付款!"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
                return;
            }
            // The party is taken from the ticked claims, because the current row need not be one
            // of them.
            if (!parties->IsEmpty()) party = textOf(*parties, "SquareManNo");
            claims = ticked.join(u',');
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, including an exception that the handler below does not
    // catch.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        cash::IFundBillForm* made = cash::ShowCurrentAccountPicker(DataModule()->DBConn, this, partyType, party, claims, cash::PickerPays,
                                                                   cash::PickerMakesBill, company, hooks);
        // Without a new payment the one opened earlier stays; it is closed only when another takes
        // its place.
        if (made) {
            if (m_payment) m_payment->close();
            m_payment = dynamic_cast<QWidget*>(made);
        }
    } catch (const Exception& e) {
        AppMessageBox(e.message(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::expenses
