#pragma once
// The tables a client may not write with its own SQL: the operators and their
// password verifiers (which it may not even read), the data server's answers of
// done requests (nor these, as they hold other clients' results), rights and restrictions,
// logs, numbering counters, the approval steps, their approvers and log, the
// changes approvers registered (also
// the older engine's approval orders and answers, and its approval orders per
// bill kind), the stock ledger, the real-time stock balances and the depots'
// stock settings, the asset number series, and the outside data origins with
// their sealed passwords (which it may not read either), and the users' report
// layouts with the query templates, the remarks and files of bills, and the
// documents with what hangs on them and their reminders, and the messages
// with their publishing, bulletin readers, attachments, short messages,
// reminder short messages, send results and bill links, and the notes and
// conversations between employees (which
// it may not read either). They are written only through
// the account set's procedures.

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvia::db {
class Connection;
}

namespace orvia::procedures {

// "dbo.TAQ001", "[TAQ001]" and "TAQ001" all give "taq001".
QString bareTableName(const QString& table);

// Lower-case names.
const QSet<QString>& secretTables();
const QSet<QString>& procedureOnlyTables();

bool isSecretTable(const QString& table);
bool isProcedureOnlyTable(const QString& table);

// The columns of tables clients otherwise write that only procedures write,
// by lower-case table: the viewers of budget reports, which decide who may
// see a report (an empty list lets everyone), and the close state of an
// expense budget (closed and reopened by its state procedure), and the process columns of an
// expense claim (its claim process). A client's statement or batch row that sets one is refused.
QStringList procedureOnlyColumns(const QString& table);
// The refusal of a client's write of such a column.
QString procedureOnlyColumnMessage(const QString& table, const QString& column);

// The tables that say which object owns which tables and how the system is
// switched (the bill kinds and their main tables, the base-data and report
// kinds, the system switches): written through procedures, and with plain
// SQL only by the super user (the product's menu script he applies).
const QSet<QString>& administrationTables();
bool isAdministrationTable(const QString& table);

// Whether a statement may name `table` at all (as the translator's parse
// gives it): a temporary table "#x", the session's temporary catalogue
// "tempdb..sysobjects", or a table or view `known` finds in the account set's
// schema. Everything else, the backend's own catalogues (pg_*, sqlite_*,
// pragma_*, dbstat ...) among them, is out of a client's reach.
bool isNameableTable(const QString& table, const std::function<bool(const QString&)>& known);

// Whether the database holds a table or view of that name (any case) in its
// own schema: on PostgreSQL the connection's schema, which holds none of the
// system catalogues; on SQLite its tables and views less the sqlite_ ones.
// Clients create no tables (their SQL makes only temporary ones), so these are
// the account set's schema and whatever its administrator installed beside it.
bool hasOwnTable(db::Connection& connection, const QString& table);

// A table name a procedure takes from a client or from a table clients write
// (a source or detail table, a bill kind's main table): the trimmed name when it
// is a plain identifier, a table of the database's own (hasOwnTable) and not
// protected; raises EDatabaseError otherwise.
QString clientTableName(db::Connection& connection, const QString& name);

} // namespace orvia::procedures
