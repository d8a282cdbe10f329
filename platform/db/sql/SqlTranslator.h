#pragma once
// Translates the SQL Server dialect the system writes into SQLite or PostgreSQL 15.
//
// The text is tokenized and parsed into a small tree, then written out once per
// backend; results are cached per (text, dialect) and the cache is thread-safe.
// Anything outside the handled subset raises ESqlTranslateError naming the
// construct: a statement is never silently turned into different SQL.
//
// Output conventions (the drivers and the schema rely on them):
// - Parameters stay parameters. "?" and ":name" in the source become numbered slots:
//   "?1".."?n" on SQLite, "$1".."$n" on PostgreSQL, numbered per statement in source
//   order. TranslatedStatement::firstParameter tells which source parameter slot 1 is.
// - Identifiers are written unquoted as the source spells them ([x] loses its
//   brackets), so PostgreSQL folds them to lower case as the schema's unquoted DDL
//   does; a name that is not a plain identifier, or is reserved, is quoted in lower case.
// - "#name" temporary tables become "tmp_name" temporary tables.
// - "dbo." and "master.dbo." prefixes are dropped; sysobjects and syscolumns are
//   compatibility views the schema provides under those names.
// - "VQSystem.dbo.X" (and "VQSystem..X") is table X of the installation's system
//   database, written "vqsystem.X" (the name is the constructor's): on SQLite the system
//   database's file attached to the connection under that name, on PostgreSQL a schema
//   of that name in the account set's database that holds the system tables (or
//   foreign tables onto the system database). The table rules see it as X.
// - Functions of the database (dbo.X) are written out as what they compute, from the
//   function table of SqlFunctions.cpp; one without a form there is refused by name,
//   never passed to a backend that lacks it.
// - "/" divides to a whole number only when both sides are integers; a date plus or
//   minus a number adds days; ISNULL(date, 0) and ISNULL(date, '') are 1900-01-01, and
//   '' read as a date is 1900-01-01, as on the server.
// - CASE branches, union members and ISNULL's arguments take one type by the server's
//   type precedence (date over number over text); NULLs and literals are typed from
//   the other branches.
// - SELECT ... INTO #t declares #t with its columns' kinds first on SQLite, so that its
//   texts keep comparing without case.
// - Dates are ISO text "YYYY-MM-DD HH:MM:SS.SSS" on SQLite and timestamp on PostgreSQL.
// - Texts compare without case as on the server: columns by the schema (NOCASE / citext),
//   computed texts by "COLLATE NOCASE" on SQLite and "CAST(... AS citext)" on PostgreSQL.
// - Trailing blanks do not count in equality, comparisons, GROUP BY and keys ('b1 ' =
//   'B1'), kept so that indexes stay usable: on SQLite by collation (the connection's
//   NOCASE ignores trailing blanks, see SqliteConnection), the text kept as written; on
//   PostgreSQL by emitted RTRIM on the side that is not a stored column (a literal is
//   trimmed here, a parameter or computed text gets rtrim), while the schema's trigger
//   stores codes and names without trailing blanks, so a bare column is compared and
//   grouped as it is and its index serves.
// - UPDATE/DELETE ... FROM find the target's rows by rowid (SQLite) or ctid (PostgreSQL).
// - Money and decimals are exact: PostgreSQL's numeric; on SQLite +, -, *, /, SUM, AVG
//   and ROUND of them call the connection's exact functions (orvia_add ...,
//   SqliteFunctions.h), money times or divided by money keeping four places.
// - A select's columns carry the kind the server gives them (columnKinds), which the
//   drivers take for computed columns whatever the first row holds.
// - ORDER BY a column of names (SqlCatalogue::isNameColumn) sorts by pinyin: COLLATE
//   PINYIN on SQLite, COLLATE orvia_pinyin (the schema's ICU collation) on PostgreSQL.
// - CONVERT(int, date) is the server's day number (days since 1900-01-01, rounded);
//   CONVERT(datetime, text) reads the server's forms of dates, unpadded ones too.

#include "platform/db/sql/LiteralLifter.h"
#include "platform/db/sql/SqlCatalogue.h"
#include "platform/db/sql/SqlError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <vector>

