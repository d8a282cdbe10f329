/*
 * Adds, changes, deletes and lists the reminders of documents, and hands the due ones to the
 * reminder registry. Changes go through stored procedures, with one helper building the arguments
 * that adding and changing share. The list is a SELECT whose conditions and parameters are
 * gathered together by DocConditionBuilder. RegisterDocReminders has to run before the registry
 * can offer the due reminders.
 */
#include "modules/documents/core/DocReminders.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "modules/documents/core/DocumentQuery.h"

namespace orvia::modules::documents {

using bills::callProcedure;

namespace {

// The arguments common to adding and changing; each caller puts its own key arguments in front. A
// reminder without a cycle or an end date sends NULL for it, not an empty string or a zero date.
bills::SqlArgs fields(const DocReminder& r)
{
    return {{QStringLiteral("@RemindManNo"), Variant(r.remindManNo)},
            {QStringLiteral("@RemindText"), Variant(r.remindText)},
            {QStringLiteral("@RemindMeans"), Variant(r.remindMeans)},
            {QStringLiteral("@RepeatCyc"), r.repeatCyc.isEmpty() ? Variant::null() : Variant(r.repeatCyc)},
            {QStringLiteral("@StartDt"), Variant(r.startDt)},
            {QStringLiteral("@RemindTime"), Variant(r.remindTime)},
            {QStringLiteral("@EndDt"), r.endDt ? Variant(*r.endDt) : Variant::null()}};
}

// Adding stores this type, and deleting and listing select by it, so another value here would hide
// the reminders already stored.
const QString DocRemindType = QStringLiteral("TAM007");

} // namespace

qint64 AddDocReminder(TADOConnection& connection, const QString& docId, const DocReminder& reminder)
{
    bills::SqlArgs args{{QStringLiteral("@RemindType"), Variant(DocRemindType)}, {QStringLiteral("@RelevancyNo"), Variant(docId)}};
    for (auto& a : fields(reminder)) args.push_back(std::move(a));
    auto proc = callProcedure(connection, QStringLiteral("AddDocReminder;1"), args);
    // The ID comes back in the procedure's own @ID parameter, which is not among the arguments
    // passed in.
    return proc->Parameters().ParamByName(QStringLiteral("@ID")).Value.toInt64();
}

void UpdateDocReminder(TADOConnection& connection, qint64 id, const DocReminder& reminder)
{
    bills::SqlArgs args{{QStringLiteral("@ID"), Variant(id)}};
    for (auto& a : fields(reminder)) args.push_back(std::move(a));
    callProcedure(connection, QStringLiteral("UpdateDocReminder;1"), args);
}

void DeleteDocReminders(TADOConnection& connection, const QString& docId, qint64 id)
{
    callProcedure(connection, QStringLiteral("DeleteDocReminders;1"),
                  {{QStringLiteral("@RemindType"), Variant(DocRemindType)},
                   {QStringLiteral("@RelevancyNo"), Variant(docId)},
                   {QStringLiteral("@ID"), id ? Variant(id) : Variant::null()}});
}

void OpenDueDocReminders(const QString& empNo, int& count, TADOConnection& connection, TADODataSet& dataSet)
{
    count = 0;
    TADOStoredProc due;
    due.Prepare(connection, QStringLiteral("DueDocReminders;1"));
    due.Parameters().ParamByName(QStringLiteral("@EmpNo")).SetValue(empNo.trimmed());
    due.Open();
    dataSet.Close();
    dataSet.SetConnection(&connection);
    // The rows are copied over because the procedure object is local and ends with this function;
    // the caller's set is closed first so that it can change its connection.
    dataSet.CloneFromDataSet(due);
}

const QStringList& DocReminderCycleCaptions()
{
    static const QStringList kinds{QStringLiteral("按天"), QStringLiteral("按周"), QStringLiteral("按月"), QStringLiteral("按年")};
    return kinds;
}

QString DocReminderRow::cycleKindText() const
{
    const QStringList& kinds = DocReminderCycleCaptions();
    // Only the first item of the cycle text gives the kind: "2,1" yields 2 and so "按周". An empty
    // or unreadable text converts to 0 and falls outside 1 to 4.
    const int kind = repeatCyc.section(u',', 0, 0).trimmed().toInt();
    return kind >= 1 && kind <= 4 ? kinds[kind - 1] : QString();
}

std::vector<DocReminderRow> OpenDocReminderList(TADOConnection& connection, const DocReminderQuery& q)
{
    DocCondition where;
    DocConditionBuilder b(where);
    // Added whatever the query asks, so the WHERE clause below is never left empty.
    b.add(QStringLiteral("R.RemindType = ") + b.param(Variant(DocRemindType)));
    if (!q.docIds.isEmpty()) b.add(QStringLiteral("R.RelevancyNo IN (") + b.inList(q.docIds) + u')');
    if (!q.remindMen.isEmpty()) b.add(QStringLiteral("R.RemindManNo IN (") + b.inList(q.remindMen) + u')');
    if (!q.text.trimmed().isEmpty()) b.add(QStringLiteral("R.RemindText LIKE ") + b.like(q.text.trimmed()));
    if (!q.regMen.isEmpty()) b.add(QStringLiteral("R.RegManNo IN (") + b.inList(q.regMen) + u')');
    if (q.regFrom) b.add(QStringLiteral("R.RegTime >= ") + b.param(Variant(DateTime::fromQDate(*q.regFrom))));
    // Compares with the start of the following day: a regTo of 31 March becomes "before 1 April
    // 00:00" and takes in 31 March 23:59.
    if (q.regTo) b.add(QStringLiteral("R.RegTime < ") + b.param(Variant(DateTime::fromQDate(q.regTo->addDays(1)))));
    // The outer joins keep reminders whose document or employee is not found; their title or name
    // is then blank. The columns are read by position below, so a change to the SELECT list must
    // be matched there.
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT R.ID, R.RelevancyNo, D.Title, R.RemindManNo, M.EmpNm AS RemindManName, R.RemindText, R.RegManNo, G.EmpNm AS RegManName, R.RemindMeans, "
                                               "R.RepeatCyc, R.RemindTime, R.StartDt, R.EndDt, R.RegTime FROM TAX062 R "
                                               "LEFT OUTER JOIN TAM007 D ON D.DocID = R.RelevancyNo "
                                               "LEFT OUTER JOIN TAF074 M ON M.EmpNo = R.RemindManNo "
                                               "LEFT OUTER JOIN TAF074 G ON G.EmpNo = R.RegManNo WHERE ") +
                                    where.text + QStringLiteral(" ORDER BY R.ID"),
                                where.args);
    // Keeps a NULL time as an absent value, so it cannot be taken for a real date.
    const auto time = [&](int i) { return rows->Fields(i).IsNull() ? std::optional<DateTime>() : std::optional<DateTime>(rows->Fields(i).AsDateTime()); };
    std::vector<DocReminderRow> out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        DocReminderRow r;
        r.id = rows->Fields(0).Value().toInt64();
        // In the order of columns 1 to 9, since texts[i] takes column i + 1. The times follow in
        // columns 10 to 13.
        QString* texts[] = {&r.docId, &r.title, &r.remindManNo, &r.remindManName, &r.remindText, &r.regManNo, &r.regManName, &r.remindMeans, &r.repeatCyc};
        for (int i = 0; i < 9; ++i) *texts[i] = rows->Fields(i + 1).AsString().trimmed();
        r.remindTime = time(10);
        r.startDt = time(11);
        r.endDt = time(12);
        r.regTime = time(13);
        out.push_back(std::move(r));
    }
    return out;
}

void RegisterDocReminders()
{
    TVQRemindServiceRegist::Register(QStringLiteral("TAM007_Remind"), QStringLiteral("文档提醒"),
                                     [](const QString& empNo, const QString&, int& count, TADODataSet& dataSet) {
                                         // The connection is asked for at each call, not once at
                                         // registration.
                                         OpenDueDocReminders(empNo, count, GetSecondConnection(), dataSet);
                                     });
}

} // namespace orvia::modules::documents
