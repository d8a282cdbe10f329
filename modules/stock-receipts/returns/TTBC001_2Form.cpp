#include "modules/stock-receipts/returns/TTBC001_2Form.h"

#include "modules/cash/tab/TTCB001DetailForm.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "framework/print/TBillPrintTemplate.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/stock-receipts/common/ReturnRebates.h"
#include "modules/stock-receipts/common/TReturnRebateRows.h"
#include "modules/stock-receipts/returns/TTBC001_2FromTBC001ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"
#include "platform/ui/Action.h"
#include "platform/db/Field.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QKeyEvent>
#include <QMenu>

namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC001_2");

} // namespace

TBillFormDescriptor TTBC001_2Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, QStringLiteral("SELECT * FROM TBC002"));
    // A return is settled with the receipt's supplier; it has no settlement dates of its own, and what
    // is handed over (PutInMark) is its refer's.
    d.Master.FieldList = QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,SquareManTypeNo,BlTypeNo,"
                                     "BlProcStateNo,BlActStateNo,DepotNo,ContractNo,Batch,NetPNo,ShiftToBlKindNo,ShiftToBN,Memo,"
                                     "OperationTypeNo,PutInMark,PutInManNo,PutInDt");
    std::erase_if(d.MasterEdits, [](const auto& e) { return e.Field == u"SquareStartDt" || e.Field == u"AccountDt"; });
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum" || c.Field == u"AddupOutInNum"; });
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo"),
                              QStringLiteral("edtBatch")};
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = kept;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    // "DBGrid1" is the rebate lines' grid.
    const QStringList relate =
        with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "gridDetail.Taxrate", "DBGrid1.Taxrate", "DBGrid1.BrdClsNo"});
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("CARELATE"), relate},
                       {QStringLiteral("STOCKRELATE"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "DBGrid1.BrdClsNo"})},
                       {QStringLiteral("PAYRELATE"), relate},
                       {QStringLiteral("GATHRELATE"), relate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "gridDetail.PrdWithinNo", "DBGrid1.BrdClsNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.Num", "gridDetail.Price", "DBGrid1.TxSum"})}};
    return d;
}

TTBC001_2Form::TTBC001_2Form(QWidget* parent) : TReceiptBillForm(Describe(), QStringLiteral("进货退回单"), parent)
{
    setObjectName(QStringLiteral("TBC001_2Form"));
    AddStockFigure(QStringLiteral("库存数量:"));
    TAction* fromReceipt = NewMenuActionList()->addAction(QStringLiteral("FromTBC001"), QStringLiteral("从进货单转入"));
    fromReceipt->OnExecute = [this](TAction*) { AppendFromReceipt(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromReceipt);
    TAction* fromRejects = NewMenuActionList()->addAction(QStringLiteral("ActFromUnEligible"), QStringLiteral("从质检不合格退货"));
    fromRejects->OnExecute = [this](TAction*) { AppendFromRejects(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromRejects);
    AddReferActions(QStringLiteral("ActRefer"), QStringLiteral("提交"), QStringLiteral("ActUnRefer"), QStringLiteral("取消提交"));
    AddOutsideBillActions();
    AddSerialNumberActions();
    // A return's source is the receipt it gives back.
    SetSourceNoCaption(QStringLiteral("进货单号:"));

    // "返款信息": the rebate the return gives back.
    ADOTBC021.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&ADOTBC021);
    m_rebates = new TReturnRebateRows(*this, ADOTBC021, datasetMaster, Kind, TReturnRebatePages::PurchaseReturns());
    m_rebates->AddLineActions(QStringLiteral("TBC021Append"), QStringLiteral("TBC021Delete"), [this] {
        RefreshTotals();
        RefreshActionStates();
    });
    m_rebates->Grid()->installEventFilter(this);
    m_rebates->Grid()->viewport()->installEventFilter(this);
    // A return of a receipt opened for a change keeps off the controls the product's functions switch off.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) {
        auto inherited = edit->OnExecute;
        edit->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            if (GetFormState() == FormStates::Edit && this->fromReceipt() && DataModule()) ApplyProductComponentSwitches(*this, DataModule()->DBConn);
        };
    }
}

