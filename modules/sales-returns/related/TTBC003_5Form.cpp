/*
 * Edits a return pulled from a linked sale and keeps it in step with the purchase return paired
 * with it. Describe reshapes the common receipt descriptor, the constructor adds the query boxes
 * and the pull action, and CreateRule supplies the rule through which a pull is written.
 * AppendFromLinkedSale fills the datasets and raises m_imported, which holds the line actions off
 * until SetFormState clears it. DoDyOperate and CheckRelatedBills reach over to the paired bill,
 * the first to pass on the states, the second to gather its locks.
 */
#include "modules/sales-returns/related/TTBC003_5Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/sales-returns/related/TTBC003_5ImportDlg.h"
#include "modules/sales-returns/related/TTBC003_5InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QMenu>

namespace orvia::modules::sales_returns {

using stock_receipts::TReceiptBillForm;

namespace {

const QString Kind = QStringLiteral("TBC003_5");

} // namespace

// Starts from the shared receipt descriptor and changes it in place. Entries are found by field
// name, so one that the shared descriptor lacks is passed over without an error.
TBillFormDescriptor TTBC003_5Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, QStringLiteral("SELECT * FROM TBC004"));
    // The buying depot is the paired bill's: read with the return, written into the paired bill only.
    d.Master = {QStringLiteral("TBC003"), QStringLiteral("SELECT * FROM VBC003_5"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlProcStateNo,BlActStateNo,DepotNo,"
                               "ContractNo,SquareManTypeNo,Memo,Batch,OperationTypeNo,ShiftToBlKindNo,ShiftToBN"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBC004"), QStringLiteral("SELECT * FROM TBC004"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax,SaleCost,"
                               "ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC003_5"), QStringLiteral("SELECT * FROM VBC003_5"), {}, QStringLiteral("BlNo")};
    std::erase_if(d.MasterEdits, [](const auto& e) { return e.Field == u"SquareStartDt" || e.Field == u"AccountDt"; });
    // Both parties are companies of the group here: CAUnitNo is the one sending the goods back,
    // which is why its lookup is turned to TAF022 further down.
    for (auto& edit : d.MasterEdits) {
        if (edit.Field == u"CAUnitNo") edit.Caption = QStringLiteral("进退公司");
        if (edit.Field == u"ComNo") edit.Caption = QStringLiteral("销退公司");
        if (edit.Field == u"DepotNo") edit.Caption = QStringLiteral("销退仓库");
    }
    // Puts the buying depot right behind the selling one. Without a DepotNo entry the insert
    // happens at end(), which appends; end() + 1 must not be formed. The insert makes depotAt
    // invalid, so it cannot be used afterwards.
    const auto depotAt = std::find_if(d.MasterEdits.begin(), d.MasterEdits.end(), [](const auto& e) { return e.Field == u"DepotNo"; });
    d.MasterEdits.insert(depotAt == d.MasterEdits.end() ? depotAt : depotAt + 1, TMasterEditDecl{QStringLiteral("InDepotNo"), QStringLiteral("进退仓库")});
    d.MasterEdits.push_back({QStringLiteral("JGBlNo"), QStringLiteral("关联进货退回单号"), true});
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF022");
    d.Lookups.push_back({QStringLiteral("InDepotNo"), QStringLiteral("TAF062")});
    // The cost column keeps its place and its other settings and changes just its field.
    // CostFields has to name the same field.
    for (auto& column : d.DetailColumns)
        if (column.Field == u"InGoodsCost") column.Field = QStringLiteral("SaleCost");
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum"; });
    d.CostFields = {QStringLiteral("SaleCost")};
    // These controls stay open under each of the locks below. The helper copies the list before
    // adding to it: STOCKRELATE ends up with the business type, contract and remark plus the date
    // and the product column.
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    const auto with = [&](std::initializer_list<const char*> more) {
        QStringList out = kept;
        for (const char* c : more) out << QString::fromLatin1(c);
        return out;
    };
    const QStringList relate = with({"cmbDepotNo", "cmbInDepotNo", "edtOperationDt", "gridDetail.PrdWithinNo", "gridDetail.Taxrate"});
    // The codes are the ones CheckRelatedBills goes through. IMPORT alone leaves gridDetail.Num
    // open, so a pulled line can be returned in part while its product stays fixed.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("CARELATE"), relate},
                       {QStringLiteral("STOCKRELATE"), with({"edtOperationDt", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("SALERELATE"), with({"cmbDepotNo", "cmbInDepotNo", "edtOperationDt", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("PAYRELATE"), relate},
                       {QStringLiteral("OUTACCOUNT"), with({"cmbDepotNo", "cmbInDepotNo", "gridDetail.PrdWithinNo"})},
                       {QStringLiteral("REFERRED"), with({"edtOperationDt"})},
                       {QStringLiteral("IMPORT"), with({"cmbDepotNo", "cmbInDepotNo", "edtOperationDt", "gridDetail.Num"})}};
    return d;
}

TTBC003_5Form::TTBC003_5Form(QWidget* parent)
    : TReceiptBillForm(Describe(), QStringLiteral("关联销售退回单"), parent, QStringLiteral("进退公司:"), QStringLiteral("TAF022"))
{
    setObjectName(QStringLiteral("TBC003_5Form"));
    AddStockFigure(QStringLiteral("结存数量:"));
    AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("InDepotState"), QStringLiteral("InDepotStateNo"),
                     {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    AddQueryStateBox(QStringLiteral("出库状态:"), QStringLiteral("OutDepotState"), QStringLiteral("OutDepotStateNo"),
                     {QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    AddQueryStateBox({QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"),
                      {QStringLiteral("未出账"), QStringLiteral("已出账")}, {}, QString(), {}});
    TAction* fromSale = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC003"), QStringLiteral("从关联销货单转入"));
    fromSale->OnExecute = [this](TAction*) { AppendFromLinkedSale(); };
    // The form may have no such menu; the action then still exists in the action list.
    if (QMenu* menu = NewMenu()) menu->addAction(fromSale);
}

TTBC003_5Form::~TTBC003_5Form() = default;

// The caller owns the rule and m_rule merely points to it, so ReturnRule may be used only after
// this has run and while the owner keeps the rule.
std::unique_ptr<TRule> TTBC003_5Form::CreateRule()
{
    auto rule = std::make_unique<TTBC003_5InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    m_rule = rule.get();
    return rule;
}

// Gives false without a data module or when the pull is not carried through, and the steps after
// the dialog are then skipped.
bool TTBC003_5Form::AppendFromLinkedSale()
{
    if (!DataModule()) return false;
    TTBC003_5ImportDlg& dialog = purchasing::KeepDialog(m_picker, *this);
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog] {
            // The target is named before PrepareImport, and again for each pull.
            dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
            dialog.PrepareImport();
        },
        runPickDialog);
    if (!done) return false;
    lockImported();
    // Raised after the append, since a SetFormState on the way would clear it, and before
    // RefreshActionStates, which reads it.
    m_imported = true;
    datasetDetail.First();
    RefreshTotals();
    refreshStock(false);
    RefreshActionStates();
    return true;
}

// The base runs first, so that the paired bill is given the states as they are after the action.
void TTBC003_5Form::DoDyOperate(TAction* action, const QString& billNos)
{
    TReceiptBillForm::DoDyOperate(action, billNos);
    // A check, audit or approval moved the return's states: its paired bill follows.
    if (!DataModule()) return;
    // The numbers come separated by commas and may be quoted: "'A1', 'A2'" gives A1 and A2. The
    // length test keeps a lone quote mark from being cut as if it were a pair, and a quoted empty
    // number is dropped.
    for (QString no : billNos.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2);
        if (!no.isEmpty()) TTBC003_5InputRule::SyncPairedBillState(DataModule()->DBConn, no);
    }
}

// Keeps the heading of the first text and puts the list of the second behind its own; the second
// heading is lost.
QString TTBC003_5Form::MergeRelationMessages(const QString& own, const QString& paired)
{
    if (own.isEmpty()) return paired;
    if (paired.isEmpty() || own == paired) return own;
    const auto listOf = [](const QString& text, int& separator) {
        separator = text.indexOf(u'：');
        if (separator < 0) separator = text.indexOf(u'（');
        const int end = text.lastIndexOf(u'）');
        // The list runs from behind the separator to the last closing bracket, or to the end of
        // the text without one. In "…：a,b）" the separator is at 1 and the bracket at 5, so 5 - 1 -
        // 1 = 3 characters are taken: "a,b".
        return separator < 0 ? QString() : text.mid(separator + 1, (end > separator ? end : text.size()) - separator - 1);
    };
    int a = -1, b = -1;
    const QString first = listOf(own, a), second = listOf(paired, b);
    // With no list to be found in one of them, the texts are set side by side, so neither is lost.
    if (a < 0 || b < 0) return own + paired;
    return own.left(a + 1) + first + u',' + second + u'）';
}

bool TTBC003_5Form::CheckRelatedBills(QStringList& kinds, QString& messages, const QString& billNo, int mode, QStringList* fieldLines)
{
    kinds.clear();
    messages.clear();
    DetailAppendAllowed = true;
    QString key = billNo;
    // An empty number stands for the bill shown; with no bill there either, the search for a
    // paired bill is skipped.
    if (key.isEmpty() && datasetMaster.Active() && !datasetMaster.IsEmpty()) key = datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString();
    QString pairedNo;
    if (DataModule() && !key.trimmed().isEmpty()) {
        // The paired bill is found by its reference back to the return rather than by the number
        // on screen, so this works for a bill that is not loaded.
        auto paired = bills::openRows(DataModule()->DBConn,
                                      QStringLiteral("SELECT BlNo FROM TBC001 WHERE BlKindNo = :Paired AND ShiftToBlKindNo = :Kind AND ShiftToBN = :No"),
                                      {{QStringLiteral("Paired"), TTBC003_5InputRule::PairedKind()}, {QStringLiteral("Kind"), Kind},
                                       {QStringLiteral("No"), Variant(key.trimmed())}});
        if (!paired->IsEmpty()) pairedNo = paired->Fields(0).AsString().trimmed();
    }
    bool any = false;
    for (const TEnabledControls& entry : EditLimits().Entries()) {
        QString own, other;
        const bool ownHeld = CheckRelationKind(entry.Code, Kind, mode, own, key);
        // Asked even when the return itself is held, so that both texts can be merged. IMPORT is
        // asked of the return alone.
        const bool pairHeld = entry.Code != u"IMPORT" && !pairedNo.isEmpty() &&
                              CheckRelationKind(entry.Code, TTBC003_5InputRule::PairedKind(), mode, other, pairedNo);
        if (!ownHeld && !pairHeld) continue;
        kinds << entry.Code;
        if (!messages.isEmpty()) messages += u'\n';
        // A side that is not held gives an empty text, and the merge then returns the other side's
        // unchanged.
        messages += QStringLiteral("    【") + MergeRelationMessages(ownHeld ? own : QString(), pairHeld ? other : QString()) + QStringLiteral("】");
        if (fieldLines) *fieldLines << entry.Fields;
        any = true;
    }
    return any;
}

// The entry is settled only once the base has accepted it; a refusal there leaves it as typed.
bool TTBC003_5Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(true);
    return true;
}

// A change of state ends the special handling of a pull.
void TTBC003_5Form::SetFormState(uint8_t state)
{
    TReceiptBillForm::SetFormState(state);
    m_imported = false;
}

void TTBC003_5Form::RefreshActionStates()
{
    TReceiptBillForm::RefreshActionStates();
    // The lines of a pull are the sale's: none added, none taken away.
    if (!m_imported) return;
    // Has to follow the base call, which could otherwise switch the action on again.
    if (TAction* a = Action(QStringLiteral("actDeleteDetail"))) a->setEnabled(false);
}

void TTBC003_5Form::AppendDetailUpdate(TAction* action)
{
    TReceiptBillForm::AppendDetailUpdate(action);
    if (m_imported && action) action->setEnabled(false);
}

// An empty or zero quantity becomes 1 when a product is chosen, while a quantity of 5 already
// typed stays. Clearing the product leaves the quantity alone.
void TTBC003_5Form::productChanged(TField& product)
{
    if (product.AsString().trimmed().isEmpty()) {
        refreshStock(false);
        return;
    }
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    refreshStock(true);
}

} // namespace orvia::modules::sales_returns
