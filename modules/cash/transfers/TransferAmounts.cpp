/*
 * Converts amounts and rates between currencies in whole numbers, so no floating-point error gets
 * in. Amounts are Currency's scaled integers, rates are millionths and base-currency values are
 * hundred-millionths; each rounding goes through divideHalfEven with 128-bit operands. Text with
 * too many decimal places gives no value instead of a rounded one.
 */
#include "modules/cash/transfers/TransferAmounts.h"

#include <QString>

namespace orvia::modules::cash {

namespace {

// numerator / denominator rounded to the nearest integer, halves to even.
int64_t divideHalfEven(__int128 numerator, __int128 denominator)
{
    // RateOfAmounts can pass a negative amount paid; the comparisons below need a positive
    // denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = numerator / denominator, rest = numerator % denominator;
    // C++ division cuts toward zero, so the pair is moved to the floor: -7 / 2 gives -3 rest -1,
    // then -4 rest 1, and the tie stays at the even -4.
    if (rest < 0) {
        rest += denominator;
        quotient -= 1;
    }
    if (2 * rest > denominator || (2 * rest == denominator && (quotient % 2) != 0)) quotient += 1;
    return int64_t(quotient);
}

constexpr int64_t CentUnit = Currency::Scale / 100;

// A non-negative decimal text as hundred-millionths.
std::optional<int64_t> eighths(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    QString part = dot < 0 ? QString() : t.mid(dot + 1);
    while (part.size() > 8 && part.endsWith(u'0')) part.chop(1);
    if (t.isEmpty() || part.size() > 8) return std::nullopt;
    bool okWhole = true, okPart = true;
    const qlonglong w = whole.isEmpty() ? 0 : whole.toLongLong(&okWhole);
    const qlonglong p = part.isEmpty() ? 0 : QString(part + QString(8 - part.size(), u'0')).toLongLong(&okPart);
    if (!okWhole || !okPart || w < 0 || p < 0) return std::nullopt;
    return w * 100000000 + p;
}

} // namespace

std::optional<TTransferRate> TTransferRate::parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const qsizetype dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot), part = dot < 0 ? QString() : t.mid(dot + 1);
    // Seven places are refused even when the last is zero; trailing zeros aren't cut here as they
    // are in eighths.
    if (part.size() > 6) return std::nullopt;
    bool okWhole = true, okPart = true;
    const qlonglong w = whole.isEmpty() ? 0 : whole.toLongLong(&okWhole);
    const qlonglong p = part.isEmpty() ? 0 : QString(part + QString(6 - part.size(), u'0')).toLongLong(&okPart);
    if (!okWhole || !okPart || w < 0 || p < 0) return std::nullopt;
    return TTransferRate{w * 1000000 + p};
}

QString TTransferRate::toString() const
{
    // The six-digit padding keeps inner zeros: 6050000 gives "6.050000", not "6.50000".
    return QStringLiteral("%1.%2").arg(micros / 1000000).arg(micros % 1000000, 6, 10, QLatin1Char('0'));
}

Currency RoundCentsHalfEven(Currency amount) { return Currency::fromScaled(divideHalfEven(amount.scaled(), CentUnit) * CentUnit); }

// 100.00 at 6.8 gives 68000 cents, or 680.00. The product needs 128 bits: a billion at that rate
// passes the 64-bit range.
Currency ReceivedAmount(Currency paid, TTransferRate rate)
{
    // scaled × micros / 10^6 is the received amount in ten-thousandths; to cents divide by 100 more.
    return Currency::fromScaled(divideHalfEven(__int128(paid.scaled()) * rate.micros, __int128(1000000) * CentUnit) * CentUnit);
}

std::optional<TTransferRate> RateOfAmounts(Currency paid, Currency received)
{
    if (paid == Currency()) return std::nullopt;
    return TTransferRate{divideHalfEven(__int128(received.scaled()) * 1000000, paid.scaled())};
}

std::optional<TTransferRate> RateBetween(const QString& fromInBase, const QString& toInBase)
{
    const std::optional<int64_t> from = eighths(fromInBase), to = eighths(toInBase);
    if (!from || !to || *to == 0) return std::nullopt;
    // Both values carry the same scale, which cancels: from "1" to "7.1" gives 140845 millionths.
    return TTransferRate{divideHalfEven(__int128(*from) * 1000000, *to)};
}

} // namespace orvia::modules::cash
