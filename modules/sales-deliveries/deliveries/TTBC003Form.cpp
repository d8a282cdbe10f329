/*
 * Adapts the shared receipt form to sales deliveries: query, entry, approvals, submission and
 * printing. Describe() gives the base its tables, columns and locks, and the constructor adds
 * actions whose states follow the listed bill. During entry, field-change links keep prices,
 * credit figures, the receivable date and rebates in step. The rule made by CreateRule holds the
 * chosen credit standing and the delivery text for the save, so code that can run without it tests
 * m_rule. Approvals and submission of a listed bill go through ReleaseDelivery, and the bill is
 * then read again.
 */
#include "modules/sales-deliveries/deliveries/TTBC003Form.h"

#include "modules/cash/tab/TTCB001DetailForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/THistbusiDialog.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/forms/input/TVQBlExpState.h"
#include "framework/forms/input/TGetReferDateDialog.h"
#include "framework/forms/prices/TTBC001PriceForm.h"
#include "framework/forms/prices/TTBC001ViewPriceFrm.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/picking/TTBC046_3ImportDialog.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/sales-deliveries/deliveries/DeliveryRelease.h"
#include "modules/sales-deliveries/deliveries/TCreditApprovalDialog.h"
#include "modules/sales-deliveries/deliveries/TCreditStandingDialog.h"
#include "modules/sales-deliveries/deliveries/ReceivableDate.h"
#include "modules/sales-deliveries/deliveries/TTBC003ImportDlg.h"
#include "modules/sales-deliveries/deliveries/TCustomerCreditPanel.h"
#include "modules/sales-deliveries/deliveries/TTBC003InputRule.h"
#include "modules/sales-deliveries/deliveries/TTBC003_TBC009ImportDlg.h"
#include "modules/customers/dialogs/TTBC003ViewCredExamineDialog.h"
#include "modules/customers/dialogs/TTAF311Form.h"
#include "modules/sales/invoices/TTBB004DetailForm.h"
#include "modules/stock-receipts/receipts/TReceiptRebates.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>

#include <map>
#include <tuple>

namespace orvia::modules::sales_deliveries {

using stock_receipts::MoneyOf;
using stock_receipts::TReceiptBillForm;

namespace {

const QString Kind = QStringLiteral("TBC003");

// Each link of the delivery with its stored line: the lent line it sells and how much of it.
const QString SplitRows = QStringLiteral(
    "SELECT O.*, K.BlnBN AS LendNo, K.BlnRowMark AS LendMark, K.SellNum FROM TBC018 K INNER JOIN TBC004 O ON "
    "O.BlKindNo = K.SellBlKindNo AND O.BlNo = K.SellBN AND O.RowMark = K.SellRowMark WHERE K.SellBlKindNo = :Kind AND "
    "K.SellBN = :No ORDER BY K.ID");

} // namespace

// Starts from the receipt bill's descriptor and changes only what differs, so whatever is not
// touched here comes from DescribeReceiptBill. The edits below look entries up by field name; an
// entry that is no longer there under that name is passed over without an error.
TBillFormDescriptor TTBC003Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, QStringLiteral("SELECT * FROM TBC004"));
    d.Master = {QStringLiteral("TBC003"), QStringLiteral("SELECT * FROM TBC003"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlTypeNo,BlProcStateNo,BlActStateNo,"
                               "DepotNo,ContractNo,Batch,NetPNo,SquareManTypeNo,ShiftToBlKindNo,ShiftToBN,Memo,OperationTypeNo,"
                               "AccountDt,LimitPrcExamineMark,LimitExamineManNo,LimitPrcExamineDt,PutInMark,PutInManNo,PutInDt,"
                               "SquareDtStartDt"),
                QStringLiteral("BlNo")};
    // What later bills carried on and what left the depot belong to those bills: the delivery never writes them.
    // Beside each line its lowest sale price and its planned cost price in the depot, filled in by the form.
    d.Detail = {QStringLiteral("TBC004"), QStringLiteral("SELECT L.*, L.Price AS RecentPrice, L.Price AS TxPlanPrice FROM TBC004 L"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,"
                               "Taxrate,UnTxSum,Tax,SaleCost,ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark,Memo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC003"), QStringLiteral("SELECT * FROM VBC003"), {}, QStringLiteral("BlNo")};
    // The shared descriptor names the settlement start SquareStartDt, while the delivery's table
    // calls it SquareDtStartDt, so the edit has to be pointed at the other field.
    for (auto& edit : d.MasterEdits) {
        if (edit.Field == u"CAUnitNo") edit.Caption = QStringLiteral("客户");
        if (edit.Field == u"SquareStartDt") edit.Field = QStringLiteral("SquareDtStartDt");
    }
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF071_2");
    for (auto& column : d.DetailColumns)
        if (column.Field == u"InGoodsCost") column.Field = QStringLiteral("SaleCost");
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum"; });
    // The loop ends right after the insert, because inserting into the list can invalidate `at`.
    for (auto at = d.DetailColumns.begin(); at != d.DetailColumns.end(); ++at)
        if (at->Field == u"Price") {
            d.DetailColumns.insert(at + 1, {QStringLiteral("RecentPrice"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("最低售价")});
            break;
        }
    d.DetailColumns.push_back({QStringLiteral("TxPlanPrice"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("核算成本单价")});
    // Both extra columns are only aliases of Price in the select, so they are named as money here
    // to be treated like the other amounts.
    d.MoneyFields << QStringLiteral("RecentPrice") << QStringLiteral("TxPlanPrice");
    d.CostFields = {QStringLiteral("SaleCost")};
    // While a later step holds the delivery, only these stay open.
    const QStringList settled = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtBatch"),
                                 QStringLiteral("edtMemo"), QStringLiteral("edtAccountDt"), QStringLiteral("edtSendGoodsInfo")};
    // Each call starts from a fresh copy of the common list, so what one code adds does not reach
    // another.
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = settled;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    // "DBGrid1" is the rebate rows' grid.
    const QStringList caRelate =
        with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "gridDetail.Taxrate", "DBGrid1.BrdClsNo", "DBGrid1.Taxrate"});
    // Pairs a code with the controls that stay open under it. A name with a dot is a grid column,
    // as in "gridDetail.Num", and the others are edits on the panel. A control left out of a
    // code's list is closed while that code applies, so a new edit has to be added wherever it
    // should remain usable.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), settled},
                       {QStringLiteral("CARELATE"), caRelate},
                       {QStringLiteral("SALERELATE"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "DBGrid1.BrdClsNo"})},
                       {QStringLiteral("PAYRELATE"), caRelate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "gridDetail.PrdWithinNo", "DBGrid1.BrdClsNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"cmbCAUnitNo", "edtOperationDt", "cmbDepotNo", "gridDetail.Price", "gridDetail.Num",
                                                        "DBGrid1.BrdClsNo", "DBGrid1.Taxrate", "DBGrid1.TxSum", "DBGrid1.UnTxSum"})},
                       // An approved price holds the prices; an approved credit the party and the amounts as well.
                       {QStringLiteral("XJSP"), with({"cmbComNo", "cmbDeptNo", "cmbEmpNo", "cmbCAUnitNo", "gridDetail.Num",
                                                      "gridDetail.PrdWithinNo", "cmbDepotNo", "edtOperationDt"})},
                       {QStringLiteral("XSSP"), with({"cmbDepotNo", "edtOperationDt"})}};
    return d;
}

