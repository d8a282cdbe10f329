/*
 * Calculates on scaled integers: products, quotients and rounding widen to 128 bits, divide
 * through roundDiv and come back through narrow, while sums are checked in 64 bits. Text is read
 * into a mantissa and a power of ten, then rounded once. A result that does not fit throws from
 * the arithmetic operators, whereas parse answers nullopt.
 */
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <cmath>
#include <limits>

namespace orvia {

namespace {

[[noreturn]] void overflow()
{
    throw EConvertError(QStringLiteral("货币值超出范围"));
}

int64_t checkedAdd(int64_t a, int64_t b)
{
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

// Divides with rounding half away from zero.
__int128 roundDiv(__int128 num, __int128 den)
{
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) r = -r;
    // The sign comes from num because q may be 0: -5 / 10 gives q 0 and r 5, which rounds to -1.
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return q;
}

int64_t narrow(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        overflow();
    return int64_t(v);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    // Go through the 15 significant digits a double really carries, so that
    // 12.355 becomes 12.3550 and not 12.3549999...
    auto parsed = parse(QString::number(value, 'g', 15));
    if (!parsed) overflow();
    return *parsed;
}

std::optional<Currency> Currency::parse(const QString& input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int pos = 0;
    bool negative = false;
    if (text[pos] == u'+' || text[pos] == u'-') {
        negative = text[pos] == u'-';
        ++pos;
    }
    __int128 mantissa = 0;
    int fractionDigits = 0;
    int digits = 0;
    bool seenPoint = false;
    for (; pos < text.size(); ++pos) {
        QChar ch = text[pos];
        if (ch.isDigit()) {
            // Keeps the next step far inside 128 bits. Fraction digits past the limit are dropped
            // and not counted, so the scale stays right.
            if (mantissa < (__int128(1) << 100)) {
                mantissa = mantissa * 10 + (ch.unicode() - u'0');
                if (seenPoint) ++fractionDigits;
            } else if (!seenPoint) {
                return std::nullopt; // far out of range
            }
            ++digits;
        } else if (ch == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        bool ok = false;
        exponent = text.mid(pos).toInt(&ok);
        if (!ok || exponent > 30 || exponent < -30)
            return std::nullopt;
        pos = text.size();
    }
    if (pos != text.size())
        return std::nullopt;
    // "12.355" has mantissa 12355 and three fraction digits, so shift 1 gives 123550; "1e3" has
    // shift 7 and gives 10000000.
    int shift = 4 - fractionDigits + exponent; // power of ten to reach the scaled value
    __int128 value = mantissa;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) {
            value *= 10;
            if (value > (__int128(1) << 90)) return std::nullopt;
        }
    } else {
        __int128 den = 1;
        // 10^38 is the largest power of ten that fits 128 bits; the mantissa is so much smaller
        // that the quotient is already 0 there.
        for (int i = 0; i < -shift && i < 38; ++i) den *= 10;
        value = roundDiv(value, den);
    }
    // Negated before the range check, since the negative range reaches one step further than the
    // positive.
    if (negative) value = -value;
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromScaled(int64_t(value));
}

QString Currency::toString() const
{
    // Widened first, because the smallest 64-bit value has no 64-bit negation.
    __int128 v = m_scaled;
    bool negative = v < 0;
    if (negative) v = -v;
    auto whole = int64_t(v / Scale);
    auto frac = int(v % Scale);
    QString text = QString::number(whole);
    if (frac != 0) {
        // Padding keeps the leading zeros: a fraction of 500 becomes "0500", then "05".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0')) f.chop(1);
        text += u'.' + f;
    }
    return negative ? u'-' + text : text;
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    // For 12.355 to two places, unit is 100: 123550 / 100 rounds to 1236, giving 123600.
    // Multiplying back in 128 bits lets narrow catch a result rounded out of range.
    return fromScaled(narrow(roundDiv(m_scaled, unit) * unit));
}

Currency Currency::operator+(Currency o) const { return fromScaled(checkedAdd(m_scaled, o.m_scaled)); }
Currency Currency::operator-(Currency o) const
{
    if (o.m_scaled == std::numeric_limits<int64_t>::min()) overflow();
    return fromScaled(checkedAdd(m_scaled, -o.m_scaled));
}
Currency Currency::operator*(Currency o) const
{
    // The raw product carries the scale twice, so one is divided out: 1.5 * 0.3333 is 49995000 /
    // 10000, rounded to 5000, or 0.5.
    return fromScaled(narrow(roundDiv(__int128(m_scaled) * o.m_scaled, Scale)));
}
Currency Currency::operator/(Currency o) const
{
    if (o.m_scaled == 0)
        throw EConvertError(QStringLiteral("除数不能为零"));
    // Scaling the dividend first keeps four decimals: 1 / 3 is 100000000 / 30000, or 3333.
    return fromScaled(narrow(roundDiv(__int128(m_scaled) * Scale, o.m_scaled)));
}

} // namespace orvia
