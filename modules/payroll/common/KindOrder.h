#pragma once
// "排序" of the payroll's small kind tables: the kinds dragged into a new order
// in the shared ordering dialog, their positions written into Sn; the list is
// read again afterwards.

#include <QString>
#include <functional>

namespace orvia {
class TGridResultSortForm;
class TvqBaseCustomizeTableForm;
} // namespace orvia

namespace orvia::modules::payroll {

// `listSql` gives each kind's number as ID and its name as Name in the present order.
void OrderKinds(TvqBaseCustomizeTableForm& form, const QString& title, const QString& listSql, const QString& table, const QString& keyField,
                const std::function<int(TGridResultSortForm&)>& run);

} // namespace orvia::modules::payroll
