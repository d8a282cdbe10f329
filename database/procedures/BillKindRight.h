#pragma once
// Whether an operator may work on the bills of a kind: the super user may;
// another operator when he holds a right (TAQ001) on the kind's object
// (TAS030.ObjectNo; for a code table's kind, its TAS050.ObjectNo). The procedures that change, number or approve bills of a
// kind ask this for the client's operator; so does the save of a bill.

#include "database/procedures/ProcedureRegistry.h"

#include <functional>
#include <optional>

namespace orvia::procedures {

bool holdsRightOnKind(db::Connection& connection, const OperatorLogin& login, const QString& blKindNo);
// The object of a bill kind, else of the code table of that base-data kind; -1 when none.
int objectOfKind(db::Connection& connection, const QString& blKindNo);

// What an operator without a right on the kind is told.
QString noRightOnKindMessage(const QString& blKindNo);

// Raises EDatabaseError unless the call's client operator holds a right on
// the kind (or is not logged in: that is refused with the login message). The
// server's own calls pass.
void requireRightOnKind(const ProcedureCall& call, const QString& blKindNo);

// Whether a right on a kind's paired source (the kind whose save writes its
// bills) stands in for a right on the kind: for drawing its numbers, which
// the source's save does before its batch.
enum class PairedSource { Ignored, Counts };

// Raises EDatabaseError unless the call's client operator holds the operation
// `handleNo` on the kind's object ("当前操作员没有“object”的“operation”权限。").
// Returns his login, none for the super user and the server's own calls.
std::optional<OperatorLogin> requireHandleOnKind(const ProcedureCall& call, const QString& blKindNo, int handleNo);

// The check of a bill's save inside its batch, after its rows are written:
// besides a right on the kind, the operator must hold the operation (201
// append, 203 modify, 204 delete) on the kind's object, and the saved master
// row (found in the kind's table by `keyField` = `billNo`) must lie inside his
// restriction of the object: its company, department, employee and operation
// type columns among the permitted codes and its date inside the date range,
// both ends included. A delete's entry comes before its rows: the row about to
// go is checked. A bill not found is refused. The columns are those of the kind's field map. Raises
// EDatabaseError, which fails the whole batch; the super user and the
// server's own calls pass.
void requireSaveRight(const ProcedureCall& call, const QString& blKindNo, const QString& billNo, const QString& keyField,
                      int mode);

// Raises unless the bill's main row (found in `mainTable` by `keyField` =
// `billNo`) lies within the operator's restriction of the object; a bill that
// is not found is refused. Nothing is read when he has no restriction there.
void requireBillInRestriction(db::Connection& connection, int loginId, const QString& blKindNo, int objectNo,
                              const QString& mainTable, const QString& keyField, const QString& billNo);

struct OperatorRestriction;
// Whether the restriction limits anything at all.
bool restrictsAnything(const OperatorRestriction& r);
// The columns of a kind's field map that its rows' restriction reads.
QStringList restrictionColumnsOf(const QString& blKindNo);
// Raises unless a row, by the values `valueOf` gives for those columns
// (nullopt: the row has no such column), lies within the restriction.
void requireRowInRestriction(const OperatorRestriction& r, const QString& blKindNo,
                             const std::function<std::optional<Variant>(const QString& column)>& valueOf);

// The body behind that check, the kind read from the parameter `kindParam`.
ProcedureBody withRightOnKind(const char* kindParam, ProcedureBody body, PairedSource paired = PairedSource::Ignored);

// Puts that check before the body of each definition that takes a bill kind
// (under any of the names the procedures give it: "@BlKindNo",
// "@ExamineBlKindNo", "@BlTypeNo", "@BLTYSN").
void requireRightOnKindOfEach(std::vector<ProcedureDefinition>& definitions, PairedSource paired = PairedSource::Ignored);

} // namespace orvia::procedures
