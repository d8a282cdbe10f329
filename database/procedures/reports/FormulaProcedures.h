#pragma once
// The procedures the formula reports call: the rows of a code tree in tree
// order, the items of the reports and statement templates, and the get-data
// functions the formulas name in TAF224.
//
// None of them runs a text it is sent: tables come from a list of the tree
// tables kept here, columns are checked against the schema, conditions are
// report terms (domain/reports/ReportTerms.h) and code lists ('01','02',
// 01|02) become bound values.

#include "database/procedures/ProcedureRegistry.h"

#include <QStringList>
#include <vector>

namespace orvia::procedures {

// "TreeItemOrder;1" (@TableName, @NoFeild, @NoPathField, @ListSnField,
// @WhereStr as report terms, @ViewFields "*" or a column list, @ReportNo):
// the rows of a tree table, parents before their children, siblings by their
// order column, with a Level column (1 at the top of the rows chosen).
// "GetReportTreeEx;1" (@ReportNo, @ReportNo2): the items of the first number
// that has any (a report's or a template's), all items of all reports and
// templates without numbers, each report in tree order.
// "GetBudgetFigure;1" and "GetLedgerAmount;1": the get-data functions of the
// demo reports, over the manual report data and over the vouchers;
// "GetLedgerDebitAmount;1" and "GetLedgerCreditAmount;1": the vouchers' debit
// and credit amounts alone, for functions whose formulas name only subjects.
// "ReportViewRight;1" (@ReportNo): refuses an operator the report does not
// list among its viewers; a run asks it before it reads anything.
// "CheckManualReportData;1" (@BlNo): refuses a manual data bill when another
// of its report and company falls in the same month (queued in the save).
std::vector<ProcedureDefinition> formulaProcedures();

// The codes of a list as a caller writes it: '01','02', 01,02 or 01|02.
QStringList CodesOfList(const QString& text);

} // namespace orvia::procedures
