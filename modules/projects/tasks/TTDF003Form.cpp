#include "modules/projects/tasks/TTDF003Form.h"
#include "modules/projects/common/RowText.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace orvia::modules::projects {

namespace {

const QString TaskKind = QStringLiteral("TDF003");

Variant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }
// A task needs who issued and registered it, when, and its name. Its delete frees the work records
// booked on it and takes its document links with it, in the delete's transaction; a new
// task of a document is linked to it in its save's.
class TTDF003Rule : public TDescribedRule {
public:
    TTDF003Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list, const QString& document)
        : TDescribedRule(connection, d, master, nullptr, list), m_document(document)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("TaskNo"); }

protected:
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("OrderManNo,OrderTime,RegTime,RegManNo,TaskName"));
        TDescribedRule::BeforeSave();
    }
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        if (m_document.trimmed().isEmpty()) return;
        const bills::SqlArgs link{{QStringLiteral("Task"), Variant(taskNo())}, {QStringLiteral("Doc"), Variant(m_document.trimmed())}};
        bills::execute(*Connection(),
                       QStringLiteral("INSERT INTO TDF009 (TaskNo, DocID) SELECT :Task, :Doc WHERE NOT EXISTS "
                                      "(SELECT 1 FROM TDF009 WHERE TaskNo = :Task AND DocID = :Doc)"),
                       link);
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        const bills::SqlArgs no{{QStringLiteral("No"), Variant(taskNo())}};
        bills::execute(*Connection(), QStringLiteral("UPDATE TDF006 SET TaskNo = '' WHERE TaskNo = :No"), no);
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TDF009 WHERE TaskNo = :No"), no);
    }

private:
    QString taskNo() const { return textOf(*GetDatasetInfo(DatasetKind::Master)->DataSet, "TaskNo"); }
    const QString& m_document;
};

} // namespace

TBillFormDescriptor TTDF003Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = TaskKind;
    d.KeyField = d.BillNoField = QStringLiteral("TaskNo");
    d.Master = {TaskKind, QStringLiteral("SELECT * FROM TDF003"),
                QStringLiteral("TaskNo,ProjNo,OrderManNo,OrderTime,DemandCompDt,DemandCompTime,TakeOnManNo,TaskExp,RegTime,RegManNo,"
                               "PlanStartDt,PlanStartTime,PlanEndDt,PlanEndTime,TaskState,DutyNo,TaskName,TaskTypeNo,DemandStartDt,"
                               "ManageManList,StandardTaskNo,RationWorkTime,WorkClsNo,FinishCircs"),
                QStringLiteral("TaskNo")};
    // The newest first; OrderDt marks a task not planned yet.
    d.Result = {QStringLiteral("VDF003"),
                QStringLiteral("SELECT V.*, CASE WHEN V.PlanStartDt IS NULL THEN '1' END AS OrderDt FROM VDF003 V WHERE V.DutyNo IS NULL"), {},
                QStringLiteral("RegTime DESC")};
    d.Lookups = {{QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074")}, {QStringLiteral("OrderManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("WorkClsNo"), QStringLiteral("TAX064")},   {QStringLiteral("ProjNo"), QStringLiteral("TDF005")},
                 {QStringLiteral("StandardTaskNo"), QStringLiteral("TDF008")}};
    return d;
}

