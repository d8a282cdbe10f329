#include "modules/documents/core/DocReminders.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"

namespace orvia::modules::documents {

using bills::callProcedure;

namespace {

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

const QString DocRemindType = QStringLiteral("TAM007");

} // namespace

qint64 AddDocReminder(TADOConnection& connection, const QString& docId, const DocReminder& reminder)
{
    bills::SqlArgs args{{QStringLiteral("@RemindType"), Variant(DocRemindType)}, {QStringLiteral("@RelevancyNo"), Variant(docId)}};
    for (auto& a : fields(reminder)) args.push_back(std::move(a));
    auto proc = callProcedure(connection, QStringLiteral("AddDocReminder;1"), args);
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
    dataSet.CloneFromDataSet(due);
}

void RegisterDocReminders()
{
    TVQRemindServiceRegist::Register(QStringLiteral("TAM007_Remind"), QStringLiteral("文档提醒"),
                                     [](const QString& empNo, const QString&, int& count, TADODataSet& dataSet) {
                                         OpenDueDocReminders(empNo, count, GetSecondConnection(), dataSet);
                                     });
}

} // namespace orvia::modules::documents
