#pragma once
// Exact money: a 64-bit integer scaled by 10,000 (four decimals), as the
// field layer keeps currency values. Arithmetic never goes through double.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace orvia {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(int64_t scaled) { Currency c; c.m_scaled = scaled; return c; }
    static constexpr Currency fromInt(int64_t units) { return fromScaled(units * Scale); }
    // Rounds half away from zero at the fourth decimal; throws EConvertError when out of range.
    static Currency fromDouble(double value);
    // Parses "12.355", "-0.5", "1e3"; nullopt when the text is not a number.
    static std::optional<Currency> parse(const QString& text);

    constexpr int64_t scaled() const { return m_scaled; }
    double toDouble() const { return double(m_scaled) / Scale; }
    // Shortest text with "." as separator: "12.36", "-0.5", "3".
    QString toString() const;

    // Rounds to `decimals` (0..4) places, half away from zero.
    Currency rounded(int decimals) const;

    constexpr Currency operator-() const { return fromScaled(-m_scaled); }
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    // Products and quotients are rounded half away from zero to four decimals.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t m_scaled = 0;
};

} // namespace orvia
