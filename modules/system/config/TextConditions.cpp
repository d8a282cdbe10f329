/*
 * Builds a LIKE condition, escaping the typed text first and quoting it afterwards; the ESCAPE
 * clause makes the backslashes count as escapes.
 */
#include "modules/system/config/TextConditions.h"

#include "framework/common/TextSearchConditions.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::system {

QString ContainsCondition(const QString& field, const QString& text)
{
    return field + QStringLiteral(" LIKE ") + sql::quotedLiteral(LikeContainsPattern(text.trimmed())) +
           QStringLiteral(" ESCAPE '\\'");
}

} // namespace orvia::modules::system
