/*
 * Builds the condition from three alternatives: unmarked rows pass under both rules, while the
 * test on the other bill's number is reversed between the rules and between "T" and "F".
 */
#include "domain/funds/SingleCount.h"

namespace orvia::funds {

QString singleCountCondition(SingleCount rule, const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + u'.';
    const QString mark = p + QStringLiteral("UniteSplitMark"), other = QStringLiteral("COALESCE(%1UniteSplitBlNo, '')").arg(p);
    const char* mergedSide = rule == SingleCount::Books ? "=" : "<>";
    const char* splitSide = rule == SingleCount::Books ? "<>" : "=";
    return QStringLiteral("(COALESCE(%1, '') = '' OR (%1 = 'T' AND %2 %3 '') OR (%1 = 'F' AND %2 %4 ''))")
        .arg(mark, other, QLatin1String(mergedSide), QLatin1String(splitSide));
}

} // namespace orvia::funds
