/*
 * Adapts the stock receipt form to sales returns by re-pointing its descriptor and adding rebates,
 * planned prices and a payments tab. The constructor's build() makes the rebate helper, which
 * CreateRule then needs, and CreateRule keeps the rule pointer that the delivery picker works
 * with. Loading a bill opens its rebates and fills in planned prices; field changes refresh them
 * only while a bill is being entered. Before a post the entry is settled, the rebates are checked
 * against the source and, where needed, filled up with the remainder. Several refresh steps run
 * the base version first and then adjust its result.
 */
#include "modules/sales-returns/returns/TTBC003_2Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/rights/RightsViews.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/cash/tab/TTCB002DetailForm.h"
#include "modules/stock-receipts/common/TReturnRebateRows.h"
#include "modules/sales-returns/returns/TTBC003_2ImportDlg.h"
#include "modules/sales-returns/returns/TTBC003_2InputRule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace orvia::modules::sales_returns {

using stock_receipts::TReceiptBillForm;

namespace {

// Used for the descriptor and for reading the bill kind's marks in FormShow.
const QString Kind = QStringLiteral("TBC003_2");
// Where this object is in use returns are kept without their goods lines on show.
const QString LinesHiddenObject = QStringLiteral("1552");

} // namespace

// Starts from the general receipt descriptor and changes what differs. Edits, lookups and columns
// are found by field name, so an entry the base does not have is passed over without an error.
TBillFormDescriptor TTBC003_2Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, QStringLiteral("SELECT * FROM TBC004"));
    d.Master = {QStringLiteral("TBC003"), QStringLiteral("SELECT * FROM TBC003"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlTypeNo,BlProcStateNo,BlActStateNo,"
                               "DepotNo,ContractNo,Batch,NetPNo,SquareManTypeNo,ShiftToBlKindNo,ShiftToBN,Memo,OperationTypeNo"),
                QStringLiteral("BlNo")};
    // What later bills stocked in of the returned goods is theirs: the return never writes it.
    // Beside each line its planned cost price in the depot on the business day, filled in by the form.
    d.Detail = {QStringLiteral("TBC004"), QStringLiteral("SELECT L.*, L.Price AS TxPlanPrice FROM TBC004 L"),
                QStringLiteral("BlKindNo,BlNo,RowNo,Memo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,"
                               "Taxrate,UnTxSum,Tax,SaleCost,ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC003"), QStringLiteral("SELECT * FROM VBC003"), {}, QStringLiteral("BlNo")};
    // A return has no settlement terms of its own.
    std::erase_if(d.MasterEdits, [](const auto& e) { return e.Field == u"SquareStartDt" || e.Field == u"AccountDt"; });
    for (auto& edit : d.MasterEdits)
        if (edit.Field == u"CAUnitNo") edit.Caption = QStringLiteral("客户");
    // The customer lookup. The constructor passes the same code to the base form, so the two have
    // to change together.
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF071_2");
    // The lines are stored in TBC004 with SaleCost among the listed fields, so the base's cost
    // column is pointed at that field, and CostFields below names it too.
    for (auto& column : d.DetailColumns)
        if (column.Field == u"InGoodsCost") column.Field = QStringLiteral("SaleCost");
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum" || c.Field == u"AddupOutInNum"; });
    d.CostFields = {QStringLiteral("SaleCost")};
    // Searched after the erase above, because erasing invalidates iterators into the columns. If
    // there is no Memo column the result is end() and the new column goes last.
    const auto memo = std::find_if(d.DetailColumns.begin(), d.DetailColumns.end(), [](const auto& c) { return c.Field == u"Memo"; });
    d.DetailColumns.insert(memo, {QStringLiteral("TxPlanPrice"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("核算成本单价")});
    d.MoneyFields << QStringLiteral("TxPlanPrice");
    // These three controls are part of each relation's list below; with() copies them and adds the
    // relation's own.
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = kept;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    const QStringList relate = with({"cmbDepotNo", "edtOperationDt", "gridDetail.PrdWithinNo", "gridDetail.Taxrate", "DBGrid1.BrdClsNo",
                                     "DBGrid1.Taxrate"});
    // Maps a relation code to control names, grid columns being written as grid and field.
    // REFERRED, for example, ends up with the three shared controls plus edtOperationDt. CARELATE
    // and PAYRELATE share one list.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("CARELATE"), relate},
                       {QStringLiteral("SALERELATE"), with({"cmbDepotNo", "edtOperationDt", "gridDetail.PrdWithinNo", "DBGrid1.BrdClsNo"})},
                       {QStringLiteral("PAYRELATE"), relate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "gridDetail.PrdWithinNo", "DBGrid1.BrdClsNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"cmbDepotNo", "edtOperationDt", "gridDetail.Price", "gridDetail.Num",
                                                        "gridDetail.Memo"})}};
    return d;
}