// Builds the queries, actions, title buttons and extra edits in an order that later steps depend
// on: menus and buttons fetch actions by name, so those must exist first. The rule is not needed
// yet, and the handlers set up here look at the form's state when they run, not now.
TTBC003Form::TTBC003Form(QWidget* parent)
    : TReceiptBillForm(Describe(), QStringLiteral("销货单"), parent, QStringLiteral("客户:"), QStringLiteral("TAF071_2"))
{
    setObjectName(QStringLiteral("TBC003Form"));
    AddStockFigure(QStringLiteral("结存数量:"));
    SetSourceNoCaption(QStringLiteral("订单号:"));
    m_qListNo = purchasing::AddTextRow(*qobject_cast<QFormLayout*>(panQuery()->layout()), QStringLiteral("序列号:"), QStringLiteral("QListNo"));
    // The states a query asks for; above the list the states that narrow what it read. Each list choice
    // but the returns' follows the panel's when a query runs.
    const auto states = [](std::initializer_list<const char*> items) {
        QStringList out;
        for (const char* item : items) out << QString::fromUtf8(item);
        return out;
    };
    AddQueryStateBox(QStringLiteral("出库状态:"), QStringLiteral("DepotState"), QStringLiteral("OutDepotStateNo"),
                     states({"全部出库", "部分出库", "未出库"}));
    AddQueryStateBox({QStringLiteral("退货状态:"), QStringLiteral("ReturnState"), QStringLiteral("ReturnStateNo"), states({"有退货", "无退货"}),
                      {}, QStringLiteral("退货状态:"), states({"有退货", "无退货"}), {}, false});
    AddQueryStateBox({QStringLiteral("收款状态:"), QStringLiteral("PayState"), QStringLiteral("GathStateNo"), states({"已收", "未收完", "未收"}), {},
                      QStringLiteral("核销状态:"), states({"已核完", "未核完", "未核销"})});
    AddQueryStateBox({QStringLiteral("开票状态:"), QStringLiteral("InvVerifyState"), QStringLiteral("ReceiveTicktStateNo"),
                      states({"已开票", "未开票"}), {0, 2}, QStringLiteral("开票状态:"), states({"已开票", "未开完", "未开票"})});
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"), states({"已审批", "未审批"}));
    AddQueryStateBox({QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"), states({"未出账", "已出账"}), {},
                      QString(), {}});
    AddQueryStateBox({QStringLiteral("逾期状态:"), QStringLiteral("OverdueStateGroup"), QStringLiteral("IfoverdueState"),
                      states({"未逾期", "已逾期"}), {}, QString(), {}});
    // The numbers go with the choices in order: approved stands for mark 2 and not yet approved
    // for mark 1, the values that refreshPriceActions tests too.
    AddQueryStateBox({QStringLiteral("限价审批状态:"), QStringLiteral("PriceState"), QStringLiteral("LimitPrcExamineMark"),
                      states({"已审批", "未审批"}), {2, 1}, QString(), {}});
    // The departments asked for are ticked in their tree, parents with what is under them; the salesmen
    // asked for serve in them; the depots are the chosen companies'.
    TSigleNaviTreeView* departments = UseDepartmentTree();
    // The boxes are found by object name, and a missing one only leaves its narrowing out.
    if (auto* staff = panQuery()->findChild<TvqLookUpComboBox2*>(QStringLiteral("QEmpNo")))
        purchasing::OfferTickedDepartmentsStaff(*staff, *this, *departments);
    if (auto* depots = panQuery()->findChild<TvqLookUpComboBox2*>(QStringLiteral("QDepotNo")))
        if (auto* companies = panQuery()->findChild<TvqLookUpComboBox2*>(QStringLiteral("QComNo")))
            purchasing::OfferChosenCompaniesDepots(*depots, *companies);
    // The order of the choices is part of the query: GetStartCondition reads the index, 0 for no
    // condition, 1 for approved and 2 for waiting.
    m_qCreditState = new QComboBox(panQuery());
    m_qCreditState->setObjectName(QStringLiteral("CreditState"));
    m_qCreditState->addItems(states({"全部", "已审批", "未审批"}));
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) rows->addRow(QStringLiteral("失信审批状态:"), m_qCreditState);
    // A delivery is mostly made from the order it delivers.
    TAction* fromOrder = NewMenuActionList()->addAction(QStringLiteral("ActFromTBB001"), QStringLiteral("销售订单转入"));
    fromOrder->OnExecute = [this](TAction*) { AppendFromOrder(); };
    TAction* fromLendOuts = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC009"), QStringLiteral("借出单转入"));
    fromLendOuts->OnExecute = [this](TAction*) { AppendFromLendOuts(); };
    TAction* fromContract = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC046"), QStringLiteral("从合同转入"));
    fromContract->OnExecute = [this](TAction*) { AppendFromContract(); };
    if (QMenu* menu = NewMenu()) {
        menu->addAction(fromOrder);
        menu->addAction(fromLendOuts);
        menu->addAction(fromContract);
    }
    // Deliveries are taken over from outside software too.
    AddOutsideBillActions();
    AddSerialNumberActions();
    AddReferActions(QStringLiteral("ActRefer"), QStringLiteral("提交出货"), QStringLiteral("ActUnRefer"), QStringLiteral("取消提交出货"));
    // A delivery is handed over, and taken back, by the server in one operation.
    for (const auto& [name, submits] : {std::pair{"ActRefer", true}, std::pair{"ActUnRefer", false}})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            // A plain copy is captured, since lambdas could not capture a structured binding
            // before C++20. The other loops over pairs here do the same.
            const bool submit = submits;
            a->OnExecute = [this, submit](TAction*) { SubmitListed(submit); };
        }
    // The approvals that let a waiting delivery go, and their withdrawals, on the listed bill.
    using namespace DeliveryHandles;
    TAction* withdraw = ActionList()->addAction(QStringLiteral("ActCancelDisCred"), QStringLiteral("取消失信审批"));
    withdraw->OnExecute = [this](TAction*) { ApproveListed(CancelCreditApproval); };
    // The price-limit approval of the listed delivery and its withdrawal, each in the price-control window;
    // open only from the states they start from.
    for (const auto& [name, caption, approves] : {std::tuple{"ActLimitPrice", "限价审批", true}, std::tuple{"ActUnLimitPrice", "取消限价审批", false}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        const bool approve = approves;
        action->OnExecute = [this, approve](TAction*) { LimitPrice(approve); };
    }
    TAction* approve = ActionList()->addAction(QStringLiteral("ActDisCred"), QStringLiteral("失信审批"));
    approve->OnExecute = [this](TAction*) { ApproveCredit(); };
    // The customer's credit standings: chosen for the bill being entered, or seen for the listed one.
    TAction* standings = ActionList()->addAction(QStringLiteral("ActSetCred"), QStringLiteral("信誉金"));
    standings->setToolTip(QStringLiteral("查看并选择客户的信誉金"));
    standings->OnExecute = [this](TAction*) { SelectStanding(); };
    // Standings are looked up by customer, so the action opens only in entry with a customer
    // filled in. The tests run from left to right, which keeps the field from being read while the
    // master is closed.
    standings->OnUpdate = [this](TAction* a) {
        a->setEnabled(entering() && datasetMaster.Active() && !datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed().isEmpty());
    };
    TAction* used = ActionList()->addAction(QStringLiteral("ActQueryCred"), QStringLiteral("查看信誉金"));
    used->setToolTip(QStringLiteral("查看当前单据使用的信誉金"));
    used->OnExecute = [this](TAction*) { ViewBillStandings(); };
    // Follows the same condition as the standings action, because the texts offered belong to the
    // bill's customer.
    TAction* pickText = ActionList()->addAction(QStringLiteral("ActTAF311"), QStringLiteral("选择送货信息"));
    pickText->setToolTip(QStringLiteral("选择送货信息"));
    pickText->OnExecute = [this](TAction*) { PickDeliveryText(); };
    pickText->OnUpdate = [this](TAction* a) {
        a->setEnabled(entering() && datasetMaster.Active() && !datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed().isEmpty());
    };
    TAction* viewApproval = ActionList()->addAction(QStringLiteral("ActViewCredExam"), QStringLiteral("查看失信审批"));
    viewApproval->OnExecute = [this](TAction*) { ViewCreditApproval(); };
    ActionList()->addAction(QStringLiteral("ActHistory"), QStringLiteral("历史销货"))->OnExecute = [this](TAction*) { ShowSalesHistory(); };
    TAction* viewPrice = ActionList()->addAction(QStringLiteral("ActViewPrice"), QStringLiteral("查看限价审批"));
    viewPrice->OnExecute = [this](TAction*) { ViewPrice(); };
    // Each approval, the submission and the views open only from the states of the listed delivery they
    // start from; one refresh decides them together (as the list moves and the form changes state).
    for (const char* name : {"ActRefer", "ActUnRefer", "ActDisCred", "ActCancelDisCred", "ActLimitPrice", "ActUnLimitPrice", "ActViewPrice",
                             "ActQueryCred", "ActViewCredExam"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->OnUpdate = [this](TAction*) { refreshListedActions(); };
    // Beside the title: the credit approval or its withdrawal, the price-limit approval or its withdrawal
    // (with the view of the records in its menu), the submission or its withdrawal, and "查看".
    m_credButton = titleButton(QStringLiteral("CredBtn"), QString());
    m_priceButton = titleButton(QStringLiteral("BtnPrice"), QString());
    auto* priceMenu = new QMenu(m_priceButton);
    priceMenu->setObjectName(QStringLiteral("PriceMenu"));
    for (const char* name : {"ActLimitPrice", "ActUnLimitPrice", "ActViewPrice"}) priceMenu->addAction(Action(QString::fromLatin1(name)));
    m_priceButton->setMenu(priceMenu);
    // The button's main part runs the default action and its arrow opens the menu, so approval
    // stays one click away. The view button below differs: its whole face opens the menu.
    m_priceButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_submitButton = titleButton(QStringLiteral("BitBtn5"), QString());
    m_viewButton = titleButton(QStringLiteral("BtnView"), QStringLiteral("查看"));
    m_viewMenu = new QMenu(m_viewButton);
    m_viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    // The test skips an action that was not created, so the menu then has one entry less.
    for (const char* name : {"ActQueryCred", "ActViewCredExam", "ActViewPrice", "ActViewListNo"})
        if (TAction* a = Action(QString::fromLatin1(name))) m_viewMenu->addAction(a);
    m_viewButton->setMenu(m_viewMenu);
    m_viewButton->setPopupMode(QToolButton::InstantPopup);
    // Needed for opening the menu on hover, which eventFilter does.
    m_viewButton->installEventFilter(this);
    // Starting choices only; the refresh methods swap in the withdrawal when the listed bill calls
    // for it.
    m_credButton->setDefaultAction(Action(QStringLiteral("ActDisCred")));
    m_priceButton->setDefaultAction(Action(QStringLiteral("ActLimitPrice")));
    m_submitButton->setDefaultAction(Action(QStringLiteral("ActRefer")));
    // Printing and "出库" wait for the credit approval of a delivery that needs one.
    for (const auto& [name, phrase] : {std::pair{"actPrinter", 8050}, std::pair{"ActMenuPrint", 8050}, std::pair{"ActOutDepot", 8051}}) {
        TAction* action = Action(QString::fromLatin1(name));
        if (!action) continue;
        const int refusal = phrase;
        // The former handler is copied into `work` before the assignment replaces it, so the
        // credit check comes in front of the old work instead of taking its place. Wrapping an
        // action a second time would ask twice.
        action->OnExecute = [this, refusal, work = action->OnExecute](TAction* a) {
            if (!IsCreditCleared()) {
                MessageBox(this, GetPhrase(refusal), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
                return;
            }
            if (work) work(a);
            // The stock-out bills made from the delivery carry its text.
            if (refusal == 8051 && datasetResult.Active() && !datasetResult.IsEmpty()) {
                // The number is remembered before the attempt and dropped only when the copy
                // succeeded. If the stock-out bills do not exist yet, the next opening of the list
                // tries again with it.
                m_textOwed = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
                if (CopyDeliveryTextToStockOuts(m_textOwed)) m_textOwed.clear();
            }
        };
    }
    // The delivery text rides with the bill in its own table.
    m_deliveryText = new QLineEdit(panSingleTable());
    m_deliveryText->setObjectName(QStringLiteral("edtSendGoodsInfo"));
    auto* caption = new QLabel(QStringLiteral("发货信息"), panSingleTable());
    caption->setObjectName(QStringLiteral("labSendGoodsInfo"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(caption, m_deliveryText);
    m_receivable = new TDateEdit(panSingleTable());
    m_receivable->setObjectName(QStringLiteral("YSDateEdit"));
    m_receivable->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The picker starts empty, and an empty picker is ignored by receivableDateTyped, so no credit
    // days are derived from a default day.
    m_receivable->clearDate();
    auto* due = new QLabel(QStringLiteral("应收日期:"), panSingleTable());
    due->setObjectName(QStringLiteral("labYSDate"));
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(due, m_receivable);
    m_credSumText = new QLineEdit(panSingleTable());
    m_credSumText->setObjectName(QStringLiteral("CredSumText"));
    m_credSumText->setReadOnly(true);
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(QStringLiteral("信用情况:"), m_credSumText);
    // The box sits in the check panel where the form has one and otherwise in the single-record
    // panel; its parent and its layout have to make the same choice.
    m_autoSubmit = new QCheckBox(QStringLiteral("自动提交"), CheckPanel() ? CheckPanel() : panSingleTable());
    m_autoSubmit->setObjectName(QStringLiteral("AutoBudgetBox"));
    m_autoSubmit->setVisible(false);
    if (CheckPanel() && CheckPanel()->layout()) CheckPanel()->layout()->addWidget(m_autoSubmit);
    else if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(m_autoSubmit);
    // The rule can still be absent when the box changes, and then the tick is kept by the box
    // alone until SetFormState passes it on.
    connect(m_autoSubmit, &QCheckBox::toggled, this, [this](bool on) {
        if (m_rule) m_rule->NotWarnOnly = on;
    });
    // Shows the position of the customer being entered; showCreditStatus fills it.
    m_creditPanel = new TCustomerCreditPanel(panSingleTable());
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(m_creditPanel);
    // dateChanged fires for changes made by code as well as by the user, so m_settingReceivable
    // marks the former and keeps them from being taken as typing.
    connect(m_receivable, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingReceivable) receivableDateTyped();
    });
    // The list read again: a text still owed to stock-out bills made meanwhile is given now.
    m_listLink = datasetResult.AfterOpen.connect([this](TDataSet&) {
        if (!m_textOwed.isEmpty() && CopyDeliveryTextToStockOuts(m_textOwed)) m_textOwed.clear();
        showWaitingWork();
        // An empty list has no standing to tell of.
        if (datasetResult.IsEmpty() && m_credSumText) m_credSumText->clear();
        centreColumns(ResultGrid(), {"OperationDt", "EmpNm", "RecManName"});
        // Deliveries alone list the credit approval they have, wait for or do not need.
        if (TField* credit = datasetResult.FindField(QStringLiteral("CredApprovalStateName"))) {
            credit->SetVisible(true);
            credit->SetDisplayLabel(QStringLiteral("失信审批状态"));
            if (TColumn* column = ResultGrid()->Columns().FindColumnByField(credit->FieldName())) column->SetVisible(true);
        }
    });
    m_listLinesLink = dataSetResultDetail.AfterOpen.connect([this](TDataSet&) {
        centreColumns(GridDetail(), {"RowNo", "MainMeasUnitName", "Num", "Taxrate", "AddupTurnNum"});
        showListedPlanPrices();
    });
    // "新增发票" beside the title reaches into the invoices tab of the listed delivery.
    m_invoiceButton = new QPushButton(QStringLiteral("新增发票"), panTitle());
    m_invoiceButton->setObjectName(QStringLiteral("BtnAdd"));
    m_invoiceButton->setVisible(false);
    if (panTitle()->layout()) panTitle()->layout()->addWidget(m_invoiceButton);
    connect(m_invoiceButton, &QPushButton::clicked, this, [this] { AppendInvoice(); });
    ActionList()->addAction(QStringLiteral("ActDetailPope"), QStringLiteral("细表权限"))->OnExecute = [this](TAction*) {
        ShowDetailPageRights();
    };
    // "返款信息": the customer rebate the delivery spends, with what is left of it.
    ADOTBC022.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&ADOTBC022);
    m_rebates = new stock_receipts::TReceiptRebates(*this, ADOTBC022, datasetMaster, Kind, stock_receipts::TRebateSide::Deliveries());
    // Focus and key events can arrive at the grid or at its viewport, so both are watched, and
    // eventFilter accepts either.
    m_rebates->Grid()->installEventFilter(this);
    m_rebates->Grid()->viewport()->installEventFilter(this);
    // Adding or deleting a rebate row changes the bill's totals and whether another row can be
    // deleted, hence the two refreshes.
    m_rebates->AddLineActions(QStringLiteral("TBC022Append"), QStringLiteral("TBC022Delete"), [this] {
        RefreshTotals();
        RefreshActionStates();
    });
}

// Cuts the list reactions first, because their handlers use controls and fields of this form that
// are about to go.
TTBC003Form::~TTBC003Form()
{
    m_listLink = {};
    m_listLinesLink = {};
    // The rows' reactions go before the rows do.
    m_rebateFieldLinks.clear();
    // Deleted by hand, while ADOTBC022 and datasetMaster still exist, as the rebate page was built
    // on references to both. The null afterwards makes eventFilter and the other m_rebates tests
    // pass over it during the rest of the teardown.
    delete m_rebates;
    m_rebates = nullptr;
}

// The caller owns the returned rule and the form keeps only the plain pointer m_rule, which is
// valid as long as that owner lives. The settings read here need the data module's connection,
// which is why they are not read in the constructor.
std::unique_ptr<TRule> TTBC003Form::CreateRule()
{
    auto rule = std::make_unique<TTBC003InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    m_rule->SetRebateRows(&ADOTBC022);
    // Kept on the form, because SetFormState uses it to decide whether the automatic submission is
    // offered at all.
    m_warnOnly = bills::IsNegativeStockWarnOnly(DataModule()->DBConn);
    // Price limits only where they are in use.
    if (!IsFunctionInUse(QStringLiteral("5"), &DataModule()->DBConn))
        for (const char* name : {"ActLimitPrice", "ActUnLimitPrice"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    // Both rebate pages only where rebate kinds exist and rebates are in use.
    m_rebates->SetShown(RebateKindsExist(DataModule()->DBConn) && IsRebateFunctionOn());
    // The rule has no window of its own: it reports and asks through these callbacks, so the
    // messages appear on this form.
    m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK); };
    m_rule->WarnBelowLowestPrice = [this](const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK); };
    // Cancel is the default button, so pressing Enter without reading does not ask for an
    // approval. Only OK returns true.
    m_rule->AskCreditApproval = [this](const QString& problems) {
        return MessageBox(this, problems, GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDOK;
    };
    cash::TTCB001DetailForm::AddTo(*this);
    return rule;
}

// The base runs first, since the settlement start is copied from the business day of the new row.
void TTBC003Form::InitNewRecord()
{
    TReceiptBillForm::InitNewRecord();
    // A new delivery settles from its business day, with no credit term, and moves its goods when saved.
    datasetMaster.FieldByName(QStringLiteral("SquareDtStartDt")).SetValue(datasetMaster.FieldByName(QStringLiteral("OperationDt")).Value());
    datasetMaster.FieldByName(QStringLiteral("AccountDt")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("LimitPrcExamineMark")).SetValue(Variant(0));
    if (m_deliveryText) m_deliveryText->clear();
    // The standings offered to the former customer must not be accepted for the new bill; they are
    // read again when a customer is entered.
    m_offered.clear();
    // An empty bill number opens the rebate rows for a bill that has none stored yet; the company
    // is announced afterwards, when the rows are there.
    openRebates(QString());
    m_rebates->CompanyChanged();
}

// Reopens the rebate rows of one bill and starts with the columns as for a typed bill. The links
// are dropped before the dataset is opened again, because they hang on its field objects, and are
// made anew only when it did open.
void TTBC003Form::openRebates(const QString& billNo)
{
    m_rebateFieldLinks.clear();
    m_rebates->Open(billNo);
    limitRebateColumns({});
    if (!ADOTBC022.Active()) return;
    // A rebate spent below zero is only said; the save drops such a row.
    m_rebateFieldLinks.push_back(ADOTBC022.FieldByName(QStringLiteral("TxSum")).OnChange.connect([this](TField& amount) {
        if (entering() && !amount.IsNull() && amount.AsCurrency() < Currency())
            MessageBox(this, GetPhrase(8005), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }));
}

void TTBC003Form::limitRebateColumns(const QStringList& open)
{
    // Typed in, a row's class, amount and rate are the user's; after a pull only what `open` names.
    for (const char* field : {"BrdClsNo", "TxSum", "Taxrate", "UnTxSum"})
        if (TColumn* c = m_rebates->Grid()->Columns().FindColumnByField(QString::fromLatin1(field))) {
            // The amount without tax is computed, so with an empty `open` it alone is locked. With
            // {"TxSum", "BrdClsNo"} after a pull, the class and the amount are open, and the rate
            // and the untaxed amount are locked.
            const QString name = QString::fromLatin1(field);
            const bool computed = name == u"UnTxSum";
            c->SetReadOnly(open.isEmpty() ? computed : !open.contains(name));
        }
}

// Goods of 1000 with a rebate of 100 give a total of 900. A rebate page that is not shown takes
// nothing off. The null test covers calls made while the page does not exist.
void TTBC003Form::deductions(purchasing::TPurchaseTotals& totals)
{
    // The delivery's totals are its goods less the rebate it spends.
    if (m_rebates && m_rebates->Shown()) totals.Add(ADOTBC022, -1);
}

// Brings the detail pages in line with the listed bill. With no bill listed they are given empty
// values, so they do not go on showing a former one.
void TTBC003Form::DoRefreshTimer()
{
    TReceiptBillForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    const auto value = [&](const char* field) {
        return listed ? datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed() : QString();
    };
    m_rebates->ShowListed(value("BlNo"), value("ComNo"), value("CAUnitNo"));
    // Calling Invoices() here is also what first creates the invoice page.
    if (sales::TTBB004DetailForm* invoices = Invoices())
        invoices->SetOwnerBill(Kind, value("ComNo"), value("CAUnitNo"), value("BlActStateNo"), value("BlProcStateNo"));
}

// Creates the page on first use, when the data module is there and object 3103 is enabled. Until
// then each call tries again and may return null, so callers test the result.
sales::TTBB004DetailForm* TTBC003Form::Invoices()
{
    if (!m_invoices && DataModule() && IsObjectEnabled(QStringLiteral("3103"))) {
        m_invoices = new sales::TTBB004DetailForm;
        m_invoices->OwnerForm = this;
        CreateDetailPage(m_invoices, QStringLiteral("销售发票"), QStringLiteral("XSFP"), 1);
    }
    if (m_invoiceButton) m_invoiceButton->setVisible(m_invoices != nullptr);
    return m_invoices;
}

// Runs the invoice page's own new action, so that page's visibility and enabled state decide
// whether an invoice may be added, and there is no second rule to keep in step.
void TTBC003Form::AppendInvoice()
{
    sales::TTBB004DetailForm* invoices = Invoices();
    TAction* add = invoices ? invoices->Action(QStringLiteral("ActNew")) : nullptr;
    if (!add || !add->isVisible() || !add->isEnabled()) {
        MessageBox(this, QStringLiteral("您暂时不能执行新增发票操作！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    add->Execute();
}

// Gives the delivery's text to its stock-out bills that have none of their own. False means that
// nothing was written: no text, no such bill, or no connection. Callers use that to keep the text
// owed and try again later.
bool TTBC003Form::CopyDeliveryTextToStockOuts(const QString& deliveryNo)
{
    if (!DataModule() || deliveryNo.isEmpty()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), Variant(deliveryNo)}};
    auto text = bills::openRows(conn, QStringLiteral("SELECT AddMessage FROM TAF311 WHERE BlKindNo = :Kind AND BlNo = :No AND ClsNo = '1'"), bill);
    const QString message = text->IsEmpty() ? QString() : text->Fields(0).AsString().trimmed();
    // A delivery without a text has none to give.
    if (message.isEmpty()) return false;
    // The stock-out bills of the delivery without a text of their own (an empty one counts as none).
    const QString without = QStringLiteral("FROM TBC015 S WHERE S.ShiftToBlKindNo = :Kind AND S.ShiftToBN = :No AND NOT EXISTS (SELECT 1 FROM "
                                           "TAF311 T WHERE T.BlKindNo = S.BlKindNo AND T.BlNo = S.BlNo AND T.ClsNo = '1' AND "
                                           "COALESCE(T.AddMessage, '') <> '')");
    // Asked before the operation scope is opened, so a delivery with nothing to hand on starts no
    // operation.
    if (bills::openRows(conn, u"SELECT S.BlNo " + without, bill)->IsEmpty()) return false;
    bills::SqlArgs row = bill;
    row.push_back({QStringLiteral("Text"), Variant(message)});
    // Both statements below belong together: if the insert fails, the scope is not committed and
    // the delete does not stand alone.
    TOperationScope scope(conn, TOperation::OfBill(Kind, 207, {deliveryNo}));
    // Rows with an empty text go first. The insert counts their bills as having no text, so
    // leaving them would put a second row of class '1' beside the empty one.
    bills::execute(conn,
                   QStringLiteral("DELETE FROM TAF311 WHERE ClsNo = '1' AND COALESCE(AddMessage, '') = '' AND EXISTS (SELECT 1 FROM TBC015 S "
                                  "WHERE S.BlKindNo = TAF311.BlKindNo AND S.BlNo = TAF311.BlNo AND S.ShiftToBlKindNo = :Kind AND "
                                  "S.ShiftToBN = :No)"),
                   bill);
    bills::execute(conn, u"INSERT INTO TAF311 (BlKindNo, BlNo, ClsNo, AddMessage) SELECT S.BlKindNo, S.BlNo, '1', :Text " + without, row);
    scope.commit();
    return true;
}

// Matches the typed text anywhere in the source number, and only for deliveries made from TBB001;
// one made from another kind of bill is not found here even when its source number matches.
void TTBC003Form::addSourceNoTerm(TSqlCondition& condition, const QString& typed) const
{
    if (typed.trimmed().isEmpty()) return;
    purchasing::AddContainsTerm(condition, QStringLiteral("ShiftToBN"), typed);
    condition.sql(QStringLiteral(" AND ShiftToBlKindNo = 'TBB001'"));
}

// Builds the list's condition with a clear order of precedence. A typed bill number outranks the
// serial number, a serial number replaces the other choices, and the credit state narrows the list
// only when neither a bill number nor a source number is typed.
TSqlCondition TTBC003Form::GetStartCondition() const
{
    const QString serial = m_qListNo ? m_qListNo->text().trimmed() : QString();
    if (QueryBlNo()->text().trimmed().isEmpty() && !serial.isEmpty()) {
        // The deliveries whose serial numbers hold the typed text, whatever else is chosen.
        TSqlCondition c;
        c.sql(QStringLiteral("BlNo IN (SELECT OriginBlNo FROM TBC025 WHERE OriginBlKindNo = ")).value(Kind).sql(QStringLiteral(" AND "));
        purchasing::AddLikeTerm(c, QStringLiteral("ListNo"), serial);
        return c.sql(QStringLiteral(") AND BlKindNo = ")).value(Kind);
    }
    TSqlCondition c = TReceiptBillForm::GetStartCondition();
    if (!QueryBlNo()->text().trimmed().isEmpty() || !QuerySourceNo()->text().trimmed().isEmpty()) return c;
    // The credit approval the delivery has (1) or waits for (0).
    if (const int credit = m_qCreditState ? m_qCreditState->currentIndex() : 0; credit > 0)
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM VAF217_01 WHERE BlKindNo = "))
            .value(Kind)
            .sql(credit == 1 ? QStringLiteral(" AND CredStandingExamineStateX = '1')") : QStringLiteral(" AND CredStandingExamineStateX = '0')"));
    return c;
}

void TTBC003Form::ShowDetailPageRights()
{
    // The pages' codes ("SKD,XSFP"): nothing to set without a page.
    QStringList pages;
    // The codes are joined in page order, so two pages give a text such as "SKD,XSFP".
    for (const TVQDetailForm* page : DetailPages()) pages << page->PageCode();
    if (!pages.isEmpty()) ShowDetailPagePope(QString::number(ObjectNo), pages.join(u','), this);
}

QToolButton* TTBC003Form::titleButton(const QString& name, const QString& caption)
{
    auto* button = new QToolButton(panTitle());
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (panTitle()->layout()) panTitle()->layout()->addWidget(button);
    return button;
}

// Reads the listed bill's credit state in one query. All flags stay false when nothing is listed
// or the view has no row for the bill; `linked` tells that case apart from a row saying that no
// approval is needed.
TTBC003Form::TCreditSituation TTBC003Form::creditSituation() const
{
    TCreditSituation out;
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return out;
    // The view holds the rule: the approval is needed where the credit line does not cover the bill.
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT CredStandingExamineStateX, CredApprovalNeeded FROM VAF217_01 WHERE BlKindNo = :Kind AND "
                                              "BlNo = :No"),
                               {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("BlNo")).Value()}});
    if (row->IsEmpty()) return out;
    out.linked = true;
    out.approved = row->Fields(0).AsString() == u"1";
    out.needed = row->Fields(1).AsInteger() == 1;
    return out;
}

