/*
 * Runs the goods receipt from list to save, together with its rebate lines and its payment plan. A
 * bill is typed or filled from an order, borrow-in, requisition or contract, and its locked
 * controls then depend on that source. Deadlines and credit period follow each other in both
 * directions; m_importRunning and m_settingCredit keep this from going round in a circle.
 * CheckBeforePost settles the side rows and then decides whether prices hold the receipt in state
 * MAK, for which LimitPrice opens the approval. CreateRule must come before an import or a save,
 * since it sets m_rule and the function switches.
 */
#include "modules/stock-receipts/receipts/TTBC001Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/prices/TTBC001PriceForm.h"
#include "framework/forms/prices/TTBC001ViewPriceFrm.h"
#include "framework/forms/rights/RightsViews.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/orders/TPaymentTermsPages.h"
#include "modules/purchasing/picking/TTBA013ImportDialog.h"
#include "modules/purchasing/picking/TTBC046ImportDialog.h"
#include "modules/stock-receipts/receipts/TReceiptBillTabs.h"
#include "modules/stock-receipts/receipts/TReceiptRebates.h"
#include "modules/stock-receipts/receipts/TTBC001ImportDlg.h"
#include "modules/stock-receipts/receipts/TTBC001InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <tuple>

namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC001");

// The latest price of a product on an approved receipt sits beside each line.
const QString LineSelect = QStringLiteral(
    "SELECT L.*, (SELECT TOP 1 R.Price FROM TBC002 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo "
    "WHERE R.PrdWithinNo = L.PrdWithinNo AND M.BlKindNo = 'TBC001' AND M.BlProcStateNo = 'REA' ORDER BY R.ID DESC) "
    "AS RecentPrice FROM TBC002 L");

} // namespace

