#pragma once
// Bill lists narrowed to the bills waiting for the operator's approval ("待审的"),
// those he has approved ("已审的"), or a selection a bill kind registers in TAS089
// (application type 1), each over a date range; and the step in turn of a bill.
// The conditions carry their values as parameters; the table and field names a
// registration names are checked against the account set's tables before use.

#include "framework/data/datamodules/SqlStatement.h"
#include "platform/core/DateTime.h"

#include <QString>

namespace orvia {

class TADOConnection;
class TDataSet;

inline const QString PendingSelection = QStringLiteral("待审的");
inline const QString ExaminedSelection = QStringLiteral("已审的");

// For the logged-in operator: whether his login id is 1 (no query); for anyone
// else whether his TAQ005 row is of type 1.
bool IsSuperHandler(TADOConnection* connection, const QString& handlerNo);
// The handle of the bill's step in turn; "-1" when none is.
QString GetCurrentExamineHandle(const QString& blNo, const QString& blKindNo, TADOConnection* connection = nullptr);

// The bills whose step in turn has the operator among its approvers (any step in
// turn for a super operator).
SqlCondition BuildPendingExamineWhere(const QString& blKindNo, const QString& blNoField, const QString& handlerNo,
                                      TADOConnection* connection = nullptr);
// The bills on which the operator has given an approval opinion.
SqlCondition BuildExaminedWhere(const QString& blKindNo, const QString& blNoField, const QString& handlerNo);

bool HasApplyRegistration(TADOConnection* connection, const QString& blKindNo);
// Defines the seven fields (TableNm, BlNoNm, ManNm, TimeFieldNm, SelectNm, LabeNm,
// ListSn) on the closed dataset, creates it and appends one row per registration
// of the kind with seven items whose table and fields exist.
void LoadApplyRegList(const QString& blKindNo, TADOConnection* connection, TDataSet& dataSet);
// " (1=1 AND field >= from AND field <= to)", a bound left out when its text is empty.
SqlCondition BuildTextRangeWhere(const QString& field, const QString& from, const QString& to);
// The date part of an approval selection; " 1=1 " for the pending selection and
// for a selection that is not registered.
SqlCondition BuildApplyRegWhere(const QString& blKindNo, const QString& blNoField, const QString& selection,
                                int useGivenDates, int monthsBack, DateTime start, DateTime end, TDataSet& regList);
// The operator part of an approval selection (the operator's value is a value).
SqlCondition BuildApplyRegManWhere(const QString& blKindNo, const QString& blNoField, const QString& selection,
                                   TADOConnection* connection, TDataSet& regList, const Variant& operatorValue);
// Whether the kind runs its own approval procedure (TAS030.IfNeedCustomProc = 1).
bool IsCustomProcKind(const QString& blKindNo, TADOConnection* connection = nullptr);

// Appends the bill's approval steps to the step list (HandleNo, HandleName,
// BlProcStateName, IsCurrState, ExamineManNo, ExamineTime, MarkCurr), the step
// in turn marked.
void FillExamineStepList(const QString& blNo, const QString& blKindNo, TADOConnection* connection, TDataSet& steps);

// Locks of a bill by an approval outside the flow: a price-limit approval of a
// sales bill and a credit approval. With `test` false nothing is asked and the
// message stays as it is; when locked the message says so.
bool HasLimitPriceExamine(const QString& blKindNo, const Variant& blNo, bool test, QString& message);
bool HasCreditExamine(const QString& blKindNo, const Variant& blNo, bool test, QString& message);

} // namespace orvia
