/*
 * Supplies the list of stored reports and the data of a single report from the database
 * connection, ignoring the user number and access text passed in.
 */
#include "framework/forms/reports/TInnerReportData.h"

#include "framework/data/ado/TReportStore.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

QString TInnerReportData::GetReportList(const QString& userNo, const QString& accessText)
{
    Q_UNUSED(userNo);
    Q_UNUSED(accessText);
    std::vector<TReportListEntry> entries;
    // Without a connection the list is still written, just with no entries, and GetReportData
    // returns an empty byte array.
    if (Connection) {
        TDataSet rows;
        TReportStore::List(*Connection, QString(), rows);
        for (rows.First(); !rows.Eof(); rows.Next())
            entries.push_back({rows.FieldByName(QStringLiteral("ReportStorageNo")).AsInteger(),
                               rows.FieldByName(QStringLiteral("ReportStorageName")).AsString(), false, {}});
    }
    return WriteReportList(entries);
}

QByteArray TInnerReportData::GetReportData(int reportNo, const QString& accessText)
{
    Q_UNUSED(accessText);
    return Connection ? TReportStore::Read(*Connection, reportNo) : QByteArray();
}

} // namespace orvia