TTDF003Form::TTDF003Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF003Form"));
    setWindowTitle(QStringLiteral("任务单"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    MasterEdit(QStringLiteral("TaskName"), QStringLiteral("任务名称:"));
    TaskType = new TDBComboBox(panSingleTable());
    TaskType->setObjectName(QStringLiteral("TaskTypeNo"));
    TaskType->setStyle(TPopupCombo::TComboStyle::csDropDownList);
    TaskType->setMapList(true);
    TaskType->ShowNewItem = TaskType->ShowQueryItem = TaskType->ShowRefreshItem = false;
    TaskType->setItems({QStringLiteral("日常任务\t"), QStringLiteral("周任务\t1"), QStringLiteral("月任务\t2")});
    TaskType->setDataSource(DataSourceMaster());
    TaskType->setDataField(QStringLiteral("TaskTypeNo"));
    layout->addRow(QStringLiteral("任务类型:"), TaskType);
    MasterLookup(QStringLiteral("OrderManNo"), QStringLiteral("TAF074"), QStringLiteral("下达员工:"));
    const auto day = [&](const char* field, const char* caption) {
        auto* edit = new TDBDateEdit(panSingleTable());
        edit->setObjectName(QLatin1String(field));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setDataSource(DataSourceMaster());
        edit->setDataField(QLatin1String(field));
        layout->addRow(QString::fromUtf8(caption), edit);
    };
    day("OrderTime", "下达日期:");
    MasterLookup(QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074"), QStringLiteral("承担员工:"));
    day("DemandCompDt", "要求完成日期:");
    day("PlanStartDt", "开始日期:");
    day("PlanEndDt", "结束日期:");
    MasterEdit(QStringLiteral("TaskExp"), QStringLiteral("任务说明:"));
    // The kind is the record's (the list's), shown beside the project and never written.
    ProjectType = new TvqLookUpComboBox2(panSingleTable());
    ProjectType->setObjectName(QStringLiteral("cmbProjTypeNo"));
    ProjectType->setDispatchCode(QStringLiteral("TAX060"));
    m_projectTypeLabel = new QLabel(QStringLiteral("项目类型:"), panSingleTable());
    layout->addRow(m_projectTypeLabel, ProjectType);
    MasterLookup(QStringLiteral("ProjNo"), QStringLiteral("TDF005"), QStringLiteral("项目:"));
    MasterLookup(QStringLiteral("WorkClsNo"), QStringLiteral("TAX064"), QStringLiteral("工作类别:"));
    SetProjectButton = new QPushButton(QStringLiteral("..."), panSingleTable());
    SetProjectButton->setObjectName(QStringLiteral("btnSetProject"));
    SetProjectButton->setToolTip(QStringLiteral("设置项目"));
    SetProjectButton->setFixedWidth(24);
    layout->addRow(QString(), SetProjectButton);
    connect(SetProjectButton, &QPushButton::clicked, this, [this] { ShowProjectDialog(); });
    // The project fields show only where the opener wants them.
    SetProjectFieldsVisible(false);
    // The opener finds the task shown last.
    datasetResult.AfterScroll.add([this](TDataSet& rows) {
        if (rows.Active() && !rows.IsEmpty()) CurrentTaskNo = textOf(rows, "TaskNo");
    });
}

std::unique_ptr<TRule> TTDF003Form::CreateRule()
{
    auto rule = std::make_unique<TTDF003Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, TaskDocID);
    // A new task shows no number until it is saved.
    if (rule->BillNumber()) rule->BillNumber()->Kind = 2;
    return rule;
}

void TTDF003Form::SetProjectFieldsVisible(bool visible)
{
    ProjectType->setVisible(visible);
    m_projectTypeLabel->setVisible(visible);
    if (QWidget* control = MasterControl(QStringLiteral("ProjNo"))) control->setVisible(visible);
    if (QLabel* label = MasterLabel(QStringLiteral("ProjNo"))) label->setVisible(visible);
}

void TTDF003Form::setProjectFieldsEnabled(bool enabled)
{
    ProjectType->setEnabled(enabled);
    if (QWidget* control = MasterControl(QStringLiteral("ProjNo"))) control->setEnabled(enabled);
}

void TTDF003Form::QueryFixed()
{
    const QString keep = CurrentTaskNo;
    ClearDefaultValues();
    AddDefaultValue(QStringLiteral("ProjNo"), textOrNull(FixedProjNo));
    QueryByDefaults();
    if (!keep.isEmpty()) datasetResult.Locate(QStringLiteral("TaskNo"), Variant(keep));
}

void TTDF003Form::WriteByOperation(int objectNo, int handleNo)
{
    m_opener = {objectNo, handleNo};
    m_opener.applyTo(*this);
}

void TTDF003Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    if (TAction* print = Action(QStringLiteral("actPrint"))) print->setVisible(false);
    m_opener.applyTo(*this);
}