// Empty without a credit row, otherwise approved, waiting (phrase 8183) or not needed (phrase
// 8182). refreshReferActions compares the result with phrase 8183, so the wording returned for
// waiting must remain exactly that phrase.
QString TTBC003Form::CreditApprovalText() const
{
    const TCreditSituation credit = creditSituation();
    if (!credit.linked) return {};
    if (credit.approved) return QStringLiteral("已审批");
    return credit.needed ? GetPhrase(8183) : GetPhrase(8182);
}

// Only the newest record counts, as the rows are sorted by falling ID: after an approval followed
// by a withdrawal the first row is the withdrawal and the answer is false.
bool TTBC003Form::isPriceApproved(const QString& billNo) const
{
    if (!DataModule()) return false;
    auto latest = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT LimitPrcExamineState FROM TBB027 WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY ID DESC"),
                                  {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), Variant(billNo)}});
    return !latest->IsEmpty() && latest->Fields(0).AsInteger() != 0;
}

// Tells whether the listed bill is still free for a change of its approvals. It fails when a
// related bill holds it, apart from the codes removed below, or when approval steps have been
// recorded.
bool TTBC003Form::canOperateOnBill()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    QStringList kinds;
    QString messages;
    // The call fills both lists, but only the codes are used here; callers show messages of their
    // own.
    CheckRelatedBills(kinds, messages, no, 0, nullptr);
    // The approvals' own holds, and an outside import's, do not stand in an approval's way.
    kinds.removeIf([](const QString& code) { return code == u"XJSP" || code == u"XSSP" || code == u"IMPORT"; });
    if (!kinds.isEmpty()) return false;
    QString approvals;
    return !checks::HasApprovalRecords(Kind, no, QStringLiteral("BlNo"), QStringLiteral("BlProcStateNo"), approvals, &DataModule()->DBConn);
}