// Delegates to the other constructor with this form's own descriptor and title.
TTBC003_2Form::TTBC003_2Form(QWidget* parent) : TTBC003_2Form(Describe(), QStringLiteral("销货退回单"), parent) {}

TTBC003_2Form::TTBC003_2Form(const TBillFormDescriptor& descriptor, const QString& title, QWidget* parent)
    : TReceiptBillForm(descriptor, title, parent, QStringLiteral("客户:"), QStringLiteral("TAF071_2"))
{
    // Set during base construction, so TTBC003_2ExForm can replace the name in its own constructor
    // body afterwards.
    setObjectName(QStringLiteral("TBC003_2Form"));
    build();
}

// Runs once, from the constructor. The names given to the query state boxes here are used again in
// RegisterQueryConditions and, for SPRGroup, in FormShow.
void TTBC003_2Form::build()
{
    AddStockFigure(QStringLiteral("结存数量:"));
    // Above the list only whether the goods came in: none of them, or some or all.
    AddQueryStateBox({QStringLiteral("入库状态:"), QStringLiteral("DepotState"), QStringLiteral("InDepotStateNo"),
                      {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")}, {}, QStringLiteral("入库状态:"),
                      {QStringLiteral("未入库"), QStringLiteral("已入库")}, {{2}, {1, 0}}});
    AddQueryStateBox(QStringLiteral("合格状态:"), QStringLiteral("CheckState"), QStringLiteral("EligibileStateNo"),
                     {QStringLiteral("全合格"), QStringLiteral("不合格")});
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    AddQueryStateBox({QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"),
                      {QStringLiteral("未出账"), QStringLiteral("已出账")}, {}, QString(), {}});
    TAction* fromDelivery = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC003"), QStringLiteral("销货单转入"));
    fromDelivery->OnExecute = [this](TAction*) { AppendFromDelivery(); };
    // The form may have no menu for new bills; the action then exists in the action list alone.
    if (QMenu* menu = NewMenu()) menu->addAction(fromDelivery);
    AddSerialNumberActions();
    // Returns kept in outside software: "导入新增" and "同步".
    AddOutsideBillActions();
    // A return of a delivery opened for a change: the edit enables what the pulled bill may change, the
    // product's functions switch off what they do again.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) {
        // The handler is copied before it is replaced. Without the copy the wrapper could not run
        // the base form's edit.
        auto inherited = edit->OnExecute;
        edit->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            // The edit may not have gone through, so the switches are applied only if the form
            // really is in the edit state.
            if (GetFormState() == FormStates::Edit) applySwitchesToDeliveryReturn();
        };
    }

    // "返款信息": the rebate the return gives back.
    ADOTBC022.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&ADOTBC022);
    // The helper works directly on the form's rebate and master datasets, which therefore have to
    // outlive it; the destructor sees to that.
    m_rebates = new TReturnRebateRows(*this, ADOTBC022, datasetMaster, kind(), stock_receipts::TReturnRebatePages::SalesReturns());
    // Rebates count against the totals in deductions(), and the delete action depends on there
    // being rows, so both are refreshed when a line is added or removed.
    m_rebates->AddLineActions(QStringLiteral("TBC022Append"), QStringLiteral("TBC022Delete"), [this] {
        RefreshTotals();
        RefreshActionStates();
    });

    // "付款": money paid back to the customer, on the payments tab of the listed return.
    auto* pay = new QPushButton(QStringLiteral("付款"), panTitle());
    pay->setObjectName(QStringLiteral("BtnPay"));
    if (panTitle()->layout()) panTitle()->layout()->addWidget(pay);
    connect(pay, &QPushButton::clicked, this, [this] { Pay(); });
    ActionList()->addAction(QStringLiteral("ActPay"), QStringLiteral("付款"))->OnExecute = [this](TAction*) { Pay(); };
    ActionList()->addAction(QStringLiteral("ActDetailPope"), QStringLiteral("细表权限"))->OnExecute = [this](TAction*) {
        ShowDetailPagePope(QString::number(ObjectNo), QStringLiteral("FKD"), this);
    };
}

