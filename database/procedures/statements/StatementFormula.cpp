/*
 * Turns formula text into a tree of nodes once and values that tree as often as asked. Parser
 * works by recursive descent: expression calls term, term calls factor, and factor calls
 * expression again for parentheses, so precedence follows from the nesting of the calls. While
 * parsing it also records the items referred to and whether a get-data call occurs. valueOf then
 * walks the tree and asks the caller's two functions for cells and calls; problems found on either
 * path are raised as EDatabaseError.
 */
#include "database/procedures/statements/StatementFormula.h"

#include "platform/core/Exceptions.h"

namespace orvia::procedures {

struct StatementFormula::Node {
    enum Kind { Number, Cell, Call, Negate, Add, Subtract, Multiply, Divide } kind = Number;
    Currency number;
    QString name;      // the item of a cell, the function of a call
    QString arguments; // of a call, as written between its brackets
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = StatementFormula::Node;

// Each character is replaced by exactly one, so the length stays the same. Text inside quotes and
// call arguments is converted too.
QString asciiText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'（': out += u'('; break;
        case u'）': out += u')'; break;
        case u'［': out += u'['; break;
        case u'］': out += u']'; break;
        case u'＋': out += u'+'; break;
        case u'－': out += u'-'; break;
        case u'×': case u'＊': out += u'*'; break;
        case u'÷': case u'／': out += u'/'; break;
        case u'，': out += u','; break;
        case u'｜': out += u'|'; break;
        default: out += c;
        }
    }
    return out;
}

class Parser {
public:
    // The cells and the flag are references into the StatementFormula being built and are filled
    // while the text is read.
    Parser(const QString& text, QStringList& cells, bool& fetches) : m_text(asciiText(text)), m_cells(cells), m_fetches(fetches) {}

    std::unique_ptr<Node> Whole()
    {
        auto node = expression();
        skipBlanks();
        // An expression ends at the first thing it cannot use; for "1 2" that is the 2, which is
        // reported here rather than dropped.
        if (m_at < m_text.size()) fail(QStringLiteral("“%1”处无法识别").arg(m_text.mid(m_at, 10)));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& why) const { throw EDatabaseError(QStringLiteral("公式“%1”有误：%2").arg(m_text, why)); }
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace()) ++m_at;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    // Loops instead of recursing on the right, which makes equal operators group from the left:
    // 8-3-2 becomes (8-3)-2 = 3.
    std::unique_ptr<Node> expression()
    {
        auto node = term();
        for (;;) {
            if (take(u'+')) node = join(Node::Add, std::move(node), term());
            else if (take(u'-')) node = join(Node::Subtract, std::move(node), term());
            else return node;
        }
    }
    std::unique_ptr<Node> term()
    {
        auto node = factor();
        for (;;) {
            if (take(u'*')) node = join(Node::Multiply, std::move(node), factor());
            else if (take(u'/')) node = join(Node::Divide, std::move(node), factor());
            else return node;
        }
    }
    // The text up to the bracket that closes the one just read, quotes and
    // nested brackets of the same kind kept inside.
    QString bracketed(QChar open, QChar close)
    {
        // The caller has already taken the opening bracket, hence depth 1. Inside quotes brackets
        // do not count, so the first ] in DPN1['a]b'] does not end the arguments.
        int depth = 1;
        QChar quote;
        const qsizetype start = m_at;
        for (; m_at < m_text.size(); ++m_at) {
            const QChar c = m_text[m_at];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"') quote = c;
            else if (c == open) ++depth;
            else if (c == close && --depth == 0) {
                const QString inside = m_text.mid(start, m_at - start);
                ++m_at;
                return inside;
            }
        }
        fail(QStringLiteral("括号不配对"));
    }
    std::unique_ptr<Node> factor()
    {
        skipBlanks();
        if (m_at >= m_text.size()) fail(QStringLiteral("缺少运算数"));
        // A sign applies to one factor: -2*3 is read as (-2)*3, and --5 gives 5 through the second
        // call. The operand hangs on the left.
        if (take(u'-')) return join(Node::Negate, factor(), nullptr);
        if (take(u'+')) return factor();
        if (take(u'(')) {
            auto node = expression();
            if (!take(u')')) fail(QStringLiteral("括号不配对"));
            return node;
        }
        const QChar c = m_text[m_at];
        auto node = std::make_unique<Node>();
        if (c.isDigit() || c == u'.') {
            const qsizetype start = m_at;
            while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.')) ++m_at;
            const auto value = Currency::parse(m_text.mid(start, m_at - start));
            if (!value) fail(QStringLiteral("“%1”不是数").arg(m_text.mid(start, m_at - start)));
            node->number = *value;
            return node;
        }
        if (!c.isLetter()) fail(QStringLiteral("“%1”处无法识别").arg(m_text.mid(m_at, 10)));
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_')) ++m_at;
        node->name = m_text.mid(start, m_at - start);
        skipBlanks();
        QString inside;
        if (take(u'[')) inside = bracketed(u'[', u']');
        else if (take(u'(')) inside = bracketed(u'(', u')');
        else fail(QStringLiteral("“%1”后缺少参数").arg(node->name));
        // CELL[RM1|COL1] and CELL('RM1') both yield the item RM1. A name other than CELL becomes a
        // get-data call, and whether such a function exists is settled only when the formula is
        // valued.
        if (node->name.compare(QLatin1String("CELL"), Qt::CaseInsensitive) == 0) {
            const QStringList parts = inside.split(u'|');
            const QString column = parts.size() > 1 ? parts[1].trimmed() : QString();
            // A single-column statement has the one column; a reference names it or none.
            if (!column.isEmpty() && column.compare(QLatin1String("COL1"), Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("报表项目没有列“%1”").arg(column));
            node->kind = Node::Cell;
            node->name = parts[0].trimmed().remove(u'\'');
            if (node->name.isEmpty()) fail(QStringLiteral("单元格引用没有报表项目"));
            if (!m_cells.contains(node->name)) m_cells << node->name;
            return node;
        }
        node->kind = Node::Call;
        node->arguments = inside;
        m_fetches = true;
        return node;
    }

    QString m_text;
    qsizetype m_at = 0;
    QStringList& m_cells;
    bool& m_fetches;
};

