/*
 * Gives the stock bills of one kind, m_kind, their common form: a query panel and list on one
 * side, master and line entry on the other. GetStartCondition turns the panel into SQL, while the
 * strip above the list narrows the rows already loaded. DataSetOpened hangs the entry rules on the
 * field events whenever a dataset opens, and edits flow from there to net and tax, stock and
 * totals. ReferListedBill hands a listed bill over to stock or takes it back. Stock and totals
 * stand still while a save runs, and AfterSaveRan catches up on them.
 */
#include "modules/stock-receipts/common/TReceiptBillForm.h"

#include "modules/stock-receipts/common/TBillSerialPage.h"

#include <QScopeGuard>

#include "framework/forms/queryinput/TOutsideBillActions.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TSwitchToPool.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "framework/forms/input/TGetReferDateDialog.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/common/ListColumns.h"
#include "modules/stock-receipts/common/StockRefer.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include <tuple>

namespace orvia::modules::stock_receipts {

using namespace purchasing;

namespace {

// Captions of the receipt tables' own fields, which the data dictionary does not hold (the shared ones follow).
const FieldCaption Captions[] = {
    {"ShiftToBN", "来源单号"}, {"SquareStartDt", "结算起始日期"}, {"AccountDt", "账期"}, {"InDepotStateName", "入库状态"},
    {"PayStateName", "付款状态"}, {"ReceiveTicktStateName", "收票状态"}, {"EligibileStateName", "检验状态"},
    {"NeedPayMoney", "应付金额"}, {"PayedMoney", "已付金额"}, {"NotPayMoney", "未付金额"}, {"ReCinvoiceSum", "已开票金额"},
    {"AccountStateName", "记账状态"}, {"InGoodsCost", "历史进货成本"}, {"AddupTurnNum", "累计已退数量"},
    {"AddupOutInNum", "已入库数量"}, {"ApplyStockNum", "申请入库数量"}, {"RKNum", "入库数量"}, {"RecentPrice", "最近进价"},
    {"PutInMark", "出库标志"}, {"BorrowCost", "借入成本"}, {"CKNum", "出库数量"}, {"InDepotStateNm", "入库状态"},
    {"OutDepotStateNm", "出库状态"}, {"ReturnOutStateNm", "还出状态"}, {"ExamineStateNm", "审批状态"}, {"PutInMarkNm", "提交状态"},
    {"BlKindName", "单据类型"}, {"AddupOutInNum2", "已出入库数量"}, {"BorrowCost2", "借入成本"}, {"BlnCost2", "成本价"}};

} // namespace

// A null counts as zero money, so callers can add or compare without a test of their own.
Currency MoneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// Only the kind and the line select vary; tables, editors, lookups and columns are the same for
// each caller. `lineSelect` has to supply the columns the grid shows, also those the bill does not
// write, such as AddupTurnNum and ApplyStockNum.
TBillFormDescriptor TReceiptBillForm::DescribeReceiptBill(const QString& kind, const QString& lineSelect)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.Master = {QStringLiteral("TBC001"), QStringLiteral("SELECT * FROM TBC001"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,SquareManTypeNo,BlTypeNo,"
                               "BlProcStateNo,BlActStateNo,DepotNo,ContractNo,Batch,NetPNo,ShiftToBlKindNo,ShiftToBN,SquareStartDt,"
                               "Memo,OperationTypeNo,AccountDt"),
                QStringLiteral("BlNo")};
    // What later bills carried on and what the depot stocked belong to those bills: the bill never writes them.
    d.Detail = {QStringLiteral("TBC002"), lineSelect,
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,Memo,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,"
                               "TxSum,Taxrate,UnTxSum,Tax,InGoodsCost,ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC001"), QStringLiteral("SELECT * FROM VBC001"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = PurchaseMasterEdits();
    d.MasterEdits.insert(d.MasterEdits.end(), {{QStringLiteral("SquareStartDt"), QStringLiteral("结算起始日期")},
                                               {QStringLiteral("AccountDt"), QStringLiteral("账期")},
                                               {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("来源单据"), true},
                                               {QStringLiteral("ShiftToBN"), QStringLiteral("来源单号"), true},
                                               {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                                               {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                                               {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                                               {QStringLiteral("Memo"), QStringLiteral("备注")}});
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},       {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},       {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CAUnitNo"), QStringLiteral("TAF071_3")},  {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")}, {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}, {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("AssistMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("PrdWithinNo"), 160},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Price"), 80, TCellEditorKind::Number},
                       {QStringLiteral("TxSum"), 90, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number},
                       {QStringLiteral("UnTxSum"), 90, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("Tax"), 80, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("AddupTurnNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("AddupOutInNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("ApplyStockNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("InGoodsCost"), 90, TCellEditorKind::Auto, true},
                       {QStringLiteral("Memo"), 160}};
    d.MoneyFields = {QStringLiteral("Price"), QStringLiteral("TxSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("AddupTurnNum"), QStringLiteral("AddupOutInNum")};
    // refreshStock takes the first name in this list as the cost field to fill; with an empty list
    // it passes an empty name.
    d.CostFields = {QStringLiteral("InGoodsCost")};
    d.PrintTemplate = kind;
    return d;
}

TReceiptBillForm::TReceiptBillForm(const TBillFormDescriptor& descriptor, const QString& title, QWidget* parent,
                                   const QString& partyCaption, const QString& partyLookup)
    : TvqQueryInputForm(descriptor, parent), m_kind(descriptor.BillKind)
{
    setWindowTitle(title);

    // The bill's totals at its foot.
    m_totals = std::make_unique<TPurchaseTotalsBar>(*panSingleTable2(), std::array{"TxSum", "UnTxSum", "Tax"});

    // Other methods get this layout back by casting panQuery()->layout() to QFormLayout, to
    // relabel, add, hide or swap rows. With another kind of layout they would not find their rows.
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtQueryBlNo"));
    // The business days or the making days: the one chosen counts, the other is cleared.
    const TDayPairChoice days = AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("QOperationDtFrom"),
                                                 QStringLiteral("QOperationDtTo"), QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"),
                                                 QStringLiteral("FQRecDtTo"), DataModule() ? &DataModule()->DBConn : nullptr);
    m_qFrom = days.firstDays.from;
    m_qTo = days.firstDays.to;
    m_qMadeFrom = days.secondDays.from;
    m_qMadeTo = days.secondDays.to;
    m_qSourceNo = AddTextRow(*query, QStringLiteral("来源单号:"), QStringLiteral("edtQueryShiftToBN"));
    m_qDept = AddLookupRow(*query, QStringLiteral("部门:"), QStringLiteral("QDeptNo"), QStringLiteral("TAF066_1"));
    // The credit approval the sales list carries is the deliveries' own column: out of sight elsewhere.
    datasetResult.AfterOpen.add([this](TDataSet& list) { ShowNamedColumns(list, ResultGrid(), {}, {"CredApprovalStateName"}); });
    m_qOperationType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // A lookup filter is plain text without parameters, so the kind goes in as a quoted literal.
    m_qOperationType->setFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(m_kind));
    m_qOperationType->setFiltered(true);
    m_qProject = AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TDF005"));
    m_qMaker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qContract = AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qEmp = AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074"));
    m_qSupplier = AddLookupRow(*query, partyCaption, QStringLiteral("QCAUnitNo"), partyLookup);
    m_qDepot = AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    m_qProduct = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("qPrd"), QStringLiteral("TAF068"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("edtQueryMemo"));
}

TReceiptBillForm::~TReceiptBillForm() = default;

void TReceiptBillForm::SetSourceNoCaption(const QString& caption)
{
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout()))
        if (auto* label = qobject_cast<QLabel*>(rows->labelForField(m_qSourceNo))) label->setText(caption);
}

// Optional: without this call m_outside stays empty, and RefreshActionStates and FormDeleteBefore
// do just what the base class does.
void TReceiptBillForm::AddOutsideBillActions()
{
    m_outside = std::make_unique<TOutsideBillActions>(*this, m_kind, Descriptor().Result.TableName);
}

void TReceiptBillForm::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    if (m_outside) m_outside->Refresh();
}

bool TReceiptBillForm::FormDeleteBefore()
{
    // A bill that came from outside software goes with its mapping, through the outside driver.
    if (m_outside && !m_outside->BeforeDelete()) return false;
    return TvqQueryInputForm::FormDeleteBefore();
}

void TReceiptBillForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One reading of the server's clock serves all the dates, so they cannot fall on different
    // days when midnight passes in between. The day fields get the date alone, BlDt the time as
    // well.
    const DateTime now = GetServerDateTime(conn);
    const Variant today = Variant(DateTime::fromQDate(now.toQDateTime().date()));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(today);
    // Only the receipts settle with their supplier from a day and over a term.
    if (TField* settles = datasetMaster.FindField(QStringLiteral("SquareStartDt"))) settles->SetValue(today);
    if (TField* term = datasetMaster.FindField(QStringLiteral("AccountDt"))) term->SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    // A login without a handler number leaves RecManNo as the base class set it.
    if (DataModule() && !DataModule()->LoginInfo.HandlerNo.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(m_kind);
    if (conn) datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(FirstOperationType(*conn, m_kind));
    RefreshTotals();
}

// The form's append action is visible only for the length of this call. The scope guard hides it
// again on each way out, an exception from `prepare` or `run` included.
bool TReceiptBillForm::AppendThroughPicker(TvqDialog& dialog, const std::function<void()>& prepare,
                                           const std::function<int(TvqDialog&)>& run)
{
    TAction* manual = Action(QStringLiteral("actAppend"));
    manual->setVisible(true);
    const auto hideAgain = qScopeGuard([manual] { manual->setVisible(false); });
    return purchasing::AppendThroughDialog(*this, dialog, prepare, run);
}

// Runs for each dataset as it opens: captions and money formats go to whichever it is, the field
// links only to master and lines. The link lists are emptied before they are filled, since a
// dataset that is opened again comes through here again and the handlers would otherwise pile up.
void TReceiptBillForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    LabelUnnamedFields(dataSet, PurchaseBillCaptions());
    for (const char* money : {"Price", "RecentPrice", "TxSum", "UnTxSum", "Tax", "InGoodsCost", "BorrowCost"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (&dataSet == &datasetMaster) {
        // Another company has other depots, another department other staff: chosen again.
        m_masterLinks.clear();
        for (const auto& [field, dependent] : {std::pair{"ComNo", "DepotNo"}, std::pair{"DeptNo", "EmpNo"}}) {
            // Clearing happens only during entry, so a stored bill that is merely shown keeps its
            // values. Setting DepotNo to null is itself a change of DepotNo, so with
            // m_recostOnDepot a new company can also start the recosting below.
            const QString cleared = QString::fromLatin1(dependent);
            m_masterLinks.push_back(datasetMaster.FieldByName(QString::fromLatin1(field)).OnChange.connect([this, cleared](TField&) {
                if (entering()) datasetMaster.FieldByName(cleared).SetValue(Variant::null());
            }));
        }
        if (m_recostOnDepot)
            m_masterLinks.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) {
                if (!entering() || !datasetDetail.Active()) return;
                // refreshStock works on the current line, so each line is made current in turn;
                // the cursor is left at the end. Passing true renews the cost field too, as the
                // cost depends on the depot.
                for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) refreshStock(true);
            }));
    }
    if (&dataSet != &datasetDetail) return;
    // AddStockFigure has to run before the lines open, or no scroll is followed.
    m_scrollLinks.clear();
    if (m_depotStNum)
        m_scrollLinks.push_back(datasetDetail.AfterScroll.connect([this](TDataSet&) {
            // A scroll asks for the cost only in a new bill. In the other states it renews the
            // stock figure alone, so paging through a stored bill's lines leaves their recorded
            // costs as they are.
            if (datasetDetail.State() == dsBrowse) refreshStock(GetFormState() == FormStates::Append);
        }));
    // Links, calculator and helpers of the previous opening are dropped before new ones are made,
    // so that two sets do not listen to the same lines at once.
    m_lineLinks.clear();
    m_calc.reset();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Unit, second unit and tax rate come with the product.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, LineItem.view, LineItem.field, LineItem.field,
                                                                       LineItem.fromFields, LineItem.toFields,
                                                                       DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(LineItem.field).OnChange.connect([this](TField& f) {
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) productChanged(f);
    }));
    // Both fields feed the net sum and the tax, so a change of either leads to the same handler.
    // Num has a link of its own below.
    for (const char* name : {"TxSum", "Taxrate"})
        m_lineLinks.push_back(datasetDetail.FieldByName(QString::fromLatin1(name)).OnChange.connect([this](TField&) {
            amountsChanged();
        }));
    // Within an edit or insert quantityChanged decides what follows from the new quantity; outside
    // one, only the totals are renewed and the line is left as it is.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) {
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) quantityChanged();
        else RefreshTotals();
    }));
    // Exists only where there is a grid to work on. When the calculator sets TxSum, the link made
    // above for that field settles net and tax in turn.
    if (DetailGrid()) m_calc = std::make_unique<TTxSumFieldCalc>(DetailGrid(), QStringLiteral("Num,Price,TxSum,") + LineItem.field);
    RefreshTotals();
}

