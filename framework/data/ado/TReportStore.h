#pragma once
// The report store as the data server keeps it for the logged-in operator:
// the stored reports he may see, reading, saving (a new one, or over one of
// his own) and deleting them, and his "my reports". The server decides who
// may do what; these calls only carry the request.

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvia {

class TADOConnection;

class TReportStore {
public:
    // The visible stored reports of a kind (every kind when empty):
    // ReportStorageNo, ReportStorageName, ReportKindNo, RecReportManNo,
    // RecReportManNm, RecReportDt, ExamineManNo.
    static void List(TADOConnection& connection, const QString& kind, TDataSet& rows);
    // The container of a stored report; empty when it is gone or not his to see.
    static QByteArray Read(TADOConnection& connection, int number);
    // Saves over `number` (0: the stored report of that name, or a new one);
    // returns the number. Raises the server's refusal.
    static int Save(TADOConnection& connection, int number, const QString& kind, const QString& name, const QString& viewers,
                    const QByteArray& container);
    // `checkRight`: the operator's right to keep report data on the object counts too.
    static void Delete(TADOConnection& connection, int number, int objectNo, bool checkRight);
    // Items "objectNo,kind" (5 a report, 6 a custom layout); `loginId` 0: his own.
    static void SetMyReports(TADOConnection& connection, int loginId, const QStringList& items, bool common, int handOverObjectNo = 0);
    static void UnsetMyReports(TADOConnection& connection, int loginId, const QStringList& items, int handOverObjectNo = 0);
};

} // namespace orvia
