/*
 * Formats a number by splitting the format into a prefix, a digit pattern and a suffix. The
 * absolute value is rounded to the most decimals the pattern allows, its digits are trimmed,
 * padded and grouped, and the sign is put before the prefix. The '0' and '#' characters are
 * counted on each side of the point; their order does not matter.
 */
#include "platform/ui/DisplayFormat.h"

#include "platform/core/FloatFormat.h"

#include <cmath>

namespace orvia {

QString formatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return formatGeneralFloat(value);
    // Split into literal prefix, the digit pattern and a literal suffix.
    auto isPattern = [](QChar c) { return c == '0' || c == '#' || c == ',' || c == '.'; };
    // "~ #,##0.00 kg" splits into "~ ", "#,##0.00" and " kg". A format without pattern characters
    // becomes all prefix, followed by the number rounded to a whole.
    int first = 0;
    while (first < format.size() && !isPattern(format[first]))
        ++first;
    int last = format.size() - 1;
    while (last >= first && !isPattern(format[last]))
        --last;
    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    const QString pattern = format.mid(first, last - first + 1);

    const int point = pattern.indexOf('.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = intPart.contains(',');
    const int minIntDigits = int(intPart.count('0'));
    const int minDecimals = int(fracPart.count('0'));
    const int maxDecimals = int(fracPart.count('0') + fracPart.count('#'));

    // Round half away from zero at the last decimal shown.
    const double scale = std::pow(10.0, maxDecimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', maxDecimals);
    QString whole = digits, frac;
    if (const int p = digits.indexOf('.'); p >= 0) {
        whole = digits.left(p);
        frac = digits.mid(p + 1);
    }
    // With "0.0#", 1.5 is first "1.50" and loses one zero; 2 stops at "2.0".
    while (frac.size() > minDecimals && frac.endsWith('0'))
        frac.chop(1);
    // "#.00" shows 0.5 as ".50".
    if (whole == "0" && minIntDigits == 0)
        whole.clear();
    while (whole.size() < minIntDigits)
        whole.prepend('0');
    if (grouping) {
        // Inserts from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and
        // then 1,234,567.
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, ',');
    }
    QString number = whole;
    if (!frac.isEmpty())
        number += '.' + frac;
    if (number.isEmpty())
        number = "0";
    // A value that rounds to zero loses its sign: -0.001 with "0.00" gives "0.00".
    const bool negative = value < 0 && (rounded != 0.0);
    return (negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

} // namespace orvia
