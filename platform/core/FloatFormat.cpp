#include "platform/core/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace orvia {

QString formatGeneralFloat(double value)
{
    char out[48];
    return QString::fromLatin1(out, formatGeneralFloat(value, out));
}

int formatGeneralFloat(double value, char* out)
{
    const auto word = [out](const char* text) {
        int n = 0;
        for (; text[n]; ++n) out[n] = text[n];
        return n;
    };
    if (std::isnan(value)) return word("NAN");
    if (std::isinf(value)) return word(value > 0 ? "INF" : "-INF");
    if (value == 0.0) return word("0");
    // Between 0.0001 and 10^15 the form is plain: the shortest digits in that form are the
    // same text when they are no more than 15.
    if (const double size = std::fabs(value); size >= 1e-4 && size < 1e15) {
        const char* end = std::to_chars(out, out + 48, value, std::chars_format::fixed).ptr;
        int digits = 0;
        bool leading = true;
        for (const char* c = out; c < end; ++c) {
            if (*c < '0' || *c > '9') continue;
            if (leading && *c == '0') continue;
            leading = false;
            ++digits;
        }
        if (digits <= 15) return int(end - out);
    }

    // d.dddddddddddddde±x with 15 significant digits, as printf's "%.14e" in the
    // C locale writes it (std::to_chars is defined to give the same digits),
    // written into a buffer on the stack: a grid of numbers formats many.
    // The shortest digits that read back as the value are those 15 digits when there are no more
    // than 15 of them: a normal double lies nearer to them than half a step of the 15th digit.
    // Longer ones, and the subnormals with their coarser steps, are rounded again.
    char sci[40];
    const char* sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* ePos = sciEnd;
    while (ePos > sci && *(ePos - 1) != 'e') --ePos;
    if (ePos - sci - (sci[0] == '-' ? 1 : 0) - 2 > 15 || std::fabs(value) < std::numeric_limits<double>::min()) {
        sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14).ptr;
        ePos = sciEnd;
        while (ePos > sci && *(ePos - 1) != 'e') --ePos;
    }
    const char* mantissaEnd = ePos - 1;
    int exponent = 0;
    std::from_chars(ePos + (*ePos == '+' ? 1 : 0), sciEnd, exponent);
    const bool negative = sci[0] == '-';
    // Keep the digits only, drop the point, then trailing zeros.
    char digits[20];
    int count = 0;
    for (const char* c = sci + (negative ? 1 : 0); c < mantissaEnd; ++c)
        if (*c >= '0' && *c <= '9') digits[count++] = *c;
    while (count > 1 && digits[count - 1] == '0') --count;

    int n = 0;
    if (negative) out[n++] = '-';
    const auto put = [&](const char* from, int length) {
        for (int k = 0; k < length; ++k) out[n++] = from[k];
    };
    if (exponent < -4 || exponent >= 15) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = '.';
            put(digits + 1, count - 1);
        }
        out[n++] = 'E';
        if (exponent < 0) out[n++] = '-';
        n = int(std::to_chars(out + n, out + 48, std::abs(exponent)).ptr - out);
    } else if (exponent < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int k = 0; k < -exponent - 1; ++k) out[n++] = '0';
        put(digits, count);
    } else {
        const int intDigits = exponent + 1;
        if (count <= intDigits) {
            put(digits, count);
            for (int k = count; k < intDigits; ++k) out[n++] = '0';
        } else {
            put(digits, intDigits);
            out[n++] = '.';
            put(digits + intDigits, count - intDigits);
        }
    }
    return n;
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