// The change links go first, since their handlers use m_rebates. The helper is deleted here by
// hand, while the member datasets it refers to still exist, as members are destroyed after this
// body.
TTBC003_2Form::~TTBC003_2Form()
{
    m_companyLink = {};
    m_planLinks.clear();
    delete m_rebates;
    m_rebates = nullptr;
}

// When showNotice is set it takes the text in place of the message box, so the form can run
// without a modal dialog.
void TTBC003_2Form::notice(const QString& text)
{
    if (showNotice) showNotice(text);
    else MessageBox(this, text, QStringLiteral("提示"), MB_OK);
}

std::unique_ptr<TRule> TTBC003_2Form::CreateRule()
{
    auto rule = std::make_unique<TTBC003_2InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    rule->SetRebateRows(&ADOTBC022);
    // A plain pointer for AppendFromDelivery; the caller receives the ownership, so it is valid
    // only as long as the caller keeps the rule.
    m_rule = rule.get();
    // The rebate page needs both: rebate kinds on record and the rebate function switched on.
    m_rebates->SetShown(RebateKindsExist(DataModule()->DBConn) && IsRebateFunctionOn());
    ensurePayments();
    return rule;
}

// Creates the payments tab at its first use and does nothing afterwards. CreateRule, Pay and the
// print template each call it, so none of them depends on the others having run.
void TTBC003_2Form::ensurePayments()
{
    if (m_payments) return;
    m_payments = new cash::TTCB002DetailForm;
    CreateDetailPage(m_payments, QStringLiteral("付款单"), QStringLiteral("FKD"), 1);
}

void TTBC003_2Form::Pay()
{
    ensurePayments();
    TAction* action = m_payments->ActPay;
    // The tab's own action decides whether a payment is possible. DoRefreshTimer hands it the
    // listed return's states, so a hidden or disabled action ends in the notice below.
    if (action && action->isVisible() && action->isEnabled()) {
        action->Execute();
        return;
    }
    notice(QStringLiteral("您暂时不能执行付款操作！"));
}

// True once the master names a source kind. A closed dataset or a blank kind counts as a return
// typed in.
bool TTBC003_2Form::pulled() const
{
    return datasetMaster.Active() && !datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed().isEmpty();
}

void TTBC003_2Form::InitNewRecord()
{
    // The base sets up the new master first. The rebates are then opened without a bill number and
    // told of the company directly, because the change link passes it on only while entering()
    // holds.
    TReceiptBillForm::InitNewRecord();
    m_rebates->Open(QString());
    m_rebates->CompanyChanged();
}

void TTBC003_2Form::LoadCurrentBill()
{
    TReceiptBillForm::LoadCurrentBill();
    // With no current bill the rebates are opened for an empty number, so those of the bill shown
    // before do not stay.
    m_rebates->Open(datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString()
                                                                       : QString());
    // The detail query delivers TxPlanPrice as a copy of Price, so the column shows the line price
    // until this call replaces it.
    showPlanPrices();
    // Comes after the rebates are opened, since the totals subtract them.
    RefreshTotals();
}

