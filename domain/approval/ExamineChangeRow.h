#pragma once
// A change list an approver fills while he approves: per field its own name,
// its display name, its current value and the new one. It travels to the
// approval engine as one text.

#include <QString>
#include <vector>

namespace orvia::approval {

struct ExamineChangeRow {
    QString fieldName;   // the field's own name
    QString displayName; // its display name
    QString primalValue; // the current value as text
    QString newValue;    // empty: unchanged
};
using ExamineChangeList = std::vector<ExamineChangeRow>;

// Whether a new value may go into a change: an amount written plainly (sign,
// digits, one decimal point), an exponent refused in either case.
bool IsPlainChangeValue(const QString& value);

// Comma text of rows, each the comma text of its four values; empty for no rows.
QString changeListText(const ExamineChangeList& changes);
// Raises EFormatError for a row that does not hold four values.
ExamineChangeList changeListFromText(const QString& text);

} // namespace orvia::approval