TBillFormDescriptor TTBC001Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, LineSelect);
    // The insert makes the loop's iterators invalid, so the loop has to end right after it.
    for (auto at = d.DetailColumns.begin(); at != d.DetailColumns.end(); ++at)
        if (at->Field == u"Price") {
            d.DetailColumns.insert(at + 1, {QStringLiteral("RecentPrice"), 80, TCellEditorKind::Auto, true});
            break;
        }
    d.MoneyFields << QStringLiteral("RecentPrice");
    // While a later step holds the receipt, only these stay open.
    const QStringList settled = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo"),
                                 QStringLiteral("edtSquareStartDt")};
    // Adds names to the four in settled: the list for OUTACCOUNT, for example, has six entries,
    // the four plus the depot and the product column.
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = settled;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    const QStringList caRelate = with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "gridDetail.Taxrate"});
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), settled},
                       {QStringLiteral("CARELATE"), caRelate},
                       {QStringLiteral("STOCKRELATE"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("PAYRELATE"), caRelate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.Num", "gridDetail.Taxrate"})}};
    return d;
}

// Builds the parts that need no connection: query boxes, import and price actions, the receipt's
// tabs, the rebate and payment pages and the credit timer. What depends on function switches is
// shown or hidden later in CreateRule.
TTBC001Form::TTBC001Form(QWidget* parent) : TReceiptBillForm(Describe(), QStringLiteral("进货单"), parent)
{
    setObjectName(QStringLiteral("TBC001Form"));
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("DepotState"), QStringLiteral("InDepotStateNo"),
                     {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    AddQueryStateBox(QStringLiteral("合格状态:"), QStringLiteral("CheckState"), QStringLiteral("EligibileStateNo"),
                     {QStringLiteral("没有不合格"), QStringLiteral("有不合格")});
    // Above the list the payment and invoice states read as verification states.
    AddQueryStateBox({QStringLiteral("付款状态:"), QStringLiteral("PayState"), QStringLiteral("PayStateNo"),
                      {QStringLiteral("已付"), QStringLiteral("未付完"), QStringLiteral("未付")}, {}, QStringLiteral("核销状态:"),
                      {QStringLiteral("已核完"), QStringLiteral("未核完"), QStringLiteral("未核销")}});
    // The panel asks for invoiced or not; a partly invoiced receipt is neither.
    AddQueryStateBox({QStringLiteral("收票状态:"), QStringLiteral("InvVerifyState"), QStringLiteral("ReceiveTicktStateNo"),
                      {QStringLiteral("已开票"), QStringLiteral("未开票")}, {0, 2}, QStringLiteral("开票状态:"),
                      {QStringLiteral("已开票"), QStringLiteral("未开完"), QStringLiteral("未开票")}});
    AddQueryStateBox({QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"),
                      {QStringLiteral("未出账"), QStringLiteral("已出账")}, {}, {}, {}});
    // The receipt's source number is mostly its purchase order's.
    SetSourceNoCaption(QStringLiteral("采购订单号:"));
    // A receipt is mostly made from the order (or borrow-in) it receives.
    for (const auto& [name, caption, kind, inMenu] : {std::tuple{"FromTBA001", "从采购订单转入", "TBA001", true},
                                                     std::tuple{"FromTBC005", "从借入单转入", "TBC005", false}}) {
        TAction* action = NewMenuActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // The source kind is copied into the action's lambda, because the action runs long after
        // the loop's values are gone.
        const QString source = QString::fromLatin1(kind);
        action->OnExecute = [this, source](TAction*) { AppendFromSource(source); };
        // The borrow-in action is made but not put into the menu.
        if (QMenu* menu = NewMenu(); menu && inMenu) menu->addAction(action);
    }
    TAction* fromRequisitions = NewMenuActionList()->addAction(QStringLiteral("ActFromTBA013"), QStringLiteral("从请购单转入"));
    fromRequisitions->OnExecute = [this](TAction*) { AppendFromRequisitions(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromRequisitions);
    NewMenuActionList()->addAction(QStringLiteral("ActFromTBC046"), QStringLiteral("从合同转入"))->OnExecute = [this](TAction*) {
        AppendFromContract();
    };
    // Batch locking keeps changed rows in memory until a batch update, so the requisition links
    // can be filled before the receipt itself is saved.
    TBA019DataSet.SetLockType(ltBatchOptimistic);
    // A receipt held for a price above the latest purchase price waits for its price-limit approval.
    ActionList()->addAction(QStringLiteral("ActLimitPrice"), QStringLiteral("限价审批"))->OnExecute = [this](TAction*) { LimitPrice(true); };
    ActionList()->addAction(QStringLiteral("ActUnLimitPrice"), QStringLiteral("取消限价审批"))->OnExecute = [this](TAction*) {
        LimitPrice(false);
    };
    ActionList()->addAction(QStringLiteral("ActViewPrice"), QStringLiteral("查看限价审批"))->OnExecute = [this](TAction*) { ViewPrice(); };
    // One button serves both directions. RefreshActionStates sets its caption, its enabled state
    // and m_priceButtonApproves together, and the click reads that flag; until the first refresh
    // the button is disabled.
    m_priceButton = new QPushButton(QStringLiteral("限价审批"), panTitle());
    m_priceButton->setObjectName(QStringLiteral("BtnPrice"));
    m_priceButton->setEnabled(false);
    if (panTitle()->layout()) panTitle()->layout()->addWidget(m_priceButton);
    connect(m_priceButton, &QPushButton::clicked, this, [this] { LimitPrice(m_priceButtonApproves); });
    AddOutsideBillActions();
    AddSerialNumberActions();
    m_tabs = std::make_unique<TReceiptBillTabs>(*this, Kind);
    ActionList()->addAction(QStringLiteral("actDetailPope"), QStringLiteral("细表权限"))->OnExecute = [this](TAction*) {
        if (const QString pages = m_tabs->ShownPages(); !pages.isEmpty()) ShowDetailPagePope(QString::number(ObjectNo), pages, this);
    };

    // "返款信息": the supplier rebate the receipt spends; "付款设置": when its amount falls due.
    for (TADODataSet* ds : {&ADOTBC021, &TCB008}) {
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    TCB008.SetName(QStringLiteral("TCB008"));
    m_rebates = new TReceiptRebates(*this, ADOTBC021, datasetMaster, Kind);
    // Keys can arrive at the grid or at its viewport, so the filter watches both; eventFilter
    // tests for the same two objects.
    m_rebates->Grid()->installEventFilter(this);
    m_rebates->Grid()->viewport()->installEventFilter(this);
    // The bill's totals are reduced by the rebate lines, so adding or deleting one has to renew
    // the totals as well as the delete action's state.
    m_rebates->AddLineActions(QStringLiteral("TBC021APPEN"), QStringLiteral("TBC021DELETE"), [this] {
        RefreshTotals();
        RefreshActionStates();
    });
    // Start day and supplier are passed as functions, so the pages read the master's values at the
    // moment they need them.
    m_payments = new purchasing::TPaymentTermsPages(
        *this, TCB008, Kind, [this] { return startDay(); },
        [this] { return datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed(); });
    // Restarting the single-shot timer gathers several quick changes into one recalculation half a
    // second after the last. It also moves the work out of the field's change event, which matters
    // because UpdateCreditPeriod posts the row.
    m_creditTimer = new QTimer(this);
    m_creditTimer->setSingleShot(true);
    m_creditTimer->setInterval(500);
    connect(m_creditTimer, &QTimer::timeout, this, [this] { UpdateCreditPeriod(); });
    // A deleted deadline may change the credit period.
    m_receiptRowLinks.push_back(TCB008.AfterDelete.connect([this](TDataSet&) {
        // During an import or a rebuilt plan rows are deleted in bulk; the flag keeps those
        // deletions from starting the timer.
        if (!m_importRunning && entering()) m_creditTimer->start();
    }));
}

// The links and helpers hold this form and its datasets, so they are dropped while both still
// exist. The rebate pages are deleted here for the same reason and not left to Qt's child
// clean-up, which runs after this class's members are gone. The null that follows is what
// eventFilter and deductions test.
TTBC001Form::~TTBC001Form()
{
    // The rows' reactions go before the rows do.
    m_receiptRowLinks.clear();
    m_termLinks.clear();
    m_daysText = {};
    m_receiptMasterLinks.clear();
    m_termHelpers.clear();
    delete m_rebates;
    m_rebates = nullptr;
}

// Fills a new receipt from a purchase order or a borrow-in. The order of steps counts: the dialog
// fills the bill, the controls are locked, some are opened again, and rebates and payment plan
// come last because they need the filled lines.
bool TTBC001Form::AppendFromSource(const QString& sourceKind)
{
    if (!DataModule()) return false;
    TTBC001ImportDlg& dialog = purchasing::KeepDialog(m_sourcePicker, *this);
    // Set before the dialog fills the bill and taken back when nothing was imported. After an
    // import it lasts until SetFormState returns to browsing.
    m_importedBill = true;
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog, &sourceKind] {
            // The dialog is kept between calls, so it must be set up for the wanted source each
            // time; it may still be set for the other one.
            if (sourceKind == u"TBC005") dialog.ConfigureForBorrowIns();
            else dialog.ConfigureForOrders();
            dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
            dialog.PrepareImport();
            dialog.SetSourceBlKindNo(sourceKind);
        },
        runPickDialog);
    if (!done) {
        m_importedBill = false;
        return false;
    }
    // What the source gave stays as it gave it; goods a stock-in put into the depot keep the depot too.
    m_rule->StockInBillNos = dialog.StockInMode ? dialog.StockInBillNos : QString();
    // Locking comes first and opening after it. In stock-in mode everything is closed again and
    // five controls are opened; the cross-company case comes last, as either lock would undo it.
    lockImported();
    if (dialog.StockInMode) {
        DisableInputControls();
        for (const char* name : {"edtOperationDt", "cmbOperationTypeNo", "edtSquareStartDt", "edtMemo", "gridDetail.Taxrate"})
            EnableControlByName(QString::fromLatin1(name));
    }
    // A cross-company order leaves the receiving company (and its depot) to the receiver.
    if (sourceKind == u"TBA001" && IsCrossCompanyOrder(datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed()))
        for (const char* field : {"ComNo", "DepotNo"})
            if (QWidget* control = MasterControl(QString::fromLatin1(field))) control->setEnabled(true);
    datasetDetail.First();
    // A receipt of an order spends its share of the order's rebates and pays by the order's plan.
    if (sourceKind == u"TBA001") {
        // Keeps the reactions to start day, deadlines and deleted rows quiet while the plan is
        // copied, so that it is not rebuilt or recalculated halfway.
        const QScopedValueRollback<bool> importing(m_importRunning, true);
        const QString order = datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed();
        // Only the goods lines are added up here. CopyFromOrder compares this sum with the order's
        // goods, so the rebate must not be deducted from it.
        purchasing::TPurchaseTotals goods;
        goods.Add(datasetDetail);
        if (m_rebates->Shown()) m_rebates->CopyFromOrder(order, goods.TxSum);
        CopySourcePaymentTerms(sourceKind, order);
    }
    // Comes after the rebate lines are copied, because the totals shown are goods less rebate.
    RefreshTotals();
    return true;
}

// Fills a new receipt from requisitions. The dialog also fills TBA019DataSet with the links to
// them, and the rule is told of these links only once the import has succeeded.
bool TTBC001Form::AppendFromRequisitions()
{
    if (!DataModule()) return false;
    auto& dialog = purchasing::KeepDialog(m_requisitionPicker, *this);
    m_importedBill = true;
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog] {
            dialog.SetTarget(purchasing::TTBA013ImportDialog::ForOrder, datasetMaster, datasetDetail, TBA019DataSet, m_rule);
            dialog.PrepareImport();
        },
        runPickDialog);
    if (!done) {
        m_importedBill = false;
        return false;
    }
    m_rule->RequisitionLinks = &TBA019DataSet;
    // A requisition names the goods; whom they are bought from, where they go and at what price is the buyer's.
    lockImported();
    for (const char* field : {"DeptNo", "EmpNo", "CAUnitNo", "DepotNo", "OperationDt", "OperationTypeNo", "ContractNo", "Batch"})
        if (QWidget* control = MasterControl(QString::fromLatin1(field))) control->setEnabled(true);
    if (DetailGrid())
        for (const char* field : {"Num", "Price", "Taxrate"})
            if (TColumn* column = DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field))) column->SetReadOnly(false);
    datasetDetail.First();
    RefreshTotals();
    return true;
}

