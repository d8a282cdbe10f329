#include "platform/core/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvia {

QString formatGeneralFloat(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0) return QStringLiteral("0");

    // d.dddddddddddddde±x with 15 significant digits, independent of the C locale
    // because std::snprintf in "C" locale is what we read back below.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    const auto ePos = s.find('e');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string mantissa = s.substr(0, ePos);
    bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    // Keep the digits only, drop the point, then trailing zeros.
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (exponent < -4 || exponent >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += 'E';
        if (exponent < 0) out += '-';
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        auto intDigits = size_t(exponent + 1);
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    }
    if (negative) out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

double parseGeneralFloat(const QString& input, bool* ok)
{
    const QByteArray text = input.trimmed().toLatin1();
    if (text.isEmpty()) { if (ok) *ok = false; return 0.0; }
    // Only digits, one sign, one point and one exponent: strtod would also take
    // hexadecimal and "inf", which are not numbers here.
    bool seenDigit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') seenDigit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') { if (ok) *ok = false; return 0.0; }
    }
    if (!seenDigit) { if (ok) *ok = false; return 0.0; }
    // Most texts are plain decimals, read at once (correctly rounded, as below);
    // a sign "+", a text the fast reader stops in or a value out of range go
    // the long way.
    if (text.front() != '+') {
        double fast = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fast);
        if (error == std::errc() && end == text.data() + text.size()) {
            if (ok) *ok = true;
            return fast;
        }
    }
    // Parse with the "C" conventions whatever the process locale is.
    QString qt = QString::fromLatin1(text);
    bool good = false;
    double v = qt.toDouble(&good); // QString::toDouble always uses "." (C locale)
    if (ok) *ok = good;
    return good ? v : 0.0;
}

} // namespace orvia
