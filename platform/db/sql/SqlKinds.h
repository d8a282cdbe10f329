#pragma once
// The translator's reasoning about value kinds, shared by the walk and the function
// table: which kinds count as numbers, how two kinds combine, and the server's type
// precedence by which one side of a CASE, a union or ISNULL is converted to the other.

#include "platform/db/sql/SqlAst.h"
#include "platform/db/sql/SqlCatalogue.h"

#include <QHash>
#include <QRegularExpression>

namespace orvia::sql {

// What the translator knows of a value's type. Bit flags count as integers. Decimal
// and Money are exact (the server's decimal and money), Float is binary floating point.
enum class ValueKind { Unknown, Null, Text, Integer, Decimal, Money, DateTime, Float, Binary };

inline bool isTextKind(ValueKind k) { return k == ValueKind::Text; }
inline bool isNumberKind(ValueKind k)
{
    return k == ValueKind::Integer || k == ValueKind::Decimal || k == ValueKind::Money || k == ValueKind::Float;
}
// A number with a fraction that the server keeps exactly.
inline bool isExactKind(ValueKind k) { return k == ValueKind::Decimal || k == ValueKind::Money; }
inline bool isKnownKind(ValueKind k) { return k != ValueKind::Unknown && k != ValueKind::Null; }

inline ValueKind kindOf(SqlColumnKind k)
{
    switch (k) {
    case SqlColumnKind::Text: return ValueKind::Text;
    case SqlColumnKind::Integer:
    case SqlColumnKind::Bit: return ValueKind::Integer;
    case SqlColumnKind::Numeric: return ValueKind::Decimal;
    case SqlColumnKind::Money: return ValueKind::Money;
    case SqlColumnKind::DateTime: return ValueKind::DateTime;
    case SqlColumnKind::Float: return ValueKind::Float;
    case SqlColumnKind::Binary: return ValueKind::Binary;
    }
    return ValueKind::Unknown;
}

// The wider of two numeric kinds; a known kind over Unknown or Null; else the first.
inline ValueKind mergeKinds(ValueKind a, ValueKind b)
{
    if (!isKnownKind(a))
        return b == ValueKind::Null ? a : b;
    if (!isKnownKind(b))
        return a;
    if (isNumberKind(a) && isNumberKind(b))
        return (a == ValueKind::Float || b == ValueKind::Float)       ? ValueKind::Float
               : (a == ValueKind::Decimal || b == ValueKind::Decimal) ? ValueKind::Decimal
               : (a == ValueKind::Money || b == ValueKind::Money)   ? ValueKind::Money
                                                                    : ValueKind::Integer;
    return a;
}

// The kind the server gives a value made of two others (CASE branches, union members,
// COALESCE): by its type precedence a date beats a number and a number beats a text.
inline ValueKind widerKind(ValueKind a, ValueKind b)
{
    if (!isKnownKind(a) || !isKnownKind(b))
        return mergeKinds(a, b);
    auto rank = [](ValueKind k) {
        switch (k) {
        case ValueKind::DateTime: return 6;
        case ValueKind::Float: return 5;
        case ValueKind::Decimal: return 4;
        case ValueKind::Money: return 3;
        case ValueKind::Integer: return 2;
        case ValueKind::Text: return 1;
        default: return 0;
        }
    };
    return rank(a) >= rank(b) ? a : b;
}

inline bool isIntegerLiteral(const Expr& e)
{
    static const QRegularExpression re(QStringLiteral("^-?\\d+$"));
    return e.kind == ExprKind::Number && re.match(e.text).hasMatch();
}

// The date parts DATEADD, DATEDIFF and DATEPART accept, by their full name.
inline QString datePartName(const QString& written)
{
    static const QHash<QString, QString> names = {
        {"year", "year"},       {"yy", "year"},           {"yyyy", "year"},   {"quarter", "quarter"},
        {"qq", "quarter"},      {"q", "quarter"},         {"month", "month"}, {"mm", "month"},
        {"m", "month"},         {"dayofyear", "dayofyear"}, {"dy", "dayofyear"}, {"y", "dayofyear"},
        {"day", "day"},         {"dd", "day"},            {"d", "day"},       {"week", "week"},
        {"wk", "week"},         {"ww", "week"},           {"weekday", "weekday"}, {"dw", "weekday"},
        {"w", "weekday"},       {"hour", "hour"},         {"hh", "hour"},     {"minute", "minute"},
        {"mi", "minute"},       {"n", "minute"},          {"second", "second"}, {"ss", "second"},
        {"s", "second"},        {"millisecond", "millisecond"}, {"ms", "millisecond"}};
    return names.value(written.toLower());
}

} // namespace orvia::sql