// Fills the display column TxPlanPrice for the lines from the depot and business day of the
// master. The prices are fetched in one call and then spread over the rows; without a result the
// column stays as it is.
void TTBC003_2Form::showPlanPrices()
{
    if (!DataModule() || !datasetMaster.Active() || !datasetDetail.Active()) return;
    TADOConnection& conn = DataModule()->DBConn;
    const QString depot = datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed();
    const TField& dayField = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    // A return without a date is priced as of the server's current time.
    const DateTime day = dayField.IsNull() ? GetServerDateTime(&conn) : dayField.AsDateTime();
    const std::optional<QHash<QString, double>> planned = CalcTxPlanPrices(conn, depot, datasetDetail, QStringLiteral("PrdWithinNo"), day);
    if (!planned) return;
    // A product missing from the result gets 0, the default of QHash::value.
    const auto priceOf = [&](const QString& product) { return Variant(Currency::fromDouble(planned->value(product))); };
    // The line being entered takes its price as a typed value; the others as they stand.
    const bool entered = datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert;
    if (entered) {
        const QString product = datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        // The fetched price is used if there is one. With A priced at 5 in the result, a line with
        // A gets 5, a line with B and a depot is looked up singly, and a line with no product, or
        // B without a depot, gets 0.
        const double price = planned->contains(product) || product.isEmpty() || depot.isEmpty()
                                 ? planned->value(product)
                                 : GetTxPlanPrice(conn, sql::quotedLiteral(depot), sql::quotedLiteral(product), day);
        datasetDetail.FieldByName(QStringLiteral("TxPlanPrice")).SetValue(Variant(Currency::fromDouble(price)));
    }
    TDataSet rows;
    // A clone has its own position, so the user's current line is not left while the others are
    // filled.
    rows.Clone(datasetDetail);
    // Outside entry the current row is filled here like the rest; during entry it is skipped, as
    // it got its value above.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!entered || rows.RecNo() != datasetDetail.RecNo())
            rows.SettleFieldValue(QStringLiteral("TxPlanPrice"), priceOf(rows.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed()));
}

bool TTBC003_2Form::AppendFromDelivery()
{
    if (!DataModule()) return false;
    // The dialog is held in m_picker and reused for the next pick.
    TTBC003_2ImportDlg& dialog = purchasing::KeepDialog(m_picker, *this);
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog] {
            // The dialog fills the form's own datasets through the rule, so CreateRule must have
            // run before; m_rule is not checked. The target is set before the import is prepared.
            dialog.SetTarget(datasetMaster, datasetDetail, ADOTBC022, *m_rule);
            dialog.PrepareImport();
        },
        runPickDialog);
    // Nothing was taken over, so the steps that lock and refresh are left out.
    if (!done) return false;
    // What the delivery gave stays as it gave it.
    lockImported();
    datasetDetail.First();
    RefreshTotals();
    // False leaves the costs as they were picked; with true, as in productChanged, they would be
    // taken from stock.
    refreshStock(false);
    RefreshActionStates();
    return true;
}

void TTBC003_2Form::DataSetOpened(TDataSet& dataSet)
{
    TReceiptBillForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    // Connected anew at each opening of the master, the assignment replacing the earlier link. The
    // entering() test keeps changes outside entry from reaching the rebates.
    m_companyLink = datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
        if (entering()) m_rebates->CompanyChanged();
    });
    // Another depot or day has other planned prices.
    m_planLinks.clear();
    // The old links are cleared just above, as pushing alone would leave one more pair after each
    // opening and repeat the price lookup.
    for (const char* field : {"DepotNo", "OperationDt"})
        m_planLinks.push_back(datasetMaster.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) {
            if (entering()) showPlanPrices();
        }));
}

void TTBC003_2Form::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    const bool typing = state == FormStates::Append || state == FormStates::Edit;
    // The base can set a state before build() has made the helper, hence the test. Rebates can be
    // typed only in a new or edited bill.
    if (m_rebates) m_rebates->Grid()->SetReadOnly(!typing);
}

void TTBC003_2Form::InputTimerTimer()
{
    TReceiptBillForm::InputTimerTimer();
    // The input dialog enables its controls for the state as it is shown: the switches hold over that too.
    if (GetFormState() == FormStates::Edit) applySwitchesToDeliveryReturn();
}

