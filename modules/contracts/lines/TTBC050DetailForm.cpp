/*
 * Edits an expense contract's payout lines in TBC050 and starts an expense claim from those not
 * yet claimed. The constructor gives the edition base its table, column lists and payoutRefusal,
 * the same check that BeforeSave runs on the rows. RefreshActions weighs the contract's state, its
 * editions and lineTaken to decide what can be done, and NewLines and AppendClaim test again on
 * the click. The claim form is created at the first claim and kept in m_claim for later ones.
 */
#include "modules/contracts/lines/TTBC050DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ContractSums.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString Table = QStringLiteral("TBC050");
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PayoutSubjectNo,Sum,PayDt,OperationDt,Memo,OriginTableName,OriginRowMark");

// The refusal of one payout line: a subject and an amount above 0.
QString payoutRefusal(TDataSet& line)
{
    // The required check reports by throwing, and the catch turns that into a returned text. One
    // function can then serve the edition base, which takes it as a callback, and BeforeSave,
    // which throws the text again.
    try {
        checks::CheckRequiredFields(line, QStringLiteral("PayoutSubjectNo,Sum"));
    } catch (const Exception& e) {
        return e.message();
    }
    // Zero and negative amounts are refused alike. An empty return value means the line is
    // accepted.
    if (!(line.FieldByName(field("Sum")).AsCurrency() > Currency())) return QStringLiteral("支出金额必须大于0！");
    return {};
}

class TTBC050DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        // Stops at the first refused row.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString refusal = payoutRefusal(rows); !refusal.isEmpty()) throw EDatabaseError(refusal);
    }
};

} // namespace

// Static, so the constructor can call it while the base is still being set up. The list is built
// on the first call and the returned reference stays valid afterwards. PayoutSubjectNm and
// ChargeStateStr appear here but not in Written.
const QStringList& TTBC050DetailForm::EditionFields()
{
    static const QStringList fields =
        QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PayoutSubjectNo,PayoutSubjectNm,Sum,ChargeStateStr,OperationDt,PayDt,Memo").split(u',');
    return fields;
}

TTBC050DetailForm::TTBC050DetailForm(QWidget* parent)
    : TContractEditionTab({Table, QStringLiteral("支出"), EditionFields(),
                           QStringLiteral("RowNo,RowMark,PayoutSubjectNo,Sum,PayDt,OperationDt,Memo").split(u','), {QStringLiteral("Sum")},
                           QStringLiteral("BlKindNo,BlNo,RowMark,PayoutSubjectNo").split(u','),
                           {QStringLiteral("VBC050"), {}, "Sum", nullptr, payoutRefusal}},
                          parent)
{
    setObjectName(QStringLiteral("TBC050DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBC050"));
    // The server numbers new lines in the save's batch; ticks go by ID.
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("支出明细"));
    Action(field("ActNew"))->OnExecute = [this](TAction*) { NewLines(); };
    // The list is looked up by name and used without a test, so the base constructor must already
    // have created it under exactly this name.
    TActionList& actions = *findChild<TActionList*>(QStringLiteral("ActionListLines"));
    ActAppendTCA004 = AddLineAction(actions, "ActAppendTCA004", "报销", [this] { AppendClaim(); });
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBC050"));
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "PayoutSubjectNo", "ShiftState", "RelevancyExpenseNo"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
}

// Kept in this file because the header only declares TvqBaseInputForm, and the unique_ptr in
// m_claim needs the complete type to delete it.
TTBC050DetailForm::~TTBC050DetailForm() = default;

std::unique_ptr<TDetailRule> TTBC050DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBC050DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, Table, datasetResult, QStringLiteral("VBC050"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

// ActCancelChange and ActCancelAudit get no handle of their own; RefreshActions gives them the
// visibility of ActChange and ActAudit.
void TTBC050DetailForm::BeforeApplyTabPope()
{
    const struct {
        const char* handle;
        TAction* action;
    } handles[] = {{"2449", Action(field("ActNew"))}, {"2450", Action(field("ActEdit"))}, {"2451", Action(field("ActDelete"))},
                   {"2452", ActChange},           {"2453", ActAudit},                {"2339", ActAppendTCA004}};
    for (const auto& h : handles) RegisterTabAction(PageCode(), field(h.handle), h.action);
}

// One line with ShiftState 1 or a claim number is enough to make this true for the whole tab. The
// scan runs on a clone so that the list's own current row does not move. A closed list gives
// false.
bool TTBC050DetailForm::lineTaken()
{
    if (!datasetResult.Active()) return false;
    TDataSet view;
    view.Clone(datasetResult);
    for (view.First(); !view.Eof(); view.Next())
        if (view.FieldByName(field("ShiftState")).AsInteger() == 1 || !view.FieldByName(field("RelevancyExpenseNo")).AsString().trimmed().isEmpty())
            return true;
    return false;
}

void TTBC050DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    if (!ActChange || !ActAppendTCA004) return;
    // All of these start disabled and the branches below switch on just what the state allows.
    // ActNew is not among them; NewLines refuses with a message instead.
    for (TAction* a : {Action(field("ActEdit")), Action(field("ActDelete")), ActChange, ActCancelChange, ActAppendTCA004, ActAudit, ActCancelAudit})
        a->setEnabled(false);
    const bool open = datasetResult.Active();
    const bool taken = lineTaken();
    if (open && inForce() && onLatestEdition()) {
        // With a single edition, or with the latest one audited, a new change may begin; otherwise
        // the latest edition is a change still to be audited or dropped. One edition offers
        // ActChange, two with the latest audited add ActCancelAudit, and two with the latest
        // unaudited offer ActCancelChange and ActAudit. A taken line blocks the first two cases.
        if (editionCount() == 1 || m_latestAudited) {
            if (!taken) {
                ActChange->setEnabled(true);
                ActCancelAudit->setEnabled(editionCount() > 1);
            }
            // Outside the test for taken lines on purpose: with one of three lines claimed, the
            // other two can still be claimed.
            ActAppendTCA004->setEnabled(true);
        } else {
            ActCancelChange->setEnabled(true);
            ActAudit->setEnabled(true);
        }
    }
    const bool making = m_procState == u"MAK" || m_procState == u"STA";
    // Direct editing belongs to the time before the contract is in force; after that the lines
    // change through editions.
    if (open && making && m_actState == u"Active" && onLatestEdition() && !taken && !datasetResult.IsEmpty()) {
        Action(field("ActEdit"))->setEnabled(true);
        Action(field("ActDelete"))->setEnabled(true);
    }
    ActCancelChange->setVisible(ActChange->isVisible());
    ActCancelAudit->setVisible(ActAudit->isVisible());
    // Claims are made only where the expense claims are installed.
    if (!FindBillClassEntry(u"TCA004")) ActAppendTCA004->setVisible(false);
    ActViewHistoryState->setVisible(m_editionIndex > 0);
}

