#pragma once
// Rows the service query panels share: a class tree whose boxes tick several
// classes, and a choice of "全部" and two others as radio buttons.

#include "framework/data/rights/TSqlCondition.h"

#include <QString>

#include <array>

class QFormLayout;
class QRadioButton;

namespace orvia {
class TSigleNaviTreeView;
}

namespace orvia::modules::projects {

// A tree of the rows of `sql` (ID, Name, PID, NoPath, ListSn) under `caption`, several boxes tickable.
TSigleNaviTreeView* AddClassTreeRow(QFormLayout& rows, const QString& caption, const QString& name, const QString& sql);
// "全部", `first` and `second` under `caption` in a holder named `name`; "全部" chosen.
std::array<QRadioButton*, 3> AddChoiceRow(QFormLayout& rows, const QString& caption, const QString& name, const char* first, const char* second);
// 0 for "全部" (or a choice that is disabled), else 1 or 2.
int ChosenOf(const std::array<QRadioButton*, 3>& choice);
// " AND <field> IN (the ticked departments, with their subtrees where ticked so)", nothing without a tick.
void AddTickedDepartmentsTerm(TSqlCondition& c, const QString& field, const TSigleNaviTreeView& departments);
// " AND <field> IN (the customers of the ticked customer classes)", nothing without a tick.
void AddTickedCustomerClassesTerm(TSqlCondition& c, const QString& field, const TSigleNaviTreeView& classes);

} // namespace orvia::modules::projects
