/*
 * Shows a contract's service lines from VBC049 and edits them in TBC049, deriving the tax amounts
 * from the tax-inclusive sum. SetContractState stores the process state, activity state and
 * approval flag, which both RefreshActions and NewLines read. Each opening of datasetDetail calls
 * bindLineHelpers to attach the calculations afresh. On saving, the rule's BeforeSave fills in an
 * empty tax rate and checks the rows, while charged() keeps already billed lines from being edited
 * or deleted.
 */
#include "modules/contracts/lines/TTBC049DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,ServiceChargeNo,MeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax,ServiceChargeName,"
                                       "PayDt,OperationDt,OriginTableName,OriginRowMark");

// Each line names a service item or a temporary name, has its amounts, a quantity above 0 and no negative price.
class TTBC049DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const auto text = [&](const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); };
            if (text("ServiceChargeNo").isEmpty() && text("ServiceChargeName").isEmpty())
                throw EDatabaseError(QStringLiteral("服务费编码和服务费临时名称不能同时为空！"));
            // An empty rate becomes 0 before the required check below, which lists Taxrate and
            // would otherwise meet an empty field. A rate of 0 fits the formulas in
            // bindLineHelpers: a TxSum of 100 gives 100 / (1 + 0) = 100 before tax and a Tax of 0.
            if (rows.FieldByName(field("Taxrate")).IsNull()) {
                rows.Edit();
                rows.FieldByName(field("Taxrate")).SetValue(Variant(0.0));
                rows.Post();
            }
            checks::CheckRequiredFields(rows, QStringLiteral("MeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"));
            if (!(rows.FieldByName(field("Num")).AsCurrency() > Currency())) throw EDatabaseError(QStringLiteral("服务数量必须大于0！"));
            // A price of 0 passes, so a service can be free of charge; the quantity, by contrast,
            // must be above 0.
            if (rows.FieldByName(field("Price")).AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("服务单价不能小于0！"));
        }
    }
};

} // namespace

TTBC049DetailForm::TTBC049DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBC049DetailForm"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBC049"));
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("服务"));
    // New lines go through NewLines, so the state is tested again on the click and a refusal gets
    // its own message.
    Action(field("ActNew"))->OnExecute = [this](TAction*) { NewLines(); };
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBC049"));
        // Here the columns to hide are named, so a column added to the view later shows up unless
        // it is listed.
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "ServiceChargeNo", "MeasUnitNo", "ShiftState"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    // The helpers are tied to the opened fields, hence the rebinding at each open and not once in
    // the constructor.
    datasetDetail.AfterOpen.add([this](TDataSet&) { bindLineHelpers(); });
}

TTBC049DetailForm::~TTBC049DetailForm() = default;

std::unique_ptr<TDetailRule> TTBC049DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBC049DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBC049"), datasetResult, QStringLiteral("VBC049"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

// The old helpers and the grid calculation go first, so a reopened dataset is not calculated
// twice. A result without TxSum is left with none.
void TTBC049DetailForm::bindLineHelpers()
{
    m_lineHelpers.clear();
    m_calc.reset();
    if (!datasetDetail.FindField(field("TxSum"))) return;
    // Taxrate is a fraction, not a percentage: a TxSum of 113 at 0.13 gives an UnTxSum of 113 /
    // 1.13 = 100.
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A/(1+B)"), field("TxSum"), field("Taxrate"),
                                                                     field("UnTxSum"), true));
    // The tax is the remainder and not a second multiplication, so the two parts add up to TxSum:
    // 113 - 100 = 13. It reads UnTxSum, which the helper above fills.
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A-B"), field("TxSum"), field("UnTxSum"),
                                                                     field("Tax"), false));
    // A service item brings its unit and tax rate.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, QStringLiteral("VAF070_01"), field("ServiceChargeNo"),
                                                                       field("ServiceChargeNo"), QStringLiteral("MainMeasUnitNo,Taxrate"),
                                                                       QStringLiteral("MeasUnitNo,Taxrate"),
                                                                       DataModule() ? &DataModule()->DBConn : nullptr));
    // This calculation is bound to the grid, unlike the dataset helpers above, and so has a member
    // of its own.
    m_calc = std::make_unique<TTxSumFieldCalc>(GridDetail(), QStringLiteral("Num,Price,TxSum,ServiceChargeNo"));
}

void TTBC049DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("2431"), Action(field("ActNew")));
    RegisterTabAction(PageCode(), field("2432"), Action(field("ActEdit")));
    RegisterTabAction(PageCode(), field("2433"), Action(field("ActDelete")));
}

// The states are trimmed because they are later compared as whole words. The refresh comes last,
// when all three values are in place.
void TTBC049DetailForm::SetContractState(const QString& procState, const QString& actState, bool hasApproval)
{
    m_procState = procState.trimmed();
    m_actState = actState.trimmed();
    m_hasApproval = hasApproval;
    RefreshActions();
}

void TTBC049DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    const bool open = datasetResult.Active() && m_actState == u"Active";
    // A contract in state REA still counts as being made when it has no approval. REA without
    // approval leaves the lines open, REA with approval closes them, and a state other than MAK,
    // STA or REA closes them in both cases.
    const bool making = m_procState == u"MAK" || m_procState == u"STA" || (m_procState == u"REA" && !m_hasApproval);
    Action(field("ActNew"))->setEnabled(open && making);
    // Editing and deleting also need a row, so an empty list leaves just ActNew enabled.
    for (const char* name : {"ActEdit", "ActDelete"}) Action(field(name))->setEnabled(open && making && !datasetResult.IsEmpty());
}

// The order of the tests picks the message: an approved contract in force is caught first, so the
// second test can let REA through and treat what remains as being in approval. ActNewExecute runs
// only after all three tests pass.
void TTBC049DetailForm::NewLines()
{
    const auto say = [this](const char* text) { messageBox(this, QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    if (m_procState == u"REA" && m_hasApproval) return say("合同已生效，不能新增服务！");
    if (m_procState != u"REA" && m_procState != u"MAK" && m_procState != u"STA") return say("合同处于审批中，不能新增服务！");
    if (m_actState.toUpper() != u"ACTIVE") return say("合同已关闭，不能新增服务！");
    ActNewExecute();
}

// Judges the current row by its billed amount: 0 leaves it free, 0.01 locks it. A closed or empty
// list gives false.
bool TTBC049DetailForm::charged() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("AddupTurnTxSum")).AsCurrency() > Currency();
}

bool TTBC049DetailForm::CanEdit()
{
    if (!charged()) return true;
    messageBox(this, QStringLiteral("已生成服务收入单的记录不能修改!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBC049DetailForm::CanDelete()
{
    if (!charged()) return true;
    messageBox(this, QStringLiteral("已生成服务收入单的记录不能删除!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::contracts
