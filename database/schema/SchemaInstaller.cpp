#include "database/schema/SchemaInstaller.h"
#include "database/schema/EventNumbering.h"
#include "database/schema/BankRecordGuard.h"
#include "database/schema/PostingUpgrade.h"
#include "database/schema/TemplateChainUpgrade.h"
#include "database/schema/DataDictionary.h"
#include "database/schema/DeclaredRows.h"
#include "platform/core/BusinessClock.h"
#include "database/schema/Ddl.h"
#include "database/schema/SchemaCatalogue.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/db/sql/SqlTranslator.h"
#include "platform/core/DateTime.h"

#include <QRegularExpression>
#include <optional>
#include <tuple>
#include <QHash>
#include <QSet>

#include <functional>

namespace orvia::schema {

using db::Backend;

namespace {

QSet<QString> existingTables(db::Connection& c)
{
    QSet<QString> out;
    auto cur = c.query(c.backend() == Backend::SQLite
                           ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                           : QStringLiteral("SELECT c.relname::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"));
    while (cur->next()) out.insert(cur->getString(0).toLower());
    return out;
}

// PostgreSQL: the tables of a role the connection does not act for (the
// password verifiers, handed to a role of their own): the installer leaves
// them as they are.
QSet<QString> tablesOfOthers(db::Connection& c)
{
    QSet<QString> out;
    if (c.backend() != Backend::PostgreSQL) return out;
    auto cur = c.query(QStringLiteral("SELECT tablename::text FROM pg_tables WHERE schemaname = current_schema() "
                                      "AND NOT pg_has_role(current_user, tableowner, 'USAGE')"));
    while (cur->next()) out.insert(cur->getString(0).toLower());
    return out;
}

// PostgreSQL: the only ways to the password verifiers once their table is
// secured (securePostgresAccountSet), as the table's owner. Created once;
// the securing hands them to the verifiers' role.
void installVerifierFunctions(db::Connection& c)
{
    auto found = c.query(QStringLiteral("SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                        "WHERE n.nspname = current_schema() AND p.proname IN ('orvia_verifier', 'orvia_set_verifier')"));
    if (found->next() && found->getInt64(0) == 2) return;
    found.reset();
    c.executeScript(QStringLiteral(
        "CREATE OR REPLACE FUNCTION orvia_verifier(p_login integer) RETURNS text LANGUAGE sql STABLE SECURITY DEFINER "
        "SET search_path = public, pg_temp AS $f$ SELECT Verifier::text FROM taq005_verifier WHERE LoginID = p_login $f$;"
        "CREATE OR REPLACE FUNCTION orvia_set_verifier(p_login integer, p_verifier text, p_changed timestamp) RETURNS void "
        "LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $f$ "
        "DELETE FROM taq005_verifier WHERE LoginID = p_login; "
        "INSERT INTO taq005_verifier (LoginID, Verifier, ChangedAt) VALUES (p_login, p_verifier, p_changed) $f$"));
}

QSet<QString> existingColumns(db::Connection& c, const QString& table)
{
    QSet<QString> out;
    const Variant params[] = {table.toLower()};
    auto cur = c.query(c.backend() == Backend::SQLite
                           ? QStringLiteral("SELECT name FROM pragma_table_info(?)")
                           : QStringLiteral("SELECT attname::text FROM pg_attribute WHERE attrelid = to_regclass($1) "
                                            "AND attnum > 0 AND NOT attisdropped"),
                       params);
    while (cur->next()) out.insert(cur->getString(0).toLower());
    return out;
}

QString versionTableDdl(Backend b)
{
    return b == Backend::SQLite
               ? QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion (Version INTEGER PRIMARY KEY, AppliedAt DATETEXT NOT NULL)")
               : QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion (Version integer PRIMARY KEY, AppliedAt timestamp(3) NOT NULL)");
}

// Views hold no data: they are made again from the description every time, the
// ones that may read others dropped last to first, then made first to last.
void createViews(db::Connection& c, const Schema& schema)
{
    std::vector<const Table*> described;
    for (const Table& t : schema.tables())
        if (t.isView()) described.push_back(&t);
    if (described.empty()) return;
    // A view is made after the views it reads, wherever their parts stand (PostgreSQL needs them first).
    QHash<QString, const Table*> byName;
    for (const Table* v : described) byName.insert(v->name.toLower(), v);
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    std::vector<const Table*> views;
    QSet<QString> placed, visiting;
    const std::function<void(const Table*)> place = [&](const Table* v) {
        const QString key = v->name.toLower();
        if (placed.contains(key) || visiting.contains(key)) return;
        visiting.insert(key);
        for (auto it = word.globalMatch(v->viewSql); it.hasNext();)
            if (const Table* read = byName.value(it.next().captured(0).toLower()); read && read != v) place(read);
        visiting.remove(key);
        placed.insert(key);
        views.push_back(v);
    };
    for (const Table* v : described) place(v);
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        c.executeScript(QStringLiteral("DROP VIEW IF EXISTS %1").arg((*it)->name));
    const sql::SqlTranslator translator(std::make_shared<TranslatorCatalogue>(schema));
    const sql::SqlDialect dialect = c.backend() == Backend::SQLite ? sql::SqlDialect::SQLite : sql::SqlDialect::PostgreSQL;
    for (const Table* v : views) {
        auto batch = translator.translate(v->viewSql, dialect);
        if (!batch->isSingleStatement() || batch->single().kind != sql::StatementKind::Select || batch->single().parameterCount)
            throw EDatabaseError(QStringLiteral("视图%1的定义必须是一条不带参数的查询").arg(v->name));
        c.executeScript(QStringLiteral("CREATE VIEW %1 AS %2").arg(v->name, batch->single().sql));
        if (const QString comments = nameCommentsDdl(c.backend(), *v); !comments.isEmpty()) c.executeScript(comments);
    }
}

} // namespace

void normalizeStoredAmounts(db::Connection& c, const Schema& schema)
{
    if (c.backend() != Backend::SQLite) return;
    const QSet<QString> tables = existingTables(c);
    for (const Table& t : schema.tables()) {
        if (t.isView() || !tables.contains(t.name.toLower())) continue;
        QStringList sets, odd;
        for (const Column& col : t.columns) {
            if (col.type != ColumnType::Money && col.type != ColumnType::Decimal) continue;
            const QString exact = QStringLiteral("orvia_round(%1, %2)").arg(col.name).arg(col.type == ColumnType::Money ? 4 : col.scale);
            sets << QStringLiteral("%1 = %2").arg(col.name, exact);
            odd << QStringLiteral("%1 <> %2").arg(col.name, exact);
        }
        if (sets.isEmpty()) continue;
        c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.name, sets.join(QStringLiteral(", ")), odd.join(QStringLiteral(" OR "))));
    }
}

void putStartedApprovalsInForce(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TAS030"))) return;
    connection.execute(QStringLiteral("UPDATE TAS030 SET ExamineFlowIfInure = 1 WHERE ExamineFlowIfStart = 1 AND "
                                      "(ExamineFlowIfInure IS NULL OR ExamineFlowIfInure = 0)"));
}

static void makeFundTypesRoots(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TCB016"))) return;
    connection.execute(QStringLiteral("UPDATE TCB016 SET NoPath = '/' || TypeNo || '/', NamePath = '/' || COALESCE(TypeName, '') || '/' "
                                      "WHERE NoPath IS NULL OR NoPath = ''"));
}

static void giveLedgerFunctionsTheirSide(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TAF224"))) return;
    connection.execute(QStringLiteral("UPDATE TAF224 SET StorageProc = 'GetLedgerDebitAmount' WHERE GetDataProcNo = 'DPN11' "
                                      "AND GetDataProcName = '借方发生额' AND StorageProc = 'GetLedgerAmount'"));
    connection.execute(QStringLiteral("UPDATE TAF224 SET StorageProc = 'GetLedgerCreditAmount' WHERE GetDataProcNo = 'DPN12' "
                                      "AND GetDataProcName = '贷方发生额' AND StorageProc = 'GetLedgerAmount'"));
}

static void moveReportMenuEntries(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TAF227"))) return;
    connection.execute(QStringLiteral("DELETE FROM TAF227 WHERE CatalogNo = '21' "
                                      "AND SysObjectMark IN ('3260', '3261', '3262', '3510', '3540', '3541', '3542')"));
}

static void dropReportFigureLineIndex(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TAF232"))) return;
    // The installer adds what is declared and never drops: the index this step replaces goes here, with its twin.
    connection.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TAF232_BlNo_ReportProjNo_ReportColumnNo; "
                                            "DROP INDEX IF EXISTS IX_TAF232_BlNo_ReportProjNo_ReportColumnNo_trimmed"));
}

