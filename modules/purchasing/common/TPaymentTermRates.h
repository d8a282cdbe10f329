#pragma once
// The shares of a bill's payment terms are typed and shown as percentages and
// stored as fractions: just before the rows are queued for the save they are
// turned into fractions, and right after (whatever the save's end) the rows
// show what was typed again.

#include "platform/core/Variant.h"

#include <vector>

namespace orvia {
class TDataSet;
} // namespace orvia

namespace orvia::modules::purchasing {

class TPaymentTermRates {
public:
    void WriteFractions(TDataSet& terms);
    void RestorePercentages(TDataSet* terms);

private:
    std::vector<Variant> m_typed;
};

} // namespace orvia::modules::purchasing
