/*
 * Runs the list and the entry of service demands and installation bills, two kinds of record kept
 * in one table and told apart by ProjTypeNo. InstallMode holds the kind being entered; it must be
 * right before the form enters an editing state, because SetFormState lays out the dialog and
 * enables the actions from it. While browsing, lockClosed fits the actions to the listed record.
 * Imported stock-out lines pass to the save through the rule's ImportRows, which is emptied when
 * an entry begins and after a save. The query panel, quick filters, pages, bills and entry fields
 * are helper objects made in the constructor.
 */
#include "modules/projects/demands/TTDF005Form.h"

#include "modules/projects/analysis/TTAD022Form.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/projects/demands/ServiceDemandClosing.h"
#include "modules/projects/demands/TFaultEquipmentDialog.h"
#include "modules/projects/demands/TTDF005_5Form.h"
#include "modules/projects/demands/TServiceDemandBills.h"
#include "modules/projects/demands/TServiceDemandEntry.h"
#include "modules/projects/demands/TServiceDemandQuery.h"
#include "modules/projects/demands/TServiceDemandPages.h"
#include "modules/projects/demands/TTDF005ImportForm.h"
#include "modules/projects/demands/TTDF005Rule.h"
#include "modules/projects/demands/TTDF005_4Form.h"
#include "modules/projects/ledger/TTBD007_EquipmentServerForm.h"
#include "modules/projects/templates/TTAF187Form.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <cmath>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <tuple>

