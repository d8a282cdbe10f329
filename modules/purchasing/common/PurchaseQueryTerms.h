#pragma once
// The terms the purchasing lists add to their query conditions: typed text
// matched as itself (a parameter, "%" and "_" escaped) and a range of days
// whose "to" day ends where the next day begins.

#include "framework/data/rights/TSqlCondition.h"

namespace orvia {
class TADOConnection;
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

// " AND <field> LIKE '%text%'", nothing for an empty text.
void AddContainsTerm(TSqlCondition& c, const QString& field, const QString& typed);
// "<field> LIKE '%text%'" alone, for terms joined otherwise.
void AddLikeTerm(TSqlCondition& c, const QString& field, const QString& typed);
// " AND <field> >= from AND <field> < to + 1 day" for the dates given; refuses a range that ends before it starts.
void AddDayRangeTerm(TSqlCondition& c, const QString& field, const TDateEdit* from, const TDateEdit* to);
// The keys a query lookup holds: its one choice (the operator's own employee
// for "<本人>") or its several; none without a choice.
QStringList ChosenLookupKeys(const TvqLookUpComboBox2* choice);
// " AND <field> = key" of a lookup's one choice (the operator's own employee for
// "<本人>"), " AND <field> IN (keys)" of a multiple one, nothing without a choice.
void AddChoiceTerm(TSqlCondition& c, const QString& field, const TvqLookUpComboBox2* choice);
// " AND <field> IN (the department and the departments below it)", nothing without one.
void AddDeptTreeTerm(TSqlCondition& c, const QString& field, const QString& deptNo, TADOConnection& connection);
// " AND DeptNo IN (the ticked departments, with their subtrees where ticked so)", nothing without a tick.
void AddTickedDepartmentsTerm(TSqlCondition& c, const TSigleNaviTreeView& departments);
// "<field> >= first of the month AND <field> < the day after today" of the server's date, as literal text.
QString MonthToDateCondition(const QString& field, TADOConnection* connection);

} // namespace orvia::modules::purchasing
