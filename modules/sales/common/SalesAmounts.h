#pragma once
// The amounts of a sales line: the untaxed part of an amount including tax and
// its tax, exact on the scaled currency and rounded to the cent with halves to
// the even cent; and the exact sum of a money field over a dataset.

#include "platform/core/Currency.h"

#include <QString>
#include <optional>

namespace orvia {
class TDataSet;
}

namespace orvia::modules::sales {

struct TaxSplit {
    Currency unTaxed;
    Currency tax;
};

// TxSum / (1 + rate) to the cent, and TxSum minus it; none for a rate of −1
// (no untaxed amount exists).
std::optional<TaxSplit> SplitTax(Currency txSum, Currency rate);

// Rounds to the cent, halves to the even cent.
Currency RoundToCent(Currency amount);

// The sum of the field over every row (nulls skipped), through a clone: the
// dataset keeps its row.
Currency SumOf(TDataSet& dataSet, const QString& field);

} // namespace orvia::modules::sales
