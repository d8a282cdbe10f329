/*
 * Parses and computes the text in one recursive descent: sum calls product, product calls factor,
 * and factor returns to sum for a bracket, so * and / bind tighter than + and -. The three share
 * the position m_at, which only moves forward. Evaluate makes a new Parser for each call, so
 * nothing carries over from one evaluation to the next.
 */
#include "modules/exchange/check/TwoFieldFormula.h"

#include "platform/core/Exceptions.h"

namespace orvia::modules::exchange {

namespace {

class Parser {
public:
    Parser(const QString& text, double a, double b) : m_text(text), m_a(a), m_b(b) {}
    std::optional<double> run()
    {
        std::optional<double> v = sum();
        skip();
        // Text left over after a whole expression is an error: "A B" stops before B and raises.
        if (m_at != m_text.size()) fail();
        return v;
    }

private:
    [[noreturn]] void fail() const { throw EDatabaseError(QStringLiteral("公式“%1”无效。").arg(m_text)); }
    void skip()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace()) ++m_at;
    }
    bool take(QChar c)
    {
        skip();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    std::optional<double> sum()
    {
        std::optional<double> v = product();
        for (;;) {
            if (take(u'+')) {
                // The right operand is parsed even when v already has no value, so the rest of the
                // text is still checked for errors.
                const auto r = product();
                v = v && r ? std::optional(*v + *r) : std::nullopt;
            } else if (take(u'-')) {
                const auto r = product();
                v = v && r ? std::optional(*v - *r) : std::nullopt;
            } else {
                return v;
            }
        }
    }
    std::optional<double> product()
    {
        std::optional<double> v = factor();
        for (;;) {
            if (take(u'*')) {
                const auto r = factor();
                v = v && r ? std::optional(*v * *r) : std::nullopt;
            } else if (take(u'/')) {
                const auto r = factor();
                // With A and B both 0, A/(A+B) has no value; with 3 and 1 it gives 0.75.
                v = v && r && *r != 0.0 ? std::optional(*v / *r) : std::nullopt;
            } else {
                return v;
            }
        }
    }
    std::optional<double> factor()
    {
        if (take(u'(')) {
            const auto v = sum();
            if (!take(u')')) fail();
            return v;
        }
        if (take(u'A') || take(u'a')) return m_a;
        if (take(u'B') || take(u'b')) return m_b;
        skip();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.')) ++m_at;
        bool ok = false;
        const double n = m_text.mid(start, m_at - start).toDouble(&ok);
        // An empty run of digits fails here, as does "1.2.3". A leading sign is not part of a
        // number, so "-A" raises too.
        if (!ok) fail();
        return n;
    }

    const QString& m_text;
    double m_a, m_b;
    qsizetype m_at = 0;
};

} // namespace

std::optional<double> TwoFieldFormula::Evaluate(double a, double b) const { return Parser(m_text, a, b).run(); }

} // namespace orvia::modules::exchange