// Asked only of a bill in state REA; in other states the answer is false without a query. The
// checks run one after another and stop at the first that finds something, and `why` is only
// needed to call them.
bool TTBC003Form::IsBillUsedOnward() const
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() != u"REA") return false;
    TADOConnection* conn = &DataModule()->DBConn;
    const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    QString why;
    if (checks::CheckBillSettled(Kind, no, why, conn) || checks::CheckMoneyVerified(Kind, no, why, conn)) return true;
    // The invoice number is read from the stored bill, as this column is not among those the form
    // itself writes.
    auto invoice = bills::openRows(*conn, QStringLiteral("SELECT InvVerifyNo FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                   {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), Variant(no)}});
    if (!invoice->IsEmpty() && !invoice->Fields(0).AsString().trimmed().isEmpty()) return true;
    return checks::CheckBillPaid(Kind, no, why, conn) || checks::CheckBillOutAccounted(Kind, no, why, conn) ||
           checks::CheckBillReferenced(Kind, no, why, conn);
}

void TTBC003Form::refreshListedActions()
{
    refreshCreditActions();
    refreshPriceActions();
    refreshReferActions();
    // "查看" only where it has something to offer.
    if (m_viewButton && m_viewMenu) {
        // Visibility is what counts here, not the enabled state, so the button stays in place
        // while its entries are merely disabled for the current bill.
        bool any = false;
        for (QAction* a : m_viewMenu->actions()) any = any || a->isVisible();
        m_viewButton->setVisible(any);
    }
}

// Everything is disabled first and opened again case by case, so each early return leaves the
// remaining actions closed. The button shows the approval unless the bill has got past it, and
// then the withdrawal.
void TTBC003Form::refreshCreditActions()
{
    TAction* approve = Action(QStringLiteral("ActDisCred"));
    TAction* withdraw = Action(QStringLiteral("ActCancelDisCred"));
    TAction* used = Action(QStringLiteral("ActQueryCred"));
    TAction* view = Action(QStringLiteral("ActViewCredExam"));
    if (!approve || !withdraw || !used || !view) return;
    for (TAction* a : {approve, withdraw, used, view}) a->setEnabled(false);
    // The button follows the visibility of the action it carries, so an action hidden elsewhere
    // takes the button with it.
    const auto show = [this](TAction* a) {
        if (!m_credButton) return;
        m_credButton->setDefaultAction(a);
        m_credButton->setVisible(a->isVisible());
    };
    show(approve);
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    TADOConnection& conn = DataModule()->DBConn;
    // Only a customer under credit control has standings and approvals to speak of.
    auto controlled = bills::openRows(conn, QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNo = :Unit AND IfCredStandingContl = 1"),
                                      {{QStringLiteral("Unit"), datasetResult.FieldByName(QStringLiteral("CAUnitNo")).Value()}});
    // Without credit control even the view of used standings stays closed.
    if (controlled->IsEmpty()) return;
    used->setEnabled(true);
    const TCreditSituation credit = creditSituation();
    // A bill with a credit row that needs no approval and has none offers nothing to view.
    view->setEnabled(credit.linked && (credit.approved || credit.needed));
    if (!credit.linked || !credit.needed) return;
    const QString state = datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper();
    const int putIn = datasetResult.FieldByName(QStringLiteral("PutInMark")).AsInteger();
    // Waiting in state MAK without approval, the bill offers the approval and not the withdrawal.
    if (!credit.approved && state == u"MAK") {
        approve->setEnabled(true);
        return;
    }
    // Taken back while the bill waits unsubmitted, or before it moved on where no check step follows.
    show(withdraw);
    // An approved bill in state MAK with PutInMark 1 can have it withdrawn; with PutInMark 2 it
    // cannot. Past MAK it takes PutInMark 0 and state STA, or REA where the bill kind has no check
    // step. Otherwise the withdrawal is shown but disabled.
    withdraw->setEnabled(credit.approved && ((state == u"MAK" && putIn != 2) ||
                                             (putIn == 0 && (state == u"STA" || (state == u"REA" && !ReadBillKindMarks(Kind, &conn).check)))));
}

// Works like refreshCreditActions, with LimitPrcExamineMark in place of the credit row: 1 waits
// for approval and 2 is approved. The button changes to the withdrawal only when that is open, and
// otherwise goes on showing the approval, disabled.
void TTBC003Form::refreshPriceActions()
{
    TAction* approve = Action(QStringLiteral("ActLimitPrice"));
    TAction* withdraw = Action(QStringLiteral("ActUnLimitPrice"));
    TAction* view = Action(QStringLiteral("ActViewPrice"));
    if (!approve || !withdraw || !view) return;
    for (TAction* a : {approve, withdraw, view}) a->setEnabled(false);
    const auto show = [this](TAction* a) {
        if (!m_priceButton) return;
        m_priceButton->setDefaultAction(a);
        m_priceButton->setVisible(a->isVisible());
    };
    show(approve);
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const auto value = [&](const char* field) { return datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed().toUpper(); };
    const QString state = value("BlProcStateNo"), mark = value("LimitPrcExamineMark"), putIn = value("PutInMark");
    // The records can be viewed for whichever bill is listed, before the state is looked at.
    view->setEnabled(true);
    if (state == u"MAK" && mark == u"1") {
        approve->setEnabled(true);
        return;
    }
    // The mark on the bill is not enough: the newest approval record must agree before a
    // withdrawal is offered.
    if (!isPriceApproved(value("BlNo"))) return;
    // Withdrawn while the bill waits unsubmitted, or before it moved on where no check step follows and no
    // later work builds on it.
    const bool openInForce =
        state == u"REA" && !ReadBillKindMarks(Kind, &DataModule()->DBConn).check && !IsBillUsedOnward();
    // With mark 2, state MAK and PutInMark 1 opens the withdrawal, while PutInMark 2 in the same
    // state does not. In STA or REA the bill needs PutInMark 0, and REA also needs `openInForce`
    // from above.
    if (mark == u"2" && ((state == u"MAK" && putIn != u"2") || (putIn == u"0" && (state == u"STA" || openInForce)))) {
        show(withdraw);
        withdraw->setEnabled(true);
    }
}

// PutInMark tells the two sides apart: 1 is a delivery still to be submitted and 2 one that has
// been. Both actions start disabled, and at most one of them is opened.
void TTBC003Form::refreshReferActions()
{
    TAction* submit = Action(QStringLiteral("ActRefer"));
    TAction* withdraw = Action(QStringLiteral("ActUnRefer"));
    if (!submit || !withdraw) return;
    submit->setEnabled(false);
    withdraw->setEnabled(false);
    const auto show = [this](TAction* a) {
        if (!m_submitButton) return;
        m_submitButton->setDefaultAction(a);
        m_submitButton->setVisible(a->isVisible());
    };
    show(submit);
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const auto value = [&](const char* field) { return datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed().toUpper(); };
    const QString state = value("BlProcStateNo"), mark = value("LimitPrcExamineMark"), putIn = value("PutInMark");
    // A delivery that still waits for a credit or a price-limit approval is not submitted.
    const QString credit = IsFunctionInUse(QStringLiteral("19"), &DataModule()->DBConn) ? CreditApprovalText() : GetPhrase(8182);
    // With function 19 not in use the text above is phrase 8182, so credit does not hold the bill.
    // Price mark 1 means an approval still owed and blocks the submission; 0, empty and 2 let it
    // through.
    if (state == u"MAK" && credit != GetPhrase(8183) && (mark == u"0" || mark.isEmpty() || mark == u"2") && putIn == u"1") {
        submit->setEnabled(true);
        return;
    }
    // A submitted bill can be taken back in state STA, or in REA where the bill kind has no check
    // step.
    if (putIn == u"2" && (state == u"STA" || (state == u"REA" && !ReadBillKindMarks(Kind, &DataModule()->DBConn).check))) {
        show(withdraw);
        withdraw->setEnabled(true);
    }
}

void TTBC003Form::showWaitingWork()
{
    // Where the approval flow of deliveries is off, the bill-state display also tells what a waiting delivery
    // waits for: its price-limit approval, its credit approval, or both.
    if (m_waitingWorkShown || !ExpState() || !DataModule() || IsExamineFlowStarted(Kind, &DataModule()->DBConn)) return;
    // Set before the refresh, so the query is installed once, although this method runs each time
    // the list opens.
    m_waitingWorkShown = true;
    // Reads only bills in state MAK. The inner query joins the credit rows still waiting, the CASE
    // names what is owed, and the outer condition drops the bills that owe nothing.
    ExpState()->ExtraStateQuery = QStringLiteral(
        "SELECT W.BlNo, W.HandleName FROM (SELECT B.BlNo, CASE WHEN C.BlNo IS NOT NULL AND COALESCE(B.LimitPrcExamineMark, 0) = 1 THEN "
        "'待限价审批，待失信审批' WHEN C.BlNo IS NULL AND COALESCE(B.LimitPrcExamineMark, 0) = 1 THEN '待限价审批' WHEN C.BlNo IS NOT NULL "
        "THEN '待失信审批' END AS HandleName FROM TBC003 B LEFT OUTER JOIN (SELECT BlKindNo, BlNo FROM VAF217_01 WHERE "
        "CredStandingExamineStateX = '0' AND CredApprovalNeeded = 1) C ON C.BlKindNo = B.BlKindNo AND C.BlNo = B.BlNo WHERE "
        "B.BlKindNo = 'TBC003' AND B.BlProcStateNo = 'MAK') W WHERE W.HandleName IS NOT NULL");
    ExpState()->Refresh(datasetResult, QStringLiteral("BlNo"));
}

// Lets the base decide first and then sets the listed actions and the rebate actions over it. The
// base can call this before the rebate page exists, hence the test below.
void TTBC003Form::RefreshActionStates()
{
    TReceiptBillForm::RefreshActionStates();
    refreshListedActions();
    if (!m_rebates) return;
    // Rebate rows are typed while the bill is entered, and not where a later bill limits its changes.
    const bool typed = entering() && !(GetFormState() == FormStates::Edit && IsEditLimited());
    if (TAction* a = Action(QStringLiteral("TBC022Append"))) a->setEnabled(typed);
    if (TAction* a = Action(QStringLiteral("TBC022Delete"))) a->setEnabled(typed && ADOTBC022.Active() && !ADOTBC022.IsEmpty());
    // Outside entry the page shows the balance it has, in entry the one of the bill's company and customer.
    if (GetFormState() == FormStates::NoBill) m_rebates->Balance()->setText(QStringLiteral("0.00"));
}

// Prints the extra tables one below another, with `at` carrying the position from each to the
// next. A table that is not printed leaves `at` unchanged, so no gap appears.
void TTBC003Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TReceiptBillForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    // Below the lines: the rebate spent, the receipts and the invoices of the delivery, each where it shows.
    if (m_rebates->Shown()) {
        print::TDataTableElement* rebates = printTemplate.AddGridTable(m_rebates->Grid(), at.x(), at.y(), QStringLiteral("返款信息"));
        rebates->SetTableName(QStringLiteral("VBC022_01"));
        rebates->FKName = QStringLiteral("BLNO");
        // Moves below the table just added, plus a gap of 500 in the template's units.
        at.ry() += rebates->GetHeight() + 500;
    }
    // AddToPrint returns the height at which the next table may start.
    if (auto* receipts = findChild<cash::TTCB001DetailForm*>()) at.setY(receipts->AddToPrint(printTemplate, at.x(), at.y()));
    if (m_invoices) {
        print::TDataTableElement* invoices = printTemplate.AddGridTable(m_invoices->GridResult(), at.x(), at.y(), QStringLiteral("销售发票"));
        invoices->SetTableName(QStringLiteral("VBB004_1"));
        invoices->FKName = QStringLiteral("BLNO");
    }
}

