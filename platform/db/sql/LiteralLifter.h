#pragma once
// Takes the lone literal values out of the INSERT ... VALUES statements of a
// text that has no parameters of its own: a text of literals written row by
// row then has one form for every save, whose translation and prepared
// statements serve again, and the values travel bound. Only values that the
// translation would pass on unchanged are taken: a text into a date or binary
// column, an expression, a hexadecimal number and NULL stay in the text.

#include "platform/core/Variant.h"
#include "platform/db/sql/SqlCatalogue.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvia::sql {

// How a taken value reads in the text: a PostgreSQL literal is typed by its
// spelling (a whole number that fits 32 bits is an integer, a longer one a
// bigint, one with a point or an exponent numeric, quoted text untyped).
enum class LiteralKind { Text, Integer, BigInteger, Decimal };

struct LiftedText {
    QString text;                    // the source with "?" where the values were
    std::vector<Variant> values;     // in source order
    std::vector<LiteralKind> kinds;  // one per value
};

class LiteralLifter {
public:
    explicit LiteralLifter(const SqlCatalogue* catalogue) : m_catalogue(catalogue) {}

    // Nothing when the text has parameters, does not tokenize, or holds no value to take.
    std::optional<LiftedText> lift(const QString& text) const;

private:
    bool takesLiteral(const QString& table, const QString& column) const;

    const SqlCatalogue* m_catalogue;
};

} // namespace orvia::sql
