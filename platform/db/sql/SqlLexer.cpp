/*
 * Splits SQL text into a flat vector of tokens in a single left-to-right pass. Spaces and comments
 * yield no token, and the last token is an End marker. The branches of the loop are tried in a
 * fixed order, because several forms share a first character and the more specific one has to be
 * tested first. Text that fits no branch, or a comment, string or quoted name left open, ends the
 * pass with an ESqlTranslateError carrying a short excerpt of the source.
 */
#include "platform/db/sql/SqlLexer.h"

#include <cctype>
#include <vector>

#include "platform/db/sql/SqlError.h"

namespace orvia::sql {

// A delimited or temporary name never matches, so [select] or #select stays usable as an
// identifier, while a bare select matches in any letter case.
bool Token::isKeyword(const char* upper) const
{
    return type == TokenType::Name && !quoted && !temp && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

namespace {

// Letters are Unicode letters, so unquoted names need not be ASCII. Digits, $, # and @ may only
// follow the first character.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'@';
}

// mid() clips at the end of the text, so fewer than 30 characters may come back.
QString near(const QString& text, int pos)
{
    return text.mid(pos, 30);
}

} // namespace

std::vector<Token> tokenize(const QString& text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    out.reserve(size_t(n) / 4 + 4);
    int i = 0;
    // The returned pointer is good only until the next push, which may reallocate the vector;
    // callers set end, quoted or temp through it at once.
    auto push = [&](TokenType type, QString value, int pos) {
        Token t;
        t.type = type;
        t.text = std::move(value);
        t.position = pos;
        out.push_back(std::move(t));
        return &out.back();
    };
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            // Stops on the newline itself, which the space branch then skips.
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                throw ESqlTranslateError(QStringLiteral("未结束的注释"), near(text, i));
            i = end + 2;
            continue;
        }
        // Taken before an N prefix is skipped, so the token's position covers the prefix too.
        const int start = i;
        if ((c == u'N' || c == u'n') && i + 1 < n && text[i + 1] == u'\'') {
            ++i; // N'..' is an ordinary literal here: every text is Unicode
        }
        if (text[i] == u'\'') {
            QString value;
            ++i;
            // Most literals hold no doubled quote: taken in one piece.
            const qsizetype close = text.indexOf(u'\'', i);
            // A quote followed by another is an escaped one, and i is left untouched for the loop
            // below to reread the literal. For 'it''s' the first quote found is at offset 3 with
            // another at 4, so the loop builds it's and ends at 7. An empty '' is settled here.
            if (close >= 0 && !(close + 1 < n && text[close + 1] == u'\'')) {
                value = text.mid(i, close - i);
                i = int(close) + 1;
                push(TokenType::String, value, start)->end = i;
                continue;
            }
            for (;;) {
                if (i >= n)
                    throw ESqlTranslateError(QStringLiteral("未结束的字符串"), near(text, start));
                if (text[i] == u'\'') {
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            push(TokenType::String, value, start)->end = i;
            continue;
        }
        // Doubling the closing character escapes it: [a]]b] gives a]b. Double quotes delimit a
        // name here, not a string.
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    throw ESqlTranslateError(QStringLiteral("未结束的名称"), near(text, start));
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            Token* t = push(TokenType::Name, value, start);
            t->quoted = true;
            // [#t] and #t both end up as text t with temp set; only the first is also marked
            // quoted.
            if (value.startsWith(u'#')) {
                t->temp = true;
                t->text = value.mid(1);
            }
            continue;
        }
        if (c == u'#' && i + 1 < n && (isNameStart(text[i + 1]) || text[i + 1] == u'#')) {
            ++i;
            if (text[i] == u'#')
                throw ESqlTranslateError(QStringLiteral("全局临时表 ##"), near(text, start));
            while (i < n && isNamePart(text[i]))
                ++i;
            Token* t = push(TokenType::Name, text.mid(start + 1, i - start - 1), start);
            t->temp = true;
            continue;
        }
        if (isNameStart(c)) {
            while (i < n && isNamePart(text[i]))
                ++i;
            push(TokenType::Name, text.mid(start, i - start), start);
            continue;
        }
        // Has to precede the decimal branch, which would take the 0 alone and leave x89504E47 to
        // be read as a name.
        if (c == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
            // A binary value written as its bytes in hexadecimal: 0x89504E47.
            i += 2;
            // isxdigit is defined only for unsigned char values and EOF, so characters beyond
            // ASCII are replaced by 0, which is no hex digit and ends the run.
            while (i < n && isxdigit(text[i].unicode() < 128 ? int(text[i].unicode()) : 0))
                ++i;
            push(TokenType::Number, text.mid(start, i - start), start)->end = i;
            continue;
        }
        // A dot starts a number only before a digit: .5 is one token, while the dot in a.b falls
        // through to the operators.
        if (c.isDigit() || (c == u'.' && i + 1 < n && text[i + 1].isDigit())) {
            while (i < n && text[i].isDigit())
                ++i;
            if (i < n && text[i] == u'.') {
                ++i;
                while (i < n && text[i].isDigit())
                    ++i;
            }
            if (i < n && (text[i] == u'e' || text[i] == u'E')) {
                // Looks ahead with j and moves i only once an exponent digit is found. 1e-5 is one
                // number, but 1else gives 1 and then the name else.
                int j = i + 1;
                if (j < n && (text[j] == u'+' || text[j] == u'-'))
                    ++j;
                if (j < n && text[j].isDigit()) {
                    i = j;
                    while (i < n && text[i].isDigit())
                        ++i;
                }
            }
            // "= 1union" is a number and a keyword, as the server reads it.
            push(TokenType::Number, text.mid(start, i - start), start)->end = i;
            continue;
        }
        if (c == u'?') {
            // Empty text tells a positional ? from a named parameter, whose text is its name
            // without the colon.
            push(TokenType::Parameter, QString(), start);
            ++i;
            continue;
        }
        // In :: the second colon is no name start, so the pair falls through to the two-character
        // operators.
        if (c == u':' && i + 1 < n && isNameStart(text[i + 1])) {
            ++i;
            while (i < n && (text[i].isLetterOrNumber() || text[i] == u'_'))
                ++i;
            push(TokenType::Parameter, text.mid(start + 1, i - start - 1), start);
            continue;
        }
        if (c == u'@') {
            ++i;
            // The @ stays in the text, and since @ is also a name part, @@ROWCOUNT is read whole.
            while (i < n && isNamePart(text[i]))
                ++i;
            push(TokenType::Variable, text.mid(start, i - start), start);
            continue;
        }
        // Tried before the single characters, or <= would come out as < and =.
        static const char* const twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>", "||", "::"};
        bool matched = false;
        for (const char* op : twoChar) {
            if (i + 1 < n && text[i] == QLatin1Char(op[0]) && text[i + 1] == QLatin1Char(op[1])) {
                push(TokenType::Operator, QString::fromLatin1(op), start);
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        static const QString single = QStringLiteral("(),.;+-*/%=<>&|^~");
        if (const qsizetype op = single.indexOf(c); op >= 0) {
            // Shared texts: a text of many rows has many of these.
            static const std::vector<QString> texts = [] {
                // Built in the order of single, so an index found there is valid here as well.
                std::vector<QString> all;
                for (QChar ch : single) all.emplace_back(ch);
                return all;
            }();
            push(TokenType::Operator, texts[size_t(op)], start);
            ++i;
            continue;
        }
        throw ESqlTranslateError(QStringLiteral("无法识别的字符 %1").arg(c), near(text, start));
    }
    // Even empty input yields this token, so the result always has a last element to stop at.
    push(TokenType::End, QString(), n);
    return out;
}

} // namespace orvia::sql
