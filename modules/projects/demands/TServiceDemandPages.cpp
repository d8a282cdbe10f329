/*
 * Adds tabs to the demand form for the listed demand's tasks, work records and visits, with two
 * pages of figures, and runs the actions on them. Load takes the demand's number from the form's
 * datasetResult into m_projNo, opens the three datasets for it, then renews the visits' text, the
 * figures in front and the state of the actions. Adding, changing and deleting go through
 * openPageForm, auditing through SwitchAudit, sending through SendTaskSms; after the work they
 * call Load(true) to show what was stored. A tab's index is its TServicePage value, so the order
 * of the tabs matters.
 */
#include "modules/projects/demands/TServiceDemandPages.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "modules/projects/demands/TTDF005Form.h"
#include "modules/projects/figures/TProjDataFrame.h"
#include "modules/projects/tasks/TTDF003Form.h"
#include "modules/projects/visits/TTBD004Form.h"
#include "modules/projects/work/TTDF006Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace orvia::modules::projects {

namespace {

// The demand's page operation: its tasks and work records are written by it.
constexpr int PageHandle = 270;
// The demands' approval of their work records and visits.
constexpr int AuditHandle = 263;

// One of the three dataset pages. The view is read for display, while the table's name goes into
// object names and is handed to the audit procedure.
struct PageInfo {
    const char* caption;
    const char* table;
    const char* view;
    const char* owner; // the view's column naming the demand
    const char* shown; // the grid's columns, in order (the visits: the text's)
};
// In the order of TServicePage from Tasks on, since info() finds an entry by position. The visits
// name the demand in ServiceDemandNo, the other two in ProjNo, hence the owner column.
const PageInfo Pages[] = {
    {"任务分派", "TDF003", "VDF003", "ProjNo", "TaskNo,OrderManNm,OrderTime,DemandCompDt,TakeOnManNm,TaskStateNm,RegManNm,RegTime,TaskExp"},
    {"工作登记单", "TDF006", "VDF006", "ProjNo",
     "PerformDeptNm,PerformManNm,WorkDescr,Dt,StartTime,EndTime,FinishStateStr,AuditStateStr,AuditManNm,AuditTime,RegTime,RelevancyTime"},
    {"服务回访单", "TBD004", "VBD004", "ServiceDemandNo",
     "ResponseRegNo,ResponseDt,EmpNm,CAUnitNm,CustManNm,WellStr,ResponseTypeName,CustNotion,Memo,AuditStateStr,AuditManNm,AuditTime"},
};
// Tasks is 1 and takes entry 0. Equipment and the figures pages have no entry here, so they must
// not be passed.
const PageInfo& info(TServicePage page) { return Pages[int(page) - 1]; }

// The trimmed text of the current row's field. A closed or empty dataset, an unknown field and a
// null all give an empty string, so callers test for emptiness alone and need no checks of their
// own.
QString textOf(const TDataSet& rows, const char* name)
{
    const TField* f = rows.Active() && !rows.IsEmpty() ? rows.FindField(QLatin1String(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// After these labels the visit's text goes on in a new line.
const QStringList BreakAfter = {QStringLiteral("员工"),     QStringLiteral("客户名称"), QStringLiteral("客户人员"), QStringLiteral("满意度"),
                                QStringLiteral("回访方式"), QStringLiteral("备注"),     QStringLiteral("客户意见"), QStringLiteral("审定时间")};

// Creates the form registered under the object code and hands it over as its own class. The first
// pointer lets go only after the cast succeeded; a form of another class is therefore destroyed
// here and the caller gets null.
template <class Form>
std::unique_ptr<Form> openForm(const char* objectCode)
{
    std::unique_ptr<QWidget> made(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(objectCode), ShowHidden));
    std::unique_ptr<Form> form(qobject_cast<Form*>(made.get()));
    if (form) made.release();
    return form;
}

} // namespace

// Counts on the form's page control holding one page, the equipment, at index 0. The pages added
// here then land on the indexes that CurrentPage and ShowPage convert to and from TServicePage.
TServiceDemandPages::TServiceDemandPages(TTDF005Form& form) : m_form(form)
{
    m_tabs = form.PageControl1();
    if (m_tabs && m_tabs->count() > 0) m_tabs->setTabText(0, QStringLiteral("故障设备"));
    TActionList* actions = form.ActionList();
    ActPageAppend = actions->addAction(QStringLiteral("ActPageAppend"), QStringLiteral("新增"));
    ActPageAppend->OnExecute = [this](TAction*) { Append(); };
    ActPageEdit = actions->addAction(QStringLiteral("ActPageEdit"), QStringLiteral("修改"));
    ActPageEdit->OnExecute = [this](TAction*) { EditCurrent(); };
    ActPageDelete = actions->addAction(QStringLiteral("ActPageDelete"), QStringLiteral("删除"));
    ActPageDelete->OnExecute = [this](TAction*) { DeleteCurrent(); };
    ActPageAudit = actions->addAction(QStringLiteral("ActPageAudit"), m_form.GetPhrase(10010));
    ActPageAudit->OnExecute = [this](TAction*) { SwitchAudit(); };
    ActPageSms = actions->addAction(QStringLiteral("ActPageSms"), QStringLiteral("发送短信"));
    ActPageSms->OnExecute = [this](TAction*) { SendTaskSms(); };
    // Keep this order: tasks become tab 1, works 2 and visits 3, matching both the enum and the
    // entries of Pages.
    for (TServicePage page : {TServicePage::Tasks, TServicePage::Works, TServicePage::Visits}) {
        TADODataSet& rows = page == TServicePage::Tasks ? Tasks : page == TServicePage::Works ? Works : Visits;
        auto* holder = new QWidget(m_tabs);
        holder->setObjectName(QStringLiteral("Page") + QLatin1String(info(page).table));
        auto* column = new QVBoxLayout(holder);
        auto* bar = new QToolBar(holder);
        // The bars share the same action objects, so there is one state for them all. It is right
        // for the page in front because RefreshActions runs again whenever the tab changes.
        for (TAction* a : {ActPageAppend, ActPageEdit, ActPageDelete, ActPageAudit, ActPageSms}) bar->addAction(a);
        m_bars.push_back(bar);
        column->addWidget(bar);
        if (page == TServicePage::Visits) {
            m_visitText = new QPlainTextEdit(holder);
            m_visitText->setObjectName(QStringLiteral("VisitText"));
            m_visitText->setReadOnly(true);
            column->addWidget(m_visitText);
            // The printed bill lists the visits as rows.
            auto* grid = new TDBGrid(holder);
            grid->setObjectName(QStringLiteral("GridTBD004"));
            grid->SetReadOnly(true);
            grid->SetDataSet(&rows);
            grid->hide();
            column->addWidget(grid);
        } else {
            auto* grid = new TDBGrid(holder);
            grid->setObjectName(QStringLiteral("Grid") + QLatin1String(info(page).table));
            grid->SetReadOnly(true);
            grid->SetDataSet(&rows);
            column->addWidget(grid);
        }
        if (m_tabs) m_tabs->addTab(holder, QString::fromUtf8(info(page).caption));
        // Runs after each opening, so a reload gets its labels and columns again. The visits need
        // the labels too: renderVisits prints them and decides its line breaks by them.
        rows.AfterOpen.add([this, page](TDataSet& opened) {
            m_form.SetDisplayLabels(opened, QLatin1String(info(page).view));
            const QStringList shown = QString::fromLatin1(info(page).shown).split(u',');
            // Everything is hidden first, in a pass of its own, because SetIndex below moves
            // fields about and a loop by position could then miss some.
            for (int i = 0; i < opened.FieldCount(); ++i) opened.Fields(i).SetVisible(false);
            int at = 0;
            for (const QString& name : shown)
                if (TField* f = opened.FindField(name)) {
                    f->SetVisible(true);
                    // The index advances only for names that were found, so a column the view
                    // lacks leaves no gap in the order.
                    f->SetIndex(at++);
                }
        });
    }
    if (m_tabs) {
        ProductFigures = new TProjPrdDataFrame(m_tabs);
        ProductFigures->setObjectName(QStringLiteral("PageProducts"));
        m_tabs->addTab(ProductFigures, QStringLiteral("物料统计"));
        MoneyFigures = new TProjFinDataFrame(m_tabs);
        MoneyFigures->setObjectName(QStringLiteral("PageProfit"));
        m_tabs->addTab(MoneyFigures, QStringLiteral("利润统计"));
    }
    if (m_tabs) m_tabs->tabBar()->setVisible(m_tabs->count() > 1);
    // Connected after the tabs are added, so that building the pages does not call the handler. A
    // figures page is given its demand here, when it comes to the front.
    if (m_tabs)
        QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int) {
            loadFigures();
            RefreshActions();
        });
    RefreshActions();
}

