/*
 * Turns a filter text into a tree of nodes once, then tests rows against that tree; a sort text is
 * likewise turned into column keys. The lexer cuts the text into tokens, the recursive-descent
 * parser looks one token ahead and resolves names to column positions, and literals are converted
 * to the column's cell form while parsing, so testing a row parses nothing. Since nodes hold
 * positions and not names, the recordset tested must have its columns in the order of the
 * definitions given to the parser. Errors in the text are raised as EDatabaseError during parsing.
 */
#include "platform/db/FilterExpression.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FloatFormat.h"

namespace orvia {

// One node of the tree; kind decides which members count. And and Or use left and right, Compare
// uses column, op and cell, Like uses column and pattern, In uses column and cells. Only IsNull,
// Like and In read negate. Never matches no row and is also the default.
struct FilterExpression::Node {
    enum Kind { And, Or, Compare, Like, In, IsNull, Never } kind = Never;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge } op = Eq;
    bool negate = false;
    int column = -1;
    Cell cell;
    QString pattern;
    std::vector<Cell> cells;
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = FilterExpression::Node;

// Text holds the content without its quotes, # marks or brackets; pos is the zero-based start in
// the filter, kept for error messages.
struct Token {
    enum Kind { End, Name, Text, Number, Date, Op, LParen, RParen, Comma } kind = End;
    QString text;
    int pos = 0;
};

[[noreturn]] void syntaxError(const QString& filter, int pos, const QString& what)
{
    // Positions count from 0 inside the code and from 1 in the message.
    throw EDatabaseError(QStringLiteral("筛选条件“%1”有误（第 %2 个字符）：%3").arg(filter).arg(pos + 1).arg(what));
}

// Hands out one token per call and keeps only a reference to the text, so the text must outlive
// it. At the end of the text each further call gives End again.
class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}
    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        Token t;
        t.pos = int(m_i);
        if (m_i >= m_s.size())
            return t;
        QChar c = m_s[m_i];
        if (c == u'(') { ++m_i; t.kind = Token::LParen; return t; }
        if (c == u')') { ++m_i; t.kind = Token::RParen; return t; }
        if (c == u',') { ++m_i; t.kind = Token::Comma; return t; }
        if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            t.kind = Token::Op;
            t.text = c;
            ++m_i;
            // An = may follow any of the four characters, but > only follows <. So "<>" is one
            // token, while "=<" becomes "=" and then "<". A "==" passes here and is refused by the
            // parser's operator list.
            if (m_i < m_s.size() && (m_s[m_i] == u'=' || (c == u'<' && m_s[m_i] == u'>'))) {
                t.text += m_s[m_i];
                ++m_i;
            }
            if (t.text == QStringLiteral("!"))
                syntaxError(m_s, t.pos, QStringLiteral("不认识的运算符"));
            return t;
        }
        if (c == u'\'' || c == u'"') {
            t.kind = Token::Text;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size())
                    syntaxError(m_s, t.pos, QStringLiteral("引号没有结束"));
                if (m_s[m_i] == c) {
                    // A doubled quote stands for one quote inside the text: 'it''s' gives it's.
                    // The other quote character needs no doubling.
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == c) {
                        t.text += c;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                t.text += m_s[m_i++];
            }
            return t;
        }
        if (c == u'#') {
            t.kind = Token::Date;
            qsizetype end = m_s.indexOf(u'#', m_i + 1);
            if (end < 0)
                syntaxError(m_s, t.pos, QStringLiteral("日期没有结束"));
            t.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return t;
        }
        // Brackets let a field name hold blanks, signs or a leading digit; what lies between them
        // is taken unchanged.
        if (c == u'[') {
            t.kind = Token::Name;
            qsizetype end = m_s.indexOf(u']', m_i + 1);
            if (end < 0)
                syntaxError(m_s, t.pos, QStringLiteral("方括号没有结束"));
            t.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return t;
        }
        // Tested before names, so an unbracketed word starting with a digit is read as a number. A
        // sign or point starts a number only when a digit or point follows.
        if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && m_i + 1 < m_s.size() && (m_s[m_i + 1].isDigit() || m_s[m_i + 1] == u'.'))) {
            t.kind = Token::Number;
            t.text += m_s[m_i++];
            while (m_i < m_s.size()) {
                QChar d = m_s[m_i];
                // A sign continues the number only right after an exponent letter: "1.5e-3" is one
                // token, but "1-3" gives "1" and "-3". Whether the collected characters form a
                // valid number is decided in literal().
                if (d.isDigit() || d == u'.' || d == u'e' || d == u'E'
                    || ((d == u'-' || d == u'+') && (m_s[m_i - 1] == u'e' || m_s[m_i - 1] == u'E')))
                    t.text += m_s[m_i++];
                else
                    break;
            }
            return t;
        }
        if (c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$') {
            t.kind = Token::Name;
            // A point belongs to the name, so "A.B" is looked up as one whole field name.
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_' || m_s[m_i] == u'@' || m_s[m_i] == u'$' || m_s[m_i] == u'.'))
                t.text += m_s[m_i++];
            return t;
        }
        syntaxError(m_s, t.pos, QStringLiteral("不认识的字符“%1”").arg(c));
    }

