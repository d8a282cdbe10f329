#pragma once
// The travel-day formula a bill type "自动计算" keeps: the claimable amount
// is (the trip's total days + a correction of days) times an amount, stored
// as "(TOTALDAY+2)*100", a negative correction in parentheses
// ("(TOTALDAY+(-1))*100"), and shown as "(总天数+2天)*100.00".

#include <QString>

namespace orvia::modules::expenses {

struct TravelFormulaParts {
    QString correction; // days, as typed ("2", "-1")
    QString amount;     // as typed ("100")
};

// The stored formula of the parts; an empty part counts as "0".
QString BuildTravelFormula(const TravelFormulaParts& parts);
// The parts of a stored formula (empty parts for an empty one).
TravelFormulaParts SplitTravelFormula(const QString& formula);
// The formula as the lists show it; empty for an empty formula.
QString FormatTravelFormula(const QString& formula);

} // namespace orvia::modules::expenses
