#include "modules/projects/register/TTDF005_3Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/projects/register/TTDF005_3Rule.h"
#include "modules/projects/register/TTDF005_3_TaskViewForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::projects {

namespace {

Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }

const char* const ListColumns[] = {"ProjNo", "ProjName", "StartDt", "EndDt", "ProjDescr", "RegManNm", "RegTime",
                                   "BlProcStateName", "BlActStateName", "Memo", "WithinProjNo"};

} // namespace

TBillFormDescriptor TTDF005_3Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTDF005_3Rule::Kind();
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("ProjNo");
    d.Master = {QStringLiteral("TDF005"), QStringLiteral("SELECT * FROM TDF005"),
                QStringLiteral("ProjNo,ProjName,StartDt,EndDt,ProjTypeNo,ProjDescr,RegManNo,RegTime,BlProcStateNo,BlActStateNo,FinishState,Memo,"
                               "ParentProjNo,NoPath,WithinProjNo"),
                QStringLiteral("ProjNo")};
    d.Result = {QStringLiteral("VDF005"), QStringLiteral("SELECT * FROM VDF005"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("RegManNo"), QStringLiteral("TAF074")}, {QStringLiteral("ParentProjNo"), QStringLiteral("TDF005_1")}};
    d.Rule = RuleOf<TTDF005_3Rule>();
    return d;
}

TTDF005_3Form::TTDF005_3Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF005_3Form"));
    setWindowTitle(QStringLiteral("项目登记单"));
    MasterEdit(QStringLiteral("ProjNo"), QStringLiteral("项目号:"))->setEnabled(false);
    MasterEdit(QStringLiteral("ProjName"), QStringLiteral("项目名称:"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    for (const auto& [field, caption] : {std::pair{"StartDt", "开始日期:"}, {"EndDt", "结束日期:"}}) {
        auto* day = new TDBDateEdit(panSingleTable());
        day->setObjectName(QLatin1String(field));
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        day->setDataSource(DataSourceMaster());
        day->setDataField(QLatin1String(field));
        layout->addRow(QString::fromUtf8(caption), day);
    }
    MasterEdit(QStringLiteral("ProjDescr"), QStringLiteral("项目说明:"));
    MasterLookup(QStringLiteral("RegManNo"), QStringLiteral("TAF074"), QStringLiteral("登记人:"))->setEnabled(false);
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    TvqDBLookUpComboBox2* parentBox = MasterLookup(QStringLiteral("ParentProjNo"), QStringLiteral("TDF005_1"), QStringLiteral("上级项目:"));
    parentBox->SetFilter(QStringLiteral("ProjTypeNo = 'C'"));
    parentBox->SetFiltered(true);
    MasterEdit(QStringLiteral("WithinProjNo"), QStringLiteral("项目内部编号:"));

    ActSplit = ActionList()->addAction(QStringLiteral("ActSplit"), QStringLiteral("分解项目"));
    ActSplit->OnExecute = [this](TAction*) {
        DefaultParentProjNo = ListedProjNo();
        Append();
    };
    ActFinish = ActionList()->addAction(QStringLiteral("ActFinish"), QStringLiteral("完结"));
    ActFinish->OnExecute = [this](TAction*) { FinishListed(true); };
    ActCancelFinish = ActionList()->addAction(QStringLiteral("ActCancelFinish"), QStringLiteral("取消完结"));
    ActCancelFinish->OnExecute = [this](TAction*) { FinishListed(false); };
    const auto viewTasks = [this](int mode) {
        TTDF005_3_TaskViewForm view(DataModule()->DBConn, this);
        view.setDataModule(DataModule());
        view.SetMode(mode);
        if (RunTaskView) {
            view.show();
            RunTaskView(view);
        } else {
            view.ShowModal();
        }
    };
    ActTasksByAssignee = ActionList()->addAction(QStringLiteral("ActTasksByAssignee"), QStringLiteral("按承担人查看"));
    ActTasksByAssignee->OnExecute = [viewTasks](TAction*) { viewTasks(TTDF005_3_TaskViewForm::ByAssignee); };
    ActTasksByProject = ActionList()->addAction(QStringLiteral("ActTasksByProject"), QStringLiteral("按项目查看"));
    ActTasksByProject->OnExecute = [viewTasks](TAction*) { viewTasks(TTDF005_3_TaskViewForm::ByProject); };

    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    const auto typed = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(host);
        edit->setObjectName(QLatin1String(name));
        conditions->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    QProjNo = typed("QProjNo", "项目号:");
    QProjName = typed("QProjName", "项目名称:");
    QProjDescr = typed("QProjDescr", "项目说明:");
    const auto day = [&](const char* name) {
        auto* edit = new TDateEdit(host);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->clearDate();
        return edit;
    };
    QStartFrom = day("QStartDtFrom");
    QStartTo = day("QStartDtTo");
    conditions->addRow(QStringLiteral("开始日期从:"), QStartFrom);
    conditions->addRow(QStringLiteral("到:"), QStartTo);
}

std::unique_ptr<TRule> TTDF005_3Form::CreateRule()
{
    return std::make_unique<TTDF005_3Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTDF005_3Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) ReadListUnderCondition();
}