// Fills a new receipt from a contract, with or without its goods lines. Unlike the other imports
// it does the copying itself from the datasets of the dialog; false means that no receipt was
// started.
bool TTBC001Form::AppendFromContract()
{
    if (!DataModule()) return false;
    purchasing::TTBC046ImportDialog dialog(this);
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    if ((runPickDialog ? runPickDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
    WaitBoxScope wait(QStringLiteral("正在生成数据,请稍侯......"));
    const std::vector<TDataSet*>& chosen = dialog.GetResultDataSets();
    // The first dataset is the contract's head and the second its lines, so fewer than two cannot
    // be used.
    if (chosen.size() < 2) return false;
    // Sources, targets and maps belong together by position. In a map the receipt's field stands
    // left and the contract's right: CAUnitNo=ExteriorUnitNo puts the contract's unit into the
    // supplier.
    std::vector<TDataSet*> sources{chosen[0]}, targets{&datasetMaster};
    QStringList maps{QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,"
                                    "CAUnitNo=ExteriorUnitNo,ContractNo=ContractNo")};
    if (dialog.LinesChosen()) {
        sources.push_back(chosen[1]);
        targets.push_back(&datasetDetail);
        maps << QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ShiftToBlRowMark=RowMark,PrdWithinNo=PrdWithinNo,"
                               "MainMeasUnitNo=MainMeasUnitNo,Num=UnShiftNum,Price=Price");
    }
    {
        const QScopedValueRollback<bool> importing(m_importRunning, true);
        AppendFromDataSets(sources, targets, maps, {});
    }
    // The form state tells whether the append took place. If it did not, the imported mark is not
    // set and nothing is locked.
    if (GetFormState() != FormStates::Append) return false;
    m_importedBill = true;
    // The contract fixes the company, the supplier and the goods; the rest is the receiver's.
    QStringList open;
    // The list needs control names, not field names. A grid column is written as grid and field,
    // such as gridDetail.Num, and controls the form does not have are passed over.
    for (const char* field : {"DeptNo", "EmpNo", "DepotNo", "OperationDt", "OperationTypeNo", "Batch", "SquareStartDt", "Memo"})
        if (QWidget* control = MasterControl(QString::fromLatin1(field))) open << control->objectName();
    const auto columns = [&open](TDBGrid* grid, std::initializer_list<const char*> fields) {
        if (!grid) return;
        for (const char* field : fields) open << grid->objectName() + u'.' + QString::fromLatin1(field);
    };
    columns(DetailGrid(), {"Num"});
    columns(m_rebates->Grid(), {"BrdClsNo", "TxSum", "Taxrate"});
    columns(m_payments->Grid(), {"PayCloseDt", "CashPointRate"});
    // When no contract lines were chosen the goods have to be typed, so product, price and amount
    // are open too.
    if (!dialog.LinesChosen()) columns(DetailGrid(), {"PrdWithinNo", "Price", "TxSum"});
    EnableControlsByList(open.join(u','));
    // Goods are now bought from the contract's unit: a customer only becomes a supplier too.
    const QString unit = chosen[0]->FieldByName(QStringLiteral("ExteriorUnitNo")).AsString().trimmed();
    auto* supplier = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CAUnitNo")));
    // An empty find result means the supplier list does not offer the contract's unit yet. The
    // unit is then promoted on the server and the list read again, so the receipt can show it.
    if (supplier && !unit.isEmpty() && supplier->FindItemText(unit).isEmpty()) {
        TOperationScope scope(DataModule()->DBConn, TOperation::OfBill(Kind, 201, {}));
        checks::PromoteExteriorUnitType(DataModule()->DBConn, unit);
        // Reached only when the promotion has not thrown; the list is reloaded after the commit so
        // that it reads the changed unit.
        scope.commit();
        supplier->Reload();
    }
    datasetDetail.First();
    RefreshTotals();
    return true;
}

