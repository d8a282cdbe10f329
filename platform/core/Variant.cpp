/*
 * Converts the one value a Variant holds into other types, and compares two variants for equality
 * or for sorting. The conversions switch on m_type, directly or through toInt64; that tag tells
 * which alternative of m_value may be read, so the two must agree or std::get throws. A value that
 * does not fit ends in cannotConvert, which raises with the target's name in the message. Equality
 * and ordering build on the same conversions but follow different rules: null and unassigned are
 * unequal to operator== yet tie in compare.
 */
#include "platform/core/Variant.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FloatFormat.h"

#include <cmath>
#include <limits>

namespace orvia {

namespace {

// The targets are UTF-8 texts of this file; the user reads the message.
[[noreturn]] void cannotConvert(const Variant& v, const char* target)
{
    // An empty value gets its own exception type, so a caller can tell "there is no value" from
    // "the value does not fit".
    if (v.isEmpty())
        throw EVariantError(QStringLiteral("无法把%1转换为%2").arg(v.isNull() ? QStringLiteral("空值") : QStringLiteral("未赋值的值"),
                                                           QString::fromUtf8(target)));
    // Both texts go into one arg() call, so a "%2" inside the user's own text is not taken for a
    // placeholder.
    throw EConvertError(QStringLiteral("“%1”不是有效的%2").arg(v.toString(), QString::fromUtf8(target)));
}

// Parses `text` as a decimal whole number; `v` serves only the error message. " 42 " gives 42,
// while "12.5", an empty text or digits beyond 64 bits raise.
int64_t parseInteger(const QString& text, const Variant& v, const char* target)
{
    bool ok = false;
    qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok) cannotConvert(v, target);
    return n;
}

double parseDouble(const QString& text, const Variant& v)
{
    bool ok = false;
    double d = parseGeneralFloat(text, &ok);
    if (!ok) cannotConvert(v, "浮点数");
    return d;
}

} // namespace

QString varTypeName(VarType type)
{
    switch (type) {
    case VarType::Unassigned: return QStringLiteral("Unassigned");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::SmallInt: return QStringLiteral("SmallInt");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Int64: return QStringLiteral("Int64");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::String: return QStringLiteral("String");
    case VarType::DateTime: return QStringLiteral("Date");
    case VarType::Bytes: return QStringLiteral("Bytes");
    }
    // Reached only by a number outside the enum, since the switch names each of its values.
    return QStringLiteral("?");
}

// Booleans count as numbers, dates do not; operator== and compare therefore add DateTime to this
// test themselves.
bool Variant::isNumeric() const
{
    switch (m_type) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
    case VarType::Double: case VarType::Currency: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

int64_t Variant::toInt64() const
{
    switch (m_type) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
        return std::get<int64_t>(m_value);
    case VarType::Boolean: return std::get<bool>(m_value) ? -1 : 0;
    case VarType::Double: {
        double d = std::get<double>(m_value);
        // The bounds lie just inside the 64-bit range (about 9.22e18), because llround has no
        // defined result for a number that does not fit. Halves round away from zero: 2.5 gives 3
        // and -2.5 gives -3.
        if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18) cannotConvert(*this, "整数");
        return std::llround(d); // rounding, as a variant conversion does
    }
    case VarType::Currency: {
        // Rounded to whole units first, so that the integer division below has no fraction left to
        // cut off.
        auto c = std::get<orvia::Currency>(m_value).rounded(0);
        return c.scaled() / orvia::Currency::Scale;
    }
    case VarType::DateTime: return std::llround(std::get<orvia::DateTime>(m_value).serial());
    case VarType::String: return parseInteger(std::get<QString>(m_value), *this, "整数");
    default: cannotConvert(*this, "整数");
    }
}

int Variant::toInt() const
{
    // The narrowing is checked after the 64-bit conversion, so the text "3000000000" parses there
    // and is refused here.
    int64_t v = toInt64();
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        cannotConvert(*this, "整数");
    return int(v);
}

double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
        return double(std::get<int64_t>(m_value));
    case VarType::Boolean: return std::get<bool>(m_value) ? -1.0 : 0.0;
    case VarType::Double: return std::get<double>(m_value);
    case VarType::Currency: return std::get<orvia::Currency>(m_value).toDouble();
    case VarType::DateTime: return std::get<orvia::DateTime>(m_value).serial();
    case VarType::String: return parseDouble(std::get<QString>(m_value), *this);
    default: cannotConvert(*this, "浮点数");
    }
}

orvia::Currency Variant::toCurrency() const
{
    switch (m_type) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
        return orvia::Currency::fromInt(std::get<int64_t>(m_value));
    case VarType::Boolean: return orvia::Currency::fromInt(std::get<bool>(m_value) ? -1 : 0);
    case VarType::Double: return orvia::Currency::fromDouble(std::get<double>(m_value));
    case VarType::Currency: return std::get<orvia::Currency>(m_value);
    case VarType::DateTime: return orvia::Currency::fromDouble(std::get<orvia::DateTime>(m_value).serial());
    case VarType::String: {
        auto c = orvia::Currency::parse(std::get<QString>(m_value));
        if (!c) cannotConvert(*this, "货币值");
        return *c;
    }
    default: cannotConvert(*this, "货币值");
    }
}