namespace orvia::sql {

enum class SqlDialect { SQLite, PostgreSQL };

enum class StatementKind { Select, Insert, Update, Delete, CreateTemp, DropTemp };

// The type of a result column as the server gives it, known from the statement
// whatever the rows hold (Unknown where the translator cannot tell).
enum class ColumnKind : uint8_t { Unknown, Text, Integer, Decimal, Float, Money, DateTime, Binary };

// One statement ready for the backend.
struct TranslatedStatement {
    StatementKind kind = StatementKind::Select;
    QString sql;
    // For a select: the output column names as the source writes them (the alias, or
    // the column's name). "*" or "alias.*" stands for the columns of the source as the
    // backend names them; an unnamed computed column gives an empty entry. The driver
    // uses this to give back the case PostgreSQL folds away.
    QStringList columnNames;
    // For a select: the type of each output column, by position as columnNames.
    std::vector<ColumnKind> columnKinds;
    // Source parameter index (0-based, over the whole text) bound to slot 1; the
    // statement's slots are the next parameterCount source parameters in order.
    int firstParameter = 0;
    int parameterCount = 0;
};

// A translated text: a list of steps run in order. A plain step runs its statement.
// A conditional step (from IF [NOT] EXISTS (query) stmt [ELSE stmt]) first runs its
// statement, a select that returns a row exactly when the condition holds, then runs
// thenSteps when it returned a row and elseSteps otherwise.
struct Step {
    enum class Kind { Statement, Conditional };
    Kind kind = Kind::Statement;
    TranslatedStatement statement;
    std::vector<Step> thenSteps;
    std::vector<Step> elseSteps;
};

struct TranslatedBatch {
    std::vector<Step> steps;
    // Names of the source parameters by source index: the ":name" name, or empty for "?".
    QStringList parameterNames;
    // True when the batch is one plain statement (the usual case).
    bool isSingleStatement() const { return steps.size() == 1 && steps.front().kind == Step::Kind::Statement; }
    const TranslatedStatement& single() const { return steps.front().statement; }
};

// The tables a text reads and writes, as the source spells them (without "dbo." or
// brackets; temporary tables keep their "#"). Each name is listed once, ignoring case.
struct TableUse {
    QStringList read;
    QStringList written;
    // Functions of the database (dbo.X) the text calls: what they read is not known here.
    QStringList functions;
};

// The rows one write of a text touches, in the columns asked of its table:
// what a judge of each written row (whose bill, which kind) reads, before the
// write runs. An UPDATE or DELETE has its rows as they are; an UPDATE and an
// INSERT its rows as they will be.
struct WrittenRows {
    QString table;       // as the table rules see it
    QStringList columns; // the columns asked for, by position; an empty one is not asked
    bool before = false; // the rows as they are are given
    bool after = false;  // the rows as they will be are given
    // A value of an inserted row that the text gives: a literal, a parameter
    // of the text (by index), or none (NULL, or a column the insert leaves out).
    struct Value {
        enum class Kind { None, Text, Parameter } kind = Kind::None;
        QString text;
        int parameter = -1;
    };
    // The rows of an INSERT ... VALUES that gives only literals and parameters.
    std::vector<std::vector<Value>> given;
    // Otherwise a select of the rows (no statement when `given` holds them):
    // column i as it is at beforeAt[i] and as it will be at afterAt[i]; -1 in
    // afterAt keeps the value as it is (an UPDATE that leaves it) or none (an
    // INSERT that leaves it out).
    std::optional<TranslatedStatement> probe;
    std::vector<int> beforeAt, afterAt;
    // The text's parameter (by index) of each of the probe's slots.
    std::vector<int> probeParameters;
    // An earlier statement of the same text writes a table this one reads or
    // writes: its rows cannot be told before the text runs.
    bool dependsOnEarlierWrites = false;
    // An INSERT ... SELECT * whose columns cannot be told from the text.
    bool opaque = false;
};

// A WHERE expression translated on its own (see translateExpression).
struct TranslatedExpression {
    QString sql;
    int parameterCount = 0;
    QStringList parameterNames;
};

class SqlTranslator {
public:
    // The catalogue may be null: then no column kind is known and a `+` between two
    // columns must be written as `||` in the source.
    // systemDatabase: the name under which a connection reaches the installation's system
    // database (see the header comment).
    explicit SqlTranslator(std::shared_ptr<const SqlCatalogue> catalogue = {},
                           QString systemDatabase = QStringLiteral("vqsystem"));

