/*
 * Builds LIKE and IN conditions as SQL text. Search text is first escaped for LIKE, then wrapped
 * in "%" and only then quoted as a literal, so the added wildcards work while typed ones match
 * themselves.
 */
#include "framework/common/TextSearchConditions.h"

#include "platform/db/sql/SqlLiteral.h"

#include <QStringList>

namespace orvia {

namespace {

QString likeEscaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_' || c == u'[') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

QString LikeContainsPattern(const QString& text) { return u'%' + likeEscaped(text) + u'%'; }

QString LikeStartsWithPattern(const QString& text) { return likeEscaped(text) + u'%'; }

namespace {

QString containsLiteral(const QString& text)
{
    return sql::quotedLiteral(LikeContainsPattern(text)) + QStringLiteral(" ESCAPE '\\'");
}

} // namespace

QString BuildWordsLikeCondition(const QString& field, const QString& op, const QString& words)
{
    QStringList terms;
    QString rest = words;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(u' ');
        const QString word = (blank < 0 ? rest : rest.left(blank)).trimmed();
        // Trimming the rest swallows runs of blanks, and a trailing blank leaves nothing, so the
        // loop ends without an empty last term.
        rest = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
        terms << field + QStringLiteral(" like ") + containsLiteral(word);
    }
    return terms.join(u' ' + op.trimmed() + u' ');
}

QString BuildLikeOrInCondition(const QString& field, const QString& value, bool forceLike)
{
    if (forceLike || !value.contains(u','))
        return QStringLiteral(" %1 LIKE %2 ").arg(field, containsLiteral(value));
    QStringList items;
    // Empty pieces are kept: a,,b gives 'a','','b'.
    for (const QString& v : value.split(u',')) items << sql::quotedLiteral(v);
    return QStringLiteral(" %1 IN (%2) ").arg(field, items.join(u','));
}

} // namespace orvia
