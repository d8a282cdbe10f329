/*
 * Describes and drives the lend-out bill form for the variants given by a TLendOutKind. The static
 * methods build the descriptor that the base form is constructed from, and the constructor adds
 * query boxes, the order import and the refer actions. Saving goes through the rule made in
 * CreateRule, which the import dialog also uses to fill a new bill. m_imported tells the overrides
 * whether the lines belong to a sales order, and it must be set before an import starts and
 * cleared on return to browsing.
 */
#include "modules/lending/lendout/TTBC009Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/lending/common/ReferTitleButton.h"
#include "modules/lending/lendout/TTBC009ImportDlg.h"
#include "modules/lending/lendout/TTBC009InputRule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia::modules::lending {

// DescribeLinked must come after DescribeLendBill, since it alters the master, edits and lookups
// built there. It is applied only to a kind with a paired kind, whose bill is read through
// VBC009_03.
TBillFormDescriptor TTBC009Form::Describe(const TLendOutKind& kind)
{
    TBillFormDescriptor d = DescribeLendBill(kind.kind, kind.partyCaption, kind.partyLookup);
    const QStringList settled = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("edtBatch")};
    // An imported bill keeps what the order gave: its depot, date, operation type, memo and quantities stay open.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), settled},
                       {QStringLiteral("REFERRED"), settled + QStringList{QStringLiteral("edtOperationDt")}},
                       {QStringLiteral("IMPORT"), settled + QStringList{QStringLiteral("cmbDepotNo"), QStringLiteral("edtOperationDt"),
                                                                        QStringLiteral("edtContractNo"), QStringLiteral("gridDetail.Num")}}};
    if (!kind.pairedKind.isEmpty())
        DescribeLinked(d, QStringLiteral("VBC009_03"),
                       {QStringLiteral("借出公司"), QStringLiteral("借出仓库"), QStringLiteral("借入仓库"), QStringLiteral("InBlNo"),
                        QStringLiteral("关联借入单号")});
    return d;
}

// Turns an already built descriptor into one for a bill between two companies. Only the master's
// SELECT is replaced: its table and list of written fields stay, so the extra columns of the view
// are shown without being saved to the bill's own table.
void TTBC009Form::DescribeLinked(TBillFormDescriptor& d, const QString& view, const LinkedCaptions& captions)
{
    // The other company's depot is the mirror's: read with the bill, written into the mirror only.
    d.Master.SelectSQL = QStringLiteral("SELECT * FROM %1").arg(view);
    d.Result = {view, QStringLiteral("SELECT * FROM %1").arg(view), {}, QStringLiteral("BlNo")};
    for (auto& edit : d.MasterEdits) {
        if (edit.Field == u"ComNo") edit.Caption = captions.company;
        if (edit.Field == u"DepotNo") edit.Caption = captions.depot;
    }
    const auto depotAt = std::find_if(d.MasterEdits.begin(), d.MasterEdits.end(), [](const auto& e) { return e.Field == u"DepotNo"; });
    // The other depot is placed right after the bill's own depot, or at the end when the
    // descriptor has no DepotNo edit. The lookup is added separately below, because a master edit
    // carries only field and caption.
    d.MasterEdits.insert(depotAt == d.MasterEdits.end() ? depotAt : depotAt + 1, TMasterEditDecl{QStringLiteral("InDepotNo"), captions.otherDepot});
    d.MasterEdits.push_back({captions.mirrorNoField, captions.mirrorNo, true});
    d.Lookups.push_back({QStringLiteral("InDepotNo"), QStringLiteral("TAF062")});
}