// Answers false without a message when no bill is listed or the form is not in browse. Otherwise
// the result is that of the hand-over or of its cancelling, and `alongWith` goes to whichever of
// the two routines runs.
bool TReceiptBillForm::ReferListedBill(bool refer, const std::function<void()>& alongWith)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || GetFormState() != FormStates::Browse) return false;
    // The list row may be older than the database, so the bill is read again before its number,
    // depot and lines are handed on.
    ReloadCurrentBill();
    const QString no = datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    QString message;
    TADOConnection& conn = DataModule()->DBConn;
    // Asks for another day when the present one lies before the closing date. False means the user
    // gave up, true that `day` now holds the new choice. runReferDateDialog, where set, takes the
    // place of ShowModal, so the dialog can also be answered by code.
    const auto askDay = [this, &conn](DateTime& day) {
        MessageBox(this, QStringLiteral("提交日期小于结账日期，请重新确认提交日期！"), GetPhrase(7008), MB_OK);
        TGetReferDateDialog dialog(this);
        dialog.ComNo = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        dialog.Connection = &conn;
        dialog.OperationDt()->setDate(day.toQDateTime().date());
        if ((runReferDateDialog ? runReferDateDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
        day = dialog.GetReferDate();
        return true;
    };
    // Only the hand-over gets askDay and the lines; taking a bill back needs neither a new day nor
    // the quantities.
    const bool done = refer ? ReferStockBill(conn, m_kind, no, datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                             DataModule()->LoginInfo.HandlerNo, datasetMaster, datasetDetail, message, askDay,
                                             QStringLiteral("OperationDt"), QStringLiteral("Num"), alongWith)
                            : CancelReferStockBill(conn, m_kind, no, datasetMaster, message, alongWith);
    if (done) {
        if (!refer) {
            // Out of stock again: the bill owes nothing in the payables pool until it is referred again.
            if (checks::HasCurrentAccountRecord(m_kind, no, &conn)) {
                TSwitchToPool pool(&conn);
                pool.BlKindNo = m_kind;
                pool.BlNo = no;
                pool.DeletePool();
            }
        }
        // The approval's turn follows the hand-over: on to the next step, or back.
        approval::SetCurrentExamineStep(DataModule()->GetSysNoOfObject(ObjectNo), m_kind, no, conn, refer);
        // The list row carries PutInMark, on which AddReferActions decides which of the two
        // actions is offered. Without this refresh the action just carried out would still be on
        // offer.
        RefreshResultRow(1, QStringLiteral("BlNo"));
        ReloadCurrentBill();
        MessageBox(this, GetPhrase(refer ? 8172 : 8174), GetPhrase(7008), MB_OK);
    } else if (!refer || !message.isEmpty()) {
        // A refer the user gave no day for ends without a word.
        MessageBox(this, GetPhrase(refer ? 8173 : 8175) + message, GetPhrase(7008), MB_OK);
    }
    return done;
}

// Brings the entry to rest for what follows. A line still being typed is posted first, so that its
// values are in the dataset, and the date is checked after that, where a refusal leaves by
// exception. On return the master is in an editing state, so later steps can set its fields.
void TReceiptBillForm::settleEntry(bool closingDate)
{
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (closingDate) CheckClosingDate();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // A blank or all-space operation type becomes null, so the column does not hold an empty text.
    if (datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString().trimmed().isEmpty())
        datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(Variant::null());
}

// Leaves only the fields open that the descriptor lists under the relation code IMPORT; without
// such an entry nothing is locked.
void TReceiptBillForm::lockImported()
{
    for (const auto& [code, fields] : Descriptor().RelationCodes) {
        if (code != u"IMPORT") continue;
        // The general lock comes first, since after the loop it would shut the fields just opened.
        DisableInputControls();
        for (const QString& name : fields) EnableControlByName(name);
    }
}

// Throws when the business date falls into a closed month of the bill's company, and returns
// quietly otherwise. Without a data module there is no connection to ask, and nothing is checked.
void TReceiptBillForm::CheckClosingDate()
{
    if (!DataModule()) return;
    TADOConnection& conn = DataModule()->DBConn;
    const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const DateTime date = datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
    const QString closing = QStringLiteral("SETTLEACCOUNT");
    bool refused = false;
    // A new bill has no stored date to compare with, so its own date must lie after the closed
    // months.
    if (GetFormState() == FormStates::Append) {
        refused = !checks::IsAfterCheckoutMonth(closing, company, date, &conn);
    } else {
        // Only a move out of an open month into a closed one: a bill already in a closed month keeps its date.
        auto stored = bills::openRows(conn, QStringLiteral("SELECT OperationDt FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No").arg(Descriptor().Master.TableName),
                                      {{QStringLiteral("Kind"), m_kind},
                                       {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
        // Compares the stored date with the entered one, and state 3 is the one result that
        // refuses. A bill not found in the table is not refused here.
        if (!stored->IsEmpty())
            refused = checks::GetCheckoutCompareState(closing, company, stored->Fields(0).AsDateTime(), date, &conn) == 3;
    }
    if (refused) throw EDatabaseError(QStringLiteral("业务日期不能小于结账日期！！！"));
}

// Short form without a value list: a state's number is then its place counted from 0, and the
// strip above the list repeats the panel's caption and states.
QComboBox* TReceiptBillForm::AddQueryStateBox(const QString& caption, const QString& name, const QString& field,
                                              const QStringList& states)
{
    return AddQueryStateBox({caption, name, field, states, {}, caption, states});
}

QComboBox* TReceiptBillForm::AddQueryStateBox(const TStateChoices& choices)
{
    auto* box = new QComboBox(panQuery());
    box->setObjectName(choices.name);
    // Index 0 means all, so the states start at index 1 and their values are read at index - 1.
    box->addItem(QStringLiteral("全部"));
    box->addItems(choices.states);
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) rows->addRow(choices.caption, box);
    // GetStartCondition goes through this list, so a box needs no query code of its own.
    m_qStateBoxes.emplace_back(box, choices.field, choices.values);
    if (choices.listStates.isEmpty()) return box;
    // The list's own narrowing, in a strip above it.
    if (!m_listStrip && ResultGrid() && ResultGrid()->parentWidget()) {
        // One strip serves all the boxes: the first box with list states creates it at the top of
        // the grid's column, and later ones add to it. Without a result grid there is no strip,
        // and the panel's box stands alone.
        m_listStrip = new QFrame(ResultGrid()->parentWidget());
        m_listStrip->setObjectName(QStringLiteral("panListStates"));
        m_listStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        new QHBoxLayout(m_listStrip);
        if (auto* column = qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout())) column->insertWidget(0, m_listStrip);
    }
    if (m_listStrip) {
        auto* listed = new QComboBox(m_listStrip);
        // The strip's box needs a name other than the panel's: "QState" becomes "LQState", while
        // "State" becomes "QState". ShowQueryStateBox looks for both forms, so the two places must
        // change together.
        listed->setObjectName((choices.name.startsWith(u'Q') ? QStringLiteral("L") : QStringLiteral("Q")) + choices.name);
        listed->addItem(QStringLiteral("全部"));
        listed->addItems(choices.listStates);
        m_listStrip->layout()->addWidget(new QLabel(choices.listCaption, m_listStrip));
        m_listStrip->layout()->addWidget(listed);
        m_listStates.push_back({listed, choices.field, choices.listValues, box, choices.values, choices.listFollowsQuery});
        // The choice takes effect in the filter handler that FormShow connects, which reads this
        // box for each row.
        connect(listed, &QComboBox::currentIndexChanged, this, [this] { RefreshFilterState(); });
    }
    return box;
}

// Changes visibility only. The chosen index stays, and GetStartCondition reads the box whether it
// is shown or not.
void TReceiptBillForm::ShowQueryStateBox(const QString& name, bool shown)
{
    if (auto* box = panQuery()->findChild<QComboBox*>(name)) {
        box->setVisible(shown);
        if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout()))
            if (QWidget* label = rows->labelForField(box)) label->setVisible(shown);
    }
    if (!m_listStrip) return;
    // Above the list each choice follows its caption.
    QLayout* strip = m_listStrip->layout();
    // Starting at 1 keeps i - 1 in range. With label 0, box 1, label 2, box 3, a match at 3 also
    // switches the label at 2.
    for (int i = 1; i < strip->count(); ++i) {
        QWidget* choice = strip->itemAt(i)->widget();
        if (!choice || (choice->objectName() != u'Q' + name && choice->objectName() != u'L' + name)) continue;
        choice->setVisible(shown);
        if (QWidget* label = strip->itemAt(i - 1)->widget()) label->setVisible(shown);
    }
}

