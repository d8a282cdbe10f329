/*
 * Enters and maintains returns of lent goods, whose rows come from lend-out lines picked in a
 * dialog or prepared by a caller. While such a bill is open m_imported blocks adding rows by hand;
 * it is set before the append starts and cleared when the form is back in browse. Opening a stored
 * return for editing splits its merged lines into one row per lend-out link, so quantities can be
 * changed per source. Returns produced by a sale are refused for editing, deletion and operations.
 * The kind passed to the constructor decides captions, source and rule, so variants need little
 * code of their own.
 */
#include "modules/lending/returns/TTBC009_2Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/lending/lendout/TTBC009Form.h"
#include "modules/lending/returns/TTBC009_2ImportDlg.h"
#include "modules/lending/returns/TTBC009_2InputRule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/common/LinkedRows.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace orvia::modules::lending {

namespace {

// Each link of the return with its lend-out line (its share of that line's cost) and the return's own stored line of that product.
const QString SplitRows = QStringLiteral(
    "SELECT K.BlKindNo, K.BlNo, B.RowNo, B.RowMark, B.PrdWithinNo, B.MainMeasUnitNo, B.AssistMeasUnitNo, B.AssistNum, B.Price, "
    "B.Taxrate, K.ShiftToBlKindNo, K.ShiftToNum AS Num, K.ShiftToBlNo AS ShiftToBN, K.ShiftToBlRowMark, O.AddupOutInNum, "
    "ROUND(COALESCE(B.BlnCost, 0) * K.ShiftToNum / B.Num, 2) AS BlnCost FROM TBC039 K INNER JOIN TBC010 B ON B.BlKindNo = "
    "K.ShiftToBlKindNo AND B.BlNo = K.ShiftToBlNo AND B.RowMark = K.ShiftToBlRowMark INNER JOIN TBC010 O ON O.BlKindNo = K.BlKindNo "
    "AND O.BlNo = K.BlNo AND O.PrdWithinNo = B.PrdWithinNo WHERE K.BlKindNo = :Kind AND K.BlNo = :No ORDER BY K.ID");

} // namespace

// Static in effect: it works from the kind it is given, because the constructor calls it before
// any member of the form exists.
TBillFormDescriptor TTBC009_2Form::Describe(const TLendReturnKind& kind)
{
    TBillFormDescriptor d = TTBC009Form::DescribeLendBill(kind.kind, kind.partyCaption, kind.partyLookup);
    // Per row its share of what the depot took in of the stored line, and the line's cost beside it.
    d.Detail.SelectSQL = QStringLiteral("SELECT L.*, L.AddupOutInNum AS AddupOutInNum2, L.BlnCost AS BlnCost2 FROM TBC010 L");
    // splitRowsByLendOuts passes this same field list to SplitRowsByLinks, so a column added here
    // takes part in the split as well.
    d.Detail.FieldList += QStringLiteral(",AddupOutInNum");
    d.DetailColumns.push_back({QStringLiteral("AddupOutInNum2"), 80, TCellEditorKind::Auto, true});
    d.DetailColumns.push_back({QStringLiteral("BlnCost2"), 90, TCellEditorKind::Auto, true});
    for (auto& edit : d.MasterEdits)
        if (edit.Field == u"ShiftToBlKindNo") edit.Caption = QStringLiteral("单据来源");
    // Each relation code starts from these three controls. REFERRED adds the operation date;
    // IMPORT adds the depot, the date and the line quantity, and for linked kinds the second depot
    // below.
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("REFERRED"), kept + QStringList{QStringLiteral("edtOperationDt")}},
                       {QStringLiteral("IMPORT"), kept + QStringList{QStringLiteral("cmbDepotNo"), QStringLiteral("edtOperationDt"),
                                                                     QStringLiteral("gridDetail.Num")}},
                       {QStringLiteral("EXAMINEREA"), kept}};
    // A kind with a paired bill is a linked one; the other kinds keep the description as it stands
    // here.
    if (!kind.pairedKind.isEmpty()) {
        for (auto& [code, controls] : d.RelationCodes)
            if (code == u"IMPORT") controls << QStringLiteral("cmbInDepotNo");
        TTBC009Form::DescribeLinked(d, QStringLiteral("VBC009_04"),
                                    {QStringLiteral("还入公司"), QStringLiteral("还入仓库"), QStringLiteral("还出仓库"), QStringLiteral("GHBlNo"),
                                     QStringLiteral("关联还出单号")});
    }
    return d;
}

