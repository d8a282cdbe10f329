#pragma once
// The only writers of TAF225, the users' report layouts and the query
// templates that share the table and its numbering. Clients may not write the
// table with their own SQL: who may change a row is decided here, for the
// session's operator.
//
// Who writes: a row is changed, renamed, reordered or deleted only by its
// maker (ReportHandlerNo) or by the super user, whose writes keep the maker.
// Anyone who may see a layout (its maker, an operator its viewer list names,
// everyone when the list is empty) may copy it; the copy is the copier's.
// New numbers come from the counter "TAF225" (never a number in use).
//
// "ReportLayoutInsert;1" (@ObjectNo, @Name, @Viewers, @Note; out @TemplateNo)
// "ReportLayoutHeader;1" (@TemplateNo, @Name, @Viewers, @Note)
// "ReportLayoutSettings;1" (@TemplateNo, @Filter, @Total, @List)
// "ReportLayoutDelete;1" (@TemplateNo)
// "ReportLayoutOrder;1" (@TemplateNo, @ListNo)
// "ReportLayoutCopy;1" (@TemplateNo, @Name, @Note; out @TemplateNo2)
// "ReportLayoutImport;1" (one exported row, column by column): a new number
//     is inserted, an existing row replaced under the writer rule
// "QueryTemplateSave;1" (@TemplateNo, "-1" for a new one, @ObjectNo, @Name,
//     @Exp, @Doc, @Service, @Sql, @ChsNo; out @Written, empty when the number
//     is not a query template): a new one joins its maker's list (TAF344)
// "QueryTemplateDelete;1" (@TemplateNo): the query template and every
//     operator's entry of it
// A number that is not there changes nothing.

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

// Whether the employee may see a layout of that maker and viewer list
// ('E01','E07'; whole entries, empty: everyone).
bool LayoutVisibleTo(const QString& handlerNo, const QString& viewers, const QString& employeeNo);

std::vector<ProcedureDefinition> reportTemplateProcedures();

} // namespace orvia::procedures
