#pragma once
// The report procedures' side of the conditions their forms send
// (domain/reports/ReportTerms.h): each term's column is looked up among the
// columns of the rows reported, each value bound as a parameter; the text
// sent is never run.

#include "database/procedures/ProcedureSupport.h"
#include "domain/reports/ReportTerms.h"

namespace orvia::procedures {

struct BoundWhere {
    QString text;
    std::vector<Variant> args;
};

// The terms over `source` (a table, view or temporary table whose columns are
// `columns`), joined with AND; "1=1" without terms. Raises EDatabaseError for
// a column not among them.
BoundWhere BindReportTerms(const ReportTerms& terms, const QStringList& columns, const QString& source);

// Whether the name is a report form's temporary table ("#Z_" and 32 hex digits).
bool IsReportTempTable(const QString& name);

// The rows of a report form's temporary table that pass the terms (the
// @Where text), in the order of `orderBy` (column names), after the columns
// every report result starts with: ID (1..n), TotalSum, RcdFlg (100), and
// YearMonth/YearMonthNo of the row's `dateColumn`. Raises EDatabaseError for
// a name that is no temporary table of a report form.
std::unique_ptr<db::Cursor> TempTableReportRows(ProcSql& sql, const QString& tempTable, const QString& whereText,
                                                const QString& dateColumn, const QStringList& orderBy);

// The same over a table or view the procedure names itself, with the terms read.
std::unique_ptr<db::Cursor> ReportRowsOf(ProcSql& sql, const QString& source, const ReportTerms& terms, const QString& dateColumn,
                                         const QStringList& orderBy);

} // namespace orvia::procedures
