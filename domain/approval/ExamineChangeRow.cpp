/*
 * Checks new amounts and turns change lists into nested comma text and back, with the four values
 * in the same order both ways.
 */
#include "domain/approval/ExamineChangeRow.h"
#include "platform/core/CommaText.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

namespace orvia::approval {

bool IsPlainChangeValue(const QString& value)
{
    // At least one digit is needed: "5." and ".5" pass, while ".", "1e3" and an empty value do
    // not. Blanks around the number are ignored.
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    return plainNumber.match(value.trimmed()).hasMatch();
}

QString changeListText(const ExamineChangeList& changes)
{
    QStringList rows;
    for (const ExamineChangeRow& c : changes)
        rows << toCommaText({c.fieldName, c.displayName, c.primalValue, c.newValue});
    return toCommaText(rows);
}

ExamineChangeList changeListFromText(const QString& text)
{
    ExamineChangeList out;
    for (const QString& row : fromCommaText(text)) {
        const QStringList v = fromCommaText(row);
        if (v.size() != 4) throw EFormatError(QStringLiteral("审批修改列表的格式错误：%1").arg(row));
        out.push_back({v[0], v[1], v[2], v[3]});
    }
    return out;
}

} // namespace orvia::approval