void TTDF003Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    limitEmployees();
    if (QueryMode == 1) {
        const QString keep = CurrentTaskNo;
        Query(QueryCondition.trimmed().isEmpty() ? QStringLiteral("1=1") : QueryCondition);
        datasetResult.SetFilter(QueryFilter);
        datasetResult.SetFiltered(!QueryFilter.trimmed().isEmpty());
        if (!QuerySort.trimmed().isEmpty()) datasetResult.SetSort(QuerySort);
        if (!keep.isEmpty()) datasetResult.Locate(QStringLiteral("TaskNo"), Variant(keep));
    }
    // Opened from the menu the form lists every record at once; an opener lists its own first.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    if (TAction* query = Action(QStringLiteral("actQuery")); query && !FixedProjNo.isEmpty()) query->setVisible(false);
}

void TTDF003Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("OrderManNo", textOrNull(me));
    set("OrderTime", Variant(now));
    set("RegManNo", textOrNull(me));
    set("RegTime", Variant(now));
    set("TaskState", Variant(QStringLiteral("1")));
    set("TaskTypeNo", Variant::null());
    if (!DefaultTaskName.trimmed().isEmpty()) set("TaskName", Variant(DefaultTaskName.trimmed()));
    if (!DefaultTaskExp.trimmed().isEmpty()) set("TaskExp", Variant(DefaultTaskExp.trimmed()));
    set("TakeOnManNo", textOrNull(m_defaultTakeOnMan.isEmpty() ? me : m_defaultTakeOnMan));
    if (!ProjectEditable) {
        set("ProjNo", textOrNull(FixedProjNo));
        ProjectType->SetValue(FixedProjTypeNo.trimmed());
    }
    setProjectFieldsEnabled(ProjectEditable);
    if (CopyDemandData) {
        if (!DefaultDemandCompDt.isNull() && !DefaultDemandCompDt.isEmpty()) set("DemandCompDt", DefaultDemandCompDt);
        if (!DefaultDemandCompTime.isNull() && !DefaultDemandCompTime.isEmpty()) set("DemandCompTime", DefaultDemandCompTime);
        if (!FixedProjNo.trimmed().isEmpty()) {
            if (FixedProjTypeNo == u"B") set("TaskName", Variant(QStringLiteral("服务需求单") + FixedProjNo.trimmed()));
            if (FixedProjTypeNo == u"D") set("TaskName", Variant(QStringLiteral("安装调试单") + FixedProjNo.trimmed()));
        }
        const QString detail = DemandDetailText.trimmed(), wish = DefaultTaskExp.trimmed();
        if (!detail.isEmpty() || !wish.isEmpty())
            set("TaskExp", Variant(detail.isEmpty() ? wish : wish.isEmpty() ? detail : detail + QStringLiteral("\r\n\r\n") + wish));
        set("OrderManNo", textOrNull(me));
    }
    if (FromDuty && DutyDataSet && DutyDataSet->Active() && !DutyDataSet->IsEmpty()) {
        set("TaskExp", textOrNull(textOf(*DutyDataSet, "DutyDescr")));
        set("TaskName", textOrNull(textOf(*DutyDataSet, "DutyName")));
        set("DutyNo", textOrNull(textOf(*DutyDataSet, "DutyNo")));
    }
    // Continuous input keeps the kind and the person of the task before.
    if (GetContinueAppend()) {
        if (!m_lastTaskType.isEmpty()) set("TaskTypeNo", Variant(m_lastTaskType));
        if (!m_lastTakeOnMan.isEmpty()) set("TakeOnManNo", Variant(m_lastTakeOnMan));
    }
}

