#include "domain/assets/DepreciationMath.h"

#include <algorithm>
#include <cmath>

namespace orvia::assets {

Scaled roundHalfEven(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (q & 1) != 0)) ++q;
    return Scaled(q);
}

Scaled scaledRate(double fraction) { return Scaled(std::llround(fraction * double(One))); }

int monthsBetween(const QDate& from, const QDate& to)
{
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

int monthsUsedBeforeRegistration(const QDate& purchase, const QDate& registration, int lifeMonths)
{
    if (!purchase.isValid() || !registration.isValid()) return 0;
    const int d = monthsBetween(purchase, registration);
    return d > 0 ? std::max(0, std::min(d - 1, lifeMonths)) : 0;
}

namespace {

// (1 - r) * P, the part of the value that depreciates, as an exact numerator over One.
__int128 depreciableTimesOne(const DepreciationBasis& b) { return __int128(One - b.rate) * b.primal; }

Scaled depreciable(const DepreciationBasis& b) { return roundHalfEven(depreciableTimesOne(b), One); }

// The rate of a month of the sum of the years' digits in year q of the life:
// (Y - q) / (Y (Y + 1)) / 6 with Y = L / 12, that is 2 (L - 12q) / (L (L + 12)), to four decimals.
Scaled yearsDigitsRate(int life, int q)
{
    return roundHalfEven(__int128(2) * (life - 12 * q) * One, __int128(life) * (life + 12));
}

bool depreciates(const DepreciationBasis& b) { return b.life > 0 && (b.method == u"1" || b.method == u"2" || b.method == u"3"); }

// The month's amount of the method before the limits.
Scaled methodAmount(const DepreciationBasis& b, int k, Scaled accumulated)
{
    const int left = b.life - k;
    if (b.method == u"1" || (b.method == u"2" && left <= 24))
        return roundHalfEven(depreciableTimesOne(b) - __int128(accumulated) * One, __int128(One) * left);
    if (b.method == u"2") return roundHalfEven(__int128(b.primal - accumulated) * 2, b.life);
    return roundHalfEven(depreciableTimesOne(b) * yearsDigitsRate(b.life, k / 12), __int128(One) * One);
}

} // namespace

Scaled openingAccumulatedDepreciation(const DepreciationBasis& b, int months)
{
    if (!depreciates(b)) return 0;
    const int m = std::min(months, b.life);
    if (b.method == u"1")
        return std::min(roundHalfEven(__int128(m) * depreciableTimesOne(b), __int128(One) * b.life), depreciable(b));
    Scaled a = 0;
    for (int i = 0; i < m; ++i) a += methodAmount(b, i, a);
    return std::clamp(a, Scaled(0), std::max(Scaled(0), depreciable(b)));
}

Scaled monthDepreciation(const DepreciationBasis& b, int k, Scaled accumulated)
{
    if (!depreciates(b) || k < 0 || k >= b.life) return 0;
    const Scaled rest = depreciable(b) - accumulated;
    if (rest <= 0) return 0;
    if (k == b.life - 1) return rest;
    return std::clamp(methodAmount(b, k, accumulated), Scaled(0), rest);
}

} // namespace orvia::procedures::assets
