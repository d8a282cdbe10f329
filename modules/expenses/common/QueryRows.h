#pragma once
// The expense lists' query rows: a row of radio buttons, the first chosen, whose
// group answers the chosen item's place (0 for the first); a remark term.

#include "framework/data/rights/TSqlCondition.h"

#include <QString>

#include <initializer_list>

class QButtonGroup;
class QFormLayout;
class QWidget;

namespace orvia::modules::expenses {

// " AND (Memo LIKE '%text%' OR <key> IN (the bills with a line of <lines> whose Memo is so))":
// a remark typed finds the bill by its own remark or by one of its lines'; nothing for no text.
void AddRemarkTerm(TSqlCondition& c, const QString& typed, const QString& key, const QString& lines);

QButtonGroup* AddRadioRow(QFormLayout& rows, QWidget& owner, const QString& caption, const char* name, std::initializer_list<const char*> items);

} // namespace orvia::modules::expenses