namespace orvia::modules::projects {

namespace {

// Latin-1 is enough for field and table names; the Chinese captions need QStringLiteral or
// fromUtf8.
QString field(const char* name) { return QString::fromLatin1(name); }

// The columns the list shows, in order.
const char* const ListColumns[] = {"ProjNo",        "ServiceTypeNm", "ExteriorUnitNm", "CustDeptName", "CustManNm",       "TELNo",
                                   "PutInDeptNm",   "PutInManNm",    "PutInTime",      "ExpecCompTime", "StartTime",       "EndTime",
                                   "RegManNm",      "RegTime",       "BlProcStateName", "PigeOnHoleTime", "OrderTime",      "ResponseDt"};

// Each time column of the list shows its day with the time of day beside it ("hh:mm"), or whichever
// of the two is set.
const std::pair<const char*, const char*> DayTimes[] = {
    {"PutInTime", "PutInDt"}, {"ExpecCompTime", "ExpecCompDt"}, {"StartTime", "StartDt"}, {"EndTime", "EndDt"}};

// A day with 14:30 beside it reads as the day, a blank and "14:30". A time of exactly 00:00 counts
// as not set and leaves the day alone, a missing day leaves the time alone, and with neither the
// text is empty.
QString dayAndTime(const TField* day, const TField& time)
{
    QStringList parts;
    if (day && !day->IsNull()) parts << day->AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (!time.IsNull() && time.AsDateTime().time() != QTime(0, 0)) parts << time.AsDateTime().time().toString(QStringLiteral("hh:mm"));
    return parts.join(u' ');
}

} // namespace

// Called for the base class's constructor argument, before the form exists, so it must not use any
// member of the form.
TBillFormDescriptor TTDF005Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTDF005Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("ProjNo");
    d.Master = {field("TDF005"), QStringLiteral("SELECT * FROM TDF005"),
                QStringLiteral("PutInManNo,PutInDeptNo,PutInTime,PutInDt,StartDt,StartTime,EndDt,EndTime,ProjNo,ProjTypeNo,ProjName,ProjDescr,"
                               "FinishState,EndManNo,RegManNo,RegTime,BlProcStateNo,BlActStateNo,ExteriorUnitNo,ExpecCompDt,ExpecCompTime,"
                               "CustDeptNo,CustManNo,Memo,IfMessageOrigin,ChangeState"),
                field("ProjNo")};
    // The rows are read through VAD020_1, which can carry more columns than the list beside it
    // names. PrdNm and EquipmentListNo, which the import and the equipment dialog fill, are not in
    // that list.
    d.Detail = {field("TAD020"), QStringLiteral("SELECT * FROM VAD020_1"),
                QStringLiteral("ProjNo,EquipmentSn,RowMark,ListSn,EquipmentNo,EquipmentSysNo,FailDescr,Memo"), field("EquipmentSn")};
    d.Result = {field("VDF005"), QStringLiteral("SELECT * FROM VDF005"), {}, field("ProjNo")};
    d.Lookups = {{field("ExteriorUnitNo"), field("TAF071")},   {field("CustDeptNo"), field("TAD003")},
                 {field("CustManNo"), field("TAD007")},        {field("PutInManNo"), field("TAF074")},
                 {field("PutInDeptNo"), field("TAF066_1")},    {field("RegManNo"), field("TAF074")},
                 {field("BlProcStateNo"), field("TAS032")},    {field("EquipmentNo"), field("TAF067_TBB012")},
                 {field("EquipmentSysNo"), field("TBD009_SysNo")}};
    d.MasterEdits = {{field("ProjNo"), QStringLiteral("服务需求号"), true},   {field("ExteriorUnitNo"), QStringLiteral("客户")},
                     {field("CustDeptNo"), QStringLiteral("客户部门")},       {field("CustManNo"), QStringLiteral("联系人")},
                     {field("PutInManNo"), QStringLiteral("提交人")},         {field("PutInDeptNo"), QStringLiteral("提交部门")},
                     {field("PutInDt"), QStringLiteral("提交日期")},          {field("ExpecCompDt"), QStringLiteral("期望完成日期")},
                     {field("StartDt"), QStringLiteral("开始日期")},          {field("EndDt"), QStringLiteral("结束日期")},
                     {field("ProjDescr"), QStringLiteral("服务描述")},        {field("RegManNo"), QStringLiteral("登记人"), true},
                     {field("BlProcStateNo"), QStringLiteral("单据状态"), true}, {field("Memo"), QStringLiteral("备注")}};
    d.DetailColumns = {{field("EquipmentSn"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("序号")},
                       {field("EquipmentNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("设备类别")},
                       {field("EquipmentSysNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("设备系统号")},
                       {field("FailDescr"), 220, TCellEditorKind::Auto, false, false, QStringLiteral("故障描述")},
                       {field("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.Rule = RuleOf<TTDF005Rule>();
    return d;
}

// The actions are made first, then the query panel and the quick filters, and last the pages,
// bills and entry fields, which are handed the form and can rely on what was made before them. The
// bills' actions go on the pages' bars once both exist.
TTDF005Form::TTDF005Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF005Form"));
    setWindowTitle(QStringLiteral("服务需求单"));
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->setText(QStringLiteral("服务需求单"));
    ActAppendOther = NewMenuActionList()->addAction(QStringLiteral("ActAppendOther"), QStringLiteral("安装调试单"));
    ActAppendOther->OnExecute = [this](TAction*) {
        // InitNewRecord reads m_beginInstallation to tell an explicit start of an installation
        // bill from continuous entry. InstallMode is set along with it, so that a state change
        // during Append already sees the right kind.
        m_beginInstallation = InstallMode = true;
        Append();
        m_beginInstallation = false;
    };
    if (QMenu* menu = NewMenu()) menu->addAction(ActAppendOther);
    ActAssignTask = ActionList()->addAction(QStringLiteral("ActAssignTask"), QStringLiteral("任务分派"));
    ActAssignTask->OnExecute = [this](TAction*) {
        // A task needs a stored record, so the action does nothing outside an edit.
        if (GetFormState() == FormStates::Edit && m_pages) m_pages->AssignTask();
    };
    ActClose = ActionList()->addAction(QStringLiteral("ActClose"), QStringLiteral("结案"));
    ActClose->OnExecute = [this](TAction*) { CloseListed(); };
    ActSelectEquipment = ActionList()->addAction(QStringLiteral("ActSelectEquipment"), QStringLiteral("选择故障设备"));
    ActSelectEquipment->OnExecute = [this](TAction*) { SelectFaultEquipment(); };
    ActServiceRecords = ActionList()->addAction(QStringLiteral("ActServiceRecords"), QStringLiteral("服务记录"));
    ActServiceRecords->OnExecute = [this](TAction*) { ShowServiceRecords(); };
    ActTemplate = ActionList()->addAction(QStringLiteral("ActTemplate"), QStringLiteral("设置格式"));
    ActTemplate->OnExecute = [this](TAction*) { UseTemplate(); };
    ActImportStockOut = ActionList()->addAction(QStringLiteral("ActImportStockOut"), QStringLiteral("从出库单导入"));
    ActImportStockOut->OnExecute = [this](TAction*) { ImportFromStockOut(); };
    ActFaultAnalysis = ActionList()->addAction(QStringLiteral("ActFaultAnalysis"), QStringLiteral("故障分析"));
    ActFaultAnalysis->OnExecute = [this](TAction*) { AnalyseFault(); };
    // The framework's own handler is copied into the new one and still does the deleting; the
    // check for locked rows only comes before it.
    if (TAction* deleteRow = Action(QStringLiteral("actDeleteDetail")))
        deleteRow->OnExecute = [this, base = deleteRow->OnExecute](TAction* a) {
            if (!equipmentRowLocked() && base) base(a);
        };
    ActQuietCustomers = ActionList()->addAction(QStringLiteral("ActQuietCustomers"), QStringLiteral("无报修客户查询"));
    ActQuietCustomers->OnExecute = [this](TAction*) { ShowQuietCustomers(); };

    // GetStartCondition, QueryProjNo and QueryDescr use m_query without a test, so it has to be
    // made before anything asks for the list's condition.
    m_query = std::make_unique<TServiceDemandQuery>(*this, *panQuery(), DataModule() ? &DataModule()->DBConn : nullptr);
    if (TDBGrid* list = ResultGrid(); list && list->parentWidget()) {
        m_filters = std::make_unique<TServiceDemandFilters>(datasetResult, list->parentWidget());
        // Inserting at the list's own index pushes the list down by one, which puts the bar
        // directly above it.
        if (auto* column = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) column->insertWidget(column->indexOf(list), m_filters->Bar);
        // A record made from a message that nobody took over yet stands out.
        list->OnGetCellParams = [this, framework = list->OnGetCellParams](TCellParams& cell) {
            // The framework colours the cell first, so that the colour set here is the one that
            // stays.
            if (framework) framework(cell);
            const TField* origin = datasetResult.FindField(QStringLiteral("IfMessageOrigin"));
            const TField* taken = datasetResult.FindField(QStringLiteral("ChangeState"));
            if (!origin || !taken || cell.row < 0 || cell.row >= datasetResult.RecordCount()) return;
            // Read by row number because the cell being painted is seldom on the current record,
            // which is all that the fields themselves show.
            const Variant fromMessage = datasetResult.ValueAt(cell.row, origin->Index()), takenOver = datasetResult.ValueAt(cell.row, taken->Index());
            // A ChangeState that is null counts as not taken over.
            if (!fromMessage.isNull() && fromMessage.toBool() && (takenOver.isNull() || !takenOver.toBool())) cell.background = QColor(0xBF, 0xD8, 0xF4);
        };
    }

    m_rowNumbers = std::make_unique<TDatasetRowNum>(&datasetDetail, field("EquipmentSn"));
    m_rowMarks = std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString());
    if (QTabWidget* tabs = PageControl1(); tabs && tabs->count() > 0 && tabs->widget(0)) {
        auto* analyses = new TDBGrid(tabs->widget(0));
        analyses->setObjectName(QStringLiteral("GridTAD022"));
        analyses->SetReadOnly(true);
        analyses->SetDataSet(&FaultAnalyses);
        analyses->setMaximumHeight(120);
        if (QLayout* layout = tabs->widget(0)->layout()) layout->addWidget(analyses);
        FaultAnalyses.AfterOpen.add([](TDataSet& rows) {
            // The view is read with all its columns, so each is hidden first and the five wanted
            // ones are then shown and put in order. A column the view lacks leaves no gap.
            for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
            int at = 0;
            for (const auto& [name, caption] : {std::pair{"PartsNm", "损坏部件"}, {"FailCauseName", "故障原因"}, {"FailResolventNo", "解决办法"},
                                                {"Memo", "备注"}, {"ServiceDemandNo", "服务需求号"}})
                if (TField* f = rows.FindField(QLatin1String(name))) {
                    f->SetVisible(true);
                    f->SetDisplayLabel(QString::fromUtf8(caption));
                    f->SetIndex(at++);
                }
        });
        for (auto* event : {&datasetDetail.AfterScroll, &datasetDetail.AfterOpen})
            event->add([this](TDataSet&) {
                // Outside browsing nothing is read: the entry walks the equipment rows in loops,
                // and each step would otherwise run a query.
                if (GetFormState() == FormStates::Browse || GetFormState() == FormStates::BrowseOnly) LoadFaultAnalyses();
            });
    }
    m_pages = std::make_unique<TServiceDemandPages>(*this);
    m_bills = std::make_unique<TServiceDemandBills>(*this);
    m_entry = std::make_unique<TServiceDemandEntry>(*this);
    m_pages->AddToBars(m_bills->Actions);
}

// Defined in this file because deleting through a unique_ptr needs the complete types of the
// helper objects, which are included here.
TTDF005Form::~TTDF005Form() = default;

std::unique_ptr<TRule> TTDF005Form::CreateRule() { return TvqQueryInputForm::CreateRule(); }

// Everything after the base class's part runs at the first showing only. A second pass would add
// the buttons and tool bar actions twice and replace the list the operator is working with.
void TTDF005Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // Opened from the menu the list shows at once: the records of the days up to today.
    if (m_shown) return;
    m_shown = true;
    // "新增" begins a service demand; "结案" sits on the tool bar beside the list's actions.
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->setText(GetPhrase(10016));
    // "结案" and "无报修客户查询" sit with the quick filters above the list.
    if (m_filters)
        for (TAction* action : {ActClose, ActQuietCustomers}) {
            auto* button = new QToolButton(m_filters->Bar);
            // The button takes its text and enabled state from the action, so the change between
            // closing and reopening made by lockClosed shows here too.
            button->setDefaultAction(action);
            m_filters->Bar->layout()->addWidget(button);
        }
    if (QToolBar* bar = ToolBar(); bar && ActClose) {
        bar->addAction(ActAssignTask);
        bar->addAction(ActSelectEquipment);
        bar->addAction(ActImportStockOut);
        bar->addAction(ActServiceRecords);
        bar->addAction(ActFaultAnalysis);
        // "设置格式" on the menu of "服务描述:".
        auto* formats = new QMenu(this);
        formats->addAction(ActTemplate);
        m_entry->ActAppendTemplate->setMenu(formats);
        bar->addAction(m_entry->ActAppendTemplate);
        bar->addAction(m_entry->ActDescribe);
        bar->addAction(m_entry->ActFaults);
    }
    m_bills->ShowKindsInUse();
    // Querying here would replace the one record the opener listed, so this path ends before the
    // trees are filled and the list is read. SetFormState closes the form after the entry.
    if (EditOnOpen) {
        // The opener listed the record to edit.
        if (datasetResult.Active() && !datasetResult.IsEmpty())
            if (TAction* edit = Action(QStringLiteral("actEdit"))) edit->Execute();
        return;
    }
    // The list opens on the records submitted today.
    m_query->FillTrees(DataModule() ? &DataModule()->DBConn : nullptr);
    // When the query action is hidden or disabled, the list isn't read at opening either.
    if (TAction* query = Action(QStringLiteral("actQuery")); !query || (query->isVisible() && query->isEnabled())) {
        // The day is the server's, so a wrong clock on the workstation doesn't shift the list.
        const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date();
        m_query->SubmittedBetween(today, today);
        RunQuery(GetStartCondition(), false, true);
    }
}

// Fills what a new record needs before the operator sees it. The kind is settled first, as
// ProjTypeNo is written from InstallMode: 'D' for an installation bill, 'B' for a service demand.
void TTDF005Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Lines imported for an earlier record must not be taken along into this one.
    if (auto* rule = dynamic_cast<TTDF005Rule*>(GetRule())) rule->ImportRows.clear();
    TvqDM* dm = DataModule();
    // Read once, so that the submission day, the submission time and the registration time agree
    // with each other.
    const DateTime now = GetServerDateTime(dm ? &dm->DBConn : nullptr);
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    // "安装调试单" begins an installation bill; continuous entry keeps the kind of the one saved last.
    if (m_beginInstallation) InstallMode = true;
    set("ProjTypeNo", Variant(QString::fromLatin1(InstallMode ? "D" : "B")));
    set("PutInDt", Variant(DateTime::fromQDate(now.date())));
    set("PutInTime", Variant(now));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    set("RegTime", Variant(now));
    set("RegManNo", me.isEmpty() ? Variant::null() : Variant(me));
    for (const char* off : {"FinishState", "IfMessageOrigin", "ChangeState"}) set(off, Variant(false));
    if (m_entry) m_entry->ClearTimes(now);
}

// Tells whether the current equipment row must stay, and shows the message itself, so it belongs
// only where a deletion is being tried. With LockedEquipmentSn at 3, rows 1 to 3 stay and row 4,
// added in this edit, may go. A row without a number is free, and 0 locks nothing.
bool TTDF005Form::equipmentRowLocked()
{
    if (GetFormState() != FormStates::Edit || LockedEquipmentSn <= 0 || !datasetDetail.Active() || datasetDetail.IsEmpty()) return false;
    const TField* sn = datasetDetail.FindField(field("EquipmentSn"));
    if (!sn || sn->IsNull() || sn->AsInteger() > LockedEquipmentSn) return false;
    ShowMessage(QStringLiteral("该设备已有工作登记，不能删除！"));
    return true;
}

void TTDF005Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VDF005"));
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            TField& f = dataSet.Fields(i);
            // The column that marks rows is the framework's and keeps the visibility it was given.
            if (f.FieldName() == GetResultMarkFieldName()) continue;
            bool shown = false;
            for (const char* c : ListColumns) shown = shown || f.FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
            f.SetVisible(shown);
        }
        // The mark column keeps position 0 if there is one, and the listed columns follow from 1;
        // without it they start at 0. Only columns that are found advance the position.
        const int first = dataSet.FindField(GetResultMarkFieldName()) ? 1 : 0;
        int at = first;
        for (const char* c : ListColumns)
            if (TField* f = dataSet.FindField(QLatin1String(c))) f->SetIndex(at++);
        // Only the text shown is changed; day and time remain two fields with their own values.
        // The day's name is copied into the handler, which runs long after this loop has ended.
        for (const auto& [time, day] : DayTimes)
            if (TField* f = dataSet.FindField(QLatin1String(time)))
                f->OnGetText.add([&dataSet, day = QLatin1String(day)](TField& shown, QString& text, bool) {
                    text = dayAndTime(dataSet.FindField(day), shown);
                });
        if (TField* filed = dataSet.FindField(QStringLiteral("PigeOnHoleTime")))
            filed->OnGetText.add([](TField& f, QString& text, bool) {
                // Filing is shown by its day only, and a bill that isn't filed shows nothing.
                text = f.IsNull() ? QString() : f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
            });
    } else if (&dataSet == &datasetMaster) {
        SetDisplayLabels(dataSet, QStringLiteral("VDF005"));
    } else {
        SetDisplayLabels(dataSet, QStringLiteral("VAD020"));
    }
}

// Also false when nothing is listed, so false alone doesn't mean an open record; lockClosed tests
// for rows as well.
bool TTDF005Form::listedClosed() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField* state = datasetResult.FindField(QStringLiteral("BlProcStateNo"));
    return state && state->AsString().trimmed().toUpper() == u"END";
}

