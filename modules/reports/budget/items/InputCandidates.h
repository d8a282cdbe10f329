#pragma once
// Which cells of a report the batch entry may turn into entry by hand
// ("DNP16") or back, and the box each starts with: the cell's own formula
// governs under mark 3 (or with neither a row nor a column formula), the row
// formula under mark 1, the column formula under mark 2 (either with no mark).

#include <QString>
#include <optional>

namespace orvia::modules::budget {

struct InputCandidate {
    bool candidate = false;
    std::optional<bool> entered; // no value: the box starts untouched
};

// `mark` is the cell's ExpressionsMark as text, empty when it has none.
InputCandidate InputCandidateOf(const QString& mark, const QString& rowFormula, const QString& columnFormula, const QString& cellFormula);

} // namespace orvia::modules::budget