static void nameLendLinkKinds(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TBC018")) || !schema.table(QStringLiteral("TBC010"))) return;
    // A lend-out line is found by its number and row mark among the lend-out kinds' lines, a return by
    // its number among the return kinds' bills; the kinds number their bills apart.
    connection.execute(QStringLiteral(
        "UPDATE TBC018 SET BlnBlKindNo = (SELECT MIN(L.BlKindNo) FROM TBC010 L WHERE L.BlNo = TBC018.BlnBN AND "
        "L.RowMark = TBC018.BlnRowMark AND L.BlKindNo IN ('TBC009', 'TBC009_3', 'TBC009_5')) "
        "WHERE BlnBlKindNo IS NULL OR BlnBlKindNo = ''"));
    connection.execute(QStringLiteral(
        "UPDATE TBC018 SET ReturnInBlKindNo = (SELECT MIN(M.BlKindNo) FROM TBC009 M WHERE M.BlNo = TBC018.ReturnInBN AND "
        "M.BlKindNo IN ('TBC009_2', 'TBC009_4', 'TBC009_6')) "
        "WHERE (ReturnInBlKindNo IS NULL OR ReturnInBlKindNo = '') AND ReturnInBN IS NOT NULL AND ReturnInBN <> ''"));
}

void moveBomQuantitiesToRations(db::Connection& connection, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TEA012")) || !existingColumns(connection, QStringLiteral("TEA012")).contains(QStringLiteral("quantity")))
        return;
    connection.execute(QStringLiteral("UPDATE TEA012 SET RationNum = Quantity WHERE RationNum IS NULL"));
    connection.execute(QStringLiteral("UPDATE TEA012 SET RowNo = (SELECT COUNT(*) FROM TEA012 E WHERE E.BOMNo = TEA012.BOMNo AND "
                                      "E.ID <= TEA012.ID) WHERE RowNo IS NULL"));
    connection.execute(QStringLiteral("UPDATE TEA012 SET RowMark = RowNo WHERE RowMark IS NULL"));
}