// The base class sets the state and its own actions first, and what follows corrects them for the
// kind of record and for closed ones. Helpers that don't exist yet are skipped, so a state may be
// set while the form is still being built.
void TTDF005Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    for (TAction* action : {ActSelectEquipment, ActTemplate, m_entry ? m_entry->ActDescribe : nullptr, m_entry ? m_entry->ActAppendTemplate : nullptr,
                            m_entry ? m_entry->ActFaults : nullptr})
        if (action) action->setEnabled(entering);
    // Installation bills are made from what left the depot.
    if (ActImportStockOut) ActImportStockOut->setEnabled(entering && InstallMode);
    // A task is given to a record that exists and is not closed.
    if (ActAssignTask) {
        ActAssignTask->setVisible(state != FormStates::Append);
        ActAssignTask->setEnabled(state == FormStates::Edit && !listedClosed());
    }
    if (m_entry) {
        m_entry->ApplyLayout(showsInstallation(state));
        // Each time the dialog is prepared the middle rows start hidden.
        m_entry->ShowMiddleRows(false);
    }
    // The controls' states the framework just set give way to what the customer allows.
    if (m_entry && (state == FormStates::Append || state == FormStates::Edit)) m_entry->FollowCustomer(false);
    if (m_entry && state == FormStates::Edit) m_entry->LoadTimes();
    // Compared with the state of the last call, so that the two blocks below run only when an
    // entry begins or ends. Setting the same state again, or going from append to edit, triggers
    // neither.
    const bool wasEntering = m_lastState == FormStates::Append || m_lastState == FormStates::Edit;
    m_lastState = state;
    // An entry begins without a saved number: a cancel leaves none.
    if (entering && !wasEntering) SavedProjNo.clear();
    if (!entering && wasEntering) {
        if (m_entry) m_entry->LoadTimes();
        // The lock belongs to the record whose edit has just ended.
        if (state != FormStates::Edit) LockedEquipmentSn = 0;
        // Handed one record, the form is done with it once it is saved or cancelled.
        if (EditOnOpen && !IsShownAsDialog()) QTimer::singleShot(0, this, [this] { close(); });
    }
    // Comes late because the base class has by now enabled editing and deleting without regard to
    // closed records.
    if (state == FormStates::Browse || state == FormStates::BrowseOnly) lockClosed();
    showDialogButtons();
}

