/*
 * Rewrites and orders income formulas as text, without working out values. One scanner, mapItems,
 * finds the item words, and both the reference list and the expansion run on it with their own
 * callbacks. Expansion recurses through the map, carrying the chain of codes in progress so that a
 * loop is noticed. Codes match without regard to case.
 */
#include "modules/payroll/formula/IncomeFormulas.h"

#include "modules/payroll/formula/TCalculateExpressionsEx.h"

#include <QSet>

namespace orvia::modules::payroll {

namespace {

bool isOperator(QChar c)
{
    switch (c.unicode()) {
    case '+': case '-': case '*': case '/': case '(': case ')': case ',': case '<': case '=': case '>': return true;
    default: return false;
    }
}

// Replaces every item word of a stored formula by what `item` gives.
QString mapItems(const QString& stored, const std::function<QString(const QString&)>& item)
{
    QString out, word;
    const auto flush = [&] {
        // The word is tested without its outer blanks but put back with them. In MAX( A ,2) only A
        // reaches `item`; MAX and 2 are copied.
        const QString bare = word.trimmed();
        if (!bare.isEmpty() && !isFormulaNumber(bare) && !isFunctionKeyword(bare)) {
            const int lead = int(word.indexOf(bare));
            out += word.left(lead) + item(bare) + word.mid(lead + bare.size());
        } else {
            out += word;
        }
        word.clear();
    };
    for (QChar c : stored) {
        if (isOperator(c)) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

// A hash lookup would be case-sensitive, hence the scan. Empty text means no formula, whether the
// code is absent or its formula blank.
QString find(const FormulaMap& formulas, const QString& code)
{
    for (auto it = formulas.begin(); it != formulas.end(); ++it)
        if (it.key().compare(code, Qt::CaseInsensitive) == 0) return it.value().trimmed();
    return {};
}

QString expand(const QString& code, const FormulaMap& formulas, QStringList& chain)
{
    // With A reading B and B reading A, expanding A meets A again while the chain is A, B; the
    // message shows A → B → A.
    for (const QString& on : chain)
        if (on.compare(code, Qt::CaseInsensitive) == 0) {
            QStringList loop = chain.mid(int(chain.indexOf(on)));
            loop << code;
            throw QStringLiteral("公式循环引用：%1").arg(loop.join(QStringLiteral(" → ")));
        }
    chain << code;
    const QString out = mapItems(find(formulas, code), [&](const QString& item) {
        const QString inner = find(formulas, item);
        // The brackets keep the inner formula whole: A = B*2 with B = C+D gives (C+D)*2, not
        // C+D*2.
        return inner.isEmpty() ? item : u'(' + expand(item, formulas, chain) + u')';
    });
    // Leaving the chain on the way back lets two branches read the same item without being taken
    // for a loop.
    chain.removeLast();
    return out;
}

} // namespace

QStringList formulaReferences(const QString& stored)
{
    QStringList out;
    mapItems(stored, [&](const QString& item) {
        if (!out.contains(item, Qt::CaseInsensitive)) out << item;
        return item;
    });
    return out;
}

QString expandFormula(const QString& code, const FormulaMap& formulas)
{
    QStringList chain;
    return expand(code, formulas, chain);
}

QStringList dependentsInOrder(const QString& code, const FormulaMap& formulas)
{
    // Who reads whom, then a depth-first walk that places a kind after everything it reads.
    QHash<QString, QStringList> reads;
    for (auto it = formulas.begin(); it != formulas.end(); ++it) reads.insert(it.key().toLower(), formulaReferences(it.value()));
    QSet<QString> affected;
    bool grew = true;
    // Repeats until a pass adds nothing, because a kind found late can make one that was passed
    // over earlier count.
    while (grew) {
        grew = false;
        for (auto it = reads.begin(); it != reads.end(); ++it) {
            if (affected.contains(it.key())) continue;
            for (const QString& r : it.value())
                if (r.compare(code, Qt::CaseInsensitive) == 0 || affected.contains(r.toLower())) {
                    affected.insert(it.key());
                    grew = true;
                    break;
                }
        }
    }
    // In a loop the changed kind turns up as its own dependent, so it is taken out.
    affected.remove(code.toLower());
    QStringList order;
    QSet<QString> placed, visiting;
    std::function<void(const QString&)> place = [&](const QString& k) {
        // `visiting` ends the recursion when formulas read each other in a loop.
        if (placed.contains(k) || visiting.contains(k)) return;
        visiting.insert(k);
        for (const QString& r : reads.value(k))
            if (affected.contains(r.toLower())) place(r.toLower());
        visiting.remove(k);
        placed.insert(k);
        for (auto it = formulas.begin(); it != formulas.end(); ++it)
            if (it.key().toLower() == k) order << it.key();
    };
    QStringList keys(affected.begin(), affected.end());
    // A set has no fixed order, so sorting makes the result repeatable. If B reads C and C reads
    // A, a change of A starts at b, places c first and gives C, B.
    keys.sort();
    for (const QString& k : keys) place(k);
    return order;
}

} // namespace orvia::modules::payroll