// A table whose key or identity changed is made again from its description: its rows
// go to a temporary copy, the table is dropped (on PostgreSQL with the views over it,
// which the install makes again) and created anew, and the rows come back through
// `insert`, given the copy's name. Done only where the table exists without `marker`.
static bool rebuildTable(db::Connection& c, const Schema& schema, const QString& name, const QString& marker,
                         const std::function<void(const QString& copy)>& insert)
{
    const Table* table = schema.table(name);
    if (!table || !existingTables(c).contains(name.toLower()) || existingColumns(c, name).contains(marker.toLower())) return false;
    const QString copy = QStringLiteral("orvia_rebuild_") + name.toLower();
    c.executeScript(QStringLiteral("DROP TABLE IF EXISTS %1; CREATE TEMPORARY TABLE %1 AS SELECT * FROM %2").arg(copy, name));
    c.executeScript(QStringLiteral("DROP TABLE %1%2").arg(name, c.backend() == Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    c.executeScript(createTableDdl(c.backend(), *table));
    insert(copy);
    c.executeScript(QStringLiteral("DROP TABLE %1").arg(copy));
    return true;
}

// The columns a rebuilt table keeps from its copy: those both have, less the ones named apart.
static QStringList keptColumns(db::Connection& c, const Table& table, const QString& copy, const QStringList& apart = {})
{
    const QSet<QString> had = existingColumns(c, copy);
    QStringList out;
    for (const Column& col : table.columns)
        if (had.contains(col.name.toLower()) && !apart.contains(col.name, Qt::CaseInsensitive)) out << col.name;
    return out;
}

// The rows come back in the order of their old key, which their new identities follow.
static void copyKeptRows(db::Connection& c, const Schema& schema, const QString& name, const QString& copy, const QString& key)
{
    const QString columns = keptColumns(c, *schema.table(name), copy).join(QStringLiteral(", "));
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %4").arg(name, columns, copy, key));
}

// The equipment ledger and the service records are keyed by a row identity: a
// registration's lines are numbered and marked in the order they were made, and each
// unit names its line by registration and mark instead of by the line's identity.
// Every unit has a system number of its own, drawn from the counter new units draw from.
static void keyEquipmentLedgerByRow(db::Connection& c, const Schema& schema)
{
    const Backend b = c.backend();
    rebuildTable(c, schema, QStringLiteral("TDF005"), QStringLiteral("ID"),
                 [&](const QString& copy) { copyKeptRows(c, schema, QStringLiteral("TDF005"), copy, QStringLiteral("ProjNo")); });
    rebuildTable(c, schema, QStringLiteral("TBD007"), QStringLiteral("ID"),
                 [&](const QString& copy) { copyKeptRows(c, schema, QStringLiteral("TBD007"), copy, QStringLiteral("EquipmentRegNo")); });
    rebuildTable(c, schema, QStringLiteral("TBD008"), QStringLiteral("RowMark"), [&](const QString& copy) {
        const QStringList kept = keptColumns(c, *schema.table(QStringLiteral("TBD008")), copy);
        const QString order = QStringLiteral("(SELECT COUNT(*) FROM %1 P WHERE P.EquipmentRegNo = O.EquipmentRegNo AND P.ID <= O.ID)").arg(copy);
        c.execute(QStringLiteral("INSERT INTO TBD008 (%1, RowNo, RowMark) SELECT O.%2, %3, %3 FROM %4 O")
                      .arg(kept.join(QStringLiteral(", ")), kept.join(QStringLiteral(", O.")), order, copy));
        // The lines keep their identities: new ones are numbered past them.
        if (b == Backend::PostgreSQL)
            c.query(QStringLiteral("SELECT setval(pg_get_serial_sequence('tbd008', 'id'), COALESCE(MAX(ID), 0) + 1, false) FROM TBD008"))->next();
    });
    const bool units = rebuildTable(c, schema, QStringLiteral("TBD009"), QStringLiteral("TBD008RowMark"), [&](const QString& copy) {
        const bool linked = existingColumns(c, copy).contains(QStringLiteral("tbd008id"));
        const QStringList kept = keptColumns(c, *schema.table(QStringLiteral("TBD009")), copy, {QStringLiteral("EquipmentRegNo")});
        const QString line = linked ? QStringLiteral("LEFT OUTER JOIN TBD008 L ON L.ID = O.TBD008ID") : QStringLiteral("LEFT OUTER JOIN TBD008 L ON 1 = 0");
        const QString sameLine = linked ? QStringLiteral("COALESCE(P.TBD008ID, -1) = COALESCE(O.TBD008ID, -1) AND ") : QString();
        c.execute(QStringLiteral("INSERT INTO TBD009 (%1, EquipmentRegNo, TBD008RowMark, RowNo) "
                                 "SELECT O.%2, L.EquipmentRegNo, L.RowMark, (SELECT COUNT(*) FROM %3 P WHERE %4P.PrdListNo <= O.PrdListNo) "
                                 "FROM %3 O %5 ORDER BY O.PrdListNo")
                      .arg(kept.join(QStringLiteral(", ")), kept.join(QStringLiteral(", O.")), copy, sameLine, line));
    });
    if (!units || !existingTables(c).contains(QStringLiteral("numbercounter"))) return;
    // A unit without a system number, or with one an earlier unit holds, gets a new one
    // past every number in use; the counter goes on from there.
    int64_t last = 0;
    {
        auto counter = c.query(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = 'inc|tbd009'"));
        if (counter->next() && !counter->isNull(0)) last = counter->getInt64(0);
    }
    QSet<QString> held;
    std::vector<int64_t> renumber;
    {
        auto rows = c.query(QStringLiteral("SELECT ID, EquipmentSysNo FROM TBD009 ORDER BY ID"));
        while (rows->next()) {
            const QString no = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
            if (no.isEmpty() || held.contains(no)) {
                renumber.push_back(rows->getInt64(0));
                continue;
            }
            held.insert(no);
            bool numeric = false;
            if (const qlonglong n = no.toLongLong(&numeric); numeric) last = std::max<int64_t>(last, n);
        }
    }
    for (const int64_t id : renumber) {
        const Variant row[] = {QString::number(++last), id};
        c.execute(b == Backend::PostgreSQL ? QStringLiteral("UPDATE TBD009 SET EquipmentSysNo = $1 WHERE ID = $2")
                                           : QStringLiteral("UPDATE TBD009 SET EquipmentSysNo = ? WHERE ID = ?"),
                  row);
    }
    const Variant counter[] = {last};
    c.execute(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'inc|tbd009'"));
    c.execute(b == Backend::PostgreSQL ? QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tbd009', $1)")
                                       : QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('inc|tbd009', ?)"),
              counter);
}

// The ledger's rows of an older set, made to fit the keys the ledger now keeps (see
// VoucherMonthsSchemaVersion). Texts compare as the unique indexes compare them:
// caseless and, on PostgreSQL, without trailing blanks.
static void fitLedgerRowsToTheirKeys(db::Connection& c, const Schema& schema)
{
    const bool pg = c.backend() == Backend::PostgreSQL;
    const QSet<QString> tables = existingTables(c);
    const auto has = [&](const char* name) { return schema.table(QLatin1String(name)) && tables.contains(QString::fromLatin1(name).toLower()); };
    const auto same = [](const char* a, const char* b, const char* column) {
        return QStringLiteral("lower(rtrim(%1.%3)) = lower(rtrim(%2.%3))").arg(QLatin1String(a), QLatin1String(b), QLatin1String(column));
    };
    const QString param = pg ? QStringLiteral("$1") : QStringLiteral("?");
    const auto laterDuplicates = [&](const QString& sql) {
        std::vector<int64_t> ids;
        for (auto cur = c.query(sql); cur->next();) ids.push_back(cur->getInt64(0));
        return ids;
    };
    // The older layout indexed voucher ids and subject codes under the names their unique indexes
    // take now: those go, so that the installer makes them again, unique.
    if (has("TCC001")) c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TCC001_VoucherID"));
    if (has("TAF134"))
        c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TAF134_SubjectCode; DROP INDEX IF EXISTS IX_TAF134_SubjectCode_trimmed"));
    if (has("TCC001") && schema.table(QStringLiteral("TCC001"))->column(QStringLiteral("VoucherYM"))) {
        c.execute(pg ? QStringLiteral("UPDATE TCC001 SET VoucherYM = CAST(EXTRACT(YEAR FROM VoucherDt) * 100 + EXTRACT(MONTH FROM VoucherDt) AS integer) "
                                      "WHERE VoucherYM IS NULL AND VoucherDt IS NOT NULL")
                     : QStringLiteral("UPDATE TCC001 SET VoucherYM = CAST(substr(VoucherDt, 1, 4) AS INTEGER) * 100 + CAST(substr(VoucherDt, 6, 2) AS INTEGER) "
                                      "WHERE VoucherYM IS NULL AND VoucherDt IS NOT NULL"));
        // A voucher id given twice: the later voucher takes the next free id (its rows, which
        // name the id alone, stay with the first).
        for (const int64_t id : laterDuplicates(QStringLiteral("SELECT V.ID FROM TCC001 V WHERE EXISTS (SELECT 1 FROM TCC001 E "
                                                              "WHERE E.VoucherID = V.VoucherID AND E.ID < V.ID) ORDER BY V.ID"))) {
            const Variant p[] = {Variant(id)};
            c.execute(QStringLiteral("UPDATE TCC001 SET VoucherID = (SELECT MAX(E.VoucherID) + 1 FROM TCC001 E) WHERE ID = %1").arg(param), p);
        }
        // A number given twice in a month: the later voucher takes the month's next number.
        const QString group = QStringList{same("E", "V", "ComNo"), same("E", "V", "VoucherTypeNo"), QStringLiteral("E.VoucherYM = V.VoucherYM")}
                                  .join(QStringLiteral(" AND "));
        for (const int64_t id : laterDuplicates(QStringLiteral("SELECT V.ID FROM TCC001 V WHERE EXISTS (SELECT 1 FROM TCC001 E WHERE %1 "
                                                              "AND E.VoucherSn = V.VoucherSn AND E.ID < V.ID) ORDER BY V.ID").arg(group))) {
            const Variant p[] = {Variant(id)};
            c.execute(QStringLiteral("UPDATE TCC001 SET VoucherSn = (SELECT MAX(E.VoucherSn) + 1 FROM TCC001 E WHERE %1) WHERE ID = %2")
                          .arg(QString(group).replace(QLatin1String("V."), QLatin1String("TCC001.")), param),
                      p);
        }
    }
    if (has("TCC002")) c.execute(QStringLiteral("UPDATE TCC002 SET JDOrientation = -1 WHERE JDOrientation = 2"));
    if (has("TAF134")) {
        c.execute(QStringLiteral("UPDATE TAF134 SET JDOrientation = -1 WHERE JDOrientation = 2"));
        c.execute(QStringLiteral("UPDATE TAF134 SET JDOrientation = 1 WHERE JDOrientation IS NULL"));
        // A code given twice (whatever its case): the later subject's code gets its number
        // after a dash, so the chart shows both and the user gives it its own.
        auto dupes = c.query(QStringLiteral("SELECT S.ID, rtrim(S.SubjectCode), rtrim(S.SubjectNo) FROM TAF134 S WHERE EXISTS (SELECT 1 FROM TAF134 E "
                                            "WHERE %1 AND E.ID < S.ID) ORDER BY S.ID").arg(same("E", "S", "SubjectCode")));
        std::vector<std::tuple<int64_t, QString, QString>> subjects;
        while (dupes->next()) subjects.emplace_back(dupes->getInt64(0), dupes->getString(1), dupes->getString(2));
        const int width = schema.table(QStringLiteral("TAF134"))->column(QStringLiteral("SubjectCode"))->size;
        for (const auto& [id, code, no] : subjects) {
            QString recoded;
            for (int n = 1; recoded.isEmpty(); ++n) {
                const QString tail = u'-' + no + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
                const QString candidate = code.left(std::max(0, int(width - tail.size()))) + tail;
                const Variant p[] = {Variant(candidate)};
                if (!c.query(QStringLiteral("SELECT 1 FROM TAF134 WHERE lower(rtrim(SubjectCode)) = lower(%1)").arg(param), p)->next())
                    recoded = candidate;
            }
            const Variant p[] = {Variant(recoded), Variant(id)};
            c.execute(pg ? QStringLiteral("UPDATE TAF134 SET SubjectCode = $1 WHERE ID = $2") : QStringLiteral("UPDATE TAF134 SET SubjectCode = ? WHERE ID = ?"), p);
        }
    }
    // Posting's type marked on more than one voucher type: the first by number keeps the mark.
    if (has("TAF133") && schema.table(QStringLiteral("TAF133"))->column(QStringLiteral("OutAccountMark")))
        c.execute(QStringLiteral("UPDATE TAF133 SET OutAccountMark = 0 WHERE OutAccountMark = 1 AND EXISTS (SELECT 1 FROM TAF133 E "
                                 "WHERE E.OutAccountMark = 1 AND lower(rtrim(E.VoucherTypeNo)) < lower(rtrim(TAF133.VoucherTypeNo)))"));
}

// The asset codes of an older set were keyed by their number: the table is made again
// with its row identity, every code kept, the identities following the numbers.
static void keyAssetCodesByRow(db::Connection& c, const Schema& schema)
{
    rebuildTable(c, schema, QStringLiteral("TAD040"), QStringLiteral("ID"),
                 [&](const QString& copy) { copyKeptRows(c, schema, QStringLiteral("TAD040"), copy, QStringLiteral("EquipmentNo")); });
}

// The contract classes of an older set were keyed by their number alone: the table is
// made again with its row identity, every class kept, the identities following the numbers.
static void keyContractClassesByRow(db::Connection& c, const Schema& schema)
{
    rebuildTable(c, schema, QStringLiteral("TBF004"), QStringLiteral("ID"),
                 [&](const QString& copy) { copyKeptRows(c, schema, QStringLiteral("TBF004"), copy, QStringLiteral("ContractMostTypeNo")); });
}

// A text column an older set kept without its unique key: a blank value becomes none
// (NULL) where `blankIsNone`, and a value an earlier row (by ID) already has (caseless,
// trailing blanks aside, as the unique indexes compare) gets "-2" (or the next free
// number) after it, cut to the column's width: the lists show both and the user renames
// the later one.
static void giveLaterDuplicatesTheirOwn(db::Connection& c, const Table& table, const char* name, bool blankIsNone)
{
    const Column* column = table.column(QLatin1String(name));
    if (!column || !existingColumns(c, table.name).contains(column->name.toLower())) return;
    const QString t = table.name;
    const QString col = column->name;
    const bool pg = c.backend() == Backend::PostgreSQL;
    if (blankIsNone) c.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE rtrim(%2) = ''").arg(t, col));
    std::vector<std::pair<int64_t, QString>> later;
    for (auto cur = c.query(QStringLiteral("SELECT A.ID, rtrim(A.%2) FROM %1 A WHERE EXISTS (SELECT 1 FROM %1 E "
                                           "WHERE lower(rtrim(E.%2)) = lower(rtrim(A.%2)) AND E.ID < A.ID) ORDER BY A.ID").arg(t, col));
         cur->next();)
        later.emplace_back(cur->getInt64(0), cur->getString(1));
    for (const auto& [id, value] : later) {
        QString renamed;
        for (int n = 2; renamed.isEmpty(); ++n) {
            const QString tail = QStringLiteral("-%1").arg(n);
            const QString candidate = value.left(std::max(0, int(column->size - tail.size()))) + tail;
            const Variant p[] = {Variant(candidate)};
            if (!c.query(QStringLiteral("SELECT 1 FROM %1 WHERE lower(rtrim(%2)) = lower(%3)").arg(t, col, pg ? QStringLiteral("$1") : QStringLiteral("?")), p)
                     ->next())
                renamed = candidate;
        }
        const Variant p[] = {Variant(renamed), Variant(id)};
        c.execute((pg ? QStringLiteral("UPDATE %1 SET %2 = $1 WHERE ID = $2") : QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?")).arg(t, col), p);
    }
}

// The bill types' codes are unique where given (one default type besides): a blank code of an
// older set is none, a later repeated one gets "-2" (or the next free number) after it.
static void fitBillTypesToTheirKeys(db::Connection& c, const Schema& schema)
{
    const Table* table = schema.table(QStringLiteral("TAC004"));
    if (!table || !existingTables(c).contains(QStringLiteral("tac004")) || !existingColumns(c, QStringLiteral("TAC004")).contains(QStringLiteral("id")))
        return;
    giveLaterDuplicatesTheirOwn(c, *table, "BillTypeCode", true);
}

// The expense subjects' mnemonic codes and the shared subjects' names and codes are unique where given, and a
// subject is linked to a class once (see ExpenseSettingKeysSchemaVersion).
static void fitExpenseSettingsToTheirKeys(db::Connection& c, const Schema& schema)
{
    const Table* table = schema.table(QStringLiteral("TAC001"));
    if (!table || !existingTables(c).contains(QStringLiteral("tac001"))) return;
    giveLaterDuplicatesTheirOwn(c, *table, "ChargeSubjectCode", true);
    if (const Table* shared = schema.table(QStringLiteral("TAC022")); shared && existingTables(c).contains(QStringLiteral("tac022")))
        for (const char* column : {"CommonApportSubjectName", "CommonApportSubjectCode"}) giveLaterDuplicatesTheirOwn(c, *shared, column, true);
    // A subject is linked to a class once.
    if (existingTables(c).contains(QStringLiteral("tac020")))
        c.execute(QStringLiteral("DELETE FROM TAC020 WHERE ID NOT IN (SELECT MIN(ID) FROM TAC020 GROUP BY ChargeSubjectNo, ChargeClsNo)"));
}

// See ExchangeRateDaysSchemaVersion.
static void fitExchangeRatesToTheirDays(db::Connection& c, const Schema&)
{
    if (!existingTables(c).contains(QStringLiteral("tac063"))) return;
    const bool pg = c.backend() == Backend::PostgreSQL;
    QString base;
    if (existingTables(c).contains(QStringLiteral("tas007"))) {
        auto cfg = c.query(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'BWB'"));
        if (cfg->next() && !cfg->isNull(0)) base = cfg->getString(0).trimmed();
    }
    if (!base.isEmpty()) {
        const std::vector<Variant> book{Variant(base)};
        c.execute(pg ? QStringLiteral("UPDATE TAC063 SET BookMoneyNo = $1 WHERE BookMoneyNo IS NULL")
                     : QStringLiteral("UPDATE TAC063 SET BookMoneyNo = ? WHERE BookMoneyNo IS NULL"), book);
    }
    // Each row's day without its time; of one pair's day the last entered row stays.
    struct Rate {
        int64_t id;
        QDateTime at;
        QString key;
    };
    std::vector<Rate> rates;
    auto rows = c.query(QStringLiteral("SELECT ID, ExchangeRateDt, MoneyKindNo, BookMoneyNo FROM TAC063 ORDER BY ID DESC"));
    while (rows->next()) {
        if (rows->isNull(1)) continue;
        rates.push_back({rows->getInt64(0), rows->getDateTime(1).toQDateTime(Qt::UTC),
                         rows->getString(2).trimmed() + u'|' + (rows->isNull(3) ? QString() : rows->getString(3).trimmed())});
    }
    rows.reset();
    QSet<QString> kept;
    for (const Rate& r : rates) {
        const QDate day = r.at.date();
        if (kept.contains(r.key + u'|' + day.toString(Qt::ISODate))) {
            const std::vector<Variant> id{Variant(r.id)};
            c.execute(pg ? QStringLiteral("DELETE FROM TAC063 WHERE ID = $1") : QStringLiteral("DELETE FROM TAC063 WHERE ID = ?"), id);
            continue;
        }
        kept.insert(r.key + u'|' + day.toString(Qt::ISODate));
        if (r.at.time() != QTime(0, 0)) {
            const std::vector<Variant> moved{Variant(DateTime::fromQDate(day)), Variant(r.id)};
            c.execute(pg ? QStringLiteral("UPDATE TAC063 SET ExchangeRateDt = $1 WHERE ID = $2")
                         : QStringLiteral("UPDATE TAC063 SET ExchangeRateDt = ? WHERE ID = ?"), moved);
        }
    }
}

// The asset codes' names, mnemonic codes and prefixes are unique (see
// AssetCodeKeysSchemaVersion); a blank code or prefix is none.
static void fitAssetCodesToTheirKeys(db::Connection& c, const Schema& schema)
{
    const Table* table = schema.table(QStringLiteral("TAD040"));
    if (!table || !existingTables(c).contains(QStringLiteral("tad040"))) return;
    giveLaterDuplicatesTheirOwn(c, *table, "EquipmentName", false);
    giveLaterDuplicatesTheirOwn(c, *table, "EquipmentCode", true);
    giveLaterDuplicatesTheirOwn(c, *table, "BankrollEquipmentNoPrefix", true);
}

// The company accounts, their types and the fund receipt and payment types of an older
// set were keyed by their number: the tables are made again with their row identity,
// every row kept, the identities following the numbers.
static void keyFundAccountsByRow(db::Connection& c, const Schema& schema)
{
    for (const auto& [name, keyName] : {std::pair{"TAC009", "AccountNo"}, std::pair{"TAC011", "AccountTypeNo"}, std::pair{"TCB016", "TypeNo"}}) {
        const QString table = QLatin1String(name);
        const QString key = QLatin1String(keyName);
        rebuildTable(c, schema, table, QStringLiteral("ID"), [&](const QString& copy) { copyKeptRows(c, schema, table, copy, key); });
    }
}

// The accounts' numbers within their owner (AccountSn per company, outside unit or
// employee) are unique: an account without one, or with one an earlier account of its
// owner holds, takes its owner's next number, in the order of the accounts' identities.
static void numberAccountsWithinTheirOwner(db::Connection& c, const QString& table, const QString& owner)
{
    const auto key = [](const QString& text) {
        qsizetype n = text.size();
        while (n > 0 && text.at(n - 1).isSpace()) --n;
        return text.left(n).toLower();
    };
    struct Account {
        int64_t id;
        QString owner;
        std::optional<int64_t> sn;
    };
    std::vector<Account> accounts;
    QHash<QString, int64_t> last;
    for (auto cur = c.query(QStringLiteral("SELECT ID, %1, AccountSn FROM %2 ORDER BY ID").arg(owner, table)); cur->next();) {
        Account a{cur->getInt64(0), cur->isNull(1) ? QString() : key(cur->getString(1)), std::nullopt};
        if (!cur->isNull(2)) a.sn = cur->getInt64(2);
        if (a.sn) last[a.owner] = std::max(last.value(a.owner), *a.sn);
        accounts.push_back(a);
    }
    QSet<QString> held;
    const QString update = c.backend() == Backend::PostgreSQL ? QStringLiteral("UPDATE %1 SET AccountSn = $1 WHERE ID = $2")
                                                              : QStringLiteral("UPDATE %1 SET AccountSn = ? WHERE ID = ?");
    for (const Account& a : accounts) {
        if (a.sn && !held.contains(a.owner + u'|' + QString::number(*a.sn))) {
            held.insert(a.owner + u'|' + QString::number(*a.sn));
            continue;
        }
        const int64_t sn = ++last[a.owner];
        held.insert(a.owner + u'|' + QString::number(sn));
        const Variant p[] = {Variant(sn), Variant(a.id)};
        c.execute(update.arg(table), p);
    }
}

// The company accounts, their keepers and types and the outside units' and employees'
// accounts of an older set, made to fit the unique keys they keep now (see
// FundAccountKeysSchemaVersion) before the keys are made.
static void fitFundAccountsToTheirKeys(db::Connection& c, const Schema& schema)
{
    const QSet<QString> tables = existingTables(c);
    const auto table = [&](const char* name) { return tables.contains(QString::fromLatin1(name).toLower()) ? schema.table(QLatin1String(name)) : nullptr; };
    // Plain indexes an older layout may keep under the names the unique keys take go, so
    // that the installer makes the keys.
    for (const Table* t : {table("TAC009"), table("TAC010"), table("TAC011"), table("TAC012"), table("TAC013")}) {
        if (!t) continue;
        for (const Index& ix : t->indexes)
            if (ix.unique) c.executeScript(QStringLiteral("DROP INDEX IF EXISTS %1; DROP INDEX IF EXISTS %1_trimmed").arg(ix.name));
    }
    if (const Table* accounts = table("TAC009")) {
        giveLaterDuplicatesTheirOwn(c, *accounts, "AccountName", false);
        giveLaterDuplicatesTheirOwn(c, *accounts, "AccountCode", true);
        // One total account: the first keeps the mark.
        if (existingColumns(c, QStringLiteral("TAC009")).contains(QStringLiteral("totalaccountmark")))
            c.execute(QStringLiteral("UPDATE TAC009 SET TotalAccountMark = 0 WHERE TotalAccountMark = 1 AND EXISTS (SELECT 1 FROM TAC009 E "
                                     "WHERE E.TotalAccountMark = 1 AND E.ID < TAC009.ID)"));
        numberAccountsWithinTheirOwner(c, QStringLiteral("TAC009"), QStringLiteral("ComNo"));
    }
    if (table("TAC010")) {
        // A keeper given one account twice is kept once, in control where any of his rows was.
        const QString same = QStringLiteral("lower(rtrim(K.AccountNo)) = lower(rtrim(TAC010.AccountNo)) AND lower(rtrim(K.EmpNo)) = lower(rtrim(TAC010.EmpNo))");
        c.execute(QStringLiteral("UPDATE TAC010 SET ContlMark = 1 WHERE COALESCE(ContlMark, 0) = 0 AND EXISTS (SELECT 1 FROM TAC010 K WHERE %1 "
                                 "AND K.ContlMark = 1)").arg(same));
        c.execute(QStringLiteral("DELETE FROM TAC010 WHERE EXISTS (SELECT 1 FROM TAC010 K WHERE %1 AND K.ID < TAC010.ID)").arg(same));
    }
    if (const Table* types = table("TAC011")) {
        giveLaterDuplicatesTheirOwn(c, *types, "AccountTypeName", false);
        giveLaterDuplicatesTheirOwn(c, *types, "AccountTypeCode", true);
    }
    for (const auto& [name, owner] : {std::pair{"TAC012", "CAUnitNo"}, std::pair{"TAC013", "EmpNo"}}) {
        const Table* t = table(name);
        if (!t) continue;
        giveLaterDuplicatesTheirOwn(c, *t, "Accounts", true);
        numberAccountsWithinTheirOwner(c, t->name, QLatin1String(owner));
    }
}

// Sets made before contract and bill numbers were unique over every kind: a contract whose number
// is empty takes its bill number; a number an earlier contract (by ID) already holds is given again
// with "-2", "-3", ... after it, cut to fit the column, so the accountant sees which contract it came
// from and can change it. Bill numbers repeated across kinds are made unique the same way.
static void numberContractsUniquely(db::Connection& c, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TBC046")) || !existingTables(c).contains(QStringLiteral("tbc046"))) return;
    const bool pg = c.backend() == Backend::PostgreSQL;
    // The older layout indexed contract numbers, not unique, under the name their unique index
    // takes now: it goes, so that the installer makes it again, unique.
    c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TBC046_ContractNo; DROP INDEX IF EXISTS IX_TBC046_ContractNo_trimmed"));
    // Numbers are compared as the unique indexes compare them: trailing blanks and case aside.
    const auto key = [](const QString& no) {
        qsizetype n = no.size();
        while (n > 0 && no.at(n - 1).isSpace()) --n;
        return no.left(n).toLower();
    };
    const auto fit = [&](const QString& column, int width, bool emptyTakesBill) {
        QSet<QString> held;
        std::vector<std::pair<int64_t, QString>> renumbered;
        for (auto cur = c.query(QStringLiteral("SELECT ID, %1, BlNo FROM TBC046 ORDER BY ID").arg(column)); cur->next();) {
            const QString stored = cur->isNull(1) ? QString() : cur->getString(1);
            QString no = key(stored).isEmpty() && emptyTakesBill ? cur->getString(2).trimmed() : stored;
            QString candidate = no.left(width);
            for (int n = 2; held.contains(key(candidate)); ++n) {
                const QString tail = QStringLiteral("-%1").arg(n);
                candidate = no.left(key(no).size()).left(std::max(0, int(width - tail.size()))) + tail;
            }
            held.insert(key(candidate));
            if (cur->isNull(1) || candidate != stored) renumbered.emplace_back(cur->getInt64(0), candidate);
        }
        for (const auto& [id, no] : renumbered) {
            const Variant p[] = {Variant(no), Variant(id)};
            c.execute(pg ? QStringLiteral("UPDATE TBC046 SET %1 = $1 WHERE ID = $2").arg(column)
                         : QStringLiteral("UPDATE TBC046 SET %1 = ? WHERE ID = ?").arg(column), p);
        }
    };
    fit(QStringLiteral("BlNo"), 30, false);
    fit(QStringLiteral("ContractNo"), 20, true);
}

// Areas that closed a month wrote rows of their own for it, so an older set may hold several rows of one
// company and month: they become one, carrying every area's closing (the latest value of each column),
// before the unique keys of a month are made.
static void mergeClosedMonthRows(db::Connection& c, const Schema& schema)
{
    const Table* t = schema.table(QStringLiteral("TCC004"));
    if (!t || !existingTables(c).contains(QStringLiteral("tcc004"))) return;
    // The older plain index of these columns holds the name the unique key takes: it goes, so that the
    // installer makes the key.
    c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TCC004_ComNo_YearFen_MonthFen; "
                                   "DROP INDEX IF EXISTS IX_TCC004_ComNo_YearFen_MonthFen_trimmed"));
    const QSet<QString> present = existingColumns(c, QStringLiteral("TCC004"));
    const QString same = QStringLiteral(
        "(UPPER(RTRIM(d.ComNo)) = UPPER(RTRIM(TCC004.ComNo)) OR (d.ComNo IS NULL AND TCC004.ComNo IS NULL)) "
        "AND d.YearFen = TCC004.YearFen AND d.MonthFen = TCC004.MonthFen");
    QStringList sets;
    for (const Column& col : t->columns) {
        const QString name = col.name.toLower();
        if (name == u"id" || name == u"comno" || name == u"yearfen" || name == u"monthfen" || !present.contains(name)) continue;
        sets << QStringLiteral("%1 = (SELECT MAX(d.%1) FROM TCC004 d WHERE %2)").arg(col.name, same);
    }
    const QString shared = QStringLiteral("EXISTS (SELECT 1 FROM TCC004 d WHERE %1 AND d.ID <> TCC004.ID)").arg(same);
    if (!sets.isEmpty()) c.executeScript(QStringLiteral("UPDATE TCC004 SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), shared));
    c.executeScript(QStringLiteral("DELETE FROM TCC004 WHERE EXISTS (SELECT 1 FROM TCC004 d WHERE %1 AND d.ID < TCC004.ID)").arg(same));
}

// The files of bills (TAF310) and of objects (TAF309) were kept base64-encoded
// while parameters reached the data server as text only; a file's bytes reach it
// whole now, and every table of files keeps the file's own bytes: each stored text
// that reads as base64 becomes the bytes it encodes (a row that does not, as
// one written by a later program, stays as it is).
void decodeBase64FileContents(db::Connection& c, const Schema& schema)
{
    const bool pg = c.backend() == Backend::PostgreSQL;
    const QSet<QString> tables = existingTables(c);
    for (const auto& [name, key, contents] : {std::tuple{"TAF310", "AttachNo", "AttachText"}, std::tuple{"TAF309", "FileResourceNo", "FileText"}}) {
        if (!schema.table(QLatin1String(name)) || !tables.contains(QString::fromLatin1(name).toLower())) continue;
        std::vector<std::pair<Variant, QByteArray>> decoded;
        for (auto cur = c.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL").arg(QLatin1String(key), QLatin1String(contents), QLatin1String(name)));
             cur->next();) {
            const auto bytes = QByteArray::fromBase64Encoding(cur->getBytes(1).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
            if (bytes) decoded.emplace_back(cur->value(0), *bytes);
        }
        const QString update = pg ? QStringLiteral("UPDATE %1 SET %2 = $1 WHERE %3 = $2") : QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?");
        for (const auto& [id, bytes] : decoded) {
            const Variant p[] = {Variant(bytes), id};
            c.execute(update.arg(QLatin1String(name), QLatin1String(contents), QLatin1String(key)), p);
        }
    }
}

// The claims' numbers were indexed, not unique, under the name their unique index takes now: it
// goes, so that the installer makes it again, unique; a number stored twice keeps its first row,
// the later ones their row's identity after it.
static void numberClaimsUniquely(db::Connection& c, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TCA004")) || !existingTables(c).contains(QStringLiteral("tca004"))) return;
    c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TCA004_ChargeExpenseNo; DROP INDEX IF EXISTS IX_TCA004_ChargeExpenseNo_trimmed"));
    c.execute(QStringLiteral("UPDATE TCA004 SET ChargeExpenseNo = ChargeExpenseNo || '-' || CAST(ID AS TEXT) WHERE EXISTS (SELECT 1 FROM TCA004 F "
                             "WHERE F.ChargeExpenseNo = TCA004.ChargeExpenseNo AND F.ID < TCA004.ID)"));
}

// The expense budgets' and their adjustments' numbers were indexed, not unique, under the names
// their unique indexes take now: those go, so that the installer makes them again, unique (a
// number stored twice keeps its first row, the later ones their identity after it); a budget's
// lines of one subject are summed into its first line; adjustments are numbered within their
// budget in the order they were made.
void fitExpenseBudgetsToTheirKeys(db::Connection& c, const Schema& schema)
{
    const QSet<QString> tables = existingTables(c);
    for (const char* table : {"TCA002", "TCA010"}) {
        if (!schema.table(QLatin1String(table)) || !tables.contains(QString::fromLatin1(table).toLower())) continue;
        c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_%1_BlNo; DROP INDEX IF EXISTS IX_%1_BlNo_trimmed").arg(QLatin1String(table)));
        c.execute(QStringLiteral("UPDATE %1 SET BlNo = BlNo || '-' || CAST(ID AS TEXT) WHERE EXISTS (SELECT 1 FROM %1 F "
                                 "WHERE F.BlNo = %1.BlNo AND F.ID < %1.ID)").arg(QLatin1String(table)));
    }
    if (tables.contains(QStringLiteral("tca003"))) {
        c.execute(QStringLiteral("UPDATE TCA003 SET BudgetSum = (SELECT SUM(COALESCE(D.BudgetSum, 0)) FROM TCA003 D WHERE D.BlNo = TCA003.BlNo "
                                 "AND D.BudgetSubjectNo = TCA003.BudgetSubjectNo), AdjSum = (SELECT SUM(COALESCE(D.AdjSum, 0)) FROM TCA003 D "
                                 "WHERE D.BlNo = TCA003.BlNo AND D.BudgetSubjectNo = TCA003.BudgetSubjectNo) WHERE NOT EXISTS (SELECT 1 FROM TCA003 F "
                                 "WHERE F.BlNo = TCA003.BlNo AND F.BudgetSubjectNo = TCA003.BudgetSubjectNo AND F.ID < TCA003.ID)"));
        c.execute(QStringLiteral("DELETE FROM TCA003 WHERE EXISTS (SELECT 1 FROM TCA003 F WHERE F.BlNo = TCA003.BlNo "
                                 "AND F.BudgetSubjectNo = TCA003.BudgetSubjectNo AND F.ID < TCA003.ID)"));
    }
    // A kind's subject, department or preparer linked twice keeps its first link.
    if (tables.contains(QStringLiteral("tac002")))
        c.execute(QStringLiteral("DELETE FROM TAC002 WHERE EXISTS (SELECT 1 FROM TAC002 F WHERE F.BudgetKindNo = TAC002.BudgetKindNo "
                                 "AND F.BudgetSubjectNo = TAC002.BudgetSubjectNo AND F.ID < TAC002.ID)"));
    if (tables.contains(QStringLiteral("tac073")))
        c.execute(QStringLiteral("DELETE FROM TAC073 WHERE EXISTS (SELECT 1 FROM TAC073 F WHERE F.BudgetKindNo = TAC073.BudgetKindNo "
                                 "AND F.DeptNo = TAC073.DeptNo AND COALESCE(F.WorkoutManNo, '') = COALESCE(TAC073.WorkoutManNo, '') AND F.ID < TAC073.ID)"));
    if (tables.contains(QStringLiteral("tca010")))
        c.execute(QStringLiteral("UPDATE TCA010 SET AdjSn = (SELECT COUNT(*) FROM TCA010 O WHERE O.ShiftToBN = TCA010.ShiftToBN AND O.ID <= TCA010.ID) "
                                 "WHERE ShiftToBN IS NOT NULL"));
}

static void fitPaymentTermsToTheirIndexes(db::Connection& c, const Schema& schema)
{
    if (!schema.table(QStringLiteral("TCB009")) || !existingTables(c).contains(QStringLiteral("tcb009"))) return;
    // The first default of a unit keeps the mark.
    c.execute(QStringLiteral("UPDATE TCB009 SET DefaultTypeMark = 0 WHERE DefaultTypeMark = 1 AND EXISTS (SELECT 1 FROM TCB009 F "
                             "WHERE F.CaUnitNo = TCB009.CaUnitNo AND F.DefaultTypeMark = 1 AND F.ID < TCB009.ID)"));
    if (!existingTables(c).contains(QStringLiteral("tcb010"))) return;
    if (c.backend() == Backend::PostgreSQL)
        // The views over the rates are made again after the tables.
        c.executeScript(QStringLiteral("DROP VIEW IF EXISTS vcb009_01; DROP VIEW IF EXISTS vcb010; ALTER TABLE TCB010 ALTER COLUMN CashPointRate TYPE NUMERIC(18,6)"));
    else
        c.execute(QStringLiteral("UPDATE TCB010 SET CashPointRate = orvia_round(CashPointRate, 6) WHERE CashPointRate IS NOT NULL"));
}

// An older set numbered a contract's material lines apart from its goods lines, so that both
// could hold one line number: a later line (by ID) that holds a number an earlier one of its
// contract has takes the next free number of the contract, and the requisition lines that
// named the material line by it follow. The editions' values become unbounded texts.
static void numberContractLinesUniquely(db::Connection& c, const Schema& schema)
{
    const QSet<QString> tables = existingTables(c);
    if (c.backend() == Backend::PostgreSQL && schema.table(QStringLiteral("TAS098")) && tables.contains(QStringLiteral("tas098")))
        c.execute(QStringLiteral("ALTER TABLE TAS098 ALTER COLUMN FieldValue TYPE TEXT"));
    if (!schema.table(QStringLiteral("TBC048")) || !tables.contains(QStringLiteral("tbc048"))) return;
    struct Later {
        int64_t id;
        QString kind, no;
        int64_t mark;
        bool material;
    };
    std::vector<Later> later;
    for (auto cur = c.query(QStringLiteral("SELECT L.ID, L.BlKindNo, L.BlNo, L.RowMark, COALESCE(L.MaterialMark, 0) FROM TBC048 L WHERE EXISTS "
                                           "(SELECT 1 FROM TBC048 E WHERE E.BlKindNo = L.BlKindNo AND E.BlNo = L.BlNo AND E.RowMark = L.RowMark "
                                           "AND E.ID < L.ID) ORDER BY L.ID"));
         cur->next();)
        later.push_back({cur->getInt64(0), cur->getString(1), cur->getString(2), cur->getInt64(3), cur->getInt64(4) != 0});
    const bool requisitions = tables.contains(QStringLiteral("tbc028")) && tables.contains(QStringLiteral("tbc029"));
    // The connection's own marks: PostgreSQL numbers them.
    const auto marked = [pg = c.backend() == Backend::PostgreSQL](QString text) {
        for (int n = 1, at = 0; pg && (at = int(text.indexOf(u'?', at))) >= 0; ++n) text.replace(at, 1, QStringLiteral("$%1").arg(n));
        return text;
    };
    for (const Later& l : later) {
        const std::vector<Variant> contract{Variant(l.kind), Variant(l.no)};
        auto last = c.query(marked(QStringLiteral("SELECT COALESCE(MAX(RowMark), 0) + 1 FROM TBC048 WHERE BlKindNo = ? AND BlNo = ?")), contract);
        const int64_t next = last->next() ? last->getInt64(0) : 1;
        last.reset();
        const std::vector<Variant> moved{Variant(next), Variant(l.id)};
        c.execute(marked(QStringLiteral("UPDATE TBC048 SET RowMark = ? WHERE ID = ?")), moved);
        if (l.material && requisitions)
            c.execute(marked(QStringLiteral("UPDATE TBC029 SET ShiftToBlRowMark = ? WHERE ShiftToBlRowMark = ? AND EXISTS (SELECT 1 FROM TBC028 M "
                                            "WHERE M.BlKindNo = TBC029.BlKindNo AND M.BlNo = TBC029.BlNo AND M.ShiftToBlKindNo = ? AND M.ShiftToBlNo = ?)")),
                      std::vector<Variant>{Variant(next), Variant(l.mark), Variant(l.kind), Variant(l.no)});
    }
}

// The help rows, the dictionary and the operators' marks as their unique keys compare (trailing
// blanks and case aside): a later help row of a window's class and name, a later read mark of an
// operator's notice and a later guide mark of his go; a later dictionary entry of a number goes
// when it holds the same text, and otherwise keeps its row under its number cut to ten
// characters and its own identity (the help rows stay linked to the first entry of the number).
static void fitHelpRowsToTheirKeys(db::Connection& c, const Schema& schema)
{
    const QSet<QString> tables = existingTables(c);
    const auto exists = [&](const char* table) {
        return schema.table(QLatin1String(table)) && tables.contains(QString::fromLatin1(table).toLower());
    };
    const auto same = [](const char* column) {
        return QStringLiteral("LOWER(RTRIM(F.%1)) = LOWER(RTRIM(T.%1))").arg(QLatin1String(column));
    };
    const auto dropLater = [&](const char* table, std::initializer_list<const char*> columns, const QString& extra = QString()) {
        QStringList match;
        for (const char* column : columns) match << same(column);
        c.execute(QStringLiteral("DELETE FROM %1 WHERE ID IN (SELECT T.ID FROM %1 T WHERE EXISTS (SELECT 1 FROM %1 F WHERE %2 AND F.ID < T.ID%3))")
                      .arg(QLatin1String(table), match.join(QStringLiteral(" AND ")), extra));
    };
    if (exists("TAF301")) dropLater("TAF301", {"FormsNo", "Cls", "HelpName"});
    if (exists("TAF346")) dropLater("TAF346", {"HandlerID", "InfoNo"});
    if (exists("TAF339"))
        dropLater("TAF339", {"ProceedingNo"},
                  QStringLiteral(" AND F.LoginID = T.LoginID AND F.ProceedingType = T.ProceedingType AND T.ProceedingType IN (1, 2)"));
    if (exists("TAF302")) {
        // The number's index was a plain one under the name its unique one takes: it goes, so that the installer makes it again, unique.
        c.executeScript(QStringLiteral("DROP INDEX IF EXISTS IX_TAF302_PhraseNo; DROP INDEX IF EXISTS IX_TAF302_PhraseNo_trimmed"));
        dropLater("TAF302", {"PhraseNo"}, QStringLiteral(" AND COALESCE(F.PhraseText, '') = COALESCE(T.PhraseText, '')"));
        c.execute(QStringLiteral("UPDATE TAF302 SET PhraseNo = SUBSTR(RTRIM(PhraseNo), 1, 10) || '-' || CAST(ID AS VARCHAR(10)) WHERE ID IN "
                                 "(SELECT T.ID FROM TAF302 T WHERE EXISTS (SELECT 1 FROM TAF302 F WHERE %1 AND F.ID < T.ID))")
                      .arg(same("PhraseNo")));
    }
}

// The kind an older set kept under TCA004 as a stand-in for sales invoices (object 2202) is
// TST004 now, so that the declared rows that follow give TCA004 to the expense claims.
static void moveInvoiceStandInOffClaims(db::Connection& c, const Schema& schema)
{
    if (!existingTables(c).contains(QStringLiteral("tas030"))) return;
    if (!c.query(QStringLiteral("SELECT 1 FROM TAS030 WHERE BlKindNo = 'TCA004' AND ObjectNo = 2202"))->next()) return;
    c.execute(QStringLiteral("UPDATE TAS030 SET BlKindNo = 'TST004', BlKindCode = 'TST004' WHERE BlKindNo = 'TCA004' AND ObjectNo = 2202"));
    c.execute(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = 'TCA004'"));
    c.execute(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TCA004'"));
}

// The older TAD041 held asset classes that nothing wrote; the links take its name.
static void remakeEquipmentSalesLinks(db::Connection& c, const Schema&)
{
    if (!existingTables(c).contains(QStringLiteral("tad041"))) return;
    if (existingColumns(c, QStringLiteral("TAD041")).contains(QStringLiteral("bankrolltypeno"))) c.execute(QStringLiteral("DROP TABLE TAD041"));
}

// The in-leg lines were written without a day: the day their transfer arrived, else its own.
static void dateTransferArrivals(db::Connection& c, const Schema&)
{
    const QSet<QString> tables = existingTables(c);
    if (!tables.contains(QStringLiteral("tbc030")) || !tables.contains(QStringLiteral("tbc007"))) return;
    c.execute(QStringLiteral("UPDATE TBC030 SET OperationDt = (SELECT COALESCE(B.InAffirmDt, B.OperationDt) FROM TBC007 B "
                             "WHERE B.BlKindNo = 'TBC007' AND B.BlNo = TBC030.BlNo) "
                             "WHERE BlKindNo = 'TBC007_1' AND OperationDt IS NULL"));
}

// See BillControlMarksSchemaVersion: the column is a small integer on both backends already.
static void widenBillControlMarks(db::Connection& c, const Schema&)
{
    const QSet<QString> tables = existingTables(c);
    if (!tables.contains(QStringLiteral("tac007"))) return;
    if (c.backend() == Backend::PostgreSQL)
        c.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS bits_tac007 ON TAC007; DROP FUNCTION IF EXISTS orvia_bits_tac007()"));
    else c.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS bits_TAC007_insert; DROP TRIGGER IF EXISTS bits_TAC007_update"));
    if (!tables.contains(QStringLiteral("tac001")) || !existingColumns(c, QStringLiteral("TAC001")).contains(QStringLiteral("travelmark"))) return;
    c.execute(QStringLiteral("UPDATE TAC007 SET ContlMark = 2 WHERE ContlMark = 0 AND ChargeSubjectNo IN "
                             "(SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1)"));
}

// See ChartPresetSchemaVersion: the row the seed of a new set writes for the shipped scheme.
static void offerChartPreset(db::Connection& c, const Schema&)
{
    if (!existingTables(c).contains(QStringLiteral("tas111"))) return;
    c.execute(QStringLiteral("INSERT INTO TAS111 (PrePareProjNo, PrepareProjName, EditionName, RelevancyBlKindNo, RelevancyDataTableList, "
                             "ScriptVersion, OutMark) SELECT '01', '企业会计准则一级科目', '企业会计准则一级科目', 'TAF134', 'TAF134', 1, 0 "
                             "WHERE NOT EXISTS (SELECT 1 FROM TAS111 WHERE RelevancyBlKindNo = 'TAF134' AND PrePareProjNo = '01')"));
}

std::span<const UpgradeStep> accountSetUpgrades()
{
    static const UpgradeStep steps[] = {{ExactAmountsSchemaVersion, &normalizeStoredAmounts},
                                        {ApprovalInForceSchemaVersion, &putStartedApprovalsInForce},
                                        {FundTypeTreeSchemaVersion, &makeFundTypesRoots},
                                        {ReportFigureIndexSchemaVersion, &dropReportFigureLineIndex},
                                        {LendLinkKindsSchemaVersion, &nameLendLinkKinds},
                                        {BomRationsSchemaVersion, &moveBomQuantitiesToRations},
                                        {EquipmentRowKeysSchemaVersion, &keyEquipmentLedgerByRow, UpgradeStep::When::BeforeTables},
                                        {VoucherMonthsSchemaVersion, &fitLedgerRowsToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {AssetCodeKeysSchemaVersion, &keyAssetCodesByRow, UpgradeStep::When::BeforeTables},
                                        {AssetCodeKeysSchemaVersion, &fitAssetCodesToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {ContractNumbersSchemaVersion, &numberContractsUniquely, UpgradeStep::When::BeforeIndexes},
                                        {ClosedMonthRowsSchemaVersion, &mergeClosedMonthRows, UpgradeStep::When::BeforeIndexes},
                                        {EventNumbersSchemaVersion, &renumberDuplicateEvents, UpgradeStep::When::BeforeIndexes},
                                        {LedgerSideFunctionsSchemaVersion, &giveLedgerFunctionsTheirSide},
                                        {ReportMenuEntriesSchemaVersion, &moveReportMenuEntries},
                                        {ExpenseClaimsSchemaVersion, &numberClaimsUniquely, UpgradeStep::When::BeforeIndexes},
                                        {ExpenseClaimsSchemaVersion, &moveInvoiceStandInOffClaims},
                                        {FileBytesSchemaVersion, &decodeBase64FileContents},
                                        {StatementTemplatesSchemaVersion, &closeSupersededTemplates, UpgradeStep::When::BeforeIndexes},
                                        {ExpenseBudgetKeysSchemaVersion, &fitExpenseBudgetsToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {SinglePostingSchemaVersion, &keepFirstPostingOfEachBill, UpgradeStep::When::BeforeIndexes},
                                        {SinglePostingSchemaVersion, &keepFirstGatheringOfEachBill, UpgradeStep::When::BeforeIndexes},
                                        {PaymentTermsSchemaVersion, &fitPaymentTermsToTheirIndexes, UpgradeStep::When::BeforeIndexes},
                                        {ContractClassRowsSchemaVersion, &keyContractClassesByRow, UpgradeStep::When::BeforeTables},
                                        {FundAccountKeysSchemaVersion, &keyFundAccountsByRow, UpgradeStep::When::BeforeTables},
                                        {FundAccountKeysSchemaVersion, &fitFundAccountsToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {BillTypeCodesSchemaVersion, &fitBillTypesToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {ContractLineMarksSchemaVersion, &numberContractLinesUniquely, UpgradeStep::When::BeforeIndexes},
                                        {HelpKeysSchemaVersion, &fitHelpRowsToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {ExpenseSettingKeysSchemaVersion, &fitExpenseSettingsToTheirKeys, UpgradeStep::When::BeforeIndexes},
                                        {ExchangeRateDaysSchemaVersion, &fitExchangeRatesToTheirDays, UpgradeStep::When::BeforeIndexes},
                                        {EquipmentSalesLinksSchemaVersion, &remakeEquipmentSalesLinks, UpgradeStep::When::BeforeTables},
                                        {TransferArrivalDaysSchemaVersion, &dateTransferArrivals},
                                        {BillControlMarksSchemaVersion, &widenBillControlMarks},
                                        {ChartPresetSchemaVersion, &offerChartPreset}};
    return steps;
}

// Sets installed before every text kept its trailing blanks had triggers that
// cut them off codes as they were written; the stored codes stay as they are.
void dropTrimmingTriggers(db::Connection& c)
{
    QStringList drops;
    auto triggers = c.query(QStringLiteral("SELECT t.tgname::text, r.relname::text, p.proname::text FROM pg_trigger t "
                                           "JOIN pg_class r ON r.oid = t.tgrelid JOIN pg_proc p ON p.oid = t.tgfoid "
                                           "WHERE r.relnamespace = current_schema()::regnamespace AND t.tgname LIKE 'blanks\\_%'"));
    while (triggers->next())
        drops << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2; DROP FUNCTION IF EXISTS %3()")
                     .arg(sql::sqlIdentifier(triggers->getString(0), sql::SqlDialect::PostgreSQL),
                          sql::sqlIdentifier(triggers->getString(1), sql::SqlDialect::PostgreSQL),
                          sql::sqlIdentifier(triggers->getString(2), sql::SqlDialect::PostgreSQL));
    if (!drops.isEmpty()) c.executeScript(drops.join(u';'));
}

int installedVersion(db::Connection& c)
{
    if (!existingTables(c).contains(QStringLiteral("schemaversion"))) return 0;
    auto cur = c.query(QStringLiteral("SELECT MAX(Version) FROM SchemaVersion"));
    return cur->next() && !cur->isNull(0) ? int(cur->getInt64(0)) : 0;
}

InstallReport installSchema(db::Connection& c, const Schema& schema, int version, std::span<const UpgradeStep> upgrades)
{
    const Backend b = c.backend();
    InstallReport report;
    report.version = version;
    db::Transaction tx(c);
    if (b == Backend::PostgreSQL) {
        c.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        // Names sort by their pinyin reading with letters first, as on the server
        // (the translator's ORDER BY of a column of names uses it).
        c.executeScript(QStringLiteral("CREATE COLLATION IF NOT EXISTS orvia_pinyin (provider = icu, locale = 'zh-u-kr-latn')"));
    }
    c.executeScript(versionTableDdl(b));
    report.previousVersion = installedVersion(c);
    if (report.previousVersion > version)
        throw EDatabaseError(QStringLiteral("数据库结构版本（%1）高于程序支持的版本（%2），请升级程序").arg(report.previousVersion).arg(version));

    const auto runUpgrades = [&](UpgradeStep::When when) {
        if (report.previousVersion > 0)
            for (const UpgradeStep& step : upgrades)
                if (step.when == when && step.version > report.previousVersion && step.version <= version) step.run(c, schema);
    };
    // Tables whose keys changed are made again before the rest is brought up to the description.
    runUpgrades(UpgradeStep::When::BeforeTables);
    const QSet<QString> tables = existingTables(c);
    const QSet<QString> others = tablesOfOthers(c);
    for (const Table& t : schema.tables()) {
        if (t.isView() || others.contains(t.name.toLower())) continue;
        if (!tables.contains(t.name.toLower())) {
            c.executeScript(createTableDdl(b, t));
            report.createdTables << t.name;
            continue;
        }
        const QSet<QString> columns = existingColumns(c, t.name);
        for (const Column& col : t.columns) {
            if (columns.contains(col.name.toLower())) continue;
            if (col.type == ColumnType::Identity)
                throw EDatabaseError(QStringLiteral("无法给已有的表%1添加自增列%2").arg(t.name, col.name));
            c.executeScript(addColumnDdl(b, t, col));
            report.addedColumns << t.name + QLatin1Char('.') + col.name;
        }
    }
    if (b == Backend::PostgreSQL) dropTrimmingTriggers(c);
    runUpgrades(UpgradeStep::When::BeforeIndexes);
    for (const Table& t : schema.tables()) {
        if (t.isView() || others.contains(t.name.toLower())) continue;
        for (const Index& ix : t.indexes) c.executeScript(createIndexDdl(b, t, ix));
        for (const QString& ddl : bitFlagTriggersDdl(b, t)) c.executeScript(ddl);
        if (t.name.compare(QLatin1String("TCB013"), Qt::CaseInsensitive) == 0)
            for (const QString& ddl : bankRecordGuardDdl(b)) c.executeScript(ddl);
        for (const QString& ddl : trimmedKeyIndexesDdl(b, t)) c.executeScript(ddl);
        if (const QString comments = nameCommentsDdl(b, t); !comments.isEmpty()) c.executeScript(comments);
    }
    for (const QString& ddl : compatibilityViewsDdl(b)) c.executeScript(ddl);
    // The rows of a database installed before are brought up to the version.
    runUpgrades(UpgradeStep::When::AfterInstall);
    if (b == Backend::PostgreSQL && existingTables(c).contains(QStringLiteral("taq005_verifier"))) installVerifierFunctions(c);
    createViews(c, schema);

    if (report.previousVersion < version) {
        const Variant params[] = {version, BusinessClock::now()};
        c.execute(b == Backend::SQLite ? QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES (?, ?)")
                                       : QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES ($1, $2)"),
                  params);
    }
    tx.commit();
    return report;
}

InstallReport installAccountSet(db::Connection& c)
{
    db::Transaction tx(c);
    InstallReport report = installSchema(c, Schema::accountSet(), AccountSetSchemaVersion, accountSetUpgrades());
    // A new account set gets its rows from the seed, with its operators.
    if (report.previousVersion < report.version && c.query(QStringLiteral("SELECT LoginID FROM TAQ005"))->next()) {
        installDeclaredRows(c);
        DataDictionary::install(c, Schema::accountSet());
    }
    tx.commit();
    return report;
}

std::unique_ptr<db::Connection> openAccountSet(const db::ConnectionSettings& settings)
{
    auto c = db::Connection::open(settings);
    installAccountSet(*c);
    c->setCatalogue(std::make_shared<SchemaCatalogue>(Schema::accountSet()));
    return c;
}

std::unique_ptr<db::Connection> openSystemDatabase(const db::ConnectionSettings& settings)
{
    auto c = db::Connection::open(settings);
    installSystemDatabase(*c);
    c->setCatalogue(std::make_shared<SchemaCatalogue>(Schema::system()));
    return c;
}

void securePostgresAccountSet(db::Connection& c, const QString& serverRole, const QString& verifierRole)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(serverRole).hasMatch() || !plain.match(verifierRole).hasMatch())
        throw EDatabaseError(QStringLiteral("数据库角色名“%1”或“%2”无效").arg(serverRole, verifierRole));
    db::Transaction tx(c);
    const auto names = [&](const QString& sql) {
        QStringList out;
        auto cur = c.query(sql);
        while (cur->next()) out << cur->getString(0);
        return out;
    };
    // Everything of the account set but the verifiers goes to the server's role;
    // what an extension brought (citext) and sequences of a column stay with them.
    const QString ownObjects = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = %1 AND d.deptype IN ('e', 'a', 'i'))");
    for (const QString& t : names(QStringLiteral("SELECT c.relname::text FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                 "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'S') "
                                                 "AND c.relname <> 'taq005_verifier' AND ") +
                                  ownObjects.arg(QStringLiteral("c.oid"))))
        c.executeScript(QStringLiteral("ALTER TABLE %1 OWNER TO %2").arg(sql::sqlIdentifier(t, sql::SqlDialect::PostgreSQL), serverRole));
    for (const QString& f : names(QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                                 "WHERE n.nspname = current_schema() AND p.proname NOT IN ('orvia_verifier', 'orvia_set_verifier') AND ") +
                                  ownObjects.arg(QStringLiteral("p.oid"))))
        c.executeScript(QStringLiteral("ALTER FUNCTION %1 OWNER TO %2").arg(f, serverRole));
    // The verifiers: their table and statistics readable by their role alone; the
    // server reaches one verifier at a time through the two functions.
    c.executeScript(QStringLiteral(
        "ALTER TABLE taq005_verifier OWNER TO %2; REVOKE ALL ON taq005_verifier FROM PUBLIC, %1;"
        "ALTER FUNCTION orvia_verifier(integer) OWNER TO %2;"
        "ALTER FUNCTION orvia_set_verifier(integer, text, timestamp) OWNER TO %2;"
        "REVOKE ALL ON FUNCTION orvia_verifier(integer) FROM PUBLIC;"
        "REVOKE ALL ON FUNCTION orvia_set_verifier(integer, text, timestamp) FROM PUBLIC;"
        "GRANT EXECUTE ON FUNCTION orvia_verifier(integer) TO %1;"
        "GRANT EXECUTE ON FUNCTION orvia_set_verifier(integer, text, timestamp) TO %1;"
        "GRANT USAGE, CREATE ON SCHEMA public TO %1;"
        // Tables the administrator adds later are the server's to use.
        "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON TABLES TO %1;"
        "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON SEQUENCES TO %1")
                        .arg(serverRole, verifierRole));
    tx.commit();
}

void createPostgresDatabase(db::Connection& admin, const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw EDatabaseError(QStringLiteral("账套名称“%1”只能由字母、数字和下划线组成").arg(name));
    admin.executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
}

} // namespace orvia::schema
