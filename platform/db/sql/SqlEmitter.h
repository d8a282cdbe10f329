#pragma once
// Writes the parse tree out as one backend's SQL. The walk, the scopes and the type
// reasoning are shared; each backend overrides the parts its SQL spells differently.

#include "platform/db/sql/SqlAst.h"
#include "platform/db/sql/SqlCatalogue.h"
#include "platform/db/sql/SqlKinds.h"
#include "platform/db/sql/SqlTranslator.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace orvia::sql {

struct Emitted {
    Emitted() = default;
    Emitted(QString text, ValueKind k, QString caselessFrom = {})
        : sql(std::move(text)), kind(k), bare(std::move(caselessFrom)) {}

    QString sql;
    ValueKind kind = ValueKind::Unknown;
    QString bare; // a caseless text before it was made caseless; empty otherwise
    // A column of names (sorted by pinyin), and a text column that keeps trailing blanks.
    bool names = false;
    bool untrimmed = false;
    // A column a grouped or DISTINCT query names by its text without trailing blanks.
    bool grouped = false;
    // The text to build on inside a larger text (which is made caseless once, outside).
    const QString& inner() const { return bare.isEmpty() ? sql : bare; }
};

// A table or derived table visible to column references, by alias.
struct Source {
    QString alias;       // the name references use (alias, or the table's name)
    QString table;       // base table name; empty for a derived table
    bool temp = false;
    bool derived = false;
    QStringList columns; // derived table and temporary table columns
    std::vector<ValueKind> kinds;
    std::vector<bool> names; // derived table columns: which are columns of names
    // The select list seen by its ORDER BY: each output column's expression.
    QStringList exprs;
    // A derived table's columns that a "*" of its select stands for, as far as the
    // catalogue knows them.
    QStringList starColumns;
    std::vector<ValueKind> starKinds;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
    // Only the columns of these sources may be named (the expression-only parse).
    bool strict = false;
};

struct FunctionForm;

class Emitter {
public:
    Emitter(const SqlCatalogue* catalogue, QString systemDatabase)
        : m_catalogue(catalogue), m_systemDatabase(std::move(systemDatabase)) {}
    virtual ~Emitter() = default;

    TranslatedBatch emitText(const ParsedText& text);
    // Parameters that stand for values taken out of the text (LiteralLifter), by
    // source index: each is read as its literal would have been.
    void setLiteralKinds(std::vector<LiteralKind> kinds) { m_literalKinds = std::move(kinds); }
    // An expression over the given scope, parameters numbered from the first.
    Emitted emitStandalone(const Expr& expr, const Scope& scope);

    static std::unique_ptr<Emitter> create(SqlDialect dialect, const SqlCatalogue* catalogue,
                                           const QString& systemDatabase = QStringLiteral("vqsystem"));

