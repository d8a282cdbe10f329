/*
 * Turns a formula from its stored form into its display form or back, word by word, and judges
 * whether it is good. Both setters empty the reference lists, translate the text while note
 * collects the items met, and end in finish, which parses the stored form and then looks for
 * unregistered items. The texts and the error are worked out with the items registered at that
 * moment, so items must be added before a formula is set.
 */
#include "modules/payroll/formula/TExpression.h"

namespace orvia::modules::payroll {

namespace {

// Blanks end a word here, so a registered name with a blank or an operator in it is looked up in
// pieces: "A B" as A, then B.
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case '+': case '-': case '*': case '/': case '(': case ')': case ',': case '<': case '=': case '>': return true;
    default: return c.isSpace() || c.category() == QChar::Other_Control;
    }
}

} // namespace

void TExpression::ClearItems()
{
    // The hashes hold positions in the two lists, so all four are emptied together.
    m_codes.clear();
    m_names.clear();
    m_byCode.clear();
    m_byName.clear();
}

void TExpression::AddItem(const QString& code, const QString& name)
{
    if (code.isEmpty() || m_byCode.contains(code.toLower())) return;
    const QString shown = name.isEmpty() ? code : name;
    m_byCode.insert(code.toLower(), int(m_codes.size()));
    // When two codes share a name, the first registered keeps the way back from name to code.
    if (!m_byName.contains(shown.toLower())) m_byName.insert(shown.toLower(), int(m_codes.size()));
    m_codes << code;
    m_names << shown;
}

bool TExpression::HasItem(const QString& code) const { return m_byCode.contains(code.toLower()); }

QString TExpression::CodeToName(const QString& code) const
{
    const auto at = m_byCode.find(code.toLower());
    return at == m_byCode.end() ? code : m_names[*at];
}

QString TExpression::NameToCode(const QString& name) const
{
    const auto at = m_byName.find(name.toLower());
    return at == m_byName.end() ? name : m_codes[*at];
}

QString TExpression::translate(const QString& text, const std::function<QString(const QString&)>& word)
{
    QString out, current;
    for (QChar c : text) {
        if (!isSeparator(c)) {
            current += c;
            continue;
        }
        if (!current.isEmpty()) out += word(current);
        current.clear();
        out += c;
    }
    // The last word has no separator behind it to flush it: in "A*(B+2)" the ")" flushes 2, in
    // "A+B" only this line hands over B.
    if (!current.isEmpty()) out += word(current);
    return out;
}

void TExpression::note(const QString& code)
{
    if (!m_all.contains(code, Qt::CaseInsensitive)) m_all << code;
    if (HasItem(code) && !m_referenced.contains(code, Qt::CaseInsensitive)) m_referenced << code;
}

bool TExpression::SetExpression(const QString& stored)
{
    m_referenced.clear();
    m_all.clear();
    m_stored = stored.trimmed();
    m_display = translate(m_stored, [this](const QString& w) {
        // Numbers and keywords are sorted out first, so they never reach note as references.
        if (isFormulaNumber(w)) return w;
        if (isFunctionKeyword(w)) return functionCaption(w);
        note(w);
        return CodeToName(w);
    });
    return finish();
}

bool TExpression::SetDisplayExpression(const QString& display)
{
    m_referenced.clear();
    m_all.clear();
    m_display = display.trimmed();
    m_stored = translate(m_display, [this](const QString& w) {
        if (isFormulaNumber(w)) return w;
        if (isFunctionCaption(w)) return functionKeyword(w);
        const QString code = NameToCode(w);
        note(code);
        return code;
    });
    return finish();
}

bool TExpression::finish()
{
    m_error.clear();
    if (!m_calculator.Parse(m_stored)) {
        m_error = m_calculator.LastError();
        return false;
    }
    // Reached only by text that parses, so a syntax error is reported before an unknown item.
    for (const QString& code : m_all)
        if (!HasItem(code)) {
            m_error = QStringLiteral("公式中的“%1”不是可用的项目或函数").arg(code);
            return false;
        }
    return true;
}

bool TExpression::AllReferencesKnown() const
{
    for (const QString& code : m_all)
        if (!HasItem(code)) return false;
    return true;
}

void TExpression::SetOnGetValue(ItemValueProvider provider)
{
    m_provider = provider;
    m_calculator.SetOnGetValue(std::move(provider));
}

QString TExpression::Substitute(const QString& stored) const
{
    return translate(stored, [this](const QString& w) {
        if (isFormulaNumber(w) || isFunctionKeyword(w)) return w;
        // A value goes in as it is: with A 3 and B -5, "A-B" becomes "3--5".
        return m_provider ? m_provider(w) : w;
    });
}

} // namespace orvia::modules::payroll