// Adds the dialog's extra buttons once, at the first time a dialog is there; later calls only show
// or hide them. Two of the buttons carry the same caption, "设备故障描述", and showDialogButtons leaves
// visible the one that fits the kind being entered.
void TTDF005Form::RefreshBeforeDialog()
{
    TvqQueryInputForm::RefreshBeforeDialog();
    TvqQueryInputDialog* dialog = InputDialog();
    if (dialog && m_dialogButtons.empty() && m_entry) {
        // A demand's units are described in their dialog; an installation's are chosen from the ledger.
        for (const auto& [action, name, caption] :
             {std::tuple{m_entry->ActFaults, "btnFaults", "设备故障描述"}, std::tuple{ActSelectEquipment, "btnSelectEquipment", "设备故障描述"},
              std::tuple{ActImportStockOut, "btnImportStockOut", "从出库单导入"}, std::tuple{m_entry->ActDescribe, "btnDescribe", "服务描述"},
              std::tuple{ActAssignTask, "btnAssignTask", "任务分派"}})
            m_dialogButtons.push_back({action, dialog->AddBottomButton(action, QLatin1String(name), QString::fromUtf8(caption))});
    }
    showDialogButtons();
}

// Entered, the kind being entered decides; shown, the listed record's kind.
bool TTDF005Form::showsInstallation(uint8_t state) const
{
    if (state == FormStates::Append || state == FormStates::Edit) return InstallMode;
    // With nothing listed the answer is no, so an empty list shows the layout of a service demand.
    const TField* kind = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FindField(QStringLiteral("ProjTypeNo")) : nullptr;
    return kind && kind->AsString().trimmed().toUpper() == u"D";
}

// Called after each change of state and before the dialog is prepared. Until the buttons have been
// made the loop has nothing to do. For an installation bill the equipment ledger and the stock-out
// import are offered, for a demand the fault and description dialogs.
void TTDF005Form::showDialogButtons()
{
    const uint8_t state = GetFormState();
    const bool installation = showsInstallation(state);
    for (const DialogButton& b : m_dialogButtons) {
        bool shown = true;
        if (b.action == ActSelectEquipment || b.action == ActImportStockOut) shown = installation;
        else if (m_entry && (b.action == m_entry->ActFaults || b.action == m_entry->ActDescribe)) shown = !installation;
        else if (b.action == ActAssignTask) shown = state != FormStates::Append;
        b.button->setVisible(shown);
    }
}

// Brings the actions and the pages in line with the listed record. The locking is repeated after
// the base class's part, and the pages are read again only if the record is another one than they
// show.
void TTDF005Form::DoRefreshTimer()
{
    TvqQueryInputForm::DoRefreshTimer();
    if (GetFormState() == FormStates::Browse) lockClosed();
    if (m_pages) m_pages->Load();
}

