#pragma once
// The writes of dynamic reports and of the user functions of forms, each in
// one transaction and checked for the session's operator.
//
// Dynamic reports are TAF220 rows whose ReportListKind is not "1" (that is a
// budget report); their viewer and maintainer lists hold quoted employee
// numbers. Editing, deleting and changing the lists of a report need its
// maker (RecManNo), a listed maintainer or an empty maintainer list.
//
// "DynamicReportSave;1" (@ReportNo, @ReportName, @ExamineManList,
//     @MaintenanceManList, @Items, @Deleted; out @NewReportNo): the report
//     row, its items and their formulas as the editor holds them; @Items is
//     one item a line, the fields tab-separated: ReportProjNo (empty for a
//     new item), ReportProjName, Level, ProjEnterQuan, TextMark,
//     FoldRowMark, NOPrintMark, Expressions; @Deleted the numbers of items
//     removed since the last save. A new report (@ReportNo empty) is the
//     operator's.
// "DynamicReportDelete;1" (@ReportNo): the report, its items and formulas.
// "DynamicReportImport;1" (@ReportNo, @Items): the report's items replaced by
//     the lines of @Items (name, level, indent, tab-separated), their
//     formulas dropped; refused while statement figures (TAC070) exist.
// "DynamicReportLists;1" (@ReportNo, @Which, @List): 0 the viewers, 1 the maintainers.
// "DynamicReportAttributes;1" (@ReportNo, @Items): per line an item's number,
//     position, level, indent and the marks 文本, 折行 and 不打印; one split start at most.
// "DynamicReportHeader;1" (@ReportNo, @FieldNameList): the header field tree;
//     a list whose brackets do not close or with a blank name is refused, and
//     so is a change of its leaves once statement figures (TAC070) exist.
// "UserFunctionUpkeep;1" (@FunctionNo): queued in the save of a user
//     function: the expansions of the functions that use it rewritten from
//     their typed formulas, refused when any user function then uses itself
//     or an expansion passes 500 characters (naming the function). The user
//     functions are locked first, so two saves that would close a cycle
//     between them cannot both pass.
// "RAC070_4;1" (@ReportNo, @ComList, @BeginDate, @EndDate, @LeafCount): the
//     rows of the multi-column view: ID, ReportItemName and, per month and
//     leaf k, "yyyyMM_k" with the stored statement figure of the item for the
//     chosen companies (the figure of a leaf is kept under the item's number,
//     "|" and k).

#include "database/procedures/ProcedureRegistry.h"

#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> dynamicReportProcedures();

} // namespace orvia::procedures