// REA is tested first so that a contract in force gets its own message and not the one about
// approval. There is no exception for contracts without approval here, unlike on the service tab.
void TTBC050DetailForm::NewLines()
{
    if (m_procState == u"REA") return say(QStringLiteral("合同已生效，不能新增支出明细！"));
    if (m_procState != u"MAK" && m_procState != u"STA") return say(QStringLiteral("合同处于审批中，不能新增支出明细！"));
    if (m_actState.toUpper() != u"ACTIVE") return say(QStringLiteral("合同已关闭，不能新增支出明细！"));
    if (!onLatestEdition()) return say(QStringLiteral("选择历史分页时，不能新增支出明细！"));
    ActNewExecute();
}

void TTBC050DetailForm::AppendClaim()
{
    // The same two bound values serve both the count and the query for the unclaimed lines.
    const bills::SqlArgs contract = {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}};
    // Counted in the table and not in the list on screen, which may be out of date.
    const int lines = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TBC050 WHERE BlKindNo = :Kind AND BlNo = :No"), contract)
                          ->Fields(0)
                          .AsInteger();
    if (lines == 0) return say(QStringLiteral("当前合同没有支出明细，不能报销！"));
    // Claims made for the contract's number by hand count too.
    if (!(checks::GetContractUnclaimedSum(DataModule()->DBConn, BillKind(), BillNo()) > Currency()))
        return say(QStringLiteral("当前合同已全部报销，不能再报销！"));
    // The unclaimed lines of the contract in force, each with what the claim takes of the contract.
    auto open = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT C.ComNo, 'WLDW' AS SquareManTypeNo, C.OperationEmpNo, C.OperationDeptNo, C.ExteriorUnitNo, "
                                               "C.BlKindNo, C.BlNo, C.ContractNo, L.PayoutSubjectNo, L.Sum, L.ID AS TrueID FROM TBC050 L "
                                               "INNER JOIN TBC046 C ON C.BlKindNo = L.BlKindNo AND C.BlNo = L.BlNo "
                                               "WHERE L.BlKindNo = :Kind AND L.BlNo = :No AND COALESCE(L.RelevancyExpenseNo, '') = '' "
                                               "AND C.BlProcStateNo = 'REA' AND C.BlActStateNo = 'Active' ORDER BY L.RowNo"),
                                contract);
    // Can be empty although the sum above still leaves something to claim, because the query also
    // wants the contract in force and active and takes only lines without a claim number.
    if (open->IsEmpty()) return say(QStringLiteral("当前合同已全部报销，不能再报销！"));
    const TBillClassEntry* claimClass = FindBillClassEntry(u"TCA004");
    if (!claimClass) return say(QStringLiteral("报销单模块未安装，不能报销！"));
    if (!m_claim) {
        // The form is made hidden and reused for later claims. The cast gives null when the
        // registered class is not a TvqBaseInputForm, and the claim then ends without a message.
        m_claim.reset(qobject_cast<TvqBaseInputForm*>(CreateObjectForm(claimClass->formClass, QStringLiteral("TCA004"), ShowHidden)));
        if (!m_claim) return;
    }
    // The pairs read target=source, the source being the query above. OperationEmpNo fills both
    // SquareManNo and EmpNo, and each line's Sum becomes ExpenseSum.
    m_claim->AppendFromDataSets({open.get()}, {&m_claim->datasetMaster},
                                {QStringLiteral("ComNo=ComNo,SquareManTypeNo=SquareManTypeNo,SquareManNo=OperationEmpNo,DeptNo=OperationDeptNo,"
                                                "EmpNo=OperationEmpNo,CustNo=ExteriorUnitNo,ShiftToBlKindNo=BlKindNo,BudgetBlNo=BlNo,"
                                                "ContractNo=ContractNo,BudgetSubjectNo=PayoutSubjectNo,ExpenseSum=Sum")},
                                QStringLiteral("SquareManTypeNo,Memo,Batch"));
}

} // namespace orvia::modules::contracts
