/*
 * Builds and answers a lookup from table name to the objects that may write it. The schema's
 * declarations fill the map first, then database rows add owners, and last each detail table takes
 * over those of its main table. Lookups see only what has been loaded, so declared() comes before
 * readKinds().
 */
#include "database/procedures/TableOwners.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"

#include <algorithm>

namespace orvia::procedures {

bool TableOwnership::writableBy(int objectNo, int handleNo) const
{
    // An owner may write under any handle number. A shared table gets no pass here; shared() is a
    // separate question.
    if (std::find(owners.begin(), owners.end(), objectNo) != owners.end()) return true;
    return std::any_of(writers.begin(), writers.end(), [&](const schema::TableWriter& w) {
        // Handle 0 admits every operation of the object: {300, 0} accepts 201 and 203, {300, 201}
        // only 201.
        return w.objectNo == objectNo && (w.handleNo == 0 || w.handleNo == handleNo);
    });
}

TableOwners TableOwners::declared(const schema::Schema& schema)
{
    TableOwners out;
    for (const schema::Table& t : schema.tables()) {
        if (t.owners.empty() && t.writers.empty() && t.sharedWhy.isEmpty() && t.detailOf.isEmpty()) continue;
        out.m_tables.insert(t.name.toLower(), TableOwnership{t.owners, t.writers, t.sharedWhy, t.detailOf});
    }
    return out;
}

void TableOwners::addOwner(const QString& table, int objectNo)
{
    const QString name = bareTableName(table);
    if (name.isEmpty() || objectNo <= 0) return;
    // Creates the entry when the schema declared nothing, so find() stops returning null for that
    // table.
    std::vector<int>& owners = m_tables[name].owners;
    if (std::find(owners.begin(), owners.end(), objectNo) == owners.end()) owners.push_back(objectNo);
}

void TableOwners::readKinds(db::Connection& connection)
{
    ProcSql sql(connection);
    // The outer join keeps kinds without a TAS003 row, whose own TableName may still name a table.
    auto kinds = sql.open(QStringLiteral("SELECT K.ObjectNo, M.TableName, K.TableName FROM TAS030 K "
                                         "LEFT OUTER JOIN TAS003 M ON M.BlKindNo = K.BlKindNo WHERE K.ObjectNo IS NOT NULL"));
    while (kinds->next()) {
        const int object = int(kinds->getInt64(0));
        if (!kinds->isNull(1)) addOwner(kinds->getString(1), object);
        if (!kinds->isNull(2)) addOwner(kinds->getString(2), object);
    }
    auto codes = sql.open(QStringLiteral("SELECT ObjectNo, BasedDataKindNo FROM TAS050 WHERE ObjectNo IS NOT NULL"));
    while (codes->next()) addOwner(codes->getString(1), int(codes->getInt64(0)));
    // Runs after both queries, so details also receive the owners just read.
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
        if (it->detailOf.isEmpty()) continue;
        const TableOwnership* main = find(it->detailOf);
        if (!main) continue;
        // A copy, since push_back would invalidate the loop if a table named itself as its main.
        const std::vector<int> owners = main->owners;
        for (int object : owners)
            if (std::find(it->owners.begin(), it->owners.end(), object) == it->owners.end()) it->owners.push_back(object);
    }
}

const TableOwnership* TableOwners::find(const QString& table) const
{
    const auto it = m_tables.constFind(bareTableName(table));
    return it == m_tables.constEnd() ? nullptr : &*it;
}

QStringList TableOwners::detailsOf(const QString& mainTable) const
{
    const QString main = bareTableName(mainTable);
    QStringList out;
    // An empty name would otherwise match tables that have no main table.
    if (main.isEmpty()) return out;
    for (auto it = m_tables.constBegin(); it != m_tables.constEnd(); ++it)
        if (bareTableName(it->detailOf) == main) out << it.key();
    // QHash iteration order is unspecified; sorting makes the result repeatable.
    out.sort();
    return out;
}

} // namespace orvia::procedures
