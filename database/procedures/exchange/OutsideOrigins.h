#pragma once
// The outside data origins, kept and opened by the data server alone.
//
// An origin is a row of TAF340 (written only by these procedures) whose
// password is sealed in TAF340_Credential with a key only the server holds;
// clients name an origin by its number and never see its password.
// "SaveOutsideOrigin" adds (mode 1), changes (2) and deletes (3) an origin,
// "TestOutsideOrigin" tries to log in; they need the operator's add, modify
// and delete operations on the origins' object (TAF340), testing as modify.
// "OpenOutsideRows" reads an interface view of a registered origin for an
// operator who may add bills of the kind being imported: the view must be one
// of the interface views and exist in the origin's catalogue, and the filter
// comes as structured conditions (field, operator, value) whose fields are
// the view's columns, never as SQL text. "HasOutsideView" asks the origin's
// catalogue. "WriteOutsideBillMapping" and "AddOutsideNoMapping" record what
// an import took, under the whole key; "GetOutsideNoMappings" reads the
// mappings of the numbers an import's rows name, per base kind, in one call.

#include "database/procedures/ProcedureRegistry.h"

#include <QByteArray>
#include <QString>

namespace orvia::procedures {

std::vector<ProcedureDefinition> outsideOriginProcedures();

// Database types of an origin (TAF340.DBType).
namespace OriginType {
inline const QString SqlServer = QStringLiteral("1");
inline const QString Db2 = QStringLiteral("2");
// Another account set of this data server (DataOriginSuiteNmName names it).
inline const QString AccountSet = QStringLiteral("3");
} // namespace OriginType

// The sealed form of a password and back; the key is the server's
// (ORVIA_ORIGIN_KEY_FILE, else "origin.key" in its configuration folder,
// made with mode 0600 on first use). Unseal gives a value that is not sealed
// unchanged.
QString SealOriginPassword(const QString& plain);
QString UnsealOriginPassword(const QString& stored);

// A DB2 origin's condition as its catalogue asks for it: a date column
// compared through date(...) and view names upper-cased. Kept for the day a
// DB2 driver exists; such origins are refused today.
QString Db2Condition(const QString& condition, const QStringList& viewNames);

} // namespace orvia::procedures
