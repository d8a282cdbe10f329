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

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEB004Form::Describe()
{
    TBillFormDescriptor d;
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
    ActionList()->addAction(QStringLiteral("ActComplete"), QStringLiteral("确认完工"))->OnExecute = [this](TAction*) { ActCompleteExecute(); };
    ActionList()->addAction(QStringLiteral("ActCancelComplete"), QStringLiteral("取消完工"))->OnExecute = [this](TAction*) { ReopenTicket(); };
    ActionList()->addAction(QStringLiteral("ActSelectSerial"), QStringLiteral("序列号指定"))->OnExecute = [this](TAction*) {
        ActSelectSerialExecute();
    };
    ActionList()->addAction(QStringLiteral("ActSetRate"), QStringLiteral("在制比例确认"))->OnExecute = [this](TAction*) { ActSetRateExecute(); };
    ActionList()->addAction(QStringLiteral("ActSetOperators"), QStringLiteral("设置生产人"))->OnExecute = [this](TAction*) { ActSetOperatorsExecute(); };
}

void TTEB004Form::ActSetOperatorsExecute()
{
    if (!DataModule()) return;
    if (!m_operators) m_operators = new TTEB004_KForm(*DataModule(), this);
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    m_operators->Prepare(listed ? datasetResult.FieldByName(field("PrdWithinNo")).AsString().trimmed() : QString(),
                         listed ? datasetResult.FieldByName(field("BlNo")).AsString().trimmed() : QString());
    if (runOperators) runOperators(*m_operators);
    else m_operators->ShowModal();
    if (listed) {
        const QString ticket = datasetResult.FieldByName(field("BlNo")).AsString();
        Query(QString());
        datasetResult.Locate(field("BlNo"), Variant(ticket));
    }
}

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
    Query(QString());
    datasetResult.Locate(field("BlNo"), Variant(ticket));
    return done;
}

bool TTEB004Form::ActCompleteExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString current = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    QStringList tickets;
    if (TDBGrid* grid = ResultGrid(); grid && grid->selectionModel()) {
        auto quiet = datasetResult.AfterScroll.suspend();
        for (const QModelIndex& row : grid->selectionModel()->selectedRows()) {
            datasetResult.SetRecNo(row.row() + 1);
            tickets << datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
        }
        datasetResult.Locate(field("BlNo"), Variant(current));
    }
    if (tickets.isEmpty()) tickets << current;
    if (!m_completion) m_completion = new TTEB004SetForm(DataModule()->DBConn, this);
    m_completion->Tickets = tickets;
    const bool done = (runCompletionDialog ? runCompletionDialog(*m_completion) : m_completion->ShowModal()) == mrOk;
    Query(QString());
    datasetResult.Locate(field("BlNo"), Variant(current));
    return done;
}

bool TTEB004Form::CompleteTicket(const DateTime& at) { return runCompletion(QStringLiteral("SET"), Variant(at)); }

bool TTEB004Form::ReopenTicket() { return runCompletion(QStringLiteral("CLEAR"), Variant::null()); }

} // namespace orvia::modules::production