// Puts a department tree in the lookup's row, under the same object name. From then on m_qDept is
// null, and GetStartCondition takes the tree's term instead of the lookup's. A second call returns
// the tree already made.
TSigleNaviTreeView* TReceiptBillForm::UseDepartmentTree()
{
    if (m_qDeptTree) return m_qDeptTree;
    auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout());
    int row = -1;
    QFormLayout::ItemRole role{};
    rows->getWidgetPosition(m_qDept, &row, &role);
    // removeRow deletes the lookup together with its label, so the name and the row number have to
    // be read before it.
    const QString name = m_qDept->objectName();
    rows->removeRow(row);
    m_qDept = nullptr;
    m_qDeptTree = AddDepartmentTreeRow(*rows, QStringLiteral("部门:"), name);
    // The helper appends its row at the end, from where it moves to the lookup's old place.
    // takeRow gives up the two layout items without deleting their widgets: the widgets go on into
    // insertRow, and the bare items are deleted here.
    const QFormLayout::TakeRowResult tree = rows->takeRow(rows->rowCount() - 1);
    rows->insertRow(row, tree.labelItem->widget(), tree.fieldItem->widget());
    delete tree.labelItem;
    delete tree.fieldItem;
    return m_qDeptTree;
}

// A form can be shown more than once, so two flags see to it that the tree is filled and the
// filter linked a single time.
void TReceiptBillForm::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (m_qDeptTree && !m_deptTreeFilled && DataModule()) {
        m_deptTreeFilled = true;
        m_qDeptTree->SetConnection(&DataModule()->DBConn);
        m_qDeptTree->FillTree();
    }
    // Without strip choices the flag stays unset, so a later show can still make the link.
    if (m_listFilterHooked || m_listStates.empty()) return;
    m_listFilterHooked = true;
    // After the framework's quick filter, whose rule takes every row it does not refuse.
    m_listFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        for (const TListState& list : m_listStates) {
            if (list.box->currentIndex() <= 0) continue;
            const TField* state = row.FindField(list.field);
            // The choices are joined by "and" with what was accepted so far, so a row refused
            // earlier stays out. Once a state is chosen, a row whose field is missing or null is
            // refused too.
            accept = accept && state && !state->IsNull() && list.taken(list.box->currentIndex()).contains(state->AsInteger());
        }
    });
}

