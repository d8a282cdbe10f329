/*
 * Runs the form for production schedules: editing a schedule, filling one from a production order
 * line, and acting on the selected one. TEB003 is edited while the list is read from the view
 * VEB003, with the bill number linking the two. Serial numbers, job tickets and completion are
 * changed by stored procedures; after each call the list is queried again and the same bill is
 * located, so the screen shows what the database now holds. Moving to another row reloads the
 * serials page and sets the serial actions. The dialogs are made on first use, then kept and given
 * fresh values before each showing.
 */
#include "modules/production/scheduling/TTEB003Form.h"
#include "modules/production/scheduling/TTEB003ImportForm.h"
#include "modules/production/orders/TTEB001_MForm.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/production/scheduling/TTEB003SetForm.h"
#include "modules/production/materials/MaterialForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/scheduling/TTEB003Rule.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include "framework/forms/TvqDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// Called while the base class is still being constructed, so it must not use any state of the
// form.
TBillFormDescriptor TTEB003Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTEB003Rule::Kind();
    // The field list contains every field that InitNewRecord and ImportOrderLine fill, so a field
    // newly set there belongs in this list too.
    d.Master = {field("TEB003"), QStringLiteral("SELECT * FROM TEB003"),
                QStringLiteral("BlKindNo,BlNo,ArrangeProType,ShiftToBlKindNo,ShiftToBlNo,ProduceOrderRowMark,ArrangeProPrdNo,ComNo,ProduceDeptNo,"
                               "ArrangeProOperationTypeNo,Num,ArrangedNum,PlanStartWorkingDt,PlanCompleteDt,RecDt,RecManNo,BlProcStateNo,"
                               "BlActStateNo,Memo"),
                field("BlNo")};
    d.Result = {field("VEB003"), QStringLiteral("SELECT * FROM VEB003"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("排产单号"), true},
                     {field("ArrangeProOperationTypeNo"), QStringLiteral("业务类型")},
                     {field("ShiftToBlNo"), QStringLiteral("生产订单号"), true},
                     {field("ArrangeProPrdNo"), QStringLiteral("产品")},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("ProduceDeptNo"), QStringLiteral("生产部门")},
                     {field("Num"), QStringLiteral("排产数量")},
                     {field("PlanStartWorkingDt"), QStringLiteral("计划开工日期")},
                     {field("PlanCompleteDt"), QStringLiteral("计划完工日期")},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},         {field("ProduceDeptNo"), field("TAF066_1")},
                 {field("ArrangeProOperationTypeNo"), field("TAF080")}, {field("RecManNo"), field("TAF074")},
                 {field("ArrangeProPrdNo"), field("TAF068")}};
    d.QuantityFields = {field("Num")};
    d.Rule = RuleOf<TTEB003Rule>();
    return d;
}

TTEB003Form::TTEB003Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEB003Form"));
    setWindowTitle(QStringLiteral("排产单"));
    m_serialSource.setDataSet(&SerialDataSet);
    m_serialGrid = new TDBGrid(this);
    m_serialGrid->setObjectName(QStringLiteral("SerialGrid"));
    m_serialGrid->SetDataSource(&m_serialSource);
    m_serialGrid->SetReadOnly(true);
    // The tab bar is shown because the serials page is added as a further page and needs a tab to
    // be reached by.
    if (QTabWidget* pages = PageControl1()) {
        pages->addTab(m_serialGrid, QStringLiteral("产品序列号"));
        pages->tabBar()->setVisible(true);
    }
    // The connection is kept in m_scroll so that the destructor can let go of it. The handler ties
    // the serials and the two serial actions to the current row.
    m_scroll = datasetResult.AfterScroll.connect([this](TDataSet&) {
        LoadSerials();
        UpdateScheduleActions();
    });
    // The handlers drop the bool results of the methods they call; a failed procedure call has
    // already been shown in a message box by then.
    ActionList()->addAction(QStringLiteral("actCompleteWork"), QStringLiteral("确认完工"))->OnExecute = [this](TAction*) {
        ActCompleteWorkExecute();
    };
    ActionList()->addAction(QStringLiteral("ActImportOrder"), QStringLiteral("从订单导入"))->OnExecute = [this](TAction*) {
        ActImportOrderExecute();
    };
    ActionList()->addAction(QStringLiteral("ActCompleteCancel"), QStringLiteral("取消完工"))->OnExecute = [this](TAction*) { ClearCompletion(); };
    ActionList()->addAction(QStringLiteral("ActCreateWorkingBl"), QStringLiteral("生成随工单"))->OnExecute = [this](TAction*) {
        ActCreateWorkingBlExecute();
    };
    ActionList()->addAction(QStringLiteral("ActCreateList"), QStringLiteral("生成序列号"))->OnExecute = [this](TAction*) { ActCreateListExecute(); };
    ActionList()->addAction(QStringLiteral("ActCancelPrdListNo"), QStringLiteral("取消序列号"))->OnExecute = [this](TAction*) {
        ActCancelPrdListNoExecute();
    };
    ActionList()->addAction(QStringLiteral("ActQLMaterial"), QStringLiteral("物料处理"))->OnExecute = [this](TAction*) { ActQLMaterialExecute(); };
}

