#pragma once
// Filter texts as the forms write them:
//     ID='1' or ID='2'
//     (TypeCode = 2) and NoPath like '%/12/%'
//     ParentNo = '' or ParentNo is null
//     SepPagesNo in ('A','B')
// Comparisons = <> < > <= >=, like with % or * as wildcards, in (...), is
// [not] null and = null / <> null, joined by and / or (and binds tighter) with
// brackets. Field names may stand in [brackets]; texts in single quotes
// (doubled inside), dates also in #...#; numbers bare. Texts compare without
// regard to case. A value is converted to the field's type before comparing.

#include "platform/db/Recordset.h"

#include <QString>
#include <memory>

namespace orvia {

class FilterExpression {
public:
    // Raises EDatabaseError naming the problem for a text it cannot read.
    static std::unique_ptr<FilterExpression> parse(const QString& text, const TFieldDefs& defs);
    ~FilterExpression();
    bool matches(const Recordset& rs, uint32_t row) const;

    struct Node;

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
};

// Reads a sort text ("Code,Name DESC", "[Code] ASC,,Name"): items separated
// by commas, empty items skipped; ASC and DESC in any case. Raises for a
// field the definitions lack.
std::vector<SortKey> parseSortText(const QString& text, const TFieldDefs& defs);

// Matches text against a like pattern (% and * any run, case-insensitive).
bool likeMatch(const QString& text, const QString& pattern);

} // namespace orvia
