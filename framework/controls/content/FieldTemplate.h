#pragma once
// Line and block templates over the current record: a field name between
// "<F>" and "</F>" stands for that field's value; text outside the markers
// is copied, and a "</F>" before the next "<F>" is kept as text.

#include <QString>

namespace orvia {

class TDataSet;

// Fills `templ` from the current record of `dataSet`. Date-time fields give
// their display text when `displayDates` is set, every other field its value
// as text; a name that is no field gives nothing.
QString fillFieldTemplate(const QString& templ, const TDataSet& dataSet, bool displayDates = false);

} // namespace orvia