// Turns a strip index into the states it stands for. With values {{1, 2}, {3}}, index 1 gives {1,
// 2} and index 2 gives {3}; index 3 lies past the list and gives {2}, its place counted from 0.
// Index 0 gives an empty list, and callers treat it as "all" before asking.
QList<int> TReceiptBillForm::TListState::taken(int index) const
{
    if (index <= 0) return {};
    return index <= values.size() ? values[index - 1] : QList<int>{index - 1};
}

void TReceiptBillForm::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    // The list shows what was asked for: each strip choice follows the panel's, quietly (the query filters anew).
    for (const TListState& list : m_listStates) {
        if (!list.followsQuery || !list.queryBox) continue;
        const int asked = list.queryBox->currentIndex();
        int shown = 0;
        if (asked > 0) {
            // The panel's index becomes a state by the same rule as in GetStartCondition, and the
            // first strip entry taking that state is shown. With queryValues {0, 2} and panel
            // index 2 the state is 2, so a strip with values {{0}, {1, 2}} goes to index 2. If no
            // entry takes the state, `shown` stays 0 and the strip hides nothing.
            const int state = asked <= list.queryValues.size() ? list.queryValues[asked - 1] : asked - 1;
            for (int i = 1; i < list.box->count() && shown == 0; ++i)
                if (list.taken(i).contains(state)) shown = i;
        }
        const QSignalBlocker quiet(list.box);
        list.box->setCurrentIndex(shown);
    }
}