void TTBC003Form::SetPrintDataSets(print::TBillPrintTemplate& printTemplate)
{
    TReceiptBillForm::SetPrintDataSets(printTemplate);
    SetPrintDataSet(printTemplate, QStringLiteral("VBC003"), QStringLiteral("AddMessage"));
}

// Handles the hover over the view button and the keys and focus of the rebate grid, and passes the
// rest to the base. The button's filter is installed before the rebate page is built, so m_rebates
// may still be null here.
bool TTBC003Form::eventFilter(QObject* watched, QEvent* event)
{
    TDBGrid* grid = m_rebates ? m_rebates->Grid() : nullptr;
    // "查看" offers its menu as the pointer comes over it, above the button.
    if (watched == m_viewButton && event->type() == QEvent::Enter && m_viewMenu) {
        int shown = 0;
        for (QAction* a : m_viewMenu->actions()) shown += a->isVisible() ? 1 : 0;
        // Raises the menu by 20 pixels for each visible entry, so three entries open it 60 pixels
        // above the button's top edge.
        if (shown > 0) m_viewMenu->popup(m_viewButton->mapToGlobal(QPoint(0, -20 * shown)));
        // The event is not consumed, so the button still draws its own hover state.
        return false;
    }
    if (grid && (watched == grid || watched == grid->viewport())) {
        // Entering an empty rebate grid of a bill being entered starts its first row.
        if (event->type() == QEvent::FocusIn && entering() && ADOTBC022.Active() && ADOTBC022.IsEmpty() &&
            ADOTBC022.State() != dsInsert && Action(QStringLiteral("TBC022Append"))->isEnabled())
            m_rebates->AppendLine();
        // Enter walks a rebate row's columns and past the last one starts a new row, as on the goods lines.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keypad keys carry a modifier of their own, so Enter on the keypad works like the
            // main one. Other modifiers fall through to the base.
            if ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) && GridKeyDown(*grid, key->key())) {
                m_rebates->RefreshBalance();
                RefreshTotals();
                // Consumed, otherwise the grid would handle the same key a second time.
                return true;
            }
        }
    }
    return TReceiptBillForm::eventFilter(watched, event);
}

namespace {

// A new delivery of the lines picked in the dialog (kept on the form for the next pull); false when it was cancelled.
template <class Dialog>
bool appendPicked(TTBC003Form& form, Dialog*& kept, TDataSet& master, TDataSet& lines, TRule& rule,
                  const std::function<int(TvqDialog&)>& run)
{
    // Both pickers share these steps and differ only in the dialog type. `kept` refers to the
    // form's own pointer, so KeepDialog can reuse the dialog at the next pull.
    if (!form.DataModule()) return false;
    Dialog& dialog = purchasing::KeepDialog(kept, form);
    return purchasing::AppendThroughDialog(
        form, dialog,
        [&] {
            // The target is set before PrepareImport, so the dialog knows which bill it is filling
            // when it prepares itself.
            dialog.SetTarget(master, lines, rule);
            dialog.PrepareImport();
        },
        run);
}

} // namespace

// False means the pull was cancelled and none of the steps below ran. After a pull the form is
// first locked as a whole, and single controls are then opened again.
bool TTBC003Form::AppendFromOrder()
{
    if (!appendPicked(*this, m_orderPicker, datasetMaster, datasetDetail, *m_rule, runPickDialog)) return false;
    // What the order gave stays as it gave it; the depot is the delivery's own.
    m_pullEditMode = 1;
    // Comes before the controls below are opened, as the locking inside would close them again.
    settlePicked();
    // A cross-company order may be delivered by another company than its own: the company stays open.
    if (DataModule() && IsCrossCompanySource(DataModule()->DBConn, datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(),
                                             datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).Value()))
        EnableControlByName(QStringLiteral("cmbComNo"));
    // The rebate's class and amount remain open; its rate and untaxed amount are locked.
    limitRebateColumns({QStringLiteral("TxSum"), QStringLiteral("BrdClsNo")});
    refreshStock(false);
    return true;
}

// Follows the path of AppendFromOrder, with edit mode 2 and without reopening the company.
bool TTBC003Form::AppendFromLendOuts()
{
    if (!appendPicked(*this, m_lendOutPicker, datasetMaster, datasetDetail, *m_rule, runPickDialog)) return false;
    // The customer, the lend-outs and their lines stay as picked; quantities and prices stay open.
    m_pullEditMode = 2;
    settlePicked();
    limitRebateColumns({QStringLiteral("TxSum"), QStringLiteral("BrdClsNo")});
    return true;
}

// The dialog lives only for this call, unlike the kept pickers. In the two maps the name left of
// "=" is the delivery's field and the one on the right is the contract's, so UnShiftNum, the
// quantity left over, becomes the line's Num.
bool TTBC003Form::AppendFromContract()
{
    purchasing::TTBC046_3ImportDialog dialog(this);
    const std::optional<QStringList> open = purchasing::AppendFromContract(
        *this, dialog, runPickDialog,
        QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,CAUnitNo=ExteriorUnitNo,"
                       "ContractNo=ContractNo"),
        QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ShiftToBlRowMark=RowMark,PrdWithinNo=PrdWithinNo,MainMeasUnitNo=MainMeasUnitNo,"
                       "Num=UnShiftNum,Price=Price,Taxrate=Taxrate,TxSum=TxSum,UnTxSum=UnTxSum,Tax=Tax"),
        {"DeptNo", "EmpNo", "DepotNo", "OperationDt", "OperationTypeNo", "Batch", "SquareStartDt", "Memo"}, {"Num", "BrdClsNo", "TxSum", "Taxrate"},
        {"PrdWithinNo", "Price"});
    // No value means cancelled; an empty list would still be a completed pull.
    if (!open) return false;
    // A line partly delivered already comes with what is left of it: its amount is that quantity's, not the whole line's.
    const std::vector<TDataSet*>& chosen = dialog.GetResultDataSets();
    // The second result set holds the chosen lines; without it there is nothing to compare the new
    // lines with.
    if (dialog.LinesChosen() && chosen.size() > 1) {
        TDataSet& source = *chosen[1];
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
            // The new line carries the contract line's mark in ShiftToBlRowMark, which leads back
            // to its source.
            if (!source.Locate(QStringLiteral("RowMark"), datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).Value())) continue;
            // A line not yet delivered in part keeps the amount copied from the contract.
            if (source.FieldByName(QStringLiteral("AddupTurnNum")).Value().toDoubleOr(0.0) == 0.0) continue;
            datasetDetail.Edit();
            const Currency price = source.FieldByName(QStringLiteral("Price")).AsCurrency();
            const Currency left = Currency::fromDouble(source.FieldByName(QStringLiteral("UnShiftNum")).AsFloat());
            // At a price of 10 and 3 left of 5 the line gets 30.00 instead of 50.00.
            datasetDetail.FieldByName(QStringLiteral("TxSum")).SetAsCurrency((price * left).rounded(2));
            datasetDetail.Post();
        }
    }
    EnableControlsByList(open->join(u','));
    m_pullEditMode = 1;
    datasetDetail.First();
    RefreshTotals();
    return true;
}

// Locks first and then goes to the first line, so entry starts at the top with totals that match
// the pulled lines.
void TTBC003Form::settlePicked()
{
    lockImported();
    datasetDetail.First();
    RefreshTotals();
}

