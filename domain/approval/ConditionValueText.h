#pragma once
// The text in which an approval path, a flow and an approver's extra condition
// keep the value a bill field must have: empty for any value, else
// "operator※value", optionally followed by "＆" (and) or "¤" (or) and a second
// "operator※value". The operator is a code of the comparison operators
// (TAQ008); the value depends on the field's type letter: R the chosen codes
// of the code table as a comma list, D "YYYY-MM-DD", N digits, B "1" or "0",
// C any text. The set-up writes it, the engine tests bills against it.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace orvia::approval {

inline constexpr char16_t ValueMarker = u'※';
inline constexpr char16_t AndMarker = u'＆';
inline constexpr char16_t OrMarker = u'¤';

struct ConditionTest {
    QString op;    // an operator code of TAQ008
    QString value; // as the field's type writes it
    bool operator==(const ConditionTest&) const = default;
};

struct ConditionValue {
    enum class Relation { None, And, Or };
    std::optional<ConditionTest> first; // none: any value passes
    Relation relation = Relation::None;
    ConditionTest second; // only with a relation
    bool isAny() const { return !first.has_value(); }
    bool operator==(const ConditionValue&) const = default;
};

// Raises EFormatError for a text that is not empty and lacks the value marker
// in a test, or names a relation without a second test.
ConditionValue parseConditionValue(const QString& text);
QString formatConditionValue(const ConditionValue& value);

// (field, condition value text) rows as the set-up hands them to the server:
// one text whatever characters the values hold.
using FieldValueRows = std::vector<std::pair<QString, QString>>;
QString fieldValueRowsText(const FieldValueRows& rows);
// Raises EFormatError for a text that is not such a list.
FieldValueRows fieldValueRowsFromText(const QString& text);

} // namespace orvia::approval