void TReceiptBillForm::AddReferActions(const QString& referName, const QString& referCaption, const QString& cancelName,
                                       const QString& cancelCaption)
{
    // Each is offered for a listed bill in the state it starts from: waiting (PutInMark 1), or handed over (2).
    const auto offeredAt = [this](int mark) {
        return [this, mark](TAction* action) {
            // An entry in progress, an empty list or a list without PutInMark all leave `state`
            // null, which disables the action.
            const bool listed = !entering() && datasetResult.Active() && !datasetResult.IsEmpty();
            const TField* state = listed ? datasetResult.FindField(QStringLiteral("PutInMark")) : nullptr;
            action->setEnabled(state && state->AsInteger() == mark);
        };
    };
    TAction* refer = ActionList()->addAction(referName, referCaption);
    refer->OnExecute = [this](TAction*) { ReferListedBill(true); };
    refer->OnUpdate = offeredAt(1);
    TAction* cancel = ActionList()->addAction(cancelName, cancelCaption);
    cancel->OnExecute = [this](TAction*) { ReferListedBill(false); };
    cancel->OnUpdate = offeredAt(2);
}

void TReceiptBillForm::AddSerialNumberActions()
{
    // The serial numbers of the listed bill, in the serial-number window where one is installed.
    for (const auto& [name, caption, viewOnly] : {std::tuple{"ActListNumScan", "序列号", false}, std::tuple{"ActViewListNo", "查看序列号", true}}) {
        // "序列号" is one of the framework's actions already; a second of the name would never be found.
        TAction* action = ActionList()->findAction(QString::fromLatin1(name));
        if (!action) action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // Visibility is settled once, when the actions are set up; OnUpdate later renews only
        // whether they are enabled.
        action->setVisible(HasSerialWindow());
        const bool readOnly = viewOnly;
        action->OnExecute = [this, readOnly](TAction*) { OpenSerialNumbers(readOnly); };
        action->OnUpdate = [this](TAction* a) {
            // The window is given the select of the bill's lines, so a bill without listed lines
            // has nothing to open it for.
            a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty() && dataSetResultDetail.Active() &&
                          !dataSetResultDetail.IsEmpty());
        };
    }
}