// Applied after the edit action and again by the input timer. It acts only when the source kind is
// TBC003; a return from another source keeps the controls as the form set them.
void TTBC003_2Form::applySwitchesToDeliveryReturn()
{
    // A return of a delivery edited: what the product's functions switch off stays off after the form's own changes.
    if (DataModule() && datasetMaster.Active() && datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBC003")
        ApplyProductComponentSwitches(*this, DataModule()->DBConn);
}

void TTBC003_2Form::RefreshActionStates()
{
    TReceiptBillForm::RefreshActionStates();
    if (!m_rebates) return;
    // An edit under limits closes both rebate actions, whatever the rows would allow.
    const bool limited = GetFormState() == FormStates::Edit && IsEditLimited();
    if (TAction* a = Action(QStringLiteral("TBC022Append"))) a->setEnabled(!limited && m_rebates->CanAppend());
    // Deleting also needs an open rebate set with at least one row.
    if (TAction* a = Action(QStringLiteral("TBC022Delete"))) a->setEnabled(!limited && entering() && ADOTBC022.Active() && !ADOTBC022.IsEmpty());
}

void TTBC003_2Form::DoRefreshTimer()
{
    TReceiptBillForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // Gives empty texts when nothing is listed, so the rebate page and the payments tab are told
    // so instead of keeping the last return's values.
    const auto value = [&](const char* field) {
        return listed ? datasetResult.FieldByName(QString::fromLatin1(field)).AsString().trimmed() : QString();
    };
    m_rebates->ShowListed(value("BlNo"));
    // The tab pays back only a return in effect ("REA", "Active").
    if (m_payments) m_payments->SetOwnerBill(kind(), value("BlProcStateNo"), value("BlActStateNo"));
}

// Adds the rebates, if their page is shown, and the payments to what the base puts on the
// template.
void TTBC003_2Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TReceiptBillForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    if (m_rebates->Shown()) purchasing::AddRebatesToPrint(printTemplate, m_rebates->Grid(), at, QStringLiteral("VBC022"));
    // Printing may come before the tab was needed elsewhere, and its grid is read on the next
    // line.
    ensurePayments();
    print::TDataTableElement* payments = printTemplate.AddGridTable(m_payments->GridResult(), at.x(), at.y(), QStringLiteral("付款单"));
    payments->SetTableName(QStringLiteral("VCB002_5"));
    // Names the field of the payment rows that ties them to their return.
    payments->FKName = QStringLiteral("SHIFTTOBN");
}

void TTBC003_2Form::RegisterQueryConditions()
{
    TReceiptBillForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    // Without a template dialog there is nothing to register with.
    if (!dialog) return;
    // Each entry gives a field, its control and, for a range, the control of the upper end:
    // OperationDt runs from QOperationDtFrom to QOperationDtTo, while BlNo has one control. The
    // names SPRGroup, DepotState, CheckState and AccountState have to match the boxes made in
    // build().
    dialog->AddPanelConditions(*panQuery(), {{"BlNo", "edtQueryBlNo", ""},
                                             {"ComNo", "QComNo", ""},
                                             {"DeptNo", "QDeptNo", ""},
                                             {"EmpNo", "QEmpNo", ""},
                                             {"OperationTypeNo", "QOperationTypeNo", ""},
                                             {"OperationDt", "QOperationDtFrom", "QOperationDtTo"},
                                             {"BlDt", "FQRecDtFrom", "FQRecDtTo"},
                                             {"RecManNo", "QRecManNo", ""},
                                             {"ContractNo", "QContractNo", ""},
                                             {"Batch", "QBatch", ""},
                                             {"Memo", "edtQueryMemo", ""},
                                             {"ExamineStateNo", "SPRGroup", ""},
                                             {"CAUnitNo", "QCAUnitNo", ""},
                                             {"PrdwithinNo", "qPrd", ""},
                                             {"ShiftToBN", "edtQueryShiftToBN", ""},
                                             {"DepotNo", "QDepotNo", ""},
                                             {"InDepotStateNo", "DepotState", ""},
                                             {"EligibileStateNo", "CheckState", ""},
                                             {"AccountState", "AccountState", ""}});
}

void TTBC003_2Form::FormShow()
{
    TReceiptBillForm::FormShow();
    if (IsObjectEnabled(LinesHiddenObject)) {
        // No goods lines shown: the other pages of the list, if any, else no detail pane at all.
        for (QTabWidget* pages : {PgCtlDetail(), PageControl1()})
            for (int i = 0; i < pages->count(); ++i)
                if (const QString name = pages->widget(i)->objectName(); name == u"TabSheet1" || name == u"TabSheet2") pages->setTabVisible(i, false);
        // Looks for the first page still visible and stops there. If pages 0 and 1 are hidden and
        // 2 is not, shown becomes 2; if none is left it stays -1.
        int shown = -1;
        for (int i = 0; i < PageControl1()->count() && shown < 0; ++i)
            if (PageControl1()->isTabVisible(i)) shown = i;
        // The pane is hidden only if it is not hidden already.
        if (shown >= 0) PageControl1()->setCurrentIndex(shown);
        else if (!PageControl1()->parentWidget()->isHidden()) HideDetailPane();
        // With the goods lines off, the user gets no action for the detail pane and no summary of
        // it either.
        if (TAction* hide = Action(QStringLiteral("ActHideDetailPan"))) hide->setVisible(false);
        if (QWidget* addUp = findChild<QWidget*>(QStringLiteral("VQ_3_AddUpDetailPan"))) addUp->hide();
        return;
    }
    // The approval states mean something only where returns are checked or audited.
    const BillKindMarks marks = ReadBillKindMarks(Kind, DataModule() ? &DataModule()->DBConn : nullptr);
    // One mark out of check and the three audits is enough to show the box.
    ShowQueryStateBox(QStringLiteral("SPRGroup"), marks.check || marks.audit || marks.audit2 || marks.audit3);
}