void TTDF003Form::kindChanged()
{
    if (m_settingKind || !entering(datasetMaster) || !DataModule()) return;
    QScopedValueRollback<bool> once(m_settingKind, true);
    const QString kind = textOf(datasetMaster, "TaskTypeNo");
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    QDate first, last;
    QString word;
    if (kind == u"1") {
        first = today.addDays(1 - today.dayOfWeek());
        last = first.addDays(6);
        word = QStringLiteral(" 周任务");
    } else if (kind == u"2") {
        first = QDate(today.year(), today.month(), 1);
        last = first.addMonths(1).addDays(-1);
        word = QStringLiteral(" 月任务");
    }
    const bool periodic = first.isValid();
    if (periodic) {
        const QString format = QStringLiteral("MM/dd");
        set("TaskName", Variant(first.toString(format) + QStringLiteral("---") + last.toString(format) + word));
        set("PlanStartDt", Variant(DateTime::fromQDate(first)));
        set("PlanEndDt", Variant(DateTime::fromQDate(last)));
        set("ProjNo", Variant::null());
    } else {
        set("TaskName", Variant::null());
        set("PlanStartDt", Variant::null());
        set("PlanEndDt", Variant::null());
    }
    for (const char* field : {"TaskName", "PlanStartDt", "PlanEndDt"})
        if (QWidget* control = MasterControl(QLatin1String(field))) control->setEnabled(!periodic);
}

