#pragma once
// Splits an SQL Server text into tokens: names (plain, [bracketed], "quoted",
// #temporary), numbers, string literals (with or without N), parameters (? and
// :name), @variables and operators. Comments are skipped.

#include <QString>
#include <vector>

namespace orvia::sql {

enum class TokenType { Name, Number, String, Parameter, Variable, Operator, End };

struct Token {
    TokenType type = TokenType::End;
    QString text;       // a name without brackets, a literal's value, an operator, a parameter's name
    bool quoted = false; // a [bracketed] or "quoted" name: never a keyword
    bool temp = false;   // a #temporary table name (text without the #)
    int position = 0;   // offset in the source
    int end = 0;        // for a literal: the offset just past it in the source

    bool isKeyword(const char* upper) const;
    bool isOperator(const char* op) const { return type == TokenType::Operator && text == QLatin1String(op); }
};

std::vector<Token> tokenize(const QString& text);

} // namespace orvia::sql
