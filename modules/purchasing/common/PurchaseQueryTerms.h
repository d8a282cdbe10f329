#pragma once
// The terms the purchasing lists add to their query conditions: typed text
// matched as itself (a parameter, "%" and "_" escaped) and a range of days
// whose "to" day ends where the next day begins.

#include "framework/data/rights/TSqlCondition.h"

namespace orvia {
class TDateEdit;
}

namespace orvia::modules::purchasing {

// " AND <field> LIKE '%text%'", nothing for an empty text.
void AddContainsTerm(TSqlCondition& c, const QString& field, const QString& typed);
// "<field> LIKE '%text%'" alone, for terms joined otherwise.
void AddLikeTerm(TSqlCondition& c, const QString& field, const QString& typed);
// " AND <field> >= from AND <field> < to + 1 day" for the dates given; refuses a range that ends before it starts.
void AddDayRangeTerm(TSqlCondition& c, const QString& field, const TDateEdit* from, const TDateEdit* to);
// "<field> >= first of the month AND <field> < the day after today" of the server's date, as literal text.
QString MonthToDateCondition(const QString& field, TADOConnection* connection);

} // namespace orvia::modules::purchasing