Currency valueOf(const Node& n, const StatementFormula::CellValuer& cell, const StatementFormula::CallValuer& call)
{
    switch (n.kind) {
    case Node::Number: return n.number;
    case Node::Cell: return cell(n.name);
    // The name is passed in upper case, so dpn1 and DPN1 are one function to the caller.
    case Node::Call: return call(n.name.toUpper(), n.arguments);
    case Node::Negate: return -valueOf(*n.left, cell, call);
    case Node::Add: return valueOf(*n.left, cell, call) + valueOf(*n.right, cell, call);
    case Node::Subtract: return valueOf(*n.left, cell, call) - valueOf(*n.right, cell, call);
    case Node::Multiply: return valueOf(*n.left, cell, call) * valueOf(*n.right, cell, call);
    case Node::Divide: {
        // The divisor is valued first, so a zero one stops the formula before the dividend's cells
        // and calls are asked for.
        const Currency divisor = valueOf(*n.right, cell, call);
        if (divisor == Currency()) throw EDatabaseError(QStringLiteral("公式中的除数为零"));
        return valueOf(*n.left, cell, call) / divisor;
    }
    }
    return {};
}

} // namespace

StatementFormula::StatementFormula(const QString& text)
{
    // Assigned in the body and not in an initialiser list: m_cells and m_fetches are declared
    // after m_root and the parser writes to them, so they must be constructed first.
    m_root = Parser(text, m_cells, m_fetches).Whole();
}

// Defaulted here, where Node is complete; unique_ptr needs the full type to delete it.
StatementFormula::~StatementFormula() = default;
StatementFormula::StatementFormula(StatementFormula&&) noexcept = default;
StatementFormula& StatementFormula::operator=(StatementFormula&&) noexcept = default;

Currency StatementFormula::Value(const CellValuer& cell, const CallValuer& call) const { return valueOf(*m_root, cell, call); }

} // namespace orvia::procedures