// Starts from the common receipt bill and replaces its tables, written fields and list query with
// those of the lend tables. Edits and columns are then removed or renamed to match. A field added
// to a lend table is not written until it is also named in the field lists here.
TBillFormDescriptor TTBC009Form::DescribeLendBill(const QString& kind, const QString& partyCaption, const QString& partyLookup)
{
    TBillFormDescriptor d = DescribeReceiptBill(kind, QStringLiteral("SELECT * FROM TBC010"));
    d.Master = {QStringLiteral("TBC009"), QStringLiteral("SELECT * FROM TBC009"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,RecManNo,BlTypeNo,BlProcStateNo,CAUnitNo,BlActStateNo,"
                               "DepotNo,ContractNo,Batch,NetPNo,SquareManTypeNo,ShiftToBlKindNo,ShiftToBN,Memo,OperationTypeNo,PutInMark,"
                               "PutInManNo,PutInDt"),
                QStringLiteral("BlNo")};
    // What returns and sales turned over, and what stock bills moved, are theirs: the lend-out never writes them.
    d.Detail = {QStringLiteral("TBC010"), QStringLiteral("SELECT * FROM TBC010"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,BlnCost,AssistNum,Price,TxSum,"
                               "Taxrate,UnTxSum,Tax,ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC009"), QStringLiteral("SELECT * FROM VBC009"), {}, QStringLiteral("BlNo")};
    std::erase_if(d.MasterEdits, [](const auto& e) { return e.Field == u"SquareStartDt" || e.Field == u"AccountDt"; });
    for (auto& e : d.MasterEdits)
        if (e.Field == u"CAUnitNo") e.Caption = QString(partyCaption).remove(u':');
    for (auto& [field, lookup] : d.Lookups)
        if (field == u"CAUnitNo") lookup = partyLookup;
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum" || c.Field == u"Memo"; });
    // The cost column of the receipt bill is kept but pointed at BlnCost, the name under which the
    // lend lines store it; CostFields below must name the same field.
    for (auto& column : d.DetailColumns)
        if (column.Field == u"InGoodsCost") column.Field = QStringLiteral("BlnCost");
    d.CostFields = {QStringLiteral("BlnCost")};
    return d;
}

TTBC009Form::TTBC009Form(QWidget* parent) : TTBC009Form(TLendOutKind::Outside(), parent) {}

// Only a reference to the kind is kept in m_kind, so the kind passed in must outlive the form.
TTBC009Form::TTBC009Form(const TLendOutKind& kind, QWidget* parent)
    : TReceiptBillForm(Describe(kind), kind.title, parent, kind.partyCaption, kind.partyLookup), m_kind(kind)
{
    setObjectName(QStringLiteral("%1Form").arg(kind.kind));
    AddStockFigure(QStringLiteral("结存数量:"));
    RecostLinesOnDepotChange();
    // The positions in m_qStates are the numbers callers pass to QueryState: 0 for returned, 1 for
    // out of depot, 2 for approval.
    m_qStates[0] = AddQueryStateBox(QStringLiteral("还入状态:"), QStringLiteral("QReturnBackState"), QStringLiteral("ReturnBackStateNo"),
                                    {QStringLiteral("全部还入"), QStringLiteral("部分还入"), QStringLiteral("未还入")});
    m_qStates[1] = AddQueryStateBox(QStringLiteral("出库状态:"), QStringLiteral("QOutDepotState"), QStringLiteral("OutDepotStateNo"),
                                    {QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});
    m_qStates[2] = AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("QExamineState"), QStringLiteral("ExamineStateNo"),
                                    {QStringLiteral("已审批"), QStringLiteral("未审批")});
    if (kind.fromOrders) {
        SetSourceNoCaption(QStringLiteral("销售订单号:"));
        TAction* fromOrder = NewMenuActionList()->addAction(QStringLiteral("ActFromTBB001"), QStringLiteral("销售订单转入"));
        fromOrder->OnExecute = [this](TAction*) { AppendFromOrder(); };
        if (QMenu* menu = NewMenu()) menu->addAction(fromOrder);
    }
    AddReferActions(QStringLiteral("ActRefer"), QStringLiteral("提交出货"), QStringLiteral("ActUnRefer"), QStringLiteral("取消提交出货"));
    // The title button looks both actions up by name and dereferences them, so AddReferActions has
    // to run first.
    AddReferTitleButton(*this, *Action(QStringLiteral("ActRefer")), *Action(QStringLiteral("ActUnRefer")));
}

