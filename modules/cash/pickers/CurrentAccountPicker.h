#pragma once
// The current-account picker other areas open to settle what a party is owed:
// the party's open entries of the company, those of the bills named ticked;
// "确定" makes the payment of the ticked entries in its form, left there for the
// user to complete and save (its save settles the entries).

#include "modules/cash/routines/FundBillMakers.h"

#include <functional>

class QWidget;

namespace orvia {
class TADOConnection;
class TvqDialog;
}

namespace orvia::modules::cash {

class TTCC010_SelectForm;

// What the picker does: kind 2 pays, and mode 1 makes the bill at once.
inline constexpr int PickerPays = 2;
inline constexpr int PickerMakesBill = 1;

struct TCurrentAccountPickerHooks {
    // Runs the picker (tests answer it); empty: shown modally.
    std::function<int(TTCC010_SelectForm&)> runPicker;
    // Answers the choice of cash or bank.
    std::function<int(TvqDialog&)> askMedium;
};

// The payment made (null when the user cancelled or nothing was made). `bills`: a comma list of bill numbers
// whose entries start ticked.
IFundBillForm* ShowCurrentAccountPicker(TADOConnection& connection, QWidget* owner, const QString& partyType, const QString& party, const QString& bills,
                                        int kind, int mode, const QString& company, const TCurrentAccountPickerHooks& hooks = {});

} // namespace orvia::modules::cash