bool TTBC001Form::IsCrossCompanyOrder(const QString& orderNo)
{
    if (!DataModule() || orderNo.isEmpty()) return false;
    auto order = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT StrideComOrderMark FROM TBA001 WHERE BlKindNo = 'TBA001' AND BlNo = :BlNo"),
                                 {{QStringLiteral("BlNo"), orderNo}});
    // An unknown order counts as not cross-company, so its company and depot stay locked.
    return !order->IsEmpty() && order->Fields(0).AsBoolean();
}

// The newest record decides: a receipt approved once and withdrawn later reads as not approved. A
// receipt without a record is not approved either.
bool TTBC001Form::IsPriceApproved(const QString& billNo)
{
    if (!DataModule()) return false;
    auto latest = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT TiptopPrcExamineState FROM TBA020 WHERE BlKindNo = 'TBC001' AND BlNo = :BlNo ORDER BY ID DESC"),
                                  {{QStringLiteral("BlNo"), billNo}});
    return !latest->IsEmpty() && latest->Fields(0).AsBoolean();
}

// Opens the approval dialog for the listed receipt, or the withdrawal when approve is false. True
// is returned only when the dialog was confirmed; the refusals and a cancelled dialog give false
// and leave the list unrefreshed or as reloaded.
bool TTBC001Form::LimitPrice(bool approve)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || entering()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    const QString billNo = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // Returns false so that a refusal can show its text and leave in one statement.
    const auto tell = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    QString reason;
    const QString company = datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const DateTime day = datasetResult.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    // Approval and withdrawal are both stopped when the period comparison gives anything but 4, or
    // when the receipt is already in an outgoing account.
    if (checks::GetCheckoutCompareState(QStringLiteral("SETTLEACCOUNT"), company, day, GetServerDateTime(&conn), &conn) != 4 ||
        checks::CheckBillOutAccounted(Kind, billNo, reason, &conn))
        return tell(approve ? QStringLiteral("单据已出账或已结账，无法进行限价审批") : QStringLiteral("单据已出账或已结账，无法进行取消限价审批"));
    // The state as the server holds it now, not as the list read it.
    auto read = bills::openRows(conn, QStringLiteral("SELECT BlProcStateNo FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlNo = :BlNo"),
                                {{QStringLiteral("BlNo"), billNo}});
    // A receipt no longer on the server gives an empty state, which fails the tests of both
    // directions below.
    const QString state = read->IsEmpty() ? QString() : read->Fields(0).AsString().trimmed();
    if (approve && state != u"MAK") return tell(QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"));
    // Withdrawal is possible in STA, and in REA only when the bill kind's check mark is off. With
    // the mark on, a receipt in REA is refused.
    if (!approve && state != u"STA" && !(state == u"REA" && !ReadBillKindMarks(Kind, &conn).check))
        return tell(QStringLiteral("不符合条件，无法进行取消限价审批！"));
    // Loads the receipt anew before the dialog opens, since the list may be older than the state
    // just read. It is loaded again after the dialog, because confirming changes it.
    ReloadCurrentBill();
    if (!m_priceDialog) m_priceDialog = new TTBC001PriceForm(conn, this);
    m_priceDialog->setWindowTitle(approve ? QStringLiteral("限价审批") : QStringLiteral("取消限价审批"));
    m_priceDialog->SetBill(Kind, billNo, approve);
    if ((runPriceDialog ? runPriceDialog(*m_priceDialog) : m_priceDialog->ShowModal()) != mrOk) return false;
    RefreshResultRows(QStringLiteral("'%1'").arg(billNo), QStringLiteral("BlNo"));
    ReloadCurrentBill();
    RefreshActionStates();
    return true;
}