// Takes part in the totals with factor -1: goods of 100 and a rebate of 15 leave 85. Before the
// rebates are open nothing is subtracted.
void TTBC003_2Form::deductions(purchasing::TPurchaseTotals& totals)
{
    // The return's totals are its goods less the rebate it gives back.
    if (m_rebates && ADOTBC022.Active()) totals.Add(ADOTBC022, -1);
}

// Sets up a line after its product changes. A blank product or a pulled return gets only its stock
// figure refreshed; a product typed in gets starting values, a cost and a planned price.
void TTBC003_2Form::productChanged(TField& product)
{
    if (product.AsString().trimmed().isEmpty()) {
        refreshStock(false);
        return;
    }
    // The picked source has already given quantity, price and cost, which the defaults below must
    // not overwrite.
    if (pulled()) {
        refreshStock(false);
        return;
    }
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A missing or zero quantity becomes 1 before the stock is asked for the cost; a quantity
    // already typed stays.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    // Only empty amounts are set to zero, so a price already entered is kept.
    for (const char* money : {"Price", "TxSum"})
        if (datasetDetail.FieldByName(QString::fromLatin1(money)).IsNull())
            datasetDetail.FieldByName(QString::fromLatin1(money)).SetAsCurrency(Currency());
    // A return typed in takes its cost from the stock; goods the depot holds none of have none to take.
    refreshStock(true);
    showPlanPrices();
    // Read after refreshStock, so the figure belongs to the product just chosen. The line stays
    // and the user is asked to type its cost.
    if (CurrentStock() == 0) notice(QStringLiteral("存在库存为0商品，无法取得成本，请录入成本"));
}

void TTBC003_2Form::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    // The cost is taken from stock again only for a return being typed in; a pulled one keeps its
    // source's cost when the quantity changes.
    refreshStock(entering() && !pulled());
}

// Brings the entry into its final form before the post; false stops the save. The order matters:
// the rebates are settled before they are compared, and the remainder is filled in only after the
// comparison has passed.
bool TTBC003_2Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(true);
    // No depot chosen in the bill: the depot shown; rebate lines without an amount go.
    if (datasetMaster.FieldByName(QStringLiteral("DepotNo")).AsString().trimmed().isEmpty()) {
        // The value the depot control displays may not have reached the record; it is taken over
        // only if it is not blank.
        if (QWidget* depot = findChild<QWidget*>(QStringLiteral("cmbDepotNo")))
            if (const QVariant shown = depot->property("value"); shown.isValid() && !shown.toString().isEmpty())
                datasetMaster.FieldByName(QStringLiteral("DepotNo")).SetValue(Variant(shown.toString()));
    }
    // Done before the check, so lines without an amount do not take part in it.
    m_rebates->Settle();
    TADOConnection& conn = DataModule()->DBConn;
    // The result is the number of the first offending row, which goes into the notice; 0 means no
    // row is above its source.
    if (const int row = TTBC003_2InputRule::FirstRebateAboveSource(conn, datasetMaster, ADOTBC022)) {
        notice(QStringLiteral("第行%1的返款金额大于来源单的金额!!!").arg(row));
        return false;
    }
    // The last return of a delivery gives back what is left of its rebates.
    if (TTBC003_2InputRule::NeedsRemainingRebates(conn, datasetMaster, datasetDetail, ADOTBC022)) {
        TTBC003_2InputRule::FillRemainingRebates(conn, datasetMaster, ADOTBC022);
        // Settled a second time, because the fill has just changed the rebate lines.
        m_rebates->Settle();
    }
    // Comes last, so that the totals include the rebates as they will be saved.
    RefreshTotals();
    return true;
}

} // namespace orvia::modules::sales_returns