bool TTBC001_2Form::eventFilter(QObject* watched, QEvent* event)
{
    TDBGrid* grid = m_rebates ? m_rebates->Grid() : nullptr;
    if (grid && (watched == grid || watched == grid->viewport())) {
        // A return typed in starts its first rebate line when the grid is entered, and Enter past the last
        // column or Down on the last line starts the next one; a return of a receipt takes no new lines.
        const bool lineRoom = m_rebates->CanAppend() && !IsGridLocked(*grid) && !(GetFormState() == FormStates::Edit && IsEditLimited());
        if (event->type() == QEvent::FocusIn && lineRoom && ADOTBC021.IsEmpty() && ADOTBC021.State() != dsInsert) m_rebates->AppendLine();
        if (event->type() == QEvent::KeyPress && lineRoom) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) && GridKeyDown(*grid, key->key())) {
                RefreshTotals();
                return true;
            }
        }
    }
    return TReceiptBillForm::eventFilter(watched, event);
}

void TTBC001_2Form::AppendFromReceipt() { appendThrough(purchasing::KeepDialog(m_receiptPicker, *this)); }

void TTBC001_2Form::AppendFromRejects() { appendThrough(purchasing::KeepDialog(m_rejectsPicker, *this)); }

template <class Dialog>
void TTBC001_2Form::appendThrough(Dialog& dialog)
{
    if (!DataModule()) return;
    if (!purchasing::AppendThroughDialog(
            *this, dialog,
            [this, &dialog] {
                dialog.SetTarget(datasetMaster, datasetDetail, ADOTBC021, *m_rule);
                dialog.PrepareImport();
            },
            runPickDialog))
        return;
    m_imported = true;
    // What the receipt gave stays as it gave it: of its rebate lines only the amounts.
    lockImported();
    openRebateColumns();
    datasetDetail.First();
    ADOTBC021.First();
    RefreshTotals();
    refreshStock(false);
    RefreshActionStates();
}

TTBC001_2Form::~TTBC001_2Form()
{
    // The lines' reactions go before the lines do.
    m_companyLink = {};
    delete m_rebates;
    m_rebates = nullptr;
}

void TTBC001_2Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TReceiptBillForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    if (m_rebates->Shown()) purchasing::AddRebatesToPrint(printTemplate, m_rebates->Grid(), at, QStringLiteral("VBC021"));
    if (auto* receipts = findChild<cash::TTCB001DetailForm*>()) receipts->AddToPrint(printTemplate, at.x(), at.y());
}

QList<TDBGrid*> TTBC001_2Form::InputGrids() const
{
    QList<TDBGrid*> grids = TReceiptBillForm::InputGrids();
    // The rebate lines lock with the goods lines, as the relation codes name them.
    if (m_rebates) grids << m_rebates->Grid();
    return grids;
}

void TTBC001_2Form::openRebateColumns()
{
    const bool typing = entering();
    const bool classOpen = typing && !(GetFormState() == FormStates::Append && m_imported);
    TDBGridColumns& columns = m_rebates->Grid()->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& c = columns[i];
        // The rate is the company's or the receipt's; net amount and tax follow the amount.
        const bool open = c.FieldName() == u"TxSum" ? typing : c.FieldName() == u"BrdClsNo" && classOpen;
        if (!open) c.SetReadOnly(true);
        else if (!IsGridLocked(*m_rebates->Grid())) c.SetReadOnly(false);
    }
    m_rebates->Grid()->SetReadOnly(!typing);
}

void TTBC001_2Form::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    // Saved or given up: the next return starts typed in.
    if (state != FormStates::Append) m_imported = false;
    if (m_rebates) openRebateColumns();
}

void TTBC001_2Form::RefreshActionStates()
{
    TReceiptBillForm::RefreshActionStates();
    if (!m_rebates) return;
    const bool limited = GetFormState() == FormStates::Edit && IsEditLimited();
    if (TAction* a = Action(QStringLiteral("TBC021Append"))) a->setEnabled(!limited && m_rebates->CanAppend());
    if (TAction* a = Action(QStringLiteral("TBC021Delete"))) a->setEnabled(!limited && entering() && ADOTBC021.Active() && !ADOTBC021.IsEmpty());
}

void TTBC001_2Form::LoadCurrentBill()
{
    TReceiptBillForm::LoadCurrentBill();
    m_rebates->Open(datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString()
                                                                       : QString());
    openRebateColumns();
    RefreshTotals();
}

