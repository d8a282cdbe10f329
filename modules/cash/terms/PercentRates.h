#pragma once
// Cash-discount rates are typed and shown as percents and kept as fractions
// with six decimals: the decimal point is moved in the text, so that 2.5
// typed is 0.025 stored and 0.025 shows "2.5%" without a binary remainder.

#include <QString>
#include <optional>

namespace orvia::modules::cash::rates {

// The fraction of a typed percent ("2", "2.5", "-1"), as decimal text; none for text that is no number.
std::optional<QString> FractionOfPercent(const QString& typed);
// The percent of a fraction in its shortest decimal form ("2.5"), without the sign "%".
QString PercentOfFraction(double fraction);

} // namespace orvia::modules::cash::rates