// Numbers are true when not zero. Texts are first tried as the words true and false in either
// case, then as a number: "0.0" is false and "-1" is true. Dates and bytes do not convert.
bool Variant::toBool() const
{
    switch (m_type) {
    case VarType::Boolean: return std::get<bool>(m_value);
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
        return std::get<int64_t>(m_value) != 0;
    case VarType::Double: return std::get<double>(m_value) != 0.0;
    case VarType::Currency: return std::get<orvia::Currency>(m_value).scaled() != 0;
    case VarType::String: {
        const QString t = std::get<QString>(m_value).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        bool ok = false;
        double d = parseGeneralFloat(t, &ok);
        if (!ok) cannotConvert(*this, "布尔值");
        return d != 0.0;
    }
    default: cannotConvert(*this, "布尔值");
    }
}

orvia::DateTime Variant::toDateTime() const
{
    switch (m_type) {
    case VarType::DateTime: return std::get<orvia::DateTime>(m_value);
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
    case VarType::Double: case VarType::Currency:
        return orvia::DateTime(toDouble());
    case VarType::String: {
        orvia::DateTime dt;
        if (orvia::DateTime::tryParse(std::get<QString>(m_value), dt)) return dt;
        cannotConvert(*this, "日期");
    }
    default: cannotConvert(*this, "日期");
    }
}

// Text becomes its UTF-8 bytes, which toString decodes again; numbers and dates are refused, not
// turned into text first.
QByteArray Variant::toBytes() const
{
    switch (m_type) {
    case VarType::Bytes: return std::get<QByteArray>(m_value);
    case VarType::String: return std::get<QString>(m_value).toUtf8();
    default: cannotConvert(*this, "字节串");
    }
}

// Does not raise for a type, which cannotConvert relies on when it puts the value into its
// message. Bytes that are not valid UTF-8 come out with replacement characters, so such a text
// does not give the bytes back.
QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Unassigned: case VarType::Null: return {};
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64:
        return QString::number(std::get<int64_t>(m_value));
    case VarType::Boolean: return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Double: return formatGeneralFloat(std::get<double>(m_value));
    case VarType::Currency: return std::get<orvia::Currency>(m_value).toString();
    case VarType::DateTime: return std::get<orvia::DateTime>(m_value).toString();
    case VarType::String: return std::get<QString>(m_value);
    case VarType::Bytes: return QString::fromUtf8(std::get<QByteArray>(m_value));
    }
    return {};
}

bool Variant::operator==(const Variant& other) const
{
    // Settled first, because the conversions further down raise for an empty value.
    if (isEmpty() || other.isEmpty())
        return m_type == other.m_type;
    if (m_type == VarType::String && other.m_type == VarType::String)
        return std::get<QString>(m_value) == std::get<QString>(other.m_value);
    if (m_type == VarType::Bytes || other.m_type == VarType::Bytes)
        return m_type == other.m_type && std::get<QByteArray>(m_value) == std::get<QByteArray>(other.m_value);
    if (m_type == VarType::Currency && other.m_type == VarType::Currency)
        return std::get<orvia::Currency>(m_value) == std::get<orvia::Currency>(other.m_value);
    // Dates take part as their serial, so a date equals the number that has the same serial.
    bool lhsNumber = isNumeric() || m_type == VarType::DateTime;
    bool rhsNumber = other.isNumeric() || other.m_type == VarType::DateTime;
    if (lhsNumber && rhsNumber) {
        // Integers and Booleans compare as 64-bit integers, which stay exact where a double would
        // lose the low digits. Once a double, a date or a single Currency is involved, both sides
        // go through double.
        if (m_type != VarType::Double && other.m_type != VarType::Double && m_type != VarType::DateTime
            && other.m_type != VarType::DateTime && m_type != VarType::Currency && other.m_type != VarType::Currency)
            return toInt64() == other.toInt64();
        return toDouble() == other.toDouble();
    }
    // A number against a text: compare as numbers when the text is one, else as text.
    const Variant& text = lhsNumber ? other : *this;
    // Exactly one side is a text here: empty values, bytes, two texts and two numbers were settled
    // above. So "1.50" equals 1.5 by number, while a text that is no number must match the other
    // side's toString letter by letter.
    const Variant& number = lhsNumber ? *this : other;
    bool ok = false;
    double d = parseGeneralFloat(text.toString(), &ok);
    if (ok) return d == number.toDouble();
    return text.toString() == number.toString();
}

// Gives -1, 0 or 1 for empties and numbers, and the sign of QString::compare for texts. Null and
// unassigned tie, so a sort does not separate them.
int Variant::compare(const Variant& a, const Variant& b, bool caseInsensitive)
{
    bool ae = a.isEmpty(), be = b.isEmpty();
    if (ae || be) return ae == be ? 0 : (ae ? -1 : 1);
    bool an = a.isNumeric() || a.m_type == VarType::DateTime;
    bool bn = b.isNumeric() || b.m_type == VarType::DateTime;
    if (an && bn) {
        if (a.m_type == VarType::Currency && b.m_type == VarType::Currency) {
            auto x = std::get<orvia::Currency>(a.m_value), y = std::get<orvia::Currency>(b.m_value);
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // A text that looks like a number still sorts after the real numbers, and among texts it goes
    // by characters: "10" comes before "9".
    if (an != bn) return an ? -1 : 1;
    return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace orvia
