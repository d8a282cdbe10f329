#pragma once
// Rounding of computed amounts, rates and unit prices. Both round ties to the
// even neighbour, as the processor's default rounding does.

#include "platform/core/Currency.h"

namespace orvia {

// To six decimals through value × 1,000,000; for rates and prices computed by division.
double RoundTo6(double value);
// To whole cents, exactly on the scaled currency (12.345 → 12.34, 12.355 → 12.36).
Currency RoundCurrency2(Currency amount);

} // namespace orvia
