/*
 * Checks a progress stage before it is saved and closes the gap in the numbering when one is
 * deleted. BeforeSave goes from the stage's own values to queries over the owner's other stages,
 * and a refusal throws before the base's save step is reached. Those queries share the condition
 * from others() and the values from ownerArgs(), which must name the same parameters.
 */
#include "modules/contracts/progress/TTAF315Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

namespace {

// The owner's rows other than the stage: a condition with its values.
QString others() { return QStringLiteral("DataType = :DataType AND ObjectKindNo = :Kind AND RegNo = :Reg AND ID <> :ID"); }

// A stage without an ID is given 0. In SQL, ID <> NULL is true for no row, so a null here would
// hide all the owner's stages and let a weight, name or period pass that should be refused.
bills::SqlArgs ownerArgs(const TStageOwner& o, const Variant& id)
{
    return {{QStringLiteral("DataType"), Variant(o.DataType)},
            {QStringLiteral("Kind"), Variant(o.ObjectKindNo)},
            {QStringLiteral("Reg"), Variant(o.RegNo)},
            {QStringLiteral("ID"), id.isNull() || id.isEmpty() ? Variant(0) : id}};
}

// The shortest general text of a number: 40, 12.5.
QString general(double v) { return QString::number(v, 'g', 15); }

} // namespace

TStageOwner TTAF315Rule::owner() const
{
    const TDataSet& stage = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const auto text = [&](const char* f) { return stage.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
    return {stage.FieldByName(QStringLiteral("DataType")).AsInteger(), text("ObjectKindNo"), text("RegNo")};
}

// Without other stages the sum is 0 and the whole 100 is left; with others at 30 and 45.5 the
// result is 24.5. A stage being changed leaves itself out through its ID, so its old weight does
// not count against the new one.
double TTAF315Rule::GetRemainingScale(TADOConnection& connection, const TStageOwner& owner, const Variant& id)
{
    auto sum = bills::openRows(connection, QStringLiteral("SELECT COALESCE(SUM(Scale), 0) FROM TAF315 WHERE ") + others(), ownerArgs(owner, id));
    return 100.0 - (sum->IsEmpty() || sum->Fields(0).IsNull() ? 0.0 : sum->Fields(0).AsFloat());
}

void TTAF315Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
        TDataSet& stage = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(stage, QStringLiteral("DataType,ObjectKindNo,RegNo,RateName,Scale,StartDt,EndDt,ListSn"));
        const double scale = stage.FieldByName(QStringLiteral("Scale")).AsFloat();
        if (scale <= 0) throw EDatabaseError(QStringLiteral("比重不能小于等于0"));
        const TStageOwner o = owner();
        const Variant id = stage.FieldByName(QStringLiteral("ID")).AsVariant();
        // Weights are compared to a hundredth of a percent's thousandth: 100.01 fails, 100 passes.
        if (const double left = GetRemainingScale(*Connection(), o, id); scale > left + 1e-9)
            throw EDatabaseError(QStringLiteral("比重不能大于%1%").arg(general(left)));
        if (stage.State() == dsBrowse) stage.Edit();
        for (const char* f : {"StartDt", "EndDt"}) {
            TField& day = stage.FieldByName(QString::fromLatin1(f));
            // Cuts the time: 5 March 14:30 becomes 5 March 00:00. The checks below then compare
            // whole days, so a stage from 15:00 to 09:00 on one day passes as a one-day stage.
            day.SetValue(Variant(DateTime::fromQDate(day.AsDateTime().toQDateTime(Qt::UTC).date())));
        }
        const DateTime start = stage.FieldByName(QStringLiteral("StartDt")).AsDateTime();
        const DateTime end = stage.FieldByName(QStringLiteral("EndDt")).AsDateTime();
        if (end < start) throw EDatabaseError(QStringLiteral("开始日期不能大于结束日期"));
        bills::SqlArgs args = ownerArgs(o, id);
        args.emplace_back(QStringLiteral("Name"), Variant(stage.FieldByName(QStringLiteral("RateName")).AsString().trimmed()));
        if (!bills::openRows(*Connection(), QStringLiteral("SELECT ID FROM TAF315 WHERE ") + others() + QStringLiteral(" AND RateName = :Name"), args)
                 ->IsEmpty())
            throw EDatabaseError(QStringLiteral("该进度名称已存在！"));
        // Built anew, since the Name value has no place in the period query.
        args = ownerArgs(o, id);
        args.emplace_back(QStringLiteral("StartDt"), Variant(start));
        args.emplace_back(QStringLiteral("EndDt"), Variant(end));
        // Both ends count as taken days: beside a stage of 1 to 10 March, one starting on the 10th
        // is refused and one starting on the 11th passes. With several crossings the message names
        // the one first in ListSn order.
        auto crossing = bills::openRows(*Connection(),
                                        QStringLiteral("SELECT RateName FROM TAF315 WHERE ") + others() +
                                            QStringLiteral(" AND StartDt <= :EndDt AND EndDt >= :StartDt ORDER BY ListSn"),
                                        args);
        if (!crossing->IsEmpty())
            throw EDatabaseError(QStringLiteral("该进度与\"%1\"时间交叉！").arg(crossing->Fields(0).AsString().trimmed()));
    }
    TDescribedRule::BeforeSave();
}

// With stages 1 to 4, deleting number 2 turns 3 and 4 into 2 and 3. Only numbers above the stage's
// own move, and a stage without a number or data type moves nothing.
void TTAF315Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const TDataSet& stage = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    const TField& sn = stage.FieldByName(QStringLiteral("ListSn"));
    if (sn.IsNull() || stage.FieldByName(QStringLiteral("DataType")).IsNull()) return;
    const TStageOwner o = owner();
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAF315 SET ListSn = ListSn - 1 WHERE DataType = :DataType AND ObjectKindNo = :Kind AND RegNo = :Reg AND ListSn > :Sn"),
                   {{QStringLiteral("DataType"), Variant(o.DataType)},
                    {QStringLiteral("Kind"), Variant(o.ObjectKindNo)},
                    {QStringLiteral("Reg"), Variant(o.RegNo)},
                    {QStringLiteral("Sn"), Variant(sn.AsInteger())}});
}

} // namespace orvia::modules::contracts