// Tests the window and the list itself, so it can be called without going through the actions.
// Kind, number, company and depot come from the list row, not from the entry's master.
bool TReceiptBillForm::OpenSerialNumbers(bool viewOnly)
{
    if (!HasSerialWindow() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const auto value = [this](const char* field) { return datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); };
    OpenSerialWindow(this, value("BlKindNo"), value("BlNo"), GetDetailSelectSQL(), value("ComNo"), value("DepotNo"), viewOnly);
    // The window may have changed what the list shows of the bill.
    if (!viewOnly) RefreshResultRow(1, QStringLiteral("BlNo"));
    return true;
}

// If there is no panTotals, nothing is added and m_depotStNum stays null; refreshStock then
// returns at once and DataSetOpened makes no scroll link.
void TReceiptBillForm::AddStockFigure(const QString& caption)
{
    QWidget* totals = findChild<QWidget*>(QStringLiteral("panTotals"));
    if (!totals) return;
    auto* row = qobject_cast<QHBoxLayout*>(totals->layout());
    auto* label = new QLabel(caption, totals);
    m_depotStNum = new QLineEdit(totals);
    m_depotStNum->setObjectName(QStringLiteral("DepotStNum"));
    m_depotStNum->setReadOnly(true);
    m_depotStNum->setMaximumWidth(100);
    if (row) {
        // Both widgets go in before the row's last item. With 4 items the label lands at 3; the
        // count is then 5, so the box lands at 4 and the last item stays last.
        row->insertWidget(row->count() - 1, label);
        row->insertWidget(row->count() - 1, m_depotStNum);
    }
}

