/*
 * Picks the level columns out of a form's text by pattern, and cuts the element such a column asks
 * for out of one row's path.
 */
#include "database/procedures/reports/ReportLevelColumns.h"

#include "platform/core/Exceptions.h"

#include <QRegularExpression>

namespace orvia::procedures {

std::vector<LevelColumn> levelColumns(const QString& text, const QString& codePath, const QString& namePath)
{
    // Anchored at both ends, so a line with anything after its alias does not match and is skipped
    // without an error.
    static const QRegularExpression line(
        QStringLiteral("^,\\s*dbo\\.GetSubPathEx(?:_2)?\\(\\s*[A-Za-z_]\\w*\\.([A-Za-z_]\\w*)\\s*,\\s*(\\d{1,2})\\s*\\)\\s+as\\s+([A-Za-z_]\\w{0,63})$"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<LevelColumn> out;
    for (const QString& l : text.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        const auto m = line.match(l.trimmed());
        if (!m.hasMatch()) continue;
        const QString path = m.captured(1);
        const bool isName = path.compare(namePath, Qt::CaseInsensitive) == 0;
        if (!isName && path.compare(codePath, Qt::CaseInsensitive) != 0)
            throw EDatabaseError(QStringLiteral("报表的分级列不对：%1").arg(l.trimmed()));
        out.push_back({m.captured(3), isName, m.captured(2).toInt()});
    }
    return out;
}

Variant pathElement(const QString& path, int position)
{
    // Empty parts are dropped, so the outer slashes do not count: position 2 of "/a/b/c/" is "b",
    // position 4 is null.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (position < 1 || position > parts.size()) return Variant::null();
    return Variant(parts.at(position - 1));
}

} // namespace orvia::procedures
