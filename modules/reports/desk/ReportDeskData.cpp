/*
 * Builds one operator's picture of the report desk from two queries. Load reads the registered
 * reports and sorts out which he may see, PendingApplications gathers the reports he has asked
 * for, and the difference between the two becomes AppliedNotVisible. MenuReports then picks from
 * the result without touching the database again.
 */
#include "modules/reports/desk/ReportDeskData.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

QString text(TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

} // namespace

QStringList PendingApplications(TADOConnection& connection, const QString& loginNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ApplyReportList, PopeUsedManList FROM TCC038 WHERE TransactState = 0 ORDER BY ID"));
    QStringList applied;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // The list holds separate values compared whole, so login number 1 does not match an entry
        // 11.
        if (!QuotedListValues(text(*rows, "PopeUsedManList")).contains(loginNo.trimmed()))
            continue;
        for (const QString& report : QuotedListValues(text(*rows, "ApplyReportList")))
            if (!report.trimmed().isEmpty() && !applied.contains(report.trimmed()))
                applied << report.trimmed();
    }
    return applied;
}

TReportDeskData TReportDeskData::Load(TADOConnection& connection, const QString& loginNo)
{
    TReportDeskData out;
    out.LoginNo = loginNo.trimmed();
    auto rows = bills::openRows(connection, QStringLiteral("SELECT ID, ReportNo, ReportName, ExamineManList FROM TAF220 WHERE ReportListKind = '1' "
                                                           "ORDER BY ID"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TDeskReport report{rows->FieldByName(QStringLiteral("ID")).AsInteger(), text(*rows, "ReportNo"), text(*rows, "ReportName"),
                           text(*rows, "ExamineManList")};
        // SuperUser() reads out.LoginNo, which is why the login number is set before the loop. A
        // report goes into Registered either way; the test only decides whether its number also
        // counts as visible.
        if (out.SuperUser() || QuotedListValues(report.ExamineManList).contains(out.LoginNo))
            out.VisibleReports << report.ReportNo;
        out.Registered.push_back(std::move(report));
    }
    out.AppliedReports = PendingApplications(connection, out.LoginNo);
    // Runs over Registered, so an applied number with no registered report is dropped here though
    // it stays in AppliedReports.
    for (const TDeskReport& report : out.Registered)
        if (out.AppliedReports.contains(report.ReportNo) && !out.IsVisible(report.ReportNo))
            out.AppliedNotVisible.push_back(report);
    return out;
}

std::vector<TDeskReport> TReportDeskData::MenuReports() const
{
    std::vector<TDeskReport> shown;
    for (const TDeskReport& report : Registered)
        if (IsVisible(report.ReportNo))
            shown.push_back(report);
    // In the fallback IsVisible is still false for the entries, so a caller must ask it before
    // opening one.
    return shown.empty() ? Registered : shown;
}

} // namespace orvia