    // Whether a translation is kept for the next time its text comes.
    enum class Caching { Keep, DoNotKeep };

    // Translates (cached). Raises ESqlTranslateError. With DoNotKeep a text
    // found in the cache is taken from it, but a new one is not added: texts
    // of clients not logged in are none of the cache's business.
    std::shared_ptr<const TranslatedBatch> translate(const QString& text, SqlDialect dialect,
                                                     Caching caching = Caching::Keep) const;

    // A text without parameters of its own, its inserted values taken out
    // (LiteralLifter): the translation of its form, kept for every text of that
    // form, and the values its parameters take. A text with nothing to take is
    // translated as by translate, without values.
    struct Lifted {
        std::shared_ptr<const TranslatedBatch> batch;
        std::vector<Variant> values;
    };
    Lifted translateLifted(const QString& text, SqlDialect dialect, Caching caching = Caching::Keep) const;

    // The tables a text reads and writes, from its parse. Raises ESqlTranslateError.
    TableUse tableUse(const QString& text) const;

    // The rows each INSERT, UPDATE or DELETE of the text touches, for the
    // tables `columnsOf` asks columns of (an empty list: the table's rows are
    // not asked about; temporary tables never are). Raises ESqlTranslateError.
    std::vector<WrittenRows> writtenRows(const QString& text, SqlDialect dialect,
                                         const std::function<QStringList(const QString& table)>& columnsOf) const;

    // Parses text as one expression over the columns of `tables` only: every column it
    // names must be a known column of one of those tables (by the catalogue), and it
    // may hold no subquery. Raises ESqlTranslateError otherwise.
    TranslatedExpression translateExpression(const QString& text, const QStringList& tables, SqlDialect dialect) const;

    const SqlCatalogue* catalogue() const { return m_catalogue.get(); }

    // Texts with values pasted in are each new, so the cache holds at most this many
    // translations per dialect, of at most this many bytes together (texts and
    // translations), and starts afresh when full. A text longer than
    // CachedTextLimit characters is not kept: such texts carry their values.
    static constexpr int CacheLimit = 20000;
    static constexpr int64_t CacheByteLimit = 32 * 1024 * 1024;
    static constexpr qsizetype CachedTextLimit = 16 * 1024;
    int cachedCount(SqlDialect dialect) const;
    // What the cached texts and translations of a dialect hold, about.
    int64_t cachedBytes(SqlDialect dialect) const;

private:
    std::shared_ptr<const SqlCatalogue> m_catalogue;
    QString m_systemDatabase;
    // Tells translators apart for what a thread remembers (an address may serve again).
    const uint64_t m_serial;
    mutable std::mutex m_mutex;
    using Cache = QHash<QString, std::shared_ptr<const TranslatedBatch>>;
    std::shared_ptr<const TranslatedBatch> found(const Cache& cache, const QString& key) const;
    std::shared_ptr<const TranslatedBatch> keep(Cache& cache, int64_t& bytes, const QString& key,
                                                std::shared_ptr<const TranslatedBatch> batch, Caching caching) const;

    // The text's values taken out, or nothing; the last text asked for on a thread is
    // remembered, since the table rules and the translation ask for the same one.
    std::optional<LiftedText> lifted(const QString& text) const;

    // Texts as they come, by dialect; and forms of texts whose values were taken out.
    mutable Cache m_cache[2];
    mutable int64_t m_cacheBytes[2] = {0, 0};
    mutable Cache m_liftedCache[2];
    mutable int64_t m_liftedBytes[2] = {0, 0};
    // The tables of texts, by their form (values taken out).
    mutable QHash<QString, TableUse> m_uses;
    mutable int64_t m_useBytes = 0;
};

// A name as this translator writes it for the backend: unchanged when it is a plain
// identifier and not reserved, else quoted (in lower case on PostgreSQL, so that it
// matches what unquoted DDL created). The schema writes its DDL names with this too.
QString sqlIdentifier(const QString& name, SqlDialect dialect);

// "LoginVerify;1" -> "LoginVerify", "dbo.RAS060;1" -> "RAS060": the name of the
// procedure or function the backend knows.
QString procedureName(const QString& name);

} // namespace orvia::sql
