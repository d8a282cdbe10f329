/*
 * Loads what one operator may do into a snapshot and decides when a kept snapshot can still serve.
 * rightsOf compares the client's snapshot with two counters, one in this process and one in the
 * database, and has readRights build a new one when they no longer agree. noteRightsChanged raises
 * both counters, and changingRights wraps a procedure body so that this follows a successful run.
 * Kinds are trimmed and upper-cased both when stored and when looked up.
 */
#include "database/procedures/OperatorRights.h"

#include "database/procedures/ProcedureSupport.h"

#include <atomic>

namespace orvia::procedures {

namespace {

// Shared by all connections of the process, hence atomic. Its size means nothing; snapshots only
// test it for equality.
std::atomic<uint64_t> changes{0};

const QString VersionKey = QStringLiteral("RightsVersion");

} // namespace

// An object without an entry is answered with false. Looking it up with constFind avoids adding an
// empty entry for it.
bool RightsSnapshot::holds(int objectNo, int handleNo) const
{
    const auto it = handles.constFind(objectNo);
    return it != handles.constEnd() && it->contains(handleNo);
}

// The key is normalised just as readRights stores it, so " ab " finds "AB". Changing one side
// alone would make kinds unfindable.
int RightsSnapshot::objectOfKind(const QString& blKindNo) const { return kindObjects.value(blKindNo.trimmed().toUpper()); }

QString RightsSnapshot::mainTableOfKind(const QString& blKindNo) const
{
    return kindTables.value(blKindNo.trimmed().toUpper());
}

// Refusals need something to show even when the object has no name or a blank one: object 12 then
// reads "对象12".
QString RightsSnapshot::objectName(int objectNo) const
{
    const QString name = objectNames.value(objectNo).trimmed();
    return name.isEmpty() ? QStringLiteral("对象%1").arg(objectNo) : name;
}

QString RightsSnapshot::handleName(int handleNo) const
{
    const QString name = handleNames.value(handleNo).trimmed();
    return name.isEmpty() ? QStringLiteral("操作%1").arg(handleNo) : name;
}

// Both names go into one arg call, which fills the places in a single pass; a "%2" inside an
// object's name is therefore not replaced.
QString noOperationRightMessage(const QString& objectName, const QString& operationName)
{
    return QStringLiteral("当前操作员没有“%1”的%2权限。").arg(objectName, operationName);
}

// A missing row counts as 0, and the first change inserts 1, so a snapshot taken before any change
// is still seen to be outdated.
int64_t rightsVersion(db::Connection& connection)
{
    const auto v = ProcSql(connection).scalar(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = ?"),
                                              {VersionKey});
    return v && !v->isEmpty() ? v->toInt64() : 0;
}

void noteRightsChanged(db::Connection& connection)
{
    ProcSql sql(connection);
    // The update reports how many rows it hit; 0 means that the counter row does not exist yet and
    // has to be created.
    if (sql.execute(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = ?"), {VersionKey}) == 0)
        sql.execute(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES (?, 1)"), {VersionKey});
    // A rollback takes back the database counter but not this one. The price is only that
    // snapshots are read once more than needed.
    changes.fetch_add(1);
}

uint64_t localRightsChanges() { return changes.load(); }

std::shared_ptr<const RightsSnapshot> readRights(db::Connection& connection, int loginId)
{
    auto r = std::make_shared<RightsSnapshot>();
    r->loginId = loginId;
    // Read first: a change that lands while the rest is read shows at the next look.
    r->localChanges = localRightsChanges();
    r->version = rightsVersion(connection);
    ProcSql sql(connection);
    auto held = sql.open(QStringLiteral("SELECT ObjectNo, HandleNo FROM TAQ001 WHERE LoginID = ?"), {loginId});
    // Rows without an operation are skipped, since holding the bare object permits no operation.
    // An object held only that way has no entry in handles.
    while (held->next())
        if (!held->isNull(0) && !held->isNull(1))
            r->handles[int(held->getInt64(0))].insert(held->getString(1).trimmed().toInt());
    auto leash = sql.open(QStringLiteral("SELECT DISTINCT ObjectNo FROM TAQ010 WHERE LoginID = ?"), {loginId});
    while (leash->next())
        if (!leash->isNull(0)) r->restricted.insert(int(leash->getInt64(0)));
    // Bill kinds, base-data kinds and reports are read as one list. Reports carry no kind, so they
    // supply names only; Bill marks the rows that win when kinds collide.
    auto objects = sql.open(QStringLiteral(
        "SELECT ObjectNo, BlKindName, BlKindNo, 1 AS Bill FROM TAS030 WHERE ObjectNo IS NOT NULL "
        "UNION ALL SELECT ObjectNo, BasedDataKindName, BasedDataKindNo, 0 FROM TAS050 WHERE ObjectNo IS NOT NULL "
        "UNION ALL SELECT ObjectNo, ReportKindName, NULL, 0 FROM TAS051 WHERE ObjectNo IS NOT NULL"));
    while (objects->next()) {
        const int object = int(objects->getInt64(0));
        if (!objects->isNull(1) && !r->objectNames.contains(object)) r->objectNames.insert(object, objects->getString(1));
        if (objects->isNull(2)) continue;
        // A code table's kind is its base-data kind; a bill kind of the same name comes first.
        const QString kind = objects->getString(2).trimmed().toUpper();
        // Works in either row order: if kind "AB" is object 10 as a bill and 20 as base data, the
        // bill row overwrites 20, and a later base-data row finds the key taken. The result is 10
        // both ways.
        if (objects->getInt64(3) == 1 || !r->kindObjects.contains(kind)) r->kindObjects.insert(kind, object);
    }
    auto handles = sql.open(QStringLiteral("SELECT HandleNo, HandleName FROM TAQ003"));
    while (handles->next())
        if (!handles->isNull(1)) r->handleNames.insert(handles->getString(0).trimmed().toInt(), handles->getString(1));
    auto tables = sql.open(QStringLiteral("SELECT BlKindNo, TableName FROM TAS003"));
    while (tables->next())
        if (!tables->isNull(1)) r->kindTables.insert(tables->getString(0).trimmed().toUpper(), tables->getString(1).trimmed());
    r->owners = TableOwners::declared(schema::Schema::accountSet());
    r->owners.readKinds(connection);
    return r;
}

std::shared_ptr<const RightsSnapshot> rightsOf(db::Connection& connection, const ClientLogin& client, int loginId,
                                               bool checkVersion)
{
    std::shared_ptr<const RightsSnapshot> kept = client.keptRights();
    // The order of the tests matters: the database is asked for its version only when the checks
    // in memory have passed and the caller wants it, so the usual case costs no query.
    const bool fresh = kept && kept->loginId == loginId && kept->localChanges == localRightsChanges() &&
                       (!checkVersion || kept->version == rightsVersion(connection));
    if (fresh) return kept;
    kept = readRights(connection, loginId);
    // Replaces the client's snapshot and does not alter the old one, so code still holding the
    // earlier pointer goes on reading a consistent state.
    client.keepRights(kept);
    return kept;
}

// The body runs first, and if it throws, no change is noted. The note uses the call's own
// connection, so the version is raised along with the rights it stands for.
ProcedureBody changingRights(ProcedureBody body)
{
    return [body = std::move(body)](const ProcedureCall& call) {
        auto rows = body(call);
        noteRightsChanged(call.connection());
        return rows;
    };
}

} // namespace orvia::procedures