TServiceDemandPages::~TServiceDemandPages() = default;

// The text sent to the person who took the current task: labelled parts joined by ";", where a
// part without a value is dropped together with its label. Demands of a kind other than B or D
// give an empty string, which SendTaskSms passes on as it is.
QString TServiceDemandPages::TaskMessageText() const
{
    const QString kind = listed("ProjTypeNo").toUpper();
    TvqDM* dm = m_form.DataModule();
    if ((kind != u"B" && kind != u"D") || !dm) return {};
    QString contact, phone;
    if (const QString person = listed("CustManNo"); !person.isEmpty()) {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT Name, OfficeTELNo, MobileNo FROM TAD007 WHERE CustManNo = :No"),
                                    {{QStringLiteral("No"), Variant(person)}});
        contact = textOf(*rows, "Name");
        phone = textOf(*rows, "OfficeTELNo");
        // The office number comes first; the mobile number is used only when the office one is
        // blank.
        if (phone.isEmpty()) phone = textOf(*rows, "MobileNo");
    }
    const TField* due = Tasks.Active() && !Tasks.IsEmpty() ? Tasks.FindField(QStringLiteral("DemandCompDt")) : nullptr;
    const QString dueText = due && !due->IsNull() ? due->AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    QStringList parts;
    const auto part = [&](int phrase, const char* colon, const QString& value) {
        if (!value.isEmpty()) parts << m_form.GetPhrase(phrase) + QString::fromUtf8(colon) + value;
    };
    part(10037, ": ", textOf(Tasks, "TaskNo"));
    part(10038, "：", listed("ExteriorUnitNm"));
    part(10039, "：", contact);
    part(10040, "：", phone);
    part(10042, "：", dueText);
    part(10041, "：", textOf(Tasks, "TaskExp"));
    return parts.join(u';');
}