private:
    const QString& m_s;
    qsizetype m_i = 0;
};

// Each parse method expects m_tok to be the first token of its part and leaves it on the first
// token after that part. The text, definitions and columns are held by reference and must outlive
// the parser.
class Parser {
public:
    Parser(const QString& text, const TFieldDefs& defs, const std::vector<Column>& columns)
        : m_text(text), m_defs(defs), m_columns(columns), m_lex(text)
    {
        advance();
    }

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        // Without this check "A = 1 B = 2" would be accepted and everything after the first
        // comparison ignored.
        if (m_tok.kind != Token::End)
            syntaxError(m_text, m_tok.pos, QStringLiteral("多余的“%1”").arg(m_tok.text));
        return n;
    }

private:
    void advance() { m_tok = m_lex.next(); }
    bool isWord(const char* w) const
    {
        return m_tok.kind == Token::Name && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Or binds weaker than and because its operands are whole and-chains: "A=1 or B=2 and C=3"
    // becomes Or(A=1, And(B=2, C=3)). Chains lean to the left, so operands are evaluated in
    // written order.
    std::unique_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        while (isWord("or")) {
            advance();
            l = join(Node::Or, std::move(l), parseAnd());
        }
        return l;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseFactor();
        while (isWord("and")) {
            advance();
            l = join(Node::And, std::move(l), parseFactor());
        }
        return l;
    }

    std::unique_ptr<Node> parseFactor()
    {
        // Parentheses restart at the weakest level and leave no node of their own; the grouping
        // survives in the shape of the tree.
        if (m_tok.kind == Token::LParen) {
            advance();
            auto n = parseOr();
            if (m_tok.kind != Token::RParen)
                syntaxError(m_text, m_tok.pos, QStringLiteral("缺少右括号"));
            advance();
            return n;
        }
        return parseComparison();
    }

    // The position in the definitions becomes the column number in the node. An unknown name gets
    // its own message, apart from the syntax errors.
    int fieldColumn()
    {
        if (m_tok.kind != Token::Name)
            syntaxError(m_text, m_tok.pos, QStringLiteral("这里应是字段名"));
        int c = m_defs.IndexOf(m_tok.text);
        if (c < 0)
            throw EDatabaseError(QStringLiteral("筛选条件“%1”中的字段“%2”没有找到").arg(m_text, m_tok.text));
        advance();
        return c;
    }

    // Reads a literal; `isNull` tells a NULL literal.
    Variant literal(bool& isNull)
    {
        isNull = false;
        // A copy, because advance() replaces m_tok while the messages below still need this
        // token's text and position.
        Token t = m_tok;
        switch (t.kind) {
        case Token::Text: advance(); return Variant(t.text);
        case Token::Date: {
            advance();
            DateTime d;
            if (!DateTime::tryParse(t.text.trimmed(), d))
                syntaxError(m_text, t.pos, QStringLiteral("“%1”不是有效的日期").arg(t.text));
            return Variant(d);
        }
        case Token::Number: {
            advance();
            bool ok = false;
            // Whole numbers stay exact as 64-bit integers. Text with a point or exponent, or a
            // value too large such as 9223372036854775808, fails here and is read as a double.
            qlonglong n = t.text.toLongLong(&ok);
            if (ok)
                return Variant(int64_t(n));
            double d = parseGeneralFloat(t.text, &ok);
            if (!ok)
                syntaxError(m_text, t.pos, QStringLiteral("“%1”不是有效的数字").arg(t.text));
            return Variant(d);
        }
        case Token::Name:
            if (isWord("null")) {
                advance();
                isNull = true;
                return Variant::null();
            }
            if (isWord("true") || isWord("false")) {
                bool b = isWord("true");
                advance();
                return Variant(b);
            }
            [[fallthrough]];
        default:
            syntaxError(m_text, t.pos, QStringLiteral("这里应是一个值"));
        }
    }

    // A literal as the column keeps it; `never` when it cannot be one of its values.
    Cell cellFor(int column, const Variant& v, bool& never)
    {
        never = false;
        const Column& col = m_columns[size_t(column)];
        // Blank text against a number or date column is no error: the flag lets the caller build a
        // condition that does not match. A text column takes '' as an ordinary value.
        if (v.isText() && v.toString().trimmed().isEmpty() && col.kind() != StorageKind::Text) {
            never = true; // '' is no number and no date
            return Cell();
        }
        // Converting now reports an unsuitable value together with its field, before a row is
        // tested.
        try {
            return col.toCell(v);
        } catch (const Exception&) {
            throw EDatabaseError(QStringLiteral("筛选条件“%1”中的值“%2”不能与字段“%3”比较")
                                     .arg(m_text, v.toString(), m_defs[column].Name));
        }
    }

    // Parses a field followed by IS [NOT] NULL, [NOT] LIKE, [NOT] IN (...) or an operator with a
    // literal. The field must come first and the right side is a literal, so two fields cannot be
    // compared.
    std::unique_ptr<Node> parseComparison()
    {
        int column = fieldColumn();
        auto n = std::make_unique<Node>();
        n->column = column;
        if (isWord("is")) {
            advance();
            n->kind = Node::IsNull;
            if (isWord("not")) {
                advance();
                n->negate = true;
            }
            if (!isWord("null"))
                syntaxError(m_text, m_tok.pos, QStringLiteral("“is”后面应是“null”"));
            advance();
            return n;
        }
        bool notWord = false;
        if (isWord("not")) {
            advance();
            notWord = true;
            if (!isWord("like") && !isWord("in"))
                syntaxError(m_text, m_tok.pos, QStringLiteral("“not”后面应是“like”或“in”"));
        }
        if (isWord("like")) {
            advance();
            bool isNull;
            Token at = m_tok;
            Variant v = literal(isNull);
            if (isNull)
                syntaxError(m_text, at.pos, QStringLiteral("“like”后面应是文字"));
            n->kind = Node::Like;
            // The pattern stays text whatever the column's type; it does not pass through cellFor,
            // since something like '12%' is no value of a number column.
            n->pattern = v.toString();
            n->negate = notWord;
            return n;
        }
        if (isWord("in")) {
            advance();
            if (m_tok.kind != Token::LParen)
                syntaxError(m_text, m_tok.pos, QStringLiteral("“in”后面应是括号"));
            advance();
            n->kind = Node::In;
            n->negate = notWord;
            for (;;) {
                bool isNull, never;
                Variant v = literal(isNull);
                Cell c = cellFor(column, v, never);
                // Nulls and impossible values are left out of the list: on an integer column, "in
                // (1, null, '')" keeps only 1. If nothing remains, In matches no row and not in
                // matches each row whose value is not null.
                if (!isNull && !never)
                    n->cells.push_back(std::move(c));
                if (m_tok.kind == Token::Comma) {
                    advance();
                    continue;
                }
                if (m_tok.kind != Token::RParen)
                    syntaxError(m_text, m_tok.pos, QStringLiteral("缺少右括号"));
                advance();
                break;
            }
            return n;
        }
        if (m_tok.kind != Token::Op)
            syntaxError(m_text, m_tok.pos, QStringLiteral("这里应是比较运算符"));
        QString op = m_tok.text;
        advance();
        if (op == QStringLiteral("=")) n->op = Node::Eq;
        else if (op == QStringLiteral("<>") || op == QStringLiteral("!=")) n->op = Node::Ne;
        else if (op == QStringLiteral("<")) n->op = Node::Lt;
        else if (op == QStringLiteral(">")) n->op = Node::Gt;
        else if (op == QStringLiteral("<=")) n->op = Node::Le;
        else if (op == QStringLiteral(">=")) n->op = Node::Ge;
        else syntaxError(m_text, m_tok.pos, QStringLiteral("不认识的运算符“%1”").arg(op));
        bool isNull, never;
        Variant v = literal(isNull);
        // "= null" is turned into the same node as "is null", and "<> null" into "is not null"; an
        // ordering against null has no meaning and is refused.
        if (isNull) {
            if (n->op != Node::Eq && n->op != Node::Ne)
                syntaxError(m_text, m_tok.pos, QStringLiteral("null 只能用“=”或“<>”比较"));
            n->kind = Node::IsNull;
            n->negate = n->op == Node::Ne;
            return n;
        }
        n->cell = cellFor(column, v, never);
        // Never applies whatever the operator is, so on a number column even "<> ''" matches no
        // row.
        n->kind = never ? Node::Never : Node::Compare;
        return n;
    }

    const QString& m_text;
    const TFieldDefs& m_defs;
    const std::vector<Column>& m_columns;
    Lexer m_lex;
    Token m_tok;
};