void TTBC001Form::ViewPrice()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_priceView) m_priceView = new TTBC001ViewPriceFrm(DataModule()->DBConn, this);
    m_priceView->SetBill(Kind, datasetResult.FieldByName(QStringLiteral("BlNo")).AsString());
    if (runPriceView) runPriceView(*m_priceView);
    else m_priceView->ShowModal();
}

// Runs after the base class has set its own actions. Without function 8 the price actions are
// hidden; with it their visibility stays as the base left it. The last lines set the rebate line
// actions.
void TTBC001Form::RefreshActionStates()
{
    TReceiptBillForm::RefreshActionStates();
    for (const char* name : {"ActLimitPrice", "ActUnLimitPrice", "ActViewPrice"})
        if (TAction* a = Action(QString::fromLatin1(name)); a && !m_recentPriceOn) a->setVisible(false);
    // Serves calls that come before the constructor has made the button.
    if (!m_priceButton) return;
    m_priceButton->setVisible(m_recentPriceOn);
    const bool listed = DataModule() && !entering() && datasetResult.Active() && !datasetResult.IsEmpty();
    const QString state = listed ? datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() : QString();
    // A held receipt is approved; an approved one is withdrawn while nothing was built on it.
    bool approves = true, enabled = state == u"MAK";
    if (listed && !enabled && m_recentPriceOn) {
        TADOConnection& conn = DataModule()->DBConn;
        const QString billNo = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        if (IsPriceApproved(billNo)) {
            QString reason;
            // The checks stop at the first that finds something: settled, money verified, paid, in
            // an outgoing account or referenced by another bill.
            const bool builtOn = checks::CheckBillSettled(Kind, billNo, reason, &conn) || checks::CheckMoneyVerified(Kind, billNo, reason, &conn) ||
                                 checks::CheckBillPaid(Kind, billNo, reason, &conn) ||
                                 checks::CheckBillOutAccounted(Kind, billNo, reason, &conn) ||
                                 checks::CheckBillReferenced(Kind, billNo, reason, &conn);
            // An approved receipt in STA can be withdrawn. In REA it also needs the kind's check
            // mark off and nothing built on it; one payment is enough to keep the button disabled.
            if (state == u"STA" || (state == u"REA" && !ReadBillKindMarks(Kind, &conn).check && !builtOn)) approves = false, enabled = true;
        }
    }
    m_priceButtonApproves = approves;
    m_priceButton->setText(approves ? QStringLiteral("限价审批") : QStringLiteral("取消限价审批"));
    m_priceButton->setEnabled(enabled);
    if (TAction* a = Action(QStringLiteral("ActLimitPrice"))) a->setEnabled(state == u"MAK");
    if (TAction* a = Action(QStringLiteral("ActUnLimitPrice"))) a->setEnabled(!approves && enabled);
    if (TAction* a = Action(QStringLiteral("ActViewPrice"))) a->setEnabled(listed);
    // The rebate lines are typed while the bill is entered, and not where a later bill holds it.
    const bool typed = entering() && !(GetFormState() == FormStates::Edit && IsEditLimited());
    if (TAction* a = Action(QStringLiteral("TBC021APPEN"))) a->setEnabled(typed);
    if (TAction* a = Action(QStringLiteral("TBC021DELETE"))) a->setEnabled(typed && ADOTBC021.Active() && !ADOTBC021.IsEmpty());
}

void TTBC001Form::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    // Saved or given up: the next receipt starts typed in.
    if (state == FormStates::Browse) m_importedBill = false;
}

// Makes the rule and ties it to the rebate and payment rows. This is also the point where the
// switches are read, as it needs the data module's connection: function 8 for recent prices, 134
// for payment plans.
std::unique_ptr<TRule> TTBC001Form::CreateRule()
{
    auto rule = std::make_unique<TTBC001InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    rule->SetRebateRows(&ADOTBC021);
    rule->SetPaymentTerms(&TCB008);
    // The returned unique_ptr owns the rule; m_rule only points to it and is valid as long as the
    // caller keeps it.
    m_rule = rule.get();
    m_recentPriceOn = IsFunctionInUse(QStringLiteral("8"), &DataModule()->DBConn);
    m_rebates->SetShown(RebateKindsExist(DataModule()->DBConn));
    // Without function 134 no plan is loaded, filled or checked.
    m_termsOn = IsFunctionInUse(QStringLiteral("134"), &DataModule()->DBConn);
    m_payments->SetShown(m_termsOn);
    m_payments->Building = m_termsOn;
    m_tabs->Create();
    return rule;
}

