#include "modules/contracts/lines/TTAF310DetailForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TBillAttachDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTAF310DetailForm::TTAF310DetailForm(QWidget* parent) : TVQDetailForm(parent)
{
    setObjectName(QStringLiteral("TAF310DetailForm"));
    setWindowTitle(QStringLiteral("合同附件"));
    datasetDetail.SetCommandText(QStringLiteral("SELECT AttachNo, BlKindNo, BlNo, AttachType, AttachName FROM TAF310"));
    RowNoFieldName.clear();
    RowMarkFieldName.clear();
    for (const char* hidden : {"ActSingleAppend", "ActSingleEdit", "ActSingleDel", "ActApportion", "ActNew", "ActDelete"})
        Action(field(hidden))->setVisible(false);
    TAction* edit = Action(field("ActEdit"));
    edit->setText(QStringLiteral("设置附件"));
    edit->OnExecute = [this](TAction*) { EditAttachments(); };
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("TAF310"));
        for (const char* hidden : {"AttachNo", "BlKindNo", "BlNo"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
}

TTAF310DetailForm::~TTAF310DetailForm() = default;

std::unique_ptr<TDetailRule> TTAF310DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TDetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, QStringLiteral("TAF310"), datasetResult, QStringLiteral("TAF310"), field("BlNo"), field("BlKindNo"));
    TDatasetInfo* list = rule->GetDatasetInfo(DetailRuleKind::List);
    list->SelectSQL = QStringLiteral("SELECT AttachNo, BlKindNo, BlNo, AttachType, AttachName FROM TAF310");
    // The attachments are keyed by their number.
    list->KeyField = field("AttachNo");
    list->OrderField = field("AttachNo");
    rule->GetDatasetInfo(DetailRuleKind::Rows)->KeyField = field("AttachNo");
    return rule;
}

void TTAF310DetailForm::BeforeApplyTabPope() { RegisterTabAction(PageCode(), field("2419"), Action(field("ActEdit"))); }

void TTAF310DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    Action(field("ActEdit"))->setEnabled(!BillNo().isEmpty());
}

void TTAF310DetailForm::EditAttachments()
{
    if (!DataModule() || BillNo().isEmpty()) return;
    TBillAttachDialog dialog(DataModule()->DBConn, BillKind(), BillNo(), this);
    if (runAttachDialog) runAttachDialog(dialog);
    else dialog.ShowAttachments();
    ShowBillDetail(BillNo());
}

} // namespace orvia::modules::contracts