void TTBC001_2Form::DoRefreshTimer()
{
    TReceiptBillForm::DoRefreshTimer();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    m_rebates->ShowListed(listed ? datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() : QString());
}

void TTBC001_2Form::DataSetOpened(TDataSet& dataSet)
{
    TReceiptBillForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_companyLink = datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
        if (entering()) m_rebates->CompanyChanged();
    });
}

void TTBC001_2Form::deductions(purchasing::TPurchaseTotals& totals)
{
    // The return's totals are its goods less the rebate it gives back.
    if (m_rebates && m_rebates->Shown() && ADOTBC021.Active()) totals.Add(ADOTBC021, -1);
}

std::unique_ptr<TRule> TTBC001_2Form::CreateRule()
{
    auto rule = std::make_unique<TTBC001_2InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    rule->SetRebateRows(&ADOTBC021);
    m_rule = rule.get();
    // Without rebate kinds there is nothing to give back: neither page shows.
    m_rebates->SetShown(RebateKindsExist(DataModule()->DBConn));
    m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK); };
    cash::TTCB001DetailForm::AddTo(*this);
    return rule;
}

void TTBC001_2Form::InitNewRecord()
{
    TReceiptBillForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(QStringLiteral("0"));
    m_rule->ReceiptSourceKind.clear();
    m_rebates->Open(QString());
    m_rebates->CompanyChanged();
    openRebateColumns();
}

bool TTBC001_2Form::fromReceipt() const
{
    return datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBC001";
}

void TTBC001_2Form::readReceiptSourceKind()
{
    m_rule->ReceiptSourceKind.clear();
    if (!fromReceipt()) return;
    auto receipt = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT ShiftToBlKindNo FROM TBC001 WHERE BlKindNo = 'TBC001' AND BlNo = :No"),
                                   {{QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).Value()}});
    if (!receipt->IsEmpty()) m_rule->ReceiptSourceKind = receipt->Fields(0).AsString().trimmed();
}

void TTBC001_2Form::productChanged(TField& product)
{
    if (product.AsString().trimmed().isEmpty()) {
        refreshStock(false);
        return;
    }
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    if (num.IsNull() || qRound(num.AsFloat()) == 0) num.SetValue(Variant(1));
    for (const char* money : {"Price", "TxSum"})
        if (datasetDetail.FieldByName(QString::fromLatin1(money)).IsNull())
            datasetDetail.FieldByName(QString::fromLatin1(money)).SetAsCurrency(Currency());
    refreshStock(true);
    // Goods the depot does not hold have no cost price: the cost is the user's to enter.
    if (!fromReceipt() && CurrentStock() == 0)
        MessageBox(this, QStringLiteral("存在库存为0商品，无法取得成本，请录入成本"), QStringLiteral("提示"), MB_OK);
}

void TTBC001_2Form::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    refreshStock(entering());
}

bool TTBC001_2Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(false);
    // A return edited later asks its receipt again where the receipt came from; a new one keeps what its import set.
    if (!fromReceipt()) m_rule->ReceiptSourceKind.clear();
    else if (GetFormState() == FormStates::Edit) readReceiptSourceKind();
    return settleRebates();
}

bool TTBC001_2Form::settleRebates()
{
    m_rebates->Settle();
    TADOConnection& conn = DataModule()->DBConn;
    const TReturnRebateSide side = TReturnRebateSide::PurchaseReturns();
    if (const int row = FirstRebateAboveSource(side, conn, datasetMaster, ADOTBC021)) {
        MessageBox(this, QStringLiteral("第行%1的返款金额大于来源单据的金额!!!").arg(row), QStringLiteral("提示"), MB_OK);
        return false;
    }
    // The last return of a receipt gives back what is left of its rebate: the lines are filled for the
    // user to see, and the next post takes them.
    if (NeedsRemainingRebates(side, conn, datasetMaster, datasetDetail, ADOTBC021)) {
        FillRemainingRebates(side, conn, datasetMaster, ADOTBC021);
        m_rebates->Settle();
        RefreshTotals();
        throw Exception(QStringLiteral("当来源单据商品的数量已全部导完时,返款金额也必须全部导完!"));
    }
    RefreshTotals();
    return true;
}

bool TTBC001_2Form::FormDeleteBefore()
{
    if (!TReceiptBillForm::FormDeleteBefore()) return false;
    readReceiptSourceKind();
    return true;
}

} // namespace orvia::modules::stock_receipts