// For a stored delivery of lent goods, replaces each stored line by one line for every lent line
// it sells, so that editing works on the same rows as the first pull. Runs when the form goes from
// browsing to editing; deliveries not made from lend-outs are left alone.
void TTBC003Form::splitRowsByLendOuts()
{
    if (!DataModule() || !m_rule || !m_rule->FromLendOut()) return;
    // Keeps SetFormState from starting another split while the rows are being replaced. The former
    // value comes back on every way out.
    const QScopedValueRollback<bool> splitting(m_splitting, true);
    auto split = bills::openRows(DataModule()->DBConn, SplitRows,
                                 {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
    // Must be tested before the lines are deleted: without links to rebuild from, the stored lines
    // stay.
    if (split->IsEmpty()) return;
    const QString lendKind = datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed();
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
    // Each stored line's amounts and cost fall on its lent lines by quantity, the last taking what is
    // left, so that the split adds up to the line as stored.
    std::map<int, int> linksLeft;
    for (split->First(); !split->Eof(); split->Next()) ++linksLeft[split->FieldByName(QStringLiteral("RowMark")).AsInteger()];
    const QStringList shared = {QStringLiteral("TxSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax"), QStringLiteral("SaleCost")};
    // Keeps, per stored line and per amount field, how much has been handed out so far.
    std::map<std::pair<int, QString>, Currency> given;
    const QStringList copied = Descriptor().Detail.FieldList.split(u',', Qt::SkipEmptyParts);
    for (split->First(); !split->Eof(); split->Next()) {
        const int mark = split->FieldByName(QStringLiteral("RowMark")).AsInteger();
        const bool last = --linksLeft[mark] == 0;
        const double num = split->FieldByName(QStringLiteral("SellNum")).AsFloat();
        const double lineNum = split->FieldByName(QStringLiteral("Num")).AsFloat();
        // A link with quantity 0 gets no line, unless it is the last one, which still has to take
        // the remainder.
        if (num == 0 && !last) continue;
        datasetDetail.Append();
        // RowMark is left out of the copy, since the parts of one stored line would otherwise all
        // carry the same mark.
        for (const QString& name : copied)
            if (TField* from = split->FindField(name.trimmed()); from && name.trimmed() != u"RowMark")
                datasetDetail.FieldByName(name.trimmed()).SetValue(from->Value());
        datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        for (const QString& f : shared) {
            // A line of 100.00 and quantity 3, spread over three links of 1, gives 33.33, 33.33
            // and then 100.00 - 66.66 = 33.34. Rounding each share alone would lose a cent.
            const Currency whole = MoneyOf(split->FieldByName(f));
            Currency& so_far = given[{mark, f}];
            const Currency share = last ? whole - so_far
                                        : Currency::fromDouble(lineNum == 0 ? 0.0 : whole.toDouble() * num / lineNum).rounded(2);
            so_far += share;
            // Written after the quantity, so the share stands even where a change of quantity
            // recalculates amounts.
            datasetDetail.FieldByName(f).SetAsCurrency(share);
        }
        // The source kind comes from the bill head, the number and mark from the link, so each new
        // line points at its own lent line.
        datasetDetail.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(Variant(lendKind));
        datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).SetValue(split->FieldByName(QStringLiteral("LendNo")).Value());
        datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(split->FieldByName(QStringLiteral("LendMark")).Value());
        datasetDetail.Post();
    }
    datasetDetail.First();
    lockImported();
    // Costs are not read again, because SaleCost has just been shared out from the stored line.
    fillLinePrices(true, false);
    RefreshTotals();
}

// Fills the lowest sale price and the planned price, and with `costs` the depot's cost price too.
// `all` covers every line, otherwise only the current one. The line being edited is treated apart,
// because it is not posted yet.
void TTBC003Form::fillLinePrices(bool all, bool costs)
{
    // A line being inserted can belong to a dataset that still counts as empty, so it has to be
    // let through.
    const bool entered = datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert;
    if (!DataModule() || !datasetDetail.Active() || (datasetDetail.IsEmpty() && !entered)) return;
    TADOConnection& conn = DataModule()->DBConn;
    const QString depot = datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed();
    const TField& dayField = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    // A bill without a business day is priced on the server's day.
    const DateTime day = dayField.IsNull() ? GetServerDateTime(&conn) : dayField.AsDateTime();
    const auto productOf = [](TDataSet& row) { return row.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed(); };
    TDataSet rows;
    // A clone moves on its own, so the user's current line stays where it is.
    rows.Clone(datasetDetail);
    QStringList products;
    if (all)
        for (rows.First(); !rows.Eof(); rows.Next()) products << productOf(rows);
    else products << productOf(datasetDetail);
    // Empty product numbers ask for nothing and repeated ones would only lengthen the queries.
    products.removeAll(QString());
    products.removeDuplicates();
    // One read of each: the lowest prices, the planned prices and, asked, the depot's cost prices of all the products.
    const QHash<QString, Currency> lowest = TTBC003InputRule::LowestSalePrices(conn, depot, products);
    // The result is keyed by product, a tab and the depot, and `fill` has to build the same key.
    // Without a depot there are no planned prices, and they come out as zero.
    const QHash<QString, double> planned = depot.isEmpty() ? QHash<QString, double>() : OpenPlanPrices(conn, {depot}, products, day);
    QHash<QString, Currency> cost;
    // An empty product list would give "IN ()", which is not valid SQL, so the query is skipped.
    if (costs && !depot.isEmpty() && !products.isEmpty()) {
        QStringList marks;
        bills::SqlArgs args{{QStringLiteral("Com"), datasetMaster.FieldByName(QStringLiteral("ComNo")).Value()},
                            {QStringLiteral("Depot"), Variant(depot)}};
        for (int i = 0; i < products.size(); ++i) {
            marks << QStringLiteral(":P%1").arg(i);
            args.push_back({QStringLiteral("P%1").arg(i), Variant(products[i])});
        }
        auto stock = bills::openRows(conn,
                                     QStringLiteral("SELECT PrdWithinNo, StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND "
                                                    "PrdWithinNo IN (%1)")
                                         .arg(marks.join(u", ")),
                                     args);
        for (stock->First(); !stock->Eof(); stock->Next()) cost.insert(stock->Fields(0).AsString().trimmed(), MoneyOf(stock->Fields(1)));
    }
    // `settle` chooses the way of writing: true puts the two display prices into a line that is
    // not being edited, false sets them on the line the user is in. A product without a price
    // gives 0.
    const auto fill = [&](TDataSet& row, bool settle) {
        const QString product = productOf(row);
        // None is a zero, as the columns' source keeps no empty value.
        const Variant low(lowest.value(product));
        const Variant plan(Currency::fromDouble(planned.value(product + u'\t' + depot)));
        if (settle) {
            row.SettleFieldValue(QStringLiteral("RecentPrice"), low);
            row.SettleFieldValue(QStringLiteral("TxPlanPrice"), plan);
        } else {
            row.FieldByName(QStringLiteral("RecentPrice")).SetValue(low);
            row.FieldByName(QStringLiteral("TxPlanPrice")).SetValue(plan);
        }
        // A line without a product keeps the cost it has.
        if (!costs || product.isEmpty()) return;
        if (!settle) {
            row.FieldByName(QStringLiteral("SaleCost")).SetAsCurrency(cost.value(product));
            return;
        }
        // The cost is a stored column of the line, unlike the two display prices, so it goes
        // through a regular edit and post.
        row.Edit();
        row.FieldByName(QStringLiteral("SaleCost")).SetAsCurrency(cost.value(product));
        row.Post();
    };
    // The line being entered takes its values as typed ones; the others as they stand.
    if (!all || entered) fill(datasetDetail, false);
    if (!all) return;
    // The grid is told once, after every line.
    datasetDetail.DisableControls();
    // The guard switches the controls on again even when a line throws; otherwise the grid would
    // stay frozen.
    const auto controlsBack = qScopeGuard([&] { datasetDetail.EnableControls(); });
    // The line being entered was filled above and is skipped here by its record number.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!entered || rows.RecNo() != datasetDetail.RecNo()) fill(rows, true);
}

// Only the display values of the listed lines change. The result is keyed by product alone, unlike
// the one used in fillLinePrices, as a single depot is asked for. No result leaves the column as
// it was read.
void TTBC003Form::showListedPlanPrices()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || !dataSetResultDetail.Active()) return;
    if (TField* planned = dataSetResultDetail.FindField(QStringLiteral("TxPlanPrice"))) planned->SetDisplayLabel(QStringLiteral("核算成本单价"));
    // The listed delivery's lines at the planned prices of its depot on its business day.
    const std::optional<QHash<QString, double>> planned =
        CalcTxPlanPrices(DataModule()->DBConn, datasetResult.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(), dataSetResultDetail,
                         QStringLiteral("PrdWithinNo"), datasetResult.FieldByName(QStringLiteral("OperationDt")).AsDateTime());
    if (!planned) return;
    TDataSet rows;
    rows.Clone(dataSetResultDetail);
    for (rows.First(); !rows.Eof(); rows.Next())
        rows.SettleFieldValue(QStringLiteral("TxPlanPrice"),
                              Variant(Currency::fromDouble(planned->value(rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed()))));
}

// Shows the customer's latest sales of the current product up to the bill's business day. Company,
// customer, day and product must all be filled in; the first one missing is named and nothing is
// opened.
void TTBC003Form::ShowSalesHistory()
{
    if (!DataModule()) return;
    // A closed dataset, an empty one, an unknown field, a null and a blank text all come back as
    // an empty value. A row still being inserted counts as present, so the history can be asked
    // for before the first line is posted.
    const auto value = [](TDataSet& ds, const char* name) -> Variant {
        const TField* f = ds.Active() && (ds.State() != dsBrowse || !ds.IsEmpty()) ? ds.FindField(QString::fromLatin1(name)) : nullptr;
        if (!f || f->IsNull() || f->AsString().trimmed().isEmpty()) return Variant();
        return f->Value();
    };
    const Variant company = value(datasetMaster, "ComNo"), customer = value(datasetMaster, "CAUnitNo"),
                  date = value(datasetMaster, "OperationDt"), product = value(datasetDetail, "PrdWithinNo");
    for (const auto& [given, phrase] : {std::pair{&company, 8020}, {&customer, 8021}, {&date, 8022}, {&product, 8023}})
        if (given->isEmpty()) {
            MessageBox(this, GetPhrase(phrase), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return;
        }
    if (!m_historyDialog) m_historyDialog = new THistbusiDialog(DataModule()->DBConn, this);
    // The dialog is kept, so the whole query is set at every call. The newest five rows come
    // first, as they are sorted by falling business day.
    m_historyDialog->SetQuery(company.toString().trimmed(), QStringLiteral("WLDW"), customer.toString().trimmed(),
                              product.toString().trimmed(), date.toDateTime(),
                              QStringLiteral("Select top 5 TBC003.OperationDt,TBC004.Num, TBC004.Price from TBC003 Left Outer join TBC004 ON "
                                             "TBC003.BlKindNo = TBC004.BlKindNo AND TBC003.BlNo = TBC004.BlNo Where TBC003.BlKindNo='TBC003' "
                                             "and TBC003.ComNo=:FComNo and CAUnitNo=:FCAUnitNo and PrdWithinNo=:FPrdWithinNo and "
                                             "TBC003.OperationDt<=:FOperationDt order by OperationDt desc"));
    if (runHistoryDialog) runHistoryDialog(*m_historyDialog);
    else m_historyDialog->exec();
}

// The window is reused for each bill, so SetBill has to run before it is shown.
void TTBC003Form::ViewPrice()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_priceView) m_priceView = new TTBC001ViewPriceFrm(DataModule()->DBConn, this);
    m_priceView->SetBill(Kind, datasetResult.FieldByName(QStringLiteral("BlNo")).AsString());
    if (runPriceView) runPriceView(*m_priceView);
    else m_priceView->ShowModal();
}

// Sends one approval or withdrawal for the listed bill to the server and tells the outcome once.
// True only when the server did it; a question answered with cancel and a refused check both give
// false.
bool TTBC003Form::ApproveListed(int handleNo, const QString& memo)
{
    using namespace DeliveryHandles;
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const bool credit = handleNo == CreditApproval || handleNo == CancelCreditApproval;
    const bool withdrawal = handleNo == CancelCreditApproval || handleNo == CancelPriceApproval;
    // A credit approval is taken back after a question; a price approval in its window (LimitPrice).
    if (withdrawal && credit && MessageBox(this, GetPhrase(8047), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return false;
    // Only the credit withdrawal is checked here. ApproveCredit and LimitPrice have already called
    // canOperateOnBill before they come to this method.
    if (withdrawal && credit && !canOperateOnBill()) {
        MessageBox(this, GetPhrase(8049), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    QString reason;
    const bool done = ReleaseDelivery(DataModule()->DBConn, no, handleNo, memo, reason);
    // One message: the outcome the server gave, with its reason when it refused.
    const int phrase = credit ? (withdrawal ? (done ? 8048 : 8049) : (done ? 8045 : 8046)) : 0;
    const QString shown = phrase ? GetPhrase(phrase)
                                 : withdrawal ? (done ? QStringLiteral("取消限价审批成功！") : QStringLiteral("取消限价审批失败："))
                                              : (done ? QStringLiteral("限价审批成功！") : QStringLiteral("限价审批失败："));
    MessageBox(this, done ? shown : shown + reason, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    // Only a success changes the bill, so only then are the list row and the bill read again.
    if (done) {
        RefreshResultRow(1, QStringLiteral("BlNo"));
        ReloadCurrentBill();
    }
    return done;
}

// Fields the grid does not show are passed over, so the same call works when the user's columns
// differ.
void TTBC003Form::centreColumns(TDBGrid* grid, std::initializer_list<const char*> fields)
{
    if (!grid) return;
    for (const char* field : fields)
        if (TColumn* column = grid->Columns().FindColumnByField(QString::fromLatin1(field))) column->SetAlignment(Qt::AlignCenter);
}

// Makes the links to the bill head's fields each time the master opens, as they hang on the field
// objects it has then. Other datasets are left to the base.
void TTBC003Form::DataSetOpened(TDataSet& dataSet)
{
    TReceiptBillForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_customerLink = datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).OnChange.connect([this](TField&) {
        // The credit and text reset belongs to entry only; merely loading a bill must not clear
        // its text. The rebate balance follows the customer in both cases.
        if (entering()) customerChanged();
        m_rebates->RefreshBalance();
    });
    // Another depot: its stock, cost and prices for every line.
    m_depotLink = datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) {
        if (!entering()) return;
        // A delivery of lent goods keeps the cost its lines came with, so the new depot's cost
        // prices are read only for the others.
        fillLinePrices(true, !m_rule || !m_rule->FromLendOut());
        refreshStock(false);
    });
    // Another company: its tax rate for the rebate rows (function 90) and its balance.
    m_companyLink = datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) { m_rebates->CompanyChanged(); });
    m_termLinks.clear();
    // Both fields go into the receivable date, so either one changes it. The flag stops the echo
    // when receivableDateTyped is itself the writer of AccountDt.
    for (const char* term : {"SquareDtStartDt", "AccountDt"})
        m_termLinks.push_back(datasetMaster.FieldByName(QString::fromLatin1(term)).OnChange.connect([this](TField&) {
            if (!m_settingReceivable) showReceivableDate();
        }));
}