void TTBC001Form::DataSetOpened(TDataSet& dataSet)
{
    TReceiptBillForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        // The master can be opened many times. Without clearing, each opening would add a further
        // set of reactions and one change would run them repeatedly.
        m_receiptMasterLinks.clear();
        const auto link = [this](const char* field, std::function<void()> reaction) {
            m_receiptMasterLinks.push_back(datasetMaster.FieldByName(QString::fromLatin1(field)).OnChange.connect(
                [reaction = std::move(reaction)](TField&) { reaction(); }));
        };
        link("ComNo", [this] { m_rebates->CompanyChanged(); });
        link("CAUnitNo", [this] { m_rebates->RefreshBalance(); });
        // Another settlement start: the plan from the supplier's payment method, the credit period after it.
        link("SquareStartDt", [this] {
            // A start day set by an import or by InitNewRecord must not replace the plan; only a
            // change made during entry does.
            if (m_importRunning || !entering()) return;
            if (m_termsOn && !datasetMaster.FieldByName(QStringLiteral("SquareStartDt")).IsNull() &&
                !datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed().isEmpty())
                m_payments->Build(true);
            // Started even when no plan was built, since the credit period counts from the start
            // day and changes with it.
            m_creditTimer->start();
        });
        // A credit period typed by hand makes the plan.
        link("AccountDt", [this] {
            // UpdateCreditPeriod writes this field too. Without the flag its own result would
            // delete the typed deadlines and put a single one in their place.
            if (!m_settingCredit && entering()) PlanFromCreditPeriod();
        });
        return;
    }
    if (&dataSet != &datasetDetail) return;
    if (TField* recent = datasetDetail.FindField(QStringLiteral("RecentPrice"))) recent->SetVisible(m_recentPriceOn);
}

// Fills a goods line once its product is known: quantity, price, recent price and stock cost. An
// emptied product leaves the line as it is.
void TTBC001Form::productChanged(TField& product)
{
    const QString no = product.AsString().trimmed();
    if (no.isEmpty()) return;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A quantity that is empty or zero becomes 1; one already typed stays when the product is
    // changed.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    const QString supplier = datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
    Currency price = m_supplierPrices.Price(DataModule() ? &DataModule()->DBConn : nullptr, supplier, no);
    // A new receipt starts at the latest approved purchase price where one is kept.
    const Currency recent = recentPrice(no);
    // With a supplier price of 12.00 and a recent one of 11.50, a new receipt gets 11.50 if
    // function 8 is on. A receipt being edited, or a product never received, gets 12.00.
    if (m_recentPriceOn && GetFormState() == FormStates::Append && recent != Currency()) price = recent;
    // No earlier receipt shows as blank and not as a price of zero. The field is looked up because
    // it is an addition of the line query, not a table column.
    if (TField* r = datasetDetail.FindField(QStringLiteral("RecentPrice")))
        r->SetValue(recent == Currency() ? Variant::null() : Variant(recent));
    datasetDetail.FieldByName(QStringLiteral("Price")).SetAsCurrency(price);
    datasetDetail.FieldByName(QStringLiteral("InGoodsCost")).SetAsCurrency(depotCostPrice(no));
}

// Gives an invalid date while the master is closed or the field is empty; day counts and deadline
// checks test for that.
QDate TTBC001Form::startDay() const
{
    const TField* start = datasetMaster.Active() ? datasetMaster.FindField(QStringLiteral("SquareStartDt")) : nullptr;
    return start && !start->IsNull() ? start->AsDateTime().toQDateTime().date() : QDate();
}

bool TTBC001Form::CreditPeriodPending() const { return m_creditTimer->isActive(); }

void TTBC001Form::InitNewRecord()
{
    {
        // The new bill's start day is no change of the plan.
        const QScopedValueRollback<bool> quiet(m_importRunning, true);
        TReceiptBillForm::InitNewRecord();
    }
    // Clearing the payment type would otherwise set off the building of a plan for a bill that has
    // no supplier yet. The block lasts to the end of the method.
    const QSignalBlocker noPlan(m_payments->PayType());
    m_payments->PayType()->SetValue(QString());
    m_rebates->Open(QString());
    // Comes after Open because it fetches the company's rate for the lines typed next; a rate left
    // from the bill before would otherwise be used.
    m_rebates->CompanyChanged();
    openPaymentTerms(QString());
}

void TTBC001Form::LoadCurrentBill()
{
    TReceiptBillForm::LoadCurrentBill();
    const QString billNo =
        datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString() : QString();
    m_rebates->Open(billNo);
    openPaymentTerms(billNo);
    // Last, because the totals deduct the rebate lines, which have only now been read.
    RefreshTotals();
}

void TTBC001Form::DoRefreshTimer()
{
    TReceiptBillForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // Without a listed receipt the values are empty, and the pages below are told so instead of
    // keeping the last receipt's data.
    const auto value = [&](const char* field) {
        return listed ? datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed() : QString();
    };
    m_rebates->ShowListed(value("BlNo"), value("ComNo"), value("CAUnitNo"));
    const TField* start = listed ? datasetResult.FindField(QStringLiteral("SquareStartDt")) : nullptr;
    m_payments->ShowListed(value("BlNo"), value("CAUnitNo"),
                           start && !start->IsNull() ? start->AsDateTime().toQDateTime().date() : QDate());
    m_tabs->ShowListed(value("BlProcStateNo"), value("BlActStateNo"));
}

void TTBC001Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    // Goods lines come first, then the rebates if their page is in use, then payment bills and
    // invoices.
    TReceiptBillForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    if (m_rebates->Shown()) purchasing::AddRebatesToPrint(printTemplate, m_rebates->Grid(), at, QStringLiteral("VBC021"));
    m_tabs->AddToPrint(printTemplate, at.x(), at.y());
}

// Goods of 1000 with rebate lines of 150 give a total of 850. The null test matters while the form
// is being built or taken down.
void TTBC001Form::deductions(purchasing::TPurchaseTotals& totals)
{
    // The bill's totals are its goods less the rebate it spends.
    if (m_rebates && m_rebates->Shown()) totals.Add(ADOTBC021, -1);
}

