#pragma once
// The arithmetic of asset depreciation, exact: amounts are currency values
// scaled by 10000 (four decimals), rates fractions scaled the same way, and
// every product or quotient kept as an amount is rounded to 0.0001 with
// halves to even. The methods are the codes of TAS043: "1" straight line,
// "2" double-declining balance with the last 24 months straight, "3" sum of
// the years' digits, "4" none.

#include <QDate>
#include <QString>

#include <cstdint>

namespace orvia::assets {

using Scaled = int64_t;
inline constexpr Scaled One = 10000;

// n / d rounded to the nearest whole number, halves to even (d != 0).
Scaled roundHalfEven(__int128 n, __int128 d);
// A stored fraction (0.05) as scaled (500), rounded to four decimals.
Scaled scaledRate(double fraction);

struct DepreciationBasis {
    QString method;   // TAS043 code
    Scaled primal = 0; // P
    Scaled rate = 0;   // r, scaled
    int life = 0;      // L in months
};

// Whole months of use before registration: the purchase and registration
// months are not counted, never more than the life; 0 without a purchase date.
int monthsUsedBeforeRegistration(const QDate& purchase, const QDate& registration, int lifeMonths);

// The accumulated depreciation after `months` months of life from new,
// limited to P(1 - r); 0 for a life of 0 and for method "4" or an unknown one.
Scaled openingAccumulatedDepreciation(const DepreciationBasis& basis, int months);

// The depreciation of month k (0-based month of the life) of a unit that has
// `accumulated` so far: never beyond P(1 - r) - accumulated, the last month of
// the life taking the remainder, nothing after the life; never negative.
Scaled monthDepreciation(const DepreciationBasis& basis, int k, Scaled accumulated);

// Months from the month of `from` to the month of `to` (to - from, in months).
int monthsBetween(const QDate& from, const QDate& to);

} // namespace orvia::procedures::assets