// A closed record is neither changed nor deleted; the record moved to decides. Only
// installation bills are filed.
void TTDF005Form::lockClosed()
{
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // Without rows this is false as well, so an empty list offers neither edit nor delete.
    const bool open = rows && !listedClosed();
    if (m_bills) m_bills->RefreshActions();
    if (ActClose) {
        ActClose->setEnabled(rows && GetFormState() == FormStates::Browse);
        // One action serves both ways: phrase 10009 stands on it for an open record and 10008 for
        // a closed one. With nothing listed it keeps its last text.
        if (rows) ActClose->setText(GetPhrase(open ? 10009 : 10008));
    }
    for (const char* name : {"actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(open && GetFormState() == FormStates::Browse);
    // Filing is only ever switched off here, for records that aren't installation bills; for kind
    // 'D' the actions stay as they were set before.
    const TField* kind = rows ? datasetResult.FindField(QStringLiteral("ProjTypeNo")) : nullptr;
    if (kind && kind->AsString().trimmed().toUpper() != u"D")
        for (const char* name : {"ActPigeonhole", "ActCancelPigeonhole"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

// Closes the listed record, or reopens it if it is closed. Leaving the dialog without OK changes
// nothing, and a failure is shown and ends the method before the list is read again.
void TTDF005Form::CloseListed()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return;
    const TField* no = datasetResult.FindField(QStringLiteral("ProjNo"));
    // Copied out now, because the query further down replaces the rows it comes from.
    const QString projNo = no ? no->AsString().trimmed() : QString();
    if (projNo.isEmpty()) return;
    TADOConnection& connection = DataModule()->DBConn;
    try {
        // The record's state decides, not the caption; the server moves it only from that state.
        if (listedClosed()) {
            ReopenServiceDemand(connection, projNo);
        } else {
            TTDF005_4Form dialog(this);
            dialog.setDataModule(DataModule());
            dialog.Initialize();
            // The proposed times must be in the dialog before it opens; what it holds after OK is
            // what the record is closed with.
            dialog.Times = ProposeCloseTimes(connection, projNo);
            const int answer = RunCloseTimes ? RunCloseTimes(dialog) : dialog.ShowModal();
            if (answer != mrOk) return;
            CloseServiceDemand(connection, projNo, dialog.Times);
        }
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // The query runs with the panel as it stands. A record just closed drops out of a list of open
    // ones, and then Locate doesn't find it and the actions follow whichever row is current.
    RunQuery(GetStartCondition(), false, true);
    datasetResult.Locate(QStringLiteral("ProjNo"), Variant(projNo));
    lockClosed();
    // Forced, because the record can be the one the pages already show while its state has
    // changed.
    if (m_pages) m_pages->Load(true);
}

// Works in two passes: the chosen stock-out lines are first read and checked, and only then are
// the record's head and equipment rows written. A refusal therefore returns false with the entry
// untouched. True means that the equipment rows were replaced and the rule knows the lines.
bool TTDF005Form::ImportStockOut(const std::vector<std::pair<QString, int>>& rows)
{
    auto* rule = dynamic_cast<TTDF005Rule*>(GetRule());
    const uint8_t state = GetFormState();
    if (!rule || rows.empty() || !DataModule() || (state != FormStates::Append && state != FormStates::Edit) || !InstallMode) return false;
    TADOConnection& connection = DataModule()->DBConn;
    struct Piece {
        QString cls, product, serial;
    };
    std::vector<Piece> pieces;
    QString customer;
    std::unique_ptr<TADODataSet> head;
    for (const auto& [bill, mark] : rows) {
        const bills::SqlArgs line{{QStringLiteral("No"), Variant(bill)}, {QStringLiteral("Mark"), Variant(mark)}};
        auto found = bills::openRows(connection,
                                     QStringLiteral("SELECT P.PrdClsNo, P.PrdNm, L.Num, M.CAUnitNo, M.CustContactMan, M.DeptNo, M.EmpNo, M.OperationDt "
                                                    "FROM TBC016 L INNER JOIN TBC015 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo "
                                                    "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                                    "WHERE L.BlKindNo = 'TBC015' AND L.BlNo = :No AND L.RowMark = :Mark"),
                                     line);
        // A line that can't be found is passed over; the import fails only if this leaves none.
        if (found->IsEmpty()) continue;
        const QString unit = found->FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        // The first line found fixes the customer, and each later line has to name the same one.
        if (!head) {
            customer = unit;
        } else if (unit != customer) {
            ShowMessage(QStringLiteral("只能钩选同一客户的出库单"));
            return false;
        }
        auto serials = bills::openRows(connection,
                                       QStringLiteral("SELECT S.ListNo, R.UserNo, U.CAUnitNm FROM TBC025 S "
                                                      "LEFT OUTER JOIN TBD009 D ON D.PrdListNo = S.ListNo "
                                                      "LEFT OUTER JOIN TBD007 R ON R.EquipmentRegNo = D.EquipmentRegNo "
                                                      "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = R.UserNo "
                                                      "WHERE S.BlKindNo = 'TBC015' AND S.BlNo = :No AND S.RowMark = :Mark AND S.ListNo <> '' ORDER BY S.ID"),
                                       line);
        QStringList numbers;
        for (serials->First(); !serials->Eof(); serials->Next()) {
            const QString serial = serials->FieldByName(QStringLiteral("ListNo")).AsString().trimmed();
            // A serial number that is already in TBD009 stops the whole import, even where the
            // joins find no user for it; the message then has no unit name.
            if (!serials->FieldByName(QStringLiteral("UserNo")).IsNull() ||
                !bills::openRows(connection, QStringLiteral("SELECT 1 FROM TBD009 WHERE PrdListNo = :S"), {{QStringLiteral("S"), Variant(serial)}})->IsEmpty()) {
                ShowMessage(found->FieldByName(QStringLiteral("PrdNm")).AsString().trimmed() + QStringLiteral("(序列号：") + serial +
                            QStringLiteral("),已被") + serials->FieldByName(QStringLiteral("CAUnitNm")).AsString().trimmed() + QStringLiteral("单位使用"));
                return false;
            }
            numbers << serial;
        }
        // One unit per piece begun; serial numbers by position unless the line has more of them than pieces.
        const int count = std::max(0, int(std::ceil(found->FieldByName(QStringLiteral("Num")).AsFloat() - 1e-9)));
        for (int i = 0; i < count; ++i)
            pieces.push_back({found->FieldByName(QStringLiteral("PrdClsNo")).AsString().trimmed(), found->FieldByName(QStringLiteral("PrdNm")).AsString(),
                              numbers.size() <= count && i < numbers.size() ? numbers[i] : QString()});
        // Moved only at the end of the round, because the row is still read above. The first line
        // found supplies the head of the record.
        if (!head) head = std::move(found);
    }
    if (!head) return false;
    // Carries null over as null, so a field that is empty on the stock-out bill also clears what
    // had been entered here.
    const auto copy = [&](const char* from, const char* to) {
        const TField& f = head->FieldByName(QString::fromLatin1(from));
        datasetMaster.FieldByName(QString::fromLatin1(to)).SetValue(f.IsNull() ? Variant::null() : f.Value());
    };
    // During an append or a pending change the dataset is already open for writing, and only an
    // idle one has to be switched.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    copy("CAUnitNo", "ExteriorUnitNo");
    copy("CustContactMan", "CustManNo");
    copy("DeptNo", "PutInDeptNo");
    copy("EmpNo", "PutInManNo");
    copy("OperationDt", "PutInDt");
    // The import replaces the equipment rows instead of adding to them. Going to the first row
    // each time makes the loop independent of where a deletion leaves the cursor.
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
    for (const Piece& piece : pieces) {
        datasetDetail.Append();
        datasetDetail.FieldByName(QStringLiteral("EquipmentNo")).SetValue(piece.cls.isEmpty() ? Variant::null() : Variant(piece.cls));
        // Product name and serial number are written only if the dataset has those fields, while
        // the class and the fault text are required.
        if (TField* name = datasetDetail.FindField(QStringLiteral("PrdNm"))) name->SetValue(Variant(piece.product));
        if (TField* serial = datasetDetail.FindField(QStringLiteral("EquipmentListNo")))
            serial->SetValue(piece.serial.isEmpty() ? Variant::null() : Variant(piece.serial));
        datasetDetail.FieldByName(QStringLiteral("FailDescr")).SetValue(Variant(QStringLiteral("安装调试")));
        datasetDetail.Post();
    }
    // Set last, so that a refused import leaves the lines of an earlier successful one in the
    // rule.
    rule->ImportRows = rows;
    return true;
}

// Opens the picker under the same conditions that ImportStockOut checks for itself, so that nobody
// chooses lines which would then be turned down. The picker is kept between calls, and its target
// and handler are set anew each time.
void TTDF005Form::ImportFromStockOut()
{
    auto* rule = dynamic_cast<TTDF005Rule*>(GetRule());
    const uint8_t state = GetFormState();
    if (!rule || !DataModule() || (state != FormStates::Append && state != FormStates::Edit) || !InstallMode) return;
    TTDF005ImportForm& picker = purchasing::KeepDialog(m_stockOutPicker, *this);
    picker.SetTarget(datasetMaster, datasetDetail, *rule);
    // The result goes back to the picker, which learns from it whether the lines were taken.
    picker.OnImport = [this](const std::vector<std::pair<QString, int>>& lines) { return ImportStockOut(lines); };
    try {
        picker.PrepareImport();
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    if (RunStockOutPicker) RunStockOutPicker(picker);
    else picker.ShowModal();
}

// Brings the equipment rows in line with the units chosen in the dialog: units no longer chosen
// go, those still chosen keep their row and its fault text, and new ones are added at the end.
// Rows without a system number are left alone. Rows A, B and a blank one with B and C chosen
// become B, the blank one and C.
void TTDF005Form::SelectFaultEquipment()
{
    const uint8_t state = GetFormState();
    if (!DataModule() || (state != FormStates::Append && state != FormStates::Edit)) return;
    // A row still being typed is stored first, so that the walk below counts its unit too.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    QStringList units;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        if (const TField& unit = datasetDetail.FieldByName(field("EquipmentSysNo")); !unit.IsNull() && !unit.AsString().trimmed().isEmpty())
            units << unit.AsString().trimmed();
    const TField& customer = datasetMaster.FieldByName(field("ExteriorUnitNo"));
    TFaultEquipmentDialog dialog(DataModule()->DBConn, datasetMaster.FieldByName(field("ProjNo")).AsString(),
                                 customer.IsNull() ? QString() : customer.AsString(), units, this);
    dialog.setDataModule(DataModule());
    const int answer = RunEquipmentDialog ? RunEquipmentDialog(dialog) : dialog.ShowModal();
    // Leaving the dialog otherwise keeps the rows as they were.
    if (answer != mrOk) return;
    const auto& chosen = dialog.Selected;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    const QString picked = dialog.Customer->Value().trimmed();
    // The customer picked in the dialog comes first, and without one the first unit's customer is
    // used. If both are empty the record keeps the customer it has.
    const QString unitCustomer = picked.isEmpty() && !chosen.empty() ? chosen.front().customer : picked;
    if (!unitCustomer.isEmpty()) datasetMaster.FieldByName(field("ExteriorUnitNo")).SetValue(Variant(unitCustomer));
    // The first unit's user is the customer's contact.
    if (!chosen.empty()) {
        // An empty code becomes null, so a unit without department or user also clears the contact
        // that was entered before.
        const auto code = [](const QString& v) { return v.isEmpty() ? Variant::null() : Variant(v); };
        datasetMaster.FieldByName(field("CustDeptNo")).SetValue(code(chosen.front().usedDept));
        datasetMaster.FieldByName(field("CustManNo")).SetValue(code(chosen.front().usedMan));
    }
    QStringList kept;
    for (const auto& unit : chosen) kept << unit.systemNo;
    // The loop has no step of its own, because after a deletion the cursor already stands on the
    // following row; moving on as well would skip that row unchecked.
    for (datasetDetail.First(); !datasetDetail.Eof();) {
        const QString unit = datasetDetail.FieldByName(field("EquipmentSysNo")).AsString().trimmed();
        if (!unit.isEmpty() && !kept.contains(unit)) {
            datasetDetail.Delete();
            continue;
        }
        datasetDetail.Next();
    }
    // Collected after the deletions, so that a unit which kept its row isn't added a second time.
    QStringList present;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) present << datasetDetail.FieldByName(field("EquipmentSysNo")).AsString().trimmed();
    for (const auto& unit : chosen) {
        if (present.contains(unit.systemNo)) continue;
        datasetDetail.Append();
        datasetDetail.FieldByName(field("EquipmentNo")).SetValue(unit.kind.isEmpty() ? Variant::null() : Variant(unit.kind));
        datasetDetail.FieldByName(field("EquipmentSysNo")).SetValue(Variant(unit.systemNo));
        if (TField* name = datasetDetail.FindField(field("PrdNm"))) name->SetValue(Variant(unit.product));
        if (TField* serial = datasetDetail.FindField(field("EquipmentListNo")))
            serial->SetValue(unit.serial.isEmpty() ? Variant::null() : Variant(unit.serial));
        // Only installation bills get a ready text; for a service demand the fault is left to be
        // described.
        if (InstallMode) datasetDetail.FieldByName(field("FailDescr")).SetValue(Variant(GetPhrase(10028)));
        datasetDetail.Post();
    }
}

// Needs a current equipment row with a system number and does nothing without one. The equipment
// class and the customer are passed along, as empty text where their fields are missing.
void TTDF005Form::ShowServiceRecords()
{
    const TField* unit = datasetDetail.Active() && !datasetDetail.IsEmpty() ? datasetDetail.FindField(field("EquipmentSysNo")) : nullptr;
    if (!DataModule() || !unit || unit->IsNull() || unit->AsString().trimmed().isEmpty()) return;
    try {
        TTBD007_EquipmentServerForm dialog(DataModule()->DBConn, this);
        dialog.setDataModule(DataModule());
        dialog.setWindowTitle(GetPhrase(10004));
        const TField* type = datasetDetail.FindField(field("EquipmentNo"));
        const TField* customer = datasetMaster.FindField(field("ExteriorUnitNo"));
        dialog.ShowEquipment(type ? type->AsString() : QString(), customer ? customer->AsString() : QString(), {QString(), unit->AsString()});
        if (RunServiceRecords) RunServiceRecords(dialog);
        else dialog.ShowModal();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Reads the earlier fault analyses for the serial number of the current equipment row. The dataset
// is closed before its command changes, and the text is set before the parameter, whose name comes
// from that text.
void TTDF005Form::LoadFaultAnalyses()
{
    if (!DataModule()) return;
    const TField* serial = datasetDetail.Active() && !datasetDetail.IsEmpty() ? datasetDetail.FindField(field("EquipmentListNo")) : nullptr;
    FaultAnalyses.Close();
    FaultAnalyses.SetConnection(&DataModule()->DBConn);
    FaultAnalyses.SetCommandText(QStringLiteral("SELECT * FROM VAD022_1 WHERE PrdListNo = :Serial ORDER BY ID"));
    // A row without serial number shows none.
    FaultAnalyses.Parameters().ParamByName(QStringLiteral("Serial")).SetValue(
        Variant(serial && !serial->IsNull() && !serial->AsString().trimmed().isEmpty() ? serial->AsString().trimmed() : QStringLiteral("-9999")));
    // Opened even when the row has no serial number, so that the grid is set up with its columns
    // and is merely empty.
    FaultAnalyses.Open();
}

// Only service demands can be analysed, and only for an equipment row with a serial number, as
// analyses are looked up by it; either lack is reported in a message. The demand is taken from the
// list and the unit from the equipment rows.
void TTDF005Form::AnalyseFault()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const TField* kind = datasetResult.FindField(field("ProjTypeNo"));
    if (!kind || kind->AsString().trimmed().toUpper() != u"B") {
        MessageBox(this, GetPhrase(10043), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const TField* serial = datasetDetail.Active() && !datasetDetail.IsEmpty() ? datasetDetail.FindField(field("EquipmentListNo")) : nullptr;
    if (!serial || serial->IsNull() || serial->AsString().trimmed().isEmpty()) {
        MessageBox(this, GetPhrase(10044), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        TTAD022Form dialog(*DataModule(), this);
        dialog.setDataModule(DataModule());
        dialog.ServiceDemandNo = datasetResult.FieldByName(field("ProjNo")).AsString().trimmed();
        dialog.RowMark = datasetDetail.FieldByName(field("RowMark")).AsInteger();
        dialog.EquipmentSn = datasetDetail.FieldByName(field("EquipmentSn")).AsInteger();
        dialog.SerialNo = serial->AsString().trimmed();
        dialog.EquipmentNo = datasetDetail.FieldByName(field("EquipmentNo")).AsString().trimmed();
        dialog.LoadAnalysis();
        if (RunFaultAnalysis) RunFaultAnalysis(dialog);
        else dialog.ShowModal();
        // Read again because the dialog may have changed the analyses shown below the equipment
        // rows.
        LoadFaultAnalyses();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Lets the operator maintain the stored format of the description and then puts that format into
// the record. The text is read back from the database under the same number and name, not taken
// from the form, so only what was saved there arrives. It replaces the description however the
// form was left, and with no stored text the description becomes null.
void TTDF005Form::UseTemplate()
{
    const uint8_t state = GetFormState();
    if (!DataModule() || (state != FormStates::Append && state != FormStates::Edit)) return;
    const QString textNo = QStringLiteral("1"), textName = QStringLiteral("服务描述");
    try {
        // Created hidden, so that the preset number and name are in place before the form is first
        // shown.
        std::unique_ptr<QWidget> made(CreateObjectForm(&TTAF187Form::staticMetaObject, QStringLiteral("TAF187"), ShowHidden));
        auto* templates = qobject_cast<TTAF187Form*>(made.get());
        if (!templates) return;
        templates->PresetTextNo = textNo;
        templates->PresetTextName = textName;
        if (RunTemplateForm) {
            templates->show();
            RunTemplateForm(*templates);
        } else {
            templates->ShowModal();
        }
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    const QString text = TTAF187Form::TemplateText(DataModule()->DBConn, textNo, textName);
    datasetMaster.FieldByName(field("ProjDescr")).SetValue(text.isEmpty() ? Variant::null() : Variant(text));
}

// Independent of the listed record and of the form's state; it needs only the database connection.
void TTDF005Form::ShowQuietCustomers()
{
    if (!DataModule()) return;
    try {
        TTDF005_5Form query(DataModule()->DBConn, this);
        query.setDataModule(DataModule());
        if (RunQuietCustomers) RunQuietCustomers(query);
        else query.ShowModal();
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

QPoint TTDF005Form::GetInputDialogSize() const
{
    // isHidden is asked instead of isVisible because the size is needed before the dialog is on
    // the screen: a field in a window not yet shown is not visible, though nobody has hidden it.
    // With the summary the dialog is 110 higher, 580 instead of 470.
    const bool summary = m_entry && m_entry->Summary && !m_entry->Summary->isHidden();
    return {650, summary ? 580 : 470};
}

// Returning false stops the edit. Once it may begin, this prepares what the entry depends on: an
// empty import list, the number up to which equipment rows are locked, and the kind of record.
bool TTDF005Form::FormEditBefore()
{
    if (listedClosed()) {
        ShowMessage(QStringLiteral("已结案的服务需求单不能修改！"));
        return false;
    }
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    if (auto* rule = dynamic_cast<TTDF005Rule*>(GetRule())) rule->ImportRows.clear();
    // Rows that work was recorded on stay in the record.
    LockedEquipmentSn = 0;
    if (const TField* no = datasetResult.FindField(field("ProjNo")); no && DataModule()) {
        const bills::SqlArgs record{{QStringLiteral("No"), Variant(no->AsString().trimmed())}};
        // One work record is enough to lock the equipment rows stored so far: with rows 1 to 3
        // saved the limit becomes 3. Rows added during this edit get higher numbers and can still
        // be removed. Without work records the limit stays 0.
        if (!bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TDF006 WHERE ProjNo = :No"), record)->IsEmpty()) {
            auto top = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MAX(EquipmentSn) AS Sn FROM TAD020 WHERE ProjNo = :No"), record);
            LockedEquipmentSn = top->IsEmpty() || top->FieldByName(QStringLiteral("Sn")).IsNull() ? 0 : top->FieldByName(QStringLiteral("Sn")).AsInteger();
        }
    }
    const TField* kind = datasetResult.FindField(QStringLiteral("ProjTypeNo"));
    // Taken from the listed record now, because SetFormState reads it when the form goes into the
    // edit.
    InstallMode = kind && kind->AsString().trimmed().toUpper() == u"D";
    return true;
}

bool TTDF005Form::FormDeleteBefore()
{
    // lockClosed only disables the action; this refuses the deletion itself.
    if (listedClosed()) {
        ShowMessage(QStringLiteral("已结案的服务需求单不能删除！"));
        return false;
    }
    return TvqQueryInputForm::FormDeleteBefore();
}

// Keeps the number of the saved record for SavedProjNo, which the next entry empties again. The
// quick filters are reset so that the new or changed record isn't hidden by an old choice, and the
// pages are read even if they already show this record.
void TTDF005Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    if (const TField* no = datasetMaster.FindField(QStringLiteral("ProjNo"))) SavedProjNo = no->AsString().trimmed();
    // In continuous entry the next record is of the same kind as this one; otherwise the next one
    // starts as a service demand.
    if (!GetContinueAppend()) InstallMode = false;
    if (m_filters) m_filters->Reset();
    if (auto* rule = dynamic_cast<TTDF005Rule*>(GetRule())) rule->ImportRows.clear();
    if (m_pages) m_pages->Load(true);
}

// Adds the tasks, work records and return visits as tables below the equipment rows. The grids are
// found by their object names, so renaming one drops its table from the print.
void TTDF005Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TvqQueryInputForm::FillPrintTemplateDetail(printTemplate);
    QPoint at = GetPrintDetailOrigin();
    for (const auto& [grid, caption, view, key] : {std::tuple{"GridTDF003", "任务分派", "VDF003", "ProjNo"},
                                                   {"GridTDF006", "工作登记单", "VDF006", "ProjNo"},
                                                   {"GridTBD004", "服务回访单", "VBD004", "ServiceDemandNo"}}) {
        auto* shown = findChild<TDBGrid*>(QString::fromLatin1(grid));
        if (!shown) continue;
        // Moved on only for a grid that exists, so a missing one leaves no gap: the tables stand
        // 3000, 6000 and 9000 below the origin if all three are found.
        at.ry() += 3000;
        print::TDataTableElement* table = printTemplate.AddGridTable(shown, at.x(), at.y(), QString::fromUtf8(caption));
        table->SetTableName(QString::fromLatin1(view));
        // Names the column that ties the rows to the record; the return visits call it
        // ServiceDemandNo where the other two have ProjNo.
        table->FKName = QString::fromLatin1(key);
    }
}

// Sends a message about a task by way of the form's own bill message. While SendBillMessage runs,
// the getters below answer for the task instead of the listed record, and emptying m_taskMessage
// afterwards gives them back to the record. The task number is the switch, so it must not be
// blank.
bool TTDF005Form::SendTaskMessage(const QString& taskNo, const QString& takerNo, const QString& text)
{
    m_taskMessage = {taskNo.trimmed(), takerNo.trimmed(), text};
    const bool sent = SendBillMessage();
    m_taskMessage = {};
    return sent;
}

// These five overrides test the same task number and have to change together; otherwise a task's
// text could go out under the number or kind of the demand.
QString TTDF005Form::GetBillMessageType() { return m_taskMessage.taskNo.isEmpty() ? TvqQueryInputForm::GetBillMessageType() : QStringLiteral("1"); }
QString TTDF005Form::GetBillMessageText() { return m_taskMessage.taskNo.isEmpty() ? TvqQueryInputForm::GetBillMessageText() : m_taskMessage.text; }
QString TTDF005Form::GetBillMessageExtra() { return m_taskMessage.taskNo.isEmpty() ? TvqQueryInputForm::GetBillMessageExtra() : m_taskMessage.takerNo; }
QString TTDF005Form::GetBlKindNo() const { return m_taskMessage.taskNo.isEmpty() ? TvqQueryInputForm::GetBlKindNo() : QStringLiteral("TDF003"); }
QString TTDF005Form::GetCurrentBillNo() const { return m_taskMessage.taskNo.isEmpty() ? TvqQueryInputForm::GetCurrentBillNo() : m_taskMessage.taskNo; }

// Built from the panel at each call, so a list read again after closing a record follows the
// controls as they are then.
TSqlCondition TTDF005Form::GetStartCondition() const { return m_query->Condition(); }
QLineEdit* TTDF005Form::QueryProjNo() const { return m_query->ProjNo; }
QLineEdit* TTDF005Form::QueryDescr() const { return m_query->Descr; }

} // namespace orvia::modules::projects
