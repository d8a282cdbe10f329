/*
 * Lists and edits the facility rows of one contract. The list reads view VBF012 while the edit
 * window works on table TBF012, and the rule built in GetDetailRule ties both to the contract
 * through BlNo and BlKindNo. Before a save, that rule checks the rows for a facility. The
 * contract's state and the open list together decide which of the row actions can be used.
 */
#include "modules/contracts/lines/TTBF012DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"

#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

class TTBF012DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        // Goes through every row, not just the current one, and leaves the data set past its last
        // row.
        for (rows.First(); !rows.Eof(); rows.Next()) checks::CheckRequiredFields(rows, QStringLiteral("EstablishmentNo"));
    }
};

} // namespace

TTBF012DetailForm::TTBF012DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TBF012DetailForm"));
    setWindowTitle(QStringLiteral("设施"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBF012"));
    // The server numbers new rows in the save's batch; ticks go by ID.
    RowMarkFieldName.clear();
    TickFieldName = field("ID");
    NameContractTabActions(*this, QStringLiteral("设施"));
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBF012"));
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "EstablishmentKindNo"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    // Hides all columns first and then shows three, so a column later added to TBF012 stays out of
    // the edit window until it is listed here.
    datasetDetail.AfterOpen.add([](TDataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(false);
        const std::pair<const char*, const char*> shown[] = {{"RowNo", "序号"}, {"EstablishmentNo", "设施"}, {"Memo", "备注"}};
        for (const auto& [name, label] : shown)
            if (TField* f = ds.FindField(field(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(label));
            }
    });
}

TTBF012DetailForm::~TTBF012DetailForm() = default;

std::unique_ptr<TDetailRule> TTBF012DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBF012DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TBF012"), datasetResult, QStringLiteral("VBF012"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,EstablishmentNo,Memo");
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

void TTBF012DetailForm::BeforeApplyTabPope()
{
    RegisterTabAction(PageCode(), field("201"), Action(field("ActNew")));
    RegisterTabAction(PageCode(), field("203"), Action(field("ActEdit")));
    RegisterTabAction(PageCode(), field("204"), Action(field("ActDelete")));
}

void TTBF012DetailForm::SetContractState(const QString& actState)
{
    // RefreshActions compares the state exactly, so "Active " must be trimmed to match "Active".
    m_actState = actState.trimmed();
    RefreshActions();
}

void TTBF012DetailForm::RefreshActions()
{
    // The base class goes first, so that the enabled states set below are the ones that last.
    TVQDetailForm::RefreshActions();
    // A new row needs an active contract with a bill number and an open list, which may be empty;
    // editing and deleting also need a row to work on.
    const bool open = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty();
    Action(field("ActNew"))->setEnabled(open);
    Action(field("ActEdit"))->setEnabled(open && !datasetResult.IsEmpty());
    Action(field("ActDelete"))->setEnabled(open && !datasetResult.IsEmpty());
}

} // namespace orvia::modules::contracts