TTBC009_2Form::TTBC009_2Form(QWidget* parent) : TTBC009_2Form(TLendReturnKind::Outside(), parent) {}

// The base is constructed before m_kind, so its arguments must come from the parameter and not
// from the member.
TTBC009_2Form::TTBC009_2Form(const TLendReturnKind& kind, QWidget* parent)
    : TReceiptBillForm(Describe(kind), kind.title, parent, kind.partyCaption, kind.partyLookup), m_kind(kind)
{
    setObjectName(QStringLiteral("%1Form").arg(kind.kind));
    AddStockFigure(QStringLiteral("结存数量:"));
    RecostLinesOnDepotChange();
    SetSourceNoCaption(QStringLiteral("借出单号:"));
    AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("QInDepotState"), QStringLiteral("InDepotStateNo"),
                     {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    AddQueryStateBox(QStringLiteral("质检状态:"), QStringLiteral("QEligibileState"), QStringLiteral("EligibileStateNo"),
                     {QStringLiteral("没有不合格"), QStringLiteral("有不合格")});
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("QExamineState"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    TAction* fromLendOuts = NewMenuActionList()->addAction(kind.importAction, kind.importCaption);
    fromLendOuts->OnExecute = [this](TAction*) { AppendFromLendOuts(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromLendOuts);
    // A return is never entered empty: the toolbar's append picks lend-out lines.
    if (TAction* manual = Action(QStringLiteral("actAppend"))) manual->setVisible(false);
    // The toolbar button and the menu entry both end in AppendFromLendOuts. The hidden action must
    // stay in place, since AppendPrepared still uses it.
    if (TAction* append = Action(QStringLiteral("actAppendButton"))) append->OnExecute = [this](TAction*) { AppendFromLendOuts(); };
}

TTBC009_2Form::~TTBC009_2Form() = default;

std::unique_ptr<TTBC009_2InputRule> TTBC009_2Form::NewRule()
{
    return std::make_unique<TTBC009_2InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult, m_kind);
}

std::unique_ptr<TRule> TTBC009_2Form::CreateRule()
{
    auto rule = NewRule();
    // A plain pointer beside the owner: the caller of CreateRule owns the rule, and m_rule is only
    // valid as long as that caller keeps it. The picker needs it as its target.
    m_rule = rule.get();
    return rule;
}

bool TTBC009_2Form::AppendFromLendOuts()
{
    if (!DataModule()) return false;
    TTBC009_2ImportDlg& dialog = purchasing::KeepDialog(m_picker, *this, m_kind);
    // Set before the append, so that the detail action is already disabled while the picker fills
    // rows. A cancelled or failed pick clears it again.
    m_imported = true;
    if (!AppendThroughPicker(
            dialog,
            [this, &dialog] {
                // The dialog must know the data sets and the rule before it prepares the import.
                dialog.SetTarget(datasetMaster, datasetDetail, *m_rule);
                dialog.PrepareImport();
            },
            runPickDialog)) {
        m_imported = false;
        return false;
    }
    // Reached only after a successful pick, when the rows are in place to be locked and totalled.
    LockPrepared();
    return true;
}

bool TTBC009_2Form::AppendPrepared()
{
    // The framework's append, which the form keeps hidden behind its picker.
    TAction* manual = Action(QStringLiteral("actAppend"));
    // The action is shown just for the length of this call; the guard hides it again on every way
    // out, an exception included.
    manual->setVisible(true);
    const auto hideAgain = qScopeGuard([manual] { manual->setVisible(false); });
    m_imported = true;
    ExecuteAppend();
    // The form's state tells whether the append took effect. On success the rows are still to be
    // filled in, and the caller finishes with LockPrepared.
    if (GetFormState() == FormStates::Append) return true;
    m_imported = false;
    return false;
}

// The last step of both ways of appending: it assumes the rows are complete, locks them, returns
// to the first one and brings the totals and stock figure up to date.
void TTBC009_2Form::LockPrepared()
{
    lockImported();
    datasetDetail.First();
    RefreshTotals();
    refreshStock(false);
}

void TTBC009_2Form::SetFormState(uint8_t state)
{
    // The previous state is saved before it is overwritten, because only the step from browse to
    // edit splits the rows. A repeated edit state would otherwise split them again.
    const uint8_t was = m_shownState;
    m_shownState = state;
    TReceiptBillForm::SetFormState(state);
    // Comes after the base has switched state, so the rows are changed in a form already in edit.
    // m_splitting keeps a state change raised by the split from starting another one.
    if (state == FormStates::Edit && was == FormStates::Browse && !m_splitting) splitRowsByLendOuts();
    // Posted or cancelled: the next bill starts without the import.
    if (state == FormStates::Browse) m_imported = false;
}

void TTBC009_2Form::AppendDetailUpdate(TAction* action)
{
    TReceiptBillForm::AppendDetailUpdate(action);
    // The rows of an imported return are the lend-out lines it gives back: none is added by hand.
    if (m_imported) action->setEnabled(false);
}

void TTBC009_2Form::splitRowsByLendOuts()
{
    // A return whose source is another kind keeps its stored rows, and m_imported is left as it
    // was.
    if (!DataModule() || datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != m_kind.sourceKind) return;
    const QScopedValueRollback<bool> splitting(m_splitting, true);
    m_imported = true;
    // Each link becomes one row with its own quantity and cost share: a stored line of 10 costing
    // 100 with links of 4 and 6 gives rows costing 40.00 and 60.00. A line without a cost gives 0.
    auto split = bills::openRows(DataModule()->DBConn, SplitRows,
                                 {{QStringLiteral("Kind"), m_kind.kind},
                                  {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
    // Replaces the merged rows using the stored field list; the two aliased columns show the moved
    // quantity and cost.
    stock_receipts::SplitRowsByLinks(datasetDetail, *split, Descriptor().Detail.FieldList.split(u',', Qt::SkipEmptyParts),
                                     QStringLiteral("AddupOutInNum2"), QStringLiteral("BlnCost2"), QStringLiteral("BlnCost"));
    // The split rows are locked like freshly imported ones, then totalled anew because the row set
    // changed.
    lockImported();
    RefreshTotals();
}

// Finds the sales that produced this return, as a comma-joined list such as "S1,S2". An empty
// result means the return was entered directly, and also covers a blank number or no data module.
QString TTBC009_2Form::IndirectSources(const QString& billNo) const
{
    if (!DataModule() || billNo.trimmed().isEmpty()) return {};
    auto sales = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT DISTINCT SellBN FROM TBC018 WHERE ReturnInBlKindNo = :Kind AND ReturnInBN = :No "
                                                "ORDER BY SellBN"),
                                 {{QStringLiteral("Kind"), m_kind.kind}, {QStringLiteral("No"), billNo.trimmed()}});
    QStringList numbers;
    for (sales->First(); !sales->Eof(); sales->Next()) numbers << sales->Fields(0).AsString().trimmed();
    return numbers.join(u',');
}

// True means the caller may go on, which is the case when no sale stands behind the return; false
// comes after the message was shown.
bool TTBC009_2Form::refuseIndirect(int phrase)
{
    const QString sources = IndirectSources(datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString());
    if (sources.isEmpty()) return true;
    const QString lineBreak = QStringLiteral("\r\n");
    MessageBox(this,
               FormatPhrase(GetPhrase(phrase), {lineBreak, lineBreak, QStringLiteral("此单为间接转入的单据（间接单号：%1）").arg(sources)}),
               GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBC009_2Form::FormEditBefore()
{
    // The base's own refusal comes first, so the user sees one message and the sales are not
    // looked up needlessly.
    if (!TReceiptBillForm::FormEditBefore()) return false;
    return refuseIndirect(8085);
}

bool TTBC009_2Form::FormDeleteBefore()
{
    if (!TReceiptBillForm::FormDeleteBefore()) return false;
    return refuseIndirect(8084);
}

void TTBC009_2Form::DoDyOperate(TAction* action, const QString& billNos)
{
    const QString name = action ? action->objectName() : QString();
    // These actions skip the test for indirect returns. A null action has an empty name, so it is
    // tested like a check or an audit.
    const bool viewOnly = name == u"actDyFlowView" || name == u"VQ_2_actDyFlowView" || name == u"actDyOperate";
    if (!viewOnly) {
        // A check or audit goes to none of the bills when one of them is an indirect return.
        QStringList returns, sales;
        for (const QString& bill : SplitKeys(billNos))
            if (const QString sources = IndirectSources(bill); !sources.isEmpty()) {
                returns << bill;
                sales << sources;
            }
        if (!returns.isEmpty()) {
            const QString lineBreak = QStringLiteral("\r\n");
            // The two lists are flat and do not pair up by position: R1 from S1 and S2 with R2
            // from S3 reads "R1,R2" and "S1,S2,S3". The finished text then becomes an argument of
            // the outer phrase.
            const QString listed = FormatPhrase(GetPhrase(8086), {returns.join(u','), lineBreak, sales.join(u',')});
            MessageBox(this, FormatPhrase(GetPhrase(8087), {lineBreak, listed}), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    TReceiptBillForm::DoDyOperate(action, billNos);
}

void TTBC009_2Form::productChanged(TField& product)
{
    // An emptied product passes false, as LockPrepared does for a bill just filled.
    refreshStock(!product.AsString().trimmed().isEmpty());
}

void TTBC009_2Form::quantityChanged()
{
    TReceiptBillForm::quantityChanged();
    refreshStock(entering());
}

bool TTBC009_2Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    // Done only once the base's checks have passed, so a refused post returns before this form
    // alters the bill.
    settleEntry(true);
    // The employee who brings the goods back is the return's counterpart.
    if (m_kind.borrowerIsEmployee)
        datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).SetValue(datasetMaster.FieldByName(QStringLiteral("EmpNo")).Value());
    return true;
}

void TTBC009_2Form::addSourceNoTerm(TSqlCondition& condition, const QString& typed) const
{
    // A return keeps its lend-outs in its links.
    if (typed.trimmed().isEmpty()) return;
    // The bracket opened here stays open across AddLikeTerm and is closed by the last call, so the
    // typed number is matched inside the subquery. A return with several lend-outs is found when
    // any one of them matches.
    condition.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC039 WHERE BlKindNo = "))
        .value(m_kind.kind)
        .sql(QStringLiteral(" AND ShiftToBlKindNo = "))
        .value(m_kind.sourceKind)
        .sql(QStringLiteral(" AND "));
    purchasing::AddLikeTerm(condition, QStringLiteral("ShiftToBlNo"), typed);
    condition.sql(QStringLiteral(")"));
}

// The internal return differs from the outside one only through its kind; all behaviour is
// inherited.
TTBC009_4Form::TTBC009_4Form(QWidget* parent) : TTBC009_2Form(TLendReturnKind::Internal(), parent) {}

} // namespace orvia::modules::lending
