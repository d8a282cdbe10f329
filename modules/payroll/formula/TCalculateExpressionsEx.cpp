/*
 * Parses a payroll formula into a tree and works it out in decimal arithmetic. Parse trims the
 * text and hands it to Reader, which cuts it into tokens and builds the nodes by recursive
 * descent; Calculate then lets Valuer walk the tree, asking the provider for each item's text.
 * Errors travel as thrown QString messages and are caught in those two methods, which turn them
 * into a stored or returned error. Parse must come before Calculate, since the tree is kept
 * between them.
 */
#include "modules/payroll/formula/TCalculateExpressionsEx.h"

namespace orvia::modules::payroll {

namespace {

// The most significant digits a quotient keeps; sums, differences and products are not cut to it.
constexpr int QuotientDigits = 15;

// These characters end an operand. The decimal point is not one of them, so 1.5 stays in one
// piece, and neither is a blank.
bool isOperatorChar(QChar c)
{
    switch (c.unicode()) {
    case '+': case '-': case '*': case '/': case '(': case ')': case ',': case '<': case '=': case '>': return true;
    default: return false;
    }
}

// Characters beyond ASCII are turned away first, so the Latin-1 conversion below cannot lose
// anything. An item name in Chinese is thus simply no number.
std::optional<Decimal> toDecimal(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f) return std::nullopt;
    const QByteArray bytes = text.toLatin1();
    return Decimal::fromText(bytes.constData(), int(bytes.size()));
}

// Counts the digits of the coefficient, trailing zeros included: 1200 gives 4, and 0 gives 0.
int significantDigits(__int128 v)
{
    if (v < 0) v = -v;
    int n = 0;
    while (v != 0) {
        v /= 10;
        ++n;
    }
    return n;
}

// Divides at the finest scale that gives a result and falls back to coarser ones. 100/8 at 30
// places is 12.5 with a coefficient of 32 digits; 17 are too many, so it is rounded to 13 places
// and trimmed to 12.5.
std::optional<Decimal> quotient(const Decimal& a, const Decimal& b)
{
    for (int places : {30, 24, 18, 12, 6, 0}) {
        auto q = a.dividedBy(b, places);
        if (!q) continue;
        const int digits = significantDigits(q->digits);
        if (digits > QuotientDigits) *q = q->rounded(q->places - (digits - QuotientDigits));
        return q->trimmed();
    }
    return std::nullopt;
}

} // namespace

// The one table behind the keyword and caption lookups below, so a new function is named here. Its
// value has to be added in Valuer as well, because a keyword not tested there falls through to the
// branch for AND and OR.
const std::vector<FormulaFunction>& formulaFunctions()
{
    static const std::vector<FormulaFunction> functions = {
        {QStringLiteral("MAX"), QStringLiteral("取最大值")}, {QStringLiteral("MIN"), QStringLiteral("取最小值")},
        {QStringLiteral("SWITCH"), QStringLiteral("取符合条件值")}, {QStringLiteral("AND"), QStringLiteral("且")},
        {QStringLiteral("OR"), QStringLiteral("或")}};
    return functions;
}

