/*
 * Does exact decimal arithmetic on a 128-bit whole number paired with a count of places. fromValue
 * chooses by SQLite storage class and hands on to fromDouble or fromText; texts, and the doubles a
 * quick path does not settle, end in parse. The operations scale their operands with scaleUp,
 * which reports digits that would not fit, and an empty optional carries that to the caller. Only
 * constant tables are shared, so calls need no order.
 */
#include "platform/db/drivers/ExactDecimal.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orvia::db {

namespace {

using Int = __int128;

// 10^n for n from 0 to 38.
Int power10(int n)
{
    // Built once, on first use. 10^38 is the largest power of ten a signed 128-bit number holds,
    // and n is not checked here, so callers rule out anything above 38 first.
    static const auto table = [] {
        struct T { Int v[39]; } t{};
        t.v[0] = 1;
        for (int i = 1; i < 39; ++i) t.v[i] = t.v[i - 1] * 10;
        return t;
    }();
    return table.v[n];
}

// Sets out to v * 10^by for a by that is not negative. On false, out must not be used. v is a
// copy, so dividedBy may pass the same variable as source and target.
bool scaleUp(Int v, int by, Int& out)
{
    if (by > 38) return v == 0 ? (out = 0, true) : false;
    return !__builtin_mul_overflow(v, power10(by), &out);
}

// v / 10^by rounded half away from zero.
Int roundedDown(Int v, int by)
{
    if (by <= 0) return v;
    // The divisor would be at least 10^39, and half of that is already more than 128 bits hold, so
    // everything rounds to 0.
    if (by > 38) return 0;
    const Int d = power10(by);
    Int q = v / d;
    const Int r = v % d, away = r < 0 ? -r : r;
    // With v = -25 and by = 1, q is -2 and the rest 5; 5 >= 10 - 5, so q becomes -3.
    if (away >= d - away) q += v < 0 ? -1 : 1; // twice the rest at least the divisor, without overflow
    return q;
}

// Digits and exponent of a number written as text: [-+]digits[.digits][e[-+]digits].
std::optional<ExactDecimal> parse(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t')) --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    Int digits = 0;
    int count = 0, places = 0;
    bool point = false, any = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            any = true;
            // Leading zeros do not use up the digit limit, but after the point they still count as
            // places: "0.05" gives digits 5, places 2.
            if (digits == 0 && *p == '0') {
                if (point) ++places;
                continue;
            }
            // At most 36 digits keep the multiplication below from overflowing.
            if (++count > 36) return std::nullopt;
            digits = digits * 10 + (*p - '0');
            if (point) ++places;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
        if (p == end) return std::nullopt;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            exponent = exponent * 10 + (*p - '0');
            // Stops a long exponent before it overflows the int.
            if (exponent > 400) return std::nullopt;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (p != end) return std::nullopt;
    // "1.5e3" has digits 15 and places 1 - 3 = -2, so it is scaled up to 1500 with no places.
    places -= exponent;
    ExactDecimal out;
    if (places < 0) {
        if (!scaleUp(digits, -places, out.digits)) return std::nullopt;
        out.places = 0;
    } else if (places > ExactDecimal::MaxPlaces) {
        out.digits = roundedDown(digits, places - ExactDecimal::MaxPlaces);
        out.places = ExactDecimal::MaxPlaces;
    } else {
        out.digits = digits;
        out.places = places;
    }
    if (negative) out.digits = -out.digits;
    return out;
}

} // namespace

std::optional<ExactDecimal> ExactDecimal::fromDouble(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 1e20) return std::nullopt;
    // Most amounts have at most four places: the double of such an amount is the
    // one its scaled digits divided by 10^4 give (the division rounds correctly).
    const double x = d * 10000.0;
    // Below 9e15 a double holds every whole number exactly, so r survives the cast. 12.5 gives r =
    // 125000 and divides back to 12.5; 0.12345 does not come back from four places and goes on to
    // the text form.
    if (std::fabs(x) < 9e15) {
        const double r = std::nearbyint(x);
        if (r / 10000.0 == d) return ExactDecimal{Int(int64_t(r)), 4}.trimmed();
    }
    char text[40];
    auto written = std::to_chars(text, text + sizeof text, d);
    int significant = 0;
    for (const char* p = text; p < written.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && (significant > 0 || *p != '0')) ++significant;
    // Precision 14 in scientific form means one digit before the point and 14 after, 15 in all.
    if (significant > 15) written = std::to_chars(text, text + sizeof text, d, std::chars_format::scientific, 14);
    auto out = parse(text, written.ptr);
    if (out) *out = out->trimmed();
    return out;
}

std::optional<ExactDecimal> ExactDecimal::fromText(const char* text, int length)
{
    return parse(text, text + length);
}

