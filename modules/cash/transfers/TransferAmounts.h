#pragma once
// The amounts of a transfer across currencies, in exact decimals: what
// arrives is the amount paid at the rate, rounded to the cent with halves to
// the even cent, and a typed amount received gives the rate to six places.

#include "platform/core/Currency.h"

#include <cstdint>
#include <optional>

namespace orvia::modules::cash {

// A rate to six decimal places, as millionths.
struct TTransferRate {
    int64_t micros = 1000000;
    static std::optional<TTransferRate> parse(const QString& text);
    QString toString() const; // "6.800000"
    bool operator==(const TTransferRate&) const = default;
};

// The amount to the cent, halves to the even cent (123.455 gives 123.46, 123.445 gives 123.44).
Currency RoundCentsHalfEven(Currency amount);
// The amount received: paid × rate, to the cent.
Currency ReceivedAmount(Currency paid, TTransferRate rate);
// The rate that turns the amount paid into the amount received, to six places (halves to even); none for nothing paid.
std::optional<TTransferRate> RateOfAmounts(Currency paid, Currency received);

// The rate from one currency to another given each one's value in the base
// currency as decimal text (up to eight places; the base currency is "1").
std::optional<TTransferRate> RateBetween(const QString& fromInBase, const QString& toInBase);

} // namespace orvia::modules::cash
