/*
 * Converts condition values and field lists between text and structures, in both directions. A
 * condition text holds at most two tests, and each is cut at its own first value marker. Lists are
 * comma text nested in comma text, so a value may itself hold commas.
 */
#include "domain/approval/ConditionValueText.h"

#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::approval {

namespace {

ConditionTest parseTest(const QString& part, const QString& whole)
{
    const qsizetype at = part.indexOf(ValueMarker);
    // A missing marker (-1) or one at position 0 leaves op empty, which raises. The value keeps
    // its blanks and any further markers, since only the operator is trimmed.
    const QString op = at > 0 ? part.left(at).trimmed() : QString();
    if (op.isEmpty() || op.contains(AndMarker) || op.contains(OrMarker))
        throw EFormatError(QStringLiteral("审批条件值的格式错误：%1").arg(whole));
    return {op, part.mid(at + 1)};
}

QString testText(const ConditionTest& t) { return t.op + QChar(ValueMarker) + t.value; }

} // namespace

ConditionValue parseConditionValue(const QString& text)
{
    ConditionValue out;
    if (text.trimmed().isEmpty()) return out;
    // Only date and number values take a second test, and their values hold
    // no marker: the last relation marker followed by a second "operator※"
    // splits; any other is part of a character value.
    const qsizetype first = text.indexOf(ValueMarker);
    qsizetype split = std::max(text.lastIndexOf(AndMarker), text.lastIndexOf(OrMarker));
    // In "1※5＆2※9" the split is at 3 and the next value marker at 5, beyond 4, so there are two
    // tests. In "1※a＆b" no marker follows, and in "1※a＆※b" it follows at once with no operator
    // between, so both stay one test.
    if (split <= first || text.indexOf(ValueMarker, split + 1) <= split + 1) split = -1;
    if (split < 0) {
        out.first = parseTest(text, text);
        return out;
    }
    out.first = parseTest(text.left(split), text);
    out.relation = text[split] == AndMarker ? ConditionValue::Relation::And : ConditionValue::Relation::Or;
    out.second = parseTest(text.mid(split + 1), text);
    return out;
}

QString formatConditionValue(const ConditionValue& value)
{
    if (!value.first) return {};
    QString out = testText(*value.first);
    if (value.relation == ConditionValue::Relation::None) return out;
    out += QChar(value.relation == ConditionValue::Relation::And ? AndMarker : OrMarker);
    return out + testText(value.second);
}

QString fieldValueRowsText(const FieldValueRows& rows)
{
    QStringList out;
    for (const auto& row : rows) out << toCommaText({row.first, row.second});
    return toCommaText(out);
}

FieldValueRows fieldValueRowsFromText(const QString& text)
{
    FieldValueRows out;
    for (const QString& row : fromCommaText(text)) {
        const QStringList v = fromCommaText(row);
        if (v.size() != 2) throw EFormatError(QStringLiteral("审批条件列表的格式错误：%1").arg(row));
        // The field name is trimmed but the value is not, as its blanks may be significant.
        out.emplace_back(v[0].trimmed(), v[1]);
    }
    return out;
}

} // namespace orvia::approval