std::optional<ExactDecimal> ExactDecimal::fromValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return ExactDecimal{Int(sqlite3_value_int64(v)), 0};
    case SQLITE_FLOAT: return fromDouble(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, since fetching may convert it to UTF-8 and
        // change the length.
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (auto d = fromText(p, sqlite3_value_bytes(v))) return d;
        // Read as SQLite reads a text as a number (its leading number, else 0).
        return fromDouble(sqlite3_value_double(v));
    }
    // Without its own case a NULL would reach the default and be read as 0.
    case SQLITE_NULL: return std::nullopt;
    default: return fromDouble(sqlite3_value_double(v));
    }
}

std::optional<ExactDecimal> ExactDecimal::withPlaces(int p) const
{
    // Fewer places are never rounded to here; plus relies on this for the operand that already has
    // the larger count.
    if (p <= places) return *this;
    ExactDecimal out{0, p};
    if (!scaleUp(digits, p - places, out.digits)) return std::nullopt;
    return out;
}

std::optional<ExactDecimal> ExactDecimal::plus(const ExactDecimal& o) const
{
    const int p = std::max(places, o.places);
    const auto a = withPlaces(p), b = o.withPlaces(p);
    if (!a || !b) return std::nullopt;
    ExactDecimal out{0, p};
    if (__builtin_add_overflow(a->digits, b->digits, &out.digits)) return std::nullopt;
    return out;
}

std::optional<ExactDecimal> ExactDecimal::minus(const ExactDecimal& o) const
{
    return plus(ExactDecimal{-o.digits, o.places});
}

std::optional<ExactDecimal> ExactDecimal::times(const ExactDecimal& o) const
{
    // Trimming first keeps the product small: 2.50 * 4.00 is multiplied as 25 * 4 with one place,
    // not 250 * 400 with four.
    const ExactDecimal a = trimmed(), b = o.trimmed();
    ExactDecimal out{0, a.places + b.places};
    if (__builtin_mul_overflow(a.digits, b.digits, &out.digits)) return std::nullopt;
    return out.places > MaxPlaces ? out.rounded(MaxPlaces) : out;
}

ExactDecimal ExactDecimal::rounded(int p) const
{
    if (p >= places) return *this;
    const Int q = roundedDown(digits, places - p);
    // For negative p the quotient is scaled back: 1250 at -2 gives q = 13, then 1300. If that does
    // not fit, the value is returned unrounded.
    if (p >= 0) return ExactDecimal{q, p};
    Int whole = 0;
    if (!scaleUp(q, -p, whole)) return *this;
    return ExactDecimal{whole, 0};
}

std::optional<ExactDecimal> ExactDecimal::dividedBy(const ExactDecimal& o, int p) const
{
    if (o.digits == 0) return std::nullopt;
    const ExactDecimal a = trimmed(), b = o.trimmed();
    // (a.digits / 10^a.places) / (b.digits / 10^b.places) * 10^p
    const int e = b.places + p - a.places;
    Int n = a.digits, d = b.digits;
    // A negative e scales the divisor instead, so no digit of the dividend is lost before
    // rounding: 1.2345 / 1 at 2 places divides 12345 by 100.
    if (e >= 0 ? !scaleUp(n, e, n) : !scaleUp(d, -e, d)) return std::nullopt;
    Int q = n / d;
    const Int r = n % d;
    const Int ar = r < 0 ? -r : r, ad = d < 0 ? -d : d;
    // The sign comes from the operands because q may be 0: -1 / 2 at 0 places has q = 0 and must
    // become -1.
    if (ar >= ad - ar) q += (n < 0) != (d < 0) ? -1 : 1;
    return ExactDecimal{q, p};
}

ExactDecimal ExactDecimal::trimmed() const
{
    ExactDecimal out = *this;
    // Stops at the point, so a whole 100 stays 100, and a zero ends with no places.
    while (out.places > 0 && out.digits % 10 == 0) {
        out.digits /= 10;
        --out.places;
    }
    return out;
}

double ExactDecimal::toDouble() const
{
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const ExactDecimal t = trimmed();
    constexpr Int exactLimit = Int(1) << 53;
    // Both exact in a double: the one division rounds correctly.
    if (t.digits < exactLimit && t.digits > -exactLimit && t.places <= 22)
        return double(int64_t(t.digits)) / powers[t.places];
    return std::strtod(t.toString().c_str(), nullptr);
}

std::string ExactDecimal::toString() const
{
    Int v = digits;
    const bool negative = v < 0;
    if (negative) v = -v;
    std::string text;
    do {
        text.insert(text.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    if (places > 0) {
        // Pads until a digit stands before the point: digits 5 with 2 places become "005", then
        // "0.05". The sign is added last so that it is not counted.
        if (int(text.size()) <= places) text.insert(0, size_t(places + 1 - int(text.size())), '0');
        text.insert(text.size() - size_t(places), 1, '.');
    }
    if (negative) text.insert(text.begin(), '-');
    return text;
}

} // namespace orvia::db
