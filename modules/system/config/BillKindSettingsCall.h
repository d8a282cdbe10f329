#pragma once
// The settings of bill kinds as the configuration windows read and store them:
// every write is one call of the account set's procedure "SaveBillKindSettings",
// which decides who may change a kind (the super user, or an operator with the
// settings right on its object), what prefix is stored and whether the steps
// form a ladder. A value left out keeps its column.

#include "platform/core/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
class TDataSet;
}

namespace orvia::modules::system {

// The check and audit steps in ladder order, then closing.
inline const char* const StepFields[] = {"IfNeedCheck", "IfNeedAudit", "IfNeedAudit2", "IfNeedAudit3"};

// Flips the step of that field on the current row (from the step `first`
// on; others are not clicked): steps stay a leading part of check, audit 1,
// audit 2, audit 3, so a step switched on takes every step before it along
// and one switched off every step after it. False for no such step.
bool FlipStepLadder(TDataSet& steps, const QString& field, int first = 0);

// Stores the given columns of one kind ("@NowBNPType", "@UserIdntNo",
// "@ExamineFlowIfStart", "@ExamineFlowIfInure", "@AttachIfStart", "@IFNeedCheck" ... "@IfNeedClose",
// "@PrintPermit"); with a product number the product's switch tables are
// rebuilt afterwards. Answers the prefix as stored; errors reach the caller.
QString SaveBillKindSettings(TADOConnection& connection, const QString& kind, const QHash<QString, Variant>& values,
                             const QString& productNo = {});

// The number of unfinished bills (state STA or INS) of the custom-process kinds
// shown and in use in the product, by kind; only the given kinds when any.
QHash<QString, int64_t> UnfinishedBillCounts(TADOConnection& connection, const QString& productNo,
                                             const QStringList& kinds = {});

// The kinds that can have an approval flow (registered for approval with
// application type 3), comma separated without quotes.
QString GetApprovalBillKinds(TADOConnection& connection);

// The approval switches edited in a grid (fields BlKindNo, ExamineFlowIfStart
// and IFEdit): every edited row is stored, all in one transaction; a failure
// stores none of them and raises the error text `failure`.
void SaveExamineFlowSwitches(TADOConnection& connection, TDataSet& rows, const QString& failure);

// The kinds of a list written as quoted SQL items ("'A','B'") or plainly.
QStringList BillKindList(const QString& kinds);

} // namespace orvia::modules::system
