#pragma once
// Who may write each table of an account set with client SQL. A table is owned
// by objects (menu entries: bill, base-data and report kinds): only an
// operation of one of them writes it, and the operations other objects'
// tables declare as their writers; a shared table is written by every
// operator as part of his own work; a table no one declares is written only
// through procedures or by the super user.
//
// Owners come from three places: the owner lines of the schema text
// (database/schema/Schema.h), the bill kinds' main tables (TAS003 with the
// kind's object in TAS030, also TAS030.TableName) and the code tables of the
// base-data kinds (TAS050, whose kind number is the table's name).

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orvia::procedures {

struct TableOwnership {
    std::vector<int> owners;
    std::vector<schema::TableWriter> writers;
    QString sharedWhy;
    QString detailOf; // owned as this main table is

    bool shared() const { return !sharedWhy.isEmpty(); }
    // Whether operation `handleNo` of object `objectNo` may write the table.
    bool writableBy(int objectNo, int handleNo) const;
};

class TableOwners {
public:
    // The owner lines of a schema.
    static TableOwners declared(const schema::Schema& schema);
    // Adds the kinds' main tables and the base-data kinds' code tables, and
    // gives each detail table the owners of its main table.
    void readKinds(db::Connection& connection);
    void addOwner(const QString& table, int objectNo);

    // Null for a table no one declares. Names as a statement gives them
    // ("dbo.T", "[T]", any case).
    const TableOwnership* find(const QString& table) const;
    // The tables that say they are details of this main table.
    QStringList detailsOf(const QString& mainTable) const;

private:
    QHash<QString, TableOwnership> m_tables; // by bare lower-case name
};

} // namespace orvia::procedures
