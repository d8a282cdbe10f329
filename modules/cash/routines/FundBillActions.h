#pragma once
// What every fund-bill form does when the journals browse or print one of its
// bills by number: the actions the journal's key list names, and the print,
// preview, permit or design of the bill.

#include <QString>
#include <functional>

namespace orvia {
class TvqBaseInputForm;
}

namespace orvia::modules::cash {

// Shows only the actions `actions` names (",actEdit,actPrinter," and the like): the append
// action (and its button) by the kind's journal key `appendKey` (",ActGath,"), edit,
// delete, print (with preview and permit) and print design (the print menu with either);
// start and stop are hidden.
void ShowNamedFundBillActions(TvqBaseInputForm& form, const QString& actions, const char* appendKey);

// 0 the print permit, 1 print, 2 print design, 3 preview; a permit and the design need no bill of
// their own, the print and the preview tell `tellMissing` when the bill was not `found`.
void PrintFundBill(TvqBaseInputForm& form, bool found, int mode, const std::function<void(const QString& message)>& tellMissing);

} // namespace orvia::modules::cash