    // The tables a function of the database (dbo.X) reads once it is rewritten, or
    // nullopt when the translator has no form of it and refuses it.
    static std::optional<QStringList> tablesReadBy(const QString& databaseFunction);

protected:
    // ---- what the backends spell differently ----
    virtual QString parameter(int slot) const = 0;
    virtual QString now() const = 0;
    virtual QString limit(const QString& count) const { return QStringLiteral(" LIMIT ") + count; }
    // Nulls sort before every value, as on the server.
    virtual QString orderDirection(bool descending) const { return descending ? QStringLiteral(" DESC") : QString(); }
    virtual QString createTempAs(const QString& name) const = 0;
    // A temporary table declared with these columns before a SELECT ... INTO fills it,
    // or empty where the backend's table made from the query keeps what it must.
    virtual QString declareTemp(const QString& name, const QStringList& columns,
                                const std::vector<ValueKind>& kinds) const = 0;
    virtual QString dropTemp(const QString& name) const = 0;
    virtual QString columnType(const TypeName& type) const = 0;
    virtual QString castTo(const Emitted& value, const TypeName& type, int style) const = 0;
    virtual QString sqlTypeFor(ValueKind kind) const = 0; // a type to coerce a value to that kind
    virtual QString like(const Emitted& value, const QString& pattern, bool negated) const = 0;
    virtual QString left(const QString& s, const QString& n) const = 0;
    virtual QString right(const QString& s, const QString& n) const = 0;
    virtual QString textOf(const Emitted& value) const = 0; // the value as text for string functions
    virtual QString datePart(const QString& part, const QString& d) const = 0; // year, month ... as integer
    virtual QString dateAdd(const QString& part, const QString& n, const QString& d) const = 0;
    // A date plus a number of days that may hold a fraction (date + 1.5).
    virtual QString addFractionalDays(const QString& n, const QString& d) const = 0;
    // a / b where not both are integers: never cut to a whole number; `result` is the
    // kind the server gives the quotient (money keeps four places).
    virtual QString decimalDivision(const Emitted& a, const Emitted& b, ValueKind result) const = 0;
    // a + b, a - b or a * b giving a number of the kind `result`.
    virtual QString arithmetic(QChar op, const Emitted& a, const Emitted& b, ValueKind result) const
    {
        return a.sql + u' ' + op + u' ' + b.sql;
    }
    // SUM and AVG of values of the kind given.
    virtual QString sum(const QString& inner, ValueKind) const { return QStringLiteral("sum(") + inner + u')'; }
    virtual QString average(const QString& inner, ValueKind) const { return QStringLiteral("avg(") + inner + u')'; }
    // The server's number of a date: days since 1900-01-01, rounded to the nearest
    // day (whole) or with the time as a fraction of a day.
    virtual QString dayNumber(const QString& d, bool whole) const = 0;
    // A texts's order as the server's Chinese collation sorts names.
    virtual QString namesOrder(const QString& sql) const = 0;
    // A value as it takes part in a greater or less comparison, MIN or MAX:
    // a name by pinyin, anything else as it is.
    QString comparedAsNames(const Emitted& v) const;
    virtual QString dateDiff(const QString& part, const QString& a, const QString& b) const = 0;
    virtual QString round(const QString& x, const QString& n, ValueKind kind) const = 0;
    virtual QString truncatedAverage(const QString& x) const = 0;
    virtual QString dateLiteral(const QString& text) const = 0;
    // A computed text that compares, groups and sorts without regard to case, as every
    // text does on the server (only bare columns carry that on the backends).
    virtual QString caseless(const QString& sql) const = 0;
    // One side of a comparison of texts, written so that trailing blanks do not count
    // ('b1 ' = 'B1' as on the server). SQLite's collation ignores them by itself.
    virtual QString comparableText(const Expr&, const Emitted& value) const { return value.sql; }
    // The text written n times (NULL for a negative n, as on the server).
    virtual QString repeat(const QString& text, const QString& n) const = 0;
    // The session's temporary tables as rows (name, id, xtype, type), and the id of one.
    // The column that identifies a stored row of any table.
    virtual QString rowIdentity() const = 0;
    virtual QString temporaryObjects() const = 0;
    virtual QString temporaryObjectId(const QString& tableName) const = 0;
    // A one-column query of character values as numbers, for IN.
    virtual QString numericList(const QString& query) const = 0;
    virtual bool isPostgres() const = 0;

    Emitted caselessText(const QString& sql) const { return {caseless(sql), ValueKind::Text, sql}; }
    // The value converted to the kind its context takes (the other branches of a CASE or
    // a union, ISNULL's first argument), as the server converts by type precedence.
    Emitted conform(const Expr& source, Emitted value, ValueKind to) const;