TTBC009Form::~TTBC009Form() = default;

std::unique_ptr<TTBC009InputRule> TTBC009Form::NewRule()
{
    return std::make_unique<TTBC009InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult, m_kind);
}

// The caller owns the rule; m_rule is only a plain pointer to it, kept for the import dialog.
// NewRule is virtual so that a derived form can supply another rule and still get the shortage
// message wired here.
std::unique_ptr<TRule> TTBC009Form::CreateRule()
{
    auto rule = NewRule();
    m_rule = rule.get();
    m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK); };
    return rule;
}

void TTBC009Form::InitNewRecord()
{
    TReceiptBillForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(0));
    // During an import m_imported is already true, so a new record is marked as made by hand (2)
    // only outside one.
    if (!m_imported) m_lockMode = 2;
}

// Opens a new bill through the picking dialog and returns false when there is no data module or
// nothing was taken. The flag is raised before the append so that InitNewRecord and productChanged
// already treat the bill as imported, and lowered again when the append fails.
bool TTBC009Form::AppendFromOrder()
{
    if (!DataModule()) return false;
    TTBC009ImportDlg& dialog = purchasing::KeepDialog(m_picker, *this);
    m_imported = true;
    if (!purchasing::AppendThroughDialog(
            *this, dialog,
            [this, &dialog] {
                // The target is handed over before the dialog prepares its import, on each run,
                // because the dialog is reached through m_picker and the rule through m_rule.
                dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
                dialog.PrepareImport();
            },
            runPickDialog)) {
        m_imported = false;
        return false;
    }
    // What the order gave stays as it gave it; the depot is the lend-out's own.
    m_lockMode = 1;
    lockImported();
    datasetDetail.First();
    RefreshTotals();
    refreshStock(false);
    return true;
}

// The base sets the state first, and the import lock is laid over it. A stored bill is recognised
// as imported by its source number in ShiftToBN, since m_imported does not survive browsing.
void TTBC009Form::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    // An imported bill, or the edit of one, keeps the order's lines.
    if (state == FormStates::Edit && !datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed().isEmpty()) {
        m_imported = true;
        lockImported();
    }
    if (state == FormStates::Browse) m_imported = false;
}

void TTBC009Form::AppendDetailUpdate(TAction* action)
{
    // The base decides first whether a line may be added; this override can only withdraw that
    // permission.
    TReceiptBillForm::AppendDetailUpdate(action);
    // The lines of an imported lend-out are the order's: none is added by hand.
    if (m_imported) action->setEnabled(false);
}

void TTBC009Form::productChanged(TField& product)
{
    const bool chosen = !product.AsString().trimmed().isEmpty();
    if (chosen && !m_imported) {
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        // A hand-entered line with a product starts at quantity 1. The test rounds, so 0.4 counts
        // as no quantity and becomes 1, while 0.5 rounds to 1 and is kept. Imported lines are left
        // out because their quantity comes from the order.
        if (num.IsNull() || qRound(num.AsFloat()) == 0) num.SetValue(Variant(1));
    }
    refreshStock(chosen);
}

void TTBC009Form::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    refreshStock(entering());
}

// The entry is settled only after the base checks pass. The rule's BeforeSave copies the borrower
// into EmpNo as well, so a change to that copy belongs in both places.
bool TTBC009Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(true);
    // An employee borrows for himself.
    if (m_kind.borrowerIsEmployee)
        datasetMaster.FieldByName(QStringLiteral("EmpNo")).SetValue(datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).Value());
    return true;
}

TTBC009_3Form::TTBC009_3Form(QWidget* parent) : TTBC009Form(TLendOutKind::Internal(), parent) {}

} // namespace orvia::modules::lending
