/*
 * Turns infix formulas into postfix lists by means of an operator stack, then computes those lists
 * or prints them as infix again. Parse normalises the text, lets InfixToPostfix fill PostfixItems
 * and tests the list in a dry run. Calculate and ToInfix share walkPostfix, which keeps
 * intermediate results as text on Stack, while CalculateExact has its own stack of Currency
 * values. Parse, InfixToPostfix or SetPostfix has to come first, since the evaluators read
 * PostfixItems. Stack, LeftOperand and RightOperand are scratch members shared by conversion,
 * check and walk, so an object handles one formula at a time.
 */
#include "framework/data/formula/TCalculateExpressions.h"

#include "platform/core/FloatFormat.h"

#include <cmath>
#include <functional>

namespace orvia {

namespace {

// The two priority tables: on the stack, and when arriving; "@" and operands have 0.
struct Priority {
    char16_t token;
    int inStack;
    int arriving;
};
// An operator leaves the stack when the arriving one has a lower number. "+" arrives with 2
// against 3 for a stacked "-", so 8-2+1 subtracts first; "*" arrives with 4 and settles above a
// "+". "(" arrives with 8 and pops nothing, then holds with 1 so that operators collect on top of
// it.
constexpr Priority Priorities[] = {{u'(', 1, 8}, {u'+', 3, 2}, {u'-', 3, 2}, {u'*', 5, 4}, {u'/', 5, 4}, {u')', 8, 1}};

const Priority* priorityOf(const QString& token)
{
    if (token.size() != 1)
        return nullptr;
    for (const Priority& p : Priorities)
        if (token[0] == QChar(p.token))
            return &p;
    return nullptr;
}

bool isOperator(const QString& token)
{
    return token == u"+" || token == u"-" || token == u"*" || token == u"/";
}

bool isOperatorOrParenthesis(const QString& token) { return isOperator(token) || token == u"(" || token == u")"; }


bool toNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

namespace {

// The tokens of a formula in order, each handed to `take` trimmed: operators, parentheses and operands.
template <class Take>
void forEachToken(const QString& formula, Take take)
{
    QString text = formula;
    // The zero makes the sign an ordinary operation: (-a+b) becomes (0-a+b).
    text.replace(QLatin1String("(-"), QLatin1String("(0-")).replace(QLatin1String("(+"), QLatin1String("(0+"));
    // An operand is complete when a break character follows it, so the last one needs this mark;
    // the mark itself is not handed on.
    text += QLatin1Char('@');
    static const QString breaks = QStringLiteral("+-*/()@");
    const auto isBreak = [](QChar c) { return breaks.contains(c); };
    // The token being read is text[start..i]: views, not a text grown a character at a time.
    QStringView previous;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView current = QStringView(text).mid(start, i - start + 1);
        const bool single = current.size() == 1 && isBreak(current[0]) && current[0] != u'@';
        const bool complete = single || (i + 1 < text.size() && isBreak(text[i + 1]));
        const QStringView trimmed = current.trimmed();
        if (!complete || trimmed.isEmpty())
            continue;
        // A sign at the start or right after "(" belongs to the operand that follows.
        if (current.size() == 1 && (current[0] == u'+' || current[0] == u'-') && (previous.isEmpty() || previous == u"("))
            continue;
        previous = trimmed;
        take(trimmed);
        start = i + 1;
    }
}

} // namespace

QString TPolandStack::Tokenize(const QString& formula)
{
    QString out;
    out.reserve(formula.size() * 2);
    forEachToken(formula, [&](QStringView token) {
        out += token;
        out += QLatin1Char(',');
    });
    return out;
}

int TPolandStack::InStackPriority(const QString& token)
{
    const Priority* p = priorityOf(token);
    return p ? p->inStack : 0;
}

int TPolandStack::OutStackPriority(const QString& token)
{
    const Priority* p = priorityOf(token);
    return p ? p->arriving : 0;
}

QString TCalculateExpressions::Pop() { return Stack.isEmpty() ? QString() : Stack.takeLast(); }

bool TCalculateExpressions::PopOperands()
{
    if (Stack.isEmpty())
        return false;
    // The right operand was pushed last and lies on top: 8,2,- gives right 2 and left 8. After a
    // failure the popped items are gone and LeftOperand may still hold an older text, so callers
    // stop there.
    RightOperand = Pop();
    if (Stack.isEmpty())
        return false;
    LeftOperand = Pop();
    return !RightOperand.trimmed().isEmpty() && !LeftOperand.trimmed().isEmpty();
}

void TCalculateExpressions::InfixToPostfix(const QString& formula)
{
    Stack.clear();
    PostfixText.clear();
    // With priority 0 the mark is not removed by an arriving operator, so it comes out last.
    Push(QStringLiteral("@"));
    // As the comma text Tokenize gives would be split again: a token holding "," counts as its pieces.
    QStringList tokens;
    forEachToken(formula, [&](QStringView token) {
        if (!token.contains(u',')) tokens << token.toString();
        else
            for (const QStringView piece : token.split(u',', Qt::SkipEmptyParts)) tokens << piece.toString();
    });
    tokens << QStringLiteral("@");
    QStringList out;
    for (const QString& token : tokens) {
        if (token == u"@") {
            while (!Stack.isEmpty())
                out << Pop();
            PostfixText = out.join(QLatin1Char(',')) + QLatin1Char(',');
            PostfixItems = out;
            return;
        }
        if (!isOperatorOrParenthesis(token)) {
            out << token;
            continue;
        }
        if (Stack.isEmpty())
            return;
        if (token != u")") {
            // In 8-2*3+1 the "*" stays above the "-", then "+" pops both, which gives
            // 8,2,3,*,-,1,+,@. The loop takes one item too many, and that one goes back before the
            // token is pushed.
            QString top = Pop();
            while (OutStackPriority(token) < InStackPriority(top)) {
                out << top;
                if (Stack.isEmpty())
                    return;
                top = Pop();
            }
            if (!top.trimmed().isEmpty())
                Push(top);
            Push(token);
            continue;
        }
        for (;;) {
            // Operators above the "(" are output and the pair itself vanishes. With no "(" the
            // loop drains the stack through "@" and returns before PostfixText and PostfixItems
            // are set.
            const QString top = Pop();
            if (top == u"(")
                break;
            out << top;
            if (Stack.isEmpty())
                return; // no "(" for this ")"
        }
    }
}

bool TCalculateExpressions::Parse(const QString& formula)
{
    // InfixToPostfix leaves the old items in place when it returns early, so they are cleared
    // before the check below walks them.
    PostfixItems.clear();
    QString text = formula;
    text.remove(QLatin1Char(' '));
    const std::pair<char16_t, char16_t> wide[] = {{u'（', u'('}, {u'）', u')'}, {u'＋', u'+'}, {u'－', u'-'}, {u'＊', u'*'}, {u'／', u'/'}};
    for (const auto& [from, to] : wide)
        text.replace(QChar(from), QChar(to));
    // "-(1+2)" becomes "0-(1+2)", as the tokenizer would otherwise join the sign and the
    // parenthesis to the 1. A two-character text such as "-5" stays one signed operand.
    if (text.size() > 2 && (text.startsWith(u'-') || text.startsWith(u'+')))
        text.prepend(QLatin1Char('0'));
    // "," separates the tokens of the postfix text and "@" ends it, so neither may occur in an
    // operand.
    bool valid = !text.isEmpty() && !text.contains(u',') && !text.contains(u'@');
    if (valid) {
        InfixToPostfix(text);
        Stack.clear();
        // The text holds no ",": the postfix items are the tokens of the postfix text.
        for (const QString& token : std::as_const(PostfixItems)) {
            if (token.isEmpty())
                continue;
            if (!isOperator(token)) {
                Push(token);
            } else if (PopOperands()) {
                // The "1" stands for whatever the operation would give: this run only counts
                // operands, so 1/0 passes here and fails in Calculate.
                Push(QStringLiteral("1"));
            } else {
                valid = false;
                break;
            }
        }
        // The result and the "@", which is pushed like an operand, must remain. "()" leaves the
        // "@" alone and 1*-2 breaks off at the "*", so both are refused.
        valid = valid && Stack.size() == 2 && !PostfixText.trimmed().isEmpty();
        Stack.clear();
    }
    if (!valid) {
        PostfixText.clear();
        PostfixItems.clear();
    }
    return valid;
}

bool TCalculateExpressions::walkPostfix(const std::function<bool(const QString&)>& apply)
{
    Stack.clear();
    for (const QString& token : PostfixItems) {
        if (token.isEmpty())
            continue;
        if (!isOperator(token))
            Push(token);
        else if (!PopOperands() || !apply(token))
            return false;
    }
    return Stack.size() == 2;
}

QString TCalculateExpressions::Calculate()
{
    ErrorText.clear();
    // The callback answers false for operands that are not numbers too, so this flag tells a
    // division by zero apart.
    bool byZero = false;
    const bool done = walkPostfix([this, &byZero](const QString& op) {
        double left = 0, right = 0;
        if (!toNumber(LeftOperand, left) || !toNumber(RightOperand, right))
            return false;
        if (op == u"/" && right == 0) {
            byZero = true; // no value, rather than a zero that looks computed
            return false;
        }
        Push(formatGeneralFloat(op == u"+" ? left + right : op == u"-" ? left - right : op == u"*" ? left * right : left / right));
        return true;
    });
    if (byZero) {
        ErrorText = QStringLiteral("公式中的除数为零");
        return {};
    }
    return done ? Stack.front() : QString();
}

std::optional<Currency> TCalculateExpressions::CalculateExact(const std::function<std::optional<Currency>(const QString&)>& valueOf)
{
    ErrorText.clear();
    std::vector<Currency> stack;
    for (const QString& token : PostfixItems) {
        if (token.isEmpty() || token == u"@") continue;
        if (!isOperator(token)) {
            const bool negated = token.size() > 1 && token.front() == u'-';
            // For "-A" valueOf is asked for A and its answer is negated; "+A" only loses its sign.
            const bool signed_ = negated || (token.size() > 1 && token.front() == u'+');
            const std::optional<Currency> v = valueOf(signed_ ? token.mid(1) : token);
            if (!v) {
                if (ErrorText.isEmpty()) ErrorText = QStringLiteral("公式中的%1没有值").arg(token);
                return std::nullopt;
            }
            stack.push_back(negated ? -*v : *v);
            continue;
        }
        if (stack.size() < 2) break;
        const Currency right = stack.back();
        stack.pop_back();
        const Currency left = stack.back();
        stack.pop_back();
        if (token == u"/" && right == Currency()) {
            ErrorText = QStringLiteral("公式中的除数为零");
            return std::nullopt;
        }
        stack.push_back(token == u"+" ? left + right : token == u"-" ? left - right : token == u"*" ? left * right : left / right);
    }
    // The "@" was skipped above, so one value remains here, not the two items walkPostfix expects.
    if (stack.size() != 1) {
        ErrorText = QStringLiteral("公式不完整");
        return std::nullopt;
    }
    return stack.front();
}

namespace {

// A product or quotient not inside parentheses.
bool topLevelProduct(const QString& text)
{
    // The depth tells a*b, which needs parentheses as a right operand, from (a+b/c), which already
    // has them.
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (c == u'*' || c == u'/'))
            return true;
    }
    return false;
}

} // namespace

QString TCalculateExpressions::ToInfix()
{
    // Sums are enclosed as they are built, so only a product or quotient on the right needs more
    // parentheses; on the left, a*b/c already groups correctly.
    const bool done = walkPostfix([this](const QString& op) {
        if (op == u"+" || op == u"-")
            Push(QLatin1Char('(') + LeftOperand + op + RightOperand + QLatin1Char(')'));
        else if (topLevelProduct(RightOperand)) // a/(b*c) is not a/b*c
            Push(LeftOperand + op + QLatin1Char('(') + RightOperand + QLatin1Char(')'));
        else
            Push(LeftOperand + op + RightOperand);
        return true;
    });
    return done ? Stack.front() : QString();
}

// The empty piece after a trailing "," is skipped by the evaluators. The "@" has to be in the
// text: 1,2,+ without it leaves a single item, and Calculate gives an empty text. PostfixText is
// not updated.
void TCalculateExpressions::SetPostfix(const QString& commaText) { PostfixItems = commaText.split(QLatin1Char(',')); }

} // namespace orvia
