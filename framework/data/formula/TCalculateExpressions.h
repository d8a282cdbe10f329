#pragma once
// Arithmetic formulas over + - * / and parentheses, on text: an infix formula
// becomes a postfix token list (two priority tables, the end mark "@" last),
// a postfix list whose operands are numbers is computed, and a postfix list
// is shown as infix again. Operands are any texts (columns, cells, numbers);
// only Calculate needs them to be numbers. Nothing here raises: a formula that
// is not well formed gives false or an empty text.
//
//     TCalculateExpressions e;
//     e.Parse("(1+2)*3");          // postfix 1,2,+,3,*,@
//     e.Calculate();               // "9"

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvia {

class TPolandStack {
public:
    virtual ~TPolandStack() = default;

    QString LeftOperand;
    QString RightOperand;
    QStringList Stack;

    // The tokens of an infix formula, each followed by ","; a sign at the
    // start or after "(" stays with its operand.
    static QString Tokenize(const QString& formula);
    static int InStackPriority(const QString& token);
    static int OutStackPriority(const QString& token);
};

class TCalculateExpressions : public TPolandStack {
public:
    QString PostfixText;
    QStringList PostfixItems;

    // Fills the postfix list; PostfixText stays empty when the parentheses do not match.
    void InfixToPostfix(const QString& formula);
    // Normalises (blanks out, full-width operators and parentheses as ASCII) and
    // checks the formula; false, with the postfix list emptied, when it is not well formed.
    bool Parse(const QString& formula);
    // The value of the postfix list; empty when it cannot be computed, and
    // then after a division by zero with ErrorText saying so.
    QString Calculate();
    QString ErrorText;
    // The value of the postfix list in exact currency (four decimals), each
    // operand valued by `valueOf` (a sign in front of an operand negates it);
    // nullopt, with ErrorText saying why, after a division by zero, for an
    // operand without a value or a list that is not well formed.
    std::optional<Currency> CalculateExact(const std::function<std::optional<Currency>(const QString&)>& valueOf);
    // The infix text of the postfix list; empty when it is not well formed.
    QString ToInfix();
    void SetPostfix(const QString& commaText);
    QStringList& GetPostfixItems() { return PostfixItems; }

    void Push(const QString& token) { Stack << token; }
    QString Pop();
    // Pops the right operand, then the left one; false when the stack runs
    // empty or either operand is blank.
    bool PopOperands();

private:
    // Operands pushed, each operator applied by `apply` to the operands popped
    // below it (it pushes the result, or answers false to stop); true when the
    // result and the end mark are all that is left.
    bool walkPostfix(const std::function<bool(const QString&)>& apply);
};

} // namespace orvia