// Opens the plan of a bill, or an empty one for a new bill, and connects its reactions last.
// Links, text handler and helpers of the previous plan go first, so that reading rows starts
// nothing.
void TTBC001Form::openPaymentTerms(const QString& billNo)
{
    m_termLinks.clear();
    m_daysText = {};
    m_termHelpers.clear();
    // Without payment terms in use the plan stays empty.
    if (!purchasing::OpenBillRows(*this, TCB008, QStringLiteral("TCB008"), Kind, m_termsOn ? billNo : QString(),
                                  QStringLiteral(", RowNo AS days")))
        return;
    purchasing::ShowSharesAsPercent(TCB008);
    m_termHelpers.push_back(std::make_unique<TDatasetRowNum>(&TCB008, QStringLiteral("RowNo")));
    m_termHelpers.push_back(std::make_unique<TDatasetRowMark>(&TCB008, QStringLiteral("RowMark"), QString()));
    // The query fills this column with the row number only to have a field to show; the handler
    // below replaces its text with the day count.
    TField& days = TCB008.FieldByName(QStringLiteral("days"));
    days.SetDisplayLabel(QStringLiteral("天数"));
    if (TColumn* c = m_payments->Grid()->Columns().FindColumnByField(QStringLiteral("days"))) c->SetReadOnly(true);
    // The whole days from the settlement start to the deadline; blank without a deadline.
    m_daysText = days.OnGetText.connect([this](TField& field, QString& text, bool) {
        const TField& deadline = field.DataSet()->FieldByName(QStringLiteral("PayCloseDt"));
        const QDate start = startDay();
        text = deadline.IsNull() || !start.isValid() ? QString()
                                                     : QString::number(start.daysTo(deadline.AsDateTime().toQDateTime().date()));
    });
    m_termLinks.push_back(TCB008.FieldByName(QStringLiteral("PayCloseDt")).OnChange.connect([this](TField&) { deadlineChanged(); }));
    // An emptied share becomes zero, but during an import it is left for the import to fill.
    m_termLinks.push_back(TCB008.FieldByName(QStringLiteral("CashPointRate")).OnChange.connect([this](TField& rate) {
        if (rate.IsNull() && !m_importRunning) rate.SetValue(Variant(0.0));
    }));
}

void TTBC001Form::deadlineChanged()
{
    if (m_importRunning) return;
    // Emptying a wrong deadline below changes the same field and would come back here; the flag
    // ends that second call at once.
    const QScopedValueRollback<bool> quiet(m_importRunning, true);
    TField& deadline = TCB008.FieldByName(QStringLiteral("PayCloseDt"));
    if (!deadline.IsNull() && TCB008.FieldByName(QStringLiteral("CashPointRate")).IsNull())
        TCB008.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(0.0));
    const QDate start = startDay();
    // The start day itself is allowed as a deadline. Without a start day there is nothing to
    // compare, so the date is accepted.
    if (start.isValid() && (deadline.IsNull() || deadline.AsDateTime().toQDateTime().date() < start)) {
        MessageBox(this, QStringLiteral("付款截止日期不能小于结算起始日期"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        deadline.SetValue(Variant::null());
    }
    m_creditTimer->start();
}

// Sets the credit period to the days from the start to the latest deadline: start 1 March with
// deadlines 10 and 31 March gives 30. Without a deadline or a start day it is 0.
void TTBC001Form::UpdateCreditPeriod()
{
    // The save calls this directly, so a run still waiting in the timer is dropped and not done a
    // second time.
    m_creditTimer->stop();
    if (!m_termsOn || !TCB008.Active() || !datasetMaster.Active() || !entering()) return;
    // Posts the line being typed, so that its deadline counts in the walk below.
    if (TCB008.State() == dsEdit || TCB008.State() == dsInsert) TCB008.Post();
    // Starts as an invalid date, which sorts before real ones, so the first deadline found
    // replaces it.
    QDate latest;
    {
        TDataSet rows;
        rows.Clone(TCB008);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const TField& at = rows.FieldByName(QStringLiteral("PayCloseDt")); !at.IsNull())
                latest = std::max(latest, at.AsDateTime().toQDateTime().date());
    }
    const QDate start = startDay();
    // Happens when the start day moves past the whole plan. With a period of 30 and the start
    // moved to 1 April, deadlines ending on 31 March give way to one on 1 May, and the period
    // stays 30.
    if (latest.isValid() && start.isValid() && latest < start) {
        PlanFromCreditPeriod();
        return;
    }
    const QScopedValueRollback<bool> setting(m_settingCredit, true);
    // The master may be merely browsing when the timer fires, and a field can be written only in
    // an editing state.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("AccountDt")).SetValue(Variant(latest.isValid() && start.isValid() ? start.daysTo(latest) : 0));
}

// Replaces the plan by a single deadline, the start day plus the credit period; an empty period
// counts as 0 days.
void TTBC001Form::PlanFromCreditPeriod()
{
    if (m_importRunning || !m_termsOn || !TCB008.Active()) return;
    // Deleting rows and setting the new deadline would each start the timer, which would then
    // write the credit period this plan was just made from.
    const QScopedValueRollback<bool> quiet(m_importRunning, true);
    {
        // The plan no longer comes from a payment type, so the type is cleared, with signals
        // blocked so that this does not build another plan.
        const QSignalBlocker noPlan(m_payments->PayType());
        m_payments->PayType()->SetValue(QString());
    }
    while (!TCB008.IsEmpty()) TCB008.Delete();
    const TField& period = datasetMaster.FieldByName(QStringLiteral("AccountDt"));
    TCB008.Append();
    TCB008.FieldByName(QStringLiteral("PayCloseDt")).SetValue(Variant(DateTime::fromQDate(startDay().addDays(period.IsNull() ? 0 : period.AsInteger()))));
    TCB008.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(0.0));
    TCB008.Post();
}

