/*
 * Keeps the ordered list of progress stages of one owner record and opens their sort dialog and
 * chart. SetOwner names the owner, GetQueryCondition turns it into the list's filter, and
 * InitNewRecord stamps the same three values on a new stage. The first load comes from FormShow,
 * so the owner should be set before the form is shown. SortStages reloads the list after the
 * dialog; ViewChart hands the loaded rows to TvqGranttForm.
 */
#include "modules/contracts/progress/TTAF315Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TGridResultSortForm.h"
#include "modules/contracts/progress/TvqGranttForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::contracts {

TBillFormDescriptor TTAF315Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    // The field list names the same eight fields that TTAF315Rule::BeforeSave checks as filled, so
    // the two change together.
    d.Master = {QStringLiteral("TAF315"), QStringLiteral("SELECT * FROM TAF315"),
                QStringLiteral("DataType,ObjectKindNo,RegNo,RateName,Scale,StartDt,EndDt,ListSn"), QStringLiteral("ID")};
    d.Result = {QStringLiteral("TAF315"), QStringLiteral("SELECT * FROM TAF315"), {}, QStringLiteral("ListSn")};
    d.Rule = RuleOf<TTAF315Rule>();
    return d;
}

TTAF315Form::TTAF315Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF315Form"));
    setWindowTitle(QStringLiteral("进度管理"));
    MasterEdit(QStringLiteral("RateName"), QStringLiteral("进度名称:"));
    MasterEdit(QStringLiteral("StartDt"), QStringLiteral("开始日期:"));
    MasterEdit(QStringLiteral("EndDt"), QStringLiteral("结束日期:"));
    MasterEdit(QStringLiteral("Scale"), QStringLiteral("比重(%):"));
    ActionList()->addAction(QStringLiteral("actViewChart"), QStringLiteral("查看图表"))->OnExecute = [this](TAction*) { ViewChart(); };
    ActionList()->addAction(QStringLiteral("ActSort"), QStringLiteral("排序"), 203)->OnExecute = [this](TAction*) { SortStages(); };
}

void TTAF315Form::SortStages()
{
    if (FormState == FormStates::Append || FormState == FormStates::Edit) return;
    TGridResultSortForm order(this, &DataModule()->DBConn);
    // The owner's values are the program's, written as literals of their own.
    const QString owner = QStringLiteral(" AND DataType = %1 AND ObjectKindNo = %2 AND RegNo = %3")
                              .arg(TSqlCondition::literal(Variant(m_owner.DataType)), TSqlCondition::literal(Variant(m_owner.ObjectKindNo)),
                                   TSqlCondition::literal(Variant(m_owner.RegNo)));
    // The owner filter goes in twice: inside the SELECT that lists the stages, and alone as the
    // last argument. It starts with AND, so the SELECT opens with WHERE 1=1 to give it something
    // to follow.
    order.SetParams(QStringLiteral("SELECT ID, RateName AS Name FROM TAF315 WHERE 1=1") + owner + QStringLiteral(" ORDER BY ListSn"),
                    QStringLiteral("TAF315"), QStringLiteral("ID"), QStringLiteral("ListSn"), {}, {}, owner);
    const bool confirmed = runSortDialog ? runSortDialog(order) : order.ShowModal() == mrOk;
    // A cancelled dialog leaves the list as loaded; a confirmed one may have changed ListSn, so
    // the rows are read again.
    if (confirmed) Query(GetQueryCondition().LiteralText());
}

// Reads the rows already loaded and runs no query, so the chart shows the stages as of the last
// load; an unopened result gives an empty list.
std::vector<TGanttItem> TTAF315Form::ChartItems()
{
    std::vector<TGanttItem> items;
    if (!datasetResult.Active()) return items;
    // An empty date becomes an invalid QDate, which TGanttModel shows as a blank cell. The day is
    // read in UTC, as TTAF315Rule::BeforeSave does when it cuts the time off.
    const auto day = [](const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().toQDateTime(Qt::UTC).date(); };
    // Every stage on the top level, in the owner's order.
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next())
        items.push_back({datasetResult.FieldByName(QStringLiteral("ID")).AsString(), QString(),
                         datasetResult.FieldByName(QStringLiteral("RateName")).AsString().trimmed(),
                         day(datasetResult.FieldByName(QStringLiteral("StartDt"))), day(datasetResult.FieldByName(QStringLiteral("EndDt")))});
    return items;
}

void TTAF315Form::ViewChart()
{
    TvqGranttForm chart(this);
    chart.setWindowFlags(Qt::Dialog);
    chart.setDataModule(DataModule());
    chart.SetItems(ChartItems());
    chart.ShowModal();
}

void TTAF315Form::SetOwner(const TStageOwner& owner)
{
    m_owner = owner;
    // Before the first load nothing is queried here, because FormShow does it; after that a new
    // owner replaces the rows at once.
    if (datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

TSqlCondition TTAF315Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral(" DataType = ")).value(Variant(m_owner.DataType));
    c.sql(QStringLiteral(" AND ObjectKindNo = ")).value(Variant(m_owner.ObjectKindNo));
    c.sql(QStringLiteral(" AND RegNo = ")).value(Variant(m_owner.RegNo));
    return c;
}

void TTAF315Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("DataType")).SetValue(Variant(m_owner.DataType));
    datasetMaster.FieldByName(QStringLiteral("ObjectKindNo")).SetValue(Variant(m_owner.ObjectKindNo));
    datasetMaster.FieldByName(QStringLiteral("RegNo")).SetValue(Variant(m_owner.RegNo));
    // Numbers the stage after the owner's highest: with stages 1, 2 and 3 it gets 4, and with none
    // COALESCE gives 0, so it gets 1.
    auto last = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT COALESCE(MAX(ListSn), 0) FROM TAF315 WHERE DataType = :DataType AND ObjectKindNo = :Kind AND RegNo = :Reg"),
                                {{QStringLiteral("DataType"), Variant(m_owner.DataType)},
                                 {QStringLiteral("Kind"), Variant(m_owner.ObjectKindNo)},
                                 {QStringLiteral("Reg"), Variant(m_owner.RegNo)}});
    datasetMaster.FieldByName(QStringLiteral("ListSn")).SetValue(Variant((last->IsEmpty() ? 0 : last->Fields(0).AsInteger()) + 1));
}

void TTAF315Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

} // namespace orvia::modules::contracts
