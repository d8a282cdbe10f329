/*
 * Lets the user pick a service record, one of its tasks and a customer, and keeps the three fields
 * in step. ReadTasks loads the tasks into m_tasks, and fillTasks offers those that fit the
 * performer, record and kind. A new record flows down through ProjectChanged to customer and
 * tasks, while a chosen task flows back up through ChooseTask and takeFromTask. These paths share
 * m_applying: while it is set, the change handlers ignore values the code itself writes. Presets
 * go in before the dialog shows, and Confirm returns the choice in the same Chosen fields.
 */
#include "modules/projects/work/TTDF006_KForm.h"
#include "modules/projects/common/RowText.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::projects {

namespace {

const QString NoticeCaption = QStringLiteral("提示");
// Records of the service side still open for work.
const QString OpenRecords = QStringLiteral("FinishState<>1");

} // namespace

TTDF006_KForm::TTDF006_KForm(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TDF006_KForm"));
    setWindowTitle(QStringLiteral("项目选择窗"));
    auto* form = new QFormLayout(ClientArea());
    ProjType = new TvqLookUpComboBox2(ClientArea());
    ProjType->setObjectName(QStringLiteral("ProjTypeLU"));
    ProjType->setDispatchCode(QStringLiteral("TAX060"));
    // The kind stays hidden and gets no form row, yet its value still narrows the task list and
    // decides the record's caption.
    ProjType->setVisible(false);
    Project = new TvqLookUpComboBox2(ClientArea());
    Project->setObjectName(QStringLiteral("ProjNoLU"));
    Project->setDispatchCode(QStringLiteral("TDF005"));
    Project->setFilter(OpenRecords);
    Project->setFiltered(true);
    ProjectLabel = new QLabel(QStringLiteral("项目号:"), ClientArea());
    form->addRow(ProjectLabel, Project);
    Task = new QComboBox(ClientArea());
    Task->setObjectName(QStringLiteral("TaskNoLU"));
    Task->setEditable(true);
    form->addRow(QStringLiteral("任务号:"), Task);
    Customer = new TvqLookUpComboBox2(ClientArea());
    Customer->setObjectName(QStringLiteral("ExteriorUnitNoLU"));
    Customer->setDispatchCode(QStringLiteral("TAF071"));
    form->addRow(QStringLiteral("客户:"), Customer);
    connect(Project, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_applying) ProjectChanged();
    });
    connect(ProjType, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_applying || !FreeProject) return;
        Project->SetValue(QString());
        ProjectChanged();
    });
    // activated fires on a user's choice only, so the setCurrentIndex calls in this class do not
    // come back through ChooseTask.
    connect(Task, QOverload<int>::of(&QComboBox::activated), this, [this](int at) {
        if (!m_applying) ChooseTask(Task->itemData(at).toString());
    });
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    SetModalSize(QPoint(337, 211));
    // Runs last because fillTasks reads Project, ProjType and Task. The performer is still empty
    // here, so only tasks without a taker are listed until SetPerformers is called.
    ReadTasks();
}

void TTDF006_KForm::ReadTasks()
{
    m_tasks.clear();
    // The outer joins keep a task that has no record, employee or customer; those columns then
    // come back null.
    auto rows = bills::openRows(m_dm.DBConn,
                                QStringLiteral("SELECT T.TaskNo, T.TaskExp, T.TaskState, T.TakeOnManNo, E.EmpNm AS TakeonManName, T.ProjNo, F.ProjTypeNo, "
                                               "X.ProjTypeName, F.ExteriorUnitNo, U.CAUnitNm AS ExteriorUnitNm, F.BlProcStateNo FROM TDF003 T "
                                               "LEFT OUTER JOIN TDF005 F ON F.ProjNo = T.ProjNo LEFT OUTER JOIN TAX060 X ON X.ProjTypeNo = F.ProjTypeNo "
                                               "LEFT OUTER JOIN TAF074 E ON E.EmpNo = T.TakeOnManNo LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = F.ExteriorUnitNo "
                                               "ORDER BY T.TaskNo"));
    // The values are matched to TaskRow by position, so this order must follow the order of its
    // fields.
    for (rows->First(); !rows->Eof(); rows->Next())
        m_tasks.push_back({textOf(*rows, "TaskNo"), textOf(*rows, "TaskExp"), textOf(*rows, "TaskState"), textOf(*rows, "TakeOnManNo"),
                           textOf(*rows, "TakeonManName"), textOf(*rows, "ProjNo"), textOf(*rows, "ProjTypeNo"), textOf(*rows, "ProjTypeName"),
                           textOf(*rows, "ExteriorUnitNo"), textOf(*rows, "ExteriorUnitNm"), textOf(*rows, "BlProcStateNo")});
    fillTasks();
}

