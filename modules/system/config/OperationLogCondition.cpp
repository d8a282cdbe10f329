/*
 * Builds the WHERE text of the log query from whichever fields are filled in; blank ones add
 * nothing, and a bill number returns early and leaves out the rest.
 */
#include "modules/system/config/OperationLogCondition.h"

#include "modules/system/config/TextConditions.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::system {

namespace {

// Blank entries are dropped, so a list of blanks gives an empty string and its caller skips the
// condition instead of writing "in ()".
QString quotedList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& i : items)
        if (!i.trimmed().isEmpty()) quoted << sql::quotedLiteral(i.trimmed());
    return quoted.join(u',');
}

QString dayStart(const QDate& d) { return sql::quotedLiteral(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")); }

} // namespace

QString OperationLogCondition::sql() const
{
    if (!billNo.trimmed().isEmpty()) return ContainsCondition(QStringLiteral("BlNo"), billNo);
    // The neutral start lets each later part begin with "and", and keeps the condition valid when
    // no field is filled.
    QString out = QStringLiteral(" 1=1 ");
    if (const QString kinds = quotedList(billKinds); !kinds.isEmpty())
        out += QStringLiteral(" and BlKindNo in (%1) ").arg(kinds);
    // HandleManNo is compared with employee names, hence the subquery from number to EmpNm.
    if (const QString ops = quotedList(operators); !ops.isEmpty())
        out += QStringLiteral(" and HandleManNo in (SELECT TAF074.EmpNm FROM TAF074 LEFT OUTER JOIN TAQ005 ON "
                              "TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.HandlerNo IN (%1)) ")
                   .arg(ops);
    if (from.isValid()) out += QStringLiteral(" and HandleTime >= %1 ").arg(dayStart(from));
    if (to.isValid()) out += QStringLiteral(" and HandleTime < %1 ").arg(dayStart(to.addDays(1)));
    if (!memo.trimmed().isEmpty()) out += QStringLiteral(" and ") + ContainsCondition(QStringLiteral("Memo"), memo);
    return out;
}

} // namespace orvia::modules::system