void TReceiptBillForm::refreshStock(bool withCost)
{
    // The save walks and merges every line: the current line's stock follows once, after it.
    if (!m_depotStNum || !DataModule() || !datasetDetail.Active() || SaveRunning()) return;
    // FillDetailStock gets an empty cost field name when the cost is not wanted. The result is
    // kept in m_currentStock as a number, apart from the formatted text.
    m_currentStock = checks::FillDetailStock(datasetMaster, datasetDetail, QStringLiteral("DepotNo"),
                                             withCost ? Descriptor().CostFields.value(0) : QString(), QStringLiteral("Num"), true,
                                             QStringLiteral("PrdWithinNo"), QStringLiteral("OperationDt"), &DataModule()->DBConn);
    // Shown with English grouping and two decimals, of which an ending .00 is dropped: 1200 reads
    // 1,200 and 1234.5 reads 1,234.50.
    m_depotStNum->setText(QLocale(QLocale::English).toString(m_currentStock, 'f', 2).remove(QStringLiteral(".00")));
}

// The cost price TBC017 holds for the product in the bill's own company and depot. No row, a null
// price and no data module all give zero, so a zero does not tell whether the product is stocked
// there.
Currency TReceiptBillForm::depotCostPrice(const QString& product)
{
    if (!DataModule()) return {};
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Product"),
                                {{QStringLiteral("Com"), datasetMaster.FieldByName(QStringLiteral("ComNo")).Value()},
                                 {QStringLiteral("Depot"), datasetMaster.FieldByName(QStringLiteral("DepotNo")).Value()},
                                 {QStringLiteral("Product"), Variant(product)}});
    return rows->IsEmpty() ? Currency() : MoneyOf(rows->FieldByName(QStringLiteral("StCostPrice")));
}

bool TReceiptBillForm::entering() const
{
    return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
}

QString TReceiptBillForm::GetDeleteConfirmText() const
{
    // The bill's serial numbers go with it: the question says so.
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty()) {
        // COUNT yields one row even when nothing matches, so N can be read without testing for an
        // empty result.
        auto serials = bills::openRows(DataModule()->DBConn,
                                       QStringLiteral("SELECT COUNT(*) AS N FROM TBC025 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No"),
                                       {{QStringLiteral("Kind"), datasetResult.FieldByName(QStringLiteral("BlKindNo")).Value()},
                                        {QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("BlNo")).Value()}});
        if (serials->FieldByName(QStringLiteral("N")).AsInteger() > 0) return GetPhrase(8147);
    }
    return TvqQueryInputForm::GetDeleteConfirmText();
}

