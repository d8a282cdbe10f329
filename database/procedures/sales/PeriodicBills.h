#pragma once
// "RAF330": the schedule of periodic bills. For each periodic bill (TAF329) of
// the kind among the numbers asked (a comma list; "-1" or none: no bill), one
// row per month, quarter or year of its settings between its first and last
// day, dated the period's first day, with the bill made for that period
// (TAF330, by kind, number and day) or " " while there is none.

#include "database/procedures/ProcedureRegistry.h"

#include <QDate>

#include <vector>

namespace orvia::procedures {

// The first days of the periods of a setting: "3" month, "4" quarter, "5" year.
std::vector<QDate> PeriodStarts(const QString& measType, QDate start, QDate end);

std::vector<ProcedureDefinition> periodicBillProcedures();

} // namespace orvia::procedures
