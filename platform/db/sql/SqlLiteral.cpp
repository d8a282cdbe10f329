/*
 * Doubles quotes when a literal is built and halves them when it is read back, so literalText
 * undoes quotedLiteral.
 */
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::sql {

QString doubledQuotes(const QString& text)
{
    return QString(text).replace(u'\'', QLatin1String("''"));
}

QString quotedLiteral(const QString& text)
{
    return u'\'' + doubledQuotes(text) + u'\'';
}

QString literalText(const QString& literal)
{
    // A lone quote passes both end tests, so the size is needed too.
    if (literal.size() < 2 || !literal.startsWith(u'\'') || !literal.endsWith(u'\'')) return literal;
    return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

} // namespace orvia::sql
