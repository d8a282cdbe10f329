#pragma once
// A condition for a WHERE clause whose values travel as parameters. The same
// condition is kept in two forms built side by side: the statement form, with
// a named parameter (":QueryV1", ...) for each value, that a dataset binds
// (Bind); and the text form, with each value written as a typed literal
// (texts quoted with their quotes doubled), for callers that join condition
// texts into their own SQL. Neither form ever holds a value as SQL syntax.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace orvia {

class TADOConnection;
class TADODataSet;
class TParameters;

class TSqlCondition {
public:
    // Parameters are named after the prefix, numbered from 1. The operator's
    // data rights use a prefix of their own (RightsPrefix), so a module's
    // condition joined with them never binds its values into the rights' terms.
    static inline const QString RightsPrefix = QStringLiteral("RightV");
    explicit TSqlCondition(QString prefix = QStringLiteral("QueryV")) : m_prefix(std::move(prefix)) {}

    // Appends SQL that holds no value (names, operators, brackets).
    TSqlCondition& sql(const QString& text);
    // Appends one value.
    TSqlCondition& value(const Variant& v);
    // Appends "(v1,v2,...)".
    TSqlCondition& valueList(const QStringList& values);
    // Appends "(column IN (...) OR column IN (...))", the values bound in
    // chunks, so that a long list never reaches a database's limit of terms
    // in one list; no values give "1 = 2".
    TSqlCondition& inList(const QString& column, const QStringList& values, qsizetype chunk = 500);
    // Appends a condition written with ":name" marks and its values beside it
    // (a SqlStatement of the data routines): each mark becomes a value here.
    TSqlCondition& statement(const QString& text, const std::vector<std::pair<QString, Variant>>& args);

    bool isEmpty() const { return m_text.trimmed().isEmpty(); }
    // ":QueryV1" form and its values in order of appearance.
    const QString& Text() const { return m_text; }
    const std::vector<std::pair<QString, Variant>>& Params() const { return m_params; }
    // The literal form.
    const QString& LiteralText() const { return m_literal; }

    // Sets the value of every parameter of `params` that carries one of this
    // condition's names (a name may occur several times after a text is
    // reused in a larger condition).
    void Bind(TParameters& params) const;

    // How a value is written in the literal form.
    static QString literal(const Variant& v);

private:
    QString m_prefix;
    QString m_text;
    QString m_literal;
    std::vector<std::pair<QString, Variant>> m_params;
};

// Opens the dataset on the connection with the condition's statement, its
// values bound.
void OpenSqlCondition(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& q);
// Opens the dataset on the rows of `select` (ending in WHERE or AND) whose
// column is one of the values, followed by `tail`. A long list is read in
// statements of at most `perStatement` values, their rows put together, so
// that no statement reaches the data server's limit of parameters; the rows
// are then a copy for reading (in the order of the statements).
void OpenListedRows(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& select, const QString& column,
                    const QStringList& values, const QString& tail = {}, qsizetype perStatement = 1000);

} // namespace orvia
