#include "modules/projects/templates/TTAF187Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::projects {

namespace {

const QString TemplateKind = QStringLiteral("TAF187");
constexpr int DescriptionLength = 10;

class TTAF187Rule : public TDescribedRule {
public:
    TTAF187Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, d, master, nullptr, list)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("FormatClsNo"); }

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet,
                                        QStringLiteral("FormatTextNo,FormatTextName,FormatClsExp,FormatTextText,FormatClsSn"));
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAF187Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = TemplateKind;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("FormatClsNo");
    d.Master = {TemplateKind, QStringLiteral("SELECT * FROM TAF187"),
                QStringLiteral("FormatTextNo,FormatTextName,FormatClsNo,FormatClsExp,FormatTextText,FormatClsSn"), QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAF187"), QStringLiteral("SELECT * FROM TAF187"), {}, QStringLiteral("FormatClsSn, FormatTextNo, FormatClsNo")};
    return d;
}

TTAF187Form::TTAF187Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF187Form"));
    setWindowTitle(QStringLiteral("文本模板"));
    MasterEdit(QStringLiteral("FormatClsExp"), QStringLiteral("类别说明:"));
    MasterEdit(QStringLiteral("FormatClsSn"), QStringLiteral("类别序号:"));
    MasterEdit(QStringLiteral("FormatTextText"), QStringLiteral("文本内容:"));
}

std::unique_ptr<TRule> TTAF187Form::CreateRule()
{
    auto rule = std::make_unique<TTAF187Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    if (rule->BillNumber()) rule->BillNumber()->Kind = 2;
    return rule;
}

QString TTAF187Form::TemplateText(TADOConnection& connection, const QString& textNo, const QString& textName)
{
    auto found = bills::openRows(connection,
                                 QStringLiteral("SELECT FormatTextText FROM TAF187 WHERE FormatTextNo = :No AND FormatTextName = :Name ORDER BY FormatClsSn, ID"),
                                 {{QStringLiteral("No"), Variant(textNo)}, {QStringLiteral("Name"), Variant(textName)}});
    return found->IsEmpty() || found->Fields(0).IsNull() ? QString() : found->Fields(0).AsString();
}

void TTAF187Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    // The templates of the kind handed in, once.
    ClearDefaultValues();
    AddDefaultValue(QStringLiteral("FormatTextNo"), Variant(PresetTextNo.trimmed()));
    QueryByDefaults();
    RefreshActionStates();
}

// One template per kind from here: "新增" while the kind's list is empty.
void TTAF187Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    if (TAction* append = Action(QStringLiteral("actAppend")))
        if (!datasetResult.Active() || !datasetResult.IsEmpty()) append->setEnabled(false);
}

void TTAF187Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("FormatTextNo")).SetValue(Variant(PresetTextNo.trimmed()));
    datasetMaster.FieldByName(QStringLiteral("FormatTextName")).SetValue(Variant(PresetTextName.trimmed()));
}

// A class description longer than ten characters is cut to them, with a notice.
bool TTAF187Form::CheckBeforePost()
{
    TField& description = datasetMaster.FieldByName(QStringLiteral("FormatClsExp"));
    const QString typed = description.AsString().trimmed();
    if (typed.size() > DescriptionLength) {
        ShowMessage(QStringLiteral("说明的字数不能超过10个！"));
        description.SetValue(Variant(typed.left(DescriptionLength)));
    }
    return true;
}

void TTAF187Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, TemplateKind);
    if (&dataSet != &datasetResult) return;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (TField& f = dataSet.Fields(i); f.FieldName() != ResultMarkField)
            f.SetVisible(QStringList{QStringLiteral("FormatClsSn"), QStringLiteral("FormatClsExp"), QStringLiteral("FormatTextText")}.contains(
                f.FieldName(), Qt::CaseInsensitive));
}

} // namespace orvia::modules::projects