QString TTDF005_3Form::ListedProjNo() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    return datasetResult.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
}

void TTDF005_3Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("ProjTypeNo", Variant(QStringLiteral("C")));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    set("RegManNo", textOrNull(dm->LoginInfo.HandlerNo));
    set("RegTime", Variant(GetServerDateTime(&dm->DBConn)));
    set("FinishState", Variant(false));
    set("ParentProjNo", textOrNull(DefaultParentProjNo));
    DefaultParentProjNo.clear();
    SavedProjNo.clear();
}

void TTDF005_3Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    SavedProjNo = datasetMaster.FieldByName(QStringLiteral("ProjNo")).AsString().trimmed();
}

void TTDF005_3Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VDF005"));
    for (const auto& [field, caption] : {std::pair{"ProjNo", "项目号"}, {"ProjName", "项目名称"}, {"ProjDescr", "项目说明"}})
        if (TField* f = dataSet.FindField(QLatin1String(field))) f->SetDisplayLabel(QString::fromUtf8(caption));
    if (&dataSet != &datasetResult) return;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        bool shown = false;
        for (const char* c : ListColumns) shown = shown || f.FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
        if (f.FieldName() != u"VQResultMark") f.SetVisible(shown);
    }
}

bool TTDF005_3Form::listedHas(const char* sql) const
{
    const QString no = ListedProjNo();
    if (no.isEmpty() || !DataModule()) return false;
    return !bills::openRows(DataModule()->DBConn, QString::fromLatin1(sql), {{QStringLiteral("No"), Variant(no)}})->IsEmpty();
}

void TTDF005_3Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    if (!ActSplit) return;
    const bool browsing = GetFormState() == FormStates::Browse && !ListedProjNo().isEmpty();
    const TField* state = browsing ? datasetResult.FindField(QStringLiteral("FinishState")) : nullptr;
    const bool finished = state && !state->IsNull() && state->AsBoolean();
    ActSplit->setEnabled(browsing && !listedHas("SELECT 1 FROM TDF003 WHERE ProjNo = :No"));
    ActFinish->setVisible(!finished);
    ActCancelFinish->setVisible(finished);
    ActFinish->setEnabled(browsing && !finished);
    ActCancelFinish->setEnabled(browsing && finished);
}

void TTDF005_3Form::FinishListed(bool finish)
{
    const QString no = ListedProjNo();
    if (no.isEmpty()) return;
    try {
        TTDF005_3Rule::Finish(DataModule()->DBConn, no, finish);
    } catch (const std::exception& e) {
        // The project stays as it was, and so does the list.
        ShowOperateError(e);
        return;
    }
    ReadListUnderCondition(Variant(no));
    RefreshActionStates();
}

TSqlCondition TTDF005_3Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("ProjTypeNo = 'C' AND ProjNo LIKE 'XD%'"));
    const auto contains = [&c](const char* field, const QString& typed) {
        if (!typed.trimmed().isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(field))).value(Variant(LikeContainsPattern(typed.trimmed()))).sql(QStringLiteral(" ESCAPE '\\'"));
    };
    contains("ProjNo", QProjNo->text());
    contains("ProjName", QProjName->text());
    contains("ProjDescr", QProjDescr->text());
    // A "to" day takes in that whole day: the list stops before the next one.
    if (!QStartFrom->isEmpty()) c.sql(QStringLiteral(" AND StartDt >= ")).value(Variant(DateTime::fromQDate(QStartFrom->date())));
    if (!QStartTo->isEmpty()) c.sql(QStringLiteral(" AND StartDt < ")).value(Variant(DateTime::fromQDate(QStartTo->date().addDays(1))));
    return c;
}

} // namespace orvia::modules::projects
