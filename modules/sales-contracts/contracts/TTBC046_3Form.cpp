/*
 * Builds the sales contract form from a descriptor that names its tables, lookups, edits and rule,
 * and leaves the general work to the base form. The form adds a receipts tab, which exists only
 * once CreateRule has run, so later methods test its pointer first. Two switches in the current
 * result row, GathBill and GathPlan, decide whether receipts are shown, made and printed. They are
 * read from the row on each call and not kept, so the tab follows the row at the next refresh.
 */
#include "modules/sales-contracts/contracts/TTBC046_3Form.h"

#include "framework/print/TBillPrintTemplate.h"
#include "modules/cash/tab/TTCB001DetailForm.h"
#include "modules/sales-contracts/contracts/TTBC046_BaseRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::sales_contracts {

namespace {

const QString Kind = QStringLiteral("TBC046_3");

// Latin-1 is enough for field and table names; the Chinese captions need QStringLiteral.
QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Static, because the constructor passes the result to the base class before this object's own
// members exist.
TBillFormDescriptor TTBC046_3Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {field("TBC046"), QStringLiteral("SELECT * FROM TBC046"),
                QStringLiteral("BlKindNo,BlNo,ContractNo,ContractName,ContractClsNo,ContractTypeNo,OperationDt,ComNo,ExteriorUnitNo,"
                               "OperationDeptNo,OperationEmpNo,ContractSum,EndorseAddress,EndorseDt,InureDt,EndDt,RecManNo,RecDt,"
                               "StrideComContractMark,ProjNo,BlProcStateNo,BlActStateNo,Memo"),
                field("BlNo")};
    // The list reads VBC046_6 while edits go to TBC046; switchOn looks for its switches in this
    // result set, not in the master.
    d.Result = {field("VBC046_6"), QStringLiteral("SELECT * FROM VBC046_6"), {}, field("BlNo")};
    d.Lookups = {{field("ContractClsNo"), field("TBC044")},  {field("ContractTypeNo"), field("TBC045")},
                 {field("ComNo"), field("TAF022")},          {field("ExteriorUnitNo"), field("TAF071")},
                 {field("OperationDeptNo"), field("TAF066_1")}, {field("OperationEmpNo"), field("TAF074")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("合同编码"), true},   {field("ContractNo"), QStringLiteral("合同号")},
                     {field("ContractName"), QStringLiteral("合同名称")}, {field("ContractClsNo"), QStringLiteral("合同类别")},
                     {field("ContractTypeNo"), QStringLiteral("合同形式")}, {field("ComNo"), QStringLiteral("签约公司")},
                     {field("ExteriorUnitNo"), QStringLiteral("客户")},   {field("OperationDeptNo"), QStringLiteral("业务部门")},
                     {field("OperationEmpNo"), QStringLiteral("业务人员")}, {field("ContractSum"), QStringLiteral("合同金额")},
                     {field("EndorseAddress"), QStringLiteral("签约地点")}, {field("EndorseDt"), QStringLiteral("签约日期")},
                     {field("InureDt"), QStringLiteral("生效日期")},      {field("EndDt"), QStringLiteral("结束日期")},
                     {field("Memo"), QStringLiteral("备注")}};
    // Of these only ContractSum is in the master's field list above.
    d.MoneyFields = {field("ContractSum"), field("GathSum"), field("UnGathSum"), field("SaleSum"), field("PlanSum")};
    d.Rule = RuleOf<TTBC046_BaseRule>();
    return d;
}

TTBC046_3Form::TTBC046_3Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC046_3Form"));
    setWindowTitle(QStringLiteral("销售合同"));
    ActComContract = ActionList()->addAction(QStringLiteral("ActComContract"), QStringLiteral("新增跨公司合同"));
    ActComContract->OnExecute = [this](TAction*) {
        if (TAction* append = Action(QStringLiteral("actAppend"))) append->Execute();
        // The append may be missing or may not have taken effect; without this test the mark would
        // be written into whatever record is current.
        if (GetFormState() != FormStates::Append) return;
        // InitNewRecord gives a new record 0 here, so the 1 has to be written after the append.
        datasetMaster.FieldByName(field("StrideComContractMark")).SetValue(Variant(1));
        RefreshActionStates();
    };
}

TTBC046_3Form::~TTBC046_3Form() = default;

std::unique_ptr<TRule> TTBC046_3Form::CreateRule()
{
    // The base has to make the rule first; until the next statement m_receipts is null.
    auto rule = TvqQueryInputForm::CreateRule();
    // The receipts tab needs the data module the rule is made with.
    m_receipts = cash::TTCB001DetailForm::AddTo(*this);
    return rule;
}

void TTBC046_3Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(Kind);
    // Zero is the lowest amount the rule's check on saving accepts.
    datasetMaster.FieldByName(field("ContractSum")).SetAsCurrency(Currency());
    // An ordinary contract by default; ActComContract changes this to 1 afterwards.
    datasetMaster.FieldByName(field("StrideComContractMark")).SetValue(Variant(0));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
}

// Reads a switch from the current result row. A closed or empty result, a missing field, a null
// and 0 all count as off; any other number is on.
bool TTBC046_3Form::switchOn(const char* name) const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField* f = datasetResult.FindField(field(name));
    return f && !f->IsNull() && f->AsInteger() != 0;
}

void TTBC046_3Form::DoRefreshTimer()
{
    TvqQueryInputForm::DoRefreshTimer();
    if (!m_receipts) return;
    // Receipts are a switch of the contract's class; a class that plans them receives its plan rows instead.
    if (!switchOn("GathBill")) {
        // Without GathBill the tab gets an empty bill number and gathering is turned off, so
        // nothing of a previously listed contract can be received.
        m_receipts->ShowBillDetail(QString());
        m_receipts->SetMayGather(false);
        return;
    }
    // With GathBill 1 and GathPlan 0 a receipt can be made here; with GathPlan 1 it cannot. A null
    // GathPlan reads as off and therefore allows it.
    m_receipts->SetMayGather(!switchOn("GathPlan"));
}

void TTBC046_3Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TvqQueryInputForm::FillPrintTemplateDetail(printTemplate);
    // Asked for after the base has filled its part, and used as the position of the receipts.
    const QPoint at = GetPrintDetailOrigin();
    // Only GathBill counts here, so a class that plans its receipts still prints them.
    if (m_receipts && switchOn("GathBill")) m_receipts->AddToPrint(printTemplate, at.x(), at.y());
}

} // namespace orvia::modules::sales_contracts