    // ---- shared helpers for the backends ----
    QString identifier(const QString& name) const;
    static QString literal(const QString& text);
    [[noreturn]] void fail(const QString& construct, const Expr* at = nullptr) const;

private:
    const SqlCatalogue* m_catalogue;
    QString m_systemDatabase;
    // While a SELECT ... INTO is written: "*" is written out column by column, so that
    // the temporary table can be declared with its columns' kinds.
    bool m_expandStars = false;
    int m_parameterBase = 0;
    const Statement* m_statement = nullptr;
    std::vector<LiteralKind> m_literalKinds;
    // Temporary tables created earlier in the same text: columns and kinds.
    QHash<QString, Source> m_tempTables;
    int m_derivedCounter = 0;
    // While the members of a compound query are written: the type each column takes.
    const std::vector<ValueKind>* m_unionKinds = nullptr;
    // While a grouped or DISTINCT query is written on PostgreSQL: its text
    // columns (source alias and column, lower case) that keep trailing blanks
    // and are named by their text without them throughout the query.
    const QSet<QString>* m_grouped = nullptr;
    static QString groupedKey(const Source& source, const QString& column);

    QString valueFor(const TableName& table, const QString& column, const Expr& value, const Scope& scope);
    QString changeFrom(const Statement& s);

    void emitStatement(const Statement& s, std::vector<Step>& out);
    TranslatedStatement plain(const Statement& s, StatementKind kind, QString sql) const;

    struct QueryOut {
        QString sql;
        QStringList names;
        std::vector<ValueKind> kinds;
        std::vector<bool> nameColumns; // by position: a column of names
        QStringList starNames;         // the columns the catalogue knows behind each "*"
        std::vector<ValueKind> starKinds;
    };
    QueryOut emitQuery(const Query& q, const Scope* parent);
    // An ORDER BY item; a column of names sorts by pinyin.
    QString orderItem(const OrderItem& item, const Scope& scope, bool* byNames = nullptr);
    QueryOut emitCore(const SelectCore& core, const Scope* parent, const std::vector<OrderItem>* orderBy,
                      bool withTop);
    QString emitFrom(const FromItem& item, Scope& scope);
    QString emitRef(const TableRef& ref, Scope& scope);
    // "*" or "t.*" written out as the columns the catalogue knows; false when it knows
    // them not.
    bool expandStar(const Expr& star, const Scope& scope, QStringList& items, QStringList& names,
                    std::vector<ValueKind>& kinds) const;
    Source sourceFor(const TableRef& ref, const Scope& scope, QString& sql);
    QString tableSql(const TableName& t) const;

    Emitted expr(const Expr& e, const Scope& scope);
    Emitted function(const Expr& e, const Scope& scope);
    Emitted fromPattern(const FunctionForm& form, const Expr& e, const std::vector<Emitted>& args) const;
    // The functions whose form is built rather than patterned (see SqlFunctions.cpp).
    Emitted isNull(const Expr& e, const Scope& scope);
    Emitted objectId(const Expr& e, const Scope& scope);
    Emitted charIndex(const Expr& e, const Scope& scope);
    Emitted leftOrRight(const Expr& e, const Scope& scope);
    Emitted replaceText(const Expr& e, const Scope& scope);
    Emitted datePartOf(const Expr& e, const Scope& scope);
    Emitted dateAddOf(const Expr& e, const Scope& scope);
    Emitted dateDiffOf(const Expr& e, const Scope& scope);
    Emitted floorOrCeiling(const Expr& e, const Scope& scope);
    Emitted repeatText(const Expr& e, const Scope& scope);
    Emitted roundOf(const Expr& e, const Scope& scope);
    Emitted aggregate(const Expr& e, const Scope& scope);
    Emitted nullIf(const Expr& e, const Scope& scope);
    Emitted getDate(const Expr& e, const Scope& scope);
    friend struct FunctionForm;
    friend const FunctionForm* findFunction(const QString& name, bool databaseFunction);
    Emitted cast(const Expr& e, const Scope& scope);
    Emitted plus(const Expr& e, const Emitted& a, const Emitted& b, bool minus);
    Emitted comparison(const Expr& e, Emitted a, Emitted b);
    Emitted column(const Expr& e, const Scope& scope);
    QString coerce(const Emitted& value, ValueKind to) const;
    ValueKind kindOf(const Source& source, const QString& column) const;
};

} // namespace orvia::sql
