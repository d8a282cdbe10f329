#pragma once
// The income formula language, read by our own parser into a small tree and
// valued in exact decimals; a formula is never handed to the database.
//
//     GZ12S*0.1+MAX(GZ15S,100)     items by code, functions by keyword
//
// Operators and priorities (higher binds tighter, equal ones group from the
// left): + - (1), > = >= <= < (2; "<" keeps its old meaning "<="), * / (3).
// Functions MAX, MIN, SWITCH(cond, value, ...), AND, OR (keywords in any case).
// A sign at the start of the formula, after "(" or after "," stands for
// "0 ±" (so -2>1 is 0-(2>1), as formulas were always read); a sign after an
// operator belongs to the operand that follows (2*-1 is -2).
//
// Any other run of characters that is not a number is an item: its text, blanks
// included, is what the value provider is asked for. Sums, products and
// comparisons are exact; a quotient keeps 15 significant digits.

#include "platform/db/drivers/ExactDecimal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia::modules::payroll {

using Decimal = db::ExactDecimal;

// A value as a formula hands it on: the number, or why there is none.
struct FormulaValue {
    std::optional<Decimal> number;
    QString text;  // the result as text ("007" for the formula 007)
    QString error; // empty when there is a number
    bool ok() const { return number.has_value(); }
};

// Answers the text of an item's value ("" or a non-number is an error of the formula).
using ItemValueProvider = std::function<QString(const QString& item)>;

// The registered functions: keyword and the caption of the display form.
struct FormulaFunction {
    QString keyword;
    QString caption;
};
const std::vector<FormulaFunction>& formulaFunctions();
bool isFunctionKeyword(const QString& text); // ignoring case
bool isFunctionCaption(const QString& text); // exactly
QString functionCaption(const QString& keyword); // the text unchanged when not a keyword
QString functionKeyword(const QString& caption); // the text unchanged when not a caption

// Whether the text is a number as formulas write them: blanks around, a sign,
// digits with a point, an exponent.
bool isFormulaNumber(const QString& text);

class TCalculateExpressionsEx {
public:
    TCalculateExpressionsEx();
    ~TCalculateExpressionsEx();
    TCalculateExpressionsEx(const TCalculateExpressionsEx&) = delete;
    TCalculateExpressionsEx& operator=(const TCalculateExpressionsEx&) = delete;

    // Reads the stored form. False, with LastError saying why, when it is no formula.
    bool Parse(const QString& text);
    const QString& LastError() const { return m_error; }
    // The tree of the last good parse written in postfix order without separators.
    QString PostfixText() const;
    // The items the last good parse refers to, in order of first appearance.
    const QStringList& Items() const { return m_items; }

    void SetOnGetValue(ItemValueProvider provider) { m_provider = std::move(provider); }
    // Values the last good parse; an empty formula has no value and no error.
    FormulaValue Calculate() const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    QString m_error;
    QStringList m_items;
    ItemValueProvider m_provider;
};

// The decimal as formulas write it: no trailing zeros, "." as the point.
QString decimalText(const Decimal& value);
// Rounded half to even to `places` places.
Decimal roundHalfEven(const Decimal& value, int places);

} // namespace orvia::modules::payroll