bool isFunctionKeyword(const QString& text)
{
    for (const FormulaFunction& f : formulaFunctions())
        if (f.keyword.compare(text, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Captions must match exactly, whereas keywords match in either case.
bool isFunctionCaption(const QString& text)
{
    for (const FormulaFunction& f : formulaFunctions())
        if (f.caption == text) return true;
    return false;
}

// An unknown keyword comes back unchanged, so words of a formula can be passed through without
// testing them first; functionKeyword does the same the other way.
QString functionCaption(const QString& keyword)
{
    for (const FormulaFunction& f : formulaFunctions())
        if (f.keyword.compare(keyword, Qt::CaseInsensitive) == 0) return f.caption;
    return keyword;
}

QString functionKeyword(const QString& caption)
{
    for (const FormulaFunction& f : formulaFunctions())
        if (f.caption == caption) return f.keyword;
    return caption;
}

bool isFormulaNumber(const QString& text) { return toDecimal(text).has_value(); }

QString decimalText(const Decimal& value) { return QString::fromStdString(value.trimmed().toString()); }

// Rounds ties to the even neighbour: 2.345 at 2 places has q = 234 and r = 5, a tie on an even q,
// giving 2.34, while 2.355 has q = 235 and gives 2.36. A value that already has no more than
// `places` is returned without padding.
Decimal roundHalfEven(const Decimal& value, int places)
{
    if (places >= value.places) return value;
    const int drop = value.places - places;
    // 10 to the 39th no longer fits in 128 bits, and a value that far below the last kept place
    // rounds to zero anyway.
    if (drop > 38) return Decimal{0, places};
    __int128 d = 1;
    for (int i = 0; i < drop; ++i) d *= 10;
    __int128 q = value.digits / d;
    const __int128 r = value.digits % d, away = r < 0 ? -r : r;
    // Division truncates toward zero, so a negative value is moved away from zero by subtracting
    // one.
    if (away * 2 > d || (away * 2 == d && (q % 2) != 0)) q += value.digits < 0 ? -1 : 1;
    return Decimal{q, places};
}

// One element of a formula's tree.
struct TCalculateExpressionsEx::Node {
    // Number and Item are leaves, Negate has one operand, Binary two and Function at least one;
    // Valuer indexes the operands relying on this.
    enum Kind { Number, Item, Binary, Negate, Function } kind;
    QString text; // the number or item as written, the operator, the keyword (upper case)
    std::vector<std::unique_ptr<Node>> operands;
};

namespace {

using Node = TCalculateExpressionsEx::Node;

struct Token {
    enum Kind { Operand, Operator, End } kind;
    QString text;
    int at = 0; // 1-based position, for the messages
};

// A higher number binds tighter, and comparisons stand between the sums and the products: 1+3>2
// reads as 1+(3>2). Brackets and commas give 0, which ends a run of operators.
int priority(const QString& op)
{
    if (op == u"+" || op == u"-") return 1;
    if (op == u"*" || op == u"/") return 3;
    if (op == u">" || op == u"<" || op == u"=" || op == u">=" || op == u"<=") return 2;
    return 0;
}

class Reader {
public:
    explicit Reader(const QString& text) { cut(text); }

    // Whatever is left after a complete expression is an error, so 2) is refused here and not cut
    // short to 2.
    std::unique_ptr<Node> formula()
    {
        auto root = expression();
        if (peek().kind != Token::End) fail(peek().text == u"," ? QStringLiteral("逗号只能用在函数的参数之间")
                                                                : QStringLiteral("第%1个字符“%2”多余").arg(peek().at).arg(peek().text));
        return root;
    }
    // The distinct items in order of first appearance, spelled as in the formula.
    QStringList items;

private:
    std::vector<Token> m_tokens;
    // The End token closes the list, and taking it leads to an error, so this index is never read
    // past the end.
    size_t m_at = 0;

    [[noreturn]] static void fail(const QString& why) { throw why; }

    // Cuts A>=10 into A at 1, >= at 2 and 10 at 4. Blanks are not dropped, so an operand keeps
    // those beside it, and positions count from the start of the trimmed formula.
    void cut(const QString& text)
    {
        int i = 0;
        const int n = int(text.size());
        while (i < n) {
            const QChar c = text[i];
            if (isOperatorChar(c)) {
                QString op(c);
                if ((c == u'>' || c == u'<') && i + 1 < n && text[i + 1] == u'=') op += u'=';
                m_tokens.push_back({Token::Operator, op, i + 1});
                i += int(op.size());
                continue;
            }
            int end = i;
            while (end < n && !isOperatorChar(text[end])) ++end;
            m_tokens.push_back({Token::Operand, text.mid(i, end - i), i + 1});
            i = end;
        }
        m_tokens.push_back({Token::End, {}, n + 1});
    }

    const Token& peek() const { return m_tokens[m_at]; }
    Token take() { return m_tokens[m_at++]; }
    bool isSign() const { return peek().kind == Token::Operator && (peek().text == u"+" || peek().text == u"-"); }

    static std::unique_ptr<Node> binary(const QString& op, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        // The operands are pushed one by one because a braced list would have to copy them, and a
        // unique_ptr cannot be copied.
        auto node = std::make_unique<Node>(Node{Node::Binary, op, {}});
        node->operands.push_back(std::move(left));
        node->operands.push_back(std::move(right));
        return node;
    }

    // An expression where a sign may open it: a leading sign reads as "0 ±".
    std::unique_ptr<Node> expression()
    {
        std::unique_ptr<Node> left;
        // The sign is not taken here but left for operators(), which reads it as a binary one. So
        // -2*3 becomes 0-(2*3).
        if (isSign()) left = std::make_unique<Node>(Node{Node::Number, QStringLiteral("0"), {}});
        else left = unary();
        return operators(std::move(left), 1);
    }

    // Precedence climbing: extends `left` while the next operator has at least priority `least`.
    // In 1+2*3 the * outranks the +, so 2*3 is gathered into the right side first. In 8-3-2 the
    // second minus does not outrank the first, so (8-3) is closed and the result is 3.
    std::unique_ptr<Node> operators(std::unique_ptr<Node> left, int least)
    {
        for (;;) {
            const Token& t = peek();
            const int p = t.kind == Token::Operator ? priority(t.text) : 0;
            if (p < least || p == 0) return left;
            const QString op = take().text;
            auto right = unary();
            while (peek().kind == Token::Operator && priority(peek().text) > p) right = operators(std::move(right), p + 1);
            left = binary(op, std::move(left), std::move(right));
        }
    }

    // A sign right after an operator belongs to the operand that follows.
    std::unique_ptr<Node> unary()
    {
        // Recursing takes a run of signs: in 2--3 the second minus negates 3 and the result is 5.
        // A plus leaves no node behind.
        if (isSign()) {
            const bool negative = take().text == u"-";
            auto operand = unary();
            if (!negative) return operand;
            auto node = std::make_unique<Node>(Node{Node::Negate, QStringLiteral("-"), {}});
            node->operands.push_back(std::move(operand));
            return node;
        }
        return primary();
    }

    std::unique_ptr<Node> primary()
    {
        const Token t = take();
        if (t.kind == Token::End) fail(QStringLiteral("公式不完整：末尾缺少运算数"));
        if (t.kind == Token::Operator) {
            if (t.text == u"(") {
                auto inner = expression();
                if (peek().text == u",") fail(QStringLiteral("逗号只能用在函数的参数之间"));
                // take() also covers the end of the formula, whose token has empty text and
                // therefore fails this test.
                if (take().text != u")") fail(QStringLiteral("括号不配对：缺少“)”"));
                return inner;
            }
            if (t.text == u")") fail(QStringLiteral("括号不配对：第%1个字符“)”前缺少运算数或“(”").arg(t.at));
            if (t.text == u",") fail(QStringLiteral("第%1个字符“,”前缺少参数").arg(t.at));
            fail(QStringLiteral("运算符“%1”缺少运算数").arg(t.text));
        }
        // Tested before numbers and items, so an item whose code equals a keyword in either case
        // cannot be used as an item.
        if (isFunctionKeyword(t.text)) {
            if (peek().text != u"(") fail(QStringLiteral("函数“%1”后面缺少“(”").arg(t.text));
            take();
            // Upper case here, because Valuer compares the name with upper-case keywords.
            auto call = std::make_unique<Node>(Node{Node::Function, t.text.toUpper(), {}});
            if (peek().text == u")") fail(QStringLiteral("函数“%1”没有参数").arg(t.text));
            for (;;) {
                // Each argument is a full expression, so it may open with a sign. A missing one,
                // as in MAX(A,), fails when primary() meets the bracket.
                call->operands.push_back(expression());
                const Token sep = take();
                if (sep.text == u")") break;
                if (sep.text != u",") fail(QStringLiteral("函数“%1”的括号不配对").arg(t.text));
            }
            return call;
        }
        if (isFormulaNumber(t.text)) return std::make_unique<Node>(Node{Node::Number, t.text, {}});
        if (t.text.trimmed().isEmpty()) fail(QStringLiteral("第%1个字符处缺少运算数").arg(t.at));
        // The text is stored untrimmed, matching what the provider is asked for later.
        if (!items.contains(t.text)) items << t.text;
        // An operand right before "(" is no function: 2(3) is no formula.
        if (peek().text == u"(") fail(QStringLiteral("“%1”不是函数").arg(t.text.trimmed()));
        return std::make_unique<Node>(Node{Node::Item, t.text, {}});
    }
};

// Writes operands before their operator with nothing between them: A+B*C gives ABC*+. NEG keeps a
// negation apart from a subtraction.
void postfix(const Node& node, QString& out)
{
    for (const auto& operand : node.operands) postfix(*operand, out);
    if (node.kind == Node::Negate) out += QStringLiteral("NEG");
    else out += node.text;
}

struct Valuer {
    const ItemValueProvider& provider;

    // `what` names the item in the message, so the user sees which item holds the text that is no
    // number.
    Decimal number(const QString& text, const QString& what) const
    {
        if (auto d = toDecimal(text)) return *d;
        throw QStringLiteral("“%1”的值“%2”不是数字").arg(what.trimmed(), text);
    }

    // Decimal operations return nothing when they have no result; this turns that into an error
    // the caller sees.
    static Decimal checked(std::optional<Decimal> value)
    {
        if (!value) throw QStringLiteral("计算结果超出范围");
        return *value;
    }

    static Decimal flag(bool on) { return Decimal{on ? 1 : 0, 0}; }

    // Comparing through the difference makes 1 and 1.0 equal in spite of their different scales.
    static int compare(const Decimal& a, const Decimal& b)
    {
        const Decimal d = checked(a.minus(b));
        return d.digits > 0 ? 1 : d.digits < 0 ? -1 : 0;
    }

    Decimal value(const Node& node) const
    {
        switch (node.kind) {
        case Node::Number: return number(node.text, node.text);
        case Node::Item: {
            if (!provider) throw QStringLiteral("项目“%1”没有取值").arg(node.text.trimmed());
            return number(provider(node.text), node.text);
        }
        case Node::Negate: {
            Decimal v = value(*node.operands[0]);
            v.digits = -v.digits;
            return v;
        }
        case Node::Binary: {
            // Both sides are worked out first, so an error in either one stops the formula.
            const Decimal a = value(*node.operands[0]), b = value(*node.operands[1]);
            const QString& op = node.text;
            if (op == u"+") return checked(a.plus(b));
            if (op == u"-") return checked(a.minus(b));
            // Scales add up in a product, so trimming keeps the coefficient from growing through a
            // chain of multiplications.
            if (op == u"*") return checked(a.times(b)).trimmed();
            if (op == u"/") {
                if (b.digits == 0) throw QStringLiteral("公式中的除数为零");
                return checked(quotient(a, b));
            }
            const int c = compare(a, b);
            if (op == u">") return flag(c > 0);
            if (op == u">=") return flag(c >= 0);
            if (op == u"=") return flag(c == 0);
            return flag(c <= 0); // "<" has always meant "<="
        }
        case Node::Function: {
            std::vector<Decimal> args;
            // All arguments are evaluated before one is chosen, so SWITCH also raises the error of
            // a branch it would not pick.
            for (const auto& operand : node.operands) args.push_back(value(*operand));
            const QString& f = node.text;
            if (f == u"MAX" || f == u"MIN") {
                // args[0] exists because the parser refuses a function without arguments.
                Decimal kept = args[0];
                for (size_t i = 1; i < args.size(); ++i)
                    if (f == u"MAX" ? compare(args[i], kept) > 0 : compare(args[i], kept) < 0) kept = args[i];
                return kept;
            }
            if (f == u"SWITCH") {
                // Arguments go in pairs of condition and value, and the first condition equal to
                // exactly 1 wins. SWITCH(A>100,5,A>50,3) with A = 60 becomes 0,5,1,3 and gives 3.
                // With no match the result is 0, and an unpaired last argument is ignored.
                for (size_t i = 0; i + 1 < args.size(); i += 2)
                    if (compare(args[i], Decimal{1, 0}) == 0) return args[i + 1];
                return Decimal{0, 0};
            }
            const bool all = f == u"AND";
            // The first argument that settles the answer ends the loop: one not above zero makes
            // AND 0, one above zero makes OR 1. AND(1,0) stops at the 0 and OR(0,2) at the 2. If
            // none does, AND is 1 and OR is 0.
            for (const Decimal& a : args)
                if ((a.digits > 0) != all) return flag(!all);
            return flag(all);
        }
        }
        return Decimal{};
    }
};

} // namespace

// Defined here, where Node is complete, since destroying the tree needs the full type.
TCalculateExpressionsEx::TCalculateExpressionsEx() = default;
TCalculateExpressionsEx::~TCalculateExpressionsEx() = default;

bool TCalculateExpressionsEx::Parse(const QString& text)
{
    // Old results go first, so a failed parse cannot leave the previous formula's tree or items
    // behind.
    m_root.reset();
    m_items.clear();
    m_error.clear();
    QString formula = text;
    // Blanks and control characters around the formula are no part of it.
    while (!formula.isEmpty() && (formula.front().isSpace() || formula.front().category() == QChar::Other_Control)) formula.remove(0, 1);
    while (!formula.isEmpty() && (formula.back().isSpace() || formula.back().category() == QChar::Other_Control)) formula.chop(1);
    // A blank formula is valid but has no tree, so Calculate returns neither number nor error for
    // it.
    if (formula.isEmpty()) return true;
    Reader reader(formula);
    try {
        m_root = reader.formula();
        // Taken over only after success, so a refused formula reports no items.
        m_items = reader.items;
        return true;
    } catch (const QString& why) {
        m_error = why;
        m_root.reset();
        return false;
    }
}

QString TCalculateExpressionsEx::PostfixText() const
{
    QString out;
    if (m_root) postfix(*m_root, out);
    return out;
}

FormulaValue TCalculateExpressionsEx::Calculate() const
{
    FormulaValue out;
    if (!m_root) {
        // Empty after a blank formula, otherwise the message of the failed Parse.
        out.error = m_error;
        return out;
    }
    try {
        // Must come before the text is chosen: it proves that a provider exists and that the
        // item's value is a number. A lone item is asked for twice, here and for its text, so 1.50
        // stays 1.50.
        out.number = Valuer{m_provider}.value(*m_root);
        // A formula that is one number or one item gives its text as it stands.
        if (m_root->kind == Node::Number) out.text = m_root->text;
        else if (m_root->kind == Node::Item) out.text = m_provider(m_root->text);
        else out.text = decimalText(*out.number);
    } catch (const QString& why) {
        // The number may already be set when the text fails, so it is cleared to keep a result
        // from carrying both a value and an error.
        out.number.reset();
        out.error = why;
    }
    return out;
}

} // namespace orvia::modules::payroll