// Drawing serials needs a product managed by serial number that has none yet, and cancelling needs
// one that has them. The two actions are therefore never enabled together, and with a closed or
// empty list both are off.
void TTEB003Form::UpdateScheduleActions()
{
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // listed is tested first, so no field is read without a current row. Only the exact value 1
    // counts as set.
    const auto flag = [this, listed](const char* name) { return listed && datasetResult.FieldByName(field(name)).AsInteger() == 1; };
    const bool managed = flag("ListNoManageMark"), drawn = flag("IfCreateList");
    if (TAction* a = Action(QStringLiteral("ActCreateList"))) a->setEnabled(managed && !drawn);
    if (TAction* a = Action(QStringLiteral("ActCancelPrdListNo"))) a->setEnabled(managed && drawn);
}

// Shared by drawing and cancelling serials, which differ only in question and procedure. True
// means the user agreed and the procedure ran; no current row, a refusal or a procedure error
// gives false, and the list is then not queried again.
bool TTEB003Form::changeSerials(const QString& question, const QString& procedure)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // The second button, Cancel, is the default, so pressing Enter without reading changes
    // nothing.
    if (MessageBox(this, question, QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return false;
    // Copied before the call because the later Query replaces the rows, and Locate needs the
    // number to find the bill again.
    const QString bill = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    try {
        bills::callProcedure(DataModule()->DBConn, procedure, {{QStringLiteral("@BlNo"), Variant(bill)}});
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    Query(GetRule() ? GetRule()->GetCondition() : QStringLiteral("1=1"));
    datasetResult.Locate(field("BlNo"), Variant(bill));
    // Called directly, so the page and the actions are right even where Locate leaves the cursor
    // on the row it was on.
    LoadSerials();
    UpdateScheduleActions();
    return true;
}

bool TTEB003Form::ActCreateListExecute() { return changeSerials(QStringLiteral("是否确定生成序列号?"), QStringLiteral("TEB003SerialsDrawn;1")); }

bool TTEB003Form::ActCancelPrdListNoExecute()
{
    return changeSerials(QStringLiteral("是否确定取消序列号?"), QStringLiteral("TEB003SerialsCancelled;1"));
}

void TTEB003Form::ActQLMaterialExecute()
{
    if (!DataModule()) return;
    QStringList bills = Marks().Keys();
    // Marked bills take precedence; the current row counts only when nothing is marked. With three
    // marked and a fourth selected, just the three are handed over.
    if (bills.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) bills << datasetResult.FieldByName(field("BlNo")).AsString();
    if (!m_browse) m_browse = new TTEB001_MForm(*DataModule(), this);
    // The browse form is reused, so its bills are set anew on each call. A non-empty text is the
    // reason for a refusal, and the form is then not opened.
    if (const QString refusal = m_browse->SetBills(bills, TTEB001_MForm::Schedules); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_browse->Refresh();
    // When runBrowse is set it takes the place of the modal showing; the other dialogs of this
    // form have such a hook too.
    if (runBrowse) runBrowse(*m_browse);
    else m_browse->ShowModal();
}

void TTEB003Form::ActCreateWorkingBlExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Job tickets need a schedule in state REA; a new one starts as STA in InitNewRecord and is
    // refused. Trimming and upper case make padded or lower-case values match.
    if (datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed().toUpper() != u"REA") {
        MessageBox(this, QStringLiteral("该排产单未生效，不能生成随工单"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("是否生成随工单,若生成,该单将不可删除"), QStringLiteral("提示"),
                   MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return;
    // Built once and reused, so whatever depends on the current bill must be set after this block,
    // as the proposed quantity is.
    if (!m_ticketDialog) {
        m_ticketDialog = new TvqDialog(this);
        m_ticketDialog->setObjectName(QStringLiteral("TicketQuantityDialog"));
        m_ticketDialog->setWindowTitle(QStringLiteral("设置随工单数量"));
        auto* row = new QHBoxLayout(m_ticketDialog->ClientArea());
        row->addWidget(new QLabel(QStringLiteral("随工单数量:"), m_ticketDialog->ClientArea()));
        m_createNum = new QLineEdit(m_ticketDialog->ClientArea());
        m_createNum->setObjectName(QStringLiteral("CreateNum"));
        // Allows digits with an optional decimal part, such as 12, 12. or 12.5, but no sign. The
        // outer group is optional so that the box can be cleared; empty and zero are refused later
        // in ticketQuantityTyped.
        m_createNum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]+(\\.[0-9]*)?)?")), m_createNum));
        row->addWidget(m_createNum);
        m_ticketDialog->AddActionButton(*ActionList(), QStringLiteral("ActCreateTEB004"), QStringLiteral("确定"), QStringLiteral("确定"),
                                        [this] { ticketQuantityTyped(); });
        m_ticketDialog->resize(320, 110);
    }
    // Proposes what has not yet gone into job tickets: 100 scheduled with 40 turned over gives 60.
    const Currency open = QuantityOf(datasetResult.FieldByName(field("Num"))) - QuantityOf(datasetResult.FieldByName(field("AddupTurnNum")));
    m_createNum->setText(open.toString());
    if (runTicketQuantity) runTicketQuantity(*m_ticketDialog);
    else m_ticketDialog->ShowModal();
}

// Checks the quantity when the dialog is confirmed. Each refusal returns before the dialog is
// closed, so the user can correct the entry and try again.
void TTEB003Form::ticketQuantityTyped()
{
    const QString typed = m_createNum->text().trimmed();
    const auto refuse = [this](const QString& text) { MessageBox(m_ticketDialog, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    if (typed.isEmpty()) return refuse(QStringLiteral("随工单数量不能为空"));
    const auto num = Currency::parse(typed);
    // Text that can't be parsed gets the same message as zero.
    if (!num || *num == Currency()) return refuse(QStringLiteral("随工单数量不能等于0"));
    // Worked out again from the current row, since the box holds only a proposal that can be
    // overwritten. With 60 open, 60 passes and 61 is refused.
    const Currency open = QuantityOf(datasetResult.FieldByName(field("Num"))) - QuantityOf(datasetResult.FieldByName(field("AddupTurnNum")));
    if (*num > open) return refuse(QStringLiteral("随工单数量不能大于未生成随工单的数量"));
    // The dialog closes after a failed call too, as GenerateJobTickets reports the outcome itself
    // and its result is not used here.
    GenerateJobTickets(typed);
    m_ticketDialog->setModalResult(mrOk);
    m_ticketDialog->close();
}

// Expects a quantity already checked by ticketQuantityTyped and passes the text on unchanged. The
// result is false if there is no current bill or the call threw.
bool TTEB003Form::GenerateJobTickets(const QString& quantity)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString billNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    bool done = true;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("TEB003JobTickets;1"),
                             {{QStringLiteral("@BlNo"), billNo}, {QStringLiteral("@Num"), quantity}, {QStringLiteral("@Made"), QString()}});
        MessageBox(this, QStringLiteral("生成随工单成功"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("生成随工单失败:\r        ") + QString::fromUtf8(e.what()), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        done = false;
    }
    // Runs after a failure as well, so the list is fresh in both cases. The bill number was copied
    // beforehand because this replaces the rows.
    Query(QString());
    datasetResult.Locate(field("BlNo"), Variant(billNo));
    return done;
}

// Sets or clears the completion of the current bill through one procedure: SET comes with a time,
// CLEAR with null. An error is shown and gives false, but the list is queried again either way.
bool TTEB003Form::runCompletion(const QString& mode, const Variant& at)
{
    TTEB003Form& form = *this;
    if (!form.DataModule() || !form.datasetResult.Active() || form.datasetResult.IsEmpty()) return false;
    const QString billNo = form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    bool done = true;
    try {
        bills::callProcedure(form.DataModule()->DBConn, QStringLiteral("TEB003Completed;1"),
                             {{QStringLiteral("@BlNo"), billNo}, {QStringLiteral("@Mode"), mode}, {QStringLiteral("@CompleteTime"), at}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        done = false;
    }
    form.Query(QString());
    form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(billNo));
    return done;
}

bool TTEB003Form::ActCompleteWorkExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (!m_setForm) m_setForm = new TTEB003SetForm(DataModule()->DBConn, this);
    // Set on every call because the form is kept and the next bill may belong to another company.
    m_setForm->TargetComNo = datasetResult.FieldByName(field("ComNo")).AsString().trimmed();
    if ((runCompletionDialog ? runCompletionDialog(*m_setForm) : m_setForm->ShowModal()) != mrOk) return false;
    // The chosen time is read only after mrOk; any other way of leaving the dialog changes
    // nothing.
    return CompleteWorking(m_setForm->CompleteDateTime);
}

bool TTEB003Form::CompleteWorking(const DateTime& at) { return runCompletion(QStringLiteral("SET"), Variant(at)); }

bool TTEB003Form::ClearCompletion() { return runCompletion(QStringLiteral("CLEAR"), Variant::null()); }

// The scroll handler uses SerialDataSet, so its connection is given up here, before the members
// are destroyed.
TTEB003Form::~TTEB003Form() { m_scroll = {}; }

// Shows the serials of the current bill. Without a current row the query still runs with an empty
// number, so the serials of the bill shown before don't stay on the page.
void TTEB003Form::LoadSerials()
{
    if (!DataModule()) return;
    const QString billNo = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlNo")).AsString() : QString();
    // Closed before the connection and the text are changed. The parameter comes after the text
    // because the text is what defines :BlNo, and the labels come last because they are set on the
    // opened fields.
    SerialDataSet.Close();
    SerialDataSet.SetConnection(&DataModule()->DBConn);
    SerialDataSet.SetCommandText(QStringLiteral("SELECT PrdListNo, WorkingBN, FinishedPrdInStBN FROM TEB010 WHERE BlNo = :BlNo ORDER BY PrdListNo"));
    SerialDataSet.Parameters().ParamByName(field("BlNo")).SetValue(Variant(billNo));
    SerialDataSet.Open();
    SetDisplayLabels(SerialDataSet, field("TEB010"));
}

// Fills the defaults of a schedule entered by hand; ImportOrderLine later overwrites the type and
// the order row when the schedule comes from an order.
void TTEB003Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The server's clock is used so that schedules from different workstations share one time.
    // RecDt keeps the time of day, while the two plan dates get only the day.
    const DateTime now = GetServerDateTime(conn);
    const Variant today(DateTime::fromQDate(now.toQDateTime().date()));
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(TTEB003Rule::Kind());
    // 1 stands on a schedule entered by hand, 0 on one filled by ImportOrderLine.
    datasetMaster.FieldByName(field("ArrangeProType")).SetValue(Variant(1));
    datasetMaster.FieldByName(field("ProduceOrderRowMark")).SetValue(Variant(0));
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(field("PlanStartWorkingDt")).SetValue(today);
    datasetMaster.FieldByName(field("PlanCompleteDt")).SetValue(today);
    // The operator and the operation type come from the data module, so without one they are left
    // as the base set them.
    if (!DataModule()) return;
    datasetMaster.FieldByName(field("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    // Takes the first type by OperationTypeCode among those of this bill kind with StopUseState 1.
    // If there is none, the field is left alone.
    auto type = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND StopUseState = 1 ORDER BY OperationTypeCode"),
                                {{field("Kind"), TTEB003Rule::Kind()}});
    if (!type->Eof()) datasetMaster.FieldByName(field("ArrangeProOperationTypeNo")).SetValue(type->Fields(0).Value());
}

bool TTEB003Form::ActImportOrderExecute()
{
    if (!DataModule()) return false;
    if (!m_import) {
        m_import = new TTEB003ImportForm(this);
        // The import form copies nothing into the schedule by this route itself: it calls back
        // with an order number and row, and ImportOrderLine does the checks and the filling.
        m_import->CopyOrderLine = [this](const QString& orderNo, int rowMark) { return ImportOrderLine(orderNo, rowMark); };
    }
    return AppendThroughImport(*this, [this] {
        // The target is set and the import prepared before each showing, because the form is
        // reused and the record being filled can be a different one.
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
}

// Fills the current schedule from one order line. All checks come before the first change to
// datasetMaster, so a refused line leaves the record as it was. The record is not posted here, so
// the user can still edit it.
bool TTEB003Form::ImportOrderLine(const QString& orderNo, int rowMark)
{
    if (!DataModule()) return false;
    auto line = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT L.PrdWithinNo, L.Num, L.ArrangeNum, O.ComNo, O.DeptNo, O.BlActStateNo, O.CloseTime, L.Exp FROM VEB002 L "
                                               "INNER JOIN TEB001 O ON O.BlNo = L.BlNo WHERE L.BlNo = :BlNo AND L.RowMark = :Mark"),
                                {{field("BlNo"), orderNo}, {field("Mark"), Variant(rowMark)}});
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (line->Eof()) return refuse(QStringLiteral("生产订单“%1”中没有该产品行。").arg(orderNo));
    // A paused order and one with a closing time are both treated as closed and get the same
    // message.
    if (line->FieldByName(field("BlActStateNo")).AsString().trimmed() == u"Pause" || !line->FieldByName(field("CloseTime")).IsNull())
        return refuse(QStringLiteral("生产订单“%1”已结案，不能排产！").arg(orderNo));
    // What is left to schedule: 100 ordered with 30 arranged gives 70, which becomes the
    // schedule's quantity. The test below also catches a line arranged beyond its order, where the
    // result is negative.
    const Currency open = QuantityOf(line->FieldByName(field("Num"))) - QuantityOf(line->FieldByName(field("ArrangeNum")));
    if (open <= Currency()) return refuse(QStringLiteral("该产品已全部排产。"));
    // Only a record being browsed is switched to editing; one already being inserted or edited
    // stays in its state.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // ShiftToBlNo and ProduceOrderRowMark together point back to the order line, as the order
    // number alone can cover several products.
    const std::pair<const char*, Variant> values[] = {
        {"ArrangeProType", Variant(0)},
        {"ShiftToBlKindNo", Variant(QStringLiteral("TEB001"))},
        {"ShiftToBlNo", Variant(orderNo)},
        {"ProduceOrderRowMark", Variant(rowMark)},
        {"ArrangeProPrdNo", line->FieldByName(field("PrdWithinNo")).Value()},
        {"ComNo", line->FieldByName(field("ComNo")).Value()},
        {"ProduceDeptNo", line->FieldByName(field("DeptNo")).Value()},
        {"Num", Variant(open)},
        {"Memo", line->FieldByName(field("Exp")).Value()}};
    for (const auto& [name, value] : values) datasetMaster.FieldByName(field(name)).SetValue(value);
    return true;
}

} // namespace orvia::modules::production
