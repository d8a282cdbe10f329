#pragma once
// Who may view a budget report: the quoted login IDs of TAF220.ExamineManList,
// changed only here, and the applications for that right (TCC038), written
// only here. An operator applies for himself or others and withdraws his own
// pending applications; approving an application and changing viewers
// directly need operation 171 of the viewers' object (or the super user),
// checked for the session's operator. An approval keeps the applicant and
// the day of the application beside the approver and the day of approval.
//
// "ReportRightApply;1" (@ApplyName, @ApplyReportList, @PopeUsedManList; out @ApplyNo)
// "ReportRightApprove;1" (@ApplyNo, @ApplyName, @ApplyReportList, @PopeUsedManList)
// "ReportRightDelete;1" (@ApplyNo): the applicant's own (or a viewers' manager's) pending application
// "ReportRightWithdraw;1" (@ReportNo): the report taken out of the operator's pending applications;
//     applications left without reports go
// "ReportViewersChange;1" (@ReportList, @ManList, @Mode): 0 adds the operators to each report's
//     viewers, 1 removes them, 2 makes them the report's viewers
//
// Lists are comma lists of values, quoted or not ('N1','N2' or N1,N2);
// values are compared whole, so '1' never matches '12'.

#include "database/procedures/ProcedureRegistry.h"

#include <QStringList>
#include <vector>

namespace orvia::procedures {

// The viewer list with each of `added` appended that it does not hold yet, in order.
QString WithViewers(const QString& list, const QStringList& added);
// The viewer list without any of `removed`.
QString WithoutViewers(const QString& list, const QStringList& removed);

std::vector<ProcedureDefinition> reportRightsProcedures();

} // namespace orvia::procedures
