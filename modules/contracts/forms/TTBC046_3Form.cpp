/*
 * Extends the shared contract form for sales contracts with two actions and a receipts tab. The
 * tab is created together with the rule, and each detail refresh and each printout then consults
 * the switches of the contract's class to decide what the tab may show.
 */
#include "modules/contracts/forms/TTBC046_3Form.h"

#include "framework/print/TBillPrintTemplate.h"
#include "modules/cash/tab/TTCB001DetailForm.h"
#include "modules/contracts/income/TTBC049ToTBC027Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

const TContractKind& TTBC046_3Form::Kind()
{
    static const TContractKind kind{QStringLiteral("TBC046_3"), QStringLiteral("销售合同"), QStringLiteral("VBC046_6"), QStringLiteral("2"),
                                    QStringLiteral("1"), QStringLiteral("客户")};
    return kind;
}

TBillFormDescriptor TTBC046_3Form::Describe() { return TTBC046_BaseForm::Describe(Kind()); }

TTBC046_3Form::TTBC046_3Form(QWidget* parent) : TTBC046_BaseForm(Kind(), Describe(), parent)
{
    setObjectName(QStringLiteral("TBC046_3Form"));
    ActComContract = ActionList()->addAction(QStringLiteral("ActComContract"), QStringLiteral("新增跨公司合同"));
    ActComContract->OnExecute = [this](TAction*) {
        // The ordinary add action does the work. If it is missing or was refused, the form is not
        // in Append state and the mark must not be set on whatever record is current.
        if (TAction* append = Action(QStringLiteral("actAppend"))) append->Execute();
        if (GetFormState() != FormStates::Append) return;
        datasetMaster.FieldByName(field("StrideComContractMark")).SetValue(Variant(1));
        RefreshActionStates();
    };
    ActAppendTBC027 = ActionList()->addAction(QStringLiteral("ActAppendTBC027"), QStringLiteral("生成服务收入"));
    ActAppendTBC027->OnExecute = [this](TAction*) {
        TTBC049ToTBC027Form dialog(this);
        dialog.setDataModule(DataModule());
        dialog.Initialize();
        dialog.RefreshList();
        // A set runIncomeDialog takes the place of the modal display. The dialog lives on the
        // stack, so the callback must not keep the reference after it returns.
        if (runIncomeDialog) runIncomeDialog(dialog);
        else dialog.ShowModal();
    };
}

TTBC046_3Form::~TTBC046_3Form() = default;

std::unique_ptr<TRule> TTBC046_3Form::CreateRule()
{
    auto rule = TTBC046_BaseForm::CreateRule();
    // The receipts tab needs the data module the rule is made with.
    m_receipts = cash::TTCB001DetailForm::AddTo(*this);
    return rule;
}

void TTBC046_3Form::DoRefreshTimer()
{
    TTBC046_BaseForm::DoRefreshTimer();
    // The tab exists only once CreateRule has run.
    if (!m_receipts) return;
    // Receipts are a switch of the contract's class; a class that plans them receives its plan rows instead.
    if (!switchOn("GathBill")) {
        // An empty key clears the tab, so rows of the contract shown before do not remain.
        m_receipts->ShowBillDetail(QString());
        m_receipts->SetMayGather(false);
        return;
    }
    // With GathBill on, receipts may be added only while GathPlan is off.
    m_receipts->SetMayGather(!switchOn("GathPlan"));
}

void TTBC046_3Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TTBC046_BaseForm::FillPrintTemplateDetail(printTemplate);
    const QPoint at = GetPrintDetailOrigin();
    // The same switch as on screen decides, so a printout has no receipts part for a class without
    // receipts.
    if (m_receipts && switchOn("GathBill")) m_receipts->AddToPrint(printTemplate, at.x(), at.y());
}

} // namespace orvia::modules::contracts