bool likeFrom(const QString& t, qsizetype ti, const QString& p, qsizetype pi)
{
    // Iterative wildcard match with one backtrack point (enough for runs of %).
    qsizetype starP = -1, starT = 0;
    // A wildcard first matches nothing; on a later mismatch it takes one more character and the
    // pattern resumes behind it. For "abcbd" and "a%bd", b matches at 1, d fails on c at 2, the
    // restart at 2 fails too, and the restart at 3 matches "bd". Going back to the latest wildcard
    // alone is enough, since an earlier one taking more could not help.
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == u'%' || p[pi] == u'*')) {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && p[pi].toCaseFolded() == t[ti].toCaseFolded()) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be wildcards; this lets "ab%"
    // match "ab".
    while (pi < p.size() && (p[pi] == u'%' || p[pi] == u'*'))
        ++pi;
    return pi == p.size();
}

// Walks the tree for one row. And and Or stop as soon as the left side decides. A null value fails
// Compare, Like and In, their negated forms and <> included, so only an IsNull node can select it.
bool evaluate(const Node& n, const Recordset& rs, uint32_t row)
{
    switch (n.kind) {
    case Node::And: return evaluate(*n.left, rs, row) && evaluate(*n.right, rs, row);
    case Node::Or: return evaluate(*n.left, rs, row) || evaluate(*n.right, rs, row);
    case Node::Never: return false;
    // The comparison with negate flips the result: a null row gives true for "is null" and false
    // for "is not null".
    case Node::IsNull: return rs.column(n.column).isNull(row) != n.negate;
    case Node::Compare: {
        const Column& c = rs.column(n.column);
        if (c.isNull(row))
            return false;
        int r = c.compareCell(row, n.cell, true);
        switch (n.op) {
        case Node::Eq: return r == 0;
        case Node::Ne: return r != 0;
        case Node::Lt: return r < 0;
        case Node::Gt: return r > 0;
        case Node::Le: return r <= 0;
        case Node::Ge: return r >= 0;
        }
        return false;
    }
    case Node::Like: {
        const Column& c = rs.column(n.column);
        if (c.isNull(row))
            return false;
        // Text columns are matched on their stored text; other kinds are first turned into text,
        // so "like '12%'" also works on numbers.
        bool m = c.kind() == StorageKind::Text ? likeMatch(c.textAt(row), n.pattern)
                                               : likeMatch(c.get(row).toString(), n.pattern);
        return m != n.negate;
    }
    case Node::In: {
        const Column& c = rs.column(n.column);
        if (c.isNull(row))
            return false;
        // The first equal cell settles the answer: true for in, false for not in. Running through
        // the list without a hit gives the opposite.
        for (const Cell& cell : n.cells)
            if (c.compareCell(row, cell, true) == 0)
                return !n.negate;
        return n.negate;
    }
    }
    return false;
}

} // namespace

