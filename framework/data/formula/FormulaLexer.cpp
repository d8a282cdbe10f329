/*
 * Brings stored formula text to one spelling, cuts it into operands, operators and parentheses,
 * and lists the rows it names. SplitNormalised chains the rewriting and the cutting, and
 * RowsReferredTo works on its tokens. SplitFormula puts each character into exactly one token, so
 * JoinTokens gives back the text that was cut.
 */
#include "framework/data/formula/FormulaLexer.h"

namespace orvia::formula {

QString NormaliseFormula(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u' ': case u'\t': case u'\r': case u'\n': case u'\u3000': break;
        case u'（': out += u'('; break;
        case u'）': out += u')'; break;
        case u'＋': out += u'+'; break;
        case u'－': out += u'-'; break;
        case u'＊': out += u'*'; break;
        case u'／': out += u'/'; break;
        case u'［': out += u'['; break;
        case u'］': out += u']'; break;
        case u'，': out += u','; break;
        case u'’': case u'‘': out += u'\''; break;
        default: out += c;
        }
    }
    // Must follow the loop: with blanks gone and quotes in ASCII, 利润表（ ‘收入’ ） is matched too and
    // becomes 利润表['收入']. SplitFormula then keeps the quoted name inside one operand, where
    // parentheses would cut it off.
    out.replace(QLatin1String("('"), QLatin1String("['")).replace(QLatin1String("')"), QLatin1String("']"));
    return out;
}

FormulaTokens SplitFormula(const QString& text)
{
    FormulaTokens out;
    QString operand;
    int depth = 0;
    const auto flush = [&] {
        // Two cuts in a row, as in "*(", have nothing between them and must not yield an empty
        // operand.
        if (!operand.isEmpty()) out.push_back({FormulaToken::Operand, operand});
        operand.clear();
    };
    for (const QChar c : text) {
        // In A[1-2]+B the minus is met at depth 1 and the plus at depth 0, giving A[1-2], + and B.
        // A "]" with no open "[" stays operand text, so depth never falls below 0; an unclosed "["
        // keeps the rest of the text in one operand.
        if (c == u'[') ++depth;
        else if (c == u']' && depth > 0) --depth;
        else if (depth == 0) {
            FormulaToken::Kind kind;
            bool cuts = true;
            switch (c.unicode()) {
            // A leading sign is an operator as well: -5 gives - and 5.
            case u'+': case u'-': case u'*': case u'/': kind = FormulaToken::Operator; break;
            case u'(': kind = FormulaToken::Open; break;
            case u')': kind = FormulaToken::Close; break;
            default: cuts = false; kind = FormulaToken::Operand;
            }
            if (cuts) {
                flush();
                out.push_back({kind, QString(c)});
                continue;
            }
        }
        operand += c;
    }
    flush();
    return out;
}

FormulaTokens SplitNormalised(const QString& text) { return SplitFormula(NormaliseFormula(text)); }

QString JoinTokens(const FormulaTokens& tokens)
{
    QString out;
    for (const FormulaToken& t : tokens) out += t.text;
    return out;
}

QStringList TokenTexts(const FormulaTokens& tokens)
{
    QStringList out;
    for (const FormulaToken& t : tokens) out << t.text;
    return out;
}

QStringList RowsReferredTo(const QString& formula)
{
    QStringList out;
    for (const FormulaToken& t : SplitNormalised(formula)) {
        bool number = false;
        t.text.toDouble(&number);
        if (!t.isOperand() || number) continue;
        QString row = t.text;
        // The first reference found in this order decides. SUM[RN001|2] is cut to RN001|2] , then
        // at the bracket to RN001|2 and at the bar to RN001. An operand with none of the three is
        // taken whole.
        for (const char* reference : {"CELL[", "PIRC[", "SUM["}) {
            const qsizetype at = t.text.indexOf(QLatin1String(reference));
            if (at < 0) continue;
            row = t.text.mid(at + qsizetype(qstrlen(reference)));
            row.truncate(row.indexOf(u']') < 0 ? row.size() : row.indexOf(u']'));
            if (const qsizetype bar = row.indexOf(u'|'); bar >= 0) row.truncate(bar);
            break;
        }
        if (!row.isEmpty() && !out.contains(row)) out << row;
    }
    return out;
}

} // namespace orvia::formula
