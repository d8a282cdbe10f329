#include "modules/stock-receipts/returns/TTBC001_2Form.h"

#include "modules/cash/tab/TTCB001DetailForm.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/stock-receipts/returns/TTBC001_2FromTBC001ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2ImportDlg.h"
#include "modules/stock-receipts/returns/TTBC001_2InputRule.h"
#include "platform/ui/Action.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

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
    const QStringList relate = with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo", "gridDetail.Taxrate"});
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("CARELATE"), relate},
                       {QStringLiteral("STOCKRELATE"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("PAYRELATE"), relate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"edtOperationDt", "cmbDepotNo", "gridDetail.Num", "gridDetail.Price"})}};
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
    // A return's source is the receipt it gives back.
    SetSourceNoCaption(QStringLiteral("进货单号:"));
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
                dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
                dialog.PrepareImport();
            },
            runPickDialog))
        return;
    lockImported();
    datasetDetail.First();
    RefreshTotals();
    refreshStock(false);
}

TTBC001_2Form::~TTBC001_2Form() = default;

void TTBC001_2Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TReceiptBillForm::FillPrintTemplateDetail(printTemplate);
    const QPoint at = GetPrintDetailOrigin();
    if (auto* receipts = findChild<cash::TTCB001DetailForm*>()) receipts->AddToPrint(printTemplate, at.x(), at.y());
}

std::unique_ptr<TRule> TTBC001_2Form::CreateRule()
{
    auto rule = std::make_unique<TTBC001_2InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK); };
    cash::TTCB001DetailForm::AddTo(*this);
    return rule;
}

void TTBC001_2Form::InitNewRecord()
{
    TReceiptBillForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(QStringLiteral("0"));
    m_rule->ReceiptSourceKind.clear();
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
    return true;
}

bool TTBC001_2Form::FormDeleteBefore()
{
    if (!TReceiptBillForm::FormDeleteBefore()) return false;
    readReceiptSourceKind();
    return true;
}

} // namespace orvia::modules::stock_receipts
