#include "modules/sales/services/TTBB001_1InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "modules/sales/services/ExecutionPlan.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::sales {

namespace {

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

QString itemOf(const TDataSet& row, const char* field)
{
    const TField* f = row.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

Currency quantityOf(const TDataSet& row, const char* field)
{
    const TField* f = row.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace

void TTBB001_1InputRule::AttachExecutionPlan(TADODataSet* plan)
{
    registerDetail(OrderKeys::ExecutionPlan, plan, "TAF300", "BlKindNo,BlNo,ParticularNo,YearFen,MonthFen,PlanPerformQuan", "YearFen");
}

QString TTBB001_1InputRule::ExecutionPlanRefusal(TDataSet& lines, TDataSet& plan)
{
    std::vector<PlanLine> planned;
    std::vector<PlanRow> rows;
    TDataSet view;
    view.Clone(lines);
    for (view.First(); !view.Eof(); view.Next()) planned.push_back({itemOf(view, "ServiceChargeNo"), quantityOf(view, "Num")});
    TDataSet planView;
    planView.Clone(plan);
    for (planView.First(); !planView.Eof(); planView.Next())
        rows.push_back({itemOf(planView, "ParticularNo"), 0, 0, quantityOf(planView, "PlanPerformQuan")});
    const int line = FirstUnplannedLine(planned, rows);
    if (line < 0) return {};
    Currency total;
    for (const PlanRow& r : rows)
        if (r.item == planned[size_t(line)].item) total += r.quantity;
    const Currency num = planned[size_t(line)].num;
    QString name = planned[size_t(line)].item;
    auto found = bills::openRows(*Connection(), QStringLiteral("SELECT ServiceChargeName FROM TAF070 WHERE ServiceChargeNo = :Item"),
                                 {{QStringLiteral("Item"), Variant(name)}});
    if (!found->IsEmpty() && !found->Fields(0).IsNull()) name = found->Fields(0).AsString().trimmed();
    const auto general = [](Currency c) { return QString::number(c.toDouble(), 'g', 15); };
    return QStringLiteral("保存数据错误！\r\n服务费名称为'%1'的执行计划总量不等于对应的明细服务费数量！\r\n执行计划总量为：%2\r\n服务费数量为：%3\r\n相差数量为：%4")
        .arg(name, general(total), general(num), general(total - num));
}

void TTBB001_1InputRule::BeforeSave()
{
    TADODataSet* master = dataSet(OrderKeys::Master);
    TADODataSet* lines = dataSet(OrderKeys::Goods);
    post(master);
    post(lines);
    const auto masterText = [master](const char* field) { return itemOf(*master, field); };
    if (masterText("SquareManTypeNo") == u"GS" && masterText("ComNo") == masterText("CAUnitNo")) refuse(GetPhrase(8107));
    if (hasRows(lines)) {
        QSet<QString> seen;
        TDataSet view;
        view.Clone(*lines);
        for (view.First(); !view.Eof(); view.Next()) {
            const QString item = itemOf(view, "ServiceChargeNo");
            if (seen.contains(item)) refuse(GetPhrase(8108));
            seen.insert(item);
        }
    }
    if (!hasRows(lines)) refuse(QStringLiteral("明细记录不能为空。"));

    TCheckFields check(master, QString(), lines, Connection());
    check.WriteMode = SaveMode;
    check.CheckOpeningDate(*master);
    if (SaveMode != SaveModes::Delete) {
        check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,CAUnitNo,EmpNo,DeptNo,RecManNo,OperationTypeNo");
        check.RequiredDetailFields = QStringLiteral("ServiceChargeNo,MainMeasUnitNo,Price,TxSum,Tax");
        check.Check();
        // Every new or changed line, whichever is current, needs a quantity above zero.
        TDataSet view;
        view.Clone(*lines);
        for (view.First(); !view.Eof(); view.Next())
            if ((view.RecordStatus() == RowStatus::New || view.RecordStatus() == RowStatus::Modified) &&
                quantityOf(view, "Num") <= Currency())
                refuse(QStringLiteral("属性“%1”，必须大于零。").arg(view.FieldByName(QStringLiteral("Num")).DisplayLabel()));
    }
    checkInstalments(nullptr, lines);
    TADODataSet* plan = dataSet(OrderKeys::ExecutionPlan);
    if (SaveMode != SaveModes::Delete && hasRows(plan)) {
        post(plan);
        if (const QString refusal = ExecutionPlanRefusal(*lines, *plan); !refusal.isEmpty()) refuse(refusal);
    }
    TDescribedRule::BeforeSave();
}

void TTBB001_1InputRule::BeforeAppendPost()
{
    TADODataSet& master = *dataSet(OrderKeys::Master);
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
    master.Post();
    for (int key : {OrderKeys::Goods, OrderKeys::Plan, OrderKeys::ExecutionPlan}) markNewRowsKind(key);
    cleanContractClauses();
    TDescribedRule::BeforeAppendPost();
}

void TTBB001_1InputRule::BeforeEditPost()
{
    for (int key : {OrderKeys::Goods, OrderKeys::Plan, OrderKeys::ExecutionPlan}) markNewRowsKind(key);
    cleanContractClauses();
    TDescribedRule::BeforeEditPost();
}

void TTBB001_1InputRule::BeforeDeleteBill()
{
    TTBB001InputRuleEx::BeforeDeleteBill();
    // The plan goes with the order, whether or not the form loaded it.
    const QString number = GetBillNo().toStringOr(QString()).trimmed();
    if (!number.isEmpty())
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF300 WHERE BlKindNo = 'TBB001' AND BlNo = :No"),
                       {{QStringLiteral("No"), Variant(number)}});
}

} // namespace orvia::modules::sales
