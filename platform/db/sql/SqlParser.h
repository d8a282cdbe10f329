#pragma once
// Recursive-descent parser of the dialect subset into the tree of SqlAst.h.

#include "platform/db/sql/SqlAst.h"
#include "platform/db/sql/SqlLexer.h"

namespace orvia::sql {

// A whole text: one or more statements, with or without ";" between them.
ParsedText parseText(const QString& text);

// One expression and nothing else.
struct ParsedExpressionTree {
    ExprPtr expr;
    QStringList parameterNames;
};
ParsedExpressionTree parseExpressionText(const QString& text);

// The source of an UPDATE/DELETE ... FROM that names its target, by alias or
// by table name (the first that matches, derived tables aside); null when the
// target joins the sources as one more table. What the statement changes is
// this source's table: the emitter writes it and the table policy judges it.
const TableRef* changeTargetSource(const Statement& s);

// The tables one statement reads and writes (what SqlTranslator::tableUse
// gives for a text of that statement alone).
struct TableUse;
TableUse tablesOf(const Statement& s);

} // namespace orvia::sql
