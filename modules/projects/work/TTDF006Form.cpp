/*
 * Records employees' work, with an optional reminder and an optional link to a project, task and
 * customer. The form turns its reminder boxes into RemindType and RemindTime in CheckBeforePost
 * and back again in showReminder; between the two the boxes do not touch the record. The rule
 * completes and checks the record before the save, and after it updates the reminder message and
 * passes on a task taken over in the link dialog. That take-over travels from ChooseLink to the
 * save in the rule's TakeOver and is emptied when the form returns to browsing. Openers pass their
 * context as default values, which InitNewRecord respects for the performer and the day.
 */
#include "modules/projects/work/TTDF006Form.h"

#include "framework/data/bills/BillSql.h"
#include "modules/projects/work/TTDF006_KForm.h"
#include "platform/ui/Action.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TNoteRemind.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace orvia::modules::projects {

namespace {

const QString WorkKind = QStringLiteral("TDF006");

// Keeps blanks out of the table: "" and "  " become null, " A1 " becomes "A1".
Variant nullIfBlank(const QString& text) { return text.trimmed().isEmpty() ? Variant::null() : Variant(text.trimmed()); }

// The records' rule: the performer, the work and the registrant are required, the performer's department is
// his own at the save, an audited record stays.
class TTDF006Rule : public TDescribedRule {
public:
    TTDF006Rule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list)
        : TDescribedRule(connection, d, master, nullptr, list)
    {
    }
    // ID serves as both row key and bill number in these records.
    QString GetBillNoField() override { return QStringLiteral("ID"); }
    // The task the link dialog took over for the performer, passed to him in the save.
    TTaskTakeOver TakeOver;

protected:
    void BeforeSave() override
    {
        TDataSet& record = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        if (SaveMode == SaveModes::Delete) {
            // A missing or null AuditState counts as not audited, so such a record can be deleted.
            const TField* audited = record.FindField(QStringLiteral("AuditState"));
            if (audited && !audited->IsNull() && audited->AsBoolean()) throw Exception(QStringLiteral("已审定的工作记录不能删除！"));
        } else {
            // Checked before the department lookup below, which needs a performer to look up.
            checks::CheckRequiredFields(record, QStringLiteral("PerformManNo,WorkDescr,RegManNo"));
            // Fields can be set just while the record is in edit or insert, so a record in browse
            // state is reopened for the two assignments that follow.
            if (record.State() == dsBrowse) record.Edit();
            const Variant dept = GetEmpDeptNo(record.FieldByName(QStringLiteral("PerformManNo")).AsString().trimmed());
            // A performer without a department clears the field, so the department of an earlier
            // performer does not remain.
            record.FieldByName(QStringLiteral("PerformDeptNo")).SetValue(dept.isNull() ? Variant::null() : nullIfBlank(dept.toString()));
            record.FieldByName(QStringLiteral("ChangeState")).SetValue(Variant(true));
        }
        // The base runs last, so it sees the completed record; a refusal above stops the save
        // before the base does anything.
        TDescribedRule::BeforeSave();
    }
    // The reminder's short message follows the record, in its save's transaction.
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        // The reminder is handled before the task, so an error here also keeps the task from being
        // passed on.
        keepReminder(TNoteRemind::Append);
        takeOverTask();
    }
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        keepReminder(TNoteRemind::Modify);
        takeOverTask();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // Done ahead of the delete, while the record's fields can still be read for the message.
        keepReminder(TNoteRemind::Delete);
    }