void TTBC001Form::CopySourcePaymentTerms(const QString& kind, const QString& billNo)
{
    if (!m_termsOn || !TCB008.Active() || !DataModule()) return;
    auto source = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT PayCloseDt, CashPointRate FROM TCB008 WHERE BlKindNo = :Kind AND BlNo = :No ORDER BY RowNo"),
                                  {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(billNo)}});
    // A source without a plan leaves the receipt's rows alone; they are deleted only when there is
    // something to replace them.
    if (source->IsEmpty()) return;
    const QScopedValueRollback<bool> quiet(m_importRunning, true);
    while (!TCB008.IsEmpty()) TCB008.Delete();
    for (source->First(); !source->Eof(); source->Next()) {
        TCB008.Append();
        TCB008.FieldByName(QStringLiteral("PayCloseDt")).SetValue(source->Fields(0).Value());
        // The table stores a share and the open rows hold a percentage, so 0.3 is written as 30.
        TCB008.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(source->Fields(1).AsFloat() * 100.0));
        TCB008.Post();
    }
    TCB008.First();
}

// Readies the rebate and payment rows for the save: lines without an amount go, a missing plan is
// made, the credit period is brought up to date, and only then is the plan checked.
bool TTBC001Form::checkSideRows()
{
    m_rebates->DropEmptyLines();
    if (!m_termsOn) return true;
    if (TCB008.State() == dsEdit || TCB008.State() == dsInsert) TCB008.Post();
    if (TCB008.IsEmpty()) {
        const QScopedValueRollback<bool> quiet(m_importRunning, true);
        // With a payment type chosen the plan is built from it; without one the plan gets a single
        // row, so the check below has something to judge.
        if (!m_payments->PayType()->Value().trimmed().isEmpty()) m_payments->Build(false);
        else m_payments->AddSingleRow();
    }
    // A change made less than half a second before saving may still be waiting in the timer; the
    // direct call puts it into the master before the save.
    UpdateCreditPeriod();
    if (m_rule->CheckPaymentTerms()) return true;
    // Brings the payment page to the front, so the user sees the rows that stopped the save.
    PgCtlDetail()->setCurrentWidget(m_payments->Grid()->parentWidget());
    return false;
}

bool TTBC001Form::eventFilter(QObject* watched, QEvent* event)
{
    // Enter walks a rebate line's columns and past the last one starts a new line, as on the goods lines.
    if (m_rebates && (watched == m_rebates->Grid() || watched == m_rebates->Grid()->viewport()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Shift, Ctrl or Alt go to the base class; the keypad modifier is let through so
        // that its Enter works too. A key that GridKeyDown handles is consumed here.
        if ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) && GridKeyDown(*m_rebates->Grid(), key->key())) {
            m_rebates->RefreshBalance();
            RefreshTotals();
            return true;
        }
    }
    return TReceiptBillForm::eventFilter(watched, event);
}

// Takes the receipt line with the highest ID among receipts in REA, whichever supplier it came
// from. Zero means that no such line exists, and the callers test for it.
Currency TTBC001Form::recentPrice(const QString& product)
{
    if (!DataModule()) return {};
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TOP 1 R.Price FROM TBC002 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND "
                                               "M.BlNo = R.BlNo WHERE R.PrdWithinNo = :Product AND M.BlKindNo = 'TBC001' AND "
                                               "M.BlProcStateNo = 'REA' ORDER BY R.ID DESC"),
                                {{QStringLiteral("Product"), Variant(product)}});
    return rows->IsEmpty() ? Currency() : MoneyOf(rows->FieldByName(QStringLiteral("Price")));
}

// Returning false stops the save. High prices do not: the receipt is saved in state MAK and waits
// there for its approval.
bool TTBC001Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    // The line being typed is posted first, so that its price is among those checked below.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (!checkSideRows()) return false;
    TField& state = datasetMaster.FieldByName(QStringLiteral("BlProcStateNo"));
    // Lines priced above the latest purchase price hold the receipt for a price-limit approval;
    // an order's prices were approved with the order.
    if (!m_recentPriceOn || datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBA001") return true;
    QStringList above;
    TDataSet lines;
    lines.Clone(datasetDetail);
    // Counts lines by position from 1, which is what the message names to the user.
    int at = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        ++at;
        const Currency recent = recentPrice(lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed());
        // Only a price strictly above the recent one is listed: with 11.50 as the latest, 11.50
        // passes and 11.51 does not. A product without an earlier receipt has nothing to exceed.
        if (recent > Currency() && MoneyOf(lines.FieldByName(QStringLiteral("Price"))) > recent) above << QString::number(at);
    }
    // The state field is set below, and the master must be in an editing state for that.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    if (!above.isEmpty()) {
        MessageBox(this, QStringLiteral("以下商品价格高于最近进价，需要进行限价审批：\r\n第") + above.join(u',') + QStringLiteral("行商品。"),
                   QStringLiteral("提示"), MB_OK);
        state.SetValue(QStringLiteral("MAK"));
    } else if (state.AsString().trimmed() == u"MAK") {
        // A receipt held earlier whose prices have since been lowered goes back to STA; other
        // states are left as they are.
        state.SetValue(QStringLiteral("STA"));
    }
    return true;
}

} // namespace orvia::modules::stock_receipts
