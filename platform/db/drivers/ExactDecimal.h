#pragma once
// Decimal numbers computed exactly, as the server computes money and decimal: a
// 128-bit whole number and the count of its places after the point. SQLite keeps
// such values as the nearest double (or an integer when whole); read back, a double
// stands for the shortest decimal that gives it again, so the 0.1 stored is 0.1.

#include <optional>
#include <string>

struct sqlite3_value;

namespace orvia::db {

struct ExactDecimal {
    __int128 digits = 0; // the value times 10^places
    int places = 0;

    // The most places kept; a product or a quotient beyond is rounded to it.
    static constexpr int MaxPlaces = 30;

    // The decimal a double stands for: its shortest form, rounded to 15 significant
    // digits where it needs more (a value that carries the error of sums in floating
    // point: 0.30000000000000004 is 0.3). Nothing for infinities and values beyond
    // 1e20, which are left to floating point.
    static std::optional<ExactDecimal> fromDouble(double value);
    // A number written in text ("-12.50", "1e3"); nothing when it is none.
    static std::optional<ExactDecimal> fromText(const char* text, int length);
    // An SQLite value; nothing for NULL and for what no decimal holds.
    static std::optional<ExactDecimal> fromValue(sqlite3_value* value);

    // Nothing where the digits would not fit.
    std::optional<ExactDecimal> plus(const ExactDecimal& other) const;
    std::optional<ExactDecimal> minus(const ExactDecimal& other) const;
    std::optional<ExactDecimal> times(const ExactDecimal& other) const;
    // Rounded half away from zero to `places` places (negative: to tens, hundreds...).
    ExactDecimal rounded(int places) const;
    // The quotient rounded half away from zero to `places` places; nothing for a zero divisor.
    std::optional<ExactDecimal> dividedBy(const ExactDecimal& other, int places) const;
    // At `places` places (more than now), or nothing where the digits would not fit.
    std::optional<ExactDecimal> withPlaces(int places) const;

    // Without trailing zeros after the point.
    ExactDecimal trimmed() const;
    bool isWhole() const { return trimmed().places == 0; }
    // The nearest double.
    double toDouble() const;
    std::string toString() const;
};

} // namespace orvia::db
