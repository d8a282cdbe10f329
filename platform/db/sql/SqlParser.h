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

} // namespace orvia::sql