// The base decides first; this can only close the action further and does not open it.
void TTBC003Form::AppendDetailUpdate(TAction* action)
{
    TReceiptBillForm::AppendDetailUpdate(action);
    // The lines of a delivery of lent goods are the lent lines it sells: none is added by hand.
    if (m_rule && datasetMaster.Active() && m_rule->FromLendOut()) action->setEnabled(false);
}

// Shows the start day plus the credit days in the picker: a start on the 1st with 10 days gives
// the 11th. Nothing is written to the bill.
void TTBC003Form::showReceivableDate()
{
    if (!m_receivable || !datasetMaster.Active()) return;
    const TField& start = datasetMaster.FieldByName(QStringLiteral("SquareDtStartDt"));
    const TField& days = datasetMaster.FieldByName(QStringLiteral("AccountDt"));
    const auto due = ReceivableDate(start.IsNull() ? QDate() : start.AsDateTime().toQDateTime().date(),
                                    days.IsNull() ? std::nullopt : std::optional<int>(days.AsInteger()));
    // Without both the picker stays as it is.
    if (!due) return;
    // Keeps the dateChanged handler from taking this as typing and writing the days back.
    m_settingReceivable = true;
    m_receivable->setDate(*due);
    m_settingReceivable = false;
    // Remembered so that a refused entry can be put back to the last accepted day.
    m_receivableShown = *due;
}

// The way back from a typed day to credit days: with a start on the 1st, the 16th gives 15 and the
// 1st itself gives 0. A day before the start, or a bill without a start day, is refused and the
// picker returns to the last accepted day.
void TTBC003Form::receivableDateTyped()
{
    if (!entering() || m_receivable->isEmpty()) return;
    const TField& start = datasetMaster.FieldByName(QStringLiteral("SquareDtStartDt"));
    const auto days = CreditDaysUntil(start.IsNull() ? QDate() : start.AsDateTime().toQDateTime().date(), m_receivable->date());
    if (!days) {
        MessageBox(this, QStringLiteral("应收日期不能小于结算起始日期"), QStringLiteral("提示"), MB_OK);
        m_settingReceivable = true;
        // Without an earlier accepted day there is nothing to return to, so the picker is emptied.
        if (m_receivableShown.isValid()) m_receivable->setDate(m_receivableShown);
        else m_receivable->clearDate();
        m_settingReceivable = false;
        return;
    }
    m_receivableShown = m_receivable->date();
    // A browsing dataset does not accept a field value, so the head is put into edit first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // The write triggers the AccountDt link; with the flag set, showReceivableDate does not run
    // for a day that already shows.
    m_settingReceivable = true;
    datasetMaster.FieldByName(QStringLiteral("AccountDt")).SetValue(Variant(*days));
    m_settingReceivable = false;
}

void TTBC003Form::customerChanged()
{
    // Another customer: the delivery text was the former one's, and so were the standings.
    if (m_deliveryText) m_deliveryText->clear();
    reloadStandings();
}

