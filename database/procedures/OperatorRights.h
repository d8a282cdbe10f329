#pragma once
// What the data server keeps of one operator's rights for his login: the
// operations he holds per object (TAQ001), the objects he is restricted on
// (TAQ010), the names of objects and operations for the refusals, the bill
// kinds' objects and main tables, and the owners of the tables
// (TableOwners.h). Read once per login and kept with it
// (ClientLogin::keptRights); checking a statement's tables then asks the
// database nothing.
//
// A procedure that changes any of this calls noteRightsChanged: it raises the
// account set's rights version (a row of NumberCounter) and this process's
// change count. A kept snapshot is read again when this process's count has
// moved (a change through this server), and when the version in the database
// has moved, which the opening entry of every operation reads (a change
// through another data server on the same database).

#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/TableOwners.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

namespace orvia::procedures {

struct RightsSnapshot {
    int loginId = 0;
    int64_t version = 0;
    uint64_t localChanges = 0;
    QHash<int, QSet<int>> handles; // object -> operations held
    QSet<int> restricted;          // objects with a restriction row
    QHash<int, QString> objectNames;
    QHash<int, QString> handleNames;
    QHash<QString, int> kindObjects; // by upper-case kind
    QHash<QString, QString> kindTables;
    TableOwners owners;

    bool holds(int objectNo, int handleNo) const;
    int objectOfKind(const QString& blKindNo) const; // 0 when none
    QString mainTableOfKind(const QString& blKindNo) const;
    QString objectName(int objectNo) const;
    QString handleName(int handleNo) const;
};

// The version in the database (0 before the first change).
int64_t rightsVersion(db::Connection& connection);
// Raises the version (in the caller's transaction) and this process's count.
void noteRightsChanged(db::Connection& connection);
// This process's count of rights changes.
uint64_t localRightsChanges();

std::shared_ptr<const RightsSnapshot> readRights(db::Connection& connection, int loginId);

// The client's kept snapshot, read again when it is not his or this
// process has changed rights since; with `checkVersion` also when the
// database's version has moved.
std::shared_ptr<const RightsSnapshot> rightsOf(db::Connection& connection, const ClientLogin& client, int loginId,
                                               bool checkVersion);

// The body behind a call of noteRightsChanged once it has run.
ProcedureBody changingRights(ProcedureBody body);

// What an operator is told when he lacks an operation on an object.
QString noOperationRightMessage(const QString& objectName, const QString& operationName);

} // namespace orvia::procedures
