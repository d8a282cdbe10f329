/*
 * Narrows a shared list of named values to those a statement's text mentions before running it.
 */
#include "framework/data/query/QuerySql.h"

#include <QRegularExpression>

namespace orvia::querysql {

bills::SqlArgs argsOf(const QString& text, const bills::SqlArgs& args)
{
    bills::SqlArgs out;
    // The word boundary keeps :No from matching inside :Note; letter case is ignored.
    for (const auto& a : args)
        if (text.contains(QRegularExpression(QStringLiteral(":%1\\b").arg(a.first), QRegularExpression::CaseInsensitiveOption)))
            out.push_back(a);
    return out;
}

void execute(TADOConnection& connection, const QString& text, const bills::SqlArgs& args)
{
    bills::execute(connection, text, argsOf(text, args));
}

} // namespace orvia::querysql