// Does nothing without a current task that has a taker. The task's number is copied at the start
// because Load closes and reopens the rows before the task is looked up again.
void TServiceDemandPages::SendTaskSms()
{
    const QString taskNo = textOf(Tasks, "TaskNo"), taker = textOf(Tasks, "TakeOnManNo");
    if (taskNo.isEmpty() || taker.isEmpty()) return;
    // A task already marked as sent goes out again only on OK. Cancel is the default button, so
    // pressing Enter does not repeat the message.
    const TField* sent = Tasks.FindField(QStringLiteral("IfAlSend"));
    if (sent && !sent->IsNull() && sent->AsBoolean() &&
        m_form.MessageBox(&m_form, m_form.GetPhrase(10036), m_form.GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    if (m_form.SendTaskMessage(taskNo, taker, TaskMessageText()) && m_form.DataModule()) {
        // Marked once it went out, so that the next send asks first.
        try {
            bills::callProcedure(m_form.DataModule()->DBConn, QStringLiteral("MarkTaskSent;1"), {{QStringLiteral("@TaskNo"), Variant(taskNo)}});
        } catch (const std::exception& e) {
            m_form.ShowOperateError(e);
        }
    }
    // Reloaded whether or not the message went out; this also reads back the mark the procedure
    // has set.
    Load(true);
    Tasks.Locate(QStringLiteral("TaskNo"), Variant(taskNo));
}

void TServiceDemandPages::AddToBars(const std::vector<TAction*>& actions)
{
    for (QToolBar* bar : m_bars) {
        bar->addSeparator();
        for (TAction* a : actions) bar->addAction(a);
    }
}

// Reads the record current in the form's result list, not the one being entered; openPageForm
// turns to datasetMaster where the latter is wanted.
QString TServiceDemandPages::listed(const char* field) const { return textOf(m_form.datasetResult, field); }

bool TServiceDemandPages::listedClosed() const { return listed("BlProcStateNo").toUpper() == u"END"; }

// Without "always" a demand already loaded is not queried again; only the actions are refreshed,
// as the listed record's state may have changed. Callers that have written something pass true,
// since the number alone would not show the change.
void TServiceDemandPages::Load(bool always)
{
    const QString projNo = listed("ProjNo");
    if (!always && projNo == m_projNo && Tasks.Active()) {
        RefreshActions();
        return;
    }
    m_projNo = projNo;
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    for (TServicePage page : {TServicePage::Tasks, TServicePage::Works, TServicePage::Visits}) {
        TADODataSet& rows = page == TServicePage::Tasks ? Tasks : page == TServicePage::Works ? Works : Visits;
        // The current row's ID is kept before closing, to return to it afterwards. It stays an
        // empty Variant when there was no row.
        const Variant at = rows.Active() && !rows.IsEmpty() && rows.FindField(QStringLiteral("ID")) ? rows.FieldByName(QStringLiteral("ID")).Value() : Variant();
        rows.Close();
        rows.SetConnection(&dm->DBConn);
        // Tasks without a planned start first, then by number; work records without their day or times first.
        const char* order = page == TServicePage::Tasks ? "CASE WHEN PlanStartDt IS NULL THEN 0 ELSE 1 END, TaskNo"
                            : page == TServicePage::Works
                                ? "CASE WHEN Dt IS NULL OR StartTime IS NULL OR EndTime IS NULL THEN 0 ELSE 1 END, ID"
                                : "ID";
        // The view, owner column and order come from the constants in this code; the demand's
        // number goes in as a parameter. The CASE in the order gives 0 to unfinished rows and 1 to
        // the rest: a work record lacking its EndTime sorts before a complete one with a lower ID.
        rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2 = :No ORDER BY %3")
                                .arg(QLatin1String(info(page).view), QLatin1String(info(page).owner), QLatin1String(order)));
        rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(m_projNo));
        rows.Open();
        // A row deleted meanwhile is not found, and the first one becomes current instead.
        if (!at.isEmpty() && !rows.Locate(QStringLiteral("ID"), at)) rows.First();
    }
    // These come after the loop because they need the rows opened: the text walks the visits, and
    // RefreshActions looks through the tasks even when the works are in front.
    renderVisits();
    loadFigures();
    RefreshActions();
}

