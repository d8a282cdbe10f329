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

} // namespace orvia::sql
