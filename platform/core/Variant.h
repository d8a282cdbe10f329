#pragma once
// The variant every layer passes values in: field values, parameters, lookups.
// Unassigned (never set) and Null (a database null) are distinct states.

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>

namespace orvia {

enum class VarType : uint8_t {
    Unassigned,
    Null,
    SmallInt,
    Integer,
    Int64,
    Double,
    Currency,
    Boolean,
    String,
    DateTime,
    Bytes,
};

class Variant {
public:
    Variant() = default; // unassigned
    Variant(std::nullptr_t) : m_type(VarType::Null) {}
    Variant(int v) : m_type(VarType::Integer), m_value(int64_t(v)) {}
    Variant(int16_t v) : m_type(VarType::SmallInt), m_value(int64_t(v)) {}
    Variant(int64_t v) : m_type(VarType::Int64), m_value(v) {}
    Variant(long long v) : m_type(VarType::Int64), m_value(int64_t(v)) {}
    Variant(double v) : m_type(VarType::Double), m_value(v) {}
    Variant(bool v) : m_type(VarType::Boolean), m_value(v) {}
    Variant(orvia::Currency v) : m_type(VarType::Currency), m_value(v) {}
    Variant(orvia::DateTime v) : m_type(VarType::DateTime), m_value(v) {}
    Variant(QString v) : m_type(VarType::String), m_value(std::move(v)) {}
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
    Variant(const char16_t* text) : Variant(QString::fromUtf16(text)) {}
    Variant(QByteArray v) : m_type(VarType::Bytes), m_value(std::move(v)) {}

    static Variant null() { return Variant(nullptr); }

    VarType type() const { return m_type; }
    bool isUnassigned() const { return m_type == VarType::Unassigned; }
    bool isNull() const { return m_type == VarType::Null; }
    // Null or unassigned: no value at all.
    bool isEmpty() const { return m_type == VarType::Unassigned || m_type == VarType::Null; }
    bool isNumeric() const;
    bool isText() const { return m_type == VarType::String; }

    // Conversions. Each throws EVariantError for an empty value and
    // EConvertError for a value that does not convert ("abc" to an integer,
    // 3000000000 to a 32-bit integer).
    int toInt() const;
    int64_t toInt64() const;
    double toDouble() const;
    orvia::Currency toCurrency() const;
    bool toBool() const;
    orvia::DateTime toDateTime() const;
    QByteArray toBytes() const;
    // Text of the value; empty text for null and unassigned. Numbers use "." and
    // the shortest form that reads back the same; dates use DateTime::toString.
    QString toString() const;

    // Lenient forms used by lookups and displays: an empty value gives the fallback.
    int toIntOr(int fallback) const { return isEmpty() ? fallback : toInt(); }
    double toDoubleOr(double fallback) const { return isEmpty() ? fallback : toDouble(); }
    QString toStringOr(const QString& fallback) const { return isEmpty() ? fallback : toString(); }

    // Variant equality: numbers compare by value across types, text compares
    // exactly, null equals only null, unassigned only unassigned.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }
    // Ordering for sorts: empty values first, then numbers/dates by value, then text.
    // `caseInsensitive` applies to text only.
    static int compare(const Variant& a, const Variant& b, bool caseInsensitive = false);

private:
    VarType m_type = VarType::Unassigned;
    std::variant<std::monostate, int64_t, double, bool, orvia::Currency, orvia::DateTime, QString, QByteArray> m_value;
};

QString varTypeName(VarType type);

} // namespace orvia
