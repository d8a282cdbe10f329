/*
 * Decides from a cell's mark and its row, column and cell formulas whether it is a candidate for
 * input and whether it counts as entered.
 */
#include "modules/reports/budget/items/InputCandidates.h"

namespace orvia::modules::budget {

namespace {
const QString Entry = QStringLiteral("DNP16");
}

InputCandidate InputCandidateOf(const QString& mark, const QString& rowFormula, const QString& columnFormula, const QString& cellFormula)
{
    InputCandidate out;
    const QString m = mark.trimmed();
    if (m == u"3" || (m.isEmpty() && rowFormula.isEmpty() && columnFormula.isEmpty())) {
        out.candidate = true;
        // Any other cell formula leaves entered at its initial value.
        if (cellFormula == Entry) out.entered = true;
        else if (cellFormula.isEmpty()) out.entered = false;
    }
    // With an empty mark, a row formula X and the column formula DNP16, the column branch applies.
    if (rowFormula == Entry && (m == u"1" || m.isEmpty())) {
        out.candidate = true;
        out.entered = true;
    } else if (columnFormula == Entry && (m == u"2" || m.isEmpty())) {
        out.candidate = true;
        out.entered = true;
    }
    return out;
}

} // namespace orvia::modules::budget
