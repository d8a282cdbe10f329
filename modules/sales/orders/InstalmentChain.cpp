/*
 * Computes the dates and unplanned remainder of a receipt plan on plain values, so callers copy
 * dataset rows in and out.
 */
#include "modules/sales/orders/InstalmentChain.h"

namespace orvia::modules::sales {

Instalment NextInstalment(const Instalment& last, Currency orderAmount, Currency planned)
{
    // With 1000 ordered and 600 planned, the new instalment takes 400.
    return {last.due().addDays(1), 1, orderAmount - planned};
}

void RechainInstalments(std::vector<Instalment>& plan, size_t from)
{
    for (size_t i = from + 1; i < plan.size(); ++i) plan[i].start = plan[i - 1].due().addDays(1);
}

} // namespace orvia::modules::sales