bool TTDF003Form::CheckBeforePost()
{
    const TField& start = datasetMaster.FieldByName(QStringLiteral("PlanStartDt"));
    const TField& end = datasetMaster.FieldByName(QStringLiteral("PlanEndDt"));
    if (!start.IsNull() && !end.IsNull()) {
        const QDate from = start.AsDateTime().date(), to = end.AsDateTime().date();
        const TField& fromTime = datasetMaster.FieldByName(QStringLiteral("PlanStartTime"));
        const TField& toTime = datasetMaster.FieldByName(QStringLiteral("PlanEndTime"));
        const bool laterTime = from == to && !fromTime.IsNull() && !toTime.IsNull() && fromTime.AsDateTime().time() > toTime.AsDateTime().time();
        if (from > to || laterTime) {
            MessageBox(this, QStringLiteral("“结束日期” 不能小于 “开始日期”！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    const QString me = DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString();
    const QString issuer = textOf(datasetMaster, "OrderManNo"), state = textOf(datasetMaster, "TaskState");
    // One the issuer gives himself needs no taking up: it is planned at once.
    if (!issuer.isEmpty() && issuer == textOf(datasetMaster, "TakeOnManNo") && issuer == me && state.toInt() < 2)
        datasetMaster.FieldByName(QStringLiteral("TaskState")).SetValue(Variant(QStringLiteral("3")));
    if (datasetMaster.State() == dsInsert) {
        m_lastTaskType = textOf(datasetMaster, "TaskTypeNo");
        m_lastTakeOnMan = textOf(datasetMaster, "TakeOnManNo");
    }
    // The reference hours are the standard task's.
    Variant hours = Variant::null();
    if (const QString standard = textOf(datasetMaster, "StandardTaskNo"); !standard.isEmpty() && DataModule()) {
        auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ConsultWorkTime FROM TDF008 WHERE StandardTaskNo = :No"),
                                    {{QStringLiteral("No"), Variant(standard)}});
        if (!rows->IsEmpty()) hours = rows->FieldByName(QStringLiteral("ConsultWorkTime")).Value();
    } else {
        datasetMaster.FieldByName(QStringLiteral("StandardTaskNo")).SetValue(Variant::null());
    }
    datasetMaster.FieldByName(QStringLiteral("RationWorkTime")).SetValue(hours);
    return true;
}

void TTDF003Form::ShowProjectDialog()
{
    if (!entering(datasetMaster)) return;
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SetProjectDialog"));
    dialog.setWindowTitle(QStringLiteral("设置项目"));
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    auto* rows = new QFormLayout(dialog.ClientArea());
    const auto lookup = [&](const char* field, const char* dispatch, const char* caption) {
        auto* box = new TvqDBLookUpComboBox2(dialog.ClientArea());
        box->setObjectName(QLatin1String(field));
        box->setDispatchCode(QLatin1String(dispatch));
        box->setDataSource(DataSourceMaster());
        box->setDataField(QLatin1String(field));
        rows->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    lookup("ProjNo", "TDF005", "项目:")->setEnabled(ProjectEditable);
    lookup("StandardTaskNo", "TDF008", "标准任务:");
    auto* hours = new TDBEdit(dialog.ClientArea());
    hours->setObjectName(QStringLiteral("RationWorkTime"));
    hours->setDataSource(DataSourceMaster());
    hours->setDataField(QStringLiteral("RationWorkTime"));
    rows->addRow(QStringLiteral("参考工时:"), hours);
    connect(dialog.AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
    dialog.SetModalSize(QPoint(340, 225));
    if (RunProjectDialog) RunProjectDialog(dialog);
    else dialog.ShowModal();
}

void TTDF003Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    CurrentTaskNo = datasetMaster.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
}

void TTDF003Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    if (CallerDataSet && CallerDataSet->Active() && ContinueInputChecked()) CallerDataSet->Refresh();
    if (OnTaskChanged) OnTaskChanged();
}

void TTDF003Form::SaveCurrentBill()
{
    const bool deleting = OperationMode == SaveModes::Delete;
    TvqBaseCustomizeTableForm::SaveCurrentBill();
    if (deleting && OnTaskChanged) OnTaskChanged();
}

void TTDF003Form::DoAppend()
{
    // A duty's task goes to the duty's holder: without one there is nobody to give it to.
    if (FromDuty && DutyDataSet && DutyDataSet->Active() && !DutyDataSet->IsEmpty() && textOf(*DutyDataSet, "EmpNo").isEmpty()) {
        MessageBox(this, QStringLiteral("不能新增任务：\r所选择的职责没有负责人！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TvqBaseCustomizeTableForm::DoAppend();
    limitEmployees();
}

void TTDF003Form::DoEdit()
{
    TvqBaseCustomizeTableForm::DoEdit();
    if (FormState != FormStates::Edit) return;
    if (!ProjectEditable) ProjectType->SetValue(FixedProjTypeNo.trimmed());
    setProjectFieldsEnabled(ProjectEditable);
    limitEmployees();
}

void TTDF003Form::limitEmployees()
{
    TvqDM* dm = DataModule();
    if (!dm || !dm->Permission) return;
    if (!m_allowedEmployees) {
        const QString me = dm->LoginInfo.HandlerNo.trimmed();
        QStringList allowed;
        if (ObjectNo > 0 && dm->LoginInfo.LoginID != 1) allowed = dm->Permission->GetEmptListText(ObjectNo, 201).split(u',', Qt::SkipEmptyParts);
        for (QString& e : allowed) e = e.trimmed().remove(u'\'');
        if (!allowed.isEmpty() && !me.isEmpty() && !allowed.contains(me)) allowed << me;
        m_allowedEmployees = allowed.join(u',');
    }
    for (const char* field : {"TakeOnManNo", "OrderManNo"})
        if (auto* box = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QLatin1String(field)))) box->SetLimitIDs(*m_allowedEmployees);
}

// For a document's tasks who may change one is decided per task: the operator's own, one without a
// state, or one just issued by him (its registrar may change it too).
void TTDF003Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    if (!DocumentMode || !datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return;
    if (FormState != FormStates::Browse && FormState != FormStates::BrowseOnly) return;
    const QString me = DataModule()->LoginInfo.HandlerNo.trimmed();
    const QString issuer = textOf(datasetResult, "OrderManNo"), state = textOf(datasetResult, "TaskState");
    bool edit = false, remove = false;
    if (issuer == me && textOf(datasetResult, "TakeOnManNo") == me && state != u"4") edit = remove = true;
    else if (state.isEmpty()) edit = remove = true;
    else if (state == u"1") {
        edit = issuer == me || textOf(datasetResult, "RegManNo") == me;
        remove = issuer == me;
    }
    if (TAction* a = Action(QStringLiteral("actEdit"))) a->setEnabled(edit);
    if (TAction* a = Action(QStringLiteral("actDelete"))) a->setEnabled(remove);
}

void TTDF003Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VDF003") : TaskKind);
    if (&dataSet == &datasetMaster)
        if (TField* kind = dataSet.FindField(QStringLiteral("TaskTypeNo"))) kind->OnChange.add([this](TField&) { kindChanged(); });
}

} // namespace orvia::modules::projects
