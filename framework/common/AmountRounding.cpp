/*
 * RoundTo6 rounds in floating point under the current rounding mode; RoundCurrency2 uses integers
 * only.
 */
#include "framework/common/AmountRounding.h"

#include <cmath>

namespace orvia {

double RoundTo6(double value)
{
    return std::nearbyint(value * 1000000.0) / 1000000.0;
}

Currency RoundCurrency2(Currency amount)
{
    constexpr int64_t Step = Currency::Scale / 100;
    const int64_t scaled = amount.scaled();
    int64_t cents = scaled / Step; // truncated toward zero
    const int64_t rest = scaled % Step;
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    // With a scale of 10000, 12.355 gives cents 1235 and twice 100 == Step; 1235 is odd, so 1236.
    if (twice > Step || (twice == Step && cents % 2 != 0))
        cents += scaled < 0 ? -1 : 1;
    return Currency::fromScaled(cents * Step);
}

} // namespace orvia
