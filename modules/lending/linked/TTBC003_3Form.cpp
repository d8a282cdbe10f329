/*
 * Puts a sale between two companies of the group on screen and carries the steps taken on it over
 * to the buyer's receipt. The descriptor reads the sale joined with that receipt, so buying depot
 * and receipt number show as if they were the sale's own. Hand-over, withdrawal and the batch
 * steps run through the shared form, and the rule class then brings the receipt along. Steps that
 * would take a receipt out of effect first ask the rule whether the receipt holds them.
 */
#include "modules/lending/linked/TTBC003_3Form.h"

#include "framework/dialogs/THistbusiDialog.h"
#include "framework/forms/input/TBillRunReport.h"
#include "framework/forms/input/TDyOperation.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QLayout>
#include <utility>
#include "framework/data/datamodules/TvqDM.h"
#include "modules/lending/common/ReferTitleButton.h"
#include "modules/lending/linked/TTBC003_3InputRule.h"
#include "platform/db/Field.h"

namespace orvia::modules::lending {

using stock_receipts::TReceiptBillForm;

namespace {

// The sale with its receipt's depot and number, found by the receipt's kind and the sale's kind and number.
constexpr int ReferHandle = 290;
constexpr int CancelReferHandle = 291;

// A left join, so a sale without a receipt is still listed, with buying depot and receipt number
// null.
const char* const ReceiptJoin = "LEFT OUTER JOIN TBC001 R ON R.BlKindNo = 'TBC001_3' AND R.ShiftToBlKindNo = 'TBC003_3' AND R.ShiftToBN = S.BlNo";

} // namespace

// Starts from the shared receipt-bill descriptor and replaces what a sale does differently. The
// order matters in places: captions are set before the buying depot is inserted, since the
// insertion moves the entries behind it.
TBillFormDescriptor TTBC003_3Form::Describe()
{
    const QString kind = TTBC003_3InputRule::Kind();
    TBillFormDescriptor d = DescribeReceiptBill(kind, QStringLiteral("SELECT * FROM TBC004"));
    // The buying depot is the receipt's: read with the sale, written into the receipt only.
    d.Master = {QStringLiteral("TBC003"),
                QStringLiteral("SELECT S.*, R.DepotNo AS InDepotNo, R.BlNo AS JGBlNo FROM TBC003 S %1 WHERE S.BlKindNo = 'TBC003_3'")
                    .arg(QLatin1String(ReceiptJoin)),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlProcStateNo,BlActStateNo,DepotNo,"
                               "ContractNo,SquareManTypeNo,Memo,Batch,OperationTypeNo,ShiftToBlKindNo,ShiftToBN,PutInMark"),
                QStringLiteral("BlNo")};
    // The cost of a sale line is SaleCost; the column and cost-field changes further down must
    // name the same field.
    d.Detail = {QStringLiteral("TBC004"), QStringLiteral("SELECT * FROM TBC004"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax,SaleCost,"
                               "ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    // The list reads the view but joins the receipt exactly as the master does, so both show the
    // same buying depot and number.
    d.Result = {QStringLiteral("VBC003"),
                QStringLiteral("SELECT S.*, R.DepotNo AS InDepotNo, R.BlNo AS JGBlNo FROM VBC003 S %1 WHERE S.BlKindNo = 'TBC003_3'")
                    .arg(QLatin1String(ReceiptJoin)),
                {},
                QStringLiteral("BlNo")};
    // Neither date is among the fields the master writes above, so an edit for it could not be
    // saved.
    std::erase_if(d.MasterEdits, [](const auto& e) { return e.Field == u"SquareStartDt" || e.Field == u"AccountDt"; });
    for (auto& edit : d.MasterEdits) {
        if (edit.Field == u"ComNo") edit.Caption = QStringLiteral("销货公司");
        if (edit.Field == u"CAUnitNo") edit.Caption = QStringLiteral("进货公司");
        if (edit.Field == u"DepotNo") edit.Caption = QStringLiteral("销货仓库");
        if (edit.Field == u"BlNo") edit.Caption = QStringLiteral("关联销货单号");
    }
    // The buying depot goes right behind the selling one; if that edit is missing, it goes to the
    // end, as stepping past the end iterator is not allowed.
    const auto depotAt = std::find_if(d.MasterEdits.begin(), d.MasterEdits.end(), [](const auto& e) { return e.Field == u"DepotNo"; });
    d.MasterEdits.insert(depotAt == d.MasterEdits.end() ? depotAt : depotAt + 1, TMasterEditDecl{QStringLiteral("InDepotNo"), QStringLiteral("进货仓库")});
    d.MasterEdits.push_back({QStringLiteral("JGBlNo"), QStringLiteral("关联进货单号"), true});
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF022");
    d.Lookups.push_back({QStringLiteral("InDepotNo"), QStringLiteral("TAF062")});
    // Only the field is swapped, so the column keeps its other settings while showing the sale's
    // cost.
    for (auto& column : d.DetailColumns)
        if (column.Field == u"InGoodsCost") column.Field = QStringLiteral("SaleCost");
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum"; });
    d.CostFields = {QStringLiteral("SaleCost")};
    // The edits that stay open even on a settled sale; the other codes add to them.
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = kept;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    const QStringList relate = with({"cmbDepotNo", "cmbInDepotNo", "edtOperationDt", "gridDetail.PrdWithinNo", "gridDetail.Taxrate"});
    // Each code lists what can still be edited once it applies. A sale under CARELATE keeps
    // operation type, contract number, memo, both depots, date, product and tax rate; under
    // SALERELATE the same without the tax rate; under SETTLEACCOUNT only the first three.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("CARELATE"), relate},
                       {QStringLiteral("SALERELATE"), with({"cmbDepotNo", "cmbInDepotNo", "edtOperationDt", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("PAYRELATE"), relate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "cmbInDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       // A receipt the buyer confirmed holds the whole sale.
                       {QStringLiteral("TBC001Affirmed"), {}}};
    return d;
}

TTBC003_3Form::TTBC003_3Form(QWidget* parent)
    : TReceiptBillForm(Describe(), QStringLiteral("关联销售单"), parent, QStringLiteral("进货公司:"), QStringLiteral("TAF022"))
{
    setObjectName(QStringLiteral("TBC003_3Form"));
    AddStockFigure(QStringLiteral("结存数量:"));
    AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("InDepotState"), QStringLiteral("InDepotStateNo"),
                     {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    AddQueryStateBox(QStringLiteral("出库状态:"), QStringLiteral("OutDepotState"), QStringLiteral("OutDepotStateNo"),
                     {QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    // These two actions must be added first: the lines below dereference them by name.
    AddReferActions(QStringLiteral("ActRefer"), QStringLiteral("提交出库"), QStringLiteral("ActCancelRefer"), QStringLiteral("取消提交出库"));
    AddReferTitleButton(*this, *Action(QStringLiteral("ActRefer")), *Action(QStringLiteral("ActCancelRefer")));
    // The receipt follows the hand-over; one its buyer took in, settled or paid holds it.
    Action(QStringLiteral("ActRefer"))->OnExecute = [this](TAction*) { handOver(true); };
    Action(QStringLiteral("ActCancelRefer"))->OnExecute = [this](TAction*) { handOver(false); };
    TAction* history = ActionList()->addAction(QStringLiteral("ActQueHistBusi"), QStringLiteral("查询历史交易"));
    history->OnExecute = [this](TAction*) { ShowSalesHistory(); };
    auto* button = new TToolButton(panTitle());
    button->setObjectName(QStringLiteral("BitBtn1"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAction(history);
    // Without a layout on the title panel the button still belongs to the panel but is not placed.
    if (panTitle()->layout()) panTitle()->layout()->addWidget(button);
}

// Works on the sale selected in the list, not on the bill open in the master, and does nothing
// when the list is closed or empty.
void TTBC003_3Form::handOver(bool refer)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    if (!refer)
        if (const QString held = TTBC003_3InputRule::ReceiptHoldsCancel(DataModule()->DBConn, no); !held.isEmpty()) {
            MessageBox(this, held, QStringLiteral("提示"), MB_OK);
            return;
        }
    // The receipt's part is passed as a callback, so it runs where ReferListedBill calls it. It
    // carries the handle of the same step, 290 for the hand-over and 291 for its withdrawal.
    TADOConnection& connection = DataModule()->DBConn;
    ReferListedBill(refer, [&connection, no, refer] {
        TTBC003_3InputRule::FollowSaleWithin(connection, no, refer ? ReferHandle : CancelReferHandle);
    });
}

// Needs seller, buyer, date and product. The first one missing, in that order, is asked for and
// nothing is shown.
void TTBC003_3Form::ShowSalesHistory()
{
    if (!DataModule()) return;
    const auto value = [](TDataSet& ds, const char* name) -> Variant {
        // A browsed empty dataset has no current row to read, while one being inserted or edited
        // does, even if it counts as empty.
        const TField* f = ds.Active() && (ds.State() != dsBrowse || !ds.IsEmpty()) ? ds.FindField(QString::fromLatin1(name)) : nullptr;
        if (!f || f->IsNull() || f->AsString().trimmed().isEmpty()) return Variant();
        return f->Value();
    };
    const Variant seller = value(datasetMaster, "ComNo"), buyer = value(datasetMaster, "CAUnitNo"),
                  date = value(datasetMaster, "OperationDt"), product = value(datasetDetail, "PrdWithinNo");
    const std::pair<const Variant*, const char*> needed[] = {
        {&seller, "请输入销货公司。"}, {&buyer, "请输入进货公司。"}, {&date, "请输入业务日期。"}, {&product, "请输入商品。"}};
    for (const auto& [given, text] : needed)
        if (given->isEmpty()) {
            MessageBox(this, QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    // Made once and owned by the form; the query is set anew at each call, so no earlier product
    // or company lingers.
    if (!m_historyDialog) m_historyDialog = new THistbusiDialog(DataModule()->DBConn, this);
    // The limit of five counts lines, not bills: a sale with two lines of the product takes two
    // places. The bill's own day is included, and later sales are left out.
    m_historyDialog->SetQuery(seller.toString().trimmed(), QStringLiteral("GS"), buyer.toString().trimmed(), product.toString().trimmed(),
                              date.toDateTime(),
                              QStringLiteral("Select top 5 TBC003.OperationDt,TBC004.Num, TBC004.Price from TBC003 Left Outer join TBC004 ON "
                                             "TBC003.BlKindNo = TBC004.BlKindNo AND TBC003.BlNo = TBC004.BlNo Where TBC003.BlKindNo='TBC003_3' "
                                             "and TBC003.ComNo=:FComNo and CAUnitNo=:FCAUnitNo and PrdWithinNo=:FPrdWithinNo and "
                                             "TBC003.OperationDt<=:FOperationDt order by OperationDt desc"));
    if (runHistoryDialog) runHistoryDialog(*m_historyDialog);
    else m_historyDialog->exec();
}

std::unique_ptr<TRule> TTBC003_3Form::CreateRule()
{
    auto rule = std::make_unique<TTBC003_3InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    // The form keeps a plain pointer beside the owned rule it returns. SaleRule dereferences it,
    // so it can be called only after this has run and while that rule lives.
    m_rule = rule.get();
    m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK); };
    return rule;
}

bool TTBC003_3Form::CheckRelationKind(const QString& code, const QString& kind, int mode, QString& message, const QString& billNo)
{
    // This code is this form's own and is answered by the rule, which also fills the message; the
    // other codes go to the base.
    if (code == u"TBC001Affirmed")
        return DataModule() && TTBC003_3InputRule::IsPairedBillConfirmed(DataModule()->DBConn, billNo, message);
    return TReceiptBillForm::CheckRelationKind(code, kind, mode, message, billNo);
}

void TTBC003_3Form::DoDyOperate(TAction* action, const QString& billNos)
{
    // Null for an action that is no such operation; then nothing is checked for a step back and
    // the follow-up runs with handle 0.
    const TDyOperation* step = action ? FindDyOperation(action->objectName()) : nullptr;
    // Stepping back takes the receipts out of effect: one its buyer took in, settled or paid holds it, as it
    // holds the withdrawal of the hand-over.
    if (DataModule() && step && step->cancel)
        for (const QString& no : SplitKeys(billNos))
            if (const QString held = TTBC003_3InputRule::ReceiptHoldsCancel(DataModule()->DBConn, no); !held.isEmpty()) {
                // One held sale stops the batch before the base touches it: of A, B and C with B
                // held, none is stepped back.
                MessageBox(this, held, QStringLiteral("提示"), MB_OK);
                return;
            }
    TReceiptBillForm::DoDyOperate(action, billNos);
    // A check, audit or approval moved the sales' states: each receipt and paper return follows its own sale.
    if (!DataModule()) return;
    // Has to come after the base, because it reads the states the sales have by then.
    TTBC003_3InputRule::SyncPairedBillStatesAfter(DataModule()->DBConn, SplitKeys(billNos), step ? step->handle : 0);
}

void TTBC003_3Form::LockPreparedLines()
{
    // The list names what stays open. The buying depot, the product and the quantity are left out,
    // since these lines stand for lend-out lines already chosen.
    EnableControlsByList(QStringLiteral("cmbDepotNo,cmbDeptNo,cmbEmpNo,cmbOperationTypeNo,edtOperationDt,edtContractNo,edtBatch,edtMemo,"
                                        "gridDetail.Price,gridDetail.Taxrate"));
}

void TTBC003_3Form::productChanged(TField& product)
{
    if (product.AsString().trimmed().isEmpty()) {
        refreshStock(false);
        return;
    }
    // A line with no quantity or zero starts at 1; one already holding 5 keeps it when its product
    // changes.
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    refreshStock(true);
}

} // namespace orvia::modules::lending
