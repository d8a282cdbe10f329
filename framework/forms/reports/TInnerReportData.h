#pragma once
// The stored-report browser's provider over the account set: the stored
// reports the logged-in operator may see, in the order of their kinds and
// dates, and a report's container. The data server decides what he sees.

#include "framework/reports/ReportList.h"

namespace orvia {

class TADOConnection;

class TInnerReportData : public IReportDataProvider {
public:
    explicit TInnerReportData(TADOConnection* connection = nullptr) : Connection(connection) {}
    TADOConnection* Connection;

    // The operator is the session's; the number and access text ask nothing more.
    QString GetReportList(const QString& userNo, const QString& accessText) override;
    QByteArray GetReportData(int reportNo, const QString& accessText) override;
};

} // namespace orvia
