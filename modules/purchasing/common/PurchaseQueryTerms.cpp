#include "modules/purchasing/common/PurchaseQueryTerms.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QDate>

namespace orvia::modules::purchasing {

namespace {

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

} // namespace

void AddLikeTerm(TSqlCondition& c, const QString& field, const QString& typed)
{
    c.sql(field + QStringLiteral(" LIKE ")).value(LikeContainsPattern(typed.trimmed())).sql(QStringLiteral(" ESCAPE '\\'"));
}

void AddContainsTerm(TSqlCondition& c, const QString& field, const QString& typed)
{
    if (typed.trimmed().isEmpty()) return;
    c.sql(QStringLiteral(" AND "));
    AddLikeTerm(c, field, typed);
}

void AddDayRangeTerm(TSqlCondition& c, const QString& field, const TDateEdit* from, const TDateEdit* to)
{
    const bool hasFrom = from && !from->isEmpty(), hasTo = to && !to->isEmpty();
    if (hasFrom && hasTo && from->date() > to->date())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (hasFrom) c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" >= ")).value(Variant(DateTime::fromQDate(from->date())));
    // A "to" day ends where the next day begins.
    if (hasTo) c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" < ")).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
}

QString MonthToDateCondition(const QString& field, TADOConnection* connection)
{
    const QDate today = GetServerDateTime(connection).toQDateTime().date();
    return QStringLiteral("%1 >= '%2' AND %1 < '%3'").arg(field, dayText(QDate(today.year(), today.month(), 1)), dayText(today.addDays(1)));
}

} // namespace orvia::modules::purchasing
