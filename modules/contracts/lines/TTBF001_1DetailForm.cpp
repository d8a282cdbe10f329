#include "modules/contracts/lines/TTBF001_1DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/cash/receipts/FundBillRoutines.h"
#include "modules/cash/receipts/TTCB001_CashForm.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The plan rows a client writes: the audit is the server's alone.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,GathPayFundType,GathPayFundDt,Sum,OriginTableName,OriginRowMark,PlanState");

class TTBF001_1DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            checks::CheckRequiredFields(rows, QStringLiteral("GathPayFundType,Sum,GathPayFundDt"));
            if (!(rows.FieldByName(field("Sum")).AsCurrency() > Currency())) throw EDatabaseError(QStringLiteral("收款金额必须大于0！"));
        }
    }
};

} // namespace

TTBF001_1DetailForm::TTBF001_1DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBF001_1DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBF001"));
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("收款计划"));
    auto* actions = new TActionList(this, QStringLiteral("ActionListPlan"));
    ActAudit = actions->addAction(field("ActAudit"), QStringLiteral("审定"));
    ActAudit->OnExecute = [this](TAction*) { Audit(true); };
    ActCancelAudit = actions->addAction(field("ActCancelAudit"), QStringLiteral("取消审定"));
    ActCancelAudit->OnExecute = [this](TAction*) { Audit(false); };
    ActGath = actions->addAction(field("ActGath"), QStringLiteral("收款"));
    ActGath->OnExecute = [this](TAction*) {
        try {
            Gather();
        } catch (const Exception& e) {
            messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    };
    PopupEdit()->addAction(ActAudit);
    PopupEdit()->addAction(ActCancelAudit);
    PopupEdit()->addAction(ActGath);
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBF001_2"));
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        const struct {
            const char *name, *label;
        } shown[] = {{"RowNo", "行号"},       {"GathPayFundType", "收款类型"}, {"GathPayFundDt", "收款日期"}, {"Sum", "收款金额"},
                     {"GathSum", "已收金额"}, {"UnGathSum", "未收金额"},     {"AuditStateNm", "审定状态"},  {"AuditManNm", "审定人"},
                     {"AuditTime", "审定日期"}, {"PlanStateNm", "计划状态"}};
        for (const auto& c : shown)
            if (TField* f = ds.FindField(field(c.name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(c.label));
            }
    });
    // Every row entered here is planned, and unaudited until the server audits it.
    datasetDetail.AfterInsert.add([](TDataSet& ds) {
        if (TField* planned = ds.FindField(field("PlanState"))) planned->SetValue(Variant(1));
    });
    datasetDetail.AfterOpen.add([](TDataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        for (const auto& [name, label] : {std::pair{"RowNo", "行号"}, {"GathPayFundType", "收款类型"}, {"Sum", "收款金额"}, {"GathPayFundDt", "收款日期"}})
            if (TField* f = ds.FindField(field(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(label));
            }
    });
}

TTBF001_1DetailForm::~TTBF001_1DetailForm() = default;

bool TTBF001_1DetailForm::event(QEvent* e)
{
    // A receipt made from a row was saved: the rows show what it received, and so does the contract.
    if (e->type() == TBillSavedEvent::EventType) {
        ShowBillDetail(BillNo());
        if (OnSaved) OnSaved(*this);
        return true;
    }
    return TVQDetailForm::event(e);
}

void TTBF001_1DetailForm::Gather()
{
    const auto say = [this](const char* text) { messageBox(this, QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return say("没有收款计划，不能收款！");
    if (!currentAudited()) return say("未审定的收款计划不能收款！");
    const auto value = [&](const char* name) { return datasetResult.FieldByName(field(name)).AsString().trimmed(); };
    const Currency open = datasetResult.FieldByName(field("UnGathSum")).AsCurrency();
    if (!(open > Currency())) return say("当前收款计划已全部收款，不能重复收款！");
    const QString kind = cash::ChooseReceiptKind(this, runKindDialog);
    if (kind.isEmpty()) return;
    // The receipt is the contract's, of what the row has not received yet, and tied to the row.
    cash::TReceiptSource source;
    source.company = value("ComNo");
    source.party = value("ExteriorUnitNo");
    source.deptNo = value("OperationDeptNo");
    source.empNo = value("OperationEmpNo");
    source.contractNo = value("ContractNo");
    source.sourceKind = BillKind();
    source.sourceNo = BillNo();
    source.sum = open;
    source.planRow = datasetResult.FieldByName(field("RowMark")).AsInteger();
    cash::CreateReceiptFromSource(m_receiptForm, kind, source, this);
}

std::unique_ptr<TDetailRule> TTBF001_1DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBF001_1DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBF001"), datasetResult, QStringLiteral("VBF001_2"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowMark");
    return rule;
}

void TTBF001_1DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("2438"), Action(field("ActNew")));
    RegisterTabAction(PageCode(), field("2439"), Action(field("ActEdit")));
    RegisterTabAction(PageCode(), field("2440"), Action(field("ActDelete")));
    RegisterTabAction(PageCode(), field("2441"), ActAudit);
    RegisterTabAction(PageCode(), field("2376"), ActGath);
}

void TTBF001_1DetailForm::SetContractState(const QString& procState, const QString& actState)
{
    m_procState = procState.trimmed();
    m_actState = actState.trimmed();
    RefreshActions();
}

bool TTBF001_1DetailForm::currentAudited() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("AuditState")).AsInteger() == 1;
}

void TTBF001_1DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    if (!ActAudit) return;
    const bool open = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty();
    const bool rows = open && !datasetResult.IsEmpty();
    Action(field("ActNew"))->setEnabled(open);
    Action(field("ActEdit"))->setEnabled(rows);
    Action(field("ActDelete"))->setEnabled(rows);
    ActGath->setEnabled(rows);
    const bool inForce = rows && m_procState == u"REA";
    ActAudit->setEnabled(inForce && !currentAudited());
    ActCancelAudit->setEnabled(inForce && currentAudited() && !(datasetResult.FieldByName(field("GathSum")).AsCurrency() > Currency()));
    ActCancelAudit->setVisible(ActAudit->isVisible());
}

bool TTBF001_1DetailForm::CanEdit()
{
    if (!currentAudited()) return true;
    messageBox(this, QStringLiteral("已审定的收款计划不能修改！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBF001_1DetailForm::CanDelete()
{
    if (!currentAudited()) return true;
    messageBox(this, QStringLiteral("已审定的收款计划不能删除！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTBF001_1DetailForm::Audit(bool audit)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("AuditPlanRow;1"),
                             {{QStringLiteral("@ID"), datasetResult.FieldByName(field("ID")).Value()},
                              {QStringLiteral("@Audit"), Variant(audit ? 1 : 0)},
                              {QStringLiteral("@Sum"), datasetResult.FieldByName(field("Sum")).Value()},
                              {QStringLiteral("@Dt"), datasetResult.FieldByName(field("GathPayFundDt")).Value()}});
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
