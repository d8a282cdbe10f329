/*
 * Lists job tickets, edits one with its operations, and starts the work done on finished or
 * running tickets: completing, reopening, choosing serial numbers, confirming rates and setting
 * operators. Those actions take their ticket from the list, run a dialog or a stored procedure,
 * and where they may change the ticket they query the list again and return to the same row. While
 * a ticket is being edited, two batch boxes write one start time or one operator into its
 * operations. SetFormState opens and resets these boxes, and applyBatch does the writing.
 */
#include "modules/production/tickets/TTEB004Form.h"
#include "modules/production/tickets/TTEB004SetForm.h"
#include "platform/ui/grid/DBGrid.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/tickets/TTEB004Rule.h"
#include "modules/production/tickets/TTEB004SelectDialog.h"
#include "modules/production/tickets/TTEB004SetRateForm.h"
#include "modules/production/tickets/TTEB004_KForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TQueryConditionBuilder.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEB004Form::Describe()
{
    TBillFormDescriptor d;
    // Taken from the rule, so that form and rule cannot name different bill kinds.
    d.BillKind = TTEB004Rule::Kind();
    d.Master = {field("TEB004"), QStringLiteral("SELECT * FROM TEB004"),
                QStringLiteral("BlKindNo,BlNo,RecDt,RecManNo,AuditDt,AuditManNo,StartWorkingTime,CompleteTime,Memo,Num"), field("BlNo")};
    d.Detail = {field("TEB005"), QStringLiteral("SELECT * FROM TEB005"),
                QStringLiteral("BlNo,WorkingProNo,ProduceManNo,ProduceStartTime,ProduceEndTime,Memo"), field("RowNo")};
    d.Result = {field("VEB004_03"), QStringLiteral("SELECT * FROM VEB004_03"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("随工单号"), true},
                     {field("Num"), QStringLiteral("数量")},
                     {field("StartWorkingTime"), QStringLiteral("开工时间")},
                     {field("CompleteTime"), QStringLiteral("完工时间"), true},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("RecManNo"), field("TAF074")}, {field("ProduceManNo"), field("TAF074")}, {field("WorkingProNo"), field("TEA001")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("WorkingProNo"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("工序")},
                       {field("WorkingProDemand"), 200, TCellEditorKind::Auto, true, false, QStringLiteral("工序要求")},
                       {field("ProduceManNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("操作员")},
                       {field("ProduceStartTime"), 130, TCellEditorKind::Auto, false, false, QStringLiteral("开始时间")},
                       {field("ProduceEndTime"), 130, TCellEditorKind::Auto, false, false, QStringLiteral("结束时间")},
                       {field("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {field("Num")};
    d.Rule = RuleOf<TTEB004Rule>();
    return d;
}

TTEB004Form::TTEB004Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEB004Form"));
    setWindowTitle(QStringLiteral("随工单"));
    // Tickets come from their scheduling bill ("生成随工单").
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->setVisible(false);
    // Completing works on all selected tickets through a dialog, while reopening below takes just
    // the current one and asks nothing.
    ActionList()->addAction(QStringLiteral("ActComplete"), QStringLiteral("确认完工"))->OnExecute = [this](TAction*) { ActCompleteExecute(); };
    ActionList()->addAction(QStringLiteral("ActCancelComplete"), QStringLiteral("取消完工"))->OnExecute = [this](TAction*) { ReopenTicket(); };
    ActionList()->addAction(QStringLiteral("ActSelectSerial"), QStringLiteral("序列号指定"))->OnExecute = [this](TAction*) {
        ActSelectSerialExecute();
    };
    ActionList()->addAction(QStringLiteral("ActSetRate"), QStringLiteral("在制比例确认"))->OnExecute = [this](TAction*) { ActSetRateExecute(); };
    ActionList()->addAction(QStringLiteral("ActSetOperators"), QStringLiteral("设置生产人"))->OnExecute = [this](TAction*) { ActSetOperatorsExecute(); };
    // The batch boxes, at the foot of the ticket.
    auto* batch = new QHBoxLayout;
    checkStartTime = new QCheckBox(QStringLiteral("批量设置开始时间"), panSingleTable2());
    checkStartTime->setObjectName(QStringLiteral("checkStartTime"));
    BatchStartTime = new QDateTimeEdit(panSingleTable2());
    BatchStartTime->setObjectName(QStringLiteral("BatchStartTime"));
    BatchStartTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    checkPrdMan = new QCheckBox(QStringLiteral("批量设置人员"), panSingleTable2());
    checkPrdMan->setObjectName(QStringLiteral("checkPrdMan"));
    QProduceManNo = new TvqLookUpComboBox2(panSingleTable2());
    QProduceManNo->setObjectName(QStringLiteral("QProduceManNo"));
    QProduceManNo->setDispatchCode(field("TAF074"));
    for (QWidget* w : std::initializer_list<QWidget*>{checkStartTime, BatchStartTime, checkPrdMan, QProduceManNo}) batch->addWidget(w);
    batch->addStretch();
    // The panel's layout decides how the boxes go in. A box layout takes the row as it is, any
    // other kind takes widgets, so the row is wrapped in one, and a panel with no layout gets the
    // row as its own.
    if (QLayout* foot = panSingleTable2()->layout()) {
        if (auto* box = qobject_cast<QBoxLayout*>(foot)) box->addLayout(batch);
        else {
            auto* holder = new QWidget(panSingleTable2());
            holder->setLayout(batch);
            foot->addWidget(holder);
        }
    } else {
        panSingleTable2()->setLayout(batch);
    }
    // Reads the time box when called, not now. The handlers below take a copy of it, because this
    // local is gone once the constructor returns.
    const auto startTime = [this] { return Variant(DateTime::fromQDateTime(BatchStartTime->dateTime())); };
    // Ticking the box writes the time into the rows at once. Clearing it undoes nothing: it just
    // locks the time box and stops further writing.
    connect(checkStartTime, &QCheckBox::toggled, this, [this, startTime](bool on) {
        BatchStartTime->setEnabled(on);
        if (on) applyBatch(field("ProduceStartTime"), startTime(), m_startFilled);
    });
    connect(BatchStartTime, &QDateTimeEdit::dateTimeChanged, this, [this, startTime] {
        // The time is also set by the program when an edit begins, so a change counts only while
        // the box is ticked.
        if (checkStartTime->isChecked()) applyBatch(field("ProduceStartTime"), startTime(), m_startFilled);
    });
    // No choice gives an empty value, so clearing the operator also empties the rows the batch had
    // filled.
    const auto person = [this] {
        const QString chosen = TQueryConditionBuilder::ControlValue(*QProduceManNo);
        return chosen.isEmpty() ? Variant() : Variant(chosen);
    };
    connect(checkPrdMan, &QCheckBox::toggled, this, [this, person](bool on) {
        QProduceManNo->setEnabled(on);
        if (on) applyBatch(field("ProduceManNo"), person(), m_operatorFilled);
    });
    connect(QProduceManNo, &TvqLookUpComboBox2::VQOnChange, this, [this, person] {
        if (checkPrdMan->isChecked()) applyBatch(field("ProduceManNo"), person(), m_operatorFilled);
    });
    // The form opens outside an edit, so all four start locked until SetFormState releases them.
    for (QWidget* w : std::initializer_list<QWidget*>{checkStartTime, BatchStartTime, checkPrdMan, QProduceManNo}) w->setEnabled(false);
}

// Each edit starts the batches afresh: the server's time, no operator, both boxes off; outside an edit they are off and locked.
void TTEB004Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    // Resets on the way into an edit, not on each call: a further call while still entering keeps
    // the ticks and the record of filled rows.
    if (entering && !m_entering) {
        m_startFilled.clear();
        m_operatorFilled.clear();
        // The boxes go off before the time and operator are set below. Their change handlers look
        // at the ticks, so the new defaults are not written into the rows.
        checkStartTime->setChecked(false);
        checkPrdMan->setChecked(false);
        BatchStartTime->setDateTime(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime());
        QProduceManNo->SetValue(QString());
    }
    if (!entering) {
        checkStartTime->setChecked(false);
        checkPrdMan->setChecked(false);
    }
    m_entering = entering;
    checkStartTime->setEnabled(entering);
    checkPrdMan->setEnabled(entering);
    // The value boxes open only when their own tick is on, which keeps them in step with the
    // toggle handlers.
    BatchStartTime->setEnabled(entering && checkStartTime->isChecked());
    QProduceManNo->setEnabled(entering && checkPrdMan->isChecked());
}

// The batch value into every operation whose own value is empty or which the batch filled before; rows filled by hand keep theirs.
void TTEB004Form::applyBatch(const QString& column, const Variant& value, QSet<int>& filled)
{
    // The marks in filled are what lets a later value replace an earlier one. Each column has its
    // own set, so filling the times says nothing about the operators.
    TDataSet& steps = datasetDetail;
    if (!m_entering || !steps.Active() || steps.IsEmpty()) return;
    // An operation still being edited is posted first, so its typed value is kept and counts as
    // filled by hand in the loop.
    if (steps.State() != dsBrowse) steps.Post();
    const int at = steps.RecNo();
    for (steps.First(); !steps.Eof(); steps.Next()) {
        // RowMark stands for the row in the set, so the record does not depend on the cursor or
        // the position in the grid.
        const int mark = steps.FieldByName(field("RowMark")).AsInteger();
        TField& cell = steps.FieldByName(column);
        // With operations 1 and 3 empty and 2 typed, the first value goes into 1 and 3. A second
        // value replaces it in both, because they are in filled, and still passes over 2.
        if (!(cell.IsNull() || cell.AsString().trimmed().isEmpty()) && !filled.contains(mark)) continue;
        steps.Edit();
        cell.SetValue(value);
        steps.Post();
        filled.insert(mark);
    }
    // The loop ends past the last row; this puts the operator back on the operation they were
    // working on.
    steps.SetRecNo(at);
}

void TTEB004Form::ActSetOperatorsExecute()
{
    if (!DataModule()) return;
    // Made on first use and kept for later calls, with this form as its parent. Prepare therefore
    // has to set the ticket anew each time.
    if (!m_operators) m_operators = new TTEB004_KForm(*DataModule(), this);
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // With no ticket listed the dialog still opens, with an empty product and ticket number.
    m_operators->Prepare(listed ? datasetResult.FieldByName(field("PrdWithinNo")).AsString().trimmed() : QString(),
                         listed ? datasetResult.FieldByName(field("BlNo")).AsString().trimmed() : QString());
    // A function set in runOperators takes the place of the modal dialog, so the action can be
    // driven without a user. runRates, runSerials and runCompletionDialog work the same way.
    if (runOperators) runOperators(*m_operators);
    else m_operators->ShowModal();
    if (listed) {
        // The number is copied before the query, which replaces the row it comes from.
        const QString ticket = datasetResult.FieldByName(field("BlNo")).AsString();
        Query(QString());
        datasetResult.Locate(field("BlNo"), Variant(ticket));
    }
}

// The rates do not hang on a listed ticket, so an empty list is no obstacle and the list is not
// read again afterwards.
void TTEB004Form::ActSetRateExecute()
{
    if (!DataModule()) return;
    if (!m_rates) m_rates = new TTEB004SetRateForm(*DataModule(), this);
    m_rates->Prepare();
    if (runRates) runRates(*m_rates);
    else m_rates->ShowModal();
}

void TTEB004Form::ActSelectSerialExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Serial numbers can be chosen only when the mark is 1; with other values the user is told why
    // and no dialog opens.
    if (datasetResult.FieldByName(field("ListNoManageMark")).AsInteger() != 1) {
        MessageBox(this, QStringLiteral("该产品不是序列号管理的产品。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_serials) m_serials = new TTEB004SelectDialog(*DataModule(), this);
    m_serials->Setup(datasetResult.FieldByName(field("ShiftToBlNo")).AsString().trimmed(), datasetResult.FieldByName(field("BlNo")).AsString().trimmed(),
                     datasetResult.FieldByName(field("PrdNm")).AsString());
    if (runSerials) runSerials(*m_serials);
    else m_serials->ShowModal();
}

// Common path of CompleteTicket and ReopenTicket for the current ticket; the mode tells the
// procedure whether to set or clear the completion. The result is false when there is no ticket or
// the server refuses.
bool TTEB004Form::runCompletion(const QString& mode, const Variant& at)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString ticket = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    bool done = true;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("TEB004Completed;1"),
                             {{QStringLiteral("@BlNo"), ticket}, {QStringLiteral("@Mode"), mode}, {QStringLiteral("@CompleteTime"), at}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        done = false;
    }
    // Done after a refusal too, so the list shows what the server holds and not what the user last
    // saw.
    Query(QString());
    datasetResult.Locate(field("BlNo"), Variant(ticket));
    return done;
}

// Completes the selected tickets together, or the current one when nothing is selected. True means
// that the dialog ended with OK.
bool TTEB004Form::ActCompleteExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString current = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    QStringList tickets;
    if (TDBGrid* grid = ResultGrid(); grid && grid->selectionModel()) {
        // Reading the selected rows moves the list's cursor. With AfterScroll suspended its
        // handlers do not run for each row passed; the suspension lasts to the end of this block
        // and so covers the return to the current ticket as well.
        auto quiet = datasetResult.AfterScroll.suspend();
        for (const QModelIndex& row : grid->selectionModel()->selectedRows()) {
            // Grid rows count from 0 and records from 1, so the first grid row is record 1.
            datasetResult.SetRecNo(row.row() + 1);
            tickets << datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
        }
        datasetResult.Locate(field("BlNo"), Variant(current));
    }
    // Covers a missing grid as well as an empty selection, so the dialog is given at least one
    // ticket.
    if (tickets.isEmpty()) tickets << current;
    if (!m_completion) m_completion = new TTEB004SetForm(DataModule()->DBConn, this);
    // The dialog is kept between calls, so its list is replaced as a whole; adding to it would
    // bring back the tickets of the last run.
    m_completion->Tickets = tickets;
    const bool done = (runCompletionDialog ? runCompletionDialog(*m_completion) : m_completion->ShowModal()) == mrOk;
    // The list is read again however the dialog ended.
    Query(QString());
    datasetResult.Locate(field("BlNo"), Variant(current));
    return done;
}

// Completes the current ticket at the given time without asking, where ActCompleteExecute goes
// through the dialog.
bool TTEB004Form::CompleteTicket(const DateTime& at) { return runCompletion(QStringLiteral("SET"), Variant(at)); }

// Clearing needs no time, so null is passed for @CompleteTime.
bool TTEB004Form::ReopenTicket() { return runCompletion(QStringLiteral("CLEAR"), Variant::null()); }

} // namespace orvia::modules::production
