#include "database/procedures/ProtectedTables.h"

#include "database/procedures/PlainName.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

namespace orvia::procedures {

QString bareTableName(const QString& table)
{
    QString name = table.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) name = name.mid(dot + 1);
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    if (name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    return name.toLower();
}

const QSet<QString>& secretTables()
{
    // The stored reports too: who may read one is the store procedures' rule.
    // So are the messages with their publishing, bulletin readers and
    // attachments, read by the message's own people (the receiver rows, which
    // hold no text, a message box's owner reads), and
    // what only the server reads of messages: their short messages, the
    // scheduled reminder ones with their record links, the send results and
    // the bill links; and the notes and conversations, which the server reads
    // to each employee, his own alone.
    static const QSet<QString> names{QStringLiteral("taq005_verifier"), QStringLiteral("donerequest"),
                                     QStringLiteral("taf340_credential"), QStringLiteral("taf215"),
                                     QStringLiteral("tam004_credential"),
                                     QStringLiteral("tda010"),          QStringLiteral("tda004"),
                                     QStringLiteral("tda005"),          QStringLiteral("tda017"),
                                     QStringLiteral("tda021"),          QStringLiteral("tda003"),
                                     QStringLiteral("tda001"),          QStringLiteral("vda001"),
                                     QStringLiteral("tda002"),          QStringLiteral("tda028"),
                                     QStringLiteral("tda029")};
    return names;
}

const QSet<QString>& procedureOnlyTables()
{
    static const QSet<QString> names{QStringLiteral("taq005_verifier"), QStringLiteral("taq005"),
                                     QStringLiteral("taq001"),          QStringLiteral("taw003"),
                                     QStringLiteral("taq004"),
                                     QStringLiteral("taw004"),
                                     QStringLiteral("taq010"),          QStringLiteral("tas060"),
                                     QStringLiteral("tas060_ended"),    QStringLiteral("numbercounter"),
                                     QStringLiteral("taw021"),          QStringLiteral("taw022"),
                                     QStringLiteral("taw025"),          QStringLiteral("tas034"),
                                     QStringLiteral("taw033"),          QStringLiteral("taw034"),
                                     QStringLiteral("stockledger"),     QStringLiteral("taq011"),
                                     QStringLiteral("tbc017"),          QStringLiteral("stockbillleg"),
                                     QStringLiteral("taw011_order"),    QStringLiteral("tac043"),
                                     QStringLiteral("donerequest"),     QStringLiteral("tas069"),
                                     QStringLiteral("taq005_lock"),
                                     // the stock costing's balances, run rows and working rows
                                     QStringLiteral("tbc043"),          QStringLiteral("tbc051"),
                                     QStringLiteral("costingrun"),      QStringLiteral("costingstage"),
                                     // the stored reports and my reports
                                     QStringLiteral("taf215"),          QStringLiteral("taf338"),
                                     // the photos of asset and equipment units
                                     QStringLiteral("tcd021"),
                                     // the messages' attachments, short messages, reminder short
                                     // messages and their links, send results, bill links, notes,
                                     // the messages with their publishing and bulletin readers
                                     QStringLiteral("tda010"),          QStringLiteral("tda004"),
                                     QStringLiteral("tda005"),          QStringLiteral("tda017"),
                                     QStringLiteral("tda021"),          QStringLiteral("tda003"),
                                     QStringLiteral("tda001"),          QStringLiteral("tda002"),
                                     QStringLiteral("tda028"),          QStringLiteral("tda029"),
                                     // rights: operations, objects' operations, page rights, restriction
                                     // kinds, applications and the product's switched-off operations
                                     QStringLiteral("taq003"),          QStringLiteral("tas053"),
                                     QStringLiteral("taq015"),          QStringLiteral("taq016"),
                                     QStringLiteral("taq018"),          QStringLiteral("taq019"),
                                     QStringLiteral("taq020"),          QStringLiteral("tas074"),
                                     QStringLiteral("tas179"),
                                     // function states, the product's switch tables and print permits
                                     QStringLiteral("tas115"),          QStringLiteral("tas178"),
                                     QStringLiteral("tas180"),          QStringLiteral("tas181"),
                                     QStringLiteral("tas182"),          QStringLiteral("tas088"),
                                     QStringLiteral("tas085"),
                                     // the payment batches and the bills they claim
                                     QStringLiteral("tcb011"),          QStringLiteral("tcb012"),
                                     // what the checks and the approval engine act on: configuration
                                     // texts (RAS007_1 keeps the super user's keys), closed months,
                                     // the procedures, groups, conditions and steps of the approval
                                     // definitions, and the check and audit levels of the kinds
                                     QStringLiteral("tas007"),          QStringLiteral("tcc004"),
                                     QStringLiteral("taw023"),          QStringLiteral("taw026"),
                                     QStringLiteral("taw031"),          QStringLiteral("taw032"),
                                     QStringLiteral("taw035"),          QStringLiteral("tas033"),
                                     // the approval definitions the engine routes bills by
                                     QStringLiteral("taw027"),          QStringLiteral("taw028"),
                                     QStringLiteral("taw029"),          QStringLiteral("taw030"),
                                     QStringLiteral("taq012"),          QStringLiteral("taq013"),
                                     QStringLiteral("taq014"),          QStringLiteral("taw013"),
                                     // the browse layouts, whose queries every browsing client runs
                                     QStringLiteral("tas090"),          QStringLiteral("tas091"),
                                     QStringLiteral("tas092"),
                                     // objects' layouts, written by an operator who may configure the object
                                     QStringLiteral("taf337"),
                                     // print permits, the permits print jobs hold and the print records
                                     QStringLiteral("taf198"),          QStringLiteral("printpermitclaim"),
                                     QStringLiteral("taf199"),
                                     // the outside data origins and their sealed passwords
                                     QStringLiteral("taf340"),          QStringLiteral("taf340_credential"),
                                     // the applications to view budget reports
                                     QStringLiteral("tcc038"),
                                     // the users' report layouts and query templates, whose makers alone change them
                                     QStringLiteral("taf225"),
                                     // the bills' remarks, which only their authors change, and their files
                                     QStringLiteral("taf208"),          QStringLiteral("taf310"),
                                     // the documents with their files, pictures, readers, values, nodes,
                                     // archive entries and reminders, whose managers the procedures check
                                     QStringLiteral("tam002"),          QStringLiteral("tam003"),
                                     QStringLiteral("tam007"),          QStringLiteral("tam008"),
                                     QStringLiteral("tam009"),          QStringLiteral("tam010"),
                                     QStringLiteral("tam011"),          QStringLiteral("tam015"),
                                     QStringLiteral("tam017"),          QStringLiteral("tam020"),
                                     QStringLiteral("tax062"),
                                     // the outside web sites, their sealed passwords and the publishing rules
                                     QStringLiteral("tam004"),          QStringLiteral("tam004_credential"),
                                     QStringLiteral("tam005")};
    return names;
}

const QSet<QString>& administrationTables()
{
    static const QSet<QString> names{QStringLiteral("tas030"), QStringLiteral("tas003"), QStringLiteral("tas050"),
                                     QStringLiteral("tas051"), QStringLiteral("tas114")};
    return names;
}

QStringList procedureOnlyColumns(const QString& table)
{
    if (bareTableName(table) == u"taf220") return {QStringLiteral("ExamineManList")};
    // A budget is closed and reopened by the state procedure, which checks the operation and its chain.
    if (bareTableName(table) == u"tca002") return {QStringLiteral("BlActStateNo")};
    // Where an expense claim stands in its process, and who moved it there: the claim process writes them
    // after checking the operation (a client's save leaves them to it).
    if (bareTableName(table) == u"tca004")
        return {QStringLiteral("BlProcStateNo"),           QStringLiteral("ExpenseContlNo"),           QStringLiteral("OverStandardExamineMark"),
                QStringLiteral("BudgetTransactExamineMan"), QStringLiteral("BudgetTransactExamineTime"), QStringLiteral("OverStandardExamineMan"),
                QStringLiteral("OverStandardExamineTime")};
    return {};
}

QString procedureOnlyColumnMessage(const QString& table, const QString& column)
{
    return QStringLiteral("不允许直接修改表“%1”的“%2”，请通过系统功能操作。").arg(bareTableName(table).toUpper(), column);
}

bool isAdministrationTable(const QString& table) { return administrationTables().contains(bareTableName(table)); }

bool isSecretTable(const QString& table) { return secretTables().contains(bareTableName(table)); }
bool isProcedureOnlyTable(const QString& table) { return procedureOnlyTables().contains(bareTableName(table)); }

bool isNameableTable(const QString& table, const std::function<bool(const QString&)>& known)
{
    const QString name = table.trimmed();
    if (name.startsWith(u'#')) return true;
    if (name.compare(u"tempdb..sysobjects", Qt::CaseInsensitive) == 0) return true;
    return known(name);
}

bool hasOwnTable(db::Connection& connection, const QString& table)
{
    const Variant arg[] = {Variant(table.trimmed())};
    const auto c = connection.backend() == db::Backend::PostgreSQL
                       ? connection.query(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = "
                                                         "current_schema() AND lower(table_name) = lower($1)"),
                                          arg)
                       : connection.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') "
                                                         "AND name = ? COLLATE NOCASE AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                                          arg);
    return c->next();
}

QString clientTableName(db::Connection& connection, const QString& name)
{
    const QString table = plainIdentifier(name);
    // A table or view the account set's schema declares is one of its own (a name
    // the database holds without the schema, a report's working table, is looked up).
    const bool own = schema::Schema::accountSet().table(table) || hasOwnTable(connection, table);
    if (isProcedureOnlyTable(table) || isSecretTable(table) || !own)
        throw EDatabaseError(QStringLiteral("不允许通过此功能读取或修改表“%1”。").arg(name));
    return table;
}

} // namespace orvia::procedures
