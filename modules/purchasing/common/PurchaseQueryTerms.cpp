/*
 * Builds the WHERE terms of the purchasing lists from what the query controls hold. Most terms
 * bring their own leading " AND " and add nothing when their control is empty, so a caller starts
 * with a condition that holds and appends them in any order. Values typed or chosen go in as
 * parameters, while field names are pasted into the text and must come from the code.
 * MonthToDateCondition stands apart: it returns plain text with the dates written in.
 */
#include "modules/purchasing/common/PurchaseQueryTerms.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QDate>

namespace orvia::modules::purchasing {

namespace {

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

} // namespace

// The backslash that escapes wildcards in the pattern has to be named by ESCAPE, or it would be
// matched as an ordinary character: "5%" becomes "%5\%%" and finds a real percent sign. Blank text
// is not caught here and would match any value that is not null, so callers check first.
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

// Either end may be missing, and a range of one day is allowed. From the 3rd to the 5th gives >=
// the 3rd and < the 6th, so a bill of 18:30 on the 5th is found. The check throws before anything
// is appended, leaving the condition as it was.
void AddDayRangeTerm(TSqlCondition& c, const QString& field, const TDateEdit* from, const TDateEdit* to)
{
    const bool hasFrom = from && !from->isEmpty(), hasTo = to && !to->isEmpty();
    if (hasFrom && hasTo && from->date() > to->date())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (hasFrom) c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" >= ")).value(Variant(DateTime::fromQDate(from->date())));
    // A "to" day ends where the next day begins.
    if (hasTo) c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" < ")).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
}

QStringList ChosenLookupKeys(const TvqLookUpComboBox2* choice)
{
    if (!choice) return {};
    const QString value = choice->Value();
    // The two special keys are tested before the value is taken as a plain one; they stand for a
    // choice and are not codes stored in a table.
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return choice->ChosenKeys();
    if (value == TvqLookUpComboBox2::CurrentUserKey) return {TvqLookUpComboBox2::OperatorEmpNo()};
    return value.trimmed().isEmpty() ? QStringList() : QStringList{value};
}

void AddChoiceTerm(TSqlCondition& c, const QString& field, const TvqLookUpComboBox2* choice)
{
    // An empty list is skipped because "IN ()" is not valid SQL. A single choice goes through the
    // same IN.
    if (const QStringList keys = ChosenLookupKeys(choice); !keys.isEmpty())
        c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" IN ")).valueList(keys);
}

void AddTickedDepartmentsTerm(TSqlCondition& c, const TSigleNaviTreeView& departments)
{
    if (departments.GetValues().isEmpty()) return;
    const TSqlCondition ticked =
        departments.GetCondition(QStringLiteral("DeptNo"), QStringLiteral("DeptNo"), QStringLiteral("NoPath"), QStringLiteral("TAF066"));
    c.sql(QStringLiteral(" AND "));
    // The tree's condition carries its own parameters, so text and parameters are taken over
    // together.
    c.statement(ticked.Text(), ticked.Params());
}

void AddDeptTreeTerm(TSqlCondition& c, const QString& field, const QString& deptNo, TADOConnection& connection)
{
    if (deptNo.trimmed().isEmpty()) return;
    auto dept = bills::openRows(connection, QStringLiteral("SELECT NoPath FROM TAF066 WHERE DeptNo = :Dept"),
                                {{QStringLiteral("Dept"), deptNo}});
    const QString path = dept->IsEmpty() ? QString() : dept->Fields(0).AsString().trimmed();
    // An unknown department or one without a path is matched by its own code alone. An empty path
    // would otherwise turn into the pattern "%" and let in all departments that have one.
    if (path.isEmpty()) {
        c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" = ")).value(deptNo);
        return;
    }
    // The path matched as itself at the start: the contains pattern without its leading "%".
    c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" IN (SELECT DeptNo FROM TAF066 WHERE NoPath LIKE "))
        .value(LikeContainsPattern(path).mid(1))
        .sql(QStringLiteral(" ESCAPE '\\')"));
}

// Uses the server's day, so a wrong clock on the workstation does not shift the range. On 17 May
// it runs from 1 May 00:00:00 to before 18 May 00:00:00.
QString MonthToDateCondition(const QString& field, TADOConnection* connection)
{
    const QDate today = GetServerDateTime(connection).toQDateTime().date();
    return QStringLiteral("%1 >= '%2' AND %1 < '%3'").arg(field, dayText(QDate(today.year(), today.month(), 1)), dayText(today.addDays(1)));
}

} // namespace orvia::modules::purchasing