// A tab widget without pages reports index -1, which the clamp turns into 0, the equipment page.
TServicePage TServiceDemandPages::CurrentPage() const { return m_tabs ? TServicePage(std::clamp(m_tabs->currentIndex(), 0, 5)) : TServicePage::Equipment; }

// The figures page in front reads the listed record's.
void TServiceDemandPages::loadFigures()
{
    const TServicePage page = CurrentPage();
    TProjDataFrame* frame = page == TServicePage::Products ? static_cast<TProjDataFrame*>(ProductFigures)
                            : page == TServicePage::Profit ? static_cast<TProjDataFrame*>(MoneyFigures)
                                                           : nullptr;
    // Other pages leave the figures alone, so a figures page not in front may still stand on an
    // earlier demand until its tab is chosen.
    if (!frame) return;
    try {
        frame->SetDataModule(m_form.DataModule());
        frame->SetProjNo(m_projNo);
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
}

void TServiceDemandPages::ShowPage(TServicePage page)
{
    if (m_tabs) m_tabs->setCurrentIndex(int(page));
    RefreshActions();
}

// Login 1 holds every right. For others a missing rights object counts as no right, and so does a
// missing data module.
bool TServiceDemandPages::holds(int handle) const
{
    const TvqDM* dm = m_form.DataModule();
    return dm && (dm->LoginInfo.LoginID == 1 || (m_form.rights() && m_form.rights()->hasRight(handle)));
}

bool TServiceDemandPages::mayActOnPages() const { return holds(PageHandle); }

// Sets the actions for the page in front, the demand's state and the user's rights. They are
// disabled first and then enabled one by one, so a path that returns early leaves them off.
// Example: on a closed demand without a visit, the visits page offers adding to a user with the
// page right, but no changing, deleting or auditing.
void TServiceDemandPages::RefreshActions()
{
    const TServicePage page = CurrentPage();
    const bool onPage = page != TServicePage::Equipment && page != TServicePage::Products && page != TServicePage::Profit;
    for (TAction* a : {ActPageAppend, ActPageEdit, ActPageDelete, ActPageAudit}) {
        a->setVisible(onPage);
        a->setEnabled(false);
    }
    ActPageSms->setVisible(page == TServicePage::Tasks);
    ActPageSms->setEnabled(page == TServicePage::Tasks && !textOf(Tasks, "TakeOnManNo").isEmpty());
    if (!onPage) return;
    ActPageAudit->setVisible(page != TServicePage::Tasks);
    ActPageAppend->setText(page == TServicePage::Tasks ? m_form.GetPhrase(10012) : QStringLiteral("新增"));
    TADODataSet& rows = page == TServicePage::Tasks ? Tasks : page == TServicePage::Works ? Works : Visits;
    const bool hasRows = rows.Active() && !rows.IsEmpty();
    // What changing and deleting need, and adding to the tasks and works: a listed demand that is
    // not closed, and the page right.
    const bool open = !m_projNo.isEmpty() && !listedClosed() && mayActOnPages();
    const bool super = m_form.DataModule() && m_form.DataModule()->LoginInfo.LoginID == 1;
    // Tasks are not audited, so the field is not looked up for them and they count as unaudited
    // below. A null state counts as unaudited as well.
    const TField* auditState = page != TServicePage::Tasks && hasRows ? rows.FindField(QStringLiteral("AuditState")) : nullptr;
    const bool audited = auditState && !auditState->IsNull() && auditState->AsBoolean();
    // The visit follows the service: a closed demand is visited too, once.
    if (page == TServicePage::Visits) ActPageAppend->setEnabled(!m_projNo.isEmpty() && !hasRows && mayActOnPages());
    else ActPageAppend->setEnabled(open);
    // An audited row is locked for everyone but login 1; others have to take the audit back first.
    ActPageEdit->setEnabled(open && hasRows && (super || !audited));
    ActPageDelete->setEnabled(open && hasRows && (super || !audited));
    // The caption names what a click will do, the opposite of the row's present state.
    ActPageAudit->setText(m_form.GetPhrase(audited ? 10011 : 10010));
    ActPageAudit->setEnabled(page != TServicePage::Tasks && hasRows && holds(AuditHandle) && !listedClosed());
    // The person a task was given to registers his work on the record, closed or not.
    if (page == TServicePage::Works && !ActPageAppend->isEnabled() && !m_projNo.isEmpty() && m_form.DataModule()) {
        const QString me = m_form.DataModule()->LoginInfo.HandlerNo.trimmed();
        bool assignee = false;
        if (Tasks.Active() && !Tasks.IsEmpty()) {
            // The search moves the tasks' cursor, and changing, deleting and sending work on the
            // current task. Its position is therefore kept and set again after the loop.
            const int at = Tasks.RecNo();
            for (Tasks.First(); !Tasks.Eof() && !assignee; Tasks.Next()) assignee = textOf(Tasks, "TakeOnManNo") == me;
            Tasks.SetRecNo(at);
        }
        ActPageAppend->setEnabled(assignee);
    }
}

// One entry per equipment row, joined by ";", with serial number and fault in brackets when
// present. A row "Pump" with serial S1 and fault "leak" gives Pump(a:S1;b:leak), where a and b are
// phrases 10018 and 10019; with neither it is just Pump. openPageForm hands the result to a new
// task.
QString TServiceDemandPages::EquipmentSummary() const
{
    QStringList rows;
    TDataSet& equipment = m_form.datasetDetail;
    if (!equipment.Active()) return {};
    for (equipment.First(); !equipment.Eof(); equipment.Next()) {
        QStringList notes;
        if (const QString serial = textOf(equipment, "EquipmentListNo"); !serial.isEmpty()) notes << m_form.GetPhrase(10018) + u':' + serial;
        if (const QString fault = textOf(equipment, "FailDescr"); !fault.isEmpty()) notes << m_form.GetPhrase(10019) + u':' + fault;
        QString row = textOf(equipment, "PrdNm");
        // The equipment's own name stands in when the row has no product name.
        if (row.isEmpty()) row = textOf(equipment, "EquipmentNm");
        if (!notes.isEmpty()) row += u'(' + notes.join(u';') + u')';
        rows << row;
    }
    return rows.join(u';');
}

QString TServiceDemandPages::VisitsText() const { return m_visitText ? m_visitText->toPlainText() : QString(); }

// Each visit a block of its labelled values; the grades are the demand's, as every visit of it gave them.
void TServiceDemandPages::renderVisits()
{
    if (!m_visitText) return;
    QString grades;
    if (TvqDM* dm = m_form.DataModule(); dm && !m_projNo.isEmpty()) {
        auto given = bills::openRows(dm->DBConn,
                                     QStringLiteral("SELECT K.WellKindName, W.WellName FROM TAD043 G INNER JOIN TAD024 W ON W.WellNo = G.WellNo "
                                                    "LEFT OUTER JOIN TAD042 K ON K.WellKindNo = G.WellKindNo "
                                                    "WHERE G.ServiceDemandBN = :No AND W.WellName IS NOT NULL ORDER BY G.WellKindNo"),
                                     {{QStringLiteral("No"), Variant(m_projNo)}});
        // Kind and grade as "kind:grade", joined by ";". The kind is joined by an outer join, so a
        // grade whose kind is not found still appears, with nothing before the colon.
        QStringList pairs;
        for (given->First(); !given->Eof(); given->Next())
            pairs << textOf(*given, "WellKindName") + u':' + textOf(*given, "WellName");
        grades = pairs.join(u';');
    }
    QString out;
    int n = 0;
    if (Visits.Active())
        for (Visits.First(); !Visits.Eof(); Visits.Next()) {
            out += QStringLiteral("第%1条记录: ").arg(++n);
            for (const QString& name : QString::fromLatin1(info(TServicePage::Visits).shown).split(u',')) {
                // WellStr is not read from the visit: its label is phrase 10014 and its value the
                // grades gathered above.
                const bool well = name == u"WellStr";
                const TField* f = well ? nullptr : Visits.FindField(name);
                const QString label = well ? m_form.GetPhrase(10014) : f ? f->DisplayLabel() : QString();
                QString value = well ? grades : f && !f->IsNull() ? f->AsString().trimmed() : QString();
                if (f && !f->IsNull() && (name == u"ResponseDt")) value = f->AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
                // An empty value drops its label too, and the line break that would have followed
                // it.
                if (value.isEmpty()) continue;
                out += label + u':' + value + QStringLiteral("  ");
                // The break hangs on the label shown, not on the field's name, so a label changed
                // in the display texts also has to be changed in BreakAfter. Ten blanks indent the
                // line that follows.
                if (BreakAfter.contains(label)) out += u'\n' + QString(10, u' ');
            }
            out += u'\n';
        }
    m_visitText->setPlainText(out);
}

// Turns the current work record's or visit's audit state round: an audited row sends 0, an
// unaudited or null one sends 1. The table's name tells the procedure which kind of row the ID
// belongs to.
void TServiceDemandPages::SwitchAudit()
{
    const TServicePage page = CurrentPage();
    if (page != TServicePage::Works && page != TServicePage::Visits) return;
    TADODataSet& rows = page == TServicePage::Works ? Works : Visits;
    if (!rows.Active() || rows.IsEmpty() || !m_form.DataModule()) return;
    const TField& audit = rows.FieldByName(QStringLiteral("AuditState"));
    const bool audited = !audit.IsNull() && audit.AsBoolean();
    try {
        bills::callProcedure(m_form.DataModule()->DBConn, QStringLiteral("SwitchServiceAudit;1"),
                             {{QStringLiteral("@Table"), Variant(QString::fromLatin1(info(page).table))},
                              {QStringLiteral("@ID"), rows.FieldByName(QStringLiteral("ID")).Value()},
                              {QStringLiteral("@Audit"), Variant(audited ? 0 : 1)}});
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
    // Done after a failure too, so that the row and the action's caption show the state that is
    // really stored.
    Load(true);
}

void TServiceDemandPages::Append() { openPageForm(CurrentPage(), 0); }
void TServiceDemandPages::EditCurrent() { openPageForm(CurrentPage(), 1); }
void TServiceDemandPages::DeleteCurrent() { openPageForm(CurrentPage(), 2); }
// For the demand being entered: the last argument makes the new task take its due day, due time
// and description from the entry's record instead of the listed one.
void TServiceDemandPages::AssignTask() { openPageForm(TServicePage::Tasks, 0, true); }

// The page's form, opened for the listed record: a new row begun or the current one changed in it
// (shown modally), or the current one deleted by it with its own question and checks.
void TServiceDemandPages::openPageForm(TServicePage page, int mode, bool fromEntry)
{
    if (m_projNo.isEmpty() || page == TServicePage::Equipment || !m_form.DataModule()) return;
    const bool appending = mode == 0, deleting = mode == 2;
    // Shared by the three kinds of form. It finds the row by its key in the form's own result, so
    // the form must have been queried before, and then executes the form's own action. If the row
    // is gone or the action refuses, nothing is shown; a return here leaves only the lambda, and
    // the pages are still reloaded.
    const auto run = [&](TvqBaseInputForm& form, const char* key, const Variant& at) {
        form.setWindowTitle(page == TServicePage::Tasks ? m_form.GetPhrase(deleting ? 10013 : 10017)
                            : page == TServicePage::Works ? m_form.GetPhrase(10013)
                                                          : m_form.GetPhrase(deleting ? 10013 : 10020));
        if (!appending && !form.datasetResult.Locate(QLatin1String(key), at)) return;
        const char* action = appending ? "actAppend" : deleting ? "actDelete" : "actEdit";
        if (TAction* a = form.Action(QString::fromLatin1(action)); !a || !a->Execute()) return;
        if (deleting) return;
        // RunPageForm, when set, takes the place of the modal dialog.
        if (RunPageForm) RunPageForm(form);
        else form.ShowModal();
    };
    try {
        if (page == TServicePage::Tasks) {
            // A task is deleted by the tasks' own right; given and changed by the demand's page operation.
            auto form = openForm<TTDF003Form>(deleting ? "TDF003" : "TDF005");
            if (!form) return;
            // Set for adding and changing only; a deletion is opened under another object code and
            // keeps that one's right.
            if (!deleting) form->WriteByOperation(m_form.ObjectNo, PageHandle);
            form->FixedProjNo = m_projNo;
            form->FixedProjTypeNo = listed("ProjTypeNo");
            if (appending) {
                form->CopyDemandData = true;
                const TDataSet& record = fromEntry ? static_cast<const TDataSet&>(m_form.datasetMaster) : m_form.datasetResult;
                const TField* due = record.FindField(QStringLiteral("ExpecCompDt"));
                // A missing or null due day is not passed on, so the form keeps whatever default
                // it has.
                if (due && !due->IsNull()) form->DefaultDemandCompDt = due->Value();
                const TField* dueTime = record.FindField(QStringLiteral("ExpecCompTime"));
                if (dueTime && !dueTime->IsNull()) form->DefaultDemandCompTime = dueTime->Value();
                form->DefaultTaskExp = fromEntry ? textOf(record, "ProjDescr") : listed("ProjDescr");
                form->DemandDetailText = EquipmentSummary();
            }
            // After the demand and the defaults are set and before run, which looks for the task
            // in the rows queried here.
            form->QueryFixed();
            run(*form, "TaskNo", Variant(textOf(Tasks, "TaskNo")));
        } else if (page == TServicePage::Works) {
            auto form = openForm<TTDF006Form>(deleting ? "TDF006" : "TDF005");
            if (!form) return;
            if (!deleting) form->WriteByOperation(m_form.ObjectNo, PageHandle);
            // The page's current record is handed over by ID and is the key run looks for when
            // changing or deleting. With no rows the form's own initial value stays.
            if (Works.Active() && !Works.IsEmpty()) form->CurrentId = Works.FieldByName(QStringLiteral("ID")).Value();
            form->SetProject(m_projNo);
            if (appending) {
                form->PresetCustomer(listed("ExteriorUnitNo"));
                // The person who submitted the listed demand is offered as the performer of a new
                // work record.
                form->SetPerformer(listed("PutInManNo"));
            }
            run(*form, "ID", form->CurrentId);
        } else {
            auto form = openForm<TTBD004Form>("TBD004");
            if (!form) return;
            form->ServiceDemandNo = m_projNo;
            if (Visits.Active() && !Visits.IsEmpty()) form->CurrentId = Visits.FieldByName(QStringLiteral("ID")).Value();
            if (appending) {
                // Customer, department and person are taken from the listed demand for a new visit
                // only; an existing one keeps its own.
                form->PresetCustNo = listed("ExteriorUnitNo");
                form->PresetCustDeptNo = listed("CustDeptNo");
                form->PresetCustManNo = listed("CustManNo");
            }
            form->QueryDemand();
            run(*form, "ID", form->CurrentId);
        }
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
    // Reached after a cancelled dialog and after a reported error as well, because the form may
    // have written rows before either.
    Load(true);
}

} // namespace orvia::modules::projects
