/*
 * Guards each save of a task. BeforeSave requires the named fields, then compares the dates unless
 * the task is being deleted, then asks the database whether the operator may touch the stored row.
 * The first check that fails throws, so TRule::BeforeSave runs only when all have passed. Dates
 * and times of day sit in separate columns, which the helpers below join into one moment.
 */
#include "modules/organisation/duties/TTDD001Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

namespace {

// A zero serial counts as absent just as null does, so a time column holding exactly midnight
// reads as "no time given".
bool present(const TField& f) { return !f.IsNull() && f.AsDateTime().serial() != 0.0; }

// The date with the time of day of the time column, when that is present.
DateTime moment(const TDataSet& task, const char* dateField, const char* timeField)
{
    const DateTime day = task.FieldByName(QString::fromLatin1(dateField)).AsDateTime().datePart();
    const TField& time = task.FieldByName(QString::fromLatin1(timeField));
    // Without a time the moment is the very start of the day.
    if (time.IsNull()) return day;
    const QDate d = day.date();
    const QTime t = time.AsDateTime().time();
    return DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// Not before the registration: to the second with a time of day, else by the day.
void notBeforeRegistration(const TDataSet& task, const char* dateField, const char* timeField, const QString& message)
{
    const TField& date = task.FieldByName(QString::fromLatin1(dateField));
    if (!present(date)) return;
    const TField& reg = task.FieldByName(QStringLiteral("RegTime"));
    if (reg.IsNull()) return;
    const bool withTime = present(task.FieldByName(QString::fromLatin1(timeField)));
    // Without a time of day the date would count as midnight and fall before a registration made
    // that same day. With a registration at 10:30, the same date passes without a time, while the
    // same date with 09:00 is refused.
    const bool early = withTime ? moment(task, dateField, timeField) < reg.AsDateTime()
                                : date.AsDateTime().datePart() < reg.AsDateTime().datePart();
    if (early) throw Exception(message);
}

} // namespace

TTDD001Rule::TTDD001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

bool TTDD001Rule::MayChangeTask(const QString& empNo, const QString& orderManNo, const QString& regManNo, const QString& state)
{
    // An empty operator is turned away first; otherwise it would match a task whose issuer or
    // registrant is blank.
    const QString emp = empNo.trimmed();
    return !emp.isEmpty() && state.trimmed() == u"1" && (emp == orderManNo.trimmed() || emp == regManNo.trimmed());
}

void TTDD001Rule::CheckTaskDates(const TDataSet& task)
{
    notBeforeRegistration(task, "DemandCompDt", "DemandCompTime", QStringLiteral("“要求完成日期” 不能小于 “登记日期”！"));
    notBeforeRegistration(task, "PlanStartDt", "PlanStartTime", QStringLiteral("“计划开始日期” 不能小于 “登记日期”！"));
    if (!present(task.FieldByName(QStringLiteral("PlanEndDt")))) return;
    // Without a planned start the end is measured against the registration; with one, against the
    // start alone.
    if (!present(task.FieldByName(QStringLiteral("PlanStartDt")))) {
        notBeforeRegistration(task, "PlanEndDt", "PlanEndTime", QStringLiteral("“计划结束日期” 不能小于 “登记日期”！"));
        return;
    }
    if (moment(task, "PlanEndDt", "PlanEndTime") < moment(task, "PlanStartDt", "PlanStartTime"))
        throw Exception(QStringLiteral("“计划结束日期” 不能小于 “计划开始日期”！"));
}

void TTDD001Rule::BeforeSave()
{
    TDataSet& task = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    checks::CheckRequiredFields(task, QStringLiteral("TakeOnManNo,OrderManNo,OrderTime,RegManNo,RegTime"));
    if (SaveMode != SaveModes::Delete) CheckTaskDates(task);
    // A new task has no stored row to ask. For the others a row that is no longer there refuses
    // the save too, and SessionOperator, when set, takes precedence over OperatorNo.
    if (SaveMode != SaveModes::Append) {
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT OrderManNo, RegManNo, TaskState FROM TDF003 WHERE TaskNo = :No"),
                                      {{QStringLiteral("No"), Variant(task.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed())}});
        if (stored->IsEmpty() || !MayChangeTask(SessionOperator ? SessionOperator() : OperatorNo, stored->Fields(0).AsString(), stored->Fields(1).AsString(), stored->Fields(2).AsString()))
            throw Exception(QStringLiteral("只有任务的下达人或登记人才能修改、删除或完结未完结的任务！"));
    }
    TRule::BeforeSave();
}

} // namespace orvia::modules::organisation
