#pragma once
// What the set-up's reads and writes share about a kind's flows: its levels
// in use for a product, a flow's fields and paths.

#include "platform/db/drivers/Driver.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::procedures {

// The object's levels in use (TAW031 StopUseState = 1, by ListSn) that the
// product does not switch off for the object (TAS085, TAS088).
std::vector<int> activeLevels(db::Connection& connection, int objectNo, const QString& productNo);
// The flow's rows of TAW027 (flow conditions) or TAW029 (path condition fields).
QStringList flowFields(db::Connection& connection, const QString& groupingNo, bool fixed);
// The flow's levels (TAW028), by the kind's level order.
std::vector<int> flowLevels(db::Connection& connection, const QString& groupingNo);
// The distinct paths of the object's flow (all flows of the object for an
// empty number), in number order.
std::vector<int> pathsOf(db::Connection& connection, int objectNo, const QString& groupingNo);
// Numbers of a comma list; raises naming `what` for an item that is none.
std::vector<int> integerList(const QString& text, const QString& what);

} // namespace orvia::procedures

namespace orvia::procedures {
struct ConditionField;
// The fields an approver's extra condition of the flow may test: the in-use
// condition fields that are neither flow conditions nor path condition
// fields, and none while the flow has no path condition field.
std::vector<ConditionField> extraConditionFields(db::Connection& connection, int objectNo, const QString& groupingNo);
} // namespace orvia::procedures
