/*
 * Replaces plain literals in INSERT ... VALUES rows by "?" and returns the values beside the new
 * text. lift() makes tokens of the text, finds each INSERT at the start of a statement, asks the
 * catalogue which columns may give up their literals, and notes the source range of each value it
 * takes. Only at the end is the text rebuilt from those ranges, so everything between them stays
 * character for character. For example, VALUES (5, -2.5) becomes VALUES (?, ?) with 5 as Integer
 * and -2.5 as Decimal.
 */
#include "platform/db/sql/LiteralLifter.h"

#include "platform/db/sql/SqlError.h"
#include "platform/db/sql/SqlLexer.h"

#include <charconv>
#include <limits>

namespace orvia::sql {

namespace {

// A value item of a VALUES row: the tokens [from, to) between its separators.
struct Item {
    // Indexes into the token list, not character positions; from equals to when nothing stands
    // between two separators.
    size_t from = 0;
    size_t to = 0;
};

bool isOperator(const Token& t, const char* op) { return t.isOperator(op); }

// The value of a lone number, and how the backend reads it; nothing for a
// number the value cannot hold as the literal does (hexadecimal bytes, an
// integer past 64 bits).
std::optional<std::pair<Variant, LiteralKind>> numberValue(const QString& spelling)
{
    if (spelling.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) return std::nullopt;
    const bool decimal = spelling.contains(u'.') || spelling.contains(u'e') || spelling.contains(u'E');
    const QByteArray digits = spelling.toLatin1();
    if (decimal) {
        bool ok = false;
        const double d = spelling.toDouble(&ok);
        if (!ok) return std::nullopt;
        return std::pair{Variant(d), LiteralKind::Decimal};
    }
    int64_t v = 0;
    const auto r = std::from_chars(digits.constData(), digits.constData() + digits.size(), v);
    // The whole spelling must be used up and fit 64 bits: 9223372036854775808 is refused and stays
    // in the text.
    if (r.ec != std::errc() || r.ptr != digits.constData() + digits.size()) return std::nullopt;
    // 2147483647 is still an Integer, 2147483648 a BigInteger.
    const bool small = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    return std::pair{Variant(v), small ? LiteralKind::Integer : LiteralKind::BigInteger};
}

} // namespace

bool LiteralLifter::takesLiteral(const QString& table, const QString& column) const
{
    // Without a catalogue, or for a column it does not know, the literal is taken.
    if (!m_catalogue) return true;
    const std::optional<SqlColumnKind> kind = m_catalogue->columnKind(table, column);
    return !kind || (*kind != SqlColumnKind::DateTime && *kind != SqlColumnKind::Binary);
}

std::optional<LiftedText> LiteralLifter::lift(const QString& text) const
{
    std::vector<Token> tokens;
    try {
        tokens = tokenize(text);
    } catch (const ESqlTranslateError&) {
        return std::nullopt; // the translation names the fault
    }
    // A text with parameters is left alone as a whole: the new "?" marks would stand among its own
    // and upset their order.
    for (const Token& t : tokens)
        if (t.type == TokenType::Parameter) return std::nullopt;

    // Character positions in the source, unlike Item, with the value that stood there.
    struct Taken {
        int from, to;
        Variant value;
        LiteralKind kind;
    };
    std::vector<Taken> taken;
    const size_t n = tokens.size();
    size_t i = 0;
    // The answers for the last table and column list, kept so that a long run of INSERTs into one
    // table does not ask the catalogue again for each.
    QString lastTable;
    QStringList lastColumns;
    std::vector<bool> takes;
    while (i < n) {
        // INSERT [INTO] [dbo.]table (columns) VALUES (...)[, (...)] at the start of a statement
        const bool atStart = i == 0 || isOperator(tokens[i - 1], ";");
        // A statement starts at the first token or after a semicolon; an INSERT anywhere else
        // keeps its literals.
        if (!atStart || !tokens[i].isKeyword("INSERT")) {
            ++i;
            continue;
        }
        size_t at = i + 1;
        if (at < n && tokens[at].isKeyword("INTO")) ++at;
        if (at + 2 < n && tokens[at].isKeyword("DBO") && isOperator(tokens[at + 1], ".")) at += 2;
        // Temporary tables and names with a further qualifier are passed over.
        if (at >= n || tokens[at].type != TokenType::Name || tokens[at].temp || (at + 1 < n && isOperator(tokens[at + 1], "."))) {
            i = at;
            continue;
        }
        const QString table = tokens[at].text;
        ++at;
        QStringList columns;
        if (at < n && isOperator(tokens[at], "(")) {
            ++at;
            while (at < n && tokens[at].type == TokenType::Name) {
                columns << tokens[at].text;
                ++at;
                if (at < n && isOperator(tokens[at], ",")) ++at;
                else break;
            }
            // A column list that is not plain names up to its closing bracket is dropped, and the
            // statement is skipped below.
            if (at < n && isOperator(tokens[at], ")")) ++at;
            else columns.clear();
        }
        if (columns.isEmpty() || at >= n || !tokens[at].isKeyword("VALUES")) {
            i = at;
            continue;
        }
        ++at;
        // The rows of a text mostly go into one table by the same columns.
        if (table != lastTable || columns != lastColumns) {
            takes.clear();
            for (const QString& c : std::as_const(columns)) takes.push_back(takesLiteral(table, c));
            lastTable = table;
            lastColumns = columns;
        }
        // One row after another, each of exactly as many items as columns.
        while (at < n && isOperator(tokens[at], "(")) {
            std::vector<Item> items;
            // Brackets opened inside an item: the comma in f(1, 2) does not end the item, as it
            // stands at depth 1.
            int depth = 0;
            size_t from = ++at;
            for (; at < n && tokens[at].type != TokenType::End; ++at) {
                const Token& t = tokens[at];
                if (isOperator(t, "(")) ++depth;
                else if (isOperator(t, ")") && depth > 0) --depth;
                else if (depth == 0 && (isOperator(t, ",") || isOperator(t, ")"))) {
                    items.push_back({from, at});
                    from = at + 1;
                    if (isOperator(t, ")")) break;
                }
            }
            // The text ended inside the row, so none of its items are taken.
            if (at >= n || !isOperator(tokens[at], ")")) break;
            ++at;
            // A row with another number of items cannot be matched to the columns; it stays as
            // written and the next row is still looked at.
            if (qsizetype(items.size()) == columns.size()) {
                for (size_t k = 0; k < items.size(); ++k) {
                    const Item& item = items[k];
                    if (!takes[k]) continue;
                    const size_t width = item.to - item.from;
                    const Token& first = tokens[item.from];
                    if (width == 1 && first.type == TokenType::String) {
                        // Never a null text: an empty literal is empty text, not NULL.
                        taken.push_back({first.position, first.end, Variant(first.text.isNull() ? QStringLiteral("") : first.text),
                                         LiteralKind::Text});
                    } else if (width == 1 && first.type == TokenType::Number) {
                        if (auto v = numberValue(first.text)) taken.push_back({first.position, first.end, v->first, v->second});
                    } else if (width == 2 && isOperator(first, "-") && tokens[item.from + 1].type == TokenType::Number) {
                        const Token& number = tokens[item.from + 1];
                        // The sign is joined on before the number is read, so -9223372036854775808
                        // still fits, and the range starts at the sign so that "?" replaces both
                        // tokens.
                        if (auto v = numberValue(u'-' + number.text)) taken.push_back({first.position, number.end, v->first, v->second});
                    }
                }
            }
            if (at < n && isOperator(tokens[at], ",")) ++at;
            else break;
        }
        // Goes on behind what was read, so the scan never returns to a token it has passed.
        i = at;
    }
    if (taken.empty()) return std::nullopt;
    LiftedText out;
    int copied = 0;
    // The values were noted from left to right, so each step copies the text since the last one,
    // puts "?" and jumps over the literal.
    for (Taken& t : taken) {
        out.text += QStringView(text).mid(copied, t.from - copied);
        out.text += u'?';
        copied = t.to;
        out.values.push_back(std::move(t.value));
        out.kinds.push_back(t.kind);
    }
    out.text += QStringView(text).mid(copied);
    return out;
}

} // namespace orvia::sql