// Net and tax are settled before the totals are renewed, since the totals add up UnTxSum and Tax
// too. Outside an edit or insert the line's stored amounts are left alone.
void TReceiptBillForm::amountsChanged()
{
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    settleNetAndTax();
    RefreshTotals();
}

void TReceiptBillForm::settleNetAndTax() { SettleNetAndTax(datasetDetail); }

QLabel* TReceiptBillForm::TotalLabel(int which) const { return m_totals ? m_totals->Label(which) : nullptr; }

void TReceiptBillForm::AfterSaveRan()
{
    TvqQueryInputForm::AfterSaveRan();
    RefreshTotals();
    // A line still being edited is left alone. As on a scroll, the cost comes along only in a new
    // bill.
    if (datasetDetail.Active() && datasetDetail.State() == dsBrowse) refreshStock(GetFormState() == FormStates::Append);
}

void TReceiptBillForm::RefreshTotals()
{
    // The save passes through every line, and adding up the whole bill at each step would be
    // repeated work for a result nobody sees yet.
    if (!m_totals || SaveRunning()) return;
    TPurchaseTotals totals;
    if (datasetDetail.Active()) totals.Add(datasetDetail);
    // Runs on the finished sums and before they are shown, so whatever it changes in `totals`
    // appears in the bar.
    deductions(totals);
    m_totals->Show(totals);
}

QString TReceiptBillForm::GetQueryTemplateKind() const
{
    return QStringLiteral("BlKindNo='%1'").arg(m_kind);
}

QString TReceiptBillForm::GetDefaultQueryCondition() const
{
    // The condition is plain text without parameters, hence the quoted literal for the kind.
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = ") + sql::quotedLiteral(m_kind);
}

void TReceiptBillForm::addSourceNoTerm(TSqlCondition& condition, const QString& typed) const
{
    AddContainsTerm(condition, QStringLiteral("ShiftToBN"), typed);
}

// Has three ways out: a bill number, else a source number, else the remaining fields joined by
// AND. In the first two the rest of the panel is not read, so neither dates nor states can hide
// the bill looked for. Each way ends with the bill kind.
TSqlCondition TReceiptBillForm::GetStartCondition() const
{
    TSqlCondition c;
    // A neutral first term, since the terms that follow bring their own leading AND.
    c.sql(QStringLiteral("1=1"));
    const QString number = m_qBlNo->text().trimmed();
    if (!number.isEmpty()) {
        // A number finds its bills whatever their dates.
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
    }
    // A source number alone finds the bills made from it (of this kind: the table holds other kinds too).
    if (!m_qSourceNo->text().trimmed().isEmpty()) {
        addSourceNoTerm(c, m_qSourceNo->text());
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
    }
    // A reversed pair of days stops the query with a message. With only one day of a pair filled
    // in there is nothing to compare, and the range stays open on the other side.
    for (const auto& [from, to] : {std::pair{m_qFrom, m_qTo}, std::pair{m_qMadeFrom, m_qMadeTo}})
        if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date())
            throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    AddDayRangeTerm(c, QStringLiteral("BlDt"), m_qMadeFrom, m_qMadeTo);
    // UseDepartmentTree sets m_qDept to null when it makes the tree, so at most one of the two
    // department terms is added.
    if (m_qDept && DataModule()) AddDeptTreeTerm(c, QStringLiteral("DeptNo"), m_qDept->Value(), DataModule()->DBConn);
    if (m_qDeptTree) AddTickedDepartmentsTerm(c, *m_qDeptTree);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qOperationType);
    AddChoiceTerm(c, QStringLiteral("Batch"), m_qProject);
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    AddContainsTerm(c, QStringLiteral("ContractNo"), m_qContract->text());
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qSupplier);
    AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    // Bills holding any of the chosen products.
    if (const QStringList products = ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM %1 WHERE BlKindNo = ").arg(Descriptor().Detail.TableName))
            .value(m_kind)
            .sql(QStringLiteral(" AND %1 IN ").arg(LineItem.field))
            .valueList(products)
            .sql(QStringLiteral(")"));
    // With values {5, 7}, index 2 asks for the field to equal 7; without values it asks for 1.
    // Index 0 adds no term.
    for (const auto& [box, field, values] : m_qStateBoxes) {
        const int k = box->currentIndex();
        if (k > 0) c.sql(QStringLiteral(" AND %1 = ").arg(field)).value(k <= values.size() ? values[k - 1] : k - 1);
    }
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_kind);
}

} // namespace orvia::modules::stock_receipts
