#pragma once
// The parse tree of the dialect subset: expressions, queries and statements.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace orvia::sql {

struct Expr;
struct Query;
struct FromItem;
struct Statement;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using StatementPtr = std::unique_ptr<Statement>;

// A type written in CONVERT, CAST or a temporary table's column list.
struct TypeName {
    QString name; // lower case: varchar, int, datetime ...
    int length = -1; // -1: not given; -2: max
    int scale = -1;
};

// A table as a statement names it: "#x", "dbo.TAF066", "[TAS030]", "VQSystem.dbo.TAS081".
struct TableName {
    QString name;     // without dbo., brackets or #
    bool temp = false;
    bool tempCatalogue = false; // tempdb..sysobjects: the session's temporary tables
    bool systemDatabase = false; // VQSystem.dbo.X: a table of the installation's system database
    // The name the table rules see: a system database table goes by its own name, so
    // that a rule about a table holds in whichever database it is reached.
    QString display() const { return temp ? u'#' + name : tempCatalogue ? QStringLiteral("tempdb..") + name : name; }
};

enum class ExprKind {
    String,
    Number,
    Null,
    Parameter,
    Column,   // qualifier.name or name
    Star,     // * or qualifier.*
    Unary,    // text: "-", "+", "~"
    Binary,   // text: operator (upper case for AND/OR)
    Not,
    Function, // text: name as written (qualified functions keep "dbo." dropped, flag userFunction)
    Case,     // args: [operand?] then when/then pairs, then else (see caseHasOperand/caseHasElse)
    Cast,     // CONVERT / CAST: args[0] the value, args[1] the style (optional)
    Subquery,
    Exists,
    InList,   // args[0] IN (args[1..])
    InQuery,  // args[0] IN (query)
    Between,  // args: value, low, high
    Like,     // args: value, pattern, escape (optional)
    IsNull,   // args[0] IS [NOT] NULL
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    QString text;        // literal, operator, function or column name
    QString qualifier;   // table alias of a column or star
    bool negated = false; // NOT IN / NOT LIKE / NOT BETWEEN / IS NOT NULL
    bool distinct = false; // COUNT(DISTINCT x)
    bool userFunction = false;
    bool caseHasOperand = false;
    bool caseHasElse = false;
    int parameter = -1;  // source parameter index
    int position = 0;
    int chain = 0;       // Binary: operators on its left spine, itself included
    TypeName type;       // for Cast
    std::vector<ExprPtr> args;
    QueryPtr query;
};

struct SelectItem {
    ExprPtr expr;
    QString alias;
};

struct TableRef {
    TableName table;      // when derived and nested are null
    QueryPtr derived;
    // A parenthesised join, or the right side of a join whose ON comes after the joins
    // it encloses ("A RIGHT JOIN B RIGHT JOIN C ON c1 ON c2" joins A to (B RIGHT JOIN C ON c1)).
    std::unique_ptr<FromItem> nested;
    QString alias;
    int position = 0;
};

enum class JoinType { Inner, Left, Right, Full, Cross };

struct Join {
    JoinType type = JoinType::Inner;
    TableRef table;
    ExprPtr on;
};

struct FromItem {
    TableRef table;
    std::vector<Join> joins;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

// One SELECT ... [FROM ...] [WHERE ...] [GROUP BY ...] [HAVING ...].
struct SelectCore {
    bool distinct = false;
    ExprPtr top;
    bool topPercent = false;
    std::vector<SelectItem> items;
    std::optional<TableName> into;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    int position = 0;
};

// A query: one or more cores joined by UNION [ALL] / EXCEPT / INTERSECT, then ORDER BY.
struct Query {
    std::vector<SelectCore> cores;
    QStringList setOperators; // between cores: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    QString column;
    ExprPtr value;
};

struct ColumnDef {
    QString name;
    TypeName type;
    bool notNull = false;
};

enum class StatementType { Select, Insert, Update, Delete, CreateTemp, DropTemp, If, Block };

struct Statement {
    StatementType type = StatementType::Select;
    int position = 0;
    int firstParameter = 0; // source parameters of this statement: [firstParameter, endParameter)
    int endParameter = 0;
    QueryPtr query;                 // Select, Insert ... SELECT, If condition
    TableName table;                // Insert, Update, Delete, CreateTemp, DropTemp
    QString tableAlias;
    QStringList columns;            // Insert
    std::vector<std::vector<ExprPtr>> values; // Insert ... VALUES rows
    std::vector<Assignment> assignments;      // Update
    std::vector<FromItem> from;               // Update / Delete ... FROM: the rows the change is made from
    ExprPtr where;                  // Update, Delete
    std::vector<ColumnDef> columnDefs; // CreateTemp
    bool ifNotExists = false;       // If: IF NOT EXISTS
    std::vector<StatementPtr> thenBranch; // If, Block
    std::vector<StatementPtr> elseBranch;
};

struct ParsedText {
    std::vector<StatementPtr> statements;
    QStringList parameterNames;
};

} // namespace orvia::sql
