/*
 * Converts rates between percent and fraction on decimal text: both functions split a number into
 * sign, whole and fraction digits, and shifted moves the point two places one way or the other.
 */
#include "modules/cash/terms/PercentRates.h"

#include <QRegularExpression>

namespace orvia::modules::cash::rates {

namespace {

// Moves the point of a plain decimal text `places` to the left (negative: to the right) and trims the zeros.
QString shifted(const QString& sign, QString whole, QString fraction, int places)
{
    if (places > 0) {
        // For "2.5" and two places, whole becomes "002", fraction takes "02" and becomes "025",
        // and "0" remains: 0.025.
        whole = QString(places, u'0') + whole;
        fraction = whole.right(places) + fraction;
        whole.chop(places);
    } else if (places < 0) {
        fraction += QString(-places, u'0');
        whole += fraction.left(-places);
        fraction = fraction.mid(-places);
    }
    while (whole.size() > 1 && whole.front() == u'0') whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    while (fraction.endsWith(u'0')) fraction.chop(1);
    const QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    // Zero drops its sign, so "-0" gives "0".
    return text == u"0" ? text : sign + text;
}

} // namespace

std::optional<QString> FractionOfPercent(const QString& typed)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const auto m = number.match(typed.trimmed());
    // The pattern also matches empty text, a lone sign or a lone point; one digit at least is
    // required.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return std::nullopt;
    return shifted(m.captured(1) == u"-" ? QStringLiteral("-") : QString(), m.captured(2), m.captured(3), 2);
}

QString PercentOfFraction(double fraction)
{
    // Rounds to six decimals: 0.025 becomes "0.025000" and ends as "2.5".
    const QString text = QString::number(fraction, 'f', 6);
    const bool negative = text.startsWith(u'-');
    const QString digits = negative ? text.mid(1) : text;
    const qsizetype dot = digits.indexOf(u'.');
    return shifted(negative ? QStringLiteral("-") : QString(), digits.left(dot), digits.mid(dot + 1), -2);
}

} // namespace orvia::modules::cash::rates
