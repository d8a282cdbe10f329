#pragma once
// What the dynamic-report desk knows of an operator (by login number; 1 is
// the super user): the registered reports (TAF220, list kind 1), those he may
// see (his login number among a report's quoted viewers, every report for the
// super user), and those he has applied for in pending applications (TCC038)
// and does not see yet. Lists are compared as whole quoted values and read
// with the login number bound.

#include <QString>
#include <QStringList>

#include <vector>

namespace orvia {

class TADOConnection;

struct TDeskReport {
    int Id = 0;
    QString ReportNo, ReportName, ExamineManList;
};

struct TReportDeskData {
    QString LoginNo;
    std::vector<TDeskReport> Registered;
    QStringList VisibleReports;
    QStringList AppliedReports;
    std::vector<TDeskReport> AppliedNotVisible;

    static TReportDeskData Load(TADOConnection& connection, const QString& loginNo);
    bool SuperUser() const { return LoginNo.trimmed() == u"1"; }
    bool IsVisible(const QString& reportNo) const { return VisibleReports.contains(reportNo.trimmed()); }
    // The menu: the reports he sees; when he sees none, all of them (each
    // leading only to the application).
    std::vector<TDeskReport> MenuReports() const;
};

// The report numbers of the operator's pending applications (whole quoted
// login numbers in PopeUsedManList), each once.
QStringList PendingApplications(TADOConnection& connection, const QString& loginNo);

} // namespace orvia
