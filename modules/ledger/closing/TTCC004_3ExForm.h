#pragma once
// "资产结帐": a company's fixed-asset month closes only after the month's
// depreciation has run in the depreciation dialog, opened locked to the
// company and month; cancelling it closes nothing. The server removes the
// month's depreciation when the month reopens.

#include "modules/ledger/closing/TAreaClosingForm.h"

#include <functional>

namespace orvia::modules::assets {
class TTCD006CostingOnMonth;
}

namespace orvia::modules::ledger {

class TTCC004_3ExForm : public TAreaClosingForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC004_3ExForm(QWidget* parent = nullptr);

    // Shows the depreciation dialog; tests run it in their place.
    std::function<int(assets::TTCD006CostingOnMonth&)> RunDepreciation;

protected:
    bool BeforeClose(const QString& company, int ym) override;
};

} // namespace orvia::modules::ledger
