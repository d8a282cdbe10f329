#pragma once
// How a print cell turns its content into the printed text, and which field a
// bound cell shows.

#include <QString>

namespace orvia {
class TDataSet;
class TField;
}

namespace orvia::print {

// The content in the cell's format: numbers (a leading "-" in the format
// negates), "大写金额" capital amount words, "文本" unchanged, "%" and
// formats ending in "%" as percentages, date-times; `value` is the cell's
// date value when the content is not one.
QString FormatCellText(const QString& content, const QString& format, const QString& valueText = QString());
// The amount in Chinese capital words with 仟/佰 units: 1234.56 is 壹仟贰佰叁拾肆元伍角陆分.
QString CapitalAmountWords(double amount);
// The field a reference shows: "DeptNo" shows DeptName, else DeptNm, else
// DeptNoName, else itself.
QString NameFieldOf(const TDataSet& dataSet, const QString& reference);
// Integer, real, currency and BCD fields (not booleans, not dates).
bool IsNumericField(const TField& field);

} // namespace orvia::print