void TTDF006_KForm::SetPerformers(const QString& empNo)
{
    m_performer = empNo.trimmed();
    fillTasks();
}

// The result points into m_tasks and is valid only until ReadTasks rebuilds that list; null means
// the number is unknown.
const TTDF006_KForm::TaskRow* TTDF006_KForm::findTask(const QString& taskNo) const
{
    for (const TaskRow& t : m_tasks)
        if (t.taskNo == taskNo.trimmed()) return &t;
    return nullptr;
}

// The performer's tasks of the chosen record, else of the chosen kind, else all of his.
void TTDF006_KForm::fillTasks()
{
    // The selection is remembered by task number, since row positions change with each refill.
    const QString kept = Task->currentData().toString();
    const QString project = Project->Value().trimmed(), kind = ProjType->Value().trimmed();
    std::vector<const TaskRow*> shown;
    for (const TaskRow& t : m_tasks) {
        if (t.taker != m_performer) continue;
        // A chosen record outweighs the kind: with record P1 and kind A, a task of P1 is shown
        // even if its kind is B. The kind counts only while the record is empty.
        if (!project.isEmpty() ? t.projNo != project : !kind.isEmpty() && t.projType != kind) continue;
        shown.push_back(&t);
    }
    const bool applying = std::exchange(m_applying, true);
    Task->clear();
    Task->addItem(QString(), QString());
    int width = 0;
    const QFontMetrics metrics(Task->font());
    for (const TaskRow* t : shown) width = std::max(width, metrics.horizontalAdvance(t->taskNo + QStringLiteral("  ")));
    for (const TaskRow* t : shown) Task->addItem(t->name + u'\t' + t->taskNo, t->taskNo);
    // Only the numbers are measured, and 200 pixels are added for the name: a widest number of 60
    // gives 260, an empty list gives 200.
    Task->view()->setMinimumWidth(std::max(200, width + 200));
    // findData gives -1 when the kept task is no longer listed, and max turns that into row 0, the
    // blank entry.
    Task->setCurrentIndex(std::max(0, Task->findData(kept)));
    // Puts back the earlier value instead of false, so a call from inside ApplyPresets or
    // ProjectChanged does not lift their guard too soon.
    m_applying = applying;
}

void TTDF006_KForm::FormShow()
{
    TvqDialog::FormShow();
    ApplyPresets();
}

void TTDF006_KForm::ApplyPresets()
{
    const bool applying = std::exchange(m_applying, true);
    ProjType->SetValue(ChosenProjTypeNo);
    Project->setFilter(OpenRecords);
    Project->setFiltered(true);
    Project->SetValue(ChosenProjNo);
    ProjType->setEnabled(FreeProject);
    Project->setEnabled(FreeProject);
    Customer->SetValue(ChosenCustomerNo);
    // The customer is open to entry only when neither a record nor a task is preset, as either of
    // them determines it.
    Customer->setEnabled(FreeProject && ChosenProjNo.trimmed().isEmpty() && ChosenTaskNo.trimmed().isEmpty());
    // Must follow the SetValue calls above, because the list is filtered by the record and kind
    // they set.
    fillTasks();
    // A preset task may belong to another performer or record and so be filtered out; it is then
    // added by itself. A number that m_tasks does not hold ends on the blank entry.
    if (!ChosenTaskNo.trimmed().isEmpty()) {
        if (Task->findData(ChosenTaskNo.trimmed()) < 0)
            if (const TaskRow* t = findTask(ChosenTaskNo)) Task->addItem(t->name + u'\t' + t->taskNo, t->taskNo);
        Task->setCurrentIndex(std::max(0, Task->findData(ChosenTaskNo.trimmed())));
    }
    Task->setEnabled(!TaskLocked);
    const QString kind = ProjType->Value().trimmed().toUpper();
    ProjectLabel->setText(kind == u"A" ? QStringLiteral("商机号:") : kind == u"B" ? QStringLiteral("服务号:") : QStringLiteral("项目号:"));
    m_applying = applying;
}

// The customer is the chosen record's; without a record it is free, among the customers in use.
void TTDF006_KForm::followProject()
{
    const QString project = Project->Value().trimmed();
    if (project.isEmpty()) {
        Customer->SetValue(QString());
        Customer->setFilter(QStringLiteral("StopUseState=1"));
        Customer->setFiltered(true);
        Customer->setEnabled(true);
        return;
    }
    auto rows = bills::openRows(m_dm.DBConn, QStringLiteral("SELECT ExteriorUnitNo FROM TDF005 WHERE ProjNo = :No"),
                                {{QStringLiteral("No"), Variant(project)}});
    // A record that is not found leaves the customer empty, but the field is locked all the same.
    Customer->SetValue(rows->IsEmpty() ? QString() : textOf(*rows, "ExteriorUnitNo"));
    Customer->setEnabled(false);
}