bool likeMatch(const QString& text, const QString& pattern) { return likeFrom(text, 0, pattern, 0); }

// Defined here because destroying the tree needs the complete Node type.
FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::parse(const QString& text, const TFieldDefs& defs)
{
    // These columns hold no rows; they serve only to convert literals by each field's type and are
    // gone after parsing. They follow the order of defs, so a field's position fits both lists.
    std::vector<Column> columns;
    columns.reserve(size_t(defs.Count()));
    for (const auto& d : defs)
        columns.emplace_back(d);
    Parser p(text, defs, columns);
    std::unique_ptr<FilterExpression> e(new FilterExpression());
    e->m_root = p.parseAll();
    return e;
}

bool FilterExpression::matches(const Recordset& rs, uint32_t row) const { return evaluate(*m_root, rs, row); }

// Reads items such as "Name, [Order Date] DESC" into keys in written order. Empty items are
// skipped, so an empty text gives no keys, while an unknown field raises.
std::vector<SortKey> parseSortText(const QString& text, const TFieldDefs& defs)
{
    std::vector<SortKey> keys;
    for (const QString& rawItem : text.split(u',')) {
        QString item = rawItem.trimmed();
        if (item.isEmpty())
            continue;
        SortKey k;
        // Only the last word can be a direction. In "Order Date" it is "Date", neither ASC nor
        // DESC, so the whole item stays the field name.
        int blank = int(item.lastIndexOf(u' '));
        if (blank > 0) {
            QString word = item.mid(blank + 1);
            if (word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0) {
                k.descending = true;
                item = item.left(blank).trimmed();
            } else if (word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) {
                item = item.left(blank).trimmed();
            }
        }
        // Done after the direction is cut off, because "[Order Date] DESC" ends with its bracket
        // only then.
        if (item.startsWith(u'[') && item.endsWith(u']'))
            item = item.mid(1, item.size() - 2);
        k.column = defs.IndexOf(item);
        if (k.column < 0)
            throw EDatabaseError(QStringLiteral("排序字段“%1”没有找到").arg(item));
        keys.push_back(k);
    }
    return keys;
}

} // namespace orvia
