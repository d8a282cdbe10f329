#pragma once
// The administration of rights, checked where it is done: who may grant
// which rights, the writes of rights, restrictions and operators, each call
// one transaction.
//
// The rule (one place): the super user (LoginID 1) administers every object;
// another operator administers the objects filed under a system whose path
// passes through one of the systems of his TAQ005.PopeSysAggre, by whole path
// segments ("/1/" is not part of "/12/"). The rights setting object (1524) and
// the super user's own rights are the super user's alone to touch: nobody edits
// LoginID 1's rights or restrictions, not even through a request made by hand.

#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProcedureSupport.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace orvia::procedures {

inline constexpr int RightsSettingObject = 1524;

// The items of a comma list, trimmed, without empties and repeats.
QStringList commaList(const QString& text);

// The account set's top-level systems (TAF201 rows without a parent) in menu
// order: the start systems every operator gets when all are his.
QStringList topLevelSystems(db::Connection& connection);
// The integer a text holds; raises naming `what` when it holds none.
int integerOf(const QString& text, const QString& what);
// The object's name (its number when it has none).
QString objectName(db::Connection& connection, int objectNo);

// Whether the operator administers the rights of the object.
bool administersObject(db::Connection& connection, const OperatorLogin& login, int objectNo);

// Raises "您不是 X 的权限管理员。" (X the object's name) unless the call's
// client administers the object; the server's own calls pass.
void requireAdministrator(const ProcedureCall& call, int objectNo);

// Checks every write of rights shares: the target is no super user, is an
// operator, and the handles are operations the object offers.
void refuseSuperUserTarget(int loginId);
void requireOperator(ProcSql& sql, int loginId);
void requireOffered(ProcSql& sql, int objectNo, const QStringList& handles);
// A right (TAQ001.ID, its PopeNo) goes with its restriction (TAQ004).
void dropRight(ProcSql& sql, int64_t popeNo);
// The date a text parameter holds; null when empty; raises when no date.
Variant optionalDateParam(const ProcedureCall& call, const char* name);

// The target's rights (on the object, or all of them) are replaced by the
// source's, each right with its restriction (TAQ004) and the restriction rows
// (TAQ010, TAQ011) with them. The caller checks who may.
void copyRights(ProcSql& sql, int source, int target, std::optional<int> objectNo);

// "2201:101,102;2202:;" -> {(2201, {101, 102}), (2202, {})}. A key that is no
// integer, or a handle that is no plain number, raises.
std::vector<std::pair<int, QStringList>> parseHandleList(const QString& text);

// RAQ001_SetPopeByOperator, RAQ001_SetPopeByObject, RAQ010_SetLeash,
// CopyObjectPermition, RAQ016_SetPageRights, RAQ005_AddOperators,
// RAQ005_DeleteOperators.
std::vector<ProcedureDefinition> rightsAdministrationProcedures();

// RAQ001_GetPopeByOperator, RAQ001_GetPopeByObject, RAQ010_GetLeash,
// RAQ010_GetUnLeash: the administrator reads what he may write.
// GetMonNumCostState: the logged-in operator's visible column kinds.
std::vector<ProcedureDefinition> rightsReadingProcedures();

// The per-operator rights editor's writes, each checked as above:
// RAQ001_AddObjects, RAQ001_DeleteObjects, RAQ001_AddHandles,
// RAQ001_DeleteHandles, RAQ004_SetLeash, RAQ004_DeleteLeash,
// RAQ001_CopyOperatorRights.
std::vector<ProcedureDefinition> operatorRightRowsProcedures();

} // namespace orvia::procedures