void TTDF006_KForm::ProjectChanged()
{
    const bool applying = std::exchange(m_applying, true);
    // takeFromTask may have switched the filter off to show a finished record, so picking a record
    // by hand restores it.
    Project->setFilter(OpenRecords);
    Project->setFiltered(true);
    // Must come before fillTasks, which would otherwise keep the old task whenever it still fits
    // the new record.
    Task->setCurrentIndex(0);
    AssignTask = {};
    followProject();
    fillTasks();
    m_applying = applying;
}

// The record, kind and customer follow the task, which is then the chosen one.
void TTDF006_KForm::takeFromTask(const TaskRow& task)
{
    const bool applying = std::exchange(m_applying, true);
    ProjType->SetValue(task.projType);
    // A finished record's task may still be chosen: the list widens to show it.
    Project->setFiltered(false);
    Project->SetValue(task.projNo);
    Customer->SetValue(task.customer);
    Customer->setEnabled(false);
    // Back to the caller's value before the refill; fillTasks sets its own guard.
    m_applying = applying;
    fillTasks();
    // A task taken over from someone else fails the performer test in fillTasks, so it is added
    // here to be selectable.
    if (Task->findData(task.taskNo) < 0) Task->addItem(task.name + u'\t' + task.taskNo, task.taskNo);
    m_applying = true;
    Task->setCurrentIndex(Task->findData(task.taskNo));
    m_applying = applying;
}

void TTDF006_KForm::ChooseTask(const QString& taskNo)
{
    const QString no = taskNo.trimmed();
    const auto clear = [this] {
        const bool applying = std::exchange(m_applying, true);
        Task->setCurrentIndex(0);
        AssignTask = {};
        m_applying = applying;
    };
    // The blank entry carries no number, so choosing it drops the task and any prepared take-over.
    if (no.isEmpty()) return clear();
    const TaskRow* task = findTask(no);
    const auto notice = [&](const QString& text) {
        MessageBox(this, text, NoticeCaption, MB_OK | MB_ICONINFORMATION);
        clear();
    };
    if (!task) return notice(QStringLiteral("无此任务号"));
    if (task->procState.toUpper() == u"END") return notice(QStringLiteral("该任务所属的项目已经结案，不能选择"));
    if (task->state == u"4") return notice(QStringLiteral("该任务已经完成，不能选择"));
    // The second button is the default, so pressing Enter at once answers no.
    const auto ask = [&](const QString& text) { return MessageBox(this, text, NoticeCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES; };
    // An empty state or 1 passes without a question and 4 was refused above, so a state such as 2
    // asks first.
    if (!task->state.isEmpty() && task->state != u"1" &&
        !ask(QStringLiteral("该任务号已经被 ") + task->takerName + QStringLiteral(" 接收或计划，是否继续？")))
        return clear();
    const TaskRow chosen = *task;
    // This also covers a task nobody holds: with performer E1 and an empty taker the question
    // still comes, just without the taker's line.
    if (chosen.taker != m_performer) {
        QString details = QStringLiteral("是否分派任务给该员工?\n\r\n\r原任务信息：\n\r任务号:") + chosen.taskNo + QStringLiteral("\n\r任务名称:") + chosen.name;
        if (!chosen.projNo.isEmpty()) details += QStringLiteral("\n\r") + chosen.projTypeName + QStringLiteral("号:") + chosen.projNo;
        if (!chosen.takerName.isEmpty()) details += QStringLiteral("\n\r承担人:") + chosen.takerName;
        if (!chosen.customerName.isEmpty()) details += QStringLiteral("\n\r客户:") + chosen.customerName;
        if (!ask(details)) return clear();
        takeFromTask(chosen);
        // State and taker are stored as the user saw them, so the later save can tell whether the
        // task has changed since.
        AssignTask = {chosen.taskNo, m_performer, chosen.state, chosen.taker};
        return;
    }
    takeFromTask(chosen);
    // The task is already the performer's, so a take-over left from an earlier choice must not
    // survive.
    AssignTask = {};
}

void TTDF006_KForm::Confirm()
{
    ChosenProjTypeNo = ProjType->Value().trimmed();
    ChosenProjNo = Project->Value().trimmed();
    // Takes the number stored with the current entry, not the text in the editable field.
    ChosenTaskNo = Task->currentData().toString().trimmed();
    ChosenCustomerNo = Customer->Value().trimmed();
    if (ChosenTaskNo.isEmpty()) AssignTask = {};
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