private:
    // Only while the record still names the task; the server takes it from the state it was shown in.
    void takeOverTask()
    {
        TDataSet& record = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // The link may have changed since the dialog closed. If task T5 was taken over but the
        // record now names T7 or no task, nothing is passed.
        if (!TakeOver.active() || record.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed() != TakeOver.TaskNo) return;
        bills::callProcedure(*Connection(), QStringLiteral("TakeOverTask;1"),
                             {{QStringLiteral("@TaskNo"), Variant(TakeOver.TaskNo)},
                              {QStringLiteral("@Performer"), Variant(record.FieldByName(QStringLiteral("PerformManNo")).AsString().trimmed())},
                              {QStringLiteral("@State"), Variant(TakeOver.ShownState)},
                              {QStringLiteral("@Taker"), Variant(TakeOver.ShownTaker)}});
    }
    void keepReminder(int operation)
    {
        TDataSet& record = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        // The comma marks the second channel: "1,2" gives true, while "1" or an empty type gives
        // false. CheckBeforePost writes these texts and showReminder tests them the same way, so
        // the three must change together.
        const bool sms = record.FieldByName(QStringLiteral("RemindType")).AsString().contains(u',');
        // Uses the rule's connection, which keeps the message in the same transaction as the
        // record. It is called even when the record has no reminder, so an edit that removed one
        // is passed on too.
        TNoteRemind(*Connection()).Execute(record, operation, WorkKind, sms);
    }
};

} // namespace

