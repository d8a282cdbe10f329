#pragma once
// The instalment receipt plan of a sales order as a chain: each instalment
// starts the day after the one before falls due (its start plus its credit
// days), and a new instalment takes what of the order is not planned yet.

#include "platform/core/Currency.h"

#include <QDate>
#include <vector>

namespace orvia::modules::sales {

struct Instalment {
    QDate start;    // ReturnFundCalcDt
    int creditDays; // AccountDt
    Currency amount;
    QDate due() const { return start.addDays(creditDays); }
};

// The instalment after `last`: from the day after it falls due, one credit day, the unplanned rest.
Instalment NextInstalment(const Instalment& last, Currency orderAmount, Currency planned);

// Every instalment after `from` starts the day after the one before falls due.
void RechainInstalments(std::vector<Instalment>& plan, size_t from = 0);

} // namespace orvia::modules::sales