// Reads the standing numbers the bill may use at this moment. A standing with nothing left is
// dropped when its type mark is 0 or null and kept with another mark. One without a validity date
// fails the comparison with today and appears only when the bill is already on it.
QStringList TTBC003Form::readOfferedStandings() const
{
    QStringList offered;
    const QString customer = datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    if (!DataModule() || customer.isEmpty()) return offered;
    TADOConnection& conn = DataModule()->DBConn;
    // The customer's audited standings in use for the bill's company, still valid and, when temporary, not spent;
    // and the one the bill is on already.
    auto rows = bills::openRows(
        conn,
        QStringLiteral("SELECT CredStandingNo FROM VAF217 WHERE (ISNULL(OperationCom, '') = '' OR OperationCom = :Com) AND AuditState = 1 "
                       "AND StopUseState = 1 AND CustNo = :Cust AND ((VolidPeriod >= :Today AND NOT (UnUseSum <= 0 AND "
                       "ISNULL(CredStandingTypeMark, 0) = 0)) OR CredStandingNo IN (SELECT CredStandingNo FROM TAF218 WHERE "
                       "BlKindNo = 'TBC003' AND BlNo = :No)) ORDER BY CredStandingNo"),
        {{QStringLiteral("Com"), datasetMaster.FieldByName(QStringLiteral("ComNo")).Value()},
         {QStringLiteral("Cust"), Variant(customer)},
         {QStringLiteral("Today"), Variant(DateTime::fromQDate(GetServerDateTime(&conn).toQDateTime().date()))},
         {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
    for (rows->First(); !rows->Eof(); rows->Next()) offered << rows->Fields(0).AsString().trimmed();
    return offered;
}

// Drops the chosen standing before the list is read, so that nothing of the former customer
// survives when the new one has none. A single offer is taken at once; with none or several, the
// panel shows the customer's position without a standing.
void TTBC003Form::reloadStandings()
{
    m_offered.clear();
    if (m_rule) m_rule->CredStandingNo.clear();
    showCreditSumText();
    m_offered = readOfferedStandings();
    if (m_offered.size() == 1) ChooseStanding(m_offered.first());
    else showCreditStatus();
}

// Writes the limit, the part used and the part left of the chosen standing. The text is cleared
// when no standing is chosen or its row is gone.
void TTBC003Form::showCreditSumText()
{
    if (!m_credSumText) return;
    const QString standing = ChosenStanding();
    if (standing.isEmpty() || !DataModule()) {
        m_credSumText->clear();
        return;
    }
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CredStandingSum, UnUseSum FROM VAF217 WHERE CredStandingNo = :No"),
                               {{QStringLiteral("No"), Variant(standing)}});
    if (row->IsEmpty()) {
        m_credSumText->clear();
        return;
    }
    const double sum = row->Fields(0).Value().toDoubleOr(0.0), unused = row->Fields(1).Value().toDoubleOr(0.0);
    // Formats with English grouping and without needless zeros: 12000 gives "12,000", 1234.5 gives
    // "1,234.5" and 0.25 stays "0.25".
    const auto number = [](double v) {
        QString text = QLocale(QLocale::English).toString(v, 'f', 2);
        if (text.endsWith(QStringLiteral(".00"))) text.chop(3);
        else if (text.contains(u'.') && text.endsWith(u'0')) text.chop(1);
        return text;
    };
    // The used part is calculated, not read: a limit of 5000 with 1200 left shows 3,800 as used.
    m_credSumText->setText(GetPhrase(8052) + number(sum) + QStringLiteral("  ") + GetPhrase(8053) + number(sum - unused) +
                           QStringLiteral("  ") + GetPhrase(8054) + number(unused));
}

// One dialog serves both choosing and viewing, so a caller that changes its title has to put it
// back. DataModule() must have been tested before the call.
TCreditStandingDialog& TTBC003Form::standingDialog()
{
    if (!m_standingDialog) m_standingDialog = new TCreditStandingDialog(DataModule()->DBConn, this);
    return *m_standingDialog;
}

// Lets the user choose a standing for the bill being entered. The list may be opened and looked at
// first; whether the choice may be applied is tested only after it was confirmed, with a message
// for each reason against it.
void TTBC003Form::SelectStanding()
{
    if (!DataModule() || !datasetMaster.Active()) return;
    TADOConnection& conn = DataModule()->DBConn;
    const QString customer = datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    if (customer.isEmpty()) return;
    const bool controlled =
        !bills::openRows(conn, QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE CAUnitNo = :No AND IfCredStandingContl = 1"),
                         {{QStringLiteral("No"), Variant(customer)}})
             ->IsEmpty();
    if (!controlled) {
        // The customer buys without standings: he may be put under credit control first.
        if (MessageBox(this, GetPhrase(8181), GetPhrase(7008) + QStringLiteral("(8181)"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // The method is found by name in a registry, so it can be absent, and then nothing happens
        // after the question. Once credit is granted the standings are read again, and a single
        // one is chosen straight away.
        const auto* grant = TVQMethodRegist::GetMethod<bool(TvqRootForm*, const QString&)>(u"TSetCustCredFrom.GrantCredit");
        if (grant && (*grant)(this, customer)) reloadStandings();
        return;
    }
    TCreditStandingDialog& dialog = standingDialog();
    dialog.ShowStandings(readOfferedStandings(), customer, true);
    if ((runStandingDialog ? runStandingDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    const auto refuse = [this](const char* text) { MessageBox(this, QString::fromUtf8(text), GetPhrase(7008), MB_OK | MB_ICONINFORMATION); };
    if (!entering()) return refuse("不能修改信誉金，单据不在编辑状态!");
    // These limits concern a stored bill; a new one has no state that could stand against the
    // choice.
    if (GetFormState() == FormStates::Edit) {
        if (IsEditLimited()) return refuse("不能修改信誉金，单据只允许部分修改!");
        // A standing changes while the bill waits, or before it moved on where no check step follows.
        const QString state = datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper();
        const int putIn = datasetMaster.FieldByName(QStringLiteral("PutInMark")).AsInteger();
        // Open with PutInMark 1 in state MAK, or with PutInMark 0 in MAK, in STA, or in REA
        // without a check step. PutInMark 2, a submitted bill, is closed in every state.
        const bool open = (putIn == 1 && state == u"MAK") ||
                          (putIn == 0 && (state == u"MAK" || state == u"STA" || (state == u"REA" && !ReadBillKindMarks(Kind, &conn).check)));
        if (!open) return refuse("不能修改信誉金，请检查单据状态!");
    }
    if (dialog.CurrentStanding().isEmpty()) {
        MessageBox(this, GetPhrase(8043), GetPhrase(7008) + QStringLiteral("(8043)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog was filled from a fresh read, so the number can be missing from the older
    // m_offered; ChooseStanding would then ignore it without a word.
    if (!m_offered.contains(dialog.CurrentStanding())) m_offered = readOfferedStandings();
    ChooseStanding(dialog.CurrentStanding());
}

// Shows the standings stored with the listed bill, without the confirm button, so the dialog's
// result is of no interest.
void TTBC003Form::ViewBillStandings()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CredStandingNo FROM TAF218 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("BlNo")).Value()}});
    QStringList used;
    for (rows->First(); !rows->Eof(); rows->Next()) used << rows->Fields(0).AsString().trimmed();
    TCreditStandingDialog& dialog = standingDialog();
    dialog.setWindowTitle(QStringLiteral("当前单据使用的信誉金"));
    dialog.ShowStandings(used, datasetResult.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed(), false);
    if (runStandingDialog) runStandingDialog(dialog);
    else dialog.ShowModal();
    // The dialog is shared with SelectStanding, which expects its usual title.
    dialog.setWindowTitle(GetPhrase(8042));
}

// Submits the listed delivery or takes the submission back. False covers a cancelled day, a bill
// that can no longer be taken back and a refusal by the server.
bool TTBC003Form::SubmitListed(bool submit)
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    // Read again first, because the checks and the company below must come from the bill as stored
    // now.
    ReloadCurrentBill();
    const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (!submit && !canOperateOnBill()) {
        MessageBox(this, QStringLiteral("单据已进行后序操作，不能取消提交!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Stays null for a withdrawal and where function 97 is not in use, so no day is passed on
    // then.
    Variant referDate = Variant::null();
    if (submit && IsFunctionInUse(QStringLiteral("97"), &conn)) {
        // Handed over on the server's day; one in a closed month is given by the user.
        DateTime day = DateTime::fromQDate(GetServerDateTime(&conn).toQDateTime().date());
        const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        if (!checks::IsAfterCheckoutMonth(QStringLiteral("SETTLEACCOUNT"), company, day, &conn)) {
            TGetReferDateDialog dialog(this);
            dialog.ComNo = company;
            dialog.Connection = &conn;
            dialog.OperationDt()->setDate(day.toQDateTime().date());
            // Cancelling the day gives up the submission before anything has been sent.
            if ((runReferDateDialog ? runReferDateDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
            day = dialog.GetReferDate();
        }
        referDate = Variant(day);
    }
    QString reason;
    const bool done = ReleaseDelivery(conn, no, submit ? DeliveryHandles::Submit : DeliveryHandles::CancelSubmit, QString(), reason, referDate);
    // Refused, the reason shows under the failure's caption; done, only the success.
    if (submit) MessageBox(this, done ? GetPhrase(8172) : reason, done ? QStringLiteral("提示") : GetPhrase(8173), MB_OK | MB_ICONINFORMATION);
    else MessageBox(this, done ? GetPhrase(8174) : GetPhrase(8175) + reason, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // Read again even after a refusal, unlike in ApproveListed, since the refusal may come from a
    // state the list does not show yet.
    RefreshResultRow(1, QStringLiteral("BlNo"));
    ReloadCurrentBill();
    return done;
}

// Only the edit is filled; the text is stored when the bill is saved. A cancelled window leaves
// the text as it was.
bool TTBC003Form::PickDeliveryText()
{
    if (!DataModule() || !entering() || !m_deliveryText) return false;
    const QString customer = datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    if (customer.isEmpty()) return false;
    customers::TTAF311Form window(this);
    window.setDataModule(DataModule());
    window.UnitNo = customer;
    window.Initialize();
    if ((runDeliveryTextDialog ? runDeliveryTextDialog(window) : window.ShowModal()) != mrOk) return false;
    m_deliveryText->setText(window.DeliveryInfo);
    return true;
}

// The window needs its data module and Initialize before the bill is opened in it.
void TTBC003Form::ViewCreditApproval()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    customers::TTBC003ViewCredExamineDialog window(this);
    window.setDataModule(DataModule());
    window.Initialize();
    window.OpenCredExamine(Kind, datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed());
    if (runCreditApprovalView) runCreditApprovalView(window);
    else window.ShowModal();
}

bool TTBC003Form::LimitPrice(bool approve)
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (approve) {
        // The state is read from the stored bill, because the list may be older than a change made
        // elsewhere.
        auto stored = bills::openRows(conn, QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                      {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), Variant(no)}});
        if (stored->IsEmpty() || stored->Fields(0).AsString().trimmed().toUpper() != u"MAK") {
            MessageBox(this, QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    } else if (datasetResult.FieldByName(QStringLiteral("LimitPrcExamineMark")).AsInteger() != 2 &&
               datasetResult.FieldByName(QStringLiteral("PutInMark")).AsInteger() == 2) {
        MessageBox(this, QStringLiteral("不符合条件，无法进行取消限价审批！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Later bills or given approval steps leave the bill's approvals as they are.
    if (!canOperateOnBill()) {
        if (approve) MessageBox(this, QStringLiteral("无法进行限价审批!"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!m_priceDialog) m_priceDialog = new TTBC001PriceForm(conn, this);
    m_priceDialog->setWindowTitle(approve ? QStringLiteral("限价审批") : QStringLiteral("取消限价审批"));
    // The kept window is told the bill and the direction at every call, as both may differ from
    // the last time.
    m_priceDialog->SetBill(Kind, no, approve);
    // Up to here nothing has been written; a cancel leaves the bill unchanged.
    if ((runPriceDialog ? runPriceDialog(*m_priceDialog) : m_priceDialog->ShowModal()) != mrOk) return false;
    // The server records it with the bill's move, or neither.
    return ApproveListed(approve ? DeliveryHandles::PriceApproval : DeliveryHandles::CancelPriceApproval,
                         m_priceDialog->Memo()->text().trimmed());
}

// Shows the approval dialog for the listed bill and passes the remark on. A bill already approved
// only has its approval shown, and the method then returns false whichever way the dialog is
// closed.
bool TTBC003Form::ApproveCredit()
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    if (!canOperateOnBill()) {
        MessageBox(this, GetPhrase(8046), GetPhrase(7008) + QStringLiteral("(8046)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Created once and kept; ShowApproval below resets its texts and its button for each bill.
    if (!m_approvalDialog) m_approvalDialog = new TCreditApprovalDialog(this);
    auto stored = bills::openRows(conn,
                                  QStringLiteral("SELECT CredStandingExamineState, CredStandingExamineManNo, CredStandingExamineTime, Memo FROM TAF218 "
                                                 "WHERE BlKindNo = :Kind AND BlNo = :No"),
                                  {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("BlNo")).Value()}});
    const bool approved = !stored->IsEmpty() && stored->Fields(0).AsInteger() == 1;
    // Given now, the approval is the session operator's on the server's day; a given one shows as stored.
    if (approved)
        m_approvalDialog->ShowApproval(stored->Fields(1).AsString().trimmed(), stored->Fields(2).AsDateTime(), stored->Fields(3).AsString(), true);
    else
        m_approvalDialog->ShowApproval(DataModule()->LoginInfo.HandlerNo, DateTime::fromQDate(GetServerDateTime(&conn).toQDateTime().date()),
                                       QString(), false);
    if ((runApprovalDialog ? runApprovalDialog(*m_approvalDialog) : m_approvalDialog->ShowModal()) != mrOk || approved) return false;
    return ApproveListed(DeliveryHandles::CreditApproval, m_approvalDialog->Memo());
}

// The panel's judgement is switched on only together with a standing, because a limit of 0 would
// mark a customer with debts as over the limit.
void TTBC003Form::showCreditStatus()
{
    if (!m_creditPanel || !DataModule() || !datasetMaster.Active()) return;
    const QString standing = ChosenStanding();
    // A chosen standing is judged against; without one the customer counts as normal.
    m_creditPanel->ShowCustomerCreditStatus(DataModule()->DBConn, datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), standing,
                                            !standing.isEmpty());
}

QString TTBC003Form::ChosenStanding() const { return m_rule ? m_rule->CredStandingNo : QString(); }

// The only place in this form where a standing is put on the rule. A number that is not among the
// offered ones, or has no row, is ignored and the bill stays as it was.
void TTBC003Form::ChooseStanding(const QString& standingNo)
{
    if (!m_rule || !DataModule() || !m_offered.contains(standingNo)) return;
    auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CredStandingPeriodLimit FROM VAF217 WHERE CredStandingNo = :No"),
                               {{QStringLiteral("No"), Variant(standingNo)}});
    if (row->IsEmpty()) return;
    // The bill takes the standing's credit days.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // This also moves the receivable date, through the link on AccountDt: a period of 30 days puts
    // it 30 days after the settlement start.
    datasetMaster.FieldByName(QStringLiteral("AccountDt")).SetValue(Variant(row->Fields(0).AsInteger()));
    m_rule->CredStandingNo = standingNo;
    // Both displays read the number from the rule, so they come after it has been set.
    showCreditSumText();
    showCreditStatus();
}

// Asked before printing and stock-out. A bill that has left MAK, or has no credit link, passes
// without an approval.
bool TTBC003Form::IsCreditCleared()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return true;
    if (datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() != u"MAK") return true;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT S.UnUseSum, S.IfoverdueState, S.VolidPeriod, L.CredStandingExamineState FROM TAF218 L "
                                              "LEFT OUTER JOIN VAF217 S ON S.CredStandingNo = L.CredStandingNo WHERE L.BlKindNo = :Kind AND "
                                              "L.BlNo = :No"),
                               {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("BlNo")).Value()}});
    if (row->IsEmpty()) return true;
    const bool approved = row->Fields(3).AsInteger() == 1;
    const TField& valid = row->Fields(2);
    // The standing has to hold on the bill's business day, not today: validity ending the day
    // before that day counts as expired.
    const bool expired = !valid.IsNull() && valid.AsDateTime() < datasetResult.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    // One cause is enough: less than 0 left, overdue state 1, or expired. With -50 left, the bill
    // passes only if its approval state is 1.
    const bool breached = row->Fields(0).Value().toDoubleOr(0.0) < 0 || row->Fields(1).AsInteger() == 1 || expired;
    // A standing without a validity date lets the bill go with its approval only.
    if (breached || valid.IsNull()) return approved;
    return true;
}

// The base loads the bill first, as everything after it reads the master row. Totals come after
// the rebates, since these are deducted from them.
void TTBC003Form::LoadCurrentBill()
{
    TReceiptBillForm::LoadCurrentBill();
    refreshListedActions();
    openRebates(datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString() : QString());
    // Costs are not asked for: the stored lines keep the cost they were saved with.
    fillLinePrices(true, false);
    RefreshTotals();
    showDeliveryText();
    showReceivableDate();
}

// The text is not a field of the bill, so it is fetched here. A bill without one empties the edit
// and does not leave the previous bill's text in it.
void TTBC003Form::showDeliveryText()
{
    if (!m_deliveryText || !DataModule() || !datasetMaster.Active()) return;
    QString text;
    if (!datasetMaster.IsEmpty()) {
        auto row = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT AddMessage FROM TAF311 WHERE BlKindNo = :Kind AND BlNo = :No AND ClsNo = '1'"),
                                   {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
        if (!row->IsEmpty()) text = row->Fields(0).AsString();
    }
    m_deliveryText->setText(text);
}

void TTBC003Form::SetFormState(uint8_t state)
{
    // The former state is noted before the base changes anything, as the split depends on the step
    // from one state to the other.
    const uint8_t was = m_shownState;
    m_shownState = state;
    TReceiptBillForm::SetFormState(state);
    // Only the step from browsing to editing splits the lines. Going to Edit from another state
    // does not, and m_splitting stops a repeat from inside the split.
    if (state == FormStates::Edit && was == FormStates::Browse && !m_splitting) splitRowsByLendOuts();
    if (m_deliveryText) m_deliveryText->setReadOnly(state != FormStates::Append && state != FormStates::Edit);
    // A new delivery submits itself when it can; an edited one as it stood.
    if (m_autoSubmit) {
        const bool entered = state == FormStates::Append || state == FormStates::Edit;
        // A new bill starts ticked. A stored one is ticked when it has left MAK, and shows this
        // without letting the user change it.
        const bool ticked = state == FormStates::Append ||
                            (datasetMaster.Active() && datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() != u"MAK");
        m_autoSubmit->setVisible(entered && m_warnOnly);
        m_autoSubmit->setEnabled(state == FormStates::Append);
        if (entered) m_autoSubmit->setChecked(ticked);
        // Set directly as well, since toggled does not fire when the box already has the wanted
        // state. Outside entry the flag is true whatever the box says.
        if (m_rule) m_rule->NotWarnOnly = !entered || ticked;
    }
    // Saved or given up: the next delivery starts typed in.
    if (state == FormStates::Browse) m_pullEditMode = 2;
}

// The base's checks come first, and a refusal there ends the save before the entry is settled. The
// delivery text is handed to the rule last, so it is the one in the edit at the moment of saving.
bool TTBC003Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(false);
    m_rule->DeliveryText = m_deliveryText ? m_deliveryText->text() : QString();
    return true;
}

// Gives a line that has just received its product usable starting values. Clearing the product
// only refreshes the stock figure.
void TTBC003Form::productChanged(TField& product)
{
    if (product.AsString().trimmed().isEmpty()) {
        refreshStock(false);
        return;
    }
    // Only a missing or zero quantity becomes one; a part of one stays as it is.
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A quantity of 0.5 stays 0.5, while null and 0 become 1.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    // Only nulls become zero, so a price or an amount that is already there survives a change of
    // product.
    for (const char* money : {"Price", "TxSum"})
        if (datasetDetail.FieldByName(QString::fromLatin1(money)).IsNull())
            datasetDetail.FieldByName(QString::fromLatin1(money)).SetAsCurrency(Currency());
    refreshStock(true);
    // Only the current line is priced, and its cost is not read here.
    fillLinePrices(false, false);
}

} // namespace orvia::modules::sales_deliveries