TBillFormDescriptor TTDF006Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = WorkKind;
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {WorkKind, QStringLiteral("SELECT * FROM TDF006"),
                QStringLiteral("ID,PerformManNo,PerformDeptNo,WorkTypeNo,WorkDescr,ProjNo,Dt,StartTime,EndTime,FinishState,AuditState,AuditManNo,"
                               "AuditTime,PublishState,RegManNo,RegDeptNo,RegTime,Memo,TaskNo,ExteriorUnitNo,OriginState,ChangeState,RemindType,"
                               "RemindTime,RelevancyTime"),
                QStringLiteral("ID")};
    // The ID breaks ties between records registered at the same time, which keeps the order
    // stable.
    d.Result = {QStringLiteral("VDF006"), QStringLiteral("SELECT * FROM VDF006"), {}, QStringLiteral("RegTime DESC, ID DESC")};
    d.Lookups = {{QStringLiteral("PerformManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("WorkTypeNo"), QStringLiteral("TAD026")},
                 {QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071")}};
    return d;
}

TTDF006Form::TTDF006Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF006Form"));
    setWindowTitle(QStringLiteral("工作记录"));
    MasterLookup(QStringLiteral("PerformManNo"), QStringLiteral("TAF074"), QStringLiteral("执行人:"));
    // Relies on the base having built the panel with a QFormLayout; the cast does not check it.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    auto* day = new TDBDateEdit(panSingleTable());
    day->setObjectName(QStringLiteral("Dt"));
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    day->setDataSource(DataSourceMaster());
    day->setDataField(QStringLiteral("Dt"));
    layout->addRow(QStringLiteral("日期:"), day);
    MasterLookup(QStringLiteral("WorkTypeNo"), QStringLiteral("TAD026"), QStringLiteral("工作种类:"));
    MasterEdit(QStringLiteral("WorkDescr"), QStringLiteral("工作内容:"));
    MasterLookup(QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071"), QStringLiteral("客户:"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    // Both numbers are filled in by ChooseLink from one dialog answer; typing into either could
    // leave a task that does not belong to the project.
    for (const auto& [name, caption] : {std::pair{"ProjNo", "项目号:"}, {"TaskNo", "任务号:"}})
        if (TDBEdit* edit = MasterEdit(QLatin1String(name), QString::fromUtf8(caption))) edit->setReadOnly(true);
    ActLink = ActionList()->addAction(QStringLiteral("ActLink"), QStringLiteral("项目选择"));
    ActLink->OnExecute = [this](TAction*) { ChooseLink(); };
    auto* remind = new QWidget(panSingleTable());
    auto* row = new QHBoxLayout(remind);
    row->setContentsMargins(0, 0, 0, 0);
    RemindBox = new QCheckBox(QStringLiteral("提醒"), remind);
    RemindBox->setObjectName(QStringLiteral("RemindBox"));
    RemindAmount = new QSpinBox(remind);
    RemindAmount->setObjectName(QStringLiteral("AwakeTime"));
    RemindAmount->setRange(0, 9999);
    RemindUnit = new QComboBox(remind);
    RemindUnit->setObjectName(QStringLiteral("AwakeUnit"));
    // The second argument is the unit code that ReminderTime receives and findData looks for.
    // Captions may change freely, but the codes must stay in step with the reminder helpers.
    RemindUnit->addItem(QStringLiteral("分钟"), QStringLiteral("0"));
    RemindUnit->addItem(QStringLiteral("小时"), QStringLiteral("1"));
    RemindUnit->addItem(QStringLiteral("天"), QStringLiteral("2"));
    SmsBox = new QCheckBox(QStringLiteral("短信提醒"), remind);
    SmsBox->setObjectName(QStringLiteral("SmsBox"));
    row->addWidget(RemindBox);
    row->addWidget(RemindAmount);
    row->addWidget(RemindUnit);
    row->addWidget(new QLabel(QStringLiteral("前"), remind));
    row->addWidget(SmsBox);
    layout->addRow(QStringLiteral("提醒:"), remind);
}

// Besides enabling the link action for entry, the return to Browse empties the rule's TakeOver.
// Without that, a task chosen in an abandoned entry could be passed on by the save of a later one.
void TTDF006Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    if (ActLink) ActLink->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    // A take-over belongs to the entry it was chosen in.
    if (state == FormStates::Browse)
        if (auto* rule = dynamic_cast<TTDF006Rule*>(GetRule())) rule->TakeOver = {};
    // Every state change reloads the boxes from the record, which also discards box settings that
    // were not saved.
    showReminder();
}

// The boxes show the record's reminder: its channels, and its moment as the largest whole unit before the start.
void TTDF006Form::showReminder()
{
    // The state can be set before the boxes exist or the master is open; there is nothing to show
    // then.
    if (!RemindBox || !datasetMaster.Active()) return;
    const TField* type = datasetMaster.FindField(QStringLiteral("RemindType"));
    const TField* at = datasetMaster.FindField(QStringLiteral("RemindTime"));
    const QString channels = type && !type->IsNull() ? type->AsString().trimmed() : QString();
    RemindBox->setChecked(!channels.isEmpty());
    SmsBox->setChecked(channels.contains(u','));
    // Zero minutes is what the boxes show for a record without a reminder.
    int amount = 0;
    QString unit = QStringLiteral("0");
    const TField& day = datasetMaster.FieldByName(QStringLiteral("Dt"));
    const TField& start = datasetMaster.FieldByName(QStringLiteral("StartTime"));
    // A reminder is counted back from the work's day, so without a day no amount can be worked
    // out. The start time may be missing and is then passed as an empty optional.
    if (at && !at->IsNull() && !day.IsNull()) {
        const std::optional<DateTime> from = start.IsNull() ? std::nullopt : std::optional<DateTime>(start.AsDateTime());
        // A reminder 120 minutes before the start comes back as amount 2 with unit "1", and the
        // boxes then read 2 hours.
        const auto [before, unitCode] = ReminderAmount(day.AsDateTime(), from, at->AsDateTime());
        amount = before;
        if (!unitCode.isEmpty()) unit = unitCode;
    }
    RemindAmount->setValue(amount);
    // findData gives -1 for a code not in the list; the max turns that into index 0, minutes.
    RemindUnit->setCurrentIndex(std::max(0, RemindUnit->findData(unit)));
}

// The reminder as the boxes give it: its channels and the moment before the start (none without one).
bool TTDF006Form::CheckBeforePost()
{
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    const TField& day = datasetMaster.FieldByName(QStringLiteral("Dt"));
    const TField& start = datasetMaster.FieldByName(QStringLiteral("StartTime"));
    // Both fields are cleared together, so unticking the box or emptying the day removes a
    // reminder saved earlier. This has to happen before the save, because the rule reads
    // RemindType from the record.
    if (!RemindBox->isChecked() || day.IsNull()) {
        set("RemindType", Variant::null());
        set("RemindTime", Variant::null());
        return true;
    }
    const std::optional<DateTime> from = start.IsNull() ? std::nullopt : std::optional<DateTime>(start.AsDateTime());
    // With a start at 14:00, amount 2 and unit "1", the reminder falls at 12:00. A result whose
    // serial is 0 stands for no moment and is stored as null, though the channels are still kept.
    const DateTime at = ReminderTime(day.AsDateTime(), from, RemindAmount->value(), RemindUnit->currentData().toString());
    set("RemindType", Variant(QString::fromLatin1(SmsBox->isChecked() ? "1,2" : "1")));
    set("RemindTime", at.serial() == 0 ? Variant::null() : Variant(at));
    return true;
}

std::unique_ptr<TRule> TTDF006Form::CreateRule()
{
    auto rule = std::make_unique<TTDF006Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // The records are numbered by whole numbers of the counter.
    if (rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

void TTDF006Form::ChooseLink()
{
    const uint8_t state = GetFormState();
    auto* rule = dynamic_cast<TTDF006Rule*>(GetRule());
    // The action is disabled outside entry, but this method is public and can be called directly,
    // so the state is tested again.
    if (!rule || !DataModule() || (state != FormStates::Append && state != FormStates::Edit)) return;
    const auto value = [this](const char* name) { return datasetMaster.FieldByName(QLatin1String(name)).AsString().trimmed(); };
    TTDF006_KForm dialog(*DataModule(), this);
    dialog.setDataModule(DataModule());
    // The project counts as fixed once SetProject was given a number that is not blank.
    dialog.FreeProject = !m_fixedProject;
    dialog.ChosenProjNo = value("ProjNo");
    dialog.ChosenTaskNo = value("TaskNo");
    dialog.ChosenCustomerNo = value("ExteriorUnitNo");
    // The record keeps the project's number but not its type, so the type is read here for the
    // dialog. If the project is not found, the dialog keeps its own initial value.
    if (!dialog.ChosenProjNo.isEmpty()) {
        auto kind = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ProjTypeNo FROM TDF005 WHERE ProjNo = :No"),
                                    {{QStringLiteral("No"), Variant(dialog.ChosenProjNo)}});
        if (!kind->IsEmpty()) dialog.ChosenProjTypeNo = kind->FieldByName(QStringLiteral("ProjTypeNo")).AsString().trimmed();
    }
    dialog.SetPerformers(value("PerformManNo"));
    // Called after all the choices and the performer are set, since the presets are applied from
    // them.
    dialog.ApplyPresets();
    const int answer = RunLinkDialog ? RunLinkDialog(dialog) : dialog.ShowModal();
    // Any other answer leaves the record and an earlier take-over as they were.
    if (answer != mrOk) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // The three links are replaced together, and one left blank in the dialog becomes null, so no
    // part of the old link survives.
    datasetMaster.FieldByName(QStringLiteral("ProjNo")).SetValue(nullIfBlank(dialog.ChosenProjNo));
    datasetMaster.FieldByName(QStringLiteral("TaskNo")).SetValue(nullIfBlank(dialog.ChosenTaskNo));
    datasetMaster.FieldByName(QStringLiteral("ExteriorUnitNo")).SetValue(nullIfBlank(dialog.ChosenCustomerNo));
    // Assigned even when the dialog took nothing over, which cancels a take-over from an earlier
    // choice in the same entry.
    rule->TakeOver = dialog.AssignTask;
}

void TTDF006Form::SetProject(const QString& projNo)
{
    // A blank number leaves the project free to choose and adds a null default.
    m_fixedProject = !projNo.trimmed().isEmpty();
    AddDefaultValue(QStringLiteral("ProjNo"), nullIfBlank(projNo));
    // Earlier defaults are not cleared here, so a customer or performer given before this call
    // stays set.
    QueryByDefaults();
    if (!CurrentId.isNull() && !CurrentId.isEmpty()) datasetResult.Locate(QStringLiteral("ID"), CurrentId);
}

void TTDF006Form::PresetCustomer(const QString& unitNo) { AddDefaultValue(QStringLiteral("ExteriorUnitNo"), nullIfBlank(unitNo)); }

// InitNewRecord fills in the operator just where the performer is still null, so this default wins
// over him.
void TTDF006Form::SetPerformer(const QString& empNo) { AddDefaultValue(QStringLiteral("PerformManNo"), nullIfBlank(empNo)); }

void TTDF006Form::WriteByOperation(int objectNo, int handleNo)
{
    // Kept as well as applied, because SetPope must apply it again whenever the rights are set
    // anew.
    m_opener = {objectNo, handleNo};
    m_opener.applyTo(*this);
}

void TTDF006Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    // Comes after the base, whose own setting of the rights would otherwise replace the opener's
    // operation.
    m_opener.applyTo(*this);
}

void TTDF006Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    CurrentId = datasetMaster.FieldByName(QStringLiteral("ID")).Value();
}

void TTDF006Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Standing alone the form lists every record at once; embedded, its host queries it for a unit.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDF006Form::InitNewRecord()
{
    // The base goes first so that the opener's defaults are in the record before the null checks
    // below look for them.
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    // The clock is read once, so the registration time and the default day agree even around
    // midnight.
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    // The performer may be preset, but the registrant is set to the operator regardless. The
    // performer's department is left to the rule, as the performer can still change before the
    // save.
    if (datasetMaster.FieldByName(QStringLiteral("PerformManNo")).IsNull()) set("PerformManNo", nullIfBlank(me));
    set("RegManNo", nullIfBlank(me));
    const Variant dept = GetEmpDeptNo(me);
    set("RegDeptNo", dept.isNull() ? Variant::null() : nullIfBlank(dept.toString()));
    set("RegTime", Variant(now));
    // A day already given by a default is kept; otherwise it is the server's date without the
    // time.
    if (datasetMaster.FieldByName(QStringLiteral("Dt")).IsNull()) set("Dt", Variant(DateTime::fromQDate(now.date())));
    // The flags start as false rather than null, so a new record has a definite state in each.
    for (const char* flag : {"FinishState", "AuditState", "PublishState", "OriginState"}) set(flag, Variant(false));
    set("ChangeState", Variant(true));
}

void TTDF006Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VDF006") : WorkKind);
    if (&dataSet != &datasetResult) return;
    static const QStringList shown = {QStringLiteral("Dt"),          QStringLiteral("StartTime"),     QStringLiteral("EndTime"),
                                      QStringLiteral("PerformManNm"), QStringLiteral("WorkTypeName"), QStringLiteral("WorkDescr"),
                                      QStringLiteral("CAUnitNm"),     QStringLiteral("FinishStateNm"), QStringLiteral("AuditStateStr"),
                                      QStringLiteral("RegManNm"),     QStringLiteral("RegTime"),       QStringLiteral("Memo")};
    // Fields outside the list are hidden, not removed, so code can still read them. The mark
    // column is left as the base set it.
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (TField& f = dataSet.Fields(i); f.FieldName() != ResultMarkField) f.SetVisible(shown.contains(f.FieldName(), Qt::CaseInsensitive));
    // The mark column, where present, keeps position 0. Dt then goes to 1 and Memo, the twelfth
    // name, to 12; without the mark they go to 0 and 11.
    const int first = dataSet.FindField(ResultMarkField) ? 1 : 0;
    // Placed in ascending order, so moving a later field forward does not shift those already
    // placed. Names the view lacks are skipped.
    for (int at = 0; at < shown.size(); ++at)
        if (TField* f = dataSet.FindField(shown[at])) f->SetIndex(first + at);
}

} // namespace orvia::modules::projects
